/*
 * Runs regtests and regforecast with scripted answers to their prompts and message boxes, then
 * checks the captured pages and the shared state. Each test first fills the tables and fits a
 * curve, because the tested functions only read those results. TestsTest supplies these steps, and
 * ForecastTest does them in its constructor so that regforecast can be called directly.
 */
#include "zelmcurvano/regression/REGRESSI.h"
#include "zelmcurvano/regression/significance.h"
#include "zelmcurvano/testsupport/regfixture.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/testsupport/pointsep.h"

#include <cmath>

using namespace regtest;
using regression::state;

namespace {

class TestsTest : public RegTest {
  protected:
    // Rows 1..rows of the Student and chi-square tables; row 10 holds R's
    // qt(0.975, 10), qchisq(0.025, 10), qchisq(0.975, 10).
    void tables(int rows) {
        auto& s = state();
        s.tabdims = {static_cast<int16_t>(rows), 1};
        // Rows other than 10 hold round filler values, so a test with other degrees of freedom can
        // check texts and exact cases but not real bounds.
        s.studtab.dim(rows, 2);
        s.chi2tab.dim(rows, 3);
        for (int d = 1; d <= rows; ++d)
            s.studtab.at(d, 2) = 2, s.chi2tab.at(d, 2) = 1, s.chi2tab.at(d, 3) = 20;
        if (rows >= 10)
            s.studtab.at(10, 2) = 2.228139f, s.chi2tab.at(10, 2) = 3.246973f, s.chi2tab.at(10, 3) = 20.48318f;
    }
    // Loads the points and runs the fit. The message script is local, so it ends with the fit and
    // the test can then set up its own.
    void fit(const std::vector<double>& x, const std::vector<double>& y) {
        points(x, y);
        Msgs box(rt::messageSeam(), {{QString(), 1}});
        regression::calculs();
    }
    static double value(const QStringList& page, const QString& start) {
        for (const QString& l : page)
            if (l.startsWith(start)) return l.mid(start.size()).trimmed().toDouble();
        ADD_FAILURE() << "no line " << start.toStdString();
        return NAN;
    }
};

// Twelve points: df 10 and the table rows of 10 degrees of freedom; the
// bounds agree with R's confint() within the 4 decimals printed.
TEST_F(TestsTest, BoundsAtTenDegreesOfFreedom) {
    const testsupport::PointSep point; // the texts below hold the point
    tables(20);
    fit({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
        {2.1, 3.9, 6.2, 7.8, 10.1, 12.2, 13.8, 16.1, 18.0, 19.7, 22.3, 23.9});
    Prompts p(rt::promptSeam(), {{QStringLiteral("admitted error rate"), typed("10")}});
    // Declining the first question of the forecasts ends the run, which leaves the page of the
    // tests as the only one.
    Msgs m(rt::messageSeam(), {{QStringLiteral("hypothesis outside the sample"), rt::btnNo}});
    regression::regtests();
    ASSERT_EQ(pages.size(), 1u);
    const QStringList& page = pages[0];
    auto& s = state();
    // Exact equality holds because the value is copied from the table in single precision, without
    // arithmetic.
    EXPECT_EQ(s.tstud, 2.228139f);
    const double d = s.sxx, wa = 2.228139f * s.regs / std::sqrt(d);
    // Half a unit of the fourth decimal, the most that rounding to the printed text can move a
    // bound.
    EXPECT_NEAR(value(page, QStringLiteral("minimal value of 'a':")), s.rega - wa, 5e-5);
    EXPECT_NEAR(value(page, QStringLiteral("maximal value of 'a' :")), s.rega + wa, 5e-5);
    EXPECT_NEAR(value(page, QStringLiteral("minimal variance of incertitude factor :")),
                s.regs * s.regs * 10 / 20.48318f, 5e-5);
    EXPECT_TRUE(page.contains(QStringLiteral("T must be compared to 't' : 2.228139")));
    EXPECT_TRUE(page.contains(
        QStringLiteral("The value of coefficient 'a' printed above can be considered significant")));
    // The heading comes first, so the text printed before the question about the tables was
    // cleared from the picture.
    EXPECT_EQ(page.first(), QStringLiteral("at the error level of : 5 % in the function y=ax+b"));
}

TEST_F(TestsTest, ExactLineMakesTheTestsImpossible) {
    const testsupport::PointSep point; // the texts below hold the point
    tables(20);
    // The points lie on y = 2x + 1, so the residual error is zero. Both verdicts are impossible
    // and the bounds of a close on 2, printed as "2." by the "0.####" format.
    fit({1, 2, 3, 4}, {3, 5, 7, 9});
    Prompts p(rt::promptSeam(), {{QString(), typed("5")}});
    Msgs m(rt::messageSeam(), {{QString(), rt::btnNo}});
    regression::regtests();
    const QStringList& page = pages.at(0);
    EXPECT_TRUE(page.contains(QStringLiteral("signification test for 'a' impossible")));
    EXPECT_TRUE(page.contains(QStringLiteral("constant term 'b' signification : undefined")));
    EXPECT_TRUE(page.contains(QStringLiteral("Signification test of constant 'b' impossible")));
    EXPECT_TRUE(page.contains(QStringLiteral("minimal value of 'a': 2.")));
}

// Beyond the loaded rows: one warning, then "n/a" and no verdict; never a
// former test's t.
TEST_F(TestsTest, DegreesBeyondTheTablesShowNotAvailable) {
    // Ten points give 8 degrees of freedom, past the 5 rows loaded.
    tables(5);
    // A value left in the state as if by an earlier test; the page must show "n/a" in its place.
    state().tstud = 9.5f;
    fit({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 3, 2, 5, 4, 6, 8, 7, 9, 10});
    Prompts p(rt::promptSeam(), {{QString(), typed("5")}});
    // Yes carries on to the page without table values; another answer would leave before it is
    // shown.
    Msgs m(rt::messageSeam(), {{QStringLiteral("an overflow has occured"), rt::btnYes}});
    regression::regtests();
    const QStringList& page = pages.at(0);
    EXPECT_TRUE(page.contains(QStringLiteral("minimal value of 'a': n/a")));
    EXPECT_TRUE(page.contains(QStringLiteral("T must be compared to 't' : n/a")));
    // The phrase ends the verdicts on a and on b alike, so the loop covers both.
    for (const QString& l : page)
        EXPECT_FALSE(l.contains(QStringLiteral("considered significant"))) << l.toStdString();
}

TEST_F(TestsTest, EmptyLevelThenNoAbandons) {
    tables(20);
    fit({1, 2, 3, 4}, {1, 3, 2, 5});
    const int32_t before = core::state().cmdcount;
    // The empty level brings up the question, and No to it must leave three traces: no page, the
    // abort flag and one more command counted.
    Prompts p(rt::promptSeam(), {{QString(), typed("")}});
    Msgs m(rt::messageSeam(), {{QStringLiteral("do you want to reenter the datum"), rt::btnNo}});
    regression::regtests();
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_EQ(core::state().cmdcount, before + 1);
}

TEST_F(TestsTest, ClosedWindowSkipsTheForecasts) {
    tables(20);
    fit({1, 2, 3, 4}, {1, 3, 2, 5});
    // The page is closed instead of confirmed. No message box is scripted, as the questions of
    // regforecast must not be reached.
    onpage = {QStringLiteral("close")};
    Prompts p(rt::promptSeam(), {{QString(), typed("5")}});
    regression::regtests();
    EXPECT_EQ(pages.size(), 1u);
}

class ForecastTest : public TestsTest {
  protected:
    // The fit has 10 degrees of freedom. tstud is set by hand because regtests, which normally
    // stores it, is not run here.
    ForecastTest() {
        tables(20);
        fit({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
            {2.1, 3.9, 6.2, 7.8, 10.1, 12.2, 13.8, 16.1, 18.0, 19.7, 22.3, 23.9});
        state().tstud = 2.228139f;
    }
};

// R: predict(fit, data.frame(x = xbar), interval = "prediction"/"confidence").
TEST_F(ForecastTest, PointAndMeanIntervalsAtTheMean) {
    const testsupport::PointSep point; // the texts below hold the point
    Msgs m(rt::messageSeam(), {{QStringLiteral("hypothesis outside"), rt::btnYes},
                               {QStringLiteral("other tests or forecasts"), rt::btnNo},
                               {QStringLiteral("this finishes the analyse"), 1}});
    Prompts p(rt::promptSeam(), {{QStringLiteral("ponctual forecast"), typed("2")},
                                 {QStringLiteral("Enter the number of data"), typed("1")},
                                 {QStringLiteral("value ; 1 datum x for forecast"), typed("6.5")}});
    const int32_t before = core::state().cmdcount;
    regression::regforecast();
    auto& s = state();
    // 6.5 is the mean of x from 1 to 12, so the term for the distance from the mean vanishes. What
    // remains is sqrt(1 + 1 / 12) = 1.041 for a point and sqrt(1 / 12) = 0.289 for the mean, each
    // times t and regs.
    const double yhat = s.regb + s.rega * 6.5, t = 2.228139f;
    EXPECT_NEAR(s.fcpoint[1], yhat, 1e-12);
    EXPECT_NEAR(s.fcmax[1] - yhat, t * s.regs * std::sqrt(1 + 1.0 / 12), 1e-12);
    EXPECT_NEAR(s.fcmeanmax[1] - yhat, t * s.regs * std::sqrt(1.0 / 12), 1e-12);
    ASSERT_EQ(pages.size(), 1u);
    // One forecast value takes six lines; the paging test below counts in the same unit.
    EXPECT_EQ(pages[0].size(), 6);
    EXPECT_EQ(pages[0][0], QStringLiteral("evaluated value : 6.5"));
    EXPECT_EQ(core::state().cmdcount, before + 1);
}

// A large x typed with either mark is forecast where it was typed: single
// precision would move 100000010.5 to 100000008, farther than the interval.
TEST_F(ForecastTest, LargeTypedXKeepsItsDigits) {
    for (const char* x : {"100000010.5", "100000010,5"}) {
        SCOPED_TRACE(x);
        // The captured pages pile up over the loop, and the count below is for one pass.
        pages.clear();
        Msgs m(rt::messageSeam(), {{QStringLiteral("hypothesis outside"), rt::btnYes},
                                   {QStringLiteral("other tests or forecasts"), rt::btnNo},
                                   {QStringLiteral("this finishes the analyse"), 1}});
        Prompts p(rt::promptSeam(), {{QStringLiteral("ponctual forecast"), typed("1")},
                                     {QStringLiteral("Enter the number of data"), typed("1")},
                                     {QStringLiteral("value ; 1 datum x for forecast"), typed(x)}});
        regression::regforecast();
        auto& s = state();
        // The forecast is near 2e8, so the tolerance is about 0.2. An x moved by 2.5 would shift
        // the result by about 5 and fail.
        EXPECT_NEAR(s.fcpoint[1], s.regb + s.rega * 100000010.5, 1e-9 * std::fabs(s.fcpoint[1]));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0][0], QStringLiteral("evaluated value : ") + rt::CStr(100000010.5));
    }
}

TEST_F(ForecastTest, KindAnswers) {
    // A leading space, a leading zero and 4 are invalid; Yes takes kind 1.
    for (const char* bad : {" 1", "01", "4"}) {
        SCOPED_TRACE(bad);
        pages.clear();
        Msgs m(rt::messageSeam(),
               {{QStringLiteral("hypothesis"), rt::btnYes},
                {QStringLiteral("invalid entry, do you want to continue with the default"), rt::btnYes},
                {QStringLiteral("other tests"), rt::btnNo},
                {QString(), 1}});
        // The bad kind is followed directly by the count and the x value, since Yes to the default
        // must not ask for the kind again.
        Prompts p(rt::promptSeam(),
                  {{QString(), typed(bad)}, {QString(), typed("1")}, {QString(), typed("3")}});
        regression::regforecast();
        EXPECT_EQ(pages.size(), 1u);
    }
}

TEST_F(ForecastTest, CountsAreChecked) {
    // Zero, one more than a signed 16-bit integer holds, a fraction and a word: each must bring up
    // the "incorrect value" question, and No ends the run.
    for (const char* bad : {"0", "32768", "2.5", "abc"}) {
        SCOPED_TRACE(bad);
        Msgs m(rt::messageSeam(),
               {{QStringLiteral("hypothesis"), rt::btnYes}, {QStringLiteral("incorrect value"), rt::btnNo}});
        Prompts p(rt::promptSeam(), {{QString(), typed("1")}, {QString(), typed(bad)}});
        regression::regforecast();
    }
}

// Five values: four to a page, the fifth on a fresh one.
TEST_F(ForecastTest, PagesHoldFourValues) {
    Msgs m(rt::messageSeam(),
           {{QString(), rt::btnYes}, {QStringLiteral("other tests"), rt::btnNo}, {QString(), 1}});
    Prompts p(rt::promptSeam(), {{QString(), typed("1")},
                                 {QString(), typed("5")},
                                 {QString(), typed("1")},
                                 {QString(), typed("2")},
                                 {QString(), typed("3")},
                                 {QString(), typed("4")},
                                 {QString(), typed("5")}});
    regression::regforecast();
    // The page is captured after each value, so it grows before it is renewed: the fourth capture
    // holds 4 * 6 = 24 lines, the fifth only its own 6.
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(pages[3].size(), 24);
    EXPECT_EQ(pages[4].size(), 6);
}

TEST_F(ForecastTest, CouplesOnTheBoundBelong) {
    auto& s = state();
    const double x = 3, yhat = s.regb + s.rega * x;
    // The half-width for a single point at x = 3: (3 - 6.5) squared is 12.25, over 143, so the
    // root is sqrt(1.169) = 1.081.
    const double p = 2.228139f * s.regs * std::sqrt(1 + 1.0 / 12 + (x - 6.5) * (x - 6.5) / s.sxx);
    // The lower bound in single precision, which must still count as inside.
    const float lo = static_cast<float>(yhat - p);
    // Nine significant digits bring a single-precision number back unchanged from its text, so the
    // typed y is exactly lo. The other y lies two half-widths above the line, clearly outside.
    const QByteArray inside = QByteArray::number(lo, 'g', 9),
                     outside = QByteArray::number(yhat + 2 * p, 'g', 9);
    Msgs m(rt::messageSeam(),
           {{QString(), rt::btnYes}, {QStringLiteral("other tests"), rt::btnNo}, {QString(), 1}});
    Prompts pr(rt::promptSeam(), {{QString(), typed("3")},
                                  {QString(), typed("2")},
                                  {QStringLiteral("value ; 1 datum x tested"), typed("3")},
                                  {QStringLiteral("datum y tested"), typed(inside.constData())},
                                  {QString(), typed("3")},
                                  {QString(), typed(outside.constData())}});
    regression::regforecast();
    // Each couple has a page of its own, with the result in its last line.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].last().endsWith(QStringLiteral("matches with the studied series")))
        << pages[0].last().toStdString();
    EXPECT_TRUE(pages[1].last().endsWith(QStringLiteral("doesn't match with the studied series")));
}

} // namespace
