#pragma once
// Histogram bars of the current point (curcourbe, curoffset, curpage),
// linethick pixels thick, in one of three fills: 1 solid, 2 longitudinal
// lines, 3 lateral strokes. The screen bars go to the graph surface (191,
// curgraph); the printer bars draw the same fills with the printer's own
// geometry, which reaches the full thickness on every fill.
#include <array>
#include <cstdint>
#include <vector>

namespace curves {

// The stored position of point `index` (1-based) of a curve in ptscr or
// ptprn; error 9 outside the arrays.
std::array<float, 2>& pointpos(std::vector<std::vector<std::array<float, 2>>>& pts, int16_t curve,
                               int32_t index);

// Screen bar along x from startx to the point's screen x, at screen y bary;
// its thickness lies above bary (below when ymax < 0). A step of 0 counts
// as 1; a count or position beyond 16 bits raises error 6.
void hbar(int16_t kind, int16_t step, float bary, float startx, int32_t colour);
// Screen bar along y from starty to the point's screen y, at screen x barx;
// its thickness lies to the right of barx (to the left when xmax < 0).
void hbarrev(int16_t kind, int16_t step, float starty, float barx, int32_t colour);
// Screen start of the stacked bar of the current point of the curve: its
// stacked start when an earlier curve has a point at the same screen x,
// else the x axis (pve).
float stackbase(int16_t curve);

// A bar of this curve stands on the curves below it: the cached stacked
// histogram of the drawing, which also made the curve's points stacked tops.
bool stackedbar(int16_t curve);
// Printer bars of a point: horizontal (from the printer y axis to its
// printer x) and vertical (from the graph's x axis to its y), in the
// curve's printer colour, thin lines when optbarline is "O", else the fill
// named by hatchname; any other name draws nothing. In a stacked histogram
// they start and stand where the screen bars do.
void histohp2(int16_t curve, int16_t page, int32_t offset);
void histovp2(int16_t curve, int16_t page, int32_t offset);

} // namespace curves
