// The listing module "progintero" on small curve sets: what each page shows
// and where each answer leads.
#include "zelmcurvano/listedit/LISTZ.h"

#include "runtime/errors.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/graphwin/optionsmodel.h"
#include "zelmcurvano/listedit/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/services/services.h"
#include "zelmcurvano/services/state.h"
#include "zelmcurvano/testsupport/listfixture.h"

#include "zelmcurvano/testsupport/golden.h"
#include "zelmcurvano/testsupport/pointsep.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <optional>

namespace listedit {
namespace {

class Intero : public EditSession {
  protected:
    // The set, then each console answer in order.
    void list(const QStringList& answers) {
        files.push_back(set);
        for (const QString& a : answers) say(QString(), a);
        core::state().abortflag = QStringLiteral("N");
        mainwin::dispatch(QStringLiteral("progintero"));
        rt::fileCloseAll();
    }
    QStringList records(const QString& shown) const {
        QStringList out;
        for (const QString& l : shown.split('\n'))
            if (l.startsWith(QStringLiteral("\"enr. :"))) out << l;
        return out;
    }
};

QString record(int r, int curve, int point, const char* x, const char* y) {
    const QString five(5, ' ');
    return QStringLiteral("\"enr. :%1").arg(r) + five + QStringLiteral("courbe/curve  : %1").arg(curve) +
           five + QStringLiteral("point   :%1").arg(point) + five + QStringLiteral(" absc. :") + x +
           QString(10, ' ') + QStringLiteral(" ordo. :") + y + five + QStringLiteral(" poids :n/a") + five +
           ' ' + five + "   \"";
}

TEST_F(Intero, WholeSetListsEveryPartInOrder) {
    const testsupport::PointSep point; // the listing holds the point
    make(makelayout(2, 3));
    list({"", "", "", "", "", "", ""});
    EXPECT_TRUE(console.empty()) << conversation().toStdString();
    const QString shown = drawn();
    const QStringList parts{"fichier données générales", "  nombre de courbes :   \"\n\"2\"",
                            "fichier données par courbe", "fichier pondération",
                            "listage des coordonnées : "};
    qsizetype at = 0;
    for (const QString& p : parts) {
        const qsizetype next = shown.indexOf(p, at);
        EXPECT_GE(next, at) << p.toStdString() << "\n" << shown.toStdString();
        at = std::max(at, next);
    }
    const QStringList r = records(shown);
    ASSERT_EQ(r.size(), 6) << shown.toStdString();
    EXPECT_EQ(r[0], record(1, 1, 1, "1.25", "0.5"));
    EXPECT_EQ(r[5], record(6, 2, 3, "3.5", "2.5"));
    EXPECT_TRUE(conversation().contains(QStringLiteral("fin des données"))) << conversation().toStdString();
    // The second curve's row is its own record, not the first one's again.
    EXPECT_TRUE(shown.contains(QStringLiteral("courbe : 2  nombre de points :3"))) << shown.toStdString();
}

// A command of this session changes the working copy only, until a save:
// the listing shows the points as it left them, not the set's file.
TEST_F(Intero, ListsThePointsAsTheSessionLeftThem) {
    const testsupport::PointSep point;
    make(makelayout(2, 3));
    const QStringList whole{"", "", "", "", "", "", ""};
    list(whole);
    ASSERT_EQ(records(drawn()).value(0), record(1, 1, 1, "1.25", "0.5"));
    // As the swap of x and y does it, on the first and the last record.
    for (int32_t k : {1, 6}) {
        core::PointRec p = core::getpoint(k);
        std::swap(p.x, p.y);
        core::putpoint(k, p);
    }
    ASSERT_EQ(saved(), original) << "the set's own file is left alone until a save";
    press(755, rt::btnYes); // the set in use is kept
    for (const QString& a : whole) say(QString(), a);
    mainwin::dispatch(QStringLiteral("progintero"));
    rt::fileCloseAll();
    EXPECT_TRUE(boxes.empty()) << conversation().toStdString();
    const QStringList r = records(drawn());
    ASSERT_EQ(r.size(), 6) << conversation().toStdString();
    EXPECT_EQ(r[0].toStdString(), record(1, 1, 1, "0.5", "1.25").toStdString());
    EXPECT_EQ(r[5].toStdString(), record(6, 2, 3, "2.5", "3.5").toStdString());
}

// The pause after the general data offers the print whenever a printer can
// be used, a print asked for already or not; the later pauses follow the
// request.
TEST_F(Intero, PauseAfterTheGeneralDataOffersThePrintWhenAPrinterCanBeUsed) {
    struct Case {
        int16_t printer;
        const char* printreq;
    } cases[] = {{1, "o"}, {1, "n"}, {0, "n"}};
    const auto keptprobe = graphwin::printerprobe();
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.printer << " " << k.printreq);
        make(makelayout(1, 3));
        graphwin::printerprobe() = [&k] { return k.printer; };
        messages::state().printreq = QLatin1String(k.printreq);
        std::optional<bool> first, curves;
        auto answer = rt::consoleSeam().set({});
        rt::consoleSeam().set([&](const rt::ConsoleRequest& r) {
            if (r.text.contains(QStringLiteral("appuyer sur enter/click on enter")))
                first = state().printenabled;
            else if (!curves && r.text.contains(QStringLiteral("appuyez sur enter/click on enter")))
                curves = state().printenabled;
            return answer(r);
        });
        // General data only; a print asked for is printed with the defaults.
        defaults = true;
        list({"o"});
        rt::consoleSeam().set(answer);
        ASSERT_TRUE(first && curves) << conversation().toStdString();
        EXPECT_EQ(*first, k.printer == 1);
        EXPECT_EQ(*curves, QLatin1String(k.printreq) != QLatin1String("o"));
        transcript.clear();
        console.clear();
    }
    graphwin::printerprobe() = keptprobe;
}

