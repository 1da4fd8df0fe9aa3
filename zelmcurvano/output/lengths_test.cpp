/*
 * Checks the length conversions case by case against a table, then shows which of them follow the
 * screen. The table runs while the screen gives 15 twips per pixel. The second test overrides that
 * value and puts it back.
 */
#include "zelmcurvano/output/lengths.h"

#include "forms/twips.h"

#include <gtest/gtest.h>

using namespace output;

TEST(Lengths, ConversionsByDirectionScaleModeAndAxis) {
    struct Case {
        char kind; // 'i' cvlen, 'f' cvlenf, 'd' cvlend
        int16_t direction;
        double value;
        int16_t scalemode;
        const char* axis;
        float expected;
    };
    // By example, 9600 twips over 15 give 640 pixels, and 10 pixels in mode 3 give 150 twips.
    // 45000 lies beyond int16_t, so only the cvlend rows use it.
    for (Case c :
         {Case{'i', 0, 10, 3, "x", 150}, Case{'i', 0, 10, 1, "x", 10}, Case{'i', 1, 9600, 0, "x", 640},
          Case{'i', 1, 30, 0, "z", 2}, Case{'i', 1, 5, 4, "", 0}, Case{'i', 1, 5, 4, "y", 5},
          Case{'i', 0, 7, 3, "q", 105}, Case{'f', 0, 2.5, 3, "x", 2.5f}, Case{'f', 1, 150, 0, "y", 10},
          Case{'f', 1, 150, 0, "w", 0}, Case{'f', 1, 7, 4, "x", 7}, Case{'f', 1, 10, 0, "x", 10.f / 15},
          Case{'d', 0, 45000, 0, "y", 45000}, Case{'d', 1, 45000, 3, "y", 3000}}) {
        float got = c.kind == 'i'   ? cvlen(c.direction, static_cast<int16_t>(c.value), c.scalemode, c.axis)
                    : c.kind == 'f' ? cvlenf(c.direction, static_cast<float>(c.value), c.scalemode, c.axis)
                                    : cvlend(c.direction, static_cast<int32_t>(c.value), c.scalemode, c.axis);
        EXPECT_FLOAT_EQ(got, c.expected) << c.kind << " " << c.direction << " " << c.value << " " << c.axis;
    }
    EXPECT_EQ(cvaxis("x"), 1.f);
    EXPECT_EQ(cvaxis("X"), 0.f);
    EXPECT_EQ(shadowtwips(12.5f), 12.5f);
}

// With 12 twips per pixel 9600 gives 800, so cvlen keeps no earlier value.
TEST(Lengths, CvlenReadsTheScreenAtEachCall) {
    forms::overrideTwipsPerPixel(12, 12);
    EXPECT_FLOAT_EQ(cvlen(1, 9600, 0, "x"), 800);
    EXPECT_FLOAT_EQ(cvlen(0, 10, 3, "y"), 120);
    EXPECT_FLOAT_EQ(cvlenf(1, 150, 0, "y"), 10); // always 15
    // Zeros end the override, and the result is 640 again.
    forms::overrideTwipsPerPixel(0, 0);
    EXPECT_FLOAT_EQ(cvlen(1, 9600, 0, "x"), 640);
}
