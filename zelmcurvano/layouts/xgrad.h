#pragma once
// The x-axis graduations of the cartesian layouts, one procedure per
// family: ticks (or grid lines) and labels (numbers, category names or
// dates), on the graph surface and on the printer side.
#include <QString>
#include <cstdint>

namespace layouts {

// Family 1 (x >= 0, y axis at the left); layout "1a", "1b" or "1c". axisy is
// handed to the label placement (the x-axis row of 1c). The screen side is
// drawn only on a first display (first = 1). A graph outside 0..16 raises
// error 9; a step that is not positive draws no pass.
void grax1(int16_t graph, float axisy, const QString& layout, int16_t first, int16_t outflag);
// Family 2 (x <= 0, y axis at the right), graduations running left.
void grax2(int16_t graph, float axisy, const QString& layout, int16_t first, int16_t outflag);
// Family 3 (x across zero): yaxispos the x of the y axis in pixels;
// graduations to both sides of it.
void grax3(int16_t graph, float yaxispos, float axisy, const QString& layout, int16_t first, int16_t outflag);

// gradlabel = the name of category index (empty below 1), read from the
// comment file (mode 2 closes it after reading) and kept in pgcateg. An
// unreadable comment file gives message 1502 once a run (none while
// noticeoff) and the kept name; another failure the error question.
void xcatname(int16_t index, int16_t graph, int16_t mode);
// 10 x (screen width / 640 - 1): the extra columns of wide screens.
float xlaboffset();

} // namespace layouts
