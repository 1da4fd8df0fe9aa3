// Fuzzes the fields of the .uid identification record: any bytes (short
// records too) read field by field; a field written back reads the same
// the second time round, and writing never changes the record's length.
#include "zelmcurvano/webservice/uidfile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace webservice;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const UidField f : {uid::user, uid::password, uid::kind, uid::symbol, uid::fromcode, uid::tocode,
                             uid::places, uid::datefmt}) {
        const QString once = uidget(bytes, f);
        QByteArray rec(152, ' ');
        uidset(rec, f, once);
        if (rec.size() != 152) std::abort();
        const QString twice = uidget(rec, f);
        if (twice.size() > f.width) std::abort();
        QByteArray rec2(152, ' ');
        uidset(rec2, f, twice);
        if (uidget(rec2, f) != twice) std::abort();
    }
    return 0;
}
