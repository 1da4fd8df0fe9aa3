/*
 * Works out where the pen must stand for an x label and moves it there, once for the screen and
 * once for the printer. The layout record found for procname steers both: its letter mainly
 * settles the height and its digit the horizontal rule, with col3 shared by the two sides for
 * digit 3. The plot lines, axis position and column and line scales are read from shared state, so
 * they must be set beforehand.
 */
#include "zelmcurvano/layouts/xlabpos.h"

#include "runtime/vbmath.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/layouts/layoutcode.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/state.h"

namespace layouts {
namespace {

bool picture() {
    return output::state().fractimg == QLatin1String("O");
}

// Digit 3: right of the axis 3b and 3c move (scrwidth / 640 - 1) x 10
// columns further out, left of it all three do.
float col3(const LayoutRec& r, float x, float axis) {
    // With the axis at 62.5 columns and x = 10 on a 1280-pixel screen, 3b gives (10 + 10 + 62.5) x
    // 8 = 660 on the + side and (-10 - 10 + 62.5) x 8 = 340 on the other. At 640 pixels wide is 0
    // and e3 has no effect.
    const bool right = scales::state().xlabside == QLatin1String("+");
    const float s3 = right ? 1 : -1;
    const float e3 = right ? (r.letter == 'a' ? 0 : 1) : -1;
    const double wide = double(core::state().scrwidth) / 640 - 1;
    return float((wide * 10 * e3 + s3 * x + state().colperpix * axis) * 8);
}

} // namespace

void poslabx(int16_t g, float x, float s) {
    const LayoutRec* r = layoutrec(core::state().procname);
    if (!r) return;
    const auto& o = output::state();
    const float res = o.vscale, h = 16 * res;
    const float m = float(rt::CInt(picture() ? 6 * res : 3 * res));
    const float lines = acquisition::state().plotlines;
    const float cs = graphwin::state().scrcharsize;
    const QString& code = core::state().procname;
    float y = 0;
    if (code == QLatin1String("prog1a")) {
        // By height band, so that screens between the reference heights
        // (720 lines) still place their labels.
        const bool tall = core::state().scrheight >= 768;
        // The bracket times 8 comes to cs - 4 on lower screens and cs + 8 on tall ones, so a cs of
        // 8 lifts the label by 4 or 16.
        y = (lines + 2) * h - (tall ? cs / 8 + 1 : cs / 8 - 0.5f) * 8 - m;
    } else if (code == QLatin1String("prog2a")) {
        y = (lines + 1) * h;
    } else if (code == QLatin1String("prog3a")) {
        y = (lines + 1.5f) * h;
    } else if (r->letter == 'b') {
        y = h - m;
    } else {
        // linperpix turns the axis row into text lines: 0.0625 x 200 + 0.5 = 13 lines, which is
        // 208 less m at a scale of 1.
        y = (state().linperpix * s + 0.5f) * h - m;
    }
    const float posh = state().posh;
    float px = 0;
    if (r->digit == 1)
        px = posh + x + (code == QLatin1String("prog1a") ? 1 : code == QLatin1String("prog1b") ? 2 : 0);
    else if (r->digit == 2)
        px = (state().colperpix * posh - x) * 8;
    else
        px = col3(*r, x, posh);
    output::drz_currenty(191, g, y, 0, 2);
    output::drz_currentx(191, g, px, 0, 2);
}

void poslabxp(float x, int16_t p, float s) {
    const LayoutRec* r = layoutrec(core::state().procname);
    if (!r) return;
    const auto& o = output::state();
    const float res = o.vscale, h = 16 * res;
    const float m = float(rt::CInt(picture() ? 10 * res : 3 * res));
    float y = 0;
    // All letter-a layouts share this row and its lift m, whereas on the screen 2a and 3a have
    // rows of their own without m.
    if (r->letter == 'a')
        y = (acquisition::state().plotlines + 2) * h - p - m;
    else if (r->letter == 'b')
        y = h - m;
    else
        y = (state().linperpix * s + 0.5f) * h - m;
    const float posh = o.prnposh;
    float px = 0;
    if (r->digit == 1)
        px = posh + x;
    else if (r->digit == 2)
        px = (state().colperpix * posh - x) * 8;
    else
        px = col3(*r, x, posh);
    output::prz_currenty(y, 0, 4);
    output::prz_currentx(px, 0, 4);
}

} // namespace layouts
