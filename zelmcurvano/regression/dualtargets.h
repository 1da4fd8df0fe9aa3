#pragma once
// Scale changes applied to the graph window's picture (target 11) and then
// to the window itself (target 1), so both share one coordinate system.
#include <cstdint>

class QWidget;

namespace regression {

void dualshow(int16_t mode); // 1 twips, 3 pixels, 4 characters
void dualscale(float x1, float y1, float x2, float y2);
void dualscaleh(float height);
void dualscalew(float width);

// Moves a control of the graph window to a place given in the window's own
// scale, as the run time places a control in its container's scale; with a
// user scale that is not the window's pixels, so a place in pixels would
// put the control off the window.
void placeinscale(QWidget* control, float left, float top);
// The height of a control of the graph window in the window's scale.
float heightinscale(const QWidget* control);

} // namespace regression
