/*
 * Drives the grid through its public functions on small curve sets written to disk, then checks
 * the shared state those functions leave behind. Each test opens a set, acts as the user would by
 * paging, searching, copying or closing, and reads back record numbers, cell texts and control
 * flags. Dialogs and messages are mostly answered by scripts that live for one scope, so a script
 * has to be in place before the call that asks. The grid state and the core state outlive a single
 * opening, which is why tests that open twice reset one or close the other in between.
 */
#include "zelmcurvano/grid/GRILLZ.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/paths.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/grid/state.h"
#include "zelmcurvano/messages/dialogseams.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/services/services.h"
#include "zelmcurvano/testsupport/component.h"
#include "zelmcurvano/testsupport/datasetfixture.h"
#include "zelmcurvano/testsupport/pointsep.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLibrary>
#include <QLineEdit>
#include <QPushButton>

using namespace testsupport;

namespace {

using PromptScript = rt::Script<rt::PromptRequest, rt::PromptReply>;
using LibScript = rt::Script<rt::LibDialogRequest, rt::LibDialogReply>;

// Common ground for the grid tests: the base fixture supplies the data set tools, and this class
// adds ways to open a set in the grid. The abscissa of a point equals its record number, so a
// wrong row shows up directly as a wrong number.
class Grid : public DataSetTest {
  protected:
    void SetUp() override {
        DataSetTest::SetUp();
        // Language A selects the English wording, which the tests compare literally, for example
        // "nbr pts found=".
        core::state().lang = QStringLiteral("A");
        // Several tests expect the flag to become "O" after an abandoned command, so it has to
        // start from another value.
        core::state().abortflag = QStringLiteral("N");
    }
    // A one-curve set of n points (x = k, y = k % 2) opened in the grid.
    void openset(int n, bool weights = false) {
        XyLayout l = makelayout(1, 0, weights);
        l.status = "00000";
        for (int k = 1; k <= n; ++k) {
            l.curves[0].x.push_back(k);
            // The ordinates alternate 1, 0, 1, 0, so a criterion on y splits the set in a known
            // way: y = 1 keeps the odd records, 4500 of 9000.
            l.curves[0].y.push_back(k % 2);
            // Quarters are exact in single precision, so the cells can be compared as the texts
            // 0.25 and 0.75 without rounding.
            if (weights) l.curves[0].weights.push_back(float(k) / 4);
        }
        set = write(QStringLiteral("grille.xy"), buildxy(l));
        grid::proggrille(set);
    }
    // A set whose parameter record says no curve, entered again from the link.
    void opennocurves() {
        openset(1);
        // The record is a copy of the one just loaded, with only the curve count altered, so the
        // rest of the parameters stay valid and the empty display can come from nothing but that
        // count.
        core::ParamRec p = core::state().parambuf;
        p.nbcurves = 0;
        rt::filePut(core::setfile_params, 1, p.encode());
        // Only the grid starts again: the set stays open under it.
        grid::state() = grid::State{};
        core::state().callctx = QStringLiteral("liaison");
        grid::proggrille(QString());
    }
    // Record numbers in column 0 of rows a..b, and whether the rest are blank.
    static int32_t rec(int32_t row) { return grid::rowrecord(row); }
    // Path of the set last written by openset, kept so that a test can compare the file's bytes or
    // check that it still exists after closing.
    QString set;
};

// The sizes sit on both sides of each threshold. Up to 1999 points the headings take row 0 of the
// table, so 1999 points need 2000 rows; from 2000 on they become labels and row 0 holds a record.
// The last page is the whole quotient n / 2000: 2001 gives 1, 21999 gives 10 and 22000 gives 11,
// the first size here with a slider.
TEST_F(Grid, PagingBySize) {
    struct Case {
        int n;
        const char* size;
        bool labels;
        int lastpage;
        bool slider;
        int rows;
    };
    const Case cases[] = {{1, "s1", false, 0, false, 2},      {1999, "s1", false, 0, false, 2000},
                          {2000, "s2", true, 0, false, 2000}, {2001, "s3", true, 1, false, 2000},
                          {4000, "s3", true, 2, false, 2000}, {21999, "s3", true, 10, false, 2000},
                          {22000, "s3", true, 11, true, 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // Only the grid starts again, on each set in turn.
        grid::state() = grid::State{};
        openset(c.n);
        const auto& s = grid::state();
        EXPECT_EQ(s.sizestate, QLatin1String(c.size));
        EXPECT_EQ(s.prevsizestate, QLatin1String(c.size));
        EXPECT_EQ(s.ctl.frame2visible, c.labels);
        EXPECT_EQ(s.gridlastpage, c.lastpage);
        EXPECT_EQ(s.ctl.slidervisible, c.slider);
        EXPECT_EQ(s.cells.rows, c.rows);
        // The slider counts from 1 while pages count from 0, hence a maximum of 12 for last page
        // 11.
        if (c.slider) { EXPECT_EQ(s.ctl.slidermax, c.lastpage + 1); }
        // The first display: records from row 1 under a heading row, else from row 0.
        EXPECT_EQ(rec(c.labels ? 0 : 1), 1);
        // The last row holds the last record of the set, or record 2000 when there are more: 1999
        // points fill rows 1 to 1999, 2001 points fill rows 0 to 1999 with 1 to 2000.
        EXPECT_EQ(rec(c.rows - 1), std::min(c.n, 2000));
        EXPECT_EQ(s.ctl.frame1, c.n > 2000);
        // The set is closed before the next turn, because openset writes each size under the same
        // file name.
        core::closefile(0);
    }
}

TEST_F(Grid, HeadingModeNeverChangesAfterEntry) {
    // The two letters and digits before and after are the old and the new size state: a grid that
    // began in s1 keeps its heading row when it grows to s2 or s3, and one that began in s2 does
    // not gain a heading row by shrinking to s1.
    EXPECT_TRUE(grid::headingrowmode(QStringLiteral("s1s2")));
    EXPECT_TRUE(grid::headingrowmode(QStringLiteral("s1s3")));
    EXPECT_FALSE(grid::headingrowmode(QStringLiteral("s2s1")));
    openset(2000);
    grid::gridmode(1999); // a deletion down to 1999 keeps the labels
    EXPECT_EQ(grid::state().prevsizestate, QLatin1String("s2"));
    EXPECT_TRUE(grid::state().ctl.frame2visible);
}

TEST_F(Grid, RecordsWithoutCurvesOpenEmpty) {
    opennocurves();
    const auto& s = grid::state();
    EXPECT_EQ(s.gridrecs, 0);
    // Even without records the table keeps two rows, the heading and one blank line. The test on
    // deleting empty sets relies on this count.
    EXPECT_EQ(s.cells.rows, 2);
    EXPECT_EQ(s.cells.colwidth[0], 1000);
    EXPECT_EQ(s.sizestate, QLatin1String("s1"));
    EXPECT_FALSE(s.ctl.frame1);
}

TEST_F(Grid, StepsThroughTwoThousandAndOne) {
    openset(2001);
    auto& s = grid::state();
    // Page 1 starts at record 2000 and not 2001, so the record that closed the first display is
    // shown again at the top.
    grid::click13(); // next onto the partial page: records 2000 and 2001 in rows 0 and 1
    EXPECT_EQ(s.gridpage, 1);
    EXPECT_EQ(s.cells.rows, 2);
    EXPECT_EQ(rec(0), 2000);
    EXPECT_EQ(rec(1), 2001);
    // On the last page there is nothing further to step to, so nav[3] goes off while nav[1] comes
    // on.
    EXPECT_FALSE(s.ctl.nav[3]);
    EXPECT_TRUE(s.ctl.nav[1]);
    // The last command fills a whole window ending at the last record, 2001 - 1999 = 2, where
    // stepping to the same page showed only two rows.
    grid::click14(); // last: the last 2000 records
    EXPECT_EQ(s.cells.rows, 2000);
    EXPECT_EQ(rec(0), 2);
    EXPECT_EQ(rec(1999), 2001);
    // Returning to page 0 gives a blank row 0, unlike the first display, so the page ends at
    // record 1999 and page 1 can start at 2000.
    grid::click12(); // previous onto page 0: records 1..1999 under a blank row 0
    EXPECT_EQ(s.gridpage, 0);
    EXPECT_EQ(rec(0), 0);
    EXPECT_EQ(rec(1), 1);
    EXPECT_EQ(rec(1999), 1999);
    EXPECT_FALSE(s.ctl.nav[2]);
    EXPECT_TRUE(s.ctl.nav[3]);
    grid::click14();
    grid::click11(); // first
    EXPECT_EQ(rec(0), 0);
    EXPECT_EQ(rec(1), 1);
    // Column 1 holds x and column 2 holds y: record 1 has y = 1 % 2 = 1 and record 2 has y = 0.
    EXPECT_EQ(s.cells.text[1][1], QStringLiteral("1"));
    EXPECT_EQ(s.cells.text[1][2], QStringLiteral("1"));
    EXPECT_EQ(s.cells.text[2][2], QStringLiteral("0"));
}

TEST_F(Grid, SliderNotchDragAndInnerPosition) {
    openset(22000);
    auto& s = grid::state();
    ASSERT_EQ(s.ctl.slidermax, 12);
    // The previous position decides how a move to the maximum is read, so it is set by hand before
    // each call: 11 to 12 is one notch, 5 to 12 is a drag.
    s.prevslider = 11;
    grid::sliderchange(12); // one notch onto the maximum: as "next"
    EXPECT_EQ(s.gridpage, 1);
    EXPECT_EQ(rec(0), 2000);
    grid::click11();
    s.prevslider = 5;
    grid::sliderchange(12); // dragged from further away: as "last"
    EXPECT_EQ(s.gridpage, 11);
    EXPECT_EQ(rec(0), 20001);
    EXPECT_EQ(rec(1999), 22000);
    s.sliderbyprog = QStringLiteral("n");
    // 6 / 12 * 11 is 5.5, cut to page 5. The window ends at 6 / 12 * 22000 = 11000 and holds 2000
    // records, so it starts at 9001 and need not line up with a page boundary.
    grid::sliderchange(6); // inner: page Int(6 / 12 * 11), window ending at Int(6 / 12 * 22000)
    EXPECT_EQ(s.gridpage, 5);
    EXPECT_EQ(rec(0), 9001);
    EXPECT_EQ(rec(1999), 11000);
    EXPECT_TRUE(s.ctl.nav[1]);
    EXPECT_TRUE(s.ctl.nav[4]);
}

// Each operator is tried on a bound as well as beside it, since the strict and the inclusive forms
// differ only there: 3 passes under 91 and fails under 93. The codes 0 and 7 have no operator and
// let any value through.
TEST_F(Grid, OperatorTable) {
    struct Case {
        int16_t code;
        double v;
        bool pass;
    };
    // Bounds 1 and 3.
    const Case cases[] = {{60, 0.5, true},   {60, 1, false}, {61, 1, true},  {61, 1.5, false}, {62, 1, false},
                          {62, 2, true},     {91, 1, true},  {91, 3, true},  {91, 3.5, false}, {93, 1, false},
                          {93, 3, false},    {93, 2, true},  {121, 1, true}, {121, 2, false},  {123, 1, true},
                          {123, 0.5, false}, {0, -9, true},  {7, 1e9, true}};
    for (const Case& c : cases) EXPECT_EQ(grid::critpass(c.code, c.v, 1, 3), c.pass) << c.code << " " << c.v;
}

TEST_F(Grid, BoundsAsTheDialogEncodesThem) {
    // The three numbers are whole part, decimals and power of ten: 20.5e-1 is 2.05, and 1.25e2 is
    // 125. The sign travels with the whole part, which is why -0.5 is given as -5.0e-1.
    EXPECT_EQ(grid::critbound(20, 5, -1), 2.05);
    EXPECT_EQ(grid::critbound(-5, 0, -1), -0.5);
    EXPECT_EQ(grid::critbound(1, 25, 2), 125.0);
    EXPECT_EQ(grid::critbound(0, 0, 0), 0.0);
}

// Builds the dialog's answer as a record of 14 numbers, padding a short list with zeros. Slots 0
// to 2 hold the first bound of x, 3 to 5 the first of y, 6 to 8 the second of x, 9 to 11 the
// second of y, and slots 12 and 13 the operator codes of x and y. A result of 1 means the call
// succeeded.
rt::LibDialogReply critreply(std::initializer_list<int32_t> rec, int32_t result = 1) {
    rt::LibDialogReply r;
    r.record.assign(rec);
    r.record.resize(14, 0);
    r.result = result;
    return r;
}

TEST_F(Grid, FourThousandFiveHundredMatchesPageInThree) {
    openset(9000);
    auto& s = grid::state();
    {
        // y = 1: every odd record.
        LibScript lib(rt::libDialogSeam(),
                      {{"sboxs", critreply({0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 61})}});
        // Slot 3 gives the y bound 1.0 and the last slot code 61, equality. The x code stays 0, so
        // x plays no part.
        grid::search();
    }
    EXPECT_EQ(s.critfound, 4500);
    EXPECT_EQ(s.critrejected, 4500);
    EXPECT_TRUE(s.ctl.apply);
    EXPECT_TRUE(s.ctl.text4.contains(QStringLiteral("nbr pts found=4500")));
    // A copy of the whole table, taken before the criteria change it, so that restore can be held
    // to the exact first display.
    const auto firstdisplay = s.cells.text;
    grid::apply();
    // critpages is the index of the last page, so 2 means three pages.
    EXPECT_EQ(s.critpages, 2);
    EXPECT_EQ(s.ctl.frame1colour, 0xFF0000);
    // Adding is switched off while the criteria are shown, and comes back with restore.
    EXPECT_FALSE(s.ctl.add);
    EXPECT_TRUE(s.ctl.restore);
    // Match m is record 2m - 1.
    EXPECT_EQ(rec(0), 1);
    // Row 1999 holds match 2000, record 2 * 2000 - 1 = 3999.
    EXPECT_EQ(rec(1999), 3999);
    grid::click13();
    EXPECT_EQ(rec(0), 3999); // the match that ends a page starts the next
    EXPECT_EQ(rec(1999), 7997);
    grid::click13();
    EXPECT_EQ(rec(0), 7999);
    // Page 2 starts at match 4000, record 7999, and the set has 4500 matches, so 501 rows are
    // filled and row 501 holds no record.
    EXPECT_EQ(rec(500), 8999);
    EXPECT_EQ(rec(501), 0);
    grid::click11();
    EXPECT_EQ(rec(0), 1);
    grid::click14();
    // With criteria on, the last command shows the last page from its own start, not a full window
    // ending at the last match.
    EXPECT_EQ(rec(0), 7999);
    grid::click12();
    EXPECT_EQ(rec(0), 3999);
    grid::restore();
    EXPECT_EQ(s.cells.text, firstdisplay);
    EXPECT_TRUE(s.ctl.add);
    EXPECT_FALSE(s.ctl.restore);
    EXPECT_TRUE(s.critmode.isEmpty());
}

TEST_F(Grid, CancelledDialogMatchesEveryRecordAndALinkFailureStops) {
    openset(30);
    auto& s = grid::state();
    {
        // A record of zeros carries operator code 0 for x and for y, which passes any value, so
        // all 30 records count as found.
        LibScript lib(rt::libDialogSeam(), {{"sboxs", critreply({})}});
        grid::search();
    }
    EXPECT_EQ(s.critfound, 30);
    EXPECT_TRUE(s.ctl.text4.startsWith(QStringLiteral("0 - 0 : 0 - 0\r\n")));
    // The first search turned this on. It is cleared by hand so that the check below shows that a
    // failed call does not turn it on again.
    s.ctl.apply = false;
    LibScript lib(rt::libDialogSeam(), {{"sboxs", critreply({}, 0)}});
    MsgScript msgs(rt::messageSeam(), {{"erreur de liaison", 1}});
    grid::search();
    EXPECT_FALSE(s.ctl.apply);
    // The search empties the text before it asks, so a failed call does not leave the earlier
    // result on display.
    EXPECT_TRUE(s.ctl.text4.isEmpty());
}

// A search's result belongs to the set it ran on: the grid of the next set
// (or of the same set entered again) shows none and cannot apply it.
TEST_F(Grid, SearchResultIsNotKeptForTheNextEntry) {
    openset(30);
    auto& s = grid::state();
    {
        LibScript lib(rt::libDialogSeam(), {{"sboxs", critreply({})}});
        grid::search();
    }
    ASSERT_TRUE(s.ctl.apply);
    ASSERT_TRUE(s.ctl.text4.contains(QStringLiteral("nbr pts found=30")));
    // The files of the first set are closed before the second is written under the same name.
    rt::fileCloseAll();
    openset(12);
    EXPECT_TRUE(s.ctl.text4.isEmpty()) << s.ctl.text4.toStdString();
    EXPECT_FALSE(s.ctl.apply);
    EXPECT_FALSE(s.ctl.restore);
    EXPECT_EQ(s.critfound, 0);
}

// The real criteria dialog of the companion library, answered through the
// library's own driver queue rather than the seam. The queue is reached
// through the test copy of the library, which alone exports it.
TEST_F(Grid, RealCriteriaDialogNarrowsTheRows) {
    openset(6);
    // With a seam installed the search would take its scripted answer and never reach the
    // library's dialog.
    ASSERT_FALSE(rt::libDialogSeam().installed());
    // Swaps in the driven copy for the length of the test and puts the usual folders back on every
    // way out, a failed assertion included. The library is unloaded before the folders change, so
    // that the next use loads it from the new place.
    struct DrivenLibrary {
        DrivenLibrary() {
            core::unloaddorvik();
            core::setdorvikfolders({rt::programDir() + QStringLiteral("/testlibs/driven")});
        }
        ~DrivenLibrary() {
            core::unloaddorvik();
            core::setdorvikfolders({});
        }
    } driven;
    // Loads the library now, so that the path below is that of the copy in use. Opening the same
    // file again through QLibrary reaches the module already loaded, and with it the same queue.
    core::dorvik();
    QLibrary lib(core::dorvikpath());
    ASSERT_TRUE(lib.load()) << lib.errorString().toStdString();
    using Driver = void (*)(void*, QWidget*);
    auto drive = reinterpret_cast<void (*)(Driver, void*)>(lib.resolve("drivenextdialog"));
    auto pending = reinterpret_cast<int32_t (*)()>(lib.resolve("pendingdialogdrivers"));
    ASSERT_TRUE(drive && pending);
    QString title;
    // The driver is queued before the search, because the dialog blocks until it is answered. It
    // is a plain function pointer and cannot capture, so the title comes back through the context
    // argument.
    drive(
        [](void* context, QWidget* w) {
            *static_cast<QString*>(context) = w->windowTitle();
            w->findChild<QComboBox*>(QStringLiteral("Cb1"))->setCurrentIndex(6); // ]..[
            w->findChild<QComboBox*>(QStringLiteral("Cb2"))->setCurrentIndex(1); // <
            // Edit1 and Edit3 are the two x bounds and Edit2 the first y bound. x strictly between
            // 1.5 and 5.5 leaves 2 to 5, and y below 0.5 leaves the even ones, 2 and 4.
            w->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("1.5"));
            w->findChild<QLineEdit*>(QStringLiteral("Edit3"))->setText(QStringLiteral("5.5"));
            w->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("0.5"));
            w->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
        },
        &title);
    grid::search();
    // Nothing left in the queue shows that the dialog did open and took its driver.
    EXPECT_EQ(pending(), 0);
    EXPECT_TRUE(title.contains(QStringLiteral("search criteria"), Qt::CaseInsensitive))
        << title.toStdString();
    auto& s = grid::state();
    // critcodes is filled from index 1, so the x and y operators, slots 12 and 13 of the record,
    // sit at 13 and 14.
    EXPECT_EQ(s.critcodes[13], 93);
    EXPECT_EQ(s.critcodes[14], 60);
    EXPECT_EQ(s.critfound, 2); // x 2 and 4: y 0 below 0.5
    EXPECT_EQ(s.critrejected, 4);
    EXPECT_TRUE(s.ctl.text4.contains(QStringLiteral("nbr pts found=2")));
    const auto heading = s.cells.text[0];
    ASSERT_EQ(heading[0], QStringLiteral("record"));
    grid::apply();
    // The heading row stays where the first display put it, the matches below.
    EXPECT_EQ(s.cells.text[0], heading);
    EXPECT_EQ(s.cells.text[1][1], QStringLiteral("2"));
    EXPECT_EQ(s.cells.text[2][1], QStringLiteral("4"));
    // Two matches under the heading row make three rows.
    EXPECT_EQ(s.cells.rows, 3);
    grid::restore();
    EXPECT_EQ(s.cells.text[0], heading);
    EXPECT_EQ(rec(6), 6);
}

