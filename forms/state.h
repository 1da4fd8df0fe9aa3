#pragma once
// What the window layer keeps from one window to the next, in one place,
// where the tests' guard copies it before a test and puts it back after.
#include <QMargins>
#include <QString>

#include <optional>

namespace forms {

struct State {
    // The margins of the last frame the window manager drew around a window.
    std::optional<QMargins> lastdrawn;
    // The folder last chosen in a file window.
    QString lastChosenFolder;
};

State& state();

} // namespace forms
