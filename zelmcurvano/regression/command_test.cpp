/*
 * Drives the whole regression command through scripted message boxes, prompts and consoles, and
 * checks the pages it draws. The fixture fills small statistical tables and can write a data set
 * to a temporary folder, marked as coming from the grid so that no file question is asked. A curve
 * that is fitted and tested adds three pages in order: scatter, fitted line, tests. The expected
 * counts and indexes of pages follow from that, with fewer for curves that are short or have equal
 * or zero x.
 */
#include "runtime/numfile.h"
#include "zelmcurvano/regression/command.h"
#include "zelmcurvano/regression/screens.h"
#include "zelmcurvano/services/loophooks.h"
#include "zelmcurvano/testsupport/golden.h"
#include "zelmcurvano/testsupport/pointsep.h"
#include "zelmcurvano/testsupport/regfixture.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QPushButton>

using namespace regtest;
using regression::state;

namespace {

class CommandTest : public RegTest {
  protected:
    QTemporaryDir dir;
    // Tables filled in advance let the tests screen find its values without a table file. They
    // cover 100 rows, which the long-curve test goes beyond on purpose.
    CommandTest() {
        auto& s = state();
        s.tabdims = {100, 1};
        s.studtab.dim(100, 2);
        s.chi2tab.dim(100, 3);
        for (int d = 1; d <= 100; ++d)
            s.studtab.at(d, 2) = 2, s.chi2tab.at(d, 2) = 1, s.chi2tab.at(d, 3) = 30;
    }
    // The body of a destructor runs before the members are destroyed, so the data file is closed
    // by the time the temporary folder is removed.
    ~CommandTest() override { rt::fileCloseAll(); }
    // Writes the curves as a data set and makes it the current one. The set is left closed; the
    // command opens it itself.
    void dataset(const std::vector<testsupport::XyCurve>& curves) {
        testsupport::XyLayout l;
        l.curves = curves;
        const QString path =
            testsupport::writefile(dir.path(), QStringLiteral("set.xy"), testsupport::buildxy(l));
        auto& c = core::state();
        c.curfile = path;
        c.curfolder = dir.filePath(QStringLiteral("set"));
        // This context makes the command skip the choice of source and of file. Tests of typed
        // input clear it again.
        c.callctx = QStringLiteral("grille");
    }
};

testsupport::XyCurve curve(const char* name, std::vector<double> x, std::vector<double> y) {
    testsupport::XyCurve c;
    c.name = name;
    c.x = std::move(x), c.y = std::move(y);
    return c;
}

TEST_F(CommandTest, ThreeCurvesWithAShortOne) {
    const testsupport::PointSep point; // the texts below hold the point
    const auto norris = columns(QStringLiteral("norris.dat"));
    // The second curve has two points, under the minimum of three: it gets a message while the set
    // is read, but no result box, prompt or page. The boxes for curve 1 are therefore followed by
    // those for curve 3.
    dataset({curve("norris", norris[1], norris[0]), curve("short", {1, 2}, {1, 2}),
             curve("line", {1, 2, 3, 4, 5}, {2, 4.5, 6, 8.5, 10})});
    Msgs m(rt::messageSeam(), {{QStringLiteral("lesser squares method"), 1},
                               {QStringLiteral("number of points too small for this curve : 2 / 3"), 1},
                               {QStringLiteral("is it big enough"), rt::btnYes},
                               {QStringLiteral("Statistical results : curve1 / 3 ;norri"), 1},
                               {QStringLiteral("hypothesis outside the sample"), rt::btnNo},
                               {QStringLiteral("Statistical results : curve3 / 3 ;line"), 1},
                               {QStringLiteral("hypothesis outside the sample"), rt::btnNo}});
    Prompts p(rt::promptSeam(), {{QStringLiteral("admitted error rate"), typed("5")},
                                 {QStringLiteral("admitted error rate"), typed("5")}});
    const int32_t before = core::state().cmdcount;
    regression::regression();
    // Per curve: the scatter, the fitted screen, the tests.
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("SCATTER OF POINTS")));
    // The name is padded to 40 characters, 6 for "norris" and 34 spaces.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("(curve1/3  norris") + QString(34, ' ') + ')'));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("SCATTER OF POINTS (ADJUSTED)")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("a: (in ax+b)  1.002")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("b: (in ax+b)  -0.262")));
    // Pages 3 to 5 belong to the third curve, as the short one drew none; page 4 is its fitted
    // screen.
    EXPECT_TRUE(pages[4].contains(QStringLiteral("a: (in ax+b)  2.000")));
    // Means 3 and 6.2, sxx 10 and sxy 20 give slope 2 and intercept 6.2 - 2 * 3 = 0.2.
    EXPECT_TRUE(pages[4].contains(QStringLiteral("b: (in ax+b)  0.200")));
    EXPECT_TRUE(pages[5].contains(QStringLiteral("at the error level of : 5 % in the function y=ax+b")));
    EXPECT_EQ(core::state().cmdcount, before + 3);
}

