/*
 * Draws one graph for a layout name, going from scales through axes, frame and graduations to the
 * shared end of a graph. runlayout finds the layout's record and repeats onepass for as long as
 * the end asks for a restart. The steps of a pass hand their results on through the shared state
 * objects, so their order is part of the calculation. Three flags in Run steer them: gated jumps
 * to the x-axis stretch, while tocomments and toend skip the drawing and pick the place where the
 * end is entered.
 */
#include "zelmcurvano/layouts/frame.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/graphslot.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/layouts/endplot.h"
#include "zelmcurvano/layouts/layout3.h"
#include "zelmcurvano/layouts/layoutcode.h"
#include "zelmcurvano/layouts/shared.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/layouts/xstretch.h"
#include "zelmcurvano/layouts/ygrad.h"
#include "zelmcurvano/output/background.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/axes.h"
#include "zelmcurvano/scales/echelles.h"
#include "zelmcurvano/scales/numformat.h"
#include "zelmcurvano/scales/state.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/plotarea.h"
#include <cmath>
#include <vector>

namespace layouts {
namespace {

constexpr int32_t pink = 0xC080FF, lightgrey = 0xC0C0C0, blue = 0xFF0000;

using rt::is;
bool picture() {
    return is(output::state().fractimg, "O");
}
bool axeson() {
    return is(output::state().optinfoaxes, "O");
}
bool threed() {
    return is(output::state().optt3d, "O");
}
float unit() {
    return 16 * output::state().vscale;
}
bool spans() {
    return !yrangea() && !yrangeb();
}

// Reads the inhibit value that start stores, so it answers for this pass only once start has set
// it.
bool printeron() {
    return output::calcoutmode(state().inhibit) > 0;
}

// 16-bit product of the small integer terms, as the layouts compute them.
int16_t i16(int v) {
    // A margcols of 5000 gives 5000 * 8 = 40000, above 32767, so the overflow error ends the
    // current step and goes to the error question.
    if (v < -32768 || v > 32767) rt::raise(rt::errOverflow);
    return int16_t(v);
}

struct Run {
    const LayoutRec& r;
    int16_t graph, first, outflag;
    bool gated = false; // the code no longer fits: straight to the x-axis stretch
    bool toend = false, tocomments = false;

    bool d1() const { return r.digit == 1; }
    bool named(const char* n) const { return is(QLatin1String(r.name), n); }

    void start() {
        auto& c = core::state();
        c.modid = QStringLiteral("trelvan");
        c.procname = QLatin1String(r.name);
        c.subprocname = c.procname;
        state().pglayout[size_t(graph)] = c.procname;
        // With categories on y the spanning layouts show numbers.
        if (r.letter == 'c' && is(model::dataset().axenonum, "Y"))
            model::dataset().varnonum = QStringLiteral("n");
        // Across zero x shows numbers; prog3c clears the categories whatever their axis.
        if (r.digit == 3 && (r.letter == 'c' || is(model::dataset().axenonum, "X")))
            model::dataset().varnonum = QStringLiteral("n");
        layoutpars();
        state().axecount = 0;
        if (named("prog2b")) state().bottom2b = 2 * output::state().margey;
        state().inhibit = output::prz_inhibit(outflag != 0);
        if (printeron()) output::prz_forecolor(0);
    }

