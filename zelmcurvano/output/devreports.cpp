/*
 * Builds plain-text capability reports for the primary screen and the default printer and shows
 * each in a message box. screencaps and printercaps turn what Qt knows into a map keyed by GDI
 * index, and capsreport and capsreport2 turn such a map into lines. The builders only append to
 * the shared strings devcapstext and devinfotext in state(), so a display command has to clear
 * what it uses before it calls them. The printer commands first split the default printer entry
 * into name, driver and port, and ask for capabilities only when that worked.
 */
#include "zelmcurvano/output/devreports.h"

#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/output/state.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <cmath>

namespace output {

namespace {

const QString crlf = core::crlf;

// GDI indexes and the few constants the reports name.
enum : int {
    // These are the keys of DeviceCaps::values. An index missing from the map reads 0 through get,
    // so a forgotten entry shows up as a 0 in a report and not as an error.
    DRIVERVERSION = 0,
    TECHNOLOGY = 2,
    HORZSIZE = 4,
    VERTSIZE = 6,
    HORZRES = 8,
    VERTRES = 10,
    BITSPIXEL = 12,
    PLANES = 14,
    NUMBRUSHES = 16,
    NUMPENS = 18,
    NUMMARKERS = 20,
    NUMFONTS = 22,
    NUMCOLORS = 24,
    PDEVICESIZE = 26,
    CLIPCAPS = 36,
    RASTERCAPS = 38,
    ASPECTX = 40,
    ASPECTY = 42,
    ASPECTXY = 44,
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
    SIZEPALETTE = 104,
    NUMRESERVED = 106,
    COLORRES = 108,
};
// Values for TECHNOLOGY. capsreport2 writes its technology line for 2 alone, so a screen report
// has no such line.
constexpr int dtRasDisplay = 1, dtRasPrinter = 2;
// What Qt's painters offer every device: bit blocks, stretching, device
// independent bitmaps, large bitmaps and fonts.
constexpr int qtRaster = 1 | 8 | 128 | 512 | 1024 | 2048 | 8192;

// Frames message 1128 with characters 179 and 180, the same pair that encloses the section
// headings in capsreport2.
void noinfo(QString& text) {
    text += QChar(179) + core::msg(1128) + QChar(180);
}

// ok turns true only after both commas are found; until then the three strings stay empty.
struct Identity {
    QString device, driver, port;
    bool ok = false;
};

// Splits the entry at its first two commas; fewer than two cannot be split.
Identity splitentry(const QString& entry) {
    // "Laser,CUPS,CUPS:" has its commas at 5 and 10, which gives device "Laser", driver "CUPS" and
    // port "CUPS:". A further comma would simply stay in the port.
    Identity id;
    const int a = entry.indexOf(QLatin1Char(','));
    const int b = a < 0 ? -1 : entry.indexOf(QLatin1Char(','), a + 1);
    if (b < 0) return id;
    id.device = entry.left(a);
    id.driver = entry.mid(a + 1, b - a - 1);
    id.port = entry.mid(b + 1);
    id.ok = true;
    return id;
}

// The identification lines of dispmod_printer and dispptr_other; false when
// there is no default printer entry to split.
bool identify() {
    State& s = state();
    const Identity id = splitentry(defaultprinterentry());
    // Nothing has been appended at this point, so on false the caller's text is as it was.
    if (!id.ok) return false;
    s.devinfotext += crlf + QStringLiteral("Printer = ") + id.device;
    s.devinfotext += crlf + QStringLiteral("Driver = ") + id.driver;
    s.devinfotext += crlf + QStringLiteral("Port = ") + id.port;
    return true;
}

// The cast to unsigned makes a negative value print as its 32-bit pattern: 0x400 gives "400" and
// -1 gives "FFFFFFFF".
QString hex(int v) {
    return QString::number(uint32_t(v), 16).toUpper();
}

} // namespace

DeviceCaps screencaps() {
    DeviceCaps dc;
    // primaryScreen needs a GUI application. With a plain QCoreApplication, or none at all, the
    // cast yields null and the function takes the no-screen path.
    const QScreen* sc = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                            ? QGuiApplication::primaryScreen()
                            : nullptr;
    if (!sc) return dc; // without a screen every value reads 0
    // Qt gives the size in device independent pixels, so the ratio is needed to get physical ones:
    // 1280 x 720 at 1.5 becomes 1920 x 1080.
    const QSize px = sc->size() * sc->devicePixelRatio();
    const QSizeF mm = sc->physicalSize();
    const int dpix = qRound(sc->logicalDotsPerInchX()), dpiy = qRound(sc->logicalDotsPerInchY());
    // The aspect values follow one rule here and in printercaps: the diagonal is the side times
    // the square root of 2, so 36 gives 50.9, rounded to 51. Both tables fill the same set of
    // indexes, which keeps the two kinds of report line for line alike.
    dc.values = {{DRIVERVERSION, 0x400},
                 {TECHNOLOGY, dtRasDisplay},
                 {HORZSIZE, qRound(mm.width())},
                 {VERTSIZE, qRound(mm.height())},
                 {HORZRES, px.width()},
                 {VERTRES, px.height()},
                 {BITSPIXEL, sc->depth()},
                 {PLANES, 1},
                 {NUMBRUSHES, -1},
                 {NUMPENS, -1},
                 {NUMMARKERS, 0},
                 {NUMFONTS, 0},
                 {NUMCOLORS, -1},
                 {PDEVICESIZE, 0},
                 {CLIPCAPS, 1},
                 {RASTERCAPS, qtRaster},
                 {ASPECTX, 36},
                 {ASPECTY, 36},
                 {ASPECTXY, 51},
                 {LOGPIXELSX, dpix},
                 {LOGPIXELSY, dpiy},
                 {SIZEPALETTE, 0},
                 {NUMRESERVED, 0},
                 {COLORRES, sc->depth()}};
    return dc;
}

// Joins the parts in the order splitentry expects. Missing model or location text is replaced, so
// both commas are written even for a printer that reports nothing but its name.
QString defaultprinterentry() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || info.printerName().isEmpty()) return QString();
    const QString driver = info.makeAndModel().isEmpty() ? QStringLiteral("CUPS") : info.makeAndModel();
    const QString port = info.location().isEmpty() ? QStringLiteral("CUPS:") : info.location();
    // The limit applies to the joined string, so a long entry loses characters from its end: the
    // port goes first, then the driver.
    return (info.printerName() + ',' + driver + ',' + port).left(63);
}

