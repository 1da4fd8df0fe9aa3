// Times a 1024 x 768 Mandelbrot image of the whole set at depth 256 made by
// the companion library (scan, kernel, 8-bit file) against the fastest
// plain one-core loop for the same pixels: the escape-time loop's widest
// vector copy the processor has (AVX-512, else AVX2), the plain loop
// elsewhere. Both are CPU work, measured by the process's CPU time, in 15
// rounds taken in turns (each round starts with the other side), the
// verdict on the medians: a round takes some 25 ms, and with 9 a busy
// machine could still move a median across the limit.
//
// Limit 1.5 x that loop's CPU time: the points, their iterations and the
// vector width are the same on both sides; the library also loads and lets
// go of the kernel, lets pending messages run and asks for a stop before
// every column, checks every count the kernel hands back, and writes the
// image and its text file, which the loop does not. The image must hold the
// loop's pixels, and every copy of the loop the processor runs must give
// the plain loop's pixels.
#include "runtime/paths.h"
#include "runtime/seams.h"

#include "bench/benchstats.h"
#include "bench/fractalref.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int width = bench::fractwidth, height = bench::fractheight, depth = bench::fractdepth, rounds = 15;
constexpr double xmin = bench::fractxmin, xmax = bench::fractxmax, ymin = bench::fractymin,
                 ymax = bench::fractymax;

using Memobmp = int16_t (*)(int16_t, int16_t, int16_t, int16_t, int32_t, int16_t, double, double, double,
                            double, double, double, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t);

using bench::seconds;
using bench::Stats;
using bench::stats;

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The library's closing notice answers itself.
    rt::messageSeam().set([](const rt::MessageRequest&) { return int16_t(1); });
    QLibrary lib(QDir(rt::programDir()).filePath("libdorvik6.so"));
    auto memobmp = reinterpret_cast<Memobmp>(lib.resolve("memobmp"));
    if (!memobmp) {
        std::fprintf(stderr, "libdorvik6.so or its memobmp not found beside the program: %s\n",
                     qPrintable(lib.errorString()));
        return 1;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
    long long iterations = 0;
    int16_t status = 0;
    const QString path = rt::mapFixedPath("c:\\temp\\309\\mdl9999.bmp");
    // The two sides take turns, so that a change in the machine's load
    // falls on both.
    std::vector<double> ref, lib6, refwall, lib6wall;
    bench::inrounds(bench::rounds(rounds),
                    {[&](int) {
                         const bench::Timing a =
                             bench::timed([&] { iterations = bench::fractalfastest(pixels); });
                         ref.push_back(a.cpu), refwall.push_back(a.wall);
                     },
                     [&](int) {
                         const bench::Timing b = bench::timed([&] {
                             status = memobmp(width, height, depth, 65, 9999, 0, xmin, xmax, ymin, ymax, 0, 0,
                                              0, 0, 0, 0, 0, 0);
                         });
                         lib6.push_back(b.cpu), lib6wall.push_back(b.wall);
                     }});
    std::vector<uint8_t> plain(pixels.size()), copy(pixels.size());
    const long long plainiterations = bench::fractalreference(plain);
    bool sameloops = plain == pixels && plainiterations == iterations;
    if (bench::fractalhasavx2())
        sameloops = sameloops && bench::fractalreferenceavx2(copy) == plainiterations && copy == plain;
    if (bench::fractalhasavx512())
        sameloops = sameloops && bench::fractalreferenceavx512(copy) == plainiterations && copy == plain;
    // The image must hold the reference's pixels: rows bottom-up after the
    // 1078-byte header and palette, no padding at this width.
    QFile bmp(path);
    const QByteArray file = bmp.open(QIODevice::ReadOnly) ? bmp.readAll() : QByteArray();
    bool same = file.size() == 1078 + width * height;
    for (int j = 0; same && j < height; ++j)
        same = std::memcmp(file.constData() + 1078 + static_cast<size_t>(height - 1 - j) * width,
                           pixels.data() + static_cast<size_t>(j) * width, width) == 0;
    for (const char* ext : {".bmp", ".txt"})
        QFile::remove(rt::mapFixedPath(QString("c:\\temp\\309\\mdl9999") + ext));
    const Stats a = stats(ref), b = stats(lib6);
    std::printf("mandelbrot %dx%d depth %d: %lld iterations, %d runs each in turns, cpu ms (wall median)\n",
                width, height, depth, iterations, int(ref.size()));
    std::printf("reference loop  median %8.2f ms  min %8.2f  max %8.2f  (%.2f; %s, %s)\n", a.median * 1e3,
                a.min * 1e3, a.max * 1e3, stats(refwall).median * 1e3, bench::fractalfastestname(),
                sameloops ? "pixels as the plain loop" : "PIXELS DIFFER FROM THE PLAIN LOOP");
    std::printf(
        "memobmp         median %8.2f ms  min %8.2f  max %8.2f  (%.2f; status %d, %lld-byte file, %s)\n",
        b.median * 1e3, b.min * 1e3, b.max * 1e3, stats(lib6wall).median * 1e3, status,
        static_cast<long long>(file.size()), same ? "pixels as the reference" : "PIXELS DIFFER");
    std::printf("ratio %.2f (limit 1.50; cpu medians; wall %.2f)\n", b.median / a.median,
                stats(lib6wall).median / stats(refwall).median);
    std::printf("of minima %6.2f\n", b.min / a.min);
    return status == 1 && same && sameloops && b.median / a.median <= 1.5 ? 0 : 2;
}
