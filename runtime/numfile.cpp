/*
 * Carries out numbered file access, the file commands and the replacement of whole files. A table
 * of open numbers under one recursive mutex holds the descriptor, position and mode of each; the
 * numbered calls look their entry up there and raise a run-time error when it does not fit. The
 * file commands consult the same table so as not to disturb open files. Whole files are written to
 * a temporary neighbour, synced and renamed over the target, after which open numbers on that path
 * are moved to the new file. Changes are announced through changeHook before they are made, so a
 * hook that throws stops them.
 */
#include "runtime/numfile.h"
#include "runtime/putinplace.h"
#include "runtime/unixtext.h"

#include "runtime/cp1252.h"
#include "runtime/errors.h"
#include "runtime/vbstr.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

// The state of one open number. Device and inode identify the file itself, so two spellings of a
// path or two hard links are seen as one file.
struct Entry {
    int fd = -1;
    QString path;
    dev_t dev = 0;
    ino_t ino = 0;
    OpenMode mode = OpenMode::Input;
    Share share = Share::Shared;
    bool canRead = false;
    bool canWrite = false;
    int reclen = 0;
    int64_t pos = 0; // 0-based offset of the next byte
    bool pastEnd = false;
    // Read-ahead of sequential input; pos counts the bytes handed out.
    QByteArray in;
    // Index in the read-ahead of the next byte to hand out. It must move together with pos.
    qsizetype inPos = 0;
    // Lines for Linux readers: UTF-8 with LF ends instead of Windows-1252/CRLF.
    bool unixText = false;
    // The round of changesNoted() in which this number's change was noted.
    uint64_t noted = 0;
};

// Starts at 1 while an entry's noted starts at 0, so the first write under a number is announced.
uint64_t& changeRound() {
    static uint64_t round = 1;
    return round;
}

// A numbered file about to be written: asked once a round.
void noteEntryChange(Entry& e) {
    if (e.noted == changeRound()) return;
    // Before noted is set: if the hook throws, the write does not happen and the next attempt asks
    // again.
    noteChange(e.path, Change::InPlace);
    e.noted = changeRound();
}

// Recursive because locked functions call one another, as fileCloseAll does with fileClose, or
// Name through FileCopy and replaceFile.
std::recursive_mutex& tableMutex() {
    static std::recursive_mutex m;
    return m;
}

// Indexed directly by file number; slot 0 stays unused and a null pointer marks a free number.
std::array<std::unique_ptr<Entry>, maxFileNumber + 1>& table() {
    static std::array<std::unique_ptr<Entry>, maxFileNumber + 1> t;
    return t;
}

using Lock = std::lock_guard<std::recursive_mutex>;

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// Follows links, so a dangling link counts as missing. False stands for any failure, not just a
// missing file.
bool statPath(const QString& path, struct stat& st) {
    return ::stat(native(path).constData(), &st) == 0;
}

// Helps callers tell a missing file (53) from a missing folder (76).
bool folderOfExists(const QString& path) {
    QString dir = QFileInfo(path).absolutePath();
    struct stat st;
    return statPath(dir, st) && S_ISDIR(st.st_mode);
}

// Read-only in the sense of the attributes: no write permission for the user.
bool readOnlyStat(const QString& path, const struct stat& st) {
    // The owner's permission bit decides here, since access() would let root write even to a file
    // marked read-only.
    if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) == 0;
    return ::access(native(path).constData(), W_OK) != 0;
}

// The reference holds only while the caller keeps the table locked and the number open.
Entry& entry(int n) {
    if (n < 1 || n > maxFileNumber || !table()[n]) raise(errBadFileNameOrNumber);
    return *table()[n];
}

bool isOpenAnywhere(const struct stat& st) {
    for (const auto& e : table())
        if (e && e->dev == st.st_dev && e->ino == st.st_ino) return true;
    return false;
}

// A NUL inside the name would end the path early in the C calls and so address another file.
void checkName(const QString& path) {
    if (path.isEmpty()) raise(errPathFileAccess);
    if (path.contains(QChar(0))) raise(errBadFileNameOrNumber);
}

// Reads errno, so it must come directly after the failed call.
[[noreturn]] void raiseErrno(int fallback = errDeviceIO) {
    raise(errnoToErr(errno, fallback));
}

// Writes the whole range or raises; part of it may be in the file by then. The fault hook is asked
// once with the full length, before the first byte.
void writeAll(int fd, const char* data, qsizetype len, int64_t offset) {
    if (writeFaultHook() && len > 0)
        if (const int e = writeFaultHook()(len)) {
            errno = e;
            raiseErrno();
        }
    while (len > 0) {
        // pwrite may take fewer bytes than asked: if 4 of 10 go out, the next turn writes 6 at
        // offset + 4.
        ssize_t w = ::pwrite(fd, data, static_cast<size_t>(len), offset);
        if (w < 0) {
            if (errno == EINTR) continue;
            raiseErrno();
        }
        data += w;
        len -= w;
        offset += w;
    }
}

// Returns less than len only at the end of the file, because short reads are continued.
qsizetype readAt(int fd, char* data, qsizetype len, int64_t offset) {
    qsizetype got = 0;
    while (got < len) {
        ssize_t r = ::pread(fd, data + got, static_cast<size_t>(len - got), offset + got);
        if (r < 0) {
            if (errno == EINTR) continue;
            raiseErrno();
        }
        if (r == 0) break;
        got += r;
    }
    return got;
}

int64_t sizeOf(const Entry& e) {
    struct stat st;
    if (::fstat(e.fd, &st) != 0) raiseErrno();
    return st.st_size;
}