// The text of the shown wait window of the companion library, or nothing.
std::optional<QString> shownwait() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->property("zelmHandle").isValid())
            for (QLabel* l : w->findChildren<QLabel*>())
                if (!l->text().isEmpty()) return l->text();
    return std::nullopt;
}

// A wait window the filters left open comes back with the anomaly message
// during the pause after the general data and is closed after it; with
// none open, none appears. A filter letter met by the listing's own labels
// does not count as an open window.
TEST_F(Intero, AWaitWindowLeftOpenIsShownAgainDuringTheFirstPause) {
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open);
        make(makelayout(1, 3));
        if (open) {
            int16_t m = 992;
            services::waitbox(m);
            ASSERT_EQ(services::state().waitshown, 1);
        }
        core::state().filterwarn = 1;
        std::optional<QString> atfirst, atcurves;
        bool firstseen = false;
        auto answer = rt::consoleSeam().set({});
        rt::consoleSeam().set([&](const rt::ConsoleRequest& r) {
            if (r.text.contains(QStringLiteral("appuyer sur enter/click on enter"))) {
                firstseen = true;
                atfirst = shownwait();
            } else if (firstseen && !atcurves &&
                       r.text.contains(QStringLiteral("appuyez sur enter/click on enter"))) {
                atcurves = shownwait().value_or(QString());
            }
            return answer(r);
        });
        list({"o", "", "", "", ""});
        rt::consoleSeam().set(answer);
        ASSERT_TRUE(firstseen) << conversation().toStdString();
        if (open)
            EXPECT_EQ(atfirst.value_or(QString()),
                      QStringLiteral("Curvano : anomalie du programme de filtrage"));
        else
            EXPECT_FALSE(atfirst.has_value()) << atfirst->toStdString();
        EXPECT_EQ(atcurves.value_or(QStringLiteral("?")), QString()); // closed after the pause
        EXPECT_EQ(services::state().waitshown, 0);
        EXPECT_FALSE(shownwait().has_value());
        transcript.clear();
        console.clear();
    }
}

TEST_F(Intero, NonNumericLabelsComeFromTheCommentRecords) {
    testsupport::XyLayout l = makelayout(1, 2);
    make(patched(buildxy(l), 93, i16(3)));
    list({"", "", "", "", "", "", "", ""});
    const QString shown = drawn();
    EXPECT_TRUE(shown.contains(QStringLiteral("\"Variable non numérique\""))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\"1 cat1      \""))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\"25 cat25     \""))) << shown.toStdString();
}

