/*
 * Runs the filter command from start to end on small .xy sets built in memory, then compares the
 * marks, parameter record, comment records and set file with values worked out by hand. A test
 * writes its set under the temporary home, installs the scripted answers for the file, prompt and
 * message boxes, and only then starts the command, which takes its answers from those scripts. The
 * results are read back from the set the command leaves open, so these checks have to come before
 * anything closes it. One plain test at the end of the scope cases calls the number check
 * directly, with no set at all.
 */
#include "zelmcurvano/acquisition/filters.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/filtermarks.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/commands.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/messages/consolewin.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/services/choosers.h"
#include "zelmcurvano/testsupport/testhome.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <cstring>
#include <gtest/gtest.h>

using namespace testsupport;
using MsgScript = rt::Script<rt::MessageRequest, int16_t>;
using FileScript = rt::Script<rt::FileRequest, rt::FileReply>;
using PromptScript = rt::Script<rt::PromptRequest, rt::PromptReply>;

namespace {

// Thirty characters are enough to recognise a message and stay inside its fixed part. Box 182, for
// instance, goes on with the axis typed and message 183, so its full text cannot serve as a key.
QString m(int n) {
    return core::msg(static_cast<int16_t>(n)).left(30);
}
rt::PromptReply say(const char* t) {
    return rt::PromptReply::answer(QString::fromLatin1(t));
}

// Two curves of five points: x 0..40 and 45, 50, 5, 38, 41; y 5..45 and
// 1, 2, 3, 4, 50. Comment records 22, 23 and 25 are free, 24 holds a note
// of the user.
XyLayout twocurves() {
    XyLayout l;
    XyCurve a, b;
    a.x = {0, 10, 20, 30, 40};
    a.y = {5, 15, 25, 35, 45};
    b.x = {45, 50, 5, 38, 41};
    b.y = {1, 2, 3, 4, 50};
    l.curves = {a, b};
    // Record 24 has to be tested first: it also meets k >= 22 and would otherwise come out empty,
    // and the tests that follow the user's note would have nothing to follow.
    for (int k = 1; k <= 25; ++k)
        l.comments.push_back(k == 24   ? QByteArray("my note")
                             : k >= 22 ? QByteArray()
                                       : "c" + QByteArray::number(k));
    return l;
}

// Byte offset (from 0) of point record k in the .xy file of n curves.
int pointoffset(int n, int k) {
    // Both n and k count from 1 upwards. With two curves the first point starts at 124 + 105 = 229
    // and the third at 289; the filter mark is 22 bytes further on. A k one past the last point
    // gives the end of the point section: pointoffset(2, 11) is 529.
    return 62 * n + 105 + 30 * (k - 1);
}

class FilterCommand : public testsupport::TempHome {
  protected:
    void SetUp() override {
        TempHome::SetUp();
        model::reset();
        core::setsectionmarks();
        core::state().tempdir = core::worktempdir();
        core::maketemp(0);
        messages::installWindowProvider();
        QDir().mkpath(path("sets"));
        zelm::installcommands();
        oldhook = acquisition::filteranomalyhook();
        acquisition::filteranomalyhook() = [] {};
    }
    void TearDown() override {
        acquisition::filteranomalyhook() = oldhook;
        // Cleared here as well as in the test that sets it, so that a test which ends early cannot
        // leave file writes failing for the next one.
        rt::writeFaultHook() = nullptr;
        TempHome::TearDown();
    }
    QString set(const QByteArray& bytes, const QString& name = QStringLiteral("mesures.xy")) {
        return writefile(path("sets"), name, bytes);
    }
    // Goes through the command table, as the program does, so the fixture has to call
    // installcommands first. The command's answers must already be scripted, since it runs to its
    // end inside this call.
    static void run() { mainwin::command(QStringLiteral("filter"))(QString()); }
    // The marks of the open set's points, as one text.
    static QByteArray marks() {
        // The text has one character per point record, in file order: for twocurves the first five
        // belong to the first curve and the last five to the second. A blank is the mark of a
        // point no filter has touched yet.
        const int n = core::state().nbptrecs;
        const QByteArray recs = core::getpoints(1, n);
        QByteArray out;
        for (int k = 0; k < n; ++k) out += recs.at(k * 30 + 22);
        return out;
    }
    static QByteArray companion(const QString& p) { return readbytes(p); }
    // Comment records are 82 bytes long and counted from 1, so record 25 starts at byte 1968. They
    // are read from the set's comment file on disk and not from memory.
    static QByteArray comment(int k) { return readbytes(core::state().curfile4).mid((k - 1) * 82, 82); }

