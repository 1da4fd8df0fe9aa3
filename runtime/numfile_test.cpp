/*
 * Exercises numbered files, whole-file helpers and file statements of rt against real files in a
 * temporary folder. A test usually prepares bytes with make(), drives the rt calls, then looks at
 * the disk through content(), which reads with Qt and so does not lean on the code under test.
 * Refusals arrive as rt::Error and become plain numbers in errorOf(). Open file numbers are shared
 * by the whole process, so the fixture closes them after each test and the next one can start
 * again at 1. The disk-full and failing-step tests use a tiny tmpfs or injected faults.
 */
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/putinplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 0 stands for "f returned normally", so expecting 0 asserts success. Only rt::Error is caught;
// another exception leaves the helper and fails the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) { return e.number(); }
    return 0;
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own empty
// folder.
class NumFile : public ::testing::Test {
  protected:
    // Runs before dir is destroyed, so the files are closed while their folder still exists, also
    // after a failed ASSERT.
    void TearDown() override { rt::fileCloseAll(); }
    QString path(const QString& name) const { return dir.filePath(name); }
    // A failing ASSERT_TRUE returns from this helper only; the test is marked as failed but its
    // body goes on. The bytes reach the disk when f is closed by its destructor.
    void make(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The marker keeps a file that cannot be opened apart from an empty one, so an expectation of
    // "" also proves that the file is there.
    QByteArray content(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(NumFile, BinaryGetAndPutAtOneBasedPositions) {
    make("b", "abcdef");
    rt::fileOpen(1, path("b"), rt::OpenMode::Binary);
    // Bytes 2 to 4 of "abcdef" are "bcd"; the position then stands at 2 + 3 = 5, on "e".
    EXPECT_EQ(rt::fileGet(1, 2, 3), "bcd");
    EXPECT_EQ(rt::fileSeek(1), 5);
    EXPECT_EQ(rt::fileGet(1, 0, 1), "e"); // 0: the current position
    rt::filePut(1, 1, "XY");
    // A write moves the same position as a read: two bytes at 1 leave it at 3.
    EXPECT_EQ(rt::fileSeek(1), 3);
    EXPECT_FALSE(rt::fileEOF(1));
    // Reading past the end gives zeros and sets EOF.
    EXPECT_EQ(rt::fileGet(1, 5, 4), QByteArray("ef\0\0", 4));
    EXPECT_TRUE(rt::fileEOF(1));
    // EOF tells how the last read went and is not sticky: a read that is fully satisfied clears
    // it.
    EXPECT_EQ(rt::fileGet(1, 1, 2), "XY");
    EXPECT_FALSE(rt::fileEOF(1));
    rt::filePut(1, 9, "Z"); // beyond the end: the gap is zeros
    // The file had 6 bytes, so writing at 9 adds zeros at 7 and 8 and "Z" as the ninth.
    EXPECT_EQ(rt::fileLOF(1), 9);
    rt::fileTruncate(1, 4);
    EXPECT_EQ(rt::fileLOF(1), 4);
    rt::fileClose(1);
    EXPECT_EQ(content("b"), "XYcd");
}

TEST_F(NumFile, RandomRecordsAndTheirErrors) {
    // With a record length of 4 the positions count records, not bytes: record n starts at byte (n
    // - 1) * 4 + 1. The file does not exist yet and is created by the open.
    rt::fileOpen(2, path("r"), rt::OpenMode::Random, rt::Access::Default, rt::Share::Shared, 4);
    rt::filePut(2, 1, "aaaa");
    rt::filePut(2, 3, "cc"); // a short record is completed with zeros at the end
    // Record 3 counts in full although only "cc" was given: 3 * 4 = 12.
    EXPECT_EQ(rt::fileLOF(2), 12);
    // Record 2 was never written and lies in the gap before record 3, so it reads as zeros.
    EXPECT_EQ(rt::fileGet(2, 2, 4), QByteArray(4, '\0'));
    EXPECT_EQ(rt::fileSeek(2), 3);
    EXPECT_EQ(rt::fileGet(2, 0, 4), QByteArray("cc\0\0", 4));
    // Reading the last record up to the exact end is not yet EOF; only the read of record 4, which
    // has no bytes, sets it.
    EXPECT_FALSE(rt::fileEOF(2));
    EXPECT_EQ(rt::fileGet(2, 4, 4), QByteArray(4, '\0'));
    EXPECT_TRUE(rt::fileEOF(2));
    // Five bytes do not fit a record of 4. The put is refused as a whole, and the final content
    // check shows record 1 still holding "aaaa".
    EXPECT_EQ(errorOf([] { rt::filePut(2, 1, "12345"); }), rt::errBadRecordLength);
    // 0 would mean the current record, so a negative number is needed to provoke this error.
    EXPECT_EQ(errorOf([] { rt::fileGet(2, -1, 4); }), rt::errBadRecordNumber);
    EXPECT_EQ(errorOf([] { rt::fileLineInput(2); }), rt::errBadFileMode);
    EXPECT_EQ(errorOf([] { rt::filePrint(2, "x"); }), rt::errBadFileMode);
    rt::fileClose(2);
    EXPECT_EQ(content("r"), QByteArray("aaaa\0\0\0\0cc\0\0", 12));
}

TEST_F(NumFile, OpenErrors) {
    make("a.txt", "x");
    // 0 and 512 lie just outside the numbers accepted here; the number is refused although the
    // file exists.
    EXPECT_EQ(errorOf([&] { rt::fileOpen(0, path("a.txt"), rt::OpenMode::Input); }),
              rt::errBadFileNameOrNumber);
    EXPECT_EQ(errorOf([&] { rt::fileOpen(512, path("a.txt"), rt::OpenMode::Input); }),
              rt::errBadFileNameOrNumber);
    EXPECT_EQ(errorOf([&] { rt::fileGet(9, 1, 1); }), rt::errBadFileNameOrNumber); // not open
    EXPECT_EQ(errorOf([&] { rt::fileOpen(3, path("missing"), rt::OpenMode::Input); }), rt::errFileNotFound);
    // Binary creates a missing file when it may write; with read access alone there is nothing to
    // create, so the missing file is an error.
    EXPECT_EQ(errorOf([&] { rt::fileOpen(3, path("missing"), rt::OpenMode::Binary, rt::Access::Read); }),
              rt::errFileNotFound);
    // A missing folder is told apart from a missing file, for writing as well as for reading.
    EXPECT_EQ(errorOf([&] { rt::fileOpen(3, path("no/such/x"), rt::OpenMode::Output); }),
              rt::errPathNotFound);
    EXPECT_EQ(errorOf([&] { rt::fileOpen(3, path("no/such/x"), rt::OpenMode::Input); }), rt::errPathNotFound);
    EXPECT_EQ(errorOf([&] { rt::fileOpen(3, dir.path(), rt::OpenMode::Binary); }), rt::errPathFileAccess);
    // A failed open must leave its number free; the next open reuses 3 and depends on that.
    EXPECT_FALSE(rt::fileIsOpen(3));

    rt::fileOpen(3, path("a.txt"), rt::OpenMode::Input);
    // The number itself is taken here, so naming a different file does not help.
    EXPECT_EQ(errorOf([&] { rt::fileOpen(3, path("b.txt"), rt::OpenMode::Output); }), rt::errFileAlreadyOpen);
    EXPECT_EQ(rt::fileOpenPath(3), path("a.txt")); // the first file stays in use
    // A text file being written is open under one number only.
    EXPECT_EQ(errorOf([&] { rt::fileOpen(4, path("a.txt"), rt::OpenMode::Output); }), rt::errFileAlreadyOpen);
    // Two readers of one file get along, unlike the Output open just refused.
    rt::fileOpen(4, path("a.txt"), rt::OpenMode::Input);
    // This open only reads and forbids others to write, which does not clash with the two Input
    // numbers.
    EXPECT_EQ(errorOf([&] {
                  rt::fileOpen(5, path("a.txt"), rt::OpenMode::Binary, rt::Access::Read,
                               rt::Share::LockWrite);
              }),
              0);
    // Default access includes writing, and number 5 has locked that out.
    EXPECT_EQ(errorOf([&] { rt::fileOpen(6, path("a.txt"), rt::OpenMode::Binary); }),
              rt::errPermissionDenied);
    // Frees the numbers and their locks, so that the refusals below come from the file's attribute
    // alone.
    rt::fileCloseAll();
    EXPECT_FALSE(rt::fileIsOpen(3));

    // Read-only: reading works, writing is refused with 75.
    rt::SetAttr(path("a.txt"), rt::attrReadOnly);
    // Default access does not fall back to reading when writing is forbidden; the caller has to
    // ask for Access::Read.
    EXPECT_EQ(errorOf([&] { rt::fileOpen(7, path("a.txt"), rt::OpenMode::Binary); }), rt::errPathFileAccess);
    EXPECT_EQ(errorOf([&] { rt::fileOpen(7, path("a.txt"), rt::OpenMode::Append); }), rt::errPathFileAccess);
    rt::fileOpen(7, path("a.txt"), rt::OpenMode::Binary, rt::Access::Read);
    EXPECT_EQ(errorOf([] { rt::filePut(7, 1, "y"); }), rt::errPathFileAccess);
    // The refused put leaves number 7 open and usable.
    EXPECT_EQ(rt::fileGet(7, 1, 1), "x");
}

TEST_F(NumFile, FreeFileAndCloseOfAClosedNumber) {
    // The lowest unused number is given: 1 with nothing open, 3 while 1 and 2 are taken, and 1
    // again once it is closed. The first expectation needs an empty table, which the previous
    // TearDown leaves.
    EXPECT_EQ(rt::FreeFile(), 1);
    rt::fileOpen(1, path("f"), rt::OpenMode::Output);
    rt::fileOpen(2, path("g"), rt::OpenMode::Output);
    EXPECT_EQ(rt::FreeFile(), 3);
    rt::fileClose(1);
    // Closing a number that is not open does nothing; an exception here would fail the test.
    rt::fileClose(1);
    EXPECT_EQ(rt::FreeFile(), 1);
    EXPECT_EQ(rt::fileOpenMode(2), rt::OpenMode::Output);
}

TEST_F(NumFile, LineInputTakesEveryLineEnding) {
    // CR LF counts as one ending, while a lone LF or CR also ends a line. The doubled CR LF after
    // "four" gives one empty line, and "last" is returned although nothing ends it.
    make("t", "one\r\ntwo\nthree\rfour\r\n\r\nlast");
    rt::fileOpen(1, path("t"), rt::OpenMode::Input);
    QStringList lines;
    while (!rt::fileEOF(1)) lines << rt::fileLineInput(1);
    EXPECT_EQ(lines, QStringList({"one", "two", "three", "four", "", "last"}));
    EXPECT_EQ(errorOf([] { rt::fileLineInput(1); }), rt::errPastEndOfFile);
    // Positioned reads belong to Binary and Random; an Input number refuses them whatever the
    // position.
    EXPECT_EQ(errorOf([] { rt::fileGet(1, 1, 1); }), rt::errBadFileMode);
}

TEST_F(NumFile, PrintWritesCp1252WithCrLfAndAppendAdds) {
    rt::fileOpen(1, path("p"), rt::OpenMode::Output);
    rt::filePrint(1, QStringLiteral("é1"));
    // The false leaves out the line end, so "a" and "b" share a line.
    rt::filePrint(1, "a", false);
    rt::filePrint(1, "b");
    // A number opened for Output reports EOF at once, though reading from it is a mode error and
    // not a past-end error.
    EXPECT_TRUE(rt::fileEOF(1));
    EXPECT_EQ(errorOf([] { rt::fileLineInput(1); }), rt::errBadFileMode);
    rt::fileClose(1);
    rt::fileOpen(1, path("p"), rt::OpenMode::Append);
    rt::filePrint(1, "c");
    rt::fileClose(1);
    // The accented letter is the single byte E9. The literal is split because a hex escape takes
    // every hex digit that follows and would swallow the "1".
    EXPECT_EQ(content("p"), "\xe9"
                            "1\r\nab\r\nc\r\n");
    rt::fileOpen(1, path("p"), rt::OpenMode::Output); // Output empties the file
    rt::fileClose(1);
    EXPECT_EQ(content("p"), "");
}

TEST_F(NumFile, WriteQuotesAndInputReadsTheFieldsBack) {
    rt::fileOpen(1, path("w"), rt::OpenMode::Output);
    // Strings are quoted with inner quotes doubled, numbers stand bare, true becomes #TRUE#, and
    // an empty QVariant leaves nothing between its comma and the line end.
    rt::fileWrite(1, {QString("Hello, world"), 234, 1.5, true, QString(R"(say "hi")"), QVariant()});
    rt::fileWrite(1, {QString("x")});
    rt::fileClose(1);
    EXPECT_EQ(content("w"), "\"Hello, world\",234,1.5,#TRUE#,\"say \"\"hi\"\"\",\r\n\"x\"\r\n");
    rt::fileOpen(1, path("w"), rt::OpenMode::Input);
    QStringList fields;
    while (!rt::fileEOF(1)) fields << rt::fileInputField(1);
    // A line end separates fields just as a comma does, so two lines give seven fields. They come
    // back as text: #TRUE# is not turned into a truth value, and the empty QVariant becomes "".
    EXPECT_EQ(fields, QStringList({"Hello, world", "234", "1.5", "#TRUE#", R"(say "hi")", "", "x"}));
    EXPECT_EQ(errorOf([] { rt::fileInputField(1); }), rt::errPastEndOfFile);
    rt::fileClose(1);

    // Blanks around an unquoted field are dropped, and so is text between a closing quote and the
    // next comma. The last newline is consumed together with "7", which is why EOF is true
    // straight after it.
    make("i", "  12 , abc ,\"q\" junk,7\n");
    rt::fileOpen(1, path("i"), rt::OpenMode::Input);
    EXPECT_EQ(rt::fileInputField(1), "12");
    EXPECT_EQ(rt::fileInputField(1), "abc");
    EXPECT_EQ(rt::fileInputField(1), "q");
    EXPECT_EQ(rt::fileInputField(1), "7");
    EXPECT_TRUE(rt::fileEOF(1));
}

TEST_F(NumFile, FileStatements) {
    make("a.XY", "12345");
    make("b.xy", "1");
    make("c.txt", "1");
    EXPECT_EQ(rt::FileLen(path("a.XY")), 5);
    EXPECT_EQ(errorOf([&] { rt::FileLen(path("zz")); }), rt::errFileNotFound);
    // Letter case is ignored in the match but kept in the names returned.
    EXPECT_EQ(rt::Dir(dir.path(), "*.xy"), QStringList({"a.XY", "b.xy"}));
    EXPECT_EQ(rt::Dir(dir.path(), "?.TXT"), QStringList({"c.txt"}));
    // "*.*" stands for every file, with or without a dot in its name.
    EXPECT_EQ(rt::Dir(dir.path(), "*.*").size(), 3);

    rt::FileCopy(path("a.XY"), path("copy"));
    EXPECT_EQ(content("copy"), "12345");
    rt::FileCopy(path("c.txt"), path("copy")); // replaces
    EXPECT_EQ(content("copy"), "1");
    EXPECT_EQ(errorOf([&] { rt::FileCopy(path("zz"), path("copy")); }), rt::errFileNotFound);

    // Unlike FileCopy, Name does not replace an existing file; "copy" must survive this refusal
    // because it is renamed below.
    EXPECT_EQ(errorOf([&] { rt::Name(path("copy"), path("b.xy")); }), rt::errFileExists);
    EXPECT_EQ(errorOf([&] { rt::Name(path("zz"), path("yy")); }), rt::errFileNotFound);
    rt::Name(path("copy"), path("moved"));
    EXPECT_TRUE(rt::fileExists(path("moved")));
    EXPECT_FALSE(rt::fileExists(path("copy")));

    rt::fileOpen(1, path("moved"), rt::OpenMode::Binary);
    // Linux itself would let an open file be unlinked, so this refusal has to come from rt knowing
    // which paths are open.
    EXPECT_EQ(errorOf([&] { rt::Kill(path("moved")); }), rt::errPathFileAccess);
    rt::fileClose(1);
    rt::Kill(path("moved"));
    EXPECT_EQ(errorOf([&] { rt::Kill(path("moved")); }), rt::errFileNotFound);
    // Kill accepts a pattern and ignores case: both a.XY and b.xy go, and c.txt stays.
    rt::Kill(path("*.XY"));
    EXPECT_EQ(rt::Dir(dir.path(), "*"), QStringList({"c.txt"}));

    rt::MkDir(path("sub"));
    EXPECT_TRUE(rt::dirExists(path("sub")));
    EXPECT_EQ(errorOf([&] { rt::MkDir(path("sub")); }), rt::errPathFileAccess);
    EXPECT_EQ(errorOf([&] { rt::MkDir(path("no/sub")); }), rt::errPathNotFound);
    // The directory attribute adds folders to the listing; it does not limit the listing to them.
    EXPECT_EQ(rt::Dir(dir.path(), "*", rt::attrDirectory), QStringList({"c.txt", "sub"}));
    make("sub/f", "");
    // A folder that still holds a file is refused with the access error, one that is gone with the
    // path error, so callers can tell them apart.
    EXPECT_EQ(errorOf([&] { rt::RmDir(path("sub")); }), rt::errPathFileAccess);
    rt::Kill(path("sub/f"));
    rt::RmDir(path("sub"));
    EXPECT_EQ(errorOf([&] { rt::RmDir(path("sub")); }), rt::errPathNotFound);
}

TEST_F(NumFile, AttributesFollowTheWritePermission) {
    make("f", "x");
    EXPECT_EQ(rt::GetAttr(path("f")), rt::attrArchive);
    EXPECT_EQ(rt::GetAttr(dir.path()), rt::attrDirectory);
    rt::SetAttr(path("f"), rt::attrReadOnly);
    EXPECT_EQ(rt::GetAttr(path("f")), rt::attrReadOnly | rt::attrArchive);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path("f")).constData(), &st), 0);
    // Read-only must clear the write bits of owner, group and others alike, hence the mask 0222.
    EXPECT_EQ(st.st_mode & 0222, 0u);
    // Unlinking on Linux depends on the rights of the folder, not of the file, so rt must check
    // the attribute itself to refuse this.
    EXPECT_EQ(errorOf([&] { rt::Kill(path("f")); }), rt::errPathFileAccess);
    EXPECT_EQ(errorOf([&] { rt::replaceFile(path("f"), "y"); }), rt::errPathFileAccess);
    rt::SetAttr(path("f"), rt::attrNormal);
    EXPECT_EQ(rt::GetAttr(path("f")), rt::attrArchive);
    EXPECT_EQ(errorOf([&] { rt::GetAttr(path("zz")); }), rt::errFileNotFound);
    make(".hidden", "");
    // A leading dot is what makes a file hidden, and Dir leaves such names out unless asked, as
    // the next check shows.
    EXPECT_EQ(rt::GetAttr(path(".hidden")), rt::attrHidden | rt::attrArchive);
    EXPECT_EQ(rt::Dir(dir.path(), "*"), QStringList({"f"}));
}

