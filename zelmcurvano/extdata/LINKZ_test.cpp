/*
 * Runs the link command end to end: proglink takes a choice from the window hook, asks its
 * questions through scripted seams, reads cells from a FakeServer and writes an .xy set. Scripts
 * stand for messages, prompts, file dialogs and console, and must be alive while the command runs,
 * since they hold the answers it consumes. Results are then read from the shared extdata and core
 * state, from the log of cells the server was asked for, and from the bytes of the set compared
 * with a layout built by hand. linkdims, linknewset and cellitem are also called directly, with
 * the state they read set up first.
 */
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/extdata/LIENZ.h"
#include "zelmcurvano/extdata/LINKZ.h"
#include "zelmcurvano/extdata/ddeclient.h"
#include "zelmcurvano/extdata/fakeserver.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/grid/GRILLZ.h"
#include "zelmcurvano/grid/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/statetest.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

using namespace extdata;
using extdata::testing::FakeServer;
using Msgs = rt::Script<rt::MessageRequest, int16_t>;
using Prompts = rt::Script<rt::PromptRequest, rt::PromptReply>;
using Files = rt::Script<rt::FileRequest, rt::FileReply>;
using Console = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;

namespace {

// The window and wait hooks are global function objects that outlive a test, so the fixture saves
// both before a test replaces them and puts them back afterwards. A test that replaces another
// hook, such as the grid's or the write fault, has to restore that one itself.
class LinkCommand : public testsupport::StateTest {
  protected:
    // Declared in the fixture, so the folder exists before SetUp uses its path and is removed with
    // its contents when the test object is destroyed, after TearDown has closed the files.
    QTemporaryDir dir;
    std::function<void()> keepwindow, keepwait;
    void SetUp() override {
        // Closes a conversation an earlier test may have left before the folder named in the
        // environment changes under it.
        ddeclose();
        qputenv("ZELM_DDE_DIR", dir.filePath("dde").toLocal8Bit());
        testsupport::freshstate();
        // Tests compare this flag with "O", the mark of an abandoned command, so it has to start
        // empty.
        core::state().abortflag.clear();
        keepwindow = linkwindowhook();
        keepwait = savewaithook();
        // Does nothing, so a "No" to the saving question does not hold the test up; the cancel
        // test puts a counter here instead.
        savewaithook() = [] {};
    }
    void TearDown() override {
        // The hooks set during a test capture the fixture or locals of the test body, so one left
        // in place would refer to destroyed objects when the next caller runs it.
        linkwindowhook() = keepwindow;
        savewaithook() = keepwait;
        ddeclose();
        // The variable belongs to the whole process and would otherwise keep naming a folder that
        // is about to be removed.
        qunsetenv("ZELM_DDE_DIR");
        rt::fileCloseAll(); // a test that ends in the grid leaves its set open
    }
    // The window's choice: the application at `pos` and the file `name`.
    void choose(int pos, const QString& name) {
        // Position and name are captured by value, so the hook can run once for each showing of
        // the window and give the same choice. A second call of choose replaces the first.
        linkwindowhook() = [this, pos, name] {
            State& s = extdata::state();
            // The list is indexed when the hook runs, not when choose is called, so what the
            // command has put in it by then is what counts. Position 3 leads to the "excel"
            // service in these tests and position 6 to "soffice"; the position must lie inside the
            // list.
            s.linkappname = s.linkapplist[size_t(pos)];
            s.linkappidx = int16_t(pos);
            s.curdir9 = dir.path();
            s.curfile9 = name;
        };
    }
};

// The service decides the notation: "excel" gives l and c with both numbers, "123w" gives sheet,
// colon, column letter and row, "soffice" the same with a dot. A service with no notation of its
// own, here "mine", takes the numbered form and its sheet is left out.
TEST(CellItems, EachNotation) {
    // This test has no fixture, so it resets the model itself before touching the state.
    model::reset();
    State& s = extdata::state();
    // Columns count from 1 with a as the first, so column 2 becomes b and column 5 becomes e: row
    // 5, column 5 on sheet A is "A:e5".
    struct Case {
        const char *service, *sheet;
        int16_t row;
        int col;
        const char* item;
    } cases[] = {
        {"excel", "", 5, 2, "l5c2"},
        {"excel", "", 7, 5, "l7c5"},
        {"123w", "A", 5, 2, "A:b5"},
        {"123w", "A", 5, 5, "A:e5"},
        {"soffice", "Feuille1", 5, 3, "Feuille1.c5"},
        {"mine", "x", 6, 4, "l6c4"},
    };
    // cellitem receives just row and column; service and sheet reach it through the state and must
    // be set before each call.
    for (const Case& c : cases) {
        s.ddeservice = c.service;
        s.linksheet = c.sheet;
        EXPECT_EQ(cellitem(c.row, c.col), QLatin1String(c.item));
    }
}

// Follows a whole transfer: two curves of 2 and 1 points make 3 points, read from rows 5 to 7, and
// the file produced is compared byte by byte with one built from the same values.
TEST_F(LinkCommand, NewSetFromRowsFiveToSeven) {
    FakeServer srv(QStringLiteral("excel"));
    const QString book = dir.filePath("book.xls");
    srv.topic = book;
    // Columns 2 to 5 hold x, y, curve number and point number. Row 6 is thus x 2.5 with an empty y
    // for point 2 of curve 1, and row 7 is x -3, y 7.25 for point 1 of curve 2.
    srv.cells = {{"l1c1", "n"},    {"l5c2", "1.5"}, {"l5c3", "10"}, {"l5c4", "1"}, {"l5c5", "1"},
                 {"l6c2", "2.5"},  {"l6c3", ""},    {"l6c4", "1"},  {"l6c5", "2"}, {"l7c2", "-3"},
                 {"l7c3", "7.25"}, {"l7c4", "2"},   {"l7c5", "1"}};
    ASSERT_TRUE(srv.start());
    choose(3, QStringLiteral("book.xls"));
    const QString target = dir.filePath("linked");
    // Each key is a fragment of the message text, and the steps stand in the order in which the
    // command asks them. A change in the order of its questions has to be followed here.
    Msgs m(rt::messageSeam(), {{"Double entries", rt::btnOK},
                               {"ientified", rt::btnYes},
                               {"update an existing", rt::btnNo},
                               {"go to source application", rt::btnNo},
                               {"entered automatically", rt::btnOK},
                               {"going to be closed", rt::btnOK},
                               {"Has saving be made", rt::btnYes}});
    // The number of points is asked once per curve, right after the number of curves, so 2 curves
    // need two such answers before the area questions.
    Prompts p(rt::promptSeam(), {{"number of curves", rt::PromptReply::answer(QStringLiteral("2"))},
                                 {"number of points", rt::PromptReply::answer(QStringLiteral("2"))},
                                 {"number of points", rt::PromptReply::answer(QStringLiteral("1"))},
                                 {"beginning", rt::PromptReply::answer(QStringLiteral("5"))},
                                 {"end of the linked", rt::PromptReply::answer(QStringLiteral("7"))},
                                 {"graph title", rt::PromptReply::answer(QStringLiteral("Linked"))},
                                 {"name of the curve", rt::PromptReply::answer(QStringLiteral("first"))},
                                 {"name of the curve", rt::PromptReply::answer(QStringLiteral("second"))}});
    Files f(rt::fileSeam(), {{"save", rt::FileReply::choose(target)}});
    Console con(rt::consoleSeam(), {{"comment", rt::ConsoleReply::answer(QString())}});
    proglink();
    // Request 4 is the end of the area, counting from 0. The row offered is first row plus points
    // minus 1: 5 + 3 - 1 = 7.
    EXPECT_EQ(p.requests()[4].defaultText, QLatin1String("7"));
    EXPECT_EQ(extdata::state().oldpoints, 3);
    EXPECT_EQ(extdata::state().linkruns, 1);
    // The server still receives one activation, although the question about going to the source
    // application was answered No.
    EXPECT_EQ(srv.executed, QStringList{QStringLiteral("[activate]")});
    // The log must hold 13 items: l1c1, the trial read made before the area is known, then 12
    // cells row by row with the four columns of a row together. No cell is asked twice when
    // answers come in time.
    QStringList want{QStringLiteral("l1c1")};
    for (int r = 5; r <= 7; ++r)
        for (int c = 2; c <= 5; ++c) want << QStringLiteral("l%1c%2").arg(r).arg(c);
    EXPECT_EQ(srv.asked, want);

    // The expected set is described from the cells above, not from the output: the empty cell l6c3
    // becomes the 0 in the y values of the first curve.
    testsupport::XyLayout lay = testsupport::newsetlayout("Linked");
    testsupport::XyCurve c1, c2;
    c1.name = "first";
    c1.x = {1.5, 2.5};
    c1.y = {10, 0};
    c2.name = "second";
    c2.x = {-3};
    c2.y = {7.25};
    lay.curves = {c1, c2};
    QByteArray expected = testsupport::buildxy(lay);
    expected[7] = 'O'; // change of variable on x, as the link sets it
    // The name chosen has no extension; the command adds ".xy" itself.
    const QByteArray got = testsupport::readbytes(target + QStringLiteral(".xy"));
    // Equal sizes are required before the loop, because it indexes both arrays with the length of
    // the first.
    ASSERT_EQ(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i)
        if (got[i] != expected[i]) {
            // Stops at the first difference, since one shifted field would otherwise report nearly
            // every byte after it.
            ADD_FAILURE() << "first difference at byte " << i;
            break;
        }
}

// A new set of two curves (2 and 1 points) from rows 5 to 7 of an "excel"
// server, with the given questions asked during and after the transfer.
void linkrows(FakeServer& srv, const QString& target, std::initializer_list<Msgs::Step> during) {
    // Server and window choice must be ready before the call. "Double entries" is expected without
    // condition and is shown while linkruns is 0, so this helper suits the first run of a fresh
    // state and cannot simply be called twice in one test.
    Msgs m(rt::messageSeam());
    m.expect("Double entries", rt::btnOK)
        .expect("ientified", rt::btnYes)
        .expect("update an existing", rt::btnNo);
    m.expect("go to source application", rt::btnNo);
    // The caller's steps go between the last question before the transfer and the first message
    // after it, which is where a problem with a cell is reported.
    for (const auto& st : during) m.expect(st.match, st.reply);
    m.expect("entered automatically", rt::btnOK).expect("going to be closed", rt::btnOK);
    m.expect("Has saving be made", rt::btnYes);
    // With these answers the area is 3 rows for 3 declared points, so cells changed by the caller
    // are all read by rows 5 to 7.
    Prompts p(rt::promptSeam(), {{"number of curves", rt::PromptReply::answer(QStringLiteral("2"))},
                                 {"number of points", rt::PromptReply::answer(QStringLiteral("2"))},
                                 {"number of points", rt::PromptReply::answer(QStringLiteral("1"))},
                                 {"beginning", rt::PromptReply::answer(QStringLiteral("5"))},
                                 {"end of the linked", rt::PromptReply::answer(QStringLiteral("7"))},
                                 {"graph title", rt::PromptReply::answer(QStringLiteral("T"))},
                                 {"name of the curve", rt::PromptReply::answer(QStringLiteral("a"))},
                                 {"name of the curve", rt::PromptReply::answer(QStringLiteral("b"))}});
    Files f(rt::fileSeam(), {{"save", rt::FileReply::choose(target)}});
    Console con(rt::consoleSeam(), {{"comment", rt::ConsoleReply::answer(QString())}});
    (void)srv;
    proglink();
}

// Rows 5, 6 and 7 carry the points (1, 2), (3, 4) and (5, 6), the first two for curve 1 and the
// last for curve 2. The map is returned by value, so a test can change single cells without
// touching the others.
QMap<QString, QString> rowcells() {
    return {{"l1c1", "n"}, {"l5c2", "1"}, {"l5c3", "2"}, {"l5c4", "1"}, {"l5c5", "1"},
            {"l6c2", "3"}, {"l6c3", "4"}, {"l6c4", "1"}, {"l6c5", "2"}, {"l7c2", "5"},
            {"l7c3", "6"}, {"l7c4", "2"}, {"l7c5", "1"}};
}

// A late cell is asked again once without a question; if that fails too, the user is asked, and a
// Yes to "Is the source corrected" gives a third try. The time-out message comes after the
// transfer, not at the moment of the delay.
TEST_F(LinkCommand, LateCellAskedOnceMoreThenTheUnreadableCellDialogue) {
    FakeServer srv(QStringLiteral("excel"));
    srv.cells = rowcells();
    srv.delayms[QStringLiteral("l6c3")] = 2200;
    // Two late answers cover the first request and its silent repeat, so the third request, made
    // after the dialogue, is answered at once.
    srv.latetimes[QStringLiteral("l6c3")] = 2;
    ASSERT_TRUE(srv.start());
    choose(3, QStringLiteral("book.xls"));
    const QString target = dir.filePath("late.xy");
    linkrows(srv, target,
             {{"source field l6c3 cannot be read", rt::btnOK},
              {"Is the source corrected", rt::btnYes},
              {"too long time ellapsed", rt::btnOK}});
    // Just the two late requests count as time-outs, while the server has been asked three times
    // in all.
    EXPECT_EQ(extdata::state().timeoutcount, 2);
    EXPECT_EQ(srv.asked.count(QStringLiteral("l6c3")), 3);
    // The cell's own value, never the cell read before it.
    const QByteArray got = testsupport::readbytes(target);
    // n is the number of curves of the set, not the number of one curve, and k is the record in
    // file order; record 2 comes from row 6.
    int16_t n = 2;
    int32_t k = 2;
    // pointpos counts bytes from 1, as file positions do here, and a QByteArray counts from 0,
    // hence the - 1. A reply left over from the cell before would give y 3, the value of l6c2,
    // instead of 4.
    const core::PointRec p = core::PointRec::decode(got.mid(core::pointpos(n, k) - 1, 30));
    EXPECT_EQ(p.y, 4.0);
    EXPECT_EQ(p.x, 3.0);
}

// Numbers outside the declared dimensions are reported and the transfer goes on when the user
// answers OK. The curve number is brought back into range, while the point number is stored as
// read.
TEST_F(LinkCommand, CurveAndPointNumbersOutOfRange) {
    FakeServer srv(QStringLiteral("excel"));
    srv.cells = rowcells();
    srv.cells[QStringLiteral("l6c4")] = QStringLiteral("0"); // below 1: the last curve, never index 0
    srv.cells[QStringLiteral("l6c5")] = QStringLiteral("9"); // above the declared points of the curve
    srv.cells[QStringLiteral("l7c4")] = QStringLiteral("7"); // above the curves: silent now
    srv.cells[QStringLiteral("l5c3")] = QString();           // an empty cell reads 0
    ASSERT_TRUE(srv.start());
    choose(3, QStringLiteral("book.xls"));
    const QString target = dir.filePath("nums.xy");
    // Row 6 causes both number messages, its 0 the one about the curve and its 9 the one about the
    // point. The 7 in row 7 is also too high, but no second curve message is scripted, because the
    // command must not show one.
    linkrows(srv, target,
             {{"curve number is above", rt::btnOK},
              {"point number is above", rt::btnOK},
              {"apparently false", rt::btnOK}});
    const QByteArray got = testsupport::readbytes(target);
    // Reads record k of a set of 2 curves; the captured bytes must hold the finished file.
    auto rec = [&](int32_t k) {
        int16_t n = 2;
        return core::PointRec::decode(got.mid(core::pointpos(n, k) - 1, 30));
    };
    // Row 5 has an empty y cell, and its record must hold 0 rather than the x read just before it.
    EXPECT_EQ(rec(1).y, 0.0);
    EXPECT_EQ(rec(2).curve, 2);
    // The 9 is kept although curve 1 was declared with 2 points and curve 2 with 1.
    EXPECT_EQ(rec(2).point, 9);
    EXPECT_EQ(rec(3).curve, 2);
}

// Cancel in the middle of a transfer abandons the command: neither title nor curve names are
// asked, and nothing is left under the chosen name.
TEST_F(LinkCommand, CancelAtCurveNumberLeavesNoSet) {
    FakeServer srv(QStringLiteral("excel"));
    srv.cells = rowcells();
    // A 3 with 2 declared curves, placed in the first row so that Cancel falls before any record
    // is complete.
    srv.cells[QStringLiteral("l5c4")] = QStringLiteral("3");
    ASSERT_TRUE(srv.start());
    choose(3, QStringLiteral("book.xls"));
    const QString target = dir.filePath("gone.xy");
    Msgs m(rt::messageSeam(), {{"Double entries", rt::btnOK},
                               {"ientified", rt::btnYes},
                               {"update an existing", rt::btnNo},
                               {"go to source application", rt::btnNo},
                               {"curve number is above", rt::btnCancel},
                               {"going to be closed", rt::btnOK},
                               {"Has saving be made", rt::btnNo},
                               {"going to be closed", rt::btnOK},
                               {"Has saving be made", rt::btnYes}});
    Prompts p(rt::promptSeam(), {{"number of curves", rt::PromptReply::answer(QStringLiteral("2"))},
                                 {"number of points", rt::PromptReply::answer(QStringLiteral("2"))},
                                 {"number of points", rt::PromptReply::answer(QStringLiteral("1"))},
                                 {"beginning", rt::PromptReply::answer(QStringLiteral("5"))},
                                 {"end of the linked", rt::PromptReply::answer(QStringLiteral("7"))}});
    Files f(rt::fileSeam(), {{"save", rt::FileReply::choose(target)}});
    // Answering No to the saving question must lead to one wait and then to the same two messages
    // again; the second time it is answered Yes, so the count ends at 1.
    int waits = 0;
    savewaithook() = [&] { ++waits; };
    proglink();
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(core::state().abortflag, QLatin1String("O"));
    EXPECT_FALSE(QFile::exists(target));
}

// Adds a second curve to a set of one curve with 3 points and checks that the old points stay
// while the header, names and new record change.
TEST_F(LinkCommand, ExistingSetGrowsByOneCurve) {
    core::setsectionmarks();
    messages::installWindowProvider();
    testsupport::XyLayout lay = testsupport::makelayout(1, 3);
    const QString set =
        testsupport::writefile(dir.path(), QStringLiteral("old.xy"), testsupport::buildxy(lay));
    FakeServer srv(QStringLiteral("excel"));
    srv.cells = rowcells();
    // rowcells puts row 5 in curve 1; the new point has to belong to curve 2, the curve being
    // added.
    srv.cells[QStringLiteral("l5c4")] = QStringLiteral("2");
    ASSERT_TRUE(srv.start());
    choose(3, QStringLiteral("book.xls"));
    {
        // The inner block ends the life of the scripts before the file is compared, so the seams
        // are free again by then.
        Msgs m(rt::messageSeam());
        m.expect("Double entries", rt::btnOK)
            .expect("ientified", rt::btnYes)
            .expect("update an existing", rt::btnYes);
        // The safety copy is announced before the transfer questions, as the set chosen is about
        // to be changed.
        m.expect("original file saving", rt::btnOK);
        m.expect("go to source application", rt::btnNo).expect("position of the linked area", rt::btnNo);
        m.expect("going to be closed", rt::btnOK).expect("Has saving be made", rt::btnYes);
        // The three "AFTER UPDATE" answers are totals, not additions: 2 curves, then 3 points for
        // the old one and 1 for the new one. The "1° line" is 4, the record that follows the 3 old
        // ones.
        Prompts p(rt::promptSeam(), {{"AFTER UPDATE", rt::PromptReply::answer(QStringLiteral("2"))},
                                     {"AFTER UPDATE", rt::PromptReply::answer(QStringLiteral("3"))},
                                     {"AFTER UPDATE", rt::PromptReply::answer(QStringLiteral("1"))},
                                     {"beginning", rt::PromptReply::answer(QStringLiteral("5"))},
                                     {"end of the linked", rt::PromptReply::answer(QStringLiteral("5"))},
                                     {"1° line", rt::PromptReply::answer(QStringLiteral("4"))},
                                     {"name of the curve", rt::PromptReply::answer(QStringLiteral("c1"))},
                                     {"name of the curve", rt::PromptReply::answer(QStringLiteral("c2"))}});
        Files f(rt::fileSeam(), {{"open", rt::FileReply::choose(set)}});
        proglink();
        // With 4 points after the update and 3 before it, the formula gives 4 - 3 + 5 - 1 = 5: a
        // single row, enough for the single new point.
        EXPECT_EQ(p.requests()[4].defaultText, QLatin1String("5")); // points - old points + first - 1
    }
    EXPECT_EQ(extdata::state().linkoldcurves, 1);
    testsupport::XyCurve added;
    added.name = "c2";
    added.x = {1};
    added.y = {2};
    // Names are asked for every curve, the old one included, so the first curve takes the typed
    // "c1" in place of the name the layout gave it.
    lay.curves[0].name = "c1";
    // The update also writes colour 1 for the old curve, so the expected layout has to be changed
    // before its bytes are built.
    lay.curves[0].colour = 1;
    lay.curves.push_back(added);
    const QByteArray expected = testsupport::buildxy(lay);
    const QByteArray got = testsupport::readbytes(set);
    ASSERT_EQ(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i)
        if (got[i] != expected[i]) {
            ADD_FAILURE() << "first difference at byte " << i;
            break;
        }
}

// The destination is settled before the application is contacted, so abandoning at this point
// leaves neither a connection nor a file.
TEST_F(LinkCommand, CancelOnMissingNameMakesNoFile) {
    FakeServer srv(QStringLiteral("excel"));
    ASSERT_TRUE(srv.start());
    choose(3, QStringLiteral("book.xls"));
    // OK asks the name again; Cancel abandons the command before any file is made.
    Msgs m(rt::messageSeam(), {{"Double entries", rt::btnOK},
                               {"ientified", rt::btnYes},
                               {"update an existing", rt::btnNo},
                               {"must select a file name", rt::btnOK},
                               {"must select a file name", rt::btnCancel}});
    // Both ways of giving no name lead to the same message: a cancelled dialog, and a dialog
    // accepted with an empty name.
    Files f(rt::fileSeam(), {{"save", rt::FileReply::cancel()}, {"save", rt::FileReply::choose(QString())}});
    proglink();
    EXPECT_EQ(core::state().abortflag, QLatin1String("O"));
    EXPECT_EQ(srv.connects, 0);
    // The filter takes files, hidden ones included, and leaves folders out, so the "dde" folder
    // does not count as something left behind.
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, QStringList{});
}

