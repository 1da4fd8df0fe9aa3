#include "zelmcurvano/extdata/fielddesc.h"

#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/output/displayz.h"

#include <QDir>
#include <QFileInfo>

namespace extdata {

bool mkdirtree(const QString& path) {
    output::drz_mousepointer(0, 0, 11);
    // Level by level from the root, as a relative name would be read from
    // the process's folder; the process's folder itself stays.
    const QString full = QDir::cleanPath(QDir(path).absolutePath());
    const QStringList parts = full.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString at = QStringLiteral("/");
    bool ok = QFileInfo(at).isDir();
    for (const QString& p : parts) {
        if (!ok) break;
        at = QDir(at).filePath(p);
        const QFileInfo fi(at);
        if (fi.isDir()) continue; // exists already (error 75 in the run time)
        ok = !fi.exists() && QDir().mkdir(at);
    }
    if (!ok)
        core::showmsg(
            0,
            QStringLiteral("Erreur lors de la tentative de cr\u00e9ation des r\u00e9pertoires sur le "
                           "lecteur de destination."),
            0x30, QStringLiteral("SETUP"));
    output::drz_mousepointer(0, 0, 0);
    return ok;
}

} // namespace extdata
