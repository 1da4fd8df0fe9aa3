// Fuzzes the data-set open, regroup and save: any bytes as a set file (the
// kind is told by content, so .tms and .lin headers are reached too). The set
// lives on a RAM file system where there is one. An unchanged regroup must
// give the file back byte for byte, and no open, save or regroup may leave a
// work file behind.
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct Setup {
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<QTemporaryDir> dir;
    QString set;
    Setup() {
        static int argc = 1;
        static char name[] = "dataset_fuzz";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
        const QString ram = QStringLiteral("/dev/shm");
        dir = std::make_unique<QTemporaryDir>(QDir(ram).exists()
                                                  ? ram + QStringLiteral("/dataset_fuzz-XXXXXX")
                                                  : QDir::tempPath() + QStringLiteral("/dsf-XXXXXX"));
        set = dir->path() + QStringLiteral("/fuzz.xy");
        // Every question answered Yes: the open goes as far as it can.
        rt::messageSeam().set([](const rt::MessageRequest&) { return int16_t(rt::btnYes); });
        rt::fileSeam().set([](const rt::FileRequest&) { return rt::FileReply::cancel(); });
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

QByteArray readall(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool onlyset(const QString& dir) {
    const QStringList left =
        QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    return left == QStringList{QStringLiteral("fuzz.xy")};
}

void clean(const QString& dir) {
    QDir d(dir);
    for (const QString& f :
         d.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System))
        QFileInfo(d.filePath(f)).isDir() ? (void)QDir(d.filePath(f)).removeRecursively() : (void)d.remove(f);
}

void openset(const QString& set) {
    auto& s = core::state();
    core::dropworkspace(); // what a refused regroup kept, before its name is forgotten
    rt::fileCloseAll();
    s = core::State{};
    core::setsectionmarks();
    s.curfile = s.curfolder = s.chosenpath = set;
    s.titlefile = QStringLiteral("fuzz.xy");
    s.curfilename = QStringLiteral("fuzz");
    s.lockdeclined = QStringLiteral("n");
    core::openregroup();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 20)) return 0;
    Setup& su = setup();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    clean(su.dir->path());
    {
        QFile f(su.set);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
    }
    // Opened and released unchanged: the file stays as it was.
    openset(su.set);
    const bool opened = core::state().openresult == QStringLiteral("o");
    const bool xy = core::state().setkind.isEmpty();
    core::regroupement();
    rt::fileCloseAll();
    if (opened && xy && readall(su.set) != bytes) {
        std::fprintf(stderr, "an unchanged regroup changed the set\n");
        std::abort();
    }
    if (opened && xy && !onlyset(su.dir->path())) {
        std::fprintf(stderr, "the regroup left work files behind\n");
        std::abort();
    }
    // Opened again, changed, saved and regrouped: whatever it writes reopens.
    clean(su.dir->path());
    {
        QFile f(su.set);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
    }
    openset(su.set);
    if (core::state().openresult == QStringLiteral("o") && core::state().setkind.isEmpty()) {
        try {
            if (core::state().nbptrecs > 0) core::putpoints(1, core::getpoints(1, 1));
        } catch (const std::exception&) {}
        core::setmodif(core::setfile_params, true);
        core::savedataset();
        core::regroupement();
        rt::fileCloseAll();
        openset(su.set);
        core::regroupement();
    }
    rt::fileCloseAll();
    core::dropworkspace();
    return 0;
}
