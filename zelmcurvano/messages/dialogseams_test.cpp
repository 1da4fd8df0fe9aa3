#include "zelmcurvano/messages/dialogseams.h"

#include "forms/controls.h"
#include "forms/whenshown.h"
#include "zelmcurvano/output/printsel.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <gtest/gtest.h>

namespace messages {
namespace {

using forms::whenShown;

} // namespace

// The colour window opens on the request's colour (red in the low byte) and
// answers the colour chosen, or a cancel.
TEST(RealWindows, ColourWindowStartsOnTheRequestedColour) {
    ColourRequest r;
    r.initial = 0x0000FF; // red
    whenShown<QColorDialog>([](QColorDialog& d) {
        EXPECT_EQ(d.currentColor(), QColor(255, 0, 0));
        d.setCurrentColor(QColor(0, 128, 255));
        d.accept();
    });
    const ColourReply a = showcolourwindow(r);
    EXPECT_FALSE(a.cancelled);
    EXPECT_EQ(a.colour, 0xFF8000);
    whenShown<QColorDialog>([](QColorDialog& d) { d.reject(); });
    EXPECT_TRUE(showcolourwindow(r).cancelled);
}

// The font window opens on the request's font and size; the answer keeps
// to the request's size limits.
TEST(RealWindows, FontWindowStartsOnTheRequestedFontAndKeepsTheLimits) {
    const QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    FontRequest r;
    r.name = family;
    r.size = 10;
    r.min = 7;
    r.max = 12;
    whenShown<QFontDialog>([&](QFontDialog& d) {
        EXPECT_EQ(d.currentFont().family(), family);
        EXPECT_EQ(d.currentFont().pointSize(), 10);
        QFont big = d.currentFont();
        big.setPointSize(20);
        d.setCurrentFont(big);
        d.accept();
    });
    const FontReply a = showfontwindow(r);
    ASSERT_FALSE(a.cancelled);
    EXPECT_EQ(a.name, family);
    EXPECT_EQ(a.size, 12.0f);
    whenShown<QFontDialog>([](QFontDialog& d) { d.reject(); });
    EXPECT_TRUE(showfontwindow(r).cancelled);
}

// The print window shows the page range and the print-to-file choice as the
// request asks, on the requested orientation.
TEST(RealWindows, PrintWindowShowsTheRequestedPagesAndOptions) {
    output::PrinterDialogRequest r;
    r.orientation = 1;
    r.minpage = 1;
    r.maxpage = 3;
    whenShown<QPrintDialog>([](QPrintDialog& d) {
        EXPECT_TRUE(d.testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_TRUE(d.testOption(QAbstractPrintDialog::PrintToFile));
        EXPECT_EQ(d.minPage(), 1);
        EXPECT_EQ(d.maxPage(), 3);
        EXPECT_EQ(d.printer()->pageLayout().orientation(), QPageLayout::Portrait);
        d.reject();
    });
    EXPECT_TRUE(output::showprintwindow(r).cancelled);

    r.orientation = 2;
    r.flags = output::pdHidePrintToFile | output::pdNoPageNums;
    whenShown<QPrintDialog>([](QPrintDialog& d) {
        EXPECT_FALSE(d.testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_FALSE(d.testOption(QAbstractPrintDialog::PrintToFile));
        EXPECT_EQ(d.printer()->pageLayout().orientation(), QPageLayout::Landscape);
        d.accept();
    });
    const output::PrinterDialogReply a = output::showprintwindow(r);
    EXPECT_FALSE(a.cancelled);
    EXPECT_EQ(a.orientation, 2);
}

} // namespace messages
