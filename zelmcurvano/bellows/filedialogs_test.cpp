/*
 * Checks the folder and naming helpers directly and drives the open and save dialogs with scripted
 * answers. A Files or Boxes object supplies its replies in order and records the requests it
 * received, so both the outcome and what the user would have seen can be compared. The Dialogs
 * fixture prepares a new Work folder and fresh state before a test. Blocks inside one test share
 * core::state(), so counts are compared with a saved value and a flag may need resetting by hand.
 */
#include "zelmcurvano/bellows/filedialogs.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/settings.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/testhome.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using Boxes = rt::Script<rt::MessageRequest, int16_t>;
using Files = rt::Script<rt::FileRequest, rt::FileReply>;

struct Dialogs : testsupport::TempHome {
    void SetUp() override {
        testsupport::TempHome::SetUp();
        testsupport::freshstate();
        messages::installWindowProvider();
        // Read after the set-up calls above, because the path is built on the state's own
        // temporary folder.
        root = core::state().tempdir + QStringLiteral("/Work");
        QDir(root).removeRecursively();
        // Only this sub-folder exists beforehand; the others have to be created by the call under
        // test, which the isDir checks rely on.
        QDir().mkpath(root + QStringLiteral("/xy_files"));
    }
    QString root;
    // The two texts tell the questions apart: retry belongs to a cancelled dialog, dataerror to an
    // answer with an empty path.
    const QString retry = QStringLiteral("The selection of the file has failed. ");
    const QString dataerror = QStringLiteral("invalid entry: data error");
};

TEST(BellowsFolders, WorkingRoot) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Covers both separators, mixed letter case, a closing separator, a closing blank and a path
    // that must come back unchanged. "c:\" loses its separator although no sub-folder name is
    // involved.
    const Case cases[] = {{"C:\\Work\\Pct_Files\\", "C:\\Work"},
                          {"c:\\work\\zorudirudovovur\\a\\b", "c:\\work"},
                          {"c:\\work\\drawings", "c:\\work\\drawings"},
                          {"c:\\", "c:"},
                          {"/home/Ann/Bellows/dao_scripts ", "/home/Ann/Bellows"},
                          {"/home/Ann/Bellows/XY_files/", "/home/Ann/Bellows"},
                          {"/home/Ann/zorudirudovovur", "/home/Ann"},
                          {"/home/Ann/Bellows", "/home/Ann/Bellows"}};
    for (const Case& c : cases)
        EXPECT_EQ(bellows::workfolders(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    // The empty path is refused outright; "pct_files" matches a sub-folder name but has no parent
    // to return.
    for (const char* bad : {"", "pct_files"})
        EXPECT_THROW(bellows::workfolders(QString::fromLatin1(bad)), rt::Error) << bad;
}

TEST(BellowsFolders, Naming) {
    // noext stops at the first dot, while v3path below works from the last one.
    EXPECT_EQ(bellows::noext(QStringLiteral("a.b.c")), QStringLiteral("a"));
    EXPECT_EQ(bellows::noext(QStringLiteral("plain")), QStringLiteral("plain"));
    // The dot in "dao.d" must not attract the suffix.
    EXPECT_EQ(bellows::v3path(QStringLiteral("/w/dao.d/outputx.qs")),
              QStringLiteral("/w/dao.d/outputx_v3.qs"));
    EXPECT_EQ(bellows::v3path(QStringLiteral("/w/out.script")), QStringLiteral("/w/out_v3.script"));
    // Without a dot there is no place for the suffix, so an error is expected and not a changed
    // name.
    EXPECT_THROW(bellows::v3path(QStringLiteral("/w/output")), rt::Error);
}

TEST_F(Dialogs, OpenPctInItsSubfolder) {
    const QString pct = root + QStringLiteral("/pct_files/my.pct");
    // Starting in a sibling sub-folder shows that the base is worked out first: the dialog must
    // open in Work/pct_files and not in Work/xy_files/pct_files.
    QString folder = root + QStringLiteral("/xy_files");
    Files dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(pct)}});
    EXPECT_EQ(bellows::linesopen(QStringLiteral("pct"), folder), pct);
    const rt::FileRequest& r = dlg.requests().front();
    EXPECT_EQ(r.kind, rt::FileRequest::Open);
    EXPECT_EQ(r.initDir, root + QStringLiteral("/pct_files"));
    // The folder was absent until linesopen created it.
    EXPECT_TRUE(QFileInfo(r.initDir).isDir());
    // The open dialog is offered a full path, unlike the save dialog, which gets a bare name.
    EXPECT_EQ(r.fileName, root + QStringLiteral("/pct_files/mypctfile.txt"));
    EXPECT_EQ(r.filter, QStringLiteral("ad hoc (*.pct)|*.pct|texte (*.txt)|*.txt"));
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_TRUE(r.defaultExt.isEmpty());
    EXPECT_EQ(bellows::state().srcfiles[2], pct);
    EXPECT_EQ(folder, root + QStringLiteral("/pct_files"));
    EXPECT_EQ(core::state().dialogbusy, QStringLiteral("n"));
}

