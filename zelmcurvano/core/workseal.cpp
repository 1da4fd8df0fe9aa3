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
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iterator>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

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

bool readall(int fd, char* p, int64_t len, int64_t at) {
    while (len > 0) {
        const ssize_t r = ::pread(fd, p, size_t(len), at);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        p += r;
        at += r;
        len -= r;
    }
    return true;
}

void faultbefore(int64_t len) {
    if (rt::writeFaultHook() && len > 0)
        if (const int e = rt::writeFaultHook()(qsizetype(len))) rt::raise(rt::errnoToErr(e));
}

// The checksum of len bytes of an open file from from on, read piece by
// piece; false when a read fails.
bool rangecrc(int fd, int64_t from, int64_t len, uint32_t& crc) {
    uint32_t c = 0;
    for (int64_t at = from; at < from + len;) {
        const char* data = nullptr;
        int64_t got = 0;
        try {
            // Pieces that stay in the cache between the read and the sum.
            got = readblock(fd, at, std::min<int64_t>(from + len - at, 1 << 18), &data);
        } catch (const rt::Error&) { return false; }
        if (got <= 0) return false;
        c = core::crc32(c, data, size_t(got));
        at += got;
    }
    crc = c;
    return true;
}

bool filecrc(int fd, int64_t size, uint32_t& crc) {
    return rangecrc(fd, 0, size, crc);
}