std::optional<DeviceCaps> printercaps() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return std::nullopt;
    // Resolution, page layout and validity are all read from this temporary printer object;
    // nothing is printed.
    QPrinter p(info, QPrinter::HighResolution);
    if (!p.isValid()) return std::nullopt;
    // The rectangle is asked for at the same resolution that is reported as dots per inch, so
    // pixels, millimeters and dpi agree: a printable width of 8 inches at 600 dpi reads 4800
    // pixels and 203 mm.
    const QRect r = p.pageLayout().paintRectPixels(p.resolution());
    const QRectF mm = p.pageLayout().paintRect(QPageLayout::Millimeter);
    const int res = p.resolution();
    // Colour support decides both BITSPIXEL and COLORRES: 24 when the printer offers colour, 1
    // when it does not.
    const bool colour = info.supportedColorModes().contains(QPrinter::Color);
    DeviceCaps dc;
    dc.values = {{DRIVERVERSION, 0x400},
                 {TECHNOLOGY, dtRasPrinter},
                 {HORZSIZE, qRound(mm.width())},
                 {VERTSIZE, qRound(mm.height())},
                 {HORZRES, r.width()},
                 {VERTRES, r.height()},
                 {BITSPIXEL, colour ? 24 : 1},
                 {PLANES, 1},
                 {NUMBRUSHES, -1},
                 {NUMPENS, -1},
                 {NUMMARKERS, 0},
                 {NUMFONTS, 0},
                 {NUMCOLORS, -1},
                 {PDEVICESIZE, 0},
                 {CLIPCAPS, 1},
                 {RASTERCAPS, qtRaster},
                 {ASPECTX, res},
                 {ASPECTY, res},
                 {ASPECTXY, int(std::lround(std::sqrt(2.0) * res))},
                 {LOGPIXELSX, res},
                 {LOGPIXELSY, res},
                 {SIZEPALETTE, 0},
                 {NUMRESERVED, 0},
                 {COLORRES, colour ? 24 : 1}};
    return dc;
}

int16_t capsreport(const DeviceCaps& dc) {
    // One row for each line of the report, in printing order. The indexes repeat the enum's
    // numbers and must match them, or get finds no entry and the line shows 0. The test counts 20
    // line breaks, so adding or removing a row changes that expectation too.
    static const struct {
        int index;
        const char *tag, *label;
    } rows[] = {{4, "HORZSIZE", "Width in millimeters:"},
                {6, "VERTSIZE", "Height in millimeters:"},
                {8, "HORZRES", "Width in Pixels:"},
                {10, "VERTRES", "Height in raster Lines:"},
                {12, "BITSPIXEL", "Color bits per Pixel:"},
                {14, "PLANES", "Number of Color Planes:"},
                {16, "NUMBRUSHES", "Number of device brushes:"},
                {18, "NUMPENS", "Number of device pens:"},
                {20, "NUMMARKERS", "Number of device markers:"},
                {22, "NUMFONTS", "Number of device fonts:"},
                {24, "NUMCOLORS", "Number of device colors:"},
                {26, "PDEVICESIZE", "Size of device structure:"},
                {40, "ASPECTX", "Relative width of pixel:"},
                {42, "ASPECTY", "Relative height of pixel:"},
                {44, "ASPECTXY", "Relative diagonal of pixel:"},
                {88, "LOGPIXELSX", "Horizontal dots per inch:"},
                {90, "LOGPIXELSY", "Vertical dots per inch:"},
                {104, "SIZEPALETTE", "Number of palette entries:"},
                {106, "NUMRESERVED", "Reserved palette entries:"},
                {108, "COLORRES", "Actual color resolution:"}};
    // Each line starts with its line break, so the finished text begins with one. The caller
    // clears the string first; otherwise the lines follow the previous report.
    QString& t = state().devcapstext;
    for (const auto& r : rows)
        t += crlf + '(' + QLatin1String(r.tag) + QStringLiteral(")  ") + QLatin1String(r.label) +
             QString::number(dc.get(r.index));
    return 1;
}

