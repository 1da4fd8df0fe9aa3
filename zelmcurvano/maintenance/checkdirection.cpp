// Test 4 of the checker: the values on the x axis of each curve against its
// direction.
#include "zelmcurvano/maintenance/checkersupport.h"

#include "runtime/codec.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/curves/numeric.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/maintenance/checker.h"
#include "zelmcurvano/maintenance/checkersupport.h"
#include "zelmcurvano/maintenance/report.h"
#include "zelmcurvano/maintenance/setrecords.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace maintenance::check {

namespace {

// The tested value of point record p (byte offset): the ordinate when the
// set's non-numeric variable lies on y, else the abscissa, in single precision.
float testedvalue(const QByteArray& pts, int64_t p, bool ordinate) {
    // The abscissa is the double at the start of the record and the ordinate the double 8 bytes
    // on. Narrowing to float puts the values in the same precision as the extremes in curvemin and
    // curvemax, which curvedirection compares with ==.
    return float(rt::getF64(pts, p + (ordinate ? 8 : 0)));
}

// The same, read in place from a record known to lie in the points.
float testedvalue(const char* record, bool ordinate) {
    double v;
    // Copied rather than read through a double pointer, because records follow each other at a
    // spacing that need not keep doubles aligned.
    std::memcpy(&v, record + (ordinate ? 8 : 0), sizeof v);
    return float(v);
}

} // namespace

