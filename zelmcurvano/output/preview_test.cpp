// The print preview: the graph drawn into the viewer's picture, then sent to
// the printer from the viewer, landing in the same place on the page.
#include "forms/controls.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/plothooks.h"
#include "zelmcurvano/output/preview.h"
#include "zelmcurvano/output/printsel.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/services/viewer.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace output;

namespace {

// The dark part of an image as fractions of its width and height.
QRectF darkbox(const QImage& img) {
    int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 100) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    return {double(x0) / img.width(), double(y0) / img.height(), double(x1 - x0) / img.width(),
            double(y1 - y0) / img.height()};
}

} // namespace

using Preview = testsupport::StateTest;

TEST_F(Preview, ShowsThePageAndPrintsIt) {
    if (printerinstalled()) GTEST_SKIP() << "a printer is installed: the print would not go to a file";
    PlotHooks hooks = plothooks();
    QTemporaryDir dir;
    services::registerViewer();
    messages::installWindowProvider();
    core::state().lang = QStringLiteral("A");
    state().optprint.clear();
    const QString file = dir.filePath(QStringLiteral("preview.prn"));

    // The graph: a box in a scale of its own, on the printer side.
    int redraws = 0;
    plothooks().redraw = [&](int16_t) {
        ++redraws;
        prz_scalewidth(0, 1000);
        prz_scaleheight(0, 1000);
        prz_drawwidth(4);
        int32_t black = 0;
        prz_line(200, 300, 600, 700, 0, 0, black, QStringLiteral("BF"), QString());
    };
    rt::Script<PrinterDialogRequest, PrinterDialogReply> dialog(
        printerDialogSeam(), {{QString(), PrinterDialogReply::choose(1, 1)}});
    rt::Script<rt::FileRequest, rt::FileReply> chooser(rt::fileSeam(),
                                                       {{QString(), rt::FileReply::choose(file)}});

    QRectF shown;
    QSize windowsize;
    QString caption;
    QTimer::singleShot(0, [&] {
        auto* viewer = dynamic_cast<services::ViewerWindow*>(messages::existingWindow(5));
        ASSERT_TRUE(viewer);
        flushall();
        shown = darkbox(viewer->Image1->image().copy(QRect(QPoint(0, 0), viewer->Image1->size())));
        windowsize = viewer->size();
        caption = viewer->commande2->text();
        viewer->commande2->click(); // print from the preview
        viewer->commande1->click(); // and close it
    });
    state().prevfitdone = 1;
    apersu();

    EXPECT_EQ(state().prevfitdone, 0); // the first y label fits the printer font again
    EXPECT_EQ(caption, "launch");
    EXPECT_EQ(redraws, 2);
    const QSize sc = QGuiApplication::primaryScreen()->size();
    EXPECT_NEAR(windowsize.width(), 2.0 * sc.height() / 3, 2); // portrait: an upright window
    EXPECT_NEAR(windowsize.height(), 2.0 * sc.width() / 3, 2);
    EXPECT_EQ(state().optpreview, "");
    EXPECT_EQ(state().optprint, "");
    EXPECT_EQ(state().colorprn, "O"); // printed from the preview: kept
    ASSERT_FALSE(shown.isEmpty());

    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    const QString ppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (qpdf.isEmpty() || ppm.isEmpty()) GTEST_SKIP() << "qpdf or pdftoppm missing";
    EXPECT_EQ(QProcess::execute(qpdf, {QStringLiteral("--check"), file}), 0);
    QProcess::execute(ppm, {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), file,
                            dir.filePath(QStringLiteral("page"))});
    const QRectF printed = darkbox(QImage(dir.filePath(QStringLiteral("page-1.png"))));
    ASSERT_FALSE(printed.isEmpty());
    // The same place on the page as in the preview.
    EXPECT_NEAR(printed.x(), shown.x(), 0.05);
    EXPECT_NEAR(printed.y(), shown.y(), 0.05);
    EXPECT_NEAR(printed.width(), shown.width(), 0.05);
    EXPECT_NEAR(printed.height(), shown.height(), 0.05);

    plothooks() = hooks;
    resetbindings();
    messages::resetWindows();
}