// A name the file system refuses (longer than a file name may be) is told
// with message 528: OK shows the save dialog again, Cancel goes back to the
// beginning of the link with nothing let go. A good name after it: the files
// open are told of before they close, and the new set takes their place.
TEST_F(LinkCommand, ARefusedNameIsChosenAgainAndOpenFilesAreToldOf) {
    // Common file systems stop at 255 bytes for one name, so 300 letters are refused when the file
    // is to be made, although the folder exists.
    const QString bad = dir.filePath(QString(300, QLatin1Char('n')));
    const QString good = dir.filePath(QStringLiteral("linked"));
    const QString inuse = testsupport::writefile(dir.path(), QStringLiteral("inuse.xy"),
                                                 testsupport::buildxy(testsupport::makelayout(1, 2)));
    {
        // The set in use is made of two things that must agree, the current file name in the state
        // and file number 1 open on it; linknewset has to release both or neither.
        core::state().curfile = inuse;
        rt::fileOpen(1, inuse, rt::OpenMode::Binary);
        Msgs m(rt::messageSeam(),
               {{"File name error", rt::btnOK}, {"files already open are going to be closed", rt::btnOK}});
        Files f(rt::fileSeam(),
                {{"save", rt::FileReply::choose(bad)}, {"save", rt::FileReply::choose(good)}});
        // Called directly, so neither window hook nor server takes part and the two outcomes can
        // be seen before anything else of the link runs.
        linknewset();
        EXPECT_EQ(core::state().curfile, good + QStringLiteral(".xy"));
        EXPECT_FALSE(rt::fileIsOpen(1));
        EXPECT_TRUE(extdata::state().destabandon.isEmpty());
    }
    {
        // The first half has moved the current file to the new name, so the set in use is set up
        // again before the cancelled attempt.
        core::state().curfile = inuse;
        rt::fileOpen(1, inuse, rt::OpenMode::Binary);
        Msgs m(rt::messageSeam(), {{"File name error", rt::btnCancel}});
        Files f(rt::fileSeam(), {{"save", rt::FileReply::choose(bad)}});
        linknewset();
        // "o" here sends the link back to its beginning. It is a different signal from abortflag,
        // which stays empty because the command itself goes on.
        EXPECT_EQ(extdata::state().destabandon, QLatin1String("o"));
        EXPECT_EQ(core::state().curfile, inuse); // the set in use stays
        EXPECT_TRUE(rt::fileIsOpen(1));
        EXPECT_TRUE(core::state().abortflag.isEmpty());
        // The cancelled attempt leaves file 1 open on purpose, so the test closes it before the
        // folder is listed.
        rt::fileCloseAll();
    }
    // Nothing of the names tried is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"inuse.xy"});
}

