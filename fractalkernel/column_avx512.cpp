// Built with -mavx512f -ffp-contract=off: only called where the processor
// has AVX-512, and no product may be fused into a sum, so that every point
// gets the bits of the plain loop.
#include "fractalkernel/column.h"

#include <immintrin.h>

namespace fractalkernel {

void iteratecolumnavx512(int depth, int count, float cx, const float* cy, float zx, const float* zy,
                         int32_t* reached, float* magnitude) {
    const __m512 cxv = _mm512_set1_ps(cx), zxv = _mm512_set1_ps(zx), two = _mm512_set1_ps(2),
                 four = _mm512_set1_ps(4);
    const __m512i one = _mm512_set1_epi32(1);
    // Sixteen points a turn, one group: on the processors measured a second
    // group in turn was slower, the mask registers leaving no waits to fill.
    // The last turn's missing points start dead and are neither read nor
    // written.
    for (int j = 0; j < count; j += 16) {
        const __mmask16 lanes = count - j >= 16 ? __mmask16(0xffff) : __mmask16((1u << (count - j)) - 1);
        const __m512 ci = _mm512_maskz_loadu_ps(lanes, cy + j);
        __m512 x = zxv, y = _mm512_maskz_loadu_ps(lanes, zy + j);
        __m512 xx = _mm512_mul_ps(x, x), yy = _mm512_mul_ps(y, y), m = _mm512_add_ps(xx, yy);
        __m512i n = _mm512_setzero_si512();
        __mmask16 live = _mm512_mask_cmp_ps_mask(lanes, m, four, _CMP_LE_OQ);
        // A live point has made every step so far, so its count is the
        // steps' count and the depth bounds the steps, not each lane.
        for (int steps = 0; live && steps < depth; ++steps) {
            const __m512 nx = _mm512_add_ps(_mm512_sub_ps(xx, yy), cxv);
            y = _mm512_add_ps(_mm512_mul_ps(_mm512_mul_ps(two, x), y), ci);
            x = nx;
            xx = _mm512_mul_ps(x, x);
            yy = _mm512_mul_ps(y, y);
            // An escaped point keeps its count and magnitude; its z runs on unused.
            m = _mm512_mask_add_ps(m, live, xx, yy);
            n = _mm512_mask_add_epi32(n, live, n, one);
            live = _mm512_mask_cmp_ps_mask(live, m, four, _CMP_LE_OQ);
        }
        _mm512_mask_storeu_epi32(reached + j, lanes, n);
        _mm512_mask_storeu_ps(magnitude + j, lanes, m);
    }
}

void settlecolumnavx512(int depth, int count, const int32_t* n, float* magnitude, int16_t* reached,
                        int16_t* state, uint8_t* palette) {
    const __m512 four = _mm512_set1_ps(4), infinity = _mm512_set1_ps(__builtin_inff());
    const __m512i absolute = _mm512_set1_epi32(0x7fffffff), limit = _mm512_set1_epi32(depth),
                  zero = _mm512_setzero_si512(), one = _mm512_set1_epi32(1);
    for (int j = 0; j < count; j += 16) {
        const __mmask16 lanes = count - j >= 16 ? __mmask16(0xffff) : __mmask16((1u << (count - j)) - 1);
        __m512 m = _mm512_maskz_loadu_ps(lanes, magnitude + j);
        const __m512 size = _mm512_castsi512_ps(_mm512_and_si512(_mm512_castps_si512(m), absolute));
        // Not a number and infinity both fail "below infinity".
        m = _mm512_mask_blend_ps(_mm512_cmp_ps_mask(size, infinity, _CMP_LT_OQ), four, m);
        _mm512_mask_storeu_ps(magnitude + j, lanes, m);
        const __mmask16 escaped = _mm512_cmp_ps_mask(m, four, _CMP_GT_OQ);
        const __m512i count32 = _mm512_maskz_loadu_epi32(lanes, n + j);
        _mm512_mask_cvtepi32_storeu_epi16(reached + j, lanes,
                                          _mm512_mask_blend_epi32(escaped, limit, count32));
        _mm512_mask_cvtepi32_storeu_epi16(state + j, lanes, _mm512_mask_blend_epi32(escaped, zero, one));
        // (count - 1) mod 255 without a division: the quotient is
        // (count - 1) x 0x8081 >> 23 for every value below 65536.
        // The masked forms, every lane on: GCC 12 reports the undefined vector
        // the plain forms start from as uninitialized.
        const __m512i below = _mm512_sub_epi32(_mm512_maskz_max_epi32(__mmask16(0xffff), count32, one), one);
        const __m512i quotient = _mm512_maskz_srli_epi32(
            __mmask16(0xffff), _mm512_mullo_epi32(below, _mm512_set1_epi32(0x8081)), 23);
        const __m512i index = _mm512_add_epi32(
            one, _mm512_sub_epi32(below, _mm512_mullo_epi32(quotient, _mm512_set1_epi32(255))));
        _mm512_mask_cvtepi32_storeu_epi8(palette + j, lanes, _mm512_maskz_mov_epi32(escaped, index));
    }
}

void writerowsavx512(uint8_t* pixels, size_t stride, int columns, int count, const uint8_t* index) {
    // Sixteen columns a turn: one gather of a point's four bytes from each
    // column, the lowest kept.
    for (int k0 = 0; k0 < columns; k0 += 16) {
        const int n = columns - k0 < 16 ? columns - k0 : 16;
        const __mmask16 lanes = n == 16 ? __mmask16(0xffff) : __mmask16((1u << n) - 1);
        const __m512i offsets =
            _mm512_mullo_epi32(_mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                               _mm512_set1_epi32(count));
        const uint8_t* base = index + size_t(k0) * size_t(count);
        for (int j = 0; j < count; ++j) {
            const __m512i bytes =
                _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), lanes, offsets, base + j, 1);
            _mm512_mask_cvtepi32_storeu_epi8(pixels + size_t(j) * stride + k0, lanes, bytes);
        }
    }
}

} // namespace fractalkernel
