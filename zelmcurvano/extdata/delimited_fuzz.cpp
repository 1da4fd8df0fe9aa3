// Fuzzes the delimited-text reader: any bytes as a file read with a header
// row, and as text split on commas and on semicolons. A quote left open is
// the reader's one refusal; every row it gives has one value per field.
#include "runtime/errors.h"
#include "zelmcurvano/extdata/fuzz_tempfile.h"
#include "zelmcurvano/extdata/readers/text.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = extdata::fuzzfile::write(data, size, QStringLiteral("fuzz.csv"));
    try {
        const extdata::TableData t = extdata::readdelimited(path);
        if (!t.wellformed()) std::abort();
    } catch (const rt::Error& e) {
        if (e.number() != extdata::adErrProvider) std::abort();
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (QChar sep : {QLatin1Char(','), QLatin1Char(';')}) {
        try {
            const std::vector<QStringList> rows = extdata::splitdelimited(text, sep);
            for (bool header : {true, false}) {
                const extdata::TableData t = extdata::tablefromrows(rows, header);
                if (!t.wellformed()) std::abort();
            }
        } catch (const rt::Error& e) {
            if (e.number() != extdata::adErrProvider) std::abort();
        }
    }
    return 0;
}
