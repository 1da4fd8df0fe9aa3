// The reference loop on AVX-512, built with -mavx512f -ffp-contract=off:
// sixteen pixels of a row in step, one group (a second group in turn was
// slower here, the mask registers leaving no waits to fill); the same steps
// in the same order as the plain loop, so the same pixels. A pixel that has
// escaped keeps its count and magnitude while the others of its group go
// on; a pixel still going has made every step, so the depth bounds the
// steps.
#include "bench/fractalref.h"

#include <immintrin.h>

namespace bench {

long long fractalreferenceavx512(std::vector<uint8_t>& out) {
    alignas(64) float x0[fractwidth];
    for (int i = 0; i < fractwidth; ++i)
        x0[i] = static_cast<float>(fractxmin + i * (fractxmax - fractxmin) / fractwidth);
    const __m512 two = _mm512_set1_ps(2), four = _mm512_set1_ps(4);
    const __m512i one = _mm512_set1_epi32(1);
    long long iterations = 0;
    for (int j = 0; j < fractheight; ++j) {
        const __m512 cy =
            _mm512_set1_ps(static_cast<float>(fractymin + j * (fractymax - fractymin) / fractheight));
        uint8_t* row = out.data() + static_cast<size_t>(j) * fractwidth;
        for (int i = 0; i < fractwidth; i += 16) {
            const __m512 cx = _mm512_load_ps(x0 + i);
            __m512 x = _mm512_setzero_ps(), y = x, xx = x, yy = x, m = x;
            __m512i n = _mm512_setzero_si512();
            __mmask16 live = 0xffff;
            for (int steps = 0; live && steps < fractdepth; ++steps) {
                const __m512 nx = _mm512_add_ps(_mm512_sub_ps(xx, yy), cx);
                y = _mm512_add_ps(_mm512_mul_ps(_mm512_mul_ps(two, x), y), cy);
                x = nx;
                xx = _mm512_mul_ps(x, x);
                yy = _mm512_mul_ps(y, y);
                m = _mm512_mask_add_ps(m, live, xx, yy);
                n = _mm512_mask_add_epi32(n, live, n, one);
                live = _mm512_mask_cmp_ps_mask(live, m, four, _CMP_LE_OQ);
            }
            alignas(64) int32_t count[16];
            alignas(64) float mag[16];
            _mm512_store_si512(count, n);
            _mm512_store_ps(mag, m);
            for (int k = 0; k < 16; ++k) {
                iterations += count[k];
                row[i + k] = mag[k] > 4 ? static_cast<uint8_t>(1 + (count[k] - 1) % 255) : 0;
            }
        }
    }
    return iterations;
}

} // namespace bench
