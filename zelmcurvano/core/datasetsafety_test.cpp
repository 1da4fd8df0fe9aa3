// Nothing a user stores is lost: sets built byte by byte, opened, changed,
// saved under injected failures, crashes and a second process.
#include "runtime/errors.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/datasetfixture.h"

#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

using namespace testsupport;
using Files = rt::Script<rt::FileRequest, rt::FileReply>;

namespace {

class SetSafety : public DataSetTest {
  protected:
    QString openset(const QString& p, std::initializer_list<std::pair<QString, int16_t>> answers = {}) {
        choose(p);
        MsgScript msgs(rt::messageSeam());
        for (const auto& [text, answer] : answers) msgs.expect(text, answer);
        core::openregroup();
        return p;
    }
    void patch(const QString& file, qint64 offset, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(offset);
        f.write(bytes);
    }
    int16_t count(const QString& name) const { return core::readlockcount(path(name)); }
};

// A pipe to hand one byte between two processes.
struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe(fd), 0); }
    ~Pipe() {
        ::close(fd[0]);
        ::close(fd[1]);
    }
    void send(char c) const { EXPECT_EQ(::write(fd[1], &c, 1), 1); }
    char receive() const {
        char c = 0;
        return ::read(fd[0], &c, 1) == 1 ? c : '\0';
    }
};

} // namespace

TEST_F(SetSafety, AnXyOpenAfterASeriesFileIsRegroupedAsAnXySet) {
    QByteArray tms("00000M\x02\x00"
                   "deas",
                   12);
    tms += ' ';
    tms += QByteArray("AAAAAAAABBBBBBBB");
    openset(write(QStringLiteral("serie.tms"), tms));
    ASSERT_EQ(core::state().setkind, QStringLiteral("deseas"));
    XyLayout layout = makelayout(2, 3);
    const QString p = openset(write(QStringLiteral("mesures.xy"), buildxy(layout)));
    auto& s = core::state();
    ASSERT_EQ(s.openresult, QStringLiteral("o"));
    EXPECT_TRUE(s.setkind.isEmpty());
    patch(s.curfile2, 4, "autre nom");
    core::setmodif(core::setfile_curves, true);
    core::regroupement();
    layout.curves[0].name = "autre nom";
    EXPECT_EQ(readbytes(p), buildxy(layout));
}

TEST_F(SetSafety, AWeightStoredInAnotherCurvesBlockReachesItsOwnCurve) {
    // Curve 1 declares both weight records; the second one names curve 2.
    XyLayout layout = makelayout(2, 1, false);
    layout.curves[0].x = {1, 2};
    layout.curves[0].y = {1, 2};
    layout.curves[0].weights = {2.0f, 3.0f};
    QByteArray bytes = buildxy(layout);
    const int weights = 105 + 62 * 2 + 30 * 3 + 2;
    ASSERT_EQ(bytes.mid(weights - 2, 2), "C3");
    bytes[weights + 14 + 4] = 2;
    ASSERT_EQ(bytes.size(), 2403);
    const QString p = openset(write(QStringLiteral("poids.xy"), bytes));
    ASSERT_EQ(core::state().openresult, QStringLiteral("o"));
    ASSERT_EQ(core::state().nbweights, 2);
    core::setmodif(core::setfile_params, true);
    core::regroupement();
    EXPECT_EQ(readbytes(p), bytes);
}

TEST_F(SetSafety, MissingCommentRecordsAreWrittenBlank) {
    const XyLayout layout = makelayout(1, 3);
    const QByteArray bytes = buildxy(layout).left(300);
    const QString p =
        openset(write(QStringLiteral("court.xy"), bytes), {{msgtext(839), 1}, {msgtext(977), rt::btnYes}});
    ASSERT_EQ(core::state().openresult, QStringLiteral("o"));
    core::setmodif(core::setfile_params, true);
    core::regroupement();
    const QByteArray out = readbytes(p);
    ASSERT_EQ(out.size(), 111 + 62 + 90 + 2050);
    EXPECT_EQ(out.left(105 + 62 + 90), bytes.left(105 + 62 + 90));
    EXPECT_EQ(out.mid(105 + 62 + 90, 4), "C3D4");
    EXPECT_EQ(out.mid(109 + 62 + 90, 2050), QByteArray(2050, ' '));
    EXPECT_EQ(out.right(2), "E5");
}

