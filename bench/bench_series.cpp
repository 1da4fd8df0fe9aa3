// "suites logistic 1", choice 2, with n = 10000 terms and N = 100 curves
// (a million points), its questions answered by a script, against a plain
// loop that computes the same terms and writes the same 30-byte records
// through one buffered stream. Five runs of each, taken in turns; prints
// the medians of the generation time (up to the save), the generation and
// save, the plain loop, and the two ratios (limits 3 and 6).
#include "bench/benchstats.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/titles.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/startup.h"
#include "zelmcurvano/testsupport/freshstate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int terms = 10000, curvecount = 100;

struct Times {
    double generation = 0, total = 0;
};

Times generator(const QString& folder) {
    testsupport::freshstate();
    const QString path = folder + QStringLiteral("/logistic.xy");
    QFile::remove(path);
    static int asked = 0;
    asked = 0;
    rt::consoleSeam().set([](const rt::ConsoleRequest& r) {
        if (++asked > 50) return rt::ConsoleReply::close(); // a question met again and again
        static const std::pair<const char*, const char*> answers[] = {
            {"(choice 2)", "2"},        {"points", "10000"},         {"curves", "100"},
            {"coefficient 'r'", "3.7"}, {"starting point", "0.001"}, {"variation parameter", "7"}};
        for (const auto& [piece, a] : answers)
            if (r.text.contains(QString::fromUtf8(piece)))
                return rt::ConsoleReply::answer(QString::fromUtf8(a));
        return rt::ConsoleReply::answer(r.defanswer);
    });
    rt::messageSeam().set([](const rt::MessageRequest&) -> int16_t { return rt::btnOK; });
    rt::fileSeam().set([path](const rt::FileRequest&) { return rt::FileReply::choose(path); });
    rt::promptSeam().set([](const rt::PromptRequest& r) { return rt::PromptReply::answer(r.defaultText); });
    curves::waitSeam().set([](const curves::WaitRequest&) -> int32_t { return 0; });
    QElapsedTimer t;
    Times out;
    core::writefaulthook() = [&](const char* phase) {
        if (std::strcmp(phase, "head") == 0) out.generation = t.nsecsElapsed() / 1e9;
    };
    t.start();
    mainwin::dispatch(QStringLiteral("suites logistic 1"));
    out.total = t.nsecsElapsed() / 1e9;
    core::writefaulthook() = {};
    if (QFile(path).size() != 111 + 62 * curvecount + 30LL * terms * curvecount + 25 * 82)
        std::fprintf(stderr, "bench_series: the set has %lld bytes\n",
                     static_cast<long long>(QFile(path).size()));
    return out;
}

double plainloop(const QString& folder) {
    QElapsedTimer t;
    t.start();
    FILE* f = std::fopen((folder + QStringLiteral("/plain.bin")).toLocal8Bit().constData(), "wb");
    std::vector<double> s(terms + 1);
    char rec[30];
    for (int c = 1; c <= curvecount; ++c) {
        s[1] = 0.001 + (c - 1) * double(1e-7f);
        for (int p = 1; p <= terms; ++p) {
            if (p > 1) s[p] = float(3.7 * s[p - 1] * (1 - s[p - 1]));
            const double x = p;
            const int16_t cv = int16_t(c);
            const int32_t pt = p;
            std::memcpy(rec, &x, 8);
            std::memcpy(rec + 8, &s[p], 8);
            std::memcpy(rec + 16, &cv, 2);
            std::memcpy(rec + 18, &pt, 4);
            std::memset(rec + 22, ' ', 8);
            std::fwrite(rec, 1, 30, f);
        }
    }
    std::fclose(f);
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/.cache")).toUtf8());
    zelm::installmodules();
    std::vector<double> gens, totals, plains;
    for (int run = 0; run < bench::runs; ++run) {
        const Times g = generator(home.path());
        gens.push_back(g.generation), totals.push_back(g.total);
        plains.push_back(plainloop(home.path()));
    }
    const bench::Stats g = bench::stats(gens), t = bench::stats(totals), p = bench::stats(plains);
    std::printf("five runs of each side in turns, median (min, max) in s\n");
    std::printf("  generation            %.3f (%.3f, %.3f)\n", g.median, g.min, g.max);
    std::printf("  generation and save   %.3f (%.3f, %.3f)\n", t.median, t.min, t.max);
    std::printf("  plain loop            %.3f (%.3f, %.3f)\n", p.median, p.min, p.max);
    std::printf("generation ratio %.2f (limit 3)\n", g.median / p.median);
    std::printf("with the save ratio %.2f (limit 6)\n", t.median / p.median);
    return g.median <= 3 * p.median && t.median <= 6 * p.median ? 0 : 2;
}
