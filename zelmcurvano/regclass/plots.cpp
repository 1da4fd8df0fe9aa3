/*
 * Draws the scatter of the class values, the bars of the class counts and the scatter with its two
 * fitted lines, all on display 11. The plots share the frame kept in state(): frame() places the
 * axes by setting xv and posv, and sx() and sy() turn data values into display positions from
 * these and the scales ex and ey. So the frame must be laid before data is drawn. The scale ex and
 * the extents hecr and lecr are read here but not set, and must be ready before a plot is called.
 * A completed plot ends in show().
 */
#include "zelmcurvano/regclass/plots.h"
#include "zelmcurvano/regclass/words.h"

#include "forms/form.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/progress.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/regclass/calc.h"
#include "zelmcurvano/regclass/state.h"
#include "zelmcurvano/regression/dualtargets.h"
#include "zelmcurvano/regression/state.h"

#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace regclass {

namespace {

// Colours as the output layer takes them (blue, green, red bytes).
constexpr int32_t black = 0, lightred = 0x0000FF, darkblue = 0x800000, blue = 0xFF0000;

// Null when window 1 does not exist or has no such button, so the result must be tested before
// use.
QPushButton* okbutton() {
    forms::Form* f = messages::existingWindow(1);
    return f ? f->findChild<QPushButton*>(QStringLiteral("commande1")) : nullptr;
}

// Places x0 on the vertical axis: with xv = 15, ex = 20 and x0 = 1, an x of 3 lands at 55.
float sx(double x, double x0) {
    const PlotFrame& f = state().frame;
    return static_cast<float>(f.xv + (x - x0) * f.ex);
}
// Subtracts because display positions grow downwards: with posv = 400 and ey = 10, a y of 5 lands
// at 350.
float sy(double y) {
    const PlotFrame& f = state().frame;
    return static_cast<float>(f.posv - y * f.ey);
}

// The two axes for x from xs to xl and y from yl to yu.
void frame(double xs, double xl, double yl, double yu) {
    PlotFrame& f = state().frame;
    // Lowest place of the horizontal axis, leaving a fifth of the screen height below it.
    const double b = f.hecr - core::state().scrheight / 5.0;
    const auto vline = [&](double x) {
        output::drz_line(11, 0, float(x), 1, float(x), f.hecr, 0, 0, black, {});
    };
    const auto hline = [&](double y) {
        output::drz_line(11, 0, 1, float(y), f.lecr, float(y), 0, 0, black, {});
    };
    if (xs >= 0) f.xv = 15, vline(15);
    if (xl <= 0) f.xv = f.lecr - 30, vline(f.xv);
    // When x changes sign the axis stands in proportion to the negative part: -1 to 3 with lecr =
    // 400 gives 15 + 400 * 1/4 = 115.
    if (xs < 0 && xl > 0) {
        f.xv = static_cast<float>(15 + f.lecr * std::fabs(xs) / (std::fabs(xs) + std::fabs(xl)));
        vline(f.xv);
    }
    if (yl >= 0) f.posv = static_cast<float>(b), hline(b);
    if (yu <= 0) f.posv = 15, hline(15);
    // The axis is set down by the share of the positive part: -1 to 3 with b = 400 gives 300,
    // leaving three quarters above it for positive values.
    if (yl < 0 && yu > 0) {
        f.posv = static_cast<float>(b * std::fabs(yu) / (std::fabs(yl) + std::fabs(yu)));
        hline(f.posv);
    }
}

// Clears the display and lays the axes for a new plot. The axes are drawn with width 1; width 3 is
// left set for the points the caller draws next.
void prepare(double xs, double xl, double yl, double yu, int buttongap = 20) {
    QPushButton* b = okbutton();
    if (b) {
        b->setEnabled(true);
        if (const QWidget* w = b->parentWidget()) b->move(static_cast<int>(0.8 * w->width()), b->y());
    }
    output::drz_cls(11, 0);
    regression::dualshow(3);
    output::drz_drawwidth(11, 0, 1);
    frame(xs, xl, yl, yu);
    // The height has to wait for frame(), which has just settled posv.
    if (b) b->move(b->x(), static_cast<int>(state().frame.posv + buttongap));
    output::drz_drawwidth(11, 0, 3);
}

void title(const QString& t, int16_t form) {
    output::drz_currentx(11, 0, 50, 0, 0);
    output::drz_currenty(11, 0, state().frame.posv - 12, 0, 0);
    output::drz_print(11, 0, t, form, 0);
}

// Last step of a plot. Window 3 is unloaded only when it exists and is visible.
void show() {
    int16_t three = 3;
    if (forms::Form* f = messages::existingWindow(3); f && f->isVisible()) messages::unloadform(three);
    output::drz_mousepointer(0, 0, 0);
    regression::showgraph();
}

QString quoted() {
    return QStringLiteral("  '") + state().dsname + QLatin1Char('\'');
}

// Walks the classes from 1, as slot 0 holds none. An empty class draws nothing, and the x and y
// lists of a class must run in parallel.
void values(double x0) {
    const State& s = state();
    for (size_t i = 1; i < s.classval.size(); ++i) {
        const ClassValues& c = s.classval[i];
        for (size_t j = 0; j < c.y.size(); ++j)
            output::drz_pset(11, 0, sx(c.x[j], x0), sy(c.y[j]), static_cast<int16_t>(j + 1), 0, lightred);
    }
}

} // namespace

