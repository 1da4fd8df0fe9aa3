// Weights of the points, the paging of the point arrays and the stacked
// histograms.
#include "zelmcurvano/curves/histempile.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/scales/weights.h"

#include "runtime/errors.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/scales/checks.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/scalestest.h"

using namespace curves;
using model::PointXY;

namespace {

using Curves = scalestest::ScaleTest;

// Points at x = 1, 2, ... with these values on the value axis (y).
std::vector<PointXY> bars(std::initializer_list<std::pair<float, float>> xy) {
    std::vector<PointXY> p;
    for (auto [x, y] : xy) p.push_back({x, y});
    return p;
}

} // namespace

TEST_F(Curves, PassPond) {
    struct Case {
        int32_t weights;
        int16_t flag, pass, result;
    } cases[] = {{5, 0, 2, 1}, {5, 0, 1, 0}, {5, 0, 0, 0}, {5, 1, 1, 1},
                 {5, 1, 0, 0}, {0, 0, 1, 1}, {0, 0, 0, 0}, {0, 0, 2, 1}};
    for (const auto& c : cases) {
        core::state().nbweights = c.weights;
        output::state().passcount = c.pass;
        EXPECT_EQ(scales::passpond(c.flag), c.result) << c.weights << " " << c.flag << " " << c.pass;
    }
}

TEST_F(Curves, PageIdx) {
    struct Case {
        int16_t page;
        int32_t point;
        int16_t newpage;
        int32_t offset;
    } cases[] = {
        {1, 32766, 1, 32766}, {1, 32767, 2, 1}, {1, 70000, 2, 37234}, {2, 70000, 3, 4468}, {1, 5, 1, 5}};
    for (const auto& c : cases) {
        int16_t page = c.page;
        int32_t offset = 0;
        EXPECT_EQ(scales::pageidx(page, c.point, offset), c.newpage) << c.point;
        EXPECT_EQ(page, c.newpage);
        EXPECT_EQ(offset, c.offset) << c.point;
    }
    int16_t page = 32767;
    int32_t offset = 0;
    EXPECT_THROW(scales::pageidx(page, 2147483647, offset), rt::Error);
}

TEST_F(Curves, PonderptByCurveAndByAbscissa) {
    setcurves({bars({{-1, 1}, {0, 1}, {5, 1}, {10, 1}, {12, 1}})});
    model::dataset().curveweight[1] = 7;
    auto& s = model::dataset();
    s.poidscourbe[1] = 4;
    s.tabpoids = {{}, {{0, 2}, {10, 3}}};
    s.ptweightmode = -1;
    EXPECT_EQ(scales::ponderpt(1, 3), 4);
    s.ptweightmode = 0;
    std::vector<float> got;
    for (int32_t k = 1; k <= 5; ++k) {
        core::state().curoffset = k;
        s.curpage = 1;
        got.push_back(scales::ponderpt(1, k));
    }
    // The last point takes the weight in force like the others, not the
    // curve weight.
    EXPECT_EQ(got, (std::vector<float>{7, 2, 2, 3, 3}));
}

