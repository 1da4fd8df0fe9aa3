/*
 * Checks the grouping through the shared state() it fills, the trace lines it appends and the
 * fault it returns. The table covers where values land on and around class bounds, a second test
 * fixes the exact trace text and its order, and the last one covers refused input and the bare
 * class count.
 */
#include "zelmcurvano/regclass/grouping.h"
#include "zelmcurvano/regclass/state.h"
#include "zelmcurvano/testsupport/pointsep.h"

#include <gtest/gtest.h>

namespace {

using regclass::GroupFault;
using regclass::state;

// Groups a single curve whose y values are 1, 2, 3 and so on, for tests in which y plays no part.
GroupFault group(const std::vector<float>& x, float low, double width, QStringList& trace) {
    std::vector<float> y(x.size());
    for (size_t k = 0; k < x.size(); ++k) y[k] = static_cast<float>(k + 1);
    return regclass::groupclasses({x}, {y}, low, width, trace);
}

// The freq and mid lists start at class 1, so they sit one index below the vectors in the state,
// and both need one entry per class.
struct GroupCase {
    std::vector<float> x;
    float low;
    double width;
    std::vector<float> freq, mid;
    int xdistflag;
    const char* constsize;
    int unassigned;
};

// The second and third rows differ only in the limit. From 0.5 each x value has its own class;
// from 1 there are (3 - 1) / 1 = 2 classes, and the second takes both 2 and 3.
TEST(RegclassGrouping, ClassesByTable) {
    const std::vector<GroupCase> cases = {
        // 10 on an inner bound goes up, 50 on the last upper bound stays.
        {{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50}, 0, 10, {2, 2, 2, 2, 3}, {5, 15, 25, 35, 45}, 0, "", 0},
        {{1, 1, 2, 2, 3, 3}, 0.5f, 1, {2, 2, 2}, {1, 2, 3}, 1, "o", 0},
        {{1, 1, 2, 2, 3, 3}, 1, 1, {2, 4}, {1.5f, 2.5f}, 0, "", 0},
        // A real width stays as typed.
        {{0, 1, 2, 3, 4, 5}, 0, 2.5, {3, 3}, {1.25f, 3.75f}, 0, "", 0},
        // A limit above the smallest x leaves those values out.
        {{1, 2, 3, 4}, 2.5f, 1, {1, 1}, {3, 4}, 0, "", 2},
        // A limit at the largest x: no class at all.
        {{1, 2, 3}, 3, 1, {}, {}, 0, "", 3},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(k);
        const GroupCase& c = cases[k];
        // Grouping sets constsize to "o" but does not clear it, so the "o" of one case would
        // otherwise reach the next.
        state().constsize.clear();
        QStringList trace;
        ASSERT_EQ(group(c.x, c.low, c.width, trace), GroupFault::None);
        const auto& s = state();
        // Asserted rather than expected, because the loop below indexes the state's vectors by the
        // expected number of classes.
        ASSERT_EQ(s.classnb, static_cast<int32_t>(c.freq.size()));
        for (size_t i = 0; i < c.freq.size(); ++i) {
            EXPECT_EQ(s.classfreq[i + 1], c.freq[i]) << i + 1;
            EXPECT_FLOAT_EQ(s.classmid[i + 1], c.mid[i]) << i + 1;
        }
        EXPECT_EQ(s.xdistflag, c.xdistflag);
        EXPECT_EQ(s.constsize, QString::fromLatin1(c.constsize));
        EXPECT_EQ(s.noaffect[1], c.unassigned);
        EXPECT_EQ(trace.filter(QStringLiteral("NOAFFECT")).size(), 2 * c.unassigned);
    }
}

TEST(RegclassGrouping, TraceLinesAndClassOrder) {
    const testsupport::PointSep point; // the texts below hold the point
    QStringList trace;
    // Two classes, 1 to 2 and 2 to 3: 0.5 lies below the limit, and 3 sits on the last upper
    // bound, which belongs to class 2.
    ASSERT_EQ(regclass::groupclasses({{1.5f, 0.5f, 3}}, {{10, 20, 30.25f}}, 1, 1, trace), GroupFault::None);
    const QStringList want = {
        QStringLiteral("classe : 1 point : 1;1-- abs.,ord. : 1.5;10"),
        QStringLiteral("NOAFFECT courbe : 1 point : 1;2 ordinate : 20"),
        QStringLiteral("NOAFFECT courbe : 1 point : 1;2 abscissae : 0.5"),
        QStringLiteral("classe : 2 point : 1;3-- abs.,ord. : 3;30.25"),
        QStringLiteral("clasx:1 = 1"),
        QStringLiteral("clasx:2 = 1"),
    };
    EXPECT_EQ(trace, want);
    EXPECT_EQ(state().classy[2], std::vector<double>{30.25});
}

TEST(RegclassGrouping, RefusedWidthsAndCounts) {
    QStringList trace;
    EXPECT_EQ(group({1, 2}, 0, 0, trace), GroupFault::BadWidth);
    EXPECT_EQ(group({1, 2}, 0, -1, trace), GroupFault::BadWidth);
    // Here (2 - 5) / 1 = -3, a negative count, while the 100000 below exceeds the 32767 classes
    // allowed.
    EXPECT_EQ(group({1, 2}, 5, 1, trace), GroupFault::NegativeCount);
    EXPECT_EQ(group({0, 100000}, 0, 1, trace), GroupFault::TooManyClasses);
    EXPECT_EQ(regclass::classcountfrom(50, 0, 10), 5);
    EXPECT_EQ(regclass::classcountfrom(3, 0.5f, 1), 3);
    EXPECT_EQ(regclass::classcountfrom(3, 3.5f, 1), 0);
}

} // namespace