bool isSequential(OpenMode m) {
    return m == OpenMode::Input || m == OpenMode::Output || m == OpenMode::Append;
}

// Sequential input: the next byte without taking it, -1 at the end.
int peekByte(Entry& e) {
    // Once the read-ahead is used up, pos is exactly the file offset behind it, so the next chunk
    // is read from there.
    if (e.inPos >= e.in.size()) {
        e.in.resize(65536);
        qsizetype got = readAt(e.fd, e.in.data(), e.in.size(), e.pos);
        // Cut to what was read. At the end it is empty, so a later call asks the file again and
        // sees bytes added since.
        e.in.resize(got);
        e.inPos = 0;
        if (got == 0) return -1;
    }
    return static_cast<unsigned char>(e.in.at(e.inPos));
}

// Call only after peekByte has returned a byte; there is no test for the end here.
void takeByte(Entry& e) {
    ++e.inPos;
    ++e.pos;
}

Entry& inputEntry(int n) {
    Entry& e = entry(n);
    if (e.mode != OpenMode::Input) raise(errBadFileMode);
    return e;
}

Entry& outputEntry(int n) {
    Entry& e = entry(n);
    if (e.mode != OpenMode::Output && e.mode != OpenMode::Append) raise(errBadFileMode);
    return e;
}

void writeText(Entry& e, const QByteArray& b) {
    noteEntryChange(e);
    // The end is asked for at each write, as the file may have grown since. On Linux an O_APPEND
    // descriptor appends whatever offset pwrite is given, so this keeps pos in step with it.
    if (e.mode == OpenMode::Append) e.pos = sizeOf(e);
    writeAll(e.fd, b.constData(), b.size(), e.pos);
    e.pos += b.size();
}

// Takes CR LF, a lone LF or a lone CR; false at the end of the file.
bool takeLineEnd(Entry& e) {
    int c = peekByte(e);
    if (c == '\r') {
        takeByte(e);
        // This peek may load the next chunk, so a CR LF split between two chunks still counts as
        // one line end.
        if (peekByte(e) == '\n') takeByte(e);
        return true;
    }
    if (c == '\n') {
        takeByte(e);
        return true;
    }
    return false;
}

// Turns a 1-based position into a byte offset; 0 means the current position. With records of 128
// bytes, position 3 is offset 256; in a Binary file it is offset 2.
int64_t blockOffset(const Entry& e, int64_t pos) {
    if (pos < 0) raise(errBadRecordNumber);
    if (pos == 0) return e.pos;
    if (e.mode == OpenMode::Random) return (pos - 1) * e.reclen;
    return pos - 1;
}

// The common checks of fileGet and filePut. A Random transfer may be shorter than the record but
// not longer; Binary has no such limit.
Entry& blockEntry(int n, int length) {
    Entry& e = entry(n);
    if (isSequential(e.mode)) raise(errBadFileMode);
    if (length < 0) raise(errInvalidCall);
    if (e.mode == OpenMode::Random && length > e.reclen) raise(errBadRecordLength);
    return e;
}

QString writeField(const QVariant& v) {
    // An invalid variant leaves an empty field between its commas.
    if (!v.isValid()) return QString();
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong: return v.toString();
    case QMetaType::Float: {
        QString s = CStrSingle(v.toFloat());
        // A decimal comma would read as a field separator, so the number is written with a point.
        return s.replace(decimalSep(), QChar('.'));
    }
    case QMetaType::Double: return Str(v.toDouble()).trimmed();
    case QMetaType::QDate: return '#' + v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + '#';
    case QMetaType::QDateTime:
        return '#' + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + '#';
    default: break;
    }
    // Quotes inside a text are doubled so that Input # gives the text back.
    QString s = v.toString();
    // For example a"b goes out as "a""b".
    s.replace(QChar('"'), QStringLiteral("\"\""));
    return '"' + s + '"';
}

} // namespace

