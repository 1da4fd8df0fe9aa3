/*
 * Fits y = a x + b by least squares to the points in the regression block and reports the outcome
 * in a message box. calculs runs as a chain of steps handed to core::runsteps: sums, line and
 * fitted values, variances, standard error, T values, result box, window clean-up. The steps share
 * locals declared ahead of them and leave their results in the block, where calca, calcb and calcr
 * read them. calcb uses the slope stored there, so calca or calculs has to run first.
 */
#include "zelmcurvano/regression/REGRESSI.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/regsums.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/regression/state.h"

#include <algorithm>
#include <cmath>

namespace regression {

namespace {
using core::msg;
// At most three decimals; trailing zeros go but the decimal mark stays, so 0.8848 gives "0.885"
// and 0 gives "0.".
QString f3(double v) {
    return rt::Format(v, QStringLiteral("0.###"));
}
QString curvename(int k) {
    const auto& names = state().curvenames;
    return k >= 0 && static_cast<size_t>(k) < names.size() ? names[static_cast<size_t>(k)] : QString();
}
int32_t curvecount(int k) {
    const auto& pts = state().curvepts;
    return k >= 0 && static_cast<size_t>(k) < pts.size() ? pts[static_cast<size_t>(k)] : state().regn;
}
struct Shifted {
    double hx = 0, hy = 0, hxx = 0, hyy = 0, hxy = 0;
};
// Sums of deviations from (kx, ky) over points 1..n; element 0 is not read. With the first point
// as origin, x = 1.7e9 .. 1.7e9 + 5 is summed as 0..5: hx 15, hxx 55, and sxx = 55 - 15 * 15 / 6 =
// 17.5, where squares near 2.9e18 would have lost the units.
Shifted shiftedsums(const double* __restrict xs, const double* __restrict ys, int32_t n, double kx,
                    double ky) {
    double hx = 0, hy = 0, hxx = 0, hyy = 0, hxy = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const double dx = xs[i] - kx, dy = ys[i] - ky;
        hx += dx, hy += dy, hxx += dx * dx, hyy += dy * dy, hxy += dx * dy;
    }
    return {hx, hy, hxx, hyy, hxy};
}
// Fills the fitted values and gives the residual sum of squares.
double fitpass(const double* __restrict xs, const double* __restrict ys, double* __restrict fit, int32_t n,
               double a, double b, double mx, double my) {
    double r2 = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const double xi = xs[i];
        fit[i] = xi * a + b;
        // Taken between deviations from the means, not as ys[i] - fit[i]: with x far from 0 the
        // intercept can be huge, and its rounding would swamp a small residual.
        const double r = (ys[i] - my) - a * (xi - mx);
        r2 += r * r;
    }
    return r2;
}

} // namespace

double droitey(double x, double a, double b) {
    return x * a + b;
}

double calca(double, double, int32_t, double) {
    State& s = state();
    if (s.sxx == 0) {
        core::showmsg(0,
                      msg(784) + ' ' + msg(577) + ' ' + QString::number(s.regcurve) + '/' +
                          QString::number(s.regnbcurves),
                      48, msg(37));
        s.rega = 0;
        s.regna = QStringLiteral("n/a");
        return 0;
    }
    // regna is not touched on this path: an earlier "n/a" stays until the caller clears it.
    s.rega = s.sxy / s.sxx;
    return s.rega;
}

double calcb(double sx, double sy, int32_t n) {
    // Raised by hand, because dividing a double by zero gives infinity or NaN and no error.
    if (n == 0) throw rt::Error(11);
    return sy / n - state().rega * (sx / n);
}

double calcr() {
    State& s = state();
    const double p = s.syy * s.sxx;
    // Squaring sxy drops the sign, so a falling line gives a positive value too: sxy -3, sxx 2,
    // syy 8 give sqrt(9 / 16) = 0.75.
    s.regr = p == 0 ? 0 : std::sqrt(s.sxy * s.sxy / p);
    return s.regr;
}

QString resultboxtext(double varx, double vary, double cov, double tss, double ess, double rss) {
    const State& s = state();
    QString t = QStringLiteral("Variance x= ") + f3(varx) + QStringLiteral("; variance y= ") + f3(vary) +
                QStringLiteral("; covariance x,y= ") + f3(cov);
    // Without a line there is nothing to say about residuals, so the text stops after the
    // covariance.
    if (s.regna == QLatin1String("n/a")) return t;
    const QString& crlf = core::crlf;
    return t + QStringLiteral("; ") + msg(790) + f3(s.regs) + QStringLiteral("; ") + crlf + msg(786) +
           f3(tss) + QStringLiteral("; ") + crlf + msg(787) + f3(ess) + QStringLiteral("; ") + crlf +
           msg(788) + f3(rss);
}

QString resultboxtitle() {
    const State& s = state();
    return msg(789) + msg(577) + QString::number(s.regcurve) + QStringLiteral(" / ") +
           QString::number(s.regnbcurves) + QStringLiteral(" ;") + curvename(s.regcurve).left(5) + ' ' +
           msg(662) + QString::number(curvecount(s.regcurve));
}

