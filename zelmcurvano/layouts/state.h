#pragma once
// Shared globals of the graph frame and the layouts. The axis positions
// that the output layer reads stay in output::state(): pve (y of the x
// axis), prnposh (poshp, x of the printer y axis), pgposh, labd and prnlabd
// (reffont, reffontp); gscrw and gscrh are the printer scale (prnscalew,
// prnscaleh), labf the graph font size (grfontsize).
#include "runtime/stateguard.h"

#include <QString>
#include <array>
#include <cstdint>

namespace layouts {

struct State {
    float posh = 0;                 // x of the screen y axis
    std::array<float, 17> pgposv{}; // per-graph copy of pve
    float yaxover = 0, yaxtop = 0;  // screen y axis past the plot; top of the printer y axis
    float bottom2b = 0;             // twice margey (prog2b)
    double excopy = 0;              // pgex of the graph for the curve drawing (prnex)
    float colperpix = 0.125f;       // text columns per surface unit (colsratio)
    float linperpix = 0;            // text lines per surface unit (linesratio)
    int16_t prnlabh = 0;            // printer label height term
    int16_t prnlabpad = 0;          // 2 in portrait
    QString axekind;                // "y" during the frame, "y/x" for the x axis
    int16_t axecount = 0;
    double migry = 0; // spanning case: value subtracted so one row reads 0
    float ady = 0;    // spanning case: row offset of the x axis
    float yratio = 1; // row height ratio (also yaxisratio)
    int16_t ytickrow = 1, ylabrow = 1;
    bool printeractive = false; // the run's printer test (step 3)
    bool inhibit = false;       // prz_inhibit of the run's output flag
    // --- point grid of a painted image and the viewed graph's ranges ---------
    // Screen grid: first and last x and y, steps, and "o" when each y is
    // scaled by vscale / vscale0 as it is drawn ("n": the step was scaled).
    int16_t gridx0 = 0, gridx1 = 0, gridy0 = 0, gridy1 = 0;
    float gridstepx = 0, gridstepy = 0;
    QString gridyflag;
    // Printer grid (gridx1, gridx2, ... of the printer side), kept apart.
    int16_t pgridx1 = 0, pgridx2 = 0, pgridy1 = 0, pgridy2 = 0;
    float pgridstepx = 0, pgridstepy = 0;
    // xmin, xmax and ymin, ymax of each graph as it was viewed.
    std::array<std::array<double, 2>, 17> pgrangex{}, pgrangey{};
};

State& state();

using StateGuard = rt::StateGuard<State, &state>;

} // namespace layouts