    std::function<void()> oldhook;
};

// The parameter record the builder writes, with the filter fields set.
QByteArray expectedparam(const XyLayout& l, char filter, double anchor, float extent, char letter, char axis,
                         char chvarx, char chvary, int16_t lines = 12) {
    // Starts from the builder's own record and replaces the filter fields alone, so comparing the
    // whole result also shows that the command left the other bytes as they were.
    QByteArray p = paramrecord(l);
    p[7] = chvarx;
    p[8] = chvary;
    // A 16-bit value, low byte first: 12 is stored as 12, 0.
    p[23] = char(lines & 0xff);
    p[24] = char(lines >> 8);
    p[77] = filter;
    // The anchor takes bytes 78 to 85 and the extent 86 to 89. They are copied byte by byte
    // because these offsets are not aligned for a double or a float.
    std::memcpy(p.data() + 78, &anchor, 8);
    std::memcpy(p.data() + 86, &extent, 4);
    p[90] = letter;
    p[92] = axis;
    return p;
}

} // namespace

// The largest x is 50, so a scope of 10 lets x >= 40 pass. That is 40 in the first curve and 45,
// 50 and 41 in the second, while 5 and 38 fail. The point at exactly 40 shows that the bound
// itself passes.
TEST_F(FilterCommand, FreshFilterFromTheMaximumMarksAndDescribes) {
    const XyLayout l = twocurves();
    const QString xy = set(buildxy(l));
    FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(xy)}});
    PromptScript ask(rt::promptSeam(), {{m(172), say("x")}, {m(174), say("1")}, {m(176), say("10")}});
    MsgScript box(rt::messageSeam(), {{m(344), rt::btnOK}, {m(182), rt::btnYes}, {m(185), rt::btnOK}});
    const int32_t before = core::state().cmdcount;
    run();
    ASSERT_NE(core::state().abortflag, QStringLiteral("O"));
    EXPECT_EQ(core::state().cmdcount, before + 1);
    EXPECT_EQ(marks(), QByteArray("0000111001"));
    // The anchor is 50, the maximum the band was counted from. Yes in box 182 puts O in the x
    // field, and the y field keeps its n because the filter is on x.
    EXPECT_EQ(companion(core::state().curfile3), expectedparam(l, '1', 50, 10, 'a', 'X', 'O', 'n'));
    EXPECT_EQ(comment(25),
              commentrecord("filter : 1 ; axis : x ; from : max. value ; scope : 10", "cat25", false));
    EXPECT_EQ(comment(24), commentrecord("my note", "cat24", false));
    EXPECT_TRUE(core::state().modtable[3]);

    // Saved, the set carries the marks in its own file.
    core::savedataset();
    const QByteArray saved = readbytes(xy);
    QByteArray want = buildxy(l);
    const QByteArray expect = "0000111001";
    // The expected file is the builder's, patched in the two places the command may change ahead
    // of the comments: the mark byte of each point and the 101 bytes of the parameter record at
    // the start.
    for (int k = 1; k <= 10; ++k) want[pointoffset(2, k) + 22] = expect[k - 1];
    want.replace(0, 101, expectedparam(l, '1', 50, 10, 'a', 'X', 'O', 'n'));
    // The comparison stops at byte 529, the end of the tenth point; the comment records behind it
    // were checked above.
    EXPECT_EQ(saved.left(pointoffset(2, 11)), want.left(pointoffset(2, 11)));
    const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/../testout");
    QDir().mkpath(out);
    // QFile::copy does not overwrite an existing file, so the copy of an earlier run has to go
    // first or the expectation below would fail.
    QFile::remove(out + QStringLiteral("/filtered.xy"));
    EXPECT_TRUE(QFile::copy(xy, out + QStringLiteral("/filtered.xy")));
}

