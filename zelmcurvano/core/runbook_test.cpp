/*
 * Checks the run switches and the two ways a module run ends, through the shared state and the run
 * time's own file table. The switch tests put texts into the flags and query isswitch by number,
 * with a scripted message box where a report is expected. The end-of-run tests open real files in
 * a temporary folder, then compare what finmodule and annulrun do to files, command count, chain
 * and abort flag.
 */
#include "zelmcurvano/core/runbook.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using Box = rt::Script<rt::MessageRequest, int16_t>;

using Switches = testsupport::StateTest;

TEST_F(Switches, ExactComparisonsByNumber) {
    struct Case {
        const char *stop, *abort, *prompt, *fileerr;
        int16_t k;
        bool set;
    };
    // Near misses count as much as hits: "OO" and "o " must answer false. The row with stop, abort
    // and prompt all set still gives false for switch 4, which reads fileerrflag alone.
    const Case cases[] = {
        {"", "", "", "", 0, false},   {"o", "", "", "", 0, true},    {"O", "", "", "", 0, false},
        {"", "O", "", "", 1, true},   {"", "o", "", "", 1, false},   {"", "N", "", "", 1, false},
        {"o", "", "", "", 2, true},   {"", "O", "", "", 2, true},    {"O", "o", "", "", 2, false},
        {"", "", "O", "", 3, true},   {"", "", "o", "", 3, false},   {"", "", "", "O", 4, true},
        {"", "", "", "o", 4, false},  {"o", "O", "O", "", 4, false}, {"", "OO", "", "", 1, false},
        {"o ", "", "", "", 0, false}, {"", "", "O.", "", 3, false},
    };
    for (const Case& c : cases) {
        core::State& s = core::state();
        s.stopflag = QString::fromLatin1(c.stop);
        s.abortflag = QString::fromLatin1(c.abort);
        s.promptclosed = QString::fromLatin1(c.prompt);
        s.fileerrflag = QString::fromLatin1(c.fileerr);
        EXPECT_EQ(core::isswitch(c.k), c.set)
            << "switch " << c.k << " stop=" << c.stop << " abort=" << c.abort << " prompt=" << c.prompt
            << " fileerr=" << c.fileerr;
    }
}

TEST_F(Switches, UnknownNumberIsReportedAndFalse) {
    // With abort set, a false answer below cannot simply come from empty flags.
    core::state().abortflag = QStringLiteral("O");
    for (int16_t k : {int16_t(5), int16_t(-1)}) {
        Box box(rt::messageSeam(), {{QStringLiteral("?????"), rt::btnOK}});
        EXPECT_FALSE(core::isswitch(k));
        EXPECT_EQ(box.requests().front().title, QStringLiteral("from testkit"));
        EXPECT_FALSE(box.requests().front().wantAnswer);
    }
}

using RunEnd = testsupport::StateTest;

TEST_F(RunEnd, FinmoduleClosesFilesCountsAndClearsTheChain) {
    model::reset();
    QTemporaryDir dir;
    core::state().cmdcount = 4;
    core::state().chainflag = QStringLiteral("o");
    rt::fileOpen(1, dir.filePath(QStringLiteral("a.txt")), rt::OpenMode::Output);
    rt::fileOpen(22, dir.filePath(QStringLiteral("b.txt")), rt::OpenMode::Output);
    core::finmodule();
    EXPECT_FALSE(rt::fileIsOpen(1));
    EXPECT_FALSE(rt::fileIsOpen(22));
    EXPECT_EQ(core::state().cmdcount, 5);
    EXPECT_TRUE(core::state().chainflag.isEmpty());
    // An abort mark here, or a count of 6 above, would mean that a close was refused and annulrun
    // ran inside finmodule.
    EXPECT_TRUE(core::state().abortflag.isEmpty());
}

TEST_F(RunEnd, AnnulrunAbandonsWithoutClosing) {
    model::reset();
    QTemporaryDir dir;
    core::state().chainflag = QStringLiteral("o");
    rt::fileOpen(2, dir.filePath(QStringLiteral("a.txt")), rt::OpenMode::Output);
    core::annulrun();
    EXPECT_TRUE(rt::fileIsOpen(2));
    EXPECT_EQ(core::state().cmdcount, 1);
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_EQ(core::state().chainflag, QStringLiteral("o"));
    EXPECT_TRUE(core::isswitch(1));
    // annulrun left file 2 open, so the test closes it itself while the temporary folder still
    // exists.
    rt::fileCloseAll();
}
