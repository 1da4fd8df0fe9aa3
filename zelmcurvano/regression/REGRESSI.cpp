#include "zelmcurvano/regression/REGRESSI.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/MESSAGIZ.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/regression/state.h"

#include <cmath>

namespace regression {

namespace {
QString msg(int n) {
    return messages::getmsg(static_cast<int16_t>(n), 0);
}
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
    s.rega = s.sxy / s.sxx;
    return s.rega;
}

double calcb(double sx, double sy, int32_t n) {
    if (n == 0) throw rt::Error(11);
    return sy / n - state().rega * (sx / n);
}

double calcr() {
    State& s = state();
    const double p = s.syy * s.sxx;
    s.regr = p == 0 ? 0 : std::sqrt(s.sxy * s.sxy / p);
    return s.regr;
}

QString resultboxtext(double varx, double vary, double cov, double tss, double ess, double rss) {
    const State& s = state();
    QString t = QStringLiteral("Variance x= ") + f3(varx) + QStringLiteral("; variance y= ") + f3(vary) +
                QStringLiteral("; covariance x,y= ") + f3(cov);
    if (s.regna == QLatin1String("n/a")) return t;
    const QString& crlf = messages::crlf;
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

void calculs() {
    State& s = state();
    core::State& c = core::state();
    c.procname = QStringLiteral("calculs");
    const int32_t n = s.regn;
    double varx = 0, vary = 0, cov = 0, tss = 0, ess = 0, rss = 0;
    const auto x = [&](int i) { return s.regxy.v[static_cast<size_t>(i) * s.regxy.cols + 1]; };
    const auto y = [&](int i) { return s.regxy.v[static_cast<size_t>(i) * s.regxy.cols + 2]; };
    bool allzero = false;
    double residual = 0;
    core::runsteps(
        core::ErrForm::Retry,
        {
            [&] {
                if (n < 1 || s.regxy.rows <= n || s.regxy.cols < 3) throw rt::Error(9);
                s.sumx = s.sumy = s.sumxy = s.sumx2 = s.sumy2 = s.sumdx = s.sxx = s.syy = s.sxy = 0;
                double sx = 0, sy = 0, sxy = 0, sx2 = 0, sy2 = 0;
                for (int i = 1; i <= n; ++i) {
                    const double xi = x(i), yi = y(i);
                    sx += xi, sy += yi, sxy += xi * yi, sx2 += xi * xi, sy2 += yi * yi;
                }
                s.sumx = sx, s.sumy = sy, s.sumxy = sxy, s.sumx2 = sx2, s.sumy2 = sy2;
                if (sx2 == 0 && sx == 0) {
                    allzero = true;
                    core::showmsg(0, msg(246), 16, msg(285));
                    c.abortflag = QStringLiteral("O");
                    c.cmdcount += 1;
                }
            },
            [&] {
                if (allzero) return;
                // Centred sums in a second pass: the raw-sum forms cancel when
                // x lies far from 0 against its spread.
                const double mx = s.sumx / n, my = s.sumy / n;
                double sdx = 0, sxx = 0, syy = 0, sxy = 0;
                for (int i = 1; i <= n; ++i) {
                    const double dx = x(i) - mx, dy = y(i) - my;
                    sdx += dx, sxy += dx * dy, sxx += dx * dx, syy += dy * dy;
                }
                s.sumdx = sdx, s.sxx = sxx, s.syy = syy, s.sxy = sxy;
                if (sxx != 0) {
                    s.rega = sxy / sxx;
                    s.regb = my - s.rega * mx;
                    s.regfit.assign(static_cast<size_t>(n) + 1, 0.0);
                    // The residual sum from the residuals themselves: syy less
                    // the explained sum loses digits when the fit is close.
                    double r2 = 0;
                    const double a = s.rega, b = s.regb;
                    for (int i = 1; i <= n; ++i) {
                        const double xi = x(i);
                        s.regfit[static_cast<size_t>(i)] = droitey(xi, a, b);
                        const double r = (y(i) - my) - a * (xi - mx);
                        r2 += r * r;
                    }
                    residual = r2;
                } else {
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
                if (n - 2 == 0) throw rt::Error(11);
                s.regs = std::sqrt(rss / (n - 2));
            },
            [&] {
                if (allzero) return;
                const bool na = s.regna == QLatin1String("n/a");
                s.regta = (s.regs == 0 || na) ? 0 : s.rega / (s.regs / std::sqrt(s.sxx));
                s.regb2 = na ? 0 : s.sumy / n - s.rega * (s.sumx / n);
                if (s.sxx != 0) {
                    const double m = s.sumx / n, d = s.sxx - (s.sumdx / n) * (s.sumdx / n);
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