TEST_F(Grid, CountAndDisplayAgreeBeyondSinglePrecision) {
    XyLayout l = makelayout(1, 0);
    // The three abscissas differ only in the tenth decimal and would all become 1 in single
    // precision. With x > 1 only the first may match, in the count and in the rows alike.
    l.curves[0].x = {1.0000000001, 1.0, 0.9999999999};
    l.curves[0].y = {0, 0, 0};
    grid::proggrille(write(QStringLiteral("fine.xy"), buildxy(l)));
    LibScript lib(rt::libDialogSeam(), {{"sboxs", critreply({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 62, 0})}});
    grid::search();
    EXPECT_EQ(grid::state().critfound, 1);
    grid::apply();
    EXPECT_EQ(rec(1), 1); // under the heading row
    EXPECT_EQ(rec(2), 0);
}

TEST_F(Grid, CopyReadsBackFromTheClipboard) {
    openset(5);
    auto& c = grid::state().cells;
    // Selects the block from one corner to the other, copies it and returns the clipboard's text.
    // Each copy brings up one message, so the script is made anew for each call.
    auto copy = [&](int32_t r1, int16_t c1, int32_t r2, int16_t c2) {
        c.row = r1, c.col = c1, c.rowsel = r2, c.colsel = c2;
        MsgScript msgs(rt::messageSeam(), {{msgtext(55), rt::btnOK}});
        grid::copycells();
        return QGuiApplication::clipboard()->text();
    };
    // Even a single cell is copied with its heading above and its record number in front; the
    // heading line starts with an empty cell so that the columns line up.
    EXPECT_EQ(copy(2, 2, 2, 2), QStringLiteral("\t  ordinate\r\n2\t0\r\n"));
    EXPECT_EQ(copy(1, 0, 2, 1), QStringLiteral("\trecord\t  abscissa\r\n1\t1\t1\r\n2\t2\t2\r\n"));
    // Selected upward and leftward: the same block.
    EXPECT_EQ(copy(3, 2, 2, 1), copy(2, 1, 3, 2));
    EXPECT_EQ(copy(2, 1, 3, 2), QStringLiteral("\t  abscissa\t  ordinate\r\n2\t2\t0\r\n3\t3\t1\r\n"));
}

