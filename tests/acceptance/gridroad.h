#pragma once
// The grid's roads shared by the cases: the grid opened on a set, an
// ordinate changed through the update's questions, and the grid closed,
// which saves.
#include "tests/acceptance/driver.h"

#include <QString>
#include <chrono>

namespace acc {

// Clicks caption in the window that shows shows.
void answer(Script& s, const QString& shows, const QString& caption);

// In the shown grid: "mise à jour" ticked (unless the grid kept it ticked),
// the ordinate of the second row chosen with the mouse, Return, and value
// given through the update's questions; settle is the pause after the tick
// and after the last answer.
void editordinate(Script& s, const QString& value, std::chrono::milliseconds settle);

// The grid closed with "fermer": the set is saved.
void closegrid(Script& s);

// From the main window: the set at path opened through the Fichier menu.
void openSet(Script& s, const QString& path);
// From the main window: the grid on the open set (keep), or on the set at
// other, chosen in the file dialog.
void openGrid(Script& s, bool keep, const QString& other = {});

} // namespace acc
