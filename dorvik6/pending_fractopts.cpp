// Exports of the fractal image options, not built yet: each shows the "not built yet"
// box and answers as a cancel. Delete this file when the real exports come.
#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"

using namespace dorvik;

DORVIK_API int16_t rboxr(int16_t lang, int16_t, dorvik::mdlopts*) {
    setLastLang(lang);
    notBuilt("rboxr", lang);
    return 0;
}
