/*
 * Drives the dialog's model without a window, then the real window through fboxf. A model test
 * builds an Opening, gives the model an asker backed by a queue of expected message boxes, edits
 * fields as a user would and reads back texts, flags and options. An unplanned box and a box that
 * never came both count as failures. The window test queues its clicks before calling fboxf,
 * because that call returns only when the dialog has ended.
 */
#include "dorvik6/fractal_set.h"

#include "dorvik6/exports.h"
#include "runtime/seams.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <cstring>
#include <deque>
#include <gtest/gtest.h>

using namespace dorvik;
using M = FractalSetModel;

namespace {

// Expected boxes in order: a piece of the text and the button to answer.
struct Boxes {
    std::deque<std::pair<QString, int16_t>> expected;
    QStringList asked;
    // The returned function keeps a pointer to this object, so a Boxes has to outlive the model
    // that asks through it.
    M::Asker asker() {
        return [this](const QString& text, int16_t, int16_t) -> int16_t {
            asked << text;
            if (expected.empty()) {
                ADD_FAILURE() << "unexpected box: " << text.toStdString();
                // ADD_FAILURE does not end the test, so the model still needs a button to go on
                // with.
                return rt::btnCancel;
            }
            // Copied, not bound by reference: pop_front destroys the pair while piece is still
            // read below.
            auto [piece, answer] = expected.front();
            expected.pop_front();
            EXPECT_TRUE(text.contains(piece)) << text.toStdString() << " / " << piece.toStdString();
            return answer;
        };
    }
    ~Boxes() { EXPECT_TRUE(expected.empty()) << "a box was never shown"; }
};

// Language 65 gives the English box texts that the tests look for; depth 0 leaves the choice to
// the set's default.
M::Opening mandelbrot(int depth = 0) {
    M::Opening o;
    o.lang = 65;
    o.xfrom = -2;
    o.xto = 1;
    o.yfrom = -1.5;
    o.yto = 1.5;
    o.depth = depth;
    return o;
}

} // namespace

TEST(FractalSet, OpeningFillsTheFields) {
    Boxes b;
    M m(mandelbrot(), b.asker());
    EXPECT_EQ(m.text(M::Depth), "100");
    // The centre comes from the interval: (-2 + 1) / 2 = -0.5, and the width is 1 - (-2) = 3.
    EXPECT_EQ(m.text(M::CentreX), "-0.5");
    EXPECT_EQ(m.text(M::Width), "3");
    EXPECT_EQ(m.text(M::RefX), "0");
    EXPECT_FALSE(m.juliaEnabled());
    // With neither box ticked both groups start disabled, although their fields are filled.
    EXPECT_FALSE(m.intervalsEnabled());
    EXPECT_FALSE(m.centreEnabled());
    M::Opening j = mandelbrot();
    j.julia = true;
    j.jx = -0.8;
    j.jy = 0.156;
    j.askIntervals = true;
    M jm(j, b.asker());
    EXPECT_EQ(jm.setType(), 1);
    EXPECT_EQ(jm.text(M::Depth), "15");
    EXPECT_EQ(jm.text(M::RefY), "0.156");
    EXPECT_TRUE(jm.intervalsBox());
    EXPECT_TRUE(jm.intervalsEnabled());
}

TEST(FractalSet, IntervalAndCentreFieldsFollowEachOther) {
    Boxes b;
    M m(mandelbrot(), b.asker());
    m.setCentreBox(true);
    m.edit(M::Width, "4");
    // The centre stays at -0.5 and half of the new width goes to each side: -0.5 - 2 and -0.5 + 2.
    EXPECT_EQ(m.text(M::XFrom), "-2.5");
    EXPECT_EQ(m.text(M::XTo), "1.5");
    EXPECT_EQ(m.text(M::CentreX), "-0.5"); // no loop back
    m.edit(M::YTo, "2,5");                 // a comma reads as the point
    // The Y interval is now -1.5 to 2.5, so its centre is 0.5 and its height 4.
    EXPECT_EQ(m.text(M::CentreY), "0.5");
    EXPECT_EQ(m.text(M::Height), "4");
    m.edit(M::YFrom, "abc");
    EXPECT_FALSE(m.readable(M::YFrom));
    // An unreadable bound leaves the centre at its last good value.
    EXPECT_EQ(m.text(M::CentreY), "0.5");
    m.edit(M::YFrom, "");
    EXPECT_FALSE(m.readable(M::YFrom));
    m.edit(M::YFrom, "-1.5");
    EXPECT_TRUE(m.readable(M::YFrom));
}

