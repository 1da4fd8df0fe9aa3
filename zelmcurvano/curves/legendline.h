#pragma once
// The information line at the foot of every graph and of its printed page:
// the power-of-ten factors of the labels, the data ranges with the shifts
// the scales add, and the x value (or date) where the drawn x axis ends.
#include <QString>
#include <cstdint>

namespace curves {

// The range text of |b + s| as a Single: two decimals with "." below
// 100000, else "0.00e+000".
QString rangetext(double b, double s);

// The legend line of a graph: on its surface at the first display (which
// also makes the range texts), then on the printer side through lastplin.
// With the information level below "all" it only sets the surface's text
// colour to black. Errors ask the retry question.
void lastlin(int16_t graph, int16_t first, int16_t outflag);
// The printer line of curgraph from the stored range texts, when printer
// output is on and the graph is not polar. coloff and colbase place the
// zones (legfieldxp).
void lastplin(float coloff, int16_t colbase, int16_t outflag);
// The printer line of a polar graph; the first argument is not used.
// Errors reach the caller.
void lastlinp(int16_t ignored, int16_t outflag);

// The "Lx=" value or values at the current position, ending the line:
// nothing when the x labels have fewer than 2 figures; the second value
// only when both are non-zero.
void printlx(double first, double second);
void printlxp(double first, double second);
// The printer current y of the polar legend row.
void legrowp(float factor);

} // namespace curves
