/*
 * Checks the launcher from its colour arithmetic up to the choice it returns. The model test calls
 * the colour and image functions directly, while the window tests go through lboxl with 0 as
 * second argument and compare its return value. Each of those first hands driveNextDialog a
 * callback that acts on the window, because lboxl gives its result only once the window has been
 * answered. Expectations about widgets therefore sit inside the callback, and those about the
 * choice come after it.
 */
#include "dorvik6/dialogrun.h"
#include "dorvik6/exports.h"
#include "dorvik6/launcher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace dorvik;

TEST(LauncherModel, ColourTablesAndImagePixels) {
    // Entries 0 and 9 pin both ends of the tables: A rises by 135 over the range and B falls by
    // the same amount.
    EXPECT_EQ(launcherColourA(0), 0xFF000Fu);
    EXPECT_EQ(launcherColourA(9), 0xFF000Fu + 135u);
    EXPECT_EQ(launcherColourB(9), 987120u - 135u);
    // Red in the low byte.
    EXPECT_EQ(colourOfValue(0xFF000F), QColor(0x0F, 0, 0xFF));
    const QImage img = launcherImage(120, 25, true);
    EXPECT_EQ(img.size(), QSize(120, 25));
    // At (3, 5) the product is 15, and 15 mod 9 picks entry 6. The remainder stops at 8, so entry
    // 9 never appears in an image; the French Label1 uses it instead.
    EXPECT_EQ(img.pixelColor(3, 5), colourOfValue(launcherColourA(15 % 9)));
    EXPECT_EQ(launcherImage(120, 25, false).pixelColor(4, 2), colourOfValue(launcherColourB(8)));
}

namespace {
// Sends a press without a release, so the tests that use it need the image to choose on the press
// itself. The point is in the widget's own coordinates, and sendEvent delivers before it returns,
// which lets the event live on the stack.
void clickOn(QWidget* w) {
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}
} // namespace

TEST(LauncherWindow, LeftImagePlotsRightImageOpensTheMenuAndCloseGivesMinusOne) {
    struct Case {
        const char* image;
        int16_t result;
    };
    for (Case c : {Case{"Image1", 1}, Case{"Image2", 0}, Case{nullptr, -1}}) {
        driveNextDialog([c](QWidget* w) {
            // The null name stands for closing without a choice and must leave before
            // QLatin1String and findChild use it.
            if (!c.image) return void(w->close());
            clickOn(w->findChild<QWidget*>(QLatin1String(c.image)));
        });
        EXPECT_EQ(lboxl(65, 0), c.result) << (c.image ? c.image : "close");
    }
}

// The keyboard passes the window too: the focus starts on plotting, Tab
// and the arrows move to the other image and back, Return, Enter or space
// takes the focused one, Escape closes the window.
TEST(LauncherWindow, KeysChooseAsClicksDo) {
    struct Case {
        std::vector<int> keys;
        int16_t result;
    } cases[] = {
        {{Qt::Key_Return}, 1},
        {{Qt::Key_Tab, Qt::Key_Space}, 0},
        {{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Enter}, 1},
        {{Qt::Key_Right, Qt::Key_Return}, 0},
        {{Qt::Key_Right, Qt::Key_Left, Qt::Key_Space}, 1},
        {{Qt::Key_Backtab, Qt::Key_Return}, 0},
        {{Qt::Key_Escape}, -1},
    };
    for (const Case& c : cases) {
        driveNextDialog([c](QWidget* w) {
            w->activateWindow();
            QWidget* left = w->findChild<QWidget*>(QStringLiteral("Image1"));
            EXPECT_EQ(w->focusWidget(), left);
            for (int k : c.keys) {
                // The target is looked up again for every key because Tab and the arrows move the
                // focus. With Tab, Tab, Enter the focus goes to Image2, back to Image1, and Enter
                // then gives 1.
                QWidget* at = w->focusWidget() ? w->focusWidget() : w;
                const Qt::KeyboardModifiers mods = k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
                QKeyEvent press(QEvent::KeyPress, k, mods);
                QCoreApplication::sendEvent(at, &press);
                // Once a key has closed the window, no further key is sent to it.
                if (!w->isVisible()) break;
            }
        });
        EXPECT_EQ(lboxl(65, 0), c.result) << c.keys.size() << " keys, first " << c.keys.front();
    }
}

TEST(LauncherWindow, FrenchLabelsAreSmallColouredEnglishKeepTheDesignFontAndAllFit) {
    for (int16_t lang : {int16_t(70), int16_t(65)}) {
        driveNextDialog([lang](QWidget* w) {
            auto* l1 = w->findChild<QLabel*>(QStringLiteral("Label1"));
            auto* l2 = w->findChild<QLabel*>(QStringLiteral("Label2"));
            if (lang == 70) {
                EXPECT_EQ(l1->text(), QStringLiteral("lancement tracé"));
                // An upper bound rather than an equality, so a label may use a smaller font to fit
                // its text.
                EXPECT_LE(l1->font().pointSizeF(), 7);
                EXPECT_TRUE(l1->font().bold());
                EXPECT_EQ(l1->palette().color(QPalette::WindowText), colourOfValue(launcherColourA(9)));
                EXPECT_EQ(l2->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
            } else {
                EXPECT_EQ(l2->text(),
                          QStringLiteral("click on left or right button : plotting or other functions"));
                EXPECT_EQ(l1->font(), w->font());
            }
            // Every text shows whole inside its label.
            for (const char* name : {"Label1", "Label2", "Label3"}) {
                auto* l = w->findChild<QLabel*>(QLatin1String(name));
                // Measured with the label's own font, since the French labels do not share the
                // window's.
                EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << name << " " << lang;
                EXPECT_LE(l->fontMetrics().height(), l->height()) << name << " " << lang;
            }
            w->close();
        });
        EXPECT_EQ(lboxl(lang, 0), -1);
    }
}
// The image that has the focus is framed, so that the keyboard's user sees
// which choice Return takes.
TEST(LauncherWindow, TheFocusedImageIsFramed) {
    driveNextDialog([](QWidget* w) {
        QApplication::setActiveWindow(w);
        // The row of the frame above each image: white under black dots.
        const auto framed = [w](const char* image) {
            // The geometry is relative to the image's parent but indexes the window's screenshot
            // directly, so the images must be direct children of the window and the grab unscaled.
            const QRect r = w->findChild<QWidget*>(QLatin1String(image))->geometry();
            const QImage shot = w->grab().toImage();
            int marked = 0;
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = shot.pixelColor(x, r.top() - 4);
                marked += c == Qt::white || c == Qt::black;
            }
            // Three quarters of the row is enough, so a few blended pixels do no harm: a width of
            // 120 needs at least 91 marked pixels.
            return marked > r.width() * 3 / 4;
        };
        EXPECT_TRUE(framed("Image1"));
        EXPECT_FALSE(framed("Image2"));
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(w->focusWidget(), &tab);
        // Both images are checked again after Tab, so a frame left behind on the first one fails
        // the test.
        EXPECT_FALSE(framed("Image1"));
        EXPECT_TRUE(framed("Image2"));
        w->close();
    });
    EXPECT_EQ(lboxl(70, 0), -1);
}