TEST_F(FilterCommand, MarksOfALongSetGoBackWholeAndInPlace) {
    // 70000 points: the changed records go back in several pieces; every
    // mark lands on its own record and no other byte of a record moves.
    XyLayout l;
    XyCurve c;
    // With 70000 points the loops of the command also take their progress path, which starts above
    // 10000. The x values are whole numbers small enough for a float to hold exactly, so the bound
    // falls between two points without rounding.
    for (int i = 0; i < 70000; ++i) c.x.push_back(i), c.y.push_back(i % 7);
    l.curves = {c};
    for (int k = 1; k <= 25; ++k) l.comments.push_back(k >= 22 ? QByteArray() : "c" + QByteArray::number(k));
    const QString xy = set(buildxy(l));
    FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(xy)}});
    PromptScript ask(rt::promptSeam(), {{m(172), say("x")}, {m(174), say("1")}, {m(176), say("1000")}});
    MsgScript box(rt::messageSeam(), {{m(344), rt::btnOK}, {m(182), rt::btnYes}, {m(185), rt::btnOK}});
    run();
    ASSERT_NE(core::state().abortflag, QStringLiteral("O"));
    const QByteArray recs = core::getpoints(1, 70000);
    const QByteArray orig = buildxy(l).mid(pointoffset(1, 1), 70000 * 30);
    // Differences are added up and checked once at the end; an expectation inside the loops would
    // be evaluated for some two million bytes.
    int wrong = 0, moved = 0;
    for (int k = 0; k < 70000; ++k) {
        // The maximum is 69999, so the band starts at 69999 - 1000 = 68999, and the last 1001
        // points pass.
        wrong += recs.at(k * 30 + 22) != (k >= 68999 ? '1' : '0');
        for (int b = 0; b < 30; ++b) moved += b != 22 && recs.at(k * 30 + b) != orig.at(k * 30 + b);
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(moved, 0);
}

// Marks add up over the filters: 1 for the first, 2 for the second and 4 for the third. A point
// that passes the first and third therefore ends with 5, and one that fails a later filter keeps
// the mark it had.
TEST_F(FilterCommand, SecondAndThirdFiltersKeepThePrevious) {
    const XyLayout l = twocurves();
    const QString xy = set(buildxy(l));
    {
        // Each run has its scripts in a block of its own, so that they are gone before those of
        // the next run are installed.
        FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(xy)}});
        PromptScript ask(rt::promptSeam(), {{m(172), say("x")}, {m(174), say("1")}, {m(176), say("10")}});
        MsgScript box(rt::messageSeam(), {{m(344), rt::btnOK}, {m(182), rt::btnNo}, {m(185), rt::btnOK}});
        run();
    }
    {
        // y from the minimum (1), scope 10: y <= 11 passes.
        PromptScript ask(rt::promptSeam(), {{m(172), say("y")}, {m(174), say("2.0")}, {m(176), say("10")}});
        MsgScript box(rt::messageSeam(), {{m(344), rt::btnOK},
                                          {m(755), rt::btnYes}, // the set in use
                                          {m(990), rt::btnYes},
                                          {m(182), rt::btnYes},
                                          {m(185), rt::btnOK}});
        run();
    }
    // The y values 5, 1, 2, 3 and 4 pass. The first, eighth and ninth points go from 0 to 2, the
    // sixth and seventh from 1 to 3, and the fifth and tenth keep their 1.
    EXPECT_EQ(marks(), QByteArray("2000133221"));
    EXPECT_EQ(comment(24),
              commentrecord("filter : 2 ; axis : y ; from : min. value ; scope : 10", "cat24", false));
    EXPECT_EQ(comment(23), commentrecord("my note", "cat24", false)); // moved whole, not lost
    {
        // y >= 35 around the reference 35: no position question.
        PromptScript ask(rt::promptSeam(),
                         {{m(172), say("Y")}, {m(174), say("3")}, {m(176), say(">=")}, {m(178), say("35")}});
        // Box 182 is missing from this script on purpose: the second run already put O in the y
        // field, and the command asks only while that field holds something else.
        MsgScript box(rt::messageSeam(),
                      {{m(344), rt::btnOK}, {m(755), rt::btnYes}, {m(990), rt::btnYes}, {m(185), rt::btnOK}});
        run();
    }
    // The y values 35, 45 and 50 pass, the bound included. The fourth point goes from 0 to 4, the
    // fifth and tenth from 1 to 5.
    EXPECT_EQ(marks(), QByteArray("2004533225"));
    // A comparison sign is stored in the extent field as a code, -239 for >=. Anchor 50 and letter
    // a are still those of the first filter, because only a filter on x counted from the maximum
    // writes them.
    EXPECT_EQ(companion(core::state().curfile3), expectedparam(l, '3', 50, -239, 'a', 'Y', 'n', 'O'));
    EXPECT_EQ(comment(25),
              commentrecord("filter : 1 ; axis : x ; from : max. value ; scope : 10", "cat25", false));
    // The description keeps the axis as it was typed, here Y and in the second filter y. The
    // user's note has moved down one record for each added description, from 24 to 23 and now to
    // 22.
    EXPECT_EQ(comment(23),
              commentrecord("filter : 3 ; axis : Y ; scope : >= ; spec. val. : 35", "cat24", false));
    EXPECT_EQ(comment(22), commentrecord("my note", "cat24", false));
}