// Checks number, name, record length and conflicts before touching the file, because opening for
// Output empties it. The entry reaches the table last, so a failed open leaves the number free.
void fileOpen(int n, const QString& path, OpenMode mode, Access access, Share share, int reclen) {
    Lock lock(tableMutex());
    if (n < 1 || n > maxFileNumber) raise(errBadFileNameOrNumber);
    if (table()[n]) raise(errFileAlreadyOpen);
    checkName(path);
    if (mode == OpenMode::Random) {
        if (reclen < 0 || reclen > 32767) raise(errBadRecordLength);
        // A length of 0 means the default. From here on reclen is at least 1 for Random, which the
        // division in fileSeek needs.
        if (reclen == 0) reclen = 128;
    }

    bool wantRead = false, wantWrite = false, mustExist = false;
    int flags = O_CLOEXEC;
    switch (mode) {
    case OpenMode::Input:
        wantRead = mustExist = true;
        flags |= O_RDONLY;
        break;
    case OpenMode::Output:
        wantWrite = true;
        flags |= O_WRONLY | O_CREAT | O_TRUNC;
        break;
    case OpenMode::Append:
        wantWrite = true;
        flags |= O_WRONLY | O_CREAT | O_APPEND;
        break;
    case OpenMode::Binary:
    case OpenMode::Random:
        if (access == Access::Read) {
            wantRead = mustExist = true;
            flags |= O_RDONLY;
        } else if (access == Access::Write) {
            wantWrite = true;
            flags |= O_WRONLY | O_CREAT;
        } else {
            wantRead = wantWrite = true;
            flags |= O_RDWR | O_CREAT;
        }
        break;
    }

    struct stat st;
    const bool existed = statPath(path, st);
    if (existed) {
        if (S_ISDIR(st.st_mode)) raise(errPathFileAccess);
        // Raised here as 75 before any open, so that a read-only file is refused for root too.
        if (wantWrite && readOnlyStat(path, st)) raise(errPathFileAccess);
        const bool newLocksRead = share == Share::LockRead || share == Share::LockReadWrite;
        const bool newLocksWrite = share == Share::LockWrite || share == Share::LockReadWrite;
        for (const auto& o : table()) {
            if (!o || o->dev != st.st_dev || o->ino != st.st_ino) continue;
            // A file written as text may be open under one number only.
            if (mode == OpenMode::Output || mode == OpenMode::Append || o->mode == OpenMode::Output ||
                o->mode == OpenMode::Append)
                raise(errFileAlreadyOpen);
            const bool oldLocksRead = o->share == Share::LockRead || o->share == Share::LockReadWrite;
            const bool oldLocksWrite = o->share == Share::LockWrite || o->share == Share::LockReadWrite;
            // Checked both ways: what the earlier opens forbid against what this one wants, and
            // what this one forbids against what they do. A file held with LockWrite refuses a
            // second open for writing with error 70, but not one for reading.
            if ((oldLocksRead && wantRead) || (oldLocksWrite && wantWrite) || (newLocksRead && o->canRead) ||
                (newLocksWrite && o->canWrite))
                raise(errPermissionDenied);
        }
        // Told before the open, as O_TRUNC destroys the old content. The other modes are announced
        // at their first write.
        if (mode == OpenMode::Output) noteChange(path, Change::InPlace);
    } else if (mustExist) {
        raise(folderOfExists(path) ? errFileNotFound : errPathNotFound);
    }

    // Raises on failure, so below this line there is a descriptor to keep.
    const int fd = openRegular(path, flags, 0666);
    auto e = std::make_unique<Entry>();
    e->fd = fd;
    e->path = path;
    e->mode = mode;
    e->share = share;
    e->canRead = wantRead;
    e->canWrite = wantWrite;
    e->reclen = reclen;
    // Emptied by the open, the file was noted there.
    e->noted = mode == OpenMode::Output && existed ? changeRound() : 0;
    // Taken from the descriptor, because the open may just have created the file and the earlier
    // stat then found nothing.
    if (::fstat(fd, &st) == 0) {
        e->dev = st.st_dev;
        e->ino = st.st_ino;
        if (mode == OpenMode::Append) e->pos = st.st_size;
    }
    table()[n] = std::move(e);
}

// Closing a number that is not open does nothing.
void fileClose(int n) {
    Lock lock(tableMutex());
    if (n < 1 || n > maxFileNumber || !table()[n]) return;
    // Taken out of the table first, so the number is free again even if close reports an error.
    std::unique_ptr<Entry> e = std::move(table()[n]);
    // Linux has released the descriptor even when close is interrupted, so EINTR is no failure and
    // must not be retried.
    if (::close(e->fd) != 0 && errno != EINTR) raiseErrno();
}

// Goes on after a failure so that the remaining numbers are closed too, then raises the first
// error met.
void fileCloseAll() {
    Lock lock(tableMutex());
    int failure = 0;
    for (int n = 1; n <= maxFileNumber; ++n) {
        try {
            fileClose(n);
        } catch (const Error& err) {
            if (!failure) failure = err.number();
        }
    }
    if (failure) raise(failure);
}

bool anyFileOpenForWriting() {
    Lock lock(tableMutex());
    for (const auto& e : table())
        if (e && e->canWrite) return true;
    return false;
}

bool fileIsOpen(int n) {
    Lock lock(tableMutex());
    return n >= 1 && n <= maxFileNumber && table()[n];
}

// Empty for a number that is not open, where fileOpenMode raises 52.
QString fileOpenPath(int n) {
    Lock lock(tableMutex());
    return fileIsOpen(n) ? table()[n]->path : QString();
}

OpenMode fileOpenMode(int n) {
    Lock lock(tableMutex());
    return entry(n).mode;
}

// The lowest free number; it stays free until fileOpen takes it, so two calls in a row give the
// same one.
int FreeFile() {
    Lock lock(tableMutex());
    for (int n = 1; n <= 255; ++n)
        if (!table()[n]) return n;
    raise(errTooManyFiles);
}

// Gives exactly length bytes. With 4 bytes left in the file and 10 asked for, the last 6 are zeros
// and pastEnd is set for fileEOF.
QByteArray fileGet(int n, int64_t pos, int length) {
    Lock lock(tableMutex());
    Entry& e = blockEntry(n, length);
    if (!e.canRead) raise(errPathFileAccess);
    const int64_t off = blockOffset(e, pos);
    QByteArray data(length, '\0');
    const qsizetype got = readAt(e.fd, data.data(), length, off);
    e.pastEnd = got < length;
    // A Random read moves on by a whole record however few bytes were asked for: record 2 of 128
    // bytes leaves pos at 256.
    e.pos = off + (e.mode == OpenMode::Random ? e.reclen : length);
    return data;
}

