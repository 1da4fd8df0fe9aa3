// Exports of the small exports, not built yet: each shows the "not built yet"
// box and answers as a cancel. Delete this file when the real exports come.
#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"

using namespace dorvik;

DORVIK_API void allopen() {
    notBuilt("allopen");
}

DORVIK_API uint32_t decalr(uint32_t, int16_t) {
    notBuilt("decalr");
    return 0;
}

DORVIK_API int32_t decall(int32_t, int16_t) {
    notBuilt("decall");
    return 0;
}

DORVIK_API int16_t ismonth1(uint8_t) {
    notBuilt("ismonth1");
    return 0;
}

DORVIK_API int16_t calforgiga(int32_t, int32_t, int32_t, int16_t, int16_t, int16_t*, int16_t, int16_t) {
    notBuilt("calforgiga");
    return 0;
}