TEST_F(CommandTest, TypedCountAsksSixValues) {
    // Outside the grid the command asks whether to use a file; No there leads to the typed
    // couples.
    core::state().callctx.clear();
    Msgs m(rt::messageSeam(), {{QString(), 1},
                               {QStringLiteral("use an existing file"), rt::btnNo},
                               {QStringLiteral("use the plotting module"), rt::btnYes},
                               {QStringLiteral("is it big enough"), rt::btnYes},
                               {QStringLiteral("Statistical results : curve1 / 1 ; number of points :3"), 1},
                               {QStringLiteral("hypothesis"), rt::btnNo}});
    Prompts p(rt::promptSeam(), {{QStringLiteral("Number of values (minimum :3)"), typed("3")},
                                 {QStringLiteral("value index 1 variable 1"), typed("1")},
                                 {QStringLiteral("value index 1 variable 2"), typed("1,1")},
                                 {QStringLiteral("value index 2 variable 1"), typed("2")},
                                 {QStringLiteral("value index 2 variable 2"), typed("2")},
                                 {QStringLiteral("value index 3 variable 1"), typed("3")},
                                 {QStringLiteral("value index 3 variable 2"), typed("3.5")},
                                 {QString(), typed("5")}});
    regression::regression();
    // Typed with a comma, which is taken as the decimal mark, and rounded to single precision
    // before it is stored as a double.
    EXPECT_EQ(state().regxy.at(1, 2), static_cast<double>(1.1f));
    // Typed points have no curve name, so nothing but the number appears.
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("(curve1/1  )")));
    // The values are asked under a title in the user's language.
    EXPECT_EQ(p.requests().at(1).title, QStringLiteral("data entry"));
}

TEST_F(CommandTest, BadTypedCounts) {
    core::state().callctx.clear();
    // One under the minimum, a fraction, no number at all, a number beyond single precision, and
    // one over the maximum of 32767. All must be refused at the count, before a value is asked
    // for.
    for (const char* bad : {"2", "2.5", "abc", "1e39", "32768"}) {
        SCOPED_TRACE(bad);
        Msgs m(rt::messageSeam(), {{QString(), 1},
                                   {QString(), rt::btnNo},
                                   {QString(), rt::btnYes},
                                   {QStringLiteral("incorrect value"), rt::btnNo}});
        Prompts p(rt::promptSeam(), {{QString(), typed(bad)}});
        regression::regression();
    }
    // An empty answer is treated as a cancel and gets its own question, not the one about
    // incorrect values.
    Msgs m(rt::messageSeam(), {{QString(), 1},
                               {QString(), rt::btnNo},
                               {QString(), rt::btnYes},
                               {QStringLiteral("cancel: do you want to reenter the datum"), rt::btnNo}});
    Prompts p(rt::promptSeam(), {{QString(), typed("")}});
    regression::regression();
}

