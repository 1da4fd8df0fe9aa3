// The consistency checker: its pages read back from the report surface,
// its questions answered from a script, and the set compared byte for byte
// after each repair.
#include "zelmcurvano/maintenance/checker.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/maintenance/report.h"
#include "zelmcurvano/maintenance/setrecords.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/testsupport/maintfixture.h"

#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <cstring>
#include <deque>
#include <sys/stat.h>

using namespace maintest;
using namespace testsupport;

namespace {

// The listings write numbers with the locale's decimal mark; the texts
// below hold the point.
struct PointSep {
    PointSep() { rt::setDecimalSepForTests(QLatin1Char('.')); }
    ~PointSep() { rt::setDecimalSepForTests(QChar()); }
};

class Checker : public MaintTest {
  protected:
    QStringList pages; // each page shown: its lines as "colour|text", one per row
    QTimer closer;
    qsizetype seen = 0;

    Checker() {
        // The user presses ok on every page as soon as it is shown.
        closer.setInterval(0);
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (!graphform->isVisible()) return;
            pages << page();
            graphform->hideForm();
        });
        closer.start();
        core::state().fontname = QStringLiteral("Courier");
        core::state().fontsize = 10;
    }
    // The rows the surface received since the last page, each "#rrggbb text".
    QString page() {
        QStringList rows;
        QString colour = QStringLiteral("#000000");
        const QStringList& l = screen.lines();
        for (qsizetype i = seen; i < l.size(); ++i) {
            if (l[i].startsWith(QStringLiteral("pen "))) colour = l[i].section(QLatin1Char(' '), 1, 1);
            if (l[i].startsWith(QStringLiteral("text ")))
                rows << colour + QLatin1Char(' ') + l[i].section(QLatin1Char('"'), 1, -2);
        }
        seen = l.size();
        return rows.join(QLatin1Char('\n'));
    }
    // Opens a set of n curves of 4 points, its curve companion then holding
    // the given number of bytes (cut, or lengthened by copies of record 1).
    QString withcurvefile(int n, qsizetype bytes) {
        const QString p = openset(buildxy(sized(std::vector<int>(size_t(n), 4), false)));
        const QString c2 = core::state().curfile2;
        QByteArray b = readbytes(c2);
        while (b.size() < bytes) b += b.left(62);
        writefile(QFileInfo(c2).absolutePath(), QFileInfo(c2).fileName(), b.left(bytes));
        return p;
    }
    // The pages up to test 5's (those of the listings' tests set apart).
    qsizetype checkpages() const {
        qsizetype n = 0;
        for (const QString& p : pages)
            if (!p.contains(QStringLiteral("contrôle vérifie le contenu de la zone")) &&
                !p.contains(QStringLiteral("checks the content of the")))
                ++n;
        return n;
    }
    static QString red(const QString& t) { return QStringLiteral("#ff0000 ") + t; }
    static QString green(const QString& t) { return QStringLiteral("#00ff00 ") + t; }
    static QString black(const QString& t) { return QStringLiteral("#000000 ") + t; }
    QStringList asked; // every console question of the last run
    // Runs the checker with the console answering the given turns in order;
    // the listings' confirmations not scripted are answered empty (confirmed).
    void run(std::initializer_list<std::pair<QString, ConsoleReply>> turns, bool confirmareas = true) {
        runlist(std::vector<std::pair<QString, ConsoleReply>>(turns), confirmareas);
    }
    void runlist(const std::vector<std::pair<QString, ConsoleReply>>& turns, bool confirmareas = true) {
        std::deque<std::pair<QString, ConsoleReply>> left(turns.begin(), turns.end());
        QStringList unexpected;
        asked.clear();
        auto old = rt::consoleSeam().set([&](const rt::ConsoleRequest& r) -> ConsoleReply {
            asked << r.text;
            if (!left.empty() && r.text.contains(left.front().first)) {
                const ConsoleReply reply = left.front().second;
                left.pop_front();
                return reply;
            }
            if (confirmareas && (r.text.contains(QStringLiteral("Confirmez vous les lignes affichées")) ||
                                 r.text.contains(QStringLiteral("Do you confirm the displayed lines"))))
                return ConsoleReply::answer(QString());
            unexpected << r.text;
            return ConsoleReply::abandon();
        });
        maintenance::detectionmodule();
        rt::consoleSeam().set(std::move(old));
        EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QLatin1Char('\n')).toStdString();
        if (!left.empty())
            ADD_FAILURE() << "never asked: " << left.front().first.toStdString() << "\n"
                          << boxes.join(QLatin1Char('\n')).toStdString();
    }
    static ConsoleReply say(const char* t) { return ConsoleReply::answer(QString::fromUtf8(t)); }
};

} // namespace

TEST_F(Checker, AConsistentSetShowsThreePagesAndEnds) {
    openset(buildxy(sized({4, 4, 4}, false)));
    const int32_t before = core::state().cmdcount;
    run({{"fin du module de détection des anomalies", say("")}});
    ASSERT_GE(pages.size(), 3);
    EXPECT_EQ(pages[0], black(msg(772)) + QLatin1Char('\n') + black(msg(773)));
    EXPECT_TRUE(
        pages[1].contains(green(QStringLiteral("cohérence entre lignes de données fichier 2 et fichier 3"))));
    EXPECT_TRUE(pages[2].startsWith(pages[1])) << pages[2].toStdString();
    EXPECT_TRUE(pages[2].contains(
        green(QStringLiteral("cohérence entre lignes de coordonnées fichier 1 et fichiers 2 et 3"))));
    EXPECT_EQ(core::state().modid, QStringLiteral("fin"));
    EXPECT_EQ(core::state().cmdcount, before + 2);
    EXPECT_EQ(maintenance::rowcolour(8), QStringLiteral("10"));
}

TEST_F(Checker, AbortAtEntryOrAtTheCloseLeaves) {
    openset(buildxy(sized({4}, false)));
    core::state().abortflag = QStringLiteral("O");
    const int32_t before = core::state().cmdcount;
    run({});
    EXPECT_TRUE(pages.isEmpty());
    EXPECT_EQ(core::state().modid, QStringLiteral("détection"));
    EXPECT_EQ(core::state().cmdcount, before);
    core::state().abortflag = QStringLiteral("N");
    run({{"fin du module", ConsoleReply::abandon()}});
    EXPECT_EQ(core::state().modid, QStringLiteral("détection"));
    EXPECT_EQ(core::state().cmdcount, before + 1);
}

