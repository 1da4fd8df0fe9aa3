// Fuzzes the record parser of a lines file and the typed line: any bytes as
// the records of one file. Each record gives one of the parser's words and
// the counts never pass what was read.
#include "zelmcurvano/bellows/fuzz_setup.h"
#include "zelmcurvano/bellows/lineparse.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QStringList words = {
        QStringLiteral("com"),     QStringLiteral("leer"),    QStringLiteral("col"),
        QStringLiteral("oksec"),   QStringLiteral("bad"),     QStringLiteral("ok"),
        QStringLiteral("err"),     QStringLiteral("badstx1"), QStringLiteral("badsty1"),
        QStringLiteral("badstx2"), QStringLiteral("badsty2")};
    const QStringList recs = bellows::fuzz::records(data, size, rt::btnNo);
    const int16_t maxlines = 5;
    auto& s = bellows::state();
    s.linetab.assign(maxlines + 1, {});
    s.borderkind.assign(maxlines + 1, 0);
    int16_t beyond = 0, accepted = 0;
    int n = 0;
    for (const QString& r : recs) {
        const QString w = bellows::linerecordparse(r, maxlines, beyond, accepted);
        if (!words.contains(w)) std::abort();
        s.recordsread = 1;
        if (++n > 2000) break;
    }
    if (accepted < 0 || beyond < 0 || accepted + beyond > n) std::abort();
    if (!recs.isEmpty()) {
        s.linetab.assign(3, {});
        s.borderkind.assign(3, 0);
        bellows::pointpairinput(recs.front(), 1);
    }
    return 0;
}
