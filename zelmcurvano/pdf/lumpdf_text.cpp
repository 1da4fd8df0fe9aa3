// Text objects, links and cells.
#include "zelmcurvano/pdf/lumpdf.h"

#include "runtime/cp1252.h"
#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/pdf/pdfbytes.h"

#include <cmath>

namespace pdf {

namespace {
const QString crlf = QStringLiteral("\r\n");
QString N2(double v) {
    return lumPDF::PDFFormatNumber(v, 2);
}
} // namespace

// Backslashes are doubled before the parentheses are handled. In the other order the backslashes
// put in front of the parentheses would be doubled too. "a(b" becomes "a\(b".
QString lumPDF::escapeText(const QString& s) {
    QString e = s;
    e.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    e.replace(QLatin1Char('('), QStringLiteral("\\("));
    e.replace(QLatin1Char(')'), QStringLiteral("\\)"));
    return e;
}

// Gives the 1-based number written after "/F" in the page content. A FontKey that is not in
// AfmFonts makes indexOf return -1, so the result is 0, which the text methods take as "no font to
// name".
int lumPDF::fontResource() const {
    if (FontKey.isEmpty()) return AfmFonts.isEmpty() ? 0 : 1;
    return static_cast<int>(AfmFonts.indexOf(FontKey)) + 1;
}

QString lumPDF::measureFace() const {
    // Before any font is set the text uses resource 1, so it is measured
    // with that face too.
    if (FontKey.isEmpty() && !AfmFonts.isEmpty()) return AfmFonts.first();
    return FontKey;
}

// --- text output -----------------------------------------------------------------

void lumPDF::PDFTextOut(const QString& text, ByRef<double> x, ByRef<double> y) {
    // A coordinate of 0 stands for the current position, so it cannot be used to ask for the page
    // edge itself.
    if (x.get() == 0) x = CurrentX;
    if (y.get() == 0) y = CurrentY;
    const int n = fontResource();
    if (FontSize == 0) FontSize = 10;
    if (n == 0) {
        // No metric file for the face: the file would name a font it does
        // not hold, so the text is left out (PDFSetFont has said so).
        Underline = false;
        CurrentX = x.get();
        CurrentY = y.get() + FontSize;
        return;
    }
    const double k = ScaleFactor;
    const double H = pageH();
    constexpr qsizetype numRoom = bytes::kFixedRoom + 1;
    const QString underline = Underline ? PDFUnderlineRect(0, text, x.get() * k, y.get() * k) : QString();
    {
        // This writer lives in its own block so that it is gone before PDFRotationMatrix appends
        // to the same PageContent. A second writer then finishes the text object.
        bytes::Writer w(PageContent, 64 + TextColor.size() + 3 * numRoom);
        w << "q ";
        w.put(TextColor) << " \r\n%DEBUT_TEXT/%\r\nBT\r\n";
        // Unrotated text is placed with Td. For rotated text the position is part of the Tm matrix
        // written below, so no Td is written. User y runs down from the top and PDF y up from the
        // bottom: with H = 842, k = 2 and y = 10 the result is 822.
        if (Rotation == 0) {
            w.num((LeftMargin + x.get()) * k, 2) << ' ';
            w.num(H - y.get() * k, 2) << " Td\r\n";
        }
    }
    if (Rotation != 0) {
        PDFRotationMatrix(Rotation, x.get(), y.get());
        // The rotation holds for one text. It is cleared after the matrix has been written, so the
        // next text is level again.
        Rotation = 0;
    }
    {
        // Twice the text length leaves room for a backslash in front of every character.
        bytes::Writer w(PageContent, 64 + 2 * text.size() + underline.size() + numRoom);
        w << "/F";
        w.integer(n) << ' ';
        w.num(FontSize, 2) << " Tf\r\n(";
        w.escaped(text) << ") Tj\r\nET\r\n";
        // The underline comes after ET, because path drawing is not allowed inside a text object,
        // and before Q, so that the colour set after "q" still applies to it.
        if (Underline) w.put(underline).eol();
        w << "Q\r\n%FIN_TEXT/%\r\n";
    }
    Underline = false;
    const double width = PDFGetStringWidth(text, measureFace(), FontSize);
    CurrentX = x.get() + width;
    CurrentY = y.get() + FontSize;
}

// Writes the Tm operator, so it must be called between BT and ET. An angle of 0 writes nothing,
// and the caller has to position the text itself. The order cos, -sin, sin, cos turns text
// clockwise for positive angles: at 90 degrees it runs down the page.
void lumPDF::PDFRotationMatrix(double angle, double x, double y) {
    if (angle == 0) return;
    const double t = angle * 3.1416 / 180;
    const double c = std::cos(t), s = std::sin(t);
    auto N5 = [](double v) { return PDFFormatNumber(v, 5); };
    PDFAppendLine(PageContent, N5(c) + QLatin1Char(' ') + N5(-s) + QLatin1Char(' ') + N5(s) +
                                   QLatin1Char(' ') + N5(c) + QLatin1Char(' ') + N2(x * ScaleFactor) +
                                   QLatin1Char(' ') + N2(pageH() - y * ScaleFactor) + QStringLiteral(" Tm"));
}

// --- links -------------------------------------------------------------------------

void lumPDF::PDFLink(ByRef<double> x, ByRef<double> y, const QString& text, ByRef<QString> url) {
    PDFAppendLine(PageContent, QStringLiteral("%DEBUT_LINK/%"));
    Underline = true;
    // The rectangle's size in points: text widths and the font size are
    // measured in points, the sizes of pictures and rectangles are given
    // in user units.
    const double k = ScaleFactor;
    double w = 0, h = FontSize;
    QString drawn;
    if (ImageLink) {
        PDFColor blue;
        blue.ColorKind = 2;
        blue.ColorValue = 0xFF0000;
        PDFSetTextColor(blue);
        w = std::floor(ImageWidth) * k;
        // The size is rounded down in user units before it is scaled. A height of 10.7 with k = 2
        // gives 20 points, not 21.
        h = std::floor(ImageHeight) * k;
    } else if (LinkObject == QLatin1String("ELLIPSE") || LinkObject == QLatin1String("CELL")) {
        // The text of these objects is already on the page. LinkText is measured for the size of
        // the link area, and drawn stays empty so that nothing is printed twice.
        w = std::floor(PDFGetStringWidth(LinkText, measureFace(), FontSize));
    } else if (LinkObject == QLatin1String("RECTANGLE")) {
        w = LinkWidth * k;
    } else {
        w = std::floor(PDFGetStringWidth(text, measureFace(), FontSize));
        drawn = text;
    }
    // Called even when drawn is empty, so the current position moves on for every kind of link.
    // The call also clears Underline.
    PDFTextOut(drawn, x.get(), y.get());
    ImageLink = false;
    Underline = false;
    LinkObject.clear();
    if (url.get().isEmpty()) url = text;
    PDFAddLink(x.get(), y.get(), w, h, text, url.get());
    PDFAppendLine(PageContent, QStringLiteral("%FIN_LINK/%"));
}

// Takes x and y in user units but w and h in points; only the position is scaled here. An empty
// url is replaced by the text.
void lumPDF::PDFAddLink(double x, double y, double w, double h, const QString& text, const QString& url) {
    ++LinkCount;
    const double k = ScaleFactor;
    LinkRecord r{x * k, pageH() - y * k, w, h, url.isEmpty() ? text : url};
    // Both numbers must lie in 1 to 1000. The check comes after the increment, so LinkCount stays
    // raised when the error is thrown.
    if (PageNumber < 1 || PageNumber > 1000 || LinkCount < 1 || LinkCount > 1000) rt::raise(rt::errSubscript);
    auto& list = Links[PageNumber];
    // LinkCount is used as the 1-based position in the current page's list. If it is ahead of the
    // list, the gap is filled with default records.
    if (static_cast<int>(list.size()) < LinkCount) list.resize(LinkCount);
    list[LinkCount - 1] = r;
    // These vectors are indexed by the page number itself, hence the extra element. Only the size
    // of PageHasLinks is tested, so the two must be resized together.
    if (static_cast<int>(PageHasLinks.size()) < PageNumber + 1) {
        PageHasLinks.resize(PageNumber + 1, false);
        PageLinkCounts.resize(PageNumber + 1, 0);
    }
    PageHasLinks[PageNumber] = true;
    PageLinkCounts[PageNumber] = LinkCount;
}

// Only "IMAGE" is told apart here; for other objects the caller sets LinkObject and the size
// fields beforehand. The address goes in as the text, and PDFLink copies it to the empty url.
void lumPDF::PDFObjectLink(const QString& url, const QString& kind, double x, double y) {
    ImageLink = (kind == QLatin1String("IMAGE"));
    if (!url.isEmpty()) PDFLink(x, y, url, QString());
    LinkText.clear();
    ImageLink = false;
}

// --- cells ----------------------------------------------------------------------------

void lumPDF::PDFSetAlignement(int32_t n) {
    switch (n) {
    case 0: Alignment = QStringLiteral("C"); break;
    case 1: Alignment = QStringLiteral("L"); break;
    case 2: Alignment = QStringLiteral("R"); break;
    case 3: Alignment = QStringLiteral("FJ"); break;
    default:
        pdfbox(QStringLiteral("Invalid alignment set. : ") + QString::number(n) + QStringLiteral(".") + crlf +
                   QStringLiteral("Using left alignment."),
               16, QStringLiteral("Alignment - ") + kVersion);
        Alignment = QStringLiteral("L");
    }
}

QString lumPDF::PDFGetAlignement() const {
    if (Alignment == QLatin1String("C")) return QStringLiteral("Center");
    if (Alignment == QLatin1String("R")) return QStringLiteral("Right");
    // An alignment that has not been set reads as Left, which is also what PDFCellLine falls back
    // to.
    return QStringLiteral("Left");
}

void lumPDF::PDFSetBorder(int32_t n) {
    switch (n) {
    case 0: Border = QStringLiteral("0"); return;
    case 1: Border = QStringLiteral("1"); return;
    case 2: Border = QStringLiteral("T"); return;
    case 3: Border = QStringLiteral("B"); return;
    case 4: Border = QStringLiteral("L"); return;
    case 5: Border = QStringLiteral("R"); return;
    default: break;
    }
    // Larger numbers are read as a set of digits, whose order and repetition do not matter: 23 and
    // 32 both give "TB", 2345 gives "LRTB". If none of the digits 2 to 5 occurs, Border ends up
    // empty and no side is drawn.
    const QString digits = QString::number(n);
    Border.clear();
    if (digits.contains(QLatin1Char('4'))) Border += QLatin1Char('L');
    if (digits.contains(QLatin1Char('5'))) Border += QLatin1Char('R');
    if (digits.contains(QLatin1Char('2'))) Border += QLatin1Char('T');
    if (digits.contains(QLatin1Char('3'))) Border += QLatin1Char('B');
}

int16_t lumPDF::PDFCountOccurrences(const QString& text, const QString& part) {
    if (part.isEmpty()) return 0;
    int16_t n = 0;
    // The search resumes one character after each hit, so overlapping matches count: "aa" occurs
    // twice in "aaa".
    for (qsizetype at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + 1)) ++n;
    return n;
}

