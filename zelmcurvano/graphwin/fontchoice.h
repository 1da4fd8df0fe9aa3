#pragma once
// The font of the texts the program writes on graphs and into the graph
// window, chosen from the plot options' font box.
#include "zelmcurvano/graphwin/state.h"

#include <cstdint>

namespace graphwin {

// The sizes fontopt keeps (state().fontsizes). The graph-text records are
// core fontrec1 (screen: scrfont, stextfont and stextsize) and fontrec2
// (printer: ptextfont, ptextsize); the screen size keys the tuning records
// everywhere. charcell is layouts scrcharsize.
FontSizes& fontsizes();

// Shows the font dialog; a confirmed font goes to the graph surfaces and to
// both graph-text font records, and the screen character cell (charcell,
// layouts scrcharsize) follows the new size and the screen width. A
// cancelled dialog changes nothing. Any other failure puts both records
// back to "arial" 8.
void fontopt();

// The character cell of a font of `points` on a screen `scrwidth` pixels wide.
int16_t charcellfor(float points, int16_t scrwidth);

} // namespace graphwin
