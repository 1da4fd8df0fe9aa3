#pragma once
// Shared globals of the graph frame and the layouts. The axis positions
// that the output layer reads stay in output::state(): pve (y of the x
// axis), prnposh (poshp, x of the printer y axis), pgposh, labd and prnlabd
// (reffont, reffontp); gscrw and gscrh are the printer scale (prnscalew,
// prnscaleh), labf the graph font size (grfontsize).
#include "zelmcurvano/model/reset.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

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
    // --- polar angles ---------------------------------------------------------
    // Ray angles of the sector count last given to polangles, entries 0..n
    // (entry 0 always 0), shared by all graphs.
    std::vector<float> tabangles = std::vector<float>(1, 0.0f);
    // Screen centre of each polar graph: [graph][1] x, [graph][2] y.
    std::array<std::array<float, 3>, 17> pgpolcentre{};
    // --- y graduations, label places and the shared layout routines ---
    int16_t xlabexp = 0;     // power of ten taken out of the x labels (xpow10)
    QString optoverscan;     // "o": the plot option "minimise horizontal overscan"
    int16_t scrcharsize = 8; // graph surface character size scaled to the screen width
    QString xlabside;        // digit 3: "+" right of the y axis, "-" left (x graduations)
    // --- x graduations --------------------------------------------------------
    float xlabfact = 0;                  // 10 ^ xlabexp, 0 for dates (also xfactor)
    std::array<double, 17> pgxlabfact{}; // xlabfact per graph (also pgxfactor)
    // --- digit-3 layouts -----------------------------------------------------
    float posvsave = 0;               // row of the x axis of prog3c, for its x labels
    float zerolabx = 0, zerolaby = 0; // where the zero y label of a 3-D prog3c stands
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
    // --- polar layout ---------------------------------------------------------
    std::array<int16_t, 17> pgnbsect{}; // sector count of each polar graph
    float prnpolcx = 0, prnpolcy = 0;   // printer centre of a polar graph (the polar layout sets it)
    // --- graph frame ----------------------------------------------------------
    QString imagedrawn; // "o" once the image of a computed picture is drawn
    // The layout that last drew each graph ("prog1a" ... "prog4d"), kept
    // apart from procname, which shared routines overwrite.
    std::array<QString, 17> pglayout;
    // The printer font of the polar circles' values, for drawing them again.
    float polarvaluesize = 0;
};

State& state();

} // namespace layouts
