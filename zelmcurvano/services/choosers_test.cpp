/*
 * Runs both choosers from end to end with scripted dialogs and message boxes on real files in a
 * "sets" folder. Each test queues the answers in the order the chooser should ask for them, calls
 * choosedataset or choosefile, and then reads the outcome from core::state(). Results are thus
 * judged by curfile, abortflag, keepset and the requests the file script recorded. Tests with two
 * scenarios call model::reset() between them, because that state is shared by the whole program.
 */
#include "zelmcurvano/services/choosers.h"

#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/services/state.h"
#include "zelmcurvano/testsupport/chooserhome.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QDir>
#include <QFileInfo>

using namespace core;
using namespace services;
using MsgScript = rt::Script<rt::MessageRequest, int16_t>;
using FileScript = rt::Script<rt::FileRequest, rt::FileReply>;

namespace {

// Adds to the common fixture a folder for data sets and two helpers that write files into it and
// return their paths.
class Choosers : public testsupport::ChooserHome {
  protected:
    void SetUp() override {
        ChooserHome::SetUp();
        // Made before any test writes a set, as the helper below puts its files here.
        QDir().mkpath(path("sets"));
    }
    QString set(const QString& name, const QByteArray& bytes) {
        return testsupport::writefile(path("sets"), name, bytes);
    }
    // A well-formed set, long enough to pass the 5-byte test and reach openregroup.
    QString goodset(const QString& name = QStringLiteral("ventes.xy")) {
        return set(name, testsupport::buildxy(testsupport::makelayout(1, 3)));
    }
};

} // namespace

TEST_F(Choosers, FilterAndAcceptedExtensionsByModule) {
    // The statistics module opens on the .lin filter but reads an .xy set too.
    core::state().modid = QStringLiteral("statistic1");
    const QString xy = goodset();
    FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(xy)}});
    choosedataset();
    // An assertion that stops the test, because the lines after it index the first request.
    ASSERT_EQ(dlg.requests().size(), 1u);
    // Filter 10 lists all files, text, .xy and .lin in that order, so index 4 is the .lin pair;
    // the .xy set chosen is accepted all the same.
    EXPECT_EQ(dlg.requests()[0].filterIndex, 4);
    EXPECT_EQ(dlg.requests()[0].filter, dialogfilter(10));
    EXPECT_EQ(dlg.requests()[0].kind, rt::FileRequest::Open);
    EXPECT_NE(core::state().abortflag, QStringLiteral("O"));
    EXPECT_EQ(core::state().curfile, xy);
    EXPECT_EQ(core::state().curfilename, QStringLiteral("ventes"));
    // The companions belong to a working copy with a hidden name beside the set, so only the start
    // of the name can be foreseen.
    EXPECT_TRUE(core::state().curfile3.startsWith(path("sets/.ventes.xy.zc-")))
        << core::state().curfile3.toStdString();
    EXPECT_TRUE(QFileInfo::exists(core::state().curfile3));
}

// The same module and the same .xy file as in the test before, with the opposite result: the row
// of choosefile for statistic1 holds .LIN alone, so message 851 comes up and No leaves.
TEST_F(Choosers, OlderChooserOfStatisticsTakesLinFilesOnly) {
    core::state().modid = QStringLiteral("statistic1");
    const QString xy = goodset();
    FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(xy)}});
    MsgScript box(rt::messageSeam(), {{m(851), rt::btnNo}});
    QString dir;
    choosefile(dir);
    EXPECT_EQ(dlg.requests()[0].filter, dialogfilter(1));
    EXPECT_EQ(dlg.requests()[0].filterIndex, 3);
    EXPECT_FALSE(dir.isEmpty()); // the stored data-file folder, in the caller's variable
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
}

