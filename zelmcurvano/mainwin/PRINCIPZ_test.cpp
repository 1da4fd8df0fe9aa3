#include "zelmcurvano/mainwin/PRINCIPZ.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/settings.h"
#include "zelmcurvano/mainwin/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/testhome.h"

#include "runtime/paths.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <csignal>
#include <map>

namespace mainwin {

using namespace core;
namespace {

// Records every message box and answers with `reply` (OK by default).
struct Boxes {
    // Holds describe() texts, in which the box's title comes before its text, as in "information:
    // Before using this module". Tests can therefore check title and wording with one piece.
    QStringList seen;
    std::function<int16_t(const rt::MessageRequest&)> reply = [](const rt::MessageRequest&) {
        return int16_t(1);
    };
    // The handler that was in place before this object, handed back by set() and reinstalled by
    // the destructor.
    rt::Seam<rt::MessageRequest, int16_t>::Fn old;
    Boxes() {
        // The handler keeps a pointer to this object, so the object must stay where it is until
        // the destructor has taken the handler out.
        old = rt::messageSeam().set([this](const rt::MessageRequest& r) {
            seen << r.describe();
            return reply(r);
        });
    }
    ~Boxes() { rt::messageSeam().set(std::move(old)); }
    bool saw(const QString& piece) const {
        for (const QString& s : seen)
            if (s.contains(piece)) return true;
        return false;
    }
};

// The main window of the tests: each showing stores the next word; with
// none left it quits as the Quit button does.
struct MainWindow {
    QStringList words;
    // Counts the closing showing too: a test with two words that both return to the window ends
    // with 3.
    int shown = 0;
    MainWindow() {
        // The loop reads cmdword right after the showing, so storing a word here is all that is
        // needed to choose the next command.
        showmainwindowhook() = [this] {
            ++shown;
            core::state().cmdword = words.isEmpty() ? QStringLiteral("progend") : words.takeFirst();
        };
    }
    // Leaves the hook empty rather than restoring an earlier one, since the function refers to
    // this object.
    ~MainWindow() { showmainwindowhook() = nullptr; }
};

// The words of the program's table before "progend", in its order.
const QStringList& programwords() {
    // The order is part of the test: the first loop test feeds this list and expects the routines
    // to have run in exactly this sequence. "progend" is absent because ProgramWords adds it with
    // a routine that really ends the program.
    static const QStringList w = {"àpropos",
                                  "resolution",
                                  "reglage",
                                  "monaperçu",
                                  "assist",
                                  "progopen",
                                  "programme",
                                  "progajout",
                                  "progsoap",
                                  "progrealtime",
                                  "progcurrencies",
                                  "test",
                                  "dispmod_screen",
                                  "dispmod_printer",
                                  "dispscr_other",
                                  "dispptr_other",
                                  "détection",
                                  "progequa",
                                  "progcad",
                                  "tracbellows",
                                  "progplesk",
                                  "fusion",
                                  "progimport",
                                  "proglink",
                                  "progintero",
                                  "symxy",
                                  "suppression",
                                  "progentry",
                                  "proggrille",
                                  "regression",
                                  "regclass",
                                  "critere",
                                  "deseason",
                                  "filter",
                                  "paramfile",
                                  "traitement-mono",
                                  "traitement-multi",
                                  "pictur",
                                  "proggame",
                                  "fractales",
                                  "sauvegarder",
                                  "suites logistic 1",
                                  "suites logistic 2",
                                  "suites complex jo",
                                  "suites bernouilli",
                                  "suites complex ju",
                                  "suites chrono param",
                                  "dbmdl",
                                  "unlock"};
    return w;
}

// The loop's own table for these tests: the program's words without their
// routines, and the end of the program as "progend" runs it.
struct ProgramWords {
    // A copy, taken by the member initialiser before the constructor body replaces the table.
    std::vector<CommandRow> old = commandrows();
    ProgramWords() {
        std::vector<CommandRow> rows;
        // The empty routine makes dispatch answer with the "not built yet" message unless a test
        // sets a routine of its own.
        for (const QString& w : programwords()) rows.push_back({w, QStringLiteral("test"), {}});
        // The end routine gets the window supplied by the hook, or null when no hook is set. It
        // leaves "progdied" in cmdword, on which the loop returns.
        rows.push_back({QStringLiteral("progend"), QStringLiteral("core"),
                        [](const QString&) { quitall(mainwindowhook() ? mainwindowhook()() : nullptr); }});
        setcommands(rows);
    }
    ~ProgramWords() { setcommands(old); }
};

// Replaces the routines of some words for one test.
struct Commands {
    // The routines to put back, by word. The table must still contain these words when this object
    // is destroyed, so it has to go before ProgramWords.
    std::map<QString, CommandFn> saved;
    void set(const QString& w, CommandFn fn) {
        // Only the first replacement of a word saves the old routine; a second set() would
        // otherwise save the test's own function as the original.
        if (!saved.count(w)) saved[w] = command(w);
        setcommand(w, std::move(fn));
    }
    ~Commands() {
        for (auto& [w, fn] : saved) setcommand(w, fn);
    }
};

// Fixture for tests that call commandloop directly, with a temporary home and the test table in
// place.
class Loop : public testsupport::TempHome {
  protected:
    ProgramWords table_; // before the tests' own routines, gone after them
    void SetUp() override {
        TempHome::SetUp();
        // mainstart does this step itself; the loop tests bypass mainstart and so need it here,
        // after the temporary home exists.
        maketemp(0);
    }
};

TEST_F(Loop, EveryCommandWordReachesItsOwnRoutine) {
    const QStringList& words = programwords();
    Commands cmds;
    QStringList ran;
    // The word is captured by value so that each routine reports its own, while the list of runs
    // is shared by reference.
    for (const QString& w : words) cmds.set(w, [&ran, w](const QString&) { ran << w; });
    MainWindow main;
    main.words = words;
    // Words are compared exactly, so "Regression" does not reach the row "regression". Neither of
    // these two words has a row, and dispatch then runs nothing and shows no message.
    main.words << QStringLiteral("Regression") << QStringLiteral("nothing at all");
    commandloop();
    EXPECT_EQ(ran, words) << "each word once, and the wrong-case and unknown words run nothing";
    // One showing per listed word, two for the extra words and one that yields "progend": 49 + 2 +
    // 1 = 52.
    EXPECT_EQ(main.shown, words.size() + 3);
    // The loop returns on "progdied" before its own count, so the closing command adds nothing: 49
    // + 2 = 51.
    EXPECT_EQ(core::state().cmdcount, words.size() + 2) << "unknown words count as ended commands";
    EXPECT_EQ(core::state().cmdword, QStringLiteral("progdied"));
    EXPECT_EQ(core::state().stopflag, QStringLiteral("o")) << "progend ran the end-of-program routine";
}

TEST_F(Loop, ChainingRunsTheSameWordAgainWithoutTheMainWindowOrACount) {
    Commands cmds;
    int runs = 0, early = 0;
    cmds.set("symxy", [&](const QString&) {
        finmodule();
        // The flag is set after finmodule, which clears it. Runs 1 and 2 ask for another run; run
        // 3 leaves the flag clear and the loop goes back to the main window.
        if (++runs < 3) core::state().chainflag = QStringLiteral("o");
    });
    // Chaining before finmodule is undone by it.
    cmds.set("fusion", [&](const QString&) {
        ++early;
        core::state().chainflag = QStringLiteral("o");
        finmodule();
    });
    MainWindow main;
    main.words = {QStringLiteral("symxy"), QStringLiteral("fusion")};
    // Values left over from before, so that the checks at the end prove that chaining clears the
    // answer and the console position.
    messages::state().answer = QStringLiteral("old");
    messages::state().consoletop = 500;
    commandloop();
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(early, 1);
    // One showing for each of the two words and one to quit; the two chained runs of "symxy" add
    // none.
    EXPECT_EQ(main.shown, 3);
    // 3 finmodule counts + 1 loop count for symxy, 1 + 1 for fusion.
    EXPECT_EQ(core::state().cmdcount, 6);
    EXPECT_TRUE(messages::state().answer.isEmpty());
    EXPECT_EQ(messages::state().consoletop, 0);
}

// A set's file left open reaches no next command: back at the main window
// the loop closes every file; a chained command would find it at once, so
// the end of the command closes it, and a test program fails on it.
TEST_F(Loop, NoSetFileOneCommandLeftOpenReachesTheNext) {
    QStringList faults;
    // Reports are collected here instead of failing the test, because this test provokes one on
    // purpose.
    rt::setScriptFailureHook([&faults](const QString& text) { faults << text; });
    const QString tunings = QDir::temp().filePath(QStringLiteral("loop-left-open5"));
    Commands cmds;
    QList<bool> openatstart;
    int runs = 0;
    cmds.set("symxy", [&](const QString&) {
        // Recorded before the routine opens the file itself, so it tells what the preceding
        // command left behind.
        openatstart << rt::fileIsOpen(setfile_tunings);
        finmodule();
        rt::fileOpen(setfile_tunings, tunings, rt::OpenMode::Random, rt::Access::Default, rt::Share::Shared,
                     46);
        // Run 1 chains, so the end of the command must close the file. Run 2 does not, so the loop
        // closes it on the way to the main window. Both ways are covered by one routine.
        if (++runs < 2) core::state().chainflag = QStringLiteral("o");
    });
    cmds.set("fusion", [&](const QString&) { openatstart << rt::fileIsOpen(setfile_tunings); });
    MainWindow main;
    main.words = {QStringLiteral("symxy"), QStringLiteral("fusion")};
    commandloop();
    // From here on a report fails the running test again. This and the removal of the file come
    // before the checks, since a failed ASSERT leaves the function at once.
    rt::setScriptFailureHook([](const QString& text) { ADD_FAILURE() << text.toStdString(); });
    QFile::remove(tunings);
    // Three starts are recorded: "symxy", its chained run, then "fusion".
    EXPECT_EQ(openatstart, (QList<bool>{false, false, false}));
    // Only the chain reports it: the main window's way closes it as it should.
    ASSERT_EQ(faults.size(), 1) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults[0].contains(QStringLiteral("file number 5"))) << faults[0].toStdString();
    EXPECT_TRUE(faults[0].contains(QStringLiteral("symxy"))) << faults[0].toStdString();
}

TEST_F(Loop, LoopResetsTheSwitchesAndEndsOnProgdied) {
    Commands cmds;
    QStringList seen;
    cmds.set("regression", [&](const QString&) {
        // Joins the three switches in one text: "N||" means that abortflag is "N" and the other
        // two are empty.
        seen << core::state().abortflag + "|" + core::state().fileerrflag + "|" + core::state().runstatus;
        // The three values are cleared in two places: dispatch empties runstatus when it is
        // "echec" after a regression-type command, while cmdreset restores the other two before
        // the next showing.
        core::state().runstatus = QStringLiteral("echec");
        core::state().abortflag = QStringLiteral("O");
        core::state().fileerrflag = QStringLiteral("O");
    });
    cmds.set("critere", [&](const QString&) {
        seen << core::state().abortflag + "|" + core::state().fileerrflag + "|" + core::state().runstatus;
        // A routine may end the program by storing this word itself. The loop returns without
        // showing the window again, so the third word is never taken.
        core::state().cmdword = QStringLiteral("progdied");
    });
    MainWindow main;
    main.words = {QStringLiteral("regression"), QStringLiteral("critere"), QStringLiteral("never")};
    commandloop();
    EXPECT_EQ(seen, QStringList({"N||", "N||"}));
    EXPECT_EQ(main.shown, 2) << "progdied ends the loop";
}

TEST_F(Loop, TheGridsReadOnlyMarkSetsTheEditingTools) {
    Commands cmds;
    cmds.set("regression", [&](const QString&) {
        core::state().readonlyfile = 1;
        // The loop looks at this mark at the start of its next round, before the window is shown,
        // and calls rotoolbar when it is not empty.
        core::state().gridromark = QStringLiteral("o");
    });
    cmds.set("critere", [&](const QString&) { core::state().cmdword = QStringLiteral("progdied"); });
    MainWindow main;
    main.words = {QStringLiteral("regression"), QStringLiteral("critere")};
    // A value other than the expected 0, so that the check proves the tools were set during the
    // loop.
    mainwin::state().edittoolson = -1;
    commandloop();
    EXPECT_EQ(mainwin::state().edittoolson, 0) << "the tools follow the read-only file";
    EXPECT_TRUE(core::state().gridromark.isEmpty());
}

TEST_F(Loop, ImportWithASetInUseIsRefusedAndNotBuiltWordsSaySo) {
    Commands cmds;
    int imports = 0;
    cmds.set("progimport", [&](const QString&) { ++imports; });
    // An empty routine keeps the row in the table but sends dispatch to the "not built yet"
    // message.
    cmds.set("progequa", {});
    Boxes boxes;
    // A non-empty curfile alone makes dispatch refuse the import; the file need not exist.
    core::state().curfile = path("set.xy");
    core::state().lang = QStringLiteral("A");
    MainWindow main;
    main.words = {QStringLiteral("progimport"), QStringLiteral("progequa")};
    commandloop();
    EXPECT_EQ(imports, 0);
    EXPECT_TRUE(boxes.saw("information: Before using this module")) << boxes.seen.join('\n').toStdString();
    EXPECT_TRUE(boxes.saw("progequa: not built yet"));
    // The refusal adds 1 inside dispatch and skips the loop's count, "progequa" adds 1 in the
    // loop, and the quit adds none.
    EXPECT_EQ(core::state().cmdcount, 2) << "the refusal counts once, without the loop's own count";

    core::state().lang = QStringLiteral("F");
    services::notbuilt(QStringLiteral("dbmdl"));
    EXPECT_TRUE(boxes.saw("dbmdl: pas encore réalisé"));
}

TEST(CommandLine, PathsWithAndWithoutQuotesInAnyCase) {
    struct Case {
        QStringList args;
        QString path, title, name;
    } cases[] = {
        {{"zelmcurvano", "C:\\my data\\a.xy"}, "C:\\my data\\a.xy", "a.xy", "a"},
        {{"zelmcurvano", "\"C:\\my data\\a.xy\""}, "C:\\my data\\a.xy", "a.xy", "a"},
        {{"zelmcurvano", "/home/u/my", "data/B.XY"}, "/home/u/my data/B.XY", "B.XY", "B"},
        {{"zelmcurvano", "plain.Xy"}, "plain.Xy", "plain.Xy", "plain"},
        {{"zelmcurvano", "/home/u/notes.txt"}, "", "", ""},
        {{"zelmcurvano"}, "", "", ""},
    };
    for (const Case& c : cases) {
        const model::Guard keep;
        // The arguments are joined with single spaces before the test for ".xy", which is how an
        // unquoted path split at its space becomes whole again: "/home/u/my" and "data/B.XY" give
        // "/home/u/my data/B.XY".
        const QString p = cmdlinepath(commandlinetext(c.args));
        EXPECT_EQ(p, c.path) << c.args.join(' ').toStdString();
        // Without a data-set path the start does not call setcmdpath, so there are no names to
        // check.
        if (p.isEmpty()) continue;
        setcmdpath(p);
        EXPECT_EQ(core::state().titlefile, c.title);
        // The name follows the last slash or backslash, and its last three characters are dropped:
        // "plain.Xy" has 8 characters and leaves the first 5, "plain".
        EXPECT_EQ(core::state().curfilename, c.name);
        EXPECT_EQ(core::state().curfile, c.path);
        // curfolder receives the full path including the file name, just as curfile does.
        EXPECT_EQ(core::state().curfolder, c.path);
    }
}

// Fixture for tests of mainstart: the choice window and the two routines that the start can call
// with a path are replaced by recorders.
class Startup : public Loop {
  protected:
    void SetUp() override {
        Loop::SetUp();
        choice = choicewindowhook();
        choicewindowhook() = [this](int16_t lang) {
            choices << lang;
            return choiceanswer;
        };
        cmds.set("proggrille", [this](const QString& p) { grid << p; });
        cmds.set("progentry", [this](const QString& p) { entry << p; });
    }
    void TearDown() override {
        // The replacement refers to this fixture, so the former hook must be back before the
        // fixture is destroyed.
        choicewindowhook() = choice;
        // An empty list removes a test's folders and brings back the program's own.
        setinstallfolders({});
        Loop::TearDown();
    }
    QString writeset(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
    // Searches the values rather than a named key and returns the first language word found, or an
    // empty text when none is stored.
    QString storedlanguage() {
        QSettings ini(path(".config/Quorvane.ini"), QSettings::IniFormat);
        for (const QString& k : ini.allKeys())
            if (ini.value(k).toString() == QLatin1String("fra") ||
                ini.value(k).toString() == QLatin1String("eng"))
                return ini.value(k).toString();
        return {};
    }
    std::function<int16_t(int16_t)> choice;
    QList<int16_t> choices;
    // -1 stands for a closed window, after which the start ends the program; tests that want to go
    // on set another answer.
    int16_t choiceanswer = -1;
    QStringList grid, entry;
    Commands cmds;
    Boxes boxes;
    MainWindow main;
};

TEST_F(Startup, FirstRunIsFrenchMakesTheFoldersAndEndsThroughQuit) {
    EXPECT_EQ(mainstart({"zelmcurvano"}), 0);
    EXPECT_EQ(core::state().lang, QStringLiteral("F"));
    EXPECT_TRUE(QFileInfo(worktempdir()).isDir());
    EXPECT_EQ(core::state().tempdir, worktempdir());
    EXPECT_EQ(core::state().sharemode, -1);
    EXPECT_EQ(mainwin::state().lockmode, 3);
    EXPECT_EQ(core::state().noprndlg, QStringLiteral("N"));
    EXPECT_EQ(core::state().fontname, QStringLiteral("Arial")) << "from the stored default Arial-9-normal";
    // In "Arial-9-normal" the dashes are at positions 5 and 7, so the size is the one character
    // between them, "9".
    EXPECT_EQ(core::state().fontsize, 9.0f);
    EXPECT_EQ(core::state().worktable[1][14], 29);
    EXPECT_EQ(main.shown, 1);
    // The choice window belongs to a data set on the command line, and none was given.
    EXPECT_TRUE(choices.isEmpty());
    EXPECT_EQ(core::state().cmdword, QStringLiteral("progdied"));
    EXPECT_EQ(storedlanguage(), QStringLiteral("fra")) << "the end of the program stored the language";
}

// Starts the program with a speed loop that counts this many iterations:
// the loop runs once and gives slowpc. A loop asked to stop below 500
// would call every machine slow.
int16_t slowflagfor(int32_t count) {
    const auto keep = services::speedloophook();
    int calls = 0;
    services::speedloophook() = [&calls, count](int32_t enough) {
        ++calls;
        EXPECT_GE(enough, 500);
        // Behaves like a loop that stops as soon as it has counted enough: a machine capable of
        // more still returns just the limit.
        return std::min(count, enough);
    };
    // Starts from the opposite of the expected result, so that the flag must have been written by
    // the start: for 499 it begins at 0 and has to become 1.
    core::state().slowpc = count < 500 ? 0 : 1;
    mainstart({"zelmcurvano"});
    services::speedloophook() = keep;
    EXPECT_EQ(calls, 1) << count;
    return core::state().slowpc;
}

TEST_F(Startup, AMachineUnderFiveHundredIterationsIsSlow) {
    EXPECT_EQ(slowflagfor(499), 1);
}

TEST_F(Startup, AMachineOfFiveHundredIterationsIsNotSlow) {
    // The smallest count that is not slow, since the comparison is "below 500"; 499 in the test
    // before is the other side of the limit.
    EXPECT_EQ(slowflagfor(500), 0);
}

TEST_F(Startup, AGridFileGoesToTheGridWithoutTheChoiceWindow) {
    // Only the first five bytes decide: "88888" marks a grid file, whatever follows.
    const QString set = writeset("grid.xy", QByteArray("88888rest of the parameter record"));
    mainstart({"zelmcurvano", set});
    EXPECT_EQ(grid, QStringList{set});
    EXPECT_TRUE(choices.isEmpty());
    EXPECT_EQ(main.shown, 1) << "then the loop";
    EXPECT_EQ(core::state().titlefile, QStringLiteral("grid.xy"));
}

TEST_F(Startup, OtherFilesGoToTheChoiceWindow) {
    const QString set = writeset("plot.xy", QByteArray("00000rest"));
    choiceanswer = 1;
    // The quotes travel inside the argument and are dropped by the start, so the routine must
    // receive the bare path.
    mainstart({"zelmcurvano", "\"" + set + "\""});
    EXPECT_EQ(choices, QList<int16_t>{70}) << "the language code of F";
    EXPECT_EQ(entry, QStringList{set});
    EXPECT_EQ(main.shown, 1);
}

TEST_F(Startup, ClosingTheChoiceWindowEndsWithoutTheMainWindowAndLeavesTheFile) {
    const QByteArray bytes("00000rest of it");
    const QString set = writeset("keep.xy", bytes);
    choiceanswer = -1;
    mainstart({"zelmcurvano", set});
    EXPECT_EQ(main.shown, 0);
    EXPECT_EQ(core::state().stopflag, QStringLiteral("o"));
    // The set was opened for reading only, and its names are cleared before the end routine runs,
    // so that nothing is put back into it.
    EXPECT_EQ(rt::readFile(set), bytes);
}

TEST_F(Startup, BadCommandLineFiles) {
    // A missing file: the file layer's message; Cancel ends the program
    // through its end routine, and no file is made.
    {
        // The start runs several times within this one test and each run changes the shared state,
        // so every block has its own guard.
        const model::Guard keep;
        boxes.seen.clear();
        // A decision to retry would make the start test the path again, and ask again for as long
        // as the file is missing. This answer stays in force for the later blocks too.
        boxes.reply = [](const rt::MessageRequest&) { return int16_t(rt::btnCancel); };
        const QString missing = path("missing.xy");
        mainstart({"zelmcurvano", missing});
        EXPECT_TRUE(boxes.saw("That path doesn't exist : " + missing)) << boxes.seen.join('\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(missing));
        EXPECT_EQ(core::state().stopflag, QStringLiteral("o"));
        EXPECT_EQ(core::state().cmdword, QStringLiteral("progdied"));
        EXPECT_EQ(main.shown, 0);
    }
    // A folder is no file: a message that says so in the user's language,
    // under a title, then the end as for a missing set.
    for (const char* lang : {"F", "A"}) {
        const model::Guard keep;
        boxes.seen.clear();
        QDir().mkpath(path("folder.xy"));
        // The start reads the language from the settings.
        core::writetextkey(core::keyLanguage, QLatin1String(*lang == 'F' ? "fra" : "eng"));
        mainstart({"zelmcurvano", path("folder.xy")});
        const QString told = *lang == 'F'
                                 ? QStringLiteral("message d'erreur: Ce chemin est un dossier et non un "
                                                  "ensemble de données : ")
                                 : QStringLiteral("error message: This path is a folder, not a data set : ");
        EXPECT_TRUE(boxes.saw(told + path("folder.xy"))) << boxes.seen.join('\n').toStdString();
        // A folder passes the existence test, so it has to be recognised before that test and
        // before the opening, where it has no message of its own.
        EXPECT_FALSE(boxes.saw("Unknown Error"));
        EXPECT_EQ(main.shown, 0);
        EXPECT_EQ(core::state().stopflag, QStringLiteral("o"));
        EXPECT_EQ(core::state().cmdword, QStringLiteral("progdied"));
        EXPECT_TRUE(choices.isEmpty());
        EXPECT_TRUE(QFileInfo(path("folder.xy")).isDir());
    }
    // An empty file is no grid file: the choice window, and nothing written.
    {
        const model::Guard keep;
        const QString empty = writeset("empty.xy", QByteArray());
        mainstart({"zelmcurvano", empty});
        // No "88888" can be read from an empty file, so the choice window is asked; it answers -1
        // and the program ends there.
        EXPECT_EQ(choices.size(), 1);
        EXPECT_EQ(QFileInfo(empty).size(), 0);
    }
    // A file that is not a data set by name is not opened at all.
    {
        const model::Guard keep;
        // Drops the entry of the empty-file block, so that the list shows only what this start
        // adds.
        choices.clear();
        // The content is that of a grid file on purpose: the name lacks ".xy", so the content is
        // never looked at and the program starts as without a file.
        const QString txt = writeset("notes.txt", QByteArray("88888"));
        mainstart({"zelmcurvano", txt});
        EXPECT_TRUE(choices.isEmpty());
        EXPECT_TRUE(grid.isEmpty());
        EXPECT_TRUE(core::state().curfile.isEmpty());
        // The count runs over the whole test, so 1 also confirms that the earlier blocks never
        // showed the window.
        EXPECT_EQ(main.shown, 1);
    }
}

TEST_F(Startup, TheInstallationTestNamesEachMissingFile) {
    QTemporaryDir none, onlylib, both;
    auto touch = [](const QString& p) {
        // Opening for writing creates an empty file, which is enough because the installation test
        // only asks whether the name exists.
        QFile f(p);
        f.open(QIODevice::WriteOnly);
    };
    touch(onlylib.path() + "/libdorvik6.so");
    touch(both.path() + "/libdorvik6.so");
    touch(both.path() + "/libpivrelaa.so");
    struct Case {
        QString folder;
        int count;
        bool dorvikmsg, pivmsg;
    } cases[] = {
        {none.path(), 3, true, true}, {onlylib.path(), 1, false, true}, {both.path(), 0, false, false}};
    for (const Case& c : cases) {
        boxes.seen.clear();
        setinstallfolders({c.folder});
        // A missing libdorvik6.so sets the count to 2 and a missing libpivrelaa.so adds 1: 3 for
        // the empty folder, 1 when only the second is absent.
        EXPECT_EQ(checkinstall(), c.count) << c.folder.toStdString();
        EXPECT_EQ(boxes.saw("doit être présent"), c.dorvikmsg);
        EXPECT_EQ(boxes.saw("ne contient pas le fichier 'libpivrelaa.so'"), c.pivmsg);
    }
    // A failing test ends the program before any window.
    setinstallfolders({none.path()});
    // Any count above 0 makes the start call the end routine, and the stop switch then skips the
    // remaining steps and the loop.
    mainstart({"zelmcurvano"});
    EXPECT_EQ(main.shown, 0);
    EXPECT_EQ(core::state().stopflag, QStringLiteral("o"));
}

TEST_F(Startup, FontAndYesNoSettings) {
    struct Case {
        QString stored, name;
        float size;
    } cases[] = {{"Courier-10-bold", "Courier", 10},
                 {"Times-13-normal", "", 0},
                 {"Arial-12", "Arial", 12},
                 {"NoDash", "", 0},
                 {"Arial-x-normal", "", 0},
                 {"Arial-9.5-italic", "Arial", 9.5f},
                 {"Arial-7.5-normal", "", 0},
                 // single precision brings it onto the upper bound
                 {"Arial-12.0000001-normal", "Arial", 12}};
    for (const Case& c : cases) {
        writetextkey(keyFont, c.stored);
        // Name and size are cleared before the stored text is read, so a refused entry gives ""
        // and 0 even right after an accepted one. "Arial-12" has a single dash, so everything
        // behind it is the size; "Times-13-normal" exceeds the upper limit of 12.
        defaultfont();
        EXPECT_EQ(core::state().fontname, c.name) << c.stored.toStdString();
        EXPECT_EQ(core::state().fontsize, c.size) << c.stored.toStdString();
        EXPECT_EQ(core::state().fontdefname, QStringLiteral("arial"));
    }
    writenumkey(keyCompression, 0);
    // Any number other than 0 means yes, not just 1.
    writenumkey(keyStdColours, 3);
    writenumkey(keyBitmaps8, 0);
    writetextkey(keyImageExt, QStringLiteral("jpeg"));
    yesnosettings();
    EXPECT_EQ(core::state().optcompress, QStringLiteral("n"));
    EXPECT_EQ(core::state().optstdcolors, QStringLiteral("o"));
    EXPECT_EQ(core::state().opt8bit, QStringLiteral("o")) << "key 5 is stored inverted";
    // At most three characters are kept, so "jpeg" is cut to "jpe".
    EXPECT_EQ(core::state().imgextset, QStringLiteral("jpe"));
}

// Needs only the temporary home: the program runs in a process of its own, out of reach of the
// hooks and the table.
class Program : public testsupport::TempHome {};

TEST_F(Program, StartsOffscreenAndEndsThroughItsEndRoutineOnRequest) {
    const QString exe = rt::programDir() + "/zelmcurvano";
    if (!QFileInfo::exists(exe)) GTEST_SKIP() << "the program is not built";
    QProcess p;
    // Begins with a copy of the test's environment, because the set handed to the child replaces
    // what it would inherit instead of adding to it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // The program writes this file when its main window is first shown: the
    // request must come after that, however slowly the program starts.
    const QString status = path("status");
    env.insert("ZELM_STATUS_FILE", status);
    p.setProcessEnvironment(env);
    p.start(exe, {});
    ASSERT_TRUE(p.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    // waitForFinished(200) also serves as the pause between two looks at the file. A program that
    // ends early fails the test at once, and the limit of 120 seconds keeps a silent one from
    // blocking it.
    while (QFileInfo(status).size() == 0 && waited.elapsed() < 120000)
        ASSERT_FALSE(p.waitForFinished(200)) << "it waits at its main window";
    ASSERT_GT(QFileInfo(status).size(), 0) << "no main window";
    EXPECT_FALSE(p.waitForFinished(500)) << "it waits at its main window";
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(10000));
    // A process killed by the signal's default action would be reported as a crash, so a normal
    // exit shows that the request was handled by the program itself.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    // The end of the program stored the first run's language.
    QSettings ini(path(".config/Quorvane.ini"), QSettings::IniFormat);
    QStringList values;
    for (const QString& k : ini.allKeys()) values << ini.value(k).toString();
    EXPECT_TRUE(values.contains("fra")) << values.join(',').toStdString();
    EXPECT_TRUE(QFileInfo(path(".cache/zelmcurvano/temp")).isDir());
}

} // namespace
} // namespace mainwin
