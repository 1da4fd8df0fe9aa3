#pragma once
// The chart type of the graph being drawn: the plot options, or the stored
// picture's type letter while a picture is shown again ("pictur" mode).
// Also the per-drawing option cache, the per-curve tables of the curve-title
// list and the printer-side background colour.
#include <QString>
#include <cstdint>

namespace curves {

QString getpolar();
QString getsurface();
QString gethisto();
QString getemphisto();
QString gett3d();
QString getlinhisto();
QString getnuage();

// Fills the option cache at the start of a drawing.
void cacheopts(int16_t outflag);
// Sizes pgcurvecolors and pgcurvetitlelens for the data set and graph g.
void preservadimcolem(int16_t graph);
// The printer-side background colour, when printer output is on.
void fondcolp(int16_t outflag);
// Installs fondcolp and surfpoly in the output layer's hooks.
void installplothooks();

} // namespace curves
