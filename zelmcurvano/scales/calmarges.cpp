#include "zelmcurvano/scales/calmarges.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/scales/numformat.h"
#include "zelmcurvano/scales/state.h"

namespace scales {

void calmarges() {
    State& s = state();
    auto& a = acquisition::state();
    if (a.varnonum != QLatin1String("O")) {
        s.ygradstep = 1;
        s.xcatstep = 10;
        s.ygradfirst = 1;
        return;
    }
    const int16_t n = a.nbptnonum;
    if (a.axenonum == QLatin1String("Y")) {
        const int k = rt::UCase(a.yshiftopt) == QLatin1String("O") && n > 1 ? n - 1 : n;
        s.ygradstep = rt::DivSng(a.catextent, k);
        s.ygradfirst = 0;
        s.xcatstep = 10;
        if (s.ygradstep < 1) {
            a.plotlines = int16_t(n + 1);
            s.ygradstep = 1;
            a.marglines = int16_t(25 - (n + 1));
        }
        return;
    }
    const int k =
        rt::UCase(a.xshiftopt) == QLatin1String("O") && a.axenonum == QLatin1String("X") && n > 1 ? n - 1 : n;
    const double w =
        (revsigab(s.xsigcode) / 2.0 + revsigab(s.ysigcode) + 4.5) * core::state().graphfontsize / 8;
    s.xcatstep = rt::DivSng(a.catextent - w, k);
    // The x graduations step by it: a label zone as wide as the axis leaves
    // one column a category.
    if (s.xcatstep <= 0) s.xcatstep = 1;
    s.ygradstep = 1;
    s.ygradfirst = 1;
}

} // namespace scales
