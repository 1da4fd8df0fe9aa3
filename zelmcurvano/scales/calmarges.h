#pragma once
// Spacing of category values along their axis, and the ordinary steps of
// the graduations without categories.
namespace scales {

// ygradstep, ygradfirst and xcatstep from the room of the category axis;
// y categories that do not fit one a line make the plot area taller. An x
// step of 0 or less becomes one column.
void calmarges();

} // namespace scales
