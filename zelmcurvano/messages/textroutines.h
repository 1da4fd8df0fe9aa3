#pragma once
// Small text routines shared by several modules.
#include <QString>
#include <cstdint>

namespace messages {

// Strips blanks (spaces, one tab at each end per round) and pairs of enclosing
// characters from the set, again and again until nothing changes. A single
// enclosing character is left as it is.
QString trimchars(const QString& text, const QString& set);

// 1 when both texts are equal once upper-cased, else 0.
int16_t sametext(const QString& a, const QString& b);

// "n/a" (exactly, case matters) when text is "n/a", otherwise value formatted
// with the pattern ("0.####": digits "0" and "#", "." the decimal point).
QString fmtna(double value, const QString& text, const QString& pattern);

// The text without its NUL characters, blanks cut at both ends.
QString stripnul(const QString& text);

} // namespace messages
