// The Fisher cells: each step's single-precision rounding, the blocks of
// denominator degrees, the table file's layout, and the values against the
// F law itself.
#include "runtime/errors.h"
#include "tablegen/fisher.h"
#include "tablegen/fishergrid.h"
#include "tablegen/testsupport.h"

#include <boost/math/distributions/fisher_f.hpp>
#include <cmath>
#include <cstring>

namespace tablegen::testing {
namespace {

uint32_t bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// A grid whose every cell differs, whose rows are not linear in the columns
// and whose drops are as large as the values, so that a wrong column, row or
// order of rounding shows in the last bit.
void syntheticGrid() {
    for (int r = 1; r <= 52; ++r)
        for (int c = 1; c <= 25; ++c)
            gridAt(r, c) = (c % 2 ? 100.0f : 1.0f) * (1.0f + 0.37f / r + 0.011f * c * c) + 0.123f * r;
}

float cellOf(int den, int num) {
    return cellAt(state().fishercells, den, num);
}

float rowValue(int row, int n) {
    state().dendf = 7;
    cellAt(state().fishercells, 7, n) = -1.0f;
    fishergridrow(row, n, 0);
    return cellOf(7, n);
}

class FisherCells : public TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        syntheticGrid();
    }
    static float G(int r, int c) { return gridAt(r, c); }
};

