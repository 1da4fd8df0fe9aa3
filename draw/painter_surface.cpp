#include "draw/painter_surface.h"

#include "draw/trace.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <type_traits>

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
        *reinterpret_cast<QRgb*>(direct_ + qsizetype(y) * stride_ + qsizetype(x) * 4) = penPixel_;
        if (++pixels_ >= 4096) drawPending();
    }
}

void PainterSurface::dot(QPointF d) {
    if (std::fabs(d.x()) < 1e9 && std::fabs(d.y()) < 1e9) {
        // The pixel drawPoints sets: each coordinate rounded half away from zero.
        writePixel(qRound(d.x()), qRound(d.y()));
        return;
    }
    // A point far off the device goes to drawPoints, as pset sends it.
    pendingPoints_.emplace_back(d);
    if (pendingPoints_.size() >= 4096) drawPending();
}

namespace {

// The line cut along one axis to lo..hi, u its coordinates on that axis
// and v on the other; false when nothing of it is left.
bool cutaxis(double& u1, double& v1, double& u2, double& v2, double lo, double hi) {
    if (u1 < lo) {
        if (u2 <= lo) return false;
        v1 += (v2 - v1) / (u2 - u1) * (lo - u1), u1 = lo;
    } else if (u1 > hi) {
        if (u2 >= hi) return false;
        v1 += (v2 - v1) / (u2 - u1) * (hi - u1), u1 = hi;
    }
    if (u2 < lo)
        v2 += (v2 - v1) / (u2 - u1) * (lo - u2), u2 = lo;
    else if (u2 > hi)
        v2 += (v2 - v1) / (u2 - u1) * (hi - u2), u2 = hi;
    return true;
}

// The line cut to the band a pixel wide around a store of w x h pixels, as
// the raster engine cuts it before it draws it (x first, then y, with these
// operations: the pixels follow from their roundings); false when nothing
// of it is left, or an end is not finite.
bool cutline(double& x1, double& y1, double& x2, double& y2, int w, int h) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return false;
    return cutaxis(x1, y1, x2, y2, -1, w + 1) && cutaxis(y1, x1, y2, x2, -1, h + 1);
}

// The step along the shorter axis per pixel of the longer one, in 65536ths
// of a pixel, truncated as the engine divides.
int slope(int across, int along) {
    return std::abs(across) > 0x7fff ? int(qint64(across) * 65536 / along) : across * 65536 / along;
}

// A store of 32-bit pixels and the pen's pixel, as the loops hold them in
// locals: the pixel stores cannot alias them there.
struct Plane {
    uchar* bits;
    qsizetype stride;
    int w, h;
    QRgb pixel;
    void set(int x, int y) const {
        if (unsigned(x) < unsigned(w) && unsigned(y) < unsigned(h)) put(x, y);
    }
    // A pixel known to lie in the store.
    void put(int x, int y) const {
        *reinterpret_cast<QRgb*>(bits + qsizetype(y) * stride + qsizetype(x) * 4) = pixel;
    }
};

// The pixels the raster engine sets for a thin solid line without
// antialiasing, set here: one pixel a row (or a column) along the line's
// longer axis, for the rows whose centres lie between its ends, the ends
// given in whole 64ths of a pixel and the position across kept in 65536ths.
// Within one drawLines call, a line that goes back the way the last line
// that set pixels went starts half a pixel before its first end.
template <class Heading>
Q_ALWAYS_INLINE void thinline(const Plane& plane, Heading& heading, int x1, int y1, int x2, int y2) {
    if (x1 == x2) {
        // Within one column of 64ths, the most common line of a dense
        // curve: the general case below with no step across.
        if (y1 == y2) return;
        const bool backward = y1 > y2;
        if (backward) std::swap(y1, y2);
        const bool turned = heading == (backward ? Heading::down : Heading::up);
        int from = ((turned && !backward ? y1 - 32 : y1) + 32) >> 6;
        const int to = ((turned && backward ? y2 + 32 : y2) + 32) >> 6;
        if (from == to) return;
        heading = backward ? Heading::up : Heading::down;
        const int column = (x1 * 1024) >> 16;
        for (; from < to; ++from) plane.set(column, from);
        return;
    }
    const bool alongy = std::abs(x2 - x1) < std::abs(y2 - y1);
    if (!alongy) {
        // Along x: the same with the axes swapped.
        std::swap(x1, y1), std::swap(x2, y2);
        if (y1 == y2) return;
    }
    // From the smaller end.
    const bool backward = y1 > y2;
    if (backward) std::swap(x1, x2), std::swap(y1, y2);
    const Heading way =
        alongy ? (backward ? Heading::up : Heading::down) : (backward ? Heading::left : Heading::right);
    const Heading back =
        alongy ? (backward ? Heading::down : Heading::up) : (backward ? Heading::right : Heading::left);
    // Lengthened, the line keeps the slope of its ends; from its first end
    // it starts half a step across earlier.
    const bool turned = heading == back;
    const int first = turned && !backward ? y1 - 32 : y1, last = turned && backward ? y2 + 32 : y2;
    int from = (first + 32) >> 6;
    const int to = (last + 32) >> 6;
    if (from == to) return;
    heading = way;
    const int step = slope(x2 - x1, y2 - y1);
    int across = x1 * 1024 - (turned && !backward ? step >> 1 : 0);
    across += ((from * 64) + (step > 0 ? 32 : 0) - first) * step >> 6;
    if (alongy)
        for (; from < to; ++from, across += step) plane.set(across >> 16, from);
    else
        for (; from < to; ++from, across += step) plane.set(from, across >> 16);
}

} // namespace

