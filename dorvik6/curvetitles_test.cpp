/*
 * Checks the title text, the chip geometry and the live window. The first two call titleLines,
 * layoutChips and scrolledTop directly with worked numbers. The window tests go through the
 * exported spans, with a callback that inspects the widgets by object name and then closes the
 * dialog.
 */
#include "dorvik6/curvetitles.h"
#include "dorvik6/dialogrun.h"
#include "dorvik6/exports.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <vector>

using namespace dorvik;

TEST(TitleLines, NumbersEachTitleAndHidesWhatLiesPastPosition2000) {
    std::vector<int16_t> lengths(titleCurvesMax, 0), titles(titleCodes, 0);
    const QString all = QStringLiteral("prixvolume");
    for (int i = 0; i < all.size(); ++i) titles[i] = all[i].unicode();
    lengths[0] = 4;
    lengths[1] = 6;
    EXPECT_EQ(titleLines(2, lengths.data(), titles.data()),
              (QStringList{QStringLiteral("N°    - Intitulé/Name"), QStringLiteral("1 : prix"),
                           QStringLiteral("2 : volume")}));
    // With no curves the heading line is still there.
    EXPECT_EQ(titleLines(0, lengths.data(), titles.data()).size(), 1);

    // The running position advances by the whole length; the title shows its low byte.
    lengths[0] = 1998;
    // Title 2 covers positions 1998 to 2002. The first three are readable; 2001 shows a dash
    // although it holds a letter, and so does 2002.
    lengths[1] = 5;
    titles[1998] = 'a';
    titles[1999] = 'b';
    titles[2000] = 'c';
    titles[2001] = 'd';
    EXPECT_EQ(titleLines(2, lengths.data(), titles.data()).at(2), QStringLiteral("2 : abc--"));
}

TEST(ChipLayoutTest, TwoColumnsAndSmallerChipsAbove50Curves) {
    const ChipLayout l = layoutChips(3);
    EXPECT_EQ(l.chips.at(0), QRect(15, 25, 65, 10));
    EXPECT_EQ(l.chips.at(1), QRect(90, 25, 65, 10));
    EXPECT_EQ(l.chips.at(2), QRect(15, 40, 65, 10));
    EXPECT_EQ(l.contentBottom, 50);
    EXPECT_EQ(layoutChips(50).height, 10);
    // 51 is the first count with small chips, 50 the last with normal ones.
    const ChipLayout s = layoutChips(51);
    EXPECT_EQ(s.height, 7);
    EXPECT_EQ(s.gap, 3);
    EXPECT_EQ(s.fontName, QStringLiteral("Small fonts"));
    // Curve 51 is in row 25, and small rows are 7 + 3 = 10 apart.
    EXPECT_EQ(s.chips.at(50), QRect(15, 10 * 25 + 25, 65, 7));
    EXPECT_EQ(layoutChips(0).contentBottom, 0);
    EXPECT_EQ(scrolledTop(300, 50, 1000, 249), 300 - 376); // 375.5 to even
}

TEST(TitlesWindow, ShowsChipsInTheCurveColoursAndScrolls) {
    const int n = 80;
    std::vector<int16_t> lengths(titleCurvesMax, 1), titles(titleCodes, 'x');
    std::vector<int32_t> colours(titleCurvesMax, 0x0000FF);
    colours[1] = 0xFF0000; // blue: red in the low byte
    // The callback must be registered before spans is called, because spans returns only after the
    // dialog has closed.
    driveNextDialog([](QWidget* w) {
        EXPECT_EQ(w->findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->title(),
                  QStringLiteral("Affected colors"));
        auto* chip2 = w->findChild<QLabel*>(QStringLiteral("chip2"));
        ASSERT_NE(chip2, nullptr);
        EXPECT_EQ(chip2->text(), QStringLiteral("     2     "));
        EXPECT_EQ(chip2->palette().color(QPalette::Window), QColor(0, 0, 255));
        // 80 curves and the heading line.
        EXPECT_EQ(w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText().split('\n').size(),
                  81);
        auto* chip1 = w->findChild<QLabel*>(QStringLiteral("chip1"));
        w->findChild<QScrollBar*>(QStringLiteral("ScrollBar1"))->setValue(100);
        // The last row starts at 39 * 10 + 25 = 415 and ends at 422, so position 100 shifts by 422
        // - 249 = 173. Chip 1 goes from 25 to -148, and chip 79 from 415 to 242, still in view.
        EXPECT_LT(chip1->y(), 0);
        EXPECT_TRUE(chip1->isHidden());
        auto* last = w->findChild<QLabel*>(QStringLiteral("chip79"));
        EXPECT_FALSE(last->isHidden());
        w->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    });
    EXPECT_NE(spans(65, 0, n, lengths.data(), titles.data(), colours.data()), 0);
}

TEST(TitlesWindow, ACountAbove251ReadsNoFurtherThanTheArrays) {
    std::vector<int16_t> lengths(titleCurvesMax, 1), titles(titleCodes, 'x');
    std::vector<int32_t> colours(titleCurvesMax, 0);
    driveNextDialog([](QWidget* w) {
        // 255 is cut to 251 curves, plus the heading.
        EXPECT_EQ(w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText().split('\n').size(),
                  252);
        w->close();
    });
    EXPECT_NE(spans(70, 0, 255, lengths.data(), titles.data(), colours.data()), 0);
}
