#pragma once
// Shared globals of the scales, axes and number formats. Scale values that
// the output layer already reads stay in output::state() (ey, its copy ey0,
// pgey, margey, hecr, the plot width, the vertical factor and pve); the
// core keeps the data ranges and datechecked.
#include "zelmcurvano/model/reset.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace scales {

template <class T> using PerGraph = std::array<T, 17>;

// The saved scales of the last zoom, copied into the current graph's
// tables by copyscales.
struct ZoomScales {
    double zoomex = 0, zoomxmaxabs = 0;
    float zoomxmax = 0;
    double zoomey = 0, zoomymaxref = 0;
    float zoomepsilon = 0, zoomymax = 0;
    QString zoomcatflag, zoomcatvar;
    float zoomlecr = 0, zoomhecr = 0, zoommargey = 0;
    QString zoomxshift, zoomyshift;
};

// What a zoom changes, kept to be put back after a failure (rescale.cpp).
struct ZoomSnapshot;

// One side's parts of a date label.
struct XDatePart {
    int32_t dyear = 0;
    QString dmonth; // short range
    int32_t dday = 0;
    QString dmonthy; // long range
};

struct State {
    // --- scale state -----------------------------------------------------
    double ex = 0, exsave = 0;
    // The factors as the scale procedures last computed them, before the
    // fixed-scale and thick-line adjustments of the plot options.
    double xscalecalc = 0, yscalecalc = 0;
    float xshift = 0;  // x origin offset (also delx)
    float epsilon = 0; // y origin offset (also yshift)
    int16_t margeyo = 0;
    float marcof = 0.95f;                  // share of the plot area the scale fills (1 for a picture)
    std::vector<float> curvemin, curvemax; // weighted extremes by curve (index 0 unused)
    float prevymin = 0, prevymax = 0;
    double rawymin = 0, rawymax = 0;
    // Marks of the semi-log transform by curve and point: -1 the y was
    // negative, 1 positive, 0 untouched (also ptneglog). The positive mark
    // lets the values 1 and -1, whose logarithm is 0, come back.
    std::vector<std::vector<int8_t>> ptnegmark;
    QString ylogmode;                   // "semilog" while the y values are held as logarithms (also logstate)
    int16_t xsigcode = 0, ysigcode = 0; // significant-figure codes (also sigx, sigy)
    // Semi-log question: the selection panel of the companion library.
    int32_t selpanelhwnd = 0, selpanelres = 0;
    QString selpanelopen = QStringLiteral("n");
    // --- per-graph tables (pgey is the output layer's) -----------------------
    PerGraph<double> pgex{}, pgxmaxabs{}, pgymaxref{}, pglogfact{};
    PerGraph<float> pgxmax{}, pgepsilon{}, pgymax{}, pglecr{}, pghecr{}, pgmargey{};
    PerGraph<QString> pgcatflag, pgcatvar, pgxshiftopt, pgyshiftopt, pglogstate, pgunitgrad;
    std::array<PerGraph<QString>, 26> pgcateg; // category names by number 0..25
    ZoomScales zoomscales;
    QString zoomsaved; // "o" once a zoom completed its x scale
    // Taken by echellexm, put back by the echelleym that follows it when it
    // fails; never changed once taken, so copies of the State share it.
    std::shared_ptr<const ZoomSnapshot> beforezoom;
    // --- labels ----------------------------------------------------------
    double xgradval = 0, ygradval = 0;
    QString gradlabel;
    int16_t ylabexp = 0;
    double ylabmax = 0; // largest magnitude on the y axis (set by the layout; also ylabtop)
    QString unitgrad;   // "o" once a semi-log graduation was set to 1
    float ygradstep = 1, xcatstep = 10;
    int16_t ygradfirst = 1;
    XDatePart xdatescr, xdateprn;
    // --- values the layout procedures set for the axes ---------------------------
    int16_t gridcols = 0;  // right end of the 3-D screen axis in text columns
    float gridendp = 0;    // right end of the 3-D printer axis
    float pfontsize = 8;   // printer label size
    int32_t axiscolor = 0; // plain screen axis: blue for a picture, black otherwise
    // --- 3-D axes ------------------------------------------------------------
    int32_t planecolor = 0; // printer band colour, asked once a run
    bool planeasked = false;
    // --- x graduations --------------------------------------------------------
    float xtickstep = 0, xlabstep = 0, xlabstart = 0; // x steps: pixels (family 1), columns (2, 3)
    float lasttickx = 0, lasttickx2 = 0;              // family 1: printer position of the last tick
    float lasttickc = 0, lasttickc2 = 0;              // family 2: column of the last tick
    float resfactx = 0, leftcols = 0, leftcolsp = 0;  // far ends for the legends
    float hresfactor = 0;                             // screen width / 640 (also wfact, scrwfactor)
    bool catnoticed = false;                          // message 1502 shown this run
    // --- the weights of the points (weights) ------------------------------------
    // The weight lookup's lower bound and last weight found.
    int32_t wtbound = 1;
    float wtlast = -1;
    // Running totals of the cumulated curves by curve, over all the curve's
    // points (index 0 unused).
    std::vector<std::vector<float>> cumulpts;
    // --- significant figures and screen tunings (sigfigs, tunecheck)
    QString tuneask = QStringLiteral("n"); // "o" once a tuning record matched the screen
};

State& state();

} // namespace scales
