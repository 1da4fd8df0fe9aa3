// One curve of a million points into a 1024 x 768 graph surface: each point
// through pointline (the line from the previous point) and plotpt (the
// point itself), against QPainter's drawPolyline of the same points on a
// bare image. Both are CPU work in this process, measured by its CPU time
// in rounds taken in turns; wall times shown beside.
//
// Limit 2: each point goes through two primitives, each with its target
// code, scale and selection, where drawPolyline is one call for the whole
// curve; twice the painter's cost leaves room for those calls and no more.
#include "bench/benchstats.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/points.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/targets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int n = 1000000, w = 1024, h = 768;

    // A noisy wave sweeping the width many times: short segments, as a
    // dense curve gives them.
    std::mt19937 rng(42);
    std::normal_distribution<double> noise(0, 3);
    std::vector<QPointF> pts(n);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n;
        const double x = std::fmod(t * 200 * (w - 1), 2.0 * (w - 1));
        pts[i] = QPointF(std::round(x < w ? x : 2 * (w - 1) - x),
                         std::round(h / 2 + (h / 3) * std::sin(t * 400) + noise(rng)));
        pts[i].setY(std::clamp(pts[i].y(), 0.0, double(h - 1)));
    }

    forms::Form form(QStringLiteral("Feuille1"));
    form.resize(w, h);
    auto* pic = form.add<forms::PictureBox>(QStringLiteral("Image1"), 0, 0, w * 15, h * 15);
    pic->resize(w, h);
    output::setWindowProvider(
        {[&](int16_t, int16_t) { return &form; }, [&](int16_t, int16_t, int16_t) { return pic; }});
    core::state().curgraph = 1;
    output::drz_scale(191, 1, 1, 0, 0, w, h); // pixels as units

    std::vector<double> prim, direct, primcpu, directcpu;
    const int rounds = bench::rounds(11);
    bench::inrounds(rounds, {[&](int) {
                                 output::drz_cls(191, 1);
                                 output::flushall();
                                 const bench::Timing a = bench::timed([&] {
                                     for (int i = 0; i < n; ++i) {
                                         const float x = float(pts[i].x()), y = float(pts[i].y());
                                         if (i > 0)
                                             curves::pointline(0, 0, float(pts[i - 1].x()),
                                                               float(pts[i - 1].y()), x, y, 0x0000FF);
                                         curves::plotpt(1, 0, 0, x, y, 0x0000FF);
                                     }
                                     output::flushall();
                                 });
                                 prim.push_back(a.wall * 1e3), primcpu.push_back(a.cpu * 1e3);
                             },
                             [&](int) {
                                 QImage img(w, h, QImage::Format_RGB32);
                                 img.fill(Qt::white);
                                 const bench::Timing b = bench::timed([&] {
                                     QPainter p(&img);
                                     p.setPen(QPen(Qt::red, 1));
                                     p.drawPolyline(pts.data(), n);
                                     p.drawPoints(pts.data(), n);
                                 });
                                 direct.push_back(b.wall * 1e3), directcpu.push_back(b.cpu * 1e3);
                             }});
    // ZELM_BENCH_IMAGE names a file for the last drawing, to compare runs.
    if (const QString file = qEnvironmentVariable("ZELM_BENCH_IMAGE"); !file.isEmpty()) {
        output::flushall();
        pic->image().save(file);
    }
    const bench::Stats a = bench::stats(prim), b = bench::stats(direct), ac = bench::stats(primcpu),
                       bc = bench::stats(directcpu);
    std::printf("curve of %d points, %d rounds in turns (ms)\n", n, rounds);
    std::printf("                        wall median    wall min   cpu median     cpu min\n");
    std::printf("  pointline + plotpt   %12.1f %11.1f %12.1f %11.1f\n", a.median, a.min, ac.median, ac.min);
    std::printf("  polyline + points    %12.1f %11.1f %12.1f %11.1f\n", b.median, b.min, bc.median, bc.min);
    std::printf("ratio %.2f (limit 2.00; cpu medians; wall %.2f)\n", ac.median / bc.median,
                a.median / b.median);
    delete pic; // before its form
    return ac.median / bc.median > 2.0 ? 2 : 0;
}
