#pragma once
// The association of ".xy" files with the main program: a per-user MIME
// type and desktop entry, as a desktop's file manager reads them.
#include <QString>

namespace dorvik {

// The MIME type of a data set, and the files the association writes.
inline const QString xyMimeType = QStringLiteral("application/x-zelm-curvano-graphic");
QString mimePackageFile();  // ~/.local/share/mime/packages/zelm-curvano-graphic.xml
QString desktopEntryFile(); // ~/.local/share/applications/zelm-curvano.desktop

// The program path as one argument of a desktop entry's Exec line: in double
// quotes with ", `, $ and \ escaped, then the entry's own escapes (\ and %).
QString desktopExecArg(const QString& program);

} // namespace dorvik
