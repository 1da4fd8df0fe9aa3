#pragma once
// The summary of a folder's data files: for each, the release the user
// states, the graph's title, the number of curves and the total of points.
#include "dralbo/state.h"

#include <QString>

namespace dralbo {

// Runs the command over the folder; the list replaces text.
void summary(const Folder& f, QString& text);

} // namespace dralbo
