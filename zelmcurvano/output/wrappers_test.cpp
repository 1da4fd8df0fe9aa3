/*
 * Checks the wrappers against real Qt objects: a printer that writes a PDF into a temporary
 * directory, the clipboard and the override cursor. The printer tests share a fixture that resets
 * the model and redirects output before each test, and ends the document afterwards. Clipboard and
 * pointer tests use no fixture, but need a running GUI application.
 */
#include "zelmcurvano/output/wrappers.h"

#include "draw/graphics.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace output;

namespace {
struct Printer : testsupport::StateTest {
    QTemporaryDir dir;
    void SetUp() override {
        model::reset();
        output::setprinterfile(dir.filePath("out.pdf"));
    }
    // Runs before the members are destroyed, so the document is ended while the temporary
    // directory still exists.
    void TearDown() override { output::prz_enddoc(); }
};
} // namespace

TEST_F(Printer, BadJobValuesBecomeTheirDefaults) {
    struct Case {
        // Pairs a setter with the property it records, so one loop can cover all four setters.
        void (*set)(int16_t);
        int16_t PrinterProps::*field;
        int16_t in, out;
    };
    // Both sides of each limit are tried, such as quality 1000 becoming -3. Paper size 77 is kept
    // because that setter does not check its value.
    for (Case c :
         {Case{prnquality, &PrinterProps::quality, 0, -3}, Case{prnquality, &PrinterProps::quality, 1000, -3},
          Case{prnquality, &PrinterProps::quality, -5, -3},
          Case{prnquality, &PrinterProps::quality, 600, 600},
          Case{prnquality, &PrinterProps::quality, -4, -4}, Case{prnpaperbin, &PrinterProps::paperbin, 0, 7},
          Case{prnpaperbin, &PrinterProps::paperbin, 15, 7},
          Case{prnpaperbin, &PrinterProps::paperbin, 14, 14},
          Case{prnorient, &PrinterProps::orientation, 0, 2},
          Case{prnorient, &PrinterProps::orientation, 3, 2},
          Case{prnorient, &PrinterProps::orientation, 1, 1},
          Case{prnpapersize, &PrinterProps::papersize, 77, 77}}) {
        c.set(c.in);
        EXPECT_EQ(printerprops().*c.field, c.out) << c.in;
    }
    // The loop left orientation at 1, so landscape here proves that the call reached the printer.
    prnorient(2);
    EXPECT_EQ(output::currentprinter()->pageLayout().orientation(), QPageLayout::Landscape);
    prnquality(300);
    EXPECT_EQ(output::currentprinter()->resolution(), 300);
    prntrackdef(0);
    EXPECT_FALSE(printerprops().trackdefault);
    // Follows from the output file chosen in SetUp.
    EXPECT_EQ(prnport(), "FILE:");
    EXPECT_FALSE(prndevice().isEmpty());
}

TEST_F(Printer, PrintWritesSpacesThenTextAndEndsAsAsked) {
    draw::Graphics* g = output::printergraphics();
    g->setCurrentX(0);
    g->setCurrentY(0);
    prnprint("abc", 1, 5);
    const double behind = g->currentX();
    const double y = g->currentY();
    EXPECT_GT(behind, 0);
    // Form 3 prints nothing at all.
    prnprint("zzz", 3, 4);
    // The four leading spaces must be missing too, not just the text.
    EXPECT_DOUBLE_EQ(g->currentX(), behind);
    prnprint("d", 0, 0);
    EXPECT_DOUBLE_EQ(g->currentX(), 0);
    EXPECT_GT(g->currentY(), y);
    // The same line printed at once ends at the same place.
    g->setCurrentX(0);
    g->print("     abc", draw::PrintEnd::Stay);
    // Printing spaces and text in two calls must advance exactly as far as one call with the
    // joined string.
    EXPECT_DOUBLE_EQ(g->currentX(), behind);
}

TEST(Clipboard, TextGoesAndComesBackAndNoTextReadsEmpty) {
    clipsettext("x;y\n1;2");
    EXPECT_EQ(clipgettext(), "x;y\n1;2");
    // Clearing removes the text set above, so the empty answer cannot be a leftover.
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(clipgettext(), "");
}

TEST(Screen, PointerNumbersReachTheCursor) {
    scrpointer(11);
    EXPECT_EQ(currentpointer(), 11);
    // Stops the test here if no cursor is set, since the next line dereferences it.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    scrpointer(0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The program's title is its own: it is no suffix of every window's title.
    const QString display = QGuiApplication::applicationDisplayName();
    apptitle("Zelm-Curvano_309");
    EXPECT_EQ(apptitle(), "Zelm-Curvano_309");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), display);
}