bool sameas(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// The checksum of member 1, open as fd with stat st: the blocks its sums do
// not know read and summed, then all combined. The sums know every block after.
bool summember(Held& h, int fd, const struct stat& st, uint32_t& crc) {
    Sums& s = h.sums;
    if (!s.valid || !sameas(st, s.as)) {
        s = Sums{};
        s.valid = true;
        s.as = st;
    }
    const int64_t size = st.st_size;
    const size_t blocks = size_t((size + sumblock - 1) / sumblock);
    s.crc.resize(blocks, 0);
    s.lo.resize(blocks, 0);
    s.hi.resize(blocks, 0);
    uint32_t c = 0;
    for (size_t b = 0; b < blocks; ++b) {
        const int64_t from = int64_t(b) * sumblock, n = std::min(sumblock, size - from);
        if (s.lo[b] != 0 || s.hi[b] != n) {
            if (!rangecrc(fd, from, n, s.crc[b])) {
                s = Sums{};
                return false;
            }
            s.lo[b] = 0;
            s.hi[b] = n;
        }
        c = b == 0 ? s.crc[b] : uint32_t(::crc32_combine64(c, s.crc[b], n));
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
QByteArray manifestof(const QString& dir, uint64_t generation, int64_t setsize, Held& h) {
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
        const bool ok = QByteArray(m) == "1" ? summember(h, fd, st, crc) : filecrc(fd, st.st_size, crc);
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

namespace {
void keepundone(const QString& dir, const QString& into);
} // namespace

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
    if (h.undoing && QByteArray(name) == "1") {
        // Moved on already: any other change needs the sealed content whole.
        keepundone(dir, keptname(dir, name));
        ::unlink(enc(undoname(dir)).constData());
        h.undoing = false;
        h.kept.insert(QByteArray(name));
        return;
    }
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

namespace {

// The undo record of a move of member 1: two heads, the newer naming the
// piece of the move begun last, and two slots, each the sealed bytes of one
// piece. A piece's sealed bytes go to the slot the newest head does not
// name, then its head, then the piece: whatever a kill or a failing write
// cuts short, the newest whole head names a whole slot, and the member holds
// what it held at the seal below that piece and the moved records above it.
constexpr int64_t headlen = 128, slotsat = 4096;
constexpr int64_t rec = pointRecLen;
constexpr char undomagic[8] = {'z', 'c', 'u', 'n', 'd', 'o', '1', '\n'};

struct UndoHead {
    uint64_t seq = 0;
    int64_t size = 0;         // the member's size at the seal
    int64_t off = 0, end = 0; // the move writes [off, end)
    int64_t from = 0, to = 0; // the piece begun last
    int32_t curve = 0;        // whose point numbers the move raised
    int32_t taillen = 0;
    char tail[rec] = {}; // the sealed bytes under the move's last record, moved nowhere
};

QByteArray headbytes(const UndoHead& h) {
    QByteArray b(headlen, '\0');
    char* p = b.data();
    std::memcpy(p, undomagic, 8);
    const int64_t fields[] = {int64_t(h.seq), h.size, h.off, h.end, h.from, h.to};
    std::memcpy(p + 8, fields, sizeof fields);
    std::memcpy(p + 56, &h.curve, 4);
    std::memcpy(p + 60, &h.taillen, 4);
    std::memcpy(p + 64, h.tail, rec);
    const uint32_t c = core::crc32(0, p, 96);
    std::memcpy(p + 96, &c, 4);
    return b;
}

bool parsehead(const char* p, UndoHead& h) {
    uint32_t c = 0;
    std::memcpy(&c, p + 96, 4);
    if (std::memcmp(p, undomagic, 8) != 0 || c != core::crc32(0, p, 96)) return false;
    int64_t fields[6];
    std::memcpy(fields, p + 8, sizeof fields);
    h.seq = uint64_t(fields[0]);
    h.size = fields[1];
    h.off = fields[2];
    h.end = fields[3];
    h.from = fields[4];
    h.to = fields[5];
    std::memcpy(&h.curve, p + 56, 4);
    std::memcpy(&h.taillen, p + 60, 4);
    std::memcpy(h.tail, p + 64, rec);
    const auto aligned = [&](int64_t at) { return (at - h.off) % rec == 0; };
    return h.seq > 0 && h.size >= 0 && h.off >= 0 && h.off <= h.from && h.from < h.to && h.to <= h.end &&
           h.end - h.off >= rec && aligned(h.from) && aligned(h.to) && aligned(h.end) &&
           h.to - h.from <= movepiece(h.end - h.off) &&
           h.taillen == std::clamp<int64_t>(std::min(h.end, h.size) - (h.end - rec), 0, rec);
}

// A moved record of the curve whose point numbers the move raised, numbered
// back; false for a record of another curve, left as it is.
bool numberback(char* r, int32_t curve) {
    int16_t c;
    std::memcpy(&c, r + 16, 2);
    if (c != curve) return false;
    int32_t no;
    std::memcpy(&no, r + 18, 4);
    --no;
    std::memcpy(r + 18, &no, 4);
    return true;
}

int64_t slotat(uint64_t seq, int64_t piece) {
    return slotsat + int64_t(seq % 2) * piece;
}

// The newest whole head of the undo record open as u; both heads, when
// whole, must be of the same move.
bool newesthead(int u, UndoHead& h) {
    char b[2 * headlen] = {};
    UndoHead one, two;
    const bool a = readall(u, b, headlen, 0) && parsehead(b, one);
    const bool c = readall(u, b + headlen, headlen, headlen) && parsehead(b + headlen, two);
    if (a && c &&
        (one.size != two.size || one.off != two.off || one.end != two.end || one.curve != two.curve ||
         one.seq == two.seq))
        return false;
    if (!a && !c) return false;
    h = !c || (a && one.seq > two.seq) ? one : two;
    return true;
}

// The sealed content of member 1, open as fd, from the undo record open as
// u, handed to take in order; false when the record does not tell it (or
// take refuses).
bool undone(int fd, int u, const std::function<bool(const char*, int64_t)>& take) {
    UndoHead h;
    struct stat st {};
    if (!newesthead(u, h) || ::fstat(fd, &st) != 0) return false;
    // The pieces above the one begun last were written whole.
    if ((h.to < h.end && st.st_size < h.end) || st.st_size < std::min(h.from, h.size)) return false;
    const auto copy = [&](int src, int64_t at, int64_t len) {
        while (len > 0) {
            const char* data = nullptr;
            int64_t got = 0;
            try {
                got = readblock(src, at, len, &data);
            } catch (const rt::Error&) { return false; }
            if (got <= 0 || !take(data, got)) return false;
            at += got;
            len -= got;
        }
        return true;
    };
    const int64_t size = h.size;
    // Below the piece, as it was; the piece from its slot.
    if (!copy(fd, 0, std::min(h.from, size))) return false;
    if (h.from < size && !copy(u, slotat(h.seq, movepiece(h.end - h.off)), std::min(h.to, size) - h.from))
        return false;
    // Above it the moved records, each one record back, numbered back.
    const int64_t moved = std::min(h.end - rec, size);
    QByteArray back;
    for (int64_t at = h.to; at < moved;) {
        const int64_t n = std::min<int64_t>(moved - at, rec * 34952);
        const int64_t whole = (n + rec - 1) / rec * rec;
        back.resize(whole);
        if (!readall(fd, back.data(), whole, at + rec)) return false;
        if (h.curve != 0)
            for (char* p = back.data(); p < back.data() + whole; p += rec) numberback(p, h.curve);
        if (!take(back.constData(), n)) return false;
        at += n;
    }
    // Under the move's last record, from the head; past the move, as it was.
    if (h.to <= h.end - rec && h.taillen > 0 && !take(h.tail, h.taillen)) return false;
    return size <= h.end || copy(fd, h.end, size - h.end);
}

// Writes the sealed content member 1 and its undo record in dir tell as
// into: beside it first, synced and renamed. Raises rt::Error.
void keepundone(const QString& dir, const QString& into) {
    struct stat st {};
    const int fd = openmember(member(dir, "1"), st);
    if (fd < 0) rt::raise(rt::errnoToErr(errno, rt::errDeviceIO));
    const int u = openmember(undoname(dir), st);
    if (u < 0) {
        const int e = errno;
        ::close(fd);
        rt::raise(rt::errnoToErr(e, rt::errDeviceIO));
    }
    const QByteArray tmp = enc(into) + ".new";
    ::unlink(tmp.constData());
    const int dst = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    int e = dst < 0 ? errno : 0;
    if (!e) try {
            int64_t at = 0;
            if (!undone(fd, u, [&](const char* p, int64_t len) {
                    faultbefore(len);
                    pwriteall(dst, p, len, at, rt::errDeviceIO);
                    at += len;
                    return true;
                }))
                rt::raise(rt::errDeviceIO);
            if (const int f = injected("sync")) rt::raise(rt::errnoToErr(f, rt::errDeviceIO));
            if (::fsync(dst) != 0) rt::raise(rt::errnoToErr(errno, rt::errDeviceIO));
        } catch (const rt::Error&) {
            e = -1;
            ::close(fd);
            ::close(u);
            ::close(dst);
            ::unlink(tmp.constData());
            throw;
        }
    ::close(fd);
    ::close(u);
    if (e) rt::raise(rt::errnoToErr(e, rt::errDeviceIO));
    const int closed = ::close(dst);
    e = injected("close");
    if (!e && closed != 0) e = errno;
    if (!e) e = injected("rename");
    if (!e && ::rename(tmp.constData(), enc(into).constData()) != 0) e = errno;
    if (e) {
        ::unlink(tmp.constData());
        rt::raise(rt::errnoToErr(e, rt::errDeviceIO));
    }
}

// The sealed bytes of the piece head names, have of them, as the block
// tells them: its records one record on, numbered back, and under its last
// record the head's tail. Straight from the block where nothing is
// numbered back, else made in buf.
const char* sealedpiece(const UndoHead& h, const QByteArray& block, int64_t have, QByteArray& buf) {
    const int64_t moved = std::clamp<int64_t>(h.end - rec - h.from, 0, have);
    const char* src = block.constData() + (h.from - h.off) + rec;
    bool renumbered = false;
    if (h.curve != 0)
        for (const char* p = src; p < src + moved && !renumbered; p += rec) {
            int16_t c;
            std::memcpy(&c, p + 16, 2);
            renumbered = c == h.curve;
        }
    if (!renumbered && moved == have) return src;
    buf.resize(have);
    std::memcpy(buf.data(), src, size_t(moved));
    if (moved < have) std::memcpy(buf.data() + moved, h.tail, size_t(have - moved));
    for (int64_t at = 0; renumbered && at < moved; at += rec) {
        // Whole records from the block (the last one may stand only partly under have).
        char r[rec];
        std::memcpy(r, src + at, rec);
        if (numberback(r, h.curve)) std::memcpy(buf.data() + at, r, size_t(std::min(rec, moved - at)));
    }
    return buf.constData();
}

} // namespace

bool sumsstand(Held& h, int fd) {
    struct stat st {};
    if (h.sums.valid && ::fstat(fd, &st) == 0 && sameas(st, h.sums.as)) return true;
    h.sums = Sums{};
    return false;
}

void notewritten(Held& h, int fd, bool stood, const char* p, int64_t len, int64_t at) {
    struct stat st {};
    if (!stood || !h.sums.valid || ::fstat(fd, &st) != 0) {
        h.sums = Sums{};
        return;
    }
    Sums& s = h.sums;
    const size_t blocks = size_t((st.st_size + sumblock - 1) / sumblock);
    if (s.crc.size() < blocks) {
        s.crc.resize(blocks, 0);
        s.lo.resize(blocks, 0);
        s.hi.resize(blocks, 0);
    }
    // What is summed of a block grows by what is written next to it, on
    // either side (a move writes from its end back); else it is what was
    // written.
    for (int64_t b = at / sumblock; b * sumblock < at + len && size_t(b) < blocks; ++b) {
        const size_t i = size_t(b);
        const int64_t start = b * sumblock, from = std::max(at, start) - start,
                      to = std::min(at + len, start + sumblock) - start;
        const uint32_t crc = core::crc32(0, p + (from + start - at), size_t(to - from));
        if (s.lo[i] < s.hi[i] && to == s.lo[i]) {
            s.crc[i] = uint32_t(::crc32_combine64(crc, s.crc[i], s.hi[i] - s.lo[i]));
            s.lo[i] = from;
        } else if (s.lo[i] < s.hi[i] && from == s.hi[i]) {
            s.crc[i] = uint32_t(::crc32_combine64(s.crc[i], crc, to - from));
            s.hi[i] = to;
        } else {
            s.crc[i] = crc;
            s.lo[i] = from;
            s.hi[i] = to;
        }
    }
    s.as = st;
}

int64_t movepiece(int64_t len) {
    // An eighth of the move, at most some 1 MiB: the slots stay small
    // beside the member, and few heads are written.
    return std::clamp<int64_t>((len / rec + 7) / 8, 1, 34952) * rec;
}

QString undoname(const QString& dir) {
    return member(dir, "1") + QStringLiteral(".undo");
}

bool undoassealed(const QString& dir, const std::pair<int64_t, uint32_t>& want, const QString& into) {
    struct stat st {};
    const int fd = openmember(member(dir, "1"), st);
    if (fd < 0) return false;
    const int u = openmember(undoname(dir), st);
    uint32_t crc = 0;
    int64_t n = 0;
    const bool ok = u >= 0 &&
                    undone(fd, u,
                           [&](const char* p, int64_t len) {
                               crc = core::crc32(crc, p, size_t(len));
                               n += len;
                               return n <= want.first;
                           }) &&
                    n == want.first && crc == want.second;
    ::close(fd);
    if (u >= 0) ::close(u);
    if (!ok || into.isEmpty()) return ok;
    try {
        keepundone(dir, into);
        return true;
    } catch (const rt::Error&) { return false; }
}

bool movesealed(Held& h, const QString& dir, int fd, int64_t off, const QByteArray& block, int16_t renumbered,
                const PutBytes& put) {
    if (!h.sealed || h.kept.count(QByteArray("1")) || h.undoing || block.isEmpty() || block.size() % rec)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0) rt::raise(rt::errnoToErr(errno, rt::errDeviceIO));
    UndoHead head;
    head.size = st.st_size;
    head.off = off;
    head.end = off + block.size();
    head.curve = renumbered;
    head.taillen = int32_t(std::clamp<int64_t>(std::min(head.end, head.size) - (head.end - rec), 0, rec));
    if (head.taillen > 0 && !readall(fd, head.tail, head.taillen, head.end - rec)) rt::raise(rt::errDeviceIO);
    const QByteArray path = enc(undoname(dir));
    ::unlink(path.constData());
    const int u = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (u < 0) rt::raise(rt::errnoToErr(errno, rt::errDeviceIO));
    const int64_t piece = movepiece(block.size());
    QByteArray slot;
    bool begun = false; // the member was written into: the record tells it from now on
    try {
        for (int64_t to = head.end; to > off;) {
            head.seq += 1;
            head.from = std::max(off, to - piece);
            head.to = to;
            if (const int64_t have = std::min(to, head.size) - head.from; have > 0) {
                faultbefore(have);
                pwriteall(u, sealedpiece(head, block, have, slot), have, slotat(head.seq, piece),
                          rt::errDeviceIO);
            }
            const QByteArray hb = headbytes(head);
            faultbefore(hb.size());
            pwriteall(u, hb.constData(), hb.size(), int64_t(head.seq % 2) * headlen, rt::errDeviceIO);
            begun = true;
            put(block.constData() + (head.from - off), to - head.from, head.from);
            to = head.from;
        }
    } catch (...) {
        ::close(u);
        if (begun)
            h.undoing = true;
        else
            ::unlink(path.constData());
        throw;
    }
    ::close(u);
    h.undoing = true;
    return true;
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
    ::unlink(enc(undoname(dir)).constData());
    h.kept.clear();
    h.undoing = false;
    rt::changesNoted();
}

// A change the run time is about to make: kept first when it is to one of
// this instance's members.
void notemember(const QString& path, rt::Change kind) {
    Held* h = mine();
    if (!h) return;
    const QFileInfo fi(path);
    if (fi.fileName().size() != 1) return;
    const QString& dir = state().workdir;
    if (fi.absolutePath() != dir) return;
    if (fi.fileName() == QLatin1String("1")) h->sums = Sums{};
    if (!h->sealed) return;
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
        text = manifestof(dir, h->generation + 1, h->base >= 0 && h->known ? int64_t(h->opened.st_size) : -1,
                          *h);
    } catch (const rt::Error&) {
        h->sums = Sums{};
        return;
    }
    if (writesealfile(dir + QStringLiteral("/manifest"), text)) {
        removeprivateseal(dir);
    } else {
        rt::makePrivateDir(fallbackroot());
        if (!writesealfile(privateseal(dir), sealowner(dir) + text)) {
            // The numbered files' changes are asked again only after a seal.
            h->sums = Sums{};
            return;
        }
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
