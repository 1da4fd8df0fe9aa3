#pragma once
// The escape-time iteration of a whole column of points, z := z^2 + c in
// single precision, c = (cx, cy[j]) and z from (zx, zy[j]): for point j the
// iterations done while |z|^2 stayed at most 4 (at most depth) go to
// reached[j] and the last |z|^2 to magnitude[j]. Two builds of the same
// steps in the same order: a plain one, one that runs eight points at a
// time on AVX2 and one that runs sixteen on AVX-512; all give the same bits.
#include <cstdint>

namespace fractalkernel {

using ColumnFn = void (*)(int depth, int count, float cx, const float* cy, float zx, const float* zy,
                          int32_t* reached, float* magnitude);

void iteratecolumn(int depth, int count, float cx, const float* cy, float zx, const float* zy,
                   int32_t* reached, float* magnitude);
void iteratecolumnavx2(int depth, int count, float cx, const float* cy, float zx, const float* zy,
                       int32_t* reached, float* magnitude);
void iteratecolumnavx512(int depth, int count, float cx, const float* cy, float zx, const float* zy,
                         int32_t* reached, float* magnitude);

// The widest build the processor has.
ColumnFn pickcolumn(bool avx2, bool avx512 = false);
bool cpuhasavx2();
bool cpuhasavx512();

} // namespace fractalkernel
