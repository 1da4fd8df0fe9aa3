#pragma once
// The differences of the layouts across x = 0 (prog3a, prog3b, prog3c):
// the y axis inside the plot area, its frame and printer line, and the x
// part with the graduations to both sides.
#include <cstdint>

namespace layouts {

struct LayoutRec;

// x of the y axis in proportion to the share of the x range left of zero,
// moved left when the y labels would not fit; sets posh, prnposh, pgposh.
// An empty x range raises error 11; a graph outside 0..16 error 9.
float axis3x(int16_t graph);
// Top d of the y axis (printer side) for the letter.
float axis3top(char letter);
// Screen frame band and y axis (first display with axes).
void frame3(const LayoutRec& r, int16_t graph, float d);
// Printer y axis when the printer side is on.
void printeraxis3(const LayoutRec& r, float d, int16_t outflag);
// The y graduations: ticks, grid rows and labels on both sides. A plot
// area of one line takes one text line as its row step.
void ygrad3(const LayoutRec& r, int16_t graph, int16_t first, int16_t outflag);
// x label power and, when the y range suits the letter, the x graduations.
void xpart3(const LayoutRec& r, int16_t graph, int16_t first, int16_t outflag);

} // namespace layouts
