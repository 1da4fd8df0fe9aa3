// Times a 1024 x 768 Mandelbrot image of the whole set at depth 256 made by
// the companion library (scan, kernel, 8-bit file) against a tight
// single-threaded escape-time loop built with the same flags.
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

constexpr int width = bench::fractwidth, height = bench::fractheight, depth = bench::fractdepth, rounds = 5;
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
    std::vector<double> ref, lib6;
    for (int r = 0; r < rounds; ++r) {
        ref.push_back(seconds([&] { iterations = bench::fractalreference(pixels); }));
        lib6.push_back(seconds([&] {
            status =
                memobmp(width, height, depth, 65, 9999, 0, xmin, xmax, ymin, ymax, 0, 0, 0, 0, 0, 0, 0, 0);
        }));
    }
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
    std::printf("mandelbrot %dx%d depth %d: %lld iterations, %d runs each\n", width, height, depth,
                iterations, rounds);
    std::printf("reference loop  median %8.2f ms  min %8.2f  max %8.2f\n", a.median * 1e3, a.min * 1e3,
                a.max * 1e3);
    std::printf("memobmp         median %8.2f ms  min %8.2f  max %8.2f  (status %d, %lld-byte file, %s)\n",
                b.median * 1e3, b.min * 1e3, b.max * 1e3, status, static_cast<long long>(file.size()),
                same ? "pixels as the reference" : "PIXELS DIFFER");
    std::printf("ratio %.2f (limit 1.50)\n", b.median / a.median);
    std::printf("of minima %6.2f\n", b.min / a.min);
    return status == 1 && same && b.median / a.median <= 1.5 ? 0 : 2;
}
