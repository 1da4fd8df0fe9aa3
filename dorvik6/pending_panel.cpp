// Exports of the display-choice panel, not built yet: each shows the "not built yet"
// box and answers as a cancel. Delete this file when the real exports come.
#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"

using namespace dorvik;

DORVIK_API int32_t hidesel() {
    notBuilt("hidesel");
    return 0;
}

DORVIK_API int16_t showsel4(int32_t, int32_t) {
    notBuilt("showsel4");
    return 0;
}

DORVIK_API int16_t showsel3(int32_t, float, int32_t) {
    notBuilt("showsel3");
    return 0;
}

DORVIK_API int16_t showsel2(int32_t, int32_t) {
    notBuilt("showsel2");
    return 0;
}

DORVIK_API int16_t showsel1(int32_t, int32_t) {
    notBuilt("showsel1");
    return 0;
}

DORVIK_API int32_t showsel(int16_t, int16_t lang, int16_t, int16_t, int32_t*) {
    setLastLang(lang);
    notBuilt("showsel", lang);
    return 0;
}
