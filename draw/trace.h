#pragma once
// A curve's points handed to the surface a run at a time: the loop that
// draws a million of them looks at the pen and the scale once per run.
#include "draw/graphics.h"

#include <array>
#include <cstddef>

namespace draw {

// The points from..to-1 of a curve in drawing units, and how a unit maps to
// twips: ((x - left) * kx, (y - top) * ky).
struct Run {
    const std::array<float, 2>* points = nullptr;
    size_t from = 0, to = 0;
    bool join = false;
    double left = 0, top = 0, kx = 1, ky = 1;
    QPointF twips(size_t i) const { return {(points[i][0] - left) * kx, (points[i][1] - top) * ky}; }
};

// Clears the upper halves of the vector registers where the processor has
// them. Library code that leaves them dirty makes every scalar floating-point
// instruction after it wait on the old contents, which slows the loops over a
// million points several times over; they call this before each run.
void settleVectorUnit();

// Each point of the run a pset and, with join, a line from the point before
// it (none before point 0), in turn.
void drawrun(Surface& s, const Run& run, Colour c);

// The points from..to-1 in turn, each a dot and, when join is set, a segment
// from the point before it: what Graphics::dot and segment called for each
// point draw, and the same current point after.
void trace(Graphics& g, const std::array<float, 2>* points, size_t from, size_t to, bool join, Colour colour);

} // namespace draw
