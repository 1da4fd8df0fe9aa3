// The deletion of records and curves: the split of a block by curve, the
// dialogue, the rewritten set against one built from the final numbers, and
// the set left whole when a step fails or the user refuses.
#include "zelmcurvano/maintenance/deletion.h"

#include "runtime/errors.h"
#include "zelmcurvano/commands.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/settexts.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/maintenance/checker.h"
#include "zelmcurvano/maintenance/report.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/testsupport/datasetfixture.h"
#include "zelmcurvano/testsupport/maintfixture.h"
#include "zelmcurvano/testsupport/screentext.h"

#include <QAbstractButton>
#include <QDir>
#include <QPushButton>
#include <QTimer>

#include <optional>

using namespace maintest;
using namespace testsupport;

namespace {

class Deletion : public MaintTest {
  protected:
    void counts(std::vector<int32_t> pts) {
        core::state().nbcourbes = int16_t(pts.size());
        pts.insert(pts.begin(), 0);
        core::state().curvepts = pts;
    }
    // Runs the command with the console answers given; the boxes as set.
    void run(std::initializer_list<std::pair<QString, ConsoleReply>> turns) {
        Console console(rt::consoleSeam());
        for (const auto& [text, reply] : turns) console.expect(text, reply);
        maintenance::suppression();
        if (!console.done()) ADD_FAILURE() << boxes.join(QLatin1Char('\n')).toStdString();
    }
    static ConsoleReply say(const char* t) { return ConsoleReply::answer(QString::fromUtf8(t)); }
};

const QString tab(QChar(9));

QString l3(int a, int b, int c, int p, int q, int d) {
    return QStringLiteral("les points") + tab + QString::number(a) + tab + QStringLiteral("à") + tab +
           QString::number(b) + tab + QStringLiteral("appartiennent à la courbe") + tab + QString::number(c) +
           QLatin1Char('\n') + QStringLiteral(" ce sont les points numéro") + tab + QString::number(p) + tab +
           QStringLiteral("à") + tab + QString::number(q) + tab + QStringLiteral("de cette courbe") +
           QLatin1Char('\n') + QStringLiteral("le nombre de points de la courbe  ") + tab +
           QString::number(c) + tab + QStringLiteral("sera diminué de  ") + tab + QString::number(d);
}

const QString outside =
    QStringLiteral("les points concernés sont hors des limites des courbes. \nUtilisez le "
                   "module détection pour tenter de réaménager le fichier coordonnées.");

} // namespace

TEST_F(Deletion, TheReportSplitsTheBlockByCurve) {
    struct Case {
        std::vector<int32_t> pts;
        int32_t s, m;
        QString lines;
        std::vector<int32_t> deleted;
        int32_t total;
    };
    const Case cases[] = {
        {{10, 5, 15},
         8,
         12,
         l3(8, 10, 1, 8, 10, 3) + "\n" + l3(11, 15, 2, 1, 5, 5) + "\n" + l3(16, 19, 3, 1, 4, 4),
         {0, 3, 5, 4},
         12},
        {{10, 5, 15}, 2, 3, l3(2, 4, 1, 2, 4, 3), {0, 3, 0, 0}, 3},      // inside one curve
        {{10, 5, 15}, 12, 2, l3(12, 13, 2, 2, 3, 2), {0, 0, 2, 0}, 2},   // earlier curves print nothing
        {{10, 5, 15}, 31, 4, outside, {0, 0, 0, 0}, 0},                  // beyond the last curve
        {{10, 5, 15}, 3, 0, outside, {0, 0, 0, 0}, 0},                   // nothing to place
        {{10, 5, 15}, 28, 6, l3(28, 30, 3, 13, 15, 3), {0, 0, 0, 3}, 3}, // past the last record
        {{4, 0, 3},
         3,
         4,
         l3(3, 4, 1, 3, 4, 2) + "\n" + l3(5, 4, 2, 0, 4, 0) + "\n" + l3(5, 6, 3, 1, 2, 2),
         {0, 2, 0, 2},
         4}, // an empty curve inside the block
    };
    for (const Case& c : cases) {
        counts(c.pts);
        EXPECT_EQ(maintenance::deletionlines(c.s, c.m).join(QLatin1Char('\n')), c.lines) << c.s << " " << c.m;
        EXPECT_EQ(maintenance::state().deletedpoints, c.deleted) << c.s;
        EXPECT_EQ(maintenance::state().deletedtotal, c.total) << c.s;
    }
    EXPECT_EQ(maintenance::state().curveendrec, (std::vector<int32_t>{0, 4, 4, 7}));
}

