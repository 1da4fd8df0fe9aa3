#include "zelmcurvano/curves/fill.h"

#include "runtime/errors.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/charttype.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/layouts/polarlayout.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/output/polygons.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"

#include <algorithm>

namespace curves {

void surfpoly(int16_t graph, int16_t outflag) {
    const bool inhibit = output::prz_inhibit(outflag != 0);
    auto& c = core::state();
    if (c.curcourbe != state().viewcurve) return;
    if (graph < 0 || graph > 16) rt::raise(rt::errSubscript);
    // Only the first letter tells the chart: a background picture adds a
    // "B" ("SB", "PB") and the graph is filled all the same.
    const QString type = c.pgtype[graph].left(1);
    if (type != QLatin1String("P") && type != QLatin1String("S")) return;
    // Each curve's own vertices, counted as its drawing counted its points:
    // without them the filler gets the closing vertices alone.
    const auto& a = model::dataset();
    const bool polar = type == QLatin1String("P");
    for (size_t k = 1; k <= size_t(std::max<int16_t>(c.pgnbcourbes[graph], 0)) && k < c.curvepolypts.size();
         ++k) {
        const auto& counts = polar ? c.curvepts : a.nbptplot;
        const int32_t n = k < counts.size() ? counts[k] - (polar ? 0 : a.varskip) : 0;
        c.curvepolypts[k] = std::max<int32_t>(n, 0);
    }
    auto& o = output::state();
    if (output::calcoutmode(inhibit) > 0) {
        fondcolp(outflag);
        output::prz_polygon(graph, o.prnoutmode);
        if (polar) layouts::polarvaluesp(outflag);
        if (o.optprint == QLatin1String("O") || o.prnoutmode == 2) return;
    }
    if (draw::Graphics* dc = output::graphicsFor(191, graph)) output::gdipoly(graph, *dc, state().polypts);
    if (polar) layouts::polarvalues(graph);
}

} // namespace curves
