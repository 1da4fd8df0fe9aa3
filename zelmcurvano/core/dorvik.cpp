/*
 * Finds a shared library in a list of folders, loads it on first demand and resolves its whole
 * export table. The handle, the table and the last error number sit in one function-local object
 * that the functions here share. dorvik() is the throwing way in, and the loaders report failure
 * by returning false with a text.
 */
#include "zelmcurvano/core/dorvik.h"

#include "runtime/errors.h"
#include "runtime/paths.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <memory>

namespace core {

namespace {

const QString kFileName = QStringLiteral("libdorvik6.so");

struct Loaded {
    std::unique_ptr<QLibrary> lib;
    DorvikExports exports;
    int failure = 0; // run-time error number of the last refusal
};

// Built at the first call, so it exists whichever function is used first.
Loaded& loaded() {
    static Loaded l;
    return l;
}

// Always returns false, so a loader can record the number and leave in one statement; why may be
// null.
bool refuse(QString* why, int number, const QString& text) {
    loaded().failure = number;
    if (why) *why = text;
    return false;
}

QStringList& folderOverride() {
    static QStringList f;
    return f;
}

} // namespace

// An empty list brings the install folders back.
void setdorvikfolders(const QStringList& folders) {
    folderOverride() = folders;
}

QStringList dorvikfolders() {
    if (!folderOverride().isEmpty()) return folderOverride();
    return rt::installDirs();
}

bool loaddorvikfrom(const QStringList& folders, QString* why) {
    Loaded& l = loaded();
    // Once a library is held, the folders passed are ignored until unloaddorvik().
    if (l.lib) return true;

    QString file;
    // The first folder holding the file wins: with it in the second and third, the second's is
    // taken, and the third is not tried even if that load fails.
    for (const QString& folder : folders) {
        QString candidate = QDir(folder).filePath(kFileName);
        if (QFileInfo(candidate).isFile()) {
            file = candidate;
            break;
        }
    }
    if (file.isEmpty())
        return refuse(
            why, rt::errFileNotFound,
            tr2("La bibliothèque '%1' est introuvable dans : %2", "The library '%1' was not found in: %2")
                .arg(kFileName, folders.join(QStringLiteral(", "))));

    // An absolute file name, so that nothing but the installed file is loaded.
    auto lib = std::make_unique<QLibrary>(QFileInfo(file).absoluteFilePath());
    // Once loaded the code stays until the program ends: the library leaves
    // handlers of its own behind (its message box behind the seam).
    lib->setLoadHints(QLibrary::PreventUnloadHint);
    if (!lib->load())
        return refuse(
            why, 48,
            tr2("La bibliothèque '%1' ne peut pas être chargée : %2", "The library '%1' cannot be loaded: %2")
                .arg(file, lib->errorString()));

    DorvikExports ex;
    QStringList missing;
// Each listed name must be both a field of DorvikExports and the exact exported symbol; all the
// absent ones are gathered for one message.
#define DORVIK_RESOLVE(name)                                                                                 \
    ex.name = reinterpret_cast<decltype(ex.name)>(lib->resolve(#name));                                      \
    if (!ex.name) missing << QStringLiteral(#name);
    DORVIK_EXPORTS(DORVIK_RESOLVE)
#undef DORVIK_RESOLVE
    if (!missing.isEmpty()) {
        lib->unload();
        return refuse(why, 453,
                      tr2("La bibliothèque '%1' ne contient pas la fonction : %2",
                          "The library '%1' lacks the export: %2")
                          .arg(file, missing.join(QStringLiteral(", "))));
    }
    // Shared state is filled only after every export resolved, so a failed attempt leaves no
    // partial table and the next call tries again.
    l.lib = std::move(lib);
    l.exports = ex;
    l.failure = 0;
    return true;
}

bool loaddorvik(QString* why) {
    return loaddorvikfrom(dorvikfolders(), why);
}

// Throws the number refuse() stored, with its text.
const DorvikExports& dorvik() {
    QString why;
    if (!loaddorvik(&why)) throw rt::Error(loaded().failure, why);
    return loaded().exports;
}

// Asks only, without triggering a load.
bool dorvikloaded() {
    return static_cast<bool>(loaded().lib);
}

QString dorvikpath() {
    return loaded().lib ? loaded().lib->fileName() : QString();
}

void unloaddorvik() {
    Loaded& l = loaded();
    if (l.lib) l.lib->unload();
    l.lib.reset();
    l.exports = DorvikExports{};
}

} // namespace core
