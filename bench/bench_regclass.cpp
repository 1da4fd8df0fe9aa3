// The class-regression computations and tests on 10^6 values in 100 curves,
// beside a plain loop forming the same sums (means, both lines, the variance
// analysis). Five runs of each side in turns, medians.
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
    using clock = std::chrono::steady_clock;
    std::vector<double> ours, plain;
    double sink = 0;
    for (int round = 0; round < bench::runs; ++round) {
        auto t0 = clock::now();
        regclass::computeclasses();
        regclass::computetests();
        auto t1 = clock::now();
        ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        sink += s.fraw;

        // The plain loop: class means, raw sums, then centred sums and the
        // variance analysis in a second pass.
        t0 = clock::now();
        double sx = 0, sy = 0, n = 0;
        std::vector<double> mean(curves + 1);
        for (int i = 1; i <= curves; ++i) {
            double cy = 0;
            for (size_t j = 0; j < s.classval[i].y.size(); ++j) {
                sx += s.classval[i].x[j], sy += s.classval[i].y[j], cy += s.classval[i].y[j], n += 1;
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
        t1 = clock::now();
        plain.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        sink += sceb + sce + scr + sct;
    }
    const bench::Stats a = bench::stats(ours), b = bench::stats(plain);
    std::printf(
        "regclass computations + tests, 10^6 values in 100 curves: median %.1f ms (min %.1f, max %.1f)\n",
        a.median, a.min, a.max);
    std::printf(
        "plain loop of the same sums:                              median %.1f ms (min %.1f, max %.1f)\n",
        b.median, b.min, b.max);
    std::printf("ratio %.2f (limit 3) (%g)\n", a.median / b.median, sink > 0 ? 1.0 : 0.0);
    return a.median <= 3 * b.median ? 0 : 2;
}
