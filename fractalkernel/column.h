#pragma once
// The escape-time iteration of a whole column of points, z := z^2 + c in
// single precision, c = (cx, cy[j]) and z from (zx, zy[j]): for point j the
// iterations done while |z|^2 stayed at most 4 (at most depth) go to
// reached[j] and the last |z|^2 to magnitude[j]. Two builds of the same
// steps in the same order: a plain one, one that runs eight points at a
// time on AVX2 and one that runs sixteen on AVX-512; all give the same bits.
#include <cstddef>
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

// What a column's counts and last magnitudes say of its points: a magnitude
// that is not a finite number becomes 4; a point escaped when its magnitude
// is above 4, and then reached is its count, state 1 and palette 1 + (count -
// 1) mod 255 (a count of 0 taken as 1); a bounded point gets the depth, state
// 0 and palette 0. Counts stay below 9997. A plain build and one for AVX-512.
using SettleFn = void (*)(int depth, int count, const int32_t* n, float* magnitude, int16_t* reached,
                          int16_t* state, uint8_t* palette);
void settlecolumn(int depth, int count, const int32_t* n, float* magnitude, int16_t* reached, int16_t* state,
                  uint8_t* palette);
void settlecolumnavx512(int depth, int count, const int32_t* n, float* magnitude, int16_t* reached,
                        int16_t* state, uint8_t* palette);

// The palette indices of columns side by side (column k's at index[k x
// count + j]) into the pixels of rows 0 to count - 1, stride bytes apart:
// row j gets the columns' indices of point j in order. index holds three
// bytes more than the columns', which the AVX-512 build may read, never use.
using RowsFn = void (*)(uint8_t* pixels, size_t stride, int columns, int count, const uint8_t* index);
void writerows(uint8_t* pixels, size_t stride, int columns, int count, const uint8_t* index);
void writerowsavx512(uint8_t* pixels, size_t stride, int columns, int count, const uint8_t* index);

// The widest build the processor has.
ColumnFn pickcolumn(bool avx2, bool avx512 = false);
SettleFn picksettle(bool avx512);
RowsFn pickrows(bool avx512);
bool cpuhasavx2();
bool cpuhasavx512();

} // namespace fractalkernel
