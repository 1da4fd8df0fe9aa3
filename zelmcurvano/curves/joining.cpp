/*
 * Decides from the zoom selection flags, prevkept and the point number whether a point joins an
 * earlier one.
 */
#include "zelmcurvano/curves/joining.h"

#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/model/zoom.h"

namespace curves {

int16_t hasprev(int32_t k) {
    const auto& g = model::zoom();
    const QLatin1String o("o");
    if (g.selstarted == o && g.seldone == o) return state().prevkept == o ? 1 : 0;
    return k > 1 ? 1 : 0;
}

} // namespace curves
