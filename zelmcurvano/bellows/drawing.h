#pragma once
// The bellows drawing's link points: each link record placed on the main or
// border lines by rib shape, kind and lines model, its rib closed against
// the previous link, its trace written and its CAD layer chosen.
#include <QString>
#include <cstdint>

namespace bellows {

// Starts a drawing: no pair remembered and the three rib counters at zero.
void drawreset();

// Link record index (1..n, in file order) of the bellows drawing: fills
// linkrecs(index) and linklines(index), may close the rib into diaglines1/2,
// traces to work file 9 and returns the layer (0: in no layer). A run-time
// failure is reported, the command abandoned, and 0 returned.
int16_t bellowsdraw(const QString& text, int16_t index, int16_t condcode);

} // namespace bellows
