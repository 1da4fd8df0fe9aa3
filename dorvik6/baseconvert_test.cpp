/*
 * Checks the base converter on three levels: single lines, a run of lines, and the window opened
 * through the exported cboxc. Languages 65 and 70 select the English and French texts. For the
 * window, the expected message and the driver are set up before cboxc is called, because that call
 * does not return until the driver has closed the dialog.
 */
#include "dorvik6/baseconvert.h"
#include "dorvik6/dialogrun.h"
#include "dorvik6/exports.h"
#include "runtime/seams.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace dorvik;

TEST(BaseConversion, ConvertsAndReportsEachLine) {
    struct Case {
        const char* line;
        int from, to;
        const char* out;
    };
    // Both sides of the limit are covered: 7FFFFFFF is 2147483647 and passes, 80000000 is one more
    // and fails. "AbC" mixes cases in base 13: 10*169 + 11*13 + 12 = 1845.
    for (Case c : {Case{"ff", 16, 2, "11111111"}, Case{"255", 10, 16, "FF"}, Case{"0", 10, 2, "0"},
                   Case{"12", 2, 10, "Illegal character in the source number"},
                   Case{"-5", 10, 2, "Please enter a positive value"}, Case{"7FFFFFFF", 16, 10, "2147483647"},
                   Case{"80000000", 16, 10, "Too large integer value"},
                   Case{"2147483648", 10, 16, "Too large integer value"},
                   Case{"zz", 16, 10, "Illegal character in the source number"}, Case{"1210", 3, 16, "30"},
                   Case{"777", 8, 8, "777"}, Case{"AbC", 13, 10, "1845"}}) {
        EXPECT_EQ(convertLine(QString::fromLatin1(c.line), c.from, c.to, 65), QString::fromUtf8(c.out))
            << c.line;
    }
    EXPECT_EQ(convertLine(QStringLiteral("12"), 2, 10, 70),
              QStringLiteral("Caractère illégal dans le nombre source"));
}

TEST(BaseConversion, RunLimitsBasesAndStopsOnANonNumber) {
    QStringList many;
    // One line more than the limit of 20, so the last result belongs to 20, binary 10100, and 21
    // is dropped.
    for (int i = 1; i <= 21; ++i) many << QString::number(i);
    BaseRun r = convertLines(many, 10, 2, 65);
    EXPECT_TRUE(r.tooMany);
    EXPECT_EQ(r.target.size(), 20);
    EXPECT_EQ(r.target.last(), QStringLiteral("10100"));

    EXPECT_EQ(convertLines({QStringLiteral("1")}, 0, 2, 65).boxes,
              QStringList{QStringLiteral("Please select a value for the source base value")});
    r = convertLines({QStringLiteral("1")}, 2, 0, 70);
    EXPECT_EQ(r.boxes,
              QStringList{QStringLiteral("Veuillez sélectionner une valeur pour la base destination")});
    EXPECT_TRUE(r.target.isEmpty());

    r = convertLines({QStringLiteral("9"), QStringLiteral("abc"), QStringLiteral("3")}, 10, 2, 65);
    EXPECT_EQ(r.target, QStringList{QStringLiteral("1001")});
    ASSERT_EQ(r.boxes.size(), 1);
    EXPECT_TRUE(r.boxes[0].contains(QStringLiteral("abc")));
}

namespace {
// Widgets are reached by object name, so renaming one in the form breaks these lookups.
template <class W> W* child(QWidget* w, const char* name) {
    return w->findChild<W*>(QLatin1String(name));
}
} // namespace

TEST(BaseWindow, ConvertsMovesTheTargetBackAndCloses) {
    rt::Script<rt::MessageRequest, int16_t> box(rt::messageSeam());
    box.expect(QStringLiteral("Please select a value for the source base value"), rt::btnOK);
    driveNextDialog([](QWidget* w) {
        // The final line break must not count as a third line; an extra empty one would convert to
        // "0" in base 16.
        child<QPlainTextEdit>(w, "Memo1")->setPlainText(QStringLiteral("ff\n10\n"));
        child<QPushButton>(w, "Button1")->click();            // no base chosen yet
        child<QListWidget>(w, "ListBox1")->setCurrentRow(14); // 16
        child<QListWidget>(w, "ListBox2")->setCurrentRow(0);  // 2
        child<QPushButton>(w, "Button1")->click();
        EXPECT_EQ(child<QPlainTextEdit>(w, "Memo2")->toPlainText(), QStringLiteral("11111111\n10000"));
        child<QPushButton>(w, "BitBtn3")->click();
        EXPECT_EQ(child<QPlainTextEdit>(w, "Memo1")->toPlainText(), QStringLiteral("11111111\n10000"));
        // Moving the target back also carries its base over, from 16 to 2 in the source list.
        EXPECT_EQ(child<QListWidget>(w, "ListBox1")->currentItem()->text(), QStringLiteral("2"));
        child<QPushButton>(w, "Button3")->click();
        EXPECT_TRUE(child<QPlainTextEdit>(w, "Memo1")->toPlainText().isEmpty());
        EXPECT_TRUE(child<QPlainTextEdit>(w, "Memo2")->toPlainText().isEmpty());
        // Comes last, as it ends the dialog that cboxc is waiting for.
        child<QPushButton>(w, "Button2")->click();
    });
    EXPECT_EQ(cboxc(65, 0), 1);
    // Confirms that the one expected message, from the click without a base, was really shown.
    EXPECT_TRUE(box.done());
}
