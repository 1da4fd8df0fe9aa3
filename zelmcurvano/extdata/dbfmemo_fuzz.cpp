// Fuzzes the dBase reader on a table and its memo file: the input is the
// table as its header measures it (header, records and the end mark), then
// the memo file, given to the reader under both of its names. It reads or
// refuses with the provider's error, and every row has one value per field.
#include "runtime/errors.h"
#include "zelmcurvano/extdata/fuzz_tempfile.h"
#include "zelmcurvano/extdata/readers/dbf.h"

#include <QtEndian>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t table = size;
    if (size >= 12) {
        const quint64 end =
            quint64(qFromLittleEndian<quint16>(data + 8)) +
            quint64(qFromLittleEndian<quint32>(data + 4)) * qFromLittleEndian<quint16>(data + 10);
        table = size_t(qMin<quint64>(end, size));
        if (table < size && data[table] == 0x1a) ++table;
    }
    extdata::fuzzfile::write(data + table, size - table, QStringLiteral("fuzz.dbt"));
    extdata::fuzzfile::write(data + table, size - table, QStringLiteral("fuzz.fpt"));
    const QString path = extdata::fuzzfile::write(data, table, QStringLiteral("fuzz.dbf"));
    try {
        const extdata::TableData t = extdata::readdbf(path);
        for (const auto& row : t.rows)
            if (row.size() != t.fields.size()) std::abort();
    } catch (const rt::Error& e) {
        if (e.number() != extdata::adErrProvider) std::abort();
    }
    return 0;
}
