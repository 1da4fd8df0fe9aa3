// Times one point appended to curve 1 of a set of 1,000,000 points (two
// curves of 500,000), so that every record of curve 2 moves one record on,
// beside a plain move of the same bytes (one read, one write) in a copy of
// the file. Warm pages, nothing synced on either side: CPU work, measured
// by the process's CPU time, in rounds taken in turns.
//
// Limit 3: the command moves the same 15 MB the plain move does, through
// the program's file layer and with its dialogue; three plain moves leave
// room for those, and the fixed cost of the dialogue (on a set of ten
// points) is shown beside so that what grows with the set can be told
// apart.
#include "bench/benchstats.h"
#include "bench/datasetbuilder.h"
#include "draw/recording_surface.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/maintenance/AJOUTZ.h"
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

constexpr int curves = 2;
const int points = bench::scaled(500000);
constexpr int64_t area = 62LL * curves + 105; // 0-based offset of the first point record

void writeset(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

// The records of curve 2 moved one record on, read and written once; as
// the command must, each record moved is looked at, and its point number
// raised when it belongs to the curve that grows.
double baseline(const QString& path) {
    const bench::Watch t(bench::Clock::cpu);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
    bench::RawBuffer buf(size_t(points) * 30);
    const int64_t from = area + int64_t(points) * 30;
    if (::pread(fd, buf.data(), buf.size(), from) != ssize_t(buf.size())) std::abort();
    for (char* p = buf.data(); p < buf.data() + buf.size(); p += 30) {
        int16_t c;
        std::memcpy(&c, p + 16, 2);
        if (c == 1) {
            int32_t no;
            std::memcpy(&no, p + 18, 4);
            ++no;
            std::memcpy(p + 18, &no, 4);
        }
    }
    if (::pwrite(fd, buf.data(), buf.size(), from + 30) != ssize_t(buf.size())) std::abort();
    ::close(fd);
    return t.ms();
}

void openset(const QString& path) {
    core::state() = core::State{};
    maintenance::state() = maintenance::State{};
    maintenance::addstate() = maintenance::AddState{};
    core::setsectionmarks();
    auto& s = core::state();
    s.lang = QStringLiteral("F");
    s.abortflag = QStringLiteral("N");
    s.curfile = s.curfolder = s.chosenpath = path;
    s.titlefile = QStringLiteral("grand.xy");
    s.curfilename = QStringLiteral("grand");
    s.fontname = QStringLiteral("Courier");
    s.fontsize = 10;
    s.lockdeclined = QStringLiteral("n");
    core::openregroup();
    if (s.openresult != QStringLiteral("o")) {
        std::fprintf(stderr, "the set did not open\n");
        std::abort();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    forms::Form graph(QStringLiteral("Feuille1"));
    auto* picture = graph.add<forms::PictureBox>(QStringLiteral("Image1"), 0, 0, 9600, 7200);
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
    // Keep the set, no safety copy, no checker afterwards.
    rt::messageSeam().set([](const rt::MessageRequest& r) -> int16_t {
        if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
            std::fprintf(stderr, "box: %s\n", qPrintable(r.describe()));
        return r.text.contains(core::msg(23).left(20)) || r.text.contains(core::msg(760).left(20))
                   ? rt::btnNo
                   : rt::btnYes;
    });
    // Option 1, curve 1, the point (7, 1), no more points.
    rt::consoleSeam().set([](const rt::ConsoleRequest& r) {
        auto has = [&](int n) { return r.text.contains(core::msg(int16_t(n)).left(25)); };
        const char* a = has(696)               ? "1"
                        : has(40)              ? "1"
                        : has(34)              ? "7"
                        : has(35)              ? "1"
                        : has(680) || has(681) ? "n"
                                               : "";
        return rt::ConsoleReply::answer(QString::fromLatin1(a));
    });
    QTemporaryDir dir;
    const QString set = dir.path() + QStringLiteral("/grand.xy");
    const QString plain = dir.path() + QStringLiteral("/plain.xy");
    const QByteArray bytes = bench::buildset(curves, points, false);
    const int rounds = bench::rounds(11);
    std::printf("file %lld bytes, %d points in %d curves, %d rounds in turns (warm, cpu time)\n",
                static_cast<long long>(bytes.size()), curves * points, curves, rounds);
    // The same dialogue on a set of two curves of 5 points: what the command
    // costs whatever the size of the set (windows, console turns, listings).
    const QByteArray small = bench::buildset(curves, 5, false);
    std::vector<double> base, add, fixed;
    const auto append = [&](const QByteArray& content, std::vector<double>& times, int64_t want) {
        writeset(set, content);
        openset(set);
        core::makeworkcopy(); // the copy of the file is made at the open's first write; not timed
        const bench::Watch t(bench::Clock::cpu);
        maintenance::progajout(QString());
        times.push_back(t.ms());
        if (core::state().nbptrecs != want) std::fprintf(stderr, "the point was not appended\n");
        rt::fileCloseAll();
        core::dropworkspace();
    };
    bench::inrounds(rounds, {[&](int) {
                                 writeset(plain, bytes);
                                 base.push_back(baseline(plain));
                             },
                             [&](int) { append(bytes, add, int64_t(curves) * points + 1); },
                             [&](int) { append(small, fixed, int64_t(curves) * 5 + 1); }});
    const auto b = bench::stats(base), a = bench::stats(add), f = bench::stats(fixed);
    std::printf(
        "  plain move %7.1f ms | progajout, one point to curve 1 %7.1f ms (%.2fx) | the same on 10 points "
        "%7.1f ms | difference %7.1f ms (%.2fx)\n",
        b.median, a.median, a.median / b.median, f.median, a.median - f.median,
        (a.median - f.median) / b.median);
    return bench::ratioline("", a.median, b.median, 3, "cpu medians") ? 0 : 2;
}