TEST_F(Deletion, TheReportIsPrintedOnTheListingSurface) {
    counts({10, 5, 15});
    int32_t s = 8, m = 12;
    screen.reset();
    maintenance::deletionreport(s, m);
    const QStringList t = testsupport::rowtexts(screen);
    ASSERT_EQ(t.size(), 9);
    EXPECT_EQ(t[3], QStringLiteral("les points") + tab + "11" + tab + QStringLiteral("à") + tab + "15" + tab +
                        QStringLiteral("appartiennent à la courbe") + tab + "2");
    EXPECT_EQ(t[8], QStringLiteral("le nombre de points de la courbe  ") + tab + "3" + tab +
                        QStringLiteral("sera diminué de  ") + tab + "4");
}

// 10/5/15 points, 12 records from record 8, weighted: 7/0/11 points, the
// weights of the deleted points gone and the later ones renumbered.
TEST_F(Deletion, ABlockOverThreeCurvesLeavesSevenNoneAndEleven) {
    XyLayout layout = sized({10, 5, 15}, true);
    const QString p = openset(buildxy(layout));
    run({{"supprimer une courbe (2)", say("1")},
         {"combien de fiches", say("12")},
         {"partir de quelle fiche", say("8")},
         {"confirmez-vous", say("o")},
         {"le nombre d'enregistrements prévu", say("")}});
    erase(layout, 1, 8, 3);
    erase(layout, 2, 1, 5);
    erase(layout, 3, 1, 4);
    EXPECT_EQ(readbytes(p), buildxy(layout));
    EXPECT_EQ(core::state().datamodified, 0);
    EXPECT_TRUE(testsupport::rowtexts(screen).contains(QStringLiteral("courbe  ") + tab + "2" + tab +
                                                       QStringLiteral("nombre de points  ") + tab + "5"));
    // Reopened through the data-set layer, the set reads as written.
    core::regroupement();
    openset(readbytes(p));
    EXPECT_EQ(core::state().nbptrecs, 18);
    EXPECT_EQ(core::state().nbweights, 18);
    core::regroupement();
    EXPECT_EQ(readbytes(p), buildxy(layout));
}

// Above 10000 records the pass reports its progress; the block crosses from
// curve 1 into curve 2 and every later record moves down over it.
TEST_F(Deletion, ALargeSetWithItsProgressDisplay) {
    showprogress();
    XyLayout layout = sized({6000, 5000, 4000}, true);
    const QString p = openset(buildxy(layout));
    run({{"supprimer une courbe", say("1")},
         {"combien de fiches", say("30")},
         {"partir de quelle fiche", say("5990")},
         {"confirmez-vous", say("o")},
         {"prévu", say("")}});
    erase(layout, 1, 5990, 11);
    erase(layout, 2, 1, 19);
    EXPECT_EQ(readbytes(p), buildxy(layout));
    core::regroupement();
}

