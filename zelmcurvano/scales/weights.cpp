/*
 * Works out which weight applies to a point and builds the running totals of the cumulated curves,
 * from which the y scale of the current graph follows. cumulcourbes drives the rest: it picks the
 * weighting mode from the pass, walks the curves through pageidx and ponderpt, then scales to the
 * largest total. ponderpt and poidsat depend on state left by the caller: the current offset and
 * page, and a walk position that must be restarted at a curve's first point.
 */
#include "zelmcurvano/scales/weights.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/echelles.h"
#include "zelmcurvano/scales/state.h"

#include <algorithm>
#include <cmath>

namespace scales {

namespace {

// A curve without an entry weighs 1, which leaves its values as they are.
float initialweight(int16_t curve) {
    const auto& w = model::dataset().curveweight;
    return curve >= 0 && curve < int(w.size()) ? w[curve] : 1.0f;
}

} // namespace

// Callers pass a curve's points in increasing x, first on the first one.
float poidsat(int16_t curve, int16_t first, float x) {
    scales::State& s = scales::state();
    const auto& tabs = model::dataset().tabpoids;
    if (first) {
        s.wtbound = 1;
        s.wtlast = -1;
    }
    if (curve >= 0 && curve < int(tabs.size())) {
        const auto& t = tabs[curve];
        // With changes at x = 0, 5 and 10, x = 7 skips the third entry and takes the second. The
        // bound rises by one per hit and so gets at most one past the entry found, which keeps
        // later entries within reach. Once it has passed the entry in force, the loop finds
        // nothing and wtlast supplies the weight.
        for (int32_t j = int32_t(t.size()); j >= s.wtbound; --j) {
            if (t[j - 1].x <= x) {
                s.wtlast = t[j - 1].weight;
                s.wtbound += 1;
                return s.wtlast;
            }
        }
    }
    // -1 marks that no weight has been found yet, so a stored weight of -1 or less would count as
    // not found.
    return s.wtlast > -1 ? s.wtlast : initialweight(curve);
}

int16_t passpond(int16_t flag) {
    const int16_t pass = output::state().passcount;
    if (core::state().nbweights != 0 && flag == 0) return pass == 2 ? 1 : 0;
    return pass != 0 ? 1 : 0;
}

float ponderpt(int16_t curve, int32_t point) {
    const auto& s = model::dataset();
    if (s.ptweightmode) {
        if (curve < 0 || curve >= int(s.poidscourbe.size())) rt::raise(rt::errSubscript);
        return s.poidscourbe[curve];
    }
    // The last point takes the weight in force like every other one: the
    // table says which weight applies from each abscissa on.
    const float x = model::ptv(1, model::pointindex(core::state().curoffset, s.curpage), curve);
    return poidsat(curve, point == 1 ? 1 : 0, x);
}

int16_t ispoidsx(int16_t curve, float x) {
    const auto& s = model::dataset();
    const std::vector<model::WeightChange> none;
    const auto& t = curve >= 0 && curve < int(s.tabpoids.size()) ? s.tabpoids[curve] : none;
    // Every curve is scanned to the longest table; missing entries read as 0.
    for (int32_t i = 1; i <= s.maxpoids; ++i)
        if ((i <= int32_t(t.size()) ? t[i - 1].x : 0.0f) == x) return 1;
    return 0;
}

int16_t iscumul(int16_t curve) {
    const auto& sel = model::options().cumulsel;
    return curve >= 0 && curve < int(sel.size()) && sel[curve] == 1 ? 1 : 0;
}

void cumulcourbes() {
    auto& c = core::state();
    auto& a = model::dataset();
    auto& o = output::state();
    auto& sc = scales::state();
    const int16_t n = c.nbcourbes;
    sc.cumulpts.assign(size_t(std::max<int16_t>(n, 0)) + 1, {});
    const int16_t p = passpond(0);
    const bool weighted = o.weightopt == QLatin1String("O");
    // 0 looks the weight up point by point and needs the weighted option, p = 0 and a weight kind
    // other than "final". Otherwise -1 applies one weight to the whole curve.
    a.ptweightmode = weighted && p != 1 && !(o.weightkind == QLatin1String("final") && p == 0) ? 0 : -1;
    if (a.poidscourbe.size() < size_t(n) + 1) a.poidscourbe.resize(size_t(n) + 1, 1.0f);
    // The totals run on across pages, so that a curve longer than one page
    // is scaled by its true total.
    for (c.curcourbe = 1; c.curcourbe <= n; ++c.curcourbe) {
        const int16_t cv = c.curcourbe;
        a.curpage = 1;
        // The curve's weight counts only while p is 0; with p = 1 the totals are unweighted.
        a.poidscourbe[cv] = weighted && p == 0 ? initialweight(cv) : 1.0f;
        const int32_t count = (cv < int(a.nbptplot.size()) ? a.nbptplot[cv] : 0) - a.varskip;
        auto& tot = sc.cumulpts[cv];
        tot.resize(size_t(std::max<int32_t>(count, 0)));
        double run = 0;
        for (int32_t k = 1; k <= count; ++k) {
            int32_t off = k;
            // Up to 32766 the offset is the point number itself. Point 32767 moves to page 2,
            // offset 1. Page and offset must be set before ponderpt, which reads the abscissa
            // through them.
            if (k > 32766) pageidx(a.curpage, k, off);
            c.curoffset = off;
            const float w = ponderpt(cv, k);
            // Rounded to single precision at each step, so the sum continues from exactly the
            // value stored in tot.
            run = float(run + double(w) * model::ptv(2, k, cv));
            tot[size_t(k - 1)] = float(run);
        }
    }
    // M: the signed total of largest magnitude over every point of every
    // curve; ties keep the earlier one.
    float m = n >= 1 && !sc.cumulpts[1].empty() ? sc.cumulpts[1][0] : 0;
    // Totals 5, -7 and 7 give -7: the sign is kept, and the later 7 does not exceed it in
    // magnitude.
    for (int16_t cv = 1; cv <= n; ++cv)
        for (float t : sc.cumulpts[cv])
            if (std::fabs(t) > std::fabs(m)) m = t;
    const int16_t g = scales::graphslot();
    const bool shift = a.yshiftopt == QLatin1String("O");
    // Message 211: Yes abandons; No keeps the graph's former y scale rather
    // than divide by zero.
    const auto zero = [&]() {
        // Returns 2 when the user abandons, which ends cumulcourbes at once, and 1 when the former
        // scale stays.
        if (core::showmsg(1, core::msg(211), 52, QStringLiteral(u"traçage/plotting")) == rt::btnYes) {
            c.abortflag = QStringLiteral("O");
            c.cmdcount += 1;
            return 2;
        }
        return 1;
    };
    if (m >= 0 && !c.yminneg) {
        sc.epsilon = shift ? -float(c.ymin) : 0;
        int r = std::fabs(sc.epsilon) == m ? zero() : 0;
        if (r == 2) return;
        if (r == 0) {
            o.margey = 16 * o.vscale;
            // With the shift on, a largest total of 50 and a ymin of 10, epsilon is -10 and the
            // height left above the margin is spread over 40 units.
            o.ey = (o.hecr - o.margey) / (m - std::fabs(sc.epsilon));
            o.pgey[g] = o.ey;
        }
    }
    if (m <= 0 || c.ymaxneg) {
        sc.epsilon = shift ? -float(c.ymax) : 0;
        int r = std::fabs(sc.epsilon) == std::fabs(m) ? zero() : 0;
        if (r == 2) return;
        if (r == 0) {
            o.margey = 16 * o.vscale;
            o.ey = (o.hecr - o.margey) / (std::fabs(m) - std::fabs(sc.epsilon));
            o.pgey[g] = o.ey;
        }
    }
    if (a.varnonum == QLatin1String("O")) {
        // The maximum is shared out over nbptnonum, or taken whole when that is 0, which avoids a
        // division by zero.
        const double abs = a.nbptnonum != 0 ? std::fabs(m) / a.nbptnonum : std::fabs(m);
        if (a.axenonum == QLatin1String("Y")) {
            sc.pgxmaxabs[g] = abs;
            sc.pgxmax[g] = m;
        } else if (a.axenonum == QLatin1String("X")) {
            sc.pgymaxref[g] = abs;
            sc.pgymax[g] = m;
        }
    }
    output::drz_mousepointer(0, 0, 0);
}

// Moves one page at most, so points must be visited in order: point 70000 asked from page 1 gives
// page 2 and offset 37234, not page 3. The products are formed in double, where page times 32766
// cannot overflow.
int16_t pageidx(int16_t& page, int32_t point, int32_t& offset) {
    if (double(page) * 32766.0 < double(point)) {
        if (page >= 32767) rt::raise(rt::errOverflow);
        page = int16_t(page + 1);
    }
    const double off = double(point) - double(page - 1) * 32766.0;
    if (off > 2147483647.0 || off < -2147483648.0) rt::raise(rt::errOverflow);
    offset = int32_t(off);
    return page;
}

} // namespace scales
