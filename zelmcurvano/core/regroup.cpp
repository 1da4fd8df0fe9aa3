#include "zelmcurvano/core/regroup.h"

#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/putinplace.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/setidentity.h"
#include "zelmcurvano/core/settexts.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

static_assert(std::endian::native == std::endian::little, "records are read in place");

namespace {

void phase(const char* name) {
    if (writefaulthook()) writefaulthook()(name);
}

bool anymark(int from, int to) {
    const auto& m = state().modtable;
    for (int i = from; i <= to; ++i)
        if (m[i]) return true;
    return false;
}

void clearmarks() {
    auto& s = state();
    for (int i = 1; i <= 15; ++i) s.modtable[i] = false;
    s.datamodified = 0;
    if (savemenuhook()) savemenuhook()(false);
}

// The whole file, or nothing when it is missing.
QByteArray readall(const QString& path) {
    if (path.isEmpty() || !rt::fileExists(path)) return {};
    return rt::readFile(path);
}

QByteArray mark(int i) {
    const QString& m = state().sectionmarks[i];
    if (!m.isEmpty()) return m.toLatin1();
    static const char* marks[] = {"", "A1", "B2", "C3", "D4", "E5"};
    return QByteArray(marks[i]);
}

// The weights section of the W live records: every one of them is written,
// grouped by the curve it names in curve order (a stable counting sort), so
// a record stored inside another curve's block still reaches its own curve.
// Records naming no curve of the set keep their order behind the others.
QByteArray weightsection(int32_t w) {
    auto& s = state();
    QByteArray out = mark(3);
    if (s.weighted != QLatin1String("O")) return out + mark(4);
    const QByteArray all = readall(s.curfile6);
    const int32_t count = std::min<int32_t>(w, static_cast<int32_t>(all.size() / weightRecLen));
    const int n = std::max<int>(s.nbcourbes, 0);
    const char* base = all.constData();
    auto bucket = [&](int32_t i) {
        int16_t v;
        std::memcpy(&v, base + int64_t(i) * weightRecLen + 4, sizeof v); // little-endian host
        return v >= 1 && v <= n ? int(v) : n + 1;
    };
    std::vector<int64_t> first(n + 3, 0);
    for (int32_t i = 0; i < count; ++i) ++first[bucket(i) + 1];
    for (int b = 1; b <= n + 2; ++b) first[b] += first[b - 1];
    const qsizetype at = out.size();
    out.resize(at + int64_t(count) * weightRecLen);
    char* dst = out.data() + at;
    for (int32_t i = 0; i < count; ++i)
        std::memcpy(dst + first[bucket(i)]++ * weightRecLen, base + int64_t(i) * weightRecLen, weightRecLen);
    return out + mark(4);
}

// The tuning records as the regrouping writes them.
QByteArray filteredtunings(const QByteArray& raw, int count) {
    QByteArray out;
    int marked = 0;
    for (int i = 0; i < count; ++i) {
        QByteArray rec = raw.mid(int64_t(i) * tuningRecLen, tuningRecLen);
        if (rec.size() < tuningRecLen) break;
        if (rec.at(42) == '#') continue;
        if (!tuningrecognised(TuningRec::decode(rec))) {
            rec[42] = '*';
            ++marked;
        }
        out += rec;
    }
    if (marked > 0) showmsg(0, msg(860) + QString::number(marked), 64, msg(37));
    return out;
}

// The weight count; false when a weighted set's weights cannot be read.
bool countweights(int32_t& w) {
    auto& s = state();
    w = 0;
    if (s.curfile6.isEmpty()) return s.weighted != QLatin1String("O");
    // Opening would create a missing companion and lose the weights silently.
    if (s.weighted == QLatin1String("O") && !rt::fileExists(s.curfile6)) return false;
    const int16_t r = popen(-1, s.curfile6, setfile_weights, QStringLiteral("r"), weightRecLen, 1);
    if (r != 0) return s.weighted != QLatin1String("O");
    const int64_t lof = rt::fileLOF(setfile_weights);
    closefile(setfile_weights);
    const int64_t k = lof / weightRecLen;
    if (lof % weightRecLen != 0 || k != int64_t(s.nbweights) + s.staleweights)
        showmsg(0, msg(1112) + QString::number(k) + QStringLiteral(" : ") + QString::number(s.nbweights), 64,
                QStringLiteral("information"));
    w = static_cast<int32_t>(k - s.staleweights);
    if (w < 0) w = 0;
    return true;
}

// A set as it will be written: everything before the points, where the
// points lie in the present file, and everything behind them.
struct Composed {
    QByteArray head;
    int64_t pointspos = 0; // 1-based position in the present file and the new one
    int64_t pointslen = 0;
    QByteArray mid; // "C3", then the weights: as bytes, or the first midlen bytes of midfile
    QString midfile;
    int64_t midlen = 0;
    QByteArray tail;
};

// True when the first count records of the weight companion are already
// grouped by curve in curve order, all naming a curve of the set: then they
// are copied as they stand, file to file.
bool weightsinorder(const QString& file, int32_t count, int n) {
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int prev = 1;
    bool ok = true;
    const int64_t total = int64_t(count) * weightRecLen;
    const int64_t chunk = (int64_t(1) << 22) / weightRecLen * weightRecLen;
    for (int64_t at = 0; ok && at < total;) {
        const char* data = nullptr;
        const int64_t got = readblock(fd, at, std::min(chunk, total - at), &data);
        if (got < weightRecLen) {
            ok = false;
            break;
        }
        for (int64_t i = 0; i + weightRecLen <= got; i += weightRecLen) {
            int16_t v;
            std::memcpy(&v, data + i + 4, sizeof v); // little-endian host
            if (v < prev || v > n) {
                ok = false;
                break;
            }
            prev = v;
        }
        at += got / weightRecLen * weightRecLen;
    }
    ::close(fd);
    return ok;
}

// The weights section into c: mid and the "D4" that starts the tail.
void composeweights(int32_t w, Composed& c) {
    auto& s = state();
    if (s.weighted == QLatin1String("O") && w > 0) {
        const int64_t have = QFileInfo(s.curfile6).size() / weightRecLen;
        const int32_t count = static_cast<int32_t>(std::min<int64_t>(w, have));
        if (weightsinorder(s.curfile6, count, std::max<int>(s.nbcourbes, 0))) {
            c.mid = mark(3);
            c.midfile = s.curfile6;
            c.midlen = int64_t(count) * weightRecLen;
            c.tail = mark(4);
            return;
        }
    }
    c.mid = weightsection(w);
    c.tail.clear();
}

// Builds the set from its companions; regroup selects the status rule and
// the tuning filter of the regrouping. Raises rt::Error.
Composed composeset(bool regroup, bool tunings) {
    auto& s = state();
    Composed c;
    QByteArray param = readall(s.curfile3).left(paramRecLen);
    if (param.size() < paramRecLen) rt::raise(rt::errPastEndOfFile);
    s.parambuf = ParamRec::decode(param);
    s.nbcourbes = s.parambuf.nbcurves;
    if (s.nbcourbes < 0 || s.nbcourbes > maxCurves) rt::raise(rt::errOverflow);
    const bool ext = extendedcomments(s.parambuf.optflags);
    s.extcomments = ext ? QStringLiteral("1") : QStringLiteral("0");
    s.commentlen = ext ? commentRecXLen : commentRecLen;
    if (regroup) {
        rt::putText(param, 0, 5,
                    s.emptyset == QLatin1String("n") ? QStringLiteral("88888") : QStringLiteral("00000"));
        s.parambuf.status = rt::getText(param, 0, 5);
        s.emptyset.clear();
    }
    const int n = s.nbcourbes;
    QByteArray curves = readall(s.curfile2).left(62 * n);
    curves.append(QByteArray(62 * n - curves.size(), '\0'));
    std::vector<int32_t>& table = regroup ? s.curveptsxy : s.curvepts;
    table.assign(n + 1, 0);
    int64_t t = 0;
    for (int k = 1; k <= n; ++k) {
        table[k] = rt::getI32(curves, 62 * (k - 1));
        t += table[k];
    }
    if (t < 0) rt::raise(rt::errOverflow);
    c.head = param + mark(1) + curves + mark(2);
    c.pointspos = 62LL * n + 106;
    c.pointslen = 30 * t;
    // The live weights are counted here, from the weight companion; no cut of
    // the file follows, as the set is written whole beside the old one and renamed.
    int32_t w = 0;
    if (!countweights(w)) rt::raise(rt::errFileNotFound);
    composeweights(w, c);
    QByteArray comments = readall(s.curfile4).left(25 * s.commentlen);
    // Records the companion lacks are written blank, as an empty comment is stored.
    comments.append(QByteArray(25 * s.commentlen - comments.size(), ' '));
    c.tail += comments + mark(5);
    if (tunings) {
        const QByteArray raw = readall(s.curfile5);
        const int count = static_cast<int>(std::min<int64_t>(raw.size() / tuningRecLen, 32767));
        s.nbtunings = static_cast<int16_t>(count);
        c.tail += regroup ? filteredtunings(raw, count) : raw.left(int64_t(count) * tuningRecLen);
    } else {
        s.nbtunings = 0;
    }
    return c;
}

[[noreturn]] void raiseerrno() {
    rt::raise(rt::errnoToErr(errno));
}

void writeall(int fd, const char* p, int64_t len) {
    // The same fault injection as the run time's own file writes.
    if (rt::writeFaultHook() && len > 0)
        if (const int e = rt::writeFaultHook()(qsizetype(len))) {
            errno = e;
            raiseerrno();
        }
    while (len > 0) {
        const ssize_t w = ::write(fd, p, static_cast<size_t>(std::min<int64_t>(len, 1 << 22)));
        if (w < 0) {
            if (errno == EINTR) continue;
            raiseerrno();
        }
        p += w;
        len -= w;
    }
}

// Writes the composed set to fd: the head, the points from srcpath (or from
// the working copy or the set as this instance opened it), the weights and
// the tail. phases: the test hook is asked at each phase. Raises rt::Error.
void writecomposed(int fd, const Composed& c, const QString& srcpath, bool phases) {
    auto at = [phases](const char* name) {
        if (phases) phase(name);
    };
    int src = -1;
    try {
        at("head");
        writeall(fd, c.head.constData(), c.head.size());
        at("points");
        if (c.pointslen > 0) {
            src = srcpath.isEmpty() ? openpointsource()
                                    : ::open(QFile::encodeName(srcpath).constData(), O_RDONLY | O_CLOEXEC);
            int64_t done = 0, srclen = 0;
            if (src >= 0) {
                struct stat ss {};
                if (::fstat(src, &ss) == 0) srclen = ss.st_size;
                done = copybytes(src, c.pointspos - 1, fd, c.pointslen);
                ::close(src);
                src = -1;
            }
            // Points the present file does not hold read as zeros, as a Get past its end
            // does; but never more than the file itself could have held.
            if (c.pointslen - done > srclen) rt::raise(rt::errBadRecordNumber);
            const QByteArray zeros(1 << 16, '\0');
            while (done < c.pointslen) {
                const int64_t part = std::min<int64_t>(zeros.size(), c.pointslen - done);
                writeall(fd, zeros.constData(), part);
                done += part;
            }
        }
        at("tail");
        writeall(fd, c.mid.constData(), c.mid.size());
        if (!c.midfile.isEmpty()) {
            const int mf = ::open(QFile::encodeName(c.midfile).constData(), O_RDONLY | O_CLOEXEC);
            if (mf < 0) raiseerrno();
            try {
                if (copybytes(mf, 0, fd, c.midlen) != c.midlen) rt::raise(rt::errPastEndOfFile);
            } catch (...) {
                ::close(mf);
                throw;
            }
            ::close(mf);
        }
        writeall(fd, c.tail.constData(), c.tail.size());
        at("sync");
        at("rename");
    } catch (...) {
        if (src >= 0) ::close(src);
        throw;
    }
}

// Saves take turns on the set's folder: from the check that the set is still
// the file this instance holds to the rename of the new one over it, no other
// instance puts its own save in place. The lock is taken on the folder itself,
// which every instance reaches whatever became of the set's lock file
// (declined, read-only, in the fallback folder, removed by "unlock").
class SaveTurn {
  public:
    explicit SaveTurn(const QString& folder)
        : fd_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {}
    }
    ~SaveTurn() {
        if (fd_ >= 0) ::close(fd_); // closing ends the turn
    }
    SaveTurn(const SaveTurn&) = delete;
    SaveTurn& operator=(const SaveTurn&) = delete;

