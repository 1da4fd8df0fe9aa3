// The whole first plot of a large set: one curve of a million points of a
// random walk in a .xy file, read by the plot set-up wizard ("progentry",
// its questions answered by a script), the scales computed and the graph
// drawn on a 1024 x 768 screen, the picture written to a PNG file, in a
// process of its own (this program started again with --one). Beside it
// gnuplot's pngcairo terminal, 1024 x 768, "with lines", on the same
// points, as a process writing its PNG file. Both sides are whole processes
// from their start to their exit; five runs of each, taken in turns; the
// medians of their CPU times are compared, the wall times shown beside.
// At ten million points the plot has limits of its own, gnuplot or not: a
// CPU median under 2 s and a largest resident size under 200 MiB.
// Arguments: another number of points, and --ours for the first plot alone.
#include "bench/benchstats.h"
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
#include "zelmcurvano/mainwin/printfin.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/selpanel.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/series/state.h"
#include "zelmcurvano/startup.h"
#include "zelmcurvano/testsupport/freshstate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sys/resource.h>
#include <vector>

#include <png.h>

namespace {

int npoints = 1000000;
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

// One process, from its start to its exit: wall and CPU seconds, and
// whether it ended well; its standard output in out.
bench::Timing process(const QString& program, const QStringList& args, const QString& folder, bool& ok,
                      QByteArray* out = nullptr) {
    const double c0 = childcpu();
    const double w = bench::seconds([&] {
        QProcess p;
        p.setWorkingDirectory(folder);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(program, args);
        ok = p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (out) *out = p.readAllStandardOutput();
    });
    return {w, childcpu() - c0};
}

// The largest resident size of this process's own address space, in KiB.
// getrusage's figure is no use in a child: it keeps the size of the
// process it was forked from, here the benchmark holding the whole set.
long peakkib() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Writes the window as it is painted to a PNG file, a band of rows at a
// time, as gnuplot writes its own picture: a grab would first paint a copy
// of the whole window, megabytes that the plot itself never needs.
bool writepng(QWidget& w, const QString& path) {
    FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    // Made before libpng's return point: a failure jumps back past no
    // destructor.
    const int wide = w.width(), high = w.height(), band = 32;
    QImage rows(wide, band, QImage::Format_RGB32);
    if (ok && setjmp(png_jmpbuf(png))) {
        ok = false; // libpng failed while writing
    } else if (ok) {
        png_init_io(png, out);
        png_set_IHDR(png, info, png_uint_32(wide), png_uint_32(high), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // The rows of a 32-bit image are blue, green, red and an unused byte.
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
        for (int y = 0; y < high; y += band) {
            const int n = std::min(band, high - y);
            rows.fill(Qt::white);
            w.render(&rows, QPoint(), QRegion(0, y, wide, n));
            for (int k = 0; k < n; ++k) png_write_row(png, rows.constScanLine(k));
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    return std::fclose(out) == 0 && ok;
}

// One run of the wizard on the set; the seconds from "progentry" to the
// end-of-plot question, and the questions met that the script did not know.
double wizardrun(const QString& set, QStringList& odd) {
    testsupport::freshstate();
    graphwin::state().introstate = QStringLiteral("OOO"); // the introduction was seen before
    messages::resetWindows();
    // The selection panel's questions answered no.
    scales::selPanelSeam().set([](const scales::SelPanelRequest& r) -> int32_t {
        return r.kind == scales::SelPanelRequest::Open ? 1 : 0;
    });

    QElapsedTimer clock;
    double until = -1;
    const QString endq = messages::getmsg(221, 0).left(20);
    const QString fileq = messages::getmsg(115, 0).left(20);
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
        return r.text.contains(messages::getmsg(974, 0).left(20)) ? rt::btnNo : rt::btnOK;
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
    mainwin::endhooks().closeapp = [] {
        rt::fileCloseAll();
        core::releaseset();
    };
    mainwin::endhooks().savetunings = [] {};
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
    std::printf("peak %ld\n", peakkib());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen screen has the size of the graph screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_OFFSCREEN_GEOMETRY"))
        qputenv("QT_QPA_OFFSCREEN_GEOMETRY", QByteArray::number(width) + 'x' + QByteArray::number(height));
    if (argc == 4 && std::strcmp(argv[1], "--one") == 0) {
        QApplication app(argc, argv);
        return one(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QApplication app(argc, argv);
    // bench_firstplot [points] [--ours]: another size of set; --ours times
    // the first plot alone (gnuplot takes half a minute at 10^7 points).
    bool oursonly = false;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--ours") == 0)
            oursonly = true;
        else if (std::atoi(argv[k]) > 0)
            npoints = std::atoi(argv[k]);
    }
    const QString outdir =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../testout/bench_firstplot");
    QDir().mkpath(outdir);
    // A user of its own, with the component registered as an installation does.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/.cache")).toUtf8());
    if (QProcess::execute(QCoreApplication::applicationDirPath() + QStringLiteral("/pivrelaa-register"),
                          {}) != 0) {
        std::fprintf(stderr, "bench_firstplot: pivrelaa-register failed\n");
        return 1;
    }

    // The walk of bench_plot: x the point number, y steps of a normal law.
    std::mt19937 rng(7);
    std::normal_distribution<float> step(0, 1);
    std::vector<float> ys(npoints);
    float y = 0;
    for (int i = 0; i < npoints; ++i) ys[size_t(i)] = y += step(rng);
    const QString set = home.path() + QStringLiteral("/walk.xy");
    const QByteArray xy = walkset(ys);
    if (!writefile(set, xy)) return 1;

    const QString gnuplot = oursonly ? QString() : QStandardPaths::findExecutable(QStringLiteral("gnuplot"));
    const QString gnuplotpng = outdir + QStringLiteral("/gnuplot.png"),
                  ourpng = outdir + QStringLiteral("/plot.png");
    if (!gnuplot.isEmpty()) {
        QByteArray text;
        text.reserve(npoints * 24);
        for (int i = 0; i < npoints; ++i)
            text += QByteArray::number(i + 1) + ' ' + QByteArray::number(ys[size_t(i)], 'g', 9) + '\n';
        if (!writefile(outdir + QStringLiteral("/points"), text)) return 1;
    }

    std::vector<double> ours, ourscpu, gp, gpcpu;
    double ourrss = 0;
    for (int r = 0; r < 5; ++r) {
        // Every run starts from the file as it was written.
        if (!writefile(set, xy)) return 1;
        QFile::remove(ourpng);
        bool ok = false;
        QByteArray said;
        const bench::Timing a = process(QCoreApplication::applicationFilePath(),
                                        {QStringLiteral("--one"), set, ourpng}, outdir, ok, &said);
        if (!ok || !QFile::exists(ourpng)) {
            std::fprintf(stderr, "bench_firstplot: the plot's process failed\n");
            return 1;
        }
        ours.push_back(a.wall), ourscpu.push_back(a.cpu);
        // The plot's own largest resident size, as its process reports it.
        for (const QByteArray& line : said.split('\n'))
            if (line.startsWith("peak ")) ourrss = std::max(ourrss, line.mid(5).toDouble() / 1024);
        if (gnuplot.isEmpty()) continue;
        QFile::remove(gnuplotpng);
        const bench::Timing g =
            process(gnuplot,
                    {QStringLiteral("-e"), QStringLiteral("set term pngcairo size %1,%2; set output '%3'; "
                                                          "plot 'points' with lines")
                                               .arg(width)
                                               .arg(height)
                                               .arg(gnuplotpng)},
                    outdir, ok);
        if (!ok || !QFile::exists(gnuplotpng)) {
            std::fprintf(stderr, "bench_firstplot: gnuplot failed\n");
            return 1;
        }
        gp.push_back(g.wall), gpcpu.push_back(g.cpu);
    }

    const bench::Stats a = bench::stats(ours), ac = bench::stats(ourscpu);
    std::printf("one curve of %d points from the same data, whole processes writing a PNG, five runs\n",
                npoints);
    std::printf("                      wall median (min, max)     cpu median (min, max)   in s\n");
    std::printf("  zelm first plot     %6.3f (%.3f, %.3f)      %6.3f (%.3f, %.3f)   %s\n", a.median, a.min,
                a.max, ac.median, ac.min, ac.max, qPrintable(ourpng));
    std::printf("  zelm first plot's largest resident size %.0f MiB\n", ourrss);
    // Ten million points: the first plot's own limits, whatever gnuplot does.
    const bool big = npoints == 10000000;
    const bool within = !big || (ac.median < 2 && ourrss < 200);
    if (big)
        std::printf("  ten million points: cpu median %.2f s (limit 2), largest resident size %.0f MiB "
                    "(limit 200)%s\n",
                    ac.median, ourrss, within ? "" : ": over");
    if (gp.empty()) {
        std::printf("  gnuplot pngcairo    (%s)\n", oursonly ? "not run" : "gnuplot not installed");
        return within ? 0 : 2;
    }
    const bench::Stats g = bench::stats(gp), gc = bench::stats(gpcpu);
    std::printf("  gnuplot pngcairo    %6.3f (%.3f, %.3f)      %6.3f (%.3f, %.3f)   %s\n", g.median, g.min,
                g.max, gc.median, gc.min, gc.max, qPrintable(gnuplotpng));
    const double ratio = ac.median / gc.median;
    std::printf("ratio %.3f (limit 0.500; cpu medians; wall %.3f)\n", ratio, a.median / g.median);
    return ratio > 0.5 || !within ? 2 : 0;
}