TEST_F(SetSafety, CountsTheFileCannotHoldAreRefusedBeforeAnythingIsWritten) {
    for (const int32_t declared : {0x7ffffff0, 1000}) {
        SCOPED_TRACE(declared);
        QByteArray bytes = buildxy(makelayout(1, 3));
        QByteArray n;
        putle32(n, declared);
        bytes.replace(103, 4, n);
        const QString p = openset(write(QStringLiteral("enorme.xy"), bytes), {{msgtext(36), 1}});
        EXPECT_EQ(core::state().openresult, QStringLiteral("n"));
        EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
        EXPECT_EQ(readbytes(p), bytes);
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(SetSafety, LinksPlantedUnderWorkFileNamesAreNeverWrittenThrough) {
    const QByteArray bytes = buildxy(makelayout(1, 3));
    const QString victim = write(QStringLiteral("victime"), "intact");
    const QString p = write(QStringLiteral("mesures.xy"), bytes);
    // Under an old companion name: no longer used, left alone.
    ASSERT_TRUE(QFile::link(victim, path(QStringLiteral("mesures2"))));
    openset(p);
    EXPECT_EQ(core::state().openresult, QStringLiteral("o"));
    core::setmodif(core::setfile_curves, true);
    core::regroupement();
    EXPECT_EQ(readbytes(victim), "intact");
    // Under the lock's name: the open is refused with a message.
    ASSERT_TRUE(QFile::link(victim, path(QStringLiteral("mesures0"))));
    openset(p, {{path(QStringLiteral("mesures0")), 1}});
    EXPECT_NE(core::state().openresult, QStringLiteral("o"));
    EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    EXPECT_EQ(readbytes(victim), "intact");
    EXPECT_EQ(readbytes(p), bytes);
}

TEST_F(SetSafety, TwoInstancesOfOneSetNeverShareTheirWork) {
    const QByteArray bytes = buildxy(makelayout(2, 3));
    const QString p = write(QStringLiteral("commun.xy"), bytes);
    core::State first, second;
    core::state() = first;
    openset(p);
    patch(core::state().curfile2, 4, "premier");
    core::setmodif(core::setfile_curves, true);
    core::putpoints(1, pointrecord(-1, -1, 1, 1));
    first = core::state();
    core::state() = second;
    openset(p, {{msgtext(903).left(12), rt::btnYes}});
    second = core::state();
    EXPECT_EQ(count(QStringLiteral("commun0")), 2);
    // The second open rewrote nothing of the first one's unsaved work.
    EXPECT_EQ(readbytes(first.curfile2).mid(4, 7), "premier");
    EXPECT_EQ(readbytes(second.curfile2).mid(4, 7), bytes.mid(103 + 4, 7));
    // The second saves (a failure first, then for real) while the first still counts.
    core::state() = second;
    patch(core::state().curfile2, 62 + 4, "second");
    core::setmodif(core::setfile_curves, true);
    core::writefaulthook() = [](const char* at) {
        if (QByteArray(at) == "tail") rt::raise(rt::errDiskFull);
    };
    {
        MsgScript msgs(rt::messageSeam(), {{msgtext(1311), 1}});
        core::savedataset();
    }
    core::writefaulthook() = nullptr;
    EXPECT_EQ(readbytes(p), bytes);
    core::savedataset();
    EXPECT_EQ(readbytes(p).mid(103 + 62 + 4, 6), "second");
    second = core::state();
    // The first keeps its own edits and its own view of the points, then saves last.
    core::state() = first;
    EXPECT_EQ(core::getpoints(1, 1), pointrecord(-1, -1, 1, 1));
    EXPECT_EQ(core::getpoints(2, 1), bytes.mid(105 + 124 + 30, 30));
    {
        // The second's save is named before the first replaces it.
        MsgScript msgs(rt::messageSeam(), {{p, rt::btnYes}, {msgtext(1333), 1}});
        core::regroupement();
    }
    EXPECT_EQ(count(QStringLiteral("commun0")), 1);
    const QByteArray last = readbytes(p);
    EXPECT_EQ(last.mid(103 + 4, 7), "premier");
    EXPECT_EQ(last.mid(105 + 124, 30), pointrecord(-1, -1, 1, 1));
    core::state() = second;
    core::regroupement();
    EXPECT_EQ(readbytes(p), last);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(' ')).toStdString();
}

// A save killed at each phase: the set is whole, and the next open takes the
// crash's count back and offers its changes (No removes them).
TEST_F(SetSafety, ASaveKilledAtEveryPhaseLeavesTheSetWholeAndIsCleanedUp) {
    const QByteArray bytes = buildxy(makelayout(2, 40, true));
    const QString p = write(QStringLiteral("mesures.xy"), bytes);
    for (const char* phase : {"head", "points", "tail", "sync", "rename"}) {
        SCOPED_TRACE(phase);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            rt::messageSeam().set([](const rt::MessageRequest&) { return int16_t(rt::btnYes); });
            choose(p);
            core::openregroup();
            patch(core::state().curfile2, 4, "perdu");
            core::putpoints(2, pointrecord(9, 9, 1, 2));
            core::writefaulthook() = [phase](const char* at) {
                if (QByteArray(at) == phase) ::raise(SIGKILL);
            };
            core::savedataset();
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(readbytes(p), bytes);
        EXPECT_EQ(count(QStringLiteral("mesures0")), 1);
        openset(p, {{p.left(25), rt::btnNo}}); // no question 903: the dead count is taken back
        ASSERT_EQ(core::state().openresult, QStringLiteral("o"));
        EXPECT_EQ(count(QStringLiteral("mesures0")), 1);
        EXPECT_EQ(core::getpoints(2, 1), bytes.mid(105 + 124 + 30, 30));
        core::regroupement();
        EXPECT_EQ(readbytes(p), bytes);
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(' ')).toStdString();
    }
}

