// Exports of the curve-title list, not built yet: each shows the "not built yet"
// box and answers as a cancel. Delete this file when the real exports come.
#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"

using namespace dorvik;

DORVIK_API int32_t spans(int16_t lang, int16_t, int16_t, const int16_t*, const int16_t*, const int32_t*) {
    setLastLang(lang);
    notBuilt("spans", lang);
    return 0;
}
