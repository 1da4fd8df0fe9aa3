/*
 * Draws a polar graph on the screen and the printer as a run of steps. Polar holds the steps,
 * onepass queues them ahead of the shared end steps, and prog4d repeats the pass while the end
 * asks for a restart. Once a step sets leave, toend or tocomments in EndRun, the drawing steps
 * after it return at once. The sector count, centre and ray angles travel through the layout
 * state, so sectors and centre must run before the frame, the printer side and the curves.
 * polarvalues and polarvaluesp write the circle values again by themselves.
 */
#include "zelmcurvano/layouts/polarlayout.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/layouts/curvesteps.h"
#include "zelmcurvano/layouts/endplot.h"
#include "zelmcurvano/layouts/layoutcode.h"
#include "zelmcurvano/layouts/polar.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/pens.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/scales/echelles.h"
#include "zelmcurvano/scales/numformat.h"
#include "zelmcurvano/scales/polarfmt.h"
#include "zelmcurvano/scales/semilog.h"
#include "zelmcurvano/scales/state.h"

#include <cmath>

namespace layouts {
namespace {

// Colours hold blue in the high byte and red in the low one, so 0x0000FF is red.
constexpr int32_t lightgreen = 0x00FF00, lightred = 0x0000FF, darkblue = 0x800000, lightgrey = 0xC0C0C0;
constexpr int32_t cream = 0xDDFFFF; // second fill colour, only stored
// Equals 3 * 3.1415 / 2, the entry polangles stores for two and three sectors. It is compared with
// a tolerance of 0.1, so a ray that is only nearly vertical counts as well: ray 19 of 25, at
// 4.775, does.
constexpr float down = 4.71225f;    // the ray pointing straight down

// The value of the circle of radius r, under its centre's right, on the
// screen and on the page.
void circlevalue(int16_t g, float cx, float cy, float r, double ey) {
    auto& s = scales::state();
    // Turns a radius back into a data value: r 100 with ey 2 is 50, and with ylabexp 1 it is
    // written as 5. It must be set before labgrady, which is handed only the graph.
    s.ygradval = r / ey * std::pow(10.0, -s.ylabexp);
    output::drz_currentx(191, g, cx, 0, 0);
    output::drz_currenty(191, g, cy + r, 0, 0);
    output::drz_forecolor(191, g, lightred);
    scales::labgrady(g);
}

// Here r stays in screen units for the value, and only the position on the page is multiplied by
// ratio; scaling r first would inflate the printed number.
void circlevaluep(float r, float ratio, int16_t outflag) {
    const auto& cs = layouts::state();
    auto& s = scales::state();
    s.ygradval = r / output::state().ey * std::pow(10.0, -s.ylabexp);
    output::prz_forecolor(lightred);
    output::prz_currentx(cs.prnpolcx, 0, 0);
    output::prz_currenty(cs.prnpolcy + ratio * r, 0, 0);
    scales::labgradyp(outflag);
}

using rt::is;
// True during a repaint: the scales, the clearing and the grey bands are skipped, the circles and
// rays are drawn again, and curves leaves the run before the last lines.
bool frameonly() {
    return is(output::state().repaintflag, "o");
}

// The state of one pass. end is a reference, so the flags set here are the ones the end steps see.
struct Polar {
    int16_t g, first, outflag;
    EndRun& end;
    bool inhibit = false;
    bool off() const { return end.leave || end.toend || end.tocomments; }

    void start() {
        auto& c = core::state();
        c.modid = QStringLiteral("trelvan");
        c.procname = c.subprocname = QStringLiteral("prog4d");
        state().pglayout[size_t(g)] = c.procname;
        inhibit = state().inhibit = output::prz_inhibit(outflag != 0);
        layoutpars();
    }

    // Sets toend or tocomments when there is no graph body to draw, which turns the later drawing
    // steps off. A radius of 0 only brings a warning, and the pass goes on.
    void scalestep() {
        if (frameonly()) return;
        const auto& o = output::state();
        if (o.goonanswer == 1) {
            end.toend = true;
            return;
        }
        scales::calechelles(g);
        if (!is(output::state().drawbody, "o")) {
            end.tocomments = true;
            return;
        }
        if (model::plotarea().polradius == 0) {
            // A copy, so that g keeps its value whatever the call does with its argument.
            int16_t gg = g;
            scales::outlierwarn(gg);
        }
        scales::state().ylabmax = core::state().ymax;
        scales::semilogy();
    }

