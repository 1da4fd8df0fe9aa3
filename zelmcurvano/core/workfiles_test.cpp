/*
 * Runs the work files on disk in a temporary home and checks their names, their contents and the
 * marks left in the state. Each test starts from a table fresh from initarrays, opens or writes by
 * key, then reads the file back or looks at worktable and worknames.
 */
#include "zelmcurvano/core/workfiles.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/testsupport/testhome.h"

#include <QFile>
#include <QRegularExpression>

namespace core {
namespace {

class WorkFiles : public testsupport::TempHome {
  protected:
    void SetUp() override {
        TempHome::SetUp();
        maketemp(0);
        initarrays();
    }
    // Closes every numbered file before reading, so a test calls it after its last write. It
    // expects Latin-1 text with CR LF ends, which is why the statistics test reads its file by
    // itself.
    QStringList lines(const QString& file) {
        rt::fileCloseAll();
        QFile f(worktempdir() + '/' + file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        QStringList l = QString::fromLatin1(f.readAll()).split("\r\n");
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
    // Checks the shape only: 99/99/9999,99:99:99 would pass too.
    static bool isDateLine(const QString& l) {
        return QRegularExpression("^\\d\\d/\\d\\d/\\d{4},\\d\\d:\\d\\d:\\d\\d$").match(l).hasMatch();
    }
};

TEST_F(WorkFiles, EachKeyHasItsFileNumberAndName) {
    EXPECT_EQ(state().worktable[1][0], 15);
    EXPECT_EQ(state().worktable[1][14], 29);
    EXPECT_EQ(workfilename(0, "abc"), "controlabc.doc");
    EXPECT_EQ(workfilename(7, "../../x"), "curxyx.doc") << "a name never leads out of the work folder";
    EXPECT_EQ(workfilename(10, ""), "statistics.txt");
    EXPECT_EQ(workfilename(14, ""), "extenduser.doc");
    EXPECT_EQ(workfilename(15, ""), "");
}

TEST_F(WorkFiles, OpenWritesADateLineAndMarksTheKey) {
    opnfn(4, QString());
    EXPECT_EQ(state().worktable[2][4], 1);
    EXPECT_EQ(state().worknames[4], worktempdir() + "/gradu.doc");
    EXPECT_TRUE(rt::fileIsOpen(19));
    worktrace(4, QStringLiteral("graduation é"));
    // A later open of the run appends to the same file.
    opnfn(4, QString());
    QStringList l = lines("gradu.doc");
    // The first open's date, the traced text and the second open's date, which is appended because
    // worknames[4] was filled by the first open.
    ASSERT_EQ(l.size(), 3);
    EXPECT_TRUE(isDateLine(l[0])) << l[0].toStdString();
    EXPECT_EQ(l[1], QString::fromLatin1("graduation \xe9"));
    EXPECT_TRUE(isDateLine(l[2]));
}

TEST_F(WorkFiles, StatisticsAppendAfterASeparatorWhenTheFileExists) {
    opnfn(10, QString());
    worktrace(10, QStringLiteral("first run é"));
    // Another run: the names are forgotten, the file stays.
    rt::fileCloseAll();
    // initarrays does not clear the names, so this is done by hand; opnfn then builds the path
    // afresh and finds the file on disk.
    state().worknames = {};
    initarrays();
    opnfn(10, QString());
    // The report is for Linux readers: UTF-8 with LF ends.
    rt::fileCloseAll();
    QFile f(worktempdir() + QStringLiteral("/statistics.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_TRUE(bytes.contains("first run \xc3\xa9\n"));
    QStringList l = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    // A date and a text line from the first run, four lines of separator block, and the new date:
    // 2 + 4 + 1 = 7.
    ASSERT_EQ(l.size(), 7);
    EXPECT_TRUE(isDateLine(l[0]));
    EXPECT_EQ(l[1], QStringLiteral("first run é"));
    EXPECT_EQ(l[2], "");
    EXPECT_EQ(l[3], workseparator);
    EXPECT_EQ(l[4], workseparator);
    EXPECT_EQ(l[5], "");
    EXPECT_TRUE(isDateLine(l[6]));
    EXPECT_EQ(workseparator.size(), 64);
}

TEST_F(WorkFiles, TraceOpensTheFileWhenNeeded) {
    // With no opnfn before it the mark is 0, so worktrace opens the file itself and the date line
    // takes index 0.
    worktrace(9, QStringLiteral("line"));
    QStringList l = lines("davorarida.txt");
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1], "line");
}

TEST_F(WorkFiles, AFailedOpenLeavesTheKeyUnmarked) {
    // A folder stands where the file should be.
    QDir().mkpath(worktempdir() + "/curxyq.doc");
    opnfn(7, QStringLiteral("q")); // key 7 fails without a message
    // The removal before an open does not delete a folder, so the open fails and the lines
    // recording mark and name are not reached.
    EXPECT_EQ(state().worktable[2][7], 0);
    EXPECT_TRUE(state().worknames[7].isEmpty());
}

TEST_F(WorkFiles, AKeyOutsideTheTableIsTold) {
    rt::Script<rt::MessageRequest, int16_t> box(rt::messageSeam());
    box.expect(core::msg(98) + " from : opnfn", rt::btnOK);
    // Set beforehand so that the test can see opnfn clear it for an invalid key.
    state().fileerrflag = QStringLiteral("O");
    opnfn(15, QString());
    EXPECT_TRUE(state().fileerrflag.isEmpty());
}

} // namespace
} // namespace core
