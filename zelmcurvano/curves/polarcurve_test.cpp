// Polar curves: positions on the rays, the closed polygon on both sides and
// the point marks.
#include "zelmcurvano/curves/polarcurve.h"

#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/layouts/polar.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/testsupport/golden.h"
#include "zelmcurvano/testsupport/scalestest.h"

#include <cmath>

using namespace curves;

namespace {

class Polar : public scalestest::DrawTest {
  protected:
    Polar() {
        output::prnpolypts().clear();
        auto& o = output::state();
        layouts::state().pgpolcentre[1] = {0, 320, 240};
        o.pgey[1] = 10;
        o.prney = 10;
        o.pagew = 1280, o.gscrw = 640; // printer units per screen unit: 2
        layouts::state().prnpolcx = 1000, layouts::state().prnpolcy = 800;
        core::state().curcourbe = 1;
        model::options().markstyle = 2;
        previewon();
    }
    ~Polar() override { output::prnpolypts().clear(); }
    // One curve of these y values on a graph of `sectors` rays.
    void curve(const std::vector<float>& ys, int16_t sectors) {
        std::vector<model::PointXY> pts;
        for (float y : ys) pts.push_back({0, y});
        setcurves({pts});
        layouts::polangles(sectors);
    }
    std::array<int, 2> vertex(int v) const {
        return {state().polypts.at(0, v, 1, 1), state().polypts.at(1, v, 1, 1)};
    }
    std::array<int, 2> prnvertex(int v) const {
        return {output::prnpolypts().at(0, v, 1, 0), output::prnpolypts().at(1, v, 1, 0)};
    }
};

} // namespace

// Point k lies on ray k: against k 2pi/n, within what pi = 3.1415 moves it
// (2e-4 of a turn at most).
TEST_F(Polar, PointsLieOnTheirRays) {
    curve({5, 10, 15, 20, 25}, 5);
    courbe3(1, 0);
    EXPECT_EQ(core::state().subprocname, QStringLiteral("courbe3"));
    EXPECT_EQ(core::state().pgnbcourbes[1], 1);
    const auto& scr = state().ptscr[1];
    const auto& prn = state().ptprn[1];
    ASSERT_EQ(scr.size(), 5u);
    for (int k = 1; k <= 5; ++k) {
        const double a = k * 2 * M_PI / 5, r = 10.0 * 5 * k;
        EXPECT_NEAR(scr[k - 1][0], 320 + r * std::cos(a), r * 3e-4) << k;
        EXPECT_NEAR(scr[k - 1][1], 240 - r * std::sin(a), r * 3e-4) << k;
        // The printer keeps the offset from the centre, y down.
        EXPECT_NEAR(prn[k - 1][0], r * std::cos(a), r * 3e-4) << k;
        EXPECT_NEAR(prn[k - 1][1], -r * std::sin(a), r * 3e-4) << k;
    }
    EXPECT_EQ(core::state().curoffset, 5);
    EXPECT_EQ(model::dataset().curpage, 1);
}

TEST_F(Polar, OnePointHasNoVertexTwoPointsCloseOnTheFirst) {
    curve({4}, 2);
    courbe3(1, 0);
    EXPECT_EQ(vertex(1), (std::array<int, 2>{0, 0}));
    EXPECT_EQ(vertex(2), (std::array<int, 2>{0, 0}));
    EXPECT_EQ(prnvertex(1), (std::array<int, 2>{0, 0}));
    // The mark is drawn all the same.
    EXPECT_FALSE(screen.lines().isEmpty());

    // Two rays: 3pi/2 (down) and pi/2 (up).
    curve({4, 6}, 2);
    courbe3(1, 0);
    EXPECT_EQ(vertex(1), (std::array<int, 2>{320, 280}));
    EXPECT_EQ(vertex(2), (std::array<int, 2>{320, 180}));
    EXPECT_EQ(vertex(3), vertex(1));
    EXPECT_EQ(vertex(4), (std::array<int, 2>{0, 0}));
    // Device units: twice the offset, from the printer centre.
    EXPECT_EQ(prnvertex(1), (std::array<int, 2>{1000, 880}));
    EXPECT_EQ(prnvertex(2), (std::array<int, 2>{1000, 680}));
    EXPECT_EQ(prnvertex(3), prnvertex(1));
}

