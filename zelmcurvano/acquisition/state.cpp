#include "zelmcurvano/acquisition/state.h"

#include "runtime/errors.h"
#include "zelmcurvano/core/state.h"

namespace acquisition {

State& state() {
    static State s;
    return s;
}

QString& runmode() {
    return core::state().endplotanswer;
}

float& ptv(int16_t k, int32_t point, int16_t curve) {
    auto& p = state().ptval;
    if (k < 1 || k > 2 || curve < 0 || curve >= int(p.size()) || point < 1 ||
        point > int32_t(p[curve].size()))
        rt::raise(rt::errSubscript);
    return p[curve][point - 1][k - 1];
}

} // namespace acquisition
