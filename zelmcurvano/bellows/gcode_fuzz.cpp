// Fuzzes the G-code record parser: any bytes as the records of one file.
// Each record gives one of the parser's words and no point is stored past
// the tables.
#include "zelmcurvano/bellows/fuzz_setup.h"
#include "zelmcurvano/bellows/lineparse.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QStringList words = {QStringLiteral("n/a"),    QStringLiteral("bad"),
                                      QStringLiteral("badstx"), QStringLiteral("badsty"),
                                      QStringLiteral("badstz"), QStringLiteral("oksec")};
    const QStringList recs = bellows::fuzz::records(data, size, rt::btnNo);
    auto& s = bellows::state();
    s.gcodex.assign(50, 0.f);
    s.gcodey.assign(50, 0.f);
    int n = 0;
    for (const QString& r : recs) {
        if (!words.contains(bellows::gcodeparse(r))) std::abort();
        if (++n > 2000) break;
    }
    if (s.gcodex.size() != 50 || s.gcodey.size() != 50) std::abort();
    return 0;
}
