// Exports of the search-criteria dialog, not built yet: each shows the "not built yet"
// box and answers as a cancel. Delete this file when the real exports come.
#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"

using namespace dorvik;

DORVIK_API int16_t sboxs(int16_t lang, int16_t, dorvik::critrec*) {
    setLastLang(lang);
    notBuilt("sboxs", lang);
    return 0;
}