TEST_F(CommandTest, EqualAbscissaeShowOnlyTheScatter) {
    // Two ways to have no spread in x. Equal values other than zero still give a result box and a
    // scatter; zeros stop the curve in calculs before any page, and as the last curve it ends the
    // run.
    dataset({curve("flat", {2, 2, 2}, {1, 2, 3}), curve("zero", {0, 0, 0}, {1, 2, 3})});
    Msgs m(rt::messageSeam(), {{QString(), 1},
                               {QString(), rt::btnYes},
                               {QStringLiteral("Statistical results"), 1},
                               {QStringLiteral("the program cannot go on because of data"), 1}});
    regression::regression();
    // One scatter from the first curve and nothing from the second.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("SCATTER OF POINTS")));
}

// A listing's pages before left the window's OK hidden, disabled and
// renamed; the scatter waits on it, so it is back as the window made it.
TEST_F(CommandTest, TheScatterShowsTheOkAnEarlierReportHid) {
    forms::Form* def = messages::defaultWindow(1);
    ASSERT_TRUE(def);
    auto* ok = def->add<QPushButton>(QStringLiteral("commande1"), 120, 6000, 1215, 375);
    // Recreates the state a listing leaves behind: the button hidden, disabled and with another
    // caption.
    ok->hide();
    ok->setEnabled(false);
    ok->setText(QStringLiteral("suite"));
    bool shown = false;
    const auto before = regression::showgraphhook();
    // The hook runs at the moment the screen is shown, which is when the button has to be usable.
    // The earlier hook is called afterwards, since it collects the pages counted below.
    regression::showgraphhook() = [&, before] {
        // isVisibleTo asks whether the button would show if its window did, so the window need not
        // be on the screen.
        shown = ok->isVisibleTo(def) && ok->isEnabled() && ok->text() == QStringLiteral("ok");
        before();
    };
    dataset({curve("flat", {2, 2, 2}, {1, 2, 3}), curve("zero", {0, 0, 0}, {1, 2, 3})});
    Msgs m(rt::messageSeam(), {{QString(), 1},
                               {QString(), rt::btnYes},
                               {QStringLiteral("Statistical results"), 1},
                               {QStringLiteral("the program cannot go on because of data"), 1}});
    regression::regression();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(shown);
}

// The drawing of both screens for small curves, as golden transcripts.
TEST_F(CommandTest, ScreenTranscripts) {
    const testsupport::PointSep point; // the texts below hold the point
    struct Case {
        const char* name;
        std::vector<double> x, y;
    };
    // Shapes that place the axes and the line differently: x close to 0, x far from 0 compared
    // with its spread, both signs on both axes, and a falling line. The slopes are 0.5, 0.8, 0.4
    // and -1.9.
    const Case cases[] = {
        {"rising", {1, 2, 3}, {1, 3, 2}},
        {"margin", {100, 101, 102, 103, 104}, {5, 7, 6, 9, 8}},
        {"across", {-2, 0, 2, 4, 6}, {-1, 1, 0, 3, 2}},
        {"falling", {1, 2, 3, 4}, {8, 6, 5, 2}},
    };
    // The drawing is scaled to the screen, so a fixed size keeps the transcripts the same on any
    // machine.
    core::state().scrwidth = 640, core::state().scrheight = 480;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pages pile up over the runs; without this the indexes below would keep pointing at the
        // first case.
        pages.clear(), pagelines.clear();
        dataset({curve(c.name, c.x, c.y)});
        Msgs m(rt::messageSeam(),
               {{QString(), 1}, {QString(), rt::btnYes}, {QString(), 1}, {QString(), rt::btnNo}});
        Prompts p(rt::promptSeam(), {{QString(), typed("5")}});
        regression::regression();
        // Stops here when a screen is missing, before the two pages are indexed.
        ASSERT_GE(pagelines.size(), 2u);
        // The scatter and the fitted screen are compared; the tests page is left out.
        testsupport::golden(
            QStringLiteral("zelmcurvano/regression/testdata/screens-%1.txt").arg(QLatin1String(c.name)),
            pagelines[0].join('\n') + QStringLiteral("\n--- fitted\n") + pagelines[1].join('\n') + '\n');
    }
    // x from 1 to 3 on a 640-pixel screen: x = 3 lands at lecr - 25.
    const auto& f = regression::screenframe();
    EXPECT_EQ(f.xaxis, 15);
}

