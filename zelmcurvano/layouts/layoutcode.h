#pragma once
// The axis layouts by code: one record per code, the first-fit choice of a
// code for the data ranges, and the small routines every layout shares.
#include <QString>
#include <array>
#include <cstdint>

namespace layouts {

// One axis layout: digit 1 (x >= 0, y axis left), 2 (x <= 0, right) or 3
// (across zero); letter a (y >= 0, x axis at the bottom), b (y <= 0, top)
// or c (across zero); tag: what the redraw dispatcher passes.
struct LayoutRec {
    const char* name;
    int digit;
    char letter;
    int16_t tag;
};
extern const std::array<LayoutRec, 9> layoutrecs;

// The record of a code, or null for another code (the polar layout).
const LayoutRec* layoutrec(const QString& code);

// Range cases of the current data ranges.
bool yrangea(); // ymin >= 0 and not yminneg
bool yrangeb(); // ymax <= 0 or ymaxneg
bool xfits(int digit);
// The first code that fits the current ranges, in the order prog1a..prog3c.
QString firstfit();

// 1 for the first position, 2 for the last (or when the next step passes
// it), else 0.
int16_t gradpos(float a, float first, float last, float step);
// The smaller of a and b; a on a tie or an unordered comparison.
double mindbl(double a, double b);

// reffont, reffontp and prnlabpad from procname and prnportrait.
void layoutpars();
// The background colour of the graph's surface.
void surfbackcolor(int16_t graph);

} // namespace layouts