// Two runs share one state: the first stops for want of a file, the second for want of an
// application. Both raise cmdcount, so a cancelled command counts as well.
TEST_F(LinkCommand, NoFileChosenAndNoApplication) {
    choose(3, QString());
    Msgs m(rt::messageSeam(), {{"Double entries", rt::btnOK},
                               {"ientified", rt::btnYes},
                               {"select the source data file", rt::btnCancel}});
    proglink();
    EXPECT_EQ(core::state().abortflag, QLatin1String("O"));
    EXPECT_EQ(core::state().cmdcount, 1);
    // Second run: no 489; "all" maps to no service and the typed prefix is asked.
    core::state().abortflag.clear();
    // "Double entries" is shown for the first run only; with linkruns at 1 the second script can
    // begin at "ientified".
    extdata::state().linkruns = 1;
    // The typed prefix is left empty, and No to "continue" then ends the run before any file or
    // server is needed.
    choose(0, QStringLiteral("book.xls"));
    Msgs m2(rt::messageSeam(), {{"ientified", rt::btnYes}, {"continue", rt::btnNo}});
    Prompts p(rt::promptSeam(), {{"prefix of your source", rt::PromptReply::answer(QString())}});
    proglink();
    EXPECT_EQ(extdata::state().ddewintitle, QLatin1String("0"));
    EXPECT_EQ(core::state().cmdcount, 2);
}