TEST(FractalSet, DepthChecksOfEachSet) {
    {
        Boxes b;
        // 250 is above the recommended 200 but within the limit of 255, so it brings one warning
        // and the second OK accepts it.
        b.expected = {{"the recommended values of the parameter \"limit depth\" are between :15 ; 200", 1}};
        M m(mandelbrot(250), b.asker());
        EXPECT_FALSE(m.ok()); // warned once
        EXPECT_TRUE(m.ok());
        EXPECT_EQ(m.depth(), 250);
    }
    {
        Boxes b;
        // 60 is beyond the Julia limit of 50: the value is refused and the field returns to the
        // default.
        b.expected = {{"out of range, limit values are between :1 ; 50", 1}};
        M::Opening j = mandelbrot(60);
        j.julia = true;
        M m(j, b.asker());
        EXPECT_FALSE(m.ok());
        EXPECT_EQ(m.text(M::Depth), "15");
    }
    {
        // The depth comes back in one byte: more than 255 is refused.
        Boxes b;
        // 300 is a whole number out of range; 1.5 fails earlier, as no integer, and so brings the
        // other text.
        b.expected = {{"please enter a value between :1 ; 255", 1}, {"is not a valid integer value", 1}};
        M m(mandelbrot(100), b.asker());
        m.edit(M::Depth, "300");
        EXPECT_FALSE(m.ok());
        EXPECT_EQ(m.text(M::Depth), "100");
        m.edit(M::Depth, "1.5");
        EXPECT_FALSE(m.ok());
    }
    Boxes b; // switching the set brings its default depth
    M m(mandelbrot(), b.asker());
    m.selectSet(1);
    EXPECT_EQ(m.text(M::Depth), "15");
    EXPECT_TRUE(m.juliaEnabled());
}

TEST(FractalSet, AcceptedValuesAndNarrowIntervals) {
    {
        Boxes b;
        M m(mandelbrot(), b.asker());
        m.edit(M::RefX, "1,5");
        ASSERT_TRUE(m.ok());
        EXPECT_EQ(m.text(M::RefX), "1.5");
        EXPECT_EQ(m.result(), 2);
        const fractopts o = m.options();
        EXPECT_EQ(o.settype, 0);
        EXPECT_EQ(o.xfrom, -2);
        EXPECT_EQ(o.yto, 1.5);
        EXPECT_EQ(o.refx, 1.5);
    }
    {
        Boxes b;
        // Equal bounds make an interval of width 0. Yes takes the predefined values, so OK
        // succeeds with result 2.
        b.expected = {{"interval values for X are invalid (min. interval 10^-5) : use the default values ?",
                       rt::btnYes}};
        M m(mandelbrot(), b.asker());
        m.setIntervalsBox(true);
        m.edit(M::XFrom, "0.5");
        m.edit(M::XTo, "0.5");
        ASSERT_TRUE(m.ok());
        EXPECT_EQ(m.result(), 2);
    }
    {
        Boxes b;
        // The height is -1.499999 + 1.5 = 0.000001, below the narrowest 0.00001; No keeps the
        // user's region, hence result 1.
        b.expected = {{"interval values for Y", rt::btnNo}};
        M m(mandelbrot(), b.asker());
        m.setIntervalsBox(true);
        m.edit(M::YTo, "-1.499999");
        ASSERT_TRUE(m.ok());
        EXPECT_EQ(m.result(), 1);
    }
    {
        Boxes b;
        b.expected = {{"incorrect value in the field :ordinate point of reference", 1}};
        M m(mandelbrot(), b.asker());
        m.edit(M::RefY, "x");
        EXPECT_FALSE(m.ok());
    }
    // A value with an exponent of its own: the field shows it as a number,
    // OK names the field and the dialog stays open.
    for (const char* t : {"1e3", "2,5E-1"}) {
        Boxes b;
        b.expected = {{"incorrect value in the field :abscissa interval of variation TO", 1}};
        M m(mandelbrot(), b.asker());
        m.setIntervalsBox(true);
        m.edit(M::XTo, t);
        EXPECT_TRUE(m.readable(M::XTo)) << t;
        EXPECT_FALSE(m.ok()) << t;
    }
}

