#pragma once
// The fractal kernel library: per-pixel Mandelbrot and Julia iterations, an
// 8-bit pixel buffer with its palette, a palette search and a series step.
// The companion library looks every routine up by name; nothing links it.
#include <cstdint>

#define FRACTALKERNEL_API extern "C" __attribute__((visibility("default")))

namespace fractalkernel {
// Depths reached that report a failure at the point.
constexpr int16_t failPixel = 9997; // (i, j) outside the pixel buffer
constexpr int16_t failDepth = 9998; // depth below 1 or above 9996
constexpr int16_t failValue = 9999; // a coordinate that is not a finite number
// Characters the caller supplies to sendcolors.
constexpr int colorTextSize = 3219;
} // namespace fractalkernel

// Iterates z := z^2 + c from z = (zx, zy) up to depth times; returns the
// iterations done before |z| passed 2 (depth when it never did). magnitude
// is the last |z|^2; state is 1 when the point escaped, 0 when it stayed
// bounded. With a pixel buffer set up, pixel (i, j) gets its palette index
// (0 bounded, else 1 + (reached - 1) mod 255); grey non-zero makes the
// palette grey.
FRACTALKERNEL_API int16_t mdlring1(uint8_t julia, int16_t depth, int16_t i, int16_t j, float cx, float cy,
                                   float zx, float zy, float* magnitude, int16_t* state, int16_t grey);
FRACTALKERNEL_API int16_t mdlring2(uint8_t julia, int16_t depth, int16_t i, int16_t j, double cx, double cy,
                                   double zx, double zy, float* magnitude, int16_t* state, int16_t grey);
// mdlring1 for the pixels (i, 0) to (i, count - 1) of one column, with c =
// (cx, cy[j]) and z = (zx, zy[j]): reached, magnitude and state of pixel j
// go to their arrays. Returns count, or 0 for a null array or a negative count.
FRACTALKERNEL_API int16_t mdlcolumn1(uint8_t julia, int16_t depth, int16_t i, int16_t count, float cx,
                                     const float* cy, float zx, const float* zy, int16_t* reached,
                                     float* magnitude, int16_t* state, int16_t grey);
// mdlcolumn1 for the columns i to i + columns - 1 at once, column k with c =
// (cx[k], cy[j]) and z = (zx[k], zy[j]): reached, magnitude and state of
// pixel (i + k, j) go to index k x count + j. Returns columns; 0, with
// nothing done, for a null array, a negative size, columns past the pixel
// buffer or any point mdlcolumn1 would refuse, which the caller then takes
// column by column.
FRACTALKERNEL_API int16_t mdlblock1(uint8_t julia, int16_t depth, int16_t i, int16_t columns, int16_t count,
                                    const float* cx, const float* cy, const float* zx, const float* zy,
                                    int16_t* reached, float* magnitude, int16_t* state, int16_t grey);
// Sets up a zeroed width x height buffer (1), or 0 for sizes below 1.
FRACTALKERNEL_API uint8_t inimpixels(int16_t width, int16_t height);
// Hands back the buffer (row j at offset width x j) and its size; 0 and a
// null pointer when none is set up.
FRACTALKERNEL_API int32_t sendpixels(uint8_t** buffer);
// Fills text (colorTextSize characters) with "$n$" and eight hexadecimal
// digits for n = 1..255, NUL-terminated; returns 255. A colour's bytes from
// low to high are blue, green, red, 0.
FRACTALKERNEL_API int16_t sendcolors(char* text);
FRACTALKERNEL_API void unallock();
FRACTALKERNEL_API void freepixels();
FRACTALKERNEL_API void freecolors();
// Finds in table[0..count-1] a colour within separation of colour (absolute
// difference of the values) or adds it behind them. The result is the slot
// plus one: found = 1 for an existing entry, 0 for a new one (count grows);
// 0 with found 0 when the table (255 entries) is full.
FRACTALKERNEL_API uint8_t appendcol2(int32_t colour, int16_t reached, int16_t i, int16_t j,
                                     int32_t separation, int32_t* table, uint8_t* count, int32_t* found,
                                     uint8_t debug);
// The term after x of the logistic series x := 4 x (1 - x), kept to digits
// decimals when digits is 1 to 17.
FRACTALKERNEL_API double yfunc6(int16_t digits, int32_t n, int32_t followed, double x);