// Answering No to "ientified" opens the list of applications, and the number typed there replaces
// the choice made in the window: 3 typed over a default of 6 gives the "excel" service.
TEST_F(LinkCommand, ServerListTakesTypedNumber) {
    choose(6, QStringLiteral("book.ods"));
    rt::Script<rt::LibDialogRequest, rt::LibDialogReply> lib(rt::libDialogSeam());
    rt::LibDialogReply rep;
    rep.result = 1;
    // The reply has the same size as the request, 51 + 1751 + 11 = 1813 bytes. It is zero filled,
    // so the text written into it is closed by the zero that follows.
    rep.record.assign(51 + 1751 + 11, 0);
    // The typed answer occupies the last 11 bytes, which start at 51 + 1751 = 1802.
    rep.record[51 + 1751] = '3';
    lib.expect(QStringLiteral("inputqueryu10"), rep);
    Msgs m(rt::messageSeam(), {{"Double entries", rt::btnOK},
                               {"ientified", rt::btnNo},
                               {"select the source data file", rt::btnCancel}});
    // The hook in force when the command runs names an application but no file, so the run stops
    // at the source file question, once the service has been set, and needs no server.
    choose(6, QString());
    proglink();
    EXPECT_EQ(extdata::state().ddeservice, QLatin1String("excel")); // entry 3, "EXCEL (32 bits)"
    const rt::LibDialogRequest& r = lib.requests().front();
    // The size is asserted first because the next two checks index the record directly.
    ASSERT_EQ(r.record.size(), size_t(51 + 1751 + 11));
    EXPECT_EQ(r.record[51 + 1751], '6'); // the default value
    EXPECT_EQ(r.record[50], 0);          // the title cut to 50 characters and closed
}