TEST_F(Grid, WeightColumnOnlyForAWeightOfThatAbscissa) {
    // The cells show the locale's decimal mark; the texts below hold the point.
    const testsupport::PointSep point;
    openset(3, true);
    const auto& c = grid::state().cells;
    // Column 5 is the weight column; record 1 has weight 1 / 4.
    EXPECT_EQ(c.text[1][5], QStringLiteral("0.25"));
    EXPECT_EQ(c.text[3][5], QStringLiteral("0.75"));
    EXPECT_NE(c.colwidth[5], 1);
    // Only the grid starts again, on the set reopened.
    grid::state() = grid::State{};
    core::closefile(0);
    openset(3, false);
    // A width of 1 twip hides the column in practice while keeping the numbering of the columns
    // after it.
    EXPECT_EQ(grid::state().cells.colwidth[5], 1);
    EXPECT_TRUE(grid::state().cells.text[0][5].isEmpty());
}

TEST_F(Grid, WeightLookupIsExact) {
    // Weights at x = 1 and 3 only: the point at x = 2 has none.
    QByteArray w = weightrecord(1, 1, 1, 0.5f) + weightrecord(3, 1, 3, 0.9f);
    const QString f = write(QStringLiteral("w7"), w);
    // The lookup is tried on a bare weight file of 14-byte records, with the core state filled in
    // by hand instead of by opening a set.
    rt::fileOpen(core::setfile_weights, f, rt::OpenMode::Random, rt::Access::Default, rt::Share::Shared, 14);
    auto& s = core::state();
    s.fileslots[7] = 1;
    s.nbcourbes = 1;
    // Index 0 is filler, since curves count from 1: curve 1 starts at weight record 1 and has both
    // records.
    s.curvewt1 = {0, 1};
    s.curvewts = {0, 2};
    // recno starts at -1 so that the 0 expected for a missing weight must have been written by the
    // call. resume is the search position, handed on from one call to the next.
    int32_t recno = -1, resume = 0;
    EXPECT_EQ(services::f7rowcol(1, 1, 1, recno, resume), 0.5f);
    EXPECT_EQ(recno, 1);
    EXPECT_EQ(services::f7rowcol(0, 1, 2, recno, resume), 0.f);
    EXPECT_EQ(recno, 0);
    EXPECT_EQ(services::f7rowcol(0, 1, 3, recno, resume), 0.9f);
    EXPECT_EQ(recno, 2);
    // A point back before the cursor is still found.
    EXPECT_EQ(services::f7rowcol(0, 1, 1, recno, resume), 0.5f);
    EXPECT_EQ(recno, 1);
}

