/*
 * Decides which scales of a graph are recomputed, runs the x and y computations and files their
 * results under the graph's slot. calechelles is the entry: it calls echelley and then echellex as
 * the histogram and cumulative options allow, and samescale last, once both factors are final. The
 * current factors live in the scales state (x) and the output state (y), and the per-graph tables
 * there must be kept in step with them. copyscales fills the same tables from the scales saved by
 * a zoom.
 */
#include "zelmcurvano/scales/echelles.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/zoom.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/plothooks.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/numformat.h"
#include "zelmcurvano/scales/polarfmt.h"
#include "zelmcurvano/scales/scanning.h"
#include "zelmcurvano/scales/selpanel.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/scales/weights.h"

#include <cmath>

namespace scales {

namespace {

using rt::is;

} // namespace

int16_t graphslot() {
    const int16_t g = core::state().curgraph;
    if (g < 0 || g >= 17) rt::raise(rt::errSubscript);
    return g;
}

void anomplot() {
    auto& c = core::state();
    core::showmsg(0, core::msg(752), 16, core::msg(98));
    if (is(state().selpanelopen, "o")) showsel(0);
    c.cmdcount += 1;
    c.abortflag = QStringLiteral("O");
}

float minmargey(int16_t lines) {
    return std::max(output::state().margey, float(lines) * output::state().vscale);
}

void setptweight(int16_t pass) {
    const auto& o = output::state();
    // Pass 1 takes curve weights in every case, and so does pass 0 when the kind is "final". Other
    // passes take point weights, provided the weight option is "O".
    const bool bypoint = (!is(o.weightkind, "final") || pass != 0) && is(o.weightopt, "O") && pass != 1;
    model::dataset().ptweightmode = bypoint ? 0 : -1;
}

void samescale() {
    State& s = state();
    auto& o = output::state();
    // A factor of 0 is not a usable scale; without this test it would be the smaller one and wipe
    // out the other axis too.
    if (s.ex == 0 || o.ey == 0) return;
    const int16_t g = graphslot();
    if (o.ey > s.ex) {
        o.ey = s.ex;
        o.pgey[g] = o.ey;
    } else {
        s.ex = o.ey;
        s.pgex[g] = s.ex;
    }
}

void calechelles(int16_t graph) {
    const auto& o = output::state();
    auto& c = core::state();
    if (is(o.replotflag, "o") && is(o.optpolar, "O")) {
        scales::outlierwarn(graph);
        return;
    }
    if (is(model::zoom().curvechoice, "o") || is(model::zoom().zoomsel, "o")) return;
    if (is(o.replotflag, "o")) {
        // Vertical stacking leaves out y and horizontal stacking leaves out x; a cumulative graph
        // leaves out y whatever its orientation.
        const bool stacked = is(model::options().optemphisto, "O");
        if (!(stacked && is(model::options().historient, "histvert")) && !is(model::options().optcumul, "O"))
            echelley(c.ymin, c.ymax, 0);
        if (!(stacked && is(model::options().historient, "histhori"))) echellex(0);
    }
    if (is(model::options().optfixscale, "O")) samescale();
}

XScaleInput xinputfromdata() {
    const auto& c = core::state();
    XScaleInput in;
    in.lo = float(c.xmin);
    in.hi = float(c.xmax);
    return in;
}

void echellex(float posh) {
    const auto& w = model::options();
    const auto& o = output::state();
    XScaleInput in = xinputfromdata();
    in.picture = is(o.fractimg, "O");
    in.posh = posh;
    in.marcof = state().marcof;
    // Bar allowance of the histograms.
    if (!in.picture) {
        const bool vert = is(w.opthisto, "O") && is(w.historient, "histvert");
        // The product must fit a 16-bit Integer: width 10 with 3 curves gives 30, while 20000 with
        // 3 curves raises an error.
        in.bars = vert ? rt::MulInt(w.barwidth, core::state().nbcourbes) : w.barwidth;
    }
    XScaleResult r;
    // On refusal the graph's table entries keep their former values.
    if (!xscale(in, r)) return;
    State& s = state();
    const int16_t g = graphslot();
    s.pgex[g] = s.ex;
    s.pgxmax[g] = in.hi;
    const auto& a = model::dataset();
    if (is(a.varnonum, "O") && is(a.axenonum, "X"))
        s.pgxmaxabs[g] = a.nbptnonum != 0 ? std::fabs(in.hi) / a.nbptnonum : std::fabs(in.hi);
}

void echelley(double& y1, double& y2, float posv) {
    // The scan works in single precision, so the doubles the caller gets back have been narrowed
    // to float.
    YScan scan;
    scan.y1 = float(y1);
    scan.y2 = float(y2);
    scan.posv = posv;
    runyscale(YFamily::Plain, scan);
    y1 = scan.y1;
    y2 = scan.y2;
}

void copyscales() {
    State& s = state();
    auto& o = output::state();
    const int16_t g = graphslot();
    const ZoomScales& z = s.zoomscales;
    // Until a zoom has saved its scales, the factors and extremes in the tables stay as they are
    // and just the layout fields below are copied.
    if (is(s.zoomsaved, "o")) {
        s.pgex[g] = z.zoomex;
        s.pgxmaxabs[g] = z.zoomxmaxabs;
        o.pgey[g] = z.zoomey;
        s.pgymaxref[g] = z.zoomymaxref;
        s.pgepsilon[g] = z.zoomepsilon;
        s.pgxmax[g] = z.zoomxmax;
        s.pgymax[g] = z.zoomymax;
    }
    s.pgcatflag[g] = z.zoomcatflag;
    s.pgcatvar[g] = z.zoomcatvar;
    s.pglecr[g] = z.zoomlecr;
    s.pghecr[g] = z.zoomhecr;
    s.pgmargey[g] = z.zoommargey;
    s.pgxshiftopt[g] = z.zoomxshift;
    s.pgyshiftopt[g] = z.zoomyshift;
}

void installhooks() {
    output::plothooks().savezoomscales = copyscales;
}

} // namespace scales
