#pragma once
// The persistent drawing of a window or picture control: a QImage the size of
// the client area that drawing surfaces paint into and the paint event shows.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <functional>

class QPainter;

namespace forms {

// A user scale set on a window or picture (ScaleLeft/Top/Width/Height). While
// `custom` is false the scale is the client area in twips (scale mode 1).
struct CanvasScale {
    bool custom = false;
    int mode = 1; // the run time's scale modes: 0 user, 1 twips, 3 pixels, ...
    double left = 0, top = 0, width = 0, height = 0;
};

class Canvas {
  public:
    virtual ~Canvas() = default;

    // The backing store, Format_RGB32, at least the client size in pixels.
    // Draw into it, then call refresh() so the widget shows the change.
    QImage& image();
    const QImage& image() const { return const_cast<Canvas*>(this)->image(); }
    // The drawing surface's own access: without the call below. The widget
    // is repainted from it at the next turn of the event loop, as a picture
    // drawn with AutoRedraw on shows its drawing once the program yields.
    QImage& store();
    // Called before the image is read or changed through image(), cls() or a
    // new size, so that drawing a surface holds back reaches it first.
    void setBeforeAccess(std::function<void()> f) { beforeAccess_ = std::move(f); }

    // AutoRedraw: with it on, the image is the whole of the picture and no
    // Paint handler runs; with it off, the image is shown and then the Paint
    // handler runs, as it would for a control that draws itself.
    bool autoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool on) { autoRedraw_ = on; }

    // Background colour; setting it clears the drawing, as the run time does.
    QColor backColor() const { return back_; }
    void setBackColor(const QColor& c);
    // Clears the drawing to the background colour (Cls).
    void cls();
    // True until something is drawn: there is no image yet, and the control
    // shows its background colour.
    bool untouched() const { return image_.isNull(); }

    // The user scale; the drawing layer keeps it, the layout reads it.
    CanvasScale& scale() { return scale_; }
    const CanvasScale& scale() const { return scale_; }

    // The texts drawn on the picture since it was last cleared, oldest first,
    // so that what a window shows can be read back as text, and where each
    // one's ink lies in pixels (an empty box when not known).
    const QStringList& drawnTexts() const { return texts_; }
    const QList<QRect>& drawnPlaces() const { return places_; }
    void noteText(const QString& t, const QRect& at = QRect());
    void noteCleared() {
        texts_.clear();
        places_.clear();
    }

    // Client area in pixels.
    virtual QSize clientSize() const = 0;
    // Repaints the widget from the image.
    virtual void refresh() = 0;

  protected:
    // Called when the client area changes: grows the image, keeping what is drawn.
    void fitImage();
    // The same on a new size: a canvas nothing has drawn on yet has no image
    // to grow, and gets one of the right size when it is first drawn on.
    void growImage();
    // Paints the drawing at the widget's origin; a canvas never drawn on
    // shows its background colour.
    void showImage(QPainter& p, const QRect& area);
    // While the widget paints itself, drawing into the store asks for no
    // further repaint (the Paint handler would run again and again).
    struct Painting {
        explicit Painting(Canvas& c) : c_(c), was_(c.painting_) { c.painting_ = true; }
        ~Painting() { c_.painting_ = was_; }
        Canvas& c_;
        bool was_;
    };

  private:
    QImage image_;
    std::function<void()> beforeAccess_;
    QColor back_ = QColor(Qt::white);
    bool autoRedraw_ = false;
    bool painting_ = false;
    CanvasScale scale_;
    QStringList texts_;
    QList<QRect> places_;
};

} // namespace forms
