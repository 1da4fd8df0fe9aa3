/*
 * Checks the runtime's text and number conversions against tables of inputs and expected results,
 * walked by loops that print enough to name the failing row. The decimal separator is state that
 * outlives a single call, so tests whose results depend on it set it first through a guard that
 * gives the system's back when its scope ends. Refused input is checked by error number: a helper
 * runs the call and turns the runtime's exception into an integer.
 */
#include "runtime/errors.h"
#include "runtime/vbstr.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives 0 when f ends without throwing, so a call that unexpectedly succeeds shows up as a plain
// mismatch with the expected number. Only rt::Error is caught; another exception goes on to
// GoogleTest, which fails the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) { return e.number(); }
    return 0;
}

// Sets the decimal separator for one test and puts the system's back.
struct SepGuard {
    explicit SepGuard(QChar c) { rt::setDecimalSepForTests(c); }
    // Restores the system's separator, not the one in force before, so guards don't nest: when an
    // inner one ends, the rest of the outer scope runs with the system's.
    ~SepGuard() { rt::setDecimalSepForTests(QChar(0)); }
};

} // namespace

TEST(Val, ReadsTheLeadingNumber) {
    // Four hex digits are read as a signed 16-bit value, so &HFFFF is -1, while the five digits of
    // &HFFFFF give 1048575. An exponent without digits is dropped ("1e" is 1), and a second point
    // ends the number.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"  12.5abc", 12.5},  {"&H1F", 31},      {"&hff", 255},    {"&HFFFF", -1},
                 {"&HFFFFF", 1048575}, {"&O17", 15},      {"1e3", 1000},    {"1D2", 100},
                 {"2,5", 2},           {"", 0},           {"abc", 0},       {"-3.25", -3.25},
                 {" - 4", -4},         {"1 2 3", 123},    {".5", 0.5},      {"1e", 1},
                 {"1e+x", 1},          {"-.5e-1", -0.05}, {"12.5.3", 12.5}, {"+7", 7}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(rt::Val(c.text), c.value) << c.text;
    SepGuard g(',');
    EXPECT_EQ(rt::Val("2,5"), 2); // the locale plays no part
    // 1e999 exceeds the largest double, about 1.8E+308; the result must be an error, not infinity.
    EXPECT_EQ(errorOf([] { rt::Val("1e999"); }), rt::errOverflow);
}

TEST(CStr, GeneralFormOfNumbers) {
    // 0.1 + 0.2 is 0.30000000000000004 in binary and becomes 0.3 once cut to 15 digits.
    // 123456789012345 just fits those digits; 1e15 would need 16 and takes the exponent form.
    const struct {
        double v;
        const char* cstr;
        const char* str;
    } cases[] = {{0, "0", " 0"},
                 {1.5, "1.5", " 1.5"},
                 {-1.5, "-1.5", "-1.5"},
                 {0.5, "0.5", " .5"},
                 {-0.25, "-0.25", "-.25"},
                 {100, "100", " 100"},
                 {0.1 + 0.2, "0.3", " .3"},
                 {1.0 / 3, "0.333333333333333", " .333333333333333"},
                 {123456789012345, "123456789012345", " 123456789012345"},
                 {1e15, "1E+15", " 1E+15"},
                 {1.5e20, "1.5E+20", " 1.5E+20"},
                 {0.0001, "0.0001", " .0001"},
                 {0.00001, "1E-05", " 1E-05"},
                 {-2.5e-7, "-2.5E-07", "-2.5E-07"}};
    SepGuard point('.');
    for (const auto& c : cases) {
        EXPECT_EQ(rt::CStr(c.v), c.cstr) << c.cstr;
        EXPECT_EQ(rt::Str(c.v), c.str) << c.cstr;
    }
    EXPECT_EQ(rt::CStrSingle(0.1f), "0.1");
    EXPECT_EQ(rt::CStrSingle(1234567.f), "1234567");
    EXPECT_EQ(rt::CStrSingle(12345678.f), "1.234568E+07");
    // A float can't hold 16777217 (2^24 + 1); it is already 16777216 here, and seven digits make
    // that 1.677722E+07.
    EXPECT_EQ(rt::CStrSingle(16777217.f), "1.677722E+07");
    // Changes the setting under the live guard, whose destructor still restores the system's at
    // the end.
    rt::setDecimalSepForTests(',');
    EXPECT_EQ(rt::CStr(1.5), "1,5");
    EXPECT_EQ(rt::Str(1.5), " 1.5");
    EXPECT_EQ(rt::CStrSingle(0.5f), "0,5");
}

