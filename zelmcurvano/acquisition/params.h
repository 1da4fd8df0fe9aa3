#pragma once
// The graph and curve parameters of a typed set, asked at the console: the
// number of curves, the graph's columns, lines and title (asked again for new
// parameters), then per curve its points, name and weight, and for the first
// curve the weighting and the non-numeric variable.
#include "zelmcurvano/acquisition/wizard.h"

#include <cstdint>

namespace acquisition {

// The nine per-curve tables for curves 0..n, created afresh (zeros, empty).
void makecurvetables(int16_t n);

// Writes the curve record of curve c of a saved typed set to the curve file.
void writecurverec(int16_t c, const QString& weightsperpoint);

} // namespace acquisition
