#pragma once
// The folder analysis: for each data file of the folder, which of the five
// conversions it still needs (0 not needed, 1 needed, 9 not applicable,
// 3 failed), as a report; files whose results break the order of the
// releases are moved into the sub-folder "nonstd".
#include "dralbo/state.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace dralbo {

using AnaRow = std::array<int16_t, 6>; // columns 1..5; 0 unused

// Runs the command over the folder; the report replaces text. Returns the
// result table, row i - 1 for the i-th listed name (zeros when passed over).
std::vector<AnaRow> analyse(const Folder& f, QString& text);

// The x-shift test: 0 when the four bytes read as a single come back equal
// through their display text, 1 when not (a whole number stored as i32).
int16_t xshifttest(const QByteArray& four);

} // namespace dralbo
