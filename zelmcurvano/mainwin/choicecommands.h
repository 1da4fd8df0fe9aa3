#pragma once
// The main window's commands that consist mostly of a choice: "progopen"
// (a data set to open) and "pictur" (a graph of this run to show again).

namespace mainwin {

// The command "progopen": choose and open a set, then set the editing tools.
void progopen();
// The command "pictur": show again one of the graphs drawn in this run.
void pictur();

} // namespace mainwin
