// Exports of the number base conversion, not built yet: each shows the "not built yet"
// box and answers as a cancel. Delete this file when the real exports come.
#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"

using namespace dorvik;

DORVIK_API int16_t cboxc(int16_t lang, int32_t) {
    setLastLang(lang);
    notBuilt("cboxc", lang);
    return 0;
}
