// Times the filter command ("filter": choose, open, read every point, mark,
// write the marks back) over a set of 1,000,000 points beside a copy of the
// same file by the kernel (copy_file_range, as the program copies a set),
// warm (after two runs of each shape that are not timed). The filter writes
// its marks into the working copy and syncs nothing: nor does the copy it
// is measured against (a synced copy, timed after the others, is shown
// beside). The marks written must be those of the filter.
//
// The million points are filtered in two shapes: as 100 curves of 10000
// points, loops too short for the progress window, and as 10 curves of
// 100000, where every pass over a curve opens, paints and closes a progress
// window of its own (31 of them). Beside them the progress display runs
// alone, called as the filter's loops call it over the long shape's 31
// passes of 100,000 points with nothing else between the calls: what the
// windows themselves cost. The copy, the two shapes and the display alone
// run in rounds, in turns, in the same order every round (see below); all
// of it is CPU work (the pages stay in the cache), measured by the
// process's CPU time.
//
// Limits. The filter against the copy, 5: the command reads and writes the
// same bytes the copy moves, with a test of each point between; five copies
// leave room for the test and the program's file layer, and a filter that
// costs more wastes its time somewhere. A progress window, 3 ms of CPU,
// measured on the display alone (the median round's CPU time shared among
// its 31 windows): a window is loaded, shown, its bar stepped a thousand
// times with the events let run now and then, and taken down, for a pass
// over 100,000 points that takes some 1.5 ms; the display may cost about
// twice the pass it reports on, no more. The difference of the two shapes
// shared among the 30 windows more is printed beside it: the long shape
// with its display left out costs what the short one costs, so it is the
// same cost, but as the difference of two figures ten times larger, whose
// file work varies with the machine's other work, it moves by a millisecond
// from run to run where the display alone moves by a tenth.
#include "bench/benchstats.h"
#include "bench/datasetbuilder.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/acquisition/filters.h"
#include "zelmcurvano/acquisition/progress.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/startup.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// The two shapes of the same million points, and the progress windows of
// each: three passes over each curve, then one scan of all the points.
struct Shape {
    int curves, points, windows;
};
constexpr Shape shortloops{100, 10000, 1}, longloops{10, 100000, 31};
constexpr double windowlimit = 3; // ms a progress window

// Counts the progress windows shown: the console window, shown by the loops.
struct Shown : QObject {
    int count = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("Feuille3")) ++count;
        return false;
    }
};

