#pragma once
// The user files: the first-run copy from the installation's shared product
// folder into the user's own folders, and the restore command that copies
// the standard user files again.
#include <QString>
#include <QStringList>

namespace core {

// The product folder name under every root: "Zelm-Curvano_" + version tag.
inline const QString versiontag = QStringLiteral("6");
QString productfoldername();

// The standard user files, in the order they are copied.
inline const QStringList standarduserfiles = {QStringLiteral("inf2.gif"), QStringLiteral("inf3.gif"),
                                              QStringLiteral("zelm-cva.rtf"), QStringLiteral("zelm-cvf.rtf")};

// The folders of the first-run copy. The shared ones are sources; the
// per-user and documents ones are made private to the user.
struct UserFolders {
    QString sharedproduct, shareddemo, sharedtables; // installation share
    QString peruser, peruserdemo;                    // application data
    QString perusertables;                           // the statistics folder (the old "c:\varneth")
    QString docsproduct, docsdemo;                   // documents
};
UserFolders userfolders();

// A folder files may be copied from: it exists, can be read, belongs to the
// user or to root, and no one else can write to it.
bool trustedsource(const QString& folder);

// The first-run copy: each switch enables its block (user files,
// demonstration files, statistical tables). Only missing files are copied;
// missing sources are told by messages 1477/1478 and a summary.
void extendtouser(bool copyuser, bool copydemo, bool copytables);

// The restore command: copies the standard user files from the shared
// product folder over those of the user, then tells how many were copied.
void restorefiles();

// Trims a folder path read from a fixed-size buffer and drops what follows
// its terminating NUL.
QString cleanpath(const QString& text);
QString booltext(bool flag); // "true" or "false"

} // namespace core
