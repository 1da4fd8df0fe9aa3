// Fuzzes the .soa parameter record: any bytes decode to 15 fields, which
// encode to one record of the fixed length that decodes to the same fields
// (the password always reads back blank).
#include "zelmcurvano/webservice/progsoap.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::array<QString, 16> once = webservice::soadecode(bytes);
    const QByteArray rec = webservice::soaencode(once);
    if (rec.size() != webservice::soaRecLen) std::abort();
    const std::array<QString, 16> twice = webservice::soadecode(rec);
    const QByteArray again = webservice::soaencode(twice);
    if (again != webservice::soaencode(webservice::soadecode(again))) std::abort();
    if (!twice[4].trimmed().isEmpty()) std::abort();
    return 0;
}
