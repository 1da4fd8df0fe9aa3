/*
 * Keeps one log file in a static slot shared by debugOpen, debugWrite and debugClose; the slot is
 * emptied when opening fails or the log is closed, so writing then returns 0.
 */
#include "dorvik6/debuglog.h"

#include "runtime/paths.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

namespace dorvik {

namespace {
std::unique_ptr<QFile>& logFile() {
    static std::unique_ptr<QFile> f;
    return f;
}
} // namespace

QString privateFile(const QString& windowsPath) {
    const QString p = rt::mapFixedPath(windowsPath);
    rt::makePrivateDir(QFileInfo(p).absolutePath());
    return p;
}

QString debugLogPath() {
    return privateFile(QStringLiteral("c:\\temp\\dorvik_debug.txt"));
}

int debugOpen() {
    auto& f = logFile();
    // A second open keeps the current file.
    if (f && f->isOpen()) return 1;
    f = std::make_unique<QFile>(debugLogPath());
    if (!f->open(QIODevice::Append | QIODevice::Text)) {
        f.reset();
        return 0;
    }
    return 1;
}

int debugWrite(const QString& text) {
    auto& f = logFile();
    if (!f || !f->isOpen()) return 0;
    const QByteArray line = text.toUtf8() + '\n';
    // A partial write counts as a failure.
    return f->write(line) == line.size() ? 1 : 0;
}

void debugClose() {
    auto& f = logFile();
    if (!f) return;
    f->flush();
    f->close();
    f.reset();
}

} // namespace dorvik