// The reference is 20 in all cases. Scope 10 gives 10 to 30 when centred, 20 to 30 with + and 10
// to 20 with -, ends included; the description names the end at which the reference lies, so +
// reads bottom. The sign < is strict: 0, 10 and 5 pass and 20 does not.
TEST_F(FilterCommand, AroundAReferenceValue) {
    struct Case {
        const char* scope;
        // The question is skipped after a comparison sign, and also when reference plus scope does
        // not exceed the reference. Scopes 0 and -10 are such cases and are taken as -.
        const char* position; // "" when not asked
        const char* marks;
        const char* text;
    };
    const Case cases[] = {
        {"10", "*", "0111000000", " ; scope : 10 ; spec. val. : 20 : center"},
        {"10", "+", "0011000000", " ; scope : 10 ; spec. val. : 20 : bottom"},
        {"10", "-", "0110000000", " ; scope : 10 ; spec. val. : 20 : top"},
        {"0", "", "0010000000", " ; scope : 0 ; spec. val. : 20 : top"},
        {"-10", "", "0110000000", " ; scope : -10 ; spec. val. : 20 : top"}, // downwards, as "-"
        {"1e1", "*", "0111000000", " ; scope : 10 ; spec. val. : 20 : center"},
        {"<", "", "1100000100", " ; scope : < ; spec. val. : 20"},
    };
    for (const Case& c : cases) {
        const XyLayout l = twocurves();
        const QString xy =
            set(buildxy(l), QStringLiteral("ref%1.xy").arg(QChar(char16_t(u'a' + (&c - cases)))));
        // With no current set the command goes to the file dialog again; otherwise it would ask
        // whether to go on with the set in use, which these scripts do not answer.
        core::state().curfile.clear();
        FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(xy)}});
        PromptScript ask(rt::promptSeam());
        // The scope prompt is message 176 followed by 1081 on a new line. Looking for 1081 shows
        // that the advice on reference values is there when x is not a date.
        ask.expect(m(172), say("x"))
            .expect(m(174), say("3"))
            .expect(m(1081), say(c.scope))
            .expect(m(178), say("20"));
        if (*c.position) ask.expect(m(180), say(c.position));
        MsgScript box(rt::messageSeam(), {{m(344), rt::btnOK}, {m(182), rt::btnYes}, {m(185), rt::btnOK}});
        run();
        EXPECT_EQ(marks(), QByteArray(c.marks)) << c.scope << c.position;
        EXPECT_EQ(comment(25), commentrecord("filter : 1 ; axis : x" + QByteArray(c.text), "cat25", false));
        rt::fileCloseAll();
    }
}

TEST_F(FilterCommand, ThreeFiltersAnsweredNoWritesNothing) {
    QByteArray bytes = buildxy(twocurves());
    // Byte 77 is the filter field of the parameter record. A 3 there leads to question 993, and No
    // ends the command before a point is read or a prompt is shown.
    bytes[77] = '3';
    const QString xy = set(bytes);
    FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(xy)}});
    MsgScript box(rt::messageSeam(), {{m(344), rt::btnOK}, {m(993), rt::btnNo}});
    run();
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_TRUE(core::state().workcopy.isEmpty()); // no point written
    EXPECT_EQ(companion(core::state().curfile3), bytes.left(101));
    EXPECT_EQ(readbytes(xy), bytes);
}

