// The whole first plot of one curve, a random walk in a .xy file, at 10^3,
// 10^4, 10^5, 10^6 and 10^7 points: read by the plot set-up wizard
// ("progentry", its questions answered by a script), the scales computed and
// the graph drawn on a 1024 x 768 screen, the picture written to a PNG file,
// in a process of its own (this program started again with --one). Beside it
// the three peers on the same points, each a process writing its 1024 x 768
// PNG file: gnuplot's pngcairo terminal "with lines" and grace's gracebat
// reading the points as text, matplotlib's Agg reading them as binary
// doubles with numpy (its fastest reading). All are whole processes from
// their start to their exit (ours ends once its picture file is closed),
// under /usr/bin/time for their largest resident size; rounds of the sides
// taken in turns, each round starting with another side (nine rounds below
// 10^7 points, five at 10^7, or BENCH_ROUNDS), all
// on the cores the benchmark is given (run it under taskset on a machine with
// other work). The medians of their CPU times (user and system of the child)
// are compared, the wall times shown beside: CPU time, because the wall time
// also counts the turns other work gets.
// Beside them, not a peer and never the fastest, the floor: this program
// started again with --floor shows one line of text in a window of the same
// size and writes that window as the same PNG. It is what any Qt Widgets
// program pays here before work of its own (the start, the platform, the
// font set-up, one paint, the file).
// Limits. Up to 10^5 points the whole process is mostly that floor, whose
// cost swings with the machine: there the first plot's CPU time above the
// floor is at most 1.0 x the fastest peer's whole CPU time, and the whole
// first plot's instruction count, which counts the same on every run, at
// most 1.0 x that peer's, both counted once by valgrind's callgrind (Debian
// valgrind; without it the line says so and that limit is not judged).
// From 10^6 points the first plot costs at most 1.0 x the fastest peer's
// CPU time, and its CPU time above the floor at most 2 x a plain program's
// (plain_plot: a pass for the ranges, one setting a pixel a point, the
// same PNG writer; the faster of its two readings, the set read whole or
// streamed in pieces), the least a plot of these points costs; at 10^7 points its process stays under 200 MiB
// resident. grace (Debian grace), matplotlib (Debian python3-matplotlib) and valgrind are installed with
// apt-get when missing and the benchmark runs as root. Arguments: other numbers of points, and --ours for the
// first plot alone.
#include "bench/benchstats.h"
#include "bench/pngbands.h"
#include "forms/form.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/selpanel.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/series/state.h"
#include "zelmcurvano/services/printfin.h"
#include "zelmcurvano/startup.h"
#include "zelmcurvano/testsupport/freshstate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int width = 1024, height = 768;

template <class T> void put(QByteArray& b, T v) {
    char raw[sizeof(T)];
    std::memcpy(raw, &v, sizeof(T));
    b.append(raw, sizeof(T));
}

// The .xy file of one curve: x the point number, y the walk.
QByteArray walkset(const std::vector<float>& ys) {
    core::ParamRec p;
    p.nbcurves = 1;
    p.nblines = 25, p.nbcols = 80;
    p.sigx = p.sigy = 4;
    p.title = QStringLiteral("random walk");
    QByteArray b = p.encode() + "A1";
    core::CurveRec r;
    r.npoints = int32_t(ys.size());
    r.name = QStringLiteral("walk");
    r.weight = 1;
    b += r.encode() + "B2";
    b.reserve(b.size() + qsizetype(ys.size()) * 30 + 3000);
    for (size_t k = 0; k < ys.size(); ++k) {
        put<double>(b, double(k + 1));
        put<double>(b, ys[k]);
        put<int16_t>(b, 1);
        put<int32_t>(b, int32_t(k + 1));
        b.append("        ", 8);
    }
    b += "C3";
    b += "D4";
    b += QByteArray(25 * 82, ' ');
    b += "E5";
    return b;
}

bool writefile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

// CPU time of the children waited for so far, in seconds.
double childcpu() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

struct Run {
    double wall = 0, cpu = 0, mib = 0; // seconds, and the largest resident size
    bool ok = false;
    QByteArray out; // the standard output
};

