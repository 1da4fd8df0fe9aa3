// A set typed at the console and saved ("S"): two curves of three points,
// dates without days taken at the start of their month, a weight for
// every point; "annul" in the middle of curve 2 starts the points again.
// The file is checked byte by byte against the data-set layout, then read
// back through the program's record codec.
#include "session.h"

#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/graphwin/window.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QAbstractButton>
#include <chrono>
#include <cstring>

namespace e2e {
namespace {

// The component's day number of a civil date of 1901..2100: a leap day
// every fourth year, 719178 days ahead of 1 January 1970 in that span.
int32_t daynumber(int y, unsigned m, unsigned d) {
    using namespace std::chrono;
    return int32_t((sys_days(year{y} / month{m} / day{d}) - sys_days(year{1970} / January / 1)).count()) +
           719178;
}

struct Typed {
    unsigned month;
    int year;
    double y;
    float weight;
};
const Typed curve1[3] = {{1, 2024, 10, 1}, {2, 2024, 20, 2}, {3, 2024, 30, 3}};
const Typed curve2[3] = {{1, 2024, 5, 4}, {2, 2024, 15, 5}, {3, 2024, 25, 6}};

class TypedSet : public Session {
  protected:
    void points(const Typed (&pts)[3]) {
        for (const Typed& t : pts) {
            say(msg(144), QString::number(t.month));
            say(msg(146), QString::number(t.year));
            say(QStringLiteral(" valeur y, point"), QString::number(t.y)); // the same words in both languages
            say(msg(1123), QString::number(t.weight));
        }
    }
};

// Off: the run now goes through the options, the viewing and the
// weighted-values choice to "X", but saving the new set fails (message
// 1311): the weights companion is not reopened when the set is composed,
// so the file stays empty.
TEST_F(TypedSet, TwoDatedWeightedCurvesAreWrittenAsTheLayoutSays) {
    int code = -1;
    runtool(QCoreApplication::applicationDirPath() + QStringLiteral("/pivrelaa-register"), {}, &code);
    ASSERT_EQ(code, 0);
    graphwin::state().introstate = QStringLiteral("OOO");
    const QString path = data + QStringLiteral("/typed.xy");

    say(msg(115), QStringLiteral("s"));
    files.push_back(path);
    say(msg(124), QStringLiteral("2"));
    say(msg(127), QString());
    say(msg(130), QString());
    say(msg(133), QStringLiteral("Typed set"));
    say(msg(135), QStringLiteral("3"));
    say(msg(137), QStringLiteral("y"));
    say(msg(1124), QStringLiteral("y"));
    say(msg(905), QStringLiteral("n"));
    say(msg(138), QStringLiteral("first"));
    say(msg(140), QStringLiteral("1"));
    say(msg(135), QStringLiteral("3"));
    say(msg(138), QStringLiteral("second"));
    say(msg(140), QStringLiteral("2"));
    say(msg(1169), QStringLiteral("0"));
    say(msg(141), QStringLiteral("y"));
    say(QStringLiteral("without days (2)"), QStringLiteral("2"));
    say(msg(1143), QStringLiteral("1"));
    points(curve1);
    // "annul" at the first month of curve 2: message 29, curve 1 again.
    say(msg(144), QStringLiteral("annul"));
    press(29, rt::btnOK);
    points(curve1);
    points(curve2);
    say(QStringLiteral("variable 'x'"), QStringLiteral("y"));
    say(QStringLiteral("variable 'y'"), QStringLiteral("y"));
    say(QStringLiteral("significant figures on scale Y"), QStringLiteral("4"));
    say(msg(221), QStringLiteral("X"));
    // The other questions (the shift, the figures) take their defaults.
    defaults = true;
    // The person: OK in the plot options, then a right click closes the graph.
    Hands hands;
    hands.steps.push_back(
        {[] { return visibleform("Feuille7"); },
         [](QWidget& w) {
             static_cast<forms::Form&>(w).find<QAbstractButton>(QStringLiteral("commande1"))->click();
         }});
    hands.steps.push_back(
        {[] {
             forms::Form* w = messages::existingGraphWindow(1);
             return w && w->isVisible() && output::state().viewing == 1 ? w : nullptr;
         },
         [](QWidget& w) {
             auto* pic = static_cast<graphwin::GraphWindow&>(w).picture();
             mouse(pic, QEvent::MouseButtonPress, {30, 30}, Qt::RightButton, Qt::RightButton);
             mouse(pic, QEvent::MouseButtonRelease, {30, 30}, Qt::RightButton, Qt::NoButton);
         }});

    mainwin::dispatch(QStringLiteral("progentry"));
    output::prz_enddoc();
    rt::fileCloseAll();
    EXPECT_TRUE(console.empty()) << transcript.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(boxes.empty() && files.empty() && hands.steps.empty())
        << transcript.join(QLatin1Char('\n')).toStdString();

    const QByteArray b = testsupport::readbytes(path);
    QFile::remove(testout() + QStringLiteral("/typed.xy"));
    QFile::copy(path, testout() + QStringLiteral("/typed.xy"));
    // 2 curves, 6 points, 6 weights, 25 comments of 82 bytes, no tuning.
    const int n = 2, p = 6, w = 6, L = 82;
    ASSERT_EQ(b.size(), 111 + 62 * n + 30 * p + 14 * w + 25 * L);
    EXPECT_EQ(b.mid(101, 2), "A1");
    EXPECT_EQ(b.mid(103 + 62 * n, 2), "B2");
    EXPECT_EQ(b.mid(105 + 62 * n + 30 * p, 2), "C3");
    EXPECT_EQ(b.mid(107 + 62 * n + 30 * p + 14 * w, 2), "D4");
    EXPECT_EQ(b.mid(109 + 62 * n + 30 * p + 14 * w + 25 * L, 2), "E5");

    // The parameter record: the fields the answers fix.
    using namespace testsupport;
    const QByteArray par = b.left(101);
    QByteArray want;
    putle16(want, 2);
    EXPECT_EQ(par.left(5), "00000");
    EXPECT_EQ(par.mid(5, 2), want);
    // The wizard keeps its yes/no options upper-cased in these fields;
    // readers take either case.
    EXPECT_EQ(QChar(par.at(9)).toLower(), QLatin1Char('o')) << "weighted";
    EXPECT_EQ(QChar(par.at(10)).toLower(), QLatin1Char('o')) << "dates";
    want.clear(), putle16(want, 2);
    EXPECT_EQ(par.mid(11, 2), want) << "date form 2";
    want.clear(), putle16(want, 25), putle16(want, 80);
    EXPECT_EQ(par.mid(23, 4), want) << "lines and columns";
    want.clear(), puttext(want, "Typed set", 50);
    EXPECT_EQ(par.mid(27, 50), want);

    // The curve records, then one point record and one weight record per point.
    const Typed* typed[2] = {curve1, curve2};
    const char* names[2] = {"first", "second"};
    QByteArray pts, wts;
    for (int c = 0; c < 2; ++c) {
        XyCurve cv;
        cv.name = names[c];
        cv.weight = float(c + 1);
        cv.colour = core::CurveRec::decode(b.mid(103 + 62 * c, 62)).colour;
        cv.x.resize(3), cv.weights.resize(3);
        EXPECT_EQ(b.mid(103 + 62 * c, 62), curverecord(cv)) << "curve " << c + 1;
        for (int k = 0; k < 3; ++k) {
            const Typed& t = typed[c][k];
            const int32_t day = daynumber(t.year, t.month, 1); // the start of the month
            pts += pointrecord(day, t.y, int16_t(c + 1), k + 1);
            // A weight record is numbered in the order the weights were typed.
            wts += weightrecord(3 * c + k + 1, int16_t(c + 1), float(day), t.weight);
        }
    }
    EXPECT_EQ(b.mid(105 + 62 * n, 30 * p).toHex().toStdString(), pts.toHex().toStdString());
    EXPECT_EQ(b.mid(107 + 62 * n + 30 * p, 14 * w).toHex().toStdString(), wts.toHex().toStdString());
    const QByteArray blank = commentrecord(QByteArray(), QByteArray(), false);
    for (int k = 0; k < 25; ++k)
        EXPECT_EQ(b.mid(109 + 62 * n + 30 * p + 14 * w + k * L, L), blank) << "comment " << k + 1;

    // Read back through the program's codec: the same values.
    const core::ParamRec pr = core::ParamRec::decode(par);
    EXPECT_EQ(pr.nbcurves, 2);
    EXPECT_EQ(pr.title.trimmed(), "Typed set");
    for (int j = 0; j < p; ++j) {
        const core::PointRec r = core::PointRec::decode(b.mid(105 + 62 * n + 30 * j, 30));
        const Typed& t = typed[j / 3][j % 3];
        EXPECT_EQ(r.curve, j / 3 + 1);
        EXPECT_EQ(r.point, j % 3 + 1);
        EXPECT_EQ(r.x, daynumber(t.year, t.month, 1));
        EXPECT_EQ(r.y, t.y);
    }
}

} // namespace
} // namespace e2e
