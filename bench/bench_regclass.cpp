// The class-regression computations and tests on 10^6 values in 100 curves,
// beside a plain loop forming the same sums (means, both lines, the variance
// analysis). Both are CPU work, measured by the process's CPU time in
// rounds taken in turns.
//
// Limit 3: the computations keep every sum the result windows and the
// tests show (each class's, both regression lines, the variance analysis)
// where the plain loop forms only the ones it needs; three plain loops
// leave room for that and no more.
#include "bench/benchstats.h"
#include "zelmcurvano/regclass/calc.h"
#include "zelmcurvano/regclass/state.h"
#include "zelmcurvano/regclass/tests.h"

#include <chrono>
#include <cstdio>
#include <random>

int main() {
    constexpr int curves = 100, per = 10000;
    auto& s = regclass::state();
    s.classval.assign(curves + 1, {});
    std::mt19937 gen(7);
    std::normal_distribution<double> noise(0, 3);
    for (int i = 1; i <= curves; ++i) {
        s.classval[i].x.assign(per, double(i));
        for (int j = 0; j < per; ++j) s.classval[i].y.push_back(2.0 * i + 1 + noise(gen));
    }
    s.constsize = QStringLiteral("o");
    s.nbseries = curves;
    s.valperclass = per;
    std::vector<double> ours, plain;
    double sink = 0;
    const int rounds = bench::rounds(11);
    bench::inrounds(rounds,
                    {[&](int) {
                         const bench::Watch t(bench::Clock::cpu);
                         regclass::computeclasses();
                         regclass::computetests();
                         ours.push_back(t.ms());
                         sink += s.fraw;
                     },
                     [&](int) {
                         // The plain loop: class means, raw sums, then centred sums and the
                         // variance analysis in a second pass.
                         const bench::Watch t(bench::Clock::cpu);
                         double sx = 0, sy = 0, n = 0;
                         std::vector<double> mean(curves + 1);
                         for (int i = 1; i <= curves; ++i) {
                             double cy = 0;
                             for (size_t j = 0; j < s.classval[i].y.size(); ++j) {
                                 sx += s.classval[i].x[j], sy += s.classval[i].y[j], cy += s.classval[i].y[j],
                                     n += 1;
                             }
                             mean[i] = cy / per;
                         }
                         const double xb = sx / n, yb = sy / n;
                         double sxx = 0, sxy = 0, sct = 0, sce = 0, scr = 0;
                         for (int i = 1; i <= curves; ++i)
                             for (size_t j = 0; j < s.classval[i].y.size(); ++j) {
                                 const double dx = s.classval[i].x[j] - xb, dy = s.classval[i].y[j] - yb;
                                 sxx += dx * dx, sxy += dx * dy, sct += dy * dy;
                                 sce += (mean[i] - yb) * (mean[i] - yb),
                                     scr += (s.classval[i].y[j] - mean[i]) * (s.classval[i].y[j] - mean[i]);
                             }
                         const double a = sxy / sxx, b = yb - xb * a;
                         double sceb = 0;
                         for (int i = 1; i <= curves; ++i)
                             for (size_t j = 0; j < s.classval[i].y.size(); ++j) {
                                 const double f = a * s.classval[i].x[j] + b - yb;
                                 sceb += f * f;
                             }
                         plain.push_back(t.ms());
                         sink += sceb + sce + scr + sct;
                     }});
    const bench::Stats a = bench::stats(ours), b = bench::stats(plain);
    std::printf(
        "regclass computations + tests, 10^6 values in 100 curves: median %.1f ms (min %.1f, max %.1f)\n",
        a.median, a.min, a.max);
    std::printf(
        "plain loop of the same sums:                              median %.1f ms (min %.1f, max %.1f)\n",
        b.median, b.min, b.max);
    return bench::ratioline("", a.median, b.median, 3,
                            std::string(sink > 0 ? "" : "no sums! ") + "cpu medians of " +
                                std::to_string(rounds))
               ? 0
               : 2;
}
