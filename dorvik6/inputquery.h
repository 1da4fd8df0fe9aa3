#pragma once
// The input query window: one short value (at most eleven characters) asked
// under a long prompt. The texts arrive as fixed code arrays without a
// length; codes of 0 or below are skipped wherever they stand.
#include <QString>
#include <cstdint>

namespace dorvik {

constexpr int querySuffixCodes = 51, queryPromptCodes = 1751, queryValueCodes = 11;

// The characters of n codes: 1..255 as Windows-1252, higher codes as they
// stand; codes of 0 or below skipped. A null array reads as "".
QString codetextString(const int16_t* codes, int n);
// Writes the first n characters of text as codes, 0 beyond the text.
void stringToCodetext(const QString& text, int16_t* codes, int n);

struct QueryOutcome {
    bool ok = false; // closed with "ok"
    QString text;    // what the value field held when the window closed
};
// Shows the window (caption "Zelm-Curvano " and the suffix) and waits.
// Esc, "annuler" and the close box cancel.
QueryOutcome runQuery(const QString& suffix, const QString& prompt, const QString& value);

} // namespace dorvik
