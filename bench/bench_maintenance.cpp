// Times the maintenance commands on a set of 1,000,000 points (4 curves of
// 250,000) beside plain loops over the same values: the swap of x and y,
// the formula "* 3, then + sin(X)" on the ordinates of every curve, and the
// deletion of 1000 records at the start of curve 1 with its rebuild. The
// pass (up to the new points in the working copy or the work file) and the
// save are timed apart; cold (pages dropped first) and warm, nine rounds
// of the sides in turns (each round starting with another side, or
// BENCH_ROUNDS). Every side ends with a sync. Cold, by wall time: the reads
// wait for the disk on both sides. Warm, by the CPU time of the process
// plus the wait of its syncs for the disk: that wait follows the other work
// on the machine while the CPU time does not, and timing all of it by the
// wall clock let runs in a row give different verdicts. The limit is on
// the pass and the save together against a plain program that saves as
// safely (the set written beside and renamed over it); the in-place
// read-modify-write is shown beside.
//
// With BENCH_WEIGHTS set the set is 4 curves of 230,000 weighted points
// (40 MB, the weights behind the points).
//
// Limit 3: the command reads the points through the program's file layer
// into its working copy, changes them and saves the set as the plain
// program does; three plain programs leave room for the working copy and
// the dialogue, and no more.
#include "bench/benchstats.h"
#include "bench/datasetbuilder.h"
#include "bench/syncwait.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/maintenance/RETREAT.h"
#include "zelmcurvano/maintenance/deletion.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int curves = 4;
const bool weighted = qEnvironmentVariableIsSet("BENCH_WEIGHTS");
const int points = bench::scaled(weighted ? 230000 : 250000);
constexpr int64_t area = 62LL * curves + 105; // 0-based offset of the first point record

void evict(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}
void warm(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    while (!f.read(1 << 22).isEmpty()) {}
}
void writeset(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    f.flush();
    ::fsync(f.handle());
}
// The clock of a side, in seconds: the wall cold, the CPU time and the
// syncs' wait warm.
bool cold = true;
double sideclock() {
    return cold ? bench::wallnow() : bench::spent();
}
double ms(double a, double b) {
    return (b - a) * 1e3;
}
using core::msg;

