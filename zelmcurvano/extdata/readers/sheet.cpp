/*
 * Asks a spreadsheet server over DDE for one area as text and splits the answer into rows of
 * cells. An installed hook replaces the whole exchange, splitting included.
 */
#include "zelmcurvano/extdata/readers/sheet.h"

#include "runtime/cp1252.h"
#include "runtime/errors.h"
#include "zelmcurvano/extdata/dataaccess.h"
#include "zelmcurvano/extdata/ddeml.h"

namespace extdata {

// Trailing line ends and NULs are dropped in any order, so blank rows at the end vanish while
// inner ones stay: "a\tb\r\n\r\nc\r\n" gives {a, b}, {""}, {c}.
std::vector<QStringList> splitcells(const QString& text) {
    std::vector<QStringList> rows;
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (t.endsWith(QLatin1Char('\n')) || t.endsWith(QChar(0))) t.chop(1);
    // Splitting an empty string would yield one row with one empty cell.
    if (t.isEmpty()) return rows;
    for (const QString& line : t.split(QLatin1Char('\n'))) rows.push_back(line.split(QLatin1Char('\t')));
    return rows;
}

std::vector<QStringList> sheetarea(const QString& file, const QString& area) {
    if (accesshooks().sheetarea) return accesshooks().sheetarea(file, area);
    using namespace ddeml;
    uint32_t inst = 0;
    if (DdeInitialize(inst, nullptr, APPCMD_CLIENTONLY) != DMLERR_NO_ERROR)
        throw rt::Error(91, QStringLiteral("The spreadsheet link cannot start."));
    QString answer;
    // Tells an empty answer, which returns no rows, from a failed request, which raises the error.
    bool got = false;
    const HSZ service = DdeCreateStringHandle(inst, QStringLiteral("soffice"), CP_WINANSI);
    const HSZ topic = DdeCreateStringHandle(inst, file, CP_WINANSI);
    const HSZ item = DdeCreateStringHandle(inst, area, CP_WINANSI);
    if (const HCONV conv = DdeConnect(inst, service, topic, nullptr)) {
        uint32_t result = 0;
        if (const HDDEDATA data =
                DdeClientTransaction(nullptr, conv, item, CF_TEXT, XTYP_REQUEST, 30000, &result)) {
            // The call without a buffer only returns the size to allocate.
            QByteArray bytes(int(DdeGetData(data, nullptr, 0, 0)), '\0');
            DdeGetData(data, bytes.data(), uint32_t(bytes.size()), 0);
            DdeFreeDataHandle(data);
            answer = rt::fromCp1252(bytes);
            got = true;
        }
        DdeDisconnect(conv);
    }
    // Done before the throw, so a failed request ends the instance too.
    DdeUninitialize(inst);
    if (!got)
        throw rt::Error(91,
                        QStringLiteral("No spreadsheet data area ") + area + QStringLiteral(" in ") + file);
    return splitcells(answer);
}

} // namespace extdata
