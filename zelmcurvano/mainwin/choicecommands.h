#pragma once
// The main window's commands that consist mostly of a choice: "progopen"
// (a data set to open) and "pictur" (a graph of this run to show again),
// with the hooks the layers above fill for them.
#include <cstdint>
#include <functional>

namespace mainwin {

// The command "progopen": choose and open a set, then set the editing tools.
void progopen();
// The grid window's read-only switch (f8disablero), installed by the grid.
std::function<void(int16_t)>& f8disablerohook();
// The redraw steps of "pictur" owned by the layers above: the plot area of
// a graph, and the grid-point pattern of a computed picture.
struct PicturHooks {
    std::function<void(int16_t)> plotarea, pointgrid;
};
PicturHooks& picturhooks();
// The command "pictur": show again one of the graphs drawn in this run.
void pictur();

} // namespace mainwin
