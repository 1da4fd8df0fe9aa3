// Exports of the weighted-graph choice and colour dialogs, not built yet: each shows the "not built yet"
// box and answers as a cancel. Delete this file when the real exports come.
#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"

using namespace dorvik;

DORVIK_API int16_t dboxd(int16_t lang, int16_t, int32_t*) {
    setLastLang(lang);
    notBuilt("dboxd", lang);
    return 0;
}

DORVIK_API int16_t pboxp(int16_t lang, int16_t, dorvik::pondrec*) {
    setLastLang(lang);
    notBuilt("pboxp", lang);
    return 0;
}

DORVIK_API int32_t kboxk(int16_t lang, int32_t) {
    setLastLang(lang);
    notBuilt("kboxk", lang);
    return 0;
}