void filePut(int n, int64_t pos, const QByteArray& data) {
    Lock lock(tableMutex());
    Entry& e = blockEntry(n, static_cast<int>(data.size()));
    if (!e.canWrite) raise(errPathFileAccess);
    const int64_t off = blockOffset(e, pos);
    noteEntryChange(e);
    writeAll(e.fd, data.constData(), data.size(), off);
    if (e.mode == OpenMode::Random && data.size() < e.reclen) {
        // A record is the unit of a Random file: a short write at its end is
        // completed with zeros, so the file keeps whole records.
        const int64_t recEnd = off + e.reclen, size = sizeOf(e);
        if (size < recEnd) {
            // With records of 128 bytes, writing 20 bytes as record 3 of a 256-byte file makes it
            // 276 long; zeros from 276 bring it to 384. Where the record was already there in
            // full, its old remaining bytes stay.
            const int64_t from = std::max<int64_t>(size, off + data.size());
            QByteArray pad(recEnd - from, '\0');
            writeAll(e.fd, pad.constData(), pad.size(), from);
        }
    }
    e.pastEnd = false;
    e.pos = off + (e.mode == OpenMode::Random ? e.reclen : data.size());
}

int64_t fileLOF(int n) {
    Lock lock(tableMutex());
    return sizeOf(entry(n));
}

int64_t fileSeek(int n) {
    Lock lock(tableMutex());
    Entry& e = entry(n);
    // Gives the number of the next record: pos 256 with 128-byte records is record 3. Gets, puts
    // and seeks move a Random position by whole records, so nothing is lost in the division.
    if (e.mode == OpenMode::Random) return e.pos / e.reclen + 1;
    return e.pos + 1;
}

// Moves the position without touching the file; a place beyond the end is accepted.
void fileSeek(int n, int64_t pos) {
    Lock lock(tableMutex());
    Entry& e = entry(n);
    if (pos < 1) raise(errBadRecordNumber);
    e.pos = e.mode == OpenMode::Random ? (pos - 1) * e.reclen : pos - 1;
    // Otherwise peekByte would go on handing out bytes from the old place.
    e.in.clear();
    e.inPos = 0;
    e.pastEnd = false;
}

// Input looks ahead and is true as soon as no byte is left. Binary and Random tell whether the
// last fileGet came up short, so after a read that ends exactly at the end it is still false.
bool fileEOF(int n) {
    Lock lock(tableMutex());
    Entry& e = entry(n);
    switch (e.mode) {
    case OpenMode::Input: return peekByte(e) < 0;
    case OpenMode::Output:
    case OpenMode::Append: return true;
    default: return e.pastEnd;
    }
}

// Also lengthens a file, with zeros, when len is beyond its end. The position stays where it was.
void fileTruncate(int n, int64_t len) {
    Lock lock(tableMutex());
    Entry& e = entry(n);
    if (!e.canWrite) raise(errPathFileAccess);
    if (len < 0) raise(errInvalidCall);
    noteEntryChange(e);
    if (::ftruncate(e.fd, len) != 0) raiseErrno();
}

void fileFlush(int n) {
    Lock lock(tableMutex());
    // Called for its error 52 when the number is not open.
    entry(n); // writes go straight to the file; nothing is held back
}

// A rename gives the path a new inode while open numbers still hold the old file. This moves them
// to the new one, keeping number, mode and position.
void reopenReplaced(const QString& path) {
    Lock lock(tableMutex());
    struct stat now;
    if (!statPath(path, now)) return;
    const QString want = QFileInfo(path).absoluteFilePath();
    int failure = 0;
    for (auto& e : table()) {
        if (!e || (e->dev == now.st_dev && e->ino == now.st_ino)) continue;
        // Compares absolute paths as written, without resolving links.
        if (QFileInfo(e->path).absoluteFilePath() != want) continue;
        int flags = O_CLOEXEC | O_NOFOLLOW;
        if (e->canRead && e->canWrite)
            flags |= O_RDWR;
        else if (e->canWrite)
            flags |= O_WRONLY | (e->mode == OpenMode::Append ? O_APPEND : 0);
        else
            flags |= O_RDONLY;
        // Opened before the old descriptor is closed, so an entry that cannot be moved keeps
        // working on the old file while the others are still tried.
        const int fd = ::open(native(path).constData(), flags);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            if (!failure) failure = errnoToErr(errno, errDeviceIO);
            if (fd >= 0) ::close(fd);
            continue;
        }
        ::close(e->fd);
        e->fd = fd;
        e->dev = st.st_dev;
        e->ino = st.st_ino;
        // The read-ahead holds bytes of the old file; pos stays, so reading goes on at the same
        // offset in the new one.
        e->in.clear();
        e->inPos = 0;
    }
    if (failure) raise(failure);
}

// Returns a line without its end. An empty line gives an empty text and a last line without an end
// is still returned; error 62 comes only when no byte is left.
QString fileLineInput(int n) {
    Lock lock(tableMutex());
    Entry& e = inputEntry(n);
    if (peekByte(e) < 0) raise(errPastEndOfFile);
    QByteArray line;
    for (int c = peekByte(e); c >= 0 && c != '\r' && c != '\n'; c = peekByte(e)) {
        line.append(static_cast<char>(c));
        takeByte(e);
    }
    takeLineEnd(e);
    return fromCp1252(line);
}

// Without newline the line stays open and the next call continues it.
void filePrint(int n, const QString& line, bool newline) {
    Lock lock(tableMutex());
    Entry& e = outputEntry(n);
    QByteArray b = e.unixText ? line.toUtf8() : toCp1252(line);
    if (newline) b.append(e.unixText ? "\n" : "\r\n");
    writeText(e, b);
}

// Affects later filePrint calls only; fileWrite keeps to Windows-1252 and CR LF.
void setUnixText(int n) {
    Lock lock(tableMutex());
    outputEntry(n).unixText = true;
}

// Joins the fields with commas into one line, so a number 5 and a text a come out as 5,"a".
void fileWrite(int n, const QVariantList& values) {
    Lock lock(tableMutex());
    Entry& e = outputEntry(n);
    QStringList fields;
    for (const QVariant& v : values) fields << writeField(v);
    writeText(e, toCp1252(fields.join(QChar(','))) + "\r\n");
}

