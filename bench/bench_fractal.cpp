// Times a 1024 x 768 Mandelbrot image of the whole set at depth 256 made by
// the companion library (scan, kernel, 8-bit file) against a tight
// single-threaded escape-time loop built with the same flags.
#include "runtime/paths.h"
#include "runtime/seams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int width = 1024, height = 768, depth = 256, rounds = 5;
constexpr double xmin = -2, xmax = 1, ymin = -1.2, ymax = 1.2;

using Memobmp = int16_t (*)(int16_t, int16_t, int16_t, int16_t, int32_t, int16_t, double, double, double,
                            double, double, double, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t);

// The reference: the same points and iteration, each pixel's palette index.
long long reference(std::vector<uint8_t>& out) {
    long long iterations = 0;
    for (int i = 0; i < width; ++i) {
        const float x0 = static_cast<float>(xmin + i * (xmax - xmin) / width);
        for (int j = 0; j < height; ++j) {
            const float y0 = static_cast<float>(ymin + j * (ymax - ymin) / height);
            float x = 0, y = 0, m = 0;
            int n = 0;
            while (n < depth && m <= 4) {
                const float nx = x * x - y * y + x0;
                y = 2 * x * y + y0;
                x = nx;
                m = x * x + y * y;
                ++n;
            }
            iterations += n;
            out[static_cast<size_t>(j) * width + i] = m > 4 ? static_cast<uint8_t>(1 + (n - 1) % 255) : 0;
        }
    }
    return iterations;
}

template <class F> double bestSeconds(F&& f) {
    double best = 1e9;
    for (int r = 0; r < rounds; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
        best = std::min(best, d.count());
    }
    return best;
}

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
    const double ref = bestSeconds([&] { iterations = reference(pixels); });
    int16_t status = 0;
    const double lib6 = bestSeconds([&] {
        status = memobmp(width, height, depth, 65, 9999, 0, xmin, xmax, ymin, ymax, 0, 0, 0, 0, 0, 0, 0, 0);
    });
    const QString path = rt::mapFixedPath("c:\\temp\\309\\mdl9999.bmp");
    const qint64 size = QFile(path).size();
    for (const char* ext : {".bmp", ".txt"})
        QFile::remove(rt::mapFixedPath(QString("c:\\temp\\309\\mdl9999") + ext));
    std::printf("mandelbrot %dx%d depth %d: %lld iterations\n", width, height, depth, iterations);
    std::printf("reference loop     %8.2f ms\n", ref * 1000);
    std::printf("memobmp (status %d, %lld-byte file) %8.2f ms\n", status, static_cast<long long>(size),
                lib6 * 1000);
    std::printf("ratio              %8.2f (limit 1.50)\n", lib6 / ref);
    return status == 1 && lib6 / ref <= 1.5 ? 0 : 2;
}
