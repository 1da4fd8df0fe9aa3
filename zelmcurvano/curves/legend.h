#pragma once
// The title of each curve under the graph, on the screen and on the
// printed page, and the start of the three fields of a legend line.
#include <cstdint>

namespace curves {

// The current curve's title on the graph surface of curgraph: its mark,
// then the growth text of its line and its name, or its weight and its
// name. xoff is the column offset of the title area, rowunit the height
// factor of a text row, colunit the width of a text column. No screen
// titles when more than 15 curves are shown.
void curtitre(float xoff, float rowunit, float colunit);

// The same title on the printer side; past 15 curves the titles go 15 to a
// row. Its stagger and columns restart with every drawing of the curves.
void curtitrep(float xoff, float rowunit, float colunit);

// Sets the surface's current x to the start of legend field 1, 2 or 3
// (never left of the previous field's start, fields 2 and 3 one unit right
// of it), then legx to the current x. col is the legend's left column,
// width the legend area in text columns.
void legfieldx(int16_t field, float col, int16_t width);
// The printer twin, with no bound and no memory.
void legfieldxp(int16_t field, float col, int16_t width);

} // namespace curves
