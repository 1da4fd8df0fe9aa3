// The writer object: defaults, units, page geometry, margins, viewer and
// document settings, the output file, and the helpers every part shares.
#include "zelmcurvano/pdf/lumpdf.h"

#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/pdf/pdfbytes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cmath>

namespace pdf {

namespace {
const QString crlf = QStringLiteral("\r\n");

// Joins lead, value and a full stop, then puts the fallback sentence on a second line: a layout of
// 7 reads "Layout incorrect : 7." under the title "Layout Mode - lumPDF 1.0". It only reports; the
// caller must still store the fallback itself.
void badSetting(const QString& prefix, const QString& lead, const QString& value, const QString& fallback) {
    pdfbox(lead + value + QStringLiteral(".") + crlf + fallback, 16, prefix + kVersion);
}
} // namespace

// --- helpers shared by the parts ---------------------------------------------

QString defaultAfmFolder() {
    return QDir(rt::installShareDir()).filePath(QStringLiteral("afm"));
}

void pdfbox(const QString& text, int16_t style, const QString& title) {
    // The writer must not stop on a bad setting, so with no box to show
    // (a caller without the window layer) the message goes to the log.
    if (rt::messageSeam().installed())
        core::showmsg(0, text, style, title);
    else
        qWarning("%s: %s", qPrintable(title), qPrintable(text));
}

QString lumPDF::PDFFormatNumber(double v, int decimals) {
    QByteArray b;
    bytes::number(b, v, decimals); // a point whatever the locale
    return QString::fromLatin1(b);
}

// Pads with leading zeros to the ten digits a cross-reference entry needs, so 10 becomes
// 0000000010. A longer number is not cut.
QString lumPDF::PDFPadOffset(int64_t n) {
    return QString::number(n).rightJustified(10, QLatin1Char('0'));
}

// Entry 0 is unused, so valid pages run from 1 to size - 1; anything else raises the subscript
// error. The width members rely on this check too, which works because resizePages keeps the
// vectors equally long.
double lumPDF::pageH() const {
    if (CurrentPage < 1 || CurrentPage >= static_cast<int>(PageHeights.size())) rt::raise(rt::errSubscript);
    return PageHeights[CurrentPage];
}

// The extra entry makes index n valid. Sizes already stored stay, new pages start at zero, and a
// smaller n drops the pages after it.
void lumPDF::resizePages(int n) {
    PageWidths.resize(n + 1, 0.0f);
    PageHeights.resize(n + 1, 0.0f);
    PageOrientations.resize(n + 1, 0);
}

// --- construction and defaults --------------------------------------------------

lumPDF::lumPDF() {
    // Set outside PDFInit, so calling PDFInit again keeps a launcher given through setLauncher.
    launcher_ = [](const QString& program, const QStringList& args) {
        return QProcess::startDetached(program, args);
    };
    PDFInit();
}

// Defined here, where QFile is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
lumPDF::~lumPDF() = default;

// Can be called again: page, position, margins, colours and unit return to their defaults, so an
// earlier PDFSetUnit is lost. Zoom, layout, watermark and output file are not touched.
void lumPDF::PDFInit() {
    ViewerFound = false;
    // Filled only when empty, so a folder from PDFPathConfiguration survives. This must precede
    // the load, which reads from it.
    if (PathConfiguration.isEmpty()) PathConfiguration = defaultAfmFolder();
    PDFLoadAfm(PathConfiguration);
    LinkCount = 0;
    ObjectIndex = FontIndex = PageIndex = 1;
    CurrentPage = 1;
    Underline = Italic = Bold = false;
    ScaleFactor = 72.0 / 2.54;
    // 72 / 2.54 is 28.346 points per centimetre; divided by 28.35 it rounds to 1. The cell margin
    // below follows from that: 1 / 10 * 28.346 = 2.83, rounded to 3.
    DefaultMargin = rt::CInt(ScaleFactor / 28.35);
    // -1 makes PDFSetMargins copy left and top, so all four margins become 1.
    int16_t right = -1, bottom = -1;
    PDFSetMargins(DefaultMargin, DefaultMargin, right, bottom);
    CellMargin = rt::CInt(DefaultMargin / 10.0 * ScaleFactor);
    LineWidth = 0.567;
    CurrentX = LeftMargin;
    CurrentY = TopMargin;
    PageContent.clear();
    ObjectText.clear();
    LineColor = QStringLiteral("0 G");
    DrawColor = QStringLiteral("0 g");
    TextColor = QStringLiteral("0 g");
    // Must come before the indexing below: during construction the vectors are still empty.
    resizePages(CurrentPage);
    PageWidths[CurrentPage] = 595.28f;
    PageHeights[CurrentPage] = 841.89f;
    PageOrientations[CurrentPage] = 1;
    Producer.clear();
    Author.clear();
    Creator.clear();
    Keywords.clear();
    Subject.clear();
}

// --- settings -----------------------------------------------------------------

void lumPDF::PDFPathConfiguration(const QString& folder) {
    PathConfiguration = folder;
}

void lumPDF::PDFSetViewerPreferences(int32_t prefs) {
    ViewerPreferences = rt::CInt(prefs);
    // Tells a preference of 0 apart from none given.
    ViewerPreferencesSet = true;
}

void lumPDF::PDFWatermark(const QString& text) {
    WatermarkText = text;
    WatermarkSet = true;
}

void lumPDF::PDFSetZoomMode(int32_t zoom) {
    ZoomMode = rt::CInt(zoom);
}

void lumPDF::PDFSetLayoutMode(int32_t mode) {
    const int16_t m = rt::CInt(mode);
    if (m >= 0 && m <= 3) {
        LayoutMode = m;
        return;
    }
    badSetting(QStringLiteral("Layout Mode - "), QStringLiteral("Layout incorrect : "), QString::number(mode),
               QStringLiteral("Layout will be set to simple single page."));
    LayoutMode = 0;
}

// ScaleFactor is points per user unit: in millimetres, 10 units are 28.35 points. Margins already
// set keep their numbers and are not converted.
void lumPDF::PDFSetUnit(int32_t unit) {
    switch (unit) {
    case 0: ScaleFactor = 1.0; break;
    case 1: ScaleFactor = 72.0 / 25.4; break;
    case 2: ScaleFactor = 72.0 / 2.54; break;
    default:
        badSetting(QStringLiteral("Error in measurement unit - "),
                   QStringLiteral("Incorrect Unit of Measure : "), QString::number(unit),
                   QStringLiteral("Using centimeter "));
        ScaleFactor = 72.0 / 2.54;
    }
}

QString lumPDF::PDFGetUnit() const {
    // Comparing doubles with == holds because PDFSetUnit stores these same constant expressions;
    // change both together. Any other factor gives an empty text.
    if (ScaleFactor == 1.0) return QStringLiteral("pt");
    if (ScaleFactor == 72.0 / 25.4) return QStringLiteral("mm");
    if (ScaleFactor == 72.0 / 2.54) return QStringLiteral("cm");
    return {};
}

// 0 swaps the stored sizes, so it expects a page still in portrait. Both branches store rounded
// points: 595.28 x 841.89 becomes 842 x 595 in landscape. An invalid value takes the portrait
// branch after its box.
void lumPDF::PDF_Orientation(int32_t orientation) {
    resizePages(CurrentPage);
    const int16_t w = rt::CInt(PageWidths[CurrentPage]);
    const int16_t h = rt::CInt(PageHeights[CurrentPage]);
    if (orientation != 0 && orientation != 1)
        badSetting(QStringLiteral("Error in orientation - "), QStringLiteral("Orientation set incorrectly: "),
                   QString::number(orientation), QStringLiteral("Orientation set to portrait."));
    if (orientation == 0) {
        PageWidths[CurrentPage] = h;
        PageHeights[CurrentPage] = w;
        PageOrientations[CurrentPage] = 0;
    } else {
        PageWidths[CurrentPage] = w;
        PageHeights[CurrentPage] = h;
        PageOrientations[CurrentPage] = 1;
    }
    resizePages(CurrentPage);
}

void lumPDF::PDFFormatPage(int16_t format) {
    static const float sizes[5][2] = {
        {595.28f, 841.89f}, {841.89f, 1190.55f}, {420.94f, 595.28f}, {612.0f, 792.0f}, {612.0f, 1008.0f}};
    int f = format;
    if (f < 0 || f > 4) {
        badSetting(QStringLiteral("Format Page - "), QStringLiteral("Format page set incorrectly : "),
                   QString::number(format), QStringLiteral("Format page set to A4."));
        f = 0;
    }
    pageH(); // the index check
    PageWidths[CurrentPage] = sizes[f][0];
    PageHeights[CurrentPage] = sizes[f][1];
}

int16_t lumPDF::PDFNbPage() const {
    // Entry 0 is unused, so three entries mean two pages. The empty case is split off because
    // size() - 1 is unsigned and would wrap.
    return static_cast<int16_t>(ContentObjects.empty() ? 0 : ContentObjects.size() - 1);
}

void lumPDF::PDFPageHeight(double points) {
    pageH();
    PageHeights[CurrentPage] = rt::CSng(points);
}

double lumPDF::PDFGetPageHeight() const {
    return pageH();
}

void lumPDF::PDFPageWidth(double points) {
    pageH();
    PageWidths[CurrentPage] = rt::CSng(points);
}

double lumPDF::PDFGetPageWidth() const {
    pageH();
    return PageWidths[CurrentPage];
}

// Margins are held as whole numbers: 1.6 is stored as 2.
void lumPDF::PDFSetLeftMargin(double m) {
    LeftMargin = rt::CInt(m);
}
void lumPDF::PDFSetRightMargin(double m) {
    RightMargin = rt::CInt(m);
}
void lumPDF::PDFSetTopMargin(double m) {
    TopMargin = rt::CInt(m);
}
void lumPDF::PDFSetBottomMargin(double m) {
    BottomMargin = rt::CInt(m);
}
void lumPDF::PDFSetCellMargin(double m) {
    CellMargin = rt::CInt(m);
}

void lumPDF::PDFSetMargins(int16_t left, int16_t top, ByRef<int16_t> right, ByRef<int16_t> bottom) {
    LeftMargin = left;
    TopMargin = top;
    // Assigning to a ByRef writes through its pointer, so a left of 2 also ends up in the caller's
    // own variable when that held -1.
    if (right.get() == -1) right = left;
    if (bottom.get() == -1) bottom = top;
    RightMargin = right.get();
    BottomMargin = bottom.get();
}

int16_t lumPDF::PDFGetX() const {
    return rt::CInt(CurrentX);
}

int16_t lumPDF::PDFGetY() const {
    return rt::CInt(CurrentY);
}

// --- the output file -------------------------------------------------------------

void lumPDF::PDFFileName(const QString& name) {
    FileName = name;
    // An empty name is stored but opens nothing, and a stream opened earlier stays in place.
    if (name.isEmpty()) return;
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "a\b.pdf" gives the name "b.pdf" and the folder "a/". A name ending in a slash leaves this
    // part empty, which is refused below without trying to open it.
    const QString namePart = path.section(QLatin1Char('/'), -1);
    const QString folderPart = path.left(path.size() - namePart.size());
    FilePath = folderPart + namePart;
    if (OutputStream) OutputStream->close();
    OutputStream = std::make_unique<QFile>(FilePath);
    if (namePart.isEmpty() || !OutputStream->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // Read before reset() destroys the file object that holds it. A null OutputStream then
        // stands for a document without a file.
        const QString why = OutputStream->errorString();
        OutputStream.reset();
        pdfbox(QStringLiteral("Cannot create file : ") + FilePath + QStringLiteral(" (") + why +
                   QStringLiteral(").") + crlf + QStringLiteral("No PDF file will be written."),
               16, QStringLiteral("File Name - ") + kVersion);
    }
}

} // namespace pdf