TEST_F(Grid, SettleChangeOfVariable) {
    openset(3);
    auto& c = core::state();
    struct Case {
        double lo, hi;
        const char* want;
    };
    // "t" stands for a choice not yet made. A narrow range far from zero, 1000 to 1010, gets the
    // change of variable; 0 to 10 and the range of no width, 5 to 5, do not.
    for (const Case& k : {Case{1000, 1010, "o"}, Case{0, 10, "n"}, Case{5, 5, "n"}}) {
        core::ParamRec p = c.parambuf;
        p.chvarx = QStringLiteral("t");
        // The undecided mark goes into the record on file and not into parambuf, so the settled
        // value has to be arrived at from the file.
        rt::filePut(core::setfile_params, 1, p.encode());
        c.xmin = k.lo, c.xmax = k.hi;
        c.modtable[3] = false;
        grid::settlechgvar();
        EXPECT_EQ(c.parambuf.chvarx, QLatin1String(k.want));
        EXPECT_EQ(grid::state().chgxanswer, QLatin1String(k.want));
        // modtable[3] is cleared before each call, so finding it set shows that this call marked
        // the parameters as changed.
        EXPECT_TRUE(c.modtable[3]);
    }
    c.modtable[3] = false;
    grid::settlechgvar(); // decided already: not rewritten
    EXPECT_FALSE(c.modtable[3]);
}

