/*
 * Draws one on-screen histogram bar per call, as a thin line or a filled bar, from the current
 * point's screen coordinates. histoh2 and histov2 follow the same path: find the base and cross
 * position, adjust both for stacking, then hand a fill code and signed step to hbar or hbarrev.
 * They read shared curve, layout and option state, so the point arrays, curve colour and axis
 * positions must be set beforehand.
 */
#include "zelmcurvano/curves/hatch.h"

#include "runtime/errors.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/bars.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"

namespace curves {

int16_t barfill(const QString& name) {
    // The match is exact and case-sensitive: "Solid" gives 0.
    if (name == QLatin1String("solid") || name == QLatin1String("plein")) return 1;
    if (name == QLatin1String("longitudinal lines") || name == QLatin1String("hachures longitudinales"))
        return 2;
    if (name == QLatin1String("lateral side lines") || name == QString::fromUtf8("hachures latérales"))
        return 3;
    return 0;
}

int16_t barspacing(int16_t thick) {
    return thick <= 15 ? 2 : 4;
}

bool inlinewithfirst(float own, float first) {
    // With first = 200 the margin is 20: 215 and 220 are in line, 225 is not.
    return !(float(0.1f * first) < float(own - first));
}

namespace {

// The filler's step: 1 solid, the line spacing, or 3 towards the bar's end.
int16_t fillstep(int16_t fill, float length) {
    switch (fill) {
    case 1: return 1;
    case 2: return barspacing(model::options().linethick);
    // The sign follows the bar's direction, so a bar from 40 to 20 steps by -3; a zero length also
    // gives -3.
    case 3: return length > 0 ? 3 : -3;
    default: return 0;
    }
}

} // namespace

void histoh2(int16_t curve, int16_t page, int32_t offset) {
    auto& pts = state().ptscr;
    const int32_t k = model::pointindex(offset, page);
    const float posh = layouts::state().posh;
    // A previous curve without a bar at this point ends on the axis.
    if (curve > 1) {
        auto& prev = pointpos(pts, int16_t(curve - 1), k);
        // This writes to the shared point array, so the change outlasts the call. It must come
        // before the stacked base is read below, or that bar would start at 0.
        if (prev[0] == 0) prev[0] = posh;
    }
    const auto& q = pointpos(pts, curve, k);
    float base = posh, bary = q[1];
    if (stackedbar(curve)) {
        base = pointpos(pts, int16_t(curve - 1), k)[0];
        const float first = pointpos(pts, 1, k)[1];
        if (inlinewithfirst(q[1], first)) bary = first;
    }
    const int32_t colour = state().curvecolor;
    const auto& g = model::options();
    // Tested before the pattern, so a thin line is drawn even for names barfill maps to 0. It
    // keeps the point's own y, not the aligned bary.
    if (g.optbarline == QLatin1String("O")) {
        output::drz_line(191, core::state().curgraph, base, q[1], q[0], q[1], 0, 0, colour, QString());
        return;
    }
    const int16_t fill = barfill(g.hatchname);
    if (fill == 0) return;
    hbar(fill, fillstep(fill, q[0] - base), bary, base, colour);
}

void histov2(int16_t curve, int16_t page, int32_t offset) {
    auto& pts = state().ptscr;
    const int32_t k = model::pointindex(offset, page);
    const auto& q = pointpos(pts, curve, k);
    const int16_t gr = core::state().curgraph;
    // Must precede the pgposv lookup, which gr indexes.
    if (gr < 0 || gr > 16) rt::raise(rt::errSubscript);
    float base = layouts::state().pgposv[size_t(gr)], barx = q[0];
    if (stackedbar(curve)) {
        // Only a stacked histogram has stacked bases to look up.
        base = stackbase(curve);
        // Only categories line up with the first curve; numeric x stay put.
        if (model::dataset().varnonum == QLatin1String("O")) {
            const float first = pointpos(pts, 1, k)[0];
            if (inlinewithfirst(q[0], first)) barx = first;
        }
    }
    const int32_t colour = state().curvecolor;
    const auto& g = model::options();
    if (g.optbarline == QLatin1String("O")) {
        output::drz_line(191, gr, q[0], base, q[0], q[1], 0, 0, colour, QString());
        return;
    }
    const int16_t fill = barfill(g.hatchname);
    if (fill == 0) return;
    // Height is measured from the final base, so stacking can change the step's sign.
    hbarrev(fill, fillstep(fill, q[1] - base), base, barx, colour);
}

} // namespace curves