    void setup() {
        const auto& o = output::state();
        // A repaint or a drawn image returns with no flag set, so the drawing steps still run,
        // with the scales already in state; the first end step then leaves.
        if (is(o.repaintflag, "o") || is(layouts::state().imagedrawn, "o")) return;
        if (o.goonanswer == 1) {
            toend = true;
            return;
        }
        scales::calechelles(core::graphslot(graph));
        if (!is(output::state().drawbody, "o")) {
            tocomments = true;
            return;
        }
        auto& s = scales::state();
        const auto& a = model::plotarea();
        const auto& g = model::options();
        if (printeron()) {
            if (core::state().prnsidemode < 2) output::prz_pagescale();
            output::prz_fontname(g.pfontname);
            output::prz_fontsize(s.pfontsize);
            output::prz_fontbold(g.pfontbold);
            output::prz_fontitalic(g.pfontitalic);
            output::prz_fontunderline(g.pfontunder);
            state().excopy = s.pgex[core::graphslot(graph)];
            // With depth on and no margin columns the grid stops 10 * cos(bandangle) short of
            // plotwidth, using the same angle and depth of 10 that frame gives to axe3d. With
            // plotcols 60, gridcols becomes 59, or 61 for digit 2.
            if (threed() && a.margcols == 0) {
                s.gridendp = o.plotwidth - 10 * std::cos(scales::bandangle);
                s.gridcols = int16_t(r.digit != 2 ? a.plotcols - 1 : a.plotcols + 1);
            } else {
                s.gridendp = o.plotwidth;
                s.gridcols = a.plotcols;
            }
        } else if (d1()) {
            s.gridcols = int16_t(a.margcols == 0 ? a.plotcols - 1 : a.plotcols);
        }
        if (first == 1) {
            surfbackcolor(graph);
            output::drz_cls(191, graph);
        }
    }

    // Works out o.pve, the height of the x axis, by layout letter. It also tests whether x still
    // fits; if not, the pass goes on at the x-axis stretch.
    void xaxispos() {
        auto& o = output::state();
        auto& c = core::state();
        auto& L = state();
        const int16_t gs = core::graphslot(graph);
        scales::state().ygradval = 0;
        // yaxispos needs this ratio to snap the y axis to a column, so this step has to come
        // before yaxis.
        L.colperpix = float(double(model::plotarea().graphcols) / double(o.gscrw));
        if (printeron())
            L.prnlabh =
                int16_t(is(o.prnportrait, "O") ? (r.letter == 'c' ? 0 : 8) : (r.letter == 'c' ? 3 : 6));
        const float u = unit();
        const bool earlygate = named("prog1a") || named("prog1b");
        // prog1a and prog1b give up here, before pve, pgposv and posvsave are touched. The other
        // layouts make the same test at the end, so they enter the stretch with new positions.
        if (earlygate && !xfits(r.digit)) {
            gated = true;
            return;
        }
        if (named("prog1b") || named("prog3b")) L.linperpix = 1 / (o.hecr / model::plotarea().plotlines);
        if (r.letter == 'a') {
            if (picture()) {
                o.pve = (o.hecr + 16) * o.vscale / o.vscale0;
                L.pgposv[gs] = o.pve;
                scales::echelley(c.ymin, c.ymax, o.pve);
            } else if (axeson()) {
                // Takes the next multiple of 16 above hecr: 300 gives 316 / 16 = 19.75, floor 19,
                // so 304. A hecr of exactly 304 moves on to 320.
                o.pve = 16 * std::floor((o.hecr + 16) / 16);
                L.pgposv[gs] = o.pve;
            } else {
                o.pve = o.hecr;
                if (named("prog2a")) {
                    L.pgposv[gs] = o.hecr;
                    scales::echelley(c.ymin, c.ymax, o.pve);
                }
            }
        } else if (r.letter == 'b') {
            if (named("prog2b")) L.linperpix = model::plotarea().plotlines / o.hecr;
            o.pve = o.hecr / model::plotarea().plotlines + u;
            if (axeson()) {
                // Rounds to a whole number of units, then subtracts 3. With unit 16, hecr 300 and
                // plotlines 20, pve is 15 + 16 = 31, 31 / 16 rounds to 2, and 2 * 16 - 3 = 29.
                o.pve = float(rt::CInt(o.pve / u)) * u - 3;
                if (picture()) scales::echelley(c.ymin, c.ymax, o.pve);
                L.pgposv[gs] = o.pve;
            } else {
                L.pgposv[gs] = o.pve;
                if (named("prog1b")) scales::echelley(c.ymin, c.ymax, o.pve);
            }
        } else {
            zeroline(graph);
        }
        L.posvsave = o.pve;
        if (!earlygate && !xfits(r.digit)) gated = true;
        // Across zero only while x still spans it.
        if (r.digit == 3 && (c.xmin >= 0 || c.xmax <= 0)) gated = true;
    }
    void yaxis() {
        auto& o = output::state();
        auto& L = state();
        if (r.digit == 3) {
            L.yaxtop = axis3top(r.letter);
            L.axekind = QStringLiteral("y");
            axis3x(graph);
            return;
        }
        const bool topneg = yrangeb();
        L.yaxtop = (named("prog2c") || topneg) ? 24 : 17;
        if (!named("prog1a") && !named("prog2a")) L.yaxtop *= o.vscale;
        // prog2a and prog2b leave yaxover as it was; frame ends their axis with yaxtop and
        // bottom2b instead.
        if (!named("prog2a") && !named("prog2b")) {
            L.yaxover = (yrangea() || yrangeb()) ? 16 : 32;
            if (!named("prog1a")) L.yaxover *= o.vscale;
        }
        L.axekind = QStringLiteral("y");
        yaxispos(r.digit, r.letter, graph);
    }

