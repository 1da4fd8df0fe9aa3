/*
 * Connects the layouts to the output layer: installplothooks fills the shared hook table with
 * lambdas that forward to layout functions, storeranges among them.
 */
#include "zelmcurvano/layouts/hooks.h"

#include "runtime/errors.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/layouts/pointgrid.h"
#include "zelmcurvano/layouts/redraw.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/output/plothooks.h"

namespace layouts {

void storeranges(int16_t graph) {
    // Slots run from 0 to 16; another number raises the subscript error before a slot is written.
    if (graph < 0 || graph > 16) rt::raise(rt::errSubscript);
    auto& c = core::state();
    auto& L = state();
    L.pgrangex[graph] = {c.xmin, c.xmax};
    L.pgrangey[graph] = {c.ymin, c.ymax};
    c.pgnbcourbes[graph] = c.nbcourbes;
}

void installplothooks() {
    auto& h = output::plothooks();
    h.pointgridp = [](int16_t graph) { pointgridp(graph); };
    h.clearxratio = [] { state().excopy = 0; };
    h.storeranges = [](int16_t graph) { storeranges(graph); };
    h.redraw = [](int16_t graph) { redrawshown(graph); };
}

} // namespace layouts