// The owner file's mark, rewritten in place, holds exactly the latest mark:
// a shorter lock name after a longer one leaves no tail of the older.
TEST_F(SetSafety, TheOwnerMarkHoldsOnlyTheLatestLockName) {
    const QString p = write(QStringLiteral("mesures.xy"), buildxy(makelayout(2, 4, true)));
    core::openworkspace(dir.path(), p);
    const QString owner = core::state().workdir + QStringLiteral("/owner");
    const QString longer = path(QStringLiteral("un-nom-de-verrou-bien-plus-long0")),
                  shorter = path(QStringLiteral("m0"));
    for (const auto& [name, counted, want] :
         {std::tuple{longer, true, "1\n" + longer}, std::tuple{shorter, true, "1\n" + shorter},
          std::tuple{shorter, false, QStringLiteral("0")}, std::tuple{longer, true, "1\n" + longer}}) {
        core::state().lockname = name;
        core::markcounted(counted);
        EXPECT_EQ(QString::fromLocal8Bit(readbytes(owner)), want);
    }
    core::dropworkspace();
}

// Two processes open, change and save one set in turn.
TEST_F(SetSafety, TwoProcessesSaveInTurnAndTheLastSaveHolds) {
    const QByteArray bytes = buildxy(makelayout(2, 5));
    const QString p = write(QStringLiteral("partage.xy"), bytes);
    const QString lock = QStringLiteral("partage0");
    const QByteArray mine = pointrecord(1.5, 2.5, 1, 1), theirs = pointrecord(-4, -4, 2, 1);
    openset(p);
    ASSERT_EQ(core::state().openresult, QStringLiteral("o"));
    EXPECT_EQ(count(lock), 1);
    Pipe toparent, tochild;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = 0;
        rt::messageSeam().set([](const rt::MessageRequest&) { return int16_t(rt::btnYes); });
        model::reset();
        core::setsectionmarks();
        choose(p);
        core::openregroup();
        if (core::state().openresult != QStringLiteral("o")) code = 1;
        core::putpoints(6, theirs);
        core::savedataset();
        toparent.send('s');
        if (tochild.receive() != 'r') code = 2;
        core::regroupement(); // nothing changed since its save: counts out
        toparent.send('d');
        ::_exit(code);
    }
    ASSERT_EQ(toparent.receive(), 's');
    EXPECT_EQ(count(lock), 2);
    EXPECT_EQ(readbytes(p).mid(105 + 124 + 150, 30), theirs);
    core::putpoints(1, mine);
    {
        MsgScript msgs(rt::messageSeam(), {{p, rt::btnYes}}); // told, and told to replace
        core::savedataset();
    }
    QByteArray last = bytes;
    last.replace(105 + 124, 30, mine);
    EXPECT_EQ(readbytes(p), last);
    tochild.send('r');
    ASSERT_EQ(toparent.receive(), 'd');
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(count(lock), 1);
    core::regroupement();
    EXPECT_FALSE(QFileInfo::exists(path(lock)));
    EXPECT_EQ(readbytes(p), last);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(' ')).toStdString();
}