// From the grid: the grid's set is the destination (no destination
// question), it is backed up and reopened before the transfer, and the grid
// comes back on it with the caller "liaison".
TEST_F(LinkCommand, FromTheGridBacksUpReopensAndRestartsTheGrid) {
    core::setsectionmarks();
    messages::installWindowProvider();
    testsupport::XyLayout lay = testsupport::makelayout(1, 3);
    const QByteArray before = testsupport::buildxy(lay);
    const QString set = testsupport::writefile(dir.path(), QStringLiteral("grid.xy"), before);
    // The grid hooks are not covered by the fixture, so they are saved here and put back once the
    // command has returned.
    auto keephooks = grid::windowhooks();
    grid::windowhooks() = grid::WindowHooks{};
    grid::proggrille(set);                              // no window: the set is opened and the grid returns
    core::state().curfilename = QStringLiteral("grid"); // as the set's chooser leaves it
    FakeServer srv(QStringLiteral("excel"));
    srv.cells = rowcells();
    srv.cells[QStringLiteral("l5c4")] = QStringLiteral("2");
    ASSERT_TRUE(srv.start());
    choose(3, QStringLiteral("book.xls"));
    QStringList gridcallers;
    // No set has -1 records, so this value remaining would show that the grid was not opened
    // again.
    int32_t gridrecs = -1;
    // Notes the caller and the record count at the moment the grid is shown, as both can change
    // once it closes. Without the stop flag the grid would not know that the user has left.
    grid::windowhooks().showmodal = [&] {
        gridcallers << core::state().callctx;
        gridrecs = grid::state().gridrecs;
        core::state().stopflag = QStringLiteral("o"); // the user leaves the grid
    };
    {
        Msgs m(rt::messageSeam());
        // No "update an existing" step follows here. The safety copy is announced after the
        // question about the source application, whereas a set chosen by dialog is copied before
        // it.
        m.expect("Double entries", rt::btnOK).expect("ientified", rt::btnYes);
        m.expect("go to source application", rt::btnNo);
        m.expect("original file saving", rt::btnOK);
        m.expect("position of the linked area", rt::btnNo);
        m.expect("going to be closed", rt::btnOK).expect("Has saving be made", rt::btnYes);
        Prompts p(rt::promptSeam(), {{"AFTER UPDATE", rt::PromptReply::answer(QStringLiteral("2"))},
                                     {"AFTER UPDATE", rt::PromptReply::answer(QStringLiteral("3"))},
                                     {"AFTER UPDATE", rt::PromptReply::answer(QStringLiteral("1"))},
                                     {"beginning", rt::PromptReply::answer(QStringLiteral("5"))},
                                     {"end of the linked", rt::PromptReply::answer(QStringLiteral("5"))},
                                     {"1° line", rt::PromptReply::answer(QStringLiteral("4"))},
                                     {"name of the curve", rt::PromptReply::answer(QStringLiteral("c1"))},
                                     {"name of the curve", rt::PromptReply::answer(QStringLiteral("c2"))}});
        // Tells proglink that it is called from the grid. It is set last, just before the call, so
        // the earlier opening of the grid does not see it.
        core::state().callctx = QStringLiteral("grille");
        // What an earlier link of the run left: the last record it wrote.
        extdata::state().oldpoints = 4;
        proglink();
        // The end offered is the one of a first run: first row + points - 1.
        ASSERT_GE(p.requests().size(), 5u);
        // The area offered counts all 4 points: 5 + 4 - 1 = 8. Subtracting the 4 left in oldpoints
        // would have offered row 4, before the area begins. The answer typed is still 5, so one
        // row is read.
        EXPECT_EQ(p.requests()[4].defaultText, QLatin1String("8"));
    }
    // Restored at once, because the showmodal hook refers to locals of this test.
    grid::windowhooks() = keephooks;
    EXPECT_EQ(gridcallers, QStringList{QStringLiteral("liaison")});
    // The 3 old records and the one linked, so the grid was opened on the updated set and not on
    // the one it had before.
    EXPECT_EQ(gridrecs, 4);
    // The copy made before the transfer holds the set as it was.
    EXPECT_EQ(testsupport::readbytes(dir.filePath(QStringLiteral("&#id"))), before);
    testsupport::XyCurve added;
    added.name = "c2";
    added.x = {1};
    added.y = {2};
    lay.curves[0].name = "c1";
    lay.curves[0].colour = 1;
    lay.curves.push_back(added);
    EXPECT_EQ(testsupport::readbytes(set), testsupport::buildxy(lay));
}

