// The zoom and the plot options' rescaling, by the ways they differ from
// the scale computation.
#include "zelmcurvano/scales/rescale.h"

#include "runtime/errors.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/model/zoom.h"
#include "zelmcurvano/scales/selpanel.h"
#include "zelmcurvano/testsupport/scalestest.h"

#include <cmath>

using namespace scales;
using model::PointXY;

namespace {

// Fixes the plot at 600 by 400 and replaces the panel seam for the length of a test. Requests are
// noted in panel, and one that asks something throws, so that an unforeseen question cannot pass
// unnoticed; the destructor puts the former handler back.
class Rescale : public scalestest::ScaleTest {
  protected:
    QStringList panel;
    rt::Seam<SelPanelRequest, int32_t>::Fn oldPanel;

    Rescale() {
        oldPanel = selPanelSeam().set([this](const SelPanelRequest& r) -> int32_t {
            panel << r.describe();
            if (r.kind == SelPanelRequest::Ask) throw rt::UnexpectedQuestion(r.describe());
            return 0;
        });
        auto& o = output::state();
        o.plotwidth = 600;
        o.hecr = 400;
        o.vscale = 1;
        model::plotarea().labwidth = 6;
        core::state().graphfontsize = 8;
        state().ysigcode = 3;
    }
    ~Rescale() override { selPanelSeam().set(oldPanel); }

    // Marks the points of each curve: 1 inside the rectangle.
    void mark(const std::vector<std::vector<int8_t>>& m) {
        auto& f = model::zoom().selflags;
        // Curves count from 1, so an empty entry 0 goes first.
        f.assign(1, {});
        for (const auto& c : m) f.push_back(c);
    }
};

} // namespace

TEST_F(Rescale, ZoomXFillsThePlotWidth) {
    double lo = 2, hi = 4;
    state().pgex[1] = 9;
    echellexm(lo, hi);
    EXPECT_EQ(state().xshift, -2);
    // The interval 2..4 is 2 wide after the shift, and the labels take (6 + 4.5) * 8 = 84 of the
    // 600, which leaves 516 / 2 = 258.
    EXPECT_DOUBLE_EQ(state().ex, (600 - 10.5 * 8) / 2);
    EXPECT_EQ(state().zoomscales.zoomex, state().ex);
    EXPECT_EQ(state().zoomscales.zoomxmax, 4);
    EXPECT_EQ(state().zoomsaved, QStringLiteral("o"));
    EXPECT_EQ(state().pgex[1], 9); // the tables wait for copyscales
    output::state().optinfoaxes = QStringLiteral("N");
    output::state().fractimg = QStringLiteral("O"); // no picture branch: 0.95 all the same
    lo = -1;
    echellexm(lo, hi);
    EXPECT_EQ(state().xshift, 0);
    // From -1 to 4 the range crosses zero: no shift, a width of 5, and 570 / 5 = 114 with the axes
    // off.
    EXPECT_DOUBLE_EQ(state().ex, 600 * 0.95f / 5);
    // A zero divisor saves nothing.
    state().zoomsaved.clear();
    model::dataset().xshiftauto = QStringLiteral("N");
    // A fixed shift of 4 turns the upper end 4 into 0, which is the divisor.
    model::dataset().xshiftval = 4;
    lo = 2;
    echellexm(lo, hi);
    EXPECT_TRUE(state().zoomsaved.isEmpty());
    EXPECT_TRUE(core::isswitch(1));
}

TEST_F(Rescale, ZoomYScansTheMarkedPointsAndWidensTheRectangle) {
    // 2001 points are the fewest for which the outlier check runs.
    std::vector<PointXY> pts(2001, PointXY{1, 1});
    pts[1000] = {1, 25};
    pts[1001] = {1, 1000}; // not marked
    setcurves({pts, {{1, 0.001f}, {2, 0.002f}}});
    std::vector<int8_t> m(2001, 1);
    m[1001] = 0;
    mark({m, {0, 0}}); // the second curve lies outside: it proposes no logarithms
    output::state().pgey[1] = 9;
    state().margeyo = 7; // kept: the zoom computes no bar room
    model::options().opthisto = QStringLiteral("O");
    // Were the bar room computed, this width would replace the 7 set above.
    model::options().barwidth = 50;
    double lo = 0.5, hi = 2;
    echelleym(lo, hi);
    EXPECT_EQ(lo, 0.5);
    EXPECT_EQ(hi, 25);
    EXPECT_EQ(state().rawymax, 25);
    EXPECT_EQ(state().margeyo, 7);
    // Margin 16 and bar room 7 leave 377 of the 400, over the range 25 - 0.5.
    EXPECT_DOUBLE_EQ(output::state().ey, (400 - 16 - 7) / 24.5);
    EXPECT_EQ(state().zoomscales.zoomey, output::state().ey);
    EXPECT_EQ(state().zoomscales.zoomepsilon, -0.5f);
    EXPECT_EQ(state().zoomscales.zoomymax, 25);
    EXPECT_EQ(state().zoomscales.zoomhecr, 400);
    EXPECT_EQ(output::state().pgey[1], 9);
    EXPECT_EQ(state().pgymax[1], 0);
    // The report: no heading, one line against the rectangle's top.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_FALSE(boxes[0].contains(core::msg(919)));
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("1 point : 1001 ")));
    // The jump is measured from the rectangle's top: 25 / 2 = 12.5, which is more than 10.
    EXPECT_TRUE(boxes[0].endsWith(QStringLiteral(" 25 ; 2")));
    EXPECT_FALSE(panel.contains(QStringLiteral("logarithms ?")));
}