TEST_F(NumFile, ReplaceFileWritesWholeFiles) {
    rt::replaceFile(path("r"), "first");
    EXPECT_EQ(rt::readFile(path("r")), "first");
    // The new text is shorter than the old, so leftover bytes of "first" would show up here.
    rt::replaceFile(path("r"), "2");
    EXPECT_EQ(content("r"), "2");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"r"})); // no leftovers
    EXPECT_EQ(errorOf([&] { rt::replaceFile(path("no/r"), "x"); }), rt::errPathNotFound);
    EXPECT_EQ(errorOf([&] { rt::readFile(path("zz")); }), rt::errFileNotFound);
}

// The less obvious rows: "*.*" also matches a name without a dot, an empty pattern matches any
// name, and "*abd" on "abcabd" needs the star to try again, since "ab" at the start is followed by
// "c". A pattern must cover the whole name, so "a" does not match "ab".
TEST(Wildcard, MatchesWithoutRegardToCase) {
    struct {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {{"Data.XY", "*.xy", true}, {"data.xyz", "*.xy", false},
                 {"abc", "a?c", true},      {"ac", "a?c", false},
                 {"noext", "*.*", true},    {"a.b.c", "*.c", true},
                 {"abcabd", "*abd", true},  {"x", "", true},
                 {"ab", "a", false}};
    for (const auto& c : cases)
        EXPECT_EQ(rt::wildcardMatch(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

namespace {

// A small tmpfs mounted in a temporary folder, so that a write really meets
// a full disk; tests skip where mounting is not allowed.
class FullDisk : public NumFile {
  protected:
    // A skip here keeps the test body from running, but TearDown still runs; that is why the mount
    // is remembered in a flag.
    void SetUp() override {
        QDir(dir.path()).mkdir("small");
        // 8k is 8192 bytes, so the 10000-byte writes of the tests cannot fit while files of a few
        // bytes do.
        if (::mount("tmpfs", native("small").constData(), "tmpfs", 0, "size=8k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here";
        mounted = true;
    }
    // The order matters: numbered files on the small disk are closed first, then it is detached,
    // and only afterwards does dir remove the folder that held the mount point.
    void TearDown() override {
        NumFile::TearDown();
        if (mounted) ::umount2(native("small").constData(), MNT_DETACH);
    }
    QByteArray native(const QString& name) const { return QFile::encodeName(path(name)); }
    bool mounted = false;
};

} // namespace

TEST_F(FullDisk, ReplaceFileReportsTheFullDiskAndKeepsTheOldFile) {
    rt::replaceFile(path("small/r"), "old");
    EXPECT_EQ(errorOf([&] { rt::replaceFile(path("small/r"), QByteArray(10000, 'x')); }), rt::errDiskFull);
    EXPECT_EQ(content("small/r"), "old");
    // Hidden files are listed too, so an unfinished temporary file would be noticed.
    EXPECT_EQ(QDir(path("small")).entryList(QDir::Files | QDir::Hidden), QStringList({"r"}));
    // Numbered files meet the same disk.
    rt::fileOpen(1, path("small/n"), rt::OpenMode::Binary);
    // The shortage must surface at the put itself, not wait for the close.
    EXPECT_EQ(errorOf([&] { rt::filePut(1, 1, QByteArray(10000, 'x')); }), rt::errDiskFull);
}

// Onto another file system the move is a copy; a copy that does not fit
// keeps the original.
TEST_F(FullDisk, MoveInPlaceAcrossFileSystems) {
    make("picture", "new");
    // A rename cannot cross a mount point, so this move has to copy the bytes and then remove the
    // source.
    rt::moveInPlace(path("picture"), path("small/picture"));
    EXPECT_EQ(content("small/picture"), "new");
    EXPECT_FALSE(QFile::exists(path("picture")));
    make("big", QByteArray(10000, 'x'));
    EXPECT_EQ(errorOf([&] { rt::moveInPlace(path("big"), path("small/big")); }), rt::errDiskFull);
    EXPECT_EQ(content("big").size(), 10000);
    // The copy that ran out of space must not leave a part of "big" behind; only the earlier
    // picture remains.
    EXPECT_EQ(QDir(path("small")).entryList(QDir::Files | QDir::Hidden), QStringList({"picture"}));
}

TEST_F(NumFile, InjectedWriteFailuresAreReported) {
    rt::replaceFile(path("r"), "old");
    {
        // The fault lasts for this block only, so the checks after it run on normal writes.
        rt::ScopedWriteFault fault(ENOSPC);
        EXPECT_EQ(errorOf([&] { rt::replaceFile(path("r"), "new"); }), rt::errDiskFull);
        EXPECT_EQ(errorOf([&] { rt::FileCopy(path("r"), path("copy")); }), rt::errDiskFull);
        // Opening still succeeds and creates "n", which is why "n" is in the listing below while
        // "copy" is not.
        rt::fileOpen(1, path("n"), rt::OpenMode::Binary);
        EXPECT_EQ(errorOf([&] { rt::filePut(1, 1, "abc"); }), rt::errDiskFull);
    }
    EXPECT_EQ(content("r"), "old");
    EXPECT_FALSE(QFile::exists(path("copy")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"n", "r"}));
}

// A move either puts the whole file under its new name or leaves both
// names as they were, and says so.
TEST_F(NumFile, MoveInPlaceReportsEveryFailingStep) {
    make("picture", "new");
    make("older", "old");
    rt::moveInPlace(path("picture"), path("moved"));
    EXPECT_EQ(content("moved"), "new");
    EXPECT_FALSE(QFile::exists(path("picture")));
    // Without Replace::Yes an existing target is refused and both files stay.
    EXPECT_EQ(errorOf([&] { rt::moveInPlace(path("moved"), path("older")); }), rt::errFileExists);
    EXPECT_EQ(content("older"), "old");
    EXPECT_EQ(errorOf([&] { rt::moveInPlace(path("absent"), path("other")); }), rt::errFileNotFound);
    for (const char* step : {"sync", "move"}) {
        SCOPED_TRACE(step);
        // The hook is told the name of a step and returns the errno to fail it with, or 0 to let
        // it pass. Comparing through QByteArray compares the text, not the pointers.
        rt::putFaultHook() = [step](const char* at) { return QByteArray(at) == step ? EIO : 0; };
        EXPECT_EQ(errorOf([&] { rt::moveInPlace(path("moved"), path("older"), rt::Replace::Yes); }),
                  rt::errDeviceIO);
        // The hook is global, so it must be cleared before later moves and later tests.
        rt::putFaultHook() = nullptr;
        EXPECT_EQ(content("moved"), "new");
        EXPECT_EQ(content("older"), "old");
    }
    // The same move succeeds once no step is made to fail, which ties the errors above to the
    // hook.
    rt::moveInPlace(path("moved"), path("older"), rt::Replace::Yes);
    EXPECT_EQ(content("older"), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"older"}));
}

TEST_F(NumFile, ReplaceFileAndLinks) {
    make("target", "kept");
    ASSERT_TRUE(QFile::link(path("target"), path("link")));
    // A user's own link is followed: the target gets the bytes, the link stays.
    rt::replaceFile(path("link"), "new");
    EXPECT_EQ(content("target"), "new");
    EXPECT_TRUE(QFileInfo(path("link")).isSymLink());
    // Names the program chooses itself never go through a link or replace
    // what is not a plain file of the user.
    EXPECT_EQ(errorOf([&] { rt::replaceFile(path("link"), "x", rt::Follow::No); }), rt::errFileExists);
    EXPECT_EQ(errorOf([&] { rt::FileCopy(path("target"), path("link"), rt::Follow::No); }),
              rt::errFileExists);
    QDir(dir.path()).mkdir("folder");
    EXPECT_EQ(errorOf([&] { rt::replaceFile(path("folder"), "x", rt::Follow::No); }), rt::errFileExists);
    // Opening a fifo for writing waits until someone reads it, so the refusal must come before any
    // such open or the test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    EXPECT_EQ(errorOf([&] { rt::replaceFile(path("fifo"), "x", rt::Follow::No); }), rt::errFileExists);
    EXPECT_EQ(content("target"), "new");
    EXPECT_TRUE(QFileInfo(path("link")).isSymLink());
    // A link is no slot for the program's own file; a plain file is, and so is a name nobody uses
    // yet.
    EXPECT_FALSE(rt::isOwnFileSlot(path("link")));
    EXPECT_TRUE(rt::isOwnFileSlot(path("target")));
    EXPECT_TRUE(rt::isOwnFileSlot(path("free")));
    rt::replaceFile(path("target"), "own", rt::Follow::No);
    EXPECT_EQ(content("target"), "own");
    // The mode of a replaced file is kept.
    ASSERT_TRUE(QFile::setPermissions(path("target"), QFile::ReadOwner | QFile::WriteOwner));
    rt::replaceFile(path("target"), "again");
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path("target")).constData(), &st), 0);
    // The mask drops the file type bits and leaves only the permissions: 0600 as set above.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}
