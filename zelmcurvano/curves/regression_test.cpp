// The least-squares lines of a graph: against GSL and the NIST certified
// values, their growth texts, the undetermined lines, the zoom and the
// drawing of a line.
#include "zelmcurvano/curves/regression.h"

#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/regsums.h"
#include "zelmcurvano/model/zoom.h"
#include "zelmcurvano/regression/state.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/pointsep.h"
#include "zelmcurvano/testsupport/scalestest.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <gsl/gsl_fit.h>
#include <random>

using namespace curves;

namespace {

using Curve = std::vector<model::PointXY>;

struct Fit {
    double a = 0, b = 0;
};

class Regression : public scalestest::DrawTest {
  protected:
    Regression() { core::state().lang = QStringLiteral("A"); }
    ~Regression() override { rt::setDecimalSepForTests(QChar()); }

    // The curves with the data-set extremes the wizard would leave.
    void load(const std::vector<Curve>& cs) {
        setcurves(cs);
        auto& a = model::dataset();
        a.dxmin = a.dymin = 1e30, a.dxmax = a.dymax = -1e30;
        for (const auto& c : cs)
            for (const auto& p : c) {
                a.dxmin = std::min<double>(a.dxmin, p[0]), a.dxmax = std::max<double>(a.dxmax, p[0]);
                a.dymin = std::min<double>(a.dymin, p[1]), a.dymax = std::max<double>(a.dymax, p[1]);
            }
    }
    // Slope and intercept read back from the two ends of a curve's line.
    static Fit ends(int c) {
        const auto& l = state().regline[size_t(c)];
        const double a = (l[2][2] - l[2][1]) / (l[1][2] - l[1][1]);
        return {a, l[2][1] - a * l[1][1]};
    }
    static Fit gsl(const Curve& c) {
        std::vector<double> x, y;
        for (const auto& p : c) x.push_back(p[0]), y.push_back(p[1]);
        Fit f;
        double c00, c01, c11, ss;
        gsl_fit_linear(x.data(), 1, y.data(), 1, x.size(), &f.b, &f.a, &c00, &c01, &c11, &ss);
        return f;
    }
    static Curve line(int n, double x0, double step, double a, double b) {
        Curve c;
        for (int k = 0; k < n; ++k) c.push_back({float(x0 + k * step), float(a * (x0 + k * step) + b)});
        return c;
    }
};

void near(double got, double want, double rel, const char* what) {
    EXPECT_NEAR(got, want, rel * std::max(1.0, std::fabs(want))) << what;
}

} // namespace

TEST_F(Regression, MatchesGslOnGeneratedCurves) {
    std::mt19937 gen(7);
    std::normal_distribution<double> noise(0, 3);
    std::uniform_real_distribution<double> ux(-500, 500);
    std::vector<Curve> cs;
    // Noisy lines of several sizes and signs, unsorted abscissae, and the
    // smallest curve that has a line.
    for (int n : {2, 3, 17, 250, 4000}) {
        Curve c;
        const double a = ux(gen) / 100, b = ux(gen);
        for (int k = 0; k < n; ++k) {
            const double x = ux(gen);
            c.push_back({float(x), float(a * x + b + noise(gen))});
        }
        cs.push_back(c);
    }
    load(cs);
    drregression();
    EXPECT_EQ(state().regdone, 1);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    for (size_t i = 0; i < cs.size(); ++i) {
        const int c = int(i) + 1;
        const Fit want = gsl(cs[i]), got = ends(c);
        near(got.a, want.a, 1e-9, "slope");
        near(got.b, want.b, 1e-9, "intercept");
        const auto [lo, hi] = std::minmax_element(cs[i].begin(), cs[i].end(),
                                                  [](const auto& p, const auto& q) { return p[0] < q[0]; });
        EXPECT_EQ(state().regline[size_t(c)][1][1], double((*lo)[0]));
        EXPECT_EQ(state().regline[size_t(c)][1][2], double((*hi)[0]));
    }
    // The shared sums hold the last curve's.
    double sx = 0, sy = 0;
    for (const auto& p : cs.back()) sx += p[0], sy += p[1];
    near(model::regsums().sumx, sx, 1e-12, "sumx");
    near(model::regsums().sumy, sy, 1e-12, "sumy");
    EXPECT_NEAR(model::regsums().sumdx, 0, 1e-6);
}

