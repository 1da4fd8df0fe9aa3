#include "zelmcurvano/core/workseal.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/paths.h"
#include "runtime/putinplace.h"
#include "zelmcurvano/core/crc32.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/workfolder.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

using namespace work;

namespace {

// Which file each member is now, its size and its time: a seal is made again
// only when something was written since the last one.
QByteArray memberstats(const QString& dir) {
    QByteArray out;
    for (const char* m : members) {
        struct stat st {};
        if (::lstat(enc(member(dir, m)).constData(), &st) != 0) continue;
        out += QByteArray(m) + ':' + QByteArray::number(qulonglong(st.st_ino)) + ':' +
               QByteArray::number(qlonglong(st.st_size)) + ':' +
               QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.' +
               QByteArray::number(qlonglong(st.st_mtim.tv_nsec)) + ';';
    }
    return out;
}

int injected(const char* step) {
    return rt::putFaultHook() ? rt::putFaultHook()(step) : 0;
}

// A copy of the member from as to, made whole beside and renamed, synced.
void copyaside(const QByteArray& from, const QByteArray& to, int64_t size) {
    const QByteArray tmp = to + ".new";
    ::unlink(tmp.constData());
    const int src = ::open(from.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (src < 0) rt::raise(rt::errnoToErr(errno, rt::errDeviceIO));
    const int dst = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (dst < 0) {
        const int e = errno;
        ::close(src);
        rt::raise(rt::errnoToErr(e, rt::errDeviceIO));
    }
    try {
        if (rt::writeFaultHook() && size > 0)
            if (const int e = rt::writeFaultHook()(qsizetype(size))) rt::raise(rt::errnoToErr(e));
        // A clone shares the blocks where the file system can (no room, no time).
        if (::ioctl(dst, FICLONE, src) != 0 && copybytes(src, 0, dst, size) != size)
            rt::raise(rt::errDeviceIO);
        if (const int e = injected("sync")) rt::raise(rt::errnoToErr(e, rt::errDeviceIO));
        if (::fsync(dst) != 0) rt::raise(rt::errnoToErr(errno, rt::errDeviceIO));
    } catch (...) {
        ::close(src);
        ::close(dst);
        ::unlink(tmp.constData());
        throw;
    }
    ::close(src);
    const int closed = ::close(dst);
    int e = injected("close");
    if (!e && closed != 0) e = errno;
    if (!e) e = injected("rename");
    if (!e && ::rename(tmp.constData(), to.constData()) != 0) e = errno;
    if (e) {
        ::unlink(tmp.constData());
        rt::raise(rt::errnoToErr(e, rt::errDeviceIO));
    }
}

// The checksum of a whole open file, read block by block; false when a read fails.
bool filecrc(int fd, int64_t size, uint32_t& crc) {
    uint32_t c = 0;
    for (int64_t at = 0; at < size;) {
        const char* data = nullptr;
        int64_t got = 0;
        try {
            got = readblock(fd, at, size - at, &data);
        } catch (const rt::Error&) { return false; }
        if (got <= 0) return false;
        c = core::crc32(c, data, size_t(got));
        at += got;
    }
    crc = c;
    return true;
}

uint32_t textcrc(const QByteArray& text) {
    return core::crc32(0, text.constData(), size_t(text.size()));
}

QByteArray hex8(uint32_t v) {
    return QByteArray::number(v, 16).rightJustified(8, '0');
}

const QByteArray manifesthead = "zelmcurvano work folder 1\n";

// The manifest of a workspace: its generation, the size of the set it was
// made against, each member's size and checksum, then a checksum of the
// lines before. Raises rt::Error when a member cannot be read.
QByteArray manifestof(const QString& dir, uint64_t generation, int64_t setsize) {
    QByteArray text = manifesthead + "generation " + QByteArray::number(qulonglong(generation)) + "\nset " +
                      QByteArray::number(qlonglong(setsize)) + '\n';
    for (const char* m : members) {
        struct stat st {};
        const int fd = openmember(member(dir, m), st);
        if (fd < 0) {
            if (errno == ENOENT) continue;
            rt::raise(rt::errDeviceIO);
        }
        uint32_t crc = 0;
        const bool ok = filecrc(fd, st.st_size, crc);
        ::close(fd);
        if (!ok) rt::raise(rt::errDeviceIO);
        text += "member " + QByteArray(m) + ' ' + QByteArray::number(qlonglong(st.st_size)) + ' ' +
                hex8(crc) + '\n';
    }
    return text + "sum " + hex8(textcrc(text)) + '\n';
}

Manifest parsemanifest(const QByteArray& text) {
    Manifest m;
    const int sum = text.lastIndexOf("sum ");
    if (!text.startsWith(manifesthead) || sum < 0 || !text.endsWith('\n')) return m;
    if (text.mid(sum + 4).trimmed() != hex8(textcrc(text.left(sum)))) return m;
    bool generation = false, set = false;
    for (const QByteArray& line : text.left(sum).mid(manifesthead.size()).split('\n')) {
        if (line.isEmpty()) continue;
        const QList<QByteArray> f = line.split(' ');
        bool ok1 = false, ok2 = true, ok3 = true;
        if (f.size() == 2 && f[0] == "generation") {
            m.generation = f[1].toULongLong(&ok1);
            generation = ok1;
        } else if (f.size() == 2 && f[0] == "set") {
            m.setsize = f[1].toLongLong(&ok1);
            set = ok1;
        } else if (f.size() == 4 && f[0] == "member" &&
                   std::find_if(std::begin(members), std::end(members),
                                [&](const char* n) { return f[1] == n; }) != std::end(members)) {
            const int64_t size = f[2].toLongLong(&ok2);
            const uint32_t crc = f[3].toUInt(&ok3, 16);
            ok1 = ok2 && ok3 && size >= 0 && !m.members.count(f[1]);
            m.members[f[1]] = {size, crc};
        }
        if (!ok1) return Manifest{};
    }
    m.valid = generation && set;
    return m;
}

} // namespace

namespace work {

// Where the seal of a workspace goes when its own folder refuses it (a full
// or read-only disk): the user's fallback folder, under a name made from the
// workspace's path. Its first line names that path and the folder's inode.
QString privateseal(const QString& dir) {
    const QByteArray key =
        QCryptographicHash::hash(QFileInfo(dir).absoluteFilePath().toUtf8(), QCryptographicHash::Sha1)
            .toHex();
    return fallbackroot() + QStringLiteral(".zc-seal-") + QString::fromLatin1(key.left(24));
}

} // namespace work

namespace {

QByteArray sealowner(const QString& dir) {
    struct stat st {};
    if (::lstat(enc(dir).constData(), &st) != 0) return {};
    return "folder " + QByteArray::number(qulonglong(st.st_dev)) + ':' +
           QByteArray::number(qulonglong(st.st_ino)) + ' ' + QFileInfo(dir).absoluteFilePath().toUtf8() +
           '\n';
}

// Writes text as path, whole or not at all: a new file beside it, synced and
// renamed over it. False when the folder refuses it.
bool writesealfile(const QString& path, const QByteArray& text) {
    try {
        if (!rt::isOwnFileSlot(path)) return false;
        rt::StagedFile f(path, text);
        f.put();
        return true;
    } catch (const rt::Error&) { return false; }
}

void unlinkprevious(const QString& dir) {
    for (const char* m : {"2", "3", "7"}) ::unlink(enc(member(dir, m) + QStringLiteral(".prev")).constData());
}

} // namespace

namespace work {

// Where a member's sealed content waits while the member is being changed.
QString keptname(const QString& dir, const char* name) {
    return member(dir, name) + QStringLiteral(".sealed");
}

// Before member name of the workspace dir is first changed since the seal:
// its sealed content is kept beside it, a second name where the member is
// replaced or removed, a copy where it is written in place. Raises rt::Error
// when it cannot be kept: the change must not happen then.
void keepsealed(Held& h, const QString& dir, const char* name, rt::Change kind) {
    if (!h.sealed || h.kept.count(QByteArray(name))) return;
    const QByteArray from = enc(member(dir, name)), to = enc(keptname(dir, name));
    struct stat st {};
    if (::lstat(from.constData(), &st) != 0) {
        // Made since the seal: the seal does not name it.
        if (errno != ENOENT) rt::raise(rt::errnoToErr(errno, rt::errDeviceIO));
        h.kept.insert(QByteArray(name));
        return;
    }
    ::unlink(to.constData());
    if (kind == rt::Change::InPlace) {
        copyaside(from, to, st.st_size);
    } else if (::link(from.constData(), to.constData()) != 0) {
        rt::raise(rt::errnoToErr(errno, rt::errDeviceIO));
    }
    h.kept.insert(QByteArray(name));
}

// A small file of ours read whole (not through a link); empty when it is
// missing, not ours or larger than limit.
QByteArray readsmall(const QString& path, int64_t limit) {
    struct stat st {};
    const int fd = openmember(path, st);
    if (fd < 0) return {};
    QByteArray out;
    if (st.st_size <= limit) {
        out.resize(st.st_size);
        if (::pread(fd, out.data(), size_t(out.size()), 0) != st.st_size) out.clear();
    }
    ::close(fd);
    return out;
}

void removeprivateseal(const QString& dir) {
    const QString p = privateseal(dir);
    struct stat st {};
    // Only a plain file of ours under the name this folder gives it.
    if (::lstat(enc(p).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
        ::unlink(enc(p).constData());
}

// The seal that counts for a folder: its own manifest or the private one,
// whichever is valid and newer.
Manifest sealof(const QString& dir) {
    Manifest own = parsemanifest(readsmall(dir + QStringLiteral("/manifest")));
    const QByteArray priv = readsmall(privateseal(dir));
    const QByteArray head = sealowner(dir);
    if (!head.isEmpty() && priv.startsWith(head)) {
        Manifest p = parsemanifest(priv.mid(head.size()));
        if (p.valid && (!own.valid || p.generation > own.generation)) return p;
    }
    return own;
}

// Whether a member file holds what the seal says: its size and checksum.
bool assealed(const QString& path, const std::pair<int64_t, uint32_t>& want) {
    struct stat st {};
    const int fd = openmember(path, st);
    if (fd < 0) return false;
    uint32_t crc = 0;
    const bool ok = st.st_size == want.first && filecrc(fd, st.st_size, crc) && crc == want.second;
    ::close(fd);
    return ok;
}

} // namespace work

namespace {

void forgetkept(Held& h, const QString& dir) {
    for (const char* m : members) ::unlink(enc(keptname(dir, m)).constData());
    h.kept.clear();
    rt::changesNoted();
}

// A change the run time is about to make: kept first when it is to one of
// this instance's members.
void notemember(const QString& path, rt::Change kind) {
    Held* h = mine();
    if (!h || !h->sealed) return;
    const QFileInfo fi(path);
    if (fi.fileName().size() != 1) return;
    const QString& dir = state().workdir;
    if (fi.absolutePath() != dir) return;
    for (const char* m : members)
        if (fi.fileName() == QLatin1String(m)) keepsealed(*h, dir, m, kind);
}

const bool changeshooked = [] {
    rt::changeHook() = &notemember;
    return true;
}();

} // namespace

void sealworkspace() {
    Held* h = mine();
    const QString& dir = state().workdir;
    if (!h || !h->changed || h->broken) return;
    const QByteArray stats = memberstats(dir);
    if (!h->dirty && stats == h->sealedstats) return;
    QByteArray text;
    try {
        // The set as it is now: the points of a workspace without a working
        // copy are read from it.
        text = manifestof(dir, h->generation + 1, h->base >= 0 && h->known ? int64_t(h->opened.st_size) : -1);
    } catch (const rt::Error&) { return; }
    if (writesealfile(dir + QStringLiteral("/manifest"), text)) {
        removeprivateseal(dir);
    } else {
        rt::makePrivateDir(fallbackroot());
        if (!writesealfile(privateseal(dir), sealowner(dir) + text)) return;
    }
    h->generation += 1;
    h->dirty = false;
    h->sealedstats = stats;
    h->sealed = true;
    // The new seal is on the disk: the state before it needs no way back.
    unlinkprevious(dir);
    forgetkept(*h, dir);
}

void sealbeforebox() {
    const Held* h = mine();
    if (!h || !h->changed || h->broken || rt::anyFileOpenForWriting()) return;
    sealworkspace();
}

void workspacesaved() {
    Held* h = mine();
    const QString& dir = state().workdir;
    if (!h) return;
    // The set holds everything the workspace did: nothing is left to offer back.
    ::unlink(enc(dir + QStringLiteral("/changed")).constData());
    ::unlink(enc(dir + QStringLiteral("/manifest")).constData());
    removeprivateseal(dir);
    unlinkprevious(dir);
    h->sealed = false;
    forgetkept(*h, dir);
    h->changed = false;
    h->dirty = false;
    h->sealedstats.clear();
}

} // namespace core
