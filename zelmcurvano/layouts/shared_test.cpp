/*
 * Checks the shared layout routines mostly with tables of cases: the globals they read are set,
 * the routine runs, and the values left in layouts::state(), the lines recorded by the screen or
 * the returned float are compared. The arithmetic test needs no fixture, since those functions
 * read no globals.
 */
#include "zelmcurvano/layouts/shared.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/plotfixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::PlotTest;

// The rows vary the category axis, the picture flag and margeyo. In the margeyo 6 row the ratio is
// (400 - 20 + 2 - 6) / 400 = 0.94.
TEST_F(PlotTest, YGradScaleRowGeometry) {
    struct Case {
        const char *varnonum, *axenonum, *picture;
        int16_t margeyo;
        float ratio;
        int16_t tickrow, labrow;
    } cases[] = {
        {"n", "", "N", 0, 1, 1, 1},      {"O", "X", "N", 0, 1, 1, 1}, // categories on x leave the rows alone
        {"O", "X", "O", 0, 1, 0, 0},                                  // a fractal image starts one row lower
        {"O", "Y", "N", 1, 0.95f, 0, 1},                              // (400 - 20 + 2 - 2) / 400
        {"O", "Y", "N", 6, 0.94f, 0, 1},                              // the larger of 2 and margeyo
        {"O", "Y", "O", 1, 0.95f, 0, 0},
    };
    auto& o = output::state();
    o.hecr = 400, o.margey = 20;
    for (const auto& c : cases) {
        model::dataset().varnonum = QLatin1String(c.varnonum);
        model::dataset().axenonum = QLatin1String(c.axenonum);
        o.fractimg = QLatin1String(c.picture);
        scales::state().margeyo = c.margeyo;
        layouts::ygradscale();
        const auto& L = layouts::state();
        EXPECT_FLOAT_EQ(L.yratio, c.ratio) << c.varnonum << c.axenonum << c.picture << c.margeyo;
        EXPECT_EQ(L.ytickrow, c.tickrow) << c.varnonum << c.axenonum << c.picture;
        EXPECT_EQ(L.ylabrow, c.labrow) << c.varnonum << c.axenonum << c.picture;
    }
}

TEST_F(PlotTest, FrameBandsLeaveTheLeftEdgeToDigitOneLayouts) {
    auto boxes = [this] {
        QStringList b;
        for (const QString& l : screen.lines())
            if (l.startsWith(QStringLiteral("box "))) b << l;
        return b;
    };
    core::state().procname = QStringLiteral("prog1b");
    layouts::framebands(1);
    // The right band starts at 640 - 2 = 638 and is 10 wide, so it ends at 648, past the surface;
    // the bottom band rises 2 from 480.
    EXPECT_EQ(boxes(), QStringList({QStringLiteral("box 638,0 648,480 pen=1 filled"),
                                    QStringLiteral("box 0,478 640,480 pen=1 filled")}));
    screen.reset();
    core::state().procname = QStringLiteral("prog3c");
    layouts::framebands(1);
    EXPECT_EQ(boxes().size(), 3);
    EXPECT_EQ(boxes().value(0), QStringLiteral("box 0,0 2,480 pen=1 filled"));
}

// Codes 5 and 7 serve directly as digit counts, while 25, 8 and 9 stand for 6, 7 and 8 digits. The
// last check makes sure the code itself survives the call.
TEST_F(PlotTest, XLabDigitsPassesTwoDigitCodesAsTheirDigitCount) {
    auto& s = scales::state();
    struct Case {
        int16_t code;
        int16_t exp; // decade 3 of 1234: 3 + 3 - digits
    } cases[] = {{5, 1}, {7, -1}, {25, 0}, {8, -1}, {9, -2}};
    for (const auto& c : cases) {
        s.xsigcode = c.code;
        layouts::xlabdigits(1234);
        EXPECT_EQ(layouts::state().xlabexp, c.exp) << c.code;
        EXPECT_EQ(s.xsigcode, c.code);
    }
}

// An option other than "o", an empty one included, halves the factor: 1024 / 640 = 1.6 becomes
// 0.8.
TEST_F(PlotTest, FacresByWidthAndOverscan) {
    struct Case {
        int16_t width;
        const char* overscan;
        float f;
    } cases[] = {{640, "o", 1}, {640, "", 0.5f}, {1024, "o", 1.6f}, {1024, "n", 0.8f}};
    for (const auto& c : cases) {
        core::state().scrwidth = c.width;
        layouts::state().optoverscan = QLatin1String(c.overscan);
        EXPECT_FLOAT_EQ(layouts::facres(), c.f) << c.width << c.overscan;
    }
}

// 16777217 has no float of its own, so the first sum falls back to 16777216. In the last line the
// quotient is about 3e48, which overflows although neither operand does.
TEST(SharedArithmetic, SinglesFromDoubleWork) {
    EXPECT_EQ(layouts::sums(16777216.0f, 1.0f), 16777216.0f); // rounded back to Single
    EXPECT_FLOAT_EQ(layouts::divs(1, 3), 1.0f / 3);
    EXPECT_FLOAT_EQ(layouts::sumdivs(3e38f, 3e38f, 4), 1.5e38f); // the sum may pass Single range
    EXPECT_THROW(layouts::divs(1, 0), rt::Error);
    EXPECT_THROW(layouts::sumdivs(1, 2, 0), rt::Error);
    EXPECT_THROW(layouts::sums(3e38f, 3e38f), rt::Error);
    EXPECT_THROW(layouts::divs(3e38f, 1e-10f), rt::Error);
}

} // namespace
