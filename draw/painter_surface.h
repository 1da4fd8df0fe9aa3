#pragma once
// The QPainter surface behind the screen's pictures, the preview and the
// printer. One painter is kept open across calls, so that a long run of lines
// costs one begin; flush() ends it when others must see the picture.
#include "draw/surface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <functional>
#include <optional>
#include <vector>

class QPrinter;

namespace draw {

struct Run;

class PainterSurface : public Surface {
  public:
    PainterSurface(const Metrics& m, const Capabilities& c);
    ~PainterSurface() override;
    PainterSurface(const PainterSurface&) = delete;
    PainterSurface& operator=(const PainterSurface&) = delete;

    Capabilities capabilities() const override { return caps_; }
    Metrics metrics() const override { return metrics_; }

    void setPen(const Pen& pen) override;
    void setBrush(const Brush& brush) override;
    void setFont(const Font& font) override;

    void line(QPointF a, QPointF b) override;
    void box(QRectF r, bool filled) override;
    void ellipse(QPointF centre, double rx, double ry) override;
    void arc(QPointF centre, double rx, double ry, double start, double end, bool pieStart,
             bool pieEnd) override;
    void polygon(const QVector<QPointF>& points) override;
    void text(QPointF topLeft, const QString& text) override;
    // Sees every text as it is drawn, with its top left in device pixels, so
    // that a test can read what a window shows.
    using TextWatch = std::function<void(const PainterSurface&, QPointF, const QString&)>;
    static TextWatch& textWatch();
    void pset(QPointF p, Colour c) override;
    // What drawrun draws, with the plain case of a curve in one loop.
    void trace(const Run& run, Colour c);
    void picture(const QImage& image, QRectF dst, QRectF src, int32_t rop) override;
    QSizeF textSize(const QString& text) override;
    // Draws the thin solid lines held back for one drawLines call; whoever
    // reads or changes the device's pixels from outside calls it first.
    void drawPending();
    // The device may have been replaced or resized: the next call looks at
    // target() again before it paints.
    void targetMayChange() const { steady_ = false; }

  protected:
    // The device to paint on, or null when it is gone (nothing is drawn then).
    virtual QPaintDevice* target() = 0;
    // The painter, begun on target() with the current state; null when there
    // is no device or it cannot be painted on.
    // With `steady`, a painter begun on a device that has not changed since
    // is taken as it is (the line and point calls, made by the million).
    QPainter* painter(bool keepPending = false, bool steady = false);
    void endPainter();
    bool painting() const { return painter_.isActive(); }
    double dx(double twips) const { return twips * metrics_.unitsPerTwipX; }
    double dy(double twips) const { return twips * metrics_.unitsPerTwipY; }
    QPointF dev(QPointF t) const { return {dx(t.x()), dy(t.y())}; }
    QFont qfont(QPaintDevice* device) const;
    const Metrics& units() const { return metrics_; }
    // Set by a surface whose owner calls targetMayChange() before its device
    // can change: while nothing has, a call skips the look at target().
    bool announcesChanges_ = false;
    // The 32-bit pixels of the device, when a surface can hand them out: a
    // one-pixel point of the pen is then written there directly, the pixel
    // QPainter::drawPoints would set.
    void setDirectPixels(uchar* bits, int stride, QSize size) {
        direct_ = bits, stride_ = stride, directSize_ = size;
    }

  private:
    void applyState();
    bool nop() const { return pen_.mode == 11; }

