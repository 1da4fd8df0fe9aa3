#pragma once
// The readers that fill the bellows line tables from an open text file: the
// point pairs of a lines file and the moves of a G-code file. Both judge the
// outcome with the user and end the command when the user refuses to go on.
#include <cstdint>

namespace bellows {

// Reads the records of a lines file into linetab through linerecordparse,
// then marks main and secondary lines when no line carries a border tag.
// status 500 asks the caller to start its dialogue again.
void linesfileread(int16_t fileno, int16_t nlines, int16_t& status);

// Reads the moves of a G-code file into gcodex / gcodey (points 1..) and
// returns their number (at most 32766); 0 when the run was ended or a retry
// asked (status 500).
int32_t coordfileread(int16_t fileno, int16_t& status);

} // namespace bellows
