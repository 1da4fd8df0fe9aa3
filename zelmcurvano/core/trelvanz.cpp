/*
 * Turns a registry entry into the one live component object. trelvanobj asks trelvanlibrary for a
 * path, which reads the files of trelvanregistries in order and puts a matching entry's library
 * through checkedlibrary. A refusal travels up as an empty string with a reason and becomes error
 * 429 in trelvanobj. The library handle, the instance and the folder override share one static
 * Component, which trelvanrelease empties of the first two, so that a later trelvanobj starts
 * over.
 */
#include "zelmcurvano/core/trelvanz.h"

#include "pivrelaa/registry.h"
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QSettings>
#include <QStandardPaths>
#include <cstring>
#include <memory>

namespace core {

namespace {

struct Component {
    // The instance's code lives in this library, so it has to stay loaded while obj is set.
    std::unique_ptr<QLibrary> lib;
    pivrelaa::trelvan* obj = nullptr;
    QStringList folders; // override of the installation's folders
};

Component& component() {
    static Component c;
    return c;
}

// The result is the empty string in every case, so a caller can record the reason and fail in one
// statement. A null why just drops the reason.
QString refused(QString* why, const QString& fr, const QString& en) {
    if (why) *why = french() ? fr : en;
    return QString();
}

[[noreturn]] void cannotCreate(const QString& reason) {
    throw rt::Error(429, rt::errorText(429) + QStringLiteral(" : ") + reason);
}

} // namespace

QStringList trelvanfolders() {
    if (!component().folders.isEmpty()) return component().folders;
    return rt::installDirs();
}

void settrelvanfolders(const QStringList& folders) {
    component().folders = folders;
}

QStringList trelvanregistries() {
    const QString name = QFileInfo(pivrelaa::registryFile()).fileName();
    QStringList files{pivrelaa::registryFile()};
    QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    if (!dirs.isEmpty()) dirs.removeFirst(); // the user's own, read first
    dirs << rt::installConfigDir(rt::programDir() + QStringLiteral("/.."));
    for (const QString& dir : dirs) {
        // cleanPath gives one spelling to "/etc/xdg" and "/etc/xdg/", so the contains test below
        // catches a folder listed twice.
        const QString file = QDir::cleanPath(dir + QLatin1Char('/') + name);
        if (!files.contains(file)) files << file;
    }
    return files;
}

namespace {

// The library one registry entry names, checked; empty with the reason when
// it is refused.
QString checkedlibrary(const QString& named, QString* why) {
    QString path = named;
    // A bare name is tried in each folder until a file is found. If none has it, path is left on
    // the last folder tried, and that is the one the message shows.
    if (!path.contains(QLatin1Char('/'))) {
        for (const QString& folder : trelvanfolders()) {
            path = QDir(folder).filePath(named);
            if (QFileInfo(path).isFile()) break;
        }
    }
    const QFileInfo file(path);
    if (!file.isFile())
        return refused(why, QStringLiteral("le composant enregistré est introuvable : %1").arg(path),
                       QStringLiteral("the registered component is missing: %1").arg(path));
    // Only a library of the installation: a registry file could name anything.
    const QString folder = file.canonicalPath();
    for (const QString& allowed : trelvanfolders()) {
        const QString canon = QFileInfo(allowed).canonicalFilePath();
        // Both sides have links and ".." resolved before they are compared, and the match is
        // exact: with /opt/a allowed, /opt/a/sub/x.so is refused. A folder that does not exist
        // resolves to an empty string and is skipped.
        if (!canon.isEmpty() && canon == folder) return file.canonicalFilePath();
    }
    return refused(why,
                   QStringLiteral("le composant %1 n'est pas dans les dossiers de l'installation").arg(path),
                   QStringLiteral("the component %1 is not in the installation's folders").arg(path));
}

} // namespace

QString trelvanlibrary(QString* why) {
    QString first;
    bool named = false;
    for (const QString& registry : trelvanregistries()) {
        if (!QFileInfo(registry).isFile()) continue;
        QSettings reg(registry, QSettings::IniFormat);
        reg.beginGroup(pivrelaa::registryGroup());
        const QString cls = reg.value(pivrelaa::keyClass).toString();
        const QString path = reg.value(pivrelaa::keyLibrary).toString();
        // Such an entry is passed over without setting named, so it leaves no reason behind.
        if (cls.compare(QLatin1String(pivrelaa::classId), Qt::CaseInsensitive) != 0 || path.isEmpty())
            continue;
        QString reason;
        const QString library = checkedlibrary(path, &reason);
        if (!library.isEmpty()) return library;
        // Later refusals do not replace the first one, while the loop still goes on to look for an
        // entry that passes.
        if (!named) first = reason;
        named = true;
    }
    if (named) {
        if (why) *why = first;
        return QString();
    }
    return refused(why, QStringLiteral("la classe trelvan n'est pas enregistrée"),
                   QStringLiteral("the class trelvan is not registered"));
}

pivrelaa::trelvan& trelvanobj() {
    Component& c = component();
    if (c.obj) return *c.obj;
    QString why;
    const QString path = trelvanlibrary(&why);
    if (path.isEmpty()) cannotCreate(why);
    // Held locally until the instance exists: a throw below leaves the Component unchanged, and
    // the next call searches again.
    auto lib = std::make_unique<QLibrary>(path);
    if (!lib->load()) cannotCreate(lib->errorString());
    auto create = reinterpret_cast<decltype(&pivrelaa_create)>(lib->resolve(pivrelaa::factoryName));
    auto classid = reinterpret_cast<decltype(&pivrelaa_classid)>(lib->resolve(pivrelaa::classIdName));
    // Both symbols must be found before classid is called, hence the order of the tests. A library
    // that loads but lacks them ends here.
    if (!create || !classid || std::strcmp(classid(), pivrelaa::classId) != 0)
        cannotCreate(
            tr2("%1 ne sert pas la classe trelvan", "%1 does not serve the class trelvan").arg(path));
    pivrelaa::trelvan* obj = create(pivrelaa::interfaceId);
    if (!obj) cannotCreate(tr2("%1 ne fournit pas l'interface", "%1 does not give the interface").arg(path));
    c.lib = std::move(lib);
    c.obj = obj;
    return *obj;
}

bool trelvanexists() {
    return component().obj != nullptr;
}

void trelvanrelease() {
    Component& c = component();
    // The instance goes first, as its release runs code from the library. Destroying a QLibrary
    // does not unload it, hence the explicit unload before the reset.
    if (c.obj) c.obj->release();
    c.obj = nullptr;
    if (c.lib) c.lib->unload();
    c.lib.reset();
}

} // namespace core
