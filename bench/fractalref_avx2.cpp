// The reference loop on AVX2, built with -mavx2 -ffp-contract=off: eight
// pixels of a row in step, two such groups in turn so that one group's
// products fill the other's waits (the fastest of one to four groups here);
// the same steps in the same order as the plain loop, so the same pixels.
// A pixel that has escaped keeps its count and magnitude while the others
// of its group go on.
#include "bench/fractalref.h"

#include <immintrin.h>

namespace bench {
namespace {
struct Lanes {
    __m256 cx, x, y, xx, yy, m, live;
    __m256i n;
};
inline void start(Lanes& l, const float* x0) {
    l.cx = _mm256_load_ps(x0);
    l.x = l.y = l.xx = l.yy = l.m = _mm256_setzero_ps();
    l.n = _mm256_setzero_si256();
    l.live = _mm256_castsi256_ps(_mm256_set1_epi32(-1));
}
inline void step(Lanes& l, __m256 cy, __m256 two, __m256 four, __m256i depth) {
    const __m256 nx = _mm256_add_ps(_mm256_sub_ps(l.xx, l.yy), l.cx);
    l.y = _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(two, l.x), l.y), cy);
    l.x = nx;
    l.xx = _mm256_mul_ps(l.x, l.x);
    l.yy = _mm256_mul_ps(l.y, l.y);
    l.m = _mm256_blendv_ps(l.m, _mm256_add_ps(l.xx, l.yy), l.live);
    l.n = _mm256_sub_epi32(l.n, _mm256_castps_si256(l.live));
    l.live = _mm256_and_ps(l.live, _mm256_and_ps(_mm256_cmp_ps(l.m, four, _CMP_LE_OQ),
                                                 _mm256_castsi256_ps(_mm256_cmpgt_epi32(depth, l.n))));
}
inline long long finish(const Lanes& l, uint8_t* row) {
    alignas(32) int32_t count[8];
    alignas(32) float mag[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(count), l.n);
    _mm256_store_ps(mag, l.m);
    long long it = 0;
    for (int k = 0; k < 8; ++k) {
        it += count[k];
        row[k] = mag[k] > 4 ? static_cast<uint8_t>(1 + (count[k] - 1) % 255) : 0;
    }
    return it;
}
} // namespace
long long fractalreferenceavx2(std::vector<uint8_t>& out) {
    alignas(32) float x0[fractwidth];
    for (int i = 0; i < fractwidth; ++i)
        x0[i] = static_cast<float>(fractxmin + i * (fractxmax - fractxmin) / fractwidth);
    const __m256 two = _mm256_set1_ps(2), four = _mm256_set1_ps(4);
    const __m256i depth = _mm256_set1_epi32(fractdepth);
    long long iterations = 0;
    for (int j = 0; j < fractheight; ++j) {
        const __m256 cy =
            _mm256_set1_ps(static_cast<float>(fractymin + j * (fractymax - fractymin) / fractheight));
        uint8_t* row = out.data() + static_cast<size_t>(j) * fractwidth;
        for (int i = 0; i < fractwidth; i += 16) {
            Lanes a, b;
            start(a, x0 + i);
            start(b, x0 + i + 8);
            while (!_mm256_testz_ps(_mm256_or_ps(a.live, b.live), _mm256_or_ps(a.live, b.live))) {
                step(a, cy, two, four, depth);
                step(b, cy, two, four, depth);
            }
            iterations += finish(a, row + i) + finish(b, row + i + 8);
        }
    }
    return iterations;
}
} // namespace bench