TEST_F(Dialogs, OpenLinesStoresTheDrawingsFolder) {
    // canonicalPath gives an empty string for a missing folder, so without this step the
    // comparison further down could match two empty strings.
    QDir().mkpath(root + QStringLiteral("/mine"));
    const QString lines = root + QStringLiteral("/mine/a.txt");
    QString folder = root;
    Files dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(lines)}});
    EXPECT_EQ(bellows::linesopen(QStringLiteral("lines"), folder), lines);
    EXPECT_EQ(dlg.requests().front().initDir, root + QStringLiteral("/other_lines"));
    EXPECT_EQ(dlg.requests().front().filterIndex, 2);
    EXPECT_EQ(bellows::state().srcfiles[1], lines);
    // Canonical forms are compared so that links or a closing separator in the stored folder do
    // not matter.
    EXPECT_EQ(QDir(core::getdir(7)).canonicalPath(), QDir(root + QStringLiteral("/mine")).canonicalPath());
    // a link-point choice leaves the drawings folder alone
    Files pct(rt::fileSeam(),
              {{QString(), rt::FileReply::choose(root + QStringLiteral("/pct_files/p.pct"))}});
    // folder now points to Work/mine after the first call. The choice lies elsewhere, yet the
    // stored folder must still be the one set by the line file.
    EXPECT_EQ(bellows::linesopen(QStringLiteral("pct"), folder), root + QStringLiteral("/pct_files/p.pct"));
    EXPECT_EQ(QDir(core::getdir(7)).canonicalPath(), QDir(root + QStringLiteral("/mine")).canonicalPath());
}

TEST_F(Dialogs, OpenCancelThenRetryOrGiveUp) {
    QString folder = root;
    {
        // Two replies for one call: the cancelled dialog leads to the retry question, and the Yes
        // below makes linesopen show the dialog again.
        Files dlg(rt::fileSeam(), {{QString(), rt::FileReply::cancel()},
                                   {QString(), rt::FileReply::choose(root + QStringLiteral("/x.txt"))}});
        Boxes b(rt::messageSeam(), {{retry, rt::btnYes}});
        EXPECT_EQ(bellows::linesopen(QStringLiteral("belines"), folder), root + QStringLiteral("/x.txt"));
        EXPECT_EQ(dlg.requests()[0].initDir, root + QStringLiteral("/bellows_lines"));
    }
    // Saved here because only the difference matters; earlier calls may have changed the count.
    const int32_t before = core::state().cmdcount;
    {
        Files dlg(rt::fileSeam(), {{QString(), rt::FileReply::cancel()}});
        Boxes b(rt::messageSeam(), {{retry, rt::btnNo}});
        // The answer No ends the loop with an empty path, and the three checks after this block
        // look at what it left in the state.
        EXPECT_EQ(bellows::linesopen(QStringLiteral("other"), folder), QString());
        // A kind without a row of its own falls back to the sub-folder "other".
        EXPECT_EQ(dlg.requests()[0].initDir, root + QStringLiteral("/other"));
        EXPECT_EQ(b.requests()[0].title, core::msg(98));
    }
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_EQ(core::state().cmdcount, before + 1);
    EXPECT_EQ(core::state().dialogbusy, QStringLiteral("n"));
    {
        // An empty path is no error, so the other question appears, and refusing it must give the
        // dialog flag back as well.
        Files dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(QString())}});
        Boxes b(rt::messageSeam(), {{dataerror, rt::btnNo}});
        EXPECT_EQ(bellows::linesopen(QStringLiteral("lines"), folder), QString());
    }
    EXPECT_EQ(core::state().dialogbusy, QStringLiteral("n"));
}

