/*
 * Works out the row geometry, label power and resolution factor that the axis layouts share, and
 * draws the frame bands. ygradscale and xlabdigits leave their results in layouts::state(), while
 * the others return a float or draw. The sums and quotients are formed in double and brought back
 * to float by single.
 */
#include "zelmcurvano/layouts/shared.h"

#include "runtime/errors.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/state.h"

#include <algorithm>
#include <cmath>

namespace layouts {
namespace {

constexpr int32_t lightblue = 0xFFC0C0; // RGB(192, 192, 255)

// The test is made on the double, before the cast: a value beyond the float range raises an
// overflow instead of being converted.
float single(double v) {
    if (!std::isfinite(v) || std::fabs(v) > 3.4028234663852886e38) rt::raise(rt::errOverflow);
    return float(v);
}

} // namespace

void ygradscale() {
    const auto& a = model::dataset();
    const auto& o = output::state();
    auto& L = state();
    const bool picture = o.fractimg == QLatin1String("O");
    if (a.varnonum == QLatin1String("O") && a.axenonum != QLatin1String("X")) {
        const int16_t m = std::max<int16_t>(2, scales::state().margeyo);
        L.yratio = float((double(o.hecr) - o.margey + 2 - m) / o.hecr);
        L.ytickrow = 0;
    } else {
        L.yratio = 1;
        L.ytickrow = picture ? 0 : 1;
    }
    L.ylabrow = picture ? 0 : 1;
}

void framebands(int16_t graph) {
    const auto& c = core::state();
    const QString bf = QStringLiteral("BF");
    if (!c.procname.contains(QLatin1Char('1')))
        output::drz_line(191, graph, 0, 0, 2, c.screenh, 0, 1, lightblue, bf);
    output::drz_line(191, graph, float(c.scrwidth) - 2, 0, 10, c.screenh, 0, 1, lightblue, bf);
    output::drz_line(191, graph, 0, c.screenh, c.screenw, -2, 0, 1, lightblue, bf);
}

void xlabdigits(double mac) {
    auto& s = scales::state();
    // A two-digit code goes as its digit count; a plain one as the global.
    int16_t digits = int16_t((s.xsigcode / 10 - 1) + s.xsigcode % 10);
    // Codes 8 and 9 take this branch too: 25 gives (2 - 1) + 5 = 6 and 8 gives (0 - 1) + 8 = 7.
    // Above 7 the call works on the local digits, so xsigcode keeps its code.
    int16_t& sig = s.xsigcode > 7 ? digits : s.xsigcode;
    float x1 = float(core::state().xmin);
    state().xlabexp = core::trelvanobj().prog2facto(mac, sig, x1);
}

float facres() {
    const double k = state().optoverscan == QLatin1String("o") ? 1 : 2;
    return float((1 / k) * core::state().scrwidth / 640);
}

float sums(float a, float b) {
    return single(double(a) + double(b));
}

float divs(float a, float b) {
    if (b == 0) rt::raise(rt::errDivByZero);
    return single(double(a) / double(b));
}

// The sum stays in double until it is divided, so only the quotient has to fit a float.
float sumdivs(float a, float b, float c) {
    if (c == 0) rt::raise(rt::errDivByZero);
    return single((double(a) + double(b)) / double(c));
}

} // namespace layouts
