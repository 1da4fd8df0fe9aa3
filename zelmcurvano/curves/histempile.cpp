/*
 * Adds up the curves of a stacked histogram point by point and scales the value axis to the
 * largest total. The steps run in order: the first fills ptempil, the second picks the extreme m
 * from it, and later ones turn m into ey or ex for the current graph slot. The shared curpage and
 * curoffset are set for a point before its weight is asked for.
 */
#include "zelmcurvano/curves/histempile.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/steps.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/echelles.h"
#include "zelmcurvano/scales/numformat.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/scales/weights.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/plotarea.h"
#include <cmath>
#include <vector>

namespace curves {

namespace {

using rt::is;

// Addresses point i of a curve walked in order from page 1.
void locate(int32_t i) {
    auto& c = core::state();
    auto& s = model::dataset();
    if (i <= 32766) {
        c.curoffset = i;
        s.curpage = 1;
    } else {
        scales::pageidx(s.curpage, i, c.curoffset);
    }
}

// The page and offset of point i, worked out afresh.
void place(int32_t i) {
    model::dataset().curpage = 1;
    // Stops at the last point of each full page on the way, so that locate meets ascending points:
    // i = 70000 gives 32766, 65532, 70000.
    for (int32_t step = 1; step <= i; step += 32766) locate(std::min(i, step + 32765));
}

} // namespace

void histempile() {
    State& s = state();
    auto& c = core::state();
    auto& o = output::state();
    auto& sc = scales::state();
    const bool vertical = is(model::options().historient, "histvert");
    // 1-based columns of the stacked value (kv) and of the abscissa (ka); they swap for horizontal
    // bars.
    const int kv = vertical ? 2 : 1, ka = vertical ? 1 : 2;
    const int16_t n = c.nbcourbes;
    const auto count = [&](int16_t cv) {
        return cv < int(model::dataset().nbptplot.size())
                   ? std::max<int32_t>(0, model::dataset().nbptplot[cv] - model::dataset().varskip)
                   : 0;
    };
    int32_t longest = 0;
    for (int16_t cv = 1; cv < int(model::dataset().nbptplot.size()); ++cv)
        longest = std::max(longest, model::dataset().nbptplot[cv]);
    // A return leaves just its own step, so stop tells the later ones to do nothing.
    bool stop = false;
    float m = 0;

    std::vector<rt::Step> steps;
    steps.push_back([&] {
        // Zeroes every entry, so a point with nothing below it keeps base 0.
        s.ptempil.assign(n + 1, std::vector<std::array<float, 3>>(longest));
        const int16_t p = scales::passpond(0);
        model::dataset().ptweightmode =
            is(o.weightopt, "O") && p != 1 && !(is(o.weightkind, "final") && p == 0) ? 0 : -1;
        if (int(model::dataset().poidscourbe.size()) < n + 1)
            model::dataset().poidscourbe.resize(n + 1, 1.0f);
        for (int16_t cv = 1; cv <= n; ++cv) {
            core::state().curcourbe = cv;
            model::dataset().curpage = 1;
            const bool own =
                is(o.weightopt, "O") && p == 0 && vertical && cv < int(model::dataset().curveweight.size());
            model::dataset().poidscourbe[cv] = own ? model::dataset().curveweight[cv] : 1.0f;
            for (int32_t i = 1; i <= count(cv); ++i) {
                locate(i);
                const float w = scales::ponderpt(cv, i);
                float& top = s.ptempil[cv][i - 1][kv - 1];
                top = w * model::ptv(int16_t(kv), i, cv);
                if (cv == 1) continue;
                top += (2 - kv) * sc.xshift;
                const float abscissa = model::ptv(int16_t(ka), i, cv);
                // Adds each lower curve's weighted value at exactly the same abscissa, first match
                // only. The base is overwritten at each match and ends as the top of the nearest
                // lower curve found. Vertical values 3, 4 and 5 with weights of 1 give the third
                // curve top 12 and base 7.
                for (int16_t j = 1; j < cv; ++j) {
                    for (int32_t k = 1; k <= count(j); ++k) {
                        if (model::ptv(int16_t(ka), k, j) != abscissa) continue;
                        place(k);
                        top += scales::ponderpt(j, k) * model::ptv(int16_t(kv), k, j);
                        s.ptempil[cv][i - 1][2] = s.ptempil[j][k - 1][kv - 1];
                        // The search moved curpage and curoffset to point k; the outer walk needs
                        // them back on i.
                        place(i);
                        break;
                    }
                }
            }
        }
    });
    // The stacked value of largest magnitude, its sign kept.
    steps.push_back([&] {
        // Only a strictly larger magnitude replaces m, so of 8 and -8 the first met stays.
        m = n >= 1 && longest >= 1 ? s.ptempil[1][0][kv - 1] : 0;
        for (int16_t cv = 1; cv <= n; ++cv)
            for (int32_t i = 1; i <= longest; ++i)
                if (std::fabs(m) < std::fabs(s.ptempil[cv][i - 1][kv - 1])) m = s.ptempil[cv][i - 1][kv - 1];
    });
    // Takes the two terms of the difference about to be divided by: equal terms mean a zero
    // divisor. Only Yes sets stop.
    const auto divzero = [&](float num, float den) {
        if (num != den) return;
        if (core::showmsg(1, core::msg(211), 52, QStringLiteral(u"traçage/plotting")) == rt::btnYes) {
            c.abortflag = QStringLiteral("O");
            c.cmdcount += 1;
            stop = true;
        }
    };
    const bool shifty = is(model::dataset().yshiftopt, "O");
    steps.push_back([&] {
        if (stop || !vertical || !(m >= 0 && !c.yminneg)) return;
        // With the shift on, m = 50 and ymin = 10 give epsilon -10 and a divisor of 40.
        sc.epsilon = shifty ? -float(c.ymin) : 0;
        divzero(std::fabs(sc.epsilon), m);
        if (stop) return;
        o.margey = 16 * o.vscale;
        o.ey = rt::Div(o.hecr - o.margey, m - std::fabs(sc.epsilon));
        o.pgey[scales::graphslot()] = o.ey;
    });
    steps.push_back([&] {
        if (stop || !vertical || !(m <= 0 || c.ymaxneg)) return;
        // An m of 0 can reach this after the step above, and these results then replace its own.
        // Here m = -50 and ymax = -10 give epsilon 10 and a divisor of 40.
        sc.epsilon = shifty ? -float(c.ymax) : 0;
        divzero(std::fabs(m), std::fabs(sc.epsilon));
        if (stop) return;
        o.margey = 16 * o.vscale;
        o.ey = rt::Div(o.hecr - o.margey, std::fabs(m) - std::fabs(sc.epsilon));
        o.pgey[scales::graphslot()] = o.ey;
    });
    steps.push_back([&] {
        if (stop || vertical) return;
        if (float(m + sc.xshift) == 0) {
            scales::anomplot();
            stop = true;
            return;
        }
        sc.ex = rt::Div(o.plotwidth - (model::plotarea().labwidth + 4.5) * c.graphfontsize, m + sc.xshift);
        sc.pgex[scales::graphslot()] = sc.ex;
        if (c.xmax > 0) return;
        // Without a positive xmax, the ex just stored is replaced by one from the magnitude of m:
        // m = -50 and a shift of 10 divide by 40.
        sc.xshift = is(model::dataset().xshiftopt, "O") ? -float(c.xmax) : model::dataset().xshiftval;
        if (float(std::fabs(m) - sc.xshift) == 0) {
            scales::anomplot();
            stop = true;
            return;
        }
        sc.ex = rt::Div(o.plotwidth - (scales::revsigab(sc.ysigcode) + 2) * 8 - 13, std::fabs(m) - sc.xshift);
        sc.pgex[scales::graphslot()] = sc.ex;
    });
    steps.push_back([&] {
        if (stop || !is(model::dataset().varnonum, "O")) return;
        const int16_t g = scales::graphslot();
        // The reference drops the sign that pgxmax or pgymax keeps: m = -60 with nbptnonum 12
        // stores 5 beside -60. A count of 0 leaves the magnitude undivided.
        const double ref =
            model::dataset().nbptnonum != 0 ? std::fabs(m) / model::dataset().nbptnonum : std::fabs(m);
        if (is(model::dataset().axenonum, "Y")) {
            sc.pgxmaxabs[g] = ref;
            sc.pgxmax[g] = m;
        } else if (is(model::dataset().axenonum, "X")) {
            sc.pgymaxref[g] = ref;
            sc.pgymax[g] = m;
        }
    });
    steps.push_back([&] {
        if (!stop) output::drz_mousepointer(0, 0, 0);
    });
    rt::runSteps(steps, [](const rt::Error& e) { return core::errreport(core::ErrForm::Retry, e); });
}

} // namespace curves
