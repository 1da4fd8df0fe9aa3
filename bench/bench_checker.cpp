// Times the consistency checker's passes over the points, tests 3 and 4,
// on a set of 1,000,000 points (10 curves of 100,000) whose indicators all
// hold stale marks and whose every 1000th abscissa dips, so that both
// passes rewrite the marks; beside a plain loop that computes the same
// marks in memory and saves the set as the program's save must (written
// beside, synced, renamed over it). Warm pages; 15 rounds in turns.
//
// Each side is measured by the CPU time of the process (the passes, the
// copies into the page cache and the files' upkeep) plus the wall time its
// syncs wait for the disk, apart from the CPU they spend: both sides end
// with the same synced write of 30 MB, whose wait follows the other work on
// the machine (builds), while the CPU time does not; timing all of it by
// the wall clock let three runs in a row give different verdicts.
//
// Limit 3, on the checker and its save together: the plain loop makes the
// two passes over the records in memory and the same safe save; the
// checker's passes go through the program's file layer (the records read,
// written back by each test into the work copy, then the save copies the
// work copy into the set), with the progress display, the abort test at
// every record and the report, and three plain loops leave room for those.
#include "bench/benchstats.h"
#include "bench/datasetbuilder.h"
#include "bench/syncwait.h"
#include "draw/recording_surface.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/maintenance/checker.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/startup.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

using bench::spent;
using bench::syncs;
using bench::syncwait;

constexpr int curves = 10;
const int points = bench::scaled(100000);
constexpr int64_t area = 62LL * curves + 105; // 0-based offset of the first point record

QByteArray makeset() {
    QByteArray b = bench::buildset(curves, points, false);
    for (int64_t k = 0; k < int64_t(curves) * points; ++k) {
        char* r = b.data() + area + k * 30;
        std::memcpy(r + 23, "cpa", 3);
        if (k % 1000 == 500) {
            const double dip = 0.5;
            std::memcpy(r, &dip, 8);
        }
    }
    return b;
}
void writeset(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}
double ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The same marks as tests 3 and 4, computed in one buffer, and the set
// saved with them. Returns the anomalies on x, to check both sides agree.
int64_t baseline(const QString& path, double& elapsed) {
    const double t0 = spent();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    const int64_t size = ::lseek(fd, 0, SEEK_END);
    const int64_t n = int64_t(curves) * points;
    bench::RawBuffer buf(size_t(n) * 30);
    if (::pread(fd, buf.data(), buf.size(), area) != ssize_t(buf.size())) std::abort();
    // Test 3: curve and point numbers against the place of each record.
    for (int64_t k = 0; k < n; ++k) {
        char* r = buf.data() + k * 30;
        int16_t c;
        int32_t p;
        std::memcpy(&c, r + 16, 2);
        std::memcpy(&p, r + 18, 4);
        const int64_t want = k / points + 1;
        if (c != want)
            std::memcpy(r + 23, "c  ", 3);
        else if (p != k % points + 1)
            r[24] = 'p', r[25] = ' ';
        else
            std::memcpy(r + 23, "   ", 3);
    }
    // Test 4: the range of all values, then each increasing curve in order.
    float gmin = 3.402823E+38f;
    for (int64_t k = 0; k < n; ++k) {
        double x;
        std::memcpy(&x, buf.data() + k * 30, 8);
        gmin = std::min(gmin, float(x));
    }
    int64_t bad = 0;
    for (int c = 0; c < curves; ++c) {
        float lo = gmin, prev = 0;
        for (int j = 0; j < points; ++j) {
            char* r = buf.data() + (int64_t(c) * points + j) * 30;
            double x;
            std::memcpy(&x, r, 8);
            const float v = float(x);
            const bool a = j == 0 ? v < lo : (v < prev || v < lo);
            prev = v;
            r[25] = a ? 'a' : ' ';
            if (a)
                ++bad;
            else
                lo = v;
        }
    }
    std::vector<char> head(area), tail(size_t(size - area) - buf.size());
    if (::pread(fd, head.data(), head.size(), 0) != ssize_t(head.size()) ||
        ::pread(fd, tail.data(), tail.size(), area + int64_t(buf.size())) != ssize_t(tail.size()))
        std::abort();
    ::close(fd);
    bench::replacefile(path,
                       {{head.data(), head.size()}, {buf.data(), buf.size()}, {tail.data(), tail.size()}});
    elapsed = (spent() - t0) * 1e3;
    return bad;
}

