#pragma once
// The overlap bellows model: the side face between two half side faces and
// the overlap strips, at the total length (opens the lines file, first block).
#include <cstdint>

namespace bellows {

// status 9 when abandoned at a pause, the question or the save dialog, 1508
// for the answer "annul"; unchanged when the file is open with its first
// block. The save dialog's folder becomes the start folder of the outputs.
void devovlines(int16_t nfold, int16_t nlines, int16_t& status);

// The second block at lens level, then the file is closed and put in place.
// status 9 when abandoned at a pause (the work file is removed, a former file
// of the chosen name stays untouched) or when the file is not open.
void devovframes(int16_t nfold, int16_t nlines, int16_t& status);

} // namespace bellows
