#pragma once
// The run time's string and number conversions as the program uses them.
#include <QString>

namespace rt {

// Val: the leading number of a text; blanks ignored, "." is the only decimal
// separator, "&H"/"&O" prefixes, an exponent "E" or "D"; 0 when none.
double Val(const QString& s);
// CStr / Str of a number: shortest text that gives the value back; Str puts a
// leading blank before a positive number, CStr does not. The decimal
// separator follows the locale for CStr (decimalSep()), always "." for Str.
QString CStr(double v);
QString Str(double v);
QString CStrSingle(float v); // as a Single prints (7 significant digits)
// The locale's decimal separator ("," under a French locale, "." under English).
QChar decimalSep();
void setDecimalSepForTests(QChar c); // '\0' restores the system's
// CDbl of a text: locale-aware like the run time; error 13 when not a number.
double CDbl(const QString& s);
bool IsNumeric(const QString& s);
// Format(value, pattern) for the patterns the program uses: "0", "0.00",
// "#,##0.00", "0.000E+00", "00", "Fixed", "Standard", "Scientific",
// "General Number", "Percent"; dates through formatDate.
QString Format(double v, const QString& pattern);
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
QString Hex(long v);
QString Oct(long v);

} // namespace rt
