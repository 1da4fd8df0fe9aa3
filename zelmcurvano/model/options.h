#pragma once
// The plot options that the plot options window of the graph window writes
// and the scales, layouts and curves read.
#include "runtime/stateguard.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace model {

struct Options {
    QString opthisto = QStringLiteral("N"), optemphisto = QStringLiteral("N"), optcumul = QStringLiteral("N");
    QString historient = QStringLiteral("histvert"); // or "histhori" (also histsens)
    int16_t barwidth = 0;                            // bar width in surface units
    QString optfixscale = QStringLiteral("N");       // "O": "echelle fixe"
    // --- curve rendering: plot options its elements read (the plot options
    //     window writes them). optpolar, optsurface and optt3d stay in the
    //     output layer, which reads them.
    QString optlinhisto = QStringLiteral("N"), optnuage = QStringLiteral("N");
    QString optblackwhite = QStringLiteral("N");
    int16_t markstyle = 4;         // 1 cones, 2 squares, 3 rounds, 4 pixels
    int16_t linethick = 2;         // bar and line thickness in pixels
    int16_t accelprof = 0;         // acceleration profile, 0 off
    std::vector<int16_t> cumulsel; // 1: the curve is cumulated (index 0 unused)
    QString autobgflag;            // "O": automatic background colour
    int32_t graphbgcolor = 0xFFFFFF;
    // --- graph frame and layouts ----------------------------------------------
    QString pfontname = QStringLiteral("Helvetica");
    int16_t pfontbold = 0, pfontitalic = 0, pfontunder = 0;
    // --- bars and fills -----------------------------------------------------
    // The fill pattern chosen in the options list, French or English (also
    // barmotif), and "O" when points are joined by thin lines and every bar
    // is one thin line: the box "trait épais" unticked, always the opposite
    // of optthick.
    QString hatchname = QStringLiteral("plein");
    QString optbarline = QStringLiteral("O");
    // --- one-curve drawing ----------------------------------------------------
    QString optthick = QStringLiteral("N"); // "O": curves drawn as thick lines ("trait épais")
};

inline Options& options() {
    static Options s;
    return s;
}

using OptionsGuard = rt::StateGuard<Options, &options>;

} // namespace model