// Reads one field and the separator after it. From 12 , "a,b" the first call gives 12 and the
// second a,b.
QString fileInputField(int n) {
    Lock lock(tableMutex());
    Entry& e = inputEntry(n);
    int c = peekByte(e);
    while (c == ' ' || c == '\t') {
        takeByte(e);
        c = peekByte(e);
    }
    if (c < 0) raise(errPastEndOfFile);
    QByteArray field;
    if (c == '"') {
        takeByte(e);
        // Inside quotes commas and line ends belong to the text, so only a single quote or the end
        // of the file stops the loop.
        for (c = peekByte(e); c >= 0; c = peekByte(e)) {
            takeByte(e);
            if (c == '"') {
                // The first quote is already taken; a second right behind it makes the pair stand
                // for one quote in the text.
                if (peekByte(e) != '"') break;
                takeByte(e);
            }
            field.append(static_cast<char>(c));
        }
        // Anything between the closing quote and the separator is dropped.
        for (c = peekByte(e); c >= 0 && c != ',' && c != '\r' && c != '\n'; c = peekByte(e)) takeByte(e);
    } else {
        for (; c >= 0 && c != ',' && c != '\r' && c != '\n'; c = peekByte(e)) {
            field.append(static_cast<char>(c));
            takeByte(e);
        }
        while (field.endsWith(' ') || field.endsWith('\t')) field.chop(1);
    }
    // Takes just one separator, so two commas in a row give an empty field on the next call.
    if (peekByte(e) == ',')
        takeByte(e);
    else
        takeLineEnd(e);
    return fromCp1252(field);
}

// Deletes one file or those matching a pattern in the last part of the path. The names are listed
// before the first deletion. An error stops the run, and files deleted before it stay deleted.
void Kill(const QString& path) {
    Lock lock(tableMutex());
    checkName(path);
    QFileInfo info(path);
    QStringList targets;
    const QString name = info.fileName();
    if (name.contains('*') || name.contains('?')) {
        for (const QString& f : Dir(info.path(), name, attrHidden)) targets << QDir(info.path()).filePath(f);
    } else {
        targets << path;
    }
    bool any = false;
    for (const QString& t : targets) {
        struct stat st;
        // Folders are passed over; if nothing else matched, the end of the function reports a
        // missing file.
        if (!statPath(t, st) || S_ISDIR(st.st_mode)) continue;
        if (isOpenAnywhere(st) || readOnlyStat(t, st)) raise(errPathFileAccess);
        noteChange(t, Change::Remove);
        // The folder is known to exist here, so a file that has vanished meanwhile gives 53 rather
        // than 76.
        if (::unlink(native(t).constData()) != 0) raise(openErrnoToErr(errno, true));
        any = true;
    }
    if (!any) raise(folderOfExists(path) ? errFileNotFound : errPathNotFound);
}

void Name(const QString& from, const QString& to) {
    Lock lock(tableMutex());
    checkName(from);
    checkName(to);
    struct stat st, st2;
    // lstat, so that a link itself is renamed, even one whose target is missing.
    if (::lstat(native(from).constData(), &st) != 0)
        raise(folderOfExists(from) ? errFileNotFound : errPathNotFound);
    // rename() would replace an existing file without a word, hence the test beforehand.
    if (::lstat(native(to).constData(), &st2) == 0) raise(errFileExists);
    if (!S_ISDIR(st.st_mode) && isOpenAnywhere(st)) raise(errPathFileAccess);
    if (!folderOfExists(to)) raise(errPathNotFound);
    noteChange(from, Change::Remove);
    if (::rename(native(from).constData(), native(to).constData()) == 0) return;
    // Only a file can go on to the copy; a folder bound for another file system ends with error
    // 74.
    if (errno != EXDEV || S_ISDIR(st.st_mode)) raise(openErrnoToErr(errno, true));
    // Another file system: copy, then remove the original.
    FileCopy(from, to);
    // The copy is complete by now, so a failure here leaves both files rather than none.
    if (::unlink(native(from).constData()) != 0) raiseErrno(errPathFileAccess);
}

// Reads the whole source into memory and hands it to replaceFile, so the target gets the complete
// content or keeps its old one.
void FileCopy(const QString& from, const QString& to, Follow follow) {
    checkName(from);
    checkName(to);
    struct stat st;
    if (!statPath(from, st)) raise(folderOfExists(from) ? errFileNotFound : errPathNotFound);
    if (S_ISDIR(st.st_mode)) raise(errPathFileAccess);
    QFile src(from);
    openRegular(src, QIODevice::ReadOnly);
    const QByteArray bytes = src.readAll();
    // readAll returns what it got before an error, so without this test a cut copy could replace
    // the target.
    if (src.error() != QFileDevice::NoError) raise(errDeviceIO);
    replaceFile(to, bytes, follow);
}

void MkDir(const QString& path) {
    checkName(path);
    struct stat st;
    if (::lstat(native(path).constData(), &st) == 0) raise(errPathFileAccess);
    // With false, a missing parent folder is reported as 76, since ENOENT can only mean the parent
    // here.
    if (::mkdir(native(path).constData(), 0777) != 0) raise(openErrnoToErr(errno, false));
}