// One instance saves over a set another opened: the other's save tells
// so and replaces it, writes under another name, or writes nothing and
// keeps its edits for a later save.
TEST_F(SetSafety, ASaveOverAnotherInstancesSaveAsksFirst) {
    const QByteArray bytes = buildxy(makelayout(2, 3));
    const QByteArray mine = pointrecord(1.5, 2.5, 1, 1), theirs = pointrecord(-4, -4, 2, 1);
    struct Case {
        int16_t answer;
        const char* other; // the name given for another name
    };
    for (const Case c :
         {Case{rt::btnYes, nullptr}, Case{rt::btnNo, "autre.xy"}, Case{rt::btnCancel, nullptr}}) {
        SCOPED_TRACE(c.answer);
        const QString p = write(QStringLiteral("deux.xy"), bytes);
        core::State first, second;
        core::state() = first;
        openset(p);
        core::putpoints(1, mine);
        first = core::state();
        core::state() = second;
        openset(p, {{msgtext(903).left(12), rt::btnYes}});
        core::putpoints(2, theirs);
        core::savedataset();
        const QByteArray saved = readbytes(p);
        ASSERT_EQ(saved.mid(105 + 124 + 30, 30), theirs);
        second = core::state();

        core::state() = first;
        {
            MsgScript msgs(rt::messageSeam(), {{p, c.answer}});
            Files files(rt::fileSeam());
            if (c.other) files.expect(QStringLiteral("save"), rt::FileReply::choose(path(c.other)));
            core::savedataset();
        }
        QByteArray ours = bytes;
        ours.replace(105 + 124, 30, mine);
        if (c.answer == rt::btnYes) {
            EXPECT_EQ(readbytes(p), ours);
        } else {
            EXPECT_EQ(readbytes(p), saved); // the other's save stays
        }
        if (c.other) {
            EXPECT_EQ(readbytes(path(c.other)), ours);
            EXPECT_EQ(core::state().curfile, path(c.other));
        }
        if (c.answer == rt::btnCancel) {
            EXPECT_EQ(core::state().datamodified, 1);
            EXPECT_EQ(core::getpoints(1, 1), mine); // the edits are still there to save
            // Asked again at the next save, which may then replace.
            MsgScript msgs(rt::messageSeam(), {{p, rt::btnYes}});
            core::savedataset();
            EXPECT_EQ(readbytes(p), ours);
        }
        // Once saved, a save of one's own is not asked about.
        core::putpoints(2, pointrecord(7, 7, 2, 1));
        {
            MsgScript msgs(rt::messageSeam());
            core::savedataset();
        }
        rt::messageSeam().set([](const rt::MessageRequest&) { return int16_t(rt::btnOK); });
        core::regroupement();
        core::state() = second;
        core::regroupement();
        rt::messageSeam().set({});
        QFile::remove(p);
        if (c.other) QFile::remove(path(c.other));
    }
}

