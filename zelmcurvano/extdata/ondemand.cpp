#include "zelmcurvano/extdata/ondemand.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace extdata::ondemand {

namespace {

struct Loaded {
    const Table* table = nullptr;
    QString why;
};

// Beside the library that holds this function, as every library of the
// program lies in one folder.
Loaded load() {
    Loaded l;
    Dl_info self{};
    if (!dladdr(reinterpret_cast<const void*>(&table), &self) || !self.dli_fname) {
        l.why = QStringLiteral("the program's library cannot be located");
        return l;
    }
    const QString path =
        QFileInfo(QFile::decodeName(self.dli_fname)).absolutePath() + QStringLiteral("/libzelm_ondemand.so");
    void* lib = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        l.why = QString::fromLocal8Bit(dlerror());
        return l;
    }
    using Get = const Table* (*)();
    auto get = reinterpret_cast<Get>(dlsym(lib, "zelm_ondemand_table"));
    if (!get) {
        l.why = path + QStringLiteral(": no table");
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