void PainterSurface::thinLine(int x1, int y1, int x2, int y2) {
    thinline(Plane{direct_, stride_, directSize_.width(), directSize_.height(), penPixel_}, heading_, x1, y1,
             x2, y2);
}

void PainterSurface::queueLine(QPointF a, QPointF b, bool startDrawn) {
    if (!(directPoints_ && direct_)) {
        pending_.emplace_back(a, b);
    } else {
        // drawLines takes a line whose ends are equal (by QPointF's
        // comparison) for the point of its start.
        const double left = -1, right = directSize_.width() + 1, top = -1, bottom = directSize_.height() + 1;
        if (a.x() >= left && a.x() <= right && a.y() >= top && a.y() <= bottom && b.x() >= left &&
            b.x() <= right && b.y() >= top && b.y() <= bottom) {
            // Nothing to cut, the most common case: ends in the same 64th
            // set no pixel but the point's. Ends this near the store a
            // millionth of a pixel apart or more are never equal.
            const int x1 = int(a.x() * 64.), y1 = int(a.y() * 64.), x2 = int(b.x() * 64.),
                      y2 = int(b.y() * 64.);
            const bool near = std::fabs(a.x() - b.x()) < 1e-6 && std::fabs(a.y() - b.y()) < 1e-6;
            if (near && a == b) {
                if (!startDrawn) dot(a);
            } else if (x1 != x2 || y1 != y2) {
                thinLine(x1, y1, x2, y2);
            }
        } else if (a == b) {
            if (!startDrawn) dot(a);
        } else {
            double ax = a.x(), ay = a.y(), bx = b.x(), by = b.y();
            if (cutline(ax, ay, bx, by, directSize_.width(), directSize_.height()))
                thinLine(int(ax * 64.), int(ay * 64.), int(bx * 64.), int(by * 64.));
        }
    }
    if (++queued_ >= 4096) drawPending();
}