TEST(CDbl, FollowsTheLocaleSeparator) {
    {
        SepGuard g('.');
        EXPECT_EQ(rt::CDbl(" 3.5 "), 3.5);
        EXPECT_EQ(rt::CDbl("-1e3"), -1000);
        EXPECT_EQ(rt::CDbl("&H10"), 16);
        EXPECT_TRUE(rt::IsNumeric("5."));
        EXPECT_TRUE(rt::IsNumeric(".5"));
        EXPECT_FALSE(rt::IsNumeric("3,5"));
        EXPECT_FALSE(rt::IsNumeric(""));
        EXPECT_FALSE(rt::IsNumeric("-"));
        // Unlike Val, which stops at the first foreign character, the whole text must be a number.
        EXPECT_FALSE(rt::IsNumeric("12abc"));
        // A value too large for a double counts as not numeric, and no exception leaves IsNumeric.
        EXPECT_FALSE(rt::IsNumeric("1e999"));
        EXPECT_EQ(errorOf([] { rt::CDbl("x"); }), rt::errTypeMismatch);
    }
    SepGuard g(',');
    EXPECT_EQ(rt::CDbl("3,5"), 3.5);
    EXPECT_FALSE(rt::IsNumeric("3.5"));
}

TEST(Format, NumberPatterns) {
    SepGuard g('.');
    // Rounding can carry: 9.999 under "0.00E+00" becomes 10.00 and is shifted to 1.00E+01. A
    // negative section replaces the minus sign, so -5 under "0;(0)" is "(5)". Digits fill the
    // places from the right across literals: 1234 under "00-00" puts 34 after the dash and 12
    // before it.
    const struct {
        double v;
        const char* pattern;
        const char* text;
    } cases[] = {
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {3.14159, "0.00", "3.14"},
        {2.675, "0.00", "2.68"}, // on the 15-digit decimal form, not the binary one
        {0.5, "0.00", "0.50"},
        {-0.001, "0.00", "0.00"},
        {1.5, "0.####", "1.5"},
        {2, "0.##", "2."},
        {0.12345, "0.###", "0.123"},
        {0.5, ".###", ".5"},
        {12.5, ".##", "12.5"},
        {0.5, "#.##", ".5"},
        {7, "00", "07"},
        {123, "00", "123"},
        {1985, "####", "1985"},
        {5, "##", "5"},
        {1985, "\\.####", ".1985"},
        {5, "\\.#", ".5"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {12, "#,##0.00", "12.00"},
        {0, "#,##0.00", "0.00"},
        {12345, "0.000E+00", "1.235E+04"},
        {0.000123, "0.00E+00", "1.23E-04"},
        {0.000123, "0.00E-00", "1.23E-04"},
        {12345, "0.00E-00", "1.23E04"},
        {0, "0.00E+00", "0.00E+00"},
        {9.999, "0.00E+00", "1.00E+01"},
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);\"zero\"", "zero"},
        {0.256, "0.0%", "25.6%"},
        {1234.5, "Fixed", "1234.50"},
        {1234.5, "Standard", "1,234.50"},
        {0.5, "Percent", "50.00%"},
        {1234.5, "Scientific", "1.23E+03"},
        {1234.5, "General Number", "1234.5"},
        {1, "Yes/No", "Yes"},
        {42, "", "42"},
        {1234, "00-00", "12-34"},
        {99.995, "###0.00", "100.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::Format(c.v, c.pattern), c.text) << c.pattern << " of " << c.v;
}

TEST(Format, LocaleSeparatorsAndTexts) {
    {
        SepGuard g(',');
        EXPECT_EQ(rt::Format(3.5, "0.00"), "3,50");
        EXPECT_EQ(rt::Format(1234.5, "#,##0.0"), QStringLiteral("1\u00a0234,5"));
        EXPECT_EQ(rt::Format(1.5, "0.00E+00"), "1,50E+00");
    }
    EXPECT_EQ(rt::Format(QStringLiteral("jan"), "&&&"), "jan");
    EXPECT_EQ(rt::Format(QStringLiteral("jan"), "@&&&"), " jan");
    // Five characters for four places: the surplus is kept, never cut. In "@@-@@" below it goes to
    // the front, giving "123-45".
    EXPECT_EQ(rt::Format(QStringLiteral("janv."), "@&&&"), "janv.");
    EXPECT_EQ(rt::Format(QStringLiteral("ab"), "@@@@"), "  ab");
    EXPECT_EQ(rt::Format(QStringLiteral("ab"), "!@@@@"), "ab  ");
    EXPECT_EQ(rt::Format(QStringLiteral("ab"), ">&&"), "AB");
    EXPECT_EQ(rt::Format(QStringLiteral("12345"), "@@-@@"), "123-45");
}

TEST(FormatDate, Serials) {
    // 36526 is 1 January 2000; .75 is 18:00.
    EXPECT_EQ(rt::formatDate(36526.75, "dd/mm/yyyy"), "01/01/2000");
    // "mm" means minutes after an hour and the month elsewhere; "nn" is minutes anywhere.
    EXPECT_EQ(rt::formatDate(36526.75, "hh:mm:ss"), "18:00:00");
    EXPECT_EQ(rt::formatDate(36526.75, "d/m/yy h:nn"), "1/1/00 18:00");
    EXPECT_EQ(rt::formatDate(2, "yyyy-mm-dd"), "1900-01-01");
    // The whole part counts days back from 30 Dec 1899, but the fraction still runs forward within
    // the day: -1 is 29 December and .25 is 06:00, not 18:00 of the day before.
    EXPECT_EQ(rt::formatDate(-1.25, "dd/mm/yyyy hh:mm"), "29/12/1899 06:00");
    EXPECT_EQ(rt::formatDate(36526.5, "\"at\" hh\\h"), "at 12h");
    EXPECT_EQ(rt::formatDate(36526, "General Date"), "01/01/2000");
}

TEST(Strings, OneBasedHelpers) {
    EXPECT_EQ(rt::Mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(rt::Mid("abcdef", 4), "def");
    // A start beyond the end gives an empty text, whereas a start of 0 is an error.
    EXPECT_EQ(rt::Mid("abc", 5, 2), "");
    EXPECT_EQ(rt::Mid(QStringLiteral("é€x"), 2, 1), QStringLiteral("€"));
    EXPECT_EQ(errorOf([] { rt::Mid("abc", 0, 1); }), rt::errInvalidCall);
    EXPECT_EQ(errorOf([] { rt::Mid("abc", 1, -2); }), rt::errInvalidCall);
    EXPECT_EQ(rt::Left("abc", 5), "abc");
    EXPECT_EQ(rt::Right("abc", 2), "bc");
    EXPECT_EQ(errorOf([] { rt::Left("abc", -1); }), rt::errInvalidCall);
    EXPECT_EQ(rt::InStr("abcabc", "c"), 3);
    EXPECT_EQ(rt::InStr(4, "abcabc", "c"), 6);
    EXPECT_EQ(rt::InStr("abc", "x"), 0);
    // An empty search text is found at the start position itself.
    EXPECT_EQ(rt::InStr(2, "abc", ""), 2);
    EXPECT_EQ(rt::InStr(5, "abc", "a"), 0);
    EXPECT_EQ(rt::InStr("ABC", "b"), 0); // binary comparison
    // The tab stops the trimming from the right, so the blank before it stays too.
    EXPECT_EQ(rt::Trim("  a b \t "), "a b \t");
    EXPECT_EQ(rt::LTrim("  a "), "a ");
    EXPECT_EQ(rt::RTrim("  a "), "  a");
    EXPECT_EQ(rt::Space(3), "   ");
    EXPECT_EQ(rt::String(2, 'x'), "xx");
    EXPECT_EQ(rt::UCase(QStringLiteral("éa")), QStringLiteral("ÉA"));
    EXPECT_EQ(rt::LCase("AbC"), "abc");
    EXPECT_EQ(rt::Hex(255), "FF");
    EXPECT_EQ(rt::Hex(-1), "FFFFFFFF");
    EXPECT_EQ(rt::Oct(8), "10");
}

// The program's words: one ASCII letter, longer words and non-ASCII ones,
// all compared exactly.
TEST(Is, ComparesWordsExactly) {
    struct Case {
        const char16_t* text;
        const char* word;
        bool same;
    };
    // Covers both branches of rt::is. "o" takes the single-letter shortcut; "é" is two bytes in
    // UTF-8 and "" has no first letter, so both go through the general comparison.
    const Case cases[] = {
        {u"o", "o", true},     {u"O", "o", false}, {u"oo", "o", false}, {u"", "o", false},
        {u"o ", "o", false},   {u"", "", true},    {u"o", "", false},   {u"ena", "ena", true},
        {u"en", "ena", false}, {u"é", "é", true},  {u"e", "é", false},  {u"n/a", "n/a", true},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::is(QString::fromUtf16(c.text), c.word), c.same) << c.word;
}
