/*
 * Drives point entry in the grid without a window: each test types values into the shared grid
 * state and compares the resulting data set file byte for byte. The expected bytes come from the
 * layout l, which a test changes in step with what it types and hands to buildxy. The usual path
 * is open, then add to start an entry, then point for each pair, then saved. Message boxes and
 * prompts are answered by scripts that are alive only inside their block, so each block shows
 * which questions belong to which step. Grid and core state are global, so table tests call fresh
 * before each case.
 */
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/workcopy.h"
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
    // If one array is a prefix of the other, i stops at the shorter size and that side prints as
    // empty: "abc" and "abcd" give offset 3 with nothing against 64.
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return ::testing::AssertionFailure()
           << "sizes " << a.size() << " and " << b.size() << ", first difference at " << i << ": "
           << a.mid(i, 8).toHex().constData() << " against " << b.mid(i, 8).toHex().constData();
}

using PromptScript = rt::Script<rt::PromptRequest, rt::PromptReply>;
using P = rt::PromptReply;

// Fixture shared by the tests: l is the layout expected on disk, set the path of the written file,
// and name the file name for the next open.
class GridEntry : public DataSetTest {
  protected:
    // fresh must come after the base SetUp. The default layout has two curves of three points, so
    // the grid starts with six records and a first added point becomes record 7.
    void SetUp() override {
        DataSetTest::SetUp();
        fresh();
        l = makelayout(2, 3);
        l.tunings.push_back(XyTuning{});
    }
    // A clean state and a set of another name, for each case of a table.
    void fresh() {
        // Files are closed before the model is reset, so nothing of the previous case stays open
        // under the new one. The counter makes the names differ: SetUp gives entry1.xy, and the
        // first case that calls fresh itself gets entry2.xy.
        rt::fileCloseAll();
        model::reset();
        core::setsectionmarks();
        core::state().lang = QStringLiteral("A");
        core::state().abortflag = QStringLiteral("N");
        name = QStringLiteral("%1%2.xy").arg(QLatin1String("entry")).arg(++sets);
    }
    // The fault hook is global and would outlive the test, so it is cleared here even when a test
    // stops early.
    void TearDown() override {
        grid::editfaulthook() = nullptr;
        DataSetTest::TearDown();
    }
    // Writes l as it stands now, so changes to the starting layout must come before this call. The
    // fatal assertion leaves only this helper; the test body still goes on.
    void open() {
        set = write(name, buildxy(l));
        grid::proggrille(set);
        ASSERT_FALSE(core::isswitch(4));
    }
    // For the first entry only: message 2 is scripted here, and it no longer comes once an entry
    // has been completed. Later entries set editkind and call commande1click themselves.
    void add() {
        MsgScript msgs(rt::messageSeam(), {{msgtext(2), rt::btnOK}});
        grid::state().editkind = QStringLiteral("pnt");
        grid::commande1click();
    }
    // One call is one validation of the entry box. Whether the value is taken as abscissa or
    // ordinate depends on entrystep, "o" for the abscissa and "n" for the ordinate.
    void type(const char* v) {
        grid::state().ctl.text5 = QString::fromLatin1(v);
        grid::validation();
    }
    // The abscissa and ordinate of one point, the questions already scripted.
    void point(const char* x, const char* y) {
        type(x);
        type(y);
    }
    // The set is saved before the file is read back. Tests about leaving the grid read the file
    // directly instead, so that they see what leaving itself put there.
    QByteArray saved() {
        core::savedataset();
        return readbytes(set);
    }
    static XyCurve curve(const char* name, std::vector<double> x, std::vector<double> y) {
        XyCurve c;
        c.name = name;
        c.x = std::move(x);
        c.y = std::move(y);
        return c;
    }
    XyLayout l;
    QString set, name;
    int sets = 0;
};

