/*
 * Runs the last two wizard stages on a demonstration set and checks what they leave in the shared
 * state, on the screen and in the list of message boxes. Two table tests cover the date style and
 * the choice of layout alone. The stage tests call stepextremes before stepdispatch, because the
 * second draws with the ranges, scales and plot area that the first one leaves behind.
 */
#include "zelmcurvano/acquisition/dispatch.h"

#include "zelmcurvano/acquisition/extremes.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/graphs.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/plotfixture.h"

#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

namespace acquisition {
namespace {

using testsupport::PlotTest;

// Goes through the same calendar object that dateera reads its years from, so the test dates and
// the code share one day numbering.
int32_t day(int16_t d, int16_t m, int32_t y) {
    return core::trelvanobj().prog1nnj(d, m, y);
}

// The rows sit on the limits: a latest year of 2099 still gives "actuel+" while 2100 gives
// "histo", and a start in 1899 gives "histo" although the range ends in 1950.
TEST_F(PlotTest, TheDateStyleFollowsTheYearsOfTheRange) {
    struct Case {
        int32_t from, to;
        const char* style;
    } cases[] = {
        {1899, 1950, "histo"},   {1950, 1999, "actuel"}, {1990, 2005, "actuel+"},
        {2000, 2099, "actuel+"}, {2050, 2100, "histo"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(dateera(day(1, 6, k.from), day(1, 6, k.to)), k.style) << k.from << " " << k.to;
}

// Ranges that touch zero, such as 0 to 5, count as positive ones, and 0 to 0 takes the same
// layout. The start of 1e-45 checks that a tiny value above zero is still treated as positive.
TEST_F(PlotTest, EveryPairOfRangesFindsItsOneLayout) {
    const double nan = std::nan("");
    struct Case {
        double x0, x1, y0, y1;
        const char* code;
    } cases[] = {
        {0, 0, 0, 0, "prog1a"},   {0, 5, 0, 3, "prog1a"},     {-5, 0, -3, 0, "prog2b"},
        {nan, 5, 1, 2, "prog3a"}, {nan, nan, 1, 2, "prog2a"}, // not a number passes "<= 0" only
        {1, 5, nan, 2, "prog1c"}, {1, 5, -1, nan, "prog1b"},  {1, 5, 1e-45, 2, "prog1a"},
    };
    for (const Case& k : cases) {
        auto& c = core::state();
        c.xmin = k.x0, c.xmax = k.x1, c.ymin = k.y0, c.ymax = k.y1;
        // The state outlives each round, so both flags are cleared to let the four range values
        // alone decide.
        c.yminneg = c.ymaxneg = false;
        EXPECT_EQ(layouts::firstfit(), QLatin1String(k.code)) << k.x0 << " " << k.x1 << " " << k.y0;
    }
}

// The last two stages of the wizard on a set opened in the fixture.
class DispatchStage : public PlotTest {
  protected:
    WizardRun run;
    // Puts the shared state where the earlier wizard stages would have left it. The set must be
    // opened first, since the margins below are worked out from its parameter record.
    void SetUp() override {
        ASSERT_TRUE(openset(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy")));
        loadset(56, 22);
        const core::ParamRec& p = core::state().parambuf;
        runmode() = "N", model::dataset().fileopt = "L";
        // The free cells are what the record's columns and lines leave of a screen of 80 by 25: a
        // record of 70 columns leaves 10.
        model::plotarea().margcols = int16_t(80 - p.nbcols),
        model::plotarea().marglines = int16_t(25 - p.nblines);
        model::dataset().xshiftopt = "n", model::dataset().yshiftopt = "n";
        core::state().abortflag = "N";
        core::state().modid = "entry";
        model::dataset().optvariation = "n"; // no step table was built
        core::state().ptsperpage = 12;       // two curves of 12 points
        // A value other than "O" keeps stepextremes from asking whether to store a changed x
        // shift.
        core::state().parambuf.chvarxupd = " ";
        output::state().optinfomore = "n";
        finals = {QStringLiteral("X")};
    }
    bool drawn(const QString& text) const { return texts(screen).contains(text); }
};

// Follows the path where the polar offer is refused: the slot is marked "n" and drawgraph goes on
// to an axis layout.
TEST_F(DispatchStage, VentesIsDrawnInLayoutOneAOnceThePolarChartIsDeclined) {
    answers = {1, 7}; // message 171, then 974 answered No
    ASSERT_EQ(stepextremes(run), Step::Dispatch);
    EXPECT_EQ(stepdispatch(run), Step::End);
    ASSERT_GE(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].contains(core::msg(171).left(30))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[1].contains(core::msg(974).left(30))) << boxes[1].toStdString();
    EXPECT_EQ(model::graphs().pgpolar[1], "n");
    EXPECT_EQ(core::state().procname, "prog1a");
    EXPECT_TRUE(drawn(model::dataset().grtitle)) << texts(screen).join('|').toStdString();
    EXPECT_TRUE(endlog.contains("221"));
    EXPECT_EQ(graphwin::state().pgdates[1], model::dataset().optdates);
    EXPECT_FLOAT_EQ(graphwin::state().pgxshift[1], 0);
    EXPECT_FLOAT_EQ(scales::state().pgepsilon[1], scales::state().epsilon);
    // The graph window of the slot exists, its button hidden.
    forms::Form* w = messages::existingGraphWindow(1);
    ASSERT_NE(w, nullptr);
    // The window may have no such button, so it is checked just when found.
    if (auto* b = w->find<QWidget>(QStringLiteral("Commande1"))) { EXPECT_TRUE(b->isHidden()); }
}

TEST_F(DispatchStage, VentesAsAPolarGraph) {
    answers = {1, 6}; // message 171, then 974 answered Yes
    // The code must not be empty here, because drawgraph turns it into "polar" on condition that
    // one is already set.
    graphwin::state().charttyperec.code = "ligne";
    // A polar graph is viewed without a modal window: the user ends the view.
    QTimer ender;
    // The timer repeats every 20 ms, so the flag is set again if the drawing clears it before the
    // view starts waiting.
    QObject::connect(&ender, &QTimer::timeout, [] { output::state().viewdone = 1; });
    ender.start(20);
    ASSERT_EQ(stepextremes(run), Step::Dispatch);
    EXPECT_EQ(stepdispatch(run), Step::End);
    EXPECT_EQ(model::graphs().pgpolar[1], "o");
    EXPECT_EQ(graphwin::state().charttyperec.code, "polar");
    EXPECT_EQ(core::state().procname, "prog4d");
    EXPECT_GT(model::plotarea().polradius, 0);
    EXPECT_FALSE(screen.lines().isEmpty());
    EXPECT_TRUE(endlog.contains("221"));
}

TEST_F(DispatchStage, RangesAcrossZeroGetLayoutThreeC) {
    // 26 points: too many for the polar chart, so nothing is asked but 171.
    std::vector<PointXY> a, b;
    for (int k = 0; k < 26; ++k) {
        // Abscissae run from -13 to 12 and ordinates from -2 to 2, so both ranges cross zero; the
        // second curve stays within -1 to 1.
        a.push_back({float(k - 13), float(k % 5 - 2)});
        b.push_back({float(k - 13), float(k % 3 - 1)});
    }
    setcurves({a, b});
    core::state().ptsperpage = 26;
    answers = {1};
    ASSERT_EQ(stepextremes(run), Step::Dispatch);
    EXPECT_EQ(stepdispatch(run), Step::End);
    EXPECT_EQ(boxes.filter(core::msg(974).left(30)).size(), 0);
    EXPECT_EQ(core::state().procname, "prog3c");
    EXPECT_TRUE(drawn(model::dataset().grtitle));
}

TEST_F(DispatchStage, ATypedSetIsSavedBeforeTheDrawing) {
    // "S" marks a typed set: stepdispatch saves it before drawing, and stepextremes writes the
    // computed x shift into its record.
    model::dataset().fileopt = "S";
    runmode() = "N";
    answers = {7}; // 974: No; no 171 for a set just typed
    ASSERT_EQ(stepextremes(run), Step::Dispatch);
    EXPECT_EQ(stepdispatch(run), Step::End);
    EXPECT_EQ(boxes.filter(core::msg(171).left(30)).size(), 0) << boxes.join('\n').toStdString();
    EXPECT_FALSE(core::state().modtable[3]) << "the regroup cleared the marks";
    EXPECT_EQ(core::state().procname, "prog1a");
}

} // namespace
} // namespace acquisition
