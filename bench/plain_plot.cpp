// The plain program the first plot's benchmark sets its large plots beside:
// what a plot of one curve at the least costs on this machine. It reads the
// set's file whole, makes one pass over the points for the ranges and one
// setting a pixel a point on a white 1024 x 768 picture, and writes that
// picture with the benchmark's PNG writer, a band of rows at a time.
// Usage: plain_plot set.xy picture.png
#include "bench/pngbands.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int width = 1024, height = 768;

template <class T> T at(const std::vector<char>& b, size_t offset) {
    T v;
    std::memcpy(&v, b.data() + offset, sizeof v);
    return v;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    std::FILE* in = std::fopen(argv[1], "rb");
    if (!in) return 1;
    std::fseek(in, 0, SEEK_END);
    std::vector<char> set(size_t(std::ftell(in)));
    std::fseek(in, 0, SEEK_SET);
    const bool read = std::fread(set.data(), 1, set.size(), in) == set.size();
    std::fclose(in);
    // The parameter record with the number of curves, the curve records
    // with their numbers of points, then the point records: x and y doubles
    // first in each of their 30 bytes.
    if (!read || set.size() < 105) return 1;
    const size_t curves = size_t(at<int16_t>(set, 5));
    size_t points = 0;
    for (size_t k = 0; k < curves; ++k) points += size_t(at<int32_t>(set, 103 + 62 * k));
    const size_t first = 105 + 62 * curves;
    if (set.size() < first + 30 * points || points == 0) return 1;

    double xmin = at<double>(set, first), xmax = xmin, ymin = at<double>(set, first + 8), ymax = ymin;
    for (size_t j = 0; j < points; ++j) {
        const double x = at<double>(set, first + 30 * j), y = at<double>(set, first + 30 * j + 8);
        xmin = std::min(xmin, x), xmax = std::max(xmax, x);
        ymin = std::min(ymin, y), ymax = std::max(ymax, y);
    }
    std::vector<uint8_t> picture(size_t(width) * height * 3, 0xFF);
    const double kx = xmax > xmin ? (width - 1) / (xmax - xmin) : 0;
    const double ky = ymax > ymin ? (height - 1) / (ymax - ymin) : 0;
    for (size_t j = 0; j < points; ++j) {
        const double x = at<double>(set, first + 30 * j), y = at<double>(set, first + 30 * j + 8);
        const size_t px = size_t((x - xmin) * kx + 0.5), py = size_t((ymax - y) * ky + 0.5);
        uint8_t* p = picture.data() + (py * width + px) * 3;
        p[0] = 0, p[1] = 0xFF, p[2] = 0xFF;
    }

    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out) return 1;
    bench::PngBands png(out, width, height);
    bool ok = png.ok();
    for (int y = 0; ok && y < height; y += 32)
        ok = png.rows(picture.data() + size_t(y) * width * 3, width * 3, std::min(32, height - y));
    ok = ok && png.finish();
    return std::fclose(out) == 0 && ok ? 0 : 1;
}
