/*
 * Runs the last wizard step: stepdispatch sets the date style, column scale and per-graph values,
 * saves a typed set, then hands over to drawgraph. That function keeps the ranges of the slot,
 * offers a polar chart when the format allows one, and otherwise runs the layout picked by
 * firstfit. Both read their input from the shared state objects, so the ranges and the plot area
 * must be ready before they start.
 */
#include "zelmcurvano/acquisition/dispatch.h"

#include "forms/form.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/layouts/frame.h"
#include "zelmcurvano/layouts/layoutcode.h"
#include "zelmcurvano/layouts/polarlayout.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/graphs.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/echelles.h"
#include "zelmcurvano/scales/polarfmt.h"
#include "zelmcurvano/scales/sigfigs.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/services/picfiles.h"

#include <QWidget>
#include <cmath>

namespace acquisition {

namespace {

using rt::is;

using core::msg;

// CLng rounds to the nearest whole day, so a day number of 10.75 is looked up as day 11.
int32_t yearof(double day) {
    int32_t n = rt::CLng(day);
    return core::trelvanobj().year2(n);
}

} // namespace

// The low end is tested first: 1899 to 1950 is "histo" whatever its end. After that the high end
// decides, so 1990 to 2005 gives "actuel+" and 2050 to 2100 gives "histo".
QString dateera(double lo, double hi) {
    if (yearof(lo) < 1900) return QStringLiteral("histo");
    const int32_t last = yearof(hi);
    if (last >= 2100) return QStringLiteral("histo");
    if (last >= 2000) return QStringLiteral("actuel+");
    return QStringLiteral("actuel");
}

void drawgraph() {
    auto& c = core::state();
    auto& o = output::state();
    int16_t g = c.curgraph;
    if (g >= 0 && g <= 16) { // kept for a redraw by "pictur"
        c.pgbounds[std::size_t(g)] = {float(c.xmin), float(c.xmax), float(c.ymin), float(c.ymax)};
        c.pgboundskept[std::size_t(g)] = true;
    }
    // The graph window of the slot, its button hidden as on a new window.
    if (forms::Form* w = messages::graphWindow(g))
        if (auto* b = w->find<QWidget>(QStringLiteral("Commande1"))) b->hide();
    if (scales::polarformat() == 1) {
        // Style 36 asks a Yes or No question and 6 is Yes. With another answer the slot is marked
        // "n" and an axis layout is drawn.
        if (core::showmsg(1, msg(974), 36, msg(102)) == 6) {
            model::graphs().pgpolar[std::size_t(g)] = QStringLiteral("o");
            // A reference into the shared record, so the new code is seen by later readers; an
            // empty code is left empty.
            auto& rec = graphwin::state().charttyperec;
            if (!rec.code.isEmpty()) rec.code = QStringLiteral("polar");
            // The curve loop and the redraws read the chart type from here.
            o.optpolar = QStringLiteral("O");
            scales::outlierwarn(g);
            if (c.pghdc[std::size_t(g)] == 0) {
                int16_t mode = 1;
                services::screencaps(mode, g);
            }
            layouts::prog4d(g, 1, 0, 0);
            // Leaving here keeps optpolar at "O"; the reset further down would undo it.
            return;
        }
        model::graphs().pgpolar[std::size_t(g)] = QStringLiteral("n");
        if (!is(model::dataset().axenonum, "X") && !is(model::dataset().axenonum, "Y"))
            model::dataset().varnonum = QStringLiteral("N");
    } else {
        model::graphs().pgpolar[std::size_t(g)] = QStringLiteral("n");
    }
    // An axis layout is drawn: a polar chart type of an earlier graph no
    // longer applies.
    if (is(o.optpolar, "O")) o.optpolar = QStringLiteral("N");
    model::dataset().datemode = c.parambuf.dateopt;
    // The Latin-1 temporary lives until the end of this statement, so the pointer must not be kept
    // beyond the call.
    layouts::runlayout(layouts::firstfit().toLatin1().constData(), g, 1, 0);
}

Step stepdispatch(WizardRun&) {
    auto& c = core::state();
    auto& o = output::state();
    o.replotflag = QStringLiteral("n");
    if (rt::UCase(model::dataset().optdates) == QLatin1String("O"))
        model::dataset().datestyle = dateera(c.xmin, c.xmax);
    // The test avoids a division by zero. With 100 columns and a plot 720 pixels wide, a pixel is
    // worth about 0.139 column.
    if (o.plotwidth != 0) layouts::state().colperpix = float(model::plotarea().graphcols) / o.plotwidth;
    // A text column of the screen is 8 x the graph font / 12: left at 0 the
    // y labels had no room left of the axis and lost their leading digits.
    o.labf = int16_t(std::lround(c.graphfontsize));
    // A set marked "M" skips the choice of tuning file and its check.
    if (!is(model::dataset().fileopt, "M")) {
        c.tuningfile = c.fallbackmode.endsWith(QLatin1String("dro")) ? core::companionname(QLatin1Char('5'))
                                                                     : c.curfile5;
        scales::tunecheck();
    }
    const std::size_t g = std::size_t(scales::graphslot());
    auto& w = graphwin::state();
    w.pgdates[g] = model::dataset().optdates;
    w.pgxshift[g] = scales::state().xshift;
    scales::state().pgepsilon[g] = scales::state().epsilon;
    // The typed set is saved before drawgraph, so its file does not depend on how the drawing
    // ends.
    if (is(model::dataset().fileopt, "S")) core::savedataset();
    drawgraph();
    return Step::End;
}

} // namespace acquisition
