/*
 * Drives the question steps stepcurves, stepcolumns and stepcurvepoints with scripted console
 * replies and message-box answers, then checks the step each one returns and the state it leaves.
 * The steps share global state (number of curves, tables, graph size, file option, run mode), so a
 * test sets what its step reads before calling it, and later blocks of a test often build on what
 * earlier ones left. A WizardRun carries the results of one pass, such as the largest count. For
 * saved sets the curve file is also read back from a temporary directory.
 */
#include "zelmcurvano/acquisition/params.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace acquisition {
namespace {

using Console = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;
using Boxes = rt::Script<rt::MessageRequest, int16_t>;

class Params : public testsupport::StateTest {
  protected:
    QTemporaryDir dir;
    // The starting point is a new graph (run mode "N") typed and saved (option "S"), with the
    // curve file inside the temporary directory. Tests that need another mode override these two
    // values. The abort flag starts at "N" so that its change to "O" can be seen.
    Params() {
        model::reset();
        core::state().abortflag = "N";
        core::state().lang = "A";
        runmode() = "N";
        model::dataset().fileopt = "S";
        core::state().curfile2 = dir.filePath("2");
    }
    // The body of a destructor runs before the members are destroyed, so the files are closed
    // before dir removes its directory.
    ~Params() override { core::closefile(0); }
    // Scripts name a question by the first 20 characters of its message, so values the step adds
    // further on need not be spelled out.
    static QString m(int16_t n) { return core::msg(n).left(20); }
    static rt::ConsoleReply say(const char* t) { return rt::ConsoleReply::answer(QString::fromUtf8(t)); }
    static rt::ConsoleReply annul() { return rt::ConsoleReply::cancel(); }
    // Curve record c as the curve file holds it.
    core::CurveRec record(int16_t c) {
        // The file is closed first so that what the step wrote can be read through a separate
        // QFile. Records are counted from 1: record 3 starts after two record lengths, and the
        // file must hold at least three for it to be whole.
        core::closefile(0);
        QFile f(dir.filePath("2"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray all = f.readAll();
        EXPECT_GE(all.size(), c * core::curveRecLen);
        return core::CurveRec::decode(all.mid((c - 1) * core::curveRecLen, core::curveRecLen));
    }
};

// A count of 15 passes at once, while 16 needs message 126: answer 6 (Yes) keeps it, 7 (No) asks
// again. Zero, negative and too large counts bring notice 125; 40000 exceeds 16 bits and
// 99999999999 exceeds 32. Fractions and text are asked again without a notice.
TEST_F(Params, NumberOfCurves) {
    struct Case {
        std::vector<const char*> replies;
        std::vector<int16_t> boxes; // answers to message 126
        int notices;                // notices of message 125
        int16_t curves;
    } cases[] = {
        {{"15"}, {}, 0, 15},
        {{"16"}, {6}, 0, 16},
        {{"16", "2"}, {7}, 0, 2},
        {{"0", "", "-3", "", "1"}, {}, 2, 1},
        {{"2.5", "abc", "3"}, {}, 0, 3},
        {{"40000", "", "99999999999", "", "4"}, {}, 2, 4},
    };
    for (const Case& k : cases) {
        Console con(rt::consoleSeam());
        Boxes b(rt::messageSeam());
        for (int16_t x : k.boxes) b.expect(m(126), x);
        for (const char* r : k.replies) con.expect(QString(), say(r));
        WizardRun run;
        try {
            // An unexpected question is caught here so that the failure names its case and the
            // remaining cases still run.
            EXPECT_EQ(stepcurves(run), Step::Columns) << k.replies[0];
        } catch (const rt::UnexpectedQuestion& e) { ADD_FAILURE() << k.replies[0] << ": " << e.what(); }
        EXPECT_EQ(core::state().nbcourbes, k.curves) << k.replies[0];
        // Notices pass through the console like questions, which is why each takes an empty reply
        // in the script and can be counted among the texts asked.
        EXPECT_EQ(con.asked().filter(core::msg(125)).size(), k.notices) << k.replies[0];
        // One entry more than the count, because the tables run from 0 to n and curves are
        // numbered from 1.
        EXPECT_EQ(state().nbpoints.size(), size_t(k.curves) + 1) << "tables made for the count";
        EXPECT_EQ(curves::state().curvename.size(), size_t(k.curves) + 1);
    }
}

// Empty replies keep the current size. In the second case 19 and 81 columns, then 4 and 26 lines,
// each bring a notice, while 80 and 5 are taken. In the third, "x" and "2.5" are asked again
// without one. The margins are what remains of 80 by 25: 60 columns and 20 lines leave 20 and 5.
TEST_F(Params, ColumnsLinesAndTitle) {
    struct Case {
        int16_t cols, lines;
        std::vector<const char*> replies; // columns, lines, title, with the notices' empty replies
        int16_t outcols, outlines;
        int notices129, notices132;
    } cases[] = {
        {60, 20, {"", "", ""}, 60, 20, 0, 0},
        {0, 0, {"19", "", "81", "", "80", "4", "", "26", "", "5", "t"}, 80, 5, 2, 2},
        {70, 10, {"x", "2.5", "60", "25", "t"}, 60, 25, 0, 0},
    };
    for (const Case& k : cases) {
        state().nbcolonnes = k.cols, state().nblignes = k.lines;
        model::dataset().grtitle = "old";
        Console con(rt::consoleSeam());
        for (const char* r : k.replies) con.expect(QString(), say(r));
        WizardRun run;
        EXPECT_EQ(stepcolumns(run), Step::CurvePoints);
        EXPECT_EQ(state().nbcolonnes, k.outcols);
        EXPECT_EQ(state().nblignes, k.outlines);
        EXPECT_EQ(model::plotarea().margcols, 80 - k.outcols);
        EXPECT_EQ(model::plotarea().marglines, 25 - k.outlines);
        EXPECT_EQ(con.asked().filter(core::msg(129)).size(), k.notices129);
        EXPECT_EQ(con.asked().filter(core::msg(132)).size(), k.notices132);
        // The question ends with the value it offers, which is also its default answer. A stored 0
        // means no size yet, so 80 is offered instead.
        EXPECT_TRUE(con.asked()[0].endsWith(QString::number(k.cols ? k.cols : 80)))
            << con.asked()[0].toStdString();
        EXPECT_EQ(con.requests()[0].defanswer, QString::number(k.cols ? k.cols : 80));
        EXPECT_FALSE(con.requests()[0].needanswer);
    }
    EXPECT_EQ(model::dataset().grtitle, "t");
    // A long title is taken whole (the parameter record keeps 50 characters).
    const QString sixty(60, QLatin1Char('a'));
    {
        Console con(rt::consoleSeam(),
                    {{m(127), say("")}, {m(130), say("")}, {m(133), say(sixty.toLatin1())}});
        WizardRun run;
        stepcolumns(run);
        EXPECT_EQ(model::dataset().grtitle, sixty);
    }
    // "annul" at each of the three goes back to the data file, the title kept.
    for (int at = 0; at < 3; ++at) {
        Console con(rt::consoleSeam());
        // The empty replies accept the questions before the cancelled one: none for the columns,
        // one for the lines, two for the title.
        for (int i = 0; i < at; ++i) con.expect(QString(), say(""));
        con.expect(QString(), annul());
        WizardRun run;
        EXPECT_EQ(stepcolumns(run), Step::DataFile) << at;
        EXPECT_EQ(model::dataset().grtitle, sixty);
    }
}

TEST_F(Params, NewParametersAfterASetReadFromItsFile) {
    runmode() = "P";
    model::dataset().fileopt = "L";
    state().nbcolonnes = 60;
    state().nblignes = 20;
    WizardRun run;
    // With new parameters the number of curves is not asked again, and the columns step then leads
    // to Storage instead of the curve questions.
    EXPECT_EQ(stepcurves(run), Step::Columns);
    // The note precedes the first columns question only.
    Console con(rt::consoleSeam(),
                {{m(127), say("x")}, {m(127), say("")}, {m(130), say("")}, {m(133), say("")}});
    EXPECT_EQ(stepcolumns(run), Step::Storage);
    // The 20 columns are the margin left by the 60 columns set above, 80 - 60. The note quotes
    // both numbers.
    EXPECT_TRUE(con.asked()[0].startsWith("Comments may have been entered in a space of 20 columns\r\n"))
        << con.asked()[0].toStdString();
    // The note ends its line: the question does not run on after the number.
    EXPECT_TRUE(con.asked()[0].contains("above : 60\r\n" + core::getmsg(127, 1)))
        << con.asked()[0].toStdString();
    EXPECT_FALSE(con.asked()[1].contains("Comments"));
    // The same in French.
    core::state().lang = "F";
    Console fr(rt::consoleSeam(), {{m(127), say("")}, {m(130), say("")}, {m(133), say("")}});
    EXPECT_EQ(stepcolumns(run), Step::Storage);
    EXPECT_TRUE(fr.asked()[0].contains(QString::fromUtf8("supérieur à : 60\r\n") + core::getmsg(127, 1)))
        << fr.asked()[0].toStdString();
    core::state().lang = "A";
    // After a typed set no note.
    model::dataset().fileopt = "S";
    Console con2(rt::consoleSeam(), {{m(127), say("")}, {m(130), say("")}, {m(133), say("")}});
    EXPECT_EQ(stepcolumns(run), Step::Storage);
    EXPECT_TRUE(con2.asked()[0].startsWith(core::msg(127)));
}

// Three passes through the loop. The first ends when curve 3 is given 0 points, the second when
// curve 2's name is cancelled, and the third completes with 3, 4 and 2 points. The records and
// totals must come from the last pass alone: 9 points in all, and weights per point "O" although
// the first pass said no.
TEST_F(Params, CurveLoopOfASavedSet) {
    core::state().nbcourbes = 3;
    makecurvetables(3);
    state().nbcolonnes = 80;
    Console con(rt::consoleSeam(),
                {
                    {m(135), say("1")},     // too few
                    {m(136), say("")},      // its notice
                    {m(135), say("51")},    // confirmed No
                    {m(135), say("40000")}, // past a count
                    {m(135), say("3")},     {m(137), say("yes")},    {m(1124), say("no")},
                    {m(905), say("no")},    {m(138), say("first")},  {m(140), say("abc")},
                    {m(140), say("2.5")},   {m(135), say("4")},      {m(138), say("second")},
                    {m(140), say("1")},     {m(135), say("0")}, // back to curve 1
                    {m(135), say("3")},     {m(137), say("yes")},    {m(1124), say("yes")},
                    {m(905), say("no")},    {m(138), say("first")},  {m(140), say("2.5")},
                    {m(135), say("4")},     {m(138), annul()}, // back to curve 1 again
                    {m(135), say("3")},     {m(137), say("yes")},    {m(1124), say("yes")},
                    {m(905), say("no")},    {m(138), say("first")},  {m(140), say("2.5")},
                    {m(135), say("4")},     {m(138), say("second")}, {m(140), say("1")},
                    {m(135), say("2")},     {m(138), say("third")},  {m(140), say("0.5")},
                });
    // The one box belongs to the 51 points of curve 1, and 7 refuses them. The 40000 is simply
    // asked again, with neither box nor notice.
    Boxes b(rt::messageSeam(), {{m(1176), 7}});
    WizardRun run;
    EXPECT_EQ(stepcurvepoints(run), Step::Storage);
    // Entry 8 is the first name question, which quotes a limit of 26 for a graph of 80 columns.
    EXPECT_TRUE(con.asked()[8].contains("equal to : 26")) << con.asked()[8].toStdString();
    EXPECT_EQ(model::dataset().nbtotpts, 9);
    EXPECT_EQ(run.largestcount, 4);
    EXPECT_EQ(run.weightsperpoint, "O");
    EXPECT_EQ(output::state().weightopt, "O");
    const core::CurveRec r1 = record(1), r2 = record(2), r3 = record(3);
    EXPECT_EQ(r1.npoints, 3);
    // Names are stored padded with blanks to 40 characters, so the comparison pads too.
    EXPECT_EQ(r1.name, QString("first").leftJustified(40));
    EXPECT_EQ(r1.weight, 2.5f);
    // With weights per point, curve 1 has one weight for each of its 3 points.
    EXPECT_EQ(r1.nweights, 3);
    EXPECT_EQ(r2.npoints, 4);
    EXPECT_EQ(r3.name.trimmed(), "third");
    EXPECT_EQ(r3.weight, 0.5f);
    EXPECT_EQ(r3.colour, 0);
    EXPECT_TRUE(core::state().modtable[2]);
}

// "annul" at the points, the name or the weight of any curve starts the curve
// loop again at curve 1.
TEST_F(Params, AnnulInTheCurveLoopGoesBackToCurveOne) {
    const std::vector<std::pair<int16_t, const char*>> full = {
        {135, "3"}, {137, "yes"}, {1124, "no"}, {905, "no"}, {138, "a"}, {140, "1"}, // curve 1
        {135, "3"}, {138, "b"},   {140, "1"},                                        // curve 2
    };
    // Indexes into the list above: 4 and 5 are curve 1's name and weight, 6 to 8 curve 2's points,
    // name and weight. With 6, six answers are accepted, the seventh question is cancelled, and
    // the whole list is then replayed.
    for (size_t at : {size_t(4), size_t(5), size_t(6), size_t(7), size_t(8)}) {
        core::state().nbcourbes = 2;
        makecurvetables(2);
        Console con(rt::consoleSeam());
        for (size_t i = 0; i < at; ++i) con.expect(m(full[i].first), say(full[i].second));
        con.expect(m(full[at].first), annul());
        for (const auto& [n, r] : full) con.expect(m(n), say(r));
        // Asked because both curves have 3 points; sets whose counts differ do not get this
        // question.
        con.expect(m(1169), say("0"));
        WizardRun run;
        EXPECT_EQ(stepcurvepoints(run), Step::Storage) << at;
        // The question right after the cancelled one must ask for curve 1 again.
        EXPECT_TRUE(con.asked()[int(at) + 1].endsWith(":  1")) << con.asked()[int(at) + 1].toStdString();
        EXPECT_EQ(model::dataset().nbtotpts, 6) << "the abandoned pass is not counted";
        core::closefile(0);
    }
}

TEST_F(Params, TypedWithoutSavingAndTheNonNumericVariable) {
    {
        // "NS": no names, weights or records; "annul" at the weighting and
        // the non-numeric questions means no.
        model::dataset().fileopt = "NS";
        core::state().nbcourbes = 2;
        makecurvetables(2);
        Console con(rt::consoleSeam(),
                    {{m(135), say("5")}, {m(137), annul()}, {m(905), annul()}, {m(135), say("6")}});
        WizardRun run;
        EXPECT_EQ(stepcurvepoints(run), Step::Storage) << "no suggestion question for 5 and 6 points";
        EXPECT_EQ(output::state().weightopt, "N");
        EXPECT_EQ(run.weightsperpoint, "n");
        EXPECT_EQ(model::dataset().varnonum, "N");
        EXPECT_FALSE(QFile::exists(dir.filePath("2")));
    }
    {
        // "annul" at the weights per point goes back to the data file.
        Console con(rt::consoleSeam(), {{m(135), say("5")}, {m(137), say("yes")}, {m(1124), annul()}});
        WizardRun run;
        EXPECT_EQ(stepcurvepoints(run), Step::DataFile);
    }
    model::dataset().fileopt = "S";
    core::state().nbcourbes = 2;
    makecurvetables(2);
    struct Case {
        const char* second; // points of curve 2
        int16_t keep;       // answer to 907, 0 when not asked
        int16_t choice;     // answer to 908, 0 when not asked
        int32_t total, stored2;
        const char* varnonum;
    } cases[] = {
        {"12", 6, 0, 20, 10, "O"}, // Yes keeps curve 1's count
        {"12", 7, 5, 22, 12, "O"}, // No, Ignore: the typed count stays
        {"26", 7, 5, 36, 26, "n"}, // 26 points switch the option off, then 907
    };
    // Curve 1 has 10 points and a non-numeric axis: "z" is refused, "x" is stored as "X". A
    // different count for curve 2 raises message 907. Keeping curve 1's count turns 12 into 10,
    // total 20; ignoring the difference leaves 12, total 22.
    for (const Case& k : cases) {
        // Cleared so that the "O" of one case cannot pass for the result of the next.
        model::dataset().varnonum.clear();
        Console con(rt::consoleSeam(), {{m(135), say("10")},
                                        {m(137), say("no")},
                                        {m(905), say("yes")},
                                        {m(916), say("z")},
                                        {m(916), say("x")},
                                        {m(138), say("a")},
                                        {m(135), say(k.second)},
                                        {m(138), say("b")}});
        Boxes b(rt::messageSeam());
        if (QString(k.second) == "26") b.expect(m(906), 1);
        if (k.keep) b.expect(m(907), k.keep);
        if (k.choice) b.expect(m(908), k.choice);
        if (k.keep == 6) con.expect(m(1169), say("0")); // now both curves have 10 points
        WizardRun run;
        EXPECT_EQ(stepcurvepoints(run), Step::Storage) << k.second;
        EXPECT_EQ(model::dataset().axenonum, "X");
        EXPECT_EQ(model::dataset().nbtotpts, k.total) << k.second << k.keep;
        EXPECT_EQ(state().nbpoints[2], k.stored2);
        EXPECT_EQ(model::dataset().varnonum, k.varnonum);
        if (QString(k.varnonum) == "O") {
            EXPECT_EQ(model::dataset().nbptnonum, run.largestcount);
            EXPECT_EQ(state().libnonum.size(), size_t(run.largestcount) + 1);
            EXPECT_EQ(model::dataset().optvariation, "n");
        }
        // Without weighting no weight is asked, and the curve gets 1.
        EXPECT_EQ(model::dataset().curveweight[2], 1.0f);
    }
    {
        // Abort of message 908 ends the run.
        model::dataset().varnonum.clear();
        Console con(rt::consoleSeam(), {{m(135), say("10")},
                                        {m(137), say("no")},
                                        {m(905), say("yes")},
                                        {m(916), annul()},
                                        {m(138), say("a")},
                                        {m(135), say("12")},
                                        {m(138), say("b")}});
        Boxes b(rt::messageSeam(), {{m(907), 7}, {m(908), 3}});
        WizardRun run;
        // Taken before the step, since the abort is expected to raise it by exactly one.
        const int32_t count = core::state().cmdcount;
        EXPECT_EQ(stepcurvepoints(run), Step::End);
        // Cancelling the axis question selects "Y". The cases above left "X", so this value was
        // set by the present run.
        EXPECT_EQ(model::dataset().axenonum, "Y");
        EXPECT_EQ(core::state().abortflag, "O");
        EXPECT_EQ(core::state().cmdcount, count + 1);
    }
}

// None of these four cases asks anything. A set read from its file or held in memory goes on to
// Storage in a new graph, and mode "P" leads to the columns whatever the file option.
TEST_F(Params, WhereTheStepsGo) {
    struct Case {
        const char *fileopt, *runmode;
        Step next;
    } cases[] = {{"L", "N", Step::Storage},
                 {"M", "N", Step::Storage},
                 {"L", "P", Step::Columns},
                 {"S", "P", Step::Columns}};
    for (const Case& k : cases) {
        model::dataset().fileopt = k.fileopt, runmode() = k.runmode;
        Console con(rt::consoleSeam());
        WizardRun run;
        EXPECT_EQ(stepcurves(run), k.next) << k.fileopt << k.runmode;
    }
    model::dataset().fileopt = "S", runmode() = "N";
    {
        Console con(rt::consoleSeam(), {{m(124), annul()}});
        WizardRun run;
        EXPECT_EQ(stepcurves(run), Step::DataFile);
    }
    {
        // Closing the console differs from "annul": it ends the run instead of returning to the
        // data file.
        Console con(rt::consoleSeam(), {{m(124), rt::ConsoleReply::close()}});
        WizardRun run;
        core::state().nbcourbes = 4;
        EXPECT_EQ(stepcurves(run), Step::End);
        EXPECT_EQ(core::state().nbcourbes, 4) << "nothing changed on the abort";
    }
}

} // namespace
} // namespace acquisition