// "fin" on the progress display while the records move: the deletion
// stops there, nothing is rebuilt and the set is left as it was.
TEST_F(Deletion, TheProgressStopLeavesTheSetAsItWas) {
    showprogress();
    const QByteArray bytes = buildxy(sized({6000, 5000, 4000}, true));
    const QString p = openset(bytes);
    int clicks = 0;
    QTimer fin;
    fin.setInterval(0);
    QObject::connect(&fin, &QTimer::timeout, [&] {
        forms::Form* w = messages::existingWindow(3);
        if (!w || !w->isVisible() || w->inModal()) return;
        auto* b = w->find<QAbstractButton>(QStringLiteral("Commande5"));
        if (!b || !b->isVisible() || !b->isEnabled()) return;
        ++clicks;
        b->click();
    });
    fin.start();
    Console console(rt::consoleSeam());
    console.expect(QStringLiteral("supprimer une courbe"), say("1"))
        .expect(QStringLiteral("combien de fiches"), say("30"))
        .expect(QStringLiteral("partir de quelle fiche"), say("5990"))
        .expect(QStringLiteral("confirmez-vous"), say("o"));
    maintenance::suppression();
    fin.stop();
    EXPECT_TRUE(console.done());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(core::isswitch(1));
    EXPECT_FALSE(shown(854));
    EXPECT_EQ(readbytes(p), bytes);
    core::state().abortflag = QStringLiteral("N");
    core::regroupement();
    EXPECT_EQ(readbytes(p), bytes);
}

TEST_F(Deletion, BlocksInsideACurveAndPastTheLastRecord) {
    struct Case {
        const char *s, *m;
        int curve, first, count;
    };
    for (const Case& c : {Case{"3", "4", 2, 3, 4}, Case{"28", "10", 3, 13, 3}}) {
        XyLayout layout = sized({10, 5, 15}, true);
        const QString p = openset(buildxy(layout));
        run({{"supprimer une courbe", say("1")},
             {"combien de fiches", say(c.m)},
             {"partir de quelle fiche", say(c.s)},
             {"confirmez-vous", say("O")},
             {"prévu", say("")}});
        if (c.curve == 2) {
            erase(layout, 1, 3, 4);
        } else {
            erase(layout, 3, c.first, c.count);
        }
        EXPECT_EQ(readbytes(p), buildxy(layout)) << c.s;
        core::regroupement();
    }
}

// The first, a middle, the last and the only curve of a weighted set.
TEST_F(Deletion, WholeCurvesGoWithTheirWeights) {
    for (int c : {1, 2, 3, 0}) {
        SCOPED_TRACE(c);
        XyLayout layout = c == 0 ? sized({6}, true) : sized({4, 6, 5}, true);
        const QString p = openset(buildxy(layout));
        const QByteArray number = QByteArray::number(c == 0 ? 1 : c);
        run({{"supprimer une courbe", say("2")},
             {"numéro de la courbe", ConsoleReply::answer(QString::fromLatin1(number))},
             {"confirmez-vous la suppression", say("oui")}});
        layout.curves.erase(layout.curves.begin() + (c == 0 ? 0 : c - 1));
        QByteArray want = buildxy(layout);
        if (c == 0) want[9] = 'o'; // the weighting option stays as it was
        const QByteArray got = readbytes(p);
        EXPECT_EQ(got, want);
        for (int i = 0; i < std::min(got.size(), want.size()); ++i)
            if (got[i] != want[i]) {
                ADD_FAILURE() << "first difference at " << i << " of " << got.size() << "/" << want.size();
                break;
            }
        EXPECT_TRUE(testsupport::rowtexts(screen).contains(
            QStringLiteral("les points supprimés ont les coordonnées suivantes ")));
        core::regroupement();
        if (c == 0) continue; // a set without points does not open
        openset(readbytes(p));
        core::regroupement();
        EXPECT_EQ(readbytes(p), want);
    }
}

