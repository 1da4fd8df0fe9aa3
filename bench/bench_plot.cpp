// One curve of a million points of a random walk, plotted as a redraw
// does: through the first-fit layout and the curve loop onto a 1024 x 768
// graph picture, the scales computed beforehand and the end of a graph left
// out. Beside it, on a bare image, QPainter::drawPoints of the same screen
// pixels for the points alone (the default) and QPainter::drawLines of the
// same screen segments for points joined by lines (optbarline "O"); where
// gnuplot is installed, its pngcairo terminal on the same points as a
// process. Five runs of each side, taken in turns, wall and CPU time;
// medians side by side and where the images went.
#include "bench/benchstats.h"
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
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int npoints = 1000000, width = 1024, height = 768;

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
    std::vector<QPointF> dots;
    dots.reserve(npoints);
    for (int i = 0; i < npoints; ++i) dots.emplace_back(scr[1][size_t(i)][0], scr[1][size_t(i)][1]);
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

    // The default draws the points alone; optbarline "O" joins them with
    // lines as well. Each mode: five runs of each side in turns.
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
    std::vector<double> gp;
    QImage bare;
    double worst = 0;
    for (const char* mode : {"N", "O"}) {
        model::options().optbarline = QLatin1String(mode);
        const bool joined = *mode == 'O';
        std::vector<double> ours, lines, ourscpu, linescpu;
        for (int r = 0; r < 5; ++r) {
            output::drz_cls(191, 1);
            output::flushall();
            const bench::Timing a = bench::timed(plot);
            ours.push_back(a.wall), ourscpu.push_back(a.cpu);

            bare = QImage(width, height, QImage::Format_RGB32);
            bare.fill(Qt::white);
            const bench::Timing b = bench::timed([&] {
                QPainter p(&bare);
                p.setPen(QPen(Qt::blue, 1));
                if (joined)
                    p.drawLines(segs.data(), int(segs.size()));
                else
                    p.drawPoints(dots.data(), int(dots.size()));
            });
            lines.push_back(b.wall), linescpu.push_back(b.cpu);
            if (!gnuplot.isEmpty() && gp.size() < 5) gp.push_back(bench::seconds(gnuplotrun));
        }
        const QString ourpng = outdir + QStringLiteral("/plot%1.png").arg(QLatin1String(mode));
        pic->image().copy(0, 0, width, height).save(ourpng);
        const bench::Stats a = bench::stats(ours), b = bench::stats(lines), ac = bench::stats(ourscpu),
                           bc = bench::stats(linescpu);
        std::printf(
            "optbarline \"%s\" (%s), five runs (ms)   wall median (min, max)     cpu median (min, max)\n",
            mode, joined ? "points joined by lines" : "points alone");
        std::printf("  layout + curve loop   %8.1f (%.1f, %.1f)   %8.1f (%.1f, %.1f)   %s\n", a.median * 1e3,
                    a.min * 1e3, a.max * 1e3, ac.median * 1e3, ac.min * 1e3, ac.max * 1e3,
                    qPrintable(ourpng));
        std::printf("  QPainter::%-10s  %8.1f (%.1f, %.1f)   %8.1f (%.1f, %.1f)\n",
                    joined ? "drawLines" : "drawPoints", b.median * 1e3, b.min * 1e3, b.max * 1e3,
                    bc.median * 1e3, bc.min * 1e3, bc.max * 1e3);
        std::printf("  %s ratio %.2f (limit 2.00; cpu medians; wall %.2f)\n", mode, ac.median / bc.median,
                    a.median / b.median);
        worst = std::max(worst, ac.median / bc.median);
    }
    const QString linespng = outdir + QStringLiteral("/drawlines.png"); // the last mode's
    bare.save(linespng);
    std::printf("drawLines image %s; pages of 32766: %d\n", qPrintable(linespng), (npoints + 32765) / 32766);
    if (!gp.empty())
        std::printf("gnuplot pngcairo (wall, median of 5) %8.1f ms   %s\n", bench::stats(gp).median * 1e3,
                    qPrintable(gnuplotpng));
    else
        std::printf("gnuplot pngcairo     (gnuplot not installed)\n");
    for (const QString& m : boxes) std::printf("  box: %s\n", qPrintable(m));
    delete pic; // before its form
    return worst > 2.0 ? 2 : 0;
}