TEST_F(Intero, WeightsAreListedWithTheirCurves) {
    make(makelayout(2, 2, true));
    list({"", "", "", "", "", "", ""});
    const QString shown = drawn();
    const qsizetype head = shown.indexOf(QStringLiteral("fichier pondération"));
    ASSERT_GE(head, 0) << shown.toStdString();
    const QString weights = shown.mid(head, shown.indexOf(QStringLiteral("listage des coordonnées")) - head);
    EXPECT_EQ(weights.count(QStringLiteral("indice :")), 4) << weights.toStdString();
    EXPECT_TRUE(weights.contains(QStringLiteral("courbe :  2 ")) ||
                weights.contains(QStringLiteral("courbe : 2 ")))
        << weights.toStdString();
}

TEST_F(Intero, CurveRowsFollowTheScreenWidth) {
    struct Case {
        int16_t width;
        const char* second;
    } cases[] = {
        {800, "\tcouleur : 1  décalage abscisses :\t0     cumul de points 3\""},
        {640, "\tcouleur : 1  décalage abscisses :0\""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.width);
        make(makelayout(1, 3));
        core::state().scrwidth = k.width;
        list({"o", "", "", ""});
        const QString shown = drawn();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(k.second))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("\"cumul de points\t3\""))) << shown.toStdString();
        // Only general data: no coordinates.
        EXPECT_FALSE(shown.contains(QStringLiteral("listage des coordonnées"))) << shown.toStdString();
        transcript.clear();
    }
}

TEST_F(Intero, RangesAreCheckedAndListed) {
    make(makelayout(2, 3));
    press(236, rt::btnOK); // start 0
    press(236, rt::btnOK); // start 7, beyond the 6 records
    press(236, rt::btnOK); // end below the start
    press(855, rt::btnYes);
    press(855, rt::btnNo);
    list({"", "", "", "", "o", "0", "x", "2.5", "7", "3", "2", "4", "", "5", "", "", ""});
    EXPECT_TRUE(boxes.empty()) << conversation().toStdString();
    const QStringList r = records(drawn());
    // 3 to 4, then 1 to 5.
    ASSERT_EQ(r.size(), 7) << conversation().toStdString();
    EXPECT_TRUE(r[0].startsWith(QStringLiteral("\"enr. :3 ")));
    EXPECT_TRUE(r[1].startsWith(QStringLiteral("\"enr. :4 ")));
    EXPECT_TRUE(r[2].startsWith(QStringLiteral("\"enr. :1 ")));
    EXPECT_TRUE(r[6].startsWith(QStringLiteral("\"enr. :5 ")));
}

TEST_F(Intero, CancelGoesBackAsTheDialogueSays) {
    make(makelayout(1, 2));
    // annul at the range start: back to the first question; annul at the
    // end: back to the range question, then the whole file.
    list({"", "", "", "", "o", "annul", "", "", "", "", "o", "1", "annul", "", "", ""});
    EXPECT_TRUE(console.empty()) << conversation().toStdString();
    EXPECT_EQ(conversation().count(QStringLiteral("voulez-vous visualiser seulement")), 2);
    EXPECT_EQ(conversation().count(QStringLiteral("plage(s) de coordonnées")), 3);
    EXPECT_EQ(records(drawn()).size(), 2);
}

TEST_F(Intero, DateAbscissaeShowDayMonthYear) {
    registercomponent();
    auto& t = core::trelvanobj();
    int16_t d = 5, m = 3;
    int32_t y = 2001;
    const int32_t march5 = t.prog1nnj(d, m, y);
    int32_t day = 36955;
    const QString of36955 = QStringLiteral("%1/%2/%3").arg(t.day2(day)).arg(t.month2(day)).arg(t.year2(day));
    testsupport::XyLayout l = makelayout(1, 2);
    l.curves[0].x = {36954.6, double(march5)};
    make(patched(buildxy(l), 10, "O"));
    list({"", "", "", "", "", "", ""});
    const QStringList r = records(drawn());
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r[0].contains(QStringLiteral(" absc. :") + of36955 + ' ')) << r[0].toStdString();
    EXPECT_TRUE(r[1].contains(QStringLiteral(" absc. :5/3/2001 "))) << r[1].toStdString();
}

} // namespace
} // namespace listedit