// Refused answers, each with its box, and nothing written.
TEST_F(Deletion, BadAnswersAreRefusedWithTheirMessage) {
    struct Case {
        const char* first; // 1 records, 2 curve
        const char* value; // the count, or the curve number
        int box;
    };
    const Case cases[] = {
        {"1", "0", 9},   {"1", "-3", 9},  {"1", "abc", 9},   {"1", "32767", 765}, {"1", "31", 765},
        {"2", "0", 337}, {"2", "4", 337}, {"2", "1.5", 337}, {"3", nullptr, 9},   {"x", nullptr, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + (c.value ? c.value : ""));
        const QByteArray bytes = buildxy(sized({10, 5, 15}, false));
        const QString p = openset(bytes);
        replies.push_back({msg(int16_t(c.box)).left(20), rt::btnNo});
        boxes.clear();
        if (!c.value)
            run({{"supprimer une courbe", say(c.first)}});
        else
            run({{"supprimer une courbe", say(c.first)},
                 {QString::fromUtf8(std::string(c.first) == "1" ? "combien de fiches"
                                                                : "numéro de la courbe"),
                  say(c.value)}});
        EXPECT_TRUE(shown(c.box));
        EXPECT_EQ(readbytes(p), bytes);
        core::regroupement();
        EXPECT_EQ(readbytes(p), bytes);
    }
}

TEST_F(Deletion, AFirstRecordOutOfRangeAndRefusedConfirmations) {
    const QByteArray bytes = buildxy(sized({10, 5, 15}, false));
    {
        const QString p = openset(bytes);
        replies.push_back({msg(337).left(20), rt::btnNo});
        run({{"supprimer une courbe", say("1")},
             {"combien de fiches", say("2")},
             {"partir de quelle fiche", say("31")}});
        EXPECT_TRUE(shown(337));
        EXPECT_EQ(readbytes(p), bytes);
        core::regroupement();
    }
    // 0.4 rounds to 0: nothing is placed, so a yes is refused; then no other
    // choice and no checker.
    bool checkerran = false;
    zelm::installcommands();
    mainwin::setcommand(QStringLiteral("détection"), [&checkerran](const QString&) { checkerran = true; });
    {
        const QString p = openset(bytes);
        run({{"supprimer une courbe", say("1")},
             {"combien de fiches", say("0.4")},
             {"partir de quelle fiche", say("5")},
             {"confirmez-vous", say("o")},
             {"un autre choix", say("n")},
             {msg(760), say("o")}});
        // The checker is offered and run as the command loop would run it.
        EXPECT_TRUE(checkerran);
        EXPECT_TRUE(testsupport::rowtexts(screen).contains(
            QStringLiteral("les points concernés sont hors des limites des courbes. ")));
        EXPECT_EQ(readbytes(p), bytes);
        core::regroupement();
    }
    // An empty confirmation is a no; an empty answer to the next question a yes.
    {
        const QString p = openset(bytes);
        run({{"supprimer une courbe", say("1")},
             {"combien de fiches", say("2")},
             {"partir de quelle fiche", say("5")},
             {"confirmez-vous", say("")},
             {"un autre choix", say("")},
             {"supprimer une courbe", ConsoleReply::abandon()}});
        EXPECT_EQ(readbytes(p), bytes);
        core::regroupement();
    }
}

// An I/O error at each phase of the set's writing: the file keeps its bytes
// and the user is told; the deletion is kept and the next save (here the
// regrouping) writes it.
TEST_F(Deletion, AFailedWriteLeavesTheSetAsItWas) {
    XyLayout layout = sized({10, 5, 15}, true);
    const QByteArray bytes = buildxy(layout);
    for (const char* phase : {"head", "points", "tail", "sync", "rename"}) {
        SCOPED_TRACE(phase);
        const QString p = openset(bytes);
        core::writefaulthook() = [phase](const char* at) {
            if (QByteArray(at) == phase) rt::raise(rt::errDiskFull);
        };
        run({{"supprimer une courbe", say("1")},
             {"combien de fiches", say("12")},
             {"partir de quelle fiche", say("8")},
             {"confirmez-vous", say("o")},
             {"prévu", say("")}});
        core::writefaulthook() = nullptr;
        EXPECT_TRUE(shown(854));
        EXPECT_EQ(readbytes(p), bytes);
        EXPECT_EQ(core::state().datamodified, 1);
        core::regroupement();
        XyLayout after = layout;
        erase(after, 1, 8, 3);
        erase(after, 2, 1, 5);
        erase(after, 3, 1, 4);
        EXPECT_EQ(readbytes(p), buildxy(after));
    }
}