TEST(FractalSet, CallerAskingForIntervals) {
    M::Opening o = mandelbrot();
    o.askIntervals = true;
    o.xto = -2;
    Boxes b;
    // xto equals xfrom, so the X question comes first; the second one follows because the caller
    // asked for intervals.
    b.expected = {{"interval values for X", rt::btnYes}, {"Your current options ask for entry", rt::btnNo}};
    M m(o, b.asker());
    EXPECT_FALSE(m.ok()); // stays open; the user keeps entering intervals
    EXPECT_TRUE(m.intervalsBox());
    EXPECT_TRUE(m.intervalsEnabled());
    b.expected = {{"Your current options ask for entry", rt::btnYes}};
    m.setIntervalsBox(false);
    EXPECT_FALSE(m.intervalsEnabled());
    ASSERT_TRUE(m.ok()); // predefined values now: no more questions
    EXPECT_EQ(m.result(), 2);
}

namespace {
QDialog* openDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}
} // namespace

TEST(FractalSetWindow, ChoosesAJuliaRegionAndConfirms) {
    // Filled with 9s so that a value fboxf fails to write shows up in the checks.
    fractopts opts{9, 9, 9, 9, 9, 9, 9};
    uint8_t depth = 0;
    // A zero timer fires once an event loop runs, here the dialog's own inside fboxf.
    QTimer::singleShot(0, [] {
        QDialog* d = openDialog();
        ASSERT_TRUE(d);
        auto* list = d->findChild<QListWidget*>("ListBox1");
        emit list->itemClicked(list->item(1));
        EXPECT_EQ(d->findChild<QLineEdit*>("Edit3")->text(), "15");
        d->findChild<QCheckBox*>("CheckBox2")->click();
        auto* width = d->findChild<QLineEdit*>("Edit9");
        width->setText("4");
        // setText does not emit textEdited, the signal of a user's typing, so it is emitted by
        // hand.
        emit width->textEdited("4");
        EXPECT_EQ(d->findChild<QLineEdit*>("Edit1")->text(), "-2.5");
        auto* ref = d->findChild<QLineEdit*>("Edit6");
        ref->setText("-0.8");
        emit ref->textEdited("-0.8");
        d->findChild<QPushButton*>("BitBtn1")->click();
    });
    rt::Script<rt::MessageRequest, int16_t> none(rt::messageSeam());
    EXPECT_EQ(fboxf(65, 0, 0, 0, 0, 0, -2, 1, -1.5, 1.5, &opts, &depth), 1);
    EXPECT_EQ(depth, 15);
    EXPECT_EQ(opts.settype, 1);
    EXPECT_EQ(opts.xfrom, -2.5);
    EXPECT_EQ(opts.xto, 1.5);
    EXPECT_EQ(opts.yfrom, -1.5);
    EXPECT_EQ(opts.refx, -0.8);

    // Cancelling gives 0 and must leave the options and the depth as the first call set them.
    QTimer::singleShot(0, [] { openDialog()->findChild<QPushButton*>("BitBtn2")->click(); });
    fractopts before = opts;
    EXPECT_EQ(fboxf(70, 0, 0, 0, 0, 0, -2, 1, -1.5, 1.5, &opts, &depth), 0);
    EXPECT_EQ(depth, 15);
    EXPECT_EQ(std::memcmp(&before, &opts, sizeof opts), 0);
}