  private:
    int fd_;
};

// What must still hold when the new file is put in place.
enum class Still {
    Anything, // put it in place whatever is there
    Held,     // the set is the file this instance holds (or the user chose to replace)
    Source,   // the set is the file the points were copied from (srcpath)
};

QByteArray identity(const struct stat& st) {
    return QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino)) + ':' +
           QByteArray::number(qlonglong(st.st_size)) + ':' +
           QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + ':' +
           QByteArray::number(qlonglong(st.st_mtim.tv_nsec));
}

// Writes the set beside the present file under a unique name (inside this
// instance's workspace when it lies beside the set, so that a save killed
// midway leaves nothing that the next open does not find) and renames it
// over the set once complete and synced, in its turn. The points come from
// srcpath, or from the working copy or the set as this instance opened it.
// Returns false, leaving the set as it is, when what still must hold no
// longer does.
bool writebeside(const QString& path, const Composed& c, const QString& srcpath = QString(),
                 Still still = Still::Anything) {
    // A set reached through a symbolic link is saved into the file the link
    // names: renaming over the link would leave that file as it was.
    const QFileInfo fi(rt::linkTarget(path));
    const QString& ws = state().workdir;
    const bool inws = !ws.isEmpty() && QFileInfo(ws).absolutePath() == fi.absolutePath();
    std::optional<ScratchSpace> scratch;
    if (!inws) scratch.emplace(fi.absolutePath(), fi.absoluteFilePath());
    QByteArray tmpl = QFile::encodeName((inws ? ws : scratch->dir()) + QStringLiteral("/save.XXXXXX"));
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) rt::raise(rt::openErrnoToErr(errno, fi.absoluteDir().exists()));
    const QByteArray target = QFile::encodeName(fi.absoluteFilePath());
    QByteArray source;
    int written = -1; // the new file, kept open to know it after the rename
    try {
        struct stat st {};
        if (::stat(target.constData(), &st) == 0)
            ::fchmod(fd, st.st_mode & 07777);
        else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            ::fchmod(fd, 0666 & ~mask);
        }
        if (still == Still::Source) {
            struct stat from {};
            if (::stat(QFile::encodeName(srcpath).constData(), &from) != 0) raiseerrno();
            source = identity(from);
        }
        writecomposed(fd, c, srcpath, true);
        // Synced before the turn: the others wait for the rename only.
        if (::fsync(fd) != 0) raiseerrno();
        written = ::open(tmpl.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    } catch (...) {
        ::close(fd);
        ::unlink(tmpl.constData());
        throw;
    }
    const bool ours = QFileInfo(path).absoluteFilePath() == QFileInfo(state().curfile).absoluteFilePath();
    {
        SaveTurn turn(fi.absolutePath());
        bool holds = true;
        if (still == Still::Held) {
            holds = !setreplaced();
        } else if (still == Still::Source) {
            struct stat now {};
            holds = ::stat(target.constData(), &now) == 0 && identity(now) == source;
        }
        if (!holds) {
            ::close(fd);
            ::unlink(tmpl.constData());
            if (written >= 0) ::close(written);
            return false;
        }
        try {
            rt::putInPlace(fd, tmpl, target);
        } catch (...) {
            if (written >= 0) ::close(written);
            throw;
        }
        // Within the turn: the file this instance holds is the one it wrote.
        if (ours)
            setwritten(written >= 0 ? written : ::open(target.constData(), O_RDONLY | O_CLOEXEC));
        else if (written >= 0)
            ::close(written);
    }
    return true;
}