// One process under /usr/bin/time, from its start to its exit. Its largest
// resident size is time's: a child's own getrusage figure would keep the
// size of the process it was forked from, here the benchmark holding the set.
Run process(const QString& program, const QStringList& args, const QString& folder) {
    Run r;
    const QString sizefile = folder + QStringLiteral("/maxrss");
    QFile::remove(sizefile);
    const double c0 = childcpu();
    r.wall = bench::seconds([&] {
        QProcess p;
        p.setWorkingDirectory(folder);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral("/usr/bin/time"), QStringList{QStringLiteral("-f"), QStringLiteral("%M"),
                                                             QStringLiteral("-o"), sizefile, program} +
                                                     args);
        r.ok = p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        r.out = p.readAllStandardOutput();
    });
    r.cpu = childcpu() - c0;
    QFile f(sizefile);
    if (f.open(QIODevice::ReadOnly)) r.mib = f.readAll().trimmed().split('\n').last().toDouble() / 1024;
    return r;
}

// Writes the window as it is painted to a PNG file, a band of rows at a
// time, as gnuplot writes its own picture: a grab would first paint a copy
// of the whole window, megabytes that the plot itself never needs.
bool writepng(QWidget& w, const QString& path) {
    FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out) return false;
    const int wide = w.width(), high = w.height(), band = 32;
    bench::PngBands png(out, wide, high);
    // Rows of red, green and blue bytes, as the PNG file holds them.
    QImage rows(wide, band, QImage::Format_RGB888);
    bool ok = png.ok();
    for (int y = 0; ok && y < high; y += band) {
        const int n = std::min(band, high - y);
        rows.fill(Qt::white);
        w.render(&rows, QPoint(), QRegion(0, y, wide, n));
        ok = png.rows(rows.constBits(), rows.bytesPerLine(), n);
    }
    ok = ok && png.finish();
    return std::fclose(out) == 0 && ok;
}

// One run of the wizard on the set; the seconds from "progentry" to the
// end-of-plot question, and the questions met that the script did not know.
double wizardrun(const QString& set, QStringList& odd) {
    // The child is a process of its own: its globals are those of a fresh start.
    testsupport::startstate();
    mainwin::defaultfont();                               // the plot fonts, as the start sets them
    graphwin::state().introstate = QStringLiteral("OOO"); // the introduction was seen before
    messages::resetWindows();
    // The selection panel's questions answered no.
    scales::selPanelSeam().set([](const scales::SelPanelRequest& r) -> int32_t {
        return r.kind == scales::SelPanelRequest::Open ? 1 : 0;
    });

    QElapsedTimer clock;
    double until = -1;
    const QString endq = core::msg(221).left(20);
    const QString fileq = core::msg(115).left(20);
    rt::consoleSeam().set([&](const rt::ConsoleRequest& r) {
        if (r.text.contains(endq)) {
            if (until < 0) until = clock.nsecsElapsed() / 1e9;
            return rt::ConsoleReply::answer(QStringLiteral("X"));
        }
        if (r.text.contains(fileq)) return rt::ConsoleReply::answer(QStringLiteral("l"));
        odd << QStringLiteral("console: ") + r.text.left(80);
        if (r.needanswer && r.defanswer.isEmpty()) return rt::ConsoleReply::close();
        return rt::ConsoleReply::answer(r.defanswer);
    });
    rt::messageSeam().set([&](const rt::MessageRequest& r) -> int16_t {
        odd << QStringLiteral("box: ") + r.text.left(80);
        return r.text.contains(core::msg(974).left(20)) ? rt::btnNo : rt::btnOK;
    });
    rt::fileSeam().set([&](const rt::FileRequest&) { return rt::FileReply::choose(set); });
    // The person: OK in the plot options, and the viewing ended at once.
    QTimer hands;
    hands.setInterval(1);
    QObject::connect(&hands, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<forms::Form*>(w);
                f && f->isVisible() && f->objectName() == QLatin1String("Feuille7"))
                if (auto* ok = f->find<QAbstractButton>(QStringLiteral("commande1"))) ok->click();
        if (output::state().viewing == 1) output::state().viewdone = -1;
    });
    hands.start();
    // "X" ends as the program does: the set's lock and working files go,
    // so that the next run finds the set as it was written.
    services::endhooks().closeapp = [] {
        rt::fileCloseAll();
        core::releaseset();
    };
    services::endhooks().savetunings = [] {};
    clock.start();
    mainwin::dispatch(QStringLiteral("progentry"));
    hands.stop();
    rt::fileCloseAll();
    return until;
}