// An application that answers but refuses the first cell: message 527, the
// run counted, the window shown again (closed there with "fermer").
TEST_F(LinkCommand, RefusedFirstCellShowsTheWindowAgain) {
    FakeServer srv(QStringLiteral("excel"));
    srv.cells = rowcells();
    srv.refused = QStringList{QStringLiteral("l1c1")};
    ASSERT_TRUE(srv.start());
    int shows = 0;
    QString textkept;
    linkwindowhook() = [&] {
        State& st = extdata::state();
        // The second showing must return before the boxes are filled; otherwise the text noted
        // would be the one this hook writes, not the one the command kept.
        if (++shows == 2) {
            textkept = st.linktext;
            core::state().abortflag = QStringLiteral("O");
            return;
        }
        st.linkappname = st.linkapplist[3];
        st.curdir9 = dir.path();
        st.curfile9 = QStringLiteral("book.xls");
        st.linktext = QStringLiteral("kept");
    };
    Msgs m(rt::messageSeam(), {{"Double entries", rt::btnOK},
                               {"ientified", rt::btnYes},
                               {"update an existing", rt::btnNo},
                               {"link impossible", rt::btnOK}});
    // The script ends after the dimensions: the trial read of l1c1 comes before the area
    // questions, so its refusal leaves them unasked.
    Prompts p(rt::promptSeam(), {{"number of curves", rt::PromptReply::answer(QStringLiteral("1"))},
                                 {"number of points", rt::PromptReply::answer(QStringLiteral("2"))}});
    Files f(rt::fileSeam(), {{"save", rt::FileReply::choose(dir.filePath("refused.xy"))}});
    proglink();
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(textkept, QStringLiteral("kept")); // the window comes back without emptying its boxes
    EXPECT_EQ(extdata::state().linkruns, 1);
    // A refused cell is not repeated by itself, unlike a late one, so the log holds one entry.
    EXPECT_EQ(srv.asked, QStringList{QStringLiteral("l1c1")});
    EXPECT_EQ(testsupport::readbytes(dir.filePath("refused.xy")), QByteArray());
}

// A path not found during the command: OK asks the application's prefix
// again, Cancel shows the window again.
TEST_F(LinkCommand, PathNotFoundAsksThePrefixOrTheWindowAgain) {
    // The two answers lead to different ends: after OK the window is shown once and linkruns stays
    // 0, after Cancel it is shown twice and linkruns is 1.
    for (const int16_t answer : {rt::btnOK, rt::btnCancel}) {
        SCOPED_TRACE(answer);
        // Both cases run in one test body, so the state is renewed here; otherwise the second pass
        // would inherit the run count and the abort flag of the first.
        testsupport::freshstate();
        core::state().abortflag.clear();
        int shows = 0;
        linkwindowhook() = [&] {
            // The error is raised from inside the window, so the command's own handling has to
            // catch it; no server is needed, because none is reached.
            if (++shows == 1) rt::raise(rt::errPathNotFound);
            core::state().abortflag = QStringLiteral("O"); // "fermer"
        };
        Msgs m(rt::messageSeam(), {{"Double entries", rt::btnOK}, {"path error", answer}});
        // The extra steps exist for OK alone: an empty prefix brings the "continue" question, and
        // No ends the command there.
        if (answer == rt::btnOK) m.expect("continue", rt::btnNo);
        Prompts p(rt::promptSeam());
        if (answer == rt::btnOK) p.expect("prefix of your source", rt::PromptReply::answer(QString()));
        proglink();
        EXPECT_EQ(shows, answer == rt::btnOK ? 1 : 2);
        EXPECT_EQ(extdata::state().linkruns, answer == rt::btnOK ? 0 : 1);
    }
}

// A write that fails in the middle of the transfer into an existing set:
// message 530 with the failure, and the set's file as it was, byte for byte.
TEST_F(LinkCommand, FailedWriteMidwayLeavesTheExistingSetAsItWas) {
    core::setsectionmarks();
    messages::installWindowProvider();
    // Kept as bytes taken before the command runs, to serve as the reference for both the set and
    // its safety copy.
    const QByteArray before = testsupport::buildxy(testsupport::makelayout(1, 3));
    const QString set = testsupport::writefile(dir.path(), QStringLiteral("old.xy"), before);
    FakeServer srv(QStringLiteral("excel"));
    srv.cells = rowcells();
    ASSERT_TRUE(srv.start());
    choose(3, QStringLiteral("book.xls"));
    int writes = 0;
    auto keepfault = core::pointwritefaulthook();
    // The hook returns 0 to let a write through or an error number to make it fail. The first
    // record passes and the second meets a full disk, so the failure falls when part of the
    // transfer has been done.
    core::pointwritefaulthook() = [&](qsizetype) { return ++writes == 2 ? ENOSPC : 0; };
    Msgs m(rt::messageSeam());
    m.expect("Double entries", rt::btnOK)
        .expect("ientified", rt::btnYes)
        .expect("update an existing", rt::btnYes);
    m.expect("original file saving", rt::btnOK);
    m.expect("go to source application", rt::btnNo).expect("position of the linked area", rt::btnNo);
    m.expect("unexpected error", rt::btnOK);
    m.expect("going to be closed", rt::btnOK).expect("Has saving be made", rt::btnYes);
    // 3 + 3 points after the update and 3 before it fill rows 5 to 7: 6 - 3 + 5 - 1 = 7, so more
    // rows were still to come when the write failed.
    Prompts p(rt::promptSeam(), {{"AFTER UPDATE", rt::PromptReply::answer(QStringLiteral("2"))},
                                 {"AFTER UPDATE", rt::PromptReply::answer(QStringLiteral("3"))},
                                 {"AFTER UPDATE", rt::PromptReply::answer(QStringLiteral("3"))},
                                 {"beginning", rt::PromptReply::answer(QStringLiteral("5"))},
                                 {"end of the linked", rt::PromptReply::answer(QStringLiteral("7"))},
                                 {"1° line", rt::PromptReply::answer(QStringLiteral("4"))}});
    Files f(rt::fileSeam(), {{"open", rt::FileReply::choose(set)}});
    proglink();
    // The fixture does not restore this hook, and it refers to the local counter.
    core::pointwritefaulthook() = keepfault;
    // Two calls in all: nothing more may be written once a write has failed.
    EXPECT_EQ(writes, 2);
    // Message 6, counting from 0, is the "unexpected error" one; ENOSPC has to reach the user as
    // the text of errDiskFull.
    EXPECT_TRUE(m.requests().at(6).text.contains(rt::errorText(rt::errDiskFull)))
        << m.requests().at(6).text.toStdString();
    EXPECT_EQ(testsupport::readbytes(set), before);
    // Its name is "&#d" for a set chosen by dialog, and "&#id" when the link starts from the grid.
    EXPECT_EQ(testsupport::readbytes(dir.filePath(QStringLiteral("&#d"))), before); // the safety copy
}

