#include "fractalkernel/fractalkernel.h"

#include "fractalkernel/column.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace fractalkernel;

namespace {

struct Buffer {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    bool grey = false;
} buf;

// Palette entry n (1..255): a ramp from blue through green to red, or grey.
uint32_t paletteColour(int n, bool grey) {
    if (grey) {
        uint32_t g = static_cast<uint32_t>(n);
        return (g << 16) | (g << 8) | g;
    }
    double t = (n - 1) / 254.0;
    auto level = [](double v) { return static_cast<uint32_t>(std::lround(255 * std::clamp(v, 0.0, 1.0))); };
    uint32_t r = level(2 * t - 1), g = level(1 - std::fabs(2 * t - 1)), b = level(1 - 2 * t);
    return (r << 16) | (g << 8) | b;
}

template <class Real>
int16_t ring(int16_t depth, int16_t i, int16_t j, Real cx, Real cy, Real zx, Real zy, float* magnitude,
             int16_t* state, int16_t grey) {
    if (state) *state = 0;
    if (depth < 1 || depth > 9996) return failDepth;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(zx) || !std::isfinite(zy))
        return failValue;
    bool hasBuffer = !buf.pixels.empty();
    if (hasBuffer && (i < 0 || j < 0 || i >= buf.width || j >= buf.height)) return failPixel;
    // The squares are carried from one step to the next, so that each step
    // costs three products; the arithmetic is the plain one, in its order.
    Real x = zx, y = zy, xx = x * x, yy = y * y, m = xx + yy;
    int reached = 0;
    const int limit = depth;
    while (reached < limit && m <= 4) {
        const Real nx = xx - yy + cx;
        y = 2 * x * y + cy;
        x = nx;
        xx = x * x;
        yy = y * y;
        m = xx + yy;
        ++reached;
    }
    if (!std::isfinite(m)) m = 4; // escaped far: any magnitude above 4 says so
    if (magnitude) *magnitude = static_cast<float>(m);
    bool escaped = m > 4;
    if (state) *state = escaped ? 1 : 0;
    if (hasBuffer) {
        buf.grey = grey != 0;
        buf.pixels[static_cast<size_t>(j) * buf.width + i] =
            escaped ? static_cast<uint8_t>(1 + (std::max<int>(reached, 1) - 1) % 255) : 0;
    }
    return escaped ? static_cast<int16_t>(reached) : depth;
}

} // namespace

FRACTALKERNEL_API int16_t mdlring1(uint8_t, int16_t depth, int16_t i, int16_t j, float cx, float cy, float zx,
                                   float zy, float* magnitude, int16_t* state, int16_t grey) {
    return ring<float>(depth, i, j, cx, cy, zx, zy, magnitude, state, grey);
}

namespace {

// Points that the kernel would refuse: a depth out of range, a coordinate
// that is not a number, a column or a count past the buffer. The rows first,
// which every column of a block shares.
bool refusedrows(int16_t count, const float* cy, const float* zy) {
    bool refused = false;
    for (int16_t j = 0; j < count; ++j) refused |= !std::isfinite(cy[j]) || !std::isfinite(zy[j]);
    return refused;
}
bool refusedcolumn(int16_t depth, int16_t i, int16_t count, float cx, float zx) {
    const bool hasBuffer = !buf.pixels.empty();
    return depth < 1 || depth > 9996 || !std::isfinite(cx) || !std::isfinite(zx) ||
           (hasBuffer && (i < 0 || i >= buf.width || count > buf.height));
}

// One accepted column: its counts, magnitudes, states and palette indices.
void runcolumn(int16_t depth, int16_t count, float cx, const float* cy, float zx, const float* zy,
               int16_t* reached, float* magnitude, int16_t* state, uint8_t* palette) {
    // Kept from call to call: the kernel serves one image at a time, as its
    // pixel buffer does.
    static std::vector<int32_t> done;
    done.resize(static_cast<size_t>(count));
    static const ColumnFn iterate = pickcolumn(cpuhasavx2(), cpuhasavx512());
    static const SettleFn settle = picksettle(cpuhasavx512());
    iterate(depth, count, cx, cy, zx, zy, done.data(), magnitude);
    settle(depth, count, done.data(), magnitude, reached, state, palette);
}

} // namespace

