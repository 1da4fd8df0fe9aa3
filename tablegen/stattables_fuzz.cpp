// Fuzzes the readers of the statistical table files: the consultation of a
// chi-square, Student or Fisher table (first byte), with degrees of freedom
// asked from the next two bytes, and the Fisher source grid. The table is a
// file of a RAM folder; a damaged table is consulted anyway.
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "tablegen/fisher.h"
#include "tablegen/state.h"
#include "tablegen/stattables.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

class QuietShell : public tablegen::Shell {
  public:
    void setStatus(const QString& text) override { status_ = text; }
    QString status() const override { return status_; }
    void unload() override {}
    void showModeless() override {}
    void hide() override {}
    bool isVisible() const override { return false; }
    Choice showModal() override { return Closed; }
    void setBusy(bool) override {}

  private:
    QString status_;
};

QString tableFile() {
    static const QString f = [] {
        const QString base = QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        return base + QStringLiteral("/tablegen-fuzz-%1").arg(::getpid());
    }();
    return f;
}

int g_files = 0, g_prompts = 0;
QString g_answers[2];

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "stattables_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    rt::fileSeam().set([](const rt::FileRequest&) {
        return g_files++ == 0 ? rt::FileReply::choose(tableFile()) : rt::FileReply::cancel();
    });
    rt::promptSeam().set([](const rt::PromptRequest&) {
        return g_prompts < 2 ? rt::PromptReply::answer(g_answers[g_prompts++]) : rt::PromptReply::cancel();
    });
    rt::messageSeam().set([](const rt::MessageRequest& r) -> int16_t {
        return r.text.contains(QStringLiteral("continuer")) ? rt::btnYes : rt::btnCancel;
    });
    tableFile(); // made before the clean-up is registered, so it outlives it
    std::atexit([] { QFile::remove(tableFile()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 3, static_cast<qsizetype>(size - 3));
    tablegen::state() = tablegen::State{};
    tablegen::loadFisherGrid(bytes);
    int row = 0, col = 0;
    tablegen::badGridCell(row, col);

    QFile f(tableFile());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) std::abort();
    f.close();
    g_files = g_prompts = 0;
    g_answers[0] = QString::number(data[1] * 4 + (data[0] >> 2 & 3));
    g_answers[1] = QString::number(data[2] * 4 + (data[0] >> 4 & 3));
    QuietShell shell;
    try {
        switch (data[0] % 3) {
        case 0: tablegen::viewchi2(shell); break;
        case 1: tablegen::viewstudent(shell); break;
        default: tablegen::viewfisher(shell); break;
        }
    } catch (const rt::Error&) {
        // The programs' loop reports these in a box; the reader must not crash.
    }
    rt::fileCloseAll();
    return 0;
}
