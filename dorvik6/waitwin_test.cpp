/*
 * Drives the exported window calls and checks what a user would see: label texts, painted pixels,
 * count-down steps and the moving bar. The tests find the windows through windowOfHandle or
 * waitWindow and look up their labels and buttons by object name, so renaming one breaks them.
 * Windows outlive the call that made them, so a test that opened one by handle closes it through
 * the same call and then runs settle.
 */
#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"
#include "dorvik6/waitwin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <array>
#include <gtest/gtest.h>

using namespace dorvik;

namespace {

QString labelText(QWidget* w, const char* name) {
    auto* l = w ? w->findChild<QLabel*>(QLatin1String(name)) : nullptr;
    return l ? l->text() : QStringLiteral("<none>");
}

void settle() {
    // deleteLater posts a DeferredDelete event, which processEvents does not deliver when no event
    // loop is running, so it is sent by hand first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A real press and release at the middle of the button, posted to the event
// queue as the window system would deliver them.
void postClick(QPushButton* b) {
    const QPointF at(b->width() / 2.0, b->height() / 2.0);
    const QPointF global = b->mapToGlobal(at);
    // postEvent takes ownership of the event, so it must come from the heap and must not be
    // deleted or reused here.
    QCoreApplication::postEvent(b, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                   Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(b, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                   Qt::NoButton, Qt::NoModifier));
}

} // namespace

TEST(ProgressWindow, OpensShowsTheCounterAndCloses) {
    int32_t h = 0;
    ASSERT_NE(messagei(65, 1, 3, 10, &h), 0);
    ASSERT_NE(h, 0);
    QWidget* w = windowOfHandle(h);
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(labelText(w, "Label1"), QStringLiteral("Process running, patience please : \n3/10"));
    EXPECT_EQ(askpdu(5, 0), 1);
    EXPECT_EQ(labelText(w, "Label2"), QString()); // total 0 shows nothing
    EXPECT_EQ(askpdu(5, 10), 1);
    EXPECT_EQ(labelText(w, "Label2"), QStringLiteral("5/10"));

    const int32_t same = h;
    EXPECT_EQ(messagei(70, 1, 0, 10, &h), same); // the window is reused
    EXPECT_EQ(labelText(w, "Label1"), QStringLiteral("Traitement en cours veuillez patienter"));

    EXPECT_EQ(messagei(70, 0, 0, 0, &h), 0);
    EXPECT_EQ(h, 0);
    settle();
    EXPECT_EQ(windowOfHandle(same), nullptr);
    EXPECT_EQ(messagei(70, 0, 0, 0, &h), 0); // nothing open: nothing happens
}

// Blue window, the message red and bold on silver, the counter white on
// dark blue, as the window is painted.
TEST(ProgressWindow, ShowsItsColours) {
    int32_t h = 0;
    messagei(65, 1, 0, 0, &h);
    QWidget* w = windowOfHandle(h);
    ASSERT_TRUE(w);
    auto* l1 = w->findChild<QLabel*>(QStringLiteral("Label1"));
    auto* l2 = w->findChild<QLabel*>(QStringLiteral("Label2"));
    ASSERT_TRUE(l1 && l2);
    EXPECT_TRUE(l1->font().bold());
    const QImage im = w->grab().toImage();
    EXPECT_EQ(im.pixel(3, 3), qRgb(0, 0, 255));
    EXPECT_EQ(im.pixel(l1->x() + 2, l1->y() + 2), qRgb(192, 192, 192));
    EXPECT_EQ(im.pixel(l2->x() + 2, l2->y() + 2), qRgb(5, 0, 128));
    // Silver has a green part of 192 and the blue window a red part of 0, so neither background
    // passes both limits; the pixels counted come from the text.
    int red = 0;
    for (int y = l1->y(); y < l1->y() + l1->height(); ++y)
        for (int x = l1->x(); x < l1->x() + l1->width(); ++x)
            red += qRed(im.pixel(x, y)) > 200 && qGreen(im.pixel(x, y)) < 100;
    EXPECT_GT(red, 20) << "no red text on the message";
    askpdu(4, 9);
    // A new picture is needed because im was taken before askpdu filled the counter. The dark blue
    // background has a grey value of about 21, far below 200.
    const QImage counted = w->grab().toImage();
    int white = 0;
    for (int y = l2->y(); y < l2->y() + l2->height(); ++y)
        for (int x = l2->x(); x < l2->x() + l2->width(); ++x) white += qGray(counted.pixel(x, y)) > 200;
    EXPECT_GT(white, 5) << "no white counter";
    messagei(65, 0, 0, 0, &h);
    settle();
}

// The loop never returns to an event loop, so the click can arrive only if askpdu handles pending
// events. It is posted after call 50; call 51 delivers it and answers 0, hence the expected 51.
TEST(ProgressWindow, StopButtonEndsALongLoopWithinOneStep) {
    int32_t h = 0;
    messagei(65, 1, 0, 0, &h);
    auto* stop = windowOfHandle(h)->findChild<QPushButton*>(QStringLiteral("Button1"));
    ASSERT_TRUE(stop && stop->isVisible());
    int ended = -1;
    for (int i = 1; i <= 100000; ++i) {
        // The remainder keeps the value inside int16: 30000 becomes 0, while 100000 would not fit.
        if (askpdu(static_cast<int16_t>(i % 30000), 30000) == 0) {
            ended = i;
            break;
        }
        if (i == 50) postClick(stop);
    }
    EXPECT_EQ(ended, 51);
    EXPECT_FALSE(progressRunning());
    EXPECT_EQ(labelText(windowOfHandle(h), "Label1"),
              QStringLiteral("Process running, patience please\nstopping"));
    messagei(65, 0, 0, 0, &h);
    settle();
}

TEST(TimedWindow, CountsDownTheTimeItAnnounces) {
    EXPECT_EQ(countdownText(3000), QStringLiteral("  03  "));
    EXPECT_EQ(countdownText(2500), QStringLiteral("  03  "));
    EXPECT_EQ(countdownText(500), QStringLiteral("  01  "));

    std::array<int16_t, 256> text{};
    tocodestr(QStringLiteral("saving"), text.data());
    int32_t h = 0;
    QElapsedTimer clock;
    clock.start();
    ASSERT_NE(messagej(1, 2000, text.data(), &h), 0);
    QWidget* w = windowOfHandle(h);
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("Button1"))->isVisible());
    EXPECT_EQ(labelText(w, "Label1"), QStringLiteral("saving"));
    QStringList shown;
    while (w->isVisible() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const QString t = labelText(w, "Label2");
        if (!t.isEmpty() && (shown.isEmpty() || shown.last() != t)) shown << t;
        QThread::msleep(5);
    }
    const qint64 lasted = clock.elapsed();
    EXPECT_FALSE(w->isVisible());
    // Qt's coarse timers may fire up to 5 percent early; 5 percent of 2000 is the 100 ms the lower
    // limit gives away.
    EXPECT_GE(lasted, 1900);
    EXPECT_LE(lasted, 2800);
    // At 500 ms steps the remaining 2000 and 1500 both show 02, and 1000 and 500 both show 01, so
    // two distinct texts are collected.
    EXPECT_EQ(shown, QStringList({QStringLiteral("  02  "), QStringLiteral("  01  ")}));
    EXPECT_FALSE(progressRunning());

    // Shown again through its handle: the new text, and no new count-down.
    tocodestr(QStringLiteral("again"), text.data());
    EXPECT_EQ(messagej(1, 1000, text.data(), &h), h);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(labelText(w, "Label1"), QStringLiteral("again"));
    // 1300 ms is longer than the 1000 ms passed above, so a restarted count-down would have hidden
    // the window by the end of this wait.
    clock.restart();
    while (clock.elapsed() < 1300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(messagej(0, 0, text.data(), &h), 0);
    EXPECT_EQ(h, 0);
    settle();
}

