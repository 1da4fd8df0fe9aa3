#include "zelmcurvano/core/regroup.h"

#include "runtime/codec.h"
#include "runtime/errors.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/datasetfixture.h"

#include <QFile>

using namespace testsupport;

namespace {

// The first offset where two files differ, -1 when they are equal.
qsizetype firstdiff(const QByteArray& a, const QByteArray& b) {
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) return i;
    return a.size() == b.size() ? -1 : std::min(a.size(), b.size());
}

class Regroup : public DataSetTest {
  protected:
    QString openset(const QByteArray& bytes) {
        const QString p = write(QStringLiteral("mesures.xy"), bytes);
        choose(p);
        core::openregroup();
        EXPECT_EQ(core::state().openresult, QStringLiteral("o"));
        return p;
    }
    // Overwrites bytes of a companion file at a 0-based offset.
    void patch(const QString& file, qint64 offset, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(offset);
        f.write(bytes);
    }
};

} // namespace

TEST_F(Regroup, UnchangedSetComesBackByteForByteAndLeavesNothingBehind) {
    for (bool ext : {false, true}) {
        XyLayout layout = makelayout(3, 4, true, ext, 2);
        if (ext) layout.comments[0] = QByteArray(200, 'c'); // a full 200-character line
        const QByteArray bytes = buildxy(layout);
        const QString p = openset(bytes);
        core::regroupement();
        EXPECT_EQ(readbytes(p), bytes);
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(Regroup, ChangedPointNameWeightAndCommentAreSavedWhereTheTableSays) {
    XyLayout layout = makelayout(2, 3, true, true, 1);
    const QString p = openset(buildxy(layout));
    auto& s = core::state();
    // A point through the working copy (the set's own file stays as it was until
    // the save), a curve name, a weight and a comment in their companions.
    const QByteArray before = readbytes(p);
    core::putpoints(5, pointrecord(2.5, -1, 2, 2));
    EXPECT_EQ(readbytes(p), before);
    EXPECT_EQ(core::getpoints(5, 1), pointrecord(2.5, -1, 2, 2));
    patch(s.curfile2, 62 + 4, QByteArray("nouvelle courbe").leftJustified(40, ' '));
    patch(s.curfile6, 14 * 5 + 10, [] {
        QByteArray b;
        putlef32(b, 9.25f);
        return b;
    }());
    patch(s.curfile4, 212 * 3, commentrecord(QByteArray(200, 'w'), "neuf", true));
    core::setmodif(core::setfile_curves, true);
    core::setmodif(core::setfile_weights, true);
    core::savedataset();
    layout.curves[1].y[1] = -1;
    layout.curves[1].name = "nouvelle courbe";
    layout.curves[1].weights[2] = 9.25f;
    layout.comments[3] = QByteArray(200, 'w');
    QByteArray expected = buildxy(layout);
    expected.replace(109 + 124 + 180 + 84 + 212 * 3 + 201, 10, QByteArray("neuf").leftJustified(10, ' '));
    EXPECT_EQ(firstdiff(readbytes(p), expected), -1);
    EXPECT_EQ(s.datamodified, 0);
    // The set stays open with its companions, and an ordinary set keeps "00000".
    EXPECT_TRUE(QFileInfo::exists(s.curfile2));
    core::setmodif(core::setfile_params, true);
    core::regroupement();
    EXPECT_EQ(firstdiff(readbytes(p), expected), -1);
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(Regroup, RegroupDropsDeletedTuningsAndMarksUnknownOnes) {
    XyLayout layout = makelayout(1, 2, false, false, 3);
    const QString p = openset(buildxy(layout));
    patch(core::state().curfile5, 42, "#"); // deleted
    patch(core::state().curfile5, 46, [] {  // a screen width of 1000
        QByteArray b;
        putle16(b, 1000);
        return b;
    }());
    core::setmodif(core::setfile_tunings, true);
    MsgScript msgs(rt::messageSeam(), {{msgtext(860), 1}});
    core::regroupement();
    layout.tunings[1].scrwidth = 1000;
    layout.tunings[1].mark = '*';
    layout.tunings.erase(layout.tunings.begin());
    EXPECT_EQ(readbytes(p), buildxy(layout));
}

// A failure injected at each phase of the writing: the set stays byte for byte,
// the user is told, and the changes survive for the next open to offer back.
TEST_F(Regroup, FailureAtEveryPhaseLeavesTheSetAndTheNextOpenOffersTheChangesBack) {
    const QByteArray bytes = buildxy(makelayout(2, 50, true));
    const QByteArray point = pointrecord(7.5, 8.5, 1, 3);
    for (const char* phase : {"head", "points", "tail", "sync", "rename"}) {
        SCOPED_TRACE(phase);
        const QString p = openset(bytes);
        auto& s = core::state();
        patch(s.curfile2, 4, "autre nom");
        core::setmodif(core::setfile_curves, true);
        core::putpoints(3, point);
        core::writefaulthook() = [phase](const char* at) {
            if (QByteArray(at) == phase) rt::raise(rt::errDiskFull);
        };
        {
            MsgScript msgs(rt::messageSeam(), {{msgtext(1311), 1}});
            core::savedataset();
        }
        EXPECT_EQ(readbytes(p), bytes);
        EXPECT_EQ(s.datamodified, 1);
        EXPECT_TRUE(s.modtable[2]);
        EXPECT_TRUE(s.modtable[1]);
        {
            // The program is ending: the changes cannot stay open.
            s.stopflag = QStringLiteral("o");
            MsgScript msgs(rt::messageSeam(), {{msgtext(854), 1}});
            core::regroupement();
            s.stopflag.clear();
        }
        core::writefaulthook() = nullptr;
        EXPECT_EQ(readbytes(p), bytes);
        // A window closed on the way out regroups again: nothing to write, no message.
        core::regroupement();
        EXPECT_EQ(readbytes(p), bytes);
        // Nothing but the workspace holding the changes, and nothing half-written in it.
        const QStringList left = leftovers();
        ASSERT_EQ(left.size(), 1) << left.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(left[0].startsWith(QStringLiteral(".mesures.xy.zc-")));
        EXPECT_TRUE(QDir(path(left[0])).entryList({QStringLiteral("save.*")}, QDir::Files).isEmpty());
        // The next open offers them back; Yes makes them this instance's unsaved work.
        s.modtable = {};
        choose(p);
        {
            MsgScript msgs(rt::messageSeam(), {{p.left(25), rt::btnYes}});
            core::openregroup();
        }
        ASSERT_EQ(s.openresult, QStringLiteral("o"));
        EXPECT_TRUE(s.modtable[2]);
        EXPECT_EQ(core::getpoints(3, 1), point);
        core::regroupement();
        const QByteArray saved = readbytes(p);
        EXPECT_EQ(saved.mid(103 + 4, 9), "autre nom");
        EXPECT_EQ(saved.mid(62 * 2 + 105 + 30 * 2, 30), point);
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(' ')).toStdString();
        write(QStringLiteral("mesures.xy"), bytes);
    }
}

// A regrouping that fails while the program goes on (the grid closed at the
// end of the session, before the program's own end): the set stays open with
// its changes, and the next save of the run writes them, where it once read
// the companions it had let go ("Input past end of file").
TEST_F(Regroup, ASaveAfterAFailedRegroupingWritesTheChanges) {
    const QByteArray bytes = buildxy(makelayout(2, 50, true));
    const QByteArray point = pointrecord(7.5, 8.5, 1, 3);
    for (const bool regroupagain : {false, true}) {
        SCOPED_TRACE(regroupagain ? "regrouped again" : "saved");
        const QString p = openset(bytes);
        auto& s = core::state();
        patch(s.curfile2, 4, "autre nom");
        core::setmodif(core::setfile_curves, true);
        core::putpoints(3, point);
        core::writefaulthook() = [](const char* at) {
            if (QByteArray(at) == "points") rt::raise(rt::errDiskFull);
        };
        {
            MsgScript msgs(rt::messageSeam(), {{msgtext(854), 1}});
            core::regroupement();
        }
        core::writefaulthook() = nullptr;
        EXPECT_EQ(readbytes(p), bytes);
        // Nothing but the message of the first failure: the second save is silent.
        if (regroupagain)
            core::regroupement();
        else
            core::savedataset();
        const QByteArray saved = readbytes(p);
        EXPECT_EQ(saved.mid(103 + 4, 9), "autre nom");
        EXPECT_EQ(saved.mid(62 * 2 + 105 + 30 * 2, 30), point);
        core::regroupement();
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(' ')).toStdString();
        write(QStringLiteral("mesures.xy"), bytes);
    }
}

TEST_F(Regroup, WeightedSetWhoseWeightsCannotBeReadIsNotSaved) {
    const QByteArray bytes = buildxy(makelayout(1, 3, true));
    const QString p = openset(bytes);
    QFile::remove(core::state().curfile6);
    core::state().curfile6 = path("absent/mesures7");
    core::setmodif(core::setfile_curves, true);
    MsgScript msgs(rt::messageSeam(), {{msgtext(1311), 1}});
    core::savedataset();
    EXPECT_EQ(readbytes(p), bytes);
    EXPECT_EQ(core::state().datamodified, 1);
}

TEST_F(Regroup, GridKeptEmptySetGetsTheGridStatus) {
    const QByteArray bytes = buildxy(makelayout(1, 2));
    const QString p = openset(bytes);
    core::state().emptyset = QStringLiteral("n"); // the grid kept a set without points
    core::regroupement();
    EXPECT_EQ(readbytes(p).left(5), "88888");
    EXPECT_EQ(readbytes(p).mid(5), bytes.mid(5));
}

TEST_F(Regroup, UnnamedSetAsksForAName) {
    const QByteArray bytes = buildxy(makelayout(1, 2));
    openset(bytes);
    core::setmodif(core::setfile_params, true);
    core::state().curfile.clear();
    const QString target = path("nouveau.xy");
    QFile::copy(path("mesures.xy"), target);
    rt::Script<rt::FileRequest, rt::FileReply> files(rt::fileSeam(),
                                                     {{QString(), rt::FileReply::choose(target)}});
    core::regroupement();
    EXPECT_EQ(readbytes(target), bytes);
}

TEST_F(Regroup, ASetOpenedThroughALinkIsSavedIntoTheFileTheLinkNames) {
    struct Case {
        const char* name;
        const char* linkfolder; // under the test folder
        bool relative;
    };
    for (const Case c : {Case{"link elsewhere", "liens", false}, Case{"relative link beside it", "", true}}) {
        SCOPED_TRACE(c.name);
        XyLayout layout = makelayout(2, 3, false, false, 0);
        const QString real = write(QStringLiteral("mesures.xy"), buildxy(layout));
        const QString folder = path(QLatin1String(c.linkfolder));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString link = folder + QStringLiteral("/lien.xy");
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(c.relative ? QStringLiteral("mesures.xy") : real, link));
        choose(link);
        core::openregroup();
        ASSERT_EQ(core::state().openresult, QStringLiteral("o"));
        core::putpoints(2, pointrecord(7.5, -2, 1, 2));
        core::regroupement();
        layout.curves[0].x[1] = 7.5;
        layout.curves[0].y[1] = -2;
        EXPECT_EQ(firstdiff(readbytes(real), buildxy(layout)), -1);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(readbytes(link), readbytes(real));
        model::reset();
        core::setsectionmarks();
    }
    QDir(path(QStringLiteral("liens"))).removeRecursively();
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(' ')).toStdString();
}
