#pragma once
// Checks of the general parameters shared by the parameter editor and the
// modules that make new data sets.
#include <QString>
#include <cstdint>

namespace listedit {

// Checks messages' answer as the significant figures of the x (chifsigx) or
// y (chifsigy) scale: n from 2 to 7 gives n, "a+b" with a, b >= 0 and
// a + b from 2 to 7 gives (a + 1) x 10 + b; the code is also kept in
// xfigcode / yfigcode. 1 when the answer or a part of it is no number; 0
// after the console notice 160 when the count is out of range (a number too
// big for an Integer counts as out of range).
int16_t chifsigx();
int16_t chifsigy();

// The new comment-flag character of general parameter 21 from the code of
// the present one and the flag value: the bits of flags + 32 replace the low
// bits of code up to the highest bit of flags + 32. A code or flags + 32 of
// 256 or more shows message 1038 and gives "undef". Neither argument changes.
QString param21check(const int16_t& code, const int16_t& flags);

} // namespace listedit