void RmDir(const QString& path) {
    checkName(path);
    struct stat st;
    if (!statPath(path, st)) raise(errPathNotFound);
    if (!S_ISDIR(st.st_mode)) raise(errPathNotFound);
    if (::rmdir(native(path).constData()) != 0) {
        // Systems may report a folder with content by either code; EEXIST would otherwise come out
        // as 58.
        if (errno == ENOTEMPTY || errno == EEXIST) raise(errPathFileAccess);
        raise(openErrnoToErr(errno, true));
    }
}

int64_t FileLen(const QString& path) {
    checkName(path);
    struct stat st;
    if (!statPath(path, st)) raise(folderOfExists(path) ? errFileNotFound : errPathNotFound);
    return S_ISDIR(st.st_mode) ? 0 : st.st_size;
}

// True through a link to a file, false for a dangling one. It never raises.
bool fileExists(const QString& path) {
    struct stat st;
    return !path.isEmpty() && statPath(path, st) && !S_ISDIR(st.st_mode);
}

bool dirExists(const QString& path) {
    struct stat st;
    return !path.isEmpty() && statPath(path, st) && S_ISDIR(st.st_mode);
}

int GetAttr(const QString& path) {
    checkName(path);
    struct stat st;
    if (!statPath(path, st)) raise(folderOfExists(path) ? errFileNotFound : errPathNotFound);
    // A folder gets the directory bit, anything else the archive bit; read-only and hidden are
    // added below.
    int a = S_ISDIR(st.st_mode) ? attrDirectory : attrArchive;
    if (readOnlyStat(path, st)) a |= attrReadOnly;
    const QString name = QFileInfo(path).fileName();
    if (name.startsWith('.') && name != "." && name != "..") a |= attrHidden;
    return a;
}

// Only the read-only bit has an effect. Setting it takes write permission from everyone, clearing
// it gives it back to the owner alone: 0664 becomes 0444 and then 0644.
void SetAttr(const QString& path, int attrs) {
    checkName(path);
    struct stat st;
    if (!statPath(path, st)) raise(folderOfExists(path) ? errFileNotFound : errPathNotFound);
    // Drops the file type bits, which are not part of the permissions.
    mode_t m = st.st_mode & 07777;
    m = (attrs & attrReadOnly) ? (m & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : (m | S_IWUSR);
    if (::chmod(native(path).constData(), m) != 0) raiseErrno(errPathFileAccess);
}

bool wildcardMatch(const QString& name, const QString& pattern) {
    const QString n = name.toCaseFolded();
    QString p = pattern.toCaseFolded();
    // The pattern *.* must also match names without a dot.
    if (p.isEmpty() || p == "*.*") p = "*";
    // Greedy matching with one step back to the last star.
    qsizetype i = 0, j = 0, star = -1, mark = 0;
    while (i < n.size()) {
        if (j < p.size() && (p[j] == '?' || p[j] == n[i])) {
            ++i;
            ++j;
        } else if (j < p.size() && p[j] == '*') {
            star = j++;
            mark = i;
        } else if (star >= 0) {
            // Lets the last star swallow one more character and tries again behind it. With *b on
            // abcb, the first b matches too early; the star then grows to abc and the last b fits.
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == '*') ++j;
    return j == p.size();
}

// Returns bare names, sorted without regard to case; callers add the folder themselves. An empty
// folder name means the current one.
QStringList Dir(const QString& folder, const QString& pattern, int attrs) {
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    QDir::Filters f = QDir::Files | QDir::NoDotAndDotDot | QDir::System;
    if (attrs & attrDirectory) f |= QDir::Dirs;
    if (attrs & attrHidden) f |= QDir::Hidden;
    QStringList out;
    for (const QString& name : dir.entryList(f, QDir::Name | QDir::IgnoreCase))
        if (wildcardMatch(name, pattern)) out << name;
    return out;
}

namespace {

// Makes a rename in the folder last through a crash. Best effort: if the folder cannot be opened
// or synced, nothing is raised, as the file is already in place.
void syncFolderOf(const QByteArray& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
    const int dirfd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd >= 0) {
        ::fsync(dirfd);
        ::close(dirfd);
    }
}

} // namespace

// Lets tests make a step fail: it gets the step's name ("sync", "close", "rename" or "move") and
// returns an errno value, or 0 to let the step run.
std::function<int(const char*)>& putFaultHook() {
    static std::function<int(const char*)> hook;
    return hook;
}

QString linkTarget(const QString& path) {
    QFileInfo fi(path);
    // The limit on hops ends a circle of links.
    for (int hops = 0; hops < 40 && fi.isSymLink(); ++hops) {
        const QString to = fi.symLinkTarget();
        if (to.isEmpty()) break;
        fi = QFileInfo(to);
    }
    return fi.absoluteFilePath();
}

// Takes over fd and tmp: the descriptor is closed on each path, and a failure before the rename
// removes the temporary file. Sync, close, rename and folder sync must stay in this order, so that
// the new name never points to content not yet on the disk.
void putInPlace(int fd, const QByteArray& tmp, const QByteArray& target) {
    auto injected = [](const char* step) { return putFaultHook() ? putFaultHook()(step) : 0; };
    auto fail = [&](int e, bool open) {
        if (open) ::close(fd);
        ::unlink(tmp.constData());
        raise(errnoToErr(e, errDeviceIO));
    };
    if (int e = injected("sync")) fail(e, true);
    if (::fsync(fd) != 0) fail(errno, true);
    // A failing close may be the first word of a lost write (NFS, a full
    // quota): the file is not put in place.
    const int closed = ::close(fd);
    // The descriptor is already closed at this point, so fail must not close it a second time.
    if (int e = injected("close")) fail(e, false);
    if (closed != 0) fail(errno, false);
    try {
        noteChange(QFile::decodeName(target), Change::Replace);
    } catch (const Error&) {
        ::unlink(tmp.constData());
        throw;
    }
    if (int e = injected("rename")) fail(e, false);
    if (::rename(tmp.constData(), target.constData()) != 0) fail(errno, false);
    // The rename itself reaches the disk with the folder.
    syncFolderOf(target);
}

void putInPlace(const QString& tmp, const QString& target) {
    const QByteArray from = QFile::encodeName(tmp);
    const int fd = ::open(from.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Saved first, as the unlink below may change errno.
        const int e = errno;
        ::unlink(from.constData());
        raise(errnoToErr(e, errDeviceIO));
    }
    putInPlace(fd, from, QFile::encodeName(target));
}

// Moves a file, link or folder to another name, replacing what is there only on request. On
// failure the source is not deleted, as it goes only by a successful rename or after a finished
// copy.
void moveInPlace(const QString& from, const QString& to, Replace replace) {
    auto injected = [](const char* step) { return putFaultHook() ? putFaultHook()(step) : 0; };
    const QByteArray src = QFile::encodeName(from), dst = QFile::encodeName(to);
    struct stat st;
    if (::lstat(src.constData(), &st) != 0) raise(errnoToErr(errno, errDeviceIO));
    // The content reaches the disk before the new name does.
    if (S_ISREG(st.st_mode)) {
        const int fd = ::open(src.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) raise(errnoToErr(errno, errDeviceIO));
        int e = injected("sync");
        if (!e && ::fsync(fd) != 0) e = errno;
        ::close(fd);
        if (e) raise(errnoToErr(e, errDeviceIO));
    }
    // Both names are announced before anything moves: the source as removed and, when replacing,
    // the target as replaced.
    noteChange(from, Change::Remove);
    if (replace == Replace::Yes) noteChange(to, Change::Replace);
    if (int e = injected("move")) raise(errnoToErr(e, errDeviceIO));
    // With RENAME_NOREPLACE the kernel checks and renames in one step, so a file appearing in
    // between is not overwritten; EEXIST then becomes error 58.
    int r = replace == Replace::Yes
                ? ::rename(src.constData(), dst.constData())
                : ::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE);
    if (r != 0 && replace == Replace::No && errno == EINVAL) {
        // A file system without the no-replace rename: the check and the
        // rename are two steps there.
        struct stat there;
        if (::lstat(dst.constData(), &there) == 0) raise(errFileExists);
        r = ::rename(src.constData(), dst.constData());
    }
    if (r != 0 && errno == EXDEV && S_ISREG(st.st_mode)) {
        struct stat there;
        if (replace == Replace::No && ::lstat(dst.constData(), &there) == 0) raise(errFileExists);
        // Another file system: the copy is synced and in place before the source is removed.
        // Follow::No keeps it from writing through a link at the target.
        FileCopy(from, to, Follow::No);
        if (::unlink(src.constData()) != 0) raise(errnoToErr(errno, errDeviceIO));
        syncFolderOf(src);
        return;
    }
    if (r != 0) raise(errnoToErr(errno, errDeviceIO));
    syncFolderOf(dst);
    // A move between folders changes two of them, and each must reach the disk.
    if (QFileInfo(from).absolutePath() != QFileInfo(to).absolutePath()) syncFolderOf(src);
}

