/*
 * Spreads category values evenly along the axis that carries them and gives the other axis its
 * fixed steps. It reads the data set, the plot area and the figure codes in the scales state, so
 * these must be set beforehand. The results go back to the scales state, and a crowded y axis also
 * resizes the plot area.
 */
#include "zelmcurvano/scales/calmarges.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/scales/numformat.h"
#include "zelmcurvano/scales/state.h"

namespace scales {

void calmarges() {
    State& s = state();
    if (model::dataset().varnonum != QLatin1String("O")) {
        s.ygradstep = 1;
        s.xcatstep = 10;
        s.ygradfirst = 1;
        return;
    }
    const int16_t n = model::dataset().nbptnonum;
    if (model::dataset().axenonum == QLatin1String("Y")) {
        // Five shifted categories span four intervals, so an extent of 20 gives a step of 5
        // instead of 4; a single category keeps k at 1 rather than 0.
        const int k = rt::UCase(model::dataset().yshiftopt) == QLatin1String("O") && n > 1 ? n - 1 : n;
        s.ygradstep = rt::DivSng(model::plotarea().catextent, k);
        s.ygradfirst = 0;
        s.xcatstep = 10;
        if (s.ygradstep < 1) {
            model::plotarea().plotlines = int16_t(n + 1);
            s.ygradstep = 1;
            model::plotarea().marglines = int16_t(25 - (n + 1));
        }
        return;
    }
    const int k = rt::UCase(model::dataset().xshiftopt) == QLatin1String("O") &&
                          model::dataset().axenonum == QLatin1String("X") && n > 1
                      ? n - 1
                      : n;
    const double w =
        (revsigab(s.xsigcode) / 2.0 + revsigab(s.ysigcode) + 4.5) * core::state().graphfontsize / 8;
    s.xcatstep = rt::DivSng(model::plotarea().catextent - w, k);
    // The x graduations step by it: a label zone as wide as the axis leaves
    // one column a category.
    if (s.xcatstep <= 0) s.xcatstep = 1;
    s.ygradstep = 1;
    s.ygradfirst = 1;
}

} // namespace scales
