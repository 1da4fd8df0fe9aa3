#pragma once
// The two screens of a fitted curve on the graph window's picture: the
// scatter of points, then the points with their fitted values and line.
#include <cstdint>

namespace regression {

// What the scatter screen works out and the fitted screen reuses.
struct ScreenFrame {
    float hecr = 0, lecr = 0, ymin = 0, ymax = 0, yorig = 0, xaxis = 0;
    double ex = 0, ey = 0, xlo = 0, xhi = 0, xmarg = 0, xorg = 0;
    int32_t drawcol = 0;
};
ScreenFrame& screenframe();

void prepgraph();
// Each returns after the window was shown (the caller tests isswitch 2);
// false when the progress display set the abort switch before.
bool scatterscreen();
bool fittedscreen();
void restorecolour();

} // namespace regression