// Gets the number of bytes about to be written and returns an errno value to fail with, or 0.
// StagedFile asks for each chunk, writeAll once per call.
std::function<int(qsizetype)>& writeFaultHook() {
    static std::function<int(qsizetype)> hook;
    return hook;
}

// True when the name is free or holds a regular file of this user. lstat makes a link fail the
// test, wherever it leads.
bool isOwnFileSlot(const QString& path) {
    struct stat st;
    if (::lstat(native(path).constData(), &st) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

// Replaces or creates a file as a whole. Files open under a number, read-only files and folders
// are refused with 75 before anything is written.
void replaceFile(const QString& path, const QByteArray& bytes, Follow follow) {
    Lock lock(tableMutex());
    checkName(path);
    QString target = path;
    if (follow == Follow::No) {
        if (!isOwnFileSlot(path)) raise(errFileExists);
    } else {
        // Writes to the file behind the link, so the link itself stays.
        target = linkTarget(path);
    }
    struct stat st;
    const bool existed = statPath(target, st);
    if (existed) {
        if (S_ISDIR(st.st_mode) || readOnlyStat(target, st) || isOpenAnywhere(st)) raise(errPathFileAccess);
    } else if (!folderOfExists(target)) {
        raise(errPathNotFound);
    }
    // If put raises, the destructor of staged removes the temporary file.
    StagedFile staged(target, bytes);
    staged.put();
}

// Writes the content beside the target and syncs it; the target itself changes only in put. The
// constructor either leaves a finished temporary file or raises.
StagedFile::StagedFile(const QString& target, const QByteArray& bytes) : target_(native(target)) {
    auto injected = [](const char* step) { return putFaultHook() ? putFaultHook()(step) : 0; };
    struct stat st;
    const bool existed = statPath(target, st);
    // The new content goes to a fresh file of its own (never an existing
    // name, never through a link), which replaces the old one only once
    // every byte is known to be on the disk.
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        // Placed in the target's own folder so that the later rename stays within one file system.
        tmp_ = target_ + ".tmp" + QByteArray::number(QRandomGenerator::global()->generate() & 0xFFFFFF, 16);
        fd = ::open(tmp_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try; other errors would come back each time.
        if (fd < 0 && errno != EEXIST) {
            const int e = errno;
            raise(openErrnoToErr(e, folderOfExists(target)));
        }
    }
    if (fd < 0) raise(errPathFileAccess);
    // The destructor does not run for an object whose constructor throws, so the temporary file
    // must be removed here.
    auto fail = [&](int e, bool open) {
        if (open) ::close(fd);
        ::unlink(tmp_.constData());
        tmp_.clear();
        raise(errnoToErr(e, errDeviceIO));
    };
    // Carries the old file's permissions over, as the new file would otherwise have the default
    // ones.
    if (existed && ::fchmod(fd, st.st_mode & 07777) != 0) fail(errno, true);
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // Chunks of at most 1 MiB; a short write just leaves more for the next turn.
        const qsizetype chunk = std::min<qsizetype>(left, qsizetype{1} << 20);
        if (writeFaultHook())
            if (const int e = writeFaultHook()(chunk)) fail(e, true);
        const ssize_t w = ::write(fd, data, static_cast<size_t>(chunk));
        if (w < 0) {
            if (errno == EINTR) continue;
            fail(errno, true);
        }
        // A write that takes nothing would loop for ever, so it is treated as a full disk.
        if (w == 0) fail(ENOSPC, true);
        data += w;
        left -= w;
    }
    if (int e = injected("sync")) fail(e, true);
    if (::fsync(fd) != 0) fail(errno, true);
    // A failing close may be the first word of a lost write (NFS, a full
    // quota): the file is not put in place.
    const int closed = ::close(fd);
    if (int e = injected("close")) fail(e, false);
    if (closed != 0) fail(errno, false);
}

// After a successful put tmp_ is empty and there is nothing to remove.
StagedFile::~StagedFile() {
    if (!tmp_.isEmpty()) ::unlink(tmp_.constData());
}

// Works once: a second call finds tmp_ empty and raises 57. If the hook or the rename fails, tmp_
// stays set for the destructor to clean up.
void StagedFile::put(bool syncfolder) {
    if (tmp_.isEmpty()) raise(errDeviceIO);
    noteChange(QFile::decodeName(target_), Change::Replace);
    if (putFaultHook())
        if (int e = putFaultHook()("rename")) raise(errnoToErr(e, errDeviceIO));
    if (::rename(tmp_.constData(), target_.constData()) != 0) raise(errnoToErr(errno, errDeviceIO));
    // Cleared as soon as the rename has succeeded, since the temporary name no longer exists.
    tmp_.clear();
    if (syncfolder) syncFolderOf(target_);
    // Open numbers would otherwise go on with the replaced file, which no longer has this name.
    reopenReplaced(QFile::decodeName(target_));
}

// Syncs the folder that holds path, for callers that passed false to put.
void syncFolder(const QString& path) {
    syncFolderOf(native(path));
}

QByteArray readFile(const QString& path) {
    checkName(path);
    struct stat st;
    if (!statPath(path, st)) raise(folderOfExists(path) ? errFileNotFound : errPathNotFound);
    if (S_ISDIR(st.st_mode)) raise(errPathFileAccess);
    QFile f(path);
    openRegular(f, QIODevice::ReadOnly);
    return f.readAll();
}

// Called with the path and the kind of change before the change is made. It may be left empty.
std::function<void(const QString&, Change)>& changeHook() {
    static std::function<void(const QString&, Change)> hook;
    return hook;
}

// Starts a new round, so each open number is announced again at its next write.
void changesNoted() {
    ++changeRound();
}

void noteChange(const QString& path, Change kind) {
    if (changeHook()) changeHook()(path, kind);
}

QString notRegularText(const QString& path) {
    return path + errorWords(" : ce n'est pas un fichier ordinaire (un tube, un périphérique ou une "
                             "prise) ; il n'est pas ouvert",
                             " : this is not a regular file (a pipe, a device or a socket) ; it is not "
                             "opened");
}

// Opens regular files only and returns a blocking descriptor that the caller must close. The path
// is checked before the open, so that a device is not opened at all, and the descriptor after it,
// in case the path changed in between.
int openRegular(const QString& path, int flags, mode_t mode) {
    checkRegular(path);
    // Without O_NONBLOCK an open of a pipe waits for its other end, for ever.
    const int fd = ::open(native(path).constData(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) raise(openErrnoToErr(errno, folderOfExists(path)));
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        if (folder) raise(errPathFileAccess);
        throw Error(errDeviceUnavailable, notRegularText(path));
    }
    const int fl = ::fcntl(fd, F_GETFL);
    // The flag was needed for the open alone; callers expect ordinary reads and writes.
    if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    return fd;
}

void openRegular(QFile& f, QIODevice::OpenMode mode) {
    int flags = O_RDONLY;
    // ReadWrite consists of the read and the write bit, so both are tested together before the
    // write bit alone.
    if ((mode & QIODevice::ReadWrite) == QIODevice::ReadWrite)
        flags = O_RDWR | O_CREAT;
    else if (mode & QIODevice::WriteOnly)
        flags = O_WRONLY | O_CREAT;
    if (mode & QIODevice::Truncate) flags |= O_TRUNC;
    if (mode & QIODevice::Append) flags |= O_APPEND;
    const int fd = openRegular(f.fileName(), flags, 0666);
    // On success the QFile owns the descriptor and closes it; on failure it is still ours to
    // close.
    if (!f.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        raise(errDeviceIO);
    }
}

// A missing path and a folder pass, so that the open which follows can report them with its own
// error.
void checkRegular(const QString& path) {
    struct stat st;
    if (!statPath(path, st) || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) return;
    throw Error(errDeviceUnavailable, notRegularText(path));
}

} // namespace rt
