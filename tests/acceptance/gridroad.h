#pragma once
// The grid's update road shared by the saving cases: an ordinate changed
// through the update's questions, and the grid closed, which saves.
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

} // namespace acc