// Each kind of output: sub-folder, filter, proposed name, default extension
// and the adjustments of the chosen path.
TEST_F(Dialogs, SaveKinds) {
    // One row for each save: what is passed in, what the dialog should be offered, what the user
    // picks and the path expected back.
    struct Case {
        const char* kind;
        const char* name;
        const char* sub;
        const char* proposed;
        const char* defext;
        const char* chosen;
        const char* result;
    };
    // "l.data" is proposed as "lt", because the name is cut at its dot before the letter is added.
    // "out_v3.txt" keeps its suffix, since four characters follow "_v3" and not three.
    const Case cases[] = {
        {"belines", "cam compact-form-coord-shifting.txt", "bellows_lines",
         "cam compact-form-coord-shiftingt", "", "typed", "typed.txt"},
        {"lines", "l.data", "other_lines", "lt", "", "a.TXT", "a.TXT"},
        {"pct", "p", "pct_files", "ps", "pct", "p.pct", "p.pct.txt"},
        {"dao", "output.qs", "dao_scripts", "outputx", "qs", "out_v3.txt", "out_v3.txt"},
        {"dao", "output.qs", "dao_scripts", "outputx", "qs", "s.qs", "s.qs"},
        {"xy", "output", "xy_files", "outputx", "xy", "o.xy", "o.xy"},
        {"misc", "m", "other", "mx", "", "m.dat", "m.dat.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.chosen);
        const QString sub = root + QLatin1Char('/') + QString::fromLatin1(c.sub);
        // name and folder are rewritten by the call, so every case needs new ones.
        QString name = QString::fromLatin1(c.name);
        QString folder = root;
        Files dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(sub + QLatin1Char('/') +
                                                                     QString::fromLatin1(c.chosen))}});
        EXPECT_EQ(bellows::linessave(QString::fromLatin1(c.kind), name, folder),
                  sub + QLatin1Char('/') + QString::fromLatin1(c.result));
        const rt::FileRequest& r = dlg.requests().front();
        EXPECT_EQ(r.kind, rt::FileRequest::Save);
        EXPECT_EQ(r.initDir, sub);
        EXPECT_TRUE(QFileInfo(sub).isDir());
        EXPECT_EQ(r.fileName, QString::fromLatin1(c.proposed));
        EXPECT_EQ(r.defaultExt, QString::fromLatin1(c.defext));
        EXPECT_EQ(r.filterIndex, 2);
        EXPECT_EQ(r.flags & 2, 2);
        // The name is what the user typed, without the ".txt" that the returned path may have
        // gained.
        EXPECT_EQ(name, QString::fromLatin1(c.chosen));
        EXPECT_EQ(folder, sub);
    }
}

TEST_F(Dialogs, SaveFilters) {
    const std::pair<const char*, const char*> cases[] = {
        {"belines", "all files (*)|*.*|texte (*.txt)|*.txt"},
        {"pct", "pct (*.pct)|*.pct|texte (*.txt)|*.txt|all files (*)|*.*"},
        {"dao", "script qcad (*qs)|*.qs|texte (*.txt)|*.txt"},
        {"xy", "data file (*.xy)|*.xy"}};
    for (const auto& [kind, filter] : cases) {
        QString name = QStringLiteral("n"), folder = root;
        Files dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(root + QStringLiteral("/f.txt"))}});
        // The result is ignored, as only the filter handed to the dialog is of interest here.
        bellows::linessave(QString::fromLatin1(kind), name, folder);
        EXPECT_EQ(dlg.requests().front().filter, QString::fromLatin1(filter)) << kind;
    }
}

