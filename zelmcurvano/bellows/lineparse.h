#pragma once
// The parsers of the three line sources: a line typed at the console, one
// record of a lines file, one record of a G-code file. What they read goes
// into the bellows state block; each returns a result word.
#include <QString>
#include <cstdint>

namespace bellows {

// Line n typed as x1:y1&x2:y2 (an optional <bord...> tag): "ok" once stored
// in linetab(n) and labelled main or secondary; on a malformed text the
// question 1184, 1185 or 337 gives "redo" (Yes) or "quit" (No).
QString pointpairinput(const QString& text, int16_t n);

// One lower-cased record of a lines file: "com", "leer", "col", "oksec",
// "bad", "badstx1".."badsty2" or "ok" (stored, or counted beyond maxlines).
// beyond and accepted receive the running counts. A run-time failure is
// reported, the abort switch set, and "err" returned.
QString linerecordparse(const QString& record, int16_t maxlines, int16_t& beyond, int16_t& accepted);

// One lower-cased record of a G-code file: "n/a" (no g00/g01 move), "bad",
// "badstx", "badsty", "badstz" or "oksec". A two-dimensional move appends
// its point to gcodex/gcodey (while they have room) and counts it.
QString gcodeparse(const QString& record);

} // namespace bellows
