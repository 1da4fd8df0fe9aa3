/*
 * Pins the rounding and the error limits of the conversions and checked arithmetic, with cases
 * just inside and just outside the ranges.
 */
#include "runtime/errors.h"
#include "runtime/vbmath.h"

#include <gtest/gtest.h>

// That 0.5, 1.5 and 2.5 give 0, 2 and 2 tells halves-to-even from rounding away from zero, which
// would give 1, 2 and 3.
TEST(CInt, RoundsHalvesToEvenWithinRange) {
    struct Case {
        double in;
        int16_t out;
    } cases[] = {{0.5, 0},         {1.5, 2},          {2.5, 2},           {-0.5, 0},
                 {-1.5, -2},       {-2.5, -2},        {2.4999, 2},        {2.5001, 3},
                 {32767.0, 32767}, {32767.49, 32767}, {-32768.0, -32768}, {-32768.5, -32768}};
    for (const auto& c : cases) EXPECT_EQ(rt::CInt(c.in), c.out) << c.in;
}

TEST(CInt, OverflowIsError6) {
    for (double v : {32767.5, 32768.0, -32768.51, -40000.0, 1e300}) {
        try {
            rt::CInt(v);
            ADD_FAILURE() << "no overflow for " << v;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), 6);
            EXPECT_EQ(e.description(), "Overflow");
        }
    }
}

TEST(CLng, RoundsAndOverflows) {
    EXPECT_EQ(rt::CLng(2147483647.4), 2147483647);
    // The tie lies between -2147483648 and -2147483649; the even one is the lowest Long, so it
    // fits.
    EXPECT_EQ(rt::CLng(-2147483648.5), -2147483648);
    EXPECT_EQ(rt::CLng(3.5), 4);
    EXPECT_EQ(rt::CLng(4.5), 4);
    EXPECT_THROW(rt::CLng(2147483647.5), rt::Error);
}

TEST(CheckedArithmetic, RaisesTheRunTimeErrors) {
    // Gives the number of the error that f raises, or 0 when f returns normally.
    auto err = [](auto f) {
        try {
            f();
        } catch (const rt::Error& e) { return e.number(); }
        return 0;
    };
    EXPECT_EQ(rt::Div(3, 4), 0.75);
    EXPECT_EQ(err([] { rt::Div(1, 0); }), rt::errDivByZero);
    EXPECT_EQ(err([] { rt::Div(0, 0); }), rt::errOverflow);
    EXPECT_EQ(err([] { rt::Div(1e300, 1e-300); }), rt::errOverflow);
    EXPECT_EQ(err([] { rt::DivSng(1e30, 1e-30); }), rt::errOverflow); // fits a Double, not a Single
    // The product is exactly the lowest Integer; 200 * 200 below is 40000 and too large.
    EXPECT_EQ(rt::MulInt(-256, 128), -32768);
    EXPECT_EQ(err([] { rt::MulInt(200, 200); }), rt::errOverflow);
    EXPECT_EQ(err([] { rt::Log(0); }), rt::errInvalidCall);
    EXPECT_EQ(err([] { rt::Log(-1); }), rt::errInvalidCall);
    // e to the power 710 is about 2.2e308, past the largest Double of about 1.8e308.
    EXPECT_EQ(err([] { rt::Exp(710); }), rt::errOverflow);
    EXPECT_DOUBLE_EQ(rt::Exp(rt::Log(5)), 5);
}