// Curve records that promise more points than the file holds: the copy
// disagrees with them, the user is told and the set is kept.
TEST_F(Deletion, ACopyThatDisagreesWithTheCurveRecordsIsNotRebuilt) {
    XyLayout layout = sized({10, 5, 15}, false);
    QByteArray bytes = buildxy(layout);
    bytes[103 + 2 * 62] = 16; // curve 3 claims 16 points
    replies.push_back({msg(976).left(20), rt::btnYes});
    const QString p = openset(bytes);
    run({{"supprimer une courbe", say("1")},
         {"combien de fiches", say("2")},
         {"partir de quelle fiche", say("1")},
         {"confirmez-vous", say("o")},
         {"moins d'enregistrements que prévu ; le fichier de données est conservé tel quel", say("")}});
    EXPECT_EQ(readbytes(p), bytes);
    EXPECT_EQ(core::state().datamodified, 0);
}

// The listing is the graph window shown without waiting beside the
// console, its own button hidden and the drawing element out of the way;
// a busy pointer left on the screen is put back to the default once the
// records or the curve are gone.
TEST_F(Deletion, TheListingWindowAndThePointer) {
    auto* button = graphform->add<QPushButton>(QStringLiteral("commande1"), 0, 0, 600, 300);
    const std::pair<const char*, std::vector<std::pair<QString, ConsoleReply>>> roads[] = {
        {"records",
         {{"supprimer une courbe (2)", say("1")},
          {"combien de fiches", say("2")},
          {"partir de quelle fiche", say("1")},
          {"confirmez-vous", say("o")},
          {"le nombre d'enregistrements prévu", say("")}}},
        {"curve",
         {{"supprimer une courbe", say("2")},
          {"numéro de la courbe", say("1")},
          {"confirmez-vous la suppression", say("o")}}},
    };
    for (const auto& roadturns : roads) {
        // Plain names, not a structured binding: the seam's lambda captures them.
        const auto& road = roadturns.first;
        const auto& turns = roadturns.second;
        SCOPED_TRACE(road);
        openset(buildxy(sized({4, 3}, false)));
        graphform->hideForm();
        button->setVisible(true);
        output::drawelem().ivisible(true, 0);
        output::drz_mousepointer(0, 0, 11);
        // Each question checks that the listing is in view while it is asked.
        size_t asked = 0;
        int hidden = 0;
        rt::consoleSeam().set([&](const rt::ConsoleRequest& r) {
            if (!graphform->isVisible()) ++hidden;
            if (asked < turns.size() && r.text.contains(turns[asked].first)) return turns[asked++].second;
            ADD_FAILURE() << "unexpected: " << r.text.toStdString();
            return ConsoleReply::cancel();
        });
        maintenance::suppression();
        rt::consoleSeam().set({});
        EXPECT_EQ(asked, turns.size());
        EXPECT_EQ(hidden, 0) << "the listing is not in view";
        EXPECT_TRUE(graphform->isVisible());
        EXPECT_FALSE(graphform->isModal());
        EXPECT_TRUE(button->isHidden());
        EXPECT_FALSE(output::drawelem().visible());
        EXPECT_EQ(output::drz_getmousepointer(0, 0), 0);
        core::regroupement();
    }
}

