// Exports of the filter options, not built yet: each shows the "not built yet"
// box and answers as a cancel. Delete this file when the real exports come.
#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"

using namespace dorvik;

DORVIK_API int16_t tboxt(int16_t lang, int16_t, int16_t, int16_t, dorvik::filtopts*) {
    setLastLang(lang);
    notBuilt("tboxt", lang);
    return 0;
}

DORVIK_API int16_t testmemory(int16_t, int16_t, int16_t) {
    notBuilt("testmemory");
    return 0;
}
