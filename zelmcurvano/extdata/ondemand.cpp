#include "zelmcurvano/extdata/ondemand.h"

#include "runtime/paths.h"

#include <QLibrary>

namespace extdata::ondemand {

namespace {

struct Loaded {
    const Table* table = nullptr;
    QString why;
};

// In the installation's library folder, beside the companion library and
// the program's own, and kept until the program ends.
Loaded load() {
    Loaded l;
    QLibrary lib(rt::libraryDir() + QStringLiteral("/libzelm_ondemand.so"));
    lib.setLoadHints(QLibrary::PreventUnloadHint);
    if (!lib.load()) {
        l.why = lib.errorString();
        return l;
    }
    using Get = const Table* (*)();
    auto get = reinterpret_cast<Get>(lib.resolve("zelm_ondemand_table"));
    if (!get) {
        l.why = lib.fileName() + QStringLiteral(": no table");
        return l;
    }
    l.table = get();
    return l;
}

} // namespace

const Table* table(QString* why) {
    static const Loaded loaded = load();
    if (!loaded.table && why) *why = loaded.why;
    return loaded.table;
}

} // namespace extdata::ondemand
