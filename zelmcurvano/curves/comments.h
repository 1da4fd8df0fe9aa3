#pragma once
// The 25 comment lines of a data set around a graph: in the free columns at
// the right of the plot area (the margin) and in the free lines below it
// (the bottom). On the first pass of a plot the user types them in the
// console; later passes draw them.
#include <QString>
#include <cstdint>

namespace curves {

// lbl and cbl are the free lines and columns of the graph; ask 1 lets the
// first pass offer the dialogue; outflag is the caller's output flag.
void comlines(int16_t lbl, int16_t cbl, int16_t ask, int16_t& outflag);

// Installs the viewer's call of the comment lines in the output layer.
void installcommenthooks();

// A comment line that describes a filter of the combination in force, with
// its mark appended; reset 1 starts a new drawing.
QString filternote(const QString& text, int16_t reset);

} // namespace curves
