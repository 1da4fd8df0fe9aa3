/*
 * Prepares and draws the x graduations of one graph, then closes the axis with a longer tick where
 * the graduations stopped short. xstretch first settles the label factor, then checks that the y
 * range and width still suit the layout, and only then sets the steps and calls grax1 or grax2.
 * The last tick positions in the scales state are read after that call and decide, separately for
 * screen and printer, whether the closing tick is needed.
 */
#include "zelmcurvano/layouts/xstretch.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/layouts/layoutcode.h"
#include "zelmcurvano/layouts/shared.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/layouts/xgrad.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/numformat.h"
#include "zelmcurvano/scales/state.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"
#include <cmath>

namespace layouts {
namespace {

using rt::is;
bool xcats() {
    const auto& a = model::dataset();
    return is(a.varnonum, "O") && !is(a.axenonum, "Y");
}

} // namespace

void xgradsteps() {
    auto& s = scales::state();
    if (!xcats()) {
        // Formed in 32 bits: screens wider than 3276 pixels would overflow 16.
        s.xlabstep = float(double(int32_t(core::state().scrwidth) * 10) / 640 * 8);
        // One tick falls between two labels: 640 pixels give labels every 80 units and ticks every
        // 40, 1280 pixels give 160 and 80.
        s.xtickstep = s.xlabstep / 2;
        s.xlabstart = 0;
        return;
    }
    // Categories are spaced in columns of 8 units and each label has its own tick, so both steps
    // are equal.
    s.xlabstep = s.xcatstep * 8;
    s.xtickstep = s.xlabstep;
    s.xlabstart = model::dataset().xshiftopt.toUpper() == QLatin1String("O") ? 0 : s.xlabstep;
}

void xstretch(const LayoutRec& r, int16_t graph, int16_t first, int16_t outflag) {
    auto& o = output::state();
    if (!is(o.optinfoaxes, "O")) return;
    // Must come before the per-graph arrays pgex and pgxlabfact are indexed below.
    if (graph < 0 || graph > 16) rt::raise(rt::errSubscript);
    auto& s = scales::state();
    auto& L = state();
    const auto& a = model::plotarea();
    const QString& dates = core::state().parambuf.dates;
    if (is(dates, "o") || is(dates, "O")) {
        L.xlabfact = 0;
        L.pgxlabfact[graph] = 0;
    } else {
        // The largest x that can need a label: the columns left beside the y labels, turned into
        // pixels and then into x units. With plotcols 70, w 5, colperpix 0.125 and pgex 100 this
        // is 62.375 / 0.125 / 100 = 4.99, plus the shift.
        const double w = scales::revsigab(s.ysigcode);
        const double xlabmax = (a.plotcols - (w + 2.625)) / L.colperpix / s.pgex[graph] + std::fabs(s.xshift);
        xlabdigits(xlabmax);
        L.xlabfact = float(std::pow(10.0, layouts::state().xlabexp));
        L.pgxlabfact[graph] = L.xlabfact;
    }
    const bool ya = yrangea(), yb = yrangeb();
    // The label factor is already stored here, so a layout turned away by these tests still leaves
    // it updated, but not the steps.
    if (r.letter == 'a' && !ya) return;
    if (r.letter == 'b' && !yb) return;
    if (r.digit == 2 && r.letter == 'c' && (ya || yb)) return;
    const bool prn = output::calcoutmode(L.inhibit) > 0;
    if (prn && !is(o.repaintflag, "o")) output::prz_drawwidth(rt::CInt(o.prnaxeswidth));
    if (r.letter == 'c') L.linperpix = a.plotlines / o.hecr;
    if (!xfits(r.digit)) return;
    xgradsteps();
    L.axekind = QStringLiteral("y/x");
    // Drops the first four characters: prog1a becomes 1a.
    const QString code = QLatin1String(r.name).mid(4);
    const float origin = r.letter == 'c' ? o.pve : 0;
    if (r.digit == 1)
        layouts::grax1(graph, origin, code, first, outflag);
    else
        layouts::grax2(graph, origin, code, first, outflag);
    float xs = 0, xp = 0;
    bool scr = false, prnt = false;
    if (r.digit == 1) {
        s.resfactx = facres();
        xs = (a.plotcols - s.resfactx) * 8;
        // Only letter a follows facres on the printer; b and c stay half a column short of the
        // edge.
        xp = r.letter == 'a' ? xs : (a.plotcols - 0.5f) * 8;
        scr = s.lasttickx < o.plotwidth;
        prnt = s.lasttickx2 < o.plotwidth;
    } else {
        // Four margin columns at equal labf and labd give 4.5 columns, so the closing tick stands
        // at 36.
        s.leftcols = 0.5f + a.margcols * float(o.labf) / o.labd;
        s.leftcolsp = float(rt::Div(double(s.leftcols) * o.gscrw, output::drz_getscalewidth(191, graph)));
        xs = xp = s.leftcols * 8;
        scr = s.lasttickc > 0;
        prnt = s.lasttickc2 > 0;
    }
    // The closing tick is 8 units high; categories get none.
    if (first == 1 && scr) {
        output::drz_currenty(191, graph, o.pve, 0, 0);
        output::drz_currentx(191, graph, xs, 0, 0);
        const float X = output::drz_getcurrentx(191, graph), Y = output::drz_getcurrenty(191, graph);
        if (!xcats()) output::drz_line(191, graph, X, Y, X, Y - 8, 0, 0, 0, QString());
    }
    if (prnt && output::calcoutmode(L.inhibit) > 0) {
        output::prz_currenty(o.pve, 0, 0);
        output::prz_currentx(xp, 0, 0);
        const float X = output::prz_getcurrentx(o.prnoutmode), Y = output::prz_getcurrenty(o.prnoutmode);
        output::prz_drawwidth(1);
        int32_t col = -1;
        if (!xcats()) output::prz_line(X, Y, X, Y - 8, 0, 0, col, QString(), QLatin1String(r.name));
    }
}

} // namespace layouts
