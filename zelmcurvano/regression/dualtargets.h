#pragma once
// Scale changes applied to the graph window's picture (target 11) and then
// to the window itself (target 1), so both share one coordinate system.
#include <cstdint>

namespace regression {

void dualshow(int16_t mode); // 1 twips, 3 pixels, 4 characters
void dualscale(float x1, float y1, float x2, float y2);
void dualscaleh(float height);
void dualscalew(float width);

} // namespace regression
