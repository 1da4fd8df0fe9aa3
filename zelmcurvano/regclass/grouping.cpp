/*
 * Counts how many equal classes are needed to reach the largest x, then files the points into them
 * and records the result in state(). Width and class count are checked before the state is
 * touched, so a refused call leaves the previous grouping as it was. The bounds are computed
 * afresh from the lower limit and the class number, not stored. Class data is indexed from 1, with
 * slot 0 unused.
 */
#include "zelmcurvano/regclass/grouping.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/regclass/state.h"

#include <cmath>

namespace regclass {

namespace {

// The upper bound of class i and the lower bound of class i + 1 come from the same expression, so
// after rounding to float they are identical and no x falls between two classes. With low 0.5 and
// width 1, class 2 runs from 1.5 to 2.5.
float lowbound(float low, double width, int32_t i) {
    return static_cast<float>(low + width * (i - 1));
}
float highbound(float low, double width, int32_t i) {
    return static_cast<float>(low + width * i);
}

// A position within its curve as page;position, pages of 32766 points.
QString pagepos(int64_t j) {
    // The position is not restarted on a new page: point 32766 gives "1;32766" and the next one
    // "2;32767".
    const int64_t page = j <= 32766 ? 1 : (j - 1) / 32766 + 1;
    return QString::number(page) + QChar(u';') + QString::number(j);
}

} // namespace

int32_t classcountfrom(float xmax, float low, double width) {
    const double t = (static_cast<double>(xmax) - low) / width;
    const double whole = std::floor(t);
    // Rounds up unless t is already whole: 50 from 0 by 10 gives 5, and 2.5 gives 3. A t of -0.5
    // gives 0, not a negative count.
    const double n = t == whole ? t : whole + 1;
    if (n < 0) return -1;
    // Capped before the cast, since a double beyond the int32_t range has no defined conversion.
    if (n > 32767) return 32768;
    return static_cast<int32_t>(n);
}

void classdump(int32_t count, QStringList& trace) {
    const State& s = state();
    for (int32_t i = 1; i <= count && i < static_cast<int32_t>(s.classfreq.size()); ++i)
        if (s.classfreq[i] > 0)
            trace << QStringLiteral("clasx:") + QString::number(i) + QStringLiteral(" = ") +
                         QString::number(std::llround(s.classfreq[i]));
}

// Needs ys to match xs in curves and in points per curve, as y is read with the index of x.
GroupFault groupclasses(const std::vector<std::vector<float>>& xs, const std::vector<std::vector<float>>& ys,
                        float low, double width, QStringList& trace) {
    State& s = state();
    // Written as a negation so that a NaN width is refused too.
    if (!(width > 0) || !std::isfinite(width)) return GroupFault::BadWidth;
    float xmax = 0;
    bool any = false;
    // The flag lets the first x be taken even when it is negative; with no points there are no
    // classes.
    for (const auto& c : xs)
        for (float x : c)
            if (!any || x > xmax) xmax = x, any = true;
    const int32_t nb = any ? classcountfrom(xmax, low, width) : 0;
    if (nb < 0) return GroupFault::NegativeCount;
    if (nb > 32767) return GroupFault::TooManyClasses;

    s.classnb = nb;
    s.classfreq.assign(nb + 1, 0.0f);
    s.classmid.assign(nb + 1, 0.0f);
    s.classy.assign(nb + 1, {});
    s.noaffect.assign(xs.size() + 1, 0);
    s.xdistinct.assign(1, 0.0f);
    s.classmax = 0;
    s.xdistflag = 0;
    for (int32_t i = 1; i <= nb; ++i) s.classmid[i] = static_cast<float>(lowbound(low, width, i) + width / 2);

    for (const auto& c : xs)
        for (float x : c) {
            bool seen = false;
            // Values count as the same only when exactly equal as floats. Slot 0 is a placeholder,
            // skipped here and subtracted from the count below.
            for (size_t k = 1; k < s.xdistinct.size() && !seen; ++k) seen = s.xdistinct[k] == x;
            if (!seen) s.xdistinct.push_back(x);
        }
    const auto ndistinct = static_cast<int64_t>(s.xdistinct.size()) - 1;

    for (size_t c = 0; c < xs.size(); ++c) {
        const QString curve = QString::number(c + 1);
        for (size_t j = 0; j < xs[c].size(); ++j) {
            const float x = xs[c][j];
            const float y = ys[c][j];
            // Contiguous classes: the first whose lower bound is not above x
            // and whose upper bound is above it (the last takes its bound).
            int32_t hit = 0;
            for (int32_t i = 1; i <= nb && !hit; ++i) {
                const float lb = lowbound(low, width, i), ub = highbound(low, width, i);
                if (lb <= x && (x < ub || (i == nb && x <= ub))) hit = i;
            }
            const QString pos = pagepos(static_cast<int64_t>(j) + 1);
            if (hit) {
                s.classfreq[hit] += 1;
                s.classy[hit].push_back(y);
                trace << QStringLiteral("classe : ") + QString::number(hit) + QStringLiteral(" point : ") +
                             pos + QStringLiteral("-- abs.,ord. : ") + rt::CStrSingle(x) + QChar(u';') +
                             rt::CStrSingle(y);
            } else {
                ++s.noaffect[c + 1];
                trace << QStringLiteral("NOAFFECT courbe : ") + curve + QStringLiteral(" point : ") + pos +
                             QStringLiteral(" ordinate : ") + rt::CStrSingle(y);
                trace << QStringLiteral("NOAFFECT courbe : ") + curve + QStringLiteral(" point : ") + pos +
                             QStringLiteral(" abscissae : ") + rt::CStrSingle(x);
            }
        }
        double total = 0;
        for (int32_t i = 1; i <= nb; ++i) {
            total += s.classfreq[i];
            if (s.classfreq[i] > s.classmax) s.classmax = static_cast<int32_t>(s.classfreq[i]);
        }
        // An empty grouping says nothing about one x per class.
        if (total > 0 && total == static_cast<double>(s.classmax) * ndistinct) {
            s.xdistflag = 1;
            s.constsize = QStringLiteral("o");
        } else {
            s.xdistflag = 0;
        }
    }
    classdump(nb, trace);
    return GroupFault::None;
}

} // namespace regclass
