/*
 * Computes the same CRC-32 as zlib, faster on x86-64 processors with carry-less multiplication.
 * The public function gives the largest multiple of 16 bytes to the folding routine when there are
 * at least 64, and zlib finishes the rest. Both work on one running value, so a long input can be
 * passed in pieces, each call taking the previous result.
 */
#include "zelmcurvano/core/crc32.h"

#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace core {

#if defined(__x86_64__)
namespace {

// Folds a multiple of 16 bytes (at least 64) four lanes at a time, then to
// one lane, then reduces it to 32 bits (Barrett). crc and the result are
// the register before and after, without zlib's final inversion.
__attribute__((target("pclmul,sse4.1"))) uint32_t folded(const unsigned char* buf, size_t len, uint32_t crc) {
    // Each pair holds the two multipliers of one folding distance: this one moves a lane 64 bytes
    // on, the next 16 bytes. The alignment is required by _mm_load_si128; the data itself is read
    // with the unaligned load.
    alignas(16) static const uint64_t k1k2[2] = {0x0154442bd4, 0x01c6e41596};
    alignas(16) static const uint64_t k3k4[2] = {0x01751997d0, 0x00ccaa009e};
    alignas(16) static const uint64_t k5k0[2] = {0x0163cd6124, 0x0000000000};
    alignas(16) static const uint64_t poly[2] = {0x01db710641, 0x01f7011641};
    const auto load = [](const unsigned char* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    };

    __m128i x1 = load(buf), x2 = load(buf + 16), x3 = load(buf + 32), x4 = load(buf + 48);
    // The running value joins in through the first four bytes, so the blocks before this one count
    // in the result.
    x1 = _mm_xor_si128(x1, _mm_cvtsi32_si128(int(crc)));
    __m128i x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(k1k2));
    buf += 64;
    len -= 64;
    while (len >= 64) {
        const __m128i x5 = _mm_clmulepi64_si128(x1, x0, 0x00), x6 = _mm_clmulepi64_si128(x2, x0, 0x00),
                      x7 = _mm_clmulepi64_si128(x3, x0, 0x00), x8 = _mm_clmulepi64_si128(x4, x0, 0x00);
        x1 = _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x1, x0, 0x11), x5), load(buf));
        x2 = _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x2, x0, 0x11), x6), load(buf + 16));
        x3 = _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x3, x0, 0x11), x7), load(buf + 32));
        x4 = _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x4, x0, 0x11), x8), load(buf + 48));
        buf += 64;
        len -= 64;
    }
    // Four lanes into one.
    x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(k3k4));
    // The order is fixed: the first lane holds the earliest bytes and is folded over the second,
    // third and fourth in turn.
    const __m128i rest[3] = {x2, x3, x4};
    for (const __m128i& next : rest) {
        const __m128i x5 = _mm_clmulepi64_si128(x1, x0, 0x00);
        x1 = _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x1, x0, 0x11), next), x5);
    }
    // At most three blocks of 16 bytes are left here, as the loop above stops below 64.
    while (len >= 16) {
        const __m128i x5 = _mm_clmulepi64_si128(x1, x0, 0x00);
        x1 = _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x1, x0, 0x11), load(buf)), x5);
        buf += 16;
        len -= 16;
    }
    // 128 bits to 64.
    __m128i x2b = _mm_clmulepi64_si128(x1, x0, 0x10);
    // Keeps the low 32 bits of each half, so the next products use only 32 bits of x1.
    const __m128i mask = _mm_setr_epi32(~0, 0, ~0, 0);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2b);
    x0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(k5k0));
    x2b = _mm_srli_si128(x1, 4);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, mask), x0, 0x00), x2b);
    // Barrett reduction to 32 bits.
    x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(poly));
    // The selector 0x10 takes the high constant of poly and 0x00 below takes the low one, so their
    // order in the table matters.
    x2b = _mm_clmulepi64_si128(_mm_and_si128(x1, mask), x0, 0x10);
    x2b = _mm_clmulepi64_si128(_mm_and_si128(x2b, mask), x0, 0x00);
    x1 = _mm_xor_si128(x1, x2b);
    return uint32_t(_mm_extract_epi32(x1, 1));
}

// folded is compiled for instructions that the processor may lack, so it must run only when this
// is true. Before its initialisation the flag reads false, and zlib then does all the work with
// the same result.
const bool hasclmul = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");

} // namespace
#endif

// A size of 0 returns crc unchanged without reading data. For 100 bytes, 96 are folded and zlib
// takes the last 4.
uint32_t crc32(uint32_t crc, const void* data, size_t size) {
    auto p = static_cast<const unsigned char*>(data);
#if defined(__x86_64__)
    if (hasclmul && size >= 64) {
        const size_t run = size & ~size_t(15);
        // zlib's value is the inverted register, so it is inverted on the way in and again on the
        // way out.
        crc = ~folded(p, run, ~crc);
        p += run;
        size -= run;
    }
#endif
    // What is left, and every piece where the multiplies are missing; zlib
    // takes at most 4 GiB a call.
    while (size > 0) {
        // Pieces of at most 1 GiB keep the length within zlib's 32-bit uInt; a larger size would
        // be cut off in the cast.
        const size_t n = size > (size_t(1) << 30) ? size_t(1) << 30 : size;
        crc = uint32_t(::crc32(crc, p, uInt(n)));
        p += n;
        size -= n;
    }
    return crc;
}

} // namespace core
