// Lines, rectangles, ellipses, polygons, the three current colours and the
// watermark. Every operation appends finished operator lines to the page.
#include "zelmcurvano/pdf/lumpdf.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/pdf/pdfbytes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pdf {

namespace {
const QString crlf = QStringLiteral("\r\n");
QString intText(double v) {
    return QString::number(static_cast<long long>(std::floor(v)));
}
} // namespace

// Builds the complete dash operator as text. The base lengths are multiplied by ScaleFactor and
// floored, so at a scale of 2.8346 style 1 turns 16 and 8 into 45.35 and 22.68 and yields "[45 22
// ] 0 d". Style 0 gives an empty array, which means a solid line, and an unknown style shows a
// message and falls back to the same text.
QString lumPDF::PDFLineStylePattern(int32_t style) {
    const double k = ScaleFactor;
    auto pat = [](std::initializer_list<QString> parts) {
        QString s = QStringLiteral("[");
        for (const auto& p : parts) s += p + QLatin1Char(' ');
        return s + QStringLiteral("] 0 d");
    };
    switch (style) {
    case 0: return QStringLiteral("[] 0 d");
    case 1: return pat({intText(16 * k), intText(8 * k)});
    case 2: return pat({intText(8 * k), intText(7 * k), intText(2 * k), intText(7 * k)});
    case 3:
        return pat(
            {intText(8 * k), intText(4 * k), intText(2 * k), intText(4 * k), intText(2 * k), intText(4 * k)});
    default:
        pdfbox(QStringLiteral("Line style set incorrectly : ") + QString::number(style) +
                   QStringLiteral(".") + crlf + QStringLiteral("Line style set to solid."),
               16, QStringLiteral("Line Style - ") + kVersion);
        return QStringLiteral("[] 0 d");
    }
}

// Stores the pattern as finished text, which the shape methods copy to the page when they draw. A
// later change of ScaleFactor does not reach a pattern that is already stored.
void lumPDF::PDFSetLineStyle(int32_t style) {
    LineStyle = PDFLineStylePattern(style);
}

// The stored letters steer drawModeColours, paintOp and PDFDrawRectangle: "D" fills, "DB" fills
// and strokes, and empty text strokes. An unknown mode is reported and then treated like mode 0.
void lumPDF::PDFSetDrawMode(int32_t mode) {
    switch (mode) {
    case 0: DrawMode.clear(); break;
    case 1: DrawMode = QStringLiteral("D"); break;
    case 2: DrawMode = QStringLiteral("DB"); break;
    default:
        pdfbox(QStringLiteral("Draw Mode set incorrectly : ") + QString::number(mode) + QStringLiteral(".") +
                   crlf + QStringLiteral("Draw mode set to normal"),
               16, QStringLiteral("Object Rectangle - ") + kVersion);
        DrawMode.clear();
    }
}

QString lumPDF::pt(double x, double y) const {
    QByteArray b;
    putPoint(b, x, y);
    return QString::fromLatin1(b);
}

// Turns user units, with y growing downwards, into page coordinates, with y growing upwards. With
// a page height of 842 and a scale of 2, the point (10, 100) becomes 20 and 842 - 200 = 642. No
// line end is added, so callers can follow the pair with an operator or more points.
void lumPDF::putPoint(QByteArray& out, double x, double y) const {
    const double h = pageH();
    bytes::number(out, x * ScaleFactor, 2);
    out.append(' ');
    bytes::number(out, h - y * ScaleFactor, 2);
}

// Writes the scaled line width and the given painting operator on one line. The operator paints
// the path built so far and ends it, so the call comes after the last path segment.
void lumPDF::putWidthLine(const char* op) {
    bytes::number(PageContent, LineWidth * ScaleFactor, 2);
    PageContent.append(" w ");
    PageContent.append(op);
    bytes::line(PageContent);
}

// Starts a new subpath; the lines and curves appended after it continue from this point.
void lumPDF::PDFMoveTo(double x, double y) {
    putPoint(PageContent, x, y);
    PageContent.append(" m\r\n");
}