// Halves of a record round to the even count; fewer records than declared
// are reported without a question, more are offered the cut.
TEST_F(Checker, CurveRecordsAreCountedHalvesToEven) {
    struct Case {
        qsizetype bytes;
        int n2;
        bool asked;
    };
    for (const Case& c : {Case{279, 4, false}, Case{341, 6, true}}) {
        pages.clear();
        const QString p = withcurvefile(5, c.bytes);
        if (c.asked)
            run({{"voulez-vous ajuster le nombre de records du fichier 2", say("")},
                 {"fin du module", say("")}});
        else
            run({{"fin du module", say("")}});
        ASSERT_GE(pages.size(), 2);
        EXPECT_TRUE(pages[1].contains(
            red(QStringLiteral("nombre de records fichiers données par courbe                = ") +
                QString::number(c.n2))))
            << pages[1].toStdString();
        EXPECT_TRUE(pages[1].contains(
            red(QStringLiteral("nombre de courbes déclarées dans fichier données générales   = 5"))));
        EXPECT_EQ(QFileInfo(core::state().curfile2).size(), c.bytes) << "an empty answer is no";
        core::regroupement();
    }
}

TEST_F(Checker, TheCutKeepsTheDeclaredCurvesAndTheSavedSetIsWhole) {
    const QByteArray original = buildxy(sized({4, 4, 4, 4, 4}, false));
    const QString p = withcurvefile(5, 62 * 7);
    const QByteArray c2 = readbytes(core::state().curfile2);
    replies.insert(replies.begin(), {msg(19).left(20), rt::btnYes});
    run({{"voulez-vous ajuster", say("o")}, {"fin du module", say("")}});
    EXPECT_EQ(readbytes(core::state().curfile2), c2.left(62 * 5));
    core::regroupement();
    EXPECT_EQ(readbytes(p), original);
    // Reopened, the set is consistent.
    pages.clear();
    openset(readbytes(p));
    run({{"fin du module", say("")}});
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[2].contains(
        green(QStringLiteral("cohérence entre lignes de coordonnées fichier 1 et fichiers 2 et 3"))));
}

TEST_F(Checker, ARefusedOrFailedCutChangesNothing) {
    struct Case {
        const char* name;
        int16_t reply850, reply19;
        int fault; // 0 none, else the error raised by the cut
        bool shows20;
    };
    for (const Case& c : {Case{"cancel at 850", rt::btnCancel, rt::btnYes, 0, false},
                          Case{"no at 19", rt::btnOK, rt::btnNo, 0, true},
                          Case{"write refused", rt::btnOK, rt::btnYes, 75, false},
                          Case{"other failure", rt::btnOK, rt::btnYes, 61, false}}) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        replies.clear();
        const QString p = withcurvefile(5, 62 * 6);
        replies.insert(replies.begin(), {msg(850).left(20), c.reply850});
        replies.insert(replies.begin(), {msg(19).left(20), c.reply19});
        replies.insert(replies.begin(), {msg(698).left(12), rt::btnYes});
        const QByteArray c2 = readbytes(core::state().curfile2);
        const int fault = c.fault;
        maintenance::checkerfaulthook() = [fault](const char*) {
            if (fault) rt::raise(int16_t(fault));
        };
        run({{"voulez-vous ajuster", say("o")}, {"fin du module", say("")}});
        maintenance::checkerfaulthook() = nullptr;
        EXPECT_EQ(readbytes(core::state().curfile2), c2);
        EXPECT_EQ(shown(20), c.shows20);
        EXPECT_EQ(shown(698), c.fault == 61);
        core::regroupement();
        EXPECT_EQ(readbytes(p), buildxy(sized({4, 4, 4, 4, 4}, false)));
    }
}

TEST_F(Checker, AReadOnlyDataFileIsToldOnceAndNotRepaired) {
    const QString p = withcurvefile(2, 62 * 3);
    ::chmod(QFile::encodeName(p).constData(), 0444);
    run({{"fin du module", say("")}});
    EXPECT_EQ(boxes.filter(msg(1312).left(30)).size(), 1);
    EXPECT_EQ(QFileInfo(core::state().curfile2).size(), 62 * 3);
    ::chmod(QFile::encodeName(p).constData(), 0644);
}

// When the totals differ every curve is listed; eleven fill the first page.
TEST_F(Checker, ThePerCurveListingPages) {
    for (int n : {11, 12}) {
        SCOPED_TRACE(n);
        pages.clear();
        openset(buildxy(sized(std::vector<int>(size_t(n), 2), false)));
        // Curve 1 declares one point more than the file holds.
        const QString c2 = core::state().curfile2;
        QByteArray b = readbytes(c2);
        b[0] = char(3);
        writefile(QFileInfo(c2).absolutePath(), QFileInfo(c2).fileName(), b);
        run({{"voulez-vous éliminer", say("annul")}, {"fin du module", say("")}});
        ASSERT_EQ(checkpages(), 6);
        const QStringList first = pages[2].split(QLatin1Char('\n'));
        EXPECT_EQ(first.size(), 4 + 4 + 11 - 2) << "rows 3, 4 of test 1 are blank";
        EXPECT_EQ(first.last(), red(QStringLiteral("courbe 11 nombre de points 2")));
        EXPECT_TRUE(
            first.contains(red(QStringLiteral("nombre total de points d'après fichier 2 et 3      = ") +
                               QString::number(2 * n + 1))));
        QStringList last = pages[3].split(QLatin1Char('\n'));
        EXPECT_EQ(last.value(0), black(QStringLiteral("2° contrôle (suite) :")));
        EXPECT_EQ(last.size(), n == 11 ? 3 : 4);
        if (n == 12) { EXPECT_EQ(last.value(3), red(QStringLiteral("courbe 12 nombre de points 2"))); }
        core::regroupement();
    }
}

namespace {

// Byte offset of point record k (1-based) of a set of n curves.
qsizetype at(int n, int k) {
    return 62 * n + 105 + 30 * (k - 1);
}
void setpoint(QByteArray& b, int n, int k, int16_t curve, int32_t point, const char* ind = "   ") {
    QByteArray r = b.mid(at(n, k), 30);
    std::memcpy(r.data() + 16, &curve, 2);
    std::memcpy(r.data() + 18, &point, 4);
    std::memcpy(r.data() + 23, ind, 3);
    b.replace(at(n, k), 30, r);
}
void setmark(QByteArray& b, int n, int k, const char* ind) {
    b.replace(at(n, k) + 23, 3, QByteArray(ind, 3));
}

} // namespace

