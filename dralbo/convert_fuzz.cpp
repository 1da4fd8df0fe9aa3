// Fuzzes the converter: the release test on bytes, then the whole chain of
// conversions on the input as a file of a RAM folder. The first byte picks
// the kind of file (.xy, .tms, .lin); every box is answered Yes.
#include "dralbo/convert.h"
#include "dralbo/layouts.h"
#include "dralbo/state.h"
#include "dralbo/ui.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

QString folder() {
    static const QString f = [] {
        const QString base = QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        const QString p = base + QStringLiteral("/dralbo-fuzz-%1").arg(::getpid());
        QDir().mkpath(p);
        return p;
    }();
    return f;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static int argc = 1;
    static char name[] = "convert_fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    rt::messageSeam().set([](const rt::MessageRequest&) -> int16_t { return rt::btnYes; });
    folder(); // made before the clean-up is registered, so it outlives it
    std::atexit([] { QDir(folder()).removeRecursively(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const char* const names[] = {"a.xy", "a.tms", "a.lin"};
    const char* name = names[data[0] % 3];
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    const dralbo::Kind kind = dralbo::filekind(QString::fromLatin1(name));
    dralbo::detectrelease(bytes, kind);

    QDir dir(folder());
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden)) dir.remove(f);
    QFile f(dir.filePath(QString::fromLatin1(name)));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
    f.close();
    dralbo::state() = dralbo::State{};
    const dralbo::Folder where{folder(), {QString::fromLatin1(name)}};
    try {
        for (auto conv : {dralbo::conv1, dralbo::conv2, dralbo::conv3, dralbo::conv4, dralbo::conv5a,
                          dralbo::conv5b, dralbo::conv5c})
            conv(where);
    } catch (const dralbo::QuitUtility&) {}
    rt::fileCloseAll();
    return 0;
}