    void axisrow() {
        if (off() || frameonly()) return;
        auto& o = output::state();
        // Rounds down to a multiple of 16, which puts the row more than 16 and at most 32 units
        // below hecr: 405 gives 437 / 16 = 27.3, so 27 * 16 = 432.
        o.pve = 16 * std::floor((o.hecr + 32) / 16);
        state().pgposv[size_t(g)] = o.pve;
    }

    // When neither holds, the frame already on the surface stays, while sectors and centre still
    // refresh the tables.
    bool screen() const { return first == 1 || frameonly(); }

    void clear() {
        if (off() || frameonly() || first != 1) return;
        output::drz_autoredraw(191, g, -1);
        surfbackcolor(g);
        output::drz_cls(191, g);
    }

    void bands() {
        if (off() || !screen() || frameonly()) return;
        const auto& o = output::state();
        const auto& c = core::state();
        const QString bf = QStringLiteral("BF");
        // The end point is an offset from the start: with pve 432 and a height of 480 the band is
        // 48 high and ends at the bottom edge. The band at the top starts at margey / 2 and runs
        // upwards, hence its minus sign.
        output::drz_line(191, g, 0, o.pve, o.plotwidth, float(c.scrheight) - o.pve, 0, 1, lightgrey, bf);
        output::drz_line(191, g, 0, o.margey / 2, o.plotwidth, -o.margey / 2, 0, 1, lightgrey, bf);
        output::drz_line(191, g, o.plotwidth, 0, c.screenw, c.screenh, 0, 1, lightgrey, bf);
    }

    // The sector count and the names, on every drawing, so that the rays the
    // curves and the printer side read are this graph's.
    void sectors() {
        if (off()) return;
        if (screen()) output::drz_scalemode(191, g, 3);
        const double x = core::state().xmax;
        // The limit keeps CInt within 16 bits; an infinite, undefined or huge xmax becomes 0 and
        // is refused by the range test below.
        const int16_t n = std::isfinite(x) && std::fabs(x) < 32767 ? rt::CInt(x) : 0;
        state().pgnbsect[size_t(g)] = n;
        if (n < 2 || n > 25) {
            // Shown on the first display only; the graph is abandoned, so
            // its later repaints and redraws stay silent.
            if (first == 1 && !frameonly() && !output::state().redrawing) scales::anomplot();
            end.leave = true;
            return;
        }
        auto& names = scales::state().pgcateg;
        // Entry 0 marks names already loaded for this graph, so later drawings don't read them
        // again.
        if (!names[0][size_t(g)].isEmpty()) return;
        try {
            for (int16_t i = 1; i <= n; ++i)
                names[size_t(i)][size_t(g)] = core::getf4(i, i == 1 || i == n ? 0 : 1);
        } catch (const rt::Error& e) {
            // Only this error is taken as missing names, and the graph is then drawn without them;
            // any other error goes on to the caller.
            if (e.number() != rt::errBadFileNameOrNumber) throw;
            auto& s = scales::state();
            // The flag is set only when the message is really shown, so a notice suppressed by
            // noticeoff can still appear later.
            if (!s.catnoticed && messages::state().noticeoff == 0) {
                s.catnoticed = true;
                core::showmsg(0, core::msg(1502), 16, core::msg(98));
            }
            for (int16_t i = 1; i <= n; ++i) names[size_t(i)][size_t(g)].clear();
            return; // the marker stays empty: the names are tried again next time
        }
        // Set only after all n names are read, so a failure halfway never passes for a complete
        // set.
        names[0][size_t(g)] = QStringLiteral("1");
    }

    void centre() {
        if (off()) return;
        const auto& o = output::state();
        auto& L = state();
        L.pgpolcentre[size_t(g)][1] = o.plotwidth / 2;
        // Half of hecr plus a small allowance, which is lower with more than 20 plot lines: hecr
        // 400 then gives (400 + 10) / 2 = 205.
        L.pgpolcentre[size_t(g)][2] = (o.hecr + (model::plotarea().plotlines > 20 ? 10 : 25)) / 2;
        // All graphs share one angle table, so each pass refills it for its own sector count.
        polangles(L.pgnbsect[size_t(g)]);
    }

