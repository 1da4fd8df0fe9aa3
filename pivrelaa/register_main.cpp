// pivrelaa-register: records the component library in the component
// registry, as a server-registration tool would, after checking that the
// library really serves the class. Usage:
//   pivrelaa-register [LIBRARY]           register (default: the library beside this program)
//   pivrelaa-register --unregister        remove the entry
#include "pivrelaa/registry.h"
#include "pivrelaa/trelvan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QSettings>
#include <cstdio>
#include <cstring>

namespace {

int fail(const QString& text) {
    std::fprintf(stderr, "pivrelaa-register: %s\n", qPrintable(text));
    return 1;
}

// Loads the library and makes one instance through its factory.
bool check(const QString& path, QString* why) {
    // Leaving this function destroys lib but does not unload the library: QLibrary keeps it mapped
    // until unload() is called or the program ends.
    QLibrary lib(path);
    if (!lib.load()) {
        *why = QStringLiteral("cannot load %1: %2").arg(path, lib.errorString());
        return false;
    }
    // resolve() returns an untyped address, null for a missing symbol, and cannot check a
    // signature. Taking the types from the declarations in trelvan.h keeps the casts in step with
    // them.
    auto create = reinterpret_cast<decltype(&pivrelaa_create)>(lib.resolve(pivrelaa::factoryName));
    auto classid = reinterpret_cast<decltype(&pivrelaa_classid)>(lib.resolve(pivrelaa::classIdName));
    if (!create || !classid) {
        *why = QStringLiteral("%1 is not the component library (no factory)").arg(path);
        return false;
    }
    // The class is compared before create() runs, so a library serving another class is never
    // asked for an instance.
    if (std::strcmp(classid(), pivrelaa::classId) != 0) {
        *why = QStringLiteral("%1 serves another class: %2").arg(path, QString::fromLatin1(classid()));
        return false;
    }
    pivrelaa::trelvan* obj = create(pivrelaa::interfaceId);
    if (!obj) {
        *why = QStringLiteral("%1 does not make the interface %2").arg(path, pivrelaa::interfaceId);
        return false;
    }
    // The returns above hold no instance, so this is the one path that has to release one.
    obj->registri();
    obj->release();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // removeAll takes the flag out wherever it stands, leaving at most one library path. Any other
    // word with a leading dash ends in the usage message, so a file named -x.so has to be given as
    // ./-x.so.
    bool unregister = args.removeAll(QStringLiteral("--unregister")) > 0;
    if (args.size() > 1 || (!args.isEmpty() && args.first().startsWith(QLatin1Char('-'))))
        return fail(QStringLiteral("usage: pivrelaa-register [--unregister] [LIBRARY]"));

    const QString file = pivrelaa::registryFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings reg(file, QSettings::IniFormat);

    if (unregister) {
        // Removing the group drops every key under it; an absent group is no error.
        reg.remove(pivrelaa::registryGroup());
        // sync() writes at once, so status() tells the outcome before success is printed. Left to
        // the destructor, a failed write would go unreported.
        reg.sync();
        if (reg.status() != QSettings::NoError) return fail(QStringLiteral("cannot write %1").arg(file));
        std::printf("unregistered %s\n", pivrelaa::classId);
        return 0;
    }

    QString path =
        args.isEmpty()
            ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libpivrelaa.so"))
            : args.first();
    QFileInfo info(path);
    if (!info.isFile()) return fail(QStringLiteral("no such library: %1").arg(path));
    // The entry must not depend on the working directory: ./libpivrelaa.so given in /opt/x is
    // stored as /opt/x/libpivrelaa.so, with symbolic links resolved. The isFile test comes first
    // because the canonical path of a missing file is empty.
    path = info.canonicalFilePath();
    QString why;
    // Nothing has been set in reg yet, so a refused library leaves an earlier entry as it was.
    if (!check(path, &why)) return fail(why);

    reg.beginGroup(pivrelaa::registryGroup());
    reg.setValue(pivrelaa::keyClass, QString::fromLatin1(pivrelaa::classId));
    reg.setValue(pivrelaa::keyProgId, QString::fromLatin1(pivrelaa::progId));
    reg.setValue(pivrelaa::keyLibrary, path);
    reg.endGroup();
    reg.sync();
    if (reg.status() != QSettings::NoError) return fail(QStringLiteral("cannot write %1").arg(file));
    std::printf("registered %s: %s\n", pivrelaa::classId, qPrintable(path));
    return 0;
}
