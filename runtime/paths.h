#pragma once
// Where the program's files live on Linux. Fixed Windows folders of the old
// program map onto private per-user folders; nothing goes to a shared /tmp
// name.
#include <QString>
#include <QStringList>

namespace rt {

// Names the running program "zelmcurvano" with no organisation, for the
// Qt services that read those names (QSettings). The folders below do not
// depend on them.
void initApplicationNames();

// ~/.local/share/zelmcurvano (the per-user application-data folder).
QString appDataDir();
// The documents folder.
QString documentsDir();
// The private cache root: ~/.cache/zelmcurvano, made with owner-only rights.
QString cacheDir();
// The installation's share folder (the all-users profile): ../share/zelmcurvano
// from the binaries' folder, or ZELM_SHARE_DIR when set.
QString installShareDir();
// The folder of the running program.
QString programDir();
// The folder of the system's own libraries and helper programs: the one this
// run-time library was loaded from. In a build tree that is the binaries'
// folder; once installed, lib/zelmcurvano of the prefix.
QString libraryDir();
// Where the installed libraries are looked for: the program's folder, then
// the library folder when it is another.
QStringList installDirs();
// The system configuration folder of the installation whose prefix is
// given: /etc/xdg for the prefix /usr (also below a staging folder, as
// <staging>/etc/xdg for <staging>/usr), <prefix>/etc/xdg for any other.
QString installConfigDir(const QString& prefix);
// Maps a fixed path of the old program onto its place here:
//   "c:\temp\..."      -> cacheDir() + "/temp/..."
//   "c:\talmoze\..." (any other drive path) -> appDataDir() + "/talmoze/..."
// Backslashes become slashes; "." and ".." parts cannot climb out of the
// mapped folder; a trailing slash is kept. A path that is not a drive path
// is returned with its slashes mended. Folders are not made (but cacheDir()
// itself is).
QString mapFixedPath(const QString& windowsPath);
// Makes a folder and its parents with owner-only rights (0700).
bool makePrivateDir(const QString& path);
// "\" to "/" in a stored path.
QString fromStoredPath(const QString& p);
// Compares two paths without regard to letter case.
bool samePathNoCase(const QString& a, const QString& b);

} // namespace rt
