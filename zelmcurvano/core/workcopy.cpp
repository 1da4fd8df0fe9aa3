#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/setidentity.h"

#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/largepages.h"
#include "runtime/numfile.h"
#include "runtime/paths.h"
#include "runtime/putinplace.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workfolder.h"
#include "zelmcurvano/core/xyformat.h"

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
#include <dirent.h>
#include <exception>
#include <fcntl.h>
#include <limits>
#include <linux/fs.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace core {

using namespace work;

namespace {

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

// Removes a folder of ours and the files in it, by names read from the
// folder itself and always relative to it: a link inside is removed, never
// followed, and a folder swapped for a link meanwhile is not entered.
void removetree(const QString& path) {
    const int d = ::open(enc(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (d < 0) return;
    struct stat st {};
    if (::fstat(d, &st) != 0 || st.st_uid != ::geteuid()) {
        ::close(d);
        return;
    }
    if (DIR* list = ::fdopendir(::dup(d))) {
        std::vector<QByteArray> names;
        while (const dirent* e = ::readdir(list))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.emplace_back(e->d_name);
        ::closedir(list);
        // An empty folder inside goes too; nothing is entered.
        for (const QByteArray& n : names)
            if (::unlinkat(d, n.constData(), 0) != 0) ::unlinkat(d, n.constData(), AT_REMOVEDIR);
    }
    ::close(d);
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

} // namespace

namespace work {

QByteArray enc(const QString& p) {
    return QFile::encodeName(p);
}

Held* mine(const QString& d) {
    if (d.isEmpty()) return nullptr;
    auto it = held().find(d);
    return it == held().end() ? nullptr : &it->second;
}

QString member(const QString& dir, const char* name) {
    return dir + QLatin1Char('/') + QLatin1String(name);
}

// A member as a plain file of the user's, opened without following a link
// and without waiting on a pipe; -1 otherwise. Its stat in st.
int openmember(const QString& path, struct stat& st) {
    const int fd = ::open(enc(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace work

void pwriteall(int fd, const char* p, int64_t len, int64_t off, int fallback) {
    while (len > 0) {
        const ssize_t w = ::pwrite(fd, p, static_cast<size_t>(std::min<int64_t>(len, 1 << 24)), off);
        if (w < 0) {
            if (errno == EINTR) continue;
            rt::raise(rt::errnoToErr(errno, fallback));
        }
        p += w;
        off += w;
        len -= w;
    }
}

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
    h.base = ::open(enc(setpath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (struct stat st{}; h.base >= 0 && (::fstat(h.base, &st) != 0 || !S_ISREG(st.st_mode))) closefd(h.base);
    notebase(h, setpath);
    held()[dir] = h;
    s.workdir = dir;
    s.workcopy.clear();
}

namespace {

// Made once the workspace holds changes; a session that ends without saving
// them leaves the workspace for the next open to offer back.
void markchanged(Held& h, const QString& dir) {
    if (h.changed) return;
    const int fd = ::open(enc(dir + QStringLiteral("/changed")).constData(),
                          O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        h.changed = true;
    }
}

int64_t sizeofpath(const QString& path) {
    struct stat st {};
    return ::stat(enc(path).constData(), &st) == 0 ? int64_t(st.st_size) : -1;
}

// Whether the points from byte offset off to off + len can be read.
bool readable(int fd, int64_t off, int64_t len) {
    for (int64_t at = off; at < off + len;) {
        const char* data = nullptr;
        int64_t got = 0;
        try {
            got = readblock(fd, at, off + len - at, &data);
        } catch (const rt::Error&) { return false; }
        if (got <= 0) return false;
        at += got;
    }
    return true;
}

// Whole leftovers this instance holds locked (their owner files) between
// the sweep that found them and their taking or removal.
std::map<QString, int>& claimed() {
    static std::map<QString, int> table;
    return table;
}

void unclaim(const QString& dir) {
    auto it = claimed().find(dir);
    if (it == claimed().end()) return;
    ::close(it->second);
    claimed().erase(it);
}

// The name a damaged leftover is kept under: the folder's own and ".damaged",
// numbered when taken. Empty when it cannot be renamed (it then stays).
QString setaside(const QString& dir) {
    for (int k = 0; k < 100; ++k) {
        const QString to = dir + QStringLiteral(".damaged") + (k ? QString::number(k) : QString());
        if (::renameat2(AT_FDCWD, enc(dir).constData(), AT_FDCWD, enc(to).constData(), RENAME_NOREPLACE) ==
            0) {
            removeprivateseal(dir);
            return to;
        }
        if (errno != EEXIST && errno != ENOTEMPTY) break;
    }
    return {};
}

// The owner file's mark: "0" (or nothing yet) not counted, "1", a line break
// and the lock this folder counted in. What it may name: only one of locks,
// the lock names of the set the folder belongs to.
enum class Mark { None, Counted, Invalid };
Mark readmark(int fd, const QStringList& locks, QString& lock) {
    char text[4096];
    const ssize_t got = ::pread(fd, text, sizeof text, 0);
    if (got <= 0 || text[0] == '0') return Mark::None;
    const QByteArray mark(text, int(got));
    if (mark.size() < 3 || mark[0] != '1' || mark[1] != '\n' || mark.size() == int(sizeof text))
        return Mark::Invalid;
    const QString named = QFile::decodeName(mark.mid(2));
    for (const QString& l : locks)
        if (!l.isEmpty() && QFileInfo(named).isAbsolute() &&
            QDir::cleanPath(named) == QDir::cleanPath(QFileInfo(l).absoluteFilePath())) {
            lock = l;
            return Mark::Counted;
        }
    return Mark::Invalid;
}

} // namespace

QString fallbackroot() {
    QString f = rt::mapFixedPath(QStringLiteral("c:\\talmoze\\"));
    if (!f.endsWith(QLatin1Char('/'))) f += QLatin1Char('/');
    return f;
}

void dropworkspace() {
    auto& s = state();
    if (s.workdir.isEmpty()) return;
    const QString dir = s.workdir;
    const Held* h = mine();
    const bool broken = h && h->broken;
    const bool sealed = h && h->sealed;
    s.workdir.clear();
    s.workcopy.clear();
    // While still locked: nobody takes it for a leftover meanwhile. A
    // workspace whose change could not be undone is kept aside, not removed
    // (when even that fails, its mark tells the next open).
    if (broken && sealed) {
        // Its last seal still stands: left for the next open to offer back.
        if (Held* left = mine(dir)) writeowner(left->owner, "0");
    } else if (broken) {
        setaside(dir);
    } else {
        removeprivateseal(dir);
        removetree(dir);
    }
    release(dir);
}

void detachworkspace() {
    auto& s = state();
    if (s.workdir.isEmpty()) return;
    if (Held* h = mine()) {
        markchanged(*h, s.workdir);
        sealworkspace();
        writeowner(h->owner, "0");
        if (h->broken && !h->sealed) setaside(s.workdir);
    }
    release(s.workdir);
    s.workdir.clear();
    s.workcopy.clear();
}

void markcounted(bool counted) {
    // The lock's own name follows the mark: a workspace in the fallback folder
    // may have counted in the lock beside the set or in the one there.
    const QByteArray mark =
        counted ? "1\n" + enc(QFileInfo(state().lockname).absoluteFilePath()) : QByteArray("0");
    if (Held* h = mine()) writeowner(h->owner, mark.constData());
}

void notechanged() {
    Held* h = mine();
    if (!h) return;
    h->dirty = true;
    markchanged(*h, state().workdir);
}

void workspacedamaged() {
    Held* h = mine();
    const QString& dir = state().workdir;
    if (!h) return;
    h->broken = true;
    markchanged(*h, dir);
    // The members are past undoing, but the state of the last seal is kept
    // whole beside them: that one is offered back at the next open.
    if (h->sealed) return;
    const int fd = ::open(enc(dir + QStringLiteral("/damaged")).constData(),
                          O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    ::unlink(enc(dir + QStringLiteral("/manifest")).constData());
    removeprivateseal(dir);
}

bool workspacebroken() {
    const Held* h = mine();
    return h && h->broken;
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

namespace {

// Whether the leftover dir holds the state of its seal: each member the
// seal names as it was sealed, as it stands or in the copy kept beside it
// while a later command changed it (that command is then lost, and the
// members it made are not part of the state). With repair, the folder is
// made that state: the kept copies take their members' places and the
// members made since go (renames and removals only, each whole).
bool wholeleftover(const QString& dir, const QString& setpath, bool repair) {
    if (QFileInfo::exists(dir + QStringLiteral("/damaged"))) return false;
    const Manifest m = sealof(dir);
    if (!m.valid) return false;
    std::map<QByteArray, QString> file; // where each member's sealed content is
    std::vector<QByteArray> stale;      // members the seal does not name
    for (const char* name : members) {
        struct stat st {};
        const bool there = ::lstat(enc(member(dir, name)).constData(), &st) == 0;
        const auto it = m.members.find(QByteArray(name));
        if (it == m.members.end()) {
            if (there) stale.emplace_back(name);
            continue;
        }
        if (there && assealed(member(dir, name), it->second))
            file[QByteArray(name)] = member(dir, name);
        else if (assealed(keptname(dir, name), it->second))
            file[QByteArray(name)] = keptname(dir, name);
        else if (there && !std::strcmp(name, "1") && undoassealed(dir, it->second))
            file[QByteArray(name)] = undoname(dir); // moved on: its undo record tells it
        else
            return false;
    }
    const auto at = [&](const char* name) {
        const auto it = file.find(QByteArray(name));
        return it == file.end() ? member(dir, name) : it->second;
    };
    // The members agree with the parameter and curve records.
    const QByteArray param = readsmall(at("3"));
    if (param.size() < paramRecLen) return false;
    const int n = rt::getI16(param, 5);
    if (n < 0 || n > maxCurves) return false;
    const QByteArray curves = readsmall(at("2"), int64_t(curveRecLen) * maxCurves * 2);
    if (curves.size() < int64_t(curveRecLen) * n) return false;
    int64_t points = 0, weights = 0;
    for (int c = 0; c < n; ++c) {
        const int32_t p = rt::getI32(curves, curveRecLen * c), w = rt::getI32(curves, curveRecLen * c + 48);
        if (p < 0 || w < 0) return false;
        points += p;
        weights += w;
    }
    if (weights > 0) {
        const int64_t have = file.count("7") ? sizeofpath(at("7")) : -1;
        if (have < weightRecLen * weights || have % weightRecLen != 0) return false;
    }
    // The points can be read: from the working copy, else from the set as
    // it was when the seal was made. What the file lacks of them the save
    // writes as zeros, never more than the file itself could have held.
    const bool hascopy = m.members.count("1") > 0;
    struct stat st {};
    const int fd = hascopy ? openmember(at("1"), st)
                           : ::open(enc(setpath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const int64_t off = 62LL * n + 105, len = 30 * points;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // The working copy's size as sealed (a moved one is larger now).
    const int64_t size = hascopy ? m.members.at("1").first : int64_t(st.st_size);
    const int64_t held = ok ? std::clamp<int64_t>(size - off, 0, len) : 0;
    ok = ok && len - held <= size;
    if (ok && !hascopy) ok = st.st_size == m.setsize && readable(fd, off, held);
    ::close(fd);
    if (!ok || !repair) return ok;
    for (const auto& [name, from] : file) {
        const QString to = member(dir, name.constData());
        if (from == undoname(dir)) {
            if (!undoassealed(dir, m.members.at(name), to)) return false;
        } else if (from != to && ::rename(enc(from).constData(), enc(to).constData()) != 0) {
            return false;
        }
    }
    for (const QByteArray& name : stale)
        if (::unlink(enc(member(dir, name.constData())).constData()) != 0) return false;
    for (const char* name : members) ::unlink(enc(keptname(dir, name)).constData());
    ::unlink(enc(undoname(dir)).constData());
    return true;
}

} // namespace

bool leftoverwhole(const QString& dir, const QString& setpath) {
    return wholeleftover(dir, setpath, false);
}

Leftovers sweepleftovers(const QString& folder, const QString& setpath, const QStringList& locks) {
    Leftovers found;
    const QDir d(folder);
    const QString prefix = prefixin(folder, setpath);
    // What was kept aside as damaged (and told then) before the set's last
    // save is older than the set itself: it goes, so that such folders do
    // not pile up beside the set.
    struct stat set {};
    const bool saved = ::stat(enc(setpath).constData(), &set) == 0;
    for (const QString& name : d.entryList({prefix + QStringLiteral("??????.damaged*")},
                                           QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString dir = d.absoluteFilePath(name);
        struct stat st {};
        bool numbered = true;
        if (const QString n = name.mid(prefix.size() + 14); !n.isEmpty()) n.toInt(&numbered);
        if (saved && numbered && ownfolder(dir) && ::lstat(enc(dir).constData(), &st) == 0 &&
            std::pair(st.st_ctim.tv_sec, st.st_ctim.tv_nsec) <
                std::pair(set.st_mtim.tv_sec, set.st_mtim.tv_nsec))
            removetree(dir);
    }
    for (const QString& name : d.entryList({prefix + QStringLiteral("*")},
                                           QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (name.size() != prefix.size() + 6) continue;
        const QString dir = d.absoluteFilePath(name);
        if (dir == state().workdir || held().count(dir) || claimed().count(dir) || !ownfolder(dir)) continue;
        const int fd = ::open(enc(dir + QStringLiteral("/owner")).constData(),
                              O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (struct stat st{}; fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            // Not an owner file of ours (a pipe, a device): nothing in it is believed.
            ::close(fd);
            const QString kept = setaside(dir);
            found.damaged << (kept.isEmpty() ? dir : kept);
            continue;
        }
        if (fd < 0) {
            // Made but never locked: only an instance that died at once leaves that.
            if (QFileInfo(dir).lastModified().secsTo(QDateTime::currentDateTime()) > 60) removetree(dir);
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) { // alive
            ::close(fd);
            continue;
        }
        QString lock;
        const Mark mark = readmark(fd, locks, lock);
        if (mark == Mark::Counted) {
            lockgiveback(lock);
            writeowner(fd, "0");
        }
        const bool changed = QFileInfo::exists(dir + QStringLiteral("/changed"));
        // Changed, but no command of it was ever sealed (nor found past
        // undoing): the only edit it held was the one the end cut short, and
        // the set is as it was. Nothing to offer and nothing damaged: it goes.
        const auto present = [](const QString& p) {
            struct stat st {};
            return ::lstat(enc(p).constData(), &st) == 0;
        };
        const bool neversealed = changed && !present(dir + QStringLiteral("/manifest")) &&
                                 !present(dir + QStringLiteral("/damaged")) && !present(privateseal(dir));
        if (mark != Mark::Invalid && (!changed || neversealed)) {
            removeprivateseal(dir);
            removetree(dir);
            ::close(fd);
        } else if (mark != Mark::Invalid && wholeleftover(dir, setpath, true)) {
            claimed()[dir] = fd; // held until taken or removed
            found.whole << dir;
        } else {
            // A mark that names anything but this set's lock, or work that is
            // not whole: kept aside, never offered as good.
            ::close(fd);
            const QString kept = setaside(dir);
            found.damaged << (kept.isEmpty() ? dir : kept);
        }
    }
    return found;
}

void releaseleftovers() {
    while (!claimed().empty()) unclaim(claimed().begin()->first);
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
        for (const char* f : members) {
            const QString from = leftover + QLatin1Char('/') + QLatin1String(f);
            struct stat st {};
            if (::lstat(enc(from).constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
            if (st.st_uid != ::geteuid()) rt::raise(rt::errPathFileAccess);
            Staged one{s.workdir + QStringLiteral("/taken.") + QLatin1String(f),
                       s.workdir + QLatin1Char('/') + QLatin1String(f), false};
            ::unlink(enc(one.staged).constData());
            // A file with other names too may be one outside the folder: it is
            // copied, so that nothing written later reaches that other name.
            if (st.st_nlink > 1 || ::link(enc(from).constData(), enc(one.staged).constData()) != 0) {
                one.copy = true;
                const int src = ::open(enc(from).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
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
            if (h) {
                closefd(h->copy);
                h->sums = Sums{};
            }
            s.workcopy = f.to;
        }
    if (staged.empty()) return false;
    if (std::any_of(staged.begin(), staged.end(), [](const Staged& f) { return f.copy; }))
        if (const int d = ::open(enc(s.workdir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
            ::fsync(d);
            ::close(d);
        }
    removeleftover(leftover);
    notechanged();
    return true;
}

void removeleftover(const QString& leftover) {
    removeprivateseal(leftover);
    removetree(leftover);
    unclaim(leftover);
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
    if (h) keepsealed(*h, s.workdir, "1", rt::Change::InPlace);
    const QString path = s.workdir + QStringLiteral("/1");
    const int dst = ::open(enc(path).constData(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (dst < 0) rt::raise(rt::errnoToErr(errno));
    int src = h && h->base >= 0 ? ::dup(h->base) : ::open(enc(s.curfile).constData(), O_RDONLY | O_CLOEXEC);
    constexpr int64_t rest = std::numeric_limits<int64_t>::max() / 2;
    // The new copy is summed as it is written: the seal after it reads none of it.
    const auto fresh = [&] {
        if (!h) return;
        h->sums = Sums{};
        h->sums.valid = ::fstat(dst, &h->sums.as) == 0;
    };
    // From the set to the same place of the copy, block by block.
    const auto copy = [&](int64_t from, int64_t len) {
        if (!h) {
            if (::lseek(dst, from, SEEK_SET) != from) rt::raise(rt::errnoToErr(errno));
            copybytes(src, from, dst, len);
            return;
        }
        for (int64_t at = from; at < from + len;) {
            const char* data = nullptr;
            const int64_t want = std::min(from + len - at, sumblock - at % sumblock);
            const int64_t got = readblock(src, at, want, &data);
            if (got <= 0) break;
            pwriteall(dst, data, got, at);
            notewritten(*h, dst, h->sums.valid, data, got, at);
            at += got;
        }
    };
    std::exception_ptr recordsfailed;
    try {
        fresh();
        if (records) {
            if (src >= 0) copy(0, off);
            try {
                if (pointwritefaulthook() && !records->isEmpty())
                    if (const int e = pointwritefaulthook()(records->size())) rt::raise(rt::errnoToErr(e));
                pwriteall(dst, records->constData(), records->size(), off);
                if (h) notewritten(*h, dst, h->sums.valid, records->constData(), records->size(), off);
            } catch (const rt::Error&) { recordsfailed = std::current_exception(); }
        }
        if (recordsfailed || !records) {
            if (records && (::ftruncate(dst, 0) != 0 || ::lseek(dst, 0, SEEK_SET) != 0))
                rt::raise(rt::errnoToErr(errno));
            fresh();
            if (src >= 0) copy(0, rest);
        } else if (src >= 0) {
            copy(off + records->size(), rest);
        }
    } catch (...) {
        if (h) h->sums = Sums{};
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
    if (s.fileslots[setfile_main] != 0 && QFileInfo(rt::fileOpenPath(setfile_main)).absoluteFilePath() ==
                                              QFileInfo(s.curfile).absoluteFilePath()) {
        closefile(setfile_main);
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
    if (Held* h = mine()) h->sums = Sums{};
    c.curfile2 = workspacename(c.curfolder, QLatin1Char('2'));
    c.curfile3 = workspacename(c.curfolder, QLatin1Char('3'));
    c.curfile4 = workspacename(c.curfolder, QLatin1Char('4'));
}

std::function<int(qsizetype)>& pointwritefaulthook() {
    static std::function<int(qsizetype)> hook;
    return hook;
}

namespace {

// With moved, the records are a new one and the records from k on moved one
// record on, those of curve *moved with their point numbers one higher.
void putrecords(int32_t k, const QByteArray& records, const int16_t* moved) {
    if (records.size() % pointRecLen != 0) rt::raise(rt::errBadRecordLength);
    const int64_t off = pointoffset(k);
    if (!hasworkcopy()) {
        buildworkcopy(off, &records);
        setmodif(setfile_main, true);
        return;
    }
    Held* h = mine();
    int fd = h ? h->copy : -1;
    const bool own = fd < 0;
    if (own) fd = ::open(enc(state().workcopy).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) rt::raise(rt::errnoToErr(errno));
    const bool stood = h && sumsstand(*h, fd);
    // Each piece summed as it is written, while it is still in the cache.
    const PutBytes put = [fd, h, stood](const char* p, int64_t len, int64_t at) {
        if (pointwritefaulthook() && len > 0)
            if (const int e = pointwritefaulthook()(qsizetype(len))) rt::raise(rt::errnoToErr(e));
        pwriteall(fd, p, len, at);
        if (h) notewritten(*h, fd, stood, p, len, at);
    };
    try {
        if (!moved || !h || !movesealed(*h, state().workdir, fd, off, records, *moved, put)) {
            if (h) keepsealed(*h, state().workdir, "1", rt::Change::InPlace);
            put(records.constData(), records.size(), off);
        }
    } catch (...) {
        if (h) h->sums = Sums{};
        if (own) ::close(fd);
        throw;
    }
    if (own) ::close(fd);
    setmodif(setfile_main, true);
}

} // namespace

void putpoints(int32_t k, const QByteArray& records) {
    putrecords(k, records, nullptr);
}

void putmoved(int32_t k, const QByteArray& records, int16_t renumbered) {
    putrecords(k, records, &renumbered);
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
        h->sums = Sums{};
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
        if (h) {
            closefd(h->copy);
            h->sums = Sums{};
        }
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
