// The plain program the first plot's benchmark sets its large plots beside:
// what a plot of one curve at the least costs on this machine. It makes one
// pass over the points for the ranges and one setting a pixel a point on a
// white 1024 x 768 picture, and writes that picture with the benchmark's
// PNG writer, a band of rows at a time. It reads the set's file whole, or
// with --stream in pieces of about a megabyte, once for each pass, which
// spares it the page faults of a buffer as large as the set.
// Usage: plain_plot [--stream] set.xy picture.png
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

// One pass over the point records of the set at path, in pieces: each
// record's x and y to `each`.
template <class F> bool streamed(std::FILE* in, size_t first, size_t points, F&& each) {
    constexpr size_t per = 34953; // records a piece: about a megabyte
    static std::vector<char> piece(per * 30);
    if (std::fseek(in, long(first), SEEK_SET) != 0) return false;
    for (size_t done = 0; done < points;) {
        const size_t n = std::min(per, points - done);
        if (std::fread(piece.data(), 30, n, in) != n) return false;
        for (size_t j = 0; j < n; ++j) each(at<double>(piece, 30 * j), at<double>(piece, 30 * j + 8));
        done += n;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const bool stream = argc == 4 && std::strcmp(argv[1], "--stream") == 0;
    if (stream) ++argv, --argc;
    if (argc != 3) return 2;
    std::FILE* in = std::fopen(argv[1], "rb");
    if (!in) return 1;
    std::fseek(in, 0, SEEK_END);
    const size_t size = size_t(std::ftell(in));
    std::fseek(in, 0, SEEK_SET);
    // The parameter record with the number of curves, the curve records
    // with their numbers of points, then the point records: x and y doubles
    // first in each of their 30 bytes.
    std::vector<char> set(stream ? std::min<size_t>(size, 105 + 62 * 32767) : size);
    const bool read = std::fread(set.data(), 1, set.size(), in) == set.size();
    if (!read || set.size() < 105) return 1;
    const size_t curves = size_t(at<int16_t>(set, 5));
    size_t points = 0;
    for (size_t k = 0; k < curves; ++k) points += size_t(at<int32_t>(set, 103 + 62 * k));
    const size_t first = 105 + 62 * curves;
    if (size < first + 30 * points || points == 0) return 1;

    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    bool any = false;
    auto range = [&](double x, double y) {
        if (!any) xmin = xmax = x, ymin = ymax = y, any = true;
        xmin = std::min(xmin, x), xmax = std::max(xmax, x);
        ymin = std::min(ymin, y), ymax = std::max(ymax, y);
    };
    std::vector<uint8_t> picture(size_t(width) * height * 3, 0xFF);
    double kx = 0, ky = 0;
    auto pixel = [&](double x, double y) {
        const size_t px = size_t((x - xmin) * kx + 0.5), py = size_t((ymax - y) * ky + 0.5);
        uint8_t* p = picture.data() + (py * width + px) * 3;
        p[0] = 0, p[1] = 0xFF, p[2] = 0xFF;
    };
    auto scales = [&] {
        kx = xmax > xmin ? (width - 1) / (xmax - xmin) : 0;
        ky = ymax > ymin ? (height - 1) / (ymax - ymin) : 0;
    };
    if (stream) {
        if (!streamed(in, first, points, range)) return 1;
        scales();
        if (!streamed(in, first, points, pixel)) return 1;
    } else {
        for (size_t j = 0; j < points; ++j)
            range(at<double>(set, first + 30 * j), at<double>(set, first + 30 * j + 8));
        scales();
        for (size_t j = 0; j < points; ++j)
            pixel(at<double>(set, first + 30 * j), at<double>(set, first + 30 * j + 8));
    }
    std::fclose(in);

    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out) return 1;
    bench::PngBands png(out, width, height);
    bool ok = png.ok();
    for (int y = 0; ok && y < height; y += 32)
        ok = png.rows(picture.data() + size_t(y) * width * 3, width * 3, std::min(32, height - y));
    ok = ok && png.finish();
    return std::fclose(out) == 0 && ok ? 0 : 1;
}
