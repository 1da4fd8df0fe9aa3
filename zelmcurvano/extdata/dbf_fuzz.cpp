// Fuzzes the dBase reader on any bytes as a table: it reads or refuses
// with the provider's error, and every row has one value per field.
#include "runtime/errors.h"
#include "zelmcurvano/extdata/fuzz_tempfile.h"
#include "zelmcurvano/extdata/readers/dbf.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = extdata::fuzzfile::write(data, size, QStringLiteral("fuzz.dbf"));
    try {
        const extdata::TableData t = extdata::readdbf(path);
        for (const auto& row : t.rows)
            if (row.size() != t.fields.size()) std::abort();
    } catch (const rt::Error& e) {
        if (e.number() != extdata::adErrProvider) std::abort();
    }
    return 0;
}
