#pragma once
// Keys of a graph window: "N" names the curve under the mouse, "O" shows
// the last "not identified" notice again, "P" prints the window, and on a
// logistic bifurcation set "F", "1", "2", "3" record the Feigenbaum ratio.
#include <cstdint>

namespace graphwin {

void image_keypress(int16_t& key);
void generic_keypress(int16_t& key);

} // namespace graphwin