// Test 4: the values on the x axis of each curve follow its direction and
// stay past the bound the change of variable or the range of all values sets.
void test4(Run& run) {
    auto& s = core::state();
    auto& st = state();
    const int16_t d = s.nbcourbes;
    const int32_t total = s.nbcoord;
    const int n = std::max<int>(0, d);
    const bool onY = s.parambuf.nonumaxis == QLatin1String("Y");
    const bool yrange = onY && s.parambuf.nonumpts != 0;
    const bool ycheck = onY && s.parambuf.nonumpts > 0;
    // Points kept in run are reused only when they hold exactly total records; otherwise all are
    // read again. The move empties run.points, so pointskept has to be cleared with it.
    QByteArray pts = run.pointskept && run.points.size() == int64_t(total) * core::pointRecLen
                         ? std::move(run.points)
                         : readpoints(1, total);
    run.points.clear();
    run.pointskept = false;
    bool changed = false;
    const float top = 3.402823E+38f;
    float gmin = top, gmax = -top;
    // Slot 0 is unused, since curves are numbered from 1. A curve without points keeps its minimum
    // above its maximum.
    st.curvemin.assign(size_t(n) + 1, top);
    st.curvemax.assign(size_t(n) + 1, -top);
    // Only the point records the file holds are taken as points.
    auto count = [&](int c) -> int32_t {
        if (size_t(c) >= st.cumpoints.size() || size_t(c) >= s.curvepts.size()) return 0;
        const int64_t from = st.cumpoints[size_t(c) - 1];
        // With total 10, 8 points before the curve and 4 declared, the curve gets 2. A start past
        // the end gives 0.
        return int32_t(std::clamp<int64_t>(std::min<int64_t>(s.curvepts[size_t(c)], total - from), 0, total));
    };
    auto recat = [&](int c, int32_t j) {
        // cumpoints[c - 1] is the number of points before curve c and j counts from 1, so point 1
        // of a curve that follows 4 points is at 4 record lengths.
        return (int64_t(st.cumpoints[size_t(c) - 1]) + j - 1) * core::pointRecLen;
    };
    // count keeps every curve's records within the points.
    if (pts.size() < int64_t(std::max(total, 0)) * core::pointRecLen) rt::raise(rt::errBadRecordLength);
    // The marks are written through this pointer straight into pts, so pts must not be resized or
    // reassigned until they are saved.
    char* const first = pts.data();
    for (int c = 1; c <= n; ++c) {
        const int32_t np = count(c);
        PassSteps step(np);
        float lo = st.curvemin[size_t(c)], hi = st.curvemax[size_t(c)];
        // recat indexes cumpoints without a bounds check, so it is called only once count has
        // found the curve in range.
        const char* r = np > 0 ? first + recat(c, 1) : nullptr;
        for (int32_t j = 1; j <= np; ++j, r += core::pointRecLen) {
            if (!step(j, int16_t(c))) {
                // Both ways out of the pass store the local extremes, so an abort still leaves the
                // part already read.
                st.curvemin[size_t(c)] = lo, st.curvemax[size_t(c)] = hi;
                throw Leave{};
            }
            const float v = testedvalue(r, yrange);
            if (v < gmin) gmin = v;
            if (v < lo) lo = v;
            if (v > gmax) gmax = v;
            if (v > hi) hi = v;
        }
        st.curvemin[size_t(c)] = lo, st.curvemax[size_t(c)] = hi;
    }
    QString f;
    float sh = 0;
    if (!ycheck) {
        f = s.parambuf.chvarx;
        sh = -s.parambuf.xshift;
    } else {
        f = s.parambuf.chvary;
        // The bound on y is the value nearest zero when all values share a sign: 3 for 3..8, -2
        // for -9..-2, and 0 when they touch or straddle zero.
        sh = gmin > 0 ? gmin : gmax < 0 ? gmax : 0.0f;
    }
    const bool fr = core::french();
    float lo = 0, hi = 0;
    int64_t anomalies = 0, validated = 0;
    int16_t inapplicable = 0;
    for (int c = 1; c <= d; ++c) {
        // The bounds are set again for each curve because validated points move them further down.
        // Values on both sides of zero take the full range, whatever the change of variable says.
        if (gmin < 0 && gmax > 0) {
            lo = gmin;
            hi = gmax;
        } else if (f.toUpper() == QLatin1String("O")) {
            // With an x shift of 2, sh is -2 and lo becomes 2, so in the curve 1, 3, 4 the first
            // point is marked and the other two pass.
            if (gmin > 0) lo = std::fabs(sh);
            if (gmax < 0) hi = sh;
        } else {
            lo = gmin;
            hi = gmax;
        }
        // A range wholly at or below zero is judged by its upper end, any other by its lower end.
        // For -3, -1, 0 ref is 0, which gives case A and marks the first point; for -1, -3, -5 it
        // is -1, case B, and the first point passes.
        const float ref = lo < 0 && hi <= 0 ? hi : lo;
        const char kase = ref >= 0 ? 'A' : hi <= 0 ? 'B' : 'C';
        s.curcourbe = int16_t(c);
        auto& m = messages::state();
        m.msgtext = msg(367) + QStringLiteral(" ; ") + msg(577) + (fr ? QStringLiteral(" ") : QString()) +
                    num(c) + QStringLiteral("/") + num(d);
        messages::resetf3();
        messages::f3ask();
        QCoreApplication::processEvents();
        leaveif(1);
        const int32_t np = count(c);
        if (np <= 0) continue;
        const QString dir = curvedirection(
            np, [&](int32_t j) { return testedvalue(pts, recat(c, j), ycheck); }, st.curvemin[size_t(c)],
            st.curvemax[size_t(c)]);
        // The points of such a curve keep the marks they had and enter neither count.
        if (dir == QLatin1String("n/a")) {
            ++inapplicable;
            continue;
        }
        // The prefix takes in both "cr" and "cr0"; the two "dec" results run downward.
        const bool up = dir.startsWith(QLatin1String("cr"));
        float prev = 0;
        char* r = first + recat(c, 1);
        for (int32_t j = 1; j <= np; ++j, r += core::pointRecLen) {
            const float v = testedvalue(r, ycheck);
            bool bad;
            // The first point has no predecessor, so it is held only against the bound of its
            // case. Later ones are compared strictly, which lets repeats such as 5, 5, 6 pass.
            if (j == 1)
                bad = kase == 'A' ? v < ref : kase == 'B' ? v > hi : v < lo;
            else
                bad = up ? (v < prev || v < lo) : (v > prev || v > hi);
            // prev follows every point, marked or not, whereas the bound moves only on validated
            // ones.
            prev = v;
            // This is the last of the three indicator bytes at 23 to 25; the other two belong to
            // other checks and stay untouched.
            char& m3 = r[25];
            changed = changed || m3 != (bad ? 'a' : ' ');
            m3 = bad ? 'a' : ' ';
            if (bad) {
                ++anomalies;
            } else {
                // The validated value becomes the new bound. In 1, 2, 9, 3, 4 the 9 lifts lo to 9,
                // so 3 and also 4 are marked, although 4 is above its predecessor.
                ++validated;
                (up ? lo : hi) = v;
            }
        }
    }
    output::drz_mousepointer(0, 0, 0);
    int16_t f3 = 3;
    messages::unloadform(f3);
    // Nothing is written when every mark already had its right value, or once a write has been
    // refused in this run.
    if (total > 0 && changed && !run.writerefused)
        guardedwrite(run, [&] {
            if (checkerfaulthook()) checkerfaulthook()("xmarks");
            core::putpoints(1, pts);
        });
    const int16_t t = run.t4;
    const bool bad = anomalies > 0;
    const QString col = bad ? QStringLiteral("12") : QStringLiteral("10");
    setrow(t,
           tr2("4) ce contrôle vérifie que les valeurs sur l'axe x sont croissantes ",
               "4) This procedure checks that values on 'ox' axis are in increasing order "),
           QStringLiteral("0"));
    setrow(t + 1,
           tr2(" et supérieures à la valeur du changement de variable",
               " and above the value of the shift of variable"),
           QStringLiteral("0"));
    setrow(t + 2,
           (fr    ? QStringLiteral("nombre de points en anomalie sur l'axe x             = ")
            : bad ? QStringLiteral("number of points in anomaly on 'ox' axis             = ")
                  : QStringLiteral("number of points in anomaly on 'ox' axis            = ")) +
               num(anomalies),
           col);
    setrow(t + 3,
           (fr    ? QStringLiteral("nombre de points validés dans le contrôle axe x      = ")
            : bad ? QStringLiteral("number of points validated in this check-up     = ")
                  : QStringLiteral("number of points validated in this check-up      = ")) +
               num(validated),
           col);
    // e4 is the number of extra rows this block takes; it pushes the two blank rows down by one.
    run.e4 = inapplicable > 0 ? 1 : 0;
    if (run.e4)
        setrow(t + 4,
               tr2("Ce contrôle a été trouvé inapplicable à certaines courbes au nombre de : ",
                   "This check-out has been found inapplicable to the following number of curves : ") +
                   num(inapplicable),
               QStringLiteral("13"));
    setrow(t + 4 + run.e4, QString(), QStringLiteral("0"));
    setrow(t + 5 + run.e4, QString(), QStringLiteral("0"));
    showpage(1, int16_t(t + 5));
}

} // namespace maintenance::check

