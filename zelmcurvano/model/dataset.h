#pragma once
// The data set every stage of the graph road reads: its counts, names,
// points, weights, colours and titles. The acquisition wizard sets them when
// a plot is set up; the scales, layouts, curves and the graph window read
// them. The point arrays keep each curve's points contiguous; (offset, page)
// is only an addressing over them (acquisition::pointindex).
#include "runtime/stateguard.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace model {

// One point: x and y (components 1 and 2 of ptval).
using PointXY = std::array<float, 2>;

// One entry of a curve's weight table: the weight applies from x on.
struct WeightChange {
    float x = 0, weight = 0;
};

struct DataSet {
    // --- set by the wizard -------------------------------------------------------
    QString entrymode; // mode letter of the wizard ("M" manual entry, ...)
    QString fractkind; // first letter "o": the series module computed a picture
    QString fractenv;  // of the fractal image held in memory (loadmemgraph; the fractal modules write it)
    // Shift of variable: "O" on, "N" off because the range spans zero, "n"
    // the user confirmed that no shift applies.
    QString xshiftopt = QStringLiteral("O"), yshiftopt = QStringLiteral("O");
    QString xshiftauto = QStringLiteral("O"); // "O": the x origin is the data's own bound
    float xshiftval = 0;                      // the x origin of the parameter record
    int16_t varskip = 0;                      // trailing point left out (also lastptexcl, ptsomit, trailskip)
    std::vector<int32_t> nbptplot;  // points of each curve used (also curvepts in the scales, nbptscourbe)
    int32_t nbtotpts = 0;           // points of the whole data set
    std::vector<float> curveweight; // weight of each curve from its record (also poidsref, poidsinit)
    // The category variable (also catflag, catvar, nbcateg; nonnumvar,
    // nonnumaxis, nonnumcount in the stacked histogram).
    QString varnonum, axenonum;
    int16_t nbptnonum = 0;
    QString datestyle;    // "actuel" 1900-1999, "actuel+" up to 2099, "histo" otherwise
    int16_t datemode = 1; // 1 complete dates, 2 without days, 3 without month, 4 without year
    QString logasked = QStringLiteral("n"); // "o" once the semi-log question was asked
    QString logadvised;                     // "o" once the semi-log advice was shown
    // Points by curve (index 0 unused), each curve's points in order.
    std::vector<std::vector<PointXY>> ptval;
    // --- curve rendering: the colours of the curves. coloropt 0: curve k
    //     takes colour k mod 139 (also curvecolormode); colcourbe the colour
    //     number of each curve record (curvecolorrec); colplot the index in
    //     force (curvecoloridx). Index 0 unused.
    int16_t coloropt = 0;
    std::vector<int16_t> colcourbe, colplot;
    // --- titles and marks: the data-set title heading every graph, and the
    //     rates of variation ("o") plotted against dates ("o"/"O").
    QString grtitle, optvariation, optdates;
    double dxmin = 0, dxmax = 0, dymin = 0, dymax = 0; // extremes of the whole filtered set (the filters)
    QString fileopt; // "L" read from its file, "S" typed and saved, "NS" typed, "M" fractal image
    // --- comment lines: the filter combination in force, one digit 1..7
    //     (bit 0 filter 1, bit 1 filter 2, bit 2 filter 3).
    QString filtercombi;
    // --- the weights of the points (the curve rendering's, read by the scans) ---
    std::vector<float> poidscourbe; // weight in force for each curve this pass (index 0 unused)
    // True (-1): every point takes its curve's weight; False: the weight in
    // force at its abscissa (also pondcourbe, pondbycurve).
    int16_t ptweightmode = -1;
    int16_t curpage = 1; // page of the current point (curoffset is the core's)
    // Weight tables by curve, entries in increasing abscissa (tabpoids,
    // nbpoids = size); maxpoids is the longest.
    std::vector<std::vector<WeightChange>> tabpoids;
    int32_t maxpoids = 0;
};

// Inline, as the point loops read it at every point.
inline DataSet& dataset() {
    static DataSet s;
    return s;
}

using DataSetGuard = rt::StateGuard<DataSet, &dataset>;

// The point at (offset, page) of a curve: index (page - 1) * 32766 + offset.
inline int32_t pointindex(int32_t offset, int32_t page) {
    return (page - 1) * 32766 + offset;
}
// Component k (1 x, 2 y) of point k1 (1-based) of a curve; error 9 outside.
float& ptv(int16_t k, int32_t point, int16_t curve);

} // namespace model
