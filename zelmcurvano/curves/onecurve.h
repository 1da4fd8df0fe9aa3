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

} // namespace curves
