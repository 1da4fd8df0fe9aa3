#pragma once
// The seams between the main window (its start-up, command loop and
// commands), which stands above every folder of the program, and the
// folders beneath it: what they run of the loop, which the loop installs,
// and what the main window runs of theirs, which they install.
#include <QString>
#include <cstdint>
#include <functional>

namespace services {

// The routine of a command word; the argument is the data-set path.
using CommandFn = std::function<void(const QString& path)>;

// --- installed by the command loop -------------------------------------------
// mainwin::dispatch and mainwin::command.
std::function<bool(const QString& word)>& dispatchhook();
std::function<CommandFn(const QString& word)>& commandhook();
// Runs the row of a word as the loop does; false when the loop must go back
// to the main window at once. Nothing runs while no loop is installed.
bool dispatch(const QString& word);
// The routine of a word; empty when not built, no such word or no loop.
CommandFn command(const QString& word);
// The message of a word whose module is not built yet.
void notbuilt(const QString& word);

// --- installed by the folders beneath ----------------------------------------
// The display-speed loop (iterations in 50 ms, or `enough` once that many
// are done) whose count sets slowpc at start; the curve rendering installs
// it. Unset, the machine counts as fast.
std::function<int32_t(int32_t enough)>& speedloophook();
// What the loop runs after each command (the import's finish through an
// ODBC source); empty when nothing is installed.
std::function<void()>& aftercommandhook();
// Run when an import is chosen from the menus, before its command: the
// import installs it to forget the last selection.
std::function<void()>& importstarthook();
// The statistical table reader that "Tables statistiques" runs; the
// regression statistics install it.
std::function<void()>& tablereaderhook();
// The grid window's read-only switch (f8disablero) that "progopen" sets,
// installed by the grid.
std::function<void(int16_t)>& f8disablerohook();
// The redraw steps of "pictur" owned by the plotting wizard: the plot area
// of a graph, and the grid-point pattern of a computed picture.
struct PicturHooks {
    std::function<void(int16_t)> plotarea, pointgrid;
};
PicturHooks& picturhooks();

} // namespace services