// The listing, the report and the point lines are printed in black, colour 0
// of the palette, whatever colour an earlier page left on the surface.
TEST_F(Deletion, TheListingIsInBlackAfterAColouredPage) {
    for (const char* road : {"1", "2"}) {
        SCOPED_TRACE(road);
        openset(buildxy(sized({4, 3}, false)));
        output::drz_forecolor(11, 0, maintenance::palettecolour(12)); // a checker page's light red
        const qsizetype from = screen.lines().size();
        if (QByteArray(road) == "1")
            run({{"supprimer une courbe (2)", say("1")},
                 {"combien de fiches", say("2")},
                 {"partir de quelle fiche", say("1")},
                 {"confirmez-vous", say("n")},
                 {"refaire un autre choix", say("n")},
                 {"module de détection", say("n")}});
        else
            run({{"supprimer une courbe", say("2")},
                 {"numéro de la courbe", say("1")},
                 {"confirmez-vous la suppression", say("n")},
                 {"revenir au menu initial", say("n")}});
        QString pen;
        int texts = 0;
        // The surface notes a pen only when it changes: read it from the start.
        for (qsizetype i = 0; i < screen.lines().size(); ++i) {
            const QString& l = screen.lines()[i];
            if (l.startsWith(QStringLiteral("pen "))) pen = l.section(QLatin1Char(' '), 1, 1);
            if (i < from || !l.startsWith(QStringLiteral("text "))) continue;
            ++texts;
            EXPECT_EQ(pen, QStringLiteral("#000000")) << l.toStdString();
        }
        EXPECT_GT(texts, 4);
        core::regroupement();
    }
}

// --- a full disk inside the deletion's commit --------------------------------