    // Lays the filled boxes and the bands first and the y axis last, because what is drawn later
    // covers what is there. It runs only with first 1, while printeraxis has no such test.
    void frame() {
        if (!axeson() || first != 1) return;
        if (r.digit == 3) {
            frame3(r, graph, state().yaxtop);
            return;
        }
        auto& o = output::state();
        const auto& c = core::state();
        auto& L = state();
        auto& s = scales::state();
        const float M = float(i16(model::plotarea().margcols * 8)) * o.labf / o.labd;
        const int32_t box = picture() && !(threed() && named("prog1a")) ? pink : lightgrey;
        const QString bf = QStringLiteral("BF");
        if (d1()) {
            output::drz_line(191, graph, L.posh, 0, -L.posh, named("prog1a") ? o.pve : c.screenh, 0, 1, box,
                             bf);
        } else {
            output::drz_line(191, graph, L.posh, 0, float(c.scrwidth) - L.posh, c.screenh, 0, 1, box, bf);
        }
        framebands(graph);
        if (d1())
            output::drz_line(191, graph, o.plotwidth, 0, c.screenw, c.screenh, 0, 1, box, bf);
        else
            output::drz_line(191, graph, 0, 0, M + 1, c.screenh, 0, 1, box, bf);
        if (threed()) {
            float x1 = L.posh, y1 = o.margey, y2 = o.pve;
            if (named("prog1b")) y1 = L.yaxtop, y2 = o.hecr + L.yaxover;
            if (named("prog2a")) y2 = o.hecr + L.yaxtop;
            if (named("prog2b")) y1 = L.yaxtop, y2 = o.hecr + L.bottom2b;
            if (named("prog1c")) {
                output::drz_line(191, graph, 0, o.margey, o.plotwidth, -o.margey, 0, 1, box, bf);
                y2 = model::plotarea().plotlines * unit() + o.margey;
            }
            if (named("prog2c")) {
                output::drz_line(191, graph, 0, o.margey, M + o.plotwidth, -o.margey, 0, 1, box, bf);
                y1 = L.yaxtop, y2 = o.hecr + o.margey;
            }
            scales::axe3d(graph, x1, y1, x1, y2, scales::bandangle, 10, scales::black);
            return;
        }
        if (picture()) {
            s.axiscolor = blue;
            output::drz_line(191, graph, L.posh, 5, L.posh, o.hecr - 5, 0, 0, s.axiscolor, QString());
            return;
        }
        s.axiscolor = 0;
        // The general ends are set first and then replaced by name. With margey 20, hecr 300 and
        // yaxover 32, prog1a runs from 20 to 332.
        float y1 = L.yaxtop, y2 = o.hecr + L.yaxover;
        if (r.letter == 'a') y1 = o.margey;
        if (named("prog2a")) y2 = o.hecr + L.yaxtop;
        if (named("prog2b")) y2 = o.hecr + L.bottom2b;
        output::drz_line(191, graph, L.posh, y1, L.posh, y2, 0, 0, s.axiscolor, QString());
    }

