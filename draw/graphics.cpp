#include "draw/graphics.h"

#include "runtime/errors.h"

#include <cmath>

namespace draw {

namespace {
constexpr double twipsPerInch = 1440.0;
// Print zones are fourteen characters wide.
constexpr int zoneChars = 14;

[[noreturn]] void invalidProperty() {
    throw rt::Error(errInvalidProperty, QStringLiteral("Invalid property value"));
}
} // namespace

Graphics::Graphics(Surface* surface) : surface_(surface) {}

void Graphics::setSurface(Surface* surface) {
    surface_ = surface;
    kmode_ = -1; // the factors may come from another device's metrics
}

QSizeF Graphics::area() const {
    return surface_ ? surface_->sizeTwips() : QSizeF();
}

double Graphics::unitTwipsX(int mode) const {
    switch (mode) {
    case smTwips: return 1.0;
    case smPoints: return 20.0;
    case smPixels: {
        double u = surface_ ? surface_->metrics().unitsPerTwipX : 0.0;
        return u > 0 ? 1.0 / u : 15.0;
    }
    case smCharacters: return 120.0;
    case smInches: return twipsPerInch;
    case smMillimeters: return twipsPerInch / 25.4;
    case smCentimeters: return twipsPerInch / 2.54;
    default: return 1.0;
    }
}

double Graphics::unitTwipsY(int mode) const {
    if (mode == smCharacters) return 240.0;
    if (mode == smPixels) {
        double u = surface_ ? surface_->metrics().unitsPerTwipY : 0.0;
        return u > 0 ? 1.0 / u : 15.0;
    }
    return unitTwipsX(mode);
}

double Graphics::scaleLeft() const {
    return mode_ == smUser ? left_ : 0.0;
}
double Graphics::scaleTop() const {
    return mode_ == smUser ? top_ : 0.0;
}
double Graphics::scaleWidth() const {
    return mode_ == smUser ? width_ : area().width() / unitTwipsX(mode_);
}
double Graphics::scaleHeight() const {
    return mode_ == smUser ? height_ : area().height() / unitTwipsY(mode_);
}

void Graphics::materialise() {
    if (mode_ == smUser) return;
    left_ = scaleLeft();
    top_ = scaleTop();
    width_ = scaleWidth();
    height_ = scaleHeight();
    mode_ = smUser;
}

void Graphics::setScaleMode(int mode) {
    if (mode < smUser || mode > smCentimeters) invalidProperty();
    if (mode == smUser)
        materialise();
    else
        mode_ = mode;
}

void Graphics::setScaleLeft(double v) {
    materialise();
    left_ = v;
}
void Graphics::setScaleTop(double v) {
    materialise();
    top_ = v;
}
void Graphics::setScaleWidth(double v) {
    if (v == 0) invalidProperty();
    materialise();
    width_ = v;
}
void Graphics::setScaleHeight(double v) {
    if (v == 0) invalidProperty();
    materialise();
    height_ = v;
}

void Graphics::scale(double x1, double y1, double x2, double y2) {
    if (x2 == x1 || y2 == y1) invalidProperty();
    mode_ = smUser;
    left_ = x1;
    top_ = y1;
    width_ = x2 - x1;
    height_ = y2 - y1;
}

void Graphics::scaleDefault() {
    mode_ = smTwips;
}

double Graphics::twipsPerUnitX() const {
    double w = scaleWidth();
    return w == 0 ? 0.0 : area().width() / w;
}
double Graphics::twipsPerUnitY() const {
    double h = scaleHeight();
    return h == 0 ? 0.0 : area().height() / h;
}

QPointF Graphics::twipsPerUnit() const {
    const QSizeF a = area();
    // Asked for every point of a curve: divide again only when the area,
    // the mode or the user scale has changed.
    if (a.width() != kw_ || a.height() != kh_ || mode_ != kmode_ ||
        (mode_ == smUser && (width_ != kscalew_ || height_ != kscaleh_))) {
        kw_ = a.width(), kh_ = a.height(), kmode_ = mode_, kscalew_ = width_, kscaleh_ = height_;
        const double w = mode_ == smUser ? width_ : a.width() / unitTwipsX(mode_);
        const double h = mode_ == smUser ? height_ : a.height() / unitTwipsY(mode_);
        k_ = {w == 0 ? 0.0 : a.width() / w, h == 0 ? 0.0 : a.height() / h};
    }
    return k_;
}

QPointF Graphics::toTwips(QPointF p) const {
    const QPointF k = twipsPerUnit();
    return {(p.x() - scaleLeft()) * k.x(), (p.y() - scaleTop()) * k.y()};
}

QPointF Graphics::fromTwips(QPointF t) const {
    double kx = twipsPerUnitX(), ky = twipsPerUnitY();
    return {kx == 0 ? scaleLeft() : scaleLeft() + t.x() / kx, ky == 0 ? scaleTop() : scaleTop() + t.y() / ky};
}

void Graphics::setBackColor(Colour c) {
    back_ = c;
    if (surface_) surface_->clear(back_);
}

void Graphics::setDrawWidth(int w) {
    if (w < 1) invalidProperty();
    pen_.width = w;
}

void Graphics::applyPen(std::optional<Colour> colour) {
    Pen p = pen_;
    if (colour) p.colour = *colour;
    surface_->setPen(p);
}

void Graphics::applyAll() {
    surface_->setPen(pen_);
    surface_->setBrush(brush_);
    surface_->setFont(font_);
}

void Graphics::line(std::optional<QPointF> from, bool stepFrom, QPointF to, bool stepTo,
                    std::optional<Colour> colour, Figure figure) {
    QPointF cur(cx_, cy_);
    QPointF p1 = !from ? cur : (stepFrom ? cur + *from : *from);
    QPointF p2 = stepTo ? p1 + to : to;
    if (surface_) {
        applyPen(colour);
        // One look at the scale for both ends: it asks the surface its size.
        const QPointF k = twipsPerUnit();
        const double kx = k.x(), ky = k.y(), left = scaleLeft(), top = scaleTop();
        const QPointF a((p1.x() - left) * kx, (p1.y() - top) * ky),
            b((p2.x() - left) * kx, (p2.y() - top) * ky);
        switch (figure) {
        case Figure::Line: surface_->line(a, b); break;
        case Figure::Box:
            surface_->setBrush(brush_);
            surface_->box(QRectF(a, b).normalized(), false);
            break;
        case Figure::FilledBox: surface_->box(QRectF(a, b).normalized(), true); break;
        }
    }
    cx_ = p2.x();
    cy_ = p2.y();
}

void Graphics::circle(QPointF centre, bool step, double radius, std::optional<Colour> colour,
                      std::optional<double> start, std::optional<double> end, std::optional<double> aspect) {
    QPointF c = step ? QPointF(cx_, cy_) + centre : centre;
    cx_ = c.x();
    cy_ = c.y();
    if (!surface_) return;
    double a = aspect ? std::fabs(*aspect) : 1.0;
    if (a == 0) a = 1.0;
    double r = std::fabs(radius * twipsPerUnitX());
    double rx = a < 1 ? r : r / a;
    double ry = a < 1 ? r * a : r;
    applyPen(colour);
    surface_->setBrush(brush_);
    QPointF t = toTwips(c);
    if (!start && !end) {
        surface_->ellipse(t, rx, ry);
        return;
    }
    double s = start.value_or(0.0), e = end.value_or(2 * M_PI);
    surface_->arc(t, rx, ry, std::fabs(s), std::fabs(e), std::signbit(s) && s != 0,
                  std::signbit(e) && e != 0);
}

void Graphics::pset(QPointF p, bool step, std::optional<Colour> colour) {
    QPointF q = step ? QPointF(cx_, cy_) + p : p;
    if (surface_) {
        applyPen(colour);
        surface_->pset(toTwips(q), colour.value_or(pen_.colour));
    }
    cx_ = q.x();
    cy_ = q.y();
}

void Graphics::segment(double x1, double y1, double x2, double y2, Colour colour) {
    if (surface_) {
        Pen p = pen_;
        p.colour = colour;
        surface_->setPen(p);
        const QPointF k = twipsPerUnit();
        const double kx = k.x(), ky = k.y(), left = scaleLeft(), top = scaleTop();
        surface_->line(QPointF((x1 - left) * kx, (y1 - top) * ky),
                       QPointF((x2 - left) * kx, (y2 - top) * ky));
    }
    cx_ = x2;
    cy_ = y2;
}

void Graphics::dot(double x, double y, Colour colour) {
    if (surface_) {
        Pen p = pen_;
        p.colour = colour;
        surface_->setPen(p);
        const QPointF k = twipsPerUnit();
        surface_->pset(QPointF((x - scaleLeft()) * k.x(), (y - scaleTop()) * k.y()), colour);
    }
    cx_ = x;
    cy_ = y;
}

Colour Graphics::point(QPointF p) {
    return surface_ ? surface_->point(toTwips(p)) : -1;
}

void Graphics::print(const QString& text, PrintEnd end) {
    if (!surface_) return;
    // A tab moves to the next print zone, as the run time's Print does.
    if (const qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0) {
        print(text.left(tab), PrintEnd::NextZone);
        print(text.mid(tab + 1), end);
        return;
    }
    // A line break inside the text starts a new line at the left margin, so a
    // message of several lines takes their height and the next print goes below.
    qsizetype brk = 0;
    while (brk < text.size() && text[brk] != QLatin1Char('\r') && text[brk] != QLatin1Char('\n')) ++brk;
    if (brk < text.size()) {
        const qsizetype skip = text.mid(brk, 2) == QLatin1String("\r\n") ? 2 : 1;
        print(text.left(brk), PrintEnd::NewLine);
        print(text.mid(brk + skip), end);
        return;
    }
    applyAll();
    QPointF t = toTwips(QPointF(cx_, cy_));
    if (!text.isEmpty()) surface_->text(t, text);
    QSizeF size = surface_->textSize(text);
    switch (end) {
    case PrintEnd::NewLine: {
        QPointF next = fromTwips(QPointF(0.0, t.y() + size.height()));
        cx_ = next.x();
        cy_ = next.y();
        break;
    }
    case PrintEnd::Stay: cx_ = fromTwips(QPointF(t.x() + size.width(), 0.0)).x(); break;
    case PrintEnd::NextZone: {
        double zone = surface_->textSize(QString(zoneChars, QLatin1Char('0'))).width();
        double x = t.x() + size.width();
        if (zone > 0) x = (std::floor(x / zone) + 1) * zone;
        cx_ = fromTwips(QPointF(x, 0.0)).x();
        break;
    }
    }
}

void Graphics::cls() {
    if (surface_) surface_->clear(back_);
    cx_ = cy_ = 0;
}

QSizeF Graphics::pictureTwips(const QImage& image) const {
    // Resolutions are whole dots per inch, stored as dots per metre.
    double dx = image.dotsPerMeterX() > 0 ? std::round(image.dotsPerMeterX() * 0.0254) : 96.0;
    double dy = image.dotsPerMeterY() > 0 ? std::round(image.dotsPerMeterY() * 0.0254) : 96.0;
    return {image.width() * twipsPerInch / dx, image.height() * twipsPerInch / dy};
}

void Graphics::paintPicture(const QImage& image, double x1, double y1, std::optional<double> w1,
                            std::optional<double> h1, std::optional<double> x2, std::optional<double> y2,
                            std::optional<double> w2, std::optional<double> h2, int32_t rop) {
    if (!surface_ || image.isNull()) return;
    double kx = twipsPerUnitX(), ky = twipsPerUnitY();
    if (kx == 0 || ky == 0) return;
    QSizeF natural = pictureTwips(image);
    // The default size keeps the picture upright whatever the scale's direction.
    double dw = w1.value_or(natural.width() / kx);
    double dh = h1.value_or(natural.height() / ky);
    QPointF a = toTwips(QPointF(x1, y1)), b = toTwips(QPointF(x1 + dw, y1 + dh));
    // Source values are in the scale's units, measured as magnitudes.
    double pxPerTwipX = image.width() / natural.width(), pxPerTwipY = image.height() / natural.height();
    auto srcX = [&](double v) { return v * std::fabs(kx) * pxPerTwipX; };
    auto srcY = [&](double v) { return v * std::fabs(ky) * pxPerTwipY; };
    double sx = x2 ? srcX(*x2) : 0.0, sy = y2 ? srcY(*y2) : 0.0;
    double sw = w2 ? srcX(*w2) : image.width() - sx;
    double sh = h2 ? srcY(*h2) : image.height() - sy;
    surface_->picture(image, QRectF(a, b), QRectF(sx, sy, sw, sh), rop);
}

void Graphics::polygon(const QVector<QPointF>& points) {
    if (!surface_ || points.size() < 2) return;
    applyAll();
    QVector<QPointF> t;
    t.reserve(points.size());
    for (const QPointF& p : points) t.push_back(toTwips(p));
    surface_->polygon(t);
}

double Graphics::textWidth(const QString& text) {
    const double k = std::fabs(twipsPerUnitX());
    return k == 0 ? 0 : textExtent(text).width() / k;
}

double Graphics::textHeight(const QString& text) {
    const double k = std::fabs(twipsPerUnitY());
    return k == 0 ? 0 : textExtent(text).height() / k;
}

QSizeF Graphics::textExtent(const QString& text) {
    if (!surface_) return {};
    surface_->setFont(font_);
    const QSizeF t = surface_->textSize(text);
    return {twipsPerUnitX() == 0 ? 0 : t.width(), twipsPerUnitY() == 0 ? 0 : t.height()};
}

} // namespace draw
