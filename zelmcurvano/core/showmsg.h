#pragma once
// The central message box: every module shows its messages through showmsg,
// which turns text, caption and title into the code array of the companion
// library and asks the message-box seam.
#include <QString>
#include <array>
#include <cstdint>

namespace core {

// The product name written into the caption of every box.
inline const QString productName = QStringLiteral("Zelm-Curvano");

// The 1,101 character codes passed to the library's message box:
// 0..999 the text, 1000..1029 the caption, 1030..1099 the title, 1100 zero.
struct CodeText {
    std::array<int16_t, 1101> codes{};
    int16_t textLen = 0;    // characters of the text passed (at most 1000)
    int16_t captionLen = 0; // length of the caption
    int16_t titleLen = 0;   // characters of the title passed (at most 70)
    int16_t widthHint = 1000;
    int16_t lineCount = 0;
};

// Builds the code array: Windows-1252 codes, 0 past each end; the width hint
// is the longest line up to and including its line feed (1000 without one).
CodeText buildcodetext(const QString& text, const QString& caption, const QString& title);

// Decodes a message-box style word into the four letter codes (button set,
// icon, default button, fourth code); no icon gives 0.
std::array<int16_t, 4> decodestyle(int16_t style);

// Shows a message box and returns the button (1 OK, 2 Cancel, 3 Abort,
// 4 Retry, 5 Ignore, 6 Yes, 7 No; 2 when closed). wantanswer 0 shows the box
// all the same and always returns 1. Writes prodcaption, boxstyle, complang.
int16_t showmsg(int16_t wantanswer, const QString& text, int16_t style, const QString& title);

} // namespace core
