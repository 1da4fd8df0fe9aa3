// The decomposition and the report worked out by hand from small series.
#include "zelmcurvano/testsupport/desfixture.h"

#include <cmath>
#include <numeric>

using namespace destest;
using deseason::state;

namespace {

const QString crlf = QStringLiteral("\r\n");

// Adds a bump that repeats every 5 elements to a rising line: 10, 17, 24, 16, 23, 15 and so on.
// Since 5 shares no factor with 4, 12 or 52, the bump never settles into the season pattern.
std::vector<double> ramp(int n, double first = 10) {
    std::vector<double> v;
    for (int k = 0; k < n; ++k) v.push_back(first + k + 3 * ((k * 7) % 5));
    return v;
}

// R's decompose in plain loops: the centred averages, each season's mean of
// the differences present, less the mean of those means.
std::vector<double> rfigure(const std::vector<double>& x, int p) {
    // An independent reference for the components. It centres on the mean of the season means,
    // which equals the program's mean over all differences only if each season has equally many.
    // Use it with an even p and at least two whole years; a season without differences would
    // divide by 0.
    const int n = static_cast<int>(x.size()), h = p / 2;
    std::vector<double> sum(p + 1, 0), cnt(p + 1, 0);
    for (int k = h + 1; k <= n - h; ++k) {
        // x counts from 0 while k counts from 1, hence the extra - 1. The two ends weigh one half,
        // the inner values 1.
        double m = 0.5 * x[k - h - 1] + 0.5 * x[k + h - 1];
        for (int j = k - h + 1; j <= k + h - 1; ++j) m += x[j - 1];
        const int s = (k - 1) % p + 1;
        sum[s] += x[k - 1] - m / p, cnt[s] += 1;
    }
    std::vector<double> fig(p + 1, 0);
    double mean = 0;
    for (int s = 1; s <= p; ++s) fig[s] = sum[s] / cnt[s], mean += fig[s] / p;
    for (int s = 1; s <= p; ++s) fig[s] -= mean;
    return fig;
}

class Decompose : public DesTest {};

// Series shorter than two years leave some seasons without a centred average. For each one the
// test checks the mark, the number of terms, the component and the notes in the text. With 6
// values and p = 4, only elements 3 and 4 have averages, so seasons 1 and 2 fall back, on 3 and 4
// terms.
TEST_F(Decompose, ShortSeriesTakeTheFallbackForSeasonsWithoutDifferences) {
    struct Case {
        int n, p;
        std::vector<int> marked, terms;
    };
    // 20 months: averages at 7..14, so seasons 3..6 have none; N = P + 2.
    for (const Case& c :
         {Case{20, 12, {3, 4, 5, 6}, {9, 10, 11, 12}}, Case{6, 4, {1, 2}, {3, 4}},
          Case{14, 12, {1, 2, 3, 4, 5, 6, 9, 10, 11, 12}, {7, 8, 9, 10, 11, 12, 12, 11, 10, 9}}}) {
        SCOPED_TRACE(c.n);
        const std::vector<double> v = ramp(c.n);
        // Loads the values and the period into the shared state that makereport reads.
        series(v, c.p);
        const deseason::Report r = deseason::makereport();
        auto& s = state();
        std::vector<int> marked;
        for (int k = 1; k <= c.p; ++k)
            if (s.marqsais[size_t(k)] == QLatin1String("n")) marked.push_back(k);
        EXPECT_EQ(marked, c.marked);
        for (size_t i = 0; i < c.marked.size(); ++i) {
            const int season = c.marked[i];
            EXPECT_EQ(s.nbtermes[size_t(season)], c.terms[i]) << season;
            // The plain mean of the values present around the season.
            double sum = 0;
            int terms = 0;
            // Same cut window as the fallback, written with its end at season + p / 2, which
            // matches because every p here is even.
            for (int t = season - c.p / 2; t <= season + c.p / 2; ++t)
                if (t >= 1 && t <= c.n) sum += v[size_t(t - 1)], ++terms;
            EXPECT_DOUBLE_EQ(s.compsais[size_t(season)], v[size_t(season - 1)] - sum / terms);
        }
        // Marked seasons say so on their season line and on every value line.
        const QString first = QString::number(c.marked[0]);
        // The unit word is "month" only for the 12-period cases, so the check is waived for p = 4.
        EXPECT_TRUE(r.text.contains(QStringLiteral("month  ") + first) || c.p == 4);
        EXPECT_TRUE(r.text.contains(QStringLiteral("     ") +
                                    QStringLiteral("  calcul sur moins d'un an faute de données") + crlf));
        // The spaces after the number are part of the match; without them season 1 would also be
        // found in 10, 11 or 12.
        EXPECT_TRUE(r.text.contains(QStringLiteral("  périod  ") + first + QStringLiteral("    ")));
        EXPECT_TRUE(r.text.contains(QStringLiteral("      mobil mean on :  ") + QString::number(c.terms[0]) +
                                    QStringLiteral(" periods") + crlf));
    }
}

TEST_F(Decompose, AZeroDifferenceCountsLikeAnyOther) {
    // Element 3's centred average is (1 + 4 + 5 + 6 + 4) / 4 = 5, its value:
    // a difference of exactly 0 in season 3, year 1.
    const std::vector<double> v = {2, 4, 5, 6, 8, 3, 7, 9, 4, 6, 8, 5};
    series(v, 4);
    deseason::makereport();
    const std::vector<double> fig = rfigure(v, 4);
    // Three whole years give each season two differences, so the reference applies and the two
    // means agree up to rounding.
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(state().compsais[size_t(k)], fig[size_t(k)], 1e-12) << k;
    // Season 3 has differences at elements 3 and 7; element 11 lies beyond the last average at 10.
    // Were the zero at element 3 left out, the count would be 1 and the season's mean twice as
    // large.
    EXPECT_EQ(state().nbans[3], 2);
}

TEST_F(Decompose, WholeYearsMatchTheTextbookFigure) {
    // One quarterly, one monthly and one weekly length, each over three whole years, so no season
    // needs the fallback and every mark must be empty.
    for (int p : {4, 12, 52}) {
        SCOPED_TRACE(p);
        std::vector<double> v;
        for (int k = 0; k < 3 * p; ++k)
            v.push_back(50 + 0.5 * k + 10 * std::sin(6.283185307179586 * k / p) + (k % 3));
        series(v, p);
        deseason::makereport();
        const std::vector<double> fig = rfigure(v, p);
        for (int k = 1; k <= p; ++k) {
            EXPECT_NEAR(state().compsais[size_t(k)], fig[size_t(k)], 1e-9);
            EXPECT_TRUE(state().marqsais[size_t(k)].isEmpty());
        }
        // Each value must have lost exactly the component of its own season, which also checks
        // that makereport cycles the season number correctly over the years.
        for (int k = 1; k <= 3 * p; ++k)
            EXPECT_NEAR(state().valdesais[size_t(k)], v[size_t(k - 1)] - fig[size_t((k - 1) % p + 1)], 1e-9);
    }
}

TEST_F(Decompose, YearlyExtremesAndTheLargestValue) {
    // The years are {3, -1, 7, 2}, {5, 9, 1, 4} and {8, -6}. The leading 0 in the expected vectors
    // is the unused element 0.
    series({3, -1, 7, 2, 5, 9, 1, 4, 8, -6}, 4); // a partial last year of 2 values
    EXPECT_EQ(deseason::yearextremes(), 9);
    auto& s = state();
    EXPECT_EQ(s.anmin, (std::vector<double>{0, -1, 1, -6}));
    EXPECT_EQ(s.anmax, (std::vector<double>{0, 7, 9, 8}));
    series({-3, -1, 0, -2, -5, -9}, 4);
    EXPECT_EQ(deseason::yearextremes(), 0); // never below 0
}

// Rebuilds the complete text line by line in both languages. With 24 months every season has
// exactly one difference, from elements 7 to 18, so no line carries the note about a shorter
// average.
TEST_F(Decompose, ReportOfTwentyFourMonthsInFrenchAndEnglish) {
    const std::vector<double> v = ramp(24, 100);
    for (const char* lang : {"F", "A"}) {
        SCOPED_TRACE(lang);
        // Has to be set before makereport, which puts the words of the current language into the
        // text as it builds it.
        core::state().lang = QString::fromLatin1(lang);
        const bool fr = core::state().lang == QLatin1String("F");
        series(v, 12);
        const deseason::Report r = deseason::makereport();
        const auto& s = state();
        QStringList want;
        for (int k = 1; k <= 12; ++k)
            want << QStringLiteral("n° de ") + (fr ? QStringLiteral("mois") : QStringLiteral("month")) +
                        QStringLiteral("  ") + QString::number(k) + QStringLiteral("     ") +
                        (fr ? QStringLiteral("composante saisonnière")
                            : QStringLiteral("seasonnal component")) +
                        QStringLiteral("   ") + rt::Format(s.compsais[size_t(k)], QStringLiteral("0.000"));
        // Entries 0 to 11 are the seasons, 12 and 13 are blank, 14 is the heading, 15 the method,
        // 16 blank, and the values start at 17. The page checks below rely on these positions.
        want << QString() << QString()
             << (fr ? QStringLiteral("VALEURS DESAISONNALISEES :") : QStringLiteral("DESAISONNED VALUES :"))
             << (fr ? QStringLiteral(
                          "Méthode de la moyenne mobile sur :  13 périodes sauf information contraire")
                    : QStringLiteral("Method of mobil mean on :  13 periods unless otherwise mentionned"))
             << QString();
        for (int k = 1; k <= 24; ++k)
            want << (fr ? QStringLiteral("donnée  ") : QStringLiteral("datum  ")) + QString::number(k) +
                        (fr ? QStringLiteral("  période  ") : QStringLiteral("  périod  ")) +
                        QString::number((k - 1) % 12 + 1) + QStringLiteral("    ") +
                        rt::Format(s.valdesais[size_t(k)], QStringLiteral("0.000")) + QStringLiteral("     ");
        // The text ends with a line break, so split yields one last empty piece.
        want << QString();
        EXPECT_EQ(r.text.split(crlf), want);
        ASSERT_EQ(r.pages.size(), 4u);
        EXPECT_EQ(r.pages[1], r.text.section(crlf, 0, 11) + crlf);
        EXPECT_TRUE(r.pages[2].isEmpty());
        EXPECT_TRUE(r.pages[3].startsWith(want[14] + crlf + want[15] + crlf + crlf + want[17]));
        // One line break after the heading, two after the method line and one for each of the 24
        // values make 27.
        EXPECT_EQ(r.pages[3].count(crlf), 2 + 1 + 24);
    }
}

TEST_F(Decompose, PagesOfTheReport) {
    // Weekly: page 1 ends at season 26, page 2 holds 27 to 52.
    series(ramp(110), 52);
    deseason::Report r = deseason::makereport();
    // The page ends with a line break, so piece -1 is empty and -2 is the last real line.
    EXPECT_TRUE(r.pages[1].section(crlf, -2, -2).startsWith(QStringLiteral("n° de week  26 ")));
    EXPECT_TRUE(r.pages[2].startsWith(QStringLiteral("n° de week  27 ")));
    EXPECT_EQ(r.pages[2].count(crlf), 26);
    EXPECT_TRUE(r.text.contains(QStringLiteral("Method of mobil mean on :  53 periods")));
    // Fifty values a page from page 3 on.
    struct Case {
        int n;
        size_t pages;
        int last;
    };
    // Cases on both sides of a page break: 50 values fill page 3, and the 51st opens page 4. The
    // page count includes the unused element 0, so 50 values give a size of 4.
    for (const Case& c : {Case{50, 4, 50}, Case{51, 5, 1}, Case{101, 6, 1}, Case{100, 5, 50}}) {
        series(ramp(c.n), 4);
        r = deseason::makereport();
        EXPECT_EQ(r.pages.size(), c.pages) << c.n;
        // Page 3 has three more line breaks from its headings, and they matter only when it is
        // also the last page, which is the case with 4 pages.
        EXPECT_EQ(r.pages.back().count(crlf), c.last + (c.pages == 4 ? 3 : 0)) << c.n;
        EXPECT_TRUE(r.text.contains(QStringLiteral("Method of mobil mean on :  5 periods")));
    }
}

// The components must equal those of the additive method applied to the logarithms. Subtracting
// one there is the same as dividing the original value by its exponential, which the second check
// confirms.
TEST_F(Decompose, MultiplicativeModelWorksOnLogarithms) {
    const std::vector<double> v = {10, 20, 15, 5, 12, 24, 18, 6, 14, 28, 21, 7};
    series(v, 4, "*");
    const deseason::Report r = deseason::makereport();
    const auto& s = state();
    std::vector<double> lv;
    for (double x : v) lv.push_back(std::log(x));
    const std::vector<double> fig = rfigure(lv, 4);
    for (int k = 1; k <= 12; ++k) {
        const int j = (k - 1) % 4 + 1;
        EXPECT_NEAR(s.logdesais[size_t(k)], lv[size_t(k - 1)] - fig[size_t(j)], 1e-12);
        EXPECT_NEAR(s.valdesais[size_t(k)], v[size_t(k - 1)] / std::exp(fig[size_t(j)]), 1e-9);
    }
    EXPECT_TRUE(r.text.startsWith(QStringLiteral("n° de term  1     logarithmic seasonnal component   ")));
}

TEST_F(Decompose, TrendOfExactAndDegenerateSeries) {
    auto& s = state();
    const auto& g = regression::state();
    struct Case {
        const char* name;
        std::function<double(int)> y;
        double a, b, r;
    };
    // The third series guards the use of centred sums. Its raw sum of squares is near 7e19, where
    // neighbouring doubles lie 8192 apart, while the centred sum is only 9 * 1150 = 10350.
    for (const Case& c : {Case{"line", [](int i) { return 2.5 * i - 4; }, 2.5, -4, 1},
                          Case{"flat", [](int) { return 7.0; }, 0, 7, 0},
                          Case{"far from 0", [](int i) { return 1.7e9 + 3.0 * i; }, 3, 1.7e9, 1}}) {
        SCOPED_TRACE(c.name);
        series(std::vector<double>(24, 1), 12);
        // Overwrites the deseasonalised values directly, so trendfit sees the exact series without
        // any rounding from a decomposition.
        for (int i = 1; i <= 24; ++i) s.valdesais[size_t(i)] = c.y(i);
        deseason::trendfit();
        EXPECT_NEAR(s.trenda, c.a, 1e-6);
        // The tolerance grows with b, because an intercept near 1.7e9 cannot be held to a fixed
        // 1e-6.
        EXPECT_NEAR(s.trendb, c.b, 1e-6 * (1 + std::fabs(c.b)));
        EXPECT_NEAR(s.trendr, c.r, 1e-4);
        // Also fails on NaN, which a slightly negative residual sum would give under the square
        // root.
        EXPECT_GE(g.regs, 0);
    }
    // On an exact line every bound meets the fit and the variance is 0.
    series(std::vector<double>(24, 1), 12);
    for (int i = 1; i <= 24; ++i) s.valdesais[size_t(i)] = 2.5 * i - 4;
    deseason::trendfit();
    // Exact equality is justified here: the sums are 2875, 1150 and 7187.5, all exact in binary,
    // and 2875 * 2875 / 1150 is again 7187.5, which leaves a residual of 0.
    EXPECT_EQ(g.regs, 0);
    EXPECT_EQ(g.tslope, 0);
    EXPECT_EQ(g.regf, 0);
    const QStringList t = deseason::testlines(2.07f, 11.0f, 36.8f, 4.3f);
    EXPECT_TRUE(t.contains(QStringLiteral("minimal value of a : 2.5")));
    // The number format keeps its decimal point even when no digits follow, hence "-4." and "0."
    // in these lines.
    EXPECT_TRUE(t.contains(QStringLiteral("maximal value of b : -4.")));
    EXPECT_TRUE(t.contains(QStringLiteral("maximal variance of incertitude factor: 0.")));
    EXPECT_TRUE(t.contains(QStringLiteral("F must be compared to 'f':  4.3")));
    // Without the table values the lines that need them say so.
    const QStringList u = deseason::testlines(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_TRUE(u.contains(QStringLiteral("minimal value of a : n/a")));
    EXPECT_TRUE(u.contains(QStringLiteral("'T' must be compared to t:  n/a")));
    EXPECT_TRUE(u.contains(QStringLiteral("F must be compared to 'f':  n/a")));
    EXPECT_TRUE(u.contains(QStringLiteral("minimal variance of incertitude factor: n/a")));
    // The line count stays the same when values are missing, so each text keeps its position.
    EXPECT_EQ(u.size(), 21);
    EXPECT_EQ(u[11], QStringLiteral("divided by their degrees of freedom)  : 0."));
}

TEST_F(Decompose, ForecastSeasonsAndCouples) {
    series(ramp(24, 100), 12);
    deseason::makereport();
    deseason::trendfit();
    // Periods 13 and 25 lie one and two years after period 1, while 12 and 24 check that a
    // remainder of 0 gives the last season.
    for (int p : {1, 13, 25}) EXPECT_EQ(deseason::seasonof(p), 1);
    for (int p : {12, 24}) EXPECT_EQ(deseason::seasonof(p), 12);
    auto& s = state();
    // Kinds 1 and 2 share their lines; the unevened value puts the season back.
    s.fcper.assign(2, 0), s.fcseason.assign(2, 0), s.fcliss.assign(2, 0), s.fcsais.assign(2, 0);
    const QStringList a = deseason::forecastlines(1, 26, 2.0f);
    EXPECT_EQ(a, deseason::forecastlines(1, 26, 2.0f));
    // Period 26 is season 2 of the third year. In the additive model the two forecasts differ by
    // exactly that season's component.
    EXPECT_DOUBLE_EQ(s.fcsais[1] - s.fcliss[1], s.compsais[2]);
    EXPECT_TRUE(a[0].startsWith(QStringLiteral("n° period 26\tevened forecasted value ")));
    // A couple on the trend with its season's component fits; one far off does not.
    const double on = s.trenda * 26 + s.trendb + s.compsais[2];
    const float y = static_cast<float>(std::round(on));
    const QString fits = deseason::coupleline(26, y, 2.0f);
    EXPECT_EQ(fits, QStringLiteral("The couple 26  ") + rt::CStrSingle(y) + QStringLiteral(" evened to  ") +
                        rt::Format(deseason::correctedvalue(26, y), QStringLiteral("0.###")) +
                        QStringLiteral(" at a rate of error of 5% fits with the series"));
    EXPECT_TRUE(
        deseason::coupleline(26, y + 1e6f, 2.0f).endsWith(QStringLiteral("doesn't fit with the series")));
    // Only the wording depends on the language, so the same fitted state serves for the French
    // lines.
    core::state().lang = QStringLiteral("F");
    EXPECT_TRUE(deseason::coupleline(26, y, 2.0f).startsWith(QStringLiteral("le couple 26  ")));
    EXPECT_TRUE(
        deseason::forecastlines(1, 26, 2.0f)[2].startsWith(QStringLiteral("espérance minimale lissée  ")));
}

} // namespace