TEST_F(FilterCommand, NoPointPassingKeepsTheHighestLevelAndSaysSo) {
    const XyLayout l = twocurves();
    QByteArray bytes = buildxy(l);
    bytes[77] = '1';
    // Only the third point carries a former mark. No x exceeds 1000, so the new filter changes
    // nothing, and the closing scan finds level 1 as the highest, which is stored in place of 2.
    for (int k = 1; k <= 10; ++k) bytes[pointoffset(2, k) + 22] = k == 3 ? '1' : '0';
    const QString xy = set(bytes);
    FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(xy)}});
    PromptScript ask(rt::promptSeam(),
                     {{m(172), say("x")}, {m(174), say("3")}, {m(176), say(">")}, {m(178), say("1000")}});
    MsgScript box(rt::messageSeam(),
                  {{m(344), rt::btnOK}, {m(990), rt::btnYes}, {m(182), rt::btnYes}, {m(187), rt::btnOK}});
    run();
    EXPECT_EQ(marks(), QByteArray("0010000000"));
    EXPECT_EQ(core::ParamRec::decode(companion(core::state().curfile3)).filter, QStringLiteral("1"));
    EXPECT_EQ(comment(24), commentrecord("my note", "cat24", false)); // no description written
}

TEST_F(FilterCommand, ParameterEditorMarkCountsAsOneEarlierFilter) {
    QByteArray bytes = buildxy(twocurves());
    bytes[77] = 'o';
    const QString xy = set(bytes);
    FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(xy)}});
    PromptScript ask(rt::promptSeam(), {{m(172), say("x")}, {m(174), say("1")}, {m(176), say("10")}});
    MsgScript box(rt::messageSeam(),
                  {{m(344), rt::btnOK}, {m(990), rt::btnYes}, {m(182), rt::btnYes}, {m(185), rt::btnOK}});
    run();
    // The set has blank marks although its parameter record announces a filter. A second filter
    // does not clear the points that fail, so they stay blank here, whereas a first filter would
    // have set them to 0.
    EXPECT_EQ(marks(), QByteArray("    222  2"));
    EXPECT_EQ(core::ParamRec::decode(companion(core::state().curfile3)).filter, QStringLiteral("2"));
    EXPECT_EQ(comment(24).mid(1, 10), QByteArray("filter : 2"));
}

TEST_F(FilterCommand, RefusedAnswersShowTheDataErrorBox) {
    const QString xy = set(buildxy(twocurves()));
    const QByteArray before = readbytes(xy);
    FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(xy)}});
    // Yes in the error box repeats the refused question alone, so axis and mode are not asked
    // again once accepted. No after the empty scope ends the command, which still counts as a run.
    PromptScript ask(rt::promptSeam(), {{m(172), say("z")},
                                        {m(172), say("x")},
                                        {m(174), say("abc")},
                                        {m(174), say("4")},
                                        {m(174), say("1")},
                                        {m(176), say("1e39")},
                                        {m(176), say("")}});
    MsgScript box(rt::messageSeam(), {{m(344), rt::btnOK},
                                      {m(9), rt::btnYes},
                                      {m(9), rt::btnYes},
                                      {m(9), rt::btnYes},
                                      {m(9), rt::btnYes},
                                      {m(9), rt::btnNo}});
    const int32_t count = core::state().cmdcount;
    run();
    const auto& r = box.requests();
    ASSERT_EQ(r.size(), 6u);
    // Styles 36 and 20 are the yes/no buttons, 4, plus the question icon 32 or the stop icon 16;
    // the second element decoded is the icon.
    const int16_t q = core::decodestyle(36)[1], stop = core::decodestyle(20)[1];
    EXPECT_EQ(r[1].style[1], q);    // not x or y
    EXPECT_EQ(r[2].style[1], q);    // no number
    EXPECT_EQ(r[3].style[1], stop); // mode 4
    EXPECT_EQ(r[4].style[1], stop); // exponent 39
    EXPECT_EQ(r[5].style[1], stop); // empty scope
    EXPECT_EQ(r[5].title, core::msg(118));
    EXPECT_EQ(core::state().cmdcount, count + 1);
    EXPECT_TRUE(core::state().workcopy.isEmpty());
    EXPECT_EQ(readbytes(xy), before);
}

