#include "draw/painter_surface.h"

#include "draw/trace.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <cmath>

namespace draw {

namespace {

Qt::PenStyle penStyle(int style) {
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle brushStyle(int style) {
    switch (style) {
    case 0: return Qt::SolidPattern;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::BDiagPattern; // upward: lower left to upper right
    case 5: return Qt::FDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

QPainter::CompositionMode drawModeOp(int mode) {
    switch (mode) {
    case 2: return QPainter::RasterOp_NotSourceAndNotDestination;
    case 3: return QPainter::RasterOp_NotSourceAndDestination;
    case 4: return QPainter::RasterOp_NotSource;
    case 5: return QPainter::RasterOp_SourceAndNotDestination;
    case 6: return QPainter::RasterOp_NotDestination;
    case 7: return QPainter::RasterOp_SourceXorDestination;
    case 8: return QPainter::RasterOp_NotSourceOrNotDestination;
    case 9: return QPainter::RasterOp_SourceAndDestination;
    case 10: return QPainter::RasterOp_NotSourceXorDestination;
    case 12: return QPainter::RasterOp_NotSourceOrDestination;
    case 14: return QPainter::RasterOp_SourceOrNotDestination;
    case 15: return QPainter::RasterOp_SourceOrDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

QPainter::CompositionMode ropOp(int32_t rop) {
    switch (rop) {
    case ropSrcAnd: return QPainter::RasterOp_SourceAndDestination;
    case ropSrcPaint: return QPainter::RasterOp_SourceOrDestination;
    case ropSrcInvert: return QPainter::RasterOp_SourceXorDestination;
    case ropNotSrcCopy: return QPainter::RasterOp_NotSource;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

} // namespace

PainterSurface::PainterSurface(const Metrics& m, const Capabilities& c) : metrics_(m), caps_(c) {}

PainterSurface::~PainterSurface() {
    if (painter_.isActive()) painter_.end();
}

void PainterSurface::setPen(const Pen& pen) {
    if (pen == pen_) return;
    pen_ = pen;
    dirty_ = true;
}

void PainterSurface::setBrush(const Brush& brush) {
    if (brush == brush_) return;
    brush_ = brush;
    dirty_ = true;
}

void PainterSurface::setFont(const Font& font) {
    if (font == font_) return;
    font_ = font;
    dirty_ = true;
}

QFont PainterSurface::qfont(QPaintDevice* device) const {
    QFont f(font_.name);
    f.setPointSizeF(font_.size > 0 ? font_.size : 8.25);
    f.setBold(font_.bold);
    f.setItalic(font_.italic);
    f.setUnderline(font_.underline);
    f.setStrikeOut(font_.strikethru);
    return QFont(f, device);
}

QPainter* PainterSurface::painter(bool keepPending, bool steady) {
    if (steady && steady_ && !dirty_) {
        if (!keepPending) drawPending();
        return &painter_;
    }
    QPaintDevice* dev = target();
    if (!dev) {
        endPainter();
        return nullptr;
    }
    if (painter_.isActive() && painter_.device() != dev) endPainter();
    if (!painter_.isActive()) {
        if (!painter_.begin(dev)) return nullptr;
        painter_.setRenderHint(QPainter::Antialiasing, false);
        dirty_ = true;
    }
    if (dirty_) {
        drawPending();
        applyState();
    }
    if (!keepPending) drawPending();
    steady_ = announcesChanges_;
    return &painter_;
}

void PainterSurface::writePixel(int x, int y) {
    if (x >= 0 && y >= 0 && x < directSize_.width() && y < directSize_.height()) {
        pendingPixels_.push_back(qsizetype(y) * stride_ + qsizetype(x) * 4);
        if (pendingPixels_.size() >= 4096) drawPending();
    }
}

void PainterSurface::drawPending() {
    if (!pending_.empty()) {
        if (painter_.isActive()) painter_.drawLines(pending_.data(), static_cast<int>(pending_.size()));
        pending_.clear();
    }
    if (!pendingPixels_.empty()) {
        if (direct_)
            for (const qsizetype at : pendingPixels_) *reinterpret_cast<QRgb*>(direct_ + at) = penPixel_;
        pendingPixels_.clear();
    }
    if (!pendingPoints_.empty()) {
        if (painter_.isActive())
            painter_.drawPoints(pendingPoints_.data(), static_cast<int>(pendingPoints_.size()));
        pendingPoints_.clear();
    }
}

void PainterSurface::endPainter() {
    steady_ = false;
    drawPending();
    if (painter_.isActive()) painter_.end();
}

void PainterSurface::applyState() {
    Colour c = pen_.mode == 1 ? 0 : pen_.mode == 16 ? 0xFFFFFF : pen_.colour;
    double w = std::max(pen_.width * metrics_.penUnit, metrics_.minPenWidth);
    // Dashes only show on lines one pixel wide, as on the screen of old.
    QPen pen(toQColor(c), w, pen_.width > 1 && pen_.style != 5 ? Qt::SolidLine : penStyle(pen_.style),
             pen_.width > 1 ? Qt::RoundCap : Qt::FlatCap, Qt::RoundJoin);
    painter_.setPen(pen);
    // A thin solid pen draws every line by itself, so one drawLines call of
    // many gives the same pixels as many calls.
    batchable_ = pen.style() == Qt::SolidLine && w <= 1.0;
    thinPoints_ = batchable_ && w == 1.0;
    penColour_ = c & 0xFFFFFF;
    penPixel_ = toQColor(c).rgba();
    directPoints_ = thinPoints_ && pen_.mode == 13;
    painter_.setBrush(QBrush(toQColor(brush_.colour), brushStyle(brush_.style)));
    painter_.setFont(qfont(painter_.device()));
    painter_.setCompositionMode(caps_.rasterOps ? drawModeOp(pen_.mode)
                                                : QPainter::CompositionMode_SourceOver);
    dirty_ = false;
}

void PainterSurface::line(QPointF a, QPointF b) {
    if (nop()) return;
    // The steady case without a call: these come by the million.
    QPainter* p = steady_ && !dirty_ ? &painter_ : painter(true, true);
    if (!p) return;
    if (!batchable_) {
        drawPending();
        p->drawLine(dev(a), dev(b));
        return;
    }
    const double ux = metrics_.unitsPerTwipX, uy = metrics_.unitsPerTwipY;
    pending_.emplace_back(a.x() * ux, a.y() * uy, b.x() * ux, b.y() * uy);
    if (pending_.size() >= 4096) drawPending();
}

void PainterSurface::box(QRectF r, bool filled) {
    if (nop()) return;
    QPainter* p = painter();
    if (!p) return;
    QRectF d(dev(r.topLeft()), dev(r.bottomRight()));
    if (filled) {
        QBrush keep = p->brush();
        p->setBrush(p->pen().color());
        p->drawRect(d);
        p->setBrush(keep);
    } else {
        p->drawRect(d);
    }
}

void PainterSurface::ellipse(QPointF centre, double rx, double ry) {
    if (nop()) return;
    if (QPainter* p = painter()) p->drawEllipse(dev(centre), dx(rx), dy(ry));
}

void PainterSurface::arc(QPointF centre, double rx, double ry, double start, double end, bool pieStart,
                         bool pieEnd) {
    if (nop()) return;
    QPainter* p = painter();
    if (!p) return;
    QPointF c = dev(centre);
    double ax = dx(rx), ay = dy(ry);
    QRectF rect(c.x() - ax, c.y() - ay, 2 * ax, 2 * ay);
    double span = end - start;
    if (span <= 0) span += 2 * M_PI;
    int a16 = int(std::lround(start * 180.0 / M_PI * 16)), s16 = int(std::lround(span * 180.0 / M_PI * 16));
    if (pieStart && pieEnd) {
        p->drawPie(rect, a16, s16);
        return;
    }
    p->drawArc(rect, a16, s16);
    auto rim = [&](double a) { return QPointF(c.x() + ax * std::cos(a), c.y() - ay * std::sin(a)); };
    if (pieStart) p->drawLine(c, rim(start));
    if (pieEnd) p->drawLine(c, rim(end));
}

void PainterSurface::polygon(const QVector<QPointF>& points) {
    if (nop()) return;
    QPainter* p = painter();
    if (!p) return;
    QPolygonF poly;
    poly.reserve(points.size());
    for (const QPointF& t : points) poly << dev(t);
    p->drawPolygon(poly, Qt::OddEvenFill);
}

void PainterSurface::text(QPointF topLeft, const QString& text) {
    QPainter* p = painter();
    if (!p) return;
    QPen keep = p->pen();
    if (keep.style() == Qt::NoPen) p->setPen(QPen(toQColor(pen_.colour)));
    QFontMetricsF fm(p->font(), p->device());
    QPointF d = dev(topLeft);
    p->drawText(QPointF(d.x(), d.y() + fm.ascent()), text);
    if (keep.style() == Qt::NoPen) p->setPen(keep);
    if (textWatch()) textWatch()(*this, d, text);
}

PainterSurface::TextWatch& PainterSurface::textWatch() {
    static TextWatch w;
    return w;
}

void PainterSurface::pset(QPointF p0, Colour c) {
    if (nop()) return;
    // The steady case without a call: these come by the million.
    QPainter* p = steady_ && !dirty_ ? &painter_ : painter(true, true);
    if (!p) return;
    // A point in the colour of a thin pen one pixel wide waits with the lines
    // or, under copy pen, is written at once: the colour is the same and
    // opaque, so the order does not change the pixels.
    if (thinPoints_ && (c & 0xFFFFFF) == penColour_) {
        const double px = p0.x() * metrics_.unitsPerTwipX, py = p0.y() * metrics_.unitsPerTwipY;
        if (directPoints_ && direct_ && std::fabs(px) < 1e9 && std::fabs(py) < 1e9) {
            // The pixel drawPoints sets: each coordinate rounded half away
            // from zero.
            writePixel(qRound(px), qRound(py));
            return;
        }
        pendingPoints_.emplace_back(px, py);
        if (pendingPoints_.size() >= 4096) drawPending();
        return;
    }
    const QPointF d = dev(p0);
    double w = std::max(pen_.width * metrics_.penUnit, metrics_.minPenWidth);
    drawPending();
    if (w <= 1.0) {
        QPen keep = p->pen();
        p->setPen(QPen(toQColor(c), 1));
        p->drawPoint(d);
        p->setPen(keep);
        return;
    }
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(toQColor(c));
    p->drawEllipse(d, w / 2, w / 2);
    p->restore();
}

void PainterSurface::trace(const Run& run, Colour c) {
    if (nop() || run.from >= run.to) return;
    // The steady case without a call: these come by the million.
    QPainter* p = steady_ && !dirty_ ? &painter_ : painter(true, true);
    if (!p) return;
    // The plain case of a curve, thin points and lines in the pen's own
    // colour under copy pen, goes in one loop: each point's pixel as pset
    // writes it, each line held back as line holds it.
    if (!(directPoints_ && direct_ && (c & 0xFFFFFF) == penColour_)) {
        drawrun(*this, run, c);
        return;
    }
    // Everything the loop reads in locals: the pixel stores could otherwise
    // alias it. The device coordinates are twips() scaled as pset scales them.
    const double ux = metrics_.unitsPerTwipX, uy = metrics_.unitsPerTwipY;
    const double left = run.left, top = run.top, kx = run.kx, ky = run.ky;
    const std::array<float, 2>* const pts = run.points;
    const auto device = [&](size_t i) -> QPointF {
        return {(pts[i][0] - left) * kx * ux, (pts[i][1] - top) * ky * uy};
    };
    // A point far off the device goes to drawPoints, as pset sends it.
    const auto far = [&](QPointF d) {
        pendingPoints_.emplace_back(d);
        if (pendingPoints_.size() >= 4096) drawPending();
    };
    settleVectorUnit();
    if (!run.join) {
        // Dots alone: each pixel written as it comes. Held back pixels and
        // lines are of the same opaque colour, so the order changes nothing.
        uchar* const bits = direct_;
        const qsizetype stride = stride_;
        const int w = directSize_.width(), h = directSize_.height();
        const QRgb pixel = penPixel_;
        for (size_t i = run.from; i < run.to; ++i) {
            const QPointF d = device(i);
            if (std::fabs(d.x()) < 1e9 && std::fabs(d.y()) < 1e9) {
                const int x = qRound(d.x()), y = qRound(d.y());
                if (x >= 0 && y >= 0 && x < w && y < h)
                    *reinterpret_cast<QRgb*>(bits + qsizetype(y) * stride + qsizetype(x) * 4) = pixel;
            } else {
                far(d);
            }
        }
        return;
    }
    QPointF a = run.from > 0 ? device(run.from - 1) : QPointF();
    for (size_t i = run.from; i < run.to; ++i) {
        const QPointF b = device(i);
        if (std::fabs(b.x()) < 1e9 && std::fabs(b.y()) < 1e9)
            writePixel(qRound(b.x()), qRound(b.y()));
        else
            far(b);
        if (i > 0) {
            pending_.emplace_back(a, b);
            if (pending_.size() >= 4096) drawPending();
        }
        a = b;
    }
}

void PainterSurface::picture(const QImage& image, QRectF dst, QRectF src, int32_t rop) {
    QPainter* p = painter();
    if (!p) return;
    bool mirrorX = (dst.width() < 0) != (src.width() < 0);
    bool mirrorY = (dst.height() < 0) != (src.height() < 0);
    QRect s = src.normalized().toRect().intersected(image.rect());
    if (s.isEmpty()) return;
    QImage cut = image.copy(s);
    if (mirrorX || mirrorY) cut = cut.mirrored(mirrorX, mirrorY);
    QRectF d = QRectF(dev(dst.topLeft()), dev(dst.bottomRight())).normalized();
    p->save();
    p->setCompositionMode(caps_.rasterOps ? ropOp(rop) : QPainter::CompositionMode_SourceOver);
    p->drawImage(d, cut);
    p->restore();
}

QSizeF PainterSurface::textSize(const QString& text) {
    QPaintDevice* device = target();
    if (!device) return {};
    QFontMetricsF fm(qfont(device), device);
    return {fm.horizontalAdvance(text) / metrics_.unitsPerTwipX, fm.height() / metrics_.unitsPerTwipY};
}

// --- image ----------------------------------------------------------------

ImageSurface::ImageSurface(ImageHost* host, const Metrics& m)
    : PainterSurface(m, screenCapabilities()), host_(host) {
    announcesChanges_ = host->announcesChanges();
}

ImageSurface::~ImageSurface() {
    endPainter();
}

QPaintDevice* ImageSurface::target() {
    QImage* img = host_->image();
    if (!img || img->isNull()) {
        endPainter();
        wrap_ = QImage();
        keep_ = QImage();
        bits_ = nullptr;
        setDirectPixels(nullptr, 0, {});
        return nullptr;
    }
    if (img->constBits() != bits_ || img->size() != wrap_.size()) {
        // The store was replaced, copied or resized: paint on the new one.
        endPainter();
        keep_ = QImage(); // let go first, so that bits() does not copy
        uchar* bits = img->bits();
        bits_ = bits;
        wrap_ = QImage(bits, img->width(), img->height(), img->bytesPerLine(), img->format());
        keep_ = *img;
        const QImage::Format f = img->format();
        const bool rgb32 = f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
                           f == QImage::Format_ARGB32_Premultiplied;
        setDirectPixels(rgb32 ? bits : nullptr, int(img->bytesPerLine()), img->size());
    }
    return &wrap_;
}

QSizeF ImageSurface::sizeTwips() const {
    const QSize s = host_->clientSize();
    if (s != client_) {
        // A control resized while hidden grows its store on the next look.
        targetMayChange();
        const Metrics& m = units();
        client_ = s;
        clientTwips_ = {s.width() / m.unitsPerTwipX, s.height() / m.unitsPerTwipY};
    }
    return clientTwips_;
}

void ImageSurface::clear(Colour back) {
    // A control not yet drawn on gets its store when something is drawn.
    if (!painting() && host_->clearUntouched(back)) {
        drawPending();
        host_->cleared();
        return;
    }
    QPainter* p = painter();
    if (!p) return;
    host_->cleared();
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->fillRect(wrap_.rect(), toQColor(back));
    p->restore();
}

void ImageSurface::text(QPointF topLeft, const QString& text) {
    PainterSurface::text(topLeft, text);
    // The box of the characters themselves: blanks at either end leave no ink.
    QRectF at;
    if (QPaintDevice* device = target()) {
        const QFontMetricsF fm(qfont(device), device);
        const QString ink = text.trimmed();
        const qsizetype lead = ink.isEmpty() ? 0 : text.indexOf(ink);
        const QPointF d = dev(topLeft);
        at = QRectF(d.x() + fm.horizontalAdvance(text.left(lead)), d.y(), fm.horizontalAdvance(ink),
                    fm.height());
    }
    host_->textDrawn(text, at);
}

Colour ImageSurface::point(QPointF t) {
    if (!target()) return -1;
    drawPending();
    QPointF d = dev(t);
    int x = int(std::floor(d.x())), y = int(std::floor(d.y()));
    QSize client = host_->clientSize();
    if (x < 0 || y < 0 || x >= client.width() || y >= client.height() || !wrap_.valid(x, y)) return -1;
    return fromQColor(QColor(wrap_.pixel(x, y)));
}

// --- printer --------------------------------------------------------------

PrinterSurface::PrinterSurface(QPrinter* printer, const Metrics& m)
    : PainterSurface(m, printerCapabilities()), printer_(printer) {}

PrinterSurface::~PrinterSurface() {
    endDoc();
}

QPaintDevice* PrinterSurface::target() {
    if (ended_) return nullptr;
    if (pageAsked_) {
        pageAsked_ = false;
        printer_->newPage();
    }
    return printer_;
}

QSizeF PrinterSurface::sizeTwips() const {
    QRect r = printer_->pageLayout().paintRectPixels(printer_->resolution());
    Metrics m = metrics();
    return {r.width() / m.unitsPerTwipX, r.height() / m.unitsPerTwipY};
}

void PrinterSurface::clear(Colour back) {
    QPainter* p = painter();
    if (!p) return;
    QSizeF s = sizeTwips();
    p->fillRect(QRectF(0, 0, dx(s.width()), dy(s.height())), toQColor(back));
}

void PrinterSurface::newPage() {
    if (!painter()) return;
    drawPending(); // what was drawn belongs to the page that ends
    pageAsked_ = true;
}

void PrinterSurface::endDoc() {
    pageAsked_ = false;
    endPainter();
    ended_ = true;
}

// --- metrics ----------------------------------------------------------------

Metrics screenMetrics(int twipsPerPixelX, int twipsPerPixelY) {
    Metrics m;
    m.unitsPerTwipX = 1.0 / std::max(1, twipsPerPixelX);
    m.unitsPerTwipY = 1.0 / std::max(1, twipsPerPixelY);
    m.penUnit = 1.0;
    m.minPenWidth = 1.0;
    return m;
}

Metrics printerMetrics(const QPrinter& printer) {
    double dpi = printer.resolution() > 0 ? printer.resolution() : 600;
    Metrics m;
    m.unitsPerTwipX = m.unitsPerTwipY = dpi / 1440.0;
    m.penUnit = 1.0;
    m.minPenWidth = dpi / 150.0;
    return m;
}

Capabilities screenCapabilities() {
    Capabilities c;
    c.readsPixels = true;
    c.rasterOps = true;
    c.keepsDrawing = true;
    c.pages = false;
    return c;
}

Capabilities printerCapabilities() {
    Capabilities c;
    c.pages = true;
    return c;
}

} // namespace draw
