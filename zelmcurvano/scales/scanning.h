#pragma once
// The common course of the x and y scale procedures and of their twins for
// the zoom and the plot options, which differ only in the steps listed by
// their family.
#include <cstdint>

namespace scales {

struct XScaleInput {
    float lo = 0, hi = 0; // the x range
    bool picture = false; // a computed picture (its own numerators)
    float posh = 0;       // y-axis position of a picture graph, else 0
    float marcof = 0.95f;
    int16_t bars = 0; // bar allowance
};
struct XScaleResult {
    double ex = 0;
};
// Sets the progress titles, xshift, ex, exsave and xscalecalc; false, after
// anomplot, for a zero range (ex keeps its value).
bool xscale(const XScaleInput& in, XScaleResult& out);

enum class YFamily { Plain, Zoom, Options };
struct YScan {
    float y1 = 0, y2 = 0;        // the range, rewritten
    float posv = 0;              // x-axis position of a picture graph (Plain only)
    int16_t first = 1, last = 0; // curves of the Options family
};
// The y scale of a family; see echelley, echelleym and echelleyo.
void runyscale(YFamily family, YScan& scan);

} // namespace scales
