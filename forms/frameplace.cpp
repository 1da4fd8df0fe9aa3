#include "forms/frameplace.h"

#include <algorithm>
#include <cstdlib>

namespace forms {

void FramePlace::shown(const QRect& inner) {
    // Moved while it was hidden: where it stood before is no longer its place.
    if (settled_ && *settled_ != inner.topLeft()) settled_.reset();
    last_.reset();
    looks_ = 0;
    looking_ = true;
}

namespace {
// One axis of a frame put at `at`, `put` long, inside [low, high): against
// the far edge or in the middle it stays so `drawn` long; elsewhere it keeps
// its place. A pixel either way is the rounding of the program's units.
int refit(int at, int put, int drawn, int low, int high) {
    if (std::abs(at + put - high) <= 1) return high - drawn;
    if (std::abs(2 * at + put - (low + high)) <= 2) return (low + high - drawn) / 2;
    return at;
}
} // namespace

FramePlace::Step FramePlace::look(const QRect& inner, const QMargins& m, bool framed, const QRect& area,
                                  const QSize& least) {
    Step s;
    const int borderW = m.left() + m.right(), borderH = m.top() + m.bottom();
    // Too large a frame shrinks at once: its size does not depend on where
    // the window manager has the window for the moment.
    QSize size = inner.size();
    if (size.width() + borderW > area.width()) size.setWidth(std::max(least.width(), area.width() - borderW));
    if (size.height() + borderH > area.height())
        size.setHeight(std::max(least.height(), area.height() - borderH));
    if (size != inner.size()) s.resize = size;
    const QPoint frame = inner.topLeft() - QPoint(m.left(), m.top());
    if (framed && wanted_ && placedby_ != m) {
        const QPoint w = *wanted_;
        const int x0 = area.left(), x1 = area.left() + area.width();
        const int y0 = area.top(), y1 = area.top() + area.height();
        wanted_ = QPoint(
            refit(w.x(), size.width() + placedby_.left() + placedby_.right(), size.width() + borderW, x0, x1),
            refit(w.y(), size.height() + placedby_.top() + placedby_.bottom(), size.height() + borderH, y0,
                  y1));
        placedby_ = m;
    }
    const std::optional<QPoint> put = wanted_ ? wanted_ : estimated_;
    const QPoint want = put && framed ? *put : frame;
    const QPoint at(
        std::max(area.left(), std::min(want.x(), area.left() + area.width() - size.width() - borderW)),
        std::max(area.top(), std::min(want.y(), area.top() + area.height() - size.height() - borderH)));
    const bool still = last_ == inner;
    last_ = inner;
    ++looks_;
    if (!still || (!framed && looks_ < framingLooks)) {
        s.again = looking_ = true;
        return s;
    }
    if (at != frame) {
        s.move = at + QPoint(m.left(), m.top());
        last_.reset();
        looks_ = 0;
        s.again = looking_ = true;
        return s;
    }
    settled_ = inner.topLeft();
    if (framed)
        estimated_.reset();
    else if (wanted_)
        estimated_ = wanted_;
    wanted_.reset();
    looking_ = false;
    return s;
}

} // namespace forms
