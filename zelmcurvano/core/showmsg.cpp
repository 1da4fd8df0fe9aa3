/*
 * Turns a message into a request for the message-box seam and hands back the button. The text
 * first loses its console colour digits, then buildcodetext measures and cuts it, and decodestyle
 * splits the style word into letters. The caption, style and language code also stay in the shared
 * state after the call.
 */
#include "zelmcurvano/core/showmsg.h"

#include "runtime/cp1252.h"
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"

#include <QRegularExpression>
#include <algorithm>

namespace core {

namespace {

constexpr int textCodes = 1000;
constexpr int captionAt = 1000, captionCodes = 30;
constexpr int titleAt = 1030, titleCodes = 70;

// The box knows the codes 179 and 180 only as the bounds of a highlighted
// span: a colour mark made for the console keeps its bounds, loses its digits.
QString boxspans(const QString& text) {
    // Matches code 180, digits, code 180 and leaves one 180, the closing bound. A text without
    // code 179 has no span to close and is returned untouched.
    static const QRegularExpression colour(QStringLiteral("\u00B4[0-9]+\u00B4"));
    if (!text.contains(QChar(179))) return text;
    QString out = text;
    out.replace(colour, QString(QChar(180)));
    return out;
}

} // namespace

CodeText buildcodetext(const QString& text, const QString& caption, const QString& title) {
    CodeText ct;
    const int len = int(text.size());
    int line = 0, hint = 0;
    // Runs over all 1000 places, also past the end of the text, so that line reaches 1000 when no
    // line feed occurs. For "ab\r\ncdef" the line feed is the fourth character, which gives a hint
    // of 4 and a count of 1.
    for (int i = 0; i < textCodes; ++i) {
        ++line;
        if (i < len) {
            int16_t code = int16_t(rt::ascval(text[i]));
            ct.codes[i] = code;
            if (code == 10) {
                ++ct.lineCount;
                hint = std::max(hint, line);
                line = 0;
            }
        }
    }
    // Without a line feed the hint is the whole counted length, 1000.
    ct.widthHint = int16_t(ct.lineCount == 0 ? line : hint);
    // Both loops stop at the size of their area, so a long caption cannot run into the title and a
    // long title cannot reach element 1100.
    for (int i = 0; i < captionCodes && i < caption.size(); ++i)
        ct.codes[captionAt + i] = int16_t(rt::ascval(caption[i]));
    for (int i = 0; i < titleCodes && i < title.size(); ++i)
        ct.codes[titleAt + i] = int16_t(rt::ascval(title[i]));
    ct.textLen = int16_t(std::min(len, textCodes));
    ct.captionLen = int16_t(caption.size());
    ct.titleLen = int16_t(std::min<int>(int(title.size()), titleCodes));
    return ct;
}

// Strips the word from its highest part down; each test relies on the larger parts being gone
// already. For 292: no fourth part gives 'b', 292 - 256 = 36 gives default 'b', 36 - 32 = 4 gives
// icon 'b', and 4 gives button set 'e'. A remainder outside 0 to 5 becomes 'x'.
std::array<int16_t, 4> decodestyle(int16_t style) {
    std::array<int16_t, 4> s{};
    int v = style;
    if (v >= 16384) {
        v -= 16384;
        s[3] = 'c';
    } else if (v >= 4096) {
        v -= 4096;
        s[3] = 'a';
    } else {
        s[3] = 'b';
    }
    if (v >= 512) {
        v -= 512;
        s[2] = 'c';
    } else if (v >= 256) {
        v -= 256;
        s[2] = 'b';
    } else {
        s[2] = 'a';
    }
    if (v >= 64) {
        v -= 64;
        s[1] = 'd';
    } else if (v >= 48) {
        v -= 48;
        s[1] = 'c';
    } else if (v >= 32) {
        v -= 32;
        s[1] = 'b';
    } else if (v >= 16) {
        v -= 16;
        s[1] = 'a';
    } else {
        s[1] = 0;
    }
    static const char sets[] = "abcdef";
    s[0] = (v >= 0 && v <= 5) ? int16_t(sets[v]) : int16_t('x');
    return s;
}

int16_t showmsg(int16_t wantanswer, const QString& marked, int16_t style, const QString& title) {
    // Done before the codes are built, so the limit of 1000 and the width hint count the shortened
    // text.
    const QString text = boxspans(marked);
    State& ms = core::state();
    ms.prodcaption = productName;
    CodeText ct = buildcodetext(text, ms.prodcaption, title);
    ms.boxstyle = decodestyle(style);
    const QString& lang = core::state().lang;
    ms.complang = lang.isEmpty() ? int16_t(0) : int16_t(rt::ascval(lang[0]));

    rt::MessageRequest req;
    req.lang = ms.complang;
    req.text = text.left(ct.textLen);
    req.caption = ms.prodcaption;
    // The code array keeps the title's first 70 codes; the request keeps it whole.
    req.title = title;
    req.widthHint = ct.widthHint;
    req.lineCount = ct.lineCount;
    req.style = ms.boxstyle;
    req.wantAnswer = wantanswer != 0;
    // Information with nothing to answer: a command telling that it is done.
    if (wantanswer == 0 && (style & 0x70) == 64) {
        // A failure to seal is swallowed here so that the message is still shown.
        try {
            sealbeforebox();
        } catch (const rt::Error&) {}
    }
    int16_t answer = rt::messageSeam().ask(req);
    return wantanswer != 0 ? answer : int16_t(1);
}

} // namespace core
