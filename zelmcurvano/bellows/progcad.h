#pragma once
// The line-to-CAD generator: straight lines given by two points (typed, read
// from a lines file or from the moves of a G-code file) become equations,
// edge lines, the two CAD scripts and, on request, a data set.

namespace bellows {
// Entry of the command word "progcad".
void progcad();
// Entry of the command word "tracbellows": the same steps on a bellows
// lines file and its link points, with the ribs' diagonals.
void tracbellows();
} // namespace bellows