// Uses ey as it stands in the frame, so the caller must have scaled it to ymin and ymax
// beforehand.
void classscatter(double xs, double xl, double x0, int buttongap) {
    const PlotFrame& f = state().frame;
    prepare(xs, xl, f.ymin, f.ymax, buttongap);
    values(x0);
    title(core::tr2("NUAGE DE POINTS :", "SCATTER OF POINTS :") + quoted(), 0);
    show();
}

void classcardplot(double xs, double xl, double x0) {
    State& s = state();
    PlotFrame& f = s.frame;
    // Framed on the counts the bars show, not on the y values.
    const int32_t top = std::max(s.classmax, 1);
    // With hecr = 500, a screen height of 400 and top = 8 this gives 50 per point. A quarter of
    // the height is held back against the fifth in frame(), so the tallest bar ends 20 below the
    // upper edge. The frame keeps this scale after the return.
    f.ey = (f.hecr - core::state().scrheight / 4.0) / top;
    prepare(xs, xl, 0, top);
    // Kept so that the red used for the labels can be undone at the end.
    const int32_t c0 = output::drz_getforecolor(11, 0);
    for (int32_t k = 1; k <= s.classnb; ++k) {
        const float x = sx(s.classmid[k], x0);
        output::drz_line(11, 0, x, f.posv, x, sy(s.classfreq[k]), 0, 0, lightred, {});
    }
    title(core::tr2("CARDINALITE DES CLASSES :", "CARDINALITY OF CLASSES :") + quoted(), 0);
    output::drz_forecolor(11, 0, lightred);
    output::drz_currentx(11, 0, static_cast<float>(f.xv + f.ex), 0, 0);
    // Level with the tip of the tallest bar, so the printed number reads as its height.
    output::drz_currenty(11, 0, sy(s.classmax), 0, 0);
    output::drz_print(11, 0, QStringLiteral("-") + QString::number(s.classmax), 0, 0);
    // Under the axis, the midpoint of the first class with values.
    for (int32_t k = 1; k <= s.classnb; ++k) {
        if (s.classfreq[k] <= 0) continue;
        output::drz_currentx(11, 0, sx(s.classmid[k], x0), 0, 0);
        output::drz_currenty(11, 0, f.posv + 10, 0, 0);
        output::drz_print(11, 0, QStringLiteral("|") + rt::CStrSingle(s.classmid[k]), 0, 0);
        break;
    }
    output::drz_forecolor(11, 0, c0);
    show();
}

