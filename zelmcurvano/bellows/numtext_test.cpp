/*
 * Checks the number texts, the tolerant comparison, the line-table counts and the key search
 * against worked values. The two tests whose texts depend on the decimal separator run under both
 * point and comma through Separator, and errorOf turns a raised runtime error into its number so
 * that it can be compared. The LineCounts tests share one fixture and fill the global line table
 * with setLines before they count.
 */
#include "zelmcurvano/bellows/numtext.h"

#include "runtime/errors.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <gtest/gtest.h>

namespace {

// Holds the decimal separator for one scope; the destructor hands over the null character in place
// of the test's own, so the choice does not outlive the loop pass.
struct Separator {
    explicit Separator(QChar c) { rt::setDecimalSepForTests(c); }
    ~Separator() { rt::setDecimalSepForTests(QChar(u'\0')); }
};

// Returns 0 when f raises nothing; an exception of another type passes through and fails the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) { return e.number(); }
    return 0;
}

// A line table with records 1..n of the given colours and main flags.
void setLines(std::initializer_list<std::pair<const char*, int16_t>> lines) {
    auto& tab = bellows::state().linetab;
    // Record 0 is a placeholder, because the counting routines number lines from 1.
    tab.assign(1, bellows::LineRec{});
    for (const auto& [colour, mainflag] : lines) {
        bellows::LineRec r;
        r.colour = QString::fromLatin1(colour);
        r.mainflag = mainflag;
        tab.push_back(r);
    }
}

} // namespace

TEST(NumberTexts, DecformatWithTheLocaleSeparator) {
    struct Case {
        double value;
        int16_t digits;
        const char* text; // with "." standing for the separator
    };
    // Digit counts 0, 7 and -1 fall back to 6 decimals. 2.675 is stored slightly below its decimal
    // value, yet must give 2.68 because rounding works on the 15-digit text; 9.99 and 99999.99999
    // carry into a new leading digit.
    const Case cases[] = {
        {2.5, 0, "2.500000"}, {2.5, 7, "2.500000"},   {2.5, -1, "2.500000"},
        {0.125, 2, "0.13"},   {-3, 1, "-3.0"},        {-0.125, 2, "-0.13"},
        {2.675, 2, "2.68"},   {0.4, 1, "0.4"},        {9.99, 1, "10.0"},
        {0.0004, 3, "0.000"}, {-0.0004, 3, "0.000"},  {1234567.5, 0, "1234567.500000"},
        {0, 5, "0.00000"},    {0.00005, 4, "0.0001"}, {99999.99999, 4, "100000.0000"},
    };
    for (QChar sep : {QChar(u'.'), QChar(u',')}) {
        Separator s(sep);
        for (const Case& c : cases) {
            QString want = QString::fromLatin1(c.text);
            want.replace(QLatin1Char('.'), sep);
            EXPECT_EQ(bellows::decformat(c.value, c.digits), want) << c.value << " digits " << c.digits;
        }
    }
}

TEST(NumberTexts, NearEqual) {
    EXPECT_TRUE(bellows::nearequal(1, 1.00009));
    EXPECT_TRUE(bellows::nearequal(-5, -5));
    // The double difference is a hair under 0.0001 but rounds to 0.0001f in single precision, so
    // the strict comparison fails.
    EXPECT_FALSE(bellows::nearequal(1, 1.0001));
    EXPECT_FALSE(bellows::nearequal(0, 0.0001));
    EXPECT_FALSE(bellows::nearequal(0.0001, 0));
    EXPECT_EQ(errorOf([] { bellows::nearequal(1E+300, -1E+300); }), rt::errOverflow);
}

TEST(NumberTexts, DotnumberAlwaysCarriesAPoint) {
    for (QChar sep : {QChar(u'.'), QChar(u',')}) {
        Separator s(sep);
        EXPECT_EQ(bellows::dotnumber(-0.5), QStringLiteral("-0.5"));
        EXPECT_EQ(bellows::dotnumber(3), QStringLiteral("3"));
        EXPECT_EQ(bellows::dotnumber(12.25), QStringLiteral("12.25"));
    }
}

