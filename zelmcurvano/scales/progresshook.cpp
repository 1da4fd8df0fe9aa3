/*
 * Holds the one shared progress hook and passes each report on to it when one is installed.
 */
#include "zelmcurvano/scales/progresshook.h"

namespace scales {

ProgressHook& progresshook() {
    static ProgressHook h;
    return h;
}

void reportprogress(int32_t& total, int32_t& point, int32_t& call, int16_t& curve) {
    if (progresshook().ifprgri) progresshook().ifprgri(total, point, call, curve);
}

} // namespace scales
