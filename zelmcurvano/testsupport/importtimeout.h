#pragma once
// The import's reading time-out in the user's settings file, as a user
// would set it by hand: seconds, or -1 to remove the line.
#include <QSettings>
#include <QStandardPaths>
#include <QString>

namespace testsupport {

inline void importtimeout(int seconds) {
    QSettings store(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/Quorvane.ini"),
                    QSettings::IniFormat);
    if (seconds < 0)
        store.remove(QStringLiteral("import/timeout"));
    else
        store.setValue(QStringLiteral("import/timeout"), seconds);
}

} // namespace testsupport
