#include "zelmcurvano/core/folders.h"

#include "runtime/paths.h"
#include "runtime/seams.h"
#include "zelmcurvano/testsupport/testhome.h"

#include <QDir>
#include <QFile>
#include <sys/wait.h>
#include <unistd.h>

namespace core {
namespace {

using Box = rt::Script<rt::MessageRequest, int16_t>;
using Folders = testsupport::TempHome;

TEST(PathParts, SplitAtTheLastSeparator) {
    struct Case {
        const char *path, *name, *dir, *parent;
    };
    for (auto c :
         {Case{"c:\\a\\b.xy", "b.xy", "c:\\a\\", "c:\\a"}, Case{"b.xy", "b.xy", "", ""},
          Case{"c:\\a\\", "", "c:\\a\\", "c:\\a"}, Case{"/home/u/set.xy", "set.xy", "/home/u/", "/home/u"},
          Case{"/home/u\\mixed.xy", "mixed.xy", "/home/u\\", "/home/u"}}) {
        const QString p = QString::fromLatin1(c.path);
        EXPECT_EQ(namepart(p), QString::fromLatin1(c.name)) << c.path;
        EXPECT_EQ(filepart(p), QString::fromLatin1(c.name)) << c.path;
        EXPECT_EQ(dirpart(p), QString::fromLatin1(c.dir)) << c.path;
        if (*c.parent) { EXPECT_EQ(parentdir(p), QString::fromLatin1(c.parent)) << c.path; }
    }
}

TEST_F(Folders, MkdirsafeMakesPrivateFoldersAndReportsFailures) {
    EXPECT_EQ(mkdirsafe(path("new")), 0);
    EXPECT_EQ(QFileInfo(path("new")).permissions() & 0x0077, 0);

    state().silentfileerr = QStringLiteral("1");
    EXPECT_EQ(mkdirsafe(path("new")), 2) << "an existing folder is a path/file access error";
    EXPECT_EQ(mkdirsafe(path("none/deeper")), 3);

    // Skipping the message does not make the folder appear made.
    state().silentfileerr = QStringLiteral("0");
    Box box(rt::messageSeam());
    box.expect(QString(), rt::btnIgnore);
    EXPECT_EQ(mkdirsafe(path("new")), 2);
}

TEST_F(Folders, CanwriteProbesWithoutTouchingTheUsersFiles) {
    QDir().mkpath(path("w"));
    QFile mine(path("w/nofile.txt"));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("keep me");
    mine.close();
    EXPECT_TRUE(canwrite(path("w") + "  "));
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), QByteArray("keep me"));
    EXPECT_EQ(QDir(path("w")).entryList(QDir::Files).size(), 1);

    EXPECT_FALSE(canwrite(path("missing"))) << "no message for a missing folder";
    EXPECT_FALSE(canwrite(QString()));
}

TEST_F(Folders, MaketempMakesThePrivateWorkFolders) {
    maketemp(0);
    const QString work = worktempdir();
    EXPECT_TRUE(work.startsWith(path(".cache/")));
    EXPECT_TRUE(work.endsWith("/temp/" + buildtag));
    EXPECT_TRUE(QFileInfo(work).isDir());
    EXPECT_EQ(QFileInfo(work).permissions() & 0x0077, 0);
    EXPECT_EQ(state().ctempok, 0) << "the temp folder was made, not found";
    maketemp(0);
    EXPECT_EQ(state().ctempok, -1);

    maketemp(1);
    EXPECT_EQ(state().unpaireddir, work + "/unpaired");
    EXPECT_TRUE(QFileInfo(work + "/unpaired").isDir());
    maketemp(7); // does nothing
}

// Instances started together each make the work folders: the one that finds
// a folder another made between its test and its make shows no error.
TEST_F(Folders, InstancesStartedTogetherMakeTheWorkFoldersWithoutAnError) {
    constexpr int instances = 8;
    for (int round = 0; round < 15; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(QDir(path(".cache")).removeRecursively());
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        pid_t pid[instances];
        for (pid_t& p : pid) {
            p = ::fork();
            ASSERT_GE(p, 0);
            if (p == 0) {
                int boxes = 0;
                rt::messageSeam().set([&](const rt::MessageRequest&) {
                    ++boxes;
                    return int16_t(rt::btnOK);
                });
                state().silentfileerr = QStringLiteral("0");
                char c;
                ::close(go[1]);
                if (::read(go[0], &c, 1) != 0) ::_exit(3);
                maketemp(0);
                maketemp(1);
                ::_exit(boxes == 0 && QFileInfo(worktempdir() + "/unpaired").isDir() ? 0 : 1);
            }
        }
        ::close(go[0]);
        ::close(go[1]); // every instance starts at once
        for (pid_t p : pid) {
            int status = 0;
            ASSERT_EQ(::waitpid(p, &status, 0), p);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
    }
}

TEST_F(Folders, MaketempClosesAWorkFolderLeftOpenToOthers) {
    const QString work = worktempdir();
    ASSERT_TRUE(QDir().mkpath(work));
    QFile::setPermissions(work, QFileDevice::Permissions(0x7777));
    maketemp(0);
    EXPECT_EQ(QFileInfo(work).permissions() & 0x0077, 0);
}

TEST_F(Folders, CheckreadonlyFollowsAttributesShareModeAndLockSwitch) {
    auto make = [&](const QString& name, bool ro) {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly);
        f.close();
        if (ro) QFile::setPermissions(path(name), QFileDevice::ReadOwner);
        return path(name);
    };
    const QString rw = make("rw.xy", false), ro = make("ro.xy", true), hidden = make(".hidden.xy", true);
    struct Case {
        QString file;
        int16_t sharemode, lockswitch, readonly, lock;
    };
    for (const auto& c : {Case{rw, -1, 1, 0, 1}, Case{rw, -1, 0, 0, 0}, Case{ro, -1, 1, 1, 0},
                          Case{ro, 2, 1, 1, 0}, Case{ro, 1, 1, 0, 0}, Case{ro, 0, 0, 0, 0},
                          Case{hidden, -1, 1, 0, 1}, Case{path("none.xy"), -1, 1, 0, 1}}) {
        state().sharemode = c.sharemode;
        state().lockswitch = c.lockswitch;
        checkreadonly(c.file);
        EXPECT_EQ(state().readonlyfile, c.readonly) << c.file.toStdString() << " " << c.sharemode;
        EXPECT_EQ(state().lockthisfile, c.lock) << c.file.toStdString() << " " << c.lockswitch;
    }
}

TEST_F(Folders, FixedFoldersArePerUser) {
    EXPECT_EQ(windowsdir(), rt::appDataDir() + "/");
    EXPECT_TRUE(windowsdir().startsWith(path(".local/share/")));
    EXPECT_EQ(systemdir(), rt::libraryDir() + "/");
    EXPECT_EQ(userdirslash(), windowsdir());
    state().userfolder = path("elsewhere");
    EXPECT_EQ(userdirslash(), path("elsewhere/"));
    EXPECT_EQ(specialfolder(35), rt::installShareDir());
    EXPECT_EQ(specialfolder(99), QString());
}

} // namespace
} // namespace core
