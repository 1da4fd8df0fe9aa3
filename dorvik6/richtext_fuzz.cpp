// Fuzzes the help rich-text reader, and writes back and rereads what it read.
#include "dorvik6/richtext.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "richtext_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument doc;
    QString damage;
    if (!dorvik::readRichText(bytes, doc, &damage)) return 0;
    // What the reader made, the writer writes as sound rich text.
    QTextDocument again;
    if (!dorvik::readRichText(dorvik::writeRichText(doc), again, &damage) || !damage.isEmpty()) std::abort();
    return 0;
}
