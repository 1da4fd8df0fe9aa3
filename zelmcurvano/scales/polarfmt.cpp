/*
 * Tests whether the data in force has the shape of a polar graph, and computes the radius and y
 * scale of a graph marked polar. The scale pass stores one weight per curve, walks the points once
 * for the curve and overall extremes, and gathers report lines for tenfold jumps on larger data
 * sets. The y range, the scale and the per-graph tables are written only after the walk, so an
 * abort on the way leaves them alone, though radius, weights and curve extremes may have changed
 * by then. The shape test reads ranges that must already stand in the core state.
 */
#include "zelmcurvano/scales/polarfmt.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/graphs.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/model/progress.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/progresshook.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/scales/weights.h"

#include <cmath>

namespace scales {

namespace {
using core::msg;
} // namespace

int16_t polarformat() {
    const auto& c = core::state();
    if (c.xmin != 1) return 0;
    if (c.ptsperpage > 25) return 0;
    if (c.xmax != c.ptsperpage) return 0;
    if (c.ymin < 0) return 0;
    return 1;
}

void outlierwarn(int16_t& graph) {
    auto& c = core::state();
    auto& o = output::state();
    auto& s = scales::state();
    auto& cs = model::dataset();
    const int16_t g = graph;
    // The range test stands first, so that a graph number outside 0..16 never indexes the table.
    if (g < 0 || g > 16 || model::graphs().pgpolar[g] != QLatin1String("o")) return;
    // A nonzero hecr0 takes the place of hecr; nine tenths of the height is the diameter, so 400
    // gives a radius of 180.
    const float h = o.hecr0 != 0 ? o.hecr0 : o.hecr;
    model::plotarea().polradius = h * 0.9f / 2;
    const int16_t n = c.nbcourbes;
    const int16_t p = scales::passpond(0);
    // Curves count from 1, hence n + 1 entries; growing keeps the entries already there.
    if (int(cs.poidscourbe.size()) < n + 1) cs.poidscourbe.resize(n + 1, 1.0f);
    for (int16_t cv = 1; cv <= n; ++cv) {
        const float w =
            cv < int(model::dataset().curveweight.size()) ? model::dataset().curveweight[cv] : 1.0f;
        cs.poidscourbe[cv] = p == 1 ? 1.0f : w;
    }
    if (int(s.curvemin.size()) < n + 1) s.curvemin.resize(n + 1, 0);
    if (int(s.curvemax.size()) < n + 1) s.curvemax.resize(n + 1, 0);
    QString report;
    bool warned = false;
    // The extremes start from this graph's first weighted point, never from
    // what an earlier graph left.
    bool first = true;
    float ymax = 0, ymin = 0;
    const bool check = model::dataset().nbtotpts > 10000 / 5;
    for (int16_t cv = 1; cv <= n; ++cv) {
        c.curcourbe = cv;
        const int32_t np = cv < int(model::dataset().nbptplot.size())
                               ? model::dataset().nbptplot[cv] - model::dataset().varskip
                               : 0;
        const float weight = cs.poidscourbe[cv];
        // Each curve's extremes start from its first point weighted: started
        // from the raw ordinate, a weight of 10 on ordinates of 3 would leave
        // the smallest at 3, a value no weighted point has.
        if (np >= 1) s.curvemax[cv] = s.curvemin[cv] = float(model::ptv(2, 1, cv) * weight);
        model::progress().curnbpts = np;
        cs.curpage = 1;
        int32_t calls = 0;
        for (int32_t k = 1; k <= np; ++k) {
            // Counted from 1, because ifprgri lets a loop's first call through whatever the point
            // number.
            ++calls;
            if (np > 10000) scales::ifprgri(model::progress().curnbpts, k, calls, c.curcourbe);
            if (core::isswitch(1)) return;
            if (k <= 32766) {
                c.curoffset = k;
                cs.curpage = 1;
            } else {
                scales::pageidx(cs.curpage, k, c.curoffset);
            }
            const float v = float(model::ptv(2, k, cv) * weight);
            if (first) {
                ymax = ymin = v;
                first = false;
            }
            // Kept before the range moves: the report compares the new extreme with the one it
            // replaces. An unchanged extreme gives a ratio of 1 and no line.
            const float prevmax = ymax, prevmin = ymin;
            if (v > s.curvemax[cv]) s.curvemax[cv] = v;
            if (v < s.curvemin[cv]) s.curvemin[cv] = v;
            if (v < ymin) ymin = v;
            if (v > ymax) ymax = v;
            if (!check) continue;
            const auto line = [&](int16_t m, float now, float before) {
                report += QStringLiteral("\r\n") + msg(m) + msg(925) + QLatin1Char(' ') + msg(577) +
                          QString::number(cv) + QStringLiteral(" point : ") + QString::number(k) +
                          QLatin1Char(' ') + msg(922) + QLatin1Char(' ') + rt::CStrSingle(now) +
                          QStringLiteral(" ; ") + rt::CStrSingle(before);
                warned = true;
            };
            // A former extreme of 0 has no ratio and is passed over. From 5 to 50 the ratio is
            // exactly 10 and nothing is said; 50.5 gives 10.1 and a line.
            if (prevmax != 0 && float(ymax / prevmax) > 10) line(920, ymax, prevmax);
            if (prevmin != 0 && float(ymin / prevmin) < 0.1f) line(921, ymin, prevmin);
        }
    }
    c.curcourbe = int16_t(n + 1);
    // Without a single point the range already in force stays, and the scale is taken from it.
    if (!first) {
        c.ymax = ymax;
        c.ymin = ymin;
    }
    if (warned) core::showmsg(0, report, 64, msg(11));
    const double top = std::fabs(float(c.ymax));
    // A largest ordinate of 8 on a radius of 180 gives 0.9 * 180 / 8 = 20.25 units per value.
    o.ey = 0.9 * model::plotarea().polradius / (top != 0 ? top : 1.0);
    if (model::plotarea().surfmode == QLatin1String("o") && model::plotarea().surfheight != 0)
        o.ey = o.ey * model::plotarea().picheight / model::plotarea().surfheight;
    o.ey0 = o.ey;
    s.pgepsilon[g] = s.epsilon;
    o.pgey[g] = o.ey;
    if (model::dataset().nbptnonum > 0) model::dataset().axenonum = QStringLiteral("XX");
    // The scale and epsilon are recorded for any polar graph, the rest only when it is the current
    // one.
    if (g == c.curgraph) {
        s.pgymax[g] = float(c.ymax);
        s.pgcatflag[g] = model::dataset().varnonum;
        s.pgcatvar[g] = model::dataset().axenonum;
        s.pglecr[g] = o.plotwidth;
        s.pghecr[g] = o.hecr;
        s.pgmargey[g] = o.margey;
        s.pgxshiftopt[g] = model::dataset().xshiftopt.toUpper();
        s.pgyshiftopt[g] = model::dataset().yshiftopt.toUpper();
    }
    output::drz_mousepointer(0, 0, 0);
}

} // namespace scales
