#pragma once
// Where a person clicks to scroll a scroll bar by one line: the middle of
// its down (or right) arrow, or of its up (or left) arrow.
#include <QPoint>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace testsupport {

inline QPoint scrollarrow(const QScrollBar* bar, bool down) {
    QStyleOptionSlider o;
    o.initFrom(bar);
    o.orientation = bar->orientation();
    o.minimum = bar->minimum(), o.maximum = bar->maximum();
    o.sliderPosition = o.sliderValue = bar->value();
    o.singleStep = bar->singleStep(), o.pageStep = bar->pageStep();
    o.upsideDown = bar->invertedAppearance();
    return bar->style()
        ->subControlRect(QStyle::CC_ScrollBar, &o,
                         down ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine, bar)
        .center();
}

} // namespace testsupport
