/*
 * Checks that resetimport clears what one import left behind while keeping the hand-over flags,
 * and that ImportValues stores doubles exactly, starts from zero after make, copies independently
 * and refuses subscripts outside its shape. The first test dirties the shared state() object, so
 * it calls model::reset before filling it. The second works on local tables only.
 */
#include "runtime/errors.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/model/reset.h"

#include <gtest/gtest.h>

using namespace extdata;

namespace {

// Gives the number of the rt::Error that f throws, or 0 when f returns normally; any other
// exception passes through and fails the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) { return e.number(); }
    return 0;
}

TEST(ImportState, FreshImportEmptiesItsTables) {
    model::reset();
    auto& s = state().import;
    s.fieldnums[1][3] = 2;
    s.beginrec[15] = 7, s.endrec[15] = 9, s.curvepoints[4] = 12;
    s.curvewhere[2] = QStringLiteral("x"), s.curvecrit[2] = QStringLiteral("y");
    s.selnames = {QString(), QStringLiteral("a"), QStringLiteral("b")};
    s.selcount = 2, s.selcurve = 1, s.clickcount = 2, s.reccount = 5, s.reccount0 = 5, s.reccounter = 3;
    s.tablename = QStringLiteral("t"), s.fileroot = QStringLiteral("r"), s.sortflag = QStringLiteral("o");
    s.selectdone = QStringLiteral("O"), s.accessmode = QStringLiteral("ado");
    resetimport();
    EXPECT_EQ(s.fieldnums[1].size(), 16u);
    for (int c = 0; c <= 15; ++c) {
        EXPECT_EQ(s.fieldnums[1][c] + s.fieldnums[2][c], 0);
        EXPECT_EQ(s.beginrec[c] + s.endrec[c] + s.curvepoints[c], 0);
        EXPECT_TRUE(s.curvewhere[c].isEmpty() && s.curvecrit[c].isEmpty() && s.curvecritlabel[c].isEmpty());
    }
    // One blank element must remain, as in a new state, not an empty vector.
    EXPECT_EQ(s.selnames, std::vector<QString>(1));
    EXPECT_EQ(s.selcount + s.selcurve + s.clickcount, 0);
    EXPECT_EQ(s.reccount + s.reccount0 + s.reccounter, 0);
    EXPECT_TRUE(s.tablename.isEmpty() && s.fileroot.isEmpty() && s.sortflag.isEmpty());
    // The hand-over flags are not part of one import.
    EXPECT_EQ(s.selectdone, QLatin1String("O"));
    EXPECT_EQ(s.accessmode, QLatin1String("ado"));
}

TEST(ImportState, ValuesKeepDoublePrecision) {
    ImportValues v;
    v.make(32766, 2, 15);
    // Beyond 2^24 and a time of day: single precision would round both.
    v.at(1, 32766, 2, 15) = 16777217.0;
    v.at(2, 0, 0, 1) = 33000.0 + 1.0 / 3.0;
    v.at(1, 1, 1, 1) = double(0.1f); // a single-precision value of the data addition
    EXPECT_EQ(v.at(1, 32766, 2, 15), 16777217.0);
    EXPECT_EQ(v.at(2, 0, 0, 1), 33000.0 + 1.0 / 3.0);
    EXPECT_EQ(float(v.at(1, 1, 1, 1)), 0.1f);
    EXPECT_EQ(v.at(2, 32766, 2, 15), 0.0);
    // A copy of a large table, and the table made again: all 0, its last
    // value in reach, the copy untouched by it.
    ImportValues copy = v;
    // A fourth page changes the stride between curves, so the same subscripts now reach another
    // slot. The -1 written below lands in the very last one: ((15*4+3)*32767+32766)*3+2 = 6291263
    // of 6291264 values.
    v.make(32766, 3, 15);
    EXPECT_EQ(v.at(1, 32766, 2, 15), 0.0);
    v.at(2, 32766, 3, 15) = -1;
    EXPECT_EQ(copy.at(1, 32766, 2, 15), 16777217.0);
    EXPECT_EQ(v.at(2, 32766, 3, 15), -1.0);
    v.make(32766, 2, 15);
    // Each row breaks a single bound. Page 3 was valid until the table was made again with pages
    // 0..2, so its refusal also shows that make lowers the limits.
    for (auto bad :
         {std::array<int, 4>{3, 0, 0, 0}, {1, 32767, 0, 0}, {1, 0, 3, 0}, {1, 0, 0, 16}, {-1, 0, 0, 0}})
        EXPECT_EQ(errorOf([&] { v.at(int16_t(bad[0]), bad[1], int16_t(bad[2]), int16_t(bad[3])); }),
                  rt::errSubscript);
}

} // namespace
