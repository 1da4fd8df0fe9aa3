// Line segments into a 1024 x 768 picture, a million short ones and a
// hundred thousand long ones (which cost their pixels): through the screen
// primitives (target code, selection, scale, surface) against QPainter's
// drawLines on a bare image. Both are CPU work in this process, measured
// by its CPU time in rounds taken in turns.
//
// Limit 2 on the short lines, where the cost is the call's: each segment
// goes through the target code, the selection and the scale before the
// painter, where drawLines is one call for all; twice the painter's cost
// leaves room for that and no more. The long lines cost their pixels on
// both sides and are shown without a limit.
#include "bench/benchstats.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/targets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int n = 1000000, w = 1024, h = 768;

    std::mt19937 rng(42);
    std::uniform_real_distribution<float> ux(0, w - 1), uy(0, h - 1), ud(-5, 5);
    // Long random lines cost their pixels; short ones show the cost per call.
    std::vector<QLineF> longLines(n / 10), shortLines(n);
    for (auto& l : longLines) l = QLineF(ux(rng), uy(rng), ux(rng), uy(rng));
    for (auto& l : shortLines) {
        QPointF a(ux(rng), uy(rng));
        l = QLineF(a, a + QPointF(ud(rng), ud(rng)));
    }

    forms::Form form(QStringLiteral("Feuille1"));
    form.resize(w, h);
    auto* pic = form.add<forms::PictureBox>(QStringLiteral("Image1"), 0, 0, w * 15, h * 15);
    pic->resize(w, h);
    output::setWindowProvider(
        {[&](int16_t, int16_t) { return &form; }, [&](int16_t, int16_t, int16_t) { return pic; }});
    output::drz_scale(11, 0, 1, 0, 0, w, h); // pixels as units

    using bench::Stats;
    using bench::stats;
    int code = 0;
    for (auto* set : {&longLines, &shortLines}) {
        const std::vector<QLineF>& lines = *set;
        std::vector<double> prim, direct;
        // The long lines, shown without a limit, in fewer rounds.
        const int rounds = bench::rounds(set == &shortLines ? 11 : 5);
        bench::inrounds(rounds, {[&](int) {
                                     output::drz_cls(11, 0);
                                     output::flushall();
                                     const bench::Watch t(bench::Clock::cpu);
                                     for (const QLineF& l : lines)
                                         output::drz_line(11, 0, float(l.x1()), float(l.y1()), float(l.x2()),
                                                          float(l.y2()), 0, 0, 0x0000FF, QString());
                                     output::flushall();
                                     prim.push_back(t.ms());
                                 },
                                 [&](int) {
                                     QImage img(w, h, QImage::Format_RGB32);
                                     img.fill(Qt::white);
                                     const bench::Watch t(bench::Clock::cpu);
                                     {
                                         QPainter p(&img);
                                         p.setPen(QPen(Qt::red, 1));
                                         p.drawLines(lines.data(), int(lines.size()));
                                     }
                                     direct.push_back(t.ms());
                                 }});
        const Stats a = stats(prim), b = stats(direct);
        const bool isShort = set == &shortLines;
        std::printf("%s lines, %d rounds in turns, cpu: primitives median %.1f ms (min %.1f, max %.1f), "
                    "drawLines median %.1f ms "
                    "(min %.1f, max %.1f)\n",
                    isShort ? "short" : "long", rounds, a.median, a.min, a.max, b.median, b.min, b.max);
        if (isShort)
            std::printf("short lines ratio %.2f (limit 2.00; cpu medians)\n", a.median / b.median);
        else
            std::printf("long lines ratio %.2f (shown, no limit; cpu medians)\n", a.median / b.median);
        if (isShort && a.median / b.median > 2.0) code = 2;
    }
    delete pic; // before its form
    return code;
}