TEST_F(FisherCells, GridRowCopiesTabulatedColumnsBitForBit) {
    const int degrees[] = {1, 5, 12, 14, 16, 20, 24, 30, 40, 50, 75, 100, 200, 500};
    const int columns[] = {2, 6, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(bits(rowValue(9, degrees[i])), bits(G(9, columns[i]))) << "degree " << degrees[i];
}

TEST_F(FisherCells, GridRowInterpolatesInSinglePrecisionSteps) {
    const int r = 9;
    auto bracket = [&](int clo, int chi, int k, int span) {
        float d = G(r, clo) - G(r, chi);
        float m = d * static_cast<float>(k);
        float q = m / static_cast<float>(span);
        return G(r, clo) - q;
    };
    struct Case {
        int n;
        float expected;
    };
    const float half13 = (G(r, 13) - G(r, 14)) / 2.0f;
    const Case cases[] = {
        {13, G(r, 13) - half13},        {15, G(r, 14) - (G(r, 14) - G(r, 15)) / 2.0f},
        {17, bracket(15, 16, 1, 4)},    {25, bracket(17, 18, 1, 6)},
        {39, bracket(18, 19, 9, 10)},   {74, bracket(20, 21, 24, 25)},
        {501, bracket(24, 25, 1, 500)}, {1000, bracket(24, 25, 500, 500)},
    };
    for (const Case& c : cases) EXPECT_EQ(bits(rowValue(r, c.n)), bits(c.expected)) << "degree " << c.n;
    // Above 1000 the cell is left as it was.
    EXPECT_EQ(rowValue(r, 1001), -1.0f);
    // Row and offset are one sum.
    state().dendf = 3;
    fishergridrow(30, 17, 2);
    const float a = cellOf(3, 17);
    fishergridrow(32, 17, 0);
    EXPECT_EQ(bits(a), bits(cellOf(3, 17)));
}

TEST_F(FisherCells, FixedRowMemberFollowsTheSlopeAndTheLowerRowsDrop) {
    // (75, 18): rows 44 (70) and 45 (80), m = 16 (column 15), h = 20 (column 16).
    interpfisher71(75, 18, 44);
    const float t = static_cast<float>((double(G(45, 15)) - double(G(44, 15))) / 10);
    const float v = G(44, 15) + t * 5.0f;
    const float delta = G(44, 15) - G(44, 16);
    const float expected = v - (delta * 2.0f) / 4.0f;
    EXPECT_EQ(bits(cellOf(75, 18)), bits(expected));

    // n = 1000 in 401..999: V at 500 less the whole drop 500..1000 of row 50.
    interpfisher401(700, 1000, 50);
    const float t2 = static_cast<float>((double(G(51, 24)) - double(G(50, 24))) / 600);
    const float v2 = G(50, 24) + t2 * 300.0f;
    const float d2 = G(50, 24) - G(50, 25);
    EXPECT_EQ(bits(cellOf(700, 1000)), bits(v2 - (d2 * 500.0f) / 500.0f));

    // A tabulated numerator takes the base value alone.
    interpfisher201(250, 7, 49);
    const float t3 = static_cast<float>((double(G(50, 8)) - double(G(49, 8))) / 200);
    EXPECT_EQ(bits(cellOf(250, 7)), bits(G(49, 8) + t3 * 50.0f));
}

TEST_F(FisherCells, EveryFixedRowMemberRoundsEachStepInOrder) {
    struct Member {
        void (*fn)(int, int, int);
        int ra, rb, a, w, d;
    };
    const Member members[] = {
        {interpfisher71, 44, 45, 70, 10, 77},    {interpfisher81, 45, 46, 80, 20, 93},
        {interpfisher101, 46, 47, 100, 25, 111}, {interpfisher126, 47, 48, 125, 25, 149},
        {interpfisher151, 48, 49, 150, 50, 151}, {interpfisher201, 49, 50, 200, 200, 333},
        {interpfisher401, 50, 51, 400, 600, 987}};
    struct Num {
        int n, m, h; // degree, its base degree and bracket top
    };
    const Num nums[] = {{37, 30, 40}, {58, 50, 75}, {133, 100, 200}, {290, 200, 500}, {613, 500, 1000}};
    for (const Member& mb : members)
        for (const Num& x : nums) {
            mb.fn(mb.d, x.n, mb.ra);
            const int cm = fisherGridColumn(x.m), ch = fisherGridColumn(x.h);
            const float t = static_cast<float>((double(G(mb.rb, cm)) - double(G(mb.ra, cm))) / mb.w);
            const float prod = t * static_cast<float>(mb.d - mb.a);
            const float v = G(mb.ra, cm) + prod;
            const float delta = G(mb.ra, cm) - G(mb.ra, ch);
            const float p = delta * static_cast<float>(x.n - x.m);
            const float q = p / static_cast<float>(x.h - x.m);
            EXPECT_EQ(bits(cellOf(mb.d, x.n)), bits(v - q)) << "den " << mb.d << " num " << x.n;
        }
}

TEST_F(FisherCells, CountedBlocksPickTheirRowsFromTheCounters) {
    // 31..49: the midpoint of the rows of d - 1 and d + 1, in one expression.
    struct Odd {
        int d, lower;
    };
    for (const Odd& o : {Odd{31, 30}, Odd{33, 31}, Odd{49, 39}}) {
        state().dendf = o.d;
        interpfisher31(30, 13, o.d - 30);
        const float v = static_cast<float>(double(G(o.lower, 13)) +
                                           (double(G(o.lower + 1, 13)) - double(G(o.lower, 13))) / 2);
        const float expected = v - ((G(o.lower, 13) - G(o.lower, 14)) * 1.0f) / 2.0f;
        EXPECT_EQ(bits(cellOf(o.d, 13)), bits(expected)) << "den " << o.d;
    }
    // 51..69: lower row 40 + (d - 50) div 5, multiplier s + 1.
    struct Five {
        int d, lower, mult;
    };
    for (const Five& f : {Five{51, 40, 1}, Five{56, 41, 1}, Five{69, 43, 4}}) {
        state().dendf = f.d;
        interpfisher51(40, 3, f.d - 50, (f.d - 51) % 5);
        const float t = static_cast<float>((double(G(f.lower + 1, 4)) - double(G(f.lower, 4))) / 5);
        EXPECT_EQ(bits(cellOf(f.d, 3)), bits(G(f.lower, 4) + t * static_cast<float>(f.mult)))
            << "den " << f.d;
    }
}

TEST_F(FisherCells, TableRecordsRunDenominatorOuterAndTabulatedRowsCopyTheGrid) {
    const QByteArray t = computeFisherTable(1000, 12);
    ASSERT_EQ(t.size(), 1000 * 12 * 8);
    for (int k : {1, 12, 13, 960, 5000, 12000}) {
        const int at = (k - 1) * 8;
        EXPECT_EQ(i16At(t, at), (k - 1) / 12 + 1) << k;
        EXPECT_EQ(i16At(t, at + 2), (k - 1) % 12 + 1) << k;
    }
    struct Row {
        int den, row;
    };
    for (const Row& r : {Row{80, 45}, Row{125, 47}, Row{1000, 51}, Row{34, 32}, Row{65, 43}})
        for (int n = 1; n <= 12; ++n)
            EXPECT_EQ(bits(f32At(t, ((r.den - 1) * 12 + n - 1) * 8 + 4)), bits(G(r.row, n + 1)))
                << "den " << r.den << " num " << n;
    // Every block of denominators gives what its member gives on its own.
    interpfisher81(99, 11, 45);
    EXPECT_EQ(bits(f32At(t, ((99 - 1) * 12 + 10) * 8 + 4)), bits(cellOf(99, 11)));
    // The smallest table is one record.
    const QByteArray one = computeFisherTable(1, 1);
    ASSERT_EQ(one.size(), 8);
    EXPECT_EQ(bits(f32At(one, 4)), bits(G(1, 2)));
}

TEST_F(FisherCells, NonFiniteGridCellsAreFoundAndStopTheTable) {
    int r = 0, c = 0;
    EXPECT_FALSE(badGridCell(r, c));
    gridAt(52, 3) = NAN; // row 52 and column 1 are free
    gridAt(4, 1) = -5;
    EXPECT_FALSE(badGridCell(r, c));
    gridAt(46, 22) = INFINITY;
    ASSERT_TRUE(badGridCell(r, c));
    EXPECT_EQ(r, 46);
    EXPECT_EQ(c, 22);
    EXPECT_THROW(computeFisherTable(100, 100), rt::Error);
}

// Against the F law: the grid made from Boost at its degrees, and the cells
// between them within the error that linear interpolation costs there.
TEST_F(FisherCells, CellsAgreeWithTheFLaw) {
    loadFisherGrid(makeFisherGrid());
    const QByteArray t = computeFisherTable(1000, 1000);
    auto at = [&](int den, int num) { return f32At(t, ((den - 1) * 1000 + num - 1) * 8 + 4); };
    for (int r = 1; r <= 51; ++r)
        for (int c = 2; c <= 24; ++c)
            ASSERT_EQ(bits(at(gridDenominators[r], gridNumerators[c])), bits(gridAt(r, c)))
                << gridDenominators[r] << " " << gridNumerators[c];
    struct Cell {
        int den, num;
        double tolerance; // relative
    };
    // The tolerances are the measured errors, rounded up.
    const Cell cells[] = {{75, 18, 0.003},  {31, 13, 0.0015},   {500, 700, 0.009}, {45, 45, 0.0015},
                          {3, 13, 0.001},   {250, 1000, 0.008}, {999, 999, 0.005}, {57, 150, 0.006},
                          {160, 33, 0.003}, {1000, 1000, 1e-6}};
    for (const Cell& c : cells) {
        const double truth = fisherQuantile95(c.num, c.den);
        EXPECT_NEAR(at(c.den, c.num) / truth, 1.0, c.tolerance) << c.den << " " << c.num;
    }
    double worst = 0;
    for (int den = 1; den <= 1000; den += 7)
        for (int num = 1; num <= 1000; num += 11)
            worst = std::max(worst, std::abs(at(den, num) / fisherQuantile95(num, den) - 1));
    EXPECT_LT(worst, 0.016); // measured 0.0156 over this sample
}

} // namespace
} // namespace tablegen::testing
