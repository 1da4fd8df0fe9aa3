// The message-box exports: messagef, messagep and geticon go to the box of
// msgbox.cpp; checkme gives its one answer.
#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"
#include "dorvik6/msgbox.h"

using namespace dorvik;

// Passes the arguments of both message exports unchanged to messageBox, after setLastLang has had
// the language cut to 16 bits. As messageBox lets no error out, only the icon lookup runs inside
// guarded.
DORVIK_API int16_t messagef(int32_t lang, int16_t ncodes, int16_t ntitle1, int16_t ntitle2, int32_t widthhint,
                            int32_t lineshint, const dorvik::msgstyle* style, const int16_t* text) {
    setLastLang(static_cast<int16_t>(lang));
    return messageBox(lang, ncodes, ntitle1, ntitle2, widthhint, lineshint, style, text);
}

DORVIK_API void messagep(int32_t lang, int16_t ncodes, int16_t ntitle1, int16_t ntitle2, int32_t widthhint,
                         int32_t lineshint, const dorvik::msgstyle* style, const int16_t* text,
                         uint8_t* result) {
    setLastLang(static_cast<int16_t>(lang));
    int16_t r = messageBox(lang, ncodes, ntitle1, ntitle2, widthhint, lineshint, style, text);
    // A null result drops the answer, though the box has been asked all the same; the button
    // results, 1 to 7, fit the byte.
    if (result) *result = static_cast<uint8_t>(r);
}

DORVIK_API int32_t geticon(const int16_t* name) {
    // The 0 handed to guarded is also what an unknown name gives.
    return guarded<int32_t>(0, [&]() -> int32_t { return geticonNamed(name); });
}

DORVIK_API int32_t checkme() {
    return 1;
}
