// The ray angles of a polar graph and the angle of a point around its
// centre, checked against the plain turn k * 2pi / n and std::atan2.
#include "zelmcurvano/layouts/polar.h"

#include "runtime/errors.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using layouts::angpolar;
using layouts::polangles;

constexpr double twopi = 2 * std::numbers::pi;
// The rays use pi = 3.1415: an angle up to 2pi is off by at most twice
// that error, plus the rounding to single precision.
constexpr double pierr = 2 * (std::numbers::pi - 3.1415) + 1e-6;

class Polar : public testsupport::StateTest {
  protected:
    Polar() { model::reset(); }
};

TEST_F(Polar, RaysSplitTheTurnIntoEqualSectors) {
    const auto& t = layouts::state().tabangles;
    for (int16_t n : {2, 3, 4, 5, 10, 25}) {
        polangles(n);
        ASSERT_EQ(t.size(), size_t(n) + 1) << n;
        EXPECT_EQ(t[0], 0.0f);
        // Whatever the first ray, neighbours lie 2pi/n apart round the turn.
        std::vector<double> a(t.begin() + 1, t.end());
        std::sort(a.begin(), a.end());
        for (int k = 0; k < n; ++k) {
            const double next = k + 1 < n ? a[size_t(k + 1)] : a[0] + twopi;
            EXPECT_NEAR(next - a[size_t(k)], twopi / n, pierr) << n << " ray " << k;
        }
        // From five sectors on, ray k is k steps from the x direction.
        if (n >= 5) {
            for (int k = 1; k <= n; ++k) EXPECT_NEAR(t[size_t(k)], k * twopi / n, pierr) << n << " " << k;
            EXPECT_EQ(t[size_t(n)], 6.283f) << n;
        }
    }
    // Two, three and four sectors stand down/up, as a Y and on the diagonals.
    const struct {
        int16_t n;
        std::vector<float> rays;
    } fixed[] = {{2, {4.71225f, 1.57075f}},
                 {3, {0.5235833f, 2.6179167f, 4.71225f}},
                 {4, {0.785375f, 2.356125f, 3.926875f, 5.497625f}}};
    for (const auto& f : fixed) {
        polangles(f.n);
        for (size_t k = 0; k < f.rays.size(); ++k) EXPECT_FLOAT_EQ(t[k + 1], f.rays[k]) << f.n << " " << k;
    }
}

TEST_F(Polar, CountsOutsideTwoToTwentyFiveLeaveTheTable) {
    polangles(10);
    const std::vector<float> ten = layouts::state().tabangles;
    for (int16_t n : {-3, 0, 1, 26}) {
        polangles(n);
        EXPECT_EQ(layouts::state().tabangles, ten) << n;
    }
    // A later valid count drops every entry of the longer table.
    polangles(5);
    EXPECT_EQ(layouts::state().tabangles.size(), 6u);
}

TEST_F(Polar, PointAngleMatchesAtan2RoundTheCentre) {
    auto& centre = layouts::state().pgpolcentre;
    centre[3][1] = 300;
    centre[3][2] = 200;
    centre[0][1] = 10;
    centre[0][2] = 20;
    for (int16_t g : {0, 3}) {
        const double cx = centre[size_t(g)][1], cy = centre[size_t(g)][2];
        for (double dx : {-150.0, -7.0, -1.0, -0.25, 0.0, 0.25, 1.0, 7.0, 150.0}) {
            for (double dy : {-150.0, -7.0, -1.0, -0.25, 0.0, 0.25, 1.0, 7.0, 150.0}) {
                const float x = float(cx + dx), y = float(cy + dy);
                // Screen y grows downwards: up is the positive direction.
                double want = std::atan2(cy - y, x - cx);
                if (want < 0) want += twopi;
                const float got = angpolar(g, x, y);
                EXPECT_NEAR(got, want, 2e-6) << g << " at " << dx << "," << dy;
                EXPECT_GE(got, 0.0f);
                EXPECT_LT(got, float(twopi));
            }
        }
    }
}

TEST_F(Polar, PointAngleOnTheAxesThroughTheCentre) {
    auto& centre = layouts::state().pgpolcentre[2];
    centre[1] = 100;
    centre[2] = 100;
    EXPECT_EQ(angpolar(2, 150, 100), 0.0f);
    EXPECT_EQ(angpolar(2, 50, 100), 3.14159274f);
    EXPECT_FLOAT_EQ(angpolar(2, 100, 40), float(std::numbers::pi / 2));
    EXPECT_FLOAT_EQ(angpolar(2, 100, 160), float(3 * std::numbers::pi / 2));
    EXPECT_EQ(angpolar(2, 100, 100), 0.0f);
    // Just below the right half stays under the full turn; just above, over 0.
    EXPECT_LT(angpolar(2, 200, 101), 6.2831855f);
    EXPECT_GT(angpolar(2, 200, 101), 6.2f);
    EXPECT_GT(angpolar(2, 200, 99), 0.0f);
    EXPECT_THROW(angpolar(17, 0, 0), rt::Error);
    EXPECT_THROW(angpolar(-1, 0, 0), rt::Error);
}

} // namespace

// The printed diagram takes the smaller of the page's two ratios to the
// screen, so that it stays round and stands whole on a landscape page
// whatever the screen's shape.
using PolarPage = testsupport::StateTest;

TEST_F(PolarPage, OneRatioThatFitsThePage) {
    auto& o = output::state();
    struct Case {
        float pagew, pageh;
        int16_t scrw, scrh;
        float ratio;
    } cases[] = {
        {7016, 4961, 800, 800, 4961.0f / 800},    // square screen, landscape page: the height's
        {7016, 4961, 1024, 768, 4961.0f / 768},   // 4:3 screen: still the height's
        {7016, 4961, 1920, 1080, 7016.0f / 1920}, // wider than the page: the width's
        {4961, 7016, 1280, 720, 4961.0f / 1280},  // portrait page, wide screen
        {800, 0, 800, 800, 1},                    // no height measured: the width's
    };
    for (const Case& k : cases) {
        o.pagew = k.pagew, o.pageh = k.pageh, o.gscrw = k.scrw, o.gscrh = k.scrh;
        const float r = layouts::prnpolratio();
        EXPECT_FLOAT_EQ(r, k.ratio) << k.pagew << "x" << k.pageh << " on " << k.scrw << "x" << k.scrh;
        EXPECT_LE(r * k.scrw, k.pagew + 0.5f);
        if (k.pageh > 0) { EXPECT_LE(r * k.scrh, k.pageh + 0.5f); }
    }
}