    void frame() {
        if (off() || !screen()) return;
        const auto& o = output::state();
        const auto& c = core::state();
        const auto& L = state();
        const float cx = L.pgpolcentre[size_t(g)][1], cy = L.pgpolcentre[size_t(g)][2];
        const float R = model::plotarea().polradius;
        const int16_t n = L.pgnbsect[size_t(g)];
        output::prochangecol(g, 0, QStringLiteral("form"), 0, 0, cream);
        output::drz_circle(191, g, cx, cy, R, lightgreen, 0, 0, 1, 0);
        output::prochangecol(g, 0, QStringLiteral("form"), 1, lightred, cream);
        output::drz_pset(191, g, cx, cy, 0, 0, lightred);
        for (int16_t k = 1; k <= n; ++k) {
            const float a = L.tabangles[size_t(k)];
            // The sine is negated because screen y grows downwards.
            output::drz_line(191, g, cx, cy, R * std::cos(a), -R * std::sin(a), 0, 1, darkblue, QString());
            // Moves the name up from the end of its ray, by 10 on a screen 480 high, for rays
            // before the halfway count and always for the first two. With 8 sectors these are rays
            // 1 to 3.
            if (n / 2.0 > k || k <= 2) output::drz_currenty(191, g, -float(c.scrheight) / 480 * 10, 1, 0);
            if (std::fabs(a - down) < 0.1f) output::drz_currentx(191, g, -float(c.scrwidth) / 640 * 30, 1, 0);
            output::drz_fontbold(191, g, -1);
            output::drz_fontunderline(191, g, -1);
            output::drz_forecolor(191, g, darkblue);
            output::drz_print(191, g, rt::RTrim(scales::state().pgcateg[size_t(k)][size_t(g)]), 0, 0);
        }
        output::drz_fontunderline(191, g, 0);
        const double ey = o.pgey[size_t(g)];
        // Five circles, from the rim inwards in fifths: R 200 gives 200, 160, 120, 80 and 40. The
        // centre gets no value.
        for (int i = 0; i <= 4; ++i) {
            const float r = R - (R / 5) * float(i);
            output::prochangecol(g, 0, QStringLiteral("form"), 1, 0, cream);
            output::drz_circle(191, g, cx, cy, r, lightgreen, 0, 0, 1, 0);
            circlevalue(g, cx, cy, r, ey);
        }
        output::drz_fontunderline(191, g, 0);
        output::drz_forecolor(191, g, 1);
    }

    void printer() {
        if (off() || output::calcoutmode(inhibit) <= 0) return;
        prog4dp(outflag);
    }

