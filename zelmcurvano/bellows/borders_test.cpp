/*
 * Checks linethrough and bellowsmodel through the shared bellows::state(): a test fills linetab,
 * sets linesmodel for the border cases, makes the call and reads back the same tables. LineTable
 * starts from a fresh state, and BorderRows adds thirty lines and marked border tables, so an
 * entry that was written can be told from one that was not. The expected borders come from unit
 * and expectseg, which use plain vector arithmetic in double instead of the angles in the code
 * under test. Message boxes are met by a script placed on the message seam.
 */
#include "zelmcurvano/bellows/borders.h"

#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Boxes = rt::Script<rt::MessageRequest, int16_t>;

struct LineTable : testsupport::StateTest {
    void SetUp() override { testsupport::freshstate(); }
};

// Holds the decimal separator for one scope, so a failed check that leaves the test early still
// runs the destructor and the chosen character does not reach later tests.
struct Sep {
    explicit Sep(QChar c) { rt::setDecimalSepForTests(c); }
    ~Sep() { rt::setDecimalSepForTests(QChar(u'\0')); }
};

// Lines count from 1, so the table grows to i + 1 entries and entry 0 stays as a filler. The
// length is left alone: linethrough has to compute it, and the border code does not read it from
// linetab.
void setline(int i, double x1, double y1, double x2, double y2) {
    auto& t = bellows::state().linetab;
    if (t.size() <= static_cast<size_t>(i)) t.resize(i + 1);
    t[i].x1 = x1;
    t[i].y1 = y1;
    t[i].x2 = x2;
    t[i].y2 = y2;
}

TEST_F(LineTable, LineEquationsAndLengths) {
    struct Case {
        double x1, y1, x2, y2;
        int16_t result;
        float slope, intercept;
        double length;
    };
    // Traced for the third case: dx = 1 - 4 = -3, slope = (1 - 7) / -3 = 2, intercept = 1 - 2 * 1
    // = -1, and the second point gives 7 - 2 * 4 = -1 as well, so no difference box comes up.
    const Case cases[] = {
        {2, 5, 9, 5, 1, 0, 5, 7},                  // horizontal
        {0, 0, 1, -4, 1, -4, 0, std::sqrt(17.0f)}, // y=-4x
        {1, 1, 4, 7, 1, 2, -1, std::sqrt(45.0f)},  // y=2x-1
        {-1, 3, 2, 0, 1, -1, 2, static_cast<float>(std::sqrt(18.0))},
    };
    for (const Case& c : cases) {
        setline(1, c.x1, c.y1, c.x2, c.y2);
        Boxes none(rt::messageSeam()); // no box is expected
        // Neither 99 is an expected result, so an output left unwritten fails the checks below.
        float a = 99, b = 99;
        EXPECT_EQ(bellows::linethrough(1, a, b), c.result);
        EXPECT_FLOAT_EQ(a, c.slope) << c.x1 << "," << c.y1;
        EXPECT_FLOAT_EQ(b, c.intercept) << c.x1 << "," << c.y1;
        // Exact comparison works because linethrough rounds the length to single; the expected
        // roots are therefore taken in single or cast to it.
        EXPECT_EQ(bellows::state().linetab[1].length, c.length) << c.x1 << "," << c.y1;
    }
}

TEST_F(LineTable, VerticalLineKeepsOutputsAndShowsItsBox) {
    setline(2, 3, 8, 3, 1.5);
    Boxes boxes(rt::messageSeam(), {{core::msg(1188), rt::btnOK}});
    float a = 7, b = 11;
    EXPECT_EQ(bellows::linethrough(2, a, b), 0);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 11);
    // With dx = 0 the length is simply the height, |1.5 - 8| = 6.5, stored before the box is
    // shown.
    EXPECT_EQ(bellows::state().linetab[2].length, 6.5);
    EXPECT_EQ(boxes.requests().front().title, core::msg(98));
}

