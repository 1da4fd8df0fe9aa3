#include "zelmcurvano/curves/curcolor.h"

#include "runtime/errors.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/curident.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"

namespace curves {

namespace {

bool basicoption() {
    return model::dataset().coloropt == 2;
}

} // namespace

int32_t optioncolour(int16_t curve) {
    if (!basicoption()) return curvecolour(curve);
    const int16_t i = coloridx(curve);
    if (i < 0 || i > 16) rt::raise(rt::errSubscript);
    return core::state().basecols[size_t(i)];
}

int16_t piedivisor(int16_t curve) {
    if (curve >= 2 && curve <= 18) return curve;
    const int16_t r = int16_t(curve % 18);
    return r == 0 || r == 1 ? int16_t(1000) : r;
}

void piemarkangles(int16_t m) {
    constexpr float pi = 3.1415927f;
    auto& s = state();
    s.markstart = -(pi / 2 - pi / m);
    s.markend = -(pi / 2 + pi / m);
}

void curcolor(int16_t outflag) {
    auto& c = core::state();
    auto& s = state();
    const bool inhibit = output::prz_inhibit(outflag != 0);
    const int16_t cv = c.curcourbe, g = c.curgraph;
    s.curvecolor = optioncolour(cv);
    if (basicoption() && s.curvecolor != s.opt2colour) {
        s.opt2colour = s.curvecolor;
        // A long run stops counting rather than overflow on every curve.
        if (s.opt2changes < 32767) ++s.opt2changes;
    }
    // Under option 2 the marks open by the colour changes met so far; none
    // yet (a first curve in black) takes the curve's own divisor.
    const int16_t n = piedivisor(cv);
    piemarkangles(basicoption() && s.opt2changes != 0 ? s.opt2changes : n);
    output::drz_forecolor(191, g, s.curvecolor);
    if (output::state().optsurface == QLatin1String("O")) {
        if (cv < 0 || size_t(cv) >= c.pgcurvecolor.size() || g < 0 || g > 16) rt::raise(rt::errSubscript);
        c.pgcurvecolor[size_t(cv)][size_t(g)] = s.curvecolor;
    }
    // The output mode is computed (and stored) whatever the print choice.
    const bool printer =
        output::calcoutmode(inhibit) > 0 && output::state().printchoice == QLatin1String("O");
    if (cv % 2 == 0) {
        output::drz_fillstyle(191, g, 0, 0);
        if (printer) {
            output::prz_fillstyle(0, 0);
            output::prz_fillcolor({0, s.curvecolor});
        }
    } else {
        output::drz_fillstyle(191, g, 1, 0);
        if (printer) output::prz_fillstyle(1, 0);
    }
}

} // namespace curves