// A long curve: the coordinate list is cut once with "...".
TEST_F(CommandTest, LongCurveCutsTheCoordinateList) {
    std::vector<double> x, y;
    // 500 points stay under the limit of 1000, so the tables are still read and the tests still
    // run, yet there are more points than the 100 table rows. The first point is (1, 2 + 1), the
    // "1,3 - " looked for below.
    for (int i = 1; i <= 500; ++i) x.push_back(i), y.push_back(2 * i + (i % 3));
    dataset({curve("long", x, y)});
    Msgs m(rt::messageSeam(), {{QString(), 1},
                               {QString(), rt::btnYes},
                               {QString(), 1},
                               {QStringLiteral("an overflow has occured"), rt::btnYes}});
    Prompts p(rt::promptSeam(), {{QString(), typed("5")}});
    regression::regression();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].count(QStringLiteral("...")), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("1,3 - ")));
    // The tests page is drawn all the same, with the table value given as not available.
    EXPECT_TRUE(pages[2].contains(QStringLiteral("T must be compared to 't' : n/a")));
}

} // namespace

namespace {

// An all-zero ordinate range draws with a unit scale instead of failing.
TEST_F(CommandTest, ZeroOrdinatesDraw) {
    // The slope is 0 but determined, because x has a spread; regna stays empty and all three pages
    // are drawn, unlike with equal x.
    dataset({curve("zeros", {1, 2, 3}, {0, 0, 0})});
    Msgs m(rt::messageSeam(), {{QString(), 1},
                               {QString(), rt::btnYes},
                               {QStringLiteral("Statistical results"), 1},
                               {QStringLiteral("hypothesis"), rt::btnNo}});
    Prompts p(rt::promptSeam(), {{QString(), typed("5")}});
    regression::regression();
    ASSERT_EQ(pages.size(), 3u);
    // syy is 0, so no correlation can be computed from it.
    EXPECT_TRUE(pages[1].contains(QStringLiteral("correlation coefficient : 0 or undefined")));
}

// The reader "Tables statistiques" runs goes on with the table query under
// that tool's module identifier.
TEST_F(CommandTest, MenuEntryQueriesTheTables) {
    // Sets the hook alone; the command itself is not run in this test.
    regression::installregression();
    state().tabdims = {100, 100};
    state().fishtab.dim(100, 100);
    state().fishtab.at(1, 1) = 161.4476f;
    Msgs m(rt::messageSeam(),
           {{QStringLiteral("100 ; Dimension for numerator of Fisher table : 100 are they big enough"),
             rt::btnYes}});
    // Cancelling the first question ends the query, so one console reply is enough.
    Consoles c(rt::consoleSeam(), {{QStringLiteral("Input S for Student"), rt::ConsoleReply::cancel()}});
    // Set before the call and compared after it: run writes its own identifier, but the reader
    // reached through the hook must leave this one.
    core::state().modid = QStringLiteral("tabstatwi");
    ASSERT_TRUE(services::tablereaderhook());
    // The first pair of parentheses fetches the hook, the second calls the reader stored in it.
    services::tablereaderhook()();
    EXPECT_EQ(core::state().modid, QStringLiteral("tabstatwi"));
    // The hook outlives the test, so it is emptied for the tests that follow.
    services::tablereaderhook() = nullptr;
}

} // namespace
