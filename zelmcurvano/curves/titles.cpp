/*
 * Draws the small mark that goes with a curve title, lists the curves on display, drives the wait
 * window of long plots and walks back to a point inside the zoom. These services work on the
 * shared core and curve states, above all curcourbe, curgraph and the mark's colour and angles.
 * Wait requests all pass through callwait(), which picks between an installed answerer and the
 * library.
 */
#include "zelmcurvano/curves/titles.h"

#include "runtime/errors.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/points.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/zoom.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"

#include <cmath>
#include <cstdlib>

namespace curves {

namespace {

// Colours are compared as one packed number, so 1000 spans the lowest byte and a few steps of the
// middle one; a single step of the top byte already counts as another colour.
constexpr int32_t grey = 0xC0C0C0;

// Angles closer than 0.01, such as 1.0 and 1.005, leave no visible arc, so the mark is then drawn
// as a whole circle.
bool fullcircle() {
    const State& s = state();
    return std::fabs(s.markstart - s.markend) < 0.01f;
}

// The library gets the address of waitwnd and keeps its window handle there between the opening,
// the updates and the close.
int32_t library(const WaitRequest& r) {
    return core::dorvik().messagei(r.lang, r.mode, r.n, r.total, &state().waitwnd);
}

int32_t callwait(const WaitRequest& r) {
    auto& seam = waitSeam();
    return seam.installed() ? seam.ask(r) : library(r);
}

// English texts for "A" and "U" alike, as every other window of the program.
int16_t waitlang() {
    const QString l = core::state().lang.toUpper();
    return l == QLatin1String("A") || l == QLatin1String("U") ? 65 : 0;
}

} // namespace

void legmark() {
    const State& s = state();
    const int16_t g = core::state().curgraph;
    // Light grey curves get black marks so that they show.
    const int32_t col = std::abs(s.curvecolor - grey) < 1000 ? 0 : s.curvecolor;
    output::drz_forecolor(191, g, col);
    const float x = output::drz_getcurrentx(191, g), y = output::drz_getcurrenty(191, g);
    switch (model::options().markstyle) {
    case 1:
        // An arc is drawn between the two angles; a full turn falls through to the circle of style
        // 3.
        if (!fullcircle()) {
            output::drz_circle(191, g, x, y + 10, 3, col, s.markstart, s.markend, 1, 0);
            break;
        }
        [[fallthrough]];
    case 3: output::drz_circle(191, g, x, y + 10, 3, col, 0, 0, 0, 2); break;
    case 2: output::drz_line(191, g, x - 2, y + 8, x + 2, y + 12, 0, 0, col, QStringLiteral("B")); break;
    case 4: output::drz_pset(191, g, x, y, 1, 1, col); break;
    default: break;
    }
}

void legmarkp() {
    const State& s = state();
    const auto& o = output::state();
    output::prz_forecolor(s.curvecolor);
    const float x = output::prz_getcurrentx(o.prnoutmode), y = output::prz_getcurrenty(o.prnoutmode);
    // A polar page is drawn in screen units by then, as every other page:
    // scaled again by the page's ratios, the mark and the name after it
    // fell below the page.
    const float r = 3, h = 11;
    // The centre lies 11 below the pen less the label height: pen y 300 and prnlabh 6 give 305.
    const float cx = x, cy = y + h - layouts::state().prnlabh;
    int32_t col = s.curvecolor;
    switch (model::options().markstyle) {
    case 1:
        if (!fullcircle()) {
            output::prz_circle(cx, cy, r, col, s.markstart, angletext(s.markend), 1, 0);
            break;
        }
        [[fallthrough]];
    case 3: output::prz_circle(cx, cy, r, col, 0, 6.283f, 1, 2); break;
    case 2:
        output::prz_line(cx - r, cy - r, cx + r, cy + r, 0, 0, col, QStringLiteral("B"),
                         QStringLiteral("legmarkp"));
        break;
    case 4: output::prz_pset(x, y, col); break;
    default: break;
    }
}

void setdispcurves() {
    auto& c = core::state();
    State& s = state();
    const int16_t n = c.nbcourbes;
    if (std::min(s.nbselected, n) > 0) {
        s.nbdispcurves = s.nbselected;
        // Slot 0 stays unused, since curves are numbered from 1.
        s.dispcurves.assign(size_t(s.nbdispcurves) + 1, 0);
        int16_t k = 0;
        for (c.curcourbe = 1; c.curcourbe <= n; ++c.curcourbe) {
            const int16_t cv = c.curcourbe;
            // A curve past the end of curvesel counts as not selected.
            if (cv >= int(s.curvesel.size()) || s.curvesel[cv] != 1) continue;
            if (++k > s.nbdispcurves) rt::raise(rt::errSubscript);
            s.dispcurves[k] = cv;
        }
    } else {
        s.nbdispcurves = n;
        s.dispcurves.assign(size_t(std::max<int16_t>(n, 0)) + 1, 0);
        for (c.curcourbe = 1; c.curcourbe <= n; ++c.curcourbe) s.dispcurves[c.curcourbe] = c.curcourbe;
    }
    if (c.curgraph < 0 || c.curgraph >= int(c.pgnbcourbes.size())) rt::raise(rt::errSubscript);
    // The graph counts all its curves here, even when only some are displayed.
    c.pgnbcourbes[c.curgraph] = n;
}

rt::Seam<WaitRequest, int32_t>& waitSeam() {
    static rt::Seam<WaitRequest, int32_t> s;
    return s;
}

void waitopen(int32_t count, int32_t n) {
    if (count <= 2000) return;
    WaitRequest r;
    r.lang = waitlang();
    r.mode = 1;
    // Otherwise both numbers stay 0 and the request carries no progress.
    if (n > 0 && core::state().nbcourbes > 1) r.n = n, r.total = core::state().nbcourbes;
    // The library's failure is kept as it answered: a missing wait window
    // must not stop the plot.
    state().waitresult = callwait(r);
}

void waitclose(int32_t count) {
    if (count <= 2000) return;
    WaitRequest r;
    r.lang = waitlang();
    r.mode = 0;
    // The answer is dropped, so waitresult still holds that of the last opening.
    callwait(r);
}

int16_t precedpt(int32_t, int16_t& page, int32_t& offset) {
    const int16_t cv = core::state().curcourbe;
    const auto& sel = model::zoom().selflags;
    const auto inside = [&] {
        if (cv < 0 || cv >= int(sel.size()) || offset < 1) return false;
        // selflags counts from 0 while points count from 1: point 6 is looked up at index 5.
        const int32_t i = model::pointindex(offset, page);
        return i >= 1 && i <= int(sel[cv].size()) && sel[cv][size_t(i - 1)] != 0;
    };
    if (page < 1) page = 1;
    do {
        if (inside()) break;
        offset -= 1;
        // A page holds 32766 points: stepping back from page 2, offset 1 lands on page 1, offset
        // 32766.
        if (offset <= 0 && page > 1) page -= 1, offset = 32766;
    } while (!(page == 1 && offset <= 0));
    // A call that starts at offset 0 on page 1 steps to -1 before the loop ends, and callers
    // expect 0.
    if (offset < 0) offset = 0;
    return offset > 0 ? 1 : 0;
}

} // namespace curves