// A new curve announced with its name and count: 2 curves of 3 points give 6 records, and 3 more
// make 9. The set is compared twice, after the first point and after the last.
TEST_F(GridEntry, NewCurveOfThreePointsInATwoCurveSet) {
    open();
    add();
    // A reference, not a copy: the later checks of text4 and of the buttons read the live state.
    const auto& k = grid::state().ctl;
    EXPECT_FALSE(k.del || k.copy || k.link || k.stats);
    EXPECT_TRUE(k.validation);
    QStringList prompts{k.text4};
    {
        MsgScript msgs(rt::messageSeam(), {{msgtext(6), rt::btnYes}});
        // The count answered to message 100 leaves out the point just typed: 2 means two more, so
        // the prompts run 1, 2/3, 3/3.
        PromptScript p(rt::promptSeam(), {{core::msg(288), P::answer(QStringLiteral("nouvelle"))},
                                          {core::msg(100), P::answer(QStringLiteral("2"))}});
        point("10", "20");
    }
    prompts << k.text4;
    // Counted at once with its first point: a save now holds a whole set.
    XyLayout part = l;
    part.curves.push_back(curve("nouvelle", {10}, {20}));
    EXPECT_TRUE(samebytes(saved(), buildxy(part)));
    // The decimal comma is accepted: "21,5" must be stored as 21.5.
    point("11", "21,5");
    prompts << k.text4;
    point("12", "22");
    const QString p95 = core::msg(95);
    EXPECT_EQ(prompts, QStringList({p95 + "  1", p95 + "  2/3", p95 + "  3/3"}));
    l.curves.push_back(curve("nouvelle", {10, 11, 12}, {20, 21.5, 22}));
    EXPECT_TRUE(samebytes(saved(), buildxy(l)));
    // The grid shows the new records; the commands are back.
    EXPECT_EQ(grid::rowrecord(9), 9);
    // Row 0 is the heading, so record 9 stands in row 9; column 2 holds the ordinate.
    EXPECT_EQ(grid::state().cells.at(9, 2), QStringLiteral("22"));
    EXPECT_TRUE(k.del && k.copy && k.link && k.stats);
    EXPECT_FALSE(k.validation);
    // Three points typed for one curve count as one entry, while gridrecs counts the records: 6 +
    // 3 = 9.
    EXPECT_EQ(grid::state().gridadds, 1);
    EXPECT_EQ(grid::state().gridrecs, 9);

    // The next entry asks again whether the point starts a new curve; the
    // last curve takes a single point with "0".
    {
        grid::state().editkind = QStringLiteral("pnt");
        grid::commande1click(); // no message 2 once an entry was completed
        // No to message 6 leads to message 10, which asks for the curve. No count is asked on this
        // path, so the entry ends with its single point.
        MsgScript msgs(rt::messageSeam(), {{msgtext(6), rt::btnNo}});
        PromptScript p(rt::promptSeam(), {{core::msg(10), P::answer(QStringLiteral("0"))}});
        point("13", "-1");
    }
    l.curves[2].x.push_back(13);
    l.curves[2].y.push_back(-1);
    EXPECT_TRUE(samebytes(saved(), buildxy(l)));
    EXPECT_EQ(grid::state().gridrecs, 10);
}

// A set without curves asks more before its first point: title, curve name, weight and count, in
// the order of the script.
TEST_F(GridEntry, FirstPointIntoAnEmptySet) {
    // A set whose parameter record counts no curve, as the grid makes one.
    l = makelayout(1, 1);
    open();
    // The count in parameter record 1 is set to zero in the open file, since the layout helper was
    // asked for one curve of one point.
    core::ParamRec p0 = core::state().parambuf;
    p0.nbcurves = 0;
    rt::filePut(core::setfile_params, 1, p0.encode());
    // Only the grid starts again: the set stays open under it.
    grid::state() = grid::State{};
    // With this context and an empty name, proggrille takes the set that is already open instead
    // of opening one.
    core::state().callctx = QStringLiteral("liaison");
    grid::proggrille(QString());
    ASSERT_EQ(grid::state().gridrecs, 0);
    l.curves.clear();
    add();
    {
        MsgScript msgs(rt::messageSeam(), {{msgtext(137), rt::btnYes}});
        // The answer 1 to message 100 means one more point, so two pairs are typed. The weight
        // "2,5" must arrive as 2.5 in the curve.
        PromptScript p(rt::promptSeam(), {{core::msg(133), P::answer(QStringLiteral("Mon graphe"))},
                                          {core::msg(288), P::answer(QStringLiteral("premiere"))},
                                          {core::msg(673), P::answer(QStringLiteral("2,5"))},
                                          {core::msg(100), P::answer(QStringLiteral("1"))}});
        point("1", "2");
    }
    point("3", "4");
    l.title = "Mon graphe";
    XyCurve c = curve("premiere", {1, 3}, {2, 4});
    c.weight = 2.5f;
    l.curves.push_back(c);
    QByteArray want = buildxy(l);
    // Byte 9 is the one place where the saved file has to differ from what buildxy makes of this
    // layout.
    want[9] = 'O';
    EXPECT_TRUE(samebytes(saved(), want));
    EXPECT_EQ(grid::state().emptysetmark, QLatin1String("n"));
}

