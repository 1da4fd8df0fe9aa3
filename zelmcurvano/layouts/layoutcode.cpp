#include "zelmcurvano/layouts/layoutcode.h"

#include "zelmcurvano/core/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/state.h"

#include <cmath>

namespace layouts {

const std::array<LayoutRec, 9> layoutrecs{{
    {"prog1a", 1, 'a', 31},
    {"prog1b", 1, 'b', 32},
    {"prog1c", 1, 'c', 33},
    {"prog2a", 2, 'a', 34},
    {"prog2b", 2, 'b', 35},
    {"prog2c", 2, 'c', 36},
    {"prog3a", 3, 'a', 37},
    {"prog3b", 3, 'b', 38},
    {"prog3c", 3, 'c', 3},
}};

const LayoutRec* layoutrec(const QString& code) {
    for (const auto& r : layoutrecs)
        if (code == QLatin1String(r.name)) return &r;
    return nullptr;
}

bool yrangea() {
    const auto& c = core::state();
    return float(c.ymin) >= 0 && !c.yminneg;
}
// Single-precision tests; a bound that is not a number passes "<= 0" and fails ">= 0", so that
// every pair of ranges still finds its one layout.
bool yrangeb() {
    const auto& c = core::state();
    return !(float(c.ymax) > 0) || c.ymaxneg;
}
bool xfits(int digit) {
    const auto& c = core::state();
    if (digit == 1) return float(c.xmin) >= 0;
    if (digit == 2) return !(float(c.xmax) > 0);
    return true;
}

QString firstfit() {
    for (const auto& r : layoutrecs) {
        if (!xfits(r.digit)) continue;
        const bool a = yrangea(), b = yrangeb();
        if ((r.letter == 'a' && a) || (r.letter == 'b' && !a && b) || (r.letter == 'c' && !a && !b))
            return QLatin1String(r.name);
    }
    return QStringLiteral("prog3c");
}

int16_t gradpos(float a, float first, float last, float step) {
    if (a == first) return 1;
    if (a == last || float(a + step) > last) return 2;
    return 0;
}

double mindbl(double a, double b) {
    return b < a ? b : a;
}

void layoutpars() {
    auto& o = output::state();
    const QString& code = core::state().procname;
    o.labd = 12;
    o.prnlabd = code.contains(QLatin1Char('1')) || code.contains(QLatin1Char('3')) ? 8 : 12;
    // The printed text columns follow the printer's graph font, which the
    // layout sets on the printer side; left at 0 every printed curve title
    // fell on the first column.
    o.prnlabf = int16_t(std::lround(scales::state().pfontsize));
    // A y label holds one figure more than its code counts, and the decimal
    // point: without the two columns of the portrait page a landscape page
    // drew its ticks through the last figures of the labels.
    state().prnlabpad = 2;
}

void surfbackcolor(int16_t graph) {
    const auto& g = model::options();
    const int32_t bg = core::state().bgcolor;
    output::drz_backcolor(191, graph, g.autobgflag == QLatin1String("O") || bg == 0 ? g.graphbgcolor : bg);
}

} // namespace layouts