TEST(WaitWindow, MessageAndAnimatedBar) {
    const int32_t h = zboxz(70, 0, 992, 0x00FF00);
    ASSERT_NE(h, 0);
    QWidget* w = waitWindow();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isVisible()); // made hidden
    EXPECT_EQ(labelText(w, "Label1"), QStringLiteral("Curvano : anomalie du programme de filtrage"));
    zboxz(65, 0, 5, 0);
    w = waitWindow();
    EXPECT_EQ(labelText(w, "Label1"), QStringLiteral("Curvano : anomalie du programme de filtrage"));

    initdef();
    EXPECT_TRUE(w->isVisible());
    auto* timer = w->findChild<QTimer*>();
    ASSERT_TRUE(timer && timer->isActive());
    EXPECT_EQ(timer->interval(), 100);
    imgdefhide();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(timer->isActive());

    // Five steps of a 225-pixel bar: 45 pixels each, then back to the left.
    const int start = waitBarPosition();
    ASSERT_EQ(start % 45, 0);
    QList<int> seen;
    for (int k = 0; k < 5; ++k) {
        // Emits the timer's signal directly, so a step happens at once although imgdefhide has
        // stopped the timer.
        QMetaObject::invokeMethod(timer, "timeout");
        seen << waitBarPosition();
    }
    EXPECT_EQ(seen.last(), start);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(seen[k], (start + 45 * (k + 1)) % 225);
    while (waitBarPosition() != 0) QMetaObject::invokeMethod(timer, "timeout");
    // A full round from position 0 covers the blocks at 0, 45, 90, 135 and 180. Pixel 200 lies in
    // the last one and pixel 100 in the third, so they tell the newest block from an older one.
    for (int k = 0; k < 5; ++k) QMetaObject::invokeMethod(timer, "timeout");
    const QImage bar = w->findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().toImage();
    EXPECT_EQ(QColor(bar.pixel(100, 8)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(bar.pixel(200, 8)), QColor(255, 255, 0));
}