// Expects cmin and cmax to be the classes whose first x values are xs and xl. Returns false when
// switch 1 stops the drawing, leaving a partial plot without the lines, the text panel or show().
bool classfitplot(double xs, double xl, double x0, int32_t cmin, int32_t cmax) {
    State& s = state();
    PlotFrame& f = s.frame;
    const core::State& c = core::state();
    output::drz_cls(11, 0);
    regression::dualshow(3);
    output::drz_drawwidth(11, 0, 2);
    title(core::tr2("NUAGE DE POINTS ", "SCATTER OF POINTS "), 1);
    output::drz_print(11, 0, core::tr2(" AVEC AJUSTEMENT : ", " WITH ADJUSTMENT : "), 1, 0);
    output::drz_print(11, 0, quoted(), 0, 0);

    // NaN for a class that is out of range or empty. NaN differs from any number, so the
    // comparison below then raises its message without a separate test.
    const auto firstx = [&](int32_t i) {
        return i >= 1 && i < static_cast<int32_t>(s.classval.size()) && !s.classval[i].x.empty()
                   ? s.classval[i].x[0]
                   : std::nan("");
    };
    // A notice only: the drawing goes on with the limits as given.
    if (firstx(cmin) != xs || cmin == cmax || firstx(cmax) != xl) core::showmsg(0, msg(272), 48, msg(37));
    // A straight line has its extremes at its ends, so these four values are enough to fit both
    // lines into the range.
    const double ym1 = lineval(xs, s.classa, s.classb), ym2 = lineval(xl, s.classa, s.classb);
    const double yr1 = lineval(xs, s.rawa, s.rawb), yr2 = lineval(xl, s.rawa, s.rawb);
    // The range holds the values and both ends of both lines, whichever
    // way the lines fall.
    const double lo0 = std::min({double(f.ymin), ym1, ym2}), hi0 = std::max({double(f.ymax), ym1, ym2});
    // Tells the user that the raw line leaves the range of the values and the class line. The
    // range is then widened: with 0 to 10 and a raw end at 12, hi becomes 12.
    if (std::min(yr1, yr2) < lo0 || std::max(yr1, yr2) > hi0) core::showmsg(0, msg(775), 48, msg(37));
    const double lo = std::min({lo0, yr1, yr2}), hi = std::max({hi0, yr1, yr2});
    const double h = f.hecr - c.scrheight / 4.0;
    // At most one of the three cases applies. For lo = -2, hi = 8 and h = 400 the scale is 40 per
    // unit. If lo and hi are both 0 none applies, which avoids a division by zero and keeps the
    // earlier scale.
    if (lo >= 0 && hi != 0) f.ey = h / hi;
    if (hi <= 0 && lo != 0) f.ey = h / std::fabs(lo);
    if (lo < 0 && hi > 0) f.ey = h / (std::fabs(lo) + std::fabs(hi));
    frame(xs, xl, lo, hi);
    const float xa = sx(xs, x0), xb = sx(xl, x0);

    for (int32_t i = 1; i < static_cast<int32_t>(s.classval.size()); ++i) {
        const ClassValues& cv = s.classval[i];
        if (cv.y.empty()) continue;
        // The fitted value is placed at the first x of its class, and its blue point is drawn
        // after the red ones of that class so that they do not cover it.
        const float px = sx(cv.x[0], x0), py = sy(s.fitval[i]);
        int32_t total = static_cast<int32_t>(cv.y.size());
        for (int32_t j = 1; j <= total; ++j) {
            if (total > 10000) {
                // The call receives copies, so the loop counters cannot be changed by it.
                int32_t jj = j, k = j;
                int16_t ii = static_cast<int16_t>(i);
                acquisition::ifprgri(total, jj, k, ii);
            }
            // Checked at each point, so even a very large class can be interrupted.
            if (core::isswitch(1)) return false;
            output::drz_pset(11, 0, sx(cv.x[j - 1], x0), sy(cv.y[j - 1]), static_cast<int16_t>(j), 0,
                             lightred);
        }
        output::drz_pset(11, 0, px, py, static_cast<int16_t>(i), 0, blue);
    }
    // Drawn after the points so that the lines stay visible. The text panel reuses the colours:
    // dark blue for the class line, red for the raw line.
    output::drz_line(11, 0, xa, sy(ym1), xb, sy(ym2), 0, 0, darkblue, {});
    output::drz_line(11, 0, xa, sy(yr1), xb, sy(yr2), 0, 0, lightred, {});

    regression::dualshow(4);
    regression::dualscale(0, 0, c.scrwidth / 8.0f, c.scrheight / 16.0f);
    const int32_t c0 = output::drz_getforecolor(11, 0);
    // Text rows are counted back from the height given to dualscale: a screen height of 800 gives
    // r = 50 and rows 43 to 47. The value right is half the width given there.
    const float r = c.scrheight / 16.0f, right = c.scrwidth / 2.0f / 8.0f;
    const auto at = [](float x, float y) {
        output::drz_currentx(11, 0, x, 0, 0);
        output::drz_currenty(11, 0, y, 0, 0);
    };
    const auto put = [](int32_t colour, const QString& t, int16_t form) {
        output::drz_forecolor(11, 0, colour);
        output::drz_print(11, 0, t, form, 0);
    };
    const QString mean = QStringLiteral("valeurs moyennes/mean values : ");
    const QString brut = QStringLiteral("; valeurs brutes/brutto values :");
    const auto f3 = [](double v) { return rt::Format(v, QStringLiteral("0.000")); };
    // A coefficient that is not finite is shown as n/a instead of being formatted.
    const auto f5 = [](double v) {
        return std::isfinite(v) ? rt::Format(v, QStringLiteral("0.#####")) : QStringLiteral("n/a");
    };
    at(2, r - 7);
    put(c0, QStringLiteral("a: (ax+b):   "), 1);
    put(darkblue, mean + f3(s.classa), 0);
    at(right, r - 7);
    put(lightred, brut + f3(s.rawa), 0);
    at(2, r - 6);
    put(c0, QStringLiteral("b: (ax+b):   "), 1);
    put(darkblue, mean + f3(s.classb), 0);
    at(right, r - 6);
    put(lightred, brut + QLatin1Char(' ') + f3(s.rawb), 0);
    output::drz_forecolor(11, 0, c0);
    const bool fr = french();
    at(2, r - 5);
    put(c0,
        QString::fromUtf8(
            fr ? "rapport de corrélation selon les moyennes conditionnelles (SCE/SCT : sce selon "
                 "moyennes cond.) :"
               : "correlation ratio according to intra-class means (SES/STS : ses according to cond. "
                 "means) :") +
            QLatin1Char(' ') + f5(s.eta),
        0);
    // The coefficients carry the sign of their line's slope: the square root
    // of the ratio alone would show a falling line as a rising one.
    const auto withsign = [](double r, double slope) { return slope < 0 && r > 0 ? -r : r; };
    at(2, r - 4);
    put(c0,
        QString::fromUtf8(
            fr ? "coefficient de corrélation selon la régression linéaire (données y brutes) (SCE/SCT "
                 "sce selon ajustement) :"
               : "correlation coefficient according to linear regression (data y : brutto) (SES/STS "
                 "ses according to adjustment) :") +
            QLatin1Char(' ') + f5(withsign(s.rraw, s.rawa)),
        0);
    at(2, r - 3);
    put(c0,
        QString::fromUtf8(
            fr ? "coefficient de corrélation selon la régression linéaire (données y moyennes) "
                 "(SCE/SCT sce selon ajustement) :"
               : "correlation coefficient according to linear regression (data y : means) (SES/STS "
                 "ses according to adjustment) :") +
            QLatin1Char(' ') + f5(withsign(s.rmeans, s.classa)),
        0);
    show();
    return true;
}

} // namespace regclass