// Each record's curve and point numbers against the curve records: the
// marks as saved, the count in anomaly and the gap text.
TEST_F(Checker, PointIndicatorsAreMarkedAndSaved) {
    struct Case {
        const char* name;
        int k;
        int16_t curve;
        int32_t point;
        const char* before;
        const char* after;
        int anomalies;
        const char* gaps;
    };
    const Case cases[] = {
        {"all agree, old marks cleared", 2, 1, 2, "cpa", "   ", 0, " néant/nothing"},
        {"point number wrong", 2, 1, 7, "   ", " p ", 1, " néant/nothing"},
        {"point number wrong, old c kept", 2, 1, 7, "c a", "cp ", 1, " néant/nothing"},
        {"curve number wrong", 5, 1, 2, "   ", "c  ", 1, " - delta 1 = 1 - delta 2 = -1"},
        {"curve 0", 2, 0, 2, "   ", "c  ", 1, " - delta 0 = 1 - delta 1 = -1"},
        {"curve beyond the set", 2, 9, 2, "   ", "c  ", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pages.clear();
        QByteArray b = buildxy(sized({3, 3}, false));
        setpoint(b, 2, c.k, c.curve, c.point, c.before);
        QByteArray want = b;
        setmark(want, 2, c.k, c.after);
        const QString p = openset(b);
        if (c.anomalies)
            run({{"voulez-vous éliminer", say("annul")}, {"fin du module", say("")}});
        else
            run({{"fin du module", say("")}});
        ASSERT_EQ(checkpages(), 5);
        EXPECT_EQ(
            maintenance::rowtext(12),
            QStringLiteral("rapport aux paramêtres nombre de courbes, nombre de points par courbe  = ") +
                QString::number(c.anomalies));
        EXPECT_EQ(maintenance::rowtext(14), QStringLiteral("nombre de courbes, nombre de points par courbe") +
                                                QString(25, QLatin1Char(' ')) + QStringLiteral("= ") +
                                                QString::number(6 - c.anomalies));
        EXPECT_EQ(maintenance::rowtext(15),
                  QStringLiteral(
                      "Nombre de points par courbe d'après indicateurs n° de courbe\r\nEcarts détectés par "
                      "courbe : ") +
                      QString::fromUtf8(c.gaps));
        EXPECT_EQ(maintenance::rowcolour(15), c.anomalies ? QStringLiteral("12") : QStringLiteral("10"));
        core::regroupement();
        EXPECT_EQ(readbytes(p), want);
    }
}

// Each weight must name its curve and the abscissa of one of its points in
// single precision; curve numbers outside the set count in anomaly.
TEST_F(Checker, WeightsAreMatchedToPointsOfTheirCurve) {
    struct Case {
        const char* name;
        int16_t curve; // of weight 2 (curve 1, abscissa 2.25)
        float x;
        int anomalies;
    };
    const float x2 = 2.25f;
    const Case cases[] = {
        {"all match", 1, x2, 0},   {"next float", 1, std::nextafter(x2, 3.0f), 1}, {"curve 0", 0, x2, 1},
        {"curve n + 1", 3, x2, 1}, {"abscissa of the other curve", 2, x2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pages.clear();
        openset(buildxy(sized({3, 3}, true)));
        const QString w = core::state().curfile6;
        QByteArray b = readbytes(w);
        QByteArray r = weightrecord(2, c.curve, c.x, 1.5f);
        b.replace(14, 14, r);
        writefile(QFileInfo(w).absolutePath(), QFileInfo(w).fileName(), b);
        run({{"fin du module", say("")}});
        // Tests 3 and 5 start at rows 10 and 22 on a set that agrees.
        EXPECT_EQ(maintenance::rowtext(22).left(10), QStringLiteral("5) ce cont"));
        const bool bad = c.anomalies > 0;
        EXPECT_EQ(maintenance::rowtext(24), QStringLiteral("nombre de lignes de pondération en anomalie") +
                                                QString(bad ? 14 : 13, QLatin1Char(' ')) +
                                                QStringLiteral("= ") + QString::number(c.anomalies));
        EXPECT_EQ(maintenance::rowtext(25), QStringLiteral("nombre de lignes de pondération validées") +
                                                QString(bad ? 7 : 5, QLatin1Char(' ')) +
                                                QStringLiteral("= ") + QString::number(6 - c.anomalies));
        EXPECT_EQ(maintenance::rowcolour(24), bad ? QStringLiteral("12") : QStringLiteral("10"));
        core::regroupement();
    }
    // Without weights there is no block 5 and no page.
    pages.clear();
    maintenance::clearreport(0, 0);
    openset(buildxy(sized({3, 3}, false)));
    run({{"fin du module", say("")}});
    EXPECT_EQ(checkpages(), 5);
    EXPECT_NE(maintenance::rowtext(22).left(2), QStringLiteral("5)"));
}

// The kept set's backup question answered Cancel: the checker goes on.
TEST_F(Checker, CancelAtTheKeptSetsBackupGoesOn) {
    openset(buildxy(sized({2}, false)));
    replies.insert(replies.begin(), {msg(23).left(20), rt::btnCancel});
    run({{"fin du module", say("")}});
    EXPECT_EQ(checkpages(), 5);
    EXPECT_EQ(core::state().modid, QStringLiteral("fin"));
}

// A refused write of the marks is skipped without a message; the set is as it was.
TEST_F(Checker, ARefusedWriteOfTheMarksKeepsTheSet) {
    QByteArray b = buildxy(sized({3, 3}, false));
    setpoint(b, 2, 2, 1, 7);
    const QString p = openset(b);
    maintenance::checkerfaulthook() = [](const char* step) {
        if (QByteArray(step) == "marks") rt::raise(75);
    };
    run({{"voulez-vous éliminer", say("annul")}, {"fin du module", say("")}});
    maintenance::checkerfaulthook() = nullptr;
    EXPECT_FALSE(shown(698));
    EXPECT_EQ(boxes.filter(msg(1312).left(30)).size(), 1);
    EXPECT_EQ(maintenance::rowtext(12).right(3), QStringLiteral("= 1"));
    core::regroupement();
    EXPECT_EQ(readbytes(p), b);
}

// The passes' stepper makes the progress calls passorstop makes, at the
// same records, and stops where it stops: a pass short enough to show
// nothing, the first that shows, and one past the display's larger steps.
TEST_F(Checker, PassStepsCallsTheProgressWherePassorstopDoes) {
    showprogress();
    // The first record, every 100th, every 16384th and the last: 1 + 100 + 1
    // and 1 + 401 + 2 + 1.
    const std::pair<int32_t, int32_t> passes[] = {{40, 0}, {10000, 0}, {10001, 102}, {40123, 405}};
    for (const auto& [total, shown] : passes) {
        maintenance::PassSteps steps(total);
        int32_t calls = 0;
        for (int32_t i = 1; i <= total; ++i) {
            ASSERT_TRUE(maintenance::passorstop(total, i, calls, 1)) << total << " at " << i;
            ASSERT_TRUE(steps(i, 1)) << total << " at " << i;
            ASSERT_EQ(steps.calls(), calls) << total << " at " << i;
        }
        EXPECT_EQ(calls, shown) << total;
    }
    // The abort switch is tested at every record, between the display's
    // steps too, and reads as core::isswitch (1) does.
    maintenance::PassSteps steps(50000);
    for (int32_t i = 1; i <= 150; ++i) ASSERT_TRUE(steps(i, 1)) << i;
    int32_t i = 150;
    for (const char* flag : {"O", "N", "o", "", "OO", "O"}) {
        core::state().abortflag = QString::fromLatin1(flag);
        EXPECT_EQ(steps(++i, 1), !core::isswitch(1)) << flag;
    }
    core::state().abortflag = QStringLiteral("N");
    EXPECT_TRUE(steps(++i, 1));
}

TEST(CurveDirection, PairsJumpAtTheClassLimits) {
    const std::pair<int, int> cases[] = {{5, 5},    {99, 10},   {100, 15},  {110, 16},   {130, 16},
                                         {999, 60}, {1000, 20}, {9999, 65}, {10000, 75}, {500000, 75}};
    for (const auto& [n, m] : cases) EXPECT_EQ(maintenance::curvedirectionpairs(n), m) << n;
}

namespace {

// A set of one curve per list of abscissae (ordinates 1, 2, ...).
QByteArray curvesof(std::vector<std::vector<double>> xs, bool weights = false) {
    XyLayout l = makelayout(int(xs.size()), 0, weights);
    for (size_t c = 0; c < xs.size(); ++c)
        for (size_t k = 0; k < xs[c].size(); ++k) {
            l.curves[c].x.push_back(xs[c][k]);
            l.curves[c].y.push_back(double(k + 1));
            if (weights) l.curves[c].weights.push_back(1.0f);
        }
    return buildxy(l);
}
// The change of variable on x with its shift, in the parameter record.
void changeofvariable(QByteArray& b, float shift) {
    b[7] = 'o';
    std::memcpy(b.data() + 19, &shift, 4);
}

} // namespace

// The x-axis mark of each point, as saved, and the counts of block 4.
TEST_F(Checker, AbscissaeFollowTheirCurvesDirection) {
    struct Case {
        const char* name;
        std::vector<double> x;
        bool chvar;
        float shift;
        std::vector<int> marked; // points marked "a"
    };
    const Case cases[] = {
        {"repeats", {5, 5, 6}, false, 0, {}},
        {"a peak raises the bound", {1, 2, 9, 3, 4}, false, 0, {4, 5}},
        {"a dip", {1, 2, 0, 3}, false, 0, {3}},
        {"one point", {7}, false, 0, {}},
        {"decreasing", {9, 7, 8, 3}, false, 0, {3}},
        {"A: below the shift", {1, 3, 4}, true, 2, {1}},
        {"A: no change of variable", {1, 3, 4}, false, 0, {}},
        {"A: largest exactly 0", {-3, -1, 0}, false, 0, {1}},
        {"B: all negative", {-1, -3, -5}, false, 0, {}},
        {"B: with change of variable", {-1, -3, -5}, true, 2, {1}},
        {"C: both sides of 0", {-2, 1, 0.5, 3}, false, 0, {3}},
        {"C: change of variable plays no part", {-2, 1, 0.5, 3}, true, 2, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pages.clear();
        QByteArray b = curvesof({c.x});
        if (c.chvar) changeofvariable(b, c.shift);
        QByteArray want = b;
        for (int k : c.marked) setmark(want, 1, k, "  a");
        const QString p = openset(b);
        run({{"fin du module", say("")}});
        ASSERT_EQ(checkpages(), 5);
        const int bad = int(c.marked.size());
        EXPECT_EQ(maintenance::rowtext(17).left(20), QStringLiteral("4) ce contrôle vérif"));
        EXPECT_EQ(maintenance::rowtext(19),
                  QStringLiteral("nombre de points en anomalie sur l'axe x             = ") +
                      QString::number(bad));
        EXPECT_EQ(maintenance::rowtext(20),
                  QStringLiteral("nombre de points validés dans le contrôle axe x      = ") +
                      QString::number(int(c.x.size()) - bad));
        EXPECT_EQ(maintenance::rowcolour(19), bad ? QStringLiteral("12") : QStringLiteral("10"));
        core::regroupement();
        EXPECT_EQ(readbytes(p), want);
    }
}

// Past 10000 points the passes of tests 3 and 4 drive the real progress
// display: on three curves of 4000 points with weights, stale indicators on
// every record and a dip at every 1000th abscissa, the set is saved with
// exactly the marks of the rules.
TEST_F(Checker, ALargeSetIsMarkedAsTheRulesSay) {
    showprogress();
    const int P = 4000;
    std::vector<std::vector<double>> xs(3);
    for (auto& x : xs)
        for (int j = 1; j <= P; ++j) x.push_back(j % 1000 == 500 ? 0.5 : j);
    QByteArray b = curvesof(xs, true), want = b;
    for (int k = 1; k <= 3 * P; ++k) {
        setmark(b, 3, k, "cpa");
        setmark(want, 3, k, (k - 1) % P % 1000 == 499 ? "  a" : "   ");
    }
    const QString p = openset(b);
    run({{"fin du module", say("")}});
    EXPECT_EQ(maintenance::rowtext(19),
              QStringLiteral("nombre de points en anomalie sur l'axe x             = 12"));
    core::regroupement();
    EXPECT_EQ(readbytes(p), want);
}

// A curve whose extremes lie out of reach of both ends is not examined;
// its line moves test 5's block down by one row.
TEST_F(Checker, AnInapplicableCurveIsCountedApart) {
    std::vector<double> flat(30, 10.0);
    flat[14] = 5;
    flat[15] = 20;
    core::state().lang = QStringLiteral("E");
    openset(curvesof({{1, 2, 3}, flat}, true));
    run({{"End of the anomalies detection module", say("")}});
    EXPECT_EQ(maintenance::rowtext(19),
              QStringLiteral("number of points in anomaly on 'ox' axis            = 0"));
    EXPECT_EQ(maintenance::rowtext(20),
              QStringLiteral("number of points validated in this check-up      = 3"));
    EXPECT_EQ(
        maintenance::rowtext(21),
        QStringLiteral("This check-out has been found inapplicable to the following number of curves : 1"));
    EXPECT_EQ(maintenance::rowcolour(21), QStringLiteral("13"));
    EXPECT_NE(maintenance::rowtext(22).left(2), QStringLiteral("5)"));
    EXPECT_EQ(maintenance::rowtext(23).left(10), QStringLiteral("5) This pr"));
    EXPECT_EQ(checkpages(), 6);
}

namespace {

class Repair : public Checker {
  protected:
    // Two curves of 3 points; record 5 (curve 2's range) carries curve 1.
    static QByteArray stray() {
        QByteArray b = buildxy(sized({3, 3}, false));
        setpoint(b, 2, 5, 1, 2);
        return b;
    }
    static QByteArray straymarked() {
        QByteArray b = stray();
        setmark(b, 2, 5, "c  ");
        return b;
    }
    // The set once record 5 is gone: curve 2 counts 2 points, numbered as stored.
    static QByteArray strayeliminated() {
        XyLayout less = sized({3, 3}, false);
        erase(less, 2, 2, 1);
        QByteArray b = buildxy(less);
        setpoint(b, 2, 5, 2, 3);
        return b;
    }
};

} // namespace

// Choice 1 keeps what agrees with the curve records; the set is rebuilt
// only once the user confirms (or did not ask to see the listing).
TEST_F(Repair, EliminationRebuildsOnlyWhenConfirmed) {
    PointSep point;
    struct Case {
        const char* name;
        const char* see;
        const char* confirm; // nullptr: not asked
        bool rebuilt;
    };
    for (const Case& c :
         {Case{"listing, confirmed", "o", "o", true}, Case{"listing, declined", "o", "", false},
          Case{"no listing", "n", nullptr, true}}) {
        SCOPED_TRACE(c.name);
        pages.clear();
        maintenance::clearreport(0, 0);
        const QString p = openset(stray());
        if (c.confirm)
            run({{"voulez-vous éliminer", say("1")},
                 {"voulez-vous visualiser", say(c.see)},
                 {"confirmez-vous la suppression de 1 fiches", say(c.confirm)},
                 {"fin du module", say("")}});
        else
            run({{"voulez-vous éliminer", say("1")},
                 {"voulez-vous visualiser", say(c.see)},
                 {"fin du module", say("")}});
        if (QByteArray(c.see) == "o") {
            // The listing: row 1 blank, then the five records left.
            ASSERT_GE(pages.size(), 5);
            const QStringList l = pages[4].split(QLatin1Char('\n'));
            ASSERT_EQ(l.size(), 5);
            EXPECT_TRUE(maintenance::rowtext(1).isEmpty());
            EXPECT_EQ(maintenance::rowtext(2), QStringLiteral("courbe : 1 point : 1 absc = 1.25 ordo = 0.5"));
            EXPECT_EQ(l[0], black(QStringLiteral("courbe : 1 point : 1 absc = 1.25 ordo = 0.5")));
            EXPECT_EQ(l[4], black(QStringLiteral("courbe : 2 point : 3 absc = 3.5 ordo = 2.5")));
        }
        EXPECT_EQ(core::state().nbcoord, c.rebuilt ? 5 : 6);
        core::regroupement();
        EXPECT_EQ(readbytes(p), c.rebuilt ? strayeliminated() : straymarked());
    }
}

// Choice 1 lowers the count of the curve that lost a record; choice 2
// gives every record the numbers of its place.
TEST_F(Repair, EliminatedOrRenumbered) {
    const QByteArray clean = buildxy(sized({3, 3}, false));
    QByteArray wrongpoint = clean;
    setpoint(wrongpoint, 2, 2, 1, 7);
    XyLayout less = sized({3, 3}, false);
    erase(less, 1, 2, 1);
    QByteArray pointgone = buildxy(less);
    setpoint(pointgone, 2, 2, 1, 3);
    struct Case {
        const char* name;
        QByteArray set;
        const char* choice;
        QByteArray want;
    };
    for (const Case& c : {Case{"wrong point eliminated", wrongpoint, "1", pointgone},
                          Case{"wrong point renumbered", wrongpoint, "2", clean},
                          Case{"wrong curve renumbered", stray(), "2", clean}}) {
        SCOPED_TRACE(c.name);
        const QString p = openset(c.set);
        if (QByteArray(c.choice) == "1")
            run({{"voulez-vous éliminer", say("1")},
                 {"voulez-vous visualiser", say("n")},
                 {"fin du module", say("")}});
        else
            run({{"voulez-vous éliminer", say("2")}, {"fin du module", say("")}});
        core::regroupement();
        EXPECT_EQ(readbytes(p), c.want);
    }
}

// Wrong answers are asked again; "annul" goes on with no change.
TEST_F(Repair, TheRepairQuestionAsksAgain) {
    const QString p = openset(stray());
    replies.insert(replies.begin(), {msg(9).left(20), rt::btnYes});
    run({{"voulez-vous éliminer", say("x")},
         {"voulez-vous éliminer", say("3")},
         {"voulez-vous éliminer", say("1.5")},
         {"voulez-vous éliminer", say("annul")},
         {"fin du module", say("")}});
    EXPECT_TRUE(shown(9));
    EXPECT_EQ(boxes.filter(msg(22).left(30)).size(), 2);
    EXPECT_TRUE(shown(21));
    core::regroupement();
    EXPECT_EQ(readbytes(p), straymarked());
    // No to message 9 ends the command, counted once.
    replies.front().second = rt::btnNo;
    openset(stray());
    const int32_t before = core::state().cmdcount;
    run({{"voulez-vous éliminer", say("x")}});
    EXPECT_EQ(core::state().cmdcount, before + 1);
    EXPECT_EQ(core::state().modid, QStringLiteral("détection"));
}

// Cancel at choice 1's own backup question: no change, the tests go on.
TEST_F(Repair, CancelAtTheEliminationsBackup) {
    const QString p = openset(stray());
    int asked = 0;
    rt::messageSeam().set([this, &asked](const rt::MessageRequest& r) -> int16_t {
        boxes << r.title + QStringLiteral(": ") + r.text;
        if (r.text.contains(msg(755).left(20))) return rt::btnYes;
        if (r.text.contains(msg(23).left(20))) return ++asked == 1 ? rt::btnNo : rt::btnCancel;
        return rt::btnOK;
    });
    run({{"voulez-vous éliminer", say("1")}, {"fin du module", say("")}});
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(boxes.filter(msg(24).left(20)).size(), 1) << "the question's title names the repair";
    EXPECT_EQ(checkpages(), 5);
    core::regroupement();
    EXPECT_EQ(readbytes(p), straymarked());
}

// A failure in each repair leaves the set as test 3 marked it; a repair
// whose save alone failed is kept for the next save, which writes it.
TEST_F(Repair, AFailedRepairLeavesTheSet) {
    struct Case {
        const char* name;
        const char* choice;
        const char* step; // the checker's step, or the rebuild's phase
        int error;
        int box;
        bool kept;
    };
    const Case cases[] = {
        {"compaction", "1", "compaction", 61, 698, false},
        {"rebuild", "1", "rename", 61, 854, true},
        {"renumbering refused", "2", "renumbering", 75, 1312, false},
        {"renumbering failed", "2", "renumbering", 61, 698, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        const QString p = openset(stray());
        replies.insert(replies.begin(), {msg(698).left(12), rt::btnYes});
        const QByteArray step = c.step;
        const int16_t err = int16_t(c.error);
        maintenance::checkerfaulthook() = [step, err](const char* at) {
            if (step == at) rt::raise(err);
        };
        core::writefaulthook() = [step, err](const char* at) {
            if (step == at) rt::raise(err);
        };
        if (QByteArray(c.choice) == "1")
            run({{"voulez-vous éliminer", say("1")},
                 {"voulez-vous visualiser", say("n")},
                 {"fin du module", say("")}});
        else
            run({{"voulez-vous éliminer", say("2")}, {"fin du module", say("")}});
        maintenance::checkerfaulthook() = nullptr;
        core::writefaulthook() = nullptr;
        EXPECT_TRUE(shown(c.box));
        EXPECT_EQ(core::state().nbcoord, c.kept ? 5 : 6);
        core::regroupement();
        EXPECT_EQ(readbytes(p), c.kept ? strayeliminated() : straymarked());
    }
}

namespace {

// One curve of 3 points whose comment area holds lines "line i" labelled
// "cati"; nonnum values of the non-numeric variable (on x).
class Areas : public Checker {
  protected:
    XyLayout layout(bool extended = false) {
        XyLayout l = sized({3}, false);
        l.options = extended ? '1' : '0';
        for (int i = 1; i <= 25; ++i) l.comments.push_back("line " + QByteArray::number(i));
        return l;
    }
    static QByteArray withnonnum(QByteArray b, int16_t nonnum) {
        std::memcpy(b.data() + 93, &nonnum, 2);
        return b;
    }
    // Offset of comment record i in a set of one curve of 3 points.
    static qsizetype comment(int i, int len) { return 62 + 105 + 90 + 2 + 2 + len * (i - 1); }
    static void blank(QByteArray& b, int i, int len, int at, int width) {
        b.replace(comment(i, len) + at, width, QByteArray(width, ' '));
    }
};

} // namespace

// Every answer that is not an interval of 1..25 is asked again; 3-1 is
// accepted and changes no line, yet reports a partial cancel.
TEST_F(Areas, TheIntervalIsAskedUntilValid) {
    const QByteArray b = withnonnum(buildxy(layout()), 3);
    const QString p = openset(b);
    const char* bad[] = {"5", "-5", "0-3", "3-26", "a-b", "2-x"};
    run({{"Contrôle des valeurs de la variable non numérique", say("n")},
         {"Entrez l'intervalle", say(bad[0])},
         {"Entrez l'intervalle", say(bad[1])},
         {"Entrez l'intervalle", say(bad[2])},
         {"Entrez l'intervalle", say(bad[3])},
         {"Entrez l'intervalle", say(bad[4])},
         {"Entrez l'intervalle", say(bad[5])},
         {"Entrez l'intervalle de lignes à supprimer sous la forme 'a-b' avec a et b compris entre 1 et 25",
          say("3-1")},
         {"fin du module", say("")}});
    EXPECT_EQ(maintenance::rowtext(22).left(12), QStringLiteral("6) ce contrô"));
    EXPECT_EQ(maintenance::rowtext(23), msg(1084));
    EXPECT_EQ(maintenance::rowcolour(23), QStringLiteral("2"));
    EXPECT_EQ(maintenance::rowtext(25).left(8), QStringLiteral("7) Ce co"));
    EXPECT_EQ(maintenance::rowtext(26), msg(1085));
    core::regroupement();
    EXPECT_EQ(readbytes(p), b);
}

// Blanking names and texts: the saved area keeps every other byte; the
// comments test is numbered and placed after what test 6 did.
TEST_F(Areas, BlankedLinesReachTheSavedSet) {
    struct Case {
        const char* name;
        int16_t nonnum;
        bool extended;
        const char* six;   // the answer to test 6, nullptr when it does not run
        const char* names; // the interval of test 6
        const char* texts; // the interval of test 7, nullptr to confirm
        int row7;
        const char* head7;
        int namesfrom, namesto, textsfrom, textsto;
    };
    const Case cases[] = {
        {"all names, some texts", 3, false, "n", "1-25", "2-3", 25, "7) ", 1, 25, 2, 3},
        {"no test 6", 0, false, nullptr, nullptr, "1-2", 22, "6) ", 0, -1, 1, 2},
        {"test 6 cancelled", 3, false, "annul", nullptr, nullptr, 25, "6) ", 0, -1, 0, -1},
        {"extended comments", 3, true, "oui", nullptr, "1-25", 25, "7) ", 0, -1, 1, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        maintenance::clearreport(0, 0);
        const int len = c.extended ? 212 : 82, tw = c.extended ? 200 : 70;
        const QByteArray b = withnonnum(buildxy(layout(c.extended)), c.nonnum);
        if (c.extended) core::state().extcomments = QStringLiteral("1");
        QByteArray want = b;
        for (int i = c.namesfrom; i <= c.namesto; ++i) blank(want, i, len, 1 + tw, 10);
        for (int i = c.textsfrom; i <= c.textsto; ++i) blank(want, i, len, 1, tw);
        const QString p = openset(b);
        std::vector<std::pair<QString, ConsoleReply>> t;
        if (c.six) t.push_back({QStringLiteral("Contrôle des valeurs"), say(c.six)});
        if (c.names) t.push_back({QStringLiteral("Entrez l'intervalle"), say(c.names)});
        if (c.texts) {
            t.push_back({QStringLiteral("comme commentaires"), say("N")});
            t.push_back({QStringLiteral("Entrez l'intervalle"), say(c.texts)});
        }
        t.push_back({QStringLiteral("fin du module"), say("")});
        runlist(t);
        const bool cancelled = c.six && QByteArray(c.six) == "annul";
        EXPECT_EQ(shown(21), cancelled);
        EXPECT_EQ(maintenance::rowtext(c.row7).left(3), QString::fromLatin1(c.head7));
        EXPECT_EQ(maintenance::rowtext(c.row7 + 1), msg(!c.texts                        ? 1085
                                                        : QByteArray(c.texts) == "1-25" ? 1083
                                                                                        : 1084));
        if (cancelled) { EXPECT_TRUE(maintenance::rowtext(22).isEmpty()) << "no block 6"; }
        // The listing of test 7 shows each text.
        EXPECT_TRUE(asked.join(QString()).contains(QStringLiteral("comme commentaires")));
        core::regroupement();
        EXPECT_EQ(readbytes(p), want);
        core::state().extcomments.clear();
    }
}

TEST(TunValue, NearZeroIsNotSignificant) {
    const std::pair<float, const char*> cases[] = {
        {0.005f, "n/s"}, {-0.009f, "n/s"}, {0.0f, "n/s"},  {0.5f, ".5"},
        {12.0f, "12."},  {1.25f, "1.3"},   {-3.0f, "-3."},
    };
    // The separator is the locale's.
    for (const QChar sep : {QLatin1Char('.'), QLatin1Char(',')}) {
        rt::setDecimalSepForTests(sep);
        for (const auto& [v, text] : cases)
            EXPECT_EQ(maintenance::tunvalue(v), QString::fromLatin1(text).replace(QLatin1Char('.'), sep))
                << v;
    }
    rt::setDecimalSepForTests(QChar());
    EXPECT_NE(maintenance::tunvalue(0.01f), QStringLiteral("n/s"));
    EXPECT_NE(maintenance::tunvalue(-0.01f), QStringLiteral("n/s"));
}

namespace {

class Tunings : public Areas {
  protected:
    QByteArray tunedset() {
        XyLayout l = layout();
        for (int i = 1; i <= 20; ++i) {
            XyTuning t;
            t.base = float(i);
            l.tunings.push_back(t);
        }
        l.tunings[1].base = 0.0f; // line 2 lists "n/s" for its first value
        return buildxy(l);
    }
    // The tuning records of the set with "#" on lines first..last.
    static QByteArray marked(const QByteArray& set, int first, int last) {
        QByteArray t = set.right(20 * 46);
        for (int i = first; i <= last; ++i) t[(i - 1) * 46 + 42] = '#';
        return t;
    }
};

} // namespace

// Test 8 lists the tunings, marks intervals and writes the marks only on
// confirmation; a cancel writes nothing.
TEST_F(Tunings, MarksAreWrittenOnlyOnceConfirmed) {
    struct Case {
        const char* name;
        std::vector<std::pair<QString, ConsoleReply>> turns;
        int first, last; // the lines marked in the companion, 0 for none
        int msgno;       // of the block, 0 for none
        const char* colour;
        int passes; // listings shown
    };
    const QString q = QStringLiteral("Confirmez vous les lignes affichées comme réglages ?");
    const QString iv =
        QStringLiteral("Entrez l'intervalle de lignes à supprimer sous la forme 'a-b' avec a et b compris "
                       "entre 1 et 20");
    const Case cases[] = {
        {"confirmed", {{q, say("")}}, 0, -1, 1085, "10", 1},
        {"3-5 then confirmed",
         {{q, say("n")}, {iv, say("3-5")}, {QStringLiteral("Demande de confirmation : 2. ") + q, say("o")}},
         3,
         5,
         1084,
         "4",
         2},
        {"1-20 at once", {{q, say("n")}, {iv, say("1-20")}}, 1, 20, 1083, "2", 1},
        {"marked then cancelled",
         {{q, say("n")},
          {iv, say("2-3")},
          {QStringLiteral("Demande de confirmation : 2. "), say("n")},
          {iv, say("4-4")},
          {QStringLiteral("Demande de confirmation : 3. ") + q, say("annul")}},
         0,
         -1,
         0,
         "",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        maintenance::clearreport(0, 0);
        const QByteArray b = tunedset();
        const QString p = openset(b);
        const QByteArray companion = readbytes(core::state().curfile5);
        ASSERT_EQ(companion, b.right(20 * 46));
        auto turns = c.turns;
        turns.push_back({QStringLiteral("fin du module"), say("")});
        runlist(turns);
        // Tests 6 and 7 did not run their listings' deletions: test 8 is numbered 7, at row 25.
        if (c.msgno) {
            EXPECT_EQ(maintenance::rowtext(25).left(3), QStringLiteral("7) "));
            EXPECT_EQ(maintenance::rowtext(26), msg(c.msgno));
            EXPECT_EQ(maintenance::rowcolour(26), QString::fromLatin1(c.colour));
        } else {
            EXPECT_TRUE(maintenance::rowtext(25).isEmpty()) << "no block 8";
        }
        EXPECT_EQ(asked.filter(q).size(), c.passes);
        EXPECT_EQ(readbytes(core::state().curfile5), c.first ? marked(b, c.first, c.last) : companion);
        core::regroupement();
    }
}

// A set with fewer tunings than the listing's 20 lines: the lines past its
// last tuning show blank letters, not the zero bytes of a record never written.
TEST_F(Tunings, AbsentTuningsShowBlankLetters) {
    PointSep point;
    XyLayout l = layout();
    l.tunings.resize(2);
    openset(buildxy(l));
    run({{QStringLiteral("comme réglages"), say("")}, {QStringLiteral("fin du module"), say("")}});
    const QString absent = maintenance::state().listlines[5];
    EXPECT_TRUE(absent.startsWith(QStringLiteral("5 ; "))) << absent.toStdString();
    EXPECT_FALSE(absent.contains(QChar(0))) << absent.toStdString();
    core::regroupement();
}

// The listing lines of the first pass and of a later one.
TEST_F(Tunings, TheListingShowsValuesAndMarks) {
    PointSep point;
    openset(tunedset());
    const QString q = QStringLiteral("comme réglages");
    run({{q, say("")}, {QStringLiteral("fin du module"), say("")}});
    EXPECT_EQ(maintenance::state().listlines[2],
              QStringLiteral(
                  "2 ; 1024 ; 10 ; po =  SYV n/s ;  SYH 1. ;  SXV 2. ;  SXH 3. ;  PYV 4. ;  PYH 5. ;  PXV "
                  "6. ;  PXH 7. ;  WXYV 8. =  "));
    core::regroupement();
    openset(tunedset());
    run({{q, say("n")},
         {QStringLiteral("Entrez l'intervalle"), say("2-2")},
         {q, say("annul")},
         {QStringLiteral("fin du module"), say("")}});
    // The second pass is on the rows now.
    EXPECT_EQ(
        maintenance::rowtext(27),
        QStringLiteral("2 ; 1024 ; 10 ; po =  (SYV) n/s =  (SYH) 1. =  (SXV) 2. =  (SXH) 3. =  (PYV) 4. =  "
                       "(PYH) 5. =  (PXV) 6. =  (PXH) 7. =  (WXYV) 8. = #"));
    EXPECT_EQ(maintenance::rowtext(46),
              QStringLiteral("S/P: screen/printer ; Y/X: axis ; V/H: vertical/horizontal ; "
                             "WXY : window XY)"));
    core::regroupement();
}

// A failed write of the comments or the tunings leaves their files and the
// saved set as they were.
TEST_F(Tunings, AFailedAreaWriteLeavesTheSet) {
    struct Case {
        const char* step;
        int error;
        int box;
    };
    for (const Case& c : {Case{"comment", 61, 698}, Case{"comment", 75, 1312}, Case{"tuning", 61, 698},
                          Case{"tuning", 75, 1312}}) {
        SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.error));
        boxes.clear();
        const QByteArray b = tunedset();
        const QString p = openset(b);
        const QByteArray comments = readbytes(core::state().curfile4);
        const QByteArray tunings = readbytes(core::state().curfile5);
        replies.insert(replies.begin(), {msg(698).left(12), rt::btnYes});
        const QByteArray step = c.step;
        const int16_t err = int16_t(c.error);
        maintenance::checkerfaulthook() = [step, err](const char* at) {
            if (step == at) rt::raise(err);
        };
        std::vector<std::pair<QString, ConsoleReply>> t;
        if (step == "comment") {
            t = {{QStringLiteral("comme commentaires"), say("n")},
                 {QStringLiteral("Entrez l'intervalle"), say("2-4")}};
        } else {
            t = {{QStringLiteral("comme réglages"), say("n")},
                 {QStringLiteral("Entrez l'intervalle"), say("1-20")}};
        }
        t.push_back({QStringLiteral("fin du module"), say("")});
        runlist(t);
        maintenance::checkerfaulthook() = nullptr;
        EXPECT_TRUE(shown(c.box));
        EXPECT_EQ(readbytes(core::state().curfile4), comments);
        EXPECT_EQ(readbytes(core::state().curfile5), tunings);
        if (err == 75) {
            EXPECT_TRUE(
                asked.last().contains(QStringLiteral("aucune marque ni correction n'a été enregistrée")));
        }
        core::regroupement();
        EXPECT_EQ(readbytes(p), b);
    }
}

// The report window's ok button: shown, default, placed at four fifths of
// the window (the scale maps the screen's size onto it), so that it stays
// inside a window smaller than the screen; disabled while a listing waits
// for the console.
TEST_F(Checker, TheOkButtonIsPlacedAndDisabledForListings) {
    auto* ok = graphform->add<QPushButton>(QStringLiteral("commande1"), 0, 0, 1215, 375);
    ok->setEnabled(false);
    ok->hide();
    graphform->resize(600, 400);
    core::state().scrwidth = 1024;
    core::state().scrheight = 768;
    maintenance::reportsurface();
    EXPECT_FALSE(ok->isHidden());
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(graphform->prop(QStringLiteral("commande1"), QStringLiteral("Top")).value.toInt(),
              int(0.8 * 400) * core::state().twipsy);
    EXPECT_EQ(graphform->prop(QStringLiteral("commande1"), QStringLiteral("Left")).value.toInt(),
              int(0.8 * 600) * core::state().twipsx);
    EXPECT_TRUE(graphform->rect().contains(ok->geometry().topLeft())) << ok->y();
    EXPECT_LT(ok->y(), 400);
    openset(buildxy(sized({3}, false)));
    std::vector<bool> enabled;
    auto old = rt::consoleSeam().set([&](const rt::ConsoleRequest&) {
        enabled.push_back(ok->isEnabled());
        return ConsoleReply::answer(QString());
    });
    maintenance::detectionmodule();
    rt::consoleSeam().set(std::move(old));
    // Tests 7 and 8 wait on their listings; the closing line follows a page.
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(pages.size() >= 5);
}

// A listing of 45 records: 25 on the first page (from row 2), 20 on the
// next; test 4's block then follows the listing's last row.
TEST_F(Repair, TheListingPagesAndMovesTest4Down) {
    PointSep point;
    QByteArray b = buildxy(sized({23, 23}, false));
    setpoint(b, 2, 30, 1, 2);
    openset(b);
    run({{"voulez-vous éliminer", say("1")},
         {"voulez-vous visualiser", say("o")},
         {"confirmez-vous la suppression de 1 fiches", say("o")},
         {"fin du module", say("")}});
    ASSERT_GE(pages.size(), 7);
    EXPECT_EQ(pages[4].split(QLatin1Char('\n')).size(), 25);
    EXPECT_TRUE(pages[4].endsWith(QStringLiteral("courbe : 2 point : 2 absc = 2.5 ordo = 1")));
    EXPECT_EQ(pages[5].split(QLatin1Char('\n')).size(), 20);
    EXPECT_TRUE(pages[5].startsWith(black(QStringLiteral("courbe : 2 point : 3 absc = 3.5 ordo = 2.5"))));
    EXPECT_EQ(maintenance::rowtext(21).left(14), QStringLiteral("4) ce contrôle"));
    EXPECT_EQ(maintenance::rowtext(23).right(3), QStringLiteral("= 0"));
    EXPECT_EQ(maintenance::rowtext(24).right(4), QStringLiteral("= 45"));
}

// With tests 6 and 7 run, the tunings' block is numbered 8, three rows
// below test 7's.
TEST_F(Tunings, AfterTests6And7TheTuningsAreNumbered8) {
    openset(withnonnum(tunedset(), 3));
    run({{"fin du module", say("")}});
    EXPECT_EQ(maintenance::rowtext(22).left(3), QStringLiteral("6) "));
    EXPECT_EQ(maintenance::rowtext(25).left(3), QStringLiteral("7) "));
    EXPECT_EQ(maintenance::rowtext(28).left(3), QStringLiteral("8) "));
    EXPECT_EQ(maintenance::rowtext(29), msg(1085));
    EXPECT_EQ(asked.size(), 4);
}