TEST_F(Rescale, ZoomWithYShiftOffKeepsTheOrigin) {
    setcurves({{{1, 3}, {2, 4}}});
    mark({{1, 1}});
    model::dataset().yshiftopt = QStringLiteral("n");
    double lo = 2, hi = 5;
    // Both points lie inside 2..5, so the rectangle's range stays; with no shift the divisor is
    // the whole 5, not 3.
    echelleym(lo, hi);
    EXPECT_EQ(state().epsilon, 0);
    EXPECT_DOUBLE_EQ(output::state().ey, 384 / 5.0);
}

TEST_F(Rescale, ZoomErrorPutsBackTheScalesInForce) {
    setcurves({{{1, 3}, {2, 4}}});
    mark({{1, 1}});
    state().ex = 7;
    state().xshift = 1;
    output::state().ey = 5;
    // Logarithms that the inverse transform cannot raise back.
    state().ylogmode = QStringLiteral("semilog");
    // The y step first raises the stored logarithms back, and e^1000 overflows.
    model::dataset().ptval[1][0][1] = 1000;
    double xlo = 2, xhi = 4, ylo = 1, yhi = 2;
    answers = {rt::btnYes};
    echellexm(xlo, xhi);
    // The x step has succeeded by now, so the checks below show that an error in y undoes x as
    // well.
    EXPECT_NE(state().ex, 7);
    echelleym(ylo, yhi);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(core::msg(698)));
    EXPECT_EQ(state().ex, 7);
    EXPECT_EQ(state().xshift, 1);
    EXPECT_EQ(output::state().ey, 5);
    EXPECT_TRUE(state().zoomsaved.isEmpty());
    EXPECT_EQ(model::dataset().ptval[1][0][1], 1000);
    EXPECT_FALSE(core::isswitch(1));
}

TEST_F(Rescale, OptionsRescaleOverARangeOfCurves) {
    setcurves({{{-5, 1}, {0, 2}}, {{3, 50}, {4, 60}}, {{2, 10}, {9, 30}}});
    // The extremes the last full scale left for the curves out of the range.
    state().curvemin = {0, 1, 50, 0};
    // Curve 3 is compared with these too. Its 10..30 against 1..2 and 50..60 gives ratios between
    // 0.001 and 1000, so logarithms are not proposed.
    state().curvemax = {0, 2, 60, 0};
    echellexo(3, 3);
    EXPECT_EQ(core::state().xmin, 2);
    EXPECT_EQ(core::state().xmax, 9);
    echelleyo(3, 3);
    EXPECT_EQ(core::state().ymin, 10);
    EXPECT_EQ(core::state().ymax, 30);
    EXPECT_EQ(state().epsilon, -10);
    // The range 10..30 is shifted by -10, and 400 less a margin of 16 is spread over 20.
    EXPECT_DOUBLE_EQ(output::state().pgey[1], 384 / 20.0);
    EXPECT_EQ(state().pgymax[1], 30);
    // Across zero the shift goes.
    setcurves({{{1, -2}, {2, 4}}});
    echelleyo(1, 1);
    EXPECT_EQ(state().epsilon, 0);
    // From -2 to 4 the margin is 24 and the divisor 2 + 4.
    EXPECT_DOUBLE_EQ(output::state().pgey[1], 376 / 6.0);
    // All zero: 210 and the graph's scale 1.
    setcurves({{{1, 0}}});
    echelleyo(1, 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(core::msg(210)));
    EXPECT_EQ(output::state().pgey[1], 1);
}

TEST_F(Rescale, OptionsReportHasItsHeadingAndTestsThePreviousExtreme) {
    std::vector<PointXY> pts(2001, PointXY{1, 2});
    // Index 1500 is point 1501. The value 25 is 12.5 times the former maximum of 2, and the points
    // after it leave the maximum alone.
    pts[1500][1] = 25;
    setcurves({pts});
    echelleyo(1, 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(core::msg(919)));
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("1 point : 1501 ")));
}