int16_t capsreport2(const DeviceCaps& dc) {
    // Each row names one bit of the RASTERCAPS value. With qtRaster the bits 2, 4, 16, 256 and
    // 4096 are clear, so banding, scaling, 2.0 output calls, palette and FloodFill read No and the
    // others Yes.
    static const struct {
        int bit;
        const char *name, *label;
    } bits[] = {
        {1, "RC_BITBLT", "Capable of simple BitBlt:"},    {2, "RC_BANDING", "Requires banding support:"},
        {4, "RC_SCALING", "Requires scaling support:"},   {8, "RC_BITMAP64", "Supports bitmaps >64:"},
        {16, "RC_GDI20_OUTPUT", "Has 2.0 output calls:"}, {128, "RC_DI_BITMAP", "Supports DIB to Memory:"},
        {256, "RC_PALETTE", "Supports a palette:"},       {512, "RC_DIBTODEV", "Supports bitmap conversion:"},
        {1024, "RC_BIGFONT", "Supports fonts >64K:"},     {2048, "RC_STRETCHBLT", "Supports StretchBlt:"},
        {4096, "RC_FLOODFILL", "Supports FloodFill:"},    {8192, "RC_STRETCHDIB", "Supports StretchDIBits:"}};
    auto yes = [](bool b) { return b ? QStringLiteral("Yes") : QStringLiteral("No"); };
    const QString five(5, QLatin1Char(' '));
    // Appends to devinfotext, not devcapstext. dispptr_other depends on this to have the
    // identification lines and these lines in one text.
    QString& t = state().devinfotext;
    t += crlf + QStringLiteral("Driver Version : ") + hex(dc.get(DRIVERVERSION));
    if (dc.get(TECHNOLOGY) == dtRasPrinter)
        t += crlf + QStringLiteral("Technology: ") + QStringLiteral("DT_RASPRINTER Raster Printer");
    // The headings bring no line break of their own; they continue the text already there, set off
    // by the two framing characters.
    t += QChar(179) + QStringLiteral("CLIPCAPS (Clipping Capabilities)") + QChar(180) + QStringLiteral("  ");
    t += crlf + five + QStringLiteral("CP_RECTANGLE") + QStringLiteral("Can Clip To Rectangle:") +
         yes(dc.get(CLIPCAPS) & 1);
    t += QChar(179) + QStringLiteral("RASTERCAPS (Raster Capabilities)") + QChar(180) + QStringLiteral("  ");
    const int rc = dc.get(RASTERCAPS);
    // Name and label are joined without a space, and the tests match that exact text, such as
    // "RC_BITBLTCapable of simple BitBlt:Yes".
    for (const auto& b : bits)
        t += crlf + five + QLatin1String(b.name) + QLatin1String(b.label) + yes(rc & b.bit);
    return 1;
}

// Only devcapstext is cleared and rebuilt; devinfotext keeps whatever an earlier report left in
// it.
void dispmod_screen() {
    State& s = state();
    s.devcapstext.clear();
    capsreport(screencaps());
    core::showmsg(0, s.devcapstext, 64, QStringLiteral("Ecran/Screen"));
}

void dispmod_printer() {
    State& s = state();
    s.devinfotext.clear();
    s.devcapstext.clear();
    // No default printer: the report says so instead of failing.
    const bool named = identify();
    // A printer can have an entry and still give no capabilities. The box then shows the three
    // identification lines followed by the notice, while devcapstext stays empty.
    const std::optional<DeviceCaps> dc = named ? printercaps() : std::nullopt;
    if (dc) {
        // capsreport has no row for the driver version, so the line is written here, into the part
        // that comes first in the box.
        s.devinfotext += crlf + QStringLiteral("Driver Version : ") + hex(dc->get(DRIVERVERSION));
        capsreport(*dc);
    } else {
        noinfo(s.devinfotext);
    }
    core::showmsg(0, s.devinfotext + crlf + s.devcapstext, 64, QStringLiteral("Imprimante/Printer"));
}

void dispscr_other() {
    State& s = state();
    s.devinfotext.clear();
    capsreport2(screencaps());
    core::showmsg(0, s.devinfotext, 64, QStringLiteral("Ecran/Screen"));
}

void dispptr_other() {
    State& s = state();
    // Clearing must come before identify, because identify and capsreport2 both append to this one
    // string.
    s.devinfotext.clear();
    const bool named = identify();
    const std::optional<DeviceCaps> dc = named ? printercaps() : std::nullopt;
    if (dc)
        capsreport2(*dc);
    else
        noinfo(s.devinfotext);
    core::showmsg(0, s.devinfotext, 64, QStringLiteral("Imprimante/Printer"));
}

} // namespace output