void lumPDF::PDFLineTo(double x, double y) {
    putPoint(PageContent, x, y);
    PageContent.append(" l\r\n");
}

// Returns the operator text without a line end and leaves the page untouched. The curve begins at
// the current point of the path, so the first and second pairs are control points and the third is
// the end.
QString lumPDF::PDFCurveOperator(double x1, double y1, double x2, double y2, double x3, double y3) const {
    QByteArray b;
    putPoint(b, x1, y1);
    b.append(' ');
    putPoint(b, x2, y2);
    b.append(' ');
    putPoint(b, x3, y3);
    b.append(" c");
    return QString::fromLatin1(b);
}

// Writes the colours that the operator from paintOp will use: the fill colour for "D", fill and
// stroke for "DB", and the stroke colour otherwise. The two methods test DrawMode in the same way
// and must be changed together.
void lumPDF::drawModeColours() {
    if (DrawMode == QLatin1String("D")) {
        PDFAppendLine(PageContent, DrawColor);
    } else if (DrawMode == QLatin1String("DB")) {
        PDFAppendLine(PageContent, DrawColor);
        PDFAppendLine(PageContent, LineColor);
    } else {
        PDFAppendLine(PageContent, LineColor);
    }
}

// For "D" an open path is closed with "h" before it is filled, while a rectangle made by "re" is
// already closed. "B" fills and strokes; "s" closes the path and strokes it.
const char* lumPDF::paintOp(bool rectangle) const {
    if (DrawMode == QLatin1String("D")) return rectangle ? "f" : "h f";
    if (DrawMode == QLatin1String("DB")) return "B";
    return "s";
}

namespace {
// The fill colour that goes with a stroke colour: "RG" becomes "rg", "G" "g".
QString fillOf(const QString& line) {
    // The longer suffix is tested first because "RG" also ends in "G". "1 0 0 RG" becomes "1 0 0
    // rg", and a grey "0.5 G" becomes "0.5 g"; the numbers stay the same.
    return line.endsWith(QLatin1String("RG")) ? line.chopped(2) + QStringLiteral("rg")
                                              : line.chopped(1) + QStringLiteral("g");
}
} // namespace

namespace {
constexpr qsizetype numRoom = bytes::kFixedRoom + 1;
} // namespace

// Shared body of the horizontal, vertical and free line methods. It takes end points in user units
// and does the scaling and y flip itself. The begin and end markers start with %, which makes them
// comments to a PDF reader.
void lumPDF::straightLine(const char* begin, const char* end, double x1, double y1, double x2, double y2) {
    const double k = ScaleFactor, H = pageH();
    // The reserve covers the two variable texts, five numbers (four coordinates and the width) and
    // 64 bytes for markers, operators and line ends. Adding another number or a longer marker
    // means raising it.
    bytes::Writer w(PageContent, 64 + LineStyle.size() + LineColor.size() + 5 * numRoom);
    w.put(begin).eol().put(LineStyle).eol();
    w.num(x1 * k, 2) << ' ';
    w.num(H - y1 * k, 2) << " m\r\n";
    w.num(x2 * k, 2) << ' ';
    w.num(H - y2 * k, 2) << " l\r\n";
    w.put(LineColor).eol();
    w.num(LineWidth * k, 2) << " w S\r\n";
    w.put(end).eol();
}

// Makes the fill colour follow the line colour, replacing whatever DrawColor held. The last
// conversion is kept, so a run of lines in one colour converts its text once.
void lumPDF::deriveDrawColour() {
    // The null test covers the first call: a null LineColor equals the null drawFromLine_, and the
    // comparison alone would then skip the conversion.
    if (LineColor != drawFromLine_ || drawFromLine_.isNull()) {
        drawFromLine_ = LineColor;
        drawFromLineResult_ = fillOf(LineColor);
    }
    DrawColor = drawFromLineResult_;
}

