/*
 * Checks the folder functions of rt by pointing HOME at a throwaway folder and comparing results
 * with spelled-out paths. The fixture saves the environment variables involved, clears those that
 * would override HOME, and puts them back afterwards, so tests neither depend on the user's
 * settings nor affect each other. Path translations run from tables of input and expected output,
 * and folder rights are read back from the disk.
 */
#include "runtime/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A fresh home for one test: every per-user folder lies under it.
class Paths : public ::testing::Test {
  protected:
    void SetUp() override {
        // saved follows the order of names, which lets TearDown pair them by index.
        for (const char* v : names) saved.append(qgetenv(v));
        qputenv("HOME", home.path().toLocal8Bit());
        // These variables win over HOME, so a value set by the user would lead the folders out of
        // the temporary home.
        for (const char* v : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"}) qunsetenv(v);
        qunsetenv("ZELM_SHARE_DIR");
    }
    void TearDown() override {
        for (int i = 0; i < saved.size(); ++i) {
            // qgetenv() gives a null array for an unset variable and an empty one for a variable
            // set to nothing; the difference is restored as well.
            if (saved[i].isNull())
                qunsetenv(names[i]);
            else
                qputenv(names[i], saved[i]);
        }
    }
    static constexpr const char* names[] = {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME",
                                            "ZELM_SHARE_DIR"};
    QList<QByteArray> saved;
    QTemporaryDir home;
};

mode_t modeOf(const QString& p) {
    // Starting from zeros, a failed stat() gives mode 0, which cannot pass for the expected 0700.
    struct stat st {};
    ::stat(QFile::encodeName(p).constData(), &st);
    return st.st_mode & 0777;
}

} // namespace

TEST_F(Paths, FoldersLieUnderTheUsersHomeWhateverTheProgramIsCalled) {
    const QString h = home.path();
    EXPECT_EQ(rt::appDataDir(), h + "/.local/share/zelmcurvano");
    EXPECT_EQ(rt::documentsDir(), h + "/Documents");
    const QString cache = rt::cacheDir();
    EXPECT_EQ(cache, h + "/.cache/zelmcurvano");
    EXPECT_TRUE(QFileInfo(cache).isDir());
    EXPECT_EQ(modeOf(cache), 0700u);
    // The home is new, so cacheDir() had to create .cache too, and the parent must be as private
    // as the folder itself.
    EXPECT_EQ(modeOf(h + "/.cache"), 0700u);
    EXPECT_NE(QCoreApplication::applicationName(), "zelmcurvano"); // the test program keeps its name
}

TEST_F(Paths, FixedWindowsPathsMapOntoPrivateFolders) {
    const QString h = home.path();
    const QString cache = h + "/.cache/zelmcurvano";
    const QString data = h + "/.local/share/zelmcurvano";
    // In the row with four "..", the first removes "talmoze" and the others find nothing to
    // remove, leaving etc/passwd below the data folder. "c:\temp\..\x" is no longer a temp path
    // once resolved. The last two rows have no drive and only get their slashes changed.
    const struct {
        const char* in;
        QString out;
    } cases[] = {
        {"c:\\temp\\309\\", cache + "/temp/309/"},
        {"C:\\TEMP\\309\\unpaired", cache + "/temp/309/unpaired"},
        {"c:\\temp", cache + "/temp"},
        {"c:\\talmoze\\", data + "/talmoze/"},
        {"d:\\varneth\\a.xy", data + "/varneth/a.xy"},
        {"c:\\transfile", data + "/transfile"},
        {"c:\\talmoze\\..\\..\\..\\etc\\passwd", data + "/etc/passwd"},
        {"c:\\temp\\..\\x", data + "/x"},
        {"data\\set1.xy", "data/set1.xy"},
        {"/home/u/a.xy", "/home/u/a.xy"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::mapFixedPath(c.in), c.out) << c.in;
}

TEST_F(Paths, ShareFolderAndProgramFolder) {
    const QString bin = QCoreApplication::applicationDirPath();
    EXPECT_EQ(rt::programDir(), bin);
    EXPECT_EQ(rt::installShareDir(), QDir::cleanPath(bin + "/../share/zelmcurvano"));
    // Set only after the default was checked, since the variable takes precedence; its trailing
    // slash must vanish from the result.
    qputenv("ZELM_SHARE_DIR", (home.path() + "/share/").toLocal8Bit());
    EXPECT_EQ(rt::installShareDir(), home.path() + "/share");
}

TEST_F(Paths, LibraryFolderIsTheOneTheRunTimeWasLoadedFrom) {
    // A build tree keeps the libraries beside the programs, so the folders
    // to look in are one.
    const QString bin = QCoreApplication::applicationDirPath();
    EXPECT_EQ(rt::libraryDir(), bin);
    EXPECT_TRUE(QFileInfo(rt::libraryDir() + "/libruntime.so").isFile());
    // Program and library folder are the same here, so the list must hold it once, not twice.
    EXPECT_EQ(rt::installDirs(), QStringList{bin});
}

// Needs no fixture: the answer depends on the prefix text alone, and the folders need not exist.
// "/home/u/build/bin/.." shows that ".." is resolved before etc/xdg is added.
TEST(InstallConfigDir, FollowsThePrefixAsInstallationsDo) {
    const struct {
        const char* prefix;
        const char* dir;
    } cases[] = {
        {"/usr", "/etc/xdg"},
        {"/usr/", "/etc/xdg"},
        {"/usr/bin/..", "/etc/xdg"},
        {"/tmp/stage/usr", "/tmp/stage/etc/xdg"},
        {"/usr/local", "/usr/local/etc/xdg"},
        {"/opt/zelm", "/opt/zelm/etc/xdg"},
        {"/home/u/build/bin/..", "/home/u/build/etc/xdg"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::installConfigDir(c.prefix), c.dir) << c.prefix;
}

TEST_F(Paths, PrivateFoldersAndPathHelpers) {
    const QString d = home.path() + "/a/b";
    EXPECT_TRUE(rt::makePrivateDir(d));
    EXPECT_EQ(modeOf(d), 0700u);
    EXPECT_EQ(modeOf(home.path() + "/a"), 0700u);
    // The mode is set outright to 0755 because what mkpath() gives depends on the umask. An
    // existing folder must then be tightened to 0700.
    QDir().mkpath(home.path() + "/open");
    ::chmod(QFile::encodeName(home.path() + "/open").constData(), 0755);
    EXPECT_TRUE(rt::makePrivateDir(home.path() + "/open"));
    EXPECT_EQ(modeOf(home.path() + "/open"), 0700u);
    EXPECT_EQ(rt::fromStoredPath("c:\\a\\b.xy"), "c:/a/b.xy");
    EXPECT_TRUE(rt::samePathNoCase("/Home/A.XY", "/home/a.xy"));
    // Equal only after backslashes are turned and the doubled slash is collapsed.
    EXPECT_TRUE(rt::samePathNoCase("\\x\\y", "/x//y"));
    EXPECT_FALSE(rt::samePathNoCase("/x/y", "/x/z"));
}