namespace maintenance {

int curvedirectionpairs(int32_t n) {
    if (n < 100) return curves::minl(n, 10);
    // nearbyint rounds halves to even by default: 110 points give 5.5, so 6 + 10 = 16, and 130
    // give 6.5, so again 16. The result drops from 60 at 999 points to 20 at 1000.
    if (n < 1000) return int(std::nearbyint(5.0 * n / 100.0)) + 10;
    if (n < 10000) return int(std::nearbyint(5.0 * n / 1000.0)) + 15;
    return 75;
}

QString curvedirection(int32_t n, const std::function<float(int32_t)>& value, float lo, float hi) {
    const int m = curvedirectionpairs(n);
    // The bound is inclusive, so up to m + 1 pairs are read. With 30 points m is 10 and positions
    // 1 to 11 and 20 to 30 are seen; extremes at 15 and 16 give "n/a".
    for (int i = 0; i <= m; ++i) {
        // Pairs past the middle would leave the curve; they cannot be reached
        // before a result for short curves, and m stays below n for long ones.
        if (i + 1 > n || n - i < 1) break;
        const float a = value(i + 1), b = value(n - i);
        // A full match at both ends is tried first, so a constant curve or a single point counts
        // as increasing.
        if (a == lo && b == hi) return QStringLiteral("cr");
        if (a == hi && b == lo) return QStringLiteral("dec");
        // With one end matching, the front value decides before the back one: 1, 2, 9, 3, 4 starts
        // at its minimum and gives "cr0" though it does not end at its maximum.
        if (a == lo) return QStringLiteral("cr0");
        if (a == hi) return QStringLiteral("dec0");
        if (b == hi) return QStringLiteral("cr0");
        if (b == lo) return QStringLiteral("dec0");
    }
    return QStringLiteral("n/a");
}

} // namespace maintenance