using LineCounts = testsupport::StateTest;

TEST_F(LineCounts, ListcoloursCollectsDistinctNamesInOrder) {
    setLines({{"red", 1}, {"", 0}, {"blue", 1}, {"red", 0}, {"Red", 0}});
    // The former list is longer than the new one, so leftovers would show if the names were not
    // started afresh.
    bellows::state().colournames = {QString(), QStringLiteral("old1"), QStringLiteral("old2"),
                                    QStringLiteral("old3")};
    EXPECT_EQ(bellows::listcolours(4), 2);
    EXPECT_EQ(bellows::state().colournames,
              (std::vector<QString>{QString(), QStringLiteral("red"), QStringLiteral("blue")}));
    EXPECT_EQ(core::state().parambuf.colouropt, 2);
    // The fifth line joins only now, and the count starts again from nothing, so red and blue are
    // not counted twice.
    EXPECT_EQ(bellows::listcolours(5), 3); // case counts: Red is another colour
    EXPECT_EQ(bellows::state().colournames.back(), QStringLiteral("Red"));
}

TEST_F(LineCounts, ListcoloursWithoutColoursKeepsTheFormerNames) {
    setLines({{"", 1}, {"", 0}});
    bellows::state().colournames = {QString(), QStringLiteral("green")};
    // Starting from 2 shows that the option is reset even though the names stay.
    core::state().parambuf.colouropt = 2;
    EXPECT_EQ(bellows::listcolours(2), 0);
    EXPECT_EQ(core::state().parambuf.colouropt, 0);
    EXPECT_EQ(bellows::state().colournames, (std::vector<QString>{QString(), QStringLiteral("green")}));
}

TEST_F(LineCounts, CountmainlinesSplitsByMainFlag) {
    setLines({{"", 1}, {"", 0}, {"", 2}, {"", 3}, {"", 0}});
    // A stale count must be cleared, not added to.
    bellows::state().nbmainlines = 9;
    bellows::countmainlines(5);
    EXPECT_EQ(bellows::state().nbmainlines, 3);
    EXPECT_EQ(bellows::state().nbseclines, 2);
    bellows::countmainlines(0);
    EXPECT_EQ(bellows::state().nbmainlines, 0);
    EXPECT_EQ(bellows::state().nbseclines, 0);
}

TEST_F(LineCounts, LinesPastTheTableAreRefused) {
    // Two lines make a table of three records, so index 3 is the first one past the end.
    setLines({{"red", 1}, {"blue", 0}});
    EXPECT_EQ(errorOf([] { bellows::listcolours(3); }), rt::errSubscript);
    EXPECT_EQ(errorOf([] { bellows::countmainlines(3); }), rt::errSubscript);
    bellows::state().linetab.clear();
    EXPECT_EQ(errorOf([] { bellows::countmainlines(1); }), rt::errSubscript);
}

TEST(NumberTexts, LastKeyPosition) {
    // The lower-case x at 9 is found first; the next case has only an upper-case X and falls back
    // to it, at 5.
    EXPECT_EQ(bellows::lastkeypos(QStringLiteral("g01 X10 x20"), QStringLiteral("x")), 9);
    EXPECT_EQ(bellows::lastkeypos(QStringLiteral("g01 X10 Y20"), QStringLiteral("x")), 5);
    EXPECT_EQ(bellows::lastkeypos(QStringLiteral("g01 y5"), QStringLiteral("x")), 0);
    // The key itself is put in lower case before the search, so "X" finds the last "x".
    EXPECT_EQ(bellows::lastkeypos(QStringLiteral("g01 x1 x2"), QStringLiteral("X")), 8);
    EXPECT_EQ(bellows::lastkeypos(QString(), QStringLiteral("x")), 0);
}
