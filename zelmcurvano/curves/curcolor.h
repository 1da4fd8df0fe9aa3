#pragma once
// The drawing state of the current curve: its colour, the opening of its
// pie-sector point marks and the fill style by its parity.
#include <cstdint>

namespace curves {

// The colour a curve is drawn in: under colour option 2 its basic colour,
// otherwise its entry of the full colour table. Error 9 for an index
// outside the table in use.
int32_t optioncolour(int16_t curve);
// The pie-mark divisor of a curve: the curve number for 2..18, else the
// number mod 18, with 1000 for a remainder of 0 or 1.
int16_t piedivisor(int16_t curve);
// Sets markstart and markend (negative radians) for the divisor m.
void piemarkangles(int16_t m);
// Prepares the current curve (curcourbe) on graph curgraph: curvecolor,
// the surface's fore colour, the mark angles, the polygon colour of a
// surface chart and the fill style, on the printer too when it prints.
void curcolor(int16_t outflag);

} // namespace curves