// From (0, 0) to (3, 1) the slope 1/3 in single precision gives intercepts
// 0 and -2.9802322E-08 (worked out with Python's struct floats).
TEST_F(LineTable, LastBitInterceptsShowTheDifference) {
    // The number in the box text follows the decimal separator, so both forms are checked.
    for (const QChar sep : {QLatin1Char('.'), QLatin1Char(',')}) {
        Sep guard(sep);
        setline(1, 0, 0, 3, 1);
        Boxes boxes(rt::messageSeam(), {{QStringLiteral("information"), rt::btnOK}});
        float a = 0, b = 5;
        EXPECT_EQ(bellows::linethrough(1, a, b), 1);
        EXPECT_FLOAT_EQ(a, 1.0f / 3);
        // The intercept handed back is the one from the first point, here exactly 0; the one from
        // the second point serves only for the difference.
        EXPECT_EQ(b, 0);
        EXPECT_EQ(boxes.requests().front().text,
                  core::msg(1403) + QStringLiteral("2") + sep + QStringLiteral("980232E-08"));
    }
}

TEST_F(LineTable, LineFaultsGiveZeroWithoutABox) {
    Boxes none(rt::messageSeam());
    // The slope would be 1e30 / 1e-30 = 1e60. The conversion to single raises the error before
    // slope, intercept or length is assigned, so all three keep their old values.
    setline(1, 0, 0, 1e-30, 1e30); // slope beyond the single range
    bellows::state().linetab[1].length = 42;
    float a = 1, b = 2;
    EXPECT_EQ(bellows::linethrough(1, a, b), 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(bellows::state().linetab[1].length, 42);
    // The table has two entries here, so 5 is past its end; -1 is caught by the separate test for
    // negative indexes.
    EXPECT_EQ(bellows::linethrough(5, a, b), 0);
    EXPECT_EQ(bellows::linethrough(-1, a, b), 0);
}

// A table of 30 lines with scattered points; the expected border lines are
// worked out here from unit vectors (|dx|, dy) / hypot, not from angles.
struct BorderRows : LineTable {
    void SetUp() override {
        LineTable::SetUp();
        for (int k = 1; k <= 30; ++k)
            setline(k, k * 1.5 - (k % 4) * 3, (k * 7 % 11) - 4.0, k * 0.5 + 2, (k * 5 % 9) + 1.0);
        auto& s = bellows::state();
        s.border1tab.assign(31, {});
        s.border2tab.assign(31, {});
        for (auto* tab : {&s.border1tab, &s.border2tab})
            for (auto& e : *tab) e.x1 = -999; // untouched marker
    }
    struct Unit {
        double c, s;
    };
    // Mirrors direction(): the horizontal part is taken as |dx|, so a direction to the left gives
    // the same c as one to the right. For dx = -3 and dy = 4 the result is (0.6, 0.8). The flag
    // first matters only when dx is 0.
    static Unit unit(int a, int b, bool first) {
        const auto& t = bellows::state().linetab;
        const double dx = t[b].x1 - t[a].x1, dy = t[b].y1 - t[a].y1;
        if (dx == 0) return {0, first ? 1.0 : -1.0};
        const double h = std::hypot(dx, dy);
        return {std::fabs(dx) / h, dy / h};
    }
    // Expected segment: from point pa of line a to point pb of line b, moved by (u, v).
    static void expectseg(const bellows::LineRec& got, int a, int pa, int b, int pb, double u, double v,
                          const char* what) {
        const auto& t = bellows::state().linetab;
        const double x1 = (pa == 1 ? t[a].x1 : t[a].x2) + u, y1 = (pa == 1 ? t[a].y1 : t[a].y2) + v;
        const double x2 = (pb == 1 ? t[b].x1 : t[b].x2) + u, y2 = (pb == 1 ? t[b].y1 : t[b].y2) + v;
        // The tolerance is needed because the directions and displacements under test pass through
        // single precision, while the expected values stay in double.
        EXPECT_NEAR(got.x1, x1, 1e-5) << what;
        EXPECT_NEAR(got.y1, y1, 1e-5) << what;
        EXPECT_NEAR(got.x2, x2, 1e-5) << what;
        EXPECT_NEAR(got.y2, y2, 1e-5) << what;
        EXPECT_NEAR(got.length, std::hypot(x2 - x1, y2 - y1), 1e-5) << what;
    }
    static bool untouched(const bellows::LineRec& e) { return e.x1 == -999; }
};

TEST_F(BorderRows, CompactAndDevelopedRows) {
    const double d = 2.5;
    for (const char* model : {"compact", "develop"}) {
        // Refills the lines and marks the border tables again; otherwise entries written for the
        // first model would hide a row the second one fails to write.
        SetUp();
        auto& s = bellows::state();
        s.linesmodel = QString::fromLatin1(model);
        const bool compact = s.linesmodel == QLatin1String("compact");
        for (int i = 1; i <= 7; ++i) EXPECT_EQ(bellows::bellowsmodel(i, d, 30), 1);
        Unit u1 = unit(1, 2, true);
        expectseg(s.border2tab[1], 1, 1, 1, 2, -u1.c * d, u1.s * d, model);
        EXPECT_TRUE(untouched(s.border1tab[1]));
        const int across[] = {0, 0, 8, 10, 12}, before[] = {0, 0, 1, 8, 10};
        for (int i = 2; i <= 4; ++i) {
            u1 = unit(across[i], i + 1, true);
            const Unit u2 = unit(before[i], i, false);
            expectseg(s.border1tab[i], i, 1, i, 2, u2.c * d, -u2.s * d, model);
            if (compact)
                expectseg(s.border2tab[i], across[i], 1, across[i] + 1, 1, -u1.c * d, u1.s * d, model);
            else
                expectseg(s.border2tab[i], across[i], 1, i, 2, -u1.c * d, u1.s * d, model);
        }
        const Unit u5 = unit(compact ? 12 : 4, 5, false);
        expectseg(s.border1tab[5], 5, 1, 5, 2, u5.c * d, -u5.s * d, model);
        EXPECT_TRUE(untouched(s.border2tab[5]));
        for (int i = 6; i <= 30; ++i)
            EXPECT_TRUE(untouched(s.border1tab[i]) && untouched(s.border2tab[i])) << model << " " << i;
    }
}

TEST_F(BorderRows, OverlapRowsOnlyForLinesTenToThirteen) {
    const double d = 1.25;
    auto& s = bellows::state();
    s.linesmodel = QStringLiteral("overlap");
    for (int i = 1; i <= 30; ++i) EXPECT_EQ(bellows::bellowsmodel(i, d, 30), 1);
    Unit u1 = unit(20, 12, true);
    expectseg(s.border1tab[10], 10, 1, 10, 2, 0, -d, "10a");
    expectseg(s.border2tab[10], 20, 1, 10, 2, -u1.c * d, u1.s * d, "10b");
    u1 = unit(11, 22, true);
    Unit u2 = unit(13, 11, false);
    expectseg(s.border2tab[11], 11, 1, 11, 2, 0, d, "11b");
    expectseg(s.border1tab[11], 22, 1, 11, 2, -u2.c * d, -u2.s * d, "11a");
    u1 = unit(24, 14, true);
    u2 = unit(20, 12, false);
    expectseg(s.border1tab[12], 12, 1, 12, 2, u2.c * d, -u2.s * d, "12a");
    expectseg(s.border2tab[12], 24, 1, 12, 2, -u1.c * d, u1.s * d, "12b");
    u1 = unit(13, 22, true);
    u2 = unit(15, 28, false);
    expectseg(s.border1tab[13], 28, 1, 13, 2, -u2.c * d, -u2.s * d, "13a");
    // Here both parts are added, unlike the other second borders, which subtract the horizontal
    // one.
    expectseg(s.border2tab[13], 13, 1, 13, 2, u1.c * d, u1.s * d, "13b");
    for (int i = 1; i <= 30; ++i)
        if (i < 10 || i > 13) { EXPECT_TRUE(untouched(s.border1tab[i]) && untouched(s.border2tab[i])) << i; }
}

TEST_F(BorderRows, ZeroWidthOtherWordsAndVerticalDirections) {
    auto& s = bellows::state();
    s.linesmodel = QStringLiteral("develop");
    EXPECT_EQ(bellows::bellowsmodel(2, 0, 30), 1);
    expectseg(s.border1tab[2], 2, 1, 2, 2, 0, 0, "d=0 line");
    expectseg(s.border2tab[2], 8, 1, 2, 2, 0, 0, "d=0 joined");

    // Model names are compared exactly, so the capital in "Compact" makes it an unknown word:
    // result 1 and nothing stored.
    for (const char* word : {"", "Compact", "dxf"}) {
        s.linesmodel = QString::fromLatin1(word);
        EXPECT_EQ(bellows::bellowsmodel(1, 3, 30), 1);
        EXPECT_TRUE(untouched(s.border2tab[1])) << word;
    }

    // second point straight below the first: the first direction still points up
    s.linesmodel = QStringLiteral("compact");
    setline(2, s.linetab[1].x1, s.linetab[1].y1 - 6, 0, 0);
    EXPECT_EQ(bellows::bellowsmodel(1, 2, 30), 1);
    expectseg(s.border2tab[1], 1, 1, 1, 2, 0, 2, "vertical up");
    // leftwards: the same unit vector as rightwards, c never negative
    setline(2, s.linetab[1].x1 - 3, s.linetab[1].y1 + 4, 0, 0);
    // dx = -3 and dy = 4 give (0.6, 0.8); times the width 5 and with c negated, the border moves
    // by (-3, 4).
    EXPECT_EQ(bellows::bellowsmodel(1, 5, 30), 1);
    expectseg(s.border2tab[1], 1, 1, 1, 2, -3, 4, "leftwards");
    // a vertical second direction points down
    setline(12, s.linetab[5].x1, s.linetab[5].y1 + 9, 0, 0);
    EXPECT_EQ(bellows::bellowsmodel(5, 2, 30), 1);
    expectseg(s.border1tab[5], 5, 1, 5, 2, 0, 2, "vertical down");
    // the last line gets no direction terms: its border is the line itself
    EXPECT_EQ(bellows::bellowsmodel(5, 2, 5), 1);
    expectseg(s.border1tab[5], 5, 1, 5, 2, 0, 0, "index = count");
}

// A file shorter than its model's pattern: the lines whose edges need a
// missing line get none, quietly, and the others keep theirs.
TEST_F(BorderRows, ShortFileOfAModelGivesNoEdgeWithoutABox) {
    auto& s = bellows::state();
    s.linesmodel = QStringLiteral("develop");
    s.linetab.resize(4); // three lines, as in a small developed lines file
    Boxes none(rt::messageSeam());
    EXPECT_EQ(bellows::bellowsmodel(1, 2, 3), 1);
    EXPECT_FALSE(untouched(s.border2tab[1]));
    for (int16_t i : {2, 3}) {
        EXPECT_EQ(bellows::bellowsmodel(i, 2, 3), 0) << i;
        EXPECT_TRUE(untouched(s.border2tab[i])) << i;
    }
    s.linesmodel = QStringLiteral("overlap");
    s.linetab.resize(21); // no line 22
    EXPECT_EQ(bellows::bellowsmodel(11, 1, 30), 0);
}

TEST_F(BorderRows, FaultIsReportedAndEarlierBordersStay) {
    auto& s = bellows::state();
    // the first border of row 2 is stored before the second one faults
    s.linesmodel = QStringLiteral("develop");
    // Entry 2 is now out of range, which raises a subscript error. Unlike a line absent from
    // linetab, this is reported in a box.
    s.border2tab.resize(2);
    Boxes more(rt::messageSeam(), {{core::msg(98), rt::btnOK}});
    EXPECT_EQ(bellows::bellowsmodel(2, 1, 30), 0);
    EXPECT_FALSE(untouched(s.border1tab[2]));
}

} // namespace