TEST_F(Grid, EmptySetOfferedForDeletion) {
    opennocurves();
    auto& c = core::state();
    // The question needs both this mark and a grid of no more than two rows, which a set without
    // curves has.
    grid::state().emptysetmark = QStringLiteral("o");
    {
        MsgScript msgs(rt::messageSeam(), {{msgtext(729), rt::btnNo}});
        grid::closeclick();
    }
    // After No the command is still abandoned, but curfile3 stays; only Yes removes it.
    EXPECT_EQ(c.emptyset, QLatin1String("n"));
    EXPECT_EQ(c.abortflag, QLatin1String("O"));
    EXPECT_TRUE(QFileInfo::exists(c.curfile3));
    MsgScript msgs(rt::messageSeam(), {{msgtext(729), rt::btnYes}});
    grid::okclick();
    EXPECT_EQ(c.emptyset, QLatin1String("o"));
    EXPECT_FALSE(QFileInfo::exists(c.curfile3));
    EXPECT_TRUE(QFileInfo::exists(set)); // deleted at the end of the program
}

TEST_F(Grid, NewSetGetsDefaultParametersAndBlankComments) {
    openset(1);
    // Emptying both files under the open set makes the next entry see a new set and build its
    // parameters and comments itself.
    rt::fileTruncate(core::setfile_params, 0);
    rt::fileTruncate(core::setfile_comments, 0);
    // Only the grid starts again: the set stays open under it.
    grid::state() = grid::State{};
    core::state().callctx = QStringLiteral("liaison");
    MsgScript msgs(rt::messageSeam(), {{msgtext(424), 1}, {msgtext(97), rt::btnYes}});
    PromptScript p(rt::promptSeam(), {{"", rt::PromptReply::answer(QString())},
                                      {"", rt::PromptReply::answer(QStringLiteral("o"))}});
    grid::proggrille(QString());
    // The parameter record is read as raw bytes, since the checks concern the layout on disk: 101
    // bytes, with two-byte numbers stored low byte first.
    const QByteArray rec = rt::fileGet(core::setfile_params, 1, 101);
    EXPECT_EQ(rec.mid(5, 2), QByteArray("\0\0", 2)); // no curve
    // Byte 9 is compared with itself and so left unchecked; its neighbours must be "t", "t" and
    // "o".
    EXPECT_EQ(rec.mid(7, 4), QByteArray("tt") + rec.mid(9, 1) + "o");
    EXPECT_EQ(rec.mid(11, 2), QByteArray("\1\0", 2)); // date option 1
    EXPECT_EQ(rec.mid(13, 4), QByteArray("\5\0\5\0", 4));
    // The length is given to each byte array because the text holds zero bytes, at which it would
    // otherwise end.
    EXPECT_EQ(rec.mid(23, 4), QByteArray("\x19\0\x50\0", 4)); // 25 lines, 80 columns
    // One blank record of 82 bytes for each of the 25 lines.
    EXPECT_EQ(rt::fileLOF(core::setfile_comments), 25 * 82);
    EXPECT_EQ(rt::fileGet(core::setfile_comments, 1, 82), commentrecord("", "", false));
    EXPECT_EQ(grid::state().emptysetmark, QLatin1String("o"));
    EXPECT_TRUE(core::state().modtable[3] && core::state().modtable[4]);
}

