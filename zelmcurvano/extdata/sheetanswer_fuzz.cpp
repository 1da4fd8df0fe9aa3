// Fuzzes the reader of a spreadsheet server's answer (TAB between cells,
// CR LF between rows) and the table made of its rows.
#include "runtime/errors.h"
#include "zelmcurvano/extdata/readers/sheet.h"
#include "zelmcurvano/extdata/readers/text.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::vector<QStringList> rows = extdata::splitcells(text);
    for (const QStringList& r : rows)
        for (const QString& cell : r)
            if (cell.contains(QLatin1Char('\t'))) std::abort();
    for (bool header : {true, false}) {
        const extdata::TableData t = extdata::tablefromrows(rows, header);
        if (!t.wellformed()) std::abort();
    }
    return 0;
}