// With the data filter on, a point added to the last curve also changes the anchor, which takes
// the new abscissa 9, and one byte in the point's own record.
TEST_F(GridEntry, FilteredAbscissaMovesTheAnchorAndMarksThePoint) {
    l.filterfields = "b X";
    QByteArray b = buildxy(l);
    b[77] = 'o'; // the data filter is on
    set = write(name, b);
    grid::proggrille(set);
    add();
    {
        MsgScript msgs(rt::messageSeam(), {{msgtext(6), rt::btnNo}});
        PromptScript p(rt::promptSeam(), {{core::msg(10), P::answer(QStringLiteral("0"))}});
        point("9", "1");
    }
    l.anchor = 9;
    l.curves[1].x.push_back(9);
    l.curves[1].y.push_back(1);
    QByteArray want = buildxy(l);
    want[77] = 'o';
    // The offset comes to 431: past two blocks of 62 and six of 30, one for each old point, then
    // 22 bytes into the record of the new point.
    want[101 + 2 + 2 * 62 + 2 + 6 * 30 + 22] = '2'; // combination of "b"
    EXPECT_TRUE(samebytes(saved(), want));
}

// The set starts with 2001 records and the new one is 2002. Rows are counted from the end because
// the page shows only part of the records.
TEST_F(GridEntry, PointAddedToAPagedSetShowsOnTheLastPage) {
    l = makelayout(1, 2001);
    open();
    add();
    {
        MsgScript msgs(rt::messageSeam(), {{msgtext(6), rt::btnNo}});
        PromptScript p(rt::promptSeam(), {{core::msg(10), P::answer(QStringLiteral("0"))}});
        point("5000", "1");
    }
    auto& g = grid::state().cells;
    EXPECT_EQ(grid::rowrecord(g.rows - 1), 2002);
    EXPECT_EQ(g.at(g.rows - 1, 1), QStringLiteral("5000"));
    l.curves[0].x.push_back(5000);
    l.curves[0].y.push_back(1);
    EXPECT_TRUE(samebytes(saved(), buildxy(l)));
}

// Three points are announced but one is written, so the set must reopen as 3 curves and 6 + 1 = 7
// point records, without a repair question.
TEST_F(GridEntry, SetLeftMidEntryOpensWithoutAQuestion) {
    open();
    add();
    {
        MsgScript msgs(rt::messageSeam(), {{msgtext(6), rt::btnYes}});
        PromptScript p(rt::promptSeam(), {{"", P::answer(QStringLiteral("nv"))}, {"", P::answer("2")}});
        point("10", "20");
    }
    grid::closeclick();
    core::regroupement();
    // Files and model are dropped so that the counts checked below come from reading the set
    // again, not from memory.
    rt::fileCloseAll();
    model::reset();
    core::setsectionmarks();
    choose(set);
    core::openregroup(); // any question fails here
    EXPECT_FALSE(core::isswitch(4) || core::isswitch(1));
    EXPECT_EQ(core::state().nbcourbes, 3);
    EXPECT_EQ(core::state().nbptrecs, 7);
}