    void printeraxis() {
        if (!printeron() || !axeson()) return;
        if (r.digit == 3) {
            printeraxis3(r, state().yaxtop, outflag);
            return;
        }
        auto& o = output::state();
        const auto& c = core::state();
        auto& L = state();
        const float x = o.prnposh;
        float y2 = 0;
        QString label = QLatin1String(r.name);
        if (named("prog1a"))
            y2 = o.pve, label = QStringLiteral("prog1a-axe Oy");
        else if (named("prog1b"))
            y2 = o.hecr + L.yaxover;
        else if (r.letter == 'c')
            y2 = float(mindbl(threed() ? o.hecr + o.margey : o.hecr + L.yaxover, 0.95 * c.scrheight));
        else
            y2 = o.hecr + L.yaxtop;
        const auto penw = int16_t(rt::CInt(output::state().prnaxeswidth));
        if (threed()) {
            // With depth on, prog1c alone sets the pen width for its axis. The width goes back to
            // 1 afterwards so that later printer lines don't inherit it.
            if (named("prog1c")) output::prz_drawwidth(penw);
            scales::line3pe(x, L.yaxtop, x, y2, scales::bandangle, 10, scales::black, outflag);
            if (named("prog1c")) output::prz_drawwidth(1);
            return;
        }
        output::prz_drawwidth(penw);
        int32_t none = -1;
        output::prz_line(x, L.yaxtop, x, y2, 0, 0, none, QString(), label);
        output::prz_drawwidth(1);
    }

    void xline() {
        if (!axeson()) {
            gated = true; // no axes: straight to the x-axis stretch
            return;
        }
        if (d1())
            scales::prefix1(graph, first, outflag);
        else if (r.digit == 2)
            scales::prefix2(graph, state().yaxtop, first, outflag);
        else
            scales::prefix3(graph, first, outflag);
    }

    void ratios() {
        auto& o = output::state();
        if (!named("prog1b") && !named("prog2b")) state().linperpix = model::plotarea().plotlines / o.hecr;
        // yaxispos leaves pgposh alone for this layout when axes are on, so the slot gets its
        // position here.
        if (named("prog1b")) o.pgposh[core::graphslot(graph)] = state().posh;
        const auto& c = core::state();
        auto& s = scales::state();
        // If yrangea or yrangeb holds, the limit comes from the height: (300 - 20) / 2.8 = 100,
        // plus the size of epsilon. Otherwise it is the larger magnitude of ymin and ymax: -50 and
        // 30 give 50.
        if (!spans())
            s.ylabmax = (o.hecr - o.margey) / o.pgey[core::graphslot(graph)] + std::fabs(s.epsilon);
        else
            s.ylabmax =
                std::fabs(float(c.ymax)) > std::fabs(float(c.ymin)) ? std::fabs(c.ymax) : std::fabs(c.ymin);
    }

