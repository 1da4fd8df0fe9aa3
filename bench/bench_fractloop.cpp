// The in-program image loop ("suites complex ju" with the program computing)
// at 1024 x 768, depth 256, over the whole Mandelbrot set, against the plain
// escape-time loop of bench_fractal (same points, same iteration, one byte a
// pixel). The in-program loop goes point by point through the numeric
// component and the companion library's colour rules, so it is set against
// the plain one-point-at-a-time loop, not its AVX2 copy. Both are CPU work,
// measured by the process's CPU time, in rounds taken in turns (each round
// starts with the other side), the verdict on the medians.
//
// Limit 2: the points and their iterations (some 59 a point) are the same
// on both sides; the in-program loop adds, for each point, a call into the
// component, the colour rule and the store into the graph's colours, and
// for each column a turn of the events and the progress display. Those may
// cost as much as the arithmetic itself, no more: beyond that the loop
// spends its time around the arithmetic, not in it.
#include "runtime/seams.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/series/fractal.h"
#include "zelmcurvano/series/state.h"
#include "zelmcurvano/startup.h"
#include "zelmcurvano/testsupport/component.h"
#include "zelmcurvano/testsupport/freshstate.h"

#include "bench/benchstats.h"
#include "bench/fractalref.h"
#include "zelmcurvano/model/dataset.h"
#include <QApplication>
#include <cstdio>
#include <vector>

namespace {

constexpr int width = bench::fractwidth, height = bench::fractheight, depth = bench::fractdepth;
constexpr double xmin = bench::fractxmin, xmax = bench::fractxmax, ymin = bench::fractymin,
                 ymax = bench::fractymax;

void inprogram() {
    core::state().abortflag.clear();
    series::state().fractkind = QStringLiteral("mandel");
    series::fractloop((width + 1) * (height + 1), xmin, xmax, ymin, ymax, 0, 0, depth, 0);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rt::messageSeam().set([](const rt::MessageRequest&) { return int16_t(1); });
    testsupport::ensurecomponent();
    testsupport::freshstate();
    QString why;
    if (!core::loaddorvik(&why)) {
        std::fprintf(stderr, "companion library: %s\n", qPrintable(why));
        return 1;
    }
    zelm::installmodules();
    core::state().scrwidth = width, core::state().scrheight = height;
    model::dataset().fractenv = series::envInProgram;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
    std::vector<double> ref, loop;
    long long iterations = 0;
    const int rounds = bench::rounds(15);
    // One round of each first, not counted: the component's and the
    // library's first calls, and the graph's colour table made.
    bench::inrounds(rounds + 1, {[&](int r) {
                                     const double t = bench::timed([&] {
                                                          iterations = bench::fractalreference(pixels);
                                                      }).cpu;
                                     if (r > 0) ref.push_back(t);
                                 },
                                 [&](int r) {
                                     const double t = bench::timed(inprogram).cpu;
                                     if (r > 0) loop.push_back(t);
                                 }});
    const bench::Stats a = bench::stats(ref), b = bench::stats(loop);
    std::printf("%d rounds in turns (one more first, not counted), cpu time\n", rounds);
    std::printf("reference loop   %.3f s (min %.3f, max %.3f), %lld iterations\n", a.median, a.min, a.max,
                iterations);
    std::printf("in-program loop  %.3f s (min %.3f, max %.3f), image complete: %s\n", b.median, b.min, b.max,
                qPrintable(series::state().colmemory));
    std::printf("ratio %.2f (limit 2; cpu medians)\n", b.median / a.median);
    return b.median / a.median <= 2 ? 0 : 2;
}
