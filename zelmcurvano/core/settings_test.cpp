/*
 * Exercises the stored settings and the start folders of the file choosers against a temporary
 * home. Values go in through the write functions or savedir and come back through the read
 * functions, while getdir turns a stored folder, or the lack of one, into the folder a chooser
 * opens in. The tests also look at what these calls leave behind: the shared code buffer, the
 * dialog's initial folder, the trace file and the folders on disk. Message boxes of the reset
 * command are answered by a script installed before the call.
 */
#include "zelmcurvano/core/settings.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/userfiles.h"
#include "zelmcurvano/testsupport/testhome.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace core {
namespace {

using Box = rt::Script<rt::MessageRequest, int16_t>;

class Settings : public testsupport::TempHome {
  protected:
    // The base class sets up first, because maketemp has to run against the home it prepared.
    void SetUp() override {
        TempHome::SetUp();
        maketemp(0);
    }
    QString docs() const { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
};

// Nothing is written beforehand, so these are the values of a key that was never stored. The
// folder keys read "c:\" in that state, which getdir does not take as a folder the user chose.
TEST_F(Settings, FirstRunReadsTheDefaultsInFrench) {
    EXPECT_EQ(readtextkey(keyDataDir), QStringLiteral("c:\\"));
    EXPECT_EQ(readtextkey(keyImageDir), QStringLiteral("c:\\"));
    EXPECT_EQ(readtextkey(keyLanguage), QStringLiteral("fra"));
    EXPECT_EQ(readnumkey(keyCompression), 1);
    EXPECT_EQ(readnumkey(keyStdColours), 1);
    EXPECT_EQ(readnumkey(keyBitmaps8), 1);
    EXPECT_EQ(readtextkey(keyImageExt), QStringLiteral("bmc"));
    EXPECT_EQ(readtextkey(keyDrawingDir), QStringLiteral("c:\\"));
    EXPECT_EQ(readtextkey(keyFont), QStringLiteral("Arial-9-normal"));
}

// The values are picked to catch losses on the way: accented letters, a font name with a blank in
// it, a number of two digits and a negative one.
TEST_F(Settings, EveryKeyRoundTripsThroughTheLibrary) {
    writetextkey(keyDataDir, QStringLiteral("/srv/Données/Été"));
    writetextkey(keyLanguage, QStringLiteral("usa"));
    writenumkey(keyCompression, 0);
    writenumkey(keyStdColours, 10);
    writenumkey(keyBitmaps8, -1);
    writetextkey(keyImageExt, QStringLiteral("jpe"));
    writetextkey(keyFont, QStringLiteral("DejaVu Sans-11-normal"));

    EXPECT_EQ(readtextkey(keyDataDir), QStringLiteral("/srv/Données/Été"));
    EXPECT_EQ(readtextkey(keyLanguage), QStringLiteral("usa"));
    EXPECT_EQ(readnumkey(keyCompression), 0);
    EXPECT_EQ(readnumkey(keyStdColours), 10) << "a number keeps all its digits";
    EXPECT_EQ(readnumkey(keyBitmaps8), -1);
    EXPECT_EQ(readtextkey(keyImageExt), QStringLiteral("jpe"));
    EXPECT_EQ(readtextkey(keyFont), QStringLiteral("DejaVu Sans-11-normal"));
    // The picture folder was not written above, so it must still read its default: writing other
    // keys leaves it alone.
    EXPECT_EQ(readtextkey(keyImageDir), QStringLiteral("c:\\"));
    EXPECT_TRUE(QFile::exists(path(".config/Quorvane.ini")));
}

// The text has 300 characters, one "é" and 299 "x", so the limit cuts 45 of them. "é" takes a
// single element, 0xE9, since the codes are Windows-1252 and not UTF-8.
TEST_F(Settings, BufferHoldsAtMost255CodesOfWindows1252) {
    QString longText = QStringLiteral("é") + QString(299, QChar('x'));
    strtobuf(longText);
    // A reference, not a copy: the checks after the second strtobuf read the new contents through
    // the same name.
    const auto& b = state().wrbuf;
    EXPECT_EQ(b[0], 255);
    EXPECT_EQ(b[1], 0xE9);
    EXPECT_EQ(b[255], 'x');
    writetextkey(keyFont, longText);
    EXPECT_EQ(readtextkey(keyFont), longText.left(255));

    strtobuf(QStringLiteral("€"));
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 0x80);
    // The earlier long text had filled this element with a letter, so a zero here shows that a
    // shorter text clears what the previous one left.
    EXPECT_EQ(b[2], 0);
    EXPECT_EQ(buftostr(b), QStringLiteral("€"));
}

TEST_F(Settings, GetdirKeepsAWritableFolderWithItsCase) {
    const QString mine = path("Data/MixedCase");
    QDir().mkpath(mine);
    // The two blanks at the end are stored with the path; getdir has to drop them and still keep
    // the upper and lower case of the name.
    writetextkey(keyDataDir, mine + "  ");
    EXPECT_EQ(getdir(keyDataDir), mine);
    EXPECT_EQ(state().filedlginitdir, mine);

    // Closes the run time's numbered files first, so that the trace getdir wrote is complete on
    // disk when a separate QFile reads it.
    rt::fileCloseAll();
    QFile trace(worktempdir() + "/extenduser.doc");
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(trace.readAll()).contains("recherche : "));
}

