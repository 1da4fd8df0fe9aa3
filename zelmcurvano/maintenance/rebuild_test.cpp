// The single-file rebuild: its bytes against a set built byte by byte, and
// the set left whole whatever fails or is killed midway.
#include "zelmcurvano/maintenance/rebuild.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/settexts.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/testsupport/datasetfixture.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace testsupport;

namespace {

class Rebuild : public DataSetTest {
  protected:
    QString openset(const QByteArray& bytes,
                    std::initializer_list<std::pair<QString, int16_t>> answers = {}) {
        const QString p = write(QStringLiteral("mesures.xy"), bytes);
        reopen(p, answers);
        return p;
    }
    void reopen(const QString& p, std::initializer_list<std::pair<QString, int16_t>> answers = {}) {
        choose(p);
        MsgScript msgs(rt::messageSeam());
        for (const auto& [text, answer] : answers) msgs.expect(text, answer);
        core::openregroup();
        ASSERT_EQ(core::state().openresult, QStringLiteral("o"));
    }
    // The point records of a layout, curve after curve, numbered as stored.
    static QByteArray points(const XyLayout& l) {
        QByteArray out;
        for (size_t c = 0; c < l.curves.size(); ++c)
            for (size_t k = 0; k < l.curves[c].x.size(); ++k)
                out += pointrecord(l.curves[c].x[k], l.curves[c].y[k], int16_t(c + 1), int32_t(k + 1));
        return out;
    }
    // Puts the curve and parameter records of a layout into the companions.
    static void companions(const XyLayout& l) {
        const QByteArray all = buildxy(l);
        QByteArray curves;
        for (const XyCurve& c : l.curves) curves += curverecord(c);
        QFile f2(core::state().curfile2);
        ASSERT_TRUE(f2.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f2.write(curves);
        f2.close();
        QFile f3(core::state().curfile3);
        ASSERT_TRUE(f3.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f3.write(all.left(101));
    }
};

} // namespace

// A curve shortened by one point and a curve emptied, with extended comments
// and tunings: the rebuilt file is the set built from the final numbers.
TEST_F(Rebuild, WritesTheSetFromItsCompanionsAndTheWorkFile) {
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended);
        XyLayout layout = makelayout(3, 4, false, extended, 2);
        layout.comments = {"premier", "second"};
        const QString p = openset(buildxy(layout));
        layout.curves[0].x.pop_back();
        layout.curves[0].y.pop_back();
        layout.curves[1].x.clear();
        layout.curves[1].y.clear();
        companions(layout);
        core::setmodif(core::setfile_curves, true);
        maintenance::WorkFile transit(QStringLiteral("transit"));
        EXPECT_TRUE(QFileInfo(transit.path()).fileName().startsWith(QLatin1String("transit")));
        transit.append(points(layout) + pointrecord(99, 99, 9, 9)); // records past P are ignored
        ASSERT_TRUE(maintenance::rebuildxy(transit.path()));
        EXPECT_FALSE(QFile::exists(transit.path()));
        EXPECT_EQ(readbytes(p), buildxy(layout));
        const auto& s = core::state();
        EXPECT_EQ(s.datamodified, 0);
        EXPECT_FALSE(s.modtable[2]);
        EXPECT_EQ(s.nbcourbes, 3);
        EXPECT_EQ(s.curvepts, (std::vector<int32_t>{0, 3, 0, 4}));
        EXPECT_EQ(s.nbtunings, 2);
        EXPECT_EQ(s.fileslots[1], 1);
        EXPECT_EQ(s.fileslots[5], 1);
        // The rebuilt set reopens as written.
        core::regroupement();
        reopen(p);
        EXPECT_EQ(core::state().nbptrecs, 7);
        core::regroupement();
        EXPECT_EQ(readbytes(p), buildxy(layout));
    }
}

// Weights are copied as the companion holds them; a set without curves.
TEST_F(Rebuild, WeightsAndASetWithoutCurves) {
    XyLayout layout = makelayout(2, 3, true);
    const QString p = openset(buildxy(layout));
    maintenance::WorkFile transit(QStringLiteral("transit"));
    transit.append(points(layout));
    ASSERT_TRUE(maintenance::rebuildxy(transit.path()));
    EXPECT_EQ(readbytes(p), buildxy(layout));
    core::regroupement();

    // Every curve gone: the head, the markers, the comments and "E5".
    XyLayout none = makelayout(0, 0);
    const QString q = openset(buildxy(makelayout(2, 3)));
    companions(none);
    maintenance::WorkFile empty(QStringLiteral("transit"));
    ASSERT_TRUE(maintenance::rebuildxy(empty.path()));
    EXPECT_EQ(readbytes(q), buildxy(none));
}

