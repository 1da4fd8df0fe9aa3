/*
 * Checks the least-squares fit against published reference results and against the inputs that
 * leave no line, no residual or no correlation. A test loads points into the regression block,
 * scripts the message boxes it expects with their replies, runs calculs and then reads the block
 * and the box text. Some tests put a marker value in a field first, to prove that a path leaves it
 * alone.
 */
#include "zelmcurvano/model/regsums.h"
#include "zelmcurvano/regression/REGRESSI.h"
#include "zelmcurvano/testsupport/pointsep.h"
#include "zelmcurvano/testsupport/regfixture.h"

#include <cmath>

using namespace regtest;
using regression::state;

namespace {

class FitTest : public RegTest {};

// The tolerance is relative to want, so a want of 0 would accept nothing but an exact 0; expected
// zeros are compared with EXPECT_EQ instead.
void rel(double got, double want, double tol, const char* what) {
    EXPECT_LE(std::fabs(got - want), tol * std::fabs(want)) << what << " got " << got << " want " << want;
}

// NIST's certified values for Norris (y on x), typed from the certificate.
TEST_F(FitTest, NorrisReference) {
    const testsupport::PointSep point; // the texts below hold the point
    const auto cols = columns(QStringLiteral("norris.dat"));
    ASSERT_EQ(cols.size(), 2u);
    // The file holds y in its first column and x in its second, hence the swapped order.
    points(cols[1], cols[0]);
    Msgs box(rt::messageSeam(),
             {{QStringLiteral("Statistical results : curve1 / 1 ;curve number of points :36"), 1}});
    regression::calculs();
    auto& s = state();
    rel(s.rega, 1.00211681802045, 1e-13, "B1");
    rel(s.regb, -0.262323073774029, 1e-12, "B0");
    rel(s.regs, 0.884796396144373, 1e-13, "s");
    rel(s.sxy * s.sxy / s.sxx, 4255954.13232369, 1e-13, "regression SS");
    // Looser than the other checks: about 26.6 is left from subtracting two numbers near 4.26
    // million, which costs some five digits. calculs avoids this by summing the residuals
    // themselves.
    rel(s.syy - s.sxy * s.sxy / s.sxx, 26.6173985294224, 1e-10, "residual SS");
    rel(regression::calcr() * regression::calcr(), 0.999993745883712, 1e-13, "R squared");
    EXPECT_TRUE(s.regna.isEmpty());
    // The fitted values are the line's.
    EXPECT_DOUBLE_EQ(s.regfit[36], 0.5 * s.rega + s.regb);
    const QString text = box.requests().at(0).text;
    EXPECT_TRUE(text.contains(QStringLiteral("Sum of residual squares= 26.617"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Estimator of perturbation= 0.885"))) << text.toStdString();
}

// R's lm(dist ~ speed, cars): 3.932409, -17.579095, s 15.38.
TEST_F(FitTest, CarsReference) {
    const std::vector<double> x = {4,  4,  7,  7,  8,  9,  10, 10, 10, 11, 11, 12, 12, 12, 12, 13, 13,
                                   13, 13, 14, 14, 14, 14, 15, 15, 15, 16, 16, 17, 17, 17, 18, 18, 18,
                                   18, 19, 19, 19, 20, 20, 20, 20, 20, 22, 23, 24, 24, 24, 24, 25};
    const std::vector<double> y = {2,  10, 4,  22, 16, 10, 18, 26, 34, 17, 28, 14, 20, 24, 28,  26, 34,
                                   34, 46, 26, 36, 60, 80, 20, 26, 54, 32, 40, 32, 40, 50, 42,  56, 76,
                                   84, 36, 46, 68, 32, 48, 52, 56, 64, 66, 54, 70, 92, 93, 120, 85};
    points(x, y);
    Msgs box(rt::messageSeam(), {{QString(), 1}});
    regression::calculs();
    rel(state().rega, 3.9324087591240877, 1e-13, "slope");
    rel(state().regb, -17.579094890510948, 1e-13, "intercept");
    rel(state().regs, 15.379586748819907, 1e-13, "s");
    // R's summary: standard error of the intercept 6.7584402, T of the slope 9.464.
    rel(state().regsb, 6.758440169379235, 1e-12, "se b");
    rel(state().regta, 9.463989990298375, 1e-12, "T a");
}

TEST_F(FitTest, ExactLineHasNoResidual) {
    // Points of y = 2x + 1. Shifted by (1, 3) they give hx 6, hxx 14, hy 12, hxy 28, so sxx = 14 -
    // 36 / 4 = 5, sxy = 28 - 72 / 4 = 10 and the slope is 2.
    points({1, 2, 3, 4}, {3, 5, 7, 9});
    Msgs box(rt::messageSeam(), {{QStringLiteral("Statistical results"), 1}});
    regression::calculs();
    EXPECT_DOUBLE_EQ(state().rega, 2);
    EXPECT_DOUBLE_EQ(state().regb, 1);
    EXPECT_EQ(state().regs, 0);
    // T would be a division by a zero standard error; the guard in calculs turns it into 0.
    EXPECT_EQ(state().regta, 0);
    EXPECT_TRUE(box.requests().at(0).text.contains(QStringLiteral("Sum of residual squares= 0")));
}

// The raw-sum slope cancels for x far from 0 against its spread.
TEST_F(FitTest, FarFromZeroKeepsTheSlope) {
    std::vector<double> x, y;
    // Squares of x are near 2.9e18, beyond the 9e15 or so up to which a double holds each whole
    // number, so sums of raw squares could not resolve a spread of 5.
    for (int i = 0; i < 6; ++i) x.push_back(1.7e9 + i), y.push_back(3 * (1.7e9 + i) + 1);
    points(x, y);
    Msgs box(rt::messageSeam(), {{QString(), 1}});
    regression::calculs();
    EXPECT_NEAR(state().rega, 3.0, 1e-9);
    EXPECT_NEAR(regression::calca(model::regsums().sumx, model::regsums().sumy, 6, state().sumxy), 3.0, 1e-9);
    EXPECT_NEAR(state().regfit[6], 3 * (1.7e9 + 5) + 1, 1e-3);
    // The intercept is the difference of two numbers near 5.1e9, where neighbouring doubles lie
    // about 1e-6 apart, hence the wide tolerance.
    EXPECT_NEAR(regression::calcb(model::regsums().sumx, model::regsums().sumy, 6), 1, 1e-3);
}

TEST_F(FitTest, EqualAbscissaeLeaveTheLineUndetermined) {
    const testsupport::PointSep point; // the texts below hold the point
    points({5, 5, 5}, {1, 2, 4});
    // A marker: without a slope calculs must not write regb, so the 7 has to survive.
    state().regb = 7;
    Msgs box(rt::messageSeam(), {{QStringLiteral("Statistical results"), 1}});
    regression::calculs();
    EXPECT_EQ(state().regna, QStringLiteral("n/a"));
    EXPECT_EQ(state().rega, 0);
    EXPECT_EQ(state().regb, 7);
    EXPECT_EQ(state().regsb, 0);
    EXPECT_TRUE(box.requests().at(0).text.endsWith(QStringLiteral("covariance x,y= 0.")))
        << box.requests().at(0).text.toStdString();
    Msgs m(rt::messageSeam(), {{QStringLiteral("Adjustment straight line undeterminate ! curve 1/1"), 1}});
    // The zeros passed do not matter: calca looks at the block's sxx, which calculs left at 0.
    EXPECT_EQ(regression::calca(0, 0, 3, 0), 0);
}

TEST_F(FitTest, AllZeroAbscissaeStopTheCurve) {
    points({0, 0, 0}, {1, 2, 3});
    // A marker for the slope: the step that computes it must be skipped once x is found to be zero
    // throughout.
    state().rega = 9;
    const int32_t before = core::state().cmdcount;
    Msgs m(rt::messageSeam(), {{QStringLiteral("data error: the program cannot go on"), 1}});
    regression::calculs();
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_EQ(core::state().cmdcount, before + 1);
    EXPECT_EQ(state().rega, 9);
    // The raw sums are stored before the all-zero check, so 1 + 2 + 3 is there although the fit
    // stopped.
    EXPECT_EQ(model::regsums().sumy, 6);
}

// Two points divide by zero in s: the error question, and Yes goes on.
TEST_F(FitTest, TwoPointsAskTheErrorQuestion) {
    // The slope (3 - 1) / (2 - 1) = 2 is stored a step before n - 2 = 0 raises the error, so it
    // outlives the failure, and Yes leads on to the result box.
    points({1, 2}, {1, 3});
    Msgs m(rt::messageSeam(),
           {{QStringLiteral("Attempt to resume ?"), rt::btnYes}, {QStringLiteral("Statistical"), 1}});
    regression::calculs();
    EXPECT_DOUBLE_EQ(state().rega, 2);
}

TEST_F(FitTest, FlatOrdinatesGiveNoCorrelation) {
    // Equal ordinates make syy 0; calcr then answers 0 where the formula would be 0 / 0.
    points({1, 2, 3}, {4, 4, 4});
    Msgs box(rt::messageSeam(), {{QString(), 1}});
    regression::calculs();
    EXPECT_EQ(regression::calcr(), 0);
}

} // namespace