// Another program rewrites the set in place (the same file, not a new one):
// a change of its size, of its time, or of its bytes under the time it had
// is told before the save replaces it; a file left alone asks nothing.
TEST_F(SetSafety, ASetRewrittenInPlaceByAnotherProgramIsToldBeforeTheSave) {
    const QByteArray bytes = buildxy(makelayout(2, 3));
    const QByteArray mine = pointrecord(1.5, 2.5, 1, 1);
    struct Case {
        const char* name;
        bool told;
        std::function<void(const QString&)> rewrite;
    };
    auto keeptime = [](const QString& p, const std::function<void()>& change) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(p).constData(), &st), 0);
        change();
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), times, 0), 0);
    };
    const std::vector<Case> cases = {
        {"untouched", false, [](const QString&) {}},
        {"grown", true,
         [&](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("xx");
         }},
        {"same size, new time", true,
         [&](const QString& p) {
             ::usleep(20000);
             patch(p, 105 + 124 + 60, pointrecord(9, 9, 1, 3));
         }},
        {"same size and time, other bytes", true,
         [&](const QString& p) { keeptime(p, [&] { patch(p, 105 + 124 + 60, pointrecord(9, 9, 1, 3)); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString p = write(QStringLiteral("surplace.xy"), bytes);
        openset(p);
        core::putpoints(1, mine);
        const QByteArray before = readbytes(p);
        c.rewrite(p);
        const QByteArray theirs = readbytes(p);
        {
            // Told, the user keeps the other program's file for now.
            MsgScript msgs(rt::messageSeam());
            if (c.told) msgs.expect(p, rt::btnCancel);
            core::savedataset();
        }
        if (c.told) {
            EXPECT_EQ(readbytes(p), theirs);
            EXPECT_EQ(core::state().datamodified, 1);
        } else {
            QByteArray ours = before;
            ours.replace(105 + 124, 30, mine);
            EXPECT_EQ(readbytes(p), ours);
        }
        core::closefile(0);
        core::state().modtable = {};
        core::regroupement();
        QFile::remove(p);
    }
}

// Many instances opening one set at once, again and again: each one finds
// its points, and none takes another's fresh private folder for a leftover.
TEST_F(SetSafety, SimultaneousOpensAllSucceed) {
    const QByteArray bytes = buildxy(makelayout(3, 20, true));
    const QString p = write(QStringLiteral("foule.xy"), bytes);
    std::vector<pid_t> children;
    for (int i = 0; i < 12; ++i) {
        const pid_t c = ::fork();
        ASSERT_GE(c, 0);
        if (c == 0) {
            rt::messageSeam().set([](const rt::MessageRequest& r) {
                return int16_t(r.text.startsWith(core::msg(903).left(12)) ? rt::btnYes : rt::btnNo);
            });
            bool ok = true;
            for (int round = 0; round < 15 && ok; ++round) {
                choose(p);
                core::openregroup();
                ok = core::state().openresult == QStringLiteral("o") && core::state().nbptrecs == 60;
                core::regroupement();
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(c);
    }
    for (pid_t c : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(c, &status, 0), c);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(readbytes(p), bytes);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(' ')).toStdString();
}

// A real file system that fills up during the save: the set stays as it was,
// the user is told, nothing else in the folder is lost, and once there is room
// again the same changes are saved.
TEST_F(SetSafety, ADiskThatFillsUpDuringTheSaveLosesNothing) {
    const QString mnt = path(QStringLiteral("disque"));
    ASSERT_TRUE(QDir().mkpath(mnt));
    if (::mount("tmpfs", QFile::encodeName(mnt).constData(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here (needs privileges)";
    struct Unmount {
        QString at;
        ~Unmount() { ::umount2(QFile::encodeName(at).constData(), MNT_DETACH); }
    } unmount{mnt};
    const QByteArray bytes = buildxy(makelayout(2, 300, true));
    const QString p = writefile(mnt, QStringLiteral("plein.xy"), bytes);
    const QString other = writefile(mnt, QStringLiteral("autre.txt"), "a neighbour");
    openset(p);
    ASSERT_EQ(core::state().openresult, QStringLiteral("o"));
    patch(core::state().curfile2, 4, "rempli");
    core::setmodif(core::setfile_curves, true);
    core::putpoints(4, pointrecord(3, 3, 1, 4));
    // Fill what is left but a few blocks: the open's work fits, a new set does not.
    QFile filler(mnt + QStringLiteral("/remplissage"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size() && filler.flush()) {}
    filler.close();
    ASSERT_TRUE(filler.resize(std::max<qint64>(0, filler.size() - 8192)));
    {
        MsgScript msgs(rt::messageSeam(), {{msgtext(1311), 1}});
        core::savedataset();
    }
    EXPECT_EQ(readbytes(p), bytes);
    EXPECT_EQ(readbytes(other), "a neighbour");
    EXPECT_EQ(core::state().datamodified, 1);
    EXPECT_EQ(readbytes(core::state().curfile2).mid(4, 6), "rempli");
    ASSERT_TRUE(filler.remove());
    core::savedataset();
    const QByteArray saved = readbytes(p);
    EXPECT_EQ(saved.mid(103 + 4, 6), "rempli");
    EXPECT_EQ(saved.mid(105 + 124 + 90, 30), pointrecord(3, 3, 1, 4));
    core::regroupement();
    EXPECT_EQ(QDir(mnt).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("autre.txt"), QStringLiteral("plein.xy")}));
}

TEST_F(SetSafety, ASeriesFileSaveKilledMidwayLeavesNothingAfterTheNextOpen) {
    QByteArray tms("00000M\x02\x00"
                   "deas",
                   12);
    tms += ' ';
    tms += QByteArray("AAAAAAAABBBBBBBB");
    const QString p = write(QStringLiteral("serie.tms"), tms);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rt::messageSeam().set([](const rt::MessageRequest&) { return int16_t(rt::btnYes); });
        choose(p);
        core::openregroup();
        core::setmodif(13, true);
        core::writefaulthook() = [](const char* at) {
            if (QByteArray(at) == "tail") ::raise(SIGKILL);
        };
        core::regroupement();
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(readbytes(p), tms);
    ASSERT_FALSE(leftovers().filter(QStringLiteral(".serie.tms.zc-")).isEmpty());
    openset(p);
    EXPECT_EQ(core::state().openresult, QStringLiteral("o"));
    for (const QString& f : leftovers()) EXPECT_FALSE(f.startsWith(QLatin1Char('.'))) << f.toStdString();
}

// No command writes the set's own file: through file #1 it is only read until
// the working copy exists, and then file #1 is the copy.
TEST_F(SetSafety, FileOneReadsTheSetAndWritesOnlyTheWorkingCopy) {
    const QByteArray bytes = buildxy(makelayout(1, 3));
    const QString p = openset(write(QStringLiteral("mesures.xy"), bytes));
    ASSERT_EQ(core::opendataset(1, QStringLiteral("100000"), 0), 0);
    EXPECT_THROW(rt::filePut(core::setfile_main, 1, QByteArray("99999")), rt::Error);
    core::makeworkcopy();
    EXPECT_EQ(rt::fileOpenPath(1), core::state().workcopy);
    rt::filePut(core::setfile_main, 105 + 62 + 1, pointrecord(5, 5, 1, 1));
    core::closefile(0);
    EXPECT_EQ(core::getpoints(1, 1), pointrecord(5, 5, 1, 1));
    EXPECT_EQ(readbytes(p), bytes);
    core::setmodif(core::setfile_main, true);
    core::regroupement();
    QByteArray expected = bytes;
    expected.replace(105 + 62, 30, pointrecord(5, 5, 1, 1));
    EXPECT_EQ(readbytes(p), expected);
}