constexpr int rcurves = 4;
const int rpoints = bench::scaled(250000); // the repair's curves and their points
constexpr int64_t rarea = 62LL * rcurves + 105;
bool listing = false; // the repair's listing asked for
bool wrongpoint(int64_t k) {
    return k % 1000 == 500;
} // 0-based record in the set

QByteArray makerepairset(int per) {
    QByteArray b = bench::buildset(rcurves, per, false);
    for (int64_t k = 0; k < int64_t(rcurves) * per; ++k)
        if (wrongpoint(k)) {
            const int32_t p = 999999;
            std::memcpy(b.data() + rarea + k * 30 + 18, &p, 4);
        }
    return b;
}

// Test 3's marks found, the marked records dropped, each curve's count
// lowered by what it lost and test 4's pass over what is left; the set
// saved with the records left.
void repairbaseline(const QString& path, int per, double& elapsed) {
    const double t0 = spent();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    const int64_t size = ::lseek(fd, 0, SEEK_END);
    const int64_t n = int64_t(rcurves) * per;
    bench::RawBuffer buf{size_t(size)};
    if (::pread(fd, buf.data(), buf.size(), 0) != ssize_t(buf.size())) std::abort();
    ::close(fd);
    char* pts = buf.data() + rarea;
    int64_t out = 0;
    std::vector<int32_t> lost(rcurves, 0);
    for (int64_t k = 0; k < n; ++k) {
        const char* r = pts + k * 30;
        int16_t c;
        int32_t p;
        std::memcpy(&c, r + 16, 2);
        std::memcpy(&p, r + 18, 4);
        if (c != k / per + 1 || p != k % per + 1) {
            ++lost[size_t(k / per)];
            continue;
        }
        if (out != k) std::memmove(pts + out * 30, r, 30);
        ++out;
    }
    for (int c = 0; c < rcurves; ++c) {
        char* rec = buf.data() + 103 + 62 * c;
        int32_t count;
        std::memcpy(&count, rec, 4);
        count -= lost[size_t(c)];
        std::memcpy(rec, &count, 4);
    }
    // Test 4 on what is left: every curve keeps its order here.
    int64_t bad = 0, k = 0;
    for (int c = 0; c < rcurves; ++c) {
        float prev = -3.402823E+38f;
        for (int j = 0; j < per - lost[size_t(c)]; ++j, ++k) {
            double x;
            std::memcpy(&x, pts + k * 30, 8);
            bad += float(x) < prev;
            prev = float(x);
        }
    }
    if (bad != 0) std::abort();
    const char* tail = pts + n * 30;
    const size_t tailsize = size_t(buf.data() + size - tail);
    bench::replacefile(path, {{buf.data(), size_t(rarea)}, {pts, size_t(out) * 30}, {tail, tailsize}});
    elapsed = (spent() - t0) * 1e3;
}