// A negative length draws to the left. The current position moves to the far end of the line, so a
// following item can continue from there.
void lumPDF::PDFDrawLineHor(double x, double y, double length) {
    deriveDrawColour();
    straightLine("%DEBUT_LNH/%", "%FIN_LNH/%", x, y, x + length, y);
    CurrentX = x + length;
    CurrentY = y;
}

void lumPDF::PDFDrawLineVer(double x, double y, double length) {
    deriveDrawColour();
    straightLine("%DEBUT_LNV/%", "%FIN_LNV/%", x, y, x, y + length);
    CurrentX = x;
    CurrentY = y + length;
}

void lumPDF::PDFDrawLine(double x1, double y1, double x2, double y2) {
    straightLine("%DEBUT_LN/%", "%FIN_LN/%", x1, y1, x2, y2);
    // The position moves to the larger of each coordinate, not to the second point: a line from
    // (50, 80) to (10, 20) leaves it at (50, 80).
    CurrentX = std::max(x1, x2);
    CurrentY = std::max(y1, y2);
}

// The point (x, y) is the upper left corner in user units. Afterwards the current position is at
// the lower left corner, ready for something placed beneath.
void lumPDF::PDFDrawRectangle(double x, double y, double width, double height, const QString& link) {
    const double k = ScaleFactor, H = pageH();
    {
        // The inner block ends the writer's life before the later calls append to the same
        // PageContent; keep those calls outside it.
        bytes::Writer w(PageContent,
                        96 + 2 * (DrawColor.size() + LineColor.size()) + LineStyle.size() + 5 * numRoom);
        w << "%DEBUT_RECT/%\r\n";
        if (DrawMode == QLatin1String("D")) {
            w.put(DrawColor).eol();
        } else if (DrawMode == QLatin1String("DB")) {
            w.put(DrawColor).eol().put(LineColor).eol();
        } else {
            w.put(LineColor).eol();
        }
        w.put(LineStyle).eol();
        w.num(x * k, 2) << ' ';
        w.num(H - y * k, 2) << ' ';
        w.num(width * k, 2) << ' ';
        // The height is negated because page coordinates grow upwards: from the upper edge the
        // rectangle has to extend down.
        w.num(-height * k, 2) << " re ";
        w.put(paintOp(true)).eol();
        w.num(LineWidth * k, 2) << " w S\r\n";
    }
    // The colour is a named variable because PDFSetTextColor takes a non-const reference and
    // writes the operator text back into it.
    PDFColor white;
    white.ColorKind = 2;
    white.ColorValue = 0xFFFFFF;
    PDFSetTextColor(white);
    LinkText = QStringLiteral("LINK");
    LinkObject = QStringLiteral("RECTANGLE");
    LinkWidth = rt::CLng(width);
    PDFObjectLink(link, QStringLiteral("RECTANGLE"), std::floor(x + 5), std::floor(y + height / 2));
    PDFAppendLine(PageContent, "%FIN_RECT/%");
    LinkObject.clear();
    CurrentX = x;
    CurrentY = y + height;
}

