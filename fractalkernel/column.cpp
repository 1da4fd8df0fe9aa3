#include "fractalkernel/column.h"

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
        while (n < depth && m <= 4) {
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

} // namespace fractalkernel
