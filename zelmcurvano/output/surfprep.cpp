/*
 * Readies the shared state before a surface, polar, background-picture or fractal graph is drawn.
 * pictprep fills in the recorded screen size and passes the current graph to inipoly, which sets
 * up the polygon buffers and then replaces the plot size by the surface's own, rescaling the
 * vertical lengths with it. Drawing code finds the results in State, with polyready at "o" once
 * they are there.
 */
#include "zelmcurvano/output/surfprep.h"

#include "zelmcurvano/core/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printsel.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"

#include "forms/form.h"

#include <QWidget>
#include <algorithm>

namespace output {

namespace {
// The console's last reply ("annul" after a cancel).
QString answer() {
    return windowhooks().answer ? windowhooks().answer() : QString();
}

bool on(const QString& opt) {
    return opt == QLatin1String("O");
}
} // namespace

bool ownfractal() {
    const State& s = state();
    return on(s.fractimg) && s.environdvt.compare(QLatin1String("zelmcurvano"), Qt::CaseInsensitive) == 0;
}

int16_t nbptpoly() {
    const State& s = state();
    int64_t n = s.polypoints;
    if (s.polydouble == QLatin1String("o")) n *= 2;
    // The sum is done in 64 bits so that doubling cannot overflow, and the cap keeps the result
    // within int16_t: 6000 points doubled give 12000, returned as 10000.
    return static_cast<int16_t>(std::min<int64_t>(n, 10000));
}

void inipoly(int16_t graph) {
    State& s = state();
    const int g = std::clamp<int>(graph, 0, 16);
    if (on(s.optpolar) || on(s.optsurface)) {
        s.polycount = nbptpoly();
        // Buffers are made once and kept while polyalloc stays "o"; a cancelled console reply
        // leaves them unmade.
        if (s.polyalloc != QLatin1String("o") && answer() != QLatin1String("annul")) {
            const int n = std::max<int>(s.polymax, s.polycount + 2);
            s.polypts.assign(size_t(2) * (n + 1) * (s.polyslots + 1) * 17, 0);
            s.polyn.assign(size_t(s.polyslots + 1) * 17, 0);
            s.polyalloc = QStringLiteral("o");
        }
        if (forms::Form* w = windowhooks().graphWindow ? windowhooks().graphWindow(graph) : nullptr)
            if (auto* b = w->find<QWidget>(QStringLiteral("Commande1"))) b->hide();
        drz_fillcolor(191, graph, {0, s.surfcolor});
        s.polycolor1 = s.surfmode == 0 || s.surfmode == 1 ? 0 : s.surfcolor;
        s.polycolor2 = s.surfcolor;
    }
    if (on(s.optbackpic) || on(s.optsurface) || on(s.optpolar) || ownfractal()) {
        // The scale mode must be set before the two reads below, which give the size in that
        // mode's units.
        drz_scalemode(191, graph, 3);
        s.ploth = drz_getscaleheight(191, graph);
        s.plotw = drz_getscalewidth(191, graph);
        // Each length is computed from its set-up copy, so repeated calls do not compound the
        // ratio: a surface 576 high against a recorded 768 gives 0.75 every time. A recorded
        // height of 0 leaves the lengths unscaled.
        const float r = s.gscrh != 0 ? s.ploth / s.gscrh : 1.0f;
        s.vscale = s.vscale0 * r;
        s.hecr = s.hecr0 * r;
        if (s.plotmode != QLatin1String("pictur")) {
            s.ey = s.ey0 * r;
            s.pgey[g] = s.ey;
        }
        s.margeyp = s.margey * r;
        s.polyorg = s.polyorgsrc;
        s.polyscrw = core::state().scrwidth;
        s.polyready = QStringLiteral("o");
    }
}

void pictprep() {
    State& s = state();
    s.plotw = s.pagew = s.gscrw;
    s.ploth = s.pageh = s.gscrh;
    if (!on(s.optpolar) && !on(s.optsurface) && !ownfractal()) return;
    inipoly(core::state().curgraph);
    if (calcoutmode(false) > 0) prncaps();
}

} // namespace output
