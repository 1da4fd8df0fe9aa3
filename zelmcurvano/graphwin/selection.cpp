/*
 * Turns a mouse drag on a finished graph into a rectangle of data values and zooms to it, or hands
 * it to the series hook. The press converts and stores the first corner and sets selstarted; the
 * release does the same for the second corner, sets seldone and calls zoomscale. Both corners are
 * also written to work file 1, which endselection closes. A drag made while the graph is still
 * being drawn is kept in latedrag and replayed by takelatedrag once the graph is finished.
 */
#include "zelmcurvano/graphwin/selection.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/core/workfiles.h"
#include "zelmcurvano/curves/titles.h"
#include "zelmcurvano/graphwin/events.h"
#include "zelmcurvano/graphwin/handlers.h"
#include "zelmcurvano/graphwin/readout.h"
#include "zelmcurvano/graphwin/rightclick.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/graphs.h"
#include "zelmcurvano/model/zoom.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/progresshook.h"
#include "zelmcurvano/scales/rescale.h"
#include "zelmcurvano/scales/state.h"

#include <cmath>

namespace graphwin {
namespace {

using rt::is;
bool datex() {
    return rt::UCase(model::dataset().optdates) == QLatin1String("O");
}
bool semilog() {
    return is(scales::state().ylogmode, "semilog");
}
// The press and release act only on a graph the plotting module keeps on
// screen, never on a polar one.
bool selectable() {
    const auto& c = core::state();
    return is(c.modid, "trelvan") && graphkept() && !is(model::graphs().pgpolar[c.curgraph], "o");
}
QString nowtext() {
    const QDateTime t = serieshooks().now ? serieshooks().now() : QDateTime::currentDateTime();
    return t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}
// Window numbers outside 0 to 16 share slot 0, which keeps the per-window arrays within their
// bounds.
int16_t win(int16_t inst) {
    return inst >= 0 && inst <= 16 ? inst : 0;
}
// A graph the plotting module is still drawing step by step, with the mouse
// filter on: a drag there is kept for the end of the drawing.
bool stilldrawing() {
    const auto& c = core::state();
    return is(c.modid, "trelvan") && !graphkept() && is(output::state().optprogress, "O") &&
           is(state().optfiltre, "O") && !is(model::graphs().pgpolar[c.curgraph], "o");
}

} // namespace

void takelatedrag() {
    auto& w = state();
    if (!w.latedrag.pressed || !graphkept()) return;
    const State::LateDrag d = w.latedrag;
    // The record must be cleared before the replay: image_mousedown and image_mouseup call this
    // method again, and a record still pressed would recurse without end.
    w.latedrag = {};
    // A drag made on another graph is dropped, as its positions mean nothing on the current
    // scales.
    if (d.graph != core::state().curgraph) return;
    image_mousedown(d.inst, 1, 0, d.downx, d.downy);
    // With the button still down only the press is replayed, and the real release completes the
    // selection.
    if (!d.released) return;
    image_mouseup(d.inst, 1, 0, d.upx, d.upy);
    // The click that came with that release has passed already.
    w.skipclick[win(d.inst)] = 0;
}

// Converts a picture position to the data values of a corner and builds its text line. The scales
// of the current graph are used, and a zero scale raises an error that the callers catch.
SelCorner selcorner(float X, float Y, bool press) {
    const auto& c = core::state();
    const auto& o = output::state();
    const auto& s = scales::state();
    const auto& L = layouts::state();
    const int16_t g = c.curgraph;
    SelCorner r;
    const QString mark = press && semilog() ? QStringLiteral("\\;") : QString();
    QString xp, yp;
    // With X 300, posh 100, pgex 50 and xshift 1 this gives 200 / 50 - 1 = 3.
    const double xraw = rt::Div(X - L.posh, s.pgex[g]) - s.xshift;
    if (datex()) {
        r.date = rt::CLng(xraw);
        // The date calls get a copy, so r.date keeps the day number whatever they do with their
        // argument.
        int32_t d = r.date;
        auto& t = core::trelvanobj();
        const int16_t day = t.day2(d), month = t.month2(d);
        const int32_t year = t.year2(d);
        xp = QStringLiteral("%1/%2/%3").arg(day).arg(month).arg(year);
    } else {
        // The text shows the value in label units and r.x the full one: for xlabexp 3, an xraw of
        // 5000 prints as 5 and r.x is 5000 again.
        const double xv = xraw * std::pow(10.0, -L.xlabexp);
        r.x = std::pow(10.0, L.xlabexp) * xv;
        xp = mark + rt::CStr(xv);
    }
    double yv;
    if (semilog()) {
        const float d = Y - o.pve;
        // A non-zero epsilon adds a fixed offset to the value: epsilon 2 adds exp(2), about 7.39.
        const double b = s.epsilon != 0 ? std::exp(std::fabs(s.epsilon)) : 0;
        double v;
        // Positions almost on the axis take the axis value itself; a scrheight of 1080 makes that
        // band 0.54 wide on either side.
        if (std::fabs(d) < float(c.scrheight * 0.0005))
            v = is(s.unitgrad, "o") ? 1 : 0; // logone
        else
            v = rt::Exp(rt::Div(std::fabs(d), o.pgey[g])); // kept a Double
        // The distance counts without its sign: 100 from the axis with pgey 50 gives exp(2), about
        // 7.39, before the offset b.
        yv = v + b;
        yp = mark + rt::CStr(yv);
    } else {
        // The linear value reads the corrected position, the semi-log one the event's.
        const float Yc = Y / clientratio(g);
        // A point 100 above the axis with pgey 50, epsilon 0 and ylabexp 2 gives 2 * 0.01 = 0.02
        // in label units, which the power below turns back into 2.
        yv = (rt::Div(-(Yc - o.pve), o.pgey[g]) - s.epsilon) * std::pow(10.0, -s.ylabexp);
        yp = rt::CStr(yv);
    }
    r.y = std::pow(10.0, s.ylabexp) * yv;
    r.line = QStringLiteral("x= ") + xp + QStringLiteral("  y= ") + yp + QLatin1Char(' ') + nowtext() +
             (press ? QStringLiteral(" mousedw") : QStringLiteral(" mouseup"));
    return r;
}

// Runs a write and puts procname back afterwards, on an error too, so the layout name survives
// whatever the write sets there.
void keeplayoutname(const std::function<void()>& write) {
    const QString layout = core::state().procname;
    try {
        write();
    } catch (...) {
        core::state().procname = layout;
        throw;
    }
    core::state().procname = layout;
}

// Each display step has its own try, so a failure to remove the band or reset the pointer does not
// keep the work file from being closed.
void endselection() {
    auto& c = core::state();
    try {
        eraseband();
    } catch (const rt::Error&) {}
    try {
        output::drz_mousepointer(191, c.curgraph, 0);
    } catch (const rt::Error&) {}
    if (c.img1open != 0) {
        core::closefile(c.worktable[1][1]);
        c.worktable[2][1] = 0;
        c.img1open = 0;
    }
}

void image_mousedown(int16_t inst, int16_t, int16_t, float X, float Y) {
    auto& w = state();
    auto& c = core::state();
    // A kept drag is replayed first, because the replay overwrites downx and downy, which must end
    // up holding this press.
    takelatedrag();
    w.downx = X, w.downy = Y / clientratio(c.curgraph);
    // The raw Y is kept, since the replay goes through image_mousedown and is divided by the
    // client ratio there.
    if (stilldrawing()) w.latedrag = {true, false, inst, c.curgraph, X, Y, 0, 0};
    if (!selectable() || !is(w.optfiltre, "O")) return;
    try {
        // A new press starts a new band.
        eraseband();
        output::drz_mousepointer(191, c.curgraph, 2);
        w.btndown[win(inst)] = QStringLiteral("O");
        if (c.img1open == 0) keeplayoutname([] { core::opnfn(1, QString()); });
        const SelCorner k = selcorner(X, Y, true);
        if (!is(model::zoom().seldone, "o")) keeplayoutname([&] { core::traceprint(1, k.line); });
        if (datex())
            w.seldate1 = k.date;
        else
            w.selx1 = k.x;
        w.sely1 = k.y;
        // Set only after the corner is stored, as the release relies on this mark to find a valid
        // first corner.
        model::zoom().selstarted = QStringLiteral("o");
    } catch (const rt::Error& e) {
        core::seterrwhere();
        const QString q = e.description() + c.errwhere + QStringLiteral(" ; ") + core::msg(101);
        // The buttons are yes and no; any answer but yes aborts the module.
        if (core::showmsg(1, q, 4 + 16, core::msg(98)) != rt::btnYes) {
            c.abortflag = QStringLiteral("O");
            core::finmodule();
            if (windowevents().docout) windowevents().docout(win(inst));
        }
    }
}

void image_mouseup(int16_t inst, int16_t button, int16_t shift, float X, float Y) {
    auto& w = state();
    auto& c = core::state();
    takelatedrag();
    if (w.latedrag.pressed && !w.latedrag.released && button != 2 && stilldrawing()) {
        // One equal coordinate is enough for a click, since the rectangle would have no area.
        if (X == w.latedrag.downx || Y == w.latedrag.downy) {
            // A click, not a drag: it asks its question as ever.
            w.latedrag = {};
        } else {
            w.latedrag.released = true;
            w.latedrag.upx = X, w.latedrag.upy = Y;
            // The click that comes with this release belongs to the drag.
            w.skipclick[win(inst)] = 1;
        }
    }
    w.upx = X, w.upy = Y / clientratio(c.curgraph);
    if (button == 2 && is(c.modid, "trelvan")) {
        rightrelease(inst, button, shift, X, Y);
        return;
    }
    output::state().closereq = QStringLiteral("n");
    output::state().closeconf = QStringLiteral("n");
    w.btndown[win(inst)].clear();
    // The band follows the pointer only while the button is down.
    try {
        eraseband();
    } catch (const rt::Error&) {}
    // Without a started press, or with a selection already complete, there is no second corner to
    // take.
    if (!is(model::zoom().selstarted, "o") || is(model::zoom().seldone, "o")) return;
    if (w.upx == w.downx || w.upy == w.downy) return;
    if (!selectable()) {
        endselection();
        return;
    }
    // A release the scales cannot map (a zero scale, a semi-log value out
    // of range) completes no selection.
    try {
        const SelCorner k = selcorner(X, Y, false);
        keeplayoutname([&] { core::traceprint(1, k.line); });
        if (datex())
            w.seldate2 = k.date;
        else
            w.selx2 = k.x;
        w.sely2 = k.y;
        // Reached only if the conversion and the write succeeded, so seldone implies two stored
        // corners.
        model::zoom().seldone = QStringLiteral("o");
        w.skipclick[win(inst)] = 1;
        if (is(output::state().fractimg, "O")) {
            if (serieshooks().progsuit5) serieshooks().progsuit5(w.selx1, w.selx2, w.sely1, w.sely2, 1);
        } else {
            zoomscale();
        }
    } catch (const rt::Error&) {}
    endselection();
}

// Marks the points inside the selected rectangle, curve by curve, then sets the scales to its
// bounds and requests a redraw. An interruption returns before any scale or zoom flag changes.
void zoomscale() {
    auto& w = state();
    auto& c = core::state();
    auto& a = model::dataset();
    const bool dates = datex();
    const double x1 = dates ? w.seldate1 : w.selx1, x2 = dates ? w.seldate2 : w.selx2;
    const double y1 = w.sely1, y2 = w.sely2;
    // Sorting the bounds lets the drag run in any direction.
    double xlo = std::min(x1, x2), xhi = std::max(x1, x2), ylo = std::min(y1, y2), yhi = std::max(y1, y2);
    const int16_t n = c.nbcourbes;
    const auto points = [&](int16_t cv) -> int32_t {
        // A positive plotted count takes precedence over the number of stored points.
        if (cv < int(a.nbptplot.size()) && a.nbptplot[cv] > 0) return a.nbptplot[cv];
        return cv < int(a.ptval.size()) ? int32_t(a.ptval[cv].size()) : 0;
    };
    model::zoom().selflags.assign(size_t(n) + 1, {});
    for (int16_t cv = 1; cv <= n; ++cv) model::zoom().selflags[cv].assign(size_t(points(cv)), 0);
    if (x1 == x2 || y1 == y2) return;
    int32_t last = 0;
    for (int16_t cv = 1; cv <= n; ++cv) {
        c.curcourbe = cv;
        model::dataset().curpage = 1;
        int32_t np = points(cv);
        last = np;
        // Curves above 10000 points report progress point by point instead of opening the wait
        // display.
        const bool slow = np > 10000;
        if (!slow) curves::waitopen(a.nbtotpts, cv);
        for (int32_t k = 1; k <= np; ++k) {
            if (slow) {
                // Copies go to the progress call so that it cannot alter the loop counters.
                int32_t done = k;
                int16_t curve = cv;
                scales::ifprgri(np, k, done, curve);
            }
            if (core::isswitch(1)) {
                if (!slow) curves::waitclose(a.nbtotpts);
                return;
            }
            // Points are addressed by pages of 32766: k 32766 is offset 32766 of page 1, k 32767
            // is offset 1 of page 2.
            c.curoffset = (k - 1) % 32766 + 1;
            model::dataset().curpage = int16_t((k - 1) / 32766 + 1);
            const float x = model::ptv(1, k, cv), y = model::ptv(2, k, cv);
            // The bounds are exclusive, so a point on the edge is outside. They are narrowed to
            // float to compare at the precision of the points, except for the day numbers.
            const bool inside = (dates ? (xlo < x && x < xhi) : (float(xlo) < x && x < float(xhi))) &&
                                float(ylo) < y && y < float(yhi);
            model::zoom().selflags[cv][size_t(k - 1)] = inside ? 1 : 0;
        }
    }
    if (last <= 10000) curves::waitclose(a.nbtotpts);
    // The zoomed axis starts at the rectangle's own left bound, whatever
    // origin the set was plotted from.
    a.xshiftauto = QStringLiteral("O");
    a.xshiftopt = QStringLiteral("O");
    if (is(a.yshiftopt, "N")) a.yshiftopt = QStringLiteral("O");
    scales::echellexm(xlo, xhi);
    scales::echelleym(ylo, yhi);
    // The end of a graph opens the zoomed graph in the next slot.
    output::state().zoomnew = QStringLiteral("o");
    model::zoom().zoomsel = QStringLiteral("o");      // the next drawing keeps these scales
    output::state().replotflag = QStringLiteral("o"); // rescalereq
}

} // namespace graphwin