// Draws four Bézier quarters inside the box whose upper left corner is (x, y), starting at the
// middle of the left side and passing the top, right and bottom before returning there.
void lumPDF::PDFDrawEllipse(double x, double y, double width, ByRef<double> height, const QString& link) {
    const double a = width;
    // A zero height means a circle. The width is written back through the reference, so the
    // caller's variable changes too.
    if (height.get() == 0) height = a;
    const double b = height.get();
    // Control points lie this share of the half axis away from a quarter's end, which comes close
    // to a true ellipse. For a box of 100 by 100 at the origin, the first quarter runs from (0,
    // 50) through the controls (0, 22.5) and (22.5, 0) to (50, 0).
    const double c = 11.0 / 20.0;
    drawModeColours();
    PDFAppendLine(PageContent, LineStyle);
    PDFMoveTo(x, y + b / 2);
    PDFAppendLine(PageContent,
                  PDFCurveOperator(x, y + b / 2 - c * b / 2, x + a / 2 - c * a / 2, y, x + a / 2, y));
    PDFAppendLine(PageContent,
                  PDFCurveOperator(x + a / 2 + c * a / 2, y, x + a, y + b / 2 - c * b / 2, x + a, y + b / 2));
    PDFAppendLine(PageContent, PDFCurveOperator(x + a, y + b / 2 + c * b / 2, x + a / 2 + c * a / 2, y + b,
                                                x + a / 2, y + b));
    PDFAppendLine(PageContent,
                  PDFCurveOperator(x + a / 2 - c * a / 2, y + b, x, y + b / 2 + c * b / 2, x, y + b / 2));
    putWidthLine(paintOp(false));
    PDFColor white;
    white.ColorKind = 2;
    white.ColorValue = 0xFFFFFF;
    PDFSetTextColor(white);
    LinkText = QStringLiteral("LINK");
    LinkObject = QStringLiteral("ELLIPSE");
    PDFObjectLink(link, QStringLiteral("ELLIPSE"), std::floor(x - a / 2), std::floor(y + b / 2 - c * b / 2));
    LinkObject.clear();
    CurrentX = x;
    CurrentY = y + b / 2;
}

void lumPDF::PDFDrawPolygon(const std::vector<PDFPoint>& points) {
    // Checked before anything is appended, so an empty list raises the error without leaving half
    // a shape on the page.
    if (points.empty()) rt::raise(rt::errSubscript);
    drawModeColours();
    PDFAppendLine(PageContent, QStringLiteral("%DEBUT_POLY/%"));
    PDFAppendLine(PageContent, LineStyle);
    PDFMoveTo(points[0].X, points[0].Y);
    for (size_t i = 1; i < points.size(); ++i) PDFLineTo(points[i].X, points[i].Y);
    // Draws the last side back to the first point, so callers do not repeat that point in the
    // list.
    PDFLineTo(points[0].X, points[0].Y);
    putWidthLine(paintOp(false));
    PDFAppendLine(PageContent, "%FIN_POLY/%");
}

// --- colours -------------------------------------------------------------------

