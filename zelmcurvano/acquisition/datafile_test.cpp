/*
 * Drives the wizard's data-file step through scripted replies at the console, file-dialog and
 * message-box seams, then checks the returned Step and the shared state it leaves behind. The
 * fixture builds small data files and opens them, and the tests queue the replies in the order the
 * step will ask for them before calling stepdatafile. They cover the answers to the question, a
 * new set replacing an open one, cancelled save dialogs and an empty file. Since the state is
 * shared by the whole process, a set left open by one run has to be closed and released before the
 * next.
 */
#include "zelmcurvano/acquisition/datafile.h"

#include "runtime/seams.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/acquisition/wizarddriver.h"
#include "zelmcurvano/commands.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/testsupport/datasetfixture.h"

#include <QDir>
#include <QFile>

namespace acquisition {
namespace {

using Console = rt::Script<rt::ConsoleRequest, rt::ConsoleReply>;
using Files = rt::Script<rt::FileRequest, rt::FileReply>;
using testsupport::MsgScript;

class DataFile : public testsupport::DataSetTest {
  protected:
    // The base fixture goes first, then the values the step reads. The language matters here,
    // because ask() turns R into L only outside French.
    void SetUp() override {
        DataSetTest::SetUp();
        core::state().modid = "entry";
        core::state().lang = "A";
        // The work folder, as the start makes it.
        core::state().tempdir = core::worktempdir();
        QDir().mkpath(core::state().tempdir);
        messages::installWindowProvider();
    }
    // The set is closed and released while the base fixture is still up, so its working files are
    // let go before that teardown runs.
    void TearDown() override {
        core::closefile(0);
        core::releaseset();
        DataSetTest::TearDown();
    }
    QString makeset(const char* name, bool weights = false) {
        return write(name, testsupport::buildxy(testsupport::makelayout(1, 3, weights)));
    }
    // Opens a set as the starting point of a test. A failed ASSERT leaves this helper only, and
    // the calling test carries on.
    void openset(const QString& file) {
        choose(file);
        core::openregroup();
        ASSERT_EQ(core::state().openresult, "o");
    }
    // A file that cannot be opened reads as an empty array, so callers check the size or the
    // content before relying on it.
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static rt::ConsoleReply say(const char* t) { return rt::ConsoleReply::answer(QString::fromUtf8(t)); }
};

// Each row gives the language, the typed answers and the replies to message 116. An empty answer
// becomes L, as no fractal image is held here. In French "r" stays R and is refused: No to the box
// asks again, and "l" then opens the set. Any refused answer followed by Yes goes to Curves with
// "NS".
TEST_F(DataFile, AnswersToTheQuestion) {
    const QString set = makeset("ventes.xy");
    struct Case {
        const char* lang;
        std::vector<const char*> answers;
        std::vector<int16_t> boxes116; // answers to message 116
        Step next;
        const char* fileopt;
    } cases[] = {
        {"A", {""}, {}, Step::Open, "L"},
        {"A", {"r"}, {}, Step::Open, "L"},
        {"U", {"R"}, {}, Step::Open, "L"},
        {"A", {"l"}, {}, Step::Open, "L"},
        {"F", {"r", "l"}, {rt::btnNo}, Step::Open, "L"},
        {"A", {"m", "annul"}, {rt::btnNo, rt::btnYes}, Step::Curves, "NS"},
        {"F", {"ANNUL"}, {rt::btnYes}, Step::Curves, "NS"},
        {"A", {"Annul"}, {rt::btnYes}, Step::Curves, "NS"},
        {"A", {"x"}, {rt::btnYes}, Step::Curves, "NS"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.lang) + " " + k.answers[0]);
        core::state().lang = k.lang;
        core::state().abortflag = "N";
        Console con(rt::consoleSeam());
        for (const char* a : k.answers) con.expect(core::msg(779), say(a));
        MsgScript b(rt::messageSeam());
        for (int16_t a : k.boxes116) b.expect(msgtext(116), a);
        Files f(rt::fileSeam());
        // Only the rows that end in Open reach the chooser, so only they queue a file.
        if (k.next == Step::Open) f.expect(QString(), rt::FileReply::choose(set));
        WizardRun run;
        EXPECT_EQ(stepdatafile(run), k.next);
        EXPECT_EQ(model::dataset().fileopt, k.fileopt);
        EXPECT_TRUE(con.asked()[0].contains(core::msg(344)));
        // The question names the answers it takes, not a file name.
        EXPECT_TRUE(con.asked()[0].contains(*k.lang == 'F' ? QStringLiteral("('s', 'l')")
                                                           : QStringLiteral("('s', 'r')")))
            << con.asked()[0].toStdString();
        if (k.next == Step::Open) {
            EXPECT_EQ(core::state().curfile, set);
            EXPECT_EQ(state().memgraph, "n");
            EXPECT_EQ(state().lastdatafile, set);
        } else {
            EXPECT_TRUE(core::state().curfile.isEmpty());
        }
        // The next row must start without a set: a curfile left over would make the "NS" path save
        // it first.
        core::closefile(0);
        core::releaseset();
        core::state().curfile.clear();
    }
}

TEST_F(DataFile, ANewSetSavesPendingWeightsAndReleasesThePreviousSet) {
    const QString old = makeset("old.xy", true);
    openset(old);
    auto& c = core::state();
    // A changed weight in the working weights file, and only there.
    QByteArray weights = read(c.curfile6);
    // The new value takes bytes 10 to 13, so the file needs at least 14. An unreadable file, read
    // as empty, fails here too.
    ASSERT_GE(weights.size(), 14);
    const float w = 9.5f;
    weights.replace(10, 4, QByteArray(reinterpret_cast<const char*>(&w), 4));
    {
        QFile f(c.curfile6);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(weights);
    }
    // Only entry 7 is marked here by hand, so the save depends on savepending looking at the
    // weights as well as at files 1 to 5.
    c.modtable[7] = true;
    const QString oldworkspace = c.workdir;
    // An empty path never exists, so without this check the later test that the folder is gone
    // would pass for nothing.
    ASSERT_FALSE(oldworkspace.isEmpty());

    const QString fresh = path("fresh.xy");
    Console con(rt::consoleSeam(), {{QString(), say("s")}});
    Files f(rt::fileSeam(), {{QString(), rt::FileReply::choose(fresh)}});
    WizardRun run;
    EXPECT_EQ(stepdatafile(run), Step::Open);
    // This holds only if the save runs before newset clears the weights flag.
    EXPECT_TRUE(read(old).contains(weights)) << "the weights, with their change, were saved";
    EXPECT_FALSE(QFileInfo::exists(oldworkspace));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
    EXPECT_EQ(c.curfile, fresh);
    const QString base = path("fresh");
    // The base name is the chosen path less its last three characters, so "fresh.xy" gives "fresh"
    // and the companions add one digit to it.
    EXPECT_EQ(c.curfolder, base);
    EXPECT_EQ(c.curfile2, base + "2");
    EXPECT_EQ(c.curfile3, base + "3");
    EXPECT_EQ(c.curfile4, base + "4");
    EXPECT_EQ(c.curfile5, base + "5") << "the new set's own tuning file";
    // The numbering skips here: curfile6 ends in 7, the same number its change mark has.
    EXPECT_EQ(c.curfile6, base + "7");
    EXPECT_EQ(c.curfilename, "fresh");
    EXPECT_EQ(model::dataset().fileopt, "S");
}

TEST_F(DataFile, ACancelledSaveDialogAndTheEmptyFilePath) {
    auto& c = core::state();
    {
        // Cancelled, Yes: the dialog again; cancelled, No: the run ends, counted.
        Console con(rt::consoleSeam(), {{QString(), say("S")}});
        // One console answer serves both dialogs, because Yes to message 9 goes back to the dialog
        // with "S" kept and does not repeat the question.
        Files f(rt::fileSeam(), {{QString(), rt::FileReply::cancel()}, {QString(), rt::FileReply::cancel()}});
        MsgScript b(rt::messageSeam(), {{msgtext(9), rt::btnYes}, {msgtext(9), rt::btnNo}});
        WizardRun run;
        EXPECT_EQ(stepdatafile(run), Step::End);
        // Only the final No adds to the count; the first cancel, answered Yes, does not.
        EXPECT_EQ(c.cmdcount, 1);
        EXPECT_NE(c.abortflag, "O");
    }
    // The chooser's empty file: no question, no dialog, that file's companions.
    const QString empty = write("empty.xy", "");
    // With emptyentry set the dialog is skipped, so the name must already be in curfile: the
    // companions are derived from it.
    c.curfile = empty;
    Console none(rt::consoleSeam());
    WizardRun run;
    run.emptyentry = true;
    EXPECT_EQ(stepdatafile(run), Step::Open);
    EXPECT_EQ(model::dataset().fileopt, "S");
    EXPECT_EQ(c.curfile, empty);
    EXPECT_EQ(c.curfile3, path("empty3"));
}

TEST_F(DataFile, AnEmptyFileChosenStartsANestedRunThatEndsTheOuterOne) {
    installwizard();
    zelm::installcommands();
    const QString empty = write("empty.xy", "");
    Console con(rt::consoleSeam(), {{QString(), say("l")}});
    Files f(rt::fileSeam(), {{QString(), rt::FileReply::choose(empty)}});
    MsgScript b(rt::messageSeam(), {{msgtext(423), rt::btnYes}});
    std::vector<bool> entries;
    // The nested run saves its typed set into the file.
    StepFn open = swapstep(Step::Open, [&](WizardRun& run) {
        // newset has cleared the flag by the time Open runs, which is why false is expected below.
        entries.push_back(run.emptyentry);
        write("empty.xy", testsupport::buildxy(testsupport::makelayout(1, 3)));
        return Step::End;
    });
    WizardRun run;
    const Step next = stepdatafile(run);
    // The step table outlives this test, so the real Open step is put back.
    swapstep(Step::Open, open);
    // Only the nested run went on, with the empty file as a new set.
    EXPECT_EQ(next, Step::End);
    // A single entry shows that Open ran once, for the nested run and not again for the outer one.
    EXPECT_EQ(entries, std::vector<bool>{false});
    // The outer run was answered "l"; the "S" is what the nested run left in the shared state.
    EXPECT_EQ(model::dataset().fileopt, "S");
    EXPECT_EQ(core::state().curfile, empty);
}

} // namespace
} // namespace acquisition