TEST_F(FilterCommand, WriteFailureAfterTheMarkingPassPutsTheFormerMarksBack) {
    const XyLayout l = twocurves();
    const QString xy = set(buildxy(l));
    FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(xy)}});
    PromptScript ask(rt::promptSeam(), {{m(172), say("x")}, {m(174), say("1")}, {m(176), say("10")}});
    QStringList asked;
    auto old = rt::messageSeam().set([&](const rt::MessageRequest& r) -> int16_t {
        asked << r.text.left(30);
        // The fault starts while box 182 is being answered. By then the marked records have gone
        // to putpoints, but the description and the parameter record are still to be written, so
        // the failure falls between the two.
        if (r.text.startsWith(m(182))) rt::writeFaultHook() = [](qsizetype) { return ENOSPC; };
        return r.text.startsWith(m(182)) ? rt::btnYes : rt::btnOK;
    });
    run();
    // Both hooks are put back before the first ASSERT. An ASSERT leaves the test at once, and the
    // message handler would then refer to a list that no longer exists.
    rt::writeFaultHook() = nullptr;
    rt::messageSeam().set(old);
    // The four boxes are the introduction, question 182, the result in 185 and the error reported
    // by filterdialog.
    ASSERT_EQ(asked.size(), 4) << asked.join('|').toStdString();
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_EQ(marks(), QByteArray(10, ' '));
    EXPECT_EQ(companion(core::state().curfile3), paramrecord(l));
    // The record in memory has to go back along with the one on disk, or a later command would
    // still see the filter that was undone.
    EXPECT_EQ(core::state().parambuf.filter, QStringLiteral("n"));
    // The set opens again as it was, for the next module.
    core::state().abortflag.clear();
    core::state().curfile.clear();
    FileScript again(rt::fileSeam(), {{QString(), rt::FileReply::choose(xy)}});
    services::choosedataset();
    EXPECT_EQ(core::state().openresult, QStringLiteral("o"));
    EXPECT_EQ(marks(), QByteArray(10, ' '));
    EXPECT_EQ(readbytes(xy), buildxy(l));
}

TEST_F(FilterCommand, ShortPointSectionIsRefused) {
    QByteArray bytes = buildxy(twocurves());
    // Takes out the ninth and tenth point records, 60 bytes, while the curve records still
    // announce five points each. The command adds those up to 10 and refuses the set, since marks
    // would go to records that do not exist.
    bytes.remove(pointoffset(2, 9), 60); // the curve records say 10 points
    const QString xy = set(bytes);
    FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(xy)}});
    QStringList asked;
    auto old = rt::messageSeam().set([&](const rt::MessageRequest& r) -> int16_t {
        asked << r.text;
        return rt::btnYes; // go on wherever the file layer asks
    });
    run();
    rt::messageSeam().set(old);
    // The open's own question, then the command's refusal.
    ASSERT_GE(asked.size(), 2);
    EXPECT_TRUE(asked.last().startsWith(m(976)));
    EXPECT_TRUE(asked[asked.size() - 2].startsWith(m(976)));
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_TRUE(core::state().workcopy.isEmpty());
    EXPECT_EQ(readbytes(xy), bytes);
}

TEST(FilterScope, ScientificCheck) {
    struct Case {
        const char* in;
        bool ok;
        const char* out;
    };
    // An exponent must be whole and lie between -45 and 38, which rules out 1e39, 1e-46 and 1e2.5.
    // Blanks are dropped when there is an e, and a missing mantissa becomes 1, so e5 gives 1e5.
    const Case cases[] = {
        {"1e2", true, "1e2"}, {"1 e 2", true, "1e2"}, {"e5", true, "1e5"},    {"2.5E-3", true, "2.5E-3"},
        {"1e39", false, ""},  {"1e-46", false, ""},   {"1e2.5", false, ""},   {"abc", false, ""},
        {"xe2", false, ""},   {"12", true, "12"},     {"1e38", true, "1e38"},
    };
    MsgScript none(rt::messageSeam()); // message 1082 is not shown for these
    // The text comes back in the locale's decimal form.
    for (const QChar sep : {QLatin1Char('.'), QLatin1Char(',')}) {
        rt::setDecimalSepForTests(sep);
        for (const Case& c : cases) {
            QString t = QString::fromLatin1(c.in);
            EXPECT_EQ(acquisition::scicheck(t), c.ok) << c.in << " " << char(sep.unicode());
            // The text is compared only when accepted, because scicheck may have altered a refused
            // one before giving up. With a comma as separator, 2.5E-3 comes back as 2,5E-3.
            if (c.ok) { EXPECT_EQ(t, QString::fromLatin1(c.out).replace(QLatin1Char('.'), sep)) << c.in; }
        }
    }
    // The separator applies to the whole process and the loop ends on the comma, which must not
    // stay in force for later tests.
    rt::setDecimalSepForTests(QChar());
}

