#pragma once
// The first line of every graph: the data-set title in bold italic, one
// point above the graph font, with its caption suffixes.
#include <QString>
#include <cstdint>

namespace curves {

// The title with its suffixes: the yearly-rate note when rates of variation
// are plotted against dates, and the scale-overflow note. Built afresh from
// the title each time, so a graph drawn again shows each suffix once.
QString titletext();

// Draws the title line of a graph starting (shift + 10) * 8 across: on the
// graph surface on the first display, on the printer side whenever printer
// output is on. A screen too narrow for the shift is error 5.
void titleline(int16_t graph, float shift, int16_t first, int16_t outflag);

} // namespace curves
