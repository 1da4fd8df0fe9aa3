#pragma once
// The plot area as the wizard sets it up: text cells, margins and the
// graph surface, read by the scales, the layouts and the curves.
#include "runtime/stateguard.h"

#include <QString>
#include <cstdint>

namespace model {

struct PlotArea {
    // Plot area in text cells (plotarea), free cells beside and below the
    // graph (also margecol, margelig), screen width in columns, the
    // graph's width setting and the room of the category axis.
    int16_t plotcols = 0, plotlines = 0, margcols = 0, marglines = 0, graphcols = 0, gcolumns = 0;
    int16_t catextent = 0;
    // --- x graduations --------------------------------------------------------
    // plotcols and the screen width as they were when the plot was set up.
    int16_t plotcols0 = 0, scrwidth0 = 0;
    // Width of the axis labels in characters: the room the x scale leaves
    // left of the plot for the y labels.
    float labwidth = 0;
    // --- polar graph (polarformat, outlierwarn)
    float polradius = 0; // radius of the polar graph in pixels
    // "o" while the graph is drawn through the memory picture of surface
    // drawing, of picheight pixels against the surface's surfheight.
    QString surfmode;
    float picheight = 0, surfheight = 0;
};

inline PlotArea& plotarea() {
    static PlotArea s;
    return s;
}

using PlotAreaGuard = rt::StateGuard<PlotArea, &plotarea>;

} // namespace model
