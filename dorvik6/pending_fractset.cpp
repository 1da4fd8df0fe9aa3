// Exports of the fractal set dialog, not built yet: each shows the "not built yet"
// box and answers as a cancel. Delete this file when the real exports come.
#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"

using namespace dorvik;

DORVIK_API int16_t fboxf(int16_t lang, int16_t, int16_t, int16_t, double, double, double, double, double,
                         double, dorvik::fractopts*, uint8_t*) {
    setLastLang(lang);
    notBuilt("fboxf", lang);
    return 0;
}
