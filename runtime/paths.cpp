/*
 * Works out the folders the program uses and translates drive-letter paths onto them. Per-user
 * places are Qt's generic locations with appName added, while installation folders are found from
 * the running executable or from the loaded library. mapFixedPath() builds on fromStoredPath(),
 * appDataDir() and cacheDir(), and the last of these creates its folder through makePrivateDir().
 * Results are not stored, so a changed environment shows at the next call.
 */
#include "runtime/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

const QString appName = QStringLiteral("zelmcurvano");

// The per-user folders do not depend on the names the running program gave
// itself: every program of the system shares the main program's folders.
QString generic(QStandardPaths::StandardLocation loc) {
    return QStandardPaths::writableLocation(loc);
}

// Only ASCII letters count as drives, and a bare "c:" is enough.
bool isDrivePath(const QString& p) {
    return p.size() >= 2 && p[1] == ':' && p[0].isLetter() && p[0].unicode() < 128;
}

} // namespace

void initApplicationNames() {
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(appName);
}

QString appDataDir() {
    return generic(QStandardPaths::GenericDataLocation) + '/' + appName;
}

QString documentsDir() {
    QString d = generic(QStandardPaths::DocumentsLocation);
    return d.isEmpty() ? QDir::homePath() : d;
}

QString cacheDir() {
    const QString d = generic(QStandardPaths::GenericCacheLocation) + '/' + appName;
    makePrivateDir(d);
    return d;
}

QString installShareDir() {
    const QString env = qEnvironmentVariable("ZELM_SHARE_DIR");
    // An empty variable counts as unset.
    if (!env.isEmpty()) return QDir::cleanPath(env);
    return QDir::cleanPath(programDir() + QStringLiteral("/../share/") + appName);
}

QString programDir() {
    // Qt knows the folder only once an application object exists; before that the /proc link names
    // the executable.
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return self.exists() ? QFileInfo(self.symLinkTarget()).absolutePath() : QDir::currentPath();
}

QString libraryDir() {
    Dl_info info{};
    // dladdr() tells which loaded file contains this very function, so the answer follows the
    // library and not the program that uses it.
    if (::dladdr(reinterpret_cast<void*>(&libraryDir), &info) == 0 || !info.dli_fname) return programDir();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

QStringList installDirs() {
    const QString own = programDir();
    const QString lib = libraryDir();
    // Canonical paths resolve links, so one folder reached by two names is listed once.
    if (QFileInfo(lib).canonicalFilePath() == QFileInfo(own).canonicalFilePath()) return {own};
    return {own, lib};
}

QString installConfigDir(const QString& prefix) {
    const QString clean = QDir::cleanPath(prefix);
    // Cleaning comes first so that "/usr/" is recognised too; only the last part counts, so
    // "/usr/local" is an ordinary prefix.
    if (QFileInfo(clean).fileName() == QLatin1String("usr"))
        return QDir::cleanPath(clean + QStringLiteral("/../etc/xdg"));
    return clean + QStringLiteral("/etc/xdg");
}

QString fromStoredPath(const QString& p) {
    QString s = p;
    s.replace(QChar('\\'), QChar('/'));
    return s;
}

QString mapFixedPath(const QString& windowsPath) {
    QString p = fromStoredPath(windowsPath);
    if (!isDrivePath(p)) return p;
    // The drive letter is dropped: "c:\x" and "d:\x" map to the same place.
    QString rest = p.mid(2);
    while (rest.startsWith('/')) rest.remove(0, 1);
    // Nothing may climb out of the folder it is mapped into.
    QStringList parts;
    for (const QString& part : rest.split('/', Qt::SkipEmptyParts)) {
        if (part == ".") continue;
        if (part == "..") {
            // A ".." with nothing left to remove is ignored, so "c:\..\x" becomes just "x".
            if (!parts.isEmpty()) parts.removeLast();
            continue;
        }
        parts << part;
    }
    // Taken before "temp" is removed from parts, so "c:\temp\" keeps its slash while "c:\" gets
    // none.
    const bool trailing = p.endsWith('/') && !parts.isEmpty();
    QString base;
    // Tested after ".." is resolved and against the whole part: "c:\a\..\temp\f" goes to the
    // cache, "c:\temporary" does not.
    if (!parts.isEmpty() && parts.first().compare(QStringLiteral("temp"), Qt::CaseInsensitive) == 0) {
        parts.removeFirst();
        base = cacheDir() + QStringLiteral("/temp");
    } else {
        base = appDataDir();
    }
    QString out = parts.isEmpty() ? base : base + '/' + parts.join('/');
    if (trailing) out += '/';
    return out;
}

bool makePrivateDir(const QString& path) {
    if (path.isEmpty()) return false;
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    const QStringList parts = clean.split('/', Qt::SkipEmptyParts);
    QString cur;
    for (const QString& part : parts) {
        cur += '/' + part;
        const QByteArray n = QFile::encodeName(cur);
        struct stat st;
        if (::lstat(n.constData(), &st) == 0) {
            // A link to a folder is accepted along the way; a dangling one is not.
            if (S_ISLNK(st.st_mode) && ::stat(n.constData(), &st) != 0) return false;
            if (!S_ISDIR(st.st_mode)) return false;
            continue;
        }
        // EEXIST means that another process made the folder since the lstat().
        if (::mkdir(n.constData(), 0700) != 0 && errno != EEXIST) return false;
    }
    // The last folder itself is made private even when it was there before.
    const QByteArray n = QFile::encodeName(clean);
    struct stat st;
    if (::lstat(n.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    // The mask only takes rights away: 0755 becomes 0700, and 0500 would stay 0500.
    if (st.st_uid == ::geteuid() && (st.st_mode & 0077) != 0) ::chmod(n.constData(), st.st_mode & 0700);
    return true;
}

bool samePathNoCase(const QString& a, const QString& b) {
    return QDir::cleanPath(fromStoredPath(a))
               .compare(QDir::cleanPath(fromStoredPath(b)), Qt::CaseInsensitive) == 0;
}

} // namespace rt
