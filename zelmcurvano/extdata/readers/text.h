#pragma once
// Our reader of delimited text with a header row: commas (or semicolons or
// tabs, as the header row shows), fields in double quotes (with doubled quotes and line breaks inside), CR LF
// or LF lines.
#include "zelmcurvano/extdata/sqlsource.h"

#include <QString>

namespace extdata {

// Splits the text into rows of fields; a quote left open raises 3709.
std::vector<QStringList> splitdelimited(const QString& text, QChar separator = QLatin1Char(','));

// Reads the file: row 1 names the fields (blank names become F1, F2, …),
// each column is typed by its values (all whole numbers adInteger, all
// numbers adDouble, all ISO dates adDate, else text), an empty field is
// Null and a short row is padded with Nulls. UTF-8, or Windows-1252 when
// the bytes are not UTF-8. Error 53 for a missing file.
// The separator is the one the header row holds most of: ";" or a tab, and
// then a comma inside a number is its decimal mark; else a comma.
TableData readdelimited(const QString& path);
// The separator that readdelimited takes for the text.
QChar delimiterof(const QString& text);
// The same from text in memory (for spreadsheet areas and tests); with
// header false row 1 is data and the fields are F1, F2, ….
TableData tablefromrows(const std::vector<QStringList>& rows, bool header);

} // namespace extdata
