/*
 * Checks the filter model and the placing arithmetic directly, then the whole dialog through its
 * exported call. For the window tests a queued driver presses the real buttons by object name, and
 * a script answers the message box that the keyboard choice raises. Each driver must be queued
 * before the call that consumes it, because that call blocks until the dialog closes.
 */
#include "dorvik6/dialogrun.h"
#include "dorvik6/filteroptions.h"
#include "runtime/seams.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace dorvik;

namespace {
filtopts opts(std::initializer_list<int16_t> v) {
    // Zeroed first, so a shorter list leaves the remaining flags 0; the list must not hold more
    // than five values.
    filtopts o{};
    int i = 0;
    for (int16_t x : v) o.v[i++] = x;
    return o;
}
bool same(const filtopts& a, const filtopts& b) {
    return std::equal(std::begin(a.v), std::end(a.v), std::begin(b.v));
}
void check(QWidget* w, int k) {
    // setChecked emits toggled just as a click does, so the form's handler runs. A wrong k would
    // dereference a null pointer.
    w->findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(k))->setChecked(true);
}
void press(QWidget* w, const char* name) {
    w->findChild<QPushButton*>(QLatin1String(name))->click();
}
} // namespace

TEST(FilterModelTest, EachChoiceSetsOneFlagAndKeyboardIsRemembered) {
    FilterModel m(opts({0, 0, 0, 1, 0}));
    EXPECT_TRUE(same(m.options(), opts({0, 0, 0, 1, 0}))); // untouched until a choice
    EXPECT_TRUE(m.choose(2));                              // warning: mouse was off on entry
    // Mouse replaces keyboard in the flags, yet the result below is still 2.
    EXPECT_FALSE(m.choose(1));
    EXPECT_TRUE(same(m.options(), opts({1, 0, 0, 0, 0})));
    EXPECT_EQ(m.result(), 2);
    m.choose(5);
    EXPECT_TRUE(same(m.options(), opts({0, 0, 0, 0, 1})));

    FilterModel mouse(opts({1, 0, 0, 0, 0}));
    EXPECT_FALSE(mouse.choose(2)); // no warning when mouse filtering was on
    EXPECT_EQ(mouse.result(), 2);
    mouse.cancel();
    EXPECT_TRUE(same(mouse.options(), filtopts{}));
}

TEST(FilterModelTest, PositionStaysOnTheScreen) {
    EXPECT_EQ(filterPosition(0, 0, QSize(200, 200), QSize(1024, 768)), QPoint(485, 160));
    // 1000 + 200 passes 1024, so left becomes 824; the next case pulls 700 up to 768 - 200 = 568.
    EXPECT_EQ(filterPosition(1000, 100, QSize(200, 200), QSize(1024, 768)), QPoint(824, 100));
    EXPECT_EQ(filterPosition(10, 700, QSize(200, 200), QSize(1024, 768)), QPoint(10, 568));
    EXPECT_EQ(filterPosition(0, 5, QSize(200, 200), QSize(1024, 768)), QPoint(0, 5));
}

TEST(FilterWindow, KeyboardThenMouseReturnsTwoAndTheNextCallStartsAfresh) {
    rt::Script<rt::MessageRequest, int16_t> box(rt::messageSeam());
    box.expect(QStringLiteral("The selection area will have to be defined by 4 figures"), rt::btnOK);
    driveNextDialog([](QWidget* w) {
        check(w, 2);
        check(w, 1);
        press(w, "Button1");
    });
    // Mouse is off on entry, so the keyboard choice raises the one box the script expects.
    filtopts o = opts({0, 0, 1, 0, 0});
    EXPECT_EQ(tboxt(65, 0, 0, 0, &o), 2);
    EXPECT_TRUE(same(o, opts({1, 0, 0, 0, 0})));

    // The record still holds mouse from the first call, but the result is 1 because the model is
    // new for each call.
    driveNextDialog([](QWidget* w) { w->close(); }); // the close box writes back too
    EXPECT_EQ(tboxt(65, 0, 0, 0, &o), 1);
    EXPECT_TRUE(same(o, opts({1, 0, 0, 0, 0})));

    driveNextDialog([](QWidget* w) {
        check(w, 4);
        press(w, "Button2");
    });
    // The other language code is used here; Button2 clears the flag that choice 4 had just set.
    EXPECT_EQ(tboxt(70, 0, 0, 0, &o), 1);
    EXPECT_TRUE(same(o, filtopts{}));
}

TEST(TestMemory, AsksForTheProductAndFreesItAtOnce) {
    EXPECT_EQ(testmemoryBytes(1000, 1000, 4), 4000000u);
    EXPECT_EQ(testmemory(1000, 1000, 4), 1);
}