// Breaks the text into lines no wider than the cell and has PDFCellLine draw each as a box of
// height h, one below the other. Border serves as an argument to that method, which resets it to
// "0", so the border has to be set again before the next cell.
void lumPDF::PDFCell(const QString& text, double x, double y, double w, double h) {
    if (FontSize == 0) FontSize = 10;
    const double k = ScaleFactor;
    // The cell margin is a length in points, like the widths it is set
    // against; where it moves a user coordinate it is converted.
    const double margin = CellMargin / k;
    const double wmax = w * k - 2.0 * CellMargin;
    const QString b0 = Border;
    QString first, other;
    // PDFCellLine draws no sides for "1", so it is spelled out in letters. The top goes to the
    // first line and the bottom to the last: three lines get LRT, LR and LRB, a single line gets
    // LRTB.
    if (b0 == QLatin1String("1")) {
        first = QStringLiteral("LRT");
        other = QStringLiteral("LR");
    } else {
        if (b0.contains(QLatin1Char('L'), Qt::CaseInsensitive)) other += QLatin1Char('L');
        if (b0.contains(QLatin1Char('R'), Qt::CaseInsensitive)) other += QLatin1Char('R');
        first = other;
        if (b0.contains(QLatin1Char('T'), Qt::CaseInsensitive)) first += QLatin1Char('T');
    }
    const bool bottom = b0 == QLatin1String("1") || b0.contains(QLatin1Char('B'), Qt::CaseInsensitive);
    PDFAppendLine(PageContent, QStringLiteral("%DEBUT_CELL/%"));

    QString t = text;
    while (t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char('\r'))) t.chop(1);
    const QString face = measureFace();
    static const std::array<int, 256> none{};
    const auto& widths = fontResource() ? widthTable(face) : none;
    const qsizetype n = t.size();
    // i is the character being measured, j the start of the current line, sep the last space in it
    // or -1, and l its width so far in points.
    qsizetype i = 0, j = 0, sep = -1;
    double l = 0;
    QString lineborder = first;
    double cy = y;
    // Relies on PDFCellLine having left CurrentY at the bottom of the line just drawn. i must
    // already be past the break, since the new line starts there.
    auto nextLine = [&] {
        cy = CurrentY;
        sep = -1;
        l = 0;
        j = i;
        lineborder = other;
    };
    while (i < n) {
        const QChar c = t[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A line break ends the line where it stands, as a cut inside a word does.
            Border = lineborder;
            PDFCellLine(t.mid(j, i - j), x, cy, w, h, QString());
            i += (c == QLatin1Char('\r') && i + 1 < n && t[i + 1] == QLatin1Char('\n')) ? 2 : 1;
            nextLine();
            continue;
        }
        if (c == QLatin1Char(' ')) sep = i;
        // Widths are in thousandths of the font size, and the sum is rounded to whole points after
        // each character. At size 12 a width of 278 adds 3.336, so two such characters count as 3
        // and then 6.
        l = rt::roundEven(l + widths[rt::ascval(c)] * static_cast<double>(FontSize) / 1000.0);
        if (l <= wmax) {
            ++i;
            continue;
        }
        Border = lineborder;
        if (sep < 0) {
            // A single character wider than the cell still gets a line of its own. Without this
            // step i would not advance and the loop would not end.
            if (i == j) ++i;
            PDFCellLine(t.mid(j, i - j), x, cy, w, h, QString());
        } else {
            PDFCellLine(t.mid(j, sep - j), x - margin, cy, w, h, QString());
            // Drops the space at the cut and goes back to the character after it, which is
            // measured again. If "ab cd" overflows at "d", "ab" is drawn and the next line starts
            // at "c".
            i = sep + 1;
        }
        nextLine();
    }
    Border = lineborder + (bottom ? QStringLiteral("B") : QString());
    // Runs for an empty text as well, so an empty cell still gets its fill and border.
    PDFCellLine(t.mid(j), x - margin, cy, w, h, QString());
    Underline = false;
    if (Alignment == QLatin1String("FJ")) {
        // Tw is written outside the q/Q pair in PDFCellLine, so it would otherwise stay in force
        // for later text on the page.
        PDFAppendLine(PageContent, QStringLiteral("0 Tw"));
        WordSpacing = 0;
    }
    PDFAppendLine(PageContent, QStringLiteral("%FIN_CELL/%"));
}

