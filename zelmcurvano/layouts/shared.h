#pragma once
// Small routines every axis layout shares: the row geometry of the y
// graduations, the light-blue frame bands, the power of ten of the x labels,
// the resolution factor of the x graduations and single-precision sums.
#include <cstdint>

namespace layouts {

// yratio, ytickrow and ylabrow for the y graduations of the current graph:
// a ratio below 1 for categories on y, one row less for a fractal image.
void ygradscale();
// The left (digit 2 and 3 layouts only), right and bottom bands of the
// graph surface.
void framebands(int16_t graph);
// xlabexp for the largest x magnitude mac, from the x figure code.
void xlabdigits(double mac);
// scrwidth / 640, halved unless horizontal overscan is minimised.
float facres();
// Single results of double sums and quotients; an overflow or a division
// by zero raises the run-time error in the caller.
float sums(float a, float b);
float divs(float a, float b);
float sumdivs(float a, float b, float c);

} // namespace layouts
