/*
 * Runs griddelete on sets written to disk and compares the resulting file, byte for byte, with one
 * built from the same layout without the deleted point. The fixture opens a set, selects a row and
 * scripts the replies to the message boxes and the console, in the order the deletion asks for
 * them. Cases that go through a table call fresh for each round, so that no open file or state
 * passes from one to the next. Refusals and injected failures are checked against the bytes read
 * before the deletion, or against those of a deletion that succeeded.
 */
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/grid/GRILLZ.h"
#include "zelmcurvano/grid/editing.h"
#include "zelmcurvano/grid/state.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/datasetfixture.h"

using namespace testsupport;

namespace {

// Equal bytes; on a difference, the sizes and the first offset that differs.
::testing::AssertionResult samebytes(const QByteArray& a, const QByteArray& b) {
    if (a == b) return ::testing::AssertionSuccess();
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // When one array is the start of the other, i equals the shorter size and that side prints no
    // bytes.
    return ::testing::AssertionFailure()
           << "sizes " << a.size() << " and " << b.size() << ", first difference at " << i << ": "
           << a.mid(i, 8).toHex().constData() << " against " << b.mid(i, 8).toHex().constData();
}

using ConsoleScript = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;

class GridDelete : public DataSetTest {
  protected:
    void SetUp() override {
        DataSetTest::SetUp();
        fresh();
    }
    // A clean state and a set of another name, for each case of a table.
    void fresh() {
        // Files are closed before the state is reset, so that a set left open by the round before
        // does not carry over.
        rt::fileCloseAll();
        model::reset();
        core::setsectionmarks();
        // The console scripts below expect the English texts, so the language is fixed here.
        core::state().lang = QStringLiteral("A");
        // Prompts answer nothing while the abort switch is up, which would leave the scripted
        // replies unused.
        core::state().abortflag = QStringLiteral("N");
        // The counter gives every round its own file: SetUp takes del1.xy, and the next call to
        // fresh takes del2.xy.
        name = QStringLiteral("%1%2.xy").arg(QLatin1String("del")).arg(++sets);
    }
    void TearDown() override {
        // The edit hook is a static that outlives the test, so a failing function left in it would
        // also act in the next one.
        grid::editfaulthook() = nullptr;
        core::writefaulthook() = nullptr;
        DataSetTest::TearDown();
    }
    void open(const XyLayout& l) {
        set = write(name, buildxy(l));
        grid::proggrille(set);
        // A fatal assertion in a helper returns from the helper only; the test that called open
        // goes on.
        ASSERT_FALSE(core::isswitch(4));
    }
    void select(int32_t row) {
        auto& g = grid::state().cells;
        // griddelete reads rowsel, while the cell and weight commands read row, so both are set.
        g.row = g.rowsel = row;
    }
    // Deletes the selected row's point, answering Yes, no backup, Yes.
    void del(bool console = true) {
        // The replies follow the order of the questions: the deletion itself, the backup, then the
        // confirmation with the curve's old and new counts.
        MsgScript msgs(rt::messageSeam(),
                       {{msgtext(44), rt::btnYes}, {msgtext(23), rt::btnNo}, {msgtext(51), rt::btnYes}});
        ConsoleScript con(rt::consoleSeam());
        if (console)
            con.expect(QStringLiteral("the new file has the number of records forecasted"),
                       rt::ConsoleReply::answer(QString()));
        grid::griddelete();
    }
    // Does to the layout what the deletion should do to the file. c and j count from 0, so record
    // 2 of the first curve is drop(l, 0, 1).
    static void drop(XyLayout& l, int c, int j) {
        auto& cv = l.curves[size_t(c)];
        cv.x.erase(cv.x.begin() + j);
        cv.y.erase(cv.y.begin() + j);
        if (!cv.weights.empty()) cv.weights.erase(cv.weights.begin() + j);
    }
    QString set, name;
    int sets = 0;
};

TEST_F(GridDelete, LastPointOfCurveOneOfTwo) {
    XyLayout l = makelayout(2, 3);
    open(l);
    // Record 3 closes curve 1, so this deletion falls on the boundary where the copy passes on to
    // curve 2.
    select(3);
    del();
    drop(l, 0, 2);
    EXPECT_TRUE(samebytes(readbytes(set), buildxy(l)));
    EXPECT_EQ(grid::state().gridrecs, 5);
    // Five points remain in rows 1 to 5; row 6 is the empty last row that the deletion leaves, and
    // shows no record.
    EXPECT_EQ(grid::rowrecord(5), 5);
    EXPECT_EQ(grid::rowrecord(6), 0);
    // The grid's next changes start from the rebuilt set.
    core::savedataset();
    EXPECT_TRUE(samebytes(readbytes(set), buildxy(l)));
}

TEST_F(GridDelete, WeightOfTheDeletedPointGoesAndLaterOnesMoveDown) {
    XyLayout l = makelayout(1, 4, true);
    open(l);
    select(2);
    del();
    drop(l, 0, 1); // the builder numbers the weights' points 1.. in order
    EXPECT_TRUE(samebytes(readbytes(set), buildxy(l)));
    // One weight for each of four points, less the deleted one.
    EXPECT_EQ(core::state().nbweights, 3);
    core::savedataset();
    EXPECT_TRUE(samebytes(readbytes(set), buildxy(l)));
}

// Curve 2's points 2 and 3 share an abscissa, each with its own weight: the
// weight that goes is the one naming the deleted record, whichever of the two.
TEST_F(GridDelete, TheWeightThatGoesIsTheDeletedRecordsWhereAbscissaeRepeat) {
    for (int32_t record : {6, 5}) {
        SCOPED_TRACE(record);
        fresh();
        XyLayout l = makelayout(2, 3, true);
        // The weights name their points by record number in the whole set, which is what the
        // deletion compares.
        l.weightsbyrecord = true;
        auto& c2 = l.curves[1];
        // Curve 1 holds records 1 to 3, so curve 2 holds 4 to 7. Records 5 and 6 share abscissa 2
        // and carry the weights 1.5 and 2.5.
        c2.x = {1, 2, 2, 3};
        c2.y = {4, 5, 6, 7};
        c2.weights = {0.5f, 1.5f, 2.5f, 3.5f};
        open(l);
        select(record);
        del();
        // Turns the record into an index within curve 2: record 6 gives 2 and record 5 gives 1.
        drop(l, 1, record - 4);
        EXPECT_TRUE(samebytes(readbytes(set), buildxy(l)));
        // Three weights of curve 1 and four of curve 2, less one.
        EXPECT_EQ(core::state().nbweights, 6);
        core::savedataset();
        EXPECT_TRUE(samebytes(readbytes(set), buildxy(l)));
    }
}

TEST_F(GridDelete, PagedSetDeletesTheRecordItsRowShows) {
    for (bool last : {false, true}) {
        SCOPED_TRACE(last ? "last page" : "second page");
        fresh();
        XyLayout l = makelayout(1, 4500);
        open(l);
        if (last)
            grid::click14();
        else
            grid::click13();
        int32_t row = last ? grid::state().cells.rows - 1 : 499;
        // Read before the deletion, because the rows show other records afterwards.
        const int32_t r = grid::rowrecord(row);
        // These checks make sure that row and record differ: on the second page row 499 must show
        // a record above 2000, so deleting by row number would take the wrong point.
        if (last)
            ASSERT_EQ(r, 4500);
        else
            ASSERT_GT(r, 2000);
        select(row);
        del();
        drop(l, 0, r - 1);
        EXPECT_TRUE(samebytes(readbytes(set), buildxy(l)));
        core::closefile(0);
    }
}

TEST_F(GridDelete, RefusalsLeaveTheSet) {
    XyLayout l = makelayout(2, 3);
    // Curve 2 is cut to two points, which makes five records in all and puts its last one in row
    // 5.
    l.curves[1].x.pop_back();
    l.curves[1].y.pop_back();
    open(l);
    const QByteArray before = readbytes(set);
    {
        select(5); // curve 2 has two points
        MsgScript msgs(rt::messageSeam(),
                       {{msgtext(44), rt::btnYes}, {msgtext(23), rt::btnNo}, {msgtext(932), rt::btnOK}});
        grid::griddelete();
    }
    {
        // Record 1 has a question of its own, answered No here, so the confirmation with the
        // counts is not reached.
        select(1);
        MsgScript msgs(rt::messageSeam(),
                       {{msgtext(44), rt::btnYes}, {msgtext(23), rt::btnNo}, {msgtext(47), rt::btnNo}});
        grid::griddelete();
    }
    {
        select(0); // the heading row shows no record
        // The script ends after the backup question: a row without a record stops the deletion
        // without a further message.
        MsgScript msgs(rt::messageSeam(), {{msgtext(44), rt::btnYes}, {msgtext(23), rt::btnNo}});
        grid::griddelete();
    }
    {
        select(2);
        MsgScript msgs(rt::messageSeam(), {{msgtext(44), rt::btnYes}, {msgtext(23), rt::btnCancel}});
        grid::griddelete(); // the backup question abandoned
    }
    {
        select(2);
        MsgScript msgs(rt::messageSeam(),
                       {{msgtext(44), rt::btnYes}, {msgtext(23), rt::btnNo}, {msgtext(51), rt::btnNo}});
        grid::griddelete();
    }
    // All five refusals ran on the same open set, so one comparison covers them together; the save
    // below then checks that nothing was left waiting to be written.
    EXPECT_TRUE(samebytes(readbytes(set), before));
    EXPECT_EQ(grid::state().gridrecs, 5);
    core::savedataset();
    EXPECT_TRUE(samebytes(readbytes(set), before));
}

TEST_F(GridDelete, CopyOfTheWrongSizeIsNotRebuilt) {
    XyLayout l = makelayout(2, 3);
    open(l);
    const QByteArray before = readbytes(set);
    // The deletion expects 7 - 1 = 6 records, while the curves account for 6 - 1 = 5, so the
    // console reports fewer than forecasted.
    core::state().nbcoord = 7; // one record more than the curves count
    select(2);
    {
        MsgScript msgs(rt::messageSeam(),
                       {{msgtext(44), rt::btnYes}, {msgtext(23), rt::btnNo}, {msgtext(51), rt::btnYes}});
        ConsoleScript con(rt::consoleSeam(),
                          {{QStringLiteral("the new file has less records than forecasted"),
                            rt::ConsoleReply::answer(QString())}});
        grid::griddelete();
    }
    EXPECT_TRUE(samebytes(readbytes(set), before));
    core::setmodif(core::setfile_main, true);
    core::savedataset();
    EXPECT_TRUE(samebytes(readbytes(set), before));
}

// A failure at any step leaves the set's file as it was; when only the save
// failed, the deletion stays in the grid and the next save writes it.
TEST_F(GridDelete, FailureAtAnyStepKeepsTheSet) {
    // What the deletion writes when nothing fails.
    fresh();
    open(makelayout(2, 3, true));
    select(2);
    del();
    // The reference for the rounds where the deletion is kept: the same layout with the same
    // record deleted.
    const QByteArray deleted = readbytes(set);
    core::closefile(0);
    // The first three names are those griddelete passes to fault. The same function is set on both
    // hooks, so the last two are caught where the set is written.
    for (const char* step : {"transit", "weights", "rebuild", "head", "rename"}) {
        SCOPED_TRACE(step);
        fresh();
        XyLayout l = makelayout(2, 3, true);
        open(l);
        const QByteArray before = readbytes(set);
        auto fail = [step](const char* at) {
            if (QByteArray(at) == step) rt::raise(rt::errDiskFull);
        };
        grid::editfaulthook() = fail;
        core::writefaulthook() = fail;
        select(2);
        {
            // The fourth reply answers the message shown after the failure.
            MsgScript msgs(
                rt::messageSeam(),
                {{msgtext(44), rt::btnYes}, {msgtext(23), rt::btnNo}, {msgtext(51), rt::btnYes}, {"", 1}});
            ConsoleScript con(rt::consoleSeam());
            // A failure at "transit" comes before the record count is checked, so the console has
            // no turn in that round.
            if (QByteArray(step) != "transit") con.expect(QString(), rt::ConsoleReply::answer(QString()));
            grid::griddelete();
        }
        grid::editfaulthook() = nullptr;
        core::writefaulthook() = nullptr;
        EXPECT_TRUE(samebytes(readbytes(set), before));
        // A failure of the save alone keeps the deletion for the next save.
        const bool kept = QByteArray(step) == "head" || QByteArray(step) == "rename";
        // Six points less one when the deletion is kept, and all six when it was put back.
        EXPECT_EQ(grid::state().gridrecs, kept ? 5 : 6);
        // Marks the main part as changed, so that the comparison below also covers what the save
        // writes.
        core::setmodif(core::setfile_main, true);
        core::savedataset();
        EXPECT_TRUE(samebytes(readbytes(set), kept ? deleted : before));
        core::closefile(0);
    }
}

} // namespace
