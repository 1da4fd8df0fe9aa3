/*
 * Checks the recordset's moves, errors, searches and value comparison on small tables built in
 * memory. Most cases start from threeRows() and follow one position through a series of calls, so
 * each expectation depends on the moves before it. errorOf turns a raised rt::Error into its
 * number for comparison.
 */
#include "runtime/errors.h"
#include "zelmcurvano/extdata/recordset.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace extdata;

namespace {

// Answers 0 when nothing was raised; an exception of another type passes through and fails the
// test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) { return e.number(); }
    return 0;
}

// The second record has a Null date, and "Eau" differs in case from the "eau" of the first.
Recordset threeRows() {
    return Recordset(
        {{"Id", adInteger, 4}, {"Nom", adVarWChar, 20}, {"Quand", adDate, 8}},
        {{1, "l'eau", QDate(1990, 5, 7)}, {2, "bois", QVariant()}, {3, "Eau", QDate(1990, 5, 8)}});
}

} // namespace

TEST(Recordset, MovesAndEnds) {
    Recordset rs = threeRows();
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.isBOF());
    EXPECT_EQ(rs.value(0).toInt(), 1);
    rs.MoveLast();
    EXPECT_EQ(rs.value("id").toInt(), 3); // Fields(name) ignores case
    rs.MoveNext();
    EXPECT_TRUE(rs.isEOF());
    EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), adErrNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.value(0); }), adErrNoCurrentRecord);
    // The refused MoveNext left the position at EOF, so one step back lands on record 3.
    rs.MovePrevious();
    EXPECT_EQ(rs.AbsolutePosition(), 3);
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.isBOF());
    EXPECT_EQ(errorOf([&] { rs.MovePrevious(); }), adErrNoCurrentRecord);
    // Fields stay readable without a current record.
    EXPECT_EQ(rs.field(2).name, "Quand");
    EXPECT_EQ(errorOf([&] { rs.field(3); }), adErrItemNotFound);
}

TEST(Recordset, EmptyAndClosed) {
    Recordset empty({{"a", adDouble, 8}}, {});
    EXPECT_TRUE(empty.isBOF());
    EXPECT_TRUE(empty.isEOF());
    empty.MoveFirst();
    empty.MoveLast();
    EXPECT_TRUE(empty.isEOF());
    EXPECT_EQ(empty.fieldCount(), 1);
    empty.Close();
    EXPECT_EQ(empty.State(), 0);
    EXPECT_EQ(errorOf([&] { empty.Close(); }), adErrObjectClosed);
    EXPECT_EQ(errorOf([&] { empty.RecordCount(); }), adErrObjectClosed);
    // A default-constructed set has had no open() and raises just like a closed one.
    Recordset never;
    EXPECT_EQ(errorOf([&] { never.isEOF(); }), adErrObjectClosed);
}

TEST(Recordset, BookmarkAndTypedFind) {
    Recordset rs = threeRows();
    rs.MoveNext();
    const int32_t mark = rs.Bookmark();
    rs.MoveLast();
    rs.setBookmark(mark);
    EXPECT_EQ(rs.value(0).toInt(), 2);
    EXPECT_EQ(errorOf([&] { rs.setBookmark(9); }), adErrInvalidArgument);

    // Key values compared as typed values: a quote is just a character.
    rs.MoveFirst();
    rs.Find({"Nom", CompareOp::Eq, QStringLiteral("l'eau")});
    EXPECT_EQ(rs.value(0).toInt(), 1);
    rs.Find({"Id", CompareOp::Eq, QStringLiteral("3")}); // a number typed as text
    EXPECT_EQ(rs.value(0).toInt(), 3);
    // Forward from the current record: a match before it is not found.
    rs.Find({"Id", CompareOp::Eq, 1});
    EXPECT_TRUE(rs.isEOF());
    rs.MoveLast();
    // Record 3 is tested first and fails 3 < 3, so the search steps back to record 2.
    rs.Find({"Id", CompareOp::Lt, 3}, 0, -1);
    EXPECT_EQ(rs.value(0).toInt(), 2);
    rs.MoveFirst();
    rs.Find({"Quand", CompareOp::Gt, QDate(1990, 5, 7)});
    EXPECT_EQ(rs.value(0).toInt(), 3); // the Null date matches nothing
    rs.MoveFirst();
    rs.Find({"Id", CompareOp::Ge, 1}, 1);
    EXPECT_EQ(rs.value(0).toInt(), 2); // one record skipped
    // The field is looked up before any record is tested, so the position doesn't move.
    EXPECT_EQ(errorOf([&] { rs.Find({"Absent", CompareOp::Eq, 1}); }), adErrItemNotFound);
}

TEST(Recordset, CompareValuesByType) {
    EXPECT_LT(compareValues(2, 10), 0); // as numbers, not as texts
    EXPECT_EQ(compareValues(QStringLiteral("2.5"), 2.5), 0);
    // 30 December 1899 is day 0, so 1 January 1900 is 2, 28 February is 60 and 1 March is 61.
    EXPECT_EQ(compareValues(QDate(1900, 3, 1), 61), 0); // serial day of 1 March 1900
    EXPECT_LT(compareValues(QVariant(), 0), 0);
    EXPECT_EQ(compareValues(QStringLiteral("EAU"), QStringLiteral("eau")), 0);
}
