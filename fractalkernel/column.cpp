/*
 * Plain builds of the column steps, and the choice among builds: settlecolumn takes the counts and
 * magnitudes that iteratecolumn leaves, and writerows turns palette bytes stored column by column
 * into pixel rows. The pick functions go by the flags passed in and do not ask the processor
 * themselves.
 */
#include "fractalkernel/column.h"

#include <algorithm>
#include <cmath>

namespace fractalkernel {

void iteratecolumn(int depth, int count, float cx, const float* cy, float zx, const float* zy,
                   int32_t* reached, float* magnitude) {
    for (int j = 0; j < count; ++j) {
        // The squares are carried from one step to the next, so that each
        // step costs three products; the arithmetic is the plain one, in
        // its order.
        float x = zx, y = zy[j], xx = x * x, yy = y * y, m = xx + yy;
        const float ci = cy[j];
        int n = 0;
        // A NaN magnitude fails the test as well and ends the loop; a start already outside, or a
        // depth of 0, leaves n at 0.
        while (n < depth && m <= 4) {
            // Held apart because y's step still needs the old x.
            const float nx = xx - yy + cx;
            y = 2 * x * y + ci;
            x = nx;
            xx = x * x;
            yy = y * y;
            m = xx + yy;
            ++n;
        }
        reached[j] = n;
        magnitude[j] = m;
    }
}

void settlecolumn(int depth, int count, const int32_t* n, float* magnitude, int16_t* reached, int16_t* state,
                  uint8_t* palette) {
    for (int j = 0; j < count; ++j) {
        float m = magnitude[j];
        if (!std::isfinite(m)) m = 4; // escaped far: any magnitude above 4 says so
        magnitude[j] = m;
        const bool escaped = m > 4;
        state[j] = escaped;
        reached[j] = static_cast<int16_t>(escaped ? n[j] : depth);
        // Index 0 is left to bounded points, so escaped counts cycle through 1 to 255: 255 gives
        // 255 and 256 gives 1 again.
        palette[j] = escaped ? static_cast<uint8_t>(1 + (std::max<int>(n[j], 1) - 1) % 255) : 0;
    }
}

bool cpuhasavx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

bool cpuhasavx512() {
    static const bool has = __builtin_cpu_supports("avx512f");
    return has;
}

ColumnFn pickcolumn(bool avx2, bool avx512) {
    return avx512 ? iteratecolumnavx512 : avx2 ? iteratecolumnavx2 : iteratecolumn;
}

SettleFn picksettle(bool avx512) {
    return avx512 ? settlecolumnavx512 : settlecolumn;
}

void writerows(uint8_t* pixels, size_t stride, int columns, int count, const uint8_t* index) {
    for (int j = 0; j < count; ++j) {
        uint8_t* row = pixels + size_t(j) * stride;
        // With two points a column, row 1 takes index[1], index[3], index[5] and so on.
        for (int k = 0; k < columns; ++k) row[k] = index[size_t(k) * size_t(count) + size_t(j)];
    }
}

RowsFn pickrows(bool avx512) {
    return avx512 ? writerowsavx512 : writerows;
}

} // namespace fractalkernel
