#pragma once
// The geometry of a polar graph's sectors: the angles of its rays and the
// angle of a screen point around its centre. Angles are in radians,
// counterclockwise on the screen from the direction of increasing x.
#include <cstdint>

namespace layouts {

// Refills tabangles with entries 0..n for n sectors (2..25); any other n
// leaves the table as it was. The rays use pi = 3.1415, so a full turn is
// 6.283 and ray n of 5 or more sectors lies on it.
void polangles(int16_t n);
// The angle in [0, 2pi) of the screen point (x, y) around the polar centre
// of the graph (pgpolcentre): pi/2 straight above, 3pi/2 straight below, 0
// on the centre. Error 9 for a graph outside 0..16.
float angpolar(int16_t graph, float x, float y);
// The one printer-to-screen ratio of a printed polar graph: the smaller of
// the page's width and height ratios, so that its circles stay round and
// the whole diagram stands on the page whatever the screen's shape.
float prnpolratio();

} // namespace layouts