// A save of points that failed: the set as it would have been written
// becomes this instance's working copy, so that the points are read from it
// and the next save writes them. Raises rt::Error when it cannot be made.
void keepasworkcopy(const Composed& c, const QString& points) {
    auto& s = state();
    if (s.workdir.isEmpty()) rt::raise(rt::errPathFileAccess);
    QByteArray tmpl = QFile::encodeName(s.workdir + QStringLiteral("/kept.XXXXXX"));
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) raiseerrno();
    try {
        writecomposed(fd, c, points, false);
    } catch (...) {
        ::close(fd);
        ::unlink(tmpl.constData());
        throw;
    }
    rt::putInPlace(fd, tmpl, QFile::encodeName(s.workdir + QStringLiteral("/1")));
    takeworkcopy(s.workdir + QStringLiteral("/1"));
}

// Every save writes beside and renames, also while others count in the lock:
// they keep reading the file they opened, and see the saved one next time.
// Another instance (or program) replaced the set since this one opened it: the user says
// whether to replace that save, to write under another name (which becomes
// the set's name), or to save nothing now (errCancel, the edits stay).
void askwhenreplaced() {
    auto& s = state();
    if (!setreplaced()) return;
    const int16_t a = showmsg(1, core::setreplacedmsg(s.curfile), 3 + 48, msg(11));
    if (a == rt::btnYes) {
        setaccepted();
        return;
    }
    if (a != rt::btnNo) rt::raise(rt::errCancel);
    rt::FileRequest req;
    req.kind = rt::FileRequest::Save;
    req.filter = QStringLiteral("data file (*.xy)|*.xy");
    req.defaultExt = QStringLiteral("xy");
    req.initDir = QFileInfo(s.curfile).absolutePath();
    req.flags = 2; // prompt before overwriting
    const rt::FileReply r = rt::fileSeam().ask(req);
    if (r.cancelled || r.path.isEmpty() ||
        QFileInfo(r.path).absoluteFilePath() == QFileInfo(s.curfile).absoluteFilePath())
        rt::raise(rt::errCancel);
    s.curfile = QFileInfo(r.path).absoluteFilePath();
}

