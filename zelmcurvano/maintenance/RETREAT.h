#pragma once
// The data treatments of one set: the swap of abscissae and ordinates and
// the one-curve arithmetic.
#include <QString>

namespace maintenance {

// The command "symxy": exchanges x and y of every point record of the set
// (into the working copy, in one write once the pass is done) and adapts
// the dates and non-numeric-variable fields of the parameter record. A stop
// or failure before the write leaves the set as it was.
void symxy();

// The command "traitement-mono": the x or y values of each curve in turn
// transformed by a formula built step by step (or the last one again), in
// currency mode rounded to 4 decimals. Each curve's points are written at
// once into the working copy when its pass is done (up to the point where
// the user cancelled a warning, that point included).
void traitementmono();

// The short end of a treatment the user gave up: the command counted and
// the console unloaded.
void endtreatment();

} // namespace maintenance
