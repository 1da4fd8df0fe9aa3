// Marks, title marks and ribbons printed to a PDF: a file qpdf accepts,
// whose rendered page puts the ink where the screen puts it.
#include "zelmcurvano/curves/points.h"
#include "zelmcurvano/curves/printpass.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/curves/titles.h"

#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printsel.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/testsupport/scalestest.h"

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace curves;

namespace {

// The dark part of an image as fractions of its width and height.
QRectF darkbox(const QImage& img) {
    // The maxima start at -1, which no pixel can have, so a negative x1 after the scan means that
    // nothing dark was found.
    int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    // The size is the distance between the outermost dark pixels, so right() is the last dark
    // column over the width: columns 100 to 520 of 640 give x 0.156 and right 0.8125. A single
    // dark pixel has size 0 and counts as empty.
    return {double(x0) / img.width(), double(y0) / img.height(), double(x1 - x0) / img.width(),
            double(y1 - y0) / img.height()};
}

// Puts a real form and a 640 x 480 picture behind the output layer, so that screen drawing leaves
// pixels which can be compared with a rendered page.
class Printed : public scalestest::ScaleTest {
  protected:
    std::unique_ptr<forms::Form> form;
    forms::PictureBox* pic = nullptr;
    // The provider found at the start, put back by the destructor.
    output::WindowProvider oldProvider;

    Printed() {
        output::resetbindings();
        form = std::make_unique<forms::Form>(QStringLiteral("Feuille1"));
        form->resize(640, 480);
        pic = form->add<forms::PictureBox>(QStringLiteral("Image1"), 0, 0, 9600, 7200);
        // The screen test copies exactly 640 x 480 pixels from this picture.
        pic->resize(640, 480);
        // Only window 0 and its picture 1 exist; anything else gets null. Both functions read the
        // fixture through this, so they must not stay installed after it is gone.
        oldProvider = output::setWindowProvider({
            [this](int16_t w, int16_t) -> forms::Form* { return w == 0 ? form.get() : nullptr; },
            [this](int16_t w, int16_t k, int16_t) -> forms::PictureBox* {
                return w == 0 && k == 1 ? pic : nullptr;
            },
        });
    }
    ~Printed() override {
        output::resetbindings();
        // Restored before the picture and the form are destroyed, while the functions being
        // replaced still point at live objects.
        output::setWindowProvider(oldProvider);
        delete pic;
        form.reset();
    }
};

// The same points, marks and ribbon on the screen and on the printer, both
// in a 640 x 480 scale.
void drawing(bool printer) {
    auto& s = state();
    auto& c = core::state();
    const std::vector<std::array<float, 2>> pts = {{100, 300}, {300, 120}, {520, 380}};
    // The marks take their place from these tables and not from the plot call's arguments, so both
    // sides need the same points. Slot 0 is empty because the curve is number 1.
    s.ptscr = {{}, pts};
    s.ptprn = {{}, pts};
    // Black, so that the ink falls below the grey level darkbox looks for.
    s.curvecolor = s.curveprncolor = 0;
    c.curcourbe = 1;
    for (int16_t i = 1; i <= 3; ++i) {
        // Tells the mark routines which of the three points is current.
        c.curoffset = i;
        // Squares and rounds: a lone pixel is too small to be seen in print.
        model::options().markstyle = int16_t(i == 2 ? 3 : 2);
        const auto& p = pts[size_t(i - 1)];
        // The argument lists differ: plotpt starts with the graph and then the mark flag, plotptp
        // with the mark flag.
        printer ? plotptp(1, 0, p[0], p[1], 0) : plotpt(1, 1, 0, p[0], p[1], 0);
    }
    // The angle is about an eighth of a turn, so a depth of 10 shifts the ribbon's far edge some 7
    // units right and 7 up: the end (300, 120) goes to about (307, 113).
    printer ? line3pd(100, 300, 300, 120, 0.785375f, 10, 0) : line3d(100, 300, 300, 120, 0.785375f, 10, 0);
    model::options().markstyle = 2;
    if (printer) {
        // The pen is set to the upper right, apart from the curve, before the title mark is asked
        // for.
        output::prz_currentx(560, 0, 0);
        output::prz_currenty(40, 0, 0);
        legmarkp();
    } else {
        output::drz_currentx(191, 1, 560, 0, 0);
        output::drz_currenty(191, 1, 40, 0, 0);
        legmark();
    }
}

} // namespace