namespace listedit {
namespace {

class InteroMore : public EditSession {
  protected:
    void list() {
        files.push_back(set);
        core::state().abortflag = QStringLiteral("N");
        mainwin::dispatch(QStringLiteral("progintero"));
        rt::fileCloseAll();
    }
    static QList<int> listed(const QString& shown) {
        QList<int> out;
        static const QRegularExpression re(QStringLiteral("^\"enr\\. :(\\d+) "));
        for (const QString& l : shown.split('\n'))
            if (const auto m = re.match(l); m.hasMatch()) out << m.captured(1).toInt();
        return out;
    }
};

// At the first page pause of the coordinates the user right-clicks OK and
// answers the jump's question with each of the given answers in turn.
class RightClick : public InteroMore {
  protected:
    QList<int> jump(const QStringList& answers) {
        make(makelayout(3, 10));
        defaults = true;
        bool clicked = false;
        auto inner = rt::consoleSeam().set({});
        rt::consoleSeam().set([&, inner](const rt::ConsoleRequest& r) {
            if (!clicked && state().listcontext == QLatin1String("coordinates") &&
                r.text.contains(QStringLiteral("appuyez sur enter"))) {
                clicked = true;
                messages::okrightclick()();
            }
            return inner(r);
        });
        for (const QString& a : answers) say(e2e::msg(986), a);
        list();
        rt::consoleSeam().set(inner);
        EXPECT_TRUE(clicked);
        EXPECT_TRUE(console.empty()) << conversation().toStdString();
        return listed(drawn());
    }
    // In order up to the pause, then from `next` to the last record.
    void check(const QList<int>& r, int next) {
        QStringList seen;
        for (int v : r) seen << QString::number(v);
        SCOPED_TRACE(seen.join(QLatin1Char(' ')).toStdString());
        int at = 1;
        while (at < r.size() && r[at] == r[at - 1] + 1) ++at;
        ASSERT_LT(at, r.size()) << "no jump";
        for (int i = 0; i < at; ++i) EXPECT_EQ(r[i], i + 1);
        EXPECT_EQ(r[at], next);
        EXPECT_EQ(r.mid(at).size(), 30 - next + 1);
        EXPECT_EQ(r.back(), 30);
    }
};

// The screens of a whole listing and its conversation, against the golden
// transcript (paths of the test's folder written as <data>).
TEST_F(InteroMore, ScreensMatchTheGoldenTranscript) {
    const testsupport::PointSep point; // the listing holds the point
    testsupport::XyLayout l = makelayout(2, 3, true);
    l.curves[1].name = "une courbe au nom de plus de vingt lettres";
    make(patched(buildxy(l), 93, i16(2)));
    core::state().scrwidth = 800;
    defaults = true;
    list();
    QString text = drawn() + QStringLiteral("----\n") + conversation() + '\n';
    text.replace(data, QStringLiteral("<data>"));
    testsupport::golden(QStringLiteral("zelmcurvano/listedit/testdata/listing.txt"), text);
}

TEST_F(InteroMore, AnOverflowIsToldAndTheListingGoesOnWithTheNextRecord) {
    registercomponent();
    testsupport::XyLayout l = makelayout(1, 3);
    l.curves[0].x = {36954.6, 1e12, 36956}; // the second is no day number
    make(patched(buildxy(l), 10, "O"));
    defaults = true;
    list();
    const QString c = conversation();
    EXPECT_EQ(c.count(QStringLiteral("tentative de 'resume'")), 1) << c.toStdString();
    EXPECT_EQ(listed(drawn()), (QList<int>{1, 3}));
    EXPECT_TRUE(c.contains(QStringLiteral("fin des données"))) << c.toStdString();
}

TEST_F(RightClick, ACurveJumpsToItsFirstPoint) {
    // A curve beyond the set and a word that is no number are asked again.
    check(jump({"C4", "Cx", "C3"}), 21);
}

TEST_F(RightClick, APointJumpsToThatRecord) {
    check(jump({"P 31", "p 27"}), 27);
}

} // namespace
} // namespace listedit
