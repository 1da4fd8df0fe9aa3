#pragma once
// The significant figures of the axis labels, asked at the console, and the
// check for a graduation tuning saved for the current screen.
#include <QString>
#include <cstdint>

namespace scales {

// True (-1) when the text is a number whose value is a whole 32-bit integer;
// the text takes the system's decimal separator. Error 6 beyond 32 bits.
int16_t isinteger(QString& text);

// Asks the figure codes: mode 0 y then x, 1 y only, 2 x only, others
// nothing. The codes go into the parameter record's sigy and sigx: 2..7
// figures, (a + 1) x 10 + b for an answer "a+b" with a, b >= 0 and
// 2 <= a + b <= 7, 9 for dates or the non-numeric axis. "annul" at y
// returns with answer "annul"; at x it goes back to y.
void sigfigs(int16_t& mode);

// The tuning value of kind k (1 screen y, 2 screen x, 3 printer y, 4 printer
// x, 5 the X,Y window) and direction d (1 V, 2 H): element 1 + k + 6d of the
// tuning table. Error 9 for an element the table has no slot for (k outside
// 0..5, d outside 0..2, or (5, 2)).
float& gradtune(int16_t k, int16_t d);

// Applies the tunings of the tuning file saved for the current screen width
// and text size to the current graph; message 171 when there are none.
void tunecheck();

} // namespace scales