// Prints the drawing, renders the page, then repeats the drawing on the screen. The dark boxes are
// compared as fractions of each image, so the two may differ in pixel size.
TEST_F(Printed, MarksAndRibbonsGiveAValidPdfLikeTheScreen) {
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    const QString ppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (qpdf.isEmpty() || ppm.isEmpty()) GTEST_SKIP() << "qpdf or pdftoppm missing";
    if (output::printerinstalled())
        GTEST_SKIP() << "a printer is installed: the print would not go to a file";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("marks.pdf"));
    output::setprinterfile(pdf);
    output::state().optprint = QStringLiteral("o");
    // Checked before drawing, since the rest of the test needs output that goes to the printer.
    ASSERT_EQ(output::calcoutmode(false), 1);
    output::prz_scalewidth(0, 640);
    output::prz_scaleheight(0, 480);
    drawing(true);
    // The document must be ended before qpdf and pdftoppm read the file.
    output::prz_enddoc();
    output::setprinterfile(QString());
    EXPECT_EQ(QProcess::execute(qpdf, {QStringLiteral("--check"), pdf}), 0);
    // 96 dots per inch matches the resolution asked of paintRectPixels below, so its rectangle can
    // crop this image directly. With -singlefile the name is page.png, without a page number.
    ASSERT_EQ(
        QProcess::execute(ppm, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))}),
        0);
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());

    output::state().optprint.clear();
    output::calcoutmode(false);
    output::drz_scalewidth(191, 1, 640);
    output::drz_scaleheight(191, 1, 480);
    drawing(false);
    // Pending drawing has to reach the picture before its image is copied.
    output::flushall();
    const QImage screen = pic->image().copy(0, 0, 640, 480);

    // The printer's 640 x 480 scale spans the printable area of the page.
    QPrinter probe(QPrinter::HighResolution);
    // Without this crop the page margins would shift every fraction.
    const QRect area = probe.pageLayout().paintRectPixels(96);
    const QRectF printed = darkbox(page.copy(area));
    const QRectF shown = darkbox(screen);
    // Two blank images would give equal boxes and pass the comparisons, so both must hold ink
    // first.
    ASSERT_FALSE(shown.isEmpty());
    ASSERT_FALSE(printed.isEmpty());
    // 0.02 allows 12.8 units across and 9.6 down in the 640 x 480 scale.
    EXPECT_NEAR(printed.x(), shown.x(), 0.02);
    EXPECT_NEAR(printed.y(), shown.y(), 0.02);
    EXPECT_NEAR(printed.right(), shown.right(), 0.02);
    EXPECT_NEAR(printed.bottom(), shown.bottom(), 0.02);
    if (qEnvironmentVariableIsSet("ZELM_KEEP_PAGES")) {
        screen.save(QStringLiteral("/tmp/marks-screen.png"));
        page.copy(area).save(QStringLiteral("/tmp/marks-page.png"));
    }
}

// A curve printed through the printer pass into a PDF: qpdf accepts the file,
// and the rendered page has ink on each segment where the 640 x 480 printer
// scale puts it, and none beside the curve.
TEST_F(Printed, PrinterPassPutsTheCurveWhereItsScaleSays) {
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    const QString ppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (qpdf.isEmpty() || ppm.isEmpty()) GTEST_SKIP() << "qpdf or pdftoppm missing";
    if (output::printerinstalled())
        GTEST_SKIP() << "a printer is installed: the print would not go to a file";
    auto& s = state();
    auto& c = core::state();
    const std::vector<std::array<float, 2>> pts = {{100, 300}, {200, 100}, {350, 380}, {540, 200}};
    s.coptnuage = s.copthisto = s.coptemphisto = s.coptsurface = s.coptlinhisto = s.coptt3d =
        QStringLiteral("N");
    model::options().optbarline = QStringLiteral("O");
    output::state().colorprn = QStringLiteral("N"); // black and white: black lines
    c.ptsperpage = 500;                             // no marks
    c.curcourbe = c.nbcourbes = 1;
    // The printer pass is given no coordinates in its call; the four points are placed here under
    // curve 1, with their count at the same index in nbptplot.
    s.ptprn = {{}, pts};
    model::dataset().nbptplot = {0, int32_t(pts.size())};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("curve.pdf"));
    output::setprinterfile(pdf);
    output::state().optprint = QStringLiteral("o");
    ASSERT_EQ(output::calcoutmode(false), 1);
    output::prz_scalewidth(0, 640);
    output::prz_scaleheight(0, 480);
    output::prz_drawwidth(3);
    courbep(1, std::nullopt);
    output::prz_enddoc();
    output::setprinterfile(QString());
    EXPECT_EQ(QProcess::execute(qpdf, {QStringLiteral("--check"), pdf}), 0);
    ASSERT_EQ(
        QProcess::execute(ppm, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))}),
        0);
    QPrinter probe(QPrinter::HighResolution);
    // Copying from an image that failed to load gives a null image again, so the check below still
    // catches a missing page.
    const QImage page =
        QImage(dir.filePath(QStringLiteral("page.png"))).copy(probe.pageLayout().paintRectPixels(96));
    ASSERT_FALSE(page.isNull());
    if (qEnvironmentVariableIsSet("ZELM_KEEP_PAGES")) page.save(QStringLiteral("/tmp/curve-page.png"));
    // A page pixel of a point in the printer scale; dark within 2 pixels.
    const auto at = [&](double x, double y) {
        return QPointF(x * page.width() / 640, y * page.height() / 480);
    };
    const auto dark = [&](QPointF p) {
        // The 5 x 5 window absorbs rounding to whole pixels and softened line edges.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = int(p.x()) + dx, y = int(p.y()) + dy;
                // Near the border the window can reach outside the page, where pixel() must not be
                // called.
                if (page.valid(x, y) && qGray(page.pixel(x, y)) < 128) return true;
            }
        return false;
    };
    // Four points give three segments; writing i + 1 on the left avoids subtracting from an
    // unsigned size.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const auto &a = pts[i], &b = pts[i + 1];
        for (double t : {0.25, 0.5, 0.75}) {
            // Halfway along the first segment, from (100, 300) to (200, 100), this is (150, 200).
            const QPointF p = at(a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]));
            EXPECT_TRUE(dark(p)) << "segment " << i << " at " << t;
        }
    }
    // Beside the curve: the first segment's middle moved 40 units down, the
    // corners of the page.
    EXPECT_FALSE(dark(at(150, 240)));
    // The curve spans 100 to 540 across and 100 to 380 down, so the corners must be blank. A page
    // that came out all black would pass the segment checks and fail here.
    EXPECT_FALSE(dark(at(20, 20)));
    EXPECT_FALSE(dark(at(620, 460)));
}
