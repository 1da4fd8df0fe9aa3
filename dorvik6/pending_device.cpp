// Exports of the picture, device and printer exports, not built yet: each shows the "not built yet"
// box and answers as a cancel. Delete this file when the real exports come.
#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"

using namespace dorvik;

DORVIK_API void toprinter(int16_t*, int16_t*, int16_t lang, int16_t) {
    setLastLang(lang);
    notBuilt("toprinter", lang);
}

DORVIK_API int32_t deselobject(int32_t, int16_t) {
    notBuilt("deselobject");
    return 0;
}

DORVIK_API int32_t getobjectb(int32_t, uint8_t, void*) {
    notBuilt("getobjectb");
    return 0;
}

DORVIK_API void endoco(int32_t) {
    notBuilt("endoco");
}

DORVIK_API int16_t validprint() {
    notBuilt("validprint");
    return 0;
}

DORVIK_API uint8_t infobmp(const int16_t*, dorvik::bmpinfo*) {
    notBuilt("infobmp");
    return 0;
}

DORVIK_API int32_t openmemdc(int32_t, int32_t*, const int16_t*, dorvik::bmpinfo*, int32_t*, int32_t*,
                             int32_t*, int16_t) {
    notBuilt("openmemdc");
    return 0;
}

DORVIK_API int16_t openfile(int16_t*, int16_t) {
    notBuilt("openfile");
    return 0;
}

DORVIK_API void deldc(int32_t) {
    notBuilt("deldc");
}

DORVIK_API int16_t polygone(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                            int32_t, int32_t) {
    notBuilt("polygone");
    return 0;
}
