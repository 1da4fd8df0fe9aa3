#include "zelmcurvano/core/lockfile.h"

#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

// A lock file held under an exclusive flock for one read-modify-write.
class HeldLock {
  public:
    // Opens (creating when asked) and locks; error() holds the run time's
    // number when it failed, 53 for a missing file.
    HeldLock(const QString& path, bool create) : path_(QFile::encodeName(path)) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            // Never through a link: a planted one would make us write another file.
            fd_ = ::open(path_.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0666);
            if (fd_ < 0) {
                if (errno == ELOOP) planted_ = true;
                err_ = errno == ENOENT && !create ? rt::errFileNotFound : rt::errnoToErr(errno);
                return;
            }
            struct stat what {};
            if (::fstat(fd_, &what) != 0 || !S_ISREG(what.st_mode)) {
                planted_ = true;
                err_ = rt::errPathFileAccess;
                close();
                return;
            }
            if (::flock(fd_, LOCK_EX) != 0) {
                err_ = rt::errnoToErr(errno);
                close();
                return;
            }
            // The last user may have deleted the file between our open and
            // our lock: then lock the file now under that name.
            struct stat held {
            }, named{};
            if (::fstat(fd_, &held) == 0 && ::stat(path_.constData(), &named) == 0 &&
                held.st_ino == named.st_ino && held.st_dev == named.st_dev) {
                size_ = held.st_size;
                return;
            }
            close();
            if (!create) {
                err_ = rt::errFileNotFound;
                return;
            }
        }
        err_ = rt::errPathFileAccess;
    }
    ~HeldLock() { close(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    int error() const { return err_; }
    // The name is taken by a link or something else than a plain file.
    bool planted() const { return planted_; }
    int64_t size() const { return size_; }
    // A lock record ("*****" and a count, 7 bytes) in a file of the user's.
    bool ownrecord() const {
        struct stat st {};
        QByteArray b(lockRecLen, '\0');
        return ::fstat(fd_, &st) == 0 && st.st_uid == ::geteuid() && st.st_size == lockRecLen &&
               ::pread(fd_, b.data(), lockRecLen, 0) == lockRecLen && b.startsWith("*****");
    }
    int16_t count() const {
        QByteArray b(lockRecLen, '\0');
        const ssize_t got = ::pread(fd_, b.data(), lockRecLen, 0);
        if (got < lockRecLen) return 0;
        return decodelock(b);
    }
    bool write(int16_t count) {
        const QByteArray b = encodelock(count);
        return ::pwrite(fd_, b.constData(), b.size(), 0) == b.size();
    }
    void remove() { ::unlink(path_.constData()); }

  private:
    void close() {
        if (fd_ >= 0) ::close(fd_); // closing releases the flock
        fd_ = -1;
    }
    QByteArray path_;
    int fd_ = -1;
    int err_ = 0;
    bool planted_ = false;
    int64_t size_ = 0;
};

// The lock's name is not a plain file of ours: refuse the open.
int16_t refuseplanted() {
    auto& s = state();
    const bool fr = french();
    showmsg(
        0,
        s.lockname +
            (fr ? QStringLiteral(
                      " : ce nom est pris par un lien ou un fichier spécial, le fichier de données "
                      "n'est pas ouvert")
                : QStringLiteral(" : this name is taken by a link or a special file, the data file is not "
                                 "opened")),
        16, core::msg(58));
    s.abortflag = QStringLiteral("O");
    s.cmdcount += 1;
    s.lockname.clear();
    return 0;
}

void forgetnames() {
    auto& s = state();
    s.lockname.clear();
    s.curfile2.clear();
    s.curfile3.clear();
    s.curfile4.clear();
    s.curfile5.clear();
    s.curfile6.clear();
    s.tuningfile.clear();
}

} // namespace

namespace {

// The base of the companion names in a fallback folder.
QString fallbackbase(const QString& folder) {
    const auto& s = state();
    const QString setfolder = QFileInfo(s.curfile).absolutePath();
    const QByteArray tag =
        QCryptographicHash::hash(setfolder.toUtf8(), QCryptographicHash::Sha1).toHex().left(10);
    return folder + s.curfilename + QLatin1Char('-') + QString::fromLatin1(tag) + QLatin1Char('-');
}

} // namespace

QString companionbase() {
    const auto& s = state();
    if (s.fallbackmode != QLatin1String("dro")) return s.curfolder;
    return fallbackbase(s.fallbackfolder);
}

QStringList setlocknames() {
    const auto& s = state();
    return {QFileInfo(s.curfolder + QLatin1Char('0')).absoluteFilePath(),
            QFileInfo(fallbackbase(fallbackroot()) + QLatin1Char('0')).absoluteFilePath()};
}

