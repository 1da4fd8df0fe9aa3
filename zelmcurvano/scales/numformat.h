#pragma once
// The texts written beside graduations: the value formatter, the x and y
// graduation-label writers of both output sides, the digit count of a
// significant-figure code, and the date-part record of the legends.
#include <QString>
#include <cstdint>

namespace scales {

// A value in a style ("x", "y" graduations, "w", "v" equation captions,
// "z" read-out) with a count of figures; a text longer than the style's
// limit falls back to a short ("x", "y") or scientific form, digits outside
// 2..8 give the long form, another style "undef". Style "v" stores value x
// 100 back into the caller's variable.
QString fmtval(int16_t digits, const QString& style, double& value);

// The label of a value by significant-figure code (2..9 through fmtval,
// two-digit codes by their fixed pattern); listed is false, and the text
// empty, for a code that writes no label.
QString numlabel(int16_t code, double value, bool yaxis, bool* listed = nullptr);

// Digit positions of a code: i + d for a two-digit code, n - 1 for a count
// n; through the numeric component (its errors reach the caller), error 6
// when the sum leaves the Integer range.
int16_t revsigab(int16_t code);

// The x graduation label (category name or |xgradval|) at the pen position
// of the graph surface; labely is the surface's current y.
void labgradx(int16_t graph, int16_t code, int16_t index, float labely);
void labgradxp(int16_t code, int16_t index, int16_t outflag);
// The y graduation label of |ygradval| (scientific in semi-log mode).
void labgrady(int16_t graph);
// The printer side; the first label of a preview pass fits the printer font.
void labgradyp(int16_t outflag);

// One part of a date text of the legends.
struct DatePart {
    int32_t year = 0;
    QString month = QStringLiteral("   "); // 3 characters
    int16_t day = 0;
    QString partcode = QStringLiteral(" "); // "y", "m" or "d"
};
// Kind 1 year, 2 month (padded or cut to 3), 3 day (error 6 beyond an
// Integer); another kind shows a message and changes nothing.
void letcdat(int16_t kind, int32_t number, const QString& text, DatePart& rec);
// The held part formatted with the pattern; "???" for another part code.
QString getcdat(const DatePart& rec, const QString& pattern);

} // namespace scales
