#pragma once
// Windows-1252, the code page of every text field in the data files.
#include <QByteArray>
#include <QString>

namespace rt {

// Characters outside the code page become '?'.
QByteArray toCp1252(const QString& s);
QString fromCp1252(const QByteArray& b);
// The code of one character in the code page (the run time's Asc), 63 when absent.
int ascval(QChar c);
// The character of a code 0..255 (the run time's Chr).
QChar chrval(int code);

} // namespace rt
