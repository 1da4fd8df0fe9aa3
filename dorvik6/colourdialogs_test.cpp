// The two colour dialogs: the named-colour list and the composition of a colour.
#include "dorvik6/colourdialogs.h"

#include <QListWidget>
#include <gtest/gtest.h>

using namespace dorvik;

TEST(NamedColours, ListAndChoice) {
    const QStringList& lines = namedColourLines();
    ASSERT_EQ(lines.size(), 16 + 1 + 123 + 1);
    EXPECT_EQ(lines[16], "-----------------------------");
    EXPECT_EQ(lines[17], "17 aliceblue $FFF8F0 ");
    EXPECT_EQ(lines[139], "139 peru $3F85CD");
    EXPECT_TRUE(lines.last().isEmpty());
    // The loop starts at row 17 because the separator sits at row 16. Below it row and number are
    // equal, while in the standard block the number runs one ahead, as row 4 with number 5 shows.
    for (int i = 17; i <= 139; ++i) EXPECT_EQ(lineNumber(lines[i]), i) << lines[i].toStdString();

    NamedColourDialog d(65);
    struct Pick {
        int row, number;
        int32_t colour;
        bool chosen;
    } picks[] = {{18, 18, 0x87B8DE, true}, {4, 5, 0xFF0000, true}, {16, 0, 0, false}, {140, 0, 0, false}};
    for (const Pick& p : picks) {
        d.ListBox1->setCurrentRow(p.row);
        EXPECT_EQ(d.choose(), p.chosen) << p.row;
        // Number and colour are compared only after a successful choice; for the separator and the
        // empty line the zeros in the table are fillers.
        if (p.chosen) {
            EXPECT_EQ(d.chosenNumber(), p.number);
            EXPECT_EQ(d.chosenColour(), p.colour);
        }
    }
}

TEST(ColourComposer, Cases) {
    struct Case {
        const char *r, *g, *b, *n;
        int32_t result;
        const char *r2, *g2, *b2, *n2;
    } cases[] = {
        {"255", "0", "0", "", 255, "255", "0", "0", "255"},
        {"", "", "", "$FF00", 65280, "0", "255", "0", "$FF00"},
        {"300", "", "", "", 44, "300", "", "", "44"}, // only the low 8 bits count
        {"1", "2", "3", "99", 1 + 512 + 196608, "1", "2", "3", "197121"},
        {"x", "0", "0", "12", 12, "12", "0", "0", "12"}, // the parts cannot be read
        {"x", "0", "0", "", 7, "x", "0", "0", ""},       // nothing can be read: result kept
    };
    // Readable parts win over the number: 1, 2, 3 give 1 + 2*256 + 3*65536 = 197121, which
    // replaces the typed 99.
    for (const Case& c : cases) {
        ColourComposer k{c.r, c.g, c.b, c.n};
        // No other case yields 7, so the last one shows that unreadable entries leave the result
        // untouched.
        k.result = 7;
        EXPECT_EQ(k.ok(), c.result) << c.r << "," << c.n;
        EXPECT_EQ(k.red, c.r2);
        EXPECT_EQ(k.green, c.g2);
        EXPECT_EQ(k.blue, c.b2);
        EXPECT_EQ(k.number, c.n2);
    }
}