// The curve-count prompt of a new destination names its limit once, in
// both languages.
TEST_F(LinkCommand, CurveCountPromptNamesItsLimitOnce) {
    // "n" means a new destination, the case in which linkdims words its question with the limit.
    // It has to be set by hand, as the question that normally sets it is skipped.
    extdata::state().destexisting = QStringLiteral("n");
    for (const char* lang : {"F", "A"}) {
        core::state().lang = QString::fromLatin1(lang);
        Prompts p(rt::promptSeam());
        // The empty fragment fits a prompt in either language. One curve is declared, so one
        // question about points follows the curve count.
        p.expect(QString(), rt::PromptReply::answer("1"));
        p.expect(QString(), rt::PromptReply::answer("1"));
        linkdims();
        const QString prompt = p.requests().at(0).prompt;
        EXPECT_EQ(prompt.count(QStringLiteral("15")), 1) << prompt.toStdString();
        EXPECT_TRUE(
            prompt.endsWith(*lang == 'F' ? QStringLiteral("inférieur à 15) ?") : QStringLiteral("under 15)")))
            << prompt.toStdString();
    }
}

// Curves: 0 and 16 refused, 15 taken; points: 0 and 32768 refused, 32767
// taken; a refusal answered No gives the command up.
TEST_F(LinkCommand, DimensionsRefusedOutsideTheirRange) {
    extdata::state().destexisting = QStringLiteral("n");
    {
        Prompts p(rt::promptSeam());
        // The first three answers go to the number of curves and the next three to the points of
        // curve 1: in both groups two refusals come before the value at the upper limit is taken.
        for (const char* a : {"0", "16", "15", "0", "32768", "32767"})
            p.expect(QStringLiteral("number of"), rt::PromptReply::answer(QString::fromLatin1(a)));
        // Curves 2 to 15 get 1 point each, which makes 14 more prompts.
        for (int k = 2; k <= 15; ++k)
            p.expect(QStringLiteral("number of points"), rt::PromptReply::answer("1"));
        Msgs m(rt::messageSeam());
        // One message for each refused value, 0 and 16, then 0 and 32768; Yes asks the same
        // question again.
        for (int k = 0; k < 4; ++k) m.expect(QStringLiteral("incorrect value"), rt::btnYes);
        linkdims();
    }
    EXPECT_EQ(core::state().nbcourbes, 15);
    EXPECT_EQ(core::state().curvepts[1], 32767);
    // The total is 32781, more than 16 signed bits can hold although each curve fits, so the sum
    // must be kept in a wider type.
    EXPECT_EQ(core::state().nbcoord, 32767 + 14);
    // This is the size of the largest curve, not the total.
    EXPECT_EQ(extdata::state().linkmaxpts, 32767);
    EXPECT_EQ(extdata::state().linkdimsdone, QStringLiteral("o"));
    EXPECT_NE(core::state().abortflag, QStringLiteral("O"));
    {
        // Text that is not a number is refused with the same message as a number out of range.
        Prompts p(rt::promptSeam(), {{"number of curves", rt::PromptReply::answer(QStringLiteral("x"))}});
        Msgs m(rt::messageSeam(), {{"incorrect value", rt::btnNo}});
        linkdims();
    }
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
}

// No file chosen: OK at 1146 shows the window again; no application
// chosen: 490 and the window again.
TEST_F(LinkCommand, MissingFileOrApplicationShowsTheWindowAgain) {
    // Goes through four showings: no file, no application, the first list entry with a typed
    // prefix but still no file, and last the window closed by the user.
    int shows = 0;
    linkwindowhook() = [&] {
        State& st = extdata::state();
        ++shows;
        st.curdir9 = dir.path();
        st.curfile9.clear();
        // The second showing leaves the application empty while the file is missing too; the
        // application is what the command reports first.
        st.linkappname = shows == 2 ? QString() : st.linkapplist[3];
        if (shows == 3) st.linkappname = st.linkapplist[0];
        if (shows == 4) core::state().abortflag = QStringLiteral("O");
    };
    // "ientified" comes back after each of the three showings that go on, even when the
    // application turns out to be missing, while "Double entries" is shown once.
    Msgs m(rt::messageSeam(), {{"Double entries", rt::btnOK},
                               {"ientified", rt::btnYes},
                               {"select the source data file", rt::btnOK},
                               {"ientified", rt::btnYes},
                               {"not selected the source application", rt::btnOK},
                               {"ientified", rt::btnYes}});
    Prompts p(rt::promptSeam(),
              {{"prefix of your source", rt::PromptReply::answer(QStringLiteral("excel"))}});
    // Belongs to the third showing: the typed prefix settles the application, and the missing file
    // is then reported again.
    m.expect("select the source data file", rt::btnOK);
    proglink();
    EXPECT_EQ(shows, 4);
}

// The cells of rows 2 and 3 of the sheet "Sheet1" of an office book, in
// both forms a sheet may be named.
QMap<QString, QString> officecells() {
    // Cell a1 exists without a sheet and under both spellings, so the trial read succeeds before
    // the sheet is known. A sheet such as "feuille1" has no cell at all.
    QMap<QString, QString> c{{"a1", "n"}, {"Sheet1.a1", "n"}, {"sheet1.a1", "n"}};
    for (const char* sheet : {"Sheet1", "sheet1"})
        for (int r = 2; r <= 3; ++r) {
            const QString row = QString::number(r);
            c[QLatin1String(sheet) + QStringLiteral(".b") + row] = row;
            c[QLatin1String(sheet) + QStringLiteral(".c") + row] = QString::number(r * 10);
            // Column d is the curve number and e the point number, so row 3 reads x 3, y 30, curve
            // 1, point 2.
            c[QLatin1String(sheet) + QStringLiteral(".d") + row] = QStringLiteral("1");
            c[QLatin1String(sheet) + QStringLiteral(".e") + row] = QString::number(r - 1);
        }
    return c;
}

