// Built with -mavx2 -ffp-contract=off: only called where the processor has
// AVX2, and no product may be fused into a sum, so that every point gets
// the bits of the plain loop.
#include "fractalkernel/column.h"

#include <immintrin.h>

namespace fractalkernel {

namespace {

// Eight points in step. A point that has escaped or reached the depth
// keeps its count and magnitude while the others go on; its z runs on
// unused.
struct Lanes {
    __m256 x, y, xx, yy, m, cy;
    __m256i n;
    __m256 live;
};

inline void start(Lanes& l, __m256 zx, const float* zy, const float* cy, __m256 four, __m256i depth) {
    l.x = zx;
    l.y = _mm256_loadu_ps(zy);
    l.cy = _mm256_loadu_ps(cy);
    l.xx = _mm256_mul_ps(l.x, l.x);
    l.yy = _mm256_mul_ps(l.y, l.y);
    l.m = _mm256_add_ps(l.xx, l.yy);
    l.n = _mm256_setzero_si256();
    const __m256 under = _mm256_castsi256_ps(_mm256_cmpgt_epi32(depth, l.n));
    l.live = _mm256_and_ps(_mm256_cmp_ps(l.m, four, _CMP_LE_OQ), under);
}

inline void step(Lanes& l, __m256 cx, __m256 two, __m256 four, __m256i depth) {
    const __m256 nx = _mm256_add_ps(_mm256_sub_ps(l.xx, l.yy), cx);
    l.y = _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(two, l.x), l.y), l.cy);
    l.x = nx;
    l.xx = _mm256_mul_ps(l.x, l.x);
    l.yy = _mm256_mul_ps(l.y, l.y);
    l.m = _mm256_blendv_ps(l.m, _mm256_add_ps(l.xx, l.yy), l.live);
    // A live lane's mask is all ones, -1 as an integer.
    l.n = _mm256_sub_epi32(l.n, _mm256_castps_si256(l.live));
    const __m256 under = _mm256_castsi256_ps(_mm256_cmpgt_epi32(depth, l.n));
    l.live = _mm256_and_ps(l.live, _mm256_and_ps(_mm256_cmp_ps(l.m, four, _CMP_LE_OQ), under));
}

inline void finish(const Lanes& l, int32_t* reached, float* magnitude) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(reached), l.n);
    _mm256_storeu_ps(magnitude, l.m);
}

} // namespace

void iteratecolumnavx2(int depth, int count, float cx, const float* cy, float zx, const float* zy,
                       int32_t* reached, float* magnitude) {
    const __m256 cxv = _mm256_set1_ps(cx), zxv = _mm256_set1_ps(zx), two = _mm256_set1_ps(2),
                 four = _mm256_set1_ps(4);
    const __m256i limit = _mm256_set1_epi32(depth);
    int j = 0;
    // Sixteen points a turn, two independent groups, so that one group's
    // products fill the other's waits.
    for (; j + 16 <= count; j += 16) {
        Lanes a, b;
        start(a, zxv, zy + j, cy + j, four, limit);
        start(b, zxv, zy + j + 8, cy + j + 8, four, limit);
        while (!_mm256_testz_ps(_mm256_or_ps(a.live, b.live), _mm256_or_ps(a.live, b.live))) {
            step(a, cxv, two, four, limit);
            step(b, cxv, two, four, limit);
        }
        finish(a, reached + j, magnitude + j);
        finish(b, reached + j + 8, magnitude + j + 8);
    }
    for (; j + 8 <= count; j += 8) {
        Lanes a;
        start(a, zxv, zy + j, cy + j, four, limit);
        while (!_mm256_testz_ps(a.live, a.live)) step(a, cxv, two, four, limit);
        finish(a, reached + j, magnitude + j);
    }
    if (j < count) iteratecolumn(depth, count - j, cx, cy + j, zx, zy + j, reached + j, magnitude + j);
}

} // namespace fractalkernel