// The child: one first plot of `set`, its picture written to `png`.
int one(const QString& set, const QString& png) {
    QString why;
    core::loaddorvik(&why);
    zelm::installmodules();
    QStringList odd;
    if (wizardrun(set, odd) < 0) {
        std::fprintf(stderr, "bench_firstplot: the wizard did not reach the end-of-plot question\n");
        for (const QString& q : odd) std::fprintf(stderr, "  %s\n", qPrintable(q));
        return 1;
    }
    forms::Form* w = messages::existingGraphWindow(1);
    if (!w || !writepng(*w, png)) {
        std::fprintf(stderr, "bench_firstplot: no picture written\n");
        return 1;
    }
    for (const QString& q : odd) std::printf("    asked: %s\n", qPrintable(q));
    return 0;
}

// The floor's child: one label shown and written.
int floorrun(const QString& png) {
    QLabel label(QStringLiteral("one curve"));
    label.resize(width, height);
    label.show();
    QCoreApplication::processEvents();
    return writepng(label, png) ? 0 : 1;
}

// The sizes from which the plain program runs and its limit holds.
constexpr int large = 1000000;

// A side beside the first plot: its name, and how it is run on the points
// of one size. The floor and the plain program are timed in the turns as
// the peers are, but are no peers.
struct Peer {
    enum Kind { peer, floor, plain };
    const char* name;
    QString program;
    std::function<QStringList(int n)> args;
    std::vector<double> wall = {}, cpu = {};
    Kind kind = peer;
    bool runs(int n) const { return kind != plain || n >= large; }
};

bool importsmatplotlib() {
    return QProcess::execute(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral("-c"), QStringLiteral("import matplotlib, numpy")}) == 0;
}

QString valgrind() {
    return QStandardPaths::findExecutable(QStringLiteral("valgrind"));
}

// grace, matplotlib and valgrind come from Debian when they are missing.
void installpeers() {
    if (!QStandardPaths::findExecutable(QStringLiteral("gracebat")).isEmpty() && importsmatplotlib() &&
        !valgrind().isEmpty())
        return;
    if (geteuid() != 0) return;
    std::printf("installing grace, python3-matplotlib and valgrind with apt-get\n");
    std::fflush(stdout);
    QProcess apt;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DEBIAN_FRONTEND"), QStringLiteral("noninteractive"));
    apt.setProcessEnvironment(env);
    apt.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    apt.start(QStringLiteral("apt-get"),
              {QStringLiteral("install"), QStringLiteral("-y"), QStringLiteral("--no-install-recommends"),
               QStringLiteral("grace"), QStringLiteral("python3-matplotlib"), QStringLiteral("valgrind")});
    apt.waitForFinished(900000);
}