// Bad values are asked for again without losing the entry. Of the answers to message 100, 0 brings
// message 864, while 1.5 and -2 each bring message 9; 1 is then accepted and gives a curve of two
// points.
TEST_F(GridEntry, CountsAreCheckedAndValuesTypedAgain) {
    open();
    add();
    {
        MsgScript msgs(rt::messageSeam(), {{msgtext(4), rt::btnOK},
                                           {msgtext(8), rt::btnYes},
                                           {msgtext(6), rt::btnYes},
                                           {msgtext(864), rt::btnOK},
                                           {msgtext(9), rt::btnYes},
                                           {msgtext(9), rt::btnYes}});
        PromptScript p(rt::promptSeam(), {{core::msg(288), P::answer(QStringLiteral("n"))},
                                          {core::msg(100), P::answer(QStringLiteral("0"))},
                                          {core::msg(100), P::answer(QStringLiteral("1.5"))},
                                          {core::msg(100), P::answer(QStringLiteral("-2"))},
                                          {core::msg(100), P::answer(QStringLiteral("1"))}});
        type("");  // 4, OK: the abscissa is still expected
        type("x"); // 8
        // After an empty and a non-numeric value the entry has not moved on: the next value is
        // still the abscissa.
        EXPECT_EQ(grid::state().entrystep, QLatin1String("o"));
        point("5", "6");
    }
    point("7", "8");
    l.curves.push_back(curve("n", {5, 7}, {6, 8}));
    EXPECT_TRUE(samebytes(saved(), buildxy(l)));
}