QString companionname(QChar ch) {
    return workspacename(companionbase(), ch);
}

void lockgiveback(const QString& path) {
    if (path.isEmpty()) return;
    HeldLock lock(path, false);
    // Only a lock record in a file of the user's: a file of another kind that
    // took the name is neither cut nor removed.
    if (lock.error() || !lock.ownrecord()) return;
    const int16_t count = lock.count();
    if (count >= 2)
        lock.write(static_cast<int16_t>(count - 1));
    else if (count == 1)
        lock.remove();
}

int16_t readlockcount(const QString& path) {
    HeldLock lock(path, false);
    return lock.error() ? 0 : lock.count();
}

int16_t lockopen() {
    auto& s = state();
    s.lockname = companionbase() + QLatin1Char('0');
    int16_t found = 0;
    {
        HeldLock lock(s.lockname, true);
        if (lock.planted()) return refuseplanted();
        if (lock.error()) return static_cast<int16_t>(-lock.error());
        found = lock.size() == 0 ? 0 : lock.count();
        if (found <= 0) {
            s.lockcount = 1;
            if (!lock.write(1)) return static_cast<int16_t>(-rt::errDiskFull);
            return 1;
        }
    }
    // Ask without holding the lock: the others must not wait for our answer.
    s.lockcount = found;
    const int16_t ans = showmsg(1, core::msg(903), 276, core::msg(11));
    if (ans != rt::btnYes) {
        s.abortflag = QStringLiteral("O");
        s.cmdcount += 1;
        s.lockdeclined = QStringLiteral("o");
        s.lockname.clear();
        return 0;
    }
    HeldLock lock(s.lockname, true);
    if (lock.planted()) return refuseplanted();
    if (lock.error()) return static_cast<int16_t>(-lock.error());
    const int16_t now = lock.size() == 0 ? 0 : lock.count();
    s.lockcount = static_cast<int16_t>(now <= 0 ? 1 : now + 1);
    if (!lock.write(s.lockcount)) return static_cast<int16_t>(-rt::errDiskFull);
    return 1;
}

bool lockcountout() {
    auto& s = state();
    if (s.lockname.isEmpty()) return false;
    int16_t left = 0;
    {
        HeldLock lock(s.lockname, false);
        if (lock.error()) {
            s.lockname.clear();
            return false;
        }
        const int16_t count = lock.count();
        if (count < 2) {
            lock.remove();
            s.lockcount = 0;
            s.lockname.clear();
            markcounted(false);
            return false;
        }
        left = static_cast<int16_t>(count - 1);
        lock.write(left);
    }
    s.lockcount = left;
    s.lockname.clear();
    markcounted(false);
    showmsg(0, core::msg(1333) + QStringLiteral(" : ") + QFileInfo(s.curfile).absolutePath(), 64,
            QStringLiteral("information"));
    return true;
}

void killcompanions() {
    auto& s = state();
    for (const QString* p :
         {&s.lockname, &s.curfile2, &s.curfile3, &s.curfile4, &s.curfile5, &s.curfile6, &s.tuningfile})
        if (!p->isEmpty()) QFile::remove(*p);
    dropworkspace();
    forgetnames();
}

void releaseset() {
    lockcountout();
    killcompanions();
}

void letgoofset() {
    auto& s = state();
    closefile(0);
    bool changed = s.datamodified != 0;
    for (bool b : s.modtable) changed = changed || b;
    if (!s.curfile.isEmpty() && changed) {
        lockcountout();
        detachworkspace();
        forgetnames();
    } else {
        releaseset();
    }
    s.modtable.fill(false);
    s.datamodified = 0;
    s.curfile.clear();
}

void unlock() {
    auto& s = state();
    s.modid = QStringLiteral("prunlock");
    showmsg(0, core::msg(1170), 64, QStringLiteral("information"));
    rt::FileRequest req;
    req.kind = rt::FileRequest::Open;
    req.filter = QStringLiteral("Data (*.xy;*.tms;*.lin)|*.xy;*.tms;*.lin");
    s.dialogbusy = QStringLiteral("o");
    const rt::FileReply reply = rt::fileSeam().ask(req);
    s.dialogbusy.clear();
    if (reply.cancelled || reply.path.isEmpty()) {
        s.abortflag = QStringLiteral("O");
        return;
    }
    s.curfile = reply.path;
    const QFileInfo fi(reply.path);
    const QString lock = fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + QLatin1Char('0');
    if (QFile::exists(lock)) {
        QFile::remove(lock);
        return;
    }
    showmsg(0, s.curfile + QStringLiteral(" : ") + core::msg(1332), 64, QStringLiteral("information"));
}

} // namespace core
