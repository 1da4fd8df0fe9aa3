// "P" prints the graph window to the printer, here a PDF file.
#include "zelmcurvano/graphwin/keys.h"

#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/scales/scalestest.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class PrintWindow : public scalestest::DrawTest {
  protected:
    output::WindowProvider kept;
    QTemporaryDir tmp;
    PrintWindow() {
        kept = output::setWindowProvider({
            [this](int16_t w, int16_t) -> forms::Form* { return w == 1 ? graphform.get() : nullptr; },
            [this](int16_t w, int16_t k, int16_t) -> forms::PictureBox* {
                return w == 1 && k == 1 ? graphpic : nullptr;
            },
        });
    }
    ~PrintWindow() override {
        output::setprinterfile(QString());
        output::setWindowProvider(kept);
    }
};

} // namespace

TEST_F(PrintWindow, PKeyWritesACompletePdf) {
    const QString pdf = tmp.filePath(QStringLiteral("window.pdf"));
    output::setprinterfile(pdf);
    output::state().printkeymode = QStringLiteral("ena"); // keymode
    graphform->resize(640, 480);
    int16_t key = 'p';
    graphwin::generic_keypress(key);
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    ASSERT_TRUE(qpdf.waitForFinished(30000));
    EXPECT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardOutput().toStdString();
}