namespace {

TEST_F(BorderRows, MedianJoinsTheMidpointsOfALineAndTheOneBefore) {
    auto& s = bellows::state();
    s.mediantab.assign(31, {});
    s.linesmodel = QStringLiteral("overlap");
    EXPECT_EQ(bellows::bellowsmodel(7, 2, 30), 1);
    const auto& t = s.linetab;
    const auto& m = s.mediantab[7];
    EXPECT_DOUBLE_EQ(m.x1, (t[6].x1 + t[7].x1) / 2);
    EXPECT_DOUBLE_EQ(m.y1, (t[6].y1 + t[7].y1) / 2);
    EXPECT_DOUBLE_EQ(m.x2, (t[6].x2 + t[7].x2) / 2);
    EXPECT_DOUBLE_EQ(m.y2, (t[6].y2 + t[7].y2) / 2);
    EXPECT_NEAR(m.length, std::hypot(m.x2 - m.x1, m.y2 - m.y1), 1e-12);
    // Line 1 has none, another model computes none.
    EXPECT_EQ(bellows::bellowsmodel(1, 2, 30), 1);
    EXPECT_EQ(s.mediantab[1].length, 0);
    s.linesmodel = QStringLiteral("dxf");
    EXPECT_EQ(bellows::bellowsmodel(3, 2, 30), 1);
    // An unknown model returns before the median step, so the entry keeps its initial zero.
    EXPECT_EQ(s.mediantab[3].length, 0);
}

} // namespace
