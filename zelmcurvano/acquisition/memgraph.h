#pragma once
// The fractal image held in memory as the graph of the wizard: its
// parameter text in the work folder gives the bounds, the companion library
// reads its palette.
#include <cstdint>

namespace acquisition {

// Loads the last fractal image of this run: 66 when the user goes on after
// message 1053 (no image found), 88 when message 1062 was answered Yes, 0
// otherwise. A parameter text of fewer than 7 lines gives message 530 and
// the abort switch, with no bounds taken.
int16_t loadmemgraph();

} // namespace acquisition