void PainterSurface::drawPending() {
    if (!pending_.empty()) {
        if (painter_.isActive()) painter_.drawLines(pending_.data(), static_cast<int>(pending_.size()));
        pending_.clear();
    }
    // The next batch starts afresh, as a drawLines call does.
    queued_ = 0;
    heading_ = Heading::none;
    pixels_ = 0;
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
    queueLine({a.x() * ux, a.y() * uy}, {b.x() * ux, b.y() * uy}, false);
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
        if (directPoints_ && direct_) {
            dot({px, py});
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
    // colour under copy pen, goes in one loop: each point's pixel and each
    // line's as pset and line set them.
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
                dot(d);
            }
        }
        return;
    }
    // Each point's dot, then the segment from the point before, whose own
    // dot came before it in this run but for the first. A point within a
    // pixel of the store is taken in 64ths of a pixel once, for both its
    // segments: a segment between two such points needs no cut, and sets no
    // pixel when its ends fall in the same 64th. The loop keeps its counts
    // and the batch's heading in locals, which the pixel stores cannot
    // alias, and hands them back around every call that reads them.
    const double wide = directSize_.width() + 1, high = directSize_.height() + 1;
    const Plane plane{direct_, stride_, directSize_.width(), directSize_.height(), penPixel_};
    size_t pixels = pixels_, queued = queued_;
    Heading heading = heading_;
    const auto call = [&](auto&& f) {
        pixels_ = pixels, queued_ = queued, heading_ = heading;
        f();
        pixels = pixels_, queued = queued_, heading = heading_;
    };
    QPointF a;
    int ax = 0, ay = 0;
    bool anear = false; // a is within a pixel of the store
    const auto take = [&](size_t i, QPointF & b, int& bx, int& by) __attribute__((always_inline)) {
        b = device(i);
        const bool near = b.x() >= -1 && b.x() <= wide && b.y() >= -1 && b.y() <= high;
        bx = near ? int(b.x() * 64.) : 0, by = near ? int(b.y() * 64.) : 0;
        return near;
    };
    // A dot on the pixel of the dot before changes nothing, as every pixel
    // of the loop takes the pen's. On a curve so dense that nearly every
    // dot falls on the pixel before, testing for it saves the store; on a
    // sparser one the test fails often enough that its mispredicted branch
    // costs more than the store. The first points of the run tell which.
    int repeats = 0, dots = 0;
    for (size_t i = run.from, end = std::min(run.to, run.from + 128), px = 0, py = 0; i < end; ++i) {
        const QPointF d = device(i);
        if (!(std::fabs(d.x()) < 1e9 && std::fabs(d.y()) < 1e9)) continue;
        const size_t x = size_t(qRound(d.x())), y = size_t(qRound(d.y()));
        repeats += i > run.from && x == px && y == py, ++dots;
        px = x, py = y;
    }
    const auto points = [&](auto skiprepeats) __attribute__((always_inline)) {
        // The pixel of the last dot set in the loop, when repeats are skipped.
        int dotx = -1, doty = -1;
        const auto dotof = [&](QPointF b, bool near) __attribute__((always_inline)) {
            if (near) {
                // dot() for a point this near, in the loop.
                const int x = qRound(b.x()), y = qRound(b.y());
                if (unsigned(x) < unsigned(plane.w) && unsigned(y) < unsigned(plane.h)) {
                    if constexpr (skiprepeats) {
                        if (x != dotx || y != doty) {
                            plane.put(x, y);
                            dotx = x, doty = y;
                        }
                    } else {
                        plane.put(x, y);
                    }
                    if (++pixels >= 4096) call([&] { drawPending(); });
                }
            } else {
                call([&] { dot(b); });
            }
        };
        // The first point of the run, and the segment from the point before it.
        if (run.from > 0) anear = take(run.from - 1, a, ax, ay);
        {
            QPointF b;
            int bx, by;
            const bool bnear = take(run.from, b, bx, by);
            dotof(b, bnear);
            if (run.from > 0) call([&] { queueLine(a, b, false); });
            a = b, ax = bx, ay = by, anear = bnear;
        }
        for (size_t i = run.from + 1; i < run.to; ++i) {
            QPointF b;
            int bx, by;
            const bool bnear = take(i, b, bx, by);
            dotof(b, bnear);
            if (anear && bnear) {
                // Ends a millionth of a pixel apart or more are never equal,
                // and equal ones draw the dot of a.
                if (((ax ^ bx) | (ay ^ by)) != 0 &&
                    !(std::fabs(a.x() - b.x()) < 1e-6 && std::fabs(a.y() - b.y()) < 1e-6 && a == b))
                    thinline(plane, heading, ax, ay, bx, by);
                if (++queued >= 4096) call([&] { drawPending(); });
            } else {
                call([&] { queueLine(a, b, true); });
            }
            a = b, ax = bx, ay = by, anear = bnear;
        }
    };
    // Nine in ten of them on the pixel before.
    if (repeats * 10 >= dots * 9)
        points(std::true_type{});
    else
        points(std::false_type{});
    pixels_ = pixels, queued_ = queued, heading_ = heading;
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
    Measure& m = measure_;
    const int dpix = device->logicalDpiX(), dpiy = device->logicalDpiY();
    if (!m.metrics || m.device != device || !(m.font == font_) || m.dpix != dpix || m.dpiy != dpiy) {
        m.metrics.emplace(qfont(device), device);
        m.font = font_, m.device = device, m.dpix = dpix, m.dpiy = dpiy;
        m.widths.clear();
    }
    auto known = m.widths.constFind(text);
    if (known == m.widths.cend()) {
        if (m.widths.size() >= 4096) m.widths.clear();
        known = m.widths.insert(text, m.metrics->horizontalAdvance(text));
    }
    return {*known / metrics_.unitsPerTwipX, m.metrics->height() / metrics_.unitsPerTwipY};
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