    void curves() {
        if (off()) return;
        if (is(output::state().drawbody, "o")) {
            layouts::waitopen(g);
            layouts::courbes(g, first, outflag);
        }
        // A repaint ends here, after the curves; the last lines and the comments belong to a full
        // drawing.
        if (frameonly()) {
            end.leave = true;
            return;
        }
        output::drz_autoredraw(191, g, -1);
        layouts::lastlin(g, first, outflag);
        if (!is(output::state().repaintflag, "o")) layouts::lastlinp(model::plotarea().plotlines, outflag);
        // The comment lines and the end of the graph follow as in every layout.
        end.tocomments = true;
    }
};

bool onepass(EndRun& end) {
    Polar p{end.graph, end.first, end.outflag, end};
    // The steps hold p and end by reference, so they must all run before this function returns.
    std::vector<rt::Step> steps = {
        [&] { p.start(); },   [&] { p.scalestep(); }, [&] { p.axisrow(); }, [&] { p.clear(); },
        [&] { p.bands(); },   [&] { p.sectors(); },   [&] { p.centre(); },  [&] { p.frame(); },
        [&] { p.printer(); }, [&] { p.curves(); },
    };
    for (rt::Step& s : endsteps(end)) steps.push_back(std::move(s));
    return runpass(steps);
}

} // namespace

void prog4dp(int16_t outflag) {
    auto& o = output::state();
    const auto& c = core::state();
    const auto& a = model::plotarea();
    auto& cs = layouts::state();
    const auto& L = state();
    // The graph is curgraph and not an argument, while the angles come from the shared table, so
    // sectors and centre must have run last for this same graph.
    const int16_t g = c.curgraph;
    if (g < 0 || g > 16) rt::raise(rt::errSubscript);
    output::prz_scalemode(0, 3);
    output::prz_forecolor(lightred);
    output::prz_fontunderline(0);
    output::prz_fillstyle(1, 0);
    const float cols = a.graphcols > 0 ? a.graphcols : 80;
    constexpr float lines = 25; // the text grid is 25 lines high
    // Centres the diagram in the page width left after the margin columns: 800 wide with 80
    // columns and a margin of 10 gives (800 - 100) / 2 = 350.
    cs.prnpolcx = (o.pagew - (o.pagew / cols) * a.margcols) / 2;
    cs.prnpolcy = (o.pageh - 50 * o.prnratioy - (o.pageh / lines) * a.marglines) / 2;
    const float ratio = prnpolratio();
    const float R = a.polradius;
    auto& s = scales::state();
    // Noted before the values are written, so that polarvaluesp can return to this size later.
    state().polarvaluesize = output::prz_getfontsize();
    for (int i = 0; i <= 4; ++i) {
        const float r = R - (R / 5) * float(i);
        output::prz_circle(cs.prnpolcx, cs.prnpolcy, ratio * r, lightgreen, 0, 0, 1, 0);
        circlevaluep(r, ratio, outflag);
    }
    output::prz_fontbold(-1);
    output::prz_fontunderline(-1);
    output::prz_forecolor(darkblue);
    const int16_t n = L.pgnbsect[size_t(g)];
    const float Rp = R * ratio;
    // The second test stops at the end of the table if it is shorter than the stored sector count.
    for (int16_t k = 1; k <= n && size_t(k) < L.tabangles.size(); ++k) {
        const float ak = L.tabangles[size_t(k)];
        int32_t fore = -1;
        output::prz_line(cs.prnpolcx, cs.prnpolcy, Rp * std::cos(ak), -Rp * std::sin(ak), 0, 1, fore,
                         QString(), QStringLiteral("prog4dp"));
        // The same shift as on the screen, but worked out as an absolute position: 10 screen units
        // at a prnratioy of 6 move the name up by 60.
        if (n / 2.0 > k || k <= 2)
            output::prz_currenty(float(rt::CInt(output::prz_getcurrenty(o.prnoutmode))) -
                                     float(c.scrheight) / 480 * 10 * o.prnratioy,
                                 0, 0);
        if (std::fabs(ak - down) < 0.1f)
            output::prz_currentx(float(rt::CInt(output::prz_getcurrentx(o.prnoutmode))) -
                                     float(c.scrwidth) / 640 * 30 * o.prnratiox,
                                 0, 0);
        output::prz_print(rt::RTrim(s.pgcateg[size_t(k)][size_t(g)]), 0);
    }
    output::prz_fontunderline(0);
    output::prz_forecolor(0);
    // From here on the page is measured in screen units; the printer routines here therefore start
    // by setting the scale mode again.
    output::prz_scalewidth(0, float(o.gscrw));
    output::prz_scaleheight(0, float(o.gscrh));
}

// Relies on the centre and pgey stored by an earlier drawing of this graph.
void polarvalues(int16_t graph) {
    if (graph < 0 || graph > 16) return;
    const auto& o = output::state();
    const auto& L = state();
    const size_t g = size_t(graph);
    const float cx = L.pgpolcentre[g][1], cy = L.pgpolcentre[g][2];
    const float R = model::plotarea().polradius;
    const double ey = o.pgey[g];
    // A zero ey would divide by zero in circlevalue, and without a radius there are no circles to
    // label.
    if (R <= 0 || ey == 0) return;
    output::drz_scalemode(191, graph, 3);
    output::drz_fontbold(191, graph, -1);
    output::drz_fontunderline(191, graph, 0);
    for (int i = 0; i <= 4; ++i) circlevalue(graph, cx, cy, R - (R / 5) * float(i), ey);
    output::drz_forecolor(191, graph, 1);
}

// Needs the page centre that prog4dp left in prnpolcx and prnpolcy.
void polarvaluesp(int16_t outflag) {
    const auto& o = output::state();
    const float R = model::plotarea().polradius;
    if (R <= 0 || o.ey == 0) return;
    // In the font of the frame's values, and back to the names' bold font.
    output::prz_scalemode(0, 3);
    const float size = output::prz_getfontsize();
    // Without a noted size the current font size stays.
    if (state().polarvaluesize > 0) output::prz_fontsize(state().polarvaluesize);
    output::prz_fontbold(0);
    output::prz_fontunderline(0);
    const float ratio = prnpolratio();
    for (int i = 0; i <= 4; ++i) circlevaluep(R - (R / 5) * float(i), ratio, outflag);
    output::prz_fontsize(size);
    output::prz_fontbold(-1);
    output::prz_forecolor(0);
    output::prz_scalewidth(0, float(o.gscrw));
    output::prz_scaleheight(0, float(o.gscrh));
}

void prog4d(int16_t graph, int16_t first, int16_t outflag, int16_t) {
    if (graph < 0 || graph > 16) {
        core::state().procname = QStringLiteral("prog4d");
        layouterror(rt::Error(rt::errSubscript));
        return;
    }
    // The end of a graph asks for it again after the options, for each
    // further copy and for the weighted pass.
    for (;;) {
        // A fresh EndRun for each pass; a leave or toend flag kept from the last one would switch
        // off the steps of the next.
        EndRun end;
        end.graph = graph, end.first = first, end.outflag = outflag;
        if (!onepass(end) || !end.restart) return;
    }
}

} // namespace layouts