void lumPDF::setColour(PDFColor& c, const QString& target) {
    // Black is the starting value, and it stays in force for the branches that merely report a bad
    // colour.
    int r = 0, g = 0, b = 0;
    switch (c.ColorKind) {
    case 3:
        r = c.Red;
        g = c.Green;
        b = c.Blue;
        break;
    case 1:
        if (c.HtmlColor.startsWith(QLatin1Char('#'))) {
            // Takes the last six characters, so "#FF8000" gives FF, 80 and 00, or 255, 128 and 0.
            // A short form such as "#F00" becomes "00#F00", whose middle pair is not hexadecimal,
            // and raises a type mismatch.
            const QString s = (QStringLiteral("000000") + c.HtmlColor).right(6);
            bool ok1, ok2, ok3;
            r = s.mid(0, 2).toInt(&ok1, 16);
            g = s.mid(2, 2).toInt(&ok2, 16);
            b = s.mid(4, 2).toInt(&ok3, 16);
            if (!ok1 || !ok2 || !ok3) rt::raise(rt::errTypeMismatch);
        } else if (target == QLatin1String("TEXT")) {
            pdfbox(QStringLiteral("Invalid HTMl color set") + c.HtmlColor + QStringLiteral(".") + crlf +
                       QStringLiteral("Set color to  black."),
                   16, QStringLiteral("Text Color ") + kVersion);
        } else if (target == QLatin1String("LINE")) {
            pdfbox(QStringLiteral("Invalid line color set ") + c.HtmlColor + QStringLiteral(".") + crlf +
                       QStringLiteral("Setting line color to black."),
                   16, QStringLiteral("Line Color - ") + kVersion);
        } else {
            pdfbox(QStringLiteral("Invalid Draw Color set ") + c.HtmlColor + QStringLiteral(".") + crlf +
                       QStringLiteral("Using black."),
                   16, QStringLiteral("Draw Color - ") + kVersion);
        }
        break;
    case 2: {
        const int32_t v = c.ColorValue;
        if (v < 0 || v > 0xFFFFFF) rt::raise(rt::errOverflow);
        // The packed value holds blue in the high byte and red in the low one: 255 is pure red and
        // 16711680 is pure blue.
        b = v / 65536;
        g = (v - b * 65536) / 256;
        r = v - b * 65536 - g * 256;
        break;
    }
    default: pdfbox(QStringLiteral("erreur de paramêtre couleur"), 0, QString());
    }
    // The 256 component texts, made once: a colour is set for every shape.
    static const std::array<QString, 256> comps = [] {
        std::array<QString, 256> t;
        for (int v = 0; v < 256; ++v) t[v] = PDFFormatNumber(v / 255.0, 3);
        return t;
    }();
    // Only the line colour is a stroke colour (RG); text and draw colours are both fill colours
    // (rg) and can share cached texts.
    const bool stroke = target == QLatin1String("LINE");
    // The same colour again (every rectangle sets white) reuses its text.
    const int key = (stroke ? 1 << 24 : 0) | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
    auto known = colourTexts_.constFind(key);
    if (known == colourTexts_.constEnd()) {
        // Emptying the cache at 256 entries bounds its memory when a document uses many colours.
        // The cost is that texts are built again.
        if (colourTexts_.size() >= 256) colourTexts_.clear();
        known = colourTexts_.insert(key, comps[r & 0xFF] + QLatin1Char(' ') + comps[g & 0xFF] +
                                             QLatin1Char(' ') + comps[b & 0xFF] +
                                             (stroke ? QLatin1String(" RG") : QLatin1String(" rg")));
    }
    const QString op = *known;
    // A colour given as numbers gets its operator text stored in HtmlColor, in the caller's record
    // as well. Kind 1 keeps the text it was given.
    if (c.ColorKind > 1) c.HtmlColor = op;
    if (target == QLatin1String("TEXT")) {
        TextColor = op;
        TextColorRecord = c;
    } else if (target == QLatin1String("LINE")) {
        LineColor = op;
        LineColorRecord = c;
    } else {
        DrawColor = op;
        DrawColorRecord = c;
    }
}

void lumPDF::PDFSetTextColor(PDFColor& c) {
    setColour(c, QStringLiteral("TEXT"));
}
void lumPDF::PDFSetLineColor(PDFColor& c) {
    setColour(c, QStringLiteral("LINE"));
}
void lumPDF::PDFSetDrawColor(PDFColor& c) {
    setColour(c, QStringLiteral("BORDER"));
}

// --- watermark -------------------------------------------------------------------

void lumPDF::PDFTextOutRotated(double x, double y, const QString& text, double angle) {
    // The rotation is set before the text is placed and put back to 0 afterwards, so that later
    // text is not turned.
    PDFSetRotation(angle);
    PDFTextOut(text, x, y);
    PDFSetRotation(0);
}

void lumPDF::PDFDrawWatermark() {
    if (!WatermarkSet) return;
    PDFSetFont(0, 50, 2);
    PDFColor pink;
    pink.ColorKind = 3;
    pink.Red = 255;
    pink.Green = 192;
    pink.Blue = 203;
    PDFSetTextColor(pink);
    // The 50 matches the value given to PDFSetFont above; change both together, since the width
    // decides where the text is placed.
    const double w = PDFGetStringWidth(WatermarkText, QString(), int16_t(50));
    // The place is worked out in points and handed over in user units.
    const double y = (std::sin(45.0) * w + PDFGetPageHeight()) / 2.15;
    const double x = (PDFGetPageWidth() - std::cos(45.0) * w) / 2.75;
    PDFTextOutRotated(x / ScaleFactor, y / ScaleFactor, WatermarkText, 45);
}

} // namespace pdf