// The folders the settings name (keys 0, 1 and 7) are only probed: the
// test file is a new name of the probe's own, removed again, and whatever
// the folder holds (a file named as the probes are, a link to a file
// elsewhere) keeps its name and its bytes.
TEST_F(Settings, GetdirTouchesNothingInTheFoldersTheSettingsName) {
    const QString folder = path("Data/named");
    QDir().mkpath(folder);
    const QString elsewhere = path("notes.txt");
    // One ordinary name and one shaped like a probe's: a probe that reused a name already present
    // would overwrite or remove the second.
    for (const auto& [name, bytes] : {std::pair{QStringLiteral("nofile.txt"), QByteArray("mine")},
                                      std::pair{QStringLiteral("DA000000"), QByteArray("mine too")}}) {
        QFile f(folder + '/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    {
        QFile f(elsewhere);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("notes");
    }
    // The link leads out of the folder, so a probe writing through it would change notes.txt
    // although the folder's own listing stayed the same.
    ASSERT_TRUE(QFile::link(elsewhere, folder + "/DA111111"));
    // Hidden and System entries are included so that a leftover probe file cannot escape the
    // comparison. The default sorting by name makes the two lists comparable.
    const QStringList before =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    for (const int16_t key : {keyDataDir, keyImageDir, keyDrawingDir}) {
        writetextkey(key, folder);
        EXPECT_EQ(getdir(key), folder) << key;
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
              before);
    // The third entry is opened through the link, so its bytes are those of notes.txt. The check
    // after the loop adds that it is still a link and not a plain file with equal contents.
    for (const auto& [name, bytes] : {std::pair{QStringLiteral("nofile.txt"), QByteArray("mine")},
                                      std::pair{QStringLiteral("DA000000"), QByteArray("mine too")},
                                      std::pair{QStringLiteral("DA111111"), QByteArray("notes")}}) {
        QFile f(folder + '/' + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bytes) << name.toStdString();
    }
    EXPECT_TRUE(QFileInfo(folder + "/DA111111").isSymLink());
}

// Three ways to have no usable folder: a stored path that does not exist, a key never written, and
// a drive path that names no folder on this platform.
TEST_F(Settings, GetdirFallsBackToTheDefaultFolderOfItsKind) {
    struct Case {
        int16_t key;
        const char* stored; // nullptr: nothing stored
        const char* folder;
    };
    for (auto c : {Case{keyDataDir, "/no/such/folder", "xy_files"}, Case{keyImageDir, nullptr, "img_files"},
                   Case{keyDrawingDir, "d:\\dessins", "drawing_app"}}) {
        if (c.stored) writetextkey(c.key, QString::fromLatin1(c.stored));
        const QString want = docs() + '/' + c.folder;
        EXPECT_EQ(getdir(c.key), want) << c.key;
        EXPECT_TRUE(QFileInfo(want).isDir()) << "the default folder is made";
        // In Qt's permission flags the two low hexadecimal digits are the group's and the others'
        // bits, so a zero result leaves access to the owner alone.
        EXPECT_EQ(QFileInfo(want).permissions() & 0x0077, 0) << "and private";
    }
}

// Before the user has chosen a data folder the choosers start beside the
// set last used, else among the demonstration sets; a chosen folder wins.
TEST_F(Settings, UnchosenDataFolderStartsBesideTheLastSetOrTheDemonstrationSets) {
    // The demonstration folder must exist before the call, as getdir offers it only when it is
    // there.
    const QString demo = userfolders().docsdemo;
    ASSERT_TRUE(QDir().mkpath(demo));
    EXPECT_EQ(getdir(keyDataDir), demo);
    EXPECT_EQ(state().filedlginitdir, demo);

    QDir().mkpath(path("sets"));
    QFile f(path("sets/ventes .xy"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Takes precedence over the demonstration folder, which still exists at this point.
    state().lastsetpath = path("sets/ventes .xy");
    EXPECT_EQ(getdir(keyDataDir), path("sets"));

    QDir().mkpath(path("mine"));
    writetextkey(keyDataDir, path("mine"));
    EXPECT_EQ(getdir(keyDataDir), path("mine"));
    // The other kinds keep their own default.
    EXPECT_EQ(getdir(keyImageDir), docs() + QStringLiteral("/img_files"));
}

// Four cases: a file stores its folder, a folder stores itself, a read-only folder stores its
// parent, and a missing path raises an error.
TEST_F(Settings, SavedirStoresTheFolderOfWhatWasChosen) {
    QDir().mkpath(path("sets/ro"));
    QFile f(path("sets/set1.xy"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    savedir(path("sets/set1.xy"), keyDataDir);
    EXPECT_EQ(readtextkey(keyDataDir), path("sets"));
    savedir(path("sets"), keyImageDir);
    EXPECT_EQ(readtextkey(keyImageDir), path("sets"));
    rt::SetAttr(path("sets/ro"), rt::attrReadOnly);
    savedir(path("sets/ro"), keyDrawingDir);
    EXPECT_EQ(readtextkey(keyDrawingDir), path("sets")) << "a read-only folder stores its parent";
    // The folder "sets" exists and only the file is missing, so the error depends on the full path
    // and not on its folder.
    EXPECT_THROW(savedir(path("sets/none.xy"), keyDataDir), rt::Error);
}

// Each script lives in its own block, so one has released the seam before the next takes it.
// Cancel leaves the stored folder alone, OK stores the default and brings a second box, and an
// unknown kind goes straight to message 1097 without a question.
TEST_F(Settings, ResetdirsAsksThenStoresTheDefaultFolder) {
    writetextkey(keyDataDir, QStringLiteral("/old"));
    {
        Box box(rt::messageSeam());
        box.expect(core::msg(1444) + " : data files xy", rt::btnCancel);
        resetdirs(QStringLiteral("df"));
    }
    EXPECT_EQ(readtextkey(keyDataDir), QStringLiteral("/old"));
    {
        Box box(rt::messageSeam());
        box.expect(" : image files", rt::btnOK).expect(core::msg(1097), rt::btnOK);
        resetdirs(QStringLiteral("im"));
    }
    EXPECT_EQ(readtextkey(keyImageDir), docs() + "/img_files");
    EXPECT_FALSE(QFileInfo::exists(docs() + "/img_files")) << "the reset makes no folder";
    {
        Box box(rt::messageSeam());
        box.expect(core::msg(1097), rt::btnOK);
        resetdirs(QStringLiteral("zz"));
    }
}

} // namespace
} // namespace core
