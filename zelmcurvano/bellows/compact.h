#pragma once
// The compact bellows model: its pattern at the total length (which opens
// the lines file and writes its first block), at lens level (which appends
// the second block and closes the file), and its link-point file.
#include <cstdint>

namespace bellows {

// status: 0 the file is open with its first block (or the listing was
// abandoned, abort switch set), 9 abandoned at the question or the file,
// 1508 answer "annul". nfold 5 and nlines 13 are the only values used.
void compactlines(int16_t nfold, int16_t nlines, int16_t& status);

// status 9 when the listing was abandoned: the work file is removed and a
// former file of the chosen name is left untouched.
void compactframes(int16_t nfold, int16_t nlines, int16_t& status);

} // namespace bellows
