#pragma once
// The folders the program works in, the path functions every module uses,
// the folder tests and the read-only test of a chosen data file. Windows
// folders map onto per-user folders here; every folder the program makes is
// private to the user.
#include <QString>
#include <cstdint>

namespace core {

// The short constant that names the work folder.
inline const QString buildtag = QStringLiteral("309");

// The work folder: the stand-in of "c:\temp\" + buildtag, private to the user.
QString worktempdir();

// The Windows folder stand-in (the per-user application-data folder) and the
// system folder stand-in (the installation's library folder, where the
// companion library and the component lie), each with a closing "/".
QString windowsdir();
QString systemdir();
// The user folder (the Windows folder); userdirslash takes userfolder unless
// it is empty or the Windows folder itself, and closes it with "/".
QString userdir();
QString userdirslash();
// A special folder by the shell's number: 5 documents, 26 and 28 the user's
// application data, 35 the shared product data; "" for any other.
QString specialfolder(int16_t number, int32_t hwnd = 0);
// There is one root: no drive letter counts as a network drive.
int16_t lastlocaldrive();

// mode 0 makes the work folders, mode 1 the "unpaired" subfolder of the work
// folder; other modes do nothing. A failure to make them is told once.
void maketemp(int16_t mode);
// True when a test file can be made (and is removed again) in the folder.
bool canwrite(const QString& folder);
// Makes one folder, owner-only. 0 when it was made, else 1 permission
// denied, 2 path or file access error (it exists), 3 any other failure.
int16_t mkdirsafe(const QString& path);

// Path functions; "/" and "\" both separate.
QString dirpart(const QString& path);   // the folder with its closing separator
QString parentdir(const QString& path); // up to the last separator, without it
QString namepart(const QString& path);  // after the last separator
QString filepart(const QString& path);  // the same as namepart

// Sets readonlyfile and lockthisfile from the file's attributes; a missing
// file counts as writable.
void checkreadonly(const QString& path);

} // namespace core