TEST_F(Curves, StackedTopsAndBases) {
    setcurves({bars({{1, 1}, {2, 2}, {3, 3}}), bars({{1, 10}, {2, 20}, {3, 30}})});
    auto& o = output::state();
    o.hecr = 400;
    o.vscale = 1;
    core::state().ymin = 1;
    model::dataset().yshiftopt = QStringLiteral("N");
    histempile();
    const auto& p = state().ptempil;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p[1][i][1], float(i + 1));
        EXPECT_EQ(p[1][i][2], 0.0f);
        EXPECT_EQ(p[2][i][1], float(11 * (i + 1)));
        EXPECT_EQ(p[2][i][2], float(i + 1));
    }
    EXPECT_DOUBLE_EQ(o.ey, (400 - 16) / 33.0); // m = 33
    EXPECT_EQ(o.pgey[1], o.ey);
    EXPECT_EQ(o.margey, 16);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(Curves, StackingMissingAndDoubledAbscissae) {
    // Curve 2 lacks abscissa 2 and holds abscissa 3 twice.
    setcurves({bars({{1, 1}, {2, 2}, {3, 3}}), bars({{1, 10}, {3, 30}, {3, 40}}),
               bars({{1, 100}, {2, 200}, {3, 300}})});
    output::state().hecr = 400;
    output::state().vscale = 1;
    model::dataset().yshiftopt = QStringLiteral("N");
    histempile();
    const auto& p = state().ptempil;
    EXPECT_EQ(p[3][1][1], 202.0f); // curve 1 only at abscissa 2
    EXPECT_EQ(p[3][1][2], 2.0f);   // its base: curve 1's top
    EXPECT_EQ(p[3][2][1], 333.0f); // the first point of curve 2 at 3 only
    EXPECT_EQ(p[3][2][2], 33.0f);
    EXPECT_EQ(p[2][2][1], 43.0f);
    EXPECT_DOUBLE_EQ(output::state().ey, 384 / 333.0);
}

TEST_F(Curves, StackedScaleFailures) {
    auto& o = output::state();
    o.hecr = 400;
    o.vscale = 1;
    // All zero without a shift: message 211; Yes abandons and keeps the scale.
    setcurves({bars({{1, 0}, {2, 0}})});
    model::dataset().yshiftopt = QStringLiteral("N");
    o.pgey[1] = 5;
    answers = {rt::btnYes};
    histempile();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(core::msg(211)));
    EXPECT_EQ(o.pgey[1], 5);
    EXPECT_TRUE(core::isswitch(1));
    // No: the division fails and the error question follows, once for each
    // formula (m = 0 takes both).
    core::state().abortflag.clear();
    boxes.clear();
    answers = {rt::btnNo, rt::btnYes, rt::btnNo, rt::btnYes};
    histempile();
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_TRUE(boxes[1].contains(core::msg(698)));
    EXPECT_TRUE(boxes[2].contains(core::msg(211)));
    EXPECT_FALSE(core::isswitch(1));
    // A negative m takes the second formula only.
    setcurves({bars({{1, -4}, {2, -8}})});
    boxes.clear();
    histempile();
    EXPECT_DOUBLE_EQ(o.ey, 384 / 8.0);
    // Horizontal bars whose m + delx is 0: message 752, no scale stored.
    model::options().historient = QStringLiteral("histhori");
    setcurves({bars({{0, 1}, {0, 2}})});
    scales::state().xshift = 0;
    scales::state().pgex[1] = 3;
    histempile();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(core::msg(752)));
    EXPECT_EQ(scales::state().pgex[1], 3);
}

TEST_F(Curves, HorizontalBarsCarryTheShiftFromCurveTwoOn) {
    model::options().historient = QStringLiteral("histhori");
    // Horizontal bars: x is the value, y the abscissa.
    setcurves({{{1, 1}, {2, 2}}, {{3, 1}, {4, 2}}});
    scales::state().xshift = 5;
    core::state().xmax = 10;
    output::state().plotwidth = 600;
    model::plotarea().labwidth = 6;
    core::state().graphfontsize = 8;
    histempile();
    const auto& p = state().ptempil;
    EXPECT_EQ(p[1][0][0], 1.0f);
    EXPECT_EQ(p[2][0][0], 3 + 5 + 1.0f);
    EXPECT_EQ(p[2][1][0], 4 + 5 + 2.0f);
    EXPECT_DOUBLE_EQ(scales::state().ex, (600 - 10.5 * 8) / (11 + 5.0));
}

TEST_F(Curves, IsFinite) {
    EXPECT_EQ(scales::isfinite(3.402823E+38f), 0);
    EXPECT_EQ(scales::isfinite(-3.402823E+38f), 0);
    EXPECT_EQ(scales::isfinite(std::numeric_limits<float>::max()), 1);
    EXPECT_EQ(scales::isfinite(-std::numeric_limits<float>::infinity()), -1);
    EXPECT_EQ(scales::isfinite(std::numeric_limits<float>::quiet_NaN()), -1);
}
