/*
 * Checks the labels, quotients and products of polynomial curves against values worked out by
 * hand, together with the overflow estimate, the memory fit and the logistic terms of the series
 * module. The fixture resets the model and fills the shared state directly, so the evaluators run
 * without the console entry. Message boxes and console questions are answered by scripts placed on
 * the runtime seams, and these have to be in place before the call that asks.
 */
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/series/ratfunc.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/series/SUITSZ.h"
#include "zelmcurvano/series/state.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/testsupport/pointsep.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <cmath>
#include <gtest/gtest.h>

namespace series {
namespace {

using Boxes = rt::Script<rt::MessageRequest, int16_t>;

class RatFunc : public testsupport::StateTest {
  protected:
    RatFunc() {
        model::reset();
        core::state().lang = "A";
        core::state().abortflag = "N";
    }
    // Curves given as (degree a, coefficients a, degree b, coefficients b),
    // with the coefficient tables sized as the entry sizes them.
    void curves(std::vector<std::tuple<int16_t, std::vector<float>, int16_t, std::vector<float>>> cs) {
        // Curve 1 is cs[0]; index 0 of the degree vectors stays 0 and is not a curve. The sizes
        // have to be set before the first coefnum or coefden call, because those check their
        // indices against them.
        auto& s = state();
        const int n = int(cs.size());
        core::state().nbcourbes = int16_t(n);
        s.degnum.assign(n + 1, 0);
        s.degden.assign(n + 1, 0);
        int ma = 0, mb = 0;
        for (int c = 1; c <= n; ++c) {
            s.degnum[c] = std::get<0>(cs[c - 1]);
            s.degden[c] = std::get<2>(cs[c - 1]);
            ma = std::max(ma, std::abs(int(s.degnum[c])));
            mb = std::max(mb, std::abs(int(s.degden[c])));
        }
        s.coefcurves = n + 1;
        s.numrows = ma + 1;
        s.denrows = mb + 1;
        s.coefnum.assign(size_t(s.numrows) * s.coefcurves, 0);
        s.coefden.assign(size_t(s.denrows) * s.coefcurves, 0);
        for (int c = 1; c <= n; ++c) {
            const auto& a = std::get<1>(cs[c - 1]);
            const auto& b = std::get<3>(cs[c - 1]);
            for (size_t k = 0; k < a.size(); ++k) coefnum(int(k), c) = a[k];
            for (size_t k = 0; k < b.size(); ++k) coefden(int(k), c) = b[k];
        }
        // Row 16383 stands for x = 0, so 32767 rows cover x from -16383 to 16383.
        s.xcentre = 16383;
        dimsums(32767);
    }
};

TEST_F(RatFunc, LabelsAndQuotients) {
    // In order: 1 - 3x^2, 2 + x and 1 + 2/x, each over 1, and then 0 over a first-degree
    // polynomial of zeros.
    curves({{2, {1, 0, -3}, 0, {1}}, {1, {2, 1}, 0, {1}}, {-1, {1, 2}, 0, {1}}, {0, {0}, 1, {0, 0}}});
    EXPECT_EQ(ratfunclabel(1), "-3 * (x^2)+1/(1)");
    EXPECT_EQ(ratfunclabel(2), "(x^1)+2/(1)");
    EXPECT_EQ(ratfunclabel(3), "1+2 * (x^-1)/(1)");
    EXPECT_EQ(ratfunclabel(4), "0/(0)") << "a polynomial of zeros reads 0";
    EXPECT_FLOAT_EQ(ratfunceval(2, 3), 5);
    EXPECT_TRUE(state().divzflag.isEmpty());
    // 1 + 2/0.5 is 5. The x of 0.5 rounds to 0, so the sums go to row 16383, which curve 3 has not
    // used yet.
    EXPECT_FLOAT_EQ(ratfunceval(3, 0.5f), 5);
    EXPECT_FLOAT_EQ(ratfunceval(1, 2), -11);
    EXPECT_EQ(state().coefnum.size(), size_t(3 * 5)) << "powers 0..2 for every curve";
}

TEST_F(RatFunc, DivisionByZeroAsksToSkipOrModify) {
    curves({{0, {1}, 1, {0, 1}}, {-1, {1, 2}, 0, {1}}});
    for (auto [button, flag] : {std::pair<int16_t, const char*>{rt::btnYes, "x"}, {rt::btnNo, "w"}}) {
        Boxes box(rt::messageSeam(), {{core::msg(294), button}});
        // The evaluation adds to its cells, so both are zeroed before each pass over the same
        // point.
        sumnum(16383, 1) = sumden(16383, 1) = 0;
        EXPECT_EQ(ratfunceval(1, 0), 0);
        EXPECT_EQ(state().divzflag, flag);
        EXPECT_TRUE(box.asked()[0].startsWith(core::msg(295) + ": courbe/curve : 1; point : 0. "));
    }
    // 1 + 2/x at 0 divides by zero too, instead of counting the term as 0.
    Boxes box(rt::messageSeam(), {{core::msg(294), rt::btnYes}});
    EXPECT_EQ(ratfunceval(2, 0), 0);
    EXPECT_EQ(state().divzflag, "x");
}

TEST_F(RatFunc, ProductOfTwoPolynomials) {
    curves({{1, {1, -1}, 1, {0, 3}}, {-2, {1, 0, 1}, 0, {1}}, {1, {0, 1e30f}, 1, {0, 1e30f}}});
    // (1 - 0.5) * (3 * 0.5) is 0.75, and below it (1 + 1/2^2) * 1 is 1.25. Each call takes a row
    // of its own, so its sums start at 0.
    EXPECT_FLOAT_EQ(polyeval(1, 5, 0.5), 0.75f);
    EXPECT_FLOAT_EQ(polyeval(2, 6, 2), 1.25f);
    try {
        polyeval(2, 7, 0);
        FAIL() << "a negative power at 0";
    } catch (const rt::Error& e) { EXPECT_EQ(e.number(), rt::errDivByZero); }
    try {
        // Each factor is about 1E+40 and the product about 1E+80. Both fit a double, so it is the
        // narrowing to single that raises the overflow.
        polyeval(3, 8, 1e10);
        FAIL() << "beyond single precision";
    } catch (const rt::Error& e) { EXPECT_EQ(e.number(), rt::errOverflow); }
}

TEST_F(RatFunc, OverflowEstimateOfTheVectorSeries) {
    const testsupport::PointSep point; // the texts below hold the point
    float f = 0;
    EXPECT_TRUE(ovfcheck(1, 200, 1, f));
    EXPECT_TRUE(ovfcheck(0, 200, 1, f));
    EXPECT_FALSE(ovfcheck(0.5f, 200, 1, f));
    // 0.5^200 is about 6.22E-61; the smallest single, about 1.40E-45, is 2.25E+15 times as large.
    EXPECT_EQ(rt::Format(f, QStringLiteral("Scientific")), "2.25E+15");
    EXPECT_FALSE(ovfcheck(2, 200, 1, f));
    // Beyond the single range the range check says "tobig": the factor is by how much.
    EXPECT_EQ(rt::Format(f, QStringLiteral("Scientific")), "4.72E+21");
    EXPECT_FALSE(ovfcheck(10, 32000, 1, f));
    EXPECT_EQ(f, 0) << "beyond doubles";
}

TEST_F(RatFunc, MemoryFitGrowsBackAfterHalving) {
    int16_t cycles = 100;
    int32_t points = 20000;
    EXPECT_EQ(memfit(cycles, points), 20000) << "fits at once, nothing asked";
    // Room for about a quarter of the cycles: C halves to 50, 25, then grows by tenths.
    state().memlimit = 3.0 * 20001 * 2 * 30 * 4;
    // The reply is a small c here and a capital C in the second run, and both have to lead to the
    // larger count.
    rt::Script<rt::ConsoleRequest, rt::ConsoleReply> con(rt::consoleSeam(),
                                                         {{QString(), rt::ConsoleReply::answer("c")}});
    Boxes box(rt::messageSeam(), {{core::msg(1030), 1}});
    EXPECT_EQ(memfit(cycles, points), 20000);
    EXPECT_EQ(core::state().nbcourbes, 29);
    EXPECT_TRUE(box.asked()[0].contains("29 ; 20000"));
    // A small count grows by at least one each try.
    state().memlimit = 3.0 * 20001 * 2 * 10 * 4;
    cycles = 12;
    rt::Script<rt::ConsoleRequest, rt::ConsoleReply> con2(rt::consoleSeam(),
                                                          {{QString(), rt::ConsoleReply::answer("C")}});
    Boxes box2(rt::messageSeam(), {{core::msg(1030), 1}});
    EXPECT_EQ(memfit(cycles, points), 20000);
    EXPECT_EQ(core::state().nbcourbes, 9);
}

TEST_F(RatFunc, LogisticTermsReachTheirClosedForms) {
    // r = 2.5 settles on 1 - 1/r; r = 3.2 alternates on its 2-cycle
    // ((r + 1) +- sqrt((r + 1)(r - 3))) / (2r).
    state().termrows = 501;
    state().termcurves = 2;
    state().terms.assign(501 * 2, 0);
    state().suitecurve = 1;
    for (float r : {2.5f, 3.2f}) {
        // Row 1 of column 1 holds the first term and is set anew for each ratio. suitelog is given
        // only the ratio and the index, so each result is stored before the next index is asked
        // for.
        state().terms[1 * 2 + 1] = 0.1;
        for (int p = 2; p <= 500; ++p) state().terms[p * 2 + 1] = suitelog(r, p);
        const double R = r;
        if (r == 2.5f) {
            EXPECT_NEAR(state().terms[200 * 2 + 1], 1 - 1 / R, 1e-6);
        } else {
            const double lo = ((R + 1) - std::sqrt((R + 1) * (R - 3))) / (2 * R);
            const double hi = ((R + 1) + std::sqrt((R + 1) * (R - 3))) / (2 * R);
            EXPECT_NEAR(lo, 0.5130445, 1e-6);
            EXPECT_NEAR(hi, 0.7994555, 1e-6);
            // On the 2-cycle two neighbouring terms hold the two values, but which comes first is
            // left open, so they are compared as minimum and maximum.
            const double a = state().terms[499 * 2 + 1], b = state().terms[500 * 2 + 1];
            EXPECT_NEAR(std::min(a, b), lo, 1e-6);
            EXPECT_NEAR(std::max(a, b), hi, 1e-6);
        }
    }
}

} // namespace
} // namespace series
