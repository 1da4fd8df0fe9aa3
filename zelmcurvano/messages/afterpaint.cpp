#include "zelmcurvano/messages/afterpaint.h"

#include "forms/form.h"
#include "zelmcurvano/messages/layout.h"
#include "zelmcurvano/messages/state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace messages {

namespace {

bool captionfits(const QWidget& w) {
    if (auto* b = qobject_cast<const QPushButton*>(&w))
        return b->text().isEmpty() || b->fontMetrics().horizontalAdvance(b->text()) + 6 <= b->width();
    if (qobject_cast<const QAbstractButton*>(&w)) return w.sizeHint().width() <= w.width();
    if (auto* l = qobject_cast<const QLabel*>(&w))
        return l->wordWrap() || l->text().isEmpty() || l->sizeHint().width() <= l->width();
    return true;
}

// The caption, which does not fit in its present font, takes the first of
// the sizes from `from` down to `least` in quarter points that fits, or
// `least`. Qt draws a point size at a whole pixel size, and a caption
// measures the same at every size of one pixel size: a size drawn at the
// pixels of one that did not fit is not measured again.
void shrink(QWidget& w, QFont& f, double from, double least) {
    int failed = QFontInfo(w.font()).pixelSize();
    for (double pt = from; pt >= least; pt -= 0.25) {
        f.setPointSizeF(pt);
        w.setFont(f);
        const int px = QFontInfo(w.font()).pixelSize();
        if (px == failed) continue;
        if (captionfits(w)) return;
        failed = px;
    }
}

} // namespace

void fitcaption(QWidget* w) {
    if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLabel*>(w)) return;
    QFont base = w->font();
    const QVariant set = w->property("fitset"), orig = w->property("fitbase");
    if (set.isValid() && set.value<QFont>() == base) base = orig.value<QFont>();
    w->setFont(base);
    w->setProperty("fitbase", QVariant());
    w->setProperty("fitset", QVariant());
    if (captionfits(*w)) return;
    QFont f = base;
    const double least = std::max(6.0, base.pointSizeF() - 1.5);
    shrink(*w, f, base.pointSizeF() - 0.25, least);
    w->setProperty("fitbase", QVariant::fromValue(base));
    w->setProperty("fitset", QVariant::fromValue(w->font()));
    // Still too narrow: the control takes the free room of its row, to the
    // right first, then to the left, never over a neighbour.
    if (!captionfits(*w) && w->parentWidget()) {
        const QRect r = w->geometry();
        int lo = 0, hi = w->parentWidget()->width();
        for (QObject* o : w->parentWidget()->children()) {
            auto* n = qobject_cast<QWidget*>(o);
            if (!n || n == w || n->isHidden()) continue;
            const QRect g = n->geometry();
            // Neighbours of the row only: design rows touch by a pixel or two.
            const int shared = std::min(g.bottom(), r.bottom()) - std::max(g.top(), r.top());
            if (shared < std::min(g.height(), r.height()) / 2) continue;
            if (g.left() >= r.right())
                hi = std::min(hi, g.left() - 2);
            else if (g.right() <= r.left())
                lo = std::max(lo, g.right() + 3);
        }
        const int need = std::max(r.width(), w->sizeHint().width() + 2);
        int left = r.left(), right = std::max(r.right(), std::min(hi, r.left() + need - 1));
        if (right - left + 1 < need) left = std::max(lo, std::min(left, right - need + 1));
        w->setGeometry(left, r.top(), right - left + 1, r.height());
    }
    if (!captionfits(*w)) shrink(*w, f, w->font().pointSizeF() - 0.25, 5.0);
    w->setProperty("fitset", QVariant::fromValue(w->font()));
}

void layoutafterpaint(forms::Form& w, bool& queued, std::function<void()> then) {
    if (queued || !w.isVisible() || state().relayoutflag != 0) return;
    queued = true;
    // The timer belongs to the window, so it goes with it.
    QTimer::singleShot(0, &w, [&w, &queued, then = std::move(then)] {
        queued = false;
        if (!w.isVisible() || state().relayoutflag != 0) return;
        layoutform(w, 1);
        if (then) then();
        w.update();
    });
}

void fittitle(QWidget& window) {
    // The room a title bar takes besides its caption, as the message box counts it.
    constexpr int titlebarroom = 120;
    const int need =
        QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(window.windowTitle()) +
        titlebarroom;
    if (window.width() < need) window.resize(need, window.height());
}

void fitcaptions(QWidget& window) {
    for (QWidget* w : window.findChildren<QWidget*>()) fitcaption(w);
}

} // namespace messages