void writeset(const Composed& c, const QString& srcpath = QString()) {
    // Asked before the write; checked again in the save's turn, and asked
    // again when another save came in between.
    for (;;) {
        askwhenreplaced();
        const QString& path = state().curfile;
        // A read-only data file is never replaced, not even by a privileged user.
        if (state().readonlyfile == 1 || (rt::fileExists(path) && (rt::GetAttr(path) & rt::attrReadOnly)))
            rt::raise(rt::errPathFileAccess);
        if (writebeside(path, c, srcpath, Still::Held)) break;
    }
    workspacesaved();
    pointssaved();
}

// A workspace whose change could not be undone is never saved from: the
// user is told again, and the set stays as it is.
bool refusebroken() {
    if (!workspacebroken()) return false;
    showmsg(0, undofailedmsg(state().curfile, QString()), 48, msg(37));
    return true;
}

void reportregrouperror(const rt::Error& e) {
    showmsg(0, msg(854) + e.description() + QStringLiteral(". Module : ") + state().procname, 48, msg(37));
}

// Writes a .tms or .lin set from its header and value companions.
void writeseries(bool tms) {
    auto& s = state();
    const QString base = s.curfolder;
    const QString values = base + (tms ? QLatin1Char('W') : QLatin1Char('Y'));
    QByteArray head = readall(base).left(tms ? tmsHeadLen : linHeadLen);
    head.append(QByteArray((tms ? tmsHeadLen : linHeadLen) - head.size(), '\0'));
    rt::putText(head, 0, 5, QStringLiteral("00000"));
    int64_t count;
    if (tms)
        count = rt::getI16(head, 6);
    else {
        const int64_t nx = rt::getI16(head, 5), ny = rt::getI16(head, 7);
        count = nx + ny + nx * ny;
    }
    if (count < 0) rt::raise(rt::errOverflow);
    QByteArray vals = readall(values).left(8 * count);
    vals.append(QByteArray(8 * count - vals.size(), '\0'));
    Composed c;
    c.head = head + " " + vals;
    writebeside(s.curfile, c);
    if (isswitch(0)) {
        QFile::remove(base);
        QFile::remove(values);
    } else {
        s.modtable[tms ? 12 : 10] = false;
        s.modtable[tms ? 13 : 11] = false;
    }
}