TEST_F(Grid, FailedLeavingSaveKeepsTheSetAndTellsTheUser) {
    openset(3);
    const QByteArray before = readbytes(set);
    // Changes point 2 in the open set only; the file on disk must keep its old bytes until a save
    // goes through.
    core::putpoints(2, pointrecord(7.5, -2, 1, 2));
    core::setmodif(core::setfile_main, true);
    // The write is made to fail at each of its stages in turn, because a half-written set could
    // come from any of them. The names are compared as text and not as pointers.
    for (const char* phase : {"head", "points", "tail", "rename"}) {
        SCOPED_TRACE(phase);
        core::writefaulthook() = [phase](const char* at) {
            if (QByteArray(at) == phase) rt::raise(rt::errDiskFull);
        };
        {
            MsgScript msgs(rt::messageSeam(), {{msgtext(1311), 1}});
            grid::closeclick();
        }
        EXPECT_EQ(readbytes(set), before);
        EXPECT_TRUE(core::state().modtable[1]); // still to be saved: nothing lost
    }
    // Removed before the last close, so that the same pending change can now be saved by the OK
    // button.
    core::writefaulthook() = nullptr;
    grid::okclick();
    const QByteArray after = readbytes(set);
    EXPECT_NE(after, before);
    // One record replaced another of the same length, so the file changes without growing.
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(after.contains(pointrecord(7.5, -2, 1, 2)));
}

TEST_F(Grid, SetWithPointsIsNotOffered) {
    openset(5);
    grid::state().emptysetmark = QStringLiteral("o");
    // Five points give six rows, so the mark alone does not bring up the question.
    grid::closeclick(); // no question: more than two rows
    EXPECT_TRUE(core::state().emptyset.isEmpty());
}

TEST_F(Grid, ShutdownQuestion) {
    openset(3);
    int quits = 0, shows = 0;
    // Installed after openset, since entering the grid calls showmodal too and would spoil the
    // count. They capture local counters, so they are removed before the test ends.
    grid::windowhooks().quitall = [&] { ++quits; };
    grid::windowhooks().showmodal = [&] { ++shows; };
    {
        MsgScript msgs(rt::messageSeam(), {{msgtext(845), rt::btnNo}});
        grid::queryunload(QStringLiteral("system"));
    }
    EXPECT_EQ(quits, 0);
    // After No the window is shown again and the program goes on.
    EXPECT_EQ(shows, 1);
    MsgScript msgs(rt::messageSeam(), {{msgtext(845), rt::btnYes}});
    grid::queryunload(QStringLiteral("undef"));
    EXPECT_EQ(quits, 1);
    grid::windowhooks() = grid::WindowHooks{};
}

TEST_F(Grid, StatisticsRefusesFourAndLetters) {
    openset(3);
    PromptScript p(rt::promptSeam(), {{"", rt::PromptReply::answer(QStringLiteral("4"))},
                                      {"", rt::PromptReply::answer(QStringLiteral("x"))}});
    // Both answers are refused with the same message: Yes leads to a second prompt, No gives up
    // and sets the abort flag.
    MsgScript msgs(rt::messageSeam(), {{msgtext(337), rt::btnYes}, {msgtext(337), rt::btnNo}});
    grid::statistics();
    EXPECT_EQ(core::state().abortflag, QLatin1String("O"));
    EXPECT_EQ(core::state().callctx, QLatin1String("grille"));
}

