#pragma once
// Scale computation: the x and y scale factors, origin offsets and margins
// of the current graph, from its weighted data, with the outlier report and
// the semi-logarithmic proposal; the per-graph record of the scales.
#include <cstdint>

namespace scales {

// The scale step of a layout: recomputes the scales on a rescale request,
// keeps those of a zoom or of the plot options, applies "echelle fixe".
void calechelles(int16_t graph);
// The x scale; posh is the y-axis position of a picture graph, else 0.
void echellex(float posh);
// The y scale over every weighted point; y1 and y2 (the caller's ymin and
// ymax) are rewritten: the range found, as logarithms in semi-log mode.
// posv is the x-axis position of a picture graph, else 0. Run-time errors
// get the error question.
void echelley(double& y1, double& y2, float posv);
// Gives both axes the smaller scale factor.
void samescale();
// The larger of margey and lines text rows.
float minmargey(int16_t lines);
// Curve weights (True) or point weights for the scans of this pass.
void setptweight(int16_t pass);
// Message 752, and the module is abandoned.
void anomplot();
// The zoom's saved scales into the current graph's tables (error 9 for a
// graph number of 17 or more).
void copyscales();
// Installs copyscales as the end of a graph's hook.
void installhooks();

// The per-graph slot of the current graph; error 9 from 17 on.
int16_t graphslot();

} // namespace scales
