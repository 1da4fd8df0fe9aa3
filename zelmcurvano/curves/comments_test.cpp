// Comment lines: the console dialogue, the records it writes and the lines
// drawn around the plot area.
#include "zelmcurvano/curves/comments.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/testsupport/golden.h"
#include "zelmcurvano/testsupport/scalestest.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QTemporaryDir>

using namespace curves;
using Console = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;
using rt::ConsoleReply;
using MsgScript = rt::Script<rt::MessageRequest, int16_t>;
using testsupport::commentrecord;

namespace {

// Each test gets an English setup on graph 1 with 18 plot lines and 60 plot columns. The comment
// file lives in a temporary directory, so the tests can compare its bytes before and after a
// dialogue.
class Comments : public scalestest::DrawTest {
  protected:
    QTemporaryDir dir;

    Comments() {
        auto& c = core::state();
        c.lang = QStringLiteral("A");
        c.modid = QStringLiteral("trelvan");
        c.curgraph = 1;
        c.xmax = 10;
        model::dataset().fileopt = QStringLiteral("L");
        model::plotarea().plotlines = 18;
        model::plotarea().plotcols = 60;
        output::state().vscale = 1;
        // With xmax 10, a character width of 8 lets a margin of 20 columns hold 20 x 10 / 8 = 25
        // characters, the cut that the drawing test expects.
        output::state().labf = 8;
    }
    // The body runs before dir is destroyed, so no comment file is still open when the directory
    // is removed.
    ~Comments() override { rt::fileCloseAll(); }
    // A comment file of 25 records "line k" labelled "catk".
    QByteArray makefile(bool ext) {
        QByteArray b;
        for (int k = 1; k <= 25; ++k)
            b += commentrecord(QByteArray("line ") + QByteArray::number(k),
                               QByteArray("cat") + QByteArray::number(k), ext);
        // The flag has to agree with the record layout just built: the tests count 82 bytes for a
        // plain record and 212 for an extended one.
        core::state().extcomments = ext ? QStringLiteral("1") : QStringLiteral("0");
        core::state().curfile4 = testsupport::writefile(dir.path(), QStringLiteral("4"), b);
        return b;
    }
    // One pass of the comment lines. The files are closed afterwards so that the bytes can be read
    // back, and the slots are cleared so that the next run starts without a reference to a closed
    // file.
    static void run(int16_t lbl, int16_t cbl, int16_t ask = 1) {
        int16_t out = 0;
        comlines(lbl, cbl, ask, out);
        rt::fileCloseAll();
        core::state().fileslots = {};
    }
};

TEST_F(Comments, FilterMarks) {
    auto& a = model::dataset();
    // The combination behaves as a sum of bits: 3 = 1 + 2 holds filters 1 and 2, 1 holds only
    // filter 1, and 7 = 1 + 2 + 4 holds filter 3 as well.
    a.filtercombi = QStringLiteral("3");
    core::state().filtmode = QStringLiteral("union");
    const QString f2 = QStringLiteral("filter : 2 ; axis : y     ");
    // Blanks at the end of the text are dropped before the mark is added. The mode follows for
    // reset 1 and 3 but not for 2, so the result does not depend on the text alone.
    EXPECT_EQ(filternote(f2, 1), QStringLiteral("filter : 2 ; axis : y (used) ;  mode:U"));
    EXPECT_EQ(filternote(f2, 2), QStringLiteral("filter : 2 ; axis : y (used)"));
    EXPECT_EQ(filternote(f2, 3), QStringLiteral("filter : 2 ; axis : y (used) ;  mode:U"));
    EXPECT_EQ(filternote(QStringLiteral("no filter here"), 4), QStringLiteral("no filter here"));
    EXPECT_EQ(filternote(QString(), 5), QString());
    a.filtercombi = QStringLiteral("1");
    EXPECT_EQ(filternote(f2, 1), f2); // filter 2 not in the combination
    // In French the mark reads "(util)", and the mode letter changes with filtmode.
    core::state().lang = QStringLiteral("F");
    core::state().filtmode = QStringLiteral("intersec");
    a.filtercombi = QStringLiteral("7");
    EXPECT_EQ(filternote(QStringLiteral("Filter : 3"), 1), QStringLiteral("Filter : 3 (util) ;  mode:I"));
    EXPECT_EQ(filternote(QStringLiteral("filter :3"), 1), QStringLiteral("filter :3")); // no blank: no match
}

TEST_F(Comments, BottomDialogueRefusesNumbersCutsTextsAndKeepsFields) {
    const QByteArray before = makefile(false);
    const QString t71(71, QLatin1Char('x')), u71(71, QLatin1Char('u'));
    Console con(rt::consoleSeam(), {{QString(), ConsoleReply::answer("y")},
                                    {QString(), ConsoleReply::answer("9")},
                                    {QString(), ConsoleReply::answer("abc")},
                                    {QString(), ConsoleReply::answer("2")},
                                    {QString(), ConsoleReply::answer(t71)},
                                    {QString(), ConsoleReply::answer("ok")},
                                    {QString(), ConsoleReply::answer(u71)},
                                    {QString(), ConsoleReply::answer("ok")},
                                    {QString(), ConsoleReply::answer("n")}});
    run(5, 0); // no free columns: straight to the bottom lines
    const auto& r = con.requests();
    ASSERT_EQ(r.size(), 9u); // a second too-long text is warned of, then cut
    EXPECT_TRUE(r[1].text.startsWith(core::msg(202) + QStringLiteral(" 5")));
    EXPECT_TRUE(r[4].text.contains(QStringLiteral("line 22"))); // the current text of record 20 + 2
    EXPECT_TRUE(r[5].text.contains(QStringLiteral(" 70 "))) << r[5].text.toStdString();
    const QByteArray after = testsupport::readbytes(core::state().curfile4);
    ASSERT_EQ(after.size(), 25 * 82);
    EXPECT_EQ(after.mid(21 * 82, 82), commentrecord(u71.left(70).toLatin1(), "cat22", false));
    // The records on both sides must stay byte for byte the same, which shows that the write is
    // confined to one record.
    EXPECT_EQ(after.left(21 * 82), before.left(21 * 82));
    EXPECT_EQ(after.mid(22 * 82), before.mid(22 * 82));
    EXPECT_EQ(core::state().curcourbe, 2);
}

TEST_F(Comments, MarginDialogueWithExtendedRecordsAndAnnul) {
    const QByteArray before = makefile(true);
    const QString t20(20, QLatin1Char('m'));
    // "annul" at the number goes back to the opening question; "y" is yes in English.
    Console con(rt::consoleSeam(), {{QString(), ConsoleReply::answer("y")},
                                    {QString(), ConsoleReply::answer("x")},
                                    {QString(), ConsoleReply::answer("m")},
                                    {QString(), ConsoleReply::cancel()},
                                    {QString(), ConsoleReply::answer("y")},
                                    {QString(), ConsoleReply::answer("m")},
                                    {QString(), ConsoleReply::answer("3")},
                                    {QString(), ConsoleReply::answer(t20)},
                                    {QString(), ConsoleReply::cancel()}});
    MsgScript box(rt::messageSeam(), {{core::msg(206).left(20), rt::btnOK}});
    run(5, 20);
    EXPECT_EQ(con.requests().size(), 9u);
    const QByteArray after = testsupport::readbytes(core::state().curfile4);
    ASSERT_EQ(after.size(), 25 * 212);
    EXPECT_EQ(after.mid(2 * 212, 212), commentrecord(t20.toLatin1(), "cat3", true));
    EXPECT_EQ(after.left(2 * 212), before.left(2 * 212));

    // Printing is off and the graph is not redisplayed: the repaint draws nothing.
    Console none(rt::consoleSeam());
    run(5, 20, 0);
    EXPECT_TRUE(texts(screen).isEmpty());
}

TEST_F(Comments, DrawnLinesPositionsAndMarginCuts) {
    makefile(false);
    core::state().commentbuf = {};
    auto& o = output::state();
    // A redisplayed graph gets its lines drawn; no console reply is scripted here although ask is
    // 1.
    o.replotflag = QStringLiteral("o");
    previewon();
    // Cut to 20 x 10 / 8 = 25 characters: record 1 holds "line 1" only, so
    // write a long one first.
    {
        QByteArray b = testsupport::readbytes(core::state().curfile4);
        // The new record is as long as the old one, so records 2 to 25 keep their offsets.
        b.replace(0, 82, commentrecord(QByteArray(40, 'a'), "cat1", false));
        core::state().curfile4 = testsupport::writefile(dir.path(), QStringLiteral("4"), b);
    }
    run(2, 20);
    QStringList t = texts(screen);
    // With 2 free lines the bottom takes records 24 and 25 and the margin the other 23. The bottom
    // is drawn first, so t[2] is record 1 and t[3] is record 2.
    ASSERT_EQ(t.size(), 25);
    EXPECT_EQ(t[0].trimmed(), QStringLiteral("line 24")); // bottom lines: records 23 + k
    EXPECT_EQ(t[3].trimmed(), QStringLiteral("line 2"));
    EXPECT_EQ(t[2], QString(25, QLatin1Char('a')));
    EXPECT_EQ(texts(printer), t);
    // Taken before the reset, so the golden file covers the first drawing only and not the one
    // with the wider characters.
    const QString transcript = screen.transcript();
    screen.reset();
    printer.reset();
    o.labf = 15; // 24 x 10 / 15 = 16 characters
    run(2, 24);
    t = texts(screen);
    EXPECT_EQ(t[2], QString(16, QLatin1Char('a')));
    testsupport::golden(QStringLiteral("zelmcurvano/curves/testdata/comments.txt"), transcript);
}

TEST_F(Comments, UnreadableFileIsReportedOnce) {
    // The directory does not exist, so the comment file cannot be opened.
    core::state().curfile4 = dir.path() + QStringLiteral("/missing/4");
    output::state().replotflag = QStringLiteral("o");
    MsgScript box(rt::messageSeam(), {{QString(), rt::btnOK}});
    run(2, 20);
    run(2, 20);
    // run() clears the file slots, so the second pass meets the same failure again; it must stay
    // silent, and nothing may be drawn in either pass.
    EXPECT_EQ(box.requests().size(), 1u);
    EXPECT_TRUE(texts(screen).isEmpty());
}

} // namespace
