// Exports of the wait, progress and timed windows, not built yet: each shows the "not built yet"
// box and answers as a cancel. Delete this file when the real exports come.
#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"

using namespace dorvik;

DORVIK_API void imgdefhide() {
    notBuilt("imgdefhide");
}

DORVIK_API void initdef() {
    notBuilt("initdef");
}

DORVIK_API int32_t zboxz(int16_t lang, int16_t, int32_t, int32_t) {
    setLastLang(lang);
    notBuilt("zboxz", lang);
    return 0;
}

DORVIK_API int32_t closefrm(int32_t) {
    notBuilt("closefrm");
    return 0;
}

DORVIK_API int16_t askpdu(int16_t, int16_t) {
    notBuilt("askpdu");
    return 0;
}

DORVIK_API int32_t messagej(int16_t, int16_t, const int16_t*, int32_t*) {
    notBuilt("messagej");
    return 0;
}

DORVIK_API int32_t messagei(int16_t lang, int16_t, int32_t, int32_t, int32_t*) {
    setLastLang(lang);
    notBuilt("messagei", lang);
    return 0;
}
