#pragma once
// The run time's string and number conversions as the program uses them.
#include <QAnyStringView>
#include <QString>

namespace rt {

// Val: the leading number of a text; blanks ignored, "." is the only decimal
// separator, "&H"/"&O" prefixes, an exponent "E" or "D"; 0 when none.
double Val(const QString& s);
// CStr / Str of a number: at most 15 significant digits, no trailing zeros,
// the exponent form ("1E+15", "1E-05") outside 1E-04 .. 1E+15; Str puts a
// leading blank before a positive number and drops the zero before the point
// (" .5"), CStr does not. The decimal separator follows the locale for CStr
// (decimalSep()), always "." for Str. Val overflows with error 6.
QString CStr(double v);
QString Str(double v);
QString CStrSingle(float v); // as a Single prints (7 significant digits)
// The locale's decimal separator ("," under a French locale, "." under English).
QChar decimalSep();
void setDecimalSepForTests(QChar c); // '\0' restores the system's
// The locale's digit-group separator (a no-break space with "," as the
// decimal separator under the test override, "," with ".").
QChar groupSep();
// CDbl of a text: locale-aware like the run time; error 13 when not a number.
double CDbl(const QString& s);
bool IsNumeric(const QString& s);
// Format(value, pattern) for the patterns the program uses: "0", "0.00",
// "#,##0.00", "0.000E+00", "00", "Fixed", "Standard", "Scientific",
// "General Number", "Percent"; dates through formatDate.
// Pattern signs: "0" a digit always shown, "#" a digit shown when not a
// leading or trailing zero, "." the locale's separator (kept after a whole
// value: Format(2, "0.##") is "2."), "," digit groups, "%" a percentage,
// "E+00"/"E-00" exponents, "\x" and "..." literal text, ";" sections for
// positive;negative;zero. Rounding is half away from zero on the value's
// 15-digit decimal form; a value that rounds to zero has no minus sign.
QString Format(double v, const QString& pattern);
// Format of a text: "@" a character or a blank, "&" a character or nothing,
// filled from the right ("!" from the left), "<" lower case, ">" upper case:
// Format("jan", "@&&&") is " jan".
QString Format(const QString& s, const QString& pattern);
// Format of a date serial (days since 30 Dec 1899) with "dd/mm/yyyy",
// "hh:mm:ss" and the like.
QString formatDate(double serial, const QString& pattern);
// Text helpers with the run time's 1-based positions.
QString Mid(const QString& s, int start, int len = -1);
QString Left(const QString& s, int n);
QString Right(const QString& s, int n);
int InStr(int start, const QString& s, const QString& find); // 0 when absent
inline int InStr(const QString& s, const QString& find) {
    return InStr(1, s, find);
}
QString Trim(const QString& s); // blanks only, like the run time
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString Space(int n);
QString String(int n, QChar c);
QString UCase(const QString& s);
QString LCase(const QString& s);
// Hex / Oct: a negative value is shown in 32-bit two's complement.
QString Hex(long v);
QString Oct(long v);

// A text equal to one of the program's own words (UTF-8, compared exactly).
// Most words are a single ASCII letter (the switches, the language), tested
// in long loops at every point: those need no general comparison.
inline bool is(const QString& v, const char* word) {
    if (word[0] && !word[1] && static_cast<unsigned char>(word[0]) < 0x80)
        return v.size() == 1 && v.front() == QLatin1Char(word[0]);
    return QAnyStringView::compare(v, QUtf8StringView(word)) == 0;
}

} // namespace rt