// regna must be empty on entry: it is set to "n/a" here but never cleared, and a stale mark would
// force regta and regb2 to 0 and shorten the box.
void calculs() {
    State& s = state();
    core::State& c = core::state();
    c.procname = QStringLiteral("calculs");
    const int32_t n = s.regn;
    double varx = 0, vary = 0, cov = 0, tss = 0, ess = 0, rss = 0;
    const double* xs = nullptr;
    const double* ys = nullptr;
    bool allzero = false;
    double residual = 0;
    core::runsteps(
        core::ErrForm::Retry,
        {
            [&] {
                // The dimensions count index 0 as well, so points 1..n need more than n rows, and
                // columns 1 and 2 need three columns.
                if (n < 1 || s.regxy.rows <= n || s.regxy.cols < 3) throw rt::Error(9);
                xs = s.regxy.column(1), ys = s.regxy.column(2);
                model::regsums().sumx = model::regsums().sumy = s.sumxy = s.sumx2 = s.sumy2 =
                    model::regsums().sumdx = s.sxx = s.syy = s.sxy = 0;
                // One pass gives the sums shifted by the first point, which
                // give the centred sums without the cancellation of the raw
                // forms when x lies far from 0.
                const double kx = xs[1], ky = ys[1];
                const Shifted h = shiftedsums(xs, ys, n, kx, ky);
                const double hx = h.hx, hy = h.hy, hxx = h.hxx, hyy = h.hyy, hxy = h.hxy;
                // The raw sums, kept in the block for its other readers.
                const double sx = hx + n * kx, sy = hy + n * ky;
                const double sx2 = hxx + 2 * kx * hx + n * kx * kx;
                const double sy2 = hyy + 2 * ky * hy + n * ky * ky;
                const double sxy = hxy + ky * hx + kx * hy + n * kx * ky;
                model::regsums().sumx = sx, model::regsums().sumy = sy, s.sumxy = sxy, s.sumx2 = sx2,
                s.sumy2 = sy2;
                if (hxx == 0 && kx == 0) {
                    // The return below leaves this step only; the later steps still run, so each
                    // of them tests allzero first.
                    allzero = true;
                    core::showmsg(0, msg(246), 16, msg(285));
                    c.abortflag = QStringLiteral("O");
                    c.cmdcount += 1;
                    return;
                }
                // Rounding can push the difference just below zero; the clamp keeps later square
                // roots from giving NaN.
                s.sxx = std::max(0.0, hxx - hx * hx / n);
                s.syy = std::max(0.0, hyy - hy * hy / n);
                s.sxy = hxy - hx * hy / n;
                // Zero in exact arithmetic. What remains is the rounding error of the mean, which
                // the formula for regsb corrects for.
                model::regsums().sumdx = hx - n * (sx / n - kx);
                if (s.sxx == 0 || hxx == 0) s.sxx = 0, s.sxy = 0;
            },
            [&] {
                if (allzero) return;
                const double mx = model::regsums().sumx / n, my = model::regsums().sumy / n;
                if (s.sxx != 0) {
                    s.rega = s.sxy / s.sxx;
                    s.regb = my - s.rega * mx;
                    s.regfit.resize(static_cast<size_t>(n) + 1);
                    s.regfit[0] = 0;
                    // The residual sum from the residuals themselves: syy less
                    // the explained sum loses digits when the fit is close.
                    const double r2 = fitpass(xs, ys, s.regfit.data(), n, s.rega, s.regb, mx, my);
                    residual = r2;
                } else {
                    // regb is not written here and keeps its earlier value; regb2 is the one that
                    // becomes 0.
                    s.rega = 0;
                    s.regna = QStringLiteral("n/a");
                }
            },
            [&] {
                if (allzero) return;
                varx = s.sxx / n, vary = s.syy / n, cov = s.sxy / n;
                tss = s.syy;
                ess = s.sxx != 0 ? s.sxy * s.sxy / s.sxx : 0;
                rss = s.sxx != 0 ? residual : tss;
            },
            [&] {
                if (allzero) return;
                // Two points leave no degree of freedom. If the user chooses to go on, the next
                // steps run with regs as it was before.
                if (n - 2 == 0) throw rt::Error(11);
                s.regs = std::sqrt(rss / (n - 2));
            },
            [&] {
                if (allzero) return;
                const bool na = s.regna == QLatin1String("n/a");
                // The slope over its standard error: slope 3.932, regs 15.38 and sxx 1370 give
                // 15.38 / 37.01 = 0.4155 and T = 9.46. An exact fit has regs 0 and gets T 0, not
                // infinity.
                s.regta = (s.regs == 0 || na) ? 0 : s.rega / (s.regs / std::sqrt(s.sxx));
                s.regb2 = na ? 0 : model::regsums().sumy / n - s.rega * (model::regsums().sumx / n);
                if (s.sxx != 0) {
                    const double m = model::regsums().sumx / n,
                                 d = s.sxx - (model::regsums().sumdx / n) * (model::regsums().sumdx / n);
                    // Standard error of the intercept. With n 50, mean x 15.4, sxx 1370 and regs
                    // 15.38: sqrt(0.02 + 0.1731) = 0.4394, times 15.38 = 6.76.
                    s.regsb = s.regs * std::sqrt(1.0 / n + m * m / d);
                } else {
                    s.regsb = 0;
                }
            },
            [&] {
                if (allzero) return;
                core::showmsg(0, resultboxtext(varx, vary, cov, tss, ess, rss), 64, resultboxtitle());
            },
            [&] {
                if (allzero) return;
                int16_t three = 3;
                if (messages::existingWindow(3) && messages::existingWindow(3)->isVisible())
                    messages::unloadform(three);
                output::drz_mousepointer(0, 0, 0);
            },
        });
}

} // namespace regression
