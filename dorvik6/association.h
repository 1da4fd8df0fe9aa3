#pragma once
// The association of ".xy" files with the main program: a per-user MIME
// type, a desktop entry and the program as the type's default application,
// as a desktop's file manager reads them.
#include <QString>

namespace dorvik {

// The MIME type of a data set, and the files the association writes.
inline const QString xyMimeType = QStringLiteral("application/x-zelm-curvano-graphic");
QString mimePackageFile();  // ~/.local/share/mime/packages/zelm-curvano-graphic.xml
QString desktopEntryFile(); // ~/.local/share/applications/zelm-curvano.desktop
QString mimeAppsFile();     // ~/.config/mimeapps.list

// The text of a mimeapps.list with desktopId as the default application of
// type: the line of the type in [Default Applications] replaced, or added at
// the end of that section (made when missing); every other line kept.
QString withDefaultApplication(const QString& mimeapps, const QString& type, const QString& desktopId);

// The program path as one argument of a desktop entry's Exec line: in double
// quotes with ", `, $ and \ escaped, then the entry's own escapes (\ and %).
QString desktopExecArg(const QString& program);

} // namespace dorvik