// A sheet the book does not have is named as the cause at the sheet
// question, which is asked again; no cell of the area is asked before a
// sheet is found, and no time-out is reported.
TEST_F(LinkCommand, MissingSheetNamedAndAskedAgain) {
    FakeServer srv(QStringLiteral("soffice"));
    srv.cells = officecells();
    ASSERT_TRUE(srv.start());
    choose(6, QStringLiteral("book.ods"));
    const QString target = dir.filePath("office.xy");
    // These scripts hold no "going to be closed" step, unlike the "excel" runs that finish a
    // transfer.
    Msgs m(rt::messageSeam(), {{"Double entries", rt::btnOK},
                               {"ientified", rt::btnYes},
                               {"update an existing", rt::btnNo},
                               {"go to source application", rt::btnNo},
                               {"no sheet \"feuille1\"", rt::btnOK},
                               {"entered automatically", rt::btnOK},
                               {"Has saving be made", rt::btnYes}});
    Prompts p(rt::promptSeam(), {{"number of curves", rt::PromptReply::answer(QStringLiteral("1"))},
                                 {"number of points", rt::PromptReply::answer(QStringLiteral("2"))},
                                 {"form number", rt::PromptReply::answer(QStringLiteral("feuille1"))},
                                 {"form number", rt::PromptReply::answer(QStringLiteral("Sheet1"))},
                                 {"beginning", rt::PromptReply::answer(QStringLiteral("2"))},
                                 {"end of the linked", rt::PromptReply::answer(QStringLiteral("3"))},
                                 {"graph title", rt::PromptReply::answer(QStringLiteral("T"))},
                                 {"name of the curve", rt::PromptReply::answer(QStringLiteral("a"))}});
    Files f(rt::fileSeam(), {{"save", rt::FileReply::choose(target)}});
    Console con(rt::consoleSeam(), {{"comment", rt::ConsoleReply::answer(QString())}});
    proglink();
    EXPECT_EQ(extdata::state().timeoutcount, 0);
    EXPECT_EQ(extdata::state().linksheet, QLatin1String("Sheet1"));
    // The area starts at column b, so an item such as "feuille1.b2" would mean the transfer had
    // begun on the missing sheet. A trial read of a1 on that sheet is allowed.
    for (const QString& item : srv.asked)
        EXPECT_FALSE(item.startsWith(QLatin1String("feuille1.b"))) << item.toStdString();
    const QByteArray got = testsupport::readbytes(target);
    // An empty file would make the slice below empty too, so the test stops before decoding it.
    ASSERT_FALSE(got.isEmpty());
    // One curve, record 2: row 3 of the sheet, which officecells fills with 3 and 30.
    int16_t n = 1;
    int32_t k = 2;
    const core::PointRec pt = core::PointRec::decode(got.mid(core::pointpos(n, k) - 1, 30));
    EXPECT_EQ(pt.x, 3.0);
    EXPECT_EQ(pt.y, 30.0);
}

// A cell the application refuses during the transfer is not a time-out:
// the unreadable-cell dialogue names it, and no time-out message follows.
TEST_F(LinkCommand, RefusedCellIsNoTimeout) {
    FakeServer srv(QStringLiteral("excel"));
    srv.cells = rowcells();
    srv.refused = QStringList{QStringLiteral("l6c3")};
    ASSERT_TRUE(srv.start());
    choose(3, QStringLiteral("book.xls"));
    const QString target = dir.filePath("refusedcell.xy");
    Msgs m(rt::messageSeam());
    m.expect("Double entries", rt::btnOK)
        .expect("ientified", rt::btnYes)
        .expect("update an existing", rt::btnNo)
        .expect("go to source application", rt::btnNo)
        .expect("source field l6c3 cannot be read", rt::btnOK);
    // Yes asks the refused cell again, and the second refusal brings the dialogue back. Cancel
    // there leads to the end of the command after one more question, with no title or curve name
    // asked.
    m.expect("Is the source corrected", rt::btnYes);
    m.expect("source field l6c3 cannot be read", rt::btnCancel);
    m.expect("number of points of the original file", rt::btnNo).expect("Operation canceled", rt::btnOK);
    Prompts p(rt::promptSeam(), {{"number of curves", rt::PromptReply::answer(QStringLiteral("2"))},
                                 {"number of points", rt::PromptReply::answer(QStringLiteral("2"))},
                                 {"number of points", rt::PromptReply::answer(QStringLiteral("1"))},
                                 {"beginning", rt::PromptReply::answer(QStringLiteral("5"))},
                                 {"end of the linked", rt::PromptReply::answer(QStringLiteral("7"))}});
    Files f(rt::fileSeam(), {{"save", rt::FileReply::choose(target)}});
    proglink();
    EXPECT_EQ(extdata::state().timeoutcount, 0);
    EXPECT_TRUE(extdata::state().timeoutflag.isEmpty());
    // A late cell would be repeated before the dialogue appears; a refused one goes straight to
    // it, so two requests suffice for two dialogues.
    EXPECT_EQ(srv.asked.count(QStringLiteral("l6c3")), 2); // once, and once after "corrected"
}

// Each run offers the defaults of the area questions afresh: the sheet of
// the application, row 2, and the end that the destination's points give,
// whatever the run before answered.
TEST_F(LinkCommand, SecondRunOffersTheSameAreaDefaults) {
    FakeServer srv(QStringLiteral("soffice"));
    srv.cells = officecells();
    ASSERT_TRUE(srv.start());
    choose(6, QStringLiteral("book.ods"));
    std::vector<QStringList> offered;
    // The state is not renewed between the runs, so whatever the first one left is there when the
    // second makes up its defaults.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const QString target = dir.filePath(QStringLiteral("run%1.xy").arg(run));
        Msgs m(rt::messageSeam());
        // The first run raises linkruns, so this message must not be expected again.
        if (run == 0) m.expect("Double entries", rt::btnOK);
        m.expect("ientified", rt::btnYes).expect("update an existing", rt::btnNo);
        m.expect("go to source application", rt::btnNo).expect("entered automatically", rt::btnOK);
        m.expect("Has saving be made", rt::btnYes);
        Prompts p(rt::promptSeam(), {{"number of curves", rt::PromptReply::answer(QStringLiteral("1"))},
                                     {"number of points", rt::PromptReply::answer(QStringLiteral("2"))},
                                     {"form number", rt::PromptReply::answer(QStringLiteral("Sheet1"))},
                                     {"beginning", rt::PromptReply::answer(QStringLiteral("2"))},
                                     {"end of the linked", rt::PromptReply::answer(QStringLiteral("3"))},
                                     {"graph title", rt::PromptReply::answer(QStringLiteral("T"))},
                                     {"name of the curve", rt::PromptReply::answer(QStringLiteral("a"))}});
        Files f(rt::fileSeam(), {{"save", rt::FileReply::choose(target)}});
        Console con(rt::consoleSeam(), {{"comment", rt::ConsoleReply::answer(QString())}});
        proglink();
        QStringList d;
        // Requests 2 to 4 are the sheet, the first row and the last row, after the two about
        // dimensions. The size check turns a shortened dialogue into a failed comparison below
        // instead of a read past the end.
        for (size_t k = 2; k <= 4 && k < p.requests().size(); ++k) d << p.requests()[k].defaultText;
        offered.push_back(d);
    }
    // The user types "Sheet1" while "sheet1" is offered, so the capital letter would betray a
    // default taken from the earlier answer. The last row is 2 + 2 - 1 = 3. The outer parentheses
    // keep the commas of the list from splitting the macro's arguments.
    EXPECT_EQ(offered[0], (QStringList{QStringLiteral("sheet1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(offered[1], offered[0]);
}

} // namespace