// Labels 2..8 stand over columns 1..7 and follow the grid's horizontal
// scroll; a column scrolled off takes its label away.
TEST_F(Grid, HeadingLabelsFollowTheScroll) {
    openset(2000); // label mode
    grid::State& s = grid::state();
    // Clears the lengths found in the data, so the column widths come from colminchars alone: 10
    // characters at 100 twips make 1000.
    s.colmaxlen = {};
    s.colminchars = {0, 0, 10, 8, 3, 4, 0, 0, 0}; // columns 1..4: 1000, 800, 300, 400 twips
    // The first column stays in view while scrolling, so its 400 twips are where the leftmost
    // visible label starts.
    s.cells.colwidth = {400, 0, 0, 0, 0, 1, 600, 900};
    s.ctl.labelleft[1] = 0;
    struct Case {
        int16_t leftcol, flag;
        std::array<int32_t, 9> left; // -1: the label is hidden
    };
    // Read in order: scrolled right, further, and back to the start.
    const Case cases[] = {
        {1, 0, {0, 0, 400, 1400, 2200, 2500, 2900, 2901, 3501}},
        {3, 1, {0, 0, -1, -1, 400, 700, 1100, 1101, 1701}},
        {6, 1, {0, 0, -1, -1, -1, -1, -1, 400, 1000}},
        {1, 1, {0, 0, 400, 1400, 2200, 2500, 2900, 2901, 3501}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftcol);
        s.cells.leftcol = c.leftcol;
        grid::gridfill(c.flag);
        EXPECT_EQ(s.cells.colwidth[1], 1000);
        for (int k = 2; k <= 8; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(s.ctl.labelshown[size_t(k)], c.left[size_t(k)] >= 0);
            if (c.left[size_t(k)] >= 0) { EXPECT_EQ(s.ctl.labelleft[size_t(k)], c.left[size_t(k)]); }
        }
    }
    // Nothing may remain counted as hidden once the grid is back at its first column.
    EXPECT_EQ(s.hiddenwidth, 0);
    // Unscrolled, the timer's call leaves the labels where they are.
    s.ctl.labelleft[3] = 7;
    grid::gridfill(1);
    EXPECT_EQ(s.ctl.labelleft[3], 7);
}

// A font wider than a hundred twips a character: each column holds its
// heading and its widest number, and each heading label spans its column.
TEST_F(Grid, ColumnsHoldTheirHeadingsAndNumbersInTheGridsFont) {
    // A reference, so assigning to it replaces the hook itself. The former function is put back
    // right after opening, since the widths checked below are already fixed by then.
    auto& need = grid::windowhooks().textneed;
    const auto kept = need;
    need = [](const QString& t) { return int32_t(150 * t.size()); };
    openset(25000); // label mode: the headings are labels
    need = kept;
    const grid::State& s = grid::state();
    const auto& w = s.cells.colwidth;
    EXPECT_GE(w[0], 150 * 6) << "\"record\"";
    // The heading "point" and the number 25000 both have five characters, so either one asks for
    // 750 twips.
    EXPECT_GE(w[4], 150 * 5) << "\"point\" and 25000";
    EXPECT_GE(w[1], 150 * 10) << "\"  abscissa\"";
    EXPECT_GE(w[6], 150 * 6) << "\"filter\"";
    EXPECT_GE(w[7], 150 * 9) << "\"indicator\"";
    // Label k stands over column k - 1 and takes that column's width.
    for (int k : {1, 2, 5, 7, 8}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(s.ctl.labelwidth[size_t(k)], w[size_t(k - 1)]);
    }
    EXPECT_EQ(s.ctl.labelwidth[6], 1) << "no weight heading in an unweighted set";
}

TEST_F(Grid, HeadingLabelsPlacedSideBySideAtEntry) {
    // Opened with weights, so that the weight column has a real width and label 6 is part of the
    // chain.
    openset(2000, true);
    const auto& k = grid::state().ctl;
    // gridheader spaces them 20 twips apart; the column fit then sets 2..8.
    EXPECT_EQ(k.labelleft[1], 0);
    EXPECT_EQ(k.labelleft[2], grid::state().cells.colwidth[0]);
    for (int j = 3; j <= 8; ++j)
        EXPECT_EQ(k.labelleft[size_t(j)],
                  k.labelleft[size_t(j - 1)] + grid::state().cells.colwidth[size_t(j - 2)])
            << j;
    EXPECT_EQ(k.labelwidth[6], grid::state().cells.colwidth[5]);
}

using ColourScript = rt::Script<messages::ColourRequest, messages::ColourReply>;

TEST_F(Grid, FrameColoursFromTheCheckBox) {
    messages::installWindowProvider(); // the colour dialog lives on window 6
    openset(3);
    grid::State& s = grid::state();
    core::state().bgcolor = 0x123456;
    grid::coche3click(1);
    EXPECT_EQ(s.ctl.sideframes, 0x123456);
    grid::coche3click(1); // the same value again does nothing
    // With the background now black, white frames for value 0 cannot have come from the background
    // colour.
    core::state().bgcolor = 0;
    grid::coche3click(0);
    EXPECT_EQ(s.ctl.sideframes, 0xFFFFFF);
    {
        ColourScript dlg(messages::colourSeam(), {{QString(), messages::ColourReply::choose(0x00FF00)}});
        grid::coche3click(2);
        // The busy mark must be back to "n" once the dialog closes.
        EXPECT_TRUE(core::state().dialogbusy == QLatin1String("n"));
    }
    EXPECT_EQ(s.ctl.sideframes, 0x00FF00);
    EXPECT_EQ(s.coche3prev, 2);
    grid::coche3click(0);
    // Left without a colour (cancelled, or black): nothing changes, even
    // though the dialog's colour was green the time before.
    for (auto reply : {messages::ColourReply::cancel(), messages::ColourReply::choose(0)}) {
        // A click with the value already held does nothing, so the box is first moved to the other
        // of 0 and 1; the next click on 2 then counts as a change and opens the dialog.
        grid::coche3click(0 == s.coche3prev ? 1 : 0);
        const int32_t before = s.ctl.sideframes;
        ColourScript dlg(messages::colourSeam(), {{QString(), reply}});
        grid::coche3click(2);
        EXPECT_EQ(s.ctl.sideframes, before);
    }
}

