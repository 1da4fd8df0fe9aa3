// Times the least-squares fit of one curve of 10^6 points against a plain
// two-pass loop giving a, b, s, r and the standard errors; best of 5.
#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/regression/REGRESSI.h"
#include "zelmcurvano/regression/state.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

struct Plain {
    double a, b, s, r, sa, sb;
};

Plain plainfit(const std::vector<double>& x, const std::vector<double>& y) {
    const size_t n = x.size();
    double sx = 0, sy = 0;
    for (size_t i = 0; i < n; ++i) sx += x[i], sy += y[i];
    const double mx = sx / n, my = sy / n;
    double sxx = 0, syy = 0, sxy = 0;
    for (size_t i = 0; i < n; ++i) {
        const double dx = x[i] - mx, dy = y[i] - my;
        sxx += dx * dx, syy += dy * dy, sxy += dx * dy;
    }
    Plain p{};
    p.a = sxy / sxx;
    p.b = my - p.a * mx;
    const double rss = syy - p.a * sxy;
    p.s = std::sqrt(rss / (n - 2));
    p.r = std::sqrt(sxy * sxy / (sxx * syy));
    p.sa = p.s / std::sqrt(sxx);
    p.sb = p.s * std::sqrt(1.0 / n + mx * mx / sxx);
    return p;
}

template <class F> double best(F f) {
    double b = 1e30;
    for (int k = 0; k < 5; ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        b = std::min(b, ms);
    }
    return b;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rt::messageSeam().set([](const rt::MessageRequest&) -> int16_t { return 1; });
    core::state().lang = QStringLiteral("A");
    const int n = 1000000;
    std::mt19937_64 rng(7);
    std::normal_distribution<double> noise(0, 3);
    std::vector<double> x(n), y(n);
    for (int i = 0; i < n; ++i) x[i] = i * 0.01, y[i] = 2.5 * x[i] - 4 + noise(rng);

    auto& s = regression::state();
    s.regn = n;
    s.regxy.dim(n, 2);
    for (int i = 1; i <= n; ++i) s.regxy.at(i, 1) = x[i - 1], s.regxy.at(i, 2) = y[i - 1];
    s.regcurve = s.regnbcurves = 1;
    s.curvepts = {0, n};
    s.curvenames = {QString(), QStringLiteral("bench")};

    Plain p{};
    const double plain = best([&] { p = plainfit(x, y); });
    const double fit = best([&] {
        s.regna.clear();
        regression::calculs();
    });
    // The fixed cost of a fit (the result box and the window checks).
    regression::State big = s;
    s.regn = 10;
    const double fixed = best([&] {
        s.regna.clear();
        regression::calculs();
    });
    s = big;
    regression::calculs();
    std::printf("calculs, 10 points:   %.3f ms (best of 5)\n", fixed);
    std::printf("calculs, 10^6 points: %.2f ms (best of 5)\n", fit);
    std::printf("plain two-pass loop:  %.2f ms (best of 5)\n", plain);
    std::printf("ratio: %.2f (goal <= 1.5)\n", fit / plain);
    std::printf("a %.12g / %.12g, b %.12g / %.12g, s %.12g / %.12g\n", s.rega, p.a, s.regb, p.b, s.regs, p.s);
    // R's lm.fit on the same kind of data, timed inside R, where R is installed.
    const QString rscript = QStandardPaths::findExecutable(QStringLiteral("Rscript"));
    if (!rscript.isEmpty()) {
        QProcess r;
        r.start(rscript,
                {QStringLiteral("-e"),
                 QStringLiteral("set.seed(7); n <- 1e6; x <- (0:(n-1)) * 0.01; y <- 2.5 * x - 4 + "
                                "rnorm(n, 0, 3); X <- cbind(1, x); b <- Inf; for (k in 1:5) "
                                "b <- min(b, system.time(lm.fit(X, y))[['elapsed']]); "
                                "cat(sprintf('R lm.fit, 10^6 points: %.2f ms (best of 5)\\n', b * 1000))")});
        if (r.waitForFinished(120000)) std::printf("%s", r.readAllStandardOutput().constData());
    }
    return 0;
}
