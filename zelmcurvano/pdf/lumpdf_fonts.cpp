// The standard faces: choosing one, listing the metric files, measuring
// text with their widths, the font objects and the underline bar.
#include "zelmcurvano/pdf/lumpdf.h"

#include "zelmcurvano/pdf/afm.h"

#include "runtime/cp1252.h"
#include "runtime/errors.h"
#include "runtime/vbmath.h"

#include <QDir>
#include <QFile>

namespace pdf {

namespace {
const QString crlf = QStringLiteral("\r\n");
}

// The decimal digits of style act as flags: 1 is italic, 2 bold, 3 underline, so 12 and 21 both
// give bold italic and 0 gives none. Italic and Bold are set anew on each call, while Underline is
// only switched on here and keeps its value otherwise.
void lumPDF::PDFSetFont(int32_t family, int16_t size, int32_t style) {
    static const char* const families[] = {"Helvetica", "Courier", "Times", "Symbol", "ZapfDingbats"};
    if (family >= 0 && family <= 4) {
        FontName = QString::fromLatin1(families[family]);
        const QString digits = QString::number(style);
        Italic = digits.contains(QLatin1Char('1'));
        Bold = digits.contains(QLatin1Char('2'));
        if (digits.contains(QLatin1Char('3'))) Underline = true;
        // Times names its slanted faces Italic and its plain one Roman; the other families use
        // Oblique and the bare name. The key must match the metric file's base name exactly, as
        // AfmFonts is searched with it below.
        const bool times = FontName == QLatin1String("Times");
        FontKey = FontName;
        if (Italic && !Bold)
            FontKey += times ? QStringLiteral("-Italic") : QStringLiteral("-Oblique");
        else if (Italic && Bold)
            FontKey += times ? QStringLiteral("-BoldItalic") : QStringLiteral("-BoldOblique");
        else if (Bold)
            FontKey += QStringLiteral("-Bold");
        else if (times)
            FontKey += QStringLiteral("-Roman");
    } else {
        pdfbox(QStringLiteral("Font name set incorrectly : ") + QString::number(family) +
                   QStringLiteral(".") + crlf + QStringLiteral("Font set to Times New Roman."),
               16, QStringLiteral("Font name - ") + kVersion);
        FontKey = QStringLiteral("Times-Roman");
        Italic = Bold = false;
    }
    // The size is stored before the face is looked up, so it holds on each path below, fallbacks
    // included.
    FontSize = size;
    if (AfmFonts.contains(FontKey)) return;
    // A face is only ever named when its metric file is there: otherwise the
    // family's plain face, then Helvetica, then any face that has one.
    QString plain = FontName == QLatin1String("Times") ? QStringLiteral("Times-Roman") : FontName;
    // After a bad family number FontName still holds the earlier family, so the plain face has to
    // come from the key.
    if (FontKey == QLatin1String("Times-Roman")) plain = FontKey;
    QString fallback;
    for (const QString& f : {plain, QStringLiteral("Helvetica")})
        if (fallback.isEmpty() && AfmFonts.contains(f)) fallback = f;
    if (fallback.isEmpty() && !AfmFonts.isEmpty()) fallback = AfmFonts.first();
    pdfbox(QStringLiteral("No metric file for font : ") + FontKey + QStringLiteral(".") + crlf +
               (fallback.isEmpty() ? QStringLiteral("No font available, texts are left out.")
                                   : QStringLiteral("Font set to ") + fallback + QStringLiteral(".")),
           16, QStringLiteral("Font name - ") + kVersion);
    if (fallback.isEmpty()) return;
    // The flags follow the face really used: Symbol with style 2 asks for Symbol-Bold, falls back
    // to Symbol, and Bold returns to false.
    FontKey = fallback;
    Italic = fallback.contains(QLatin1String("Oblique")) || fallback.contains(QLatin1String("Italic"));
    Bold = fallback.contains(QLatin1String("Bold"));
}

// Nothing is replaced until at least one metric file has been found, so a missing, unreadable or
// empty folder leaves the former list, folder and cached widths in force.
void lumPDF::PDFLoadAfm(const QString& folder) {
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) {
        pdfbox(QStringLiteral("répertoire des fonts introuvable"), 0, QString());
        return;
    }
    if (!QFileInfo(folder).isReadable()) {
        pdfbox(QStringLiteral("erreur inattendue"), 0, QString());
        return;
    }
    QStringList found;
    // Sorting by name fixes the order of AfmFonts, and with it the /F numbers that PDFWriteFonts
    // gives out.
    const auto files = dir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& fi : files)
        if (fi.fileName().endsWith(QLatin1String(".afm"), Qt::CaseInsensitive))
            found << fi.fileName().chopped(4);
    if (found.isEmpty()) return;
    AfmFonts = found;
    PathConfiguration = folder;
    widthCache_.clear();
    // The pointer refers into the cache just cleared, so both have to be reset together.
    lastWidths_ = nullptr;
}

namespace {
// The symbolic faces keep their own encoding: WinAnsi names glyphs they do
// not have, and their metric codes are in the built-in one.
bool symbolic(const QString& face) {
    return face.startsWith(QLatin1String("Symbol")) || face.startsWith(QLatin1String("ZapfDingbats"));
}
} // namespace