namespace {

class DeletionOnAFullDisk : public Deletion {
  protected:
    // The companions as the open set's work files hold them.
    QList<QByteArray> companions() const {
        const auto& s = core::state();
        return {readbytes(s.curfile2), readbytes(s.curfile3), readbytes(s.curfile6)};
    }
    // An earlier command changed point 2 and ended: its change is sealed.
    void earlierchange() {
        core::putpoints(2, rec);
        core::sealworkspace();
    }
    void deletetwelve() {
        run({{"supprimer une courbe", say("1")},
             {"combien de fiches", say("12")},
             {"partir de quelle fiche", say("8")},
             {"confirmez-vous", say("o")},
             {"prévu", say("")}});
    }
    // The end of the program with the disk still full: the save fails and
    // the work stays for the next open.
    void endfull() {
        rt::ScopedWriteFault full;
        core::state().stopflag = QStringLiteral("o");
        core::regroupement();
    }
    // A new program opens the set; every box answered with answer. The boxes.
    QStringList reopen(const QString& p, int16_t answer) {
        model::reset();
        core::setsectionmarks();
        chooseset(p);
        QStringList asked;
        rt::messageSeam().set([&](const rt::MessageRequest& r) {
            asked << r.text;
            return answer;
        });
        core::openregroup();
        EXPECT_EQ(core::state().openresult, QStringLiteral("o"));
        return asked;
    }
    QByteArray withrec(QByteArray b) const {
        b.replace(105 + 3 * 62 + 30, 30, rec);
        return b;
    }
    QStringList workfolders() const {
        return QDir(dir.path())
            .entryList({QStringLiteral(".mesures.xy.zc-*")},
                       QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    const QByteArray rec = pointrecord(7.5, 7.5, 1, 2);
    const QByteArray bytes = buildxy(sized({10, 5, 15}, true));
};

} // namespace

// Every write refused from the deletion on: the user is told, the set and
// its work files keep every byte, and at the next open, once there is room,
// the earlier change is offered back whole and saved; the open after that
// asks nothing.
TEST_F(DeletionOnAFullDisk, TheWorkFilesKeepEveryByteAndTheEarlierChangeComesBack) {
    const QString p = openset(bytes);
    earlierchange();
    const QList<QByteArray> before = companions();
    {
        rt::ScopedWriteFault full;
        deletetwelve();
    }
    EXPECT_TRUE(shown(698)) << boxes.join('\n').toStdString();
    EXPECT_EQ(companions(), before);
    EXPECT_EQ(readbytes(p), bytes);
    EXPECT_TRUE(core::state().modtable[1]);
    endfull();
    EXPECT_EQ(readbytes(p), bytes);
    const QStringList offered = reopen(p, rt::btnYes);
    EXPECT_TRUE(offered.contains(core::leftovermsg(p))) << offered.join('\n').toStdString();
    core::regroupement();
    EXPECT_EQ(readbytes(p).mid(5), withrec(bytes).mid(5));
    EXPECT_TRUE(reopen(p, rt::btnYes).isEmpty());
    core::regroupement();
    EXPECT_TRUE(workfolders().isEmpty()) << workfolders().join(' ').toStdString();
}

// The companions written, then the rebuild and even keeping its points fail
// for lack of room: the companions are put back from the files they
// replaced, which needs no room, and the set is as it was.
TEST_F(DeletionOnAFullDisk, TheUndoNeedsNoRoom) {
    const QString p = openset(bytes);
    const QList<QByteArray> before = companions();
    std::optional<rt::ScopedWriteFault> full;
    core::writefaulthook() = [&](const char* at) {
        if (QByteArray(at) == "head") full.emplace();
    };
    deletetwelve();
    core::writefaulthook() = nullptr;
    full.reset();
    EXPECT_TRUE(shown(854)) << boxes.join('\n').toStdString();
    EXPECT_FALSE(boxes.join('\n').contains(core::undofailedmsg(p, QString()).mid(p.size(), 50)));
    EXPECT_EQ(companions(), before);
    EXPECT_EQ(readbytes(p), bytes);
    EXPECT_EQ(core::state().datamodified, 0);
    core::regroupement();
    EXPECT_EQ(readbytes(p), bytes);
    EXPECT_TRUE(workfolders().isEmpty()) << workfolders().join(' ').toStdString();
}

// The undo itself fails: the user is told; the work files are never saved
// from (the set keeps its bytes), and at the end they are kept aside, so that
// the next open asks nothing and opens the set as it is.
TEST_F(DeletionOnAFullDisk, AnUndoThatFailsIsToldAndTheWorkIsKeptAside) {
    const QString p = openset(bytes);
    std::optional<rt::ScopedWriteFault> full;
    core::writefaulthook() = [&](const char* at) {
        if (QByteArray(at) != "head") return;
        full.emplace();
        // Nothing of the replaced companions left to rename back.
        for (const QString& f :
             QDir(core::state().workdir).entryList({QStringLiteral("*.prev")}, QDir::Files))
            QFile::remove(core::state().workdir + QLatin1Char('/') + f);
    };
    deletetwelve();
    core::writefaulthook() = nullptr;
    full.reset();
    const QString told = core::undofailedmsg(p, QString()).mid(p.size(), 50);
    EXPECT_TRUE(boxes.join('\n').contains(told)) << boxes.join('\n').toStdString();
    // A later change is not saved from these work files either.
    boxes.clear();
    core::setmodif(core::setfile_params, true);
    core::savedataset();
    EXPECT_TRUE(boxes.join('\n').contains(told)) << boxes.join('\n').toStdString();
    EXPECT_EQ(readbytes(p), bytes);
    core::state().stopflag = QStringLiteral("o");
    core::regroupement();
    EXPECT_EQ(readbytes(p), bytes);
    const QStringList kept = workfolders();
    ASSERT_EQ(kept.size(), 1) << kept.join(' ').toStdString();
    EXPECT_TRUE(kept[0].endsWith(QLatin1String(".damaged"))) << kept[0].toStdString();
    EXPECT_TRUE(reopen(p, rt::btnYes).isEmpty());
    core::regroupement();
    EXPECT_EQ(readbytes(p).mid(5), bytes.mid(5));
}
