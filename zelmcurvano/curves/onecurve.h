#pragma once
// One curve of a graph that is not polar: the screen and printer positions
// of its points, and on the first display what the chart type draws of
// them on the graph surface (points, marks, bars, thin, thick and 3-D
// lines, the cumulated curve, the surface polygon). The printer side draws
// later from the printer positions stored here.
#include <cstdint>

namespace curves {

// Draws curve curcourbe of the graph. A drawflag of 0 only computes the
// positions (a redraw); outflag is not read. Leaves curpage, curoffset,
// prevpage and prevoffset on the last point.
void courbe2(int16_t& graph, int16_t drawflag, int16_t outflag);

// Brings the current point (curcourbe, curpage, curoffset) back inside
// |x| <= scrwidth, |y| <= scrheight along its segment from the point it
// joins (prevpage, prevoffset); without a start inside, onto the nearest
// edge. A point inside is left alone.
void clipscr();

// Walks back from (page, offset) to the last point of the current curve
// inside the zoom selection: 1 with (page, offset) on it, 0 when none lies
// before (offset 0 of page 1). The point index is not read.
int16_t previnsel(int32_t point, int16_t& page, int32_t& offset);

} // namespace curves
