// Exports of the fractal images, not built yet: each shows the "not built yet"
// box and answers as a cancel. Delete this file when the real exports come.
#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"

using namespace dorvik;

DORVIK_API int16_t yfunc5(double, int32_t, int32_t, double*, int16_t*) {
    notBuilt("yfunc5");
    return 0;
}

DORVIK_API int16_t mtfbmp(int16_t, uint8_t, int16_t, int16_t lang, float, float, float, float, float, float,
                          uint8_t) {
    setLastLang(lang);
    notBuilt("mtfbmp", lang);
    return 0;
}

DORVIK_API int32_t juliacol(int16_t, int16_t, int16_t, int16_t, float, float, float, float, float, int32_t,
                            int32_t, int16_t, uint8_t) {
    notBuilt("juliacol");
    return -1;
}

DORVIK_API int32_t mandelcol(int16_t, int16_t, int16_t, int16_t, float, float, float, float, int32_t, int32_t,
                             int16_t, int32_t) {
    notBuilt("mandelcol");
    return 0;
}

DORVIK_API int16_t memobmp(int16_t, int16_t, int16_t, int16_t lang, int32_t, int16_t, double, double, double,
                           double, double, double, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {
    setLastLang(lang);
    notBuilt("memobmp", lang);
    return 0;
}