void deletemergecompanions(bool weights) {
    const auto& s = state();
    // Once the merge removed what it made, any file of those names is not its own.
    if (s.mergeid != QLatin1String("fusion") || s.mergecleaned == QLatin1String("O")) return;
    for (const QString& p : s.mergepaths) {
        if (p.size() <= 3) continue;
        const QString b = p.left(p.size() - 3);
        for (QChar ch : QStringLiteral("2345")) QFile::remove(b + ch);
        if (weights) QFile::remove(b + QLatin1Char('7'));
    }
}

void regroupunchanged() {
    auto& s = state();
    const bool named =
        !s.curfile.isEmpty() && s.lockdeclined != QLatin1String("o") && s.fallbackmode.isEmpty();
    if (named && s.readonlyfile == 0) {
        if (s.emptyset == QLatin1String("n") && rt::fileExists(s.curfile)) {
            // The grid's status, put in place as a whole new file like every save.
            try {
                const int64_t len = rt::FileLen(s.curfile);
                if (rt::readFile(s.curfile).left(5) != "88888") {
                    Composed c;
                    c.head = "88888";
                    c.pointspos = 6;
                    c.pointslen = std::max<int64_t>(0, len - 5);
                    // Another save in between is left as it is: it is whole.
                    if (writebeside(s.curfile, c, s.curfile, Still::Source)) pointssaved();
                }
                s.emptyset.clear();
            } catch (const rt::Error& e) { reportregrouperror(e); }
        }
        if (s.setkind == QLatin1String("deseas") || s.setkind == QLatin1String("linrelat")) {
            QFile::remove(s.curfolder);
            if (!s.curfile2.isEmpty()) QFile::remove(s.curfile2);
        }
    }
    closefile(0);
    // Every path counts out first: companions others still count stay.
    releaseset();
    deletemergecompanions(false);
}

