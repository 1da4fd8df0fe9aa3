#include "zelmcurvano/curves/weights.h"

#include "runtime/errors.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/output/state.h"

namespace curves {

namespace {

float initialweight(int16_t curve) {
    const auto& w = acquisition::state().curveweight;
    return curve >= 0 && curve < int(w.size()) ? w[curve] : 1.0f;
}

// The weight in force at x: the table is walked downwards to the bound,
// which moves one entry each time a weight is found, so callers pass a
// curve's points in increasing x, first on the first one.
float poidsat(int16_t curve, bool first, float x) {
    State& s = state();
    if (first) {
        s.wtbound = 1;
        s.wtlast = -1;
    }
    if (curve >= 0 && curve < int(s.tabpoids.size())) {
        const auto& t = s.tabpoids[curve];
        for (int32_t j = int32_t(t.size()); j >= s.wtbound; --j) {
            if (t[j - 1].x <= x) {
                s.wtlast = t[j - 1].weight;
                s.wtbound += 1;
                return s.wtlast;
            }
        }
    }
    return s.wtlast > -1 ? s.wtlast : initialweight(curve);
}

} // namespace

int16_t passpond(int16_t flag) {
    const int16_t pass = output::state().passcount;
    if (core::state().nbweights != 0 && flag == 0) return pass == 2 ? 1 : 0;
    return pass != 0 ? 1 : 0;
}

float ponderpt(int16_t curve, int32_t point) {
    const State& s = state();
    if (s.ptweightmode) {
        if (curve < 0 || curve >= int(s.poidscourbe.size())) rt::raise(rt::errSubscript);
        return s.poidscourbe[curve];
    }
    // The last point takes the weight in force like every other one: the
    // table says which weight applies from each abscissa on.
    const float x = acquisition::ptv(1, acquisition::pointindex(core::state().curoffset, s.curpage), curve);
    return poidsat(curve, point == 1, x);
}

int16_t pageidx(int16_t& page, int32_t point, int32_t& offset) {
    if (double(page) * 32766.0 < double(point)) {
        if (page >= 32767) rt::raise(rt::errOverflow);
        page = int16_t(page + 1);
    }
    const double off = double(point) - double(page - 1) * 32766.0;
    if (off > 2147483647.0 || off < -2147483648.0) rt::raise(rt::errOverflow);
    offset = int32_t(off);
    return page;
}

} // namespace curves
