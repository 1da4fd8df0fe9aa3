#pragma once
// The two screens of a fitted curve on the graph window's picture: the
// scatter of points, then the points with their fitted values and line.
#include "zelmcurvano/regression/state.h"

#include <cstdint>

namespace regression {

// What the scatter screen works out and the fitted screen reuses.
ScreenFrame& screenframe();

void prepgraph();
// Each returns after the window was shown (the caller tests isswitch 2);
// false when the progress display set the abort switch before.
bool scatterscreen();
bool fittedscreen();
void restorecolour();

} // namespace regression
