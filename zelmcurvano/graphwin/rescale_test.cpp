// The rescale after the plot options: the selection of curves and their
// ranks, the change of variable, and which ranges are recomputed.
#include "zelmcurvano/graphwin/rescale.h"

#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/graphwin/optionsmodel.h"

#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/scalestest.h"

#include <vector>

namespace graphwin {
namespace {

class Rescale : public scalestest::ScaleTest {
  protected:
    Rescale() {
        auto& o = output::state();
        o.plotwidth = 600;
        o.hecr = 400;
        o.vscale = 1;
        model::plotarea().labwidth = 6;
        model::dataset().logasked = QStringLiteral("o"); // the semi-log offer was answered
        core::state().graphfontsize = 8;
        // Five curves, curve k over x in [k, 10k], y in [100k, 100k + 5].
        std::vector<std::vector<model::PointXY>> cv;
        for (int k = 1; k <= 5; ++k)
            cv.push_back({{float(k), float(100 * k)},
                          {float(5 * k), float(100 * k + 5)},
                          {float(10 * k), float(100 * k + 1)}});
        setcurves(cv);
    }
    OptionsVars v;
    // Runs the rescale over the window's selection first..last.
    void run(int16_t first, int16_t last) {
        v.firstcurve = first;
        v.lastcurve = last;
        rescale(v);
    }
    static std::vector<int16_t> tail(const std::vector<int16_t>& v) { return {v.begin() + 1, v.end()}; }
};

TEST_F(Rescale, SelectsAndRanksTheCurves) {
    struct Case {
        int16_t first, last;
        std::vector<int16_t> sel, rank;
        int16_t nb, firstafter, lastafter;
    };
    const std::vector<Case> cases = {
        {3, 0, {0, 0, 1, 0, 0}, {0, 0, 1, 0, 0}, 1, 3, 0},
        {2, 4, {0, 1, 1, 1, 0}, {0, 1, 2, 3, 0}, 3, 2, 4},
        {0, 0, {1, 1, 1, 1, 1}, {1, 2, 3, 4, 5}, 5, 1, 5},
        {5, 5, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}, 1, 5, 5},
        {-1, 3, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0, -1, 3},
        {0, 3, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0, 0, 3},
        {4, 2, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "," << c.last);
        auto& cs = curves::state();
        cs.selrank.assign(9, 7); // stale ranks of an earlier, larger set
        cs.nbselected = 9;
        v.rescaleall.clear();
        run(c.first, c.last);
        ASSERT_EQ(cs.curvesel.size(), 6u);
        ASSERT_EQ(cs.selrank.size(), 6u);
        EXPECT_EQ(tail(cs.curvesel), c.sel);
        EXPECT_EQ(tail(cs.selrank), c.rank);
        EXPECT_EQ(cs.nbselected, c.nb);
        EXPECT_EQ(v.firstcurve, c.firstafter);
        EXPECT_EQ(v.lastcurve, c.lastafter);
        EXPECT_EQ(v.rescaleall, c.first == 0 && c.last == 0 ? QStringLiteral("n") : QString());
    }
}

TEST_F(Rescale, SwitchesTheChangeOfVariableBackOnForNumericAxes) {
    struct Case {
        const char *nonnum, *axis, *yshiftbefore;
        const char *xauto, *xshift, *yshift;
    };
    // Before each case every flag is off ("N"), the y one as given.
    const std::vector<Case> cases = {
        {"O", "X", "N", "N", "N", "O"}, // category x values: only y
        {"O", "Y", "N", "O", "O", "N"}, // category y values: only x
        {"N", "", "N", "O", "O", "O"},  // numeric data: both
        {"N", "", "n", "O", "O", "n"},  // the user's "no shift" stands
        {"", "", "N", "O", "O", "O"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nonnum << "/" << c.axis << "/" << c.yshiftbefore);
        auto& a = model::dataset();
        a.varnonum = QString::fromLatin1(c.nonnum);
        a.axenonum = QString::fromLatin1(c.axis);
        a.xshiftauto = a.xshiftopt = QStringLiteral("N");
        a.yshiftopt = QString::fromLatin1(c.yshiftbefore);
        run(2, 3);
        EXPECT_EQ(a.xshiftauto, QString::fromLatin1(c.xauto));
        EXPECT_EQ(a.xshiftopt, QString::fromLatin1(c.xshift));
        EXPECT_EQ(a.yshiftopt, QString::fromLatin1(c.yshift));
    }
}

TEST_F(Rescale, WithoutAStarOnlyTheXRangeOfAllCurvesIsRecomputed) {
    auto& c = core::state();
    c.ymin = -7;
    c.ymax = 7;
    v.cursellist = QStringLiteral("#");
    run(2, 3);
    EXPECT_EQ(c.xmin, 1);
    EXPECT_EQ(c.xmax, 50);
    EXPECT_EQ(c.ymin, -7);
    EXPECT_EQ(c.ymax, 7);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(Rescale, WithAStarTheRangesAndScalesFollowTheSelection) {
    auto& c = core::state();
    v.cursellist = QStringLiteral("*");
    run(2, 3);
    EXPECT_EQ(c.xmin, 2);
    EXPECT_EQ(c.xmax, 30);
    EXPECT_EQ(c.ymin, 200);
    EXPECT_EQ(c.ymax, 305);
    EXPECT_EQ(scales::state().pgymax[1], 305);
    const double ex = scales::state().ex;
    EXPECT_GT(ex, 0);

    // One curve is a range of its own: every one of its points counts.
    run(4, 0);
    EXPECT_EQ(c.xmin, 4);
    EXPECT_EQ(c.xmax, 40);
    EXPECT_EQ(c.ymin, 400);
    EXPECT_EQ(c.ymax, 405);
    EXPECT_NE(scales::state().ex, ex);
}

TEST_F(Rescale, ACurveOutsideTheDataSetIsASubscriptError) {
    v.cursellist = QStringLiteral("*");
    try {
        run(7, 0);
        FAIL() << "no error";
    } catch (const rt::Error& e) { EXPECT_EQ(e.number(), 9); }
    EXPECT_EQ(curves::state().nbselected, 0);
}

} // namespace
} // namespace graphwin
