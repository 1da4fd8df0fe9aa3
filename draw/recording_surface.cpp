/*
 * Turns each drawing call into text appended to one shared list, which transcript() joins. The
 * setters for pen, brush and font remember the last value and stay silent when it comes again, so
 * a shape's line has to be read together with the state lines before it. Shapes repeat only the
 * pen's width. The remembered font also drives textSize(), so the font must be set before text is
 * measured.
 */
#include "draw/recording_surface.h"

#include <cmath>

namespace draw {

// Red sits in the low byte, so 0x0000FF gives #ff0000. Bits above the lower 24 are masked off, and
// -1 therefore reads #ffffff.
QString colourText(Colour c) {
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

RecordingSurface::RecordingSurface(QSizeF sizeTwips, const Metrics& m) : size_(sizeTwips), metrics_(m) {}

QString RecordingSurface::transcript() const {
    QString out;
    for (const QString& l : lines_) out += l + QLatin1Char('\n');
    return out;
}

QString RecordingSurface::num(double v) {
    double r = std::round(v * 100.0) / 100.0;
    // Negative zero compares equal to 0, so the assignment drops its sign: -0.004 rounds to -0 and
    // is written as 0.
    if (r == 0) r = 0; // no "-0"
    // The trailing zeros and a bare point go (a pattern built per number
    // cost more than the drawing recorded).
    QString t = QString::number(r, 'f', 2);
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char('0')) --n;
    // With two decimals asked for, a finite number has a point that stops the loop above: 100.00
    // becomes 100, not 1, and 2.50 becomes 2.5.
    if (n > 0 && t.at(n - 1) == QLatin1Char('.')) --n;
    t.truncate(n);
    return t;
}

void RecordingSurface::setPen(const Pen& pen) {
    // The flag makes the first call write its line even if the pen equals the default one. reset()
    // empties the lines but keeps flag and pen, so an unchanged pen is not written again after it.
    if (penSeen_ && pen == pen_) return;
    pen_ = pen;
    penSeen_ = true;
    lines_ << QStringLiteral("pen %1 width=%2 style=%3 mode=%4")
                  .arg(colourText(pen.colour))
                  .arg(pen.width)
                  .arg(pen.style)
                  .arg(pen.mode);
}

void RecordingSurface::setBrush(const Brush& brush) {
    if (brushSeen_ && brush == brush_) return;
    brush_ = brush;
    brushSeen_ = true;
    lines_ << QStringLiteral("brush %1 style=%2").arg(colourText(brush.colour)).arg(brush.style);
}

void RecordingSurface::setFont(const Font& font) {
    if (fontSeen_ && font == font_) return;
    font_ = font;
    fontSeen_ = true;
    QString flags;
    if (font.bold) flags += QStringLiteral(" bold");
    if (font.italic) flags += QStringLiteral(" italic");
    if (font.underline) flags += QStringLiteral(" underline");
    if (font.strikethru) flags += QStringLiteral(" strikethru");
    // The three-argument arg() replaces all markers in one pass, so a font name containing %2
    // stays as it is.
    lines_ << QStringLiteral("font \"%1\" %2%3").arg(font.name, num(font.size), flags);
}

void RecordingSurface::clear(Colour back) {
    lines_ << QStringLiteral("clear ") + colourText(back);
}

void RecordingSurface::line(QPointF a, QPointF b) {
    // + binds tighter than <<, so the parts become one string and add one entry.
    lines_ << QStringLiteral("line ") + pt(a) + QLatin1Char(' ') + pt(b) + penTag();
}

void RecordingSurface::box(QRectF r, bool filled) {
    lines_ << QStringLiteral("box ") + pt(r.topLeft()) + QLatin1Char(' ') + pt(r.bottomRight()) + penTag() +
                  (filled ? QStringLiteral(" filled") : QString());
}

void RecordingSurface::ellipse(QPointF c, double rx, double ry) {
    lines_ << QStringLiteral("ellipse ") + pt(c) + QStringLiteral(" r=") + num(rx) + QLatin1Char(',') +
                  num(ry) + penTag();
}

// Angles go through num() too, so pi is written as 3.14.
void RecordingSurface::arc(QPointF c, double rx, double ry, double start, double end, bool pieStart,
                           bool pieEnd) {
    QString pie;
    if (pieStart) pie += QStringLiteral(" pie-start");
    if (pieEnd) pie += QStringLiteral(" pie-end");
    lines_ << QStringLiteral("arc ") + pt(c) + QStringLiteral(" r=") + num(rx) + QLatin1Char(',') + num(ry) +
                  QStringLiteral(" from=") + num(start) + QStringLiteral(" to=") + num(end) + pie + penTag();
}

void RecordingSurface::polygon(const QVector<QPointF>& points) {
    QString s = QStringLiteral("polygon");
    for (const QPointF& p : points) s += QLatin1Char(' ') + pt(p);
    lines_ << s + penTag();
}

void RecordingSurface::text(QPointF topLeft, const QString& text) {
    lines_ << QStringLiteral("text ") + pt(topLeft) + QStringLiteral(" \"") + text + QLatin1Char('"');
}

void RecordingSurface::pset(QPointF p, Colour c) {
    lines_ << QStringLiteral("pset ") + pt(p) + QLatin1Char(' ') + colourText(c) + penTag();
}

Colour RecordingSurface::point(QPointF p) {
    lines_ << QStringLiteral("point ") + pt(p);
    // Nothing is painted that could be read back, so every read gives -1.
    return -1;
}

void RecordingSurface::picture(const QImage& image, QRectF dst, QRectF src, int32_t rop) {
    lines_ << QStringLiteral("picture %1x%2 to ").arg(image.width()).arg(image.height()) + pt(dst.topLeft()) +
                  QLatin1Char(' ') + num(dst.width()) + QLatin1Char('x') + num(dst.height()) +
                  QStringLiteral(" from ") + pt(src.topLeft()) + QLatin1Char(' ') + num(src.width()) +
                  QLatin1Char('x') + num(src.height()) + QStringLiteral(" rop=") + QString::number(rop, 16);
}

QSizeF RecordingSurface::textSize(const QString& text) {
    // At size 12 an em is 240 twips, so three characters measure 360 by 288. Empty text has no
    // width but keeps the line height.
    double em = font_.size * 20.0; // twips
    return {text.size() * em * 0.5, em * 1.2};
}

void RecordingSurface::newPage() {
    lines_ << QStringLiteral("newpage");
}
void RecordingSurface::endDoc() {
    lines_ << QStringLiteral("enddoc");
}

} // namespace draw
