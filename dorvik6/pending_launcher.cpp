// Exports of the start launcher, not built yet: each shows the "not built yet"
// box and answers as a cancel. Delete this file when the real exports come.
#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"

using namespace dorvik;

DORVIK_API int16_t lboxl(int16_t lang, int32_t) {
    setLastLang(lang);
    notBuilt("lboxl", lang);
    return -1;
}