// The instructions one run of a program executes, all its processes
// counted by callgrind; 0 when it failed.
double instructions(const QString& program, const QStringList& args, const QString& folder) {
    const QString prefix = folder + QStringLiteral("/callgrind.out.");
    auto clear = [&] {
        for (const QString& f : QDir(folder).entryList({QStringLiteral("callgrind.out.*")}, QDir::Files))
            QFile::remove(folder + QLatin1Char('/') + f);
    };
    clear();
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    p.start(valgrind(),
            QStringList{QStringLiteral("--tool=callgrind"), QStringLiteral("--trace-children=yes"),
                        QStringLiteral("--callgrind-out-file=") + prefix + QStringLiteral("%p"), program} +
                args);
    if (!p.waitForFinished(1800000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return 0;
    p.readAllStandardError();
    double total = 0;
    for (const QString& f : QDir(folder).entryList({QStringLiteral("callgrind.out.*")}, QDir::Files)) {
        QFile out(folder + QLatin1Char('/') + f);
        if (!out.open(QIODevice::ReadOnly)) return 0;
        while (!out.atEnd()) {
            const QByteArray line = out.readLine();
            if (line.startsWith("summary:") || line.startsWith("totals:")) {
                total += line.mid(line.indexOf(':') + 1).trimmed().toDouble();
                break;
            }
        }
    }
    clear();
    return total;
}

// The matplotlib side: numpy reads the doubles, Agg draws the line.
const char* matplotlibscript = R"(import sys
import numpy as np
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
xy = np.fromfile(sys.argv[1], dtype=np.float64).reshape(-1, 2)
fig = plt.figure(figsize=(10.24, 7.68), dpi=100)
fig.add_subplot().plot(xy[:, 0], xy[:, 1])
fig.savefig(sys.argv[2])
)";

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen screen has the size of the graph screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_OFFSCREEN_GEOMETRY"))
        qputenv("QT_QPA_OFFSCREEN_GEOMETRY", QByteArray::number(width) + 'x' + QByteArray::number(height));
    if (argc == 4 && std::strcmp(argv[1], "--one") == 0) {
        QApplication app(argc, argv);
        const int rc = one(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        // The plot ends at its picture file, as the peers' do: the set was
        // released by the program's own end, the picture is closed, and
        // taking the windows and fonts down again is no part of a plot.
        std::fflush(nullptr);
        std::_Exit(rc);
    }
    if (argc == 3 && std::strcmp(argv[1], "--floor") == 0) {
        QApplication app(argc, argv);
        const int rc = floorrun(QString::fromLocal8Bit(argv[2]));
        std::fflush(nullptr);
        std::_Exit(rc);
    }
    QCoreApplication app(argc, argv);
    // bench_firstplot [points...] [--ours]: other sizes; --ours times the
    // first plot alone.
    bool oursonly = false;
    std::vector<int> sizes;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--ours") == 0)
            oursonly = true;
        else if (std::atoi(argv[k]) > 0)
            sizes.push_back(std::atoi(argv[k]));
    }
    if (sizes.empty()) sizes = {1000, 10000, 100000, 1000000, 10000000};
    const QString outdir =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../testout/bench_firstplot");
    QDir().mkpath(outdir);
    // A user of its own, with the component registered as an installation does.
    QTemporaryDir home;
    // BENCH_KEEP keeps the user's folder and the last set, for a profiler.
    if (!qEnvironmentVariableIsEmpty("BENCH_KEEP")) {
        home.setAutoRemove(false);
        std::printf("user folder %s\n", qPrintable(home.path()));
    }
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/.cache")).toUtf8());
    qputenv("MPLCONFIGDIR", (home.path() + QStringLiteral("/.config/matplotlib")).toUtf8());
    if (QProcess::execute(QCoreApplication::applicationDirPath() + QStringLiteral("/pivrelaa-register"),
                          {}) != 0) {
        std::fprintf(stderr, "bench_firstplot: pivrelaa-register failed\n");
        return 1;
    }

    std::vector<Peer> peers;
    if (!oursonly) {
        installpeers();
        const QString gnuplot = QStandardPaths::findExecutable(QStringLiteral("gnuplot"));
        const QString grace = QStandardPaths::findExecutable(QStringLiteral("gracebat"));
        if (!gnuplot.isEmpty())
            peers.push_back({"gnuplot pngcairo", gnuplot, [](int) {
                                 return QStringList{
                                     QStringLiteral("-e"),
                                     QStringLiteral("set term pngcairo size %1,%2; set output 'gnuplot.png'; "
                                                    "plot 'points' with lines")
                                         .arg(width)
                                         .arg(height)};
                             }});
        if (!grace.isEmpty())
            peers.push_back({"grace gracebat", grace, [](int) {
                                 return QStringList{QStringLiteral("-hardcopy"),  QStringLiteral("-hdevice"),
                                                    QStringLiteral("PNG"),        QStringLiteral("-fixed"),
                                                    QString::number(width),       QString::number(height),
                                                    QStringLiteral("-printfile"), QStringLiteral("grace.png"),
                                                    QStringLiteral("points")};
                             }});
        if (importsmatplotlib()) {
            if (!writefile(outdir + QStringLiteral("/plot.py"), matplotlibscript)) return 1;
            peers.push_back({"matplotlib Agg", QStringLiteral("/usr/bin/python3"), [](int) {
                                 return QStringList{QStringLiteral("plot.py"), QStringLiteral("points.bin"),
                                                    QStringLiteral("matplotlib.png")};
                             }});
        }
        for (const char* missing : {"gnuplot", "gracebat", "matplotlib"})
            if (std::none_of(peers.begin(), peers.end(), [&](const Peer& p) {
                    return QByteArray(p.name).startsWith(QByteArray(missing).left(5));
                }))
                std::printf("  %s not installed: left out\n", missing);
        peers.push_back({"Qt Widgets floor",
                         QCoreApplication::applicationFilePath(),
                         [](int) {
                             return QStringList{QStringLiteral("--floor"), QStringLiteral("floor.png")};
                         },
                         {},
                         {},
                         Peer::floor});
    }
    // The plain program reads a copy of the set that nothing else opens.
    const QString plainset = home.path() + QStringLiteral("/plain.xy");
    peers.push_back({"plain program",
                     QCoreApplication::applicationDirPath() + QStringLiteral("/plain_plot"),
                     [plainset](int) {
                         return QStringList{plainset, QStringLiteral("plain.png")};
                     },
                     {},
                     {},
                     Peer::plain});
    peers.push_back(
        {"plain, streamed",
         QCoreApplication::applicationDirPath() + QStringLiteral("/plain_plot"),
         [plainset](int) {
             return QStringList{QStringLiteral("--stream"), plainset, QStringLiteral("plain.png")};
         },
         {},
         {},
         Peer::plain});

    bool within = true;
    const QString set = home.path() + QStringLiteral("/walk.xy"),
                  ourpng = outdir + QStringLiteral("/plot.png");
    for (const int npoints : sizes) {
        // The walk of bench_plot: x the point number, y steps of a normal law.
        std::mt19937 rng(7);
        std::normal_distribution<float> step(0, 1);
        std::vector<float> ys(static_cast<size_t>(npoints));
        float y = 0;
        for (int i = 0; i < npoints; ++i) ys[size_t(i)] = y += step(rng);
        const QByteArray xy = walkset(ys);
        if (npoints >= large && !writefile(plainset, xy)) return 1;
        if (!oursonly) {
            QByteArray text, bin;
            text.reserve(qsizetype(npoints) * 24);
            bin.reserve(qsizetype(npoints) * 16);
            for (int i = 0; i < npoints; ++i) {
                text += QByteArray::number(i + 1) + ' ' + QByteArray::number(ys[size_t(i)], 'g', 9) + '\n';
                put<double>(bin, double(i + 1));
                put<double>(bin, double(ys[size_t(i)]));
            }
            if (!writefile(outdir + QStringLiteral("/points"), text) ||
                !writefile(outdir + QStringLiteral("/points.bin"), bin))
                return 1;
        }

        std::vector<double> ours, ourscpu;
        double ourmib = 0;
        for (Peer& p : peers) p.wall.clear(), p.cpu.clear();
        // A first round of each side, not counted: the files are in the
        // cache and matplotlib has built its font list.
        const int rounds = bench::rounds(npoints < 10000000 ? 9 : 5);
        const int sides = int(peers.size()) + 1; // 0 the first plot, then the peers
        for (int r = -1; r < rounds; ++r) {
            // Each round starts with another side, so that none always
            // follows the same other.
            for (int t = 0; t < sides; ++t) {
                const int side = (t + std::max(r, 0)) % sides;
                if (side == 0) {
                    // Every run starts from the file as it was written.
                    if (!writefile(set, xy)) return 1;
                    QFile::remove(ourpng);
                    const Run a = process(QCoreApplication::applicationFilePath(),
                                          {QStringLiteral("--one"), set, ourpng}, outdir);
                    if (!a.ok || !QFile::exists(ourpng)) {
                        std::fprintf(stderr, "bench_firstplot: the plot's process failed\n");
                        return 1;
                    }
                    if (r == -1) std::fputs(a.out.constData(), stdout); // questions the script did not know
                    if (r >= 0)
                        ours.push_back(a.wall), ourscpu.push_back(a.cpu), ourmib = std::max(ourmib, a.mib);
                    continue;
                }
                Peer& p = peers[size_t(side - 1)];
                if (!p.runs(npoints)) continue;
                const Run g = process(p.program, p.args(npoints), outdir);
                if (!g.ok) {
                    std::fprintf(stderr, "bench_firstplot: %s failed\n", p.name);
                    return 1;
                }
                if (r >= 0) p.wall.push_back(g.wall), p.cpu.push_back(g.cpu);
            }
        }

        const bench::Stats a = bench::stats(ours), ac = bench::stats(ourscpu);
        std::printf("one curve of %d points, whole processes writing a 1024 x 768 PNG, %d rounds in turns\n",
                    npoints, rounds);
        std::printf("                      wall median (min, max)     cpu median (min, max)   in s\n");
        std::printf(
            "  zelm first plot     %6.3f (%.3f, %.3f)      %6.3f (%.3f, %.3f)   largest resident %.0f MiB\n",
            a.median, a.min, a.max, ac.median, ac.min, ac.max, ourmib);
        if (npoints >= 10000000) {
            std::printf("  %d points: largest resident size %.0f MiB (limit 200)%s\n", npoints, ourmib,
                        ourmib < 200 ? "" : ": over");
            within = within && ourmib < 200;
        }
        const Peer* fastest = nullptr;
        double best = 0, bestwall = 0, floorcpu = 0, plaincpu = 0;
        for (const Peer& p : peers) {
            if (!p.runs(npoints)) continue;
            const bench::Stats g = bench::stats(p.wall), gc = bench::stats(p.cpu);
            std::printf("  %-19s %6.3f (%.3f, %.3f)      %6.3f (%.3f, %.3f)\n", p.name, g.median, g.min,
                        g.max, gc.median, gc.min, gc.max);
            if (p.kind == Peer::floor)
                floorcpu = gc.median;
            else if (p.kind == Peer::plain)
                plaincpu = plaincpu > 0 ? std::min(plaincpu, gc.median) : gc.median; // the faster of the two
            else if (!fastest || gc.median < best)
                fastest = &p, best = gc.median, bestwall = g.median;
        }
        const double own = ac.median - floorcpu; // the first plot above the floor
        if (npoints >= large && plaincpu > 0) {
            const double plain = own / plaincpu;
            std::printf(
                "ratio %.3f (limit 2.000; %d points, the first plot above its floor against the plain "
                "program; cpu medians)\n",
                plain, npoints);
            within = within && plain <= 2;
        }
        if (!fastest) {
            std::fflush(stdout);
            continue;
        }
        std::printf("  the floor is %.2f x %s, the first plot's own work %.2f x (cpu medians)\n",
                    floorcpu / best, fastest->name, own / best);
        if (npoints >= large) {
            const double ratio = ac.median / best;
            std::printf(
                "ratio %.3f (limit 1.000; %d points, against %s, the fastest; cpu medians; wall %.3f)\n",
                ratio, npoints, fastest->name, a.median / bestwall);
            within = within && ratio <= 1;
        } else {
            // The program's own work against the fastest peer's whole run,
            // and the whole runs by the instructions they execute.
            const double ratio = own / best;
            std::printf("ratio %.3f (limit 1.000; %d points, the first plot above its floor against %s, the "
                        "fastest, whole; cpu medians)\n",
                        ratio, npoints, fastest->name);
            within = within && ratio <= 1;
            if (valgrind().isEmpty()) {
                std::printf(
                    "instruction count not judged (limit 1.000; %d points; valgrind is not installed)\n",
                    npoints);
            } else {
                if (!writefile(set, xy)) return 1;
                const double mine = instructions(QCoreApplication::applicationFilePath(),
                                                 {QStringLiteral("--one"), set, ourpng}, outdir);
                const double theirs = instructions(fastest->program, fastest->args(npoints), outdir);
                if (mine <= 0 || theirs <= 0) {
                    std::fprintf(stderr, "bench_firstplot: a run under callgrind failed\n");
                    return 1;
                }
                const double counted = mine / theirs;
                std::printf("instruction ratio %.3f (limit 1.000; %d points, the whole first plot %.1f M "
                            "against %s's %.1f M; callgrind)\n",
                            counted, npoints, mine / 1e6, fastest->name, theirs / 1e6);
                within = within && counted <= 1;
            }
        }
        std::fflush(stdout);
    }
    return within ? 0 : 2;
}
