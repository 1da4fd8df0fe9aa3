// Fuzzes the link-point record parser and, for the records it accepts, the
// reader that places the link: any bytes as the records of one file.
#include "runtime/errors.h"
#include "zelmcurvano/bellows/fuzz_setup.h"
#include "zelmcurvano/bellows/linkparse.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList recs = bellows::fuzz::records(data, size, rt::btnYes);
    auto& s = bellows::state();
    s.linkrecs.assign(2, {});
    s.linklines.assign(2, {});
    s.linetab.assign(27, {});
    QString section = QStringLiteral("none");
    int16_t line1 = 0, line2 = 0, attrflag = 0, first = 1;
    int n = 0;
    for (const QString& r : recs) {
        const QString w = bellows::linkrecordparse(first, r, 26, section, line1, line2, attrflag);
        first = 0;
        if (w.startsWith(QLatin1String("ok")) && w != QLatin1String("oksec")) {
            try {
                bellows::linkattrparse(r, 1, 8);
            } catch (const rt::Error&) {}
        }
        if (line1 < 0 || line1 > 26 || line2 < 0 || line2 > 26) std::abort();
        if (++n > 2000) break;
    }
    QString attr, body;
    if (!recs.isEmpty()) bellows::splitlinktag(recs.front(), attr, body);
    return 0;
}