// The plain sides: the point area read at once and the operation as a plain
// expression; kind 0 swap, 1 formula, 2 the area without the first 1000
// records. In place: the area written back over itself and synced. Beside:
// what any save that never overwrites the set must do, as the program's
// does: the whole set written to a new file beside it, synced, renamed over
// the set, and the folder synced.
void operate(bench::RawBuffer& buf, int kind) {
    const int64_t n = int64_t(buf.size()) / 30;
    if (kind == 2) return;
    for (int64_t i = 0; i < n; ++i) {
        char* r = buf.data() + i * 30;
        double x, y;
        std::memcpy(&x, r, 8);
        std::memcpy(&y, r + 8, 8);
        if (kind == 0) {
            std::memcpy(r, &y, 8);
            std::memcpy(r + 8, &x, 8);
        } else {
            y = y * 3 + double(float(std::sin(x)));
            std::memcpy(r + 8, &y, 8);
        }
    }
}
void writeall(int fd, const char* p, size_t len) {
    if (::write(fd, p, len) != ssize_t(len)) std::abort();
}
double inplace(const QString& path, int kind) {
    const double t0 = sideclock();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
    bench::RawBuffer buf(size_t(curves) * points * 30);
    if (::pread(fd, buf.data(), buf.size(), area) != ssize_t(buf.size())) std::abort();
    operate(buf, kind);
    if (kind == 2) {
        const QString out = path + QStringLiteral(".new");
        const int o = ::open(QFile::encodeName(out).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char> head(area);
        if (::pread(fd, head.data(), head.size(), 0) != ssize_t(head.size())) std::abort();
        writeall(o, head.data(), head.size());
        writeall(o, buf.data() + 1000 * 30, buf.size() - 1000 * 30);
        ::fsync(o);
        ::close(o);
        QFile::remove(out);
    } else {
        if (::pwrite(fd, buf.data(), buf.size(), area) != ssize_t(buf.size())) std::abort();
        ::fsync(fd);
    }
    ::close(fd);
    return ms(t0, sideclock());
}
double beside(const QString& path, int kind) {
    const double t0 = sideclock();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    const int64_t size = ::lseek(fd, 0, SEEK_END);
    bench::RawBuffer buf(size_t(curves) * points * 30);
    if (::pread(fd, buf.data(), buf.size(), area) != ssize_t(buf.size())) std::abort();
    operate(buf, kind);
    std::vector<char> head(area), tail(size_t(size - area - int64_t(buf.size())));
    if (::pread(fd, head.data(), head.size(), 0) != ssize_t(head.size())) std::abort();
    if (::pread(fd, tail.data(), tail.size(), area + int64_t(buf.size())) != ssize_t(tail.size()))
        std::abort();
    ::close(fd);
    const size_t skip = kind == 2 ? 1000 * 30 : 0;
    bench::replacefile(
        path,
        {{head.data(), head.size()}, {buf.data() + skip, buf.size() - skip}, {tail.data(), tail.size()}});
    return ms(t0, sideclock());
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
    core::openregroup();
    if (s.openresult != QStringLiteral("o")) std::abort();
}

// Answers of the dialogues: keep the set, no safety copy, the formula of two steps.
int operand = 0, opq = 0;
void answerers() {
    rt::messageSeam().set([](const rt::MessageRequest& r) -> int16_t {
        if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
            std::fprintf(stderr, "box: %s\n", qPrintable(r.describe()));
        if (r.text.contains(msg(23).left(20)) || r.text.contains(msg(764).left(30))) return rt::btnNo;
        if (r.text.contains(msg(477))) return operand++ == 0 ? rt::btnYes : rt::btnNo;
        if (r.text.contains(msg(482))) return operand < 2 ? rt::btnYes : rt::btnNo;
        return rt::btnYes;
    });
    rt::promptSeam().set([](const rt::PromptRequest& r) {
        QString a = QStringLiteral("1");
        if (r.prompt == msg(476)) a = opq++ == 0 ? QStringLiteral("3") : QStringLiteral("1");
        if (r.prompt == msg(478)) a = QStringLiteral("3");
        if (r.prompt == msg(857)) a = QStringLiteral("x");
        if (r.prompt == msg(766)) a = QStringLiteral("Y");
        return rt::PromptReply::answer(a);
    });
    rt::consoleSeam().set([](const rt::ConsoleRequest&) { return rt::ConsoleReply::answer(QString()); });
}

struct Side {
    std::vector<double> base, inplace, pass, save;
};

bool show(const char* name, const Side& s) {
    const auto b = bench::stats(s.base), i = bench::stats(s.inplace), p = bench::stats(s.pass),
               v = bench::stats(s.save);
    std::vector<double> total;
    for (size_t k = 0; k < s.pass.size(); ++k) total.push_back(s.pass[k] + s.save[k]);
    const auto t = bench::stats(total);
    std::printf("  %-9s beside %6.1f ms | in place %6.1f | pass %6.1f | save %6.1f | pass+save %6.1f "
                "(%.2fx in place)\n",
                name, b.median, i.median, p.median, v.median, t.median, t.median / i.median);
    return bench::ratioline(std::string("  ") + (cold ? "cold " : "warm ") + name, t.median, b.median, 3,
                            cold ? "wall medians" : "medians of cpu time and the syncs' wait");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The real windows, offscreen: the progress display and the console are drawn as for a user.
    zelm::installmodules();
    answerers();
    QTemporaryDir dir;
    const QString set = dir.path() + QStringLiteral("/grand.xy");
    const QString other = dir.path() + QStringLiteral("/plain.xy");
    const QByteArray bytes = bench::buildset(curves, points, weighted);
    const int rounds = bench::rounds(9);
    std::printf("file %lld bytes, %d points, %d rounds in turns\n", static_cast<long long>(bytes.size()),
                curves * points, rounds);
    bool allok = true;
    for (const bool c : {true, false}) {
        cold = c;
        Side swap, formula, deletion;
        for (int run = 0; run < rounds; ++run) {
            for (int kind = 0; kind < 3; ++kind) {
                // BENCH_ONLY=0, 1 or 2 times one command alone (for a profiler).
                if (qEnvironmentVariableIsSet("BENCH_ONLY") &&
                    qEnvironmentVariableIntValue("BENCH_ONLY") != kind)
                    continue;
                Side& side = kind == 0 ? swap : kind == 1 ? formula : deletion;
                const auto plaininplace = [&](int) {
                    writeset(other, bytes);
                    cold ? evict(other) : warm(other);
                    side.inplace.push_back(inplace(other, kind));
                };
                const auto plainbeside = [&](int) {
                    writeset(other, bytes);
                    cold ? evict(other) : warm(other);
                    side.base.push_back(beside(other, kind));
                };
                const auto command = [&](int) {
                    writeset(set, bytes);
                    openset(set);
                    cold ? evict(set) : warm(set);
                    operand = opq = 0;
                    const double t0 = sideclock();
                    double t1 = t0;
                    if (kind == 0) {
                        maintenance::symxy();
                    } else if (kind == 1) {
                        maintenance::traitementmono();
                    } else {
                        // The pass ends where the new file's writing starts.
                        core::writefaulthook() = [&](const char* at) {
                            if (std::strcmp(at, "head") == 0) t1 = sideclock();
                        };
                        // What the command's opening and listing leave.
                        core::state().nbcoord = core::state().nbptrecs;
                        core::state().curvepts.assign(curves + 1, points);
                        core::state().curvepts[0] = 0;
                        maintenance::deletionlines(1, 1000);
                        if (!maintenance::deleteblock(1, 1000)) std::fprintf(stderr, "the deletion failed\n");
                        core::writefaulthook() = nullptr;
                    }
                    const double t2 = sideclock();
                    if (kind < 2) {
                        core::state().abortflag = QStringLiteral("N");
                        core::savedataset();
                        side.pass.push_back(ms(t0, t2));
                        side.save.push_back(ms(t2, sideclock()));
                    } else {
                        side.pass.push_back(ms(t0, t1));
                        side.save.push_back(ms(t1, t2));
                    }
                    if (core::state().datamodified != 0) std::fprintf(stderr, "the set was not saved\n");
                    core::regroupement();
                };
                // The three sides in turns, each round starting with another.
                const std::function<void(int)> sides[] = {plaininplace, plainbeside, command};
                for (int k = 0; k < 3; ++k) sides[(run + k) % 3](run);
            }
        }
        std::printf("%s\n", cold ? "cold (pages dropped before each side), wall time"
                                 : "warm, cpu time and the syncs' wait");
        if (!swap.pass.empty()) allok = show("swap", swap) && allok;
        if (!formula.pass.empty()) allok = show("formula", formula) && allok;
        if (!deletion.pass.empty()) allok = show("deletion", deletion) && allok;
    }
    return allok ? 0 : 2;
}
