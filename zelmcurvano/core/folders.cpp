#include "zelmcurvano/core/folders.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/paths.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/fileerrors.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

// A retry that keeps failing without a message (an error the file-error
// routine does not explain answers "retry" silently) must not loop forever.
constexpr int maxRetries = 20;

QString withSlash(QString p) {
    if (!p.endsWith('/')) p += '/';
    return p;
}

int lastSeparator(const QString& path) {
    return static_cast<int>(std::max(path.lastIndexOf('/'), path.lastIndexOf('\\')));
}

} // namespace

QString worktempdir() {
    return rt::mapFixedPath(QStringLiteral("c:\\temp\\") + buildtag);
}

QString windowsdir() {
    return withSlash(rt::appDataDir());
}

QString systemdir() {
    return withSlash(rt::libraryDir());
}

QString userdir() {
    return windowsdir();
}

QString userdirslash() {
    QString win = windowsdir();
    win.chop(1);
    const QString& uf = state().userfolder;
    QString d = (uf.isEmpty() || rt::samePathNoCase(uf, win)) ? win : uf;
    return withSlash(d);
}

QString specialfolder(int16_t number, int32_t) {
    switch (number) {
    case 5: return rt::documentsDir();
    case 26:
    case 28: return rt::appDataDir();
    case 35: return rt::installShareDir();
    default: return QString();
    }
}

int16_t lastlocaldrive() {
    return 27;
}

int16_t mkdirsafe(const QString& path) {
    const QByteArray n = QFile::encodeName(rt::fromStoredPath(path));
    for (int attempt = 0;; ++attempt) {
        if (!n.isEmpty() && ::mkdir(n.constData(), 0700) == 0) return 0;
        int err = n.isEmpty()       ? rt::errBadFileName
                  : errno == EEXIST ? rt::errPathFileAccess
                                    : rt::errnoToErr(errno);
        int16_t kind = err == rt::errPermissionDenied ? 1 : err == rt::errPathFileAccess ? 2 : 3;
        // Skip reports the failure too: the folder was not made.
        if (attempt >= maxRetries || fileerrdecision(rt::Error(err), path, QString()) != FileErrNext::Retry)
            return kind;
    }
}

bool canwrite(const QString& folder) {
    const QString dir = rt::fromStoredPath(folder.trimmed());
    if (dir.isEmpty()) return false;
    // A file called nofile.txt, the user's own or another instance's probe of
    // the same moment, is never replaced: the probe takes the first free name.
    int k = 0;
    auto probename = [&] {
        return dir + (k == 0 ? QStringLiteral("/nofile.txt") : QStringLiteral("/nofile%1.txt").arg(k));
    };
    for (int attempt = 0;;) {
        const QString probe = probename();
        const QByteArray n = QFile::encodeName(probe);
        int fd = ::open(n.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(n.constData());
            return true;
        }
        int e = errno;
        if (e == EEXIST && ++k < 1000) continue;
        int err = (e == ENOENT || e == ENOTDIR) ? rt::errPathNotFound : rt::errnoToErr(e);
        if (err == rt::errFileNotFound || err == rt::errPathNotFound) return false;
        if (attempt++ >= maxRetries ||
            fileerrdecision(rt::Error(err), probe, QString()) != FileErrNext::Retry)
            return false;
    }
}

// Another instance starting at the same moment may make the folder between
// the write test and the make: a folder there and writable by then is the
// one wanted, not an error. Anything else goes the way of mkdirsafe.
static int16_t makeworkfolder(const QString& path) {
    const QByteArray n = QFile::encodeName(rt::fromStoredPath(path));
    if (!n.isEmpty()) {
        if (::mkdir(n.constData(), 0700) == 0) return 0;
        struct stat st;
        if (errno == EEXIST && ::stat(n.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
            ::access(n.constData(), W_OK | X_OK) == 0)
            return 0;
    }
    return mkdirsafe(path);
}

void maketemp(int16_t mode) {
    State& s = state();
    if (mode == 0) {
        int sum = 0;
        const QString ctemp = rt::mapFixedPath(QStringLiteral("c:\\temp"));
        if (s.ctempok != -1) {
            if (!canwrite(ctemp))
                sum += makeworkfolder(ctemp);
            else
                s.ctempok = -1;
        }
        const QString work = s.tempdir.isEmpty() ? worktempdir() : s.tempdir;
        if (!canwrite(work)) sum += makeworkfolder(work);
        // A work folder left open to others by an earlier run is closed again.
        if (QFileInfo(work).isDir()) rt::makePrivateDir(work);
        if (sum > 0) showmsg(0, core::msg(1101), 64, QStringLiteral("information"));
    } else if (mode == 1) {
        const QString work = s.tempdir.isEmpty() ? worktempdir() : s.tempdir;
        const QString unpaired = work + QStringLiteral("/unpaired");
        if (!canwrite(unpaired)) {
            s.unpaireddir = unpaired;
            makeworkfolder(unpaired);
        }
    }
}

QString namepart(const QString& path) {
    int i = lastSeparator(path);
    return i < 0 ? path : path.mid(i + 1);
}

QString filepart(const QString& path) {
    return namepart(path);
}

QString dirpart(const QString& path) {
    return path.left(path.size() - namepart(path).size());
}

QString parentdir(const QString& path) {
    int i = lastSeparator(path);
    return i < 0 ? QString() : path.left(i);
}

void checkreadonly(const QString& path) {
    State& s = state();
    int attrs = 0;
    try {
        attrs = rt::GetAttr(rt::fromStoredPath(path));
    } catch (const rt::Error& e) {
        if (e.number() != rt::errFileNotFound && e.number() != rt::errPathNotFound) {
            if (!errreport(ErrForm::Retry, e)) return;
        }
    }
    if (attrs != rt::attrReadOnly && attrs != (rt::attrReadOnly | rt::attrArchive)) {
        s.readonlyfile = 0;
        s.lockthisfile = s.lockswitch;
    } else {
        s.readonlyfile = (s.sharemode == -1 || s.sharemode >= 2) ? 1 : 0;
        s.lockthisfile = s.lockswitch == 1 ? 0 : s.lockswitch;
    }
}

} // namespace core
