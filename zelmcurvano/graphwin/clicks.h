#pragma once
// A click on a graph picture: serves what a drag or a right click left
// pending, stays silent in the modules that use the window for their own
// displays, and otherwise asks whether the program goes on.
namespace graphwin {

void mig_image1_click();

} // namespace graphwin
