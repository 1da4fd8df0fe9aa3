#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/setidentity.h"

#include "runtime/errors.h"
#include "runtime/largepages.h"
#include "runtime/numfile.h"
#include "runtime/putinplace.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/state.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <limits>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace core {

namespace {

// What this process holds open for each of its workspaces.
struct Held {
    int owner = -1; // locked for the instance's life
    int base = -1;  // the set's file as it was opened
    int copy = -1;  // the working copy, once written
    bool changed = false;
    struct stat opened {}; // the base as opened: which file, its size and time
    QByteArray digest;     // and a digest of samples of its bytes
    bool known = false;
    QString openedpath; // the name it was opened under
};

// A cheap digest of a file: its first and last 64 KiB and 16 blocks of 4 KiB
// spread between them. With the size and the time it tells a file another
// program rewrote in place (same inode) from the one this instance opened.
QByteArray sampledigest(int fd, int64_t size) {
    // Only compared with the digest taken at the open, in this process: a
    // 64-bit hash tells a change as surely, for a fraction of a SHA-1.
    size_t h = 0;
    QByteArray buf;
    auto take = [&](int64_t at, int64_t len) {
        at = std::clamp<int64_t>(at, 0, size);
        len = std::min(len, size - at);
        buf.resize(len);
        int64_t got = 0;
        while (got < len) {
            const ssize_t r = ::pread(fd, buf.data() + got, size_t(len - got), at + got);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            got += r;
        }
        h = qHashBits(buf.constData(), size_t(got), h ^ size_t(at));
    };
    constexpr int64_t edge = 1 << 16, block = 1 << 12;
    take(0, edge);
    for (int i = 1; i <= 16; ++i) take(size * i / 17, block);
    take(size - edge, edge);
    return QByteArray(reinterpret_cast<const char*>(&h), sizeof h);
}

// What the next save expects to find under the set's name: the file open as fd.
void noteidentity(Held& h, int fd, const QString& path) {
    h.known = fd >= 0 && ::fstat(fd, &h.opened) == 0;
    h.digest = h.known ? sampledigest(fd, h.opened.st_size) : QByteArray();
    h.openedpath = QFileInfo(path).absoluteFilePath();
}

void notebase(Held& h, const QString& path) {
    noteidentity(h, h.base, path);
}

std::map<QString, Held>& held() {
    static std::map<QString, Held> table;
    return table;
}

void closefd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

QByteArray enc(const QString& p) {
    return QFile::encodeName(p);
}

QString prefixfor(const QString& setpath) {
    return QStringLiteral(".") + QFileInfo(setpath).fileName() + QStringLiteral(".zc-");
}

// The prefix of setpath's workspaces in folder: beside the set, its file name;
// elsewhere (the fallback folder, shared by the sets of every folder) also a
// tag of the set's folder, so that a set finds there only its own.
QString prefixin(const QString& folder, const QString& setpath) {
    const QFileInfo set(setpath);
    if (QDir(folder).absolutePath() == set.absolutePath()) return prefixfor(setpath);
    const QByteArray tag =
        QCryptographicHash::hash(set.absolutePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(10);
    return QStringLiteral(".") + set.fileName() + QLatin1Char('-') + QString::fromLatin1(tag) +
           QStringLiteral(".zc-");
}

// A folder we made ourselves: a real folder (no link) owned by us.
bool ownfolder(const QString& path) {
    struct stat st {};
    return ::lstat(enc(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

void removetree(const QString& path) {
    if (!ownfolder(path)) return;
    const QDir d(path);
    for (const QString& f : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
        ::unlink(enc(d.filePath(f)).constData());
    ::rmdir(enc(path).constData());
}

void release(const QString& dir) {
    auto it = held().find(dir);
    if (it == held().end()) return;
    closefd(it->second.owner);
    closefd(it->second.base);
    closefd(it->second.copy);
    held().erase(it);
}

Held* mine() {
    const QString& d = state().workdir;
    if (d.isEmpty()) return nullptr;
    auto it = held().find(d);
    return it == held().end() ? nullptr : &it->second;
}

// The mark is rewritten in place and never emptied: ext4 writes a file that
// a truncation emptied out to the disk as soon as it is closed. It reads as
// not counted ("0") until the whole new mark is in, so that a crash halfway
// never leaves a count under the tail of an older, longer lock name. A
// failure is let go: the mark only helps a later open take back a crash's count.
void writeowner(int fd, const char* text) {
    if (fd < 0) return;
    const size_t n = std::strlen(text);
    if (n == 0 || ::pwrite(fd, "0", 1, 0) != 1) return;
    if (n > 1 && ::pwrite(fd, text + 1, n - 1, 1) != static_cast<ssize_t>(n - 1)) return;
    if (::ftruncate(fd, static_cast<off_t>(n)) != 0) return;
    if (text[0] != '0' && ::pwrite(fd, text, 1, 0) != 1) return;
}

// The byte offset of point record k.
int64_t pointoffset(int32_t k) {
    const int n = state().nbcourbes;
    if (62 * n + 106 > 32767) rt::raise(rt::errOverflow); // as pointpos
    if (k < 1) rt::raise(rt::errBadRecordNumber);
    return 62LL * n + 105 + 30LL * (k - 1);
}

void pwriteall(int fd, const char* p, int64_t len, int64_t off) {
    while (len > 0) {
        const ssize_t w = ::pwrite(fd, p, static_cast<size_t>(std::min<int64_t>(len, 1 << 24)), off);
        if (w < 0) {
            if (errno == EINTR) continue;
            rt::raise(rt::errnoToErr(errno));
        }
        p += w;
        off += w;
        len -= w;
    }
}

} // namespace

int64_t copybytes(int src, int64_t from, int dst, int64_t len) {
    int64_t done = 0;
    for (bool kernel = true; kernel && done < len;) {
        loff_t in = from + done;
        const ssize_t r = ::copy_file_range(src, &in, dst, nullptr, static_cast<size_t>(len - done), 0);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) break;
        if (r < 0) rt::raise(rt::errnoToErr(errno));
        if (r == 0) return done;
        done += r;
    }
    while (done < len) {
        const char* data = nullptr;
        const int64_t r = readblock(src, from + done, len - done, &data);
        if (r == 0) break;
        const off_t at = ::lseek(dst, 0, SEEK_CUR);
        pwriteall(dst, data, r, at);
        ::lseek(dst, at + r, SEEK_SET);
        done += r;
    }
    return done;
}

int64_t readblock(int fd, int64_t offset, int64_t len, const char** data) {
    static thread_local QByteArray buf(1 << 22, '\0');
    const int64_t want = std::min<int64_t>(len, buf.size());
    int64_t got = 0;
    while (got < want) {
        const ssize_t r = ::pread(fd, buf.data() + got, static_cast<size_t>(want - got), offset + got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) rt::raise(rt::errnoToErr(errno));
        if (r == 0) break;
        got += r;
    }
    *data = buf.constData();
    return got;
}

namespace {

// A folder's owner file, locked before it takes its name: an instance
// sweeping leftovers would take an owner it can lock for a dead one's, and
// remove a folder whose instance is only now starting to use it.
int lockedowner(const QByteArray& dir) {
    const QByteArray made = dir + "/owner.new";
    const int fd = ::open(made.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        ::rename(made.constData(), (dir + "/owner").constData()) != 0) {
        const int e = errno;
        ::close(fd);
        ::unlink(made.constData());
        errno = e;
        return -1;
    }
    return fd;
}

} // namespace

ScratchSpace::ScratchSpace(const QString& folder, const QString& setpath) {
    QByteArray tmpl =
        enc(QDir(folder).absolutePath() + QLatin1Char('/') + prefixfor(setpath) + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(tmpl.data())) rt::raise(rt::openErrnoToErr(errno, QFileInfo(folder).isDir()));
    dir_ = QFile::decodeName(tmpl);
    owner_ = lockedowner(tmpl);
}

ScratchSpace::~ScratchSpace() {
    removetree(dir_);
    closefd(owner_);
}

void openworkspace(const QString& folder, const QString& setpath) {
    auto& s = state();
    if (!s.workdir.isEmpty()) dropworkspace();
    QByteArray tmpl = enc(QDir(folder).absolutePath() + QLatin1Char('/') + prefixin(folder, setpath) +
                          QStringLiteral("XXXXXX"));
    if (!::mkdtemp(tmpl.data())) rt::raise(rt::openErrnoToErr(errno, QFileInfo(folder).isDir()));
    const QString dir = QFile::decodeName(tmpl);
    Held h;
    h.owner = lockedowner(tmpl);
    if (h.owner < 0) {
        const int e = errno;
        removetree(dir);
        rt::raise(rt::errnoToErr(e));
    }
    h.base = ::open(enc(setpath).constData(), O_RDONLY | O_CLOEXEC);
    notebase(h, setpath);
    held()[dir] = h;
    s.workdir = dir;
    s.workcopy.clear();
}

void dropworkspace() {
    auto& s = state();
    if (s.workdir.isEmpty()) return;
    const QString dir = s.workdir;
    s.workdir.clear();
    s.workcopy.clear();
    removetree(dir); // while still locked: nobody takes it for a leftover meanwhile
    release(dir);
}

void detachworkspace() {
    auto& s = state();
    if (s.workdir.isEmpty()) return;
    notechanged();
    if (Held* h = mine()) writeowner(h->owner, "0");
    release(s.workdir);
    s.workdir.clear();
    s.workcopy.clear();
}

void markcounted(bool counted) {
    // The lock's own name follows the mark: a workspace in the fallback folder
    // may have counted in the lock beside the set or in the one there.
    const QByteArray mark = counted ? "1\n" + enc(state().lockname) : QByteArray("0");
    if (Held* h = mine()) writeowner(h->owner, mark.constData());
}

void notechanged() {
    Held* h = mine();
    if (!h || h->changed) return;
    const int fd = ::open(enc(state().workdir + QStringLiteral("/changed")).constData(),
                          O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        h->changed = true;
    }
}

bool workspaceof(const QString& setpath) {
    const QString& d = state().workdir;
    if (d.isEmpty()) return false;
    const QFileInfo w(d);
    return w.fileName().startsWith(prefixin(w.absolutePath(), setpath));
}

QString workspacename(const QString& base, QChar ch) {
    const QString& d = state().workdir;
    return d.isEmpty() ? base + ch : d + QLatin1Char('/') + ch;
}

QStringList sweepleftovers(const QString& folder, const QString& setpath, const QString& lockpath) {
    QStringList changed;
    const QDir d(folder);
    const QString prefix = prefixin(folder, setpath);
    for (const QString& name : d.entryList({prefix + QStringLiteral("*")},
                                           QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (name.size() != prefix.size() + 6) continue;
        const QString dir = d.absoluteFilePath(name);
        if (dir == state().workdir || held().count(dir) || !ownfolder(dir)) continue;
        const int fd =
            ::open(enc(dir + QStringLiteral("/owner")).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            // Made but never locked: only an instance that died at once leaves that.
            if (QFileInfo(dir).lastModified().secsTo(QDateTime::currentDateTime()) > 60) removetree(dir);
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) { // alive
            ::close(fd);
            continue;
        }
        char mark[4096];
        const ssize_t got = ::pread(fd, mark, sizeof mark, 0);
        if (got >= 1 && mark[0] == '1') {
            const QByteArray text(mark, int(got));
            const int nl = text.indexOf('\n');
            lockgiveback(nl > 0 ? QFile::decodeName(text.mid(nl + 1)) : lockpath);
            writeowner(fd, "0");
        }
        if (QFileInfo::exists(dir + QStringLiteral("/changed")))
            changed << dir;
        else
            removetree(dir);
        ::close(fd);
    }
    return changed;
}

bool adoptleftover(const QString& leftover) {
    auto& s = state();
    if (s.workdir.isEmpty() || !ownfolder(leftover)) return false;
    // All or nothing: every file is first staged beside its new place (a link
    // on the same file system, else a copy, which may find no room); only
    // once all are there do they replace the fresh ones, and only then does
    // the leftover go. A failure leaves the leftover whole for a later open.
    struct Staged {
        QString staged, to;
        bool copy;
    };
    std::vector<Staged> staged;
    auto unstage = [&] {
        for (const Staged& f : staged) ::unlink(enc(f.staged).constData());
    };
    try {
        for (const char* f : {"1", "2", "3", "4", "5", "7"}) {
            const QString from = leftover + QLatin1Char('/') + QLatin1String(f);
            struct stat st {};
            if (::lstat(enc(from).constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
            Staged one{s.workdir + QStringLiteral("/taken.") + QLatin1String(f),
                       s.workdir + QLatin1Char('/') + QLatin1String(f), false};
            ::unlink(enc(one.staged).constData());
            if (::link(enc(from).constData(), enc(one.staged).constData()) != 0) {
                one.copy = true;
                const int src = ::open(enc(from).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
                if (src < 0) rt::raise(rt::errnoToErr(errno));
                const int dst = ::open(enc(one.staged).constData(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
                if (dst < 0) {
                    const int e = errno;
                    ::close(src);
                    rt::raise(rt::errnoToErr(e));
                }
                staged.push_back(one);
                try {
                    if (copybytes(src, 0, dst, st.st_size) != st.st_size) rt::raise(rt::errDeviceIO);
                    if (::fsync(dst) != 0) rt::raise(rt::errnoToErr(errno, rt::errDeviceIO));
                } catch (...) {
                    ::close(src);
                    ::close(dst);
                    throw;
                }
                ::close(src);
                if (::close(dst) != 0) rt::raise(rt::errnoToErr(errno, rt::errDeviceIO));
                continue;
            }
            staged.push_back(one);
        }
        for (const Staged& f : staged)
            if (::rename(enc(f.staged).constData(), enc(f.to).constData()) != 0)
                rt::raise(rt::errnoToErr(errno, rt::errDeviceIO));
    } catch (...) {
        unstage();
        throw;
    }
    for (const Staged& f : staged)
        if (f.to.endsWith(QLatin1String("/1"))) {
            Held* h = mine();
            if (h) closefd(h->copy);
            s.workcopy = f.to;
        }
    if (staged.empty()) return false;
    if (std::any_of(staged.begin(), staged.end(), [](const Staged& f) { return f.copy; }))
        if (const int d = ::open(enc(s.workdir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
            ::fsync(d);
            ::close(d);
        }
    removetree(leftover);
    notechanged();
    return true;
}

void removeleftover(const QString& leftover) {
    removetree(leftover);
}

QString pointfile() {
    const auto& s = state();
    return s.workcopy.isEmpty() ? s.curfile : s.workcopy;
}

namespace {

// Makes the working copy: the set's file copied whole, or, with records,
// copied around them, the records taking the place of what the file holds
// at off (a command that rewrites every point does not copy the point area
// only to write over it). When the records cannot be written the copy is
// made whole all the same, as if they had been written after it, and their
// error raised. Raises rt::Error.
void buildworkcopy(int64_t off, const QByteArray* records) {
    auto& s = state();
    if (s.workdir.isEmpty()) openworkspace(QFileInfo(s.curfile).absolutePath(), s.curfile);
    Held* h = mine();
    const QString path = s.workdir + QStringLiteral("/1");
    const int dst = ::open(enc(path).constData(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (dst < 0) rt::raise(rt::errnoToErr(errno));
    int src = h && h->base >= 0 ? ::dup(h->base) : ::open(enc(s.curfile).constData(), O_RDONLY | O_CLOEXEC);
    constexpr int64_t rest = std::numeric_limits<int64_t>::max() / 2;
    std::exception_ptr recordsfailed;
    try {
        if (records) {
            if (src >= 0) copybytes(src, 0, dst, off);
            try {
                if (pointwritefaulthook() && !records->isEmpty())
                    if (const int e = pointwritefaulthook()(records->size())) rt::raise(rt::errnoToErr(e));
                pwriteall(dst, records->constData(), records->size(), off);
            } catch (const rt::Error&) { recordsfailed = std::current_exception(); }
        }
        if (recordsfailed || !records) {
            if (records && (::ftruncate(dst, 0) != 0 || ::lseek(dst, 0, SEEK_SET) != 0))
                rt::raise(rt::errnoToErr(errno));
            if (src >= 0) copybytes(src, 0, dst, rest);
        } else if (src >= 0) {
            const int64_t end = off + records->size();
            if (::lseek(dst, end, SEEK_SET) != end) rt::raise(rt::errnoToErr(errno));
            copybytes(src, end, dst, rest);
        }
    } catch (...) {
        closefd(src);
        ::close(dst);
        ::unlink(enc(path).constData());
        throw;
    }
    closefd(src);
    if (h) {
        closefd(h->copy);
        h->copy = dst;
    } else {
        ::close(dst);
    }
    s.workcopy = path;
    notechanged();
    // A module reading the set through file #1 reads the copy from now on.
    if (s.fileslots[1] != 0 &&
        QFileInfo(rt::fileOpenPath(1)).absoluteFilePath() == QFileInfo(s.curfile).absoluteFilePath()) {
        closefile(1);
        opendataset(1, QStringLiteral("100000"), 0);
    }
    if (recordsfailed) std::rethrow_exception(recordsfailed);
}

bool hasworkcopy() {
    const auto& s = state();
    return !s.workcopy.isEmpty() && QFileInfo::exists(s.workcopy);
}

} // namespace

void makeworkcopy() {
    if (!hasworkcopy()) buildworkcopy(0, nullptr);
}

void opennewworkspace() {
    auto& c = state();
    openworkspace(QFileInfo(c.curfile).absolutePath(), c.curfile);
    makeworkcopy();
    QFile::resize(c.workcopy, 0);
    c.curfile2 = workspacename(c.curfolder, QLatin1Char('2'));
    c.curfile3 = workspacename(c.curfolder, QLatin1Char('3'));
    c.curfile4 = workspacename(c.curfolder, QLatin1Char('4'));
}

std::function<int(qsizetype)>& pointwritefaulthook() {
    static std::function<int(qsizetype)> hook;
    return hook;
}

void putpoints(int32_t k, const QByteArray& records) {
    if (records.size() % pointRecLen != 0) rt::raise(rt::errBadRecordLength);
    const int64_t off = pointoffset(k);
    if (!hasworkcopy()) {
        buildworkcopy(off, &records);
        setmodif(1, true);
        return;
    }
    Held* h = mine();
    int fd = h ? h->copy : -1;
    const bool own = fd < 0;
    if (own) fd = ::open(enc(state().workcopy).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) rt::raise(rt::errnoToErr(errno));
    try {
        if (pointwritefaulthook() && !records.isEmpty())
            if (const int e = pointwritefaulthook()(records.size())) rt::raise(rt::errnoToErr(e));
        pwriteall(fd, records.constData(), records.size(), off);
    } catch (...) {
        if (own) ::close(fd);
        throw;
    }
    if (own) ::close(fd);
    setmodif(1, true);
}

void putpoint(int32_t k, const PointRec& rec) {
    putpoints(k, rec.encode());
}

QByteArray getpoints(int32_t k, int32_t count) {
    pointoffset(k);
    if (count < 0) rt::raise(rt::errBadRecordNumber);
    // Filled by the read: only what lies past the end of the file is zeroed.
    QByteArray out(int64_t(count) * pointRecLen, Qt::Uninitialized);
    rt::largepages(out.data(), size_t(out.size()));
    getpointsinto(k, count, out.data());
    return out;
}

void getpointsinto(int32_t k, int32_t count, char* out) {
    const int64_t off = pointoffset(k);
    if (count < 0) rt::raise(rt::errBadRecordNumber);
    const int64_t len = int64_t(count) * pointRecLen;
    int64_t done = 0;
    if (const int fd = openpointsource(); fd >= 0) {
        while (done < len) {
            const ssize_t r = ::pread(fd, out + done, size_t(len - done), off + done);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            done += r;
        }
        ::close(fd);
    }
    std::memset(out + done, 0, size_t(len - done));
}

PointRec getpoint(int32_t k) {
    return PointRec::decode(getpoints(k, 1));
}

int openpointsource() {
    const auto& s = state();
    if (!s.workcopy.isEmpty()) {
        const int fd = ::open(enc(s.workcopy).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) return fd;
    }
    if (const Held* h = mine(); h && h->base >= 0) return ::dup(h->base);
    if (s.curfile.isEmpty()) return -1;
    return ::open(enc(s.curfile).constData(), O_RDONLY | O_CLOEXEC);
}

void takeworkcopy(const QString& path) {
    auto& s = state();
    if (Held* h = mine()) {
        closefd(h->copy);
        h->copy = ::open(enc(path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    }
    s.workcopy = path;
    notechanged();
}

void pointssaved() {
    auto& s = state();
    Held* h = mine();
    if (!s.workcopy.isEmpty()) {
        if (h) closefd(h->copy);
        ::unlink(enc(s.workcopy).constData());
        s.workcopy.clear();
    }
    // The base is the file the save put in place (setwritten), not whatever
    // bears the set's name by now.
}

bool setreplaced() {
    const Held* h = mine();
    // A set given a name only now (a new set, a save under another name)
    // was never opened under it: nobody else's save can be there to lose.
    if (!h || !h->known || h->openedpath != QFileInfo(state().curfile).absoluteFilePath()) return false;
    struct stat now {};
    if (::stat(enc(state().curfile).constData(), &now) != 0) return false; // gone: nothing to overwrite
    // Every save of the program writes beside the set and renames: another
    // instance's save gives the name a new file. Another program may rewrite
    // the file in place: its size, its time or its bytes then differ. This
    // instance never writes into the file it opened.
    const struct stat& was = h->opened;
    if (now.st_dev != was.st_dev || now.st_ino != was.st_ino || now.st_size != was.st_size ||
        now.st_mtim.tv_sec != was.st_mtim.tv_sec || now.st_mtim.tv_nsec != was.st_mtim.tv_nsec)
        return true;
    const int fd = ::open(enc(state().curfile).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool changed = sampledigest(fd, now.st_size) != h->digest;
    ::close(fd);
    return changed;
}

void setwritten(int fd) {
    Held* h = mine();
    if (!h) {
        closefd(fd);
        return;
    }
    closefd(h->base);
    h->base = fd;
    notebase(*h, state().curfile);
}

void setaccepted() {
    Held* h = mine();
    if (!h) return;
    const int fd = ::open(enc(state().curfile).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    noteidentity(*h, fd, state().curfile);
    ::close(fd);
}

} // namespace core
