/*
 * Supplies the angles and the scale that polar graphs are drawn with. polangles replaces the
 * shared ray table, angpolar measures a point against the centre stored for its graph, and
 * prnpolratio reads only the page and screen sizes.
 */
#include "zelmcurvano/layouts/polar.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/output/state.h"

#include <algorithm>
#include <cmath>

namespace layouts {

void polangles(int16_t n) {
    if (n < 2 || n > 25) return;
    // The ray table keeps its short pi: stored graphs and the sector read-out
    // agree on these values.
    constexpr float pi = 3.1415f;
    // Entry 0 is a spare, so that ray k is entry k.
    std::vector<float> t(size_t(n) + 1, 0.0f);
    switch (n) {
    case 2:
        t[1] = 3 * pi / 2;
        t[2] = pi / 2;
        break;
    case 3:
        t[1] = pi / 6;
        t[2] = pi - pi / 6;
        t[3] = 3 * pi / 2;
        break;
    case 4:
        t[1] = pi / 4;
        t[2] = pi - pi / 4;
        t[3] = pi + pi / 4;
        t[4] = 2 * pi - pi / 4;
        break;
    default:
        // In double, so that ray n is exactly the full turn.
        for (int k = 1; k <= n; ++k) t[size_t(k)] = float(k * double(2 * pi) / n);
    }
    state().tabangles = std::move(t);
}

float angpolar(int16_t graph, float x, float y) {
    if (graph < 0 || graph > 16) rt::raise(rt::errSubscript);
    const auto& c = state().pgpolcentre[size_t(graph)];
    const double cx = c[1], cy = c[2];
    const double dx = double(x) - cx;
    constexpr double pi = 3.14159274, twopi = 6.2831855;
    // Points straight above or below are settled first, since the quotient further down would
    // divide by zero.
    if (dx == 0) {
        if (y < cy) return float(pi / 2);
        if (y > cy) return float(3 * pi / 2);
        return 0;
    }
    // The arctangent covers only the right half turn; the left half adds pi, and the lower right
    // quarter, where it is negative, adds a full turn.
    const double a = std::atan((cy - y) / dx);
    if (dx > 0) return float(y <= cy ? a : twopi + a);
    return float(pi + a);
}

float prnpolratio() {
    const auto& o = output::state();
    const float across = rt::DivSng(o.pagew, o.gscrw);
    return o.pageh > 0 && o.gscrh > 0 ? std::min(across, o.pageh / float(o.gscrh)) : across;
}

} // namespace layouts