TEST_F(Grid, RestingOnTheCheckBoxOpensTheColourDialogAfterTenTicks) {
    messages::installWindowProvider();
    openset(3);
    grid::State& s = grid::state();
    // Ticks alone must not start the count; it begins only when the mouse moves over the box.
    for (int t = 0; t < 30; ++t) grid::timertick(); // no rest, no dialog
    grid::coche3mousemove();
    grid::coche3mousemove(); // moving again does not restart the count
    for (int t = 0; t < 9; ++t) grid::timertick();
    grid::coche3mousemove();
    // The first move sets the count to 1 and nine ticks bring it to 10. Had a later move restarted
    // it, it would be lower.
    EXPECT_EQ(s.hovercount, 10);
    EXPECT_EQ(s.ctl.coche3, 0);
    {
        ColourScript dlg(messages::colourSeam(), {{QString(), messages::ColourReply::choose(0x0000FF)}});
        // The tenth tick opens the dialog, so the script is in place just before it.
        grid::timertick();
    }
    EXPECT_EQ(s.ctl.coche3, 2);
    EXPECT_EQ(s.ctl.sideframes, 0x0000FF);
    EXPECT_EQ(s.hovercount, 0);
    // The count stays at rest after the dialog, otherwise it would open again ten ticks later
    // without a new move.
    grid::timertick();
    EXPECT_EQ(s.hovercount, 0);
}

// Error 380 or a cancelled dialog: the retry question; Yes starts again at
// the file choice, No abandons the command.
TEST_F(Grid, InvalidPropertyValueOffersARetry) {
    // The font the settings hold, so that the restart asks no font dialog.
    core::state().fontname = QStringLiteral("arial");
    core::state().fontsize = 10;
    for (const int err : {380, int(rt::errCancel)}) {
        SCOPED_TRACE(err);
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(yes);
            core::closefile(0);
            core::state().callctx.clear();
            core::state().abortflag = QStringLiteral("N");
            openset(3);
            core::state().callctx = QStringLiteral("grille"); // keeps the set in use
            const int32_t before = core::state().cmdcount;
            int shows = 0;
            grid::windowhooks().showmodal = [&] {
                // Only the first display fails. A second one, reached after Yes, clears the
                // context and sets the abort flag so that the command ends there.
                if (++shows == 1) rt::raise(err);
                core::state().callctx.clear();
                core::state().abortflag = QStringLiteral("O");
            };
            {
                MsgScript msgs(rt::messageSeam(), {{msgtext(196), yes ? rt::btnYes : rt::btnNo}});
                grid::proggrille(QString());
                // One question at most: the script is checked for its size before its first entry
                // is read.
                ASSERT_EQ(msgs.asked().size(), 1);
                EXPECT_TRUE(msgs.asked()[0].contains(rt::Error(err).description() + QStringLiteral("  ")))
                    << msgs.asked()[0].toStdString();
            }
            grid::windowhooks() = grid::WindowHooks{};
            // Yes leads to a second display, No leaves it at the one that failed.
            EXPECT_EQ(shows, yes ? 2 : 1);
            EXPECT_EQ(core::state().abortflag, QLatin1String("O"));
            // No: the recovery counts the command, and finmodule once more.
            EXPECT_EQ(core::state().cmdcount, before + (yes ? 0 : 2));
        }
    }
    messages::resetWindows(); // the font went to a plain window 8
}

// Conversions between day numbers and dates, which need the external component to be ready first.
class Dates : public Grid {
  protected:
    void SetUp() override {
        Grid::SetUp();
        ensurecomponent();
    }
};

TEST_F(Dates, NumberToDate) {
    auto& k = grid::state().ctl;
    // 12.7 is not a whole number, so editing leaves the button alone, but the conversion rounds it
    // to 13: 13 January of year 1, counting 1 January as day 1.
    k.text2 = QStringLiteral("12.7");
    k.numtodate = false;
    grid::text2change();
    EXPECT_FALSE(k.numtodate); // not whole: the button keeps its state
    grid::numtodate();
    EXPECT_EQ(k.combo1, QStringLiteral("13"));
    EXPECT_EQ(k.combo2, QStringLiteral("1"));
    EXPECT_EQ(k.text1, QStringLiteral("1"));
    k.text2 = QStringLiteral("0");
    grid::numtodate();
    // Day 0 is the day before 1/1/1. There is no year 0, so it falls on 31 December of year -1.
    EXPECT_EQ(k.combo1 + "/" + k.combo2 + "/" + k.text1, QStringLiteral("31/12/-1"));
}

TEST_F(Dates, DateToNumber) {
    auto& k = grid::state().ctl;
    k.combo1 = QStringLiteral("31"), k.combo2 = QStringLiteral("4"), k.text1 = QStringLiteral("2020");
    // 31 April runs over into May, so it must give the same number as 1 May.
    grid::datetonum();
    const QString april31 = k.text2;
    k.combo1 = QStringLiteral("1"), k.combo2 = QStringLiteral("5");
    grid::state().entrystep = QStringLiteral("o");
    grid::datetonum();
    EXPECT_EQ(k.text2, april31);
    EXPECT_EQ(k.text5, april31); // the entry expects an abscissa
    // 2020-05-01: 365 x 2019 + 504 + 121 + 1
    EXPECT_EQ(k.text2, QString::number(365 * 2019 + 504 + 122));
}

TEST_F(Dates, BadInput) {
    auto& k = grid::state().ctl;
    k.combo1 = QStringLiteral("3"), k.text1 = QStringLiteral("2000");
    k.combo2 = QStringLiteral("13");
    grid::combo2change();
    // A month of 13 is wiped from the field and the button goes off; a valid month brings the
    // button back.
    EXPECT_TRUE(k.combo2.isEmpty());
    EXPECT_FALSE(k.datetonum);
    k.combo2 = QStringLiteral("2");
    grid::combo2change();
    EXPECT_TRUE(k.datetonum);
    k.text1 = QStringLiteral("2.5");
    grid::text1change();
    EXPECT_TRUE(k.text1.isEmpty());
    k.text1 = QStringLiteral("abc");
    grid::text1change();
    // Text that is no number at all is left in the year field and is refused only when the
    // conversion is asked for.
    EXPECT_EQ(k.text1, QStringLiteral("abc"));
    k.text2.clear();
    MsgScript msgs(rt::messageSeam(), {{msgtext(285), 1}});
    grid::datetonum();
    EXPECT_TRUE(k.text2.isEmpty());
}

} // namespace
