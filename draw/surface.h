#pragma once
// The one interface through which every drawing reaches a device: a picture's
// backing store, the preview, the printer, or a transcript. Coordinates are
// twips from the top-left corner of the drawing area, y downwards; the run
// time's scales, current position and Step forms are worked out above it, in
// Graphics. What differs between devices is told by values (Metrics,
// Capabilities), never by asking which device it is.
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <cstdint>

class QColor;

namespace draw {

// A colour as the run time holds it: a Long with red in the low byte.
using Colour = int32_t;
QColor toQColor(Colour c);
Colour fromQColor(const QColor& c);

// How a device measures: device units per twip along x and y, and how wide a
// line of DrawWidth w is (w * penUnit device units, never below minPenWidth).
struct Metrics {
    double unitsPerTwipX = 1.0 / 15;
    double unitsPerTwipY = 1.0 / 15;
    double penUnit = 1.0;
    double minPenWidth = 1.0;
};

// What a device can do.
struct Capabilities {
    bool readsPixels = false;  // point() answers the colour under a point
    bool rasterOps = false;    // draw modes other than copy pen take effect
    bool keepsDrawing = false; // the drawing stays when the window is covered
    bool pages = false;        // newPage() and endDoc() mean something
};

// Run-time numberings: DrawStyle 0 solid .. 4 dash-dot-dot, 5 transparent,
// 6 inside solid; DrawMode 1 .. 16 (13 copy pen); FillStyle 0 solid,
// 1 transparent, 2 horizontal, 3 vertical, 4 upward diagonal, 5 downward
// diagonal, 6 cross, 7 diagonal cross.
struct Pen {
    Colour colour = 0;
    int width = 1;
    int style = 0;
    int mode = 13;
    bool operator==(const Pen&) const = default;
};
struct Brush {
    Colour colour = 0;
    int style = 1;
    bool operator==(const Brush&) const = default;
};
struct Font {
    QString name = QStringLiteral("Sans Serif");
    double size = 8.25; // points
    bool bold = false, italic = false, underline = false, strikethru = false;
    bool operator==(const Font&) const = default;
};

// Raster operations of PaintPicture.
constexpr int32_t ropSrcCopy = 0xCC0020;
constexpr int32_t ropSrcAnd = 0x8800C6;
constexpr int32_t ropSrcPaint = 0xEE0086;
constexpr int32_t ropSrcInvert = 0x660046;
constexpr int32_t ropNotSrcCopy = 0x330008;

class Surface {
  public:
    virtual ~Surface() = default;
    virtual Capabilities capabilities() const = 0;
    virtual Metrics metrics() const = 0;
    // The drawing area in twips.
    virtual QSizeF sizeTwips() const = 0;

    virtual void setPen(const Pen& pen) = 0;
    virtual void setBrush(const Brush& brush) = 0;
    virtual void setFont(const Font& font) = 0;

    // Fills the whole area with the colour.
    virtual void clear(Colour back) = 0;
    virtual void line(QPointF a, QPointF b) = 0;
    // A box: outline with the pen and the inside with the brush, or, with
    // filled, the whole box in the pen's colour.
    virtual void box(QRectF r, bool filled) = 0;
    // An ellipse (full) or an arc from start to end, radians counter-clockwise
    // from three o'clock as seen; pieStart/pieEnd draw the radius to that end.
    // A full ellipse, or an arc with both radii, is filled with the brush.
    virtual void ellipse(QPointF centre, double rx, double ry) = 0;
    virtual void arc(QPointF centre, double rx, double ry, double start, double end, bool pieStart,
                     bool pieEnd) = 0;
    virtual void polygon(const QVector<QPointF>& points) = 0;
    // Text in the pen's colour with its top-left corner at the point.
    virtual void text(QPointF topLeft, const QString& text) = 0;
    // A dot of the pen's width in the colour.
    virtual void pset(QPointF p, Colour c) = 0;
    // The colour at the point; -1 outside the area or when it cannot be read.
    virtual Colour point(QPointF p) = 0;
    // Paints src (in picture pixels) of the picture into dst; a negative
    // width or height of either rectangle mirrors the picture along it.
    virtual void picture(const QImage& image, QRectF dst, QRectF src, int32_t rop) = 0;
    // Width and height of the text in the current font, in twips.
    virtual QSizeF textSize(const QString& text) = 0;

    // Puts finished drawing where others can see it (ends a held painter).
    virtual void flush() {}
    virtual void newPage() {}
    virtual void endDoc() {}
};

} // namespace draw