FRACTALKERNEL_API int16_t mdlcolumn1(uint8_t, int16_t depth, int16_t i, int16_t count, float cx,
                                     const float* cy, float zx, const float* zy, int16_t* reached,
                                     float* magnitude, int16_t* state, int16_t grey) {
    if (count < 0 || !cy || !zy || !reached || !magnitude || !state) return 0;
    // A column with a point the kernel refuses goes point by point, each
    // with its own failure; the others are iterated all together.
    if (refusedcolumn(depth, i, count, cx, zx) || refusedrows(count, cy, zy)) {
        for (int16_t j = 0; j < count; ++j)
            reached[j] = ring<float>(depth, i, j, cx, cy[j], zx, zy[j], &magnitude[j], &state[j], grey);
        return count;
    }
    static std::vector<uint8_t> index;
    index.resize(static_cast<size_t>(count));
    uint8_t* const palette = index.data();
    runcolumn(depth, count, cx, cy, zx, zy, reached, magnitude, state, palette);
    if (!buf.pixels.empty()) {
        if (count > 0) buf.grey = grey != 0;
        uint8_t* pixel = buf.pixels.data() + i;
        const size_t stride = static_cast<size_t>(buf.width);
        for (int j = 0; j < count; ++j) pixel[size_t(j) * stride] = palette[j];
    }
    return count;
}

FRACTALKERNEL_API int16_t mdlblock1(uint8_t, int16_t depth, int16_t i, int16_t columns, int16_t count,
                                    const float* cx, const float* cy, const float* zx, const float* zy,
                                    int16_t* reached, float* magnitude, int16_t* state, int16_t grey) {
    if (columns < 0 || count < 0 || !cx || !cy || !zx || !zy || !reached || !magnitude || !state) return 0;
    const bool hasBuffer = !buf.pixels.empty();
    if (hasBuffer && (i < 0 || columns > buf.width - i)) return 0;
    if (refusedrows(count, cy, zy)) return 0;
    for (int16_t k = 0; k < columns; ++k)
        if (refusedcolumn(depth, int16_t(i + k), count, cx[k], zx[k])) return 0;
    static std::vector<uint8_t> index;
    // Three bytes more, which the rows' vector build may read.
    index.resize(static_cast<size_t>(columns) * size_t(count) + 3);
    for (int16_t k = 0; k < columns; ++k) {
        const size_t at = size_t(k) * size_t(count);
        runcolumn(depth, count, cx[k], cy, zx[k], zy, reached + at, magnitude + at, state + at,
                  index.data() + at);
    }
    if (hasBuffer && columns > 0 && count > 0) {
        buf.grey = grey != 0;
        // Row by row, the block's pixels of a row side by side: a column's
        // pixels lie a row apart, each in a cache line of its own.
        static const RowsFn rows = pickrows(cpuhasavx512());
        rows(buf.pixels.data() + i, static_cast<size_t>(buf.width), columns, count, index.data());
    }
    return columns;
}

FRACTALKERNEL_API int16_t mdlring2(uint8_t, int16_t depth, int16_t i, int16_t j, double cx, double cy,
                                   double zx, double zy, float* magnitude, int16_t* state, int16_t grey) {
    return ring<double>(depth, i, j, cx, cy, zx, zy, magnitude, state, grey);
}

FRACTALKERNEL_API uint8_t inimpixels(int16_t width, int16_t height) {
    buf = Buffer{};
    if (width < 1 || height < 1) return 0;
    buf.width = width;
    buf.height = height;
    buf.pixels.assign(static_cast<size_t>(width) * height, 0);
    return 1;
}

FRACTALKERNEL_API int32_t sendpixels(uint8_t** buffer) {
    if (buffer) *buffer = buf.pixels.empty() ? nullptr : buf.pixels.data();
    return static_cast<int32_t>(buf.pixels.size());
}

FRACTALKERNEL_API int16_t sendcolors(char* text) {
    if (!text) return 0;
    int at = 0;
    for (int n = 1; n <= 255; ++n)
        at += std::snprintf(text + at, colorTextSize - at, "$%d$%08X", n,
                            static_cast<unsigned>(paletteColour(n, buf.grey)));
    return 255;
}

FRACTALKERNEL_API void unallock() {}

FRACTALKERNEL_API void freepixels() {
    buf = Buffer{};
}

FRACTALKERNEL_API void freecolors() {}

FRACTALKERNEL_API uint8_t appendcol2(int32_t colour, int16_t, int16_t, int16_t, int32_t separation,
                                     int32_t* table, uint8_t* count, int32_t* found, uint8_t) {
    if (found) *found = 0;
    if (!table || !count) return 0;
    int n = *count;
    for (int k = 0; k < n; ++k) {
        if (std::llabs(static_cast<long long>(table[k]) - colour) <= separation) {
            if (found) *found = 1;
            return static_cast<uint8_t>(k + 1);
        }
    }
    if (n >= 255) return 0;
    table[n] = colour;
    *count = static_cast<uint8_t>(n + 1);
    return static_cast<uint8_t>(n + 1);
}

FRACTALKERNEL_API double yfunc6(int16_t digits, int32_t, int32_t, double x) {
    // The doubling series: (2x) mod 1.
    double next = std::fmod(2 * x, 1.0);
    if (digits >= 1 && digits <= 17) {
        double scale = std::pow(10.0, digits);
        next = std::round(next * scale) / scale;
    }
    return next;
}
