// Times the least-squares fit of one curve of 10^6 points against a plain
// two-pass loop giving what the fit gives: a, b, s, r, the standard errors
// and the fitted value of every point, which the fit keeps for the drawing.
// Then the command's reading of a set of 10^6 points against a plain read
// of the same file picking x and y, warm. All of it CPU work in this
// process, measured by its CPU time in rounds taken in turns, medians.
//
// Limits. The fit 1.5: it makes the same two passes as the plain loop, and
// what it adds (the result box, the residual figures) is a fixed cost
// shown apart on 10 points. The read 3: the command opens the set through
// the program's file layer and fills its tables, the plain read takes the
// file at once; three plain reads leave room for that and no more.
#include "bench/benchstats.h"
#include "bench/datasetbuilder.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/regression/REGRESSI.h"
#include "zelmcurvano/regression/command.h"
#include "zelmcurvano/regression/state.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

struct Plain {
    double a, b, s, r, sa, sb;
};

// The sums about the first point in one pass, so that the second pass can
// write the fitted values as it sums the residuals.
Plain plainfit(const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& fit) {
    const size_t n = x.size();
    const double kx = x[0], ky = y[0];
    double hx = 0, hy = 0, hxx = 0, hyy = 0, hxy = 0;
    for (size_t i = 0; i < n; ++i) {
        const double dx = x[i] - kx, dy = y[i] - ky;
        hx += dx, hy += dy, hxx += dx * dx, hyy += dy * dy, hxy += dx * dy;
    }
    const double mx = kx + hx / n, my = ky + hy / n;
    const double sxx = hxx - hx * hx / n, syy = hyy - hy * hy / n, sxy = hxy - hx * hy / n;
    Plain p{};
    p.a = sxy / sxx;
    p.b = my - p.a * mx;
    double rss = 0;
    for (size_t i = 0; i < n; ++i) {
        fit[i] = x[i] * p.a + p.b;
        const double r = (y[i] - my) - p.a * (x[i] - mx);
        rss += r * r;
    }
    p.s = std::sqrt(rss / (n - 2));
    p.r = std::sqrt(sxy * sxy / (sxx * syy));
    p.sa = p.s / std::sqrt(sxx);
    p.sb = p.s * std::sqrt(1.0 / n + mx * mx / sxx);
    return p;
}

// The command's reading of one curve of n points against reading the file
// whole and taking x and y from each record; false when they disagree.
bool readbench(int n) {
    QTemporaryDir dir;
    const QString set = dir.path() + QStringLiteral("/grand.xy");
    {
        QFile f(set);
        if (!f.open(QIODevice::WriteOnly) || f.write(bench::buildset(1, n, false)) < 0) return false;
    }
    messages::installWindowProvider();
    core::setsectionmarks();
    std::vector<std::vector<double>> xs, ys;
    std::vector<double> px, py;
    const qint64 size = QFileInfo(set).size();
    const auto [ours, plain] = bench::inturns(
        [&] {
            auto& c = core::state();
            c.curfile = c.chosenpath = set;
            xs.clear(), ys.clear();
            core::opendataset(0, QStringLiteral("100000"), 0);
            regression::readset(xs, ys);
        },
        [&] {
            // As the command does: a buffer for the read and new tables of x and y.
            QByteArray all(size, Qt::Uninitialized);
            QFile f(set);
            f.open(QIODevice::ReadOnly);
            f.read(all.data(), all.size());
            // The points follow the header (101), the marker, the curve record
            // (62) and the marker.
            const char* p = all.constData() + 101 + 2 + 62 + 2;
            std::vector<double> x(size_t(n) + 1, 0), y(size_t(n) + 1, 0);
            for (int j = 1; j <= n; ++j, p += 30)
                std::memcpy(&x[size_t(j)], p, 8), std::memcpy(&y[size_t(j)], p + 8, 8);
            px = std::move(x), py = std::move(y);
        },
        bench::Clock::cpu, bench::rounds(11));
    const bool same = xs.size() == 2 && xs[1] == px && ys[1] == py;
    std::printf("reading a set of 10^6 points (warm), median (min, max): the command %.1f ms (%.1f, %.1f), "
                "plain read %.1f ms (%.1f, %.1f)%s\n",
                ours.median, ours.min, ours.max, plain.median, plain.min, plain.max,
                same ? "" : "  (the points differ!)");
    return bench::ratioline("read", ours.median, plain.median, 3, "cpu medians") && same;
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
    // Both sides keep their fitted values in a table made once, as the
    // fit's table stays from one round to the next.
    std::vector<double> plainfitted(size_t(n), 0.0);
    const auto [plain, fit] = bench::inturns([&] { p = plainfit(x, y, plainfitted); },
                                             [&] {
                                                 s.regna.clear();
                                                 regression::calculs();
                                             },
                                             bench::Clock::cpu, bench::rounds(11));
    // The fixed cost of a fit (the result box and the window checks).
    regression::State big = s;
    s.regn = 10;
    std::vector<double> fixedruns;
    for (int k = 0; k < bench::runs; ++k) {
        const bench::Watch t(bench::Clock::cpu);
        s.regna.clear();
        regression::calculs();
        fixedruns.push_back(t.ms());
    }
    const double fixed = bench::stats(fixedruns).median;
    s = big;
    regression::calculs();
    std::printf("calculs, 10 points:   %.3f ms (cpu, median of 5)\n", fixed);
    std::printf("calculs, 10^6 points: %.2f ms (cpu median; min %.2f, max %.2f)\n", fit.median, fit.min,
                fit.max);
    std::printf("plain two-pass loop:  %.2f ms (cpu median; min %.2f, max %.2f)\n", plain.median, plain.min,
                plain.max);
    const bool fitok = bench::ratioline("fit", fit.median, plain.median, 1.5, "cpu medians");
    std::printf("a %.12g / %.12g, b %.12g / %.12g, s %.12g / %.12g\n", s.rega, p.a, s.regb, p.b, s.regs, p.s);
    // R's lm.fit on the same kind of data, timed inside R, where R is installed.
    const QString rscript = QStandardPaths::findExecutable(QStringLiteral("Rscript"));
    if (!rscript.isEmpty()) {
        QProcess r;
        r.start(rscript,
                {QStringLiteral("-e"),
                 QStringLiteral(
                     "set.seed(7); n <- 1e6; x <- (0:(n-1)) * 0.01; y <- 2.5 * x - 4 + "
                     "rnorm(n, 0, 3); X <- cbind(1, x); b <- numeric(5); for (k in 1:5) "
                     "b[k] <- system.time(lm.fit(X, y))[['elapsed']]; "
                     "cat(sprintf('R lm.fit, 10^6 points: %.2f ms (median of 5)\\n', median(b) * 1000))")});
        if (r.waitForFinished(120000)) std::printf("%s", r.readAllStandardOutput().constData());
    }
    return readbench(n) && fitok ? 0 : 1;
}