// An I/O error at each phase of the writing, or a work file holding fewer
// records than the curves count: the set's file is untouched, the user is
// told and the changes stay marked (kept for the next save, but for the
// short work file, which is refused).
TEST_F(Rebuild, AFailureLeavesTheSetAsItWasAndIsReported) {
    XyLayout layout = makelayout(2, 5, true);
    const QByteArray bytes = buildxy(layout);
    const QString p = openset(bytes);
    layout.curves[1].x.resize(2);
    layout.curves[1].y.resize(2);
    companions(layout);
    core::setmodif(core::setfile_curves, true);
    for (const char* phase : {"head", "points", "tail", "sync", "rename", "short"}) {
        SCOPED_TRACE(phase);
        maintenance::WorkFile transit(QStringLiteral("transit"));
        const QByteArray pts = points(layout);
        transit.append(QByteArray(phase) == "short" ? pts.left(pts.size() - 30) : pts);
        core::writefaulthook() = [phase](const char* at) {
            if (QByteArray(at) == phase) rt::raise(rt::errDiskFull);
        };
        {
            MsgScript msgs(rt::messageSeam(), {{msgtext(854), 1}});
            EXPECT_EQ(maintenance::rebuildxy(transit.path()), QByteArray(phase) != "short");
        }
        core::writefaulthook() = nullptr;
        EXPECT_EQ(readbytes(p), bytes);
        EXPECT_TRUE(core::state().modtable[2]);
        EXPECT_EQ(core::state().datamodified, 1);
        EXPECT_FALSE(QFile::exists(transit.path()));
    }
    maintenance::WorkFile transit(QStringLiteral("transit"));
    transit.append(points(layout));
    ASSERT_TRUE(maintenance::rebuildxy(transit.path()));
    EXPECT_EQ(readbytes(p).size(), buildxy(layout).size());
}

// Told to fix the problem and save again, the user's second save in the same
// run writes the rebuilt set, not the set as it was: a failure at a phase of
// the writing, and a set file made read-only meanwhile; with the same number
// of curves and with a curve fewer (the points then lie elsewhere).
TEST_F(Rebuild, ASecondSaveAfterAFailureWritesTheChanges) {
    for (const char* phase : {"points", "rename", "readonly"}) {
        for (bool fewer : {false, true}) {
            SCOPED_TRACE(std::string(phase) + (fewer ? " fewer" : ""));
            XyLayout layout = makelayout(3, 5, false);
            const QByteArray before = buildxy(layout);
            const QString p = openset(before);
            if (fewer) layout.curves.erase(layout.curves.begin() + 1);
            layout.curves[1].x.resize(2);
            layout.curves[1].y.resize(2);
            layout.curves[0].y[3] = 42.5;
            companions(layout);
            core::setmodif(core::setfile_curves, true);
            maintenance::WorkFile transit(QStringLiteral("transit"));
            transit.append(points(layout));
            const bool readonly = QByteArray(phase) == "readonly";
            if (readonly)
                QFile::setPermissions(p, QFile::ReadOwner);
            else
                core::writefaulthook() = [phase](const char* at) {
                    if (QByteArray(at) == phase) rt::raise(rt::errDiskFull);
                };
            {
                MsgScript msgs(rt::messageSeam(), {{msgtext(1311), 1}});
                EXPECT_TRUE(maintenance::rebuildxy(transit.path()));
            }
            core::writefaulthook() = nullptr;
            QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner);
            EXPECT_EQ(readbytes(p), before);
            EXPECT_EQ(core::state().datamodified, 1);
            // What the other commands read meanwhile is the rebuilt set.
            EXPECT_EQ(core::getpoints(1, int32_t(points(layout).size() / 30)), points(layout));
            core::savedataset();
            EXPECT_EQ(readbytes(p), buildxy(layout));
            EXPECT_EQ(core::state().datamodified, 0);
            core::regroupement();
            reopen(p);
            core::regroupement();
            EXPECT_EQ(readbytes(p), buildxy(layout));
            QFile::remove(p);
        }
    }
}

// When not even the working copy can take the rebuilt set, the change is
// given up whole: the set's file and marks as before, the user told.
TEST_F(Rebuild, AFailureThatCannotKeepThePointsGivesTheChangeUp) {
    XyLayout layout = makelayout(2, 5, false);
    const QByteArray before = buildxy(layout);
    const QString p = openset(before);
    layout.curves[1].x.resize(2);
    layout.curves[1].y.resize(2);
    companions(layout);
    core::setmodif(core::setfile_curves, true);
    maintenance::WorkFile transit(QStringLiteral("transit"));
    transit.append(points(layout));
    {
        rt::ScopedWriteFault full; // every write fails: the disk is full
        MsgScript msgs(rt::messageSeam(), {{msgtext(1311), 1}});
        EXPECT_FALSE(maintenance::rebuildxy(transit.path()));
    }
    EXPECT_EQ(readbytes(p), before);
    EXPECT_FALSE(QFile::exists(transit.path()));
    EXPECT_EQ(core::state().datamodified, 1);
}

// Killed at each phase: the set's file keeps its bytes and reopens as before;
// the work left, the session's first command never sealed, held no edit
// but the rebuild cut short: neither offered back nor told, it goes.
TEST_F(Rebuild, KilledMidwayTheSetReopensAsBefore) {
    XyLayout layout = makelayout(2, 30, true);
    const QByteArray bytes = buildxy(layout);
    const QString p = write(QStringLiteral("mesures.xy"), bytes);
    for (const char* phase : {"head", "points", "tail", "sync", "rename"}) {
        SCOPED_TRACE(phase);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            rt::messageSeam().set([](const rt::MessageRequest&) { return int16_t(rt::btnYes); });
            choose(p);
            core::openregroup();
            XyLayout cut = layout;
            cut.curves[0].x.resize(10);
            cut.curves[0].y.resize(10);
            companions(cut);
            core::setmodif(core::setfile_curves, true);
            maintenance::WorkFile transit(QStringLiteral("transit"));
            transit.append(points(cut));
            core::writefaulthook() = [phase](const char* at) {
                if (QByteArray(at) == phase) ::raise(SIGKILL);
            };
            maintenance::rebuildxy(transit.path());
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(readbytes(p), bytes);
        reopen(p);
        EXPECT_EQ(core::state().nbptrecs, 60);
        core::regroupement();
        EXPECT_EQ(readbytes(p), bytes);
        const QStringList left = leftovers();
        EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
    }
}
