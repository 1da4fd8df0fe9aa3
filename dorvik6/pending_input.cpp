// Exports of the input query window, not built yet: each shows the "not built yet"
// box and answers as a cancel. Delete this file when the real exports come.
#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"

using namespace dorvik;

DORVIK_API int32_t inputqueryu10(const int16_t*, const int16_t*, int16_t*) {
    notBuilt("inputqueryu10");
    return 0;
}

DORVIK_API void inputboxu10(int16_t*, const int16_t*, const int16_t*, const int16_t*) {
    notBuilt("inputboxu10");
}
