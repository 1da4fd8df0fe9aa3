#pragma once
// Makes the numeric component available to a test program: the registry
// of a private configuration folder names the library built beside the
// tests. Done once per program; the folder lives until the program ends.
#include "pivrelaa/registry.h"
#include "pivrelaa/trelvan.h"
#include "runtime/paths.h"

#include <QSettings>
#include <QTemporaryDir>

namespace testsupport {

inline void ensurecomponent() {
    static QTemporaryDir* home = [] {
        auto* d = new QTemporaryDir;
        qputenv("XDG_CONFIG_HOME", d->path().toUtf8());
        QSettings reg(pivrelaa::registryFile(), QSettings::IniFormat);
        reg.setValue(pivrelaa::registryGroup() + QStringLiteral("/class"), QLatin1String(pivrelaa::classId));
        reg.setValue(pivrelaa::registryGroup() + QStringLiteral("/library"),
                     rt::programDir() + QStringLiteral("/libpivrelaa.so"));
        reg.sync();
        return d;
    }();
    (void)home;
}

} // namespace testsupport