TEST_F(Dialogs, SaveStripsTheV3Suffix) {
    const QString sub = root + QStringLiteral("/dao_scripts");
    QString name = QStringLiteral("output"), folder = root;
    Files dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(sub + QStringLiteral("/out_v3.qs"))}});
    // Expects one message that names the shortened file; its opening words and title are compared
    // below.
    Boxes info(rt::messageSeam(), {{QStringLiteral(" : out.qs"), rt::btnOK}});
    EXPECT_EQ(bellows::linessave(QStringLiteral("dao"), name, folder), sub + QStringLiteral("/out.qs"));
    EXPECT_TRUE(info.requests().front().text.startsWith(core::msg(1445)));
    EXPECT_EQ(info.requests().front().title, core::msg(11));
    // Path and name part ways here: the path has lost "_v3", while the name still shows the choice
    // as made.
    EXPECT_EQ(name, QStringLiteral("out_v3.qs"));
}

TEST_F(Dialogs, SaveInAStartFolderThatIsTheSubfolder) {
    const QString sub = root + QStringLiteral("/pct_files");
    // The start folder is already the sub-folder of this kind, so the dialog must stay there and
    // no second pct_files may appear inside it.
    QString name = QStringLiteral("p"), folder = sub;
    Files dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(sub + QStringLiteral("/p.txt"))}});
    EXPECT_EQ(bellows::linessave(QStringLiteral("pct"), name, folder), sub + QStringLiteral("/p.txt"));
    EXPECT_EQ(dlg.requests().front().initDir, sub);
    EXPECT_FALSE(QFileInfo(sub + QStringLiteral("/pct_files")).exists());
}

TEST_F(Dialogs, SaveAbandonPaths) {
    const QString sub = root + QStringLiteral("/dao_scripts");
    {
        QString name = QStringLiteral("output.qs"), folder = root;
        // Cancel followed by a choice: the Yes to the retry question keeps the same call going
        // until it returns the second reply.
        Files dlg(rt::fileSeam(), {{QString(), rt::FileReply::cancel()},
                                   {QString(), rt::FileReply::choose(sub + QStringLiteral("/o.qs"))}});
        Boxes b(rt::messageSeam(), {{retry, rt::btnYes}});
        EXPECT_EQ(bellows::linessave(QStringLiteral("dao"), name, folder), sub + QStringLiteral("/o.qs"));
        EXPECT_EQ(b.requests().front().title, core::msg(98));
    }
    const int32_t before = core::state().cmdcount;
    {
        QString name = QStringLiteral("output.qs"), folder = root;
        Files dlg(rt::fileSeam(), {{QString(), rt::FileReply::cancel()}});
        Boxes b(rt::messageSeam(), {{retry, rt::btnNo}});
        EXPECT_EQ(bellows::linessave(QStringLiteral("dao"), name, folder), QString());
        // The name was cut before the dialog came up, so the caller sees it without its ending
        // even though nothing was chosen.
        EXPECT_EQ(name, QStringLiteral("output"));
    }
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_EQ(core::state().cmdcount, before + 1);
    EXPECT_EQ(core::state().dialogbusy, QStringLiteral("n"));
    // Cleared by hand, since the last check of the flag must show that refusing after an empty
    // path does not set it.
    core::state().abortflag = QStringLiteral("N");
    {
        QString name = QStringLiteral("x"), folder = root;
        // An empty path and then a real one: Yes to the data error question reopens the dialog
        // without leaving linessave.
        Files dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(QString())},
                                   {QString(), rt::FileReply::choose(sub + QStringLiteral("/y.qs"))}});
        Boxes b(rt::messageSeam(), {{dataerror, rt::btnYes}});
        EXPECT_EQ(bellows::linessave(QStringLiteral("dao"), name, folder), sub + QStringLiteral("/y.qs"));
    }
    {
        QString name = QStringLiteral("x"), folder = root;
        Files dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(QString())}});
        // No to this question leaves through the other exit, which returns an empty path with the
        // abort flag untouched.
        Boxes b(rt::messageSeam(), {{dataerror, rt::btnNo}});
        EXPECT_EQ(bellows::linessave(QStringLiteral("xy"), name, folder), QString());
    }
    EXPECT_NE(core::state().abortflag, QStringLiteral("O"));
    EXPECT_EQ(core::state().dialogbusy, QStringLiteral("n"));
}

} // namespace
