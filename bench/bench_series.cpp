// "suites logistic 1", choice 2, with n = 10000 terms and N = 100 curves
// (a million points), its questions answered by a script, against a plain
// loop that computes the same terms and writes the same 30-byte records
// through one buffered stream. The sides run in rounds, in turns. The
// generation (up to the save) is CPU work and is measured by CPU time; the
// generation with its save, which syncs the set, by wall time, against the
// plain loop's wall time.
//
// Limits. The generation 3: it computes the same terms and formats the same
// records, through the program's dialogue and file layer; three plain loops
// leave room for those. With the save 6: the save writes the set beside,
// syncs it and renames it over (the plain loop syncs nothing), which the
// generation's own three loops' worth must not more than double.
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
    double generation = 0, total = 0; // cpu up to the save, wall with it (ms)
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
    Times out;
    const bench::Watch cpu(bench::Clock::cpu), wall(bench::Clock::wall);
    core::writefaulthook() = [&](const char* phase) {
        if (std::strcmp(phase, "head") == 0) out.generation = cpu.ms();
    };
    mainwin::dispatch(QStringLiteral("suites logistic 1"));
    out.total = wall.ms();
    core::writefaulthook() = {};
    if (QFile(path).size() != 111 + 62 * curvecount + 30LL * terms * curvecount + 25 * 82)
        std::fprintf(stderr, "bench_series: the set has %lld bytes\n",
                     static_cast<long long>(QFile(path).size()));
    return out;
}

// The plain loop's CPU and wall time (ms).
std::pair<double, double> plainloop(const QString& folder) {
    const bench::Watch cpu(bench::Clock::cpu), wall(bench::Clock::wall);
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
    return {cpu.ms(), wall.ms()};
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
    std::vector<double> gens, totals, plains, plainwalls;
    const int rounds = bench::rounds(9);
    bench::inrounds(rounds, {[&](int) {
                                 const Times g = generator(home.path());
                                 gens.push_back(g.generation), totals.push_back(g.total);
                             },
                             [&](int) {
                                 const auto [cpu, wall] = plainloop(home.path());
                                 plains.push_back(cpu), plainwalls.push_back(wall);
                             }});
    const bench::Stats g = bench::stats(gens), t = bench::stats(totals), p = bench::stats(plains),
                       pw = bench::stats(plainwalls);
    std::printf("%d rounds in turns, ms\n", rounds);
    bench::show("generation, cpu", g);
    bench::show("plain loop, cpu", p);
    bench::show("generation and save, wall", t);
    bench::show("plain loop, wall", pw);
    const bool gen = bench::ratioline("generation", g.median, p.median, 3, "cpu medians");
    const bool all = bench::ratioline("with the save", t.median, pw.median, 6, "wall medians");
    return gen && all ? 0 : 2;
}
