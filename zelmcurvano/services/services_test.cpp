#include "zelmcurvano/services/services.h"

#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/services/state.h"

#include <QApplication>
#include <QBitmap>
#include <QPalette>
#include <QRegion>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window of the key colour with a white block, as a library window is
// found: by the handle it carries.
struct KeyedWindow {
    QWidget w;
    QWidget* block;
    explicit KeyedWindow(int32_t handle) : block(new QWidget(&w)) {
        w.setFixedSize(60, 40);
        w.setAutoFillBackground(true);
        QPalette p = w.palette();
        p.setColor(QPalette::Window, QColor(255, 192, 192)); // 0xC0C0FF as 0xBBGGRR
        w.setPalette(p);
        block->setGeometry(10, 10, 20, 10);
        block->setAutoFillBackground(true);
        QPalette b = block->palette();
        b.setColor(QPalette::Window, Qt::white);
        block->setPalette(b);
        w.setProperty("zelmHandle", handle);
    }
};

TEST(LayeredWindow, TheKeyColourShowsThroughAndTheRestStays) {
    KeyedWindow keyed(0x4242), other(0x4243);
    int32_t h = 0x4242, colour = 0xC0C0FF;
    int16_t alpha = 0;
    services::layeredwin(h, alpha, colour);
    const QRegion mask = keyed.w.mask();
    ASSERT_FALSE(mask.isEmpty());
    EXPECT_TRUE(mask.contains(QPoint(15, 15))); // the block stays
    EXPECT_TRUE(mask.contains(QPoint(29, 19)));
    EXPECT_FALSE(mask.contains(QPoint(2, 2))); // the key colour goes
    EXPECT_FALSE(mask.contains(QPoint(45, 30)));
    EXPECT_TRUE(other.w.mask().isEmpty()); // another handle's window is left alone
}

// The library's own wait window, as the filter's anomaly shows it: its
// background shows through, its text and bar stay.
TEST(LayeredWindow, TheWaitWindowOfTheLibraryShowsThroughItsBackground) {
    int16_t m = 992;
    services::waitbox(m);
    QWidget* wait = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->property("zelmHandle").isValid()) wait = w;
    ASSERT_NE(wait, nullptr);
    const QRegion mask = wait->mask();
    EXPECT_FALSE(mask.isEmpty());
    EXPECT_FALSE(mask.contains(QPoint(3, 3)));
    EXPECT_FALSE(mask.contains(QPoint(300, 110)));
    EXPECT_TRUE(mask.contains(QPoint(45, 60))); // the bar
    core::dorvik().imgdefhide();
}

// The wait window is recorded as shown from the moment it opens until
// waithide closes it, so a later module can tell it was left open.
TEST(WaitWindow, ItsShownStateFollowsTheWindow) {
    auto visible = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->property("zelmHandle").isValid()) return true;
        return false;
    };
    services::state().waitshown = 0;
    int16_t m = 992;
    services::waitbox(m);
    EXPECT_EQ(services::state().waitshown, 1);
    EXPECT_TRUE(visible());
    services::waithide();
    EXPECT_EQ(services::state().waitshown, 0);
    EXPECT_FALSE(visible());
    services::waithide(); // nothing open: still nothing shown
    EXPECT_EQ(services::state().waitshown, 0);
}

} // namespace
