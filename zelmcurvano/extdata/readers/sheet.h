#pragma once
// A spreadsheet's data area (a defined name, a sheet or a range), asked of
// the spreadsheet link's server in one request.
#include <QString>
#include <QStringList>
#include <vector>

namespace extdata {

// The area's rows of cell texts. The import's hook answers when installed;
// otherwise one request on the file to the server registered as "soffice".
// Error 91 when no server answers or the area is unknown (the import then
// hints message 813).
std::vector<QStringList> sheetarea(const QString& file, const QString& area);

// Rows of a request's answer: TAB between cells, CR LF between rows.
std::vector<QStringList> splitcells(const QString& text);

} // namespace extdata