TEST_F(Choosers, RefusedExtensionAsksAgainOrLeaves) {
    const QString txt = set(QStringLiteral("notes.txt"), "texte");
    const QString xy = goodset();
    // Yes shows the dialog again.
    {
        // Two replies are queued because Yes to message 853 leads to RestartB and a second dialog.
        // The braces end these scripts before the next pair is made.
        FileScript dlg(rt::fileSeam(),
                       {{QString(), rt::FileReply::choose(txt)}, {QString(), rt::FileReply::choose(xy)}});
        MsgScript box(rt::messageSeam(), {{m(853), rt::btnYes}});
        choosedataset();
        EXPECT_EQ(core::state().curfile, xy);
        EXPECT_NE(core::state().abortflag, QStringLiteral("O"));
    }
    // No leaves the module.
    model::reset();
    // Read after the reset, so that the difference below counts only the single leave() of the
    // second scenario.
    const int before = core::state().cmdcount;
    FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(txt)}});
    MsgScript box(rt::messageSeam(), {{m(853), rt::btnNo}});
    choosedataset();
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_EQ(core::state().cmdcount, before + 1);
}

// The base name is "mydata2". No to message 783 sets namerefused to "O" and restarts the dialog;
// the same file chosen again and confirmed with Yes is then taken, which makes two requests.
TEST_F(Choosers, NameEndingLikeACompanionIsConfirmed) {
    const QString two = goodset(QStringLiteral("mydata2.xy"));
    FileScript dlg(rt::fileSeam(),
                   {{QString(), rt::FileReply::choose(two)}, {QString(), rt::FileReply::choose(two)}});
    MsgScript box(rt::messageSeam(), {{m(783), rt::btnNo}, {m(783), rt::btnYes}});
    choosedataset();
    EXPECT_EQ(dlg.requests().size(), 2u);
    EXPECT_EQ(core::state().curfilename, QStringLiteral("mydata2"));
}

TEST_F(Choosers, CancelThenNoShowsAnOpenDialogAgain) {
    core::state().modid = QStringLiteral("grille");
    const QString fresh = path("sets/nouveau.xy");
    // The grid asks whether to open an existing file: No gives a save-as
    // dialog; a new file is empty and the grid goes on with it.
    MsgScript box(rt::messageSeam(), {{m(871), rt::btnNo}, {m(953), rt::btnNo}, {m(423), rt::btnYes}});
    FileScript dlg(rt::fileSeam(),
                   {{QString(), rt::FileReply::cancel()}, {QString(), rt::FileReply::choose(fresh)}});
    // Message 871 is answered once only, since a cancel repeats the dialog without preparing it
    // again. That is also why openexisting is still "n" at the end although the second dialog is
    // an open one.
    choosedataset();
    ASSERT_EQ(dlg.requests().size(), 2u);
    EXPECT_EQ(dlg.requests()[0].kind, rt::FileRequest::Save);
    EXPECT_EQ(dlg.requests()[0].title, QStringLiteral("New file.xy"));
    EXPECT_EQ(dlg.requests()[1].kind, rt::FileRequest::Open);
    EXPECT_EQ(core::state().curfile, fresh);
    EXPECT_EQ(core::state().openexisting, QStringLiteral("n"));
    EXPECT_NE(core::state().abortflag, QStringLiteral("O"));
}

TEST_F(Choosers, CancelThenYesAbandonsTheModule) {
    MsgScript box(rt::messageSeam(), {{m(953), rt::btnYes}});
    FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::cancel()}});
    choosedataset();
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    // curfile was cleared before the dialog and nothing was chosen, so it must still be empty.
    EXPECT_TRUE(core::state().curfile.isEmpty());
}

// Each cancel of the dialog asks whether to abandon: No shows it again,
// however often, and Yes leaves the module without any error report.
TEST_F(Choosers, EveryCancelAsksWhetherToAbandon) {
    // The three cancels all stay in the inner loop of choosedataset: two answers of No bring the
    // dialog back, and the third answer leaves.
    MsgScript box(rt::messageSeam(), {{m(953), rt::btnNo}, {m(953), rt::btnNo}, {m(953), rt::btnYes}});
    FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::cancel()},
                                    {QString(), rt::FileReply::cancel()},
                                    {QString(), rt::FileReply::cancel()}});
    choosedataset();
    EXPECT_EQ(dlg.requests().size(), 3u);
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_TRUE(core::state().curfile.isEmpty());
}

