#include "zelmcurvano/layouts/labelpos.h"

#include "runtime/vbmath.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/layouts/layoutcode.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/state.h"

namespace layouts {
namespace {

// The reference screen heights of the y label terms: 0 for 480 lines, 1 for
// 600, 2 for 768 and above, -1 for any other height (no term).
int refheight() {
    const int16_t h = core::state().scrheight;
    return h == 480 ? 0 : h == 600 ? 1 : h >= 768 ? 2 : -1;
}

// The x of an x label on either side (axis: posh or poshp).
float labx(const LayoutRec& r, float x, float axis, bool printer) {
    const auto& L = state();
    if (r.digit == 1) {
        if (printer) return axis + x;
        return axis + x + (r.letter == 'a' ? 1 : r.letter == 'b' ? 2 : 0);
    }
    if (r.digit == 2) return (L.colperpix * axis - x) * 8;
    const bool right = L.xlabside == QLatin1String("+");
    const float s3 = right ? 1 : -1, e3 = right ? (r.letter == 'a' ? 0 : 1) : -1;
    return ((float(core::state().scrwidth) / 640 - 1) * 10 * e3 + s3 * x + L.colperpix * axis) * 8;
}

// The y of an x label common to both sides: letters b and c.
float labybc(const LayoutRec& r, float m, float s) {
    const float h = 16 * output::state().vscale;
    if (r.letter == 'b') return h - m;
    return (state().linperpix * s + 0.5f) * h - m;
}

} // namespace

void poslabx(int16_t g, float x, float s) {
    const LayoutRec* r = layoutrec(core::state().procname);
    if (!r) return;
    const auto& o = output::state();
    const bool picture = o.fractimg == QLatin1String("O");
    const float m = float(rt::CInt((picture ? 6 : 3) * o.vscale));
    const float rows = float(model::plotarea().plotlines);
    const float cs = state().scrcharsize;
    if (r->letter != 'a') {
        output::drz_currenty(191, g, labybc(*r, m, s), 0, 2);
    } else if (r->digit == 1) {
        // Screens below 768 lines take the 480/600 row: left where the last
        // move put it at other heights (720 lines), the labels would stand
        // by the last y label instead of under the axis.
        const float lift = core::state().scrheight < 768 ? cs / 8 - 0.5f : cs / 8 + 1;
        output::drz_currenty(191, g, (rows + 2) * 16 * o.vscale - lift * 8 - m, 0, 2);
    } else {
        output::drz_currenty(191, g, (rows + (r->digit == 2 ? 1 : 1.5f)) * 16 * o.vscale, 0, 2);
    }
    output::drz_currentx(191, g, labx(*r, x, state().posh, false), 0, 2);
}

void poslabxp(float x, int16_t p, float s) {
    const LayoutRec* r = layoutrec(core::state().procname);
    if (!r) return;
    const auto& o = output::state();
    const bool picture = o.fractimg == QLatin1String("O");
    const float m = float(rt::CInt((picture ? 10 : 3) * o.vscale));
    const float y = r->letter == 'a' ? (float(model::plotarea().plotlines) + 2) * 16 * o.vscale - p - m
                                     : labybc(*r, m, s);
    output::prz_currenty(y, 0, 4);
    output::prz_currentx(labx(*r, x, o.prnposh, true), 0, 4);
}

void poslaby(int16_t g, float k, int16_t f, float ady) {
    const LayoutRec* r = layoutrec(core::state().procname);
    if (!r) return;
    const auto& o = output::state();
    const auto& L = state();
    static constexpr float r1s[] = {0, 4, 0, 3}, r2s[] = {0, 0, 4, 6}, r3s[] = {0, -8, -4, -2};
    const int b = refheight() + 1;
    const float h = 16 * o.vscale, gf = o.labf;
    const float base = (f + k + L.ylabrow) * h * L.yratio;
    float y = 0;
    if (r->letter == 'a')
        y = base - (gf / 8 - 1) * 10 + r1s[b] * o.vscale;
    else if (r->letter == 'b')
        y = base - (gf / 8 - 1) * 10 +
            (core::state().procname == QLatin1String("prog2b") ? 0 : r2s[b]) * o.vscale;
    else
        y = base + ady * h - (gf / 8 - 1.6f) * 10 + (gf != 0 ? 8 * r3s[b] / gf : 0);
    const float x = r->digit == 1 ? 8 : r->digit == 2 ? L.posh + 5 : (L.colperpix * L.posh + 1) * 8;
    output::drz_currenty(191, g, y, 0, 1);
    output::drz_currentx(191, g, x, 0, 1);
}

void ylabxp() {
    const LayoutRec* r = layoutrec(core::state().procname);
    if (!r) return;
    const float ph = output::state().prnposh;
    const float x = r->digit == 1 ? 8 : r->digit == 2 ? ph + 5 : (state().colperpix * ph + 1) * 8;
    output::prz_currentx(x, 0, 3);
}

void poslabyp(float k, int16_t f, int16_t p, float ady, int16_t outflag) {
    if (output::calcoutmode(output::prz_inhibit(outflag != 0)) <= 0) return;
    const LayoutRec* r = layoutrec(core::state().procname);
    if (r) {
        const auto& o = output::state();
        const auto& L = state();
        const bool portrait = o.prnportrait == QLatin1String("O");
        const float e = portrait ? 8 : 6;
        const float t = r->letter == 'a'   ? (portrait ? 2.0f : 1.5f)
                        : r->letter == 'c' ? (portrait ? 0 : 0.5f)
                                           : 0;
        const float ep = refheight() == 0 ? e : 0;
        const float h = 16 * o.vscale;
        // prog2b hands its rows the label offset 0 where prog1b hands -1 to
        // the same ticks; the screen makes up for it with its own term, but
        // on paper every label would stand by the tick one row below its own.
        const bool lowrow =
            core::state().procname == QLatin1String("prog2b") && o.fractimg != QLatin1String("O");
        const float base = (f - (lowrow ? 1 : 0) + k + L.ylabrow) * h * L.yratio;
        const int size = int(scales::state().pfontsize);
        // Per font size: factor of p, multiple of t (letters a, c), constant (letter b).
        struct Row {
            float pk, tk, bk;
        };
        static constexpr Row rows[] = {{1, 2, 2}, {1.5f, 4, 4}, {1.5f, 5, 5}, {1.5f, 6, 6}, {1.5f, 6, 8}};
        if (size >= 8 && size <= 12 && float(size) == scales::state().pfontsize) {
            const Row& w = rows[size - 8];
            float y = 0;
            if (r->letter == 'a')
                y = base + ep + w.pk * p - w.tk * t;
            else if (r->letter == 'b')
                y = base + e + w.pk * p - w.bk;
            else
                y = base + ady * h + w.pk * p - w.tk * t;
            output::prz_currenty(y, 0, 3);
        }
    }
    ylabxp();
}

} // namespace layouts
