// Test 5 of the checker: every weight record against the point it designates.
#include "zelmcurvano/maintenance/checkersupport.h"

#include "runtime/codec.h"
#include "runtime/numfile.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/maintenance/checkersupport.h"
#include "zelmcurvano/maintenance/report.h"
#include "zelmcurvano/maintenance/setrecords.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/output/state.h"

#include <algorithm>

namespace maintenance::check {

// Test 5: every weight record designates a point of its curve (curve
// number and abscissa in single precision).
void test5(Run& run) {
    auto& s = core::state();
    const auto& st = state();
    const int32_t nw = s.nbweights;
    // Zero tells that this test has no rows in the report; it stays so when there are no weights
    // or no companion file, and becomes the first row otherwise.
    run.r5 = 0;
    if (nw <= 0 || s.curfile6.isEmpty() || !rt::fileExists(s.curfile6)) return;
    const QByteArray weights = rt::readFile(s.curfile6);
    const int32_t total = s.nbcoord;
    // All points are read once, so the search below runs in memory rather than reading the file
    // for each weight.
    const QByteArray pts = readpoints(1, total);
    const int n = s.nbcourbes;
    int64_t anomalies = 0, validated = 0;
    for (int32_t k = 1; k <= nw; ++k) {
        const int64_t at = int64_t(k - 1) * core::weightRecLen;
        // A record past the end of the companion reads as blank (curve 0).
        const int16_t c =
            at + core::weightRecLen <= weights.size() ? rt::getI16(weights, at + 4) : int16_t(0);
        const float x = at + core::weightRecLen <= weights.size() ? rt::getF32(weights, at + 6) : 0.0f;
        // Stays false for a blank record or a curve number out of range, which therefore count as
        // anomalies.
        bool found = false;
        // A curve number outside the set designates no point.
        if (c >= 1 && c <= n && size_t(c) < st.cumpoints.size()) {
            // Only the point records the file holds are searched.
            const int64_t from = st.cumpoints[size_t(c) - 1],
                          to = std::min<int64_t>(st.cumpoints[size_t(c)], total);
            for (int64_t j = from; j < to && !found; ++j) {
                const int64_t p = j * core::pointRecLen;
                // The weight stores its abscissa in single precision and the point in double, so
                // the point is narrowed before the exact comparison; 0.1 would otherwise never
                // match. The curve number in the point record must agree too.
                found = rt::getI16(pts, p + 16) == c && float(rt::getF64(pts, p)) == x;
            }
        }
        // A weight falls in exactly one of the two counts, so they add up to nw.
        if (found)
            ++validated;
        else
            ++anomalies;
    }
    const int16_t r = int16_t(run.t4 + 5 + run.e4);
    run.r5 = r;
    const bool fr = core::french();
    const bool bad = anomalies > 0;
    // One anomaly is enough to give both count lines the colour "12"; they share "10" when there
    // is none.
    const QString col = bad ? QStringLiteral("12") : QStringLiteral("10");
    // Pads with blanks before the equals sign; the number of blanks passed varies with the
    // language and the result, as the texts differ in length.
    auto eq = [](int blanks) { return QString(blanks, QLatin1Char(' ')) + QStringLiteral("= "); };
    setrow(r,
           tr2("5) ce contrôle vérifie que les valeurs n° courbe et position des pondérations ",
               "5) This procedure checks that values n° curve and position of the weights "),
           QStringLiteral("0"));
    setrow(r + 1,
           tr2(" correspondent effectivement à des coordonnées de points ",
               " are consistent with the coordinates of points"),
           QStringLiteral("0"));
    setrow(r + 2,
           (fr ? QStringLiteral("nombre de lignes de pondération en anomalie") + eq(bad ? 14 : 13)
               : QStringLiteral("number of lines of weight in anomaly") + eq(bad ? 13 : 12)) +
               num(anomalies),
           col);
    setrow(r + 3,
           (fr ? QStringLiteral("nombre de lignes de pondération validées") + eq(bad ? 7 : 5)
               : QStringLiteral("number of lines of weight validated") + eq(bad ? 5 : 6)) +
               num(validated),
           col);
    setrow(r + 4, QString(), QStringLiteral("0"));
    setrow(r + 5, QString(), QStringLiteral("0"));
    showpage(1, int16_t(r + 5));
}

} // namespace maintenance::check
