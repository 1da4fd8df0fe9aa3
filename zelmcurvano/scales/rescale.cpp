/*
 * Recomputes scales for a zoom rectangle or for the plot options, leaving the arithmetic to xscale
 * and runyscale. In a zoom the x step comes first and takes a snapshot; the y step keeps that one,
 * so a run-time error in either puts back what stood before both, and success in y drops it. The
 * options pair takes no snapshot: it scans x itself, hands y to runyscale and leaves both ranges
 * in the core state.
 */
#include "zelmcurvano/scales/rescale.h"

#include "runtime/errors.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/progress.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/checks.h"
#include "zelmcurvano/scales/progresshook.h"
#include "zelmcurvano/scales/scanning.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/scales/weights.h"

#include <cmath>
#include <memory>

namespace scales {

// What a zoom changes, kept to be put back after a failure.
struct ZoomSnapshot {
    State scales;
    double ey = 0, ey0 = 0;
    std::array<double, 17> pgey{};
    float margey = 0;
    bool yminneg = false, ymaxneg = false;
    // The points are kept too, because a semi-log transform rewrites the ordinates in place.
    std::vector<std::vector<model::PointXY>> ptval;

    static std::shared_ptr<const ZoomSnapshot> take() {
        const auto& o = output::state();
        const auto& c = core::state();
        auto z = std::make_shared<ZoomSnapshot>(ZoomSnapshot{state(), o.ey, o.ey0, o.pgey, o.margey,
                                                             c.yminneg, c.ymaxneg, model::dataset().ptval});
        z->scales.beforezoom.reset(); // the snapshot taken before it is not put back
        return z;
    }
    void restore() const {
        auto& o = output::state();
        auto& c = core::state();
        state() = scales;
        o.ey = ey;
        o.ey0 = ey0;
        o.pgey = pgey;
        o.margey = margey;
        c.yminneg = yminneg;
        c.ymaxneg = ymaxneg;
        model::dataset().ptval = ptval;
    }
};

namespace {

void zoomfailed(const rt::Error& e) {
    // The local pointer keeps the snapshot alive: restore overwrites the whole scales state, and
    // with it the pointer held there. The scales are back before the error question appears.
    if (const auto before = state().beforezoom) before->restore();
    state().beforezoom.reset();
    core::errreport(core::ErrForm::Retry, e);
}

} // namespace

void echellexm(double& xlo, double& xhi) {
    state().beforezoom = ZoomSnapshot::take();
    try {
        XScaleInput in;
        in.lo = float(xlo);
        in.hi = float(xhi);
        XScaleResult r;
        // On a zero divisor no zoom scale is stored and zoomsaved keeps its value.
        if (!xscale(in, r)) return;
        State& s = state();
        s.zoomscales.zoomex = s.ex;
        s.zoomscales.zoomxmax = in.hi;
        const auto& a = model::dataset();
        // On a numbered x axis the maximum is also kept per numbered point: 12 over 4 points gives
        // 3, and a count of 0 leaves it undivided.
        if (a.varnonum == QLatin1String("O") && a.axenonum == QLatin1String("X"))
            s.zoomscales.zoomxmaxabs = a.nbptnonum != 0 ? std::fabs(in.hi) / a.nbptnonum : std::fabs(in.hi);
        s.zoomsaved = QStringLiteral("o");
    } catch (const rt::Error& e) { zoomfailed(e); }
}

void echelleym(double& ylo, double& yhi) {
    // A new snapshot here would already hold the zoomed x scale, so one left by the x step is
    // kept.
    if (!state().beforezoom) state().beforezoom = ZoomSnapshot::take();
    try {
        YScan scan;
        scan.y1 = float(ylo);
        scan.y2 = float(yhi);
        runyscale(YFamily::Zoom, scan);
        ylo = scan.y1;
        yhi = scan.y2;
        state().beforezoom.reset();
    } catch (const rt::Error& e) { zoomfailed(e); }
}

void echellexo(int16_t first, int16_t last) {
    auto& c = core::state();
    const auto& a = model::dataset();
    auto& cs = model::dataset();
    model::progress().opnamefr = QStringLiteral(u"calcul échelles");
    model::progress().opnameen = QStringLiteral("scales reckoning");
    float xmin = model::ptv(1, 1, first);
    float xmax = xmin;
    const auto store = [&] {
        c.xmin = xmin;
        c.xmax = xmax;
    };
    for (int16_t cv = first; cv <= last; ++cv) {
        cs.curpage = 1;
        const int32_t n = cv < int(a.nbptplot.size()) ? a.nbptplot[cv] - a.varskip : 0;
        int32_t done = 0;
        for (int32_t k = 1; k <= n; ++k) {
            if (n > 10000) {
                // The report takes its arguments by reference; copies keep the hook from moving
                // the loop's own counters.
                int32_t total = n, idx = k;
                int16_t curve = cv;
                ++done; // the first call of a loop is call 1
                scales::ifprgri(total, idx, done, curve);
            }
            // An abort still stores the range found so far.
            if (core::isswitch(1)) return store();
            if (k <= 32766) {
                c.curoffset = k;
                cs.curpage = 1;
            } else {
                scales::pageidx(cs.curpage, k, c.curoffset);
            }
            const float x = model::ptv(1, k, cv);
            if (x < xmin) xmin = x;
            if (x > xmax) xmax = x;
        }
    }
    store();
}

void echelleyo(int16_t first, int16_t last) {
    auto& c = core::state();
    // Outside a zoom runyscale resets both ends before it scans, so the old range given here does
    // not widen the new one.
    YScan scan;
    scan.y1 = float(c.ymin);
    scan.y2 = float(c.ymax);
    scan.first = first;
    scan.last = last;
    runyscale(YFamily::Options, scan);
    c.ymin = scan.y1;
    c.ymax = scan.y2;
}

} // namespace scales
