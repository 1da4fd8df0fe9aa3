// One curve of a million points of a random walk, plotted as a redraw
// does: through the first-fit layout and the curve loop onto a 1024 x 768
// graph picture, the scales computed beforehand and the end of a graph left
// out. Beside it, for the points alone (the default), the least work that
// gives the same pixels: a plain loop that reads the set's file, maps each
// point by the same scales and sets one pixel a point in a bare QImage (the
// pixels are checked against the program's picture); for points joined by
// lines (optbarline "O"), QPainter::drawLines of the same screen segments.
// Where gnuplot is installed, its pngcairo terminal on the same points as a
// process, shown beside.
//
// All of it is CPU work in this process: each side is measured by the
// process's CPU time, in rounds taken in turns. Limits: points alone 2.5:
// the curve loop writes every point's screen position, which the commands
// after a plot read, and reads it back to draw (two passes where the plain
// loop makes one), and the redraw draws the frame, the scales and their
// labels and the title besides; joined 2, the lines cost their pixels on
// both sides. The plain loop that reads the set's file first is shown
// beside, with no limit: a redraw reads no file.
#include "bench/benchstats.h"
#include "bench/datasetbuilder.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "runtime/seams.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/charttype.h"
#include "zelmcurvano/curves/speed.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/layouts/frame.h"
#include "zelmcurvano/layouts/hooks.h"
#include "zelmcurvano/layouts/layoutcode.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/scales/echelles.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/testsupport/component.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

constexpr int npoints = 1000000, width = 1024, height = 768;
constexpr qsizetype setpoints = 101 + 2 + 62 + 2; // the first point record of a set of one curve

// The screen scales of the curve: x' = posh + (x + xshift) ex and
// y' = pve - (y + epsilon) ey, in pixels.
struct Scales {
    float posh, xshift;
    double ex;
    float pve, epsilon;
    double ey;
};

// The plain loop: each point mapped as the curve loop maps it and its pixel
// set on img, made and cleared beforehand as the program's picture is. With
// a file, the points are read from the set's file at once first.
void plainpoints(QImage& img, const acquisition::PointXY* pts, const QString& path, const Scales& k,
                 QRgb colour) {
    bench::RawBuffer buf{path.isEmpty() ? 0 : size_t(npoints) * 30};
    if (!path.isEmpty()) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd < 0) std::abort();
        if (::pread(fd, buf.data(), buf.size(), setpoints) != ssize_t(buf.size())) std::abort();
        ::close(fd);
    }
    auto* bits = reinterpret_cast<QRgb*>(img.bits());
    const qsizetype line = img.bytesPerLine() / 4;
    for (int i = 0; i < npoints; ++i) {
        float x, y;
        if (path.isEmpty()) {
            x = pts[i][0], y = pts[i][1];
        } else {
            double dx, dy;
            std::memcpy(&dx, buf.data() + qsizetype(i) * 30, 8);
            std::memcpy(&dy, buf.data() + qsizetype(i) * 30 + 8, 8);
            x = float(dx), y = float(dy);
        }
        const float sx = float(k.posh + (x + k.xshift) * k.ex);
        const float sy = float(k.pve - (y + k.epsilon) * k.ey);
        const int px = int(std::lround(sx)), py = int(std::lround(sy));
        if (px >= 0 && px < width && py >= 0 && py < height) bits[py * line + px] = colour;
    }
}