void regroupchanged() {
    auto& s = state();
    closefile(0);
    while (s.curfile.isEmpty()) {
        rt::FileRequest req;
        req.kind = rt::FileRequest::Save;
        s.dialogbusy = QStringLiteral("o");
        const rt::FileReply reply = rt::fileSeam().ask(req);
        s.dialogbusy.clear();
        s.curfile = reply.path;
        if (!s.curfile.isEmpty()) break;
        if (isswitch(3)) return;
        if (showmsg(1, msg(18) + QLatin1Char(' ') + msg(196), 36, msg(11)) != rt::btnYes) {
            s.cmdcount += 1;
            return;
        }
    }
    if (s.setkind == QLatin1String("linrelat") || s.setkind == QLatin1String("deseas")) {
        try {
            writeseries(s.setkind == QLatin1String("deseas"));
        } catch (const rt::Error& e) { reportregrouperror(e); }
        closefile(0);
        return;
    }
    if (s.curfolder.isEmpty()) s.curfolder = s.curfile.left(s.curfile.size() - 3);
    if (s.curfile2.isEmpty()) s.curfile2 = companionname(QLatin1Char('2'));
    if (s.curfile3.isEmpty()) s.curfile3 = companionname(QLatin1Char('3'));
    s.curfile4 = companionname(QLatin1Char('4'));
    s.curfile5 = companionname(QLatin1Char('5'));
    bool written = false;
    if (!refusebroken()) {
        // What is about to be written is a whole state: a kill during the
        // save leaves it to be offered back as it is now.
        sealworkspace();
        try {
            writeset(composeset(true, true));
            written = true;
        } catch (const rt::Error& e) { reportregrouperror(e); }
    }
    closefile(0);
    if (written) {
        clearmarks();
        releaseset();
        if (s.mergecleaned != QLatin1String("O")) deletemergecompanions(true);
    } else if (!isswitch(0)) {
        // The program goes on: the set stays open with its changes, so that the
        // next save of this run writes them (or says again why it cannot).
    } else {
        // The workspace holds the only copy of the changes: it stays, unlocked, for
        // the next open of the set to offer back; this instance lets go of it.
        lockcountout();
        detachworkspace();
        for (QString* p : {&s.curfile2, &s.curfile3, &s.curfile4, &s.curfile5, &s.curfile6, &s.tuningfile})
            p->clear();
        // Nothing of this instance holds the changes now: a later save (a window
        // closed on the way out) must not read the companions it let go.
        s.modtable.fill(false);
        s.datamodified = 0;
    }
}

} // namespace

std::function<void(const char*)>& writefaulthook() {
    static std::function<void(const char*)> hook;
    return hook;
}

void savedataset() {
    auto& s = state();
    closefile(0);
    // Mark 1: points written to the working copy.
    if (!anymark(1, 15)) {
        s.datamodified = 0;
        return;
    }
    auto failed = [&] {
        closefile(0);
        s.datamodified = 1;
        showmsg(0, msg(1311), 48, QStringLiteral("information"));
    };
    if (refusebroken()) {
        s.datamodified = 1;
        return;
    }
    if (opendataset(0, QStringLiteral("111000"), 0) != 0 || isswitch(4)) {
        failed();
        return;
    }
    closefile(0);
    // What is about to be written is a whole state: a kill during the save
    // leaves it to be offered back as it is now.
    sealworkspace();
    // A companion already written (a new set's comments, tunings or typed
    // weights) is read where it is; only a missing one takes the name the
    // opening gives.
    for (auto [p, ch] :
         {std::pair{&s.curfile4, '4'}, std::pair{&s.curfile5, '5'}, std::pair{&s.curfile6, '7'}})
        if (p->isEmpty() || !rt::fileExists(*p)) *p = companionname(QLatin1Char(ch));
    try {
        writeset(composeset(false, s.datasource != QLatin1String("S")));
    } catch (const rt::Error& e) {
        if (e.number() == rt::errCancel) { // the user chose to save nothing now
            closefile(0);
            s.datamodified = 1;
            return;
        }
        failed();
        return;
    }
    closefile(0);
    clearmarks();
}

