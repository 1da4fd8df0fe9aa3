// Work left by a session that could not save is offered back at the next
// open of its set, wherever that session kept it: beside the set, or in the
// fallback folder when the set's disk refused the session's files.
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/settexts.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/datasetfixture.h"

#include <QFile>

#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testsupport;

namespace {

class Leftovers : public DataSetTest {
  protected:
    void openset(const QString& p, std::initializer_list<std::pair<QString, int16_t>> answers = {}) {
        choose(p);
        MsgScript msgs(rt::messageSeam());
        for (const auto& [text, answer] : answers) msgs.expect(text, answer);
        core::openregroup();
    }
    // A new program: nothing of the last one's state.
    static void restart() {
        model::reset();
        core::setsectionmarks();
    }
    static QStringList entries(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

} // namespace

// The set's disk is full from the open on: the session works in the fallback
// folder, and neither its save nor its end can write the set. The next open
// of a set of the same name in another folder is not offered that work and
// leaves it; once there is room, the next open of the set offers it back,
// and the end of that session saves it.
TEST_F(Leftovers, AFullDisksSessionKeptInTheFallbackFolderIsOfferedBackAndSaved) {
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
    QFile filler(mnt + QStringLiteral("/remplissage"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size() && filler.flush()) {}
    filler.close();
    const QString fallback = rt::mapFixedPath(QStringLiteral("c:\\talmoze"));
    const QByteArray rec = pointrecord(3, 3, 1, 4);

    openset(p);
    ASSERT_EQ(core::state().openresult, QStringLiteral("o"));
    ASSERT_EQ(core::state().fallbackmode, QStringLiteral("dro"));
    core::putpoints(4, rec);
    {
        MsgScript msgs(rt::messageSeam(), {{msgtext(1311), rt::btnOK}, {msgtext(854), rt::btnOK}});
        core::savedataset();
        // The end of the program: the stop switch is set when the set is let go.
        core::state().stopflag = QStringLiteral("o");
        core::regroupement();
    }
    EXPECT_EQ(readbytes(p), bytes);

    restart();
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("ailleurs"))));
    const QString other = writefile(path(QStringLiteral("ailleurs")), QStringLiteral("plein.xy"), bytes);
    openset(other);
    ASSERT_EQ(core::state().openresult, QStringLiteral("o"));
    core::regroupement();
    EXPECT_EQ(readbytes(other), bytes);
    EXPECT_FALSE(entries(fallback).isEmpty()); // the first set's work is still there

    ASSERT_TRUE(filler.remove());
    restart();
    openset(p, {{core::leftovermsg(p).left(40), rt::btnYes}});
    ASSERT_EQ(core::state().openresult, QStringLiteral("o"));
    EXPECT_EQ(core::getpoints(4, 1), rec);
    core::regroupement();
    QByteArray expected = bytes;
    expected.replace(105 + 124 + 90, 30, rec);
    EXPECT_EQ(readbytes(p), expected);
    EXPECT_EQ(entries(mnt), QStringList({QStringLiteral("plein.xy")}));
    EXPECT_TRUE(entries(fallback).isEmpty()) << entries(fallback).join(QLatin1Char(' ')).toStdString();
}

namespace {

// Runs body in a child process as a user the set's folder refuses (nobody,
// when the tests run as root), with home as its home folder; its exit code.
int asanotheruser(const QString& home, const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
        qputenv("HOME", QFile::encodeName(home));
        model::reset();
        core::setsectionmarks();
        ::_exit(body());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace

// The same without a mount: the set's folder refuses its user's files (the
// user works read-only, and the lock and the working files go to the fallback
// folder). The change cannot be saved; once the folder takes files, the next
// open offers it back and its end saves it.
TEST_F(Leftovers, ARefusingFoldersSessionKeptInTheFallbackFolderIsOfferedBackAndSaved) {
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString folder = path(QStringLiteral("refus")), home = path(QStringLiteral("maison"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(home));
    const QByteArray bytes = buildxy(makelayout(2, 30, true));
    const QString p = writefile(folder, QStringLiteral("refus.xy"), bytes);
    ::chmod(QFile::encodeName(p).constData(), 0644);
    if (::geteuid() == 0) { ASSERT_EQ(::chown(QFile::encodeName(home).constData(), 65534, 65534), 0); }
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    const QByteArray rec = pointrecord(3, 3, 1, 4);
    auto openas = [p] {
        auto& s = core::state();
        s.curfile = s.curfolder = s.chosenpath = p;
        s.titlefile = QFileInfo(p).fileName();
        s.curfilename = QFileInfo(p).completeBaseName();
        s.abortflag = QStringLiteral("N");
        s.lockdeclined = QStringLiteral("n");
        core::openregroup();
        return s.openresult == QStringLiteral("o");
    };
    const int first = asanotheruser(home, [&] {
        rt::messageSeam().set([](const rt::MessageRequest&) { return int16_t(rt::btnYes); });
        if (!openas()) return 1;
        if (core::state().fallbackmode != QStringLiteral("dro")) return 2;
        core::putpoints(4, rec);
        core::savedataset();
        core::regroupement();
        return 0;
    });
    ASSERT_EQ(first, 0);
    EXPECT_EQ(readbytes(p), bytes);
    if (::geteuid() == 0) {
        for (const QString& f : {folder, p})
            ASSERT_EQ(::chown(QFile::encodeName(f).constData(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    const int second = asanotheruser(home, [&] {
        bool offered = false;
        rt::messageSeam().set([&](const rt::MessageRequest& r) {
            offered = offered || r.text == core::leftovermsg(p);
            return int16_t(rt::btnYes);
        });
        if (!openas()) return 1;
        if (!offered) return 3;
        if (core::getpoints(4, 1) != rec) return 4;
        core::regroupement();
        return 0;
    });
    EXPECT_EQ(second, 0) << "1: not opened, 3: not offered, 4: not taken back";
    QByteArray expected = bytes;
    expected.replace(105 + 124 + 90, 30, rec);
    EXPECT_EQ(readbytes(p), expected);
    EXPECT_EQ(entries(folder), QStringList({QStringLiteral("refus.xy")}));
    const QString fallback = home + QStringLiteral("/.local/share/zelmcurvano/talmoze");
    EXPECT_TRUE(entries(fallback).isEmpty()) << entries(fallback).join(QLatin1Char(' ')).toStdString();
}
