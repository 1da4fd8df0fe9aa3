#pragma once
// What the import's fuzz harnesses share: the bytes as a file of the given
// name in a folder of their own (on a RAM file system where there is one).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace extdata::fuzzfile {

inline QString write(const uint8_t* data, size_t size, const QString& name) {
    static int argc = 1;
    static char prog[] = "extdata_fuzz";
    static char* argv[] = {prog, nullptr};
    static std::unique_ptr<QCoreApplication> app(
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv));
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/extdata_fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/extdata_fuzz-XXXXXX"));
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    f.close();
    return path;
}

} // namespace extdata::fuzzfile