bool savedatasetwith(const QString& points, std::optional<rt::Error>& failure) {
    auto& s = state();
    closefile(0);
    s.curfile4 = companionname(QLatin1Char('4'));
    s.curfile5 = companionname(QLatin1Char('5'));
    s.curfile6 = companionname(QLatin1Char('7'));
    Composed c = composeset(false, s.datasource != QLatin1String("S"));
    // Zeros in place of missing points would pass for data.
    if (!rt::fileExists(points) || QFileInfo(points).size() < c.pointslen) rt::raise(rt::errPastEndOfFile);
    c.pointspos = 1;
    try {
        writeset(c, points);
    } catch (const rt::Error& e) {
        closefile(0);
        // The user is told to save again: the points must still be there then.
        try {
            keepasworkcopy(c, points);
        } catch (const rt::Error&) { throw e; }
        setmodif(setfile_main, true);
        failure = e;
        return false;
    }
    closefile(0);
    clearmarks();
    return true;
}

void regroupement() {
    auto& s = state();
    s.procname = QStringLiteral("regroupement");
    if (s.regroupoff == QLatin1String("o")) return;
    if (anymark(1, 15))
        regroupchanged();
    else
        regroupunchanged();
}

void sauve() {
    state().modid = QStringLiteral("sauve");
    showmsg(0, msg(858), 64, msg(859));
    savedataset();
}

void saveweights(int32_t& n, int32_t& position, int16_t& filenum) {
    const int fn = filenum == 0 ? 1 : filenum;
    if (position > 0) rt::fileSeek(setfile_main, position);
    rt::filePut(fn, 0, weightsection(n));
}

void writetunings() {
    auto& s = state();
    const QByteArray raw = readall(s.curfile5);
    rt::filePut(
        setfile_main, 0,
        filteredtunings(raw, std::min<int>(s.nbtunings, static_cast<int>(raw.size() / tuningRecLen))));
}

void savetunings() {
    auto& s = state();
    if (s.usemodelpic == QLatin1String("O")) return;
    if (s.tuningsdone < 1) {
        closefile(setfile_tunings);
        return;
    }
    if (showmsg(1, msg(224), 36, msg(225)) != rt::btnYes) {
        s.tuningsdone = 0;
        closefile(setfile_tunings);
        return;
    }
    s.tuningfile = companionname(QLatin1Char('5'));
    if (popen(0, s.tuningfile, setfile_tunings, QStringLiteral("r"), tuningRecLen, 1) != 0) return;
    const int64_t k = rt::fileLOF(setfile_tunings) / tuningRecLen;
    int64_t target = k + 1;
    for (int64_t i = 1; i <= k; ++i) {
        const TuningRec t = TuningRec::decode(rt::fileGet(setfile_tunings, i, tuningRecLen));
        if (t.scrwidth == s.scrwidth && t.orient == s.pageorient && t.fontsize == rt::CInt(s.fontrec1.size)) {
            if (showmsg(1, msg(226), 36, QStringLiteral("confirmation")) == rt::btnYes) {
                target = i;
                break;
            }
            showmsg(0, msg(227), 64, msg(11));
            target = 0;
            break;
        }
    }
    if (target > 0) {
        TuningRec t;
        t.scrwidth = s.scrwidth;
        t.fontsize = rt::CInt(s.fontrec1.size);
        t.orient = s.pageorient;
        static constexpr int order[] = {8, 14, 9, 15, 10, 16, 11, 17, 12};
        for (int i = 0; i < 9; ++i) t.values[i] = s.tuningtable[order[i]];
        s.tuningbuf = t;
        rt::filePut(setfile_tunings, target, t.encode());
        setmodif(setfile_tunings, true);
    }
    s.tuningsdone = 0;
    closefile(setfile_tunings);
}

} // namespace core