TEST_F(Polar, WeightScalesTheRadiusZeroSitsOnTheCentre) {
    curve({0, 3, -3}, 4);
    model::dataset().poidscourbe[1] = 2;
    courbe3(1, 0);
    const auto& scr = state().ptscr[1];
    const auto& prn = state().ptprn[1];
    EXPECT_EQ(scr[0], (std::array<float, 2>{320, 240}));
    EXPECT_EQ(prn[0], (std::array<float, 2>{0, 0}));
    // Ray 2 at 3pi/4, radius 2 x 3 x 10; ray 3 at 5pi/4 with a negative y
    // lands on the opposite side, towards pi/4.
    const double a2 = 3.1415 - 3.1415 / 4, a3 = 3.1415 + 3.1415 / 4;
    EXPECT_NEAR(scr[1][0], 320 + 60 * std::cos(a2), 1e-3);
    EXPECT_NEAR(scr[1][1], 240 - 60 * std::sin(a2), 1e-3);
    EXPECT_NEAR(scr[2][0], 320 - 60 * std::cos(a3), 1e-3);
    EXPECT_NEAR(scr[2][1], 240 + 60 * std::sin(a3), 1e-3);
    EXPECT_GT(scr[2][0], 320);
    EXPECT_LT(scr[2][1], 240);
    EXPECT_NEAR(std::hypot(prn[1][0], prn[1][1]), 60, 1e-3);
    // Weight 1 halves every distance.
    const auto twice = scr;
    const auto twicep = prn;
    model::dataset().poidscourbe[1] = 1;
    courbe3(1, 0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(scr[k][0] - 320, (twice[k][0] - 320) / 2, 1e-3);
        EXPECT_NEAR(scr[k][1] - 240, (twice[k][1] - 240) / 2, 1e-3);
        EXPECT_NEAR(prn[k][0], twicep[k][0] / 2, 1e-3);
        EXPECT_NEAR(prn[k][1], twicep[k][1] / 2, 1e-3);
    }
}

TEST_F(Polar, WithoutPrinterOutputThePrinterSideIsUntouched) {
    output::state().optpreview.clear();
    curve({4, 6, 8}, 3);
    state().ptprn = {{}, {{7, 7}, {7, 7}, {7, 7}}};
    courbe3(1, 0);
    EXPECT_EQ(state().ptprn[1], (std::vector<std::array<float, 2>>(3, {7, 7})));
    EXPECT_EQ(prnvertex(1), (std::array<int, 2>{0, 0}));
    EXPECT_NE(vertex(4), (std::array<int, 2>{0, 0}));
}

TEST_F(Polar, MarkStyleZeroBecomesRoundsOthersStay) {
    curve({4, 6}, 2);
    model::options().markstyle = 0;
    courbe3(1, 0);
    EXPECT_EQ(model::options().markstyle, 3);
    model::options().markstyle = 1;
    courbe3(1, 0);
    EXPECT_EQ(model::options().markstyle, 1);
}

TEST_F(Polar, PointsBeyondTheRaysStopWithError9) {
    curve({4, 6, 8}, 2);
    try {
        courbe3(1, 0);
        FAIL() << "no error";
    } catch (const rt::Error& e) { EXPECT_EQ(e.number(), rt::errSubscript); }
    // The points before keep their positions.
    EXPECT_NEAR(state().ptscr[1][1][0], 320, 0.01);
    EXPECT_NEAR(state().ptscr[1][1][1], 180, 0.01);
    // A vertex beyond 16 bits overflows.
    curve({4000, 6}, 2);
    try {
        courbe3(1, 0);
        FAIL() << "no error";
    } catch (const rt::Error& e) { EXPECT_EQ(e.number(), rt::errOverflow); }
}

// The marks of a five-ray curve and its polygons on both sides.
TEST_F(Polar, GoldenTranscript) {
    curve({5, 10, 15, 20, 25}, 5);
    model::options().markstyle = 3;
    courbe3(1, 0);
    QString out = screen.transcript() + QStringLiteral("-- polygon\n");
    for (int v = 1; v <= 6; ++v)
        out += QStringLiteral("%1: %2,%3  %4,%5\n")
                   .arg(v)
                   .arg(vertex(v)[0])
                   .arg(vertex(v)[1])
                   .arg(prnvertex(v)[0])
                   .arg(prnvertex(v)[1]);
    testsupport::golden(QStringLiteral("zelmcurvano/curves/testdata/polarcurve.txt"), out);
}
