#pragma once
// The two tools commands that open the plot options window reduced to one
// of its panels: the screen resolution the windows are laid out for, and
// the tuning of the graduation marks and of the X,Y read-out window.
namespace mainwin {

// Command "resolution": closes the main and graph windows, shows the notice
// on automatic adaptation, then the resolution panel modally, and unloads it.
void presolution();
// Command "reglage": the graduation panel, shown modally; the window stays
// loaded afterwards (its own handlers close it). Nothing is shown when the
// command is abandoned while the window loads.
void reglage();

} // namespace mainwin
