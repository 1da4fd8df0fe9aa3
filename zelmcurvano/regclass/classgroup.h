#pragma once
// The grouping of a one-curve set for the regression on classes: asks the
// lower limit of the first class and the width, then cuts the set's x values
// into classes (grouping.h), writing every point to the statistics text file.

namespace regclass {

// Expects the data set open (core's curfile, curfile2, curfile3, nbcourbes).
// On return the abort switch tells whether the user abandoned.
void classgroup();

} // namespace regclass