    void ygrads() {
        if (r.digit == 3)
            ygrad3(r, graph, first, outflag);
        else
            ygraduations(graph, first, outflag);
    }
};

} // namespace

// Places the y axis of the digit 1 and 2 layouts: posh for the screen, prnposh for the printer and
// pgposh for the slot. Digit 2 also relies on colperpix being set beforehand.
void yaxispos(int digit, char letter, int16_t graph) {
    auto& o = output::state();
    auto& L = state();
    const auto& a = model::plotarea();
    const int16_t gs = core::graphslot(graph);
    if (!axeson()) {
        const bool right = digit == 2 && letter != 'c';
        L.posh = o.prnposh = o.pgposh[gs] = right ? o.plotwidth : 0;
        return;
    }
    const int16_t sig = scales::revsigab(scales::state().ysigcode);
    // Room for the labels: sig 4 gives (4 + 2) * 8 = 48, and with labf 12 and labd 8 it becomes
    // 72, so a digit 1 axis stands at 72 + 12 = 84.
    const float A = float(i16((sig + 2) * 8)) * o.labf / o.labd;
    const float P = float(i16((sig + L.prnlabpad) * 8)) * scales::state().pfontsize / o.prnlabd;
    if (digit == 1) {
        L.posh = A + 12;
        if (picture() && letter != 'c') scales::echellex(L.posh);
        o.prnposh = P + 5;
        if (letter != 'b') o.pgposh[gs] = L.posh;
        if (picture() && letter == 'c') scales::echellex(L.posh);
        return;
    }
    const float M = float(i16(a.margcols * 8)) * o.labf / o.labd;
    const float Mp = float(i16(a.margcols * 8)) * scales::state().pfontsize / o.prnlabd;
    L.posh = (o.plotwidth - 5) - A - 12 + M;
    o.prnposh = (o.plotwidth - 5) - P + Mp - (letter == 'c' ? 24 : 0);
    if (picture() && letter == 'a') scales::echellex(L.posh);
    // Moves a position right one unit at a time until it lies past the middle of its column. With
    // colperpix 0.125, 600 gives 75.0 and 604 gives 75.5, which is not enough, so it stops at 605
    // with 75.625.
    auto snap = [&](float& v) {
        for (;;) {
            const float t = v * L.colperpix;
            if (float(t - std::floor(t)) > 0.5f) break;
            v += 1;
        }
    };
    snap(L.posh);
    if (picture() && letter != 'a') scales::echellex(L.posh);
    o.pgposh[gs] = L.posh;
    snap(o.prnposh);
}

void zeroline(int16_t graph) {
    auto& o = output::state();
    const auto& c = core::state();
    const int16_t gs = core::graphslot(graph);
    if (picture()) {
        // The share of the height above zero: ymax 150 and ymin -50 give 150 / 200 = 0.75, so a
        // scrheight of 400 with equal vscale and vscale0 puts the axis at 300.
        const float r = divs(std::fabs(float(c.ymax)), std::fabs(sums(float(c.ymin), -float(c.ymax))));
        o.pve = float(rt::CInt(float(c.scrheight) * o.vscale / o.vscale0 * r));
    } else {
        const float u = unit();
        const double ey = o.pgey[gs];
        const float s = c.yminneg ? float(o.hecr - c.ymin * ey) : float(o.hecr + c.ymin * ey);
        const float q = s / u;
        const float lo = std::floor(q), hi = lo + 1;
        // Picks the nearest whole unit, a tie going to the lower one. With vscale 1, s = 300 gives
        // q = 18.75, so n is 19 and pve is 304 - 3 + 16 = 317. An n above 2047 overflows in i16.
        const float n = float(hi - q) >= float(q - lo) ? lo : hi;
        o.pve = float(i16(int(n) * 16)) * o.vscale - 3 + u;
    }
    state().pgposv[gs] = o.pve;
}

namespace {

// One pass of the procedure, from its first step to the end of the graph;
// false when the user abandoned it at the error question.
bool onepass(const LayoutRec& rec, EndRun& end) {
    Run run{rec, end.graph, end.first, end.outflag};
    // Tests the flags when a step runs and not when the list is built, since setup, xaxispos and
    // xline set them during the pass.
    auto gate = [&run](auto f) {
        return [&run, f] {
            if (!run.gated && !run.toend && !run.tocomments) (run.*f)();
        };
    };
    // The steps hold references to run and end, so the list must not outlive this call.
    std::vector<rt::Step> steps = {
        [&] { run.start(); },
        [&] { run.setup(); },
        gate(&Run::xaxispos),
        gate(&Run::yaxis),
        [&] {
            // Comes before the frame, so bands, axes and graduations lie over the background
            // picture.
            if (!run.gated && !run.toend && !run.tocomments && is(output::state().optbackpic, "O"))
                output::backpic1(end.graph, end.outflag != 0);
        },
        gate(&Run::frame),
        gate(&Run::printeraxis),
        gate(&Run::xline),
        gate(&Run::ratios),
        gate(&Run::ygrads),
        [&] {
            // A code that no longer fits comes here too.
            if (run.toend || run.tocomments) return;
            if (run.r.digit == 3)
                xpart3(run.r, end.graph, end.first, end.outflag);
            else
                xstretch(run.r, end.graph, end.first, end.outflag);
        },
        [&] {
            // The end steps read end, not run, so the flags have to be copied before the first of
            // them.
            end.tocomments = run.tocomments;
            end.toend = run.toend;
        },
    };
    for (rt::Step& s : endsteps(end)) steps.push_back(std::move(s));
    return runpass(steps);
}

} // namespace

void runlayout(const char* code, int16_t graph, int16_t first, int16_t outflag) {
    const LayoutRec* rec = layoutrec(QLatin1String(code));
    if (!rec) return;
    // A graph number without a slot has nothing to draw into, whatever the
    // answer to the question.
    if (graph < 0 || graph > 16) {
        // start has not run yet, and layouterror reads procname to lay out its text, so the name
        // is set here.
        core::state().procname = QLatin1String(rec->name);
        layouterror(rt::Error(rt::errSubscript));
        return;
    }
    // The end of a graph asks for the same graph again after the plot
    // options, for each further copy and for the weighted pass.
    // The graph number is the caller's current graph: a zoom or a weighted
    // pass that opened the next slot is drawn there, not over the last one.
    const bool current = graph == core::state().curgraph;
    for (;;) {
        // Each pass needs a new EndRun, otherwise leave or restart from the last one would steer
        // the next. first is passed on unchanged, so a pass that draws again with first 1 also
        // clears again.
        EndRun end;
        end.graph = graph, end.first = first, end.outflag = outflag;
        if (!onepass(*rec, end) || !end.restart) return;
        // Keeps the old number when curgraph lies outside 0 to 16, since the slot test above is
        // not repeated.
        if (current && core::state().curgraph >= 0 && core::state().curgraph <= 16)
            graph = core::state().curgraph;
    }
}

void prog1a(int16_t g, int16_t f, int16_t o, int16_t) {
    runlayout("prog1a", g, f, o);
}
void prog1b(int16_t g, int16_t f, int16_t o, int16_t) {
    runlayout("prog1b", g, f, o);
}
void prog1c(int16_t g, int16_t f, int16_t o, int16_t) {
    runlayout("prog1c", g, f, o);
}
void prog2a(int16_t g, int16_t f, int16_t o, int16_t) {
    runlayout("prog2a", g, f, o);
}
void prog2b(int16_t g, int16_t f, int16_t o, int16_t) {
    runlayout("prog2b", g, f, o);
}
void prog2c(int16_t g, int16_t f, int16_t o, int16_t) {
    runlayout("prog2c", g, f, o);
}

// Digit 3 sends the steps to axis3x, frame3, printeraxis3, prefix3, ygrad3 and xpart3.
void prog3a(int16_t g, int16_t f, int16_t o, int16_t) {
    runlayout("prog3a", g, f, o);
}
void prog3b(int16_t g, int16_t f, int16_t o, int16_t) {
    runlayout("prog3b", g, f, o);
}
void prog3c(int16_t g, int16_t f, int16_t o, int16_t) {
    runlayout("prog3c", g, f, o);
}

} // namespace layouts