TEST_F(Choosers, KeepingTheSetInUseReopensNothing) {
    // The file is never written: keepdataset looks only at whether the path is empty, and Yes
    // returns before anything is opened.
    core::state().curfile = path("sets/encours.xy");
    MsgScript box(rt::messageSeam(), {{m(755), rt::btnYes}});
    FileScript dlg(rt::fileSeam()); // no dialog expected
    choosedataset();
    EXPECT_EQ(core::state().keepset, QStringLiteral("n/a"));
    EXPECT_EQ(core::state().curfile, path("sets/encours.xy"));
}

// The set in use not kept, with points changed only in its working copy
// (one-curve arithmetic, a swap): it is saved before the other set replaces it.
TEST_F(Choosers, ASetNotKeptIsSavedWithItsChangedPoints) {
    const QByteArray bytes = testsupport::buildxy(testsupport::makelayout(1, 3));
    const QString first = set(QStringLiteral("encours.xy"), bytes);
    const QString other = goodset();
    auto& s = core::state();
    // The fields a chooser would have filled are set by hand, so that openregroup finds a set in
    // use without a dialog.
    s.curfile = s.curfolder = s.chosenpath = first;
    s.titlefile = QStringLiteral("encours.xy");
    s.curfilename = QStringLiteral("encours");
    openregroup();
    // Without an open set the point written next would have no working copy to go to, so the test
    // stops here on failure.
    ASSERT_EQ(s.openresult, QStringLiteral("o"));
    const QByteArray point = testsupport::pointrecord(7.5, 8.5, 1, 2);
    putpoints(2, point);
    {
        FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(other)}});
        // No to message 755 lets the set go, and keepdataset must then find the change and save
        // before the dialog replaces curfile.
        MsgScript box(rt::messageSeam(), {{m(755), rt::btnNo}});
        choosedataset();
    }
    EXPECT_EQ(s.curfile, other);
    // Point 2 is read back from the first set itself, not from its working copy. Its 30 bytes
    // start at 62 + 105 + 30 = 197, one record after point 1.
    EXPECT_EQ(testsupport::readbytes(first).mid(62 + 105 + 30, 30), point);
    // The same size shows that the record was replaced in place and none was added.
    EXPECT_EQ(testsupport::readbytes(first).size(), bytes.size());
}

TEST_F(Choosers, EmptyFiles) {
    // A file of 3 bytes: the empty-file question; No leaves.
    const QString small = set(QStringLiteral("petit.xy"), "abc");
    {
        // Three bytes are not more than 5, so message 423 comes up, and No ends in leave() with
        // emptyfile already set.
        FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(small)}});
        MsgScript box(rt::messageSeam(), {{m(423), rt::btnNo}});
        choosedataset();
        EXPECT_EQ(core::state().emptyfile, QStringLiteral("o"));
        EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    }
    // A file of 0 bytes outside the grid is deleted after Yes, and message 17 follows.
    model::reset();
    const QString zero = set(QStringLiteral("vide.xy"), QByteArray());
    FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(zero)}});
    // Both questions are met in one pass: Yes to 423 goes on, the zero length then has the file
    // removed, and Cancel on message 17 leaves the module.
    MsgScript box(rt::messageSeam(), {{m(423), rt::btnYes}, {m(17), rt::btnCancel}});
    choosedataset();
    EXPECT_FALSE(QFileInfo::exists(zero));
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
}

TEST_F(Choosers, BitmapChoiceReturnsThePathWithoutOpening) {
    core::state().modid = QStringLiteral("bmpbmc");
    const QString bmp = set(QStringLiteral("image.BMP"), "BM");
    const QString gif = set(QStringLiteral("image.gif"), "GIF");
    // Not empty, so choosefile uses it as it stands and does not ask for the stored folder.
    QString dir = path("sets");
    {
        FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(bmp)}});
        choosefile(dir);
        EXPECT_EQ(dlg.requests()[0].filter, dialogfilter(4));
        // The path comes back although "BM" is no readable bitmap: for this module choosefile
        // returns right after the extension test.
        EXPECT_EQ(core::state().curfile, bmp);
        EXPECT_NE(core::state().abortflag, QStringLiteral("O"));
    }
    FileScript dlg(rt::fileSeam(), {{QString(), rt::FileReply::choose(gif)}});
    // .gif is not in the row for bmpbmc, so the refusal is message 16, and No leaves.
    MsgScript box(rt::messageSeam(), {{m(16), rt::btnNo}});
    choosefile(dir);
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
}