    Metrics metrics_;
    Capabilities caps_;
    Pen pen_;
    Brush brush_;
    Font font_;
    // The metrics of the last font measured with, on the device and at the
    // resolution it was measured at: a font built for every measure costs
    // more than the measure.
    struct Measure {
        Font font;
        const QPaintDevice* device = nullptr;
        int dpix = 0, dpiy = 0;
        std::optional<QFontMetricsF> metrics;
        // Widths already shaped with these metrics: a console measures the
        // same lines again as it fits and draws them.
        QHash<QString, qreal> widths;
    };
    Measure measure_;
    QPainter painter_;
    bool dirty_ = true;
    bool batchable_ = false;    // the pen draws each line on its own, so lines may wait
    bool thinPoints_ = false;   // points in the pen's colour are one pixel, as the pen draws
    Colour penColour_ = 0;      // the colour the painter's pen has, as 0xBBGGRR
    QRgb penPixel_ = 0;         // and as an opaque pixel
    bool directPoints_ = false; // thin points under copy pen may go straight to the pixels
    uchar* direct_ = nullptr;
    int stride_ = 0;
    QSize directSize_;
    mutable bool steady_ = false; // begun on the device target() gives, which has not changed since
    std::vector<QLineF> pending_; // in device units, in drawing order
    // The lines of the batch so far: those held back for one drawLines
    // call and those whose pixels were set here as that call would set them.
    size_t queued_ = 0;
    // Which way the batch's last line that set pixels went along its
    // longer axis, which the raster engine keeps within one drawLines call.
    enum class Heading : uint8_t { none, right, left, down, up };
    Heading heading_ = Heading::none;
    // Sets the pixels drawLines sets for a thin line whose ends, in 64ths
    // of a device pixel, lie at most a pixel off the store, in its place
    // in the batch.
    void thinLine(int x1, int y1, int x2, int y2);
    // A thin line from a to b (device pixels) in its place in the batch:
    // under copy pen on a store of 32-bit pixels its pixels are set at
    // once, else it is held back. startDrawn: the pixel of a is set already.
    void queueLine(QPointF a, QPointF b, bool startDrawn);
    // Points in the pen's own colour wait with the lines: one colour under
    // one drawing mode gives the same pixels in any order.
    std::vector<QPointF> pendingPoints_;
    // Direct points written since the last drawPending: a batch ends at
    // 4096 of them, as it ends at 4096 lines.
    size_t pixels_ = 0;
    void writePixel(int x, int y);
    // The pixel drawPoints sets for a point in the pen's colour under copy
    // pen: written at once, or by drawPoints for a point far off the store.
    void dot(QPointF d);
};

// What an image surface paints on: the backing store of a picture or window.
class ImageHost {
  public:
    virtual ~ImageHost() = default;
    // The backing store (it may be larger than the client area), or null when
    // the control is gone.
    virtual QImage* image() = 0;
    // The client area in pixels, the portion of the image that counts.
    virtual QSize clientSize() const = 0;
    // True when the owner calls the surface's targetMayChange() before the
    // store can be replaced, resized or let go.
    virtual bool announcesChanges() const { return false; }
    // The texts drawn on the store since it was last cleared, each with the
    // box its ink takes in pixels, for whoever reads back what the control shows.
    virtual void textDrawn(const QString&, const QRectF&) {}
    virtual void cleared() {}
    // A clear of a store nothing has been drawn on: the control takes back
    // as its background colour instead of having its store made and filled
    // with it. True when it did; false when there is a drawing to clear.
    virtual bool clearUntouched(Colour) { return false; }
};

// A surface on a picture's or window's backing store.
class ImageSurface : public PainterSurface {
  public:
    explicit ImageSurface(ImageHost* host, const Metrics& m = Metrics());
    ~ImageSurface() override;
    QSizeF sizeTwips() const override;
    void clear(Colour back) override;
    void text(QPointF topLeft, const QString& text) override;
    Colour point(QPointF p) override;
    void flush() override { endPainter(); }

  protected:
    QPaintDevice* target() override;

  private:
    ImageHost* host_;
    mutable QSize client_;       // the client size sizeTwips last saw
    mutable QSizeF clientTwips_; // and its size in twips
    // The painter works on wrap_, a view of the host's pixels; keep_ holds a
    // reference to them, so that a store replaced or destroyed by its control
    // stays alive until the painter has let go of it.
    QImage wrap_, keep_;
    const uchar* bits_ = nullptr;
};

// A surface on a printer (or a PDF file): the drawing area is the printable
// area of the page. The first drawing call starts the document.
class PrinterSurface : public PainterSurface {
  public:
    PrinterSurface(QPrinter* printer, const Metrics& m);
    ~PrinterSurface() override;
    QSizeF sizeTwips() const override;
    void clear(Colour back) override;
    Colour point(QPointF) override { return -1; }
    void newPage() override;
    // Ends the document; later calls draw nothing.
    void endDoc() override;

  protected:
    QPaintDevice* target() override;

  private:
    QPrinter* printer_;
    bool ended_ = false;
    // A new page asked for and not yet begun: it begins with the next drawing,
    // so a document ended right after a new page has no blank page at its end.
    bool pageAsked_ = false;
};

// The screen's metrics for the given twips per pixel, and the printer's from
// its resolution (lines no thinner than 1/150 inch).
Metrics screenMetrics(int twipsPerPixelX = 15, int twipsPerPixelY = 15);
Metrics printerMetrics(const QPrinter& printer);
Capabilities screenCapabilities();
Capabilities printerCapabilities();

} // namespace draw
