/*
 * Paints a stored image into a graph's plot area point by point, once for the screen and once for
 * the printer. Each pass first works out start, end and step for x and y from the layout code and
 * the axis positions, leaves them in the shared layout state, then walks that grid column by
 * column while two counters pick the image cell for the colour. The axis positions must therefore
 * be set before either pass runs. Errors go to a question that lets the user carry on or stop.
 */
#include "zelmcurvano/layouts/pointgrid.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/layouts/layoutcode.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/image.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"

#include <algorithm>
#include <cmath>

namespace layouts {
namespace {

// The error question of the painting: Yes leaves the point as it was and
// goes on; No abandons the command (false).
bool ask(const rt::Error& e, int16_t icon) {
    core::seterrwhere();
    const QString text = e.description() + core::state().errwhere + QStringLiteral(". ") + core::msg(698);
    // Any answer other than Yes counts as No.
    if (core::showmsg(1, text, int16_t(4 + icon), core::msg(98)) == rt::btnYes) return true;
    core::errrecover(core::ErrForm::Retry);
    return false;
}

// The image slot of a graph, or the subscript error when the image has none
// (graph 0 has no slot below it).
void checkslot(int16_t graph) {
    if (graph < 0 || graph > 16 || !model::hasimage(int16_t(graph - 1))) rt::raise(rt::errSubscript);
}

// The sign of the step decides which side of the end counts as past it, so one loop form runs both
// ways. The end itself is still painted: from 5 to 1 by -2 gives 5, 3 and 1.
bool passed(float v, float last, float step) {
    return step > 0 ? v > last : v < last;
}

// A step of zero (or not a number) would never reach the last point.
bool usable(float step) {
    return step != 0 && std::isfinite(step);
}

// The row of the table for a layout code: 1, 2 or 3 for x, a, b or c for y.
struct Code {
    // Digit 0 marks a code outside the table; the bounds routines then return false and nothing is
    // painted, without a message.
    int digit = 0;
    char letter = 0;
};
Code codeof(const QString& name) {
    const LayoutRec* r = layoutrec(name);
    return r ? Code{r->digit, r->letter} : Code{};
}

float vfactor() {
    const auto& o = output::state();
    return o.vscale / o.vscale0;
}

// The counters of the image cells stop growing at the screen size, and at
// the image size when the image is smaller.
int16_t cap(int16_t screen, int16_t image) {
    return std::min(screen, image);
}

} // namespace

bool gridbounds(int16_t graph) {
    const auto& c = core::state();
    const auto& o = output::state();
    auto& L = state();
    // Tested here too because graph indexes pgposh and pgposv below.
    if (graph < 0 || graph > 16) rt::raise(rt::errSubscript);
    const Code k = codeof(c.procname);
    if (!k.digit) return false;
    const auto& img = model::image();
    const int16_t H = rt::CInt(double(float(c.scrheight) * o.vscale / o.vscale0));
    const float W = float(c.scrwidth);
    const float posh = o.pgposh[graph], posv = L.pgposv[graph];
    if (k.digit == 3) {
        L.gridx0 = 1, L.gridx1 = img.imgwidth, L.gridstepx = 1;
    } else {
        L.gridx0 = rt::CInt(posh);
        L.gridx1 = k.digit == 1 ? img.imgwidth : int16_t(1);
        // Squeezes the full screen width of cells into the strip beside the y axis. With W = 640,
        // posh = 64 and digit 1 the step is 576 / 640 = 0.9, so 640 steps lead from 64 to 640.
        // Digit 2 walks left from the axis with a negative step.
        L.gridstepx = k.digit == 1 ? (W - posh) / W : -posh / W;
    }
    if (k.letter == 'c') {
        // Here y counts image rows, not surface units; the flag "o" tells pointgrid to scale each
        // y as it draws.
        L.gridy0 = img.imgheight, L.gridy1 = 1, L.gridstepy = -1;
        L.gridyflag = QStringLiteral("o");
    } else {
        L.gridy0 = rt::CInt(posv);
        L.gridy1 = k.letter == 'a' ? int16_t(1) : img.imgheight;
        L.gridstepy = k.letter == 'a' ? -posv / float(H) : (float(H) - posv) / float(H);
        L.gridyflag = QStringLiteral("n");
        // Cancels the scale already inside H, keeping about one step per screen row. With
        // scrheight 480, factor 0.5 and posv 240 in letter a, H is 240 and the step -1 becomes
        // -0.5: 479 points from 240 to 1.
        L.gridstepy *= vfactor();
    }
    return true;
}

void pointgrid(int16_t graph) {
    const auto& c = core::state();
    auto& L = state();
    try {
        checkslot(graph);
        if (!gridbounds(graph)) return;
    } catch (const rt::Error& e) {
        // Either answer ends the painting, since there are no bounds to walk.
        ask(e, 16);
        return;
    }
    // An axis on the edge its strip runs towards, such as posh = 0 with digit 2, gives a zero
    // step; nothing is painted then.
    if (!usable(L.gridstepx) || !usable(L.gridstepy)) return;
    const bool scaled = L.gridyflag == QLatin1String("o");
    const float k = vfactor();
    const int16_t slot = int16_t(graph - 1);
    const int16_t maxcol = cap(c.scrwidth, model::image().imgwidth);
    const int16_t maxrow = cap(c.scrheight, model::image().imgheight);
    int16_t column = 0;
    for (float x = L.gridx0; !passed(x, L.gridx1, L.gridstepx); x += L.gridstepx) {
        int16_t row = 0;
        // Counts from 1 and stays at the cap, so surplus grid columns repeat the last image
        // column.
        if (column < maxcol) ++column;
        for (float y = L.gridy0; !passed(y, L.gridy1, L.gridstepy); y += L.gridstepy) {
            if (row < maxrow) ++row;
            try {
                // The colour lookup sits inside the try as well, so a failing cell raises the
                // question for that point alone.
                output::drz_pset(191, graph, x, scaled ? y * k : y, 1, 1,
                                 model::fractcolours(slot, row, column));
            } catch (const rt::Error& e) {
                if (!ask(e, 16)) return;
            }
        }
        forms::doEvents();
        output::drz_refresh(191, graph);
    }
}

bool gridboundsp() {
    const auto& c = core::state();
    auto& o = output::state();
    auto& L = state();
    const Code k = codeof(c.procname);
    if (!k.digit) return false;
    const auto& img = model::image();
    const float H = float(rt::CInt(double(float(c.scrheight) * o.vscale / o.vscale0)));
    const float W = float(c.scrwidth);
    // The row comes from pve, not from a value kept per graph, so pve must still belong to the
    // graph being printed.
    const float poshp = o.prnposh, posv = o.pve;
    if (k.digit == 3) {
        L.pgridstepx = 1, L.pgridx1 = 1, L.pgridx2 = img.imgwidth;
    } else {
        L.pgridx1 = rt::CInt(poshp);
        L.pgridx2 = k.digit == 1 ? img.imgwidth : int16_t(1);
        L.pgridstepx = k.digit == 1 ? (W - poshp) / W : -(W - (W - poshp)) / W;
    }
    if (k.letter == 'c') {
        L.pgridstepy = -1, L.pgridy1 = img.imgheight, L.pgridy2 = 1;
    } else {
        L.pgridy1 = rt::CInt(posv);
        L.pgridy2 = k.letter == 'a' ? int16_t(1) : img.imgheight;
        L.pgridstepy = k.letter == 'a' ? -(H - (H - posv)) / H : (H - posv) / H;
    }
    // In the preview, bounds and steps shrink or grow together, which keeps the number of points
    // and so the match with the image cells. With sw = 320 and W = 640, an end of 640 becomes 320
    // and a step of 1 becomes 0.5.
    if (o.optpreview == QLatin1String("o")) {
        const float sw = output::prz_getscalewidth(o.prnoutmode);
        const float sh = output::prz_getscaleheight(o.prnoutmode);
        auto mapx = [&](int16_t& v) {
            // A bound of 1 is the edge of the area and stays put.
            if (v > 1) v = rt::CInt(double(v) * sw / W);
        };
        auto mapy = [&](int16_t& v) {
            if (v > 1) v = rt::CInt(double(v) * sh / float(c.scrheight));
        };
        mapx(L.pgridx2), mapx(L.pgridx1), mapy(L.pgridy2), mapy(L.pgridy1);
        L.pgridstepx = L.pgridstepx * sw / W;
        L.pgridstepy = L.pgridstepy * sh / float(c.scrheight);
    }
    return true;
}

// Same walk as pointgrid, but y needs no scaling at drawing time and no events are handled between
// columns.
void pointgridp(int16_t graph) {
    const auto& c = core::state();
    auto& L = state();
    try {
        checkslot(graph);
        if (!gridboundsp()) return;
    } catch (const rt::Error& e) {
        ask(e, 32);
        return;
    }
    if (!usable(L.pgridstepx) || !usable(L.pgridstepy)) return;
    const int16_t slot = int16_t(graph - 1);
    const int16_t maxcol = cap(c.scrwidth, model::image().imgwidth);
    const int16_t maxrow = cap(c.scrheight, model::image().imgheight);
    int16_t i = 0;
    for (float x = L.pgridx1; !passed(x, L.pgridx2, L.pgridstepx); x += L.pgridstepx) {
        int16_t j = 0;
        if (i < maxcol) ++i;
        for (float y = L.pgridy1; !passed(y, L.pgridy2, L.pgridstepy); y += L.pgridstepy) {
            if (j < maxrow) ++j;
            try {
                output::prz_pset(x, y, model::fractcolours(slot, j, i));
            } catch (const rt::Error& e) {
                if (!ask(e, 32)) return;
            }
        }
    }
}

} // namespace layouts
