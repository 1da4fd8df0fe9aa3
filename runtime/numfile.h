#pragma once
// Numbered files with the run time's semantics: Open ... For mode As #n,
// Get/Put at 1-based positions, Line Input, Print #, Input #, Write #, EOF,
// LOF, Seek, FreeFile, Close; and the file statements Kill, Name, FileCopy,
// Dir, MkDir, RmDir, FileLen, GetAttr/SetAttr. Every failure raises
// rt::Error with the run time's number. One table serves the whole process.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <sys/types.h>

namespace rt {

// Whether a whole-file write follows a link at its name (see replaceFile).
enum class Follow { Yes, No };

enum class OpenMode { Input, Output, Append, Binary, Random };
enum class Access { Default, Read, Write, ReadWrite };
enum class Share { Shared, LockRead, LockWrite, LockReadWrite };

constexpr int maxFileNumber = 511;

// Opens a file under number n (1..511). Error 52 for a bad number, 55 when n
// is in use (or the file is open for Output/Append under another number), 53
// when a file to read is missing, 75 for access refused (a read-only file
// opened for writing), 70 for a lock held by another number, 76 for a missing
// folder. Default access of Binary and Random is read and write, creating the
// file; Access::Read needs an existing file. Random files use reclen (default
// 128). Locks hold between the numbers of this process only.
void fileOpen(int n, const QString& path, OpenMode mode, Access access = Access::Default,
              Share share = Share::Shared, int reclen = 0);
void fileClose(int n); // closing a number that is not open does nothing
void fileCloseAll();   // the run time's Close without arguments
bool fileIsOpen(int n);
bool anyFileOpenForWriting();
QString fileOpenPath(int n); // the path opened under n, empty when closed
OpenMode fileOpenMode(int n);
int FreeFile(); // lowest free number 1..255, error 67 when none

// Binary and Random access. pos is 1-based: a byte in Binary, a record in
// Random; 0 means "at the current position". Get past the end reads zeros
// (the run time's behaviour) and leaves EOF true.
QByteArray fileGet(int n, int64_t pos, int length);
void filePut(int n, int64_t pos, const QByteArray& data);
int64_t fileLOF(int n);
int64_t fileSeek(int n); // next position, 1-based
void fileSeek(int n, int64_t pos);
bool fileEOF(int n);
// Cuts or extends the file to len bytes (for a rewrite of a shorter file).
void fileTruncate(int n, int64_t len);
void fileFlush(int n);
// After a new file was renamed over path: every number still open on the
// file that path named before is opened again on the one it names now, with
// its mode, access, record length and position, so that its reads and writes
// reach the new file. A number that cannot be opened again raises (it stays
// on the old file).
void reopenReplaced(const QString& path);

// Sequential access (Input, Output, Append). Lines end in CR LF when written;
// CR LF, LF or CR end them when read. Text is Windows-1252 on disk.
QString fileLineInput(int n); // error 62 at end of file
void filePrint(int n, const QString& line, bool newline = true);
// Write #: values quoted and comma-separated, as the run time writes them.
void fileWrite(int n, const QVariantList& values);
// Input #: one comma- or line-separated field (quotes removed).
QString fileInputField(int n);

// File statements.
void Kill(const QString& path);                    // 53 when missing
void Name(const QString& from, const QString& to); // 58 when to exists, 53 when from is missing
void FileCopy(const QString& from, const QString& to, Follow follow = Follow::Yes);
void MkDir(const QString& path); // 75 when it exists
void RmDir(const QString& path);
int64_t FileLen(const QString& path); // 53 when missing
bool fileExists(const QString& path);
bool dirExists(const QString& path);
// Attributes: 1 read-only, 16 folder, 32 archive (always set on files).
enum Attr {
    attrNormal = 0,
    attrReadOnly = 1,
    attrHidden = 2,
    attrSystem = 4,
    attrDirectory = 16,
    attrArchive = 32
};
int GetAttr(const QString& path);             // 53 when missing
void SetAttr(const QString& path, int attrs); // only read-only has a meaning here
// Dir: names in folder matching a wildcard pattern ("*.xy"), without regard to
// letter case; attrs 16 includes folders.
QStringList Dir(const QString& folder, const QString& pattern, int attrs = 0);
// Whether name matches a wildcard pattern ("*", "?"), without regard to case;
// "*.*" matches every name.
bool wildcardMatch(const QString& name, const QString& pattern);

// Replaces (or creates) a whole file: the bytes go to a new file beside it,
// which is then renamed over the old one, so a failure (a full disk: 61)
// leaves the old file whole. 75 when the file is read-only, a folder or open
// under a number, 76 when its folder is missing. A link is followed to its
// target, except with Follow::No (files the program names itself beside a
// user's file): there a name held by anything but a plain file of the user
// is refused with 58.
void replaceFile(const QString& path, const QByteArray& bytes, Follow follow = Follow::Yes);
// Whether path is free or a plain file (not a link) owned by the user.
bool isOwnFileSlot(const QString& path);
// For tests: asked before each write of the run time's files with its
// length; a nonzero answer fails that write with that errno (ENOSPC).
std::function<int(qsizetype)>& writeFaultHook();
// Fails every such write with errno e while it lives (a full disk by default).
struct ScopedWriteFault {
    explicit ScopedWriteFault(int e = ENOSPC) {
        writeFaultHook() = [e](qsizetype) { return e; };
    }
    ~ScopedWriteFault() { writeFaultHook() = nullptr; }
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};
// The whole content of a file; 53 when missing.
QByteArray readFile(const QString& path);

// What a change does to a file that already has content.
enum class Change { InPlace, Replace, Remove };
// Asked before the run time writes into a file, replaces it or removes it,
// with the path it goes by; may raise rt::Error to refuse the change, which
// then does not happen. A numbered file asks once between two calls of
// changesNoted().
std::function<void(const QString&, Change)>& changeHook();
void changesNoted();
void noteChange(const QString& path, Change kind);

// Files a user or an archive can place are opened only when they are plain
// files: never blocking on a pipe or a device, which are refused with 68 and
// notRegularText(path). flags as for open(2); returns the descriptor,
// blocking again. Raises rt::Error.
int openRegular(const QString& path, int flags, mode_t mode = 0);
// The same for a QFile, opened on that descriptor with mode. Raises rt::Error.
void openRegular(QFile& f, QIODevice::OpenMode mode);
// Raises 68 when path exists and is anything but a plain file or a folder.
void checkRegular(const QString& path);
QString notRegularText(const QString& path);

} // namespace rt