// Leaving or abandoning mid-entry keeps exactly the points written.
TEST_F(GridEntry, AbandonsAndLeavingKeepCountsThatMatch) {
    // Each case announces three points and leaves after one or two of them, so the entry is
    // unfinished in all six.
    struct Case {
        const char* name;
        int points; // points written before leaving
        std::function<void()> leave;
    };
    auto fermer = [] { grid::closeclick(); };
    auto ok = [] { grid::okclick(); };
    auto closebox = [] { grid::queryunload(QStringLiteral("ui")); };
    const std::vector<Case> cases = {
        {"fermer after one", 1, fermer}, {"ok after one", 1, ok}, {"close box after one", 1, closebox},
        {"fermer after two", 2, fermer}, {"ok after two", 2, ok}, {"close box after two", 2, closebox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        // The loop changes only this copy; l keeps its two curves for the next case.
        XyLayout want = l;
        open();
        add();
        {
            MsgScript msgs(rt::messageSeam(), {{msgtext(6), rt::btnYes}});
            PromptScript p(rt::promptSeam(), {{"", P::answer(QStringLiteral("nv"))},
                                              {core::msg(100), P::answer(QStringLiteral("2"))}});
            point("10", "20");
        }
        // The expected curve holds the points written, not the three announced. A file that kept
        // the announced count would differ here.
        want.curves.push_back(curve("nv", {10}, {20}));
        if (c.points == 2) {
            point("11", "21");
            want.curves[2].x.push_back(11);
            want.curves[2].y.push_back(21);
        }
        c.leave();
        // The file is read without a save by the test, since leaving must have written it
        // completely.
        EXPECT_TRUE(samebytes(readbytes(set), buildxy(want)));
        core::closefile(0);
    }
}

TEST_F(GridEntry, AbandonsBeforeTheFirstPointLeaveTheSetAsItWas) {
    // The script of one way to give up. twovalues tells whether a full pair is typed or just one
    // empty abscissa, which is enough to bring message 4.
    struct Case {
        const char* name;
        std::vector<std::pair<QString, int16_t>> msgs;
        std::vector<std::pair<QString, P>> prompts;
        bool twovalues;
    };
    const QString m100 = core::msg(100), m10 = core::msg(10);
    const std::vector<Case> cases = {
        {"cancel at 4", {{msgtext(4), rt::btnCancel}}, {}, false},
        {"no at 101",
         {{msgtext(6), rt::btnYes}, {msgtext(101), rt::btnNo}},
         {{"", P::answer("nv")}, {m100, P::answer("")}},
         true},
        {"no at 8", {{msgtext(6), rt::btnNo}, {msgtext(8), rt::btnNo}}, {{m10, P::answer("z")}}, true},
        {"no at 9",
         {{msgtext(6), rt::btnYes}, {msgtext(9), rt::btnNo}},
         {{"", P::answer("nv")}, {m100, P::answer("-2")}},
         true},
        {"closed name", {{msgtext(6), rt::btnYes}}, {{"", P::close()}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        open();
        const QByteArray before = readbytes(set);
        add();
        {
            // The scripts start empty and are filled from the case, since the number of questions
            // differs from case to case.
            MsgScript msgs(rt::messageSeam());
            for (const auto& [t, a] : c.msgs) msgs.expect(t, a);
            PromptScript p(rt::promptSeam());
            for (const auto& [t, a] : c.prompts) p.expect(t, a);
            if (c.twovalues)
                point("10", "20");
            else
                type("");
        }
        // The count in memory is checked as well as the file: no curve may stay counted when its
        // first point was never written.
        EXPECT_EQ(core::state().parambuf.nbcurves, 2);
        grid::closeclick();
        EXPECT_TRUE(samebytes(readbytes(set), before));
        core::closefile(0);
    }
}

TEST_F(GridEntry, CurveWeightCancelledLeavesTheSet) {
    // Weights on an existing curve make the entry ask for the new curve's weight, message 673,
    // before the count. An empty answer brings message 4, and cancelling there ends the entry.
    l.curves[0].weights = {1, 2, 3};
    open();
    const QByteArray before = readbytes(set);
    add();
    {
        MsgScript msgs(rt::messageSeam(), {{msgtext(6), rt::btnYes}, {msgtext(4), rt::btnCancel}});
        PromptScript p(rt::promptSeam(), {{"", P::answer("nv")}, {core::msg(673), P::answer("")}});
        point("10", "20");
    }
    grid::closeclick();
    EXPECT_TRUE(samebytes(readbytes(set), before));
}

// Each of the four write steps fails once with a full disk. Whatever was already written must be
// undone, so file, record count and entry step are those from before the ordinate.
TEST_F(GridEntry, FailureWhileAPointIsWrittenPutsEverythingBack) {
    for (const char* step : {"move", "point", "curve", "param"}) {
        SCOPED_TRACE(step);
        fresh();
        open();
        const QByteArray before = readbytes(set);
        add();
        // The hook is called with the name of the step about to run. Wrapping it in QByteArray
        // compares the characters; two plain pointers would compare addresses.
        grid::editfaulthook() = [step](const char* at) {
            if (QByteArray(at) == step) rt::raise(rt::errDiskFull);
        };
        {
            MsgScript msgs(rt::messageSeam(), {{msgtext(6), rt::btnYes}, {msgtext(591), rt::btnOK}});
            PromptScript p(rt::promptSeam(), {{"", P::answer("nv")}, {"", P::answer("2")}});
            point("10", "20");
        }
        // The hook goes before saved is called, so the save runs without the planned failure.
        grid::editfaulthook() = nullptr;
        EXPECT_EQ(grid::state().entrystep, QLatin1String("n")); // the ordinate can be given again
        EXPECT_TRUE(samebytes(saved(), before));
        EXPECT_EQ(grid::state().gridrecs, 6);
        core::closefile(0);
    }
}

// The new-file word makes the button ask message 23 first. Cancel must leave the entry unstarted,
// with its validation button still off.
TEST_F(GridEntry, BackupQuestionAbandonedForANewFile) {
    open();
    grid::state().newsetword = QStringLiteral("new");
    MsgScript msgs(rt::messageSeam(), {{msgtext(23), rt::btnCancel}});
    grid::state().editkind = QStringLiteral("pnt");
    grid::commande1click();
    EXPECT_TRUE(core::isswitch(1));
    EXPECT_FALSE(grid::state().ctl.validation);
}

} // namespace

// After an entry the grid shows what it showed before it: the heading row
// above the records and the list of curves (with the new curve's name).
TEST_F(GridEntry, EntryKeepsTheHeadingRowAndCurveList) {
    for (const bool newcurve : {false, true}) {
        SCOPED_TRACE(newcurve);
        fresh();
        open();
        // s follows the live state, so the heading and the list are copied before the entry;
        // otherwise each would be compared with itself.
        auto& s = grid::state();
        QStringList heading;
        for (int c = 0; c < 8; ++c) heading << s.cells.at(0, c);
        const QString list = s.ctl.text3;
        ASSERT_TRUE(heading.contains(QStringLiteral("  ordinate"))) << heading.join('|').toStdString();
        ASSERT_TRUE(list.startsWith(QStringLiteral("1 : "))) << list.toStdString();
        add();
        if (newcurve) {
            MsgScript msgs(rt::messageSeam(), {{msgtext(6), rt::btnYes}});
            PromptScript p(rt::promptSeam(), {{core::msg(288), P::answer(QStringLiteral("nouvelle"))},
                                              {core::msg(100), P::answer(QStringLiteral("1"))}});
            point("13", "-1");
            point("14", "-2");
        } else {
            MsgScript msgs(rt::messageSeam(), {{msgtext(6), rt::btnNo}});
            PromptScript p(rt::promptSeam(), {{core::msg(10), P::answer(QStringLiteral("0"))}});
            point("13", "-1");
        }
        QStringList after;
        for (int c = 0; c < 8; ++c) after << s.cells.at(0, c);
        EXPECT_EQ(after, heading);
        // A list entry is the curve number and the name filled up to 40 characters, with no
        // separator: 4 + 40 = 44 characters for "nouvelle".
        const QString three =
            QStringLiteral("3 : ") + QStringLiteral("nouvelle").leftJustified(40, QLatin1Char(' '));
        EXPECT_EQ(s.ctl.text3, newcurve ? list + three : list);
        // Record 7 is the first one added, and it stands in row 7 only if the heading still takes
        // row 0.
        EXPECT_EQ(grid::rowrecord(7), 7);
    }
}

// A set entered below 2000 records keeps its heading row when entries take
// it to 2000 and past: the records go below it, the last ones shown.
TEST_F(GridEntry, HeadingRowStaysWhenEntriesReachTwoThousand) {
    // Two points are added to each: 1998 records grow to 1999 and 2000, 1999 records to 2000 and
    // 2001. Together they meet the limit from below, on it and above it.
    struct Case {
        int records;
        int32_t firstshown;
    } cases[] = {{1998, 1}, {1999, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        fresh();
        l = makelayout(1, c.records);
        open();
        auto& s = grid::state();
        QStringList heading;
        for (int col = 0; col < 8; ++col) heading << s.cells.at(0, col);
        ASSERT_TRUE(heading.contains(QStringLiteral("  ordinate")));
        for (const char* x : {"5000", "5001"}) {
            if (s.gridadds == 0)
                add();
            else {
                s.editkind = QStringLiteral("pnt");
                grid::commande1click(); // message 2 only before the first entry
            }
            MsgScript msgs(rt::messageSeam(), {{msgtext(6), rt::btnNo}});
            PromptScript p(rt::promptSeam(), {{core::msg(10), P::answer(QStringLiteral("0"))}});
            point(x, "1");
            QStringList after;
            for (int col = 0; col < 8; ++col) after << s.cells.at(0, col);
            EXPECT_EQ(after, heading) << x;
            // "n" says that row 0 holds no record.
            EXPECT_EQ(s.row0data, QLatin1String("n"));
        }
        // 2000 or 2001 records: the page below the heading holds 1999 of them.
        const int32_t total = c.records + 2;
        EXPECT_EQ(s.gridrecs, total);
        // For 2001 records the first shown is 2001 - 1998 = 3, and row 1999 then holds 3 + 1998 =
        // 2001, the last. For 2000 records the page still starts at 1.
        const int32_t first = total > 2000 ? total - 1998 : 1;
        EXPECT_EQ(grid::rowrecord(1), first);
        EXPECT_EQ(grid::rowrecord(1999), first + 1998);
    }
}