using bench::show;

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(v, home.path().toUtf8());
    QApplication app(argc, argv);
    // The program's windows and commands, as it starts with them; the
    // answers below take the place of the user's.
    zelm::installmodules();
    QString chosen;
    rt::messageSeam().set([](const rt::MessageRequest& r) {
        if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
            std::fprintf(stderr, "message: %s\n", r.describe().toLocal8Bit().constData());
        return int16_t(r.text.startsWith(core::msg(182).left(20)) ? rt::btnNo : rt::btnOK);
    });
    rt::fileSeam().set([&](const rt::FileRequest&) { return rt::FileReply::choose(chosen); });
    rt::promptSeam().set([](const rt::PromptRequest& r) {
        if (r.prompt.startsWith(core::msg(172).left(20))) return rt::PromptReply::answer("x");
        if (r.prompt.startsWith(core::msg(174).left(20))) return rt::PromptReply::answer("1");
        return rt::PromptReply::answer("1000");
    });

    const int rounds = bench::rounds(25);
    QTemporaryDir dir;
    QString set;
    const QString copy = dir.path() + QStringLiteral("/copie.bin");
    // x runs 1..points in every curve.
    const QByteArray shortset = bench::buildset(shortloops.curves, shortloops.points, false);
    const QByteArray longset = bench::buildset(longloops.curves, longloops.points, false);
    std::printf("file %lld bytes, %d points, %d rounds in turns (warm, after two not timed)\n",
                static_cast<long long>(longset.size()), longloops.curves * longloops.points, rounds);
    // Each shape in a file of its own, on the disk before the runs, as a
    // user's set is: the open syncs its lock file, and with the set's pages
    // still to be written that would wait for them too.
    const QString shortfile = dir.path() + QStringLiteral("/court.xy"),
                  longfile = dir.path() + QStringLiteral("/grand.xy");
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() &&
               f.flush() && ::fsync(f.handle()) == 0;
    };
    if (!write(shortfile, shortset) || !write(longfile, longset)) return 1;
    std::vector<double> copies, synced, shorts, shortcpu, longs, longcpu;
    // One filter of one shape; false when it went wrong.
    const auto filter = [&](const Shape& shape, const QString& file, const QByteArray& bytes,
                            std::vector<double>& wall, std::vector<double>& cpu) {
        set = file;
        core::state() = core::State{};
        messages::state() = messages::State{};
        core::setsectionmarks();
        core::state().tempdir = core::worktempdir();
        core::maketemp(0);
        core::state().lang = QStringLiteral("A");
        chosen = set;
        Shown shown;
        qApp->installEventFilter(&shown);
        const bench::Timing t = bench::timed([] { mainwin::command(QStringLiteral("filter"))(QString()); });
        qApp->removeEventFilter(&shown);
        wall.push_back(t.wall * 1000), cpu.push_back(t.cpu * 1000);
        if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
            std::fprintf(stderr, "%d curves: %.1f ms (cpu %.1f)\n", shape.curves, t.wall * 1000,
                         t.cpu * 1000);
        if (shown.count != shape.windows) {
            std::fprintf(stderr, "%d progress windows shown, %d expected\n", shown.count, shape.windows);
            return false;
        }
        if (core::state().abortflag == QStringLiteral("O")) {
            std::fprintf(stderr, "the filter command was abandoned\n");
            return false;
        }
        // x >= points - 1000 passes: the last 1001 points of every curve.
        const int total = shape.curves * shape.points;
        const QByteArray recs = core::getpoints(1, total);
        int marked = 0;
        for (int k = 0; k < total; ++k) marked += recs.at(k * 30 + 22) == '1';
        if (marked != shape.curves * 1001) {
            std::fprintf(stderr, "%d points marked, %d expected\n", marked, shape.curves * 1001);
            return false;
        }
        rt::fileCloseAll();
        core::dropworkspace();
        QFile::remove(QString(set).replace(QStringLiteral(".xy"), QStringLiteral("0"))); // the open's lock
        // The marks stay in the working copy: the set is as it was written.
        QFile f(set);
        if (!f.open(QIODevice::ReadOnly) || f.readAll() != bytes) {
            std::fprintf(stderr, "the filter changed %s\n", qPrintable(set));
            return false;
        }
        return true;
    };
    // Each shape runs twice first, not timed: the program's first filters pay
    // for its first windows and messages, and the memory allocator settles.
    for (int k = 0; k < 2; ++k) {
        std::vector<double> w, c;
        if (!filter(shortloops, shortfile, shortset, w, c) || !filter(longloops, longfile, longset, w, c))
            return 1;
    }
    // The progress display alone over the long shape's passes: three over
    // each curve, then one over the first curve for the closing scan's
    // window. The calls are the filter's: at each point where the display
    // acts.
    std::vector<double> alone;
    const auto display = [&] {
        core::state() = core::State{};
        messages::state() = messages::State{};
        core::state().lang = QStringLiteral("A");
        core::state().nbcourbes = longloops.curves;
        const auto pass = [](int16_t curve) {
            for (int32_t j = 0; j < longloops.points;) {
                int32_t total = longloops.points, at = j + 1, calls = j + 1;
                int16_t c = curve;
                acquisition::ifprgri(total, at, calls, c);
                j = j + 1 < total ? acquisition::nextprogress(j + 1, total) - 1 : total;
            }
        };
        Shown shown;
        qApp->installEventFilter(&shown);
        const bench::Watch c(bench::Clock::cpu);
        for (int k = 0; k < 3; ++k)
            for (int16_t curve = 1; curve <= longloops.curves; ++curve) pass(curve);
        pass(1);
        alone.push_back(c.ms() / longloops.windows);
        qApp->removeEventFilter(&shown);
        if (shown.count != longloops.windows) {
            std::fprintf(stderr, "the display alone showed %d windows, %d expected\n", shown.count,
                         longloops.windows);
            return false;
        }
        return true;
    };
    // The display's first runs are not timed either.
    bool ok = display() && display();
    alone.clear();
    // Then the copy, the short loops, the display alone and the long loops
    // in rounds, in turns, always in this order: the short loops cost more
    // straight after the long ones (the memory the long ones let go is
    // mapped afresh), and a round that started with another side would mix
    // the two costs in one median. So each side always follows the same
    // one, the short loops the copy after the long ones of the round before
    // (or of the runs not timed), as a user's second filter follows the
    // first. The display alone goes between the short and the long loops:
    // between the long and the short ones it changes what the short ones
    // find (they cost up to half as much again).
    std::vector<double> copycpu;
    for (int round = 0; round < rounds && ok; ++round) {
        {
            const bench::Watch c(bench::Clock::cpu), w(bench::Clock::wall);
            bench::copyfile(longfile, copy, false);
            copycpu.push_back(c.ms()), copies.push_back(w.ms());
            QFile::remove(copy);
        }
        ok = filter(shortloops, shortfile, shortset, shorts, shortcpu) && display() &&
             filter(longloops, longfile, longset, longs, longcpu);
    }
    if (!ok) return 1;
    // The synced copies last: the disk writes they wait for would still be
    // going on during the next side.
    for (int run = 0; run < 5; ++run) {
        synced.push_back(bench::copyfile(longfile, copy));
        QFile::remove(copy);
    }
    const bench::Stats c = bench::stats(copycpu), f = bench::stats(shortcpu), l = bench::stats(longcpu);
    show("plain copy, cpu", c);
    show("plain copy, wall", bench::stats(copies));
    show("synced copy, wall", bench::stats(synced));
    std::printf("  filter, %d curves of %d points (%d progress window):\n", shortloops.curves,
                shortloops.points, shortloops.windows);
    show("cpu", f);
    show("wall", bench::stats(shorts));
    std::printf("  filter, %d curves of %d points (%d progress windows):\n", longloops.curves,
                longloops.points, longloops.windows);
    show("cpu", l);
    show("wall", bench::stats(longs));
    std::printf("  the progress display alone, %d passes of %d points, cpu a window:\n", longloops.windows,
                longloops.points);
    const bench::Stats a = bench::stats(alone);
    show("cpu", a);
    const double window = a.median;
    std::printf("  a progress window: %.2f ms of cpu (limit %.0f; the difference of the two shapes %.2f, "
                "wall %.2f)\n",
                window, windowlimit, (l.median - f.median) / (longloops.windows - shortloops.windows),
                (bench::stats(longs).median - bench::stats(shorts).median) /
                    (longloops.windows - shortloops.windows));
    const bool within = bench::ratioline(
        "", f.median, c.median, 5,
        "cpu medians; wall " + bench::num(bench::stats(shorts).median / bench::stats(copies).median) +
            "; wall against the synced copy " +
            bench::num(bench::stats(shorts).median / bench::stats(synced).median) + "; with " +
            std::to_string(longloops.windows) + " progress windows " + bench::num(l.median / c.median));
    return within && window <= windowlimit ? 0 : 2;
}