// The plot state the wizard leaves for one curve of these points on a
// 1024 x 768 screen (the 640 x 480 layout scaled by 1.6).
void plotstate(const std::vector<acquisition::PointXY>& pts) {
    auto& c = core::state();
    auto& o = output::state();
    auto& s = scales::state();
    c.curgraph = 1;
    c.scrwidth = c.screenw = width, c.scrheight = c.screenh = height;
    c.lang = QStringLiteral("A");
    c.nbcourbes = 1;
    c.curvepts = {0, npoints};
    // Points a page, as loading the set leaves it (under 100 the loop would
    // draw every point's mark).
    c.ptsperpage = std::min(npoints, 32766);
    o.gscrw = width, o.gscrh = height;
    o.vscale = o.vscale0 = 1.6f;
    o.hecr = o.hecr0 = 640, o.plotwidth = 896, o.margey = 38, o.labf = 12;
    o.drawbody = QStringLiteral("o");
    model::plotarea().plotlines = 25, model::plotarea().plotcols = 70, model::plotarea().graphcols = 80;
    model::dataset().ptval = {{}, pts};
    model::dataset().nbptplot = {0, npoints};
    model::dataset().nbtotpts = npoints;
    model::dataset().curveweight = {1, 1};
    model::dataset().colcourbe = model::dataset().colplot = {0, 4};
    model::dataset().coloropt = 1;
    model::dataset().grtitle = QStringLiteral("random walk");
    model::dataset().poidscourbe = {1, 1};
    curves::state().curvename = {QString(), QStringLiteral("walk")};
    s.xsigcode = s.ysigcode = 4;
    c.xmin = pts.front()[0], c.xmax = pts.back()[0];
    c.ymin = c.ymax = pts.front()[1];
    for (const auto& p : pts)
        c.ymin = std::min<double>(c.ymin, p[1]), c.ymax = std::max<double>(c.ymax, p[1]);
    // The scales, as the wizard computes them before the first display.
    c.modid = QStringLiteral("entry");
    o.replotflag = QStringLiteral("o");
    scales::calechelles(1);
    o.replotflag = QStringLiteral("n");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testsupport::ensurecomponent();
    const QString outdir = QCoreApplication::applicationDirPath() + QStringLiteral("/../testout/bench_plot");
    QDir().mkpath(outdir);

    // The walk: x the point number, y steps of a normal law.
    std::mt19937 rng(7);
    std::normal_distribution<float> step(0, 1);
    std::vector<acquisition::PointXY> pts(npoints);
    float y = 0;
    for (int i = 0; i < npoints; ++i) pts[size_t(i)] = {float(i + 1), y += step(rng)};

    // No one answers: a message box counts as No and is reported.
    QStringList boxes;
    rt::messageSeam().set([&](const rt::MessageRequest& r) -> int16_t {
        boxes << r.title + QStringLiteral(": ") + r.text;
        return 7;
    });
    rt::consoleSeam().set([](const rt::ConsoleRequest&) { return rt::ConsoleReply::close(); });

    forms::Form form(QStringLiteral("Feuille1"));
    form.resize(width, height);
    auto* pic = form.add<forms::PictureBox>(QStringLiteral("Image1"), 0, 0, width * 15, height * 15);
    pic->resize(width, height);
    // The graph draws on this picture; the other windows (the wait window,
    // the console) come from the window registry.
    output::resetbindings();
    messages::installWindowProvider();
    output::WindowProvider others;
    others =
        output::setWindowProvider({[&](int16_t w, int16_t i) { return w == 0 ? &form : others.form(w, i); },
                                   [&](int16_t w, int16_t k, int16_t i) {
                                       if (w == 0) return k == 1 ? pic : nullptr;
                                       return others.picture(w, k, i);
                                   }});
    scales::installhooks();
    curves::installhooks();
    curves::installplothooks();
    layouts::installplothooks();
    plotstate(pts);
    output::drz_scalemode(191, 1, 3); // pixels
    const QByteArray code = layouts::firstfit().toLatin1();

    // One drawing of the whole graph as a redraw makes it.
    const auto plot = [&] {
        output::state().redrawing = true;
        layouts::runlayout(code.constData(), 1, 1, 0);
        output::state().redrawing = false;
        output::flushall();
    };
    plot(); // warm: the screen positions of the points come from this one
    const auto& scr = curves::state().ptscr;
    if (scr.size() < 2 || scr[1].size() < size_t(npoints)) {
        std::fprintf(stderr, "bench_plot: the curve loop drew %zu of %d points; no comparison\n",
                     scr.size() < 2 ? size_t(0) : scr[1].size(), npoints);
        for (const QString& b : boxes) std::fprintf(stderr, "  box: %s\n", qPrintable(b));
        return 1;
    }
    std::vector<QLineF> segs;
    segs.reserve(npoints - 1);
    for (int i = 1; i < npoints; ++i)
        segs.emplace_back(scr[1][size_t(i - 1)][0], scr[1][size_t(i - 1)][1], scr[1][size_t(i)][0],
                          scr[1][size_t(i)][1]);

    // gnuplot reads the same points from a file.
    const QString gnuplot = QStandardPaths::findExecutable(QStringLiteral("gnuplot"));
    const QString pointsfile = outdir + QStringLiteral("/points"),
                  gnuplotpng = outdir + QStringLiteral("/gnuplot.png");
    if (!gnuplot.isEmpty()) {
        QFile f(pointsfile);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        QByteArray text;
        text.reserve(npoints * 24);
        for (const auto& p : pts)
            text += QByteArray::number(p[0]) + ' ' + QByteArray::number(p[1], 'g', 9) + '\n';
        if (f.write(text) != text.size() || !f.flush()) return 1;
    }

    // The set's file: the points as 30-byte records after the set's header.
    const QString setfile = outdir + QStringLiteral("/walk.xy");
    {
        QByteArray b = bench::buildset(1, npoints, false);
        for (int i = 0; i < npoints; ++i) {
            const double x = pts[size_t(i)][0], v = pts[size_t(i)][1];
            std::memcpy(b.data() + setpoints + qsizetype(i) * 30, &x, 8);
            std::memcpy(b.data() + setpoints + qsizetype(i) * 30 + 8, &v, 8);
        }
        QFile f(setfile);
        if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.flush()) return 1;
    }
    // The scales the curve loop maps the points by.
    const Scales k{layouts::state().posh, scales::state().xshift,  scales::state().ex,
                   output::state().pve,   scales::state().epsilon, output::state().ey};
    // The curve's colour: that of its first point in the program's picture.
    const QRgb dot = pic->image().pixel(int(std::lround(scr[1][0][0])), int(std::lround(scr[1][0][1])));

    // The default draws the points alone; optbarline "O" joins them with
    // lines as well. Each mode: rounds of each side in turns.
    const auto gnuplotrun = [&] {
        QProcess p;
        p.setWorkingDirectory(outdir);
        p.start(gnuplot,
                {QStringLiteral("-e"), QStringLiteral("set term pngcairo size %1,%2; set output '%3'; "
                                                      "plot 'points' with lines")
                                           .arg(width)
                                           .arg(height)
                                           .arg(gnuplotpng)});
        p.waitForFinished(120000);
    };
    const int rounds = bench::rounds(21);
    std::vector<double> gp;
    QImage bare;
    bool ok = true;
    for (const char* mode : {"N", "O"}) {
        model::options().optbarline = QLatin1String(mode);
        const bool joined = *mode == 'O';
        std::vector<double> ours, lines, ourscpu, linescpu, filecpu;
        bench::inrounds(rounds, {[&](int) {
                                     output::drz_cls(191, 1);
                                     output::flushall();
                                     const bench::Watch c(bench::Clock::cpu), w(bench::Clock::wall);
                                     plot();
                                     ourscpu.push_back(c.ms()), ours.push_back(w.ms());
                                 },
                                 [&](int) {
                                     // A picture made and cleared, as the program's is.
                                     bare = QImage(width, height, QImage::Format_RGB32);
                                     bare.fill(Qt::white);
                                     const bench::Watch c(bench::Clock::cpu), w(bench::Clock::wall);
                                     if (joined) {
                                         QPainter p(&bare);
                                         p.setPen(QPen(Qt::blue, 1));
                                         p.drawLines(segs.data(), int(segs.size()));
                                     } else {
                                         plainpoints(bare, pts.data(), QString(), k, dot);
                                     }
                                     linescpu.push_back(c.ms()), lines.push_back(w.ms());
                                     if (!joined) {
                                         QImage other(width, height, QImage::Format_RGB32);
                                         other.fill(Qt::white);
                                         const bench::Watch f(bench::Clock::cpu);
                                         plainpoints(other, nullptr, setfile, k, dot);
                                         filecpu.push_back(f.ms());
                                     }
                                     if (!gnuplot.isEmpty() && gp.size() < 5)
                                         gp.push_back(bench::seconds(gnuplotrun) * 1e3);
                                 }});
        const QString ourpng = outdir + QStringLiteral("/plot%1.png").arg(QLatin1String(mode));
        const QImage ourimage = pic->image().copy(0, 0, width, height);
        ourimage.save(ourpng);
        const QString barepng = outdir + QStringLiteral("/plain%1.png").arg(QLatin1String(mode));
        bare.save(barepng);
        std::printf("optbarline \"%s\" (%s), %d rounds in turns, ms\n", mode,
                    joined ? "points joined by lines" : "points alone", rounds);
        bench::show("layout + curve loop, cpu", bench::stats(ourscpu));
        bench::show("layout + curve loop, wall", bench::stats(ours));
        const char* base = joined ? "QPainter::drawLines" : "map, set pixels";
        bench::show((std::string(base) + ", cpu").c_str(), bench::stats(linescpu));
        bench::show((std::string(base) + ", wall").c_str(), bench::stats(lines));
        if (!joined) bench::show("read the file, map, set, cpu", bench::stats(filecpu));
        std::printf("  pictures %s, %s\n", qPrintable(ourpng), qPrintable(barepng));
        if (!joined) {
            // Every pixel the plain loop set is of the curve's colour in the
            // program's picture (which has the frame and labels in it too).
            int64_t missing = 0, extra = 0, set = 0;
            for (int yy = 0; yy < height; ++yy)
                for (int xx = 0; xx < width; ++xx) {
                    const bool plainset = bare.pixel(xx, yy) == dot, oursset = ourimage.pixel(xx, yy) == dot;
                    set += plainset;
                    missing += plainset && !oursset;
                    extra += oursset && !plainset;
                }
            std::printf("  %lld pixels set; %lld of them not of the curve's colour in the program's picture, "
                        "%lld others of that colour there (frame, labels)\n",
                        static_cast<long long>(set), static_cast<long long>(missing),
                        static_cast<long long>(extra));
            if (missing > set / 1000) {
                std::fprintf(stderr, "bench_plot: the plain loop's pixels are not the program's\n");
                ok = false;
            }
        }
        ok = bench::ratioline(std::string("  ") + mode, bench::stats(ourscpu).median,
                              bench::stats(linescpu).median, joined ? 2 : 2.5,
                              "cpu medians; wall " +
                                  bench::num(bench::stats(ours).median / bench::stats(lines).median)) &&
             ok;
        if (!joined)
            std::printf("  with the file read: ratio %.2f (shown, no limit: a redraw reads no file)\n",
                        bench::stats(ourscpu).median / bench::stats(filecpu).median);
    }
    std::printf("pages of 32766: %d\n", (npoints + 32765) / 32766);
    if (!gp.empty())
        std::printf("gnuplot pngcairo (wall, median of %zu) %8.1f ms   %s\n", gp.size(),
                    bench::stats(gp).median, qPrintable(gnuplotpng));
    else
        std::printf("gnuplot pngcairo     (gnuplot not installed)\n");
    for (const QString& m : boxes) std::printf("  box: %s\n", qPrintable(m));
    delete pic; // before its form
    return ok ? 0 : 2;
}
