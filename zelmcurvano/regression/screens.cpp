/*
 * Draws two pages on picture 11: the scatter of the points, then the same points with their fitted
 * values, line and coefficients. Everything is placed through one shared ScreenFrame holding the
 * limits, scales, axis positions and pen colour. scatterscreen fills it from the data and must run
 * first, because fittedscreen reuses its x scale, limits and colour and works out only the y scale
 * again. Points go through px and py, which are right only once vertical and horizontal have
 * placed the axes.
 */
#include "zelmcurvano/regression/screens.h"

#include "forms/controls.h"
#include "forms/form.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/regsums.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/lengths.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/regression/REGRESSI.h"
#include "zelmcurvano/regression/dualtargets.h"
#include "zelmcurvano/regression/state.h"
#include "zelmcurvano/services/colours.h"
#include "zelmcurvano/services/services.h"

#include <QPushButton>
#include <array>
#include <cmath>

namespace regression {

namespace {

using core::msg;
constexpr int32_t darkred = 128, lightgrey = 0xC0C0C0, red = 255;

// Points are numbered from 1; column 1 of regxy holds x and column 2 holds y.
double X(int i) {
    return state().regxy.at(i, 1);
}
double Y(int i) {
    return state().regxy.at(i, 2);
}

// A scale divisor: an all-zero range draws with a unit scale.
double per(double span, double units) {
    return span != 0 ? units / span : units;
}

// Pixels per unit of y, with zero inside the drawn range. For 400 units, 2 to 8 gives 400 / 8 =
// 50, measured from zero and not from 2, while -5 to 15 gives 400 / 20 = 20.
double yscale(double lo, double hi, double units) {
    double e = 0;
    if (lo >= 0) e = per(hi, units);
    if (hi <= 0) e = per(std::fabs(lo), units);
    if (lo < 0 && hi > 0) e = units / (std::fabs(lo) + std::fabs(hi));
    return e;
}

// Places the y axis by the sign of the x limits: near the left edge, near the right edge, or in
// proportion when they straddle zero. With lecr 1024, xlo -1 and xhi 3 it stands at 1024 * 1 / 4 +
// 15 = 271. When both limits are zero the second test wins.
void vertical() {
    ScreenFrame& f = screenframe();
    if (f.xlo >= 0) f.xaxis = 15;
    if (f.xhi <= 0) f.xaxis = f.lecr - 30;
    if (f.xlo < 0 && f.xhi > 0)
        f.xaxis = static_cast<float>(f.lecr * std::fabs(f.xlo) / (std::fabs(f.xlo) + std::fabs(f.xhi)) + 15);
    output::drz_line(11, 0, f.xaxis, 1, f.xaxis, f.hecr, 0, 0, 0, QString());
}

// Rows count downwards, so values from zero up put the axis 100 above the bottom and values from
// zero down put it at 15. With hecr 768 and a range of -1 to 3 it falls at 668 - 668 / 4 = 501.
void horizontal(double lo, double hi) {
    ScreenFrame& f = screenframe();
    if (lo >= 0) f.yorig = f.hecr - 100;
    if (hi <= 0) f.yorig = 15;
    if (lo < 0 && hi > 0)
        f.yorig = static_cast<float>((f.hecr - 100) -
                                     (f.hecr - 100) * std::fabs(lo) / (std::fabs(lo) + std::fabs(hi)));
    output::drz_line(11, 0, 1, f.yorig, f.lecr - 25, f.yorig, 0, 0, 0, QString());
}

// Measures x from xorg, which is the value at the y axis and not always zero.
float px(double x) {
    const ScreenFrame& f = screenframe();
    return static_cast<float>(f.xaxis + (x - f.xorg) * f.ex);
}
// The subtraction turns larger values upwards. No origin is taken off y, since yscale keeps zero
// on the axis.
float py(double y) {
    const ScreenFrame& f = screenframe();
    return static_cast<float>(f.yorig - y * f.ey);
}

// Where the next coordinate text starts in the bottom row, and whether the row has ended. Each
// screen starts a new one, as each clears the picture.
struct Labels {
    float textx = 16;
    bool full = false;
};

// Writes the coordinates of point i in the bottom row in grey, then puts back drawcol, which must
// therefore have been read before the first call. On a screen 1024 wide a text may start no
// further than 872; the first one past that becomes "..." and later points write nothing.
void label(Labels& l, int i) {
    const core::State& c = core::state();
    const ScreenFrame& f = screenframe();
    const float row = static_cast<float>(c.scrheight) - output::cvlen(0, 4, 3, QString());
    output::drz_forecolor(11, 0, lightgrey);
    if (l.textx <= c.scrwidth - 152 && !l.full) {
        output::drz_currentx(11, 0, l.textx, 0, 0);
        output::drz_currenty(11, 0, row, 0, 0);
        output::drz_print(11, 0,
                          rt::Format(X(i), QStringLiteral("#####0")) + ',' +
                              rt::Format(Y(i), QStringLiteral("#####0")) + QStringLiteral(" - "),
                          1, 0);
    } else if (!l.full) {
        output::drz_currentx(11, 0, l.textx + 16, 0, 0);
        output::drz_currenty(11, 0, row, 0, 0);
        output::drz_print(11, 0, QStringLiteral("..."), 0, 0);
        l.full = true;
    }
    output::drz_forecolor(11, 0, f.drawcol);
    l.textx = output::drz_getcurrentx(11, 0) + 12;
}

// A curve number without a name gives an empty name. A negative number is caught by the same test,
// because the cast turns it into a very large one.
QString curvelabel() {
    const State& s = state();
    const QString name = static_cast<size_t>(s.regcurve) < s.curvenames.size()
                             ? s.curvenames[static_cast<size_t>(s.regcurve)]
                             : QString();
    return '(' + msg(577) + QString::number(s.regcurve) + '/' + QString::number(s.regnbcurves) +
           QStringLiteral("  ") + name + ')';
}

void at(float x, float y, const QString& text) {
    output::drz_currentx(11, 0, x, 0, 0);
    output::drz_currenty(11, 0, y, 0, 0);
    output::drz_print(11, 0, text, 0, 0);
}

// The results line of the fitted screen, on the picture in pixels: a, b
// and r at 2, 27 and 52 converted lengths (30, 405 and 780 pixels), which a
// screen of 1024 pixels holds. On a narrower picture a text that would pass
// its right edge moves left until it ends inside it, never over the text
// before it, so that the correlation coefficient shows whole on a screen of
// 800 pixels.
void resultsline(float row, const std::array<QString, 3>& texts) {
    const int16_t places[3] = {2, 27, 52};
    const float right = output::drz_getscalewidth(11, 0) - 8;
    float end = 0;
    for (int k = 0; k < 3; ++k) {
        const float w = output::drz_textwidth(11, 0, texts[k], 0);
        float x = output::cvlen(0, places[k], 3, QString());
        // With right at 792, a third text 200 wide cannot start at 780: it moves to 592, or to 12
        // past the second text if that ends beyond 580.
        if (x + w > right) x = std::max(end + 12, right - w);
        at(x, row, texts[k]);
        end = x + w;
    }
}

QPushButton* button() {
    forms::Form* f = messages::existingWindow(1);
    return f ? f->findChild<QPushButton*>(QStringLiteral("commande1")) : nullptr;
}

// Puts the button 35 above the bottom when there is more than that below the horizontal axis,
// otherwise 5 above the axis, so that it does not cover it. With left false only the height
// changes.
void placebutton(bool left) {
    QPushButton* b = button();
    if (!b) return;
    const ScreenFrame& f = screenframe();
    // In the window's scale, which the screens set to the screen's size.
    const float sh = output::drz_getscaleheight(1, 0);
    const float h = heightinscale(b);
    const float top =
        static_cast<float>(sh - f.yorig) > 35 ? sh - (35 + h) : static_cast<float>(f.yorig - (h + 5));
    // Read before placeinscale moves the button, so that the old horizontal position can be put
    // back.
    const int x = b->x();
    placeinscale(b, rt::CSng(core::state().scrwidth * 0.8), top);
    if (!left) b->move(x, b->y());
}

void surface() {
    const core::State& c = core::state();
    output::drz_cls(11, 0);
    dualshow(3);
    // The scatter screen leaves a width of 3, which would otherwise thicken the axes of the next
    // screen.
    output::drz_drawwidth(11, 0, 1);
    dualscaleh(static_cast<float>(c.scrheight + 20));
    dualscalew(static_cast<float>(c.scrwidth + 25));
}

void show() {
    int16_t three = 3;
    if (forms::Form* f = messages::existingWindow(3); f && f->isVisible()) messages::unloadform(three);
    output::drz_mousepointer(0, 0, 0);
    showgraph();
}

} // namespace

ScreenFrame& screenframe() {
    return state().screenframe;
}

void halvebutton(QPushButton* b) {
    if (!b) return;
    // Before the first halving the property is missing, the size is invalid and the button's
    // present size is used.
    const QSize halved = b->property("stathalved").toSize();
    const QSize before = b->property("statfull").toSize();
    // Each side is judged alone: one still equal to its halved value counts as untouched and takes
    // its former full size. After 80 by 30 became 40 by 15, a reload to 80 by 15 gives a width of
    // 80 and a height of 30, hence 40 by 15 again.
    const int w = halved.isValid() && b->width() == halved.width() ? before.width() : b->width();
    const int h = halved.isValid() && b->height() == halved.height() ? before.height() : b->height();
    b->resize(w / 2, h / 2);
    b->setProperty("statfull", QSize(w, h));
    b->setProperty("stathalved", b->size()); // as the widget's limits let it be
}

void prepgraph() {
    output::drz_autoredraw(11, 0, -1);
    services::applyfont(3, 1);
    // An earlier text report may have hidden the OK these pages wait on.
    if (QPushButton* b = services::graphokbutton()) {
        forms::setDefaultButton(b);
        halvebutton(b);
    }
}

bool scatterscreen() {
    State& s = state();
    ScreenFrame& f = screenframe();
    const core::State& c = core::state();
    const int n = s.regn;
    output::drz_cls(11, 0);
    f.hecr = c.scrheight, f.lecr = c.scrwidth;
    // The limits start from the first point, so at least one point must be loaded.
    f.xlo = f.xhi = X(1);
    f.ymin = f.ymax = static_cast<float>(Y(1));
    for (int i = 1; i <= n; ++i) {
        if (X(i) < f.xlo) f.xlo = X(i);
        if (X(i) > f.xhi) f.xhi = X(i);
    }
    for (int i = 1; i <= n; ++i) {
        const float y = rt::CSng(Y(i));
        if (y <= f.ymin) f.ymin = y;
        if (y >= f.ymax) f.ymax = y;
    }
    const double r = f.xhi - f.xlo;
    // Points lying further from zero than they are spread get a margin of half their spread, and
    // the axis leaves zero. For x from 100 to 110 the margin is 5, xorg 95 and, 1024 wide, ex is
    // 924 / 15 = 61.6. A single x value gives a margin of 0 and so takes the branch that cannot
    // divide by zero.
    f.xmarg = ((f.xlo > 0 && std::fabs(r) < std::fabs(f.xlo)) ||
               (f.xhi < 0 && std::fabs(r) < std::fabs(f.xhi) && r != 0))
                  ? r / 2
                  : 0;
    if (f.xmarg == 0) {
        if (f.xlo >= 0) f.ex = per(f.xhi, f.lecr - 40);
        if (f.xhi <= 0) f.ex = per(std::fabs(f.xlo), f.lecr - 40);
        f.xorg = 0;
    } else {
        if (f.xlo >= 0) f.ex = (f.lecr - 100) / (r + f.xmarg), f.xorg = f.xlo - f.xmarg;
        if (f.xhi <= 0) f.ex = (f.lecr - 100) / (r + f.xmarg), f.xorg = f.xhi + f.xmarg;
    }
    // Limits on both sides of zero match neither test above, so their scale is set here; xorg is
    // then 0.
    if (f.xlo < 0 && f.xhi > 0) f.ex = (f.lecr - 100) / (std::fabs(f.xlo) + std::fabs(f.xhi));
    // The axis lies 100 above the bottom, so taking off 200 leaves 100 free at the top as well.
    f.ey = yscale(f.ymin, f.ymax, f.hecr - 200);

    surface();
    vertical();
    horizontal(f.ymin, f.ymax);
    output::drz_drawwidth(11, 0, 3);
    // Taken before label first changes the colour; the fitted screen and restorecolour use it too.
    f.drawcol = output::drz_getforecolor(11, 0);
    Labels l;
    for (int i = 1; i <= n; ++i) {
        output::drz_pset(11, 0, px(X(i)), py(Y(i)), 0, 0, darkred);
        label(l, i);
    }
    at(200, f.hecr - 80, msg(576));
    at(450, f.hecr - 80, curvelabel());
    placebutton(true);
    show();
    return true;
}

bool fittedscreen() {
    State& s = state();
    ScreenFrame& f = screenframe();
    const int n = s.regn;
    surface();
    Labels l;
    float fx1 = 0, fy1 = 0, fx2 = 0, fy2 = 0;
    for (int i = 1; i <= n; ++i) {
        if (i == 1) {
            // A straight line has its extremes at the ends of the x range, so these two values are
            // enough to widen the y range until the line fits.
            const double fitlo = droitey(f.xlo, s.rega, s.regb), fithi = droitey(f.xhi, s.rega, s.regb);
            const double ylo = rt::CSng(fitlo) <= f.ymin ? fitlo : f.ymin;
            const double yhi = rt::CSng(fithi) >= f.ymax ? fithi : f.ymax;
            // The scale and both axes come before the end points, which px and py compute from
            // them. The axes are drawn again because surface cleared the picture.
            f.ey = yscale(ylo, yhi, f.hecr - 200);
            horizontal(ylo, yhi);
            vertical();
            fx1 = px(f.xlo), fy1 = py(fitlo), fx2 = px(f.xhi), fy2 = py(fithi);
        }
        label(l, i);
        // The fitted value is a thin dot in the pen colour. The measured point follows, thicker
        // and dark red, and so stays visible where the two coincide.
        output::drz_pset(11, 0, px(X(i)), py(s.regfit[static_cast<size_t>(i)]), 0, 0, f.drawcol);
        output::drz_drawwidth(11, 0, 3);
        output::drz_pset(11, 0, px(X(i)), py(Y(i)), 0, 0, darkred);
        output::drz_drawwidth(11, 0, 1);
    }
    output::drz_line(11, 0, fx1, fy1, fx2, fy2, 0, 0, 0, QString());
    at(200, f.hecr - 80, msg(576) + ' ' + msg(774));
    at(450, f.hecr - 80, curvelabel());

    // The colour stays red after this screen, until restorecolour is called.
    output::drz_forecolor(11, 0, red);
    dualshow(3);
    const float row = static_cast<float>(core::state().scrheight) - output::cvlen(0, 3, 3, QString());
    const double r = calcr();
    resultsline(
        row,
        {msg(578) + ' ' +
             rt::Format(calca(model::regsums().sumx, model::regsums().sumy, n, s.sumxy),
                        QStringLiteral("0.000")),
         msg(579) + ' ' +
             rt::Format(calcb(model::regsums().sumx, model::regsums().sumy, n), QStringLiteral("0.000")),
         r == 0 ? msg(580) + ' ' + msg(581) : msg(580) + ' ' + rt::Format(r, QStringLiteral("0.#####"))});
    placebutton(false);
    show();
    return true;
}

void restorecolour() {
    output::drz_forecolor(11, 0, screenframe().drawcol);
}

} // namespace regression
