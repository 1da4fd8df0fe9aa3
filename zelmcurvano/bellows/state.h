#pragma once
// The bellows state block: fields shared by the bellows calculator, the
// line-to-CAD tool and the bellows drawing for the whole run of the program.
#include "runtime/stateguard.h"
#include <QString>
#include <cstdint>
#include <vector>

namespace bellows {

// One line of a line table.
struct LineRec {
    double x1 = 0, y1 = 0; // first point (for a bellows line, its lens end)
    double x2 = 0, y2 = 0;
    float slope = 0, intercept = 0; // y = slope * x + intercept, unless vertical
    int16_t mainflag = 0;           // 0 secondary, 1 main or both borders, 2 upper, 3 lower border
    double length = 0;
    QString eqtext;  // text of the equation
    QString colour;  // colour name from the lines file, "" for none
    QString section; // "top", "side", "overl-side", "overl" or ""
};

struct State {
    // --- lines ---------------------------------------------------------------
    std::vector<LineRec> linetab;     // records 1..n; record 0 stays empty
    std::vector<QString> colournames; // distinct colour names, entries from 1
    int16_t nbmainlines = 0;
    int16_t nbseclines = 0;
};

State& state();

using StateGuard = rt::StateGuard<State, &state>;

} // namespace bellows
