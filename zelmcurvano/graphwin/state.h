#pragma once
// Shared globals of the graph window and the plot options that the scales
// read. The zoom's point selection is built by the graph window.
#include "runtime/stateguard.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace graphwin {

struct State {
    // The zoom rectangle's points: 1 inside, 0 outside, by curve and point
    // (index 0 unused; also selmark, ptinzoom, zoomsel1, zoomsel2).
    std::vector<std::vector<int8_t>> selflags;
    QString selstarted;  // "o" once a press stored the press corner
    QString seldone;     // "o" once a release completed the rectangle
    QString zoomsel;     // "o": the scales in force come from the zoom
    QString curvechoice; // "o": the scales in force come from the plot options
    QString yrescale;    // "o": the plot options asked for a new y scale
    // Plot options.
    QString opthisto = QStringLiteral("N"), optemphisto = QStringLiteral("N"), optcumul = QStringLiteral("N");
    QString historient = QStringLiteral("histvert"); // or "histhori" (also histsens)
    int16_t barwidth = 0;                            // bar width in surface units
    QString optfixscale = QStringLiteral("N");       // "O": "echelle fixe"
    // --- graph frame and layouts ----------------------------------------------
    QString pictgraph = QStringLiteral("N"); // "O": the graph is a computed picture
    QString optautobg = QStringLiteral("N"); // "O": automatic background colour
    int32_t autobgcolor = 0xFFFFFF;
    QString pfontname = QStringLiteral("Helvetica");
    int16_t pfontbold = 0, pfontitalic = 0, pfontunder = 0;
    float prnwidth = 1; // printed line width (prnlinewidth)
};

State& state();

using StateGuard = rt::StateGuard<State, &state>;

} // namespace graphwin
