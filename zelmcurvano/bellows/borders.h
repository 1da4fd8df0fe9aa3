#pragma once
// The equation and length of one line of the line table, and the border
// lines that surround a bellows pattern of the compact, developed or overlap
// model when a border width is asked.
#include <cstdint>

namespace bellows {

// y = slope * x + intercept of linetab entry index: 1 with both outputs
// written, 0 for a vertical line (box 1188, outputs untouched). The entry's
// length is updated in both cases. When the intercepts from the two points
// differ at all, box 1403 shows the difference. An index outside the table
// or a slope beyond the single range gives 0 without a box.
int16_t linethrough(int16_t index, float& slope, float& intercept);

// The border lines of line index (border1tab / border2tab) for the model of
// linesmodel, displaced by width, and from line 2 on its median with the
// line before (mediantab, when sized). Returns 1, also when the model has none
// for this line; 0 without a box when the line's edge needs a line the table
// does not hold (a file shorter than the model's pattern); 0 after a fault,
// which it reports.
int16_t bellowsmodel(int16_t index, float width, int16_t count);

} // namespace bellows
