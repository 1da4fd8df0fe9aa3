#pragma once
// The header checks of the two files of a bellows pattern: the lines file
// and the link-point (pct) file. Each reads its header block from an open
// numbered file, keeps the values in the bellows state and asks, warns or
// refuses on a bad header.
#include <cstdint>

namespace bellows {

// Reads a lines-file header (18 counted lines, the last holding "**"). mask
// receives the bits of the keys accepted (unit 1, lines 2, diagonal 4,
// shape 8, model 16, type 32, camera 64, "**" 128). Returns the number of
// lines 2..100 when accepted, else -1 with mask -1 (on a header without its
// closing "**": the count read, mask -1 and the abort switch set).
int16_t linesheader(int16_t fileno, int16_t& mask);

// Reads a link-point header (13 counted lines, the last holding "**"):
// 55 when accepted, else -1 (the abort switch set when the user stopped or
// the closing "**" is missing).
int16_t pctheader(int16_t fileno);

} // namespace bellows
