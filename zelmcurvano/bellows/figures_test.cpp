/*
 * Feeds one set of dialog values to computefigures and compares the derived figures with fixed
 * reference numbers, then checks the values that are passed through with little or no arithmetic.
 */
#include "zelmcurvano/bellows/figures.h"

#include <gtest/gtest.h>

namespace {

// Reference figures recomputed in double precision with Python's math module
// from the dialog values below (front 80, rear 120 x 100, 20 folds, spacing
// 1.5, rib gap 2, centre lengths 110 / 100, extra lengths 10 / 8).
TEST(BellowsFigures, AgreeWithAnIndependentRecomputation) {
    const std::array<double, 13> v{0, 0, 0, 80, 120, 100, 20, 1.5, 2, 110, 100, 10, 8};
    const bellows::Figures f = bellows::computefigures(v);
    struct Case {
        const char* name;
        double got, want;
    };
    // The names are printed on failure, which tells the table entries apart although one loop
    // checks them all.
    const Case cases[] = {
        {"wff", f.wff, 78.939339},
        {"empatx", f.empatx, 20.530331},
        {"empaty", f.empaty, 10.530331},
        {"cenlentopfrm", f.cenlentopfrm, 92},
        {"cenlensidfrm", f.cenlensidfrm, 100},
        {"cornlentopfrm", f.cornlentopfrm, 94.262901},
        {"cornlensidfrm", f.cornlensidfrm, 100.552911},
        {"alphaxrad", f.alphaxrad, 0.219558},
        {"alphayrad", f.alphayrad, 0.104917},
        {"wffxex", f.wffxex, 75.368846},
        {"wffyex", f.wffyex, 76.833273},
        {"cornlentop", f.cornlentop, 102.459675},
        {"cornlensid", f.cornlensid, 110.608202},
        {"cornextop", f.cornextop, 8.196774},
        {"cornexsid", f.cornexsid, 10.055291},
    };
    // The tolerance grows with the expected value, so one rule serves angles and lengths: about
    // 0.000055 for alphayrad and about 0.0052 for cornlentop, wide enough for float rounding.
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 5e-5 * (1 + std::abs(c.want))) << c.name;
    EXPECT_EQ(f.foldcount, 20);
    EXPECT_FLOAT_EQ(f.diagonal, 1.5f);
    EXPECT_FLOAT_EQ(f.interrib, 2);
    EXPECT_FLOAT_EQ(f.wrf, 120);
    EXPECT_FLOAT_EQ(f.hrf, 100);
}

} // namespace
