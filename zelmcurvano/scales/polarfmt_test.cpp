/*
 * Checks the polar shape test against a table of ranges, and the polar scale pass on small curves
 * set up by the fixture. Each scale test loads curves, calls outlierwarn and reads the results
 * back from the shared state or from the message boxes collected in boxes. As that state lasts
 * from one call to the next within a test, several cases first plant a stale value and check that
 * it is replaced or left alone.
 */
#include "zelmcurvano/scales/polarfmt.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/graphs.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/scalestest.h"
#include "zelmcurvano/testsupport/statetest.h"

namespace scales {
namespace {

using model::PointXY;
using PolarFormat = testsupport::StateTest;

TEST_F(PolarFormat, AbscissaeFromOneToTheLongestCurveWithoutNegativeOrdinates) {
    struct Case {
        double xmin, xmax, ymin;
        int32_t perpage;
        int16_t expect;
    } cases[] = {
        {1, 25, 0, 25, 1},    // 25 points, a zero ordinate
        {1, 26, 3, 26, 0},    // 26 points
        {0, 25, 3, 25, 0},    // first abscissa 0
        {1, 24, 3, 25, 0},    // last abscissa short of the count
        {1, 12, -0.5, 12, 0}, // one negative ordinate
    };
    for (const Case& k : cases) {
        auto& c = core::state();
        c.xmin = k.xmin, c.xmax = k.xmax, c.ymin = k.ymin, c.ptsperpage = k.perpage;
        EXPECT_EQ(polarformat(), k.expect) << k.xmin << " " << k.xmax << " " << k.ymin << " " << k.perpage;
    }
}

// Makes graph 1 polar with a height of 400, which gives a radius of 180, and a pass count of 1,
// under which the curve weights do not apply.
class OutlierWarn : public scalestest::ScaleTest {
  protected:
    int16_t g = 1;
    OutlierWarn() {
        model::graphs().pgpolar[1] = "o";
        output::state().hecr = 400;
        output::state().passcount = 1;
        core::state().lang = "A";
    }
    // One curve of n points of ordinate base, with ordinate jump at point at.
    void curve(int n, float base, int at = 0, float jump = 0) {
        std::vector<PointXY> pts(n);
        // The jump's position counts from 1 like the point numbers in the report, so the default
        // of 0 matches no point.
        for (int k = 0; k < n; ++k) pts[k] = {float(k + 1), k + 1 == at ? jump : base};
        setcurves({pts});
    }
};

TEST_F(OutlierWarn, TenfoldChangesAreReportedOnlyStrictlyAndOnlyAbove2000Points) {
    struct Case {
        // The rows turn on the limits: 2000 points are not checked at all, 50 / 5 is exactly 10
        // and passes, 50.5 / 5 is reported, and 0.4 / 5 = 0.08 falls below a tenth. With -5 and
        // -60 the maximum stays and the minimum's ratio is 12, so neither test fires.
        int n, at;
        float base, jump;
        const char* expect; // empty: no box
    } cases[] = {
        {2000, 1000, 5, 500, ""},
        {2001, 1000, 5, 500, "point : 1000 "},
        {2001, 7, 5, 50, ""},
        {2001, 7, 5, 50.5, "curve1 point : 7 "},
        {2001, 7, 5, 0.4, "of the minimal value"},
        {2001, 7, -5, -60, ""},
    };
    for (const Case& k : cases) {
        // Boxes pile up over the rows, and the count of 1 below needs an empty list.
        boxes.clear();
        curve(k.n, k.base, k.at, k.jump);
        outlierwarn(g);
        if (!*k.expect) {
            EXPECT_TRUE(boxes.isEmpty()) << k.n << " " << k.jump << boxes.join("|").toStdString();
            continue;
        }
        ASSERT_EQ(boxes.size(), 1) << k.n << " " << k.jump;
        EXPECT_TRUE(boxes[0].contains(k.expect)) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].startsWith(core::msg(11))) << "titled warning";
    }
    // The 50.5 line in full: new extreme, then the former one, with the
    // locale's decimal mark.
    for (const QChar sep : {QLatin1Char('.'), QLatin1Char(',')}) {
        rt::setDecimalSepForTests(sep);
        curve(2001, 5, 7, 50.5);
        outlierwarn(g);
        EXPECT_TRUE(boxes.last().endsWith(core::msg(922) + " 50" + sep + "5 ; 5"))
            << boxes.last().toStdString();
    }
    // The separator set in the loop would otherwise outlast this test.
    rt::setDecimalSepForTests(QChar());
}

TEST_F(OutlierWarn, ScaleRadiusAndRecordOfTheGraph) {
    curve(10, 2, 4, 8);
    auto& c = core::state();
    c.ymax = 1000, c.ymin = -1000; // left by an earlier graph
    model::dataset().xshiftopt = "o";
    outlierwarn(g);
    EXPECT_EQ(c.ymax, 8);
    EXPECT_EQ(c.ymin, 2);
    EXPECT_FLOAT_EQ(model::plotarea().polradius, 180);
    // 162 / 8 = 20.25; the stale 1000 would have given 0.162.
    EXPECT_DOUBLE_EQ(output::state().ey, 0.9 * 180 / 8);
    EXPECT_DOUBLE_EQ(output::state().pgey[1], output::state().ey);
    EXPECT_DOUBLE_EQ(output::state().ey0, output::state().ey);
    EXPECT_EQ(scales::state().pgymax[1], 8);
    EXPECT_EQ(scales::state().pgxshiftopt[1], "O");
    EXPECT_EQ(c.curcourbe, 2);
}

TEST_F(OutlierWarn, WeightedPassEveryExtremeStartsFromTheWeightedFirstPoint) {
    setcurves({{{1, 3}, {2, 4}}, {{1, 1}, {2, 2}}});
    auto& a = model::dataset();
    // Entry 0 belongs to no curve. Curve 1 runs from 3 * 10 = 30 to 40 and curve 2 from 0.5 to 1,
    // so the whole range is 0.5 to 40.
    a.curveweight = {1, 10, 0.5f};
    output::state().passcount = 0; // no pass yet: the curve weights apply
    outlierwarn(g);
    EXPECT_EQ(scales::state().curvemin[1], 30) << "not the raw 3";
    EXPECT_EQ(scales::state().curvemax[1], 40);
    EXPECT_EQ(scales::state().curvemin[2], 0.5f);
    EXPECT_EQ(core::state().ymax, 40);
    EXPECT_EQ(core::state().ymin, 0.5);
}

TEST_F(OutlierWarn, AllOrdinatesZeroAndTheCasesThatChangeNothing) {
    curve(5, 0);
    outlierwarn(g);
    EXPECT_DOUBLE_EQ(output::state().ey, 0.9 * 180) << "as for a largest ordinate of 1";

    // A marker no call here would compute: ordinates of 3 would give 162 / 3 = 54.
    output::state().ey = 7;
    int16_t other = 2;
    outlierwarn(other);
    EXPECT_EQ(output::state().ey, 7) << "graph 2 is not polar";

    core::state().abortflag = "O";
    curve(5, 3);
    outlierwarn(g);
    EXPECT_EQ(output::state().ey, 7) << "the abort switch leaves the scale as it was";
}

} // namespace
} // namespace scales