TEST_F(FilterCommand, ReadOnlySetIsRefused) {
    const XyLayout l = twocurves();
    const QString xy = set(buildxy(l));
    // The permissions change after the set is written and before the command opens it, as the
    // refusal depends on the state found at opening.
    QFile::setPermissions(xy, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(xy)}});
    MsgScript box(rt::messageSeam(), {{m(344), rt::btnOK}, {m(885), rt::btnOK}});
    run();
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_TRUE(core::state().workcopy.isEmpty());
    EXPECT_EQ(companion(core::state().curfile3), paramrecord(l));
    QFile::setPermissions(xy, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(readbytes(xy), buildxy(l));
}

// A scope on dates must be a whole number: 365.5 differs from its rounded value and is refused
// with the stop icon, then 365 is accepted. Counted from the smallest x, 0, it covers all ten
// points, the largest x being 50.
TEST_F(FilterCommand, DatedAbscissaeTakeWholeDays) {
    QByteArray bytes = buildxy(twocurves());
    bytes[10] = 'o'; // the abscissae are dates
    const QString xy = set(bytes);
    FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(xy)}});
    PromptScript ask(rt::promptSeam(),
                     {{m(172), say("x")}, {m(174), say("2")}, {m(176), say("365.5")}, {m(176), say("365")}});
    MsgScript box(rt::messageSeam(),
                  {{m(344), rt::btnOK}, {m(9), rt::btnYes}, {m(182), rt::btnNo}, {m(185), rt::btnOK}});
    run();
    // Request 2 is the first scope question, after axis and mode; the refused answer makes the
    // repeated one request 3.
    EXPECT_EQ(ask.requests()[2].defaultText, QStringLiteral("365"));
    EXPECT_FALSE(ask.requests()[2].prompt.contains(m(1081))); // no reference-value advice for dates
    EXPECT_EQ(box.requests()[1].style[1], core::decodestyle(20)[1]);
    EXPECT_EQ(marks(), QByteArray("1111111111")); // from the smallest date, 365 days
    EXPECT_EQ(core::ParamRec::decode(companion(core::state().curfile3)).filterextent, 365.0f);
}

// "fin" in the first progress window, while the points are read: the
// command ends there, the set is as it was, and the curve the reading
// stopped in keeps its length in memory.
TEST_F(FilterCommand, FinWhileThePointsAreReadEndsTheCommandWithTheCurvesWhole) {
    XyLayout l;
    XyCurve a, b;
    // More than 10000 points are needed for the progress window to appear at all; the second
    // curve, with two, is never reached.
    for (int k = 0; k < 20000; ++k) a.x.push_back(k), a.y.push_back(k % 7);
    b.x = {1, 2};
    b.y = {3, 4};
    l.curves = {a, b};
    const QByteArray bytes = buildxy(l);
    const QString xy = set(bytes);
    FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(xy)}});
    MsgScript box(rt::messageSeam(), {{m(344), rt::btnOK}});
    bool clicked = false;
    QTimer hand;
    // An interval of 0 fires whenever events are handled, so the click comes as soon as the
    // progress window and its button are visible. The flag limits it to one click.
    hand.setInterval(0);
    QObject::connect(&hand, &QTimer::timeout, [&] {
        auto* w = qobject_cast<messages::ConsoleWindow*>(messages::existingWindow(3));
        if (clicked || !w || !w->isVisible() || !w->Commande5->isVisible()) return;
        w->Commande5->click();
        clicked = true;
    });
    hand.start();
    run();
    hand.stop();
    ASSERT_TRUE(clicked);
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    const auto& pts = model::dataset().ptval;
    // Entry 0 is unused, as curves count from 1, so two curves make three entries. The first is
    // filled up to its full 20000 points although reading stopped early.
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_EQ(pts[1].size(), 20000u);
    EXPECT_EQ(readbytes(xy), bytes);
}
