/*
 * Chooses the colour of a curve and finds the curve that passes near a data point. The colour
 * index is worked out first and stored in the data set, then checked against the colour table
 * before it is used. The search walks curves and points through the shared curcourbe, curpage and
 * curoffset, so it changes the current curve for its caller. A hit reads the curve's record for
 * its name and sets the fore colour of the graph.
 */
#include "zelmcurvano/curves/curident.h"

#include "runtime/errors.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/scales/weights.h"

#include <cmath>

namespace curves {

int16_t coloridx(int16_t curve) {
    auto& a = model::dataset();
    // Tested before the casts to size_t, where a negative number would become a huge index.
    if (curve < 0) rt::raise(rt::errSubscript);
    if (a.colplot.size() <= size_t(curve)) a.colplot.resize(size_t(curve) + 1, 0);
    if (a.coloropt == 0) {
        a.colplot[curve] = int16_t(curve % 139);
    } else {
        if (size_t(curve) >= a.colcourbe.size()) rt::raise(rt::errSubscript);
        a.colplot[curve] = a.colcourbe[curve];
    }
    // Black and white changes only the result; colplot keeps the curve's own number. Without
    // stored colours, curve 140 stores 140 mod 139 = 1 but returns 0.
    return model::options().optblackwhite == QLatin1String("O") ? int16_t(0) : a.colplot[curve];
}

int32_t curvecolour(int16_t curve) {
    const int16_t i = coloridx(curve);
    // A stored colour number comes from the data file: check it against the
    // table rather than read past it.
    if (i < 0 || i > 150) rt::raise(rt::errSubscript);
    return core::state().colortab[i];
}

QString curident(float X, float Y) {
    auto& c = core::state();
    auto& k = model::dataset();
    const auto& sc = scales::state();
    // The tolerances are an axis length divided by a tenth of the screen width: with a width of
    // 800 and x from -50 to 50, tx is 100 / 80 = 1.25.
    const double f = c.scrwidth / 10.0;
    const double xmin = c.xmin, xmax = c.xmax, ymin = c.ymin, ymax = c.ymax;
    const double xshift = sc.xshift, yshift = sc.epsilon;
    double tx = 0, ty = 0;
    if (xmin >= 0)
        tx = (xshift + xmax) / f;
    else if (xmax <= 0)
        tx = (std::fabs(xmin) - xshift) / f;
    else
        tx = (xmax - xmin) / f;
    if (ymax <= 0)
        ty = (std::fabs(ymin) - std::fabs(yshift)) / f;
    else if (ymin >= 0)
        ty = (std::fabs(ymax) - std::fabs(yshift)) / f;
    else
        ty = (ymax - ymin) / f;
    // The shared curcourbe is the loop counter, so a search without a hit leaves it at nbcourbes +
    // 1.
    for (c.curcourbe = 1; c.curcourbe <= c.nbcourbes; ++c.curcourbe) {
        const int16_t cv = c.curcourbe;
        k.curpage = 1;
        const int32_t n = cv < int(c.curvepts.size()) ? c.curvepts[cv] : 0;
        for (int32_t p = 1; p <= n; ++p) {
            int32_t off = p;
            if (p > 32766) scales::pageidx(k.curpage, p, off);
            c.curoffset = off;
            const float x = model::ptv(1, p, cv), y = model::ptv(2, p, cv);
            // Written as a negated "less than" so that a NaN coordinate is skipped as well.
            if (!(std::fabs(double(x) - X) < tx)) continue;
            float w = 0;
            if (k.ptweightmode || p == n) {
                if (size_t(cv) >= k.poidscourbe.size()) rt::raise(rt::errSubscript);
                w = k.poidscourbe[cv];
            } else {
                w = scales::poidsat(cv, 1, x);
            }
            if (std::fabs(double(w) * y - Y) < ty) {
                int16_t kind = 2;
                // The record must be read before the name is taken, since the name comes from
                // curvebuf.
                core::getrec(0, core::setfile_curves, cv, 0, kind, QStringLiteral("r"));
                output::drz_forecolor(191, c.curgraph, curvecolour(cv));
                const QString name = c.curvebuf.name.left(12);
                c.curcourbe = int16_t(cv + 1);
                return name;
            }
            break; // only the first point within tx is examined
        }
    }
    return c.lang.toUpper() == QLatin1String("A") ? QStringLiteral("not identified")
                                                  : QStringLiteral("non identifié");
}

} // namespace curves
