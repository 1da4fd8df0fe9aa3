#pragma once
// The run time's drawing statements on one drawable (a picture, a window, the
// preview, the printer): ScaleMode and the user scale, CurrentX/CurrentY,
// Line with Step and B/BF, Circle with aspect and arcs, PSet, Point, Print
// with print zones, Cls, PaintPicture and the pen, brush and font
// properties. Everything is worked out in twips and handed to a Surface.
#include "draw/surface.h"

#include <optional>

namespace draw {

enum class Figure { Line, Box, FilledBox };
enum class PrintEnd { NewLine, Stay, NextZone };

// The run time's scale modes.
enum ScaleMode : int {
    smUser = 0,
    smTwips = 1,
    smPoints = 2,
    smPixels = 3,
    smCharacters = 4,
    smInches = 5,
    smMillimeters = 6,
    smCentimeters = 7
};

// Invalid property value, raised for a zero scale size or an unknown mode.
constexpr int errInvalidProperty = 380;

class Graphics {
  public:
    explicit Graphics(Surface* surface = nullptr);
    // The surface is not owned; a Graphics without one draws nothing and
    // measures 0.
    void setSurface(Surface* surface);
    Surface* surface() const { return surface_; }

    // --- scale ----------------------------------------------------------
    int scaleMode() const { return mode_; }
    // 1 to 7 reset the origin to 0 and the size to the area in that unit;
    // 0 keeps the scale in force as a user scale. Others: error 380.
    void setScaleMode(int mode);
    double scaleLeft() const;
    double scaleTop() const;
    double scaleWidth() const;
    double scaleHeight() const;
    // Each makes the scale a user scale; a zero width or height: error 380.
    void setScaleLeft(double v);
    void setScaleTop(double v);
    void setScaleWidth(double v);
    void setScaleHeight(double v);
    // Scale (x1, y1)-(x2, y2); scaleDefault() is Scale without arguments.
    void scale(double x1, double y1, double x2, double y2);
    void scaleDefault();

    // Twips per scale unit (signed: negative for a reversed axis).
    double twipsPerUnitX() const;
    double twipsPerUnitY() const;
    QPointF toTwips(QPointF p) const;
    QPointF fromTwips(QPointF t) const;

    // --- properties ---------------------------------------------------------
    double currentX() const { return cx_; }
    double currentY() const { return cy_; }
    void setCurrentX(double v) { cx_ = v; }
    void setCurrentY(double v) { cy_ = v; }

    Colour foreColor() const { return pen_.colour; }
    void setForeColor(Colour c) { pen_.colour = c; }
    Colour backColor() const { return back_; }
    // Setting the background clears the drawing, as the run time does.
    void setBackColor(Colour c);
    Colour fillColor() const { return brush_.colour; }
    void setFillColor(Colour c) { brush_.colour = c; }
    int fillStyle() const { return brush_.style; }
    void setFillStyle(int s) { brush_.style = s; }
    int drawWidth() const { return pen_.width; }
    // Widths below 1 raise error 380.
    void setDrawWidth(int w);
    int drawStyle() const { return pen_.style; }
    void setDrawStyle(int s) { pen_.style = s; }
    int drawMode() const { return pen_.mode; }
    void setDrawMode(int m) { pen_.mode = m; }
    const Font& font() const { return font_; }
    void setFont(const Font& f) { font_ = f; }
    Font& fontRef() { return font_; }

    // --- statements -----------------------------------------------------------
    // Line [[Step] (x1, y1)]-[Step] (x2, y2)[, colour][, B[F]]: without a first
    // point the line starts at the current position. Ends at the second point.
    void line(std::optional<QPointF> from, bool stepFrom, QPointF to, bool stepTo,
              std::optional<Colour> colour = std::nullopt, Figure figure = Figure::Line);
    // Circle [Step] (x, y), radius[, colour, start, end, aspect]. The radius is
    // in horizontal units; an aspect above 1 makes it the vertical radius.
    // Negative angles draw the radius to that end. The position moves to the centre.
    void circle(QPointF centre, bool step, double radius, std::optional<Colour> colour = std::nullopt,
                std::optional<double> start = std::nullopt, std::optional<double> end = std::nullopt,
                std::optional<double> aspect = std::nullopt);
    void pset(QPointF p, bool step, std::optional<Colour> colour = std::nullopt);
    // Line (x1, y1)-(x2, y2), colour and PSet (x, y), colour: the same as the
    // calls above without Step, made for every point of a curve, so they
    // take plain numbers.
    void segment(double x1, double y1, double x2, double y2, Colour colour);
    void dot(double x, double y, Colour colour);
    Colour point(QPointF p);
    // Print text at the current position, then a new line, stay behind the
    // text, or move to the next print zone (14 average characters wide).
    void print(const QString& text, PrintEnd end);
    // Clears to the background and puts the position back to (0, 0).
    void cls();
    // PaintPicture: the destination size defaults to the picture's natural
    // size, the source to the whole picture; negative sizes mirror it.
    void paintPicture(const QImage& image, double x1, double y1, std::optional<double> w1 = {},
                      std::optional<double> h1 = {}, std::optional<double> x2 = {},
                      std::optional<double> y2 = {}, std::optional<double> w2 = {},
                      std::optional<double> h2 = {}, int32_t rop = ropSrcCopy);
    void polygon(const QVector<QPointF>& points);
    // Text extent in scale units (magnitudes).
    double textWidth(const QString& text);
    double textHeight(const QString& text);
    // Both, from one measure of the text, in twips.
    QSizeF textExtent(const QString& text);

  private:
    double unitTwipsX(int mode) const;
    double unitTwipsY(int mode) const;
    QSizeF area() const;
    // twipsPerUnitX and twipsPerUnitY with one look at the surface's size.
    QPointF twipsPerUnit() const;
    void materialise();
    void applyPen(std::optional<Colour> colour);
    void applyAll();
    QSizeF pictureTwips(const QImage& image) const;

    Surface* surface_ = nullptr;
    int mode_ = smTwips;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0; // the user scale (mode 0)
    double cx_ = 0, cy_ = 0;
    Pen pen_;
    Brush brush_;
    Font font_;
    Colour back_ = 0xFFFFFF;
    // The last factors and the area, mode and user scale they came from.
    mutable double kw_ = 0, kh_ = 0, kscalew_ = 0, kscaleh_ = 0;
    mutable int kmode_ = -1;
    mutable QPointF k_;
};

} // namespace draw
