#pragma once
// The numbered message catalogue: every text the program shows, in French and
// English, looked up by number in the language of core::state().lang.
#include <QString>
#include <cstdint>

namespace core {

// Carriage return and line feed; the catalogue joins its lines with them.
inline const QString crlf = QStringLiteral("\r\n");
inline const QString crlf2 = QStringLiteral("\r\n");

// Colours of the default-answer marks (red in the low byte).
constexpr int32_t markRed = 255;
constexpr int32_t markGreen = 65280;
constexpr int32_t markBlue = 16711680;

// The text of a message in the current language: French only when lang is
// exactly "F". markflag 1 asks for colour marks on default notes; any other
// value gives plain notes. A number without a text gives the empty text.
QString getmsg(int16_t number, int16_t markflag);

// With markflag 1: chr 179, text, chr 180, the colour in decimal, chr 180.
// Otherwise the text unchanged.
QString msgmark(const QString& text, int32_t colour, int16_t markflag);

// The upper bound the main window's message test offers (not the highest
// number with a text).
int16_t maxmsgnum();

// The band tables behind getmsg, each handing over to the next band or to
// the English table as getmsg does; called only by the catalogue and tests.
QString msgen1(int16_t number, int16_t markflag); // English 2..599
QString msgfr2(int16_t number, int16_t markflag); // French 600..1251, then 1300 on
QString msgen2(int16_t number, int16_t markflag); // English 600..1251
QString msgfr3(int16_t number, int16_t markflag); // French 1300..1502
QString msgen3(int16_t number, int16_t markflag); // English 1300..1502

// The plain text of a message (getmsg without marks), as boxes and captions
// show it.
QString msg(int16_t number);

// True when the program speaks French: lang is exactly "F".
bool french();

// fr when the program speaks French, else en; both UTF-8.
QString tr2(const char* fr, const char* en);

} // namespace core