void lumPDF::PDFCellLine(const QString& s, double x, double y, double w, double h, const QString& url) {
    const double k = ScaleFactor;
    const double H = pageH();
    const QString escaped = escapeText(s);
    const int n = fontResource();
    if (FontSize == 0) FontSize = 10;
    PDFAppendLine(PageContent, LineColor.trimmed());
    PDFAppendLine(PageContent, DrawColor);
    const QChar cr(13);
    QString box;
    // The fill comes first in box so that the border strokes lie on top of it. The height is
    // negative because the rectangle starts at the top edge and PDF y runs upwards.
    if (Fill)
        box += N2(x * k) + QLatin1Char(' ') + N2(H - y * k) + QLatin1Char(' ') + N2(w * k) +
               QLatin1Char(' ') + N2(-h * k) + QStringLiteral(" re f") + cr;
    if (Border != QLatin1String("0") && Border != QLatin1String("1")) {
        PDFAppendLine(PageContent, N2(LineWidth * k) + QStringLiteral(" w"));
        auto stroke = [&](double x1, double y1, double x2, double y2, bool left) {
            box += pt(x1, y1) + QStringLiteral(" m ") + pt(x2, y2) +
                   (left ? QStringLiteral(" l S") : QStringLiteral(" l S ")) + cr;
        };
        if (Border.contains(QLatin1Char('L'))) stroke(x, y, x, y + h, true);
        if (Border.contains(QLatin1Char('T'))) stroke(x, y, x + w, y, false);
        if (Border.contains(QLatin1Char('R'))) stroke(x + w, y, x + w, y + h, false);
        if (Border.contains(QLatin1Char('B'))) stroke(x, y + h, x + w, y + h, false);
    }
    Border = QStringLiteral("0");
    if (Alignment.isEmpty()) Alignment = QStringLiteral("L");
    const double tw = n ? PDFGetStringWidth(s, measureFace(), FontSize) : 0.0;
    double dx = 0;
    if (Alignment == QLatin1String("L")) {
        dx = 2 * CellMargin;
    } else if (Alignment == QLatin1String("R")) {
        // The offset from the left edge, in points. With a cell of 100, a margin of 2 and a text
        // width of 40.4, right alignment gives 100 - 2 - 40 = 58 and centring gives 30.
        dx = rt::roundEven(w * k - CellMargin - rt::roundEven(tw));
    } else if (Alignment == QLatin1String("C")) {
        dx = rt::roundEven((w * k - rt::roundEven(tw)) / 2);
    } else if (Alignment == QLatin1String("FJ")) {
        const int ns = PDFCountOccurrences(s, QStringLiteral(" "));
        // Shares the free width among the spaces. A cell of 100, a margin of 2, a text width of 80
        // and 3 spaces give (100 - 8 - 80) / 3 = 4. Without spaces the divisor is 1, which avoids
        // a division by zero.
        WordSpacing = (w * k - (ns + 1) * CellMargin - tw) / (ns ? ns : 1);
        // Word spacing is in unscaled text units, which are points here.
        PDFAppendLine(PageContent, PDFFormatNumber(WordSpacing, 3) + QStringLiteral(" Tw"));
        dx = 2 * CellMargin;
    }
    if (!box.isEmpty()) PDFAppendLine(PageContent, box);
    if (!url.isEmpty()) {
        Underline = true;
        // dx and the font size are in points, x and y in user units.
        PDFAddLink(x + dx / k, y + h / 2 - FontSize / (2.0 * k), rt::roundEven(tw), FontSize, s, url);
    }
    // The baseline lies 0.3 of the font size below the middle of the cell. With H = 800, k = 1, y
    // = 100, h = 20 and size 10 it is 800 - 113 = 687, while the middle is at 690.
    const double yb = H - (0.5 * h * k + y * k + 0.3 * FontSize);
    QString underline;
    if (Underline) underline = PDFUnderlineRect(-1, s, x * k + dx, yb);
    if (n == 0) {
        // No font resource to name: the box is drawn, the text left out.
        CurrentX = x + w;
        CurrentY = y + h;
        return;
    }
    PDFAppendLine(PageContent, QStringLiteral("q ") + TextColor + QLatin1Char(' '));
    if (Underline) PDFAppendLine(PageContent, underline);
    LinkX = x;
    LinkY = y;
    PDFAppendLine(PageContent, QStringLiteral("BT"));
    PDFAppendLine(PageContent, QStringLiteral("/F") + QString::number(n) + QLatin1Char(' ') +
                                   QString::number(FontSize) + QStringLiteral(" Tf"));
    PDFAppendLine(PageContent, N2(x * k + dx) + QLatin1Char(' ') + N2(yb) + QStringLiteral(" Td"));
    PDFAppendLine(PageContent, QStringLiteral("(") + escaped + QStringLiteral(") Tj"));
    PDFAppendLine(PageContent, QStringLiteral("ET"));
    PDFAppendLine(PageContent, QStringLiteral("Q"));
    LinkText = s;
    // Makes PDFLink measure LinkText instead of drawing the text a second time. PDFLink clears
    // LinkObject itself, but it is not called for an empty url, so it is cleared again below.
    LinkObject = QStringLiteral("CELL");
    PDFObjectLink(url, QStringLiteral("CELL"), LinkX, LinkY);
    LinkObject.clear();
    // Set last, because drawing a link moves the current position through PDFTextOut.
    CurrentX = x + w;
    CurrentY = y + h;
}

} // namespace pdf