void openset(const QString& path) {
    core::state() = core::State{};
    maintenance::state() = maintenance::State{};
    core::setsectionmarks();
    auto& s = core::state();
    s.lang = QStringLiteral("F");
    s.abortflag = QStringLiteral("N");
    s.curfile = s.curfolder = s.chosenpath = path;
    s.titlefile = QStringLiteral("grand.xy");
    s.curfilename = QStringLiteral("grand");
    s.fontname = QStringLiteral("Courier");
    s.fontsize = 10;
    core::openregroup();
    if (s.openresult != QStringLiteral("o")) std::abort();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The report window: a picture on a form, let go as soon as a page shows.
    forms::Form graph(QStringLiteral("Feuille1"));
    auto* picture = graph.add<forms::PictureBox>(QStringLiteral("Image1"), 0, 0, 9600, 7200);
    // The real windows, offscreen, for the progress display and the console.
    zelm::installmodules();
    output::resetbindings();
    output::WindowProvider real;
    real = output::setWindowProvider({
        [&](int16_t w, int16_t i) -> forms::Form* {
            return w == 0 || w == 1 ? &graph : real.form ? real.form(w, i) : nullptr;
        },
        [&](int16_t w, int16_t k, int16_t i) -> forms::PictureBox* {
            if (w == 0 || w == 1) return k == 1 ? picture : nullptr;
            return real.picture ? real.picture(w, k, i) : nullptr;
        },
    });
    draw::RecordingSurface screen;
    output::graphicsOf(picture)->setSurface(&screen);
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!graph.isVisible()) return;
        graph.hideForm();
        screen.reset(); // what a page drew is gone from the screen with it
    });
    closer.start();
    // Keep the set, no safety copy; every console question answered empty
    // (the listings confirmed, the closing line let go).
    rt::messageSeam().set([](const rt::MessageRequest& r) -> int16_t {
        if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
            std::fprintf(stderr, "box: %s\n", qPrintable(r.describe()));
        return r.text.contains(core::msg(23).left(20)) ? rt::btnNo : rt::btnYes;
    });
    // The repair's questions: choice 1, the listing as the run asks.
    rt::consoleSeam().set([](const rt::ConsoleRequest& r) {
        if (r.text.contains(QStringLiteral("éliminer les records"))) return rt::ConsoleReply::answer("1");
        if (r.text.contains(core::msg(26).left(20))) return rt::ConsoleReply::answer(listing ? "o" : "n");
        return rt::ConsoleReply::answer(QString());
    });
    QTemporaryDir dir;
    const QString set = dir.path() + QStringLiteral("/grand.xy");
    const QString plain = dir.path() + QStringLiteral("/plain.xy");
    const QByteArray bytes = makeset();
    const int rounds = bench::rounds(15);
    std::printf("file %lld bytes, %d points in %d curves, %d rounds in turns (warm; cpu time and the syncs' "
                "wait)\n",
                static_cast<long long>(bytes.size()), curves * points, curves, rounds);
    std::vector<double> base, check, save, basewall, checkwall, basewait, checkwait;
    int basesyncs = 0, checksyncs = 0;
    int64_t bad = 0;
    bool same = true;
    bench::inrounds(
        rounds,
        {[&](int) {
             writeset(plain, bytes);
             double b = 0;
             const double w0 = syncwait;
             const int n0 = syncs;
             const auto t0 = std::chrono::steady_clock::now();
             bad = baseline(plain, b);
             basewall.push_back(ms(t0, std::chrono::steady_clock::now()));
             base.push_back(b);
             basewait.push_back((syncwait - w0) * 1e3);
             basesyncs = syncs - n0;
         },
         [&](int run) {
             writeset(set, bytes);
             openset(set);
             const double w0 = syncwait;
             const int n0 = syncs;
             const auto wall0 = std::chrono::steady_clock::now();
             const double t0 = spent();
             maintenance::detectionmodule();
             const double t1 = spent();
             if (core::state().modid != QStringLiteral("fin"))
                 std::fprintf(stderr, "the checker did not end (%s)\n", qPrintable(core::state().modid));
             check.push_back((t1 - t0) * 1e3);
             // The marks reach the set's file with the save.
             core::regroupement();
             save.push_back((spent() - t1) * 1e3);
             checkwall.push_back(ms(wall0, std::chrono::steady_clock::now()));
             checkwait.push_back((syncwait - w0) * 1e3);
             checksyncs = syncs - n0;
             QFile a(set), p(plain);
             a.open(QIODevice::ReadOnly);
             p.open(QIODevice::ReadOnly);
             const QByteArray x = a.readAll(), y = p.readAll();
             if (x != y) {
                 same = false;
                 qsizetype i = 0;
                 while (i < std::min(x.size(), y.size()) && x[i] == y[i]) ++i;
                 int64_t ax = 0, ay = 0, cx = 0;
                 for (int64_t k = 0; k < int64_t(curves) * points; ++k) {
                     ax += x.at(area + k * 30 + 25) == 'a';
                     ay += y.at(area + k * 30 + 25) == 'a';
                     cx += x.at(area + k * 30 + 23) == 'c';
                 }
                 std::fprintf(stderr, "a marks: checker %lld plain %lld; c marks %lld\n", (long long)ax,
                              (long long)ay, (long long)cx);
                 std::fprintf(stderr, "differ at %lld: checker %c plain %c\n", (long long)i, x[i], y[i]);
                 std::fprintf(stderr, "the two sides' files differ from byte %lld (sizes %lld, %lld)\n",
                              static_cast<long long>(i), static_cast<long long>(x.size()),
                              static_cast<long long>(y.size()));
             }
             if (run == 0) std::printf("anomalies on x: %lld\n", static_cast<long long>(bad));
         }});
    const auto b = bench::stats(base), c = bench::stats(check), v = bench::stats(save);
    std::printf("  plain loop and save %7.1f ms | checker %7.1f ms (%.2fx) | save %7.1f ms | checker+save "
                "%7.1f ms (%.2fx)\n",
                b.median, c.median, c.median / b.median, v.median, c.median + v.median,
                (c.median + v.median) / b.median);
    std::printf("  of which the syncs' wait: plain %.1f ms (%d syncs), checker and save %.1f ms (%d syncs); "
                "wall medians %.1f and %.1f ms\n",
                bench::stats(basewait).median, basesyncs, bench::stats(checkwait).median, checksyncs,
                bench::stats(basewall).median, bench::stats(checkwall).median);
    if (!same) return 1;
    if (basesyncs < 1 || checksyncs < 1) {
        std::fprintf(stderr, "a side's sync was not seen: its wait would be missing from its time\n");
        return 1;
    }
    const bool passes =
        bench::ratioline("", c.median + v.median, b.median, 3, "medians of cpu time and the syncs' wait");

    const QByteArray rbytes = makerepairset(rpoints);
    std::printf("repair: file %lld bytes, %d points in %d curves, every 1000th with a wrong point number\n",
                static_cast<long long>(rbytes.size()), rcurves * rpoints, rcurves);
    std::vector<double> rbase, rcheck;
    bool rsame = true;
    bench::inrounds(
        rounds, {[&](int) {
                     writeset(plain, rbytes);
                     double b = 0;
                     const double w0 = syncwait;
                     repairbaseline(plain, rpoints, b);
                     rbase.push_back(b + (syncwait - w0) * 1e3);
                 },
                 [&](int run) {
                     writeset(set, rbytes);
                     openset(set);
                     const double w0 = syncwait;
                     const double t0 = spent();
                     maintenance::detectionmodule();
                     core::regroupement();
                     rcheck.push_back((spent() - t0 + syncwait - w0) * 1e3);
                     if (run > 0) return;
                     QFile a(set), p(plain);
                     a.open(QIODevice::ReadOnly);
                     p.open(QIODevice::ReadOnly);
                     const QByteArray x = a.readAll(), y = p.readAll();
                     if (x != y) {
                         rsame = false;
                         qsizetype i = 0;
                         while (i < std::min(x.size(), y.size()) && x[i] == y[i]) ++i;
                         std::fprintf(stderr, "repair: the files differ from byte %lld (sizes %lld, %lld)\n",
                                      static_cast<long long>(i), static_cast<long long>(x.size()),
                                      static_cast<long long>(y.size()));
                     }
                 }});
    const auto rb = bench::stats(rbase), rc = bench::stats(rcheck);
    std::printf("  plain drop and save %7.1f ms | checker's repair and save %7.1f ms\n", rb.median,
                rc.median);
    if (!rsame) return 1;
    const bool rpasses =
        bench::ratioline("repair", rc.median, rb.median, 3, "medians of cpu time and the syncs' wait");

    // The repair with its listing, shown page after page, at two sizes: the
    // cost of a record must not grow with the set. Limit 1.5 on the cost of
    // a record at 320,000 points against 80,000. The sizes go in turns and
    // each round compares its own two runs, so that a spell of this machine
    // running slower weighs on both sides alike.
    listing = true;
    const QByteArray smallset = makerepairset(20000), largeset = makerepairset(80000);
    std::vector<double> tsmall, tlarge;
    auto listed = [&](const QByteArray& b, std::vector<double>& t) {
        writeset(set, b);
        openset(set);
        const double t0 = spent();
        maintenance::detectionmodule();
        t.push_back((spent() - t0) * 1e3);
    };
    bench::inrounds(std::max(5, rounds / 3),
                    {[&](int) { listed(smallset, tsmall); }, [&](int) { listed(largeset, tlarge); }});
    std::vector<double> perround;
    for (size_t r = 0; r < tsmall.size(); ++r) perround.push_back(tlarge[r] / 4 / tsmall[r]);
    const double small = bench::stats(tsmall).median, large = bench::stats(tlarge).median;
    std::printf(
        "  repair with its listing: %d points %.1f ms, %d points %.1f ms (medians, %zu rounds in turns)\n",
        4 * 20000, small, 4 * 80000, large, tsmall.size());
    const bool grows =
        bench::ratioline("listing per record", bench::stats(perround).median, 1, 1.5,
                         "cpu time and the syncs' wait, 4x the records; median of the rounds' ratios");
    return passes && rpasses && grows ? 0 : 2;
}