// Looks first at the last table used, then in the cache keyed by full path, and parses the file
// only when both miss. The folder is compared as well as the face, since the same face name in
// another folder means another file.
const std::array<int, 256>& lumPDF::widthTable(const QString& face) {
    if (lastWidths_ && face == lastWidthFace_ && PathConfiguration == lastWidthFolder_) return *lastWidths_;
    const QString path = QDir(PathConfiguration).filePath(face + QStringLiteral(".afm"));
    auto it = widthCache_.find(path);
    if (it == widthCache_.end()) {
        QFile f(path);
        if (face.isEmpty() || !f.open(QIODevice::ReadOnly)) rt::raise(rt::errFileNotFound);
        if (f.size() > kAfmMaxBytes)
            throw rt::Error(rt::errOverflow, QStringLiteral("Font metrics: file too large"));
        it = widthCache_.insert(path, pdf::widthTable(parseAfm(f.read(kAfmMaxBytes + 1)), !symbolic(face)));
    }
    lastWidthFace_ = face;
    lastWidthFolder_ = PathConfiguration;
    lastWidths_ = &*it; // valid until the next insertion, which replaces it
    return *it;
}

// Widths are in thousandths of the font size: Helvetica's A is 667, so at size 10 it gives 6670 /
// 1000 = 6.67. An empty face is replaced by FontKey, and the caller's variable receives that name.
double lumPDF::PDFGetStringWidth(const QString& text, ByRef<QString> face, ByRef<int16_t> size) {
    if (face.get().isEmpty()) face = FontKey;
    const auto& t = widthTable(face.get());
    int64_t sum = 0;
    for (QChar c : text) sum += t[rt::ascval(c)];
    // The product is a Long, as the width is measured in the run time.
    const int64_t product = sum * static_cast<int64_t>(size.get());
    // At size 50 a sum of 42949672 still passes, as its product is 2147483600; one more gives
    // 2147483650 and raises the overflow error.
    if (product > INT32_MAX || product < INT32_MIN) rt::raise(rt::errOverflow);
    return static_cast<double>(product) / 1000.0;
}

// Writes one object per loaded face, whether or not a page uses it. The /F number counts faces in
// list order, while g is the object's number in the whole document; FontObjects keeps the latter.
void lumPDF::PDFWriteFonts() {
    for (const QString& entry : AfmFonts) {
        const int k = ++FontObjectCount;
        const int g = ++ObjectNumber;
        if (static_cast<int>(FontObjects.size()) <= FontIndex) FontObjects.resize(FontIndex + 1, 0);
        FontObjects[FontIndex++] = g;
        QByteArray o;
        PDFAppendLine(o, QString::number(g) + QStringLiteral(" 0 obj"));
        PDFAppendLine(o, QStringLiteral("<< /Type /Font"));
        PDFAppendLine(o, QStringLiteral("/Subtype /Type1"));
        PDFAppendLine(o, QStringLiteral("/Name /F") + QString::number(k));
        PDFAppendLine(o, QStringLiteral("/BaseFont /") + entry);
        if (!symbolic(entry)) PDFAppendLine(o, QStringLiteral("/Encoding /WinAnsiEncoding"));
        PDFAppendLine(o, QStringLiteral(">>"));
        PDFAppendLine(o, QStringLiteral("endobj"));
        PDFWriteBlock(o, true);
    }
}

// Mode 0 measures x from the left margin and y down from the page top, so it turns y round; the
// other modes take both as page coordinates and put the bar 3 below.
QString lumPDF::PDFUnderlineRect(int16_t mode, const QString& text, double x, double y) {
    const QString face = measureFace();
    // The width of "up" serves as a small vertical offset: in Courier at size 10 it is 12, which
    // lifts the bar by 12 / 1000 * 10 = 0.12.
    const double up = rt::roundEven(PDFGetStringWidth(QStringLiteral("up"), face, FontSize));
    const int s = static_cast<int>(text.count(QLatin1Char(' ')));
    // The text's width holds its blanks already; word spacing adds to each.
    const double tw = PDFGetStringWidth(text, face, FontSize);
    double w = tw + s * WordSpacing;
    // With word spacing on, one cell margin per word is taken off, cut to a whole number: two
    // blanks and a margin of 3 remove 9.
    if (WordSpacing != 0) w -= static_cast<int16_t>((s + 1) * CellMargin);
    double X, Y, W;
    if (mode == 0) {
        X = rt::roundEven(LeftMargin * ScaleFactor + x);
        Y = pageH() - (y - up / 1000.0 * FontSize) - 2;
        W = w;
    } else {
        X = x;
        Y = y - 3;
        W = w - CellMargin;
    }
    // The thickness grows with the length, 0.2 for a width of 100, and is negative so that the bar
    // extends downwards from Y.
    const double H = -2.0 / 1000.0 * w;
    return PDFFormatNumber(X, 2) + QLatin1Char(' ') + PDFFormatNumber(Y, 2) + QLatin1Char(' ') +
           PDFFormatNumber(W, 2) + QLatin1Char(' ') + PDFFormatNumber(H, 2) + QStringLiteral(" re f");
}

} // namespace pdf
