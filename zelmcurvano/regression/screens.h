#pragma once
// The two screens of a fitted curve on the graph window's picture: the
// scatter of points, then the points with their fitted values and line.
#include "zelmcurvano/regression/state.h"

#include <cstdint>

class QPushButton;

namespace regression {

// What the scatter screen works out and the fitted screen reuses.
ScreenFrame& screenframe();

void prepgraph();
// Halves the graph window's button for a statistics command. The window
// survives its unload and its load gives the button back its width only:
// each side is halved from what it was before the last halving, unless
// something else has set it since, so that one command after another does
// not leave a sliver.
void halvebutton(QPushButton* b);
// Each returns after the window was shown (the caller tests isswitch 2);
// false when the progress display set the abort switch before.
bool scatterscreen();
bool fittedscreen();
void restorecolour();

} // namespace regression
