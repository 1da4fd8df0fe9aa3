#pragma once
// The developed bellows model: the four faces laid flat one after the other,
// at the total length (opens the lines file, first block) and at lens level
// (second block, closes the file).
#include <cstdint>

namespace bellows {

// status 9 when abandoned at a pause, the notice or the save dialog, 1508
// for the answer "annul"; unchanged when the file is open with its first block.
void devlines(int16_t nfold, int16_t nlines, int16_t& status);

// status 9 when abandoned at a pause (the work file is removed, a former
// file of the chosen name stays untouched) or when the file is not open.
void devframes(int16_t nfold, int16_t nlines, int16_t& status);

} // namespace bellows