TEST_F(Regression, NorrisCertifiedValues) {
    const testsupport::PointSep point; // the texts below hold the point
    QFile f(qEnvironmentVariable("ZELM_SOURCE_DIR") +
            QStringLiteral("/zelmcurvano/curves/testdata/norris.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    std::vector<double> x, y;
    for (const QByteArray& l : f.readAll().split('\n')) {
        if (l.isEmpty() || l.startsWith('#')) continue;
        const auto p = l.split(' ');
        y.push_back(p[0].toDouble()), x.push_back(p[1].toDouble());
    }
    ASSERT_EQ(x.size(), 36u);
    const double slope = 1.00211681802045, intercept = -0.262323073774029;
    // The fixture itself: GSL on the exact values meets the certified ones.
    double b, a, c00, c01, c11, ss;
    gsl_fit_linear(x.data(), 1, y.data(), 1, x.size(), &b, &a, &c00, &c01, &c11, &ss);
    EXPECT_NEAR(a, slope, 1e-12);
    EXPECT_NEAR(b, intercept, 1e-10);
    Curve c;
    for (size_t k = 0; k < x.size(); ++k) c.push_back({float(x[k]), float(y[k])});
    load({c});
    drregression();
    // Points are held as Singles: GSL on the same values, and the certified
    // values as far as single precision carries them.
    const Fit got = ends(1), want = gsl(c);
    near(got.a, want.a, 1e-11, "slope");
    near(got.b, want.b, 1e-9, "intercept");
    EXPECT_NEAR(got.a, slope, 1e-6);
    EXPECT_NEAR(got.b, intercept, 1e-3);
    EXPECT_EQ(state().regrate[1], QStringLiteral("+100.21%"));
}

TEST_F(Regression, GrowthTexts) {
    const testsupport::PointSep point; // the texts below hold the point
    struct Case {
        const char* what;
        Curve curve;
        const char* dates;
        QString text;
    } cases[] = {
        {"y = 2x + 1", line(11, 0, 1, 2, 1), "n", QStringLiteral("+200.00%")},
        {"flat", line(5, -2, 1, 0, 7), "", QStringLiteral("0.00%")},
        {"falling", line(5, 0, 0.5, -1.25, 3), "n", QStringLiteral("-125.00%")},
        {"dated, 100 to 110 over a year",
         {{738626, 100}, {738626 + 365, 110}},
         "O",
         QStringLiteral("+10.00%")},
        {"dated, lower case flag", {{738626, 100}, {738626 + 365, 110}}, "o", QStringLiteral("+10.00%")},
        {"dated, left end at 0", {{738626, 0}, {738626 + 365, 10}}, "O", QStringLiteral("n/d")},
        {"dated, flat", {{738626, 50}, {738626 + 365, 50}}, "O", QStringLiteral("0.00%")},
    };
    for (const auto& k : cases) {
        load({k.curve});
        model::dataset().optdates = QString::fromLatin1(k.dates);
        drregression();
        EXPECT_EQ(state().regrate[1], k.text) << k.what;
        EXPECT_EQ(state().regdone, 1) << k.what;
    }
    EXPECT_TRUE(boxes.isEmpty());
    // The locale's decimal separator.
    rt::setDecimalSepForTests(QLatin1Char(','));
    load({line(11, 0, 1, 2, 1)});
    model::dataset().optdates.clear();
    drregression();
    EXPECT_EQ(state().regrate[1], QStringLiteral("+200,00%"));
    EXPECT_EQ(core::state().subprocname, QStringLiteral("drregression"));
}

TEST_F(Regression, UndeterminedAndEmptyCurves) {
    const testsupport::PointSep point; // the texts below hold the point
    // One point, all abscissae equal, no point, then a good curve.
    load({{{4, 9}}, {{2, 1}, {2, 5}, {2, 8}}, {}, line(3, 0, 1, 1, 0)});
    drregression();
    EXPECT_EQ(state().regdone, 1);
    EXPECT_EQ(boxes, (QStringList{
                         QStringLiteral("information: Adjustment straight line undeterminate ! curve 1/4"),
                         QStringLiteral("information: Adjustment straight line undeterminate ! curve 2/4")}));
    const auto& s = state();
    EXPECT_EQ(s.regrate[1], QStringLiteral("n/d"));
    EXPECT_EQ(s.regrate[2], QStringLiteral("n/d"));
    EXPECT_EQ(s.regrate[3], QString());
    EXPECT_EQ(s.regrate[4], QStringLiteral("+100.00%"));
    // The ends of an undetermined line: its abscissae twice over.
    EXPECT_EQ(s.regline[2][1][1], 2);
    EXPECT_EQ(s.regline[2][1][2], 2);
    EXPECT_EQ(s.regline[2][2][1], 2);
    // A curve without points keeps the crossed data-set extremes.
    EXPECT_EQ(s.regline[3][1][1], 4);
    EXPECT_EQ(s.regline[3][1][2], 0);
    EXPECT_EQ(s.regline[3][2][1], 0);

    // The French box carries two blanks before the curve number.
    boxes.clear();
    core::state().lang = QStringLiteral("F");
    load({{{4, 9}}});
    drregression();
    EXPECT_EQ(boxes, QStringList{QStringLiteral(
                         "information: Droite d'ajustement non déterminable ! courbe :  1/1")});
}

TEST_F(Regression, ZoomMovesOnlyTheEnds) {
    Curve c = line(10, 0, 1, 3, -2);
    c[4][1] += 6; // off the line, so that a fit of the selection alone would differ
    load({c, line(4, 20, 1, 1, 1)});
    drregression();
    const Fit all = ends(1);
    auto& g = model::zoom();
    g.selstarted = g.seldone = QStringLiteral("o");
    g.selflags.assign(3, {});
    g.selflags[1] = {0, 0, 0, 1, 1, 1, 1, 0, 0, 0};
    g.selflags[2] = {0, 0, 0, 0};
    drregression();
    const auto& s = state();
    EXPECT_EQ(s.regline[1][1][1], 3);
    EXPECT_EQ(s.regline[1][1][2], 6);
    const Fit zoomed = ends(1);
    EXPECT_DOUBLE_EQ(zoomed.a, all.a);
    EXPECT_DOUBLE_EQ(zoomed.b, all.b);
    // No point of curve 2 inside: the line spans from dxmax back to dxmin.
    EXPECT_EQ(s.regline[2][1][1], 23);
    EXPECT_EQ(s.regline[2][1][2], 0);
    // Only one corner set: no selection in force.
    g.seldone.clear();
    drregression();
    EXPECT_EQ(s.regline[1][1][1], 0);
    EXPECT_EQ(s.regline[1][1][2], 9);
}

// A set read from its file leaves the data set's extremes as they were: 0,
// or those of an earlier set. The lines still span their own points.
TEST_F(Regression, EndsDoNotDependOnStaleDataSetExtremes) {
    for (const double stale : {0.0, 500.0}) {
        load({line(5, 1, 1, 2, 1), line(4, 3, 2, -1, 40)});
        auto& a = model::dataset();
        a.dxmin = a.dxmax = stale;
        drregression();
        const auto& s = state();
        EXPECT_EQ(s.regline[1][1][1], 1) << stale;
        EXPECT_EQ(s.regline[1][1][2], 5) << stale;
        EXPECT_EQ(s.regline[1][2][1], 3) << stale;
        EXPECT_EQ(s.regline[2][1][1], 3) << stale;
        EXPECT_EQ(s.regline[2][1][2], 9) << stale;
        EXPECT_EQ(s.regrate[1], QStringLiteral("+200.00%")) << stale;
    }
}

TEST_F(Regression, CurvesAcrossPages) {
    Curve c;
    for (int k = 1; k <= 70000; ++k) c.push_back({float(k), float(0.5 * k + 3)});
    c[32766 - 1][1] += 100; // the last point of page 1 and the first of page 2 count
    c[32767 - 1][1] -= 100;
    load({c});
    drregression();
    EXPECT_EQ(state().regline[1][1][1], 1);
    EXPECT_EQ(state().regline[1][1][2], 70000);
    near(ends(1).a, gsl(c).a, 1e-12, "slope");
    near(ends(1).b, gsl(c).b, 1e-9, "intercept");
    EXPECT_EQ(model::regsums().sumx, 70000.0 * 70001 / 2);
}

TEST_F(Regression, RunTimeErrorReportsOnceAndKeepsWhatWasDone) {
    const testsupport::PointSep point; // the texts below hold the point
    load({line(3, 0, 1, 2, 1), line(3, 0, 1, 1, 1)});
    model::dataset().nbptplot[2] = 5; // more points than curve 2 holds
    drregression();
    EXPECT_EQ(state().regdone, 0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("warning: Subscript out of range ; line serial number :")))
        << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("without this functionality."))) << boxes[0].toStdString();
    EXPECT_EQ(state().regrate[1], QStringLiteral("+200.00%"));
    EXPECT_EQ(state().regrate[2], QString());
    // A set without curves completes at once.
    boxes.clear();
    load({});
    drregression();
    EXPECT_EQ(state().regdone, 1);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(Regression, DrawsTheScreenLineAndMapsThePrinterEnds) {
    load({line(5, 0, 1, 2, 1), {{4, 9}}, {}});
    drregression();
    auto& s = state();
    s.regavail = QStringLiteral("o");
    s.curvecolor = 0x0000FF;
    s.coutmode = 1;
    model::dataset().poidscourbe[1] = 2;
    layouts::state().posh = 40;
    scales::state().ex = 10, scales::state().xshift = 1, scales::state().epsilon = 0.5f;
    output::state().pve = 300, output::state().ey = 5, output::state().prnposh = 100;
    RegEnds e;
    EXPECT_TRUE(drawregline(1, 1, e));
    // x: 40 + (x + 1) * 10; y: 300 - (y + 0.5) * 2 * 5.
    EXPECT_EQ(e.sx[1], 50);
    EXPECT_EQ(e.sx[2], 90);
    EXPECT_EQ(e.sy[1], 285);
    EXPECT_EQ(e.sy[2], 205);
    EXPECT_EQ(e.px[1], 110);
    EXPECT_EQ(e.px[2], 150);
    EXPECT_EQ(e.py[2], 205);
    const QStringList lines = screen.lines().filter(QStringLiteral("line "));
    ASSERT_EQ(lines.size(), 1) << screen.transcript().toStdString();
    // The undetermined line and the curve without points draw nothing, and
    // the printer pass gets no span either.
    RegEnds u;
    EXPECT_FALSE(drawregline(1, 2, u));
    EXPECT_EQ(u.px[1], u.px[2]);
    EXPECT_FALSE(drawregline(1, 3, u));
    s.regavail = QStringLiteral("n");
    EXPECT_FALSE(drawregline(1, 1, u));
    EXPECT_EQ(screen.lines().filter(QStringLiteral("line ")).size(), 1);
}
