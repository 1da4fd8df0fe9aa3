// Fuzzes the Paradox reader on any bytes as a table: it reads or refuses
// with the provider's error (or says pxlib is missing), soon.
#include "runtime/errors.h"
#include "zelmcurvano/extdata/fuzz_tempfile.h"
#include "zelmcurvano/extdata/readers/paradox.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = extdata::fuzzfile::write(data, size, QStringLiteral("FUZZ.DB"));
    try {
        const extdata::TableData t = extdata::readparadox(path);
        for (const auto& row : t.rows)
            if (row.size() != t.fields.size()) std::abort();
    } catch (const rt::Error& e) {
        if (e.number() != extdata::adErrProvider && e.number() != 3706) std::abort();
    }
    return 0;
}
