// The value formatter, the labels by significant-figure code, the label
// writers and the date-part record.
#include "zelmcurvano/scales/numformat.h"

#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/testsupport/scalestest.h"

using namespace scales;

namespace {

// The separator set by a test is global to the runtime, so the destructor resets it after each
// test, failed ones included, and no test passes its separator on to the next.
class NumFormat : public scalestest::ScaleTest {
  protected:
    ~NumFormat() override { rt::setDecimalSepForTests(QChar()); }
};

// Expected texts are written with "." as the decimal separator; "'" stands
// for a literal point, which stays "." under every locale.
QString localized(QString s) {
    // The order matters: the decimal points are replaced first, then "'" becomes a point. The
    // other way round, the literal points would be localized too. With a comma, "1.23" becomes
    // "1,23" while "123'46" becomes "123.46".
    s.replace(QLatin1Char('.'), rt::decimalSep());
    s.replace(QLatin1Char('\''), QLatin1Char('.'));
    return s;
}

} // namespace

// Runs each style over digits 1 to 9, so both ends fall outside the 2 to 8 range and must give the
// long form. The values are chosen to cross the length limits: 12.345 in style "y" is short at 3
// digits and full at 4.
TEST_F(NumFormat, FmtvalByStyleAndDigitsUnderBothSeparators) {
    struct Case {
        const char* style;
        double value;
        const char* bydigits[9]; // digits 1..9
    } cases[] = {
        {"x", 5.678, {"5.67800000", "05.7", "5.68", "5.68", "5.68", "5.68", "5.68", "5.68", "5.67800000"}},
        {"x",
         1234.5,
         {"1234.50000000", "1234.5", "1234.5", "1234.5", "1234.5", "1234.50", "1234.50", "1234.50",
          "1234.50000000"}},
        {"y",
         5.678,
         {"5.67800000", "05.7", "5.68", "05.68", "005.68", "0005.68", "00005.68", "00005.68", "5.67800000"}},
        {"y",
         12.345,
         {"12.34500000", "12.3", "12.3", "12.35", "012.35", "0012.35", "00012.35", "00012.35",
          "12.34500000"}},
        {"w",
         123.456,
         {"123.45600000", "1.23e+002", "1.23e+002", "1.23e+002", "1.23e+002", "123.456", "123.456", "123.456",
          "123.45600000"}},
        {"v", 0.25, {"0.25000000", "'25", "'25", "'25", "'25", "'25", "'25", "'25", "0.25000000"}},
        {"v",
         123.456,
         {"123.45600000", "1.23e+002", "1.23e+002", "1.23e+002", "123'46", "123'46", "123'46", "123'46",
          "123.45600000"}},
        {"z", 5.678, {"5.67800000", "5.68", "5.68", "5.68", "5.68", "5.68", "5.68", "5.68", "5.67800000"}},
        {"z",
         98765.4,
         {"98765.40000000", "9.88e+004", "9.88e+004", "9.88e+004", "98765.4", "98765.4", "98765.4", "98765.4",
          "98765.40000000"}},
        {"X", 5.678, {"undef", "undef", "undef", "undef", "undef", "undef", "undef", "undef", "undef"}},
        {"", 5.678, {"undef", "undef", "undef", "undef", "undef", "undef", "undef", "undef", "undef"}},
    };
    for (QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
        rt::setDecimalSepForTests(sep);
        for (const auto& c : cases) {
            for (int16_t d = 1; d <= 9; ++d) {
                // A fresh copy for each count of figures, since style "v" changes its argument and
                // would otherwise feed a scaled value to the next round.
                double v = c.value;
                EXPECT_EQ(fmtval(d, QString::fromLatin1(c.style), v),
                          localized(QString::fromLatin1(c.bydigits[d - 1])))
                    << c.style << " " << c.value << " digits " << d << " sep " << sep.toLatin1();
                // Only style "v" hands back the value times 100.
                EXPECT_DOUBLE_EQ(v, QLatin1String(c.style) == QLatin1String("v") ? c.value * 100 : c.value);
            }
        }
    }
}

// The second call starts from the 25 left by the first. It scales that to 2500, whose text is over
// the limit of 4 characters, and falls back to the scientific form of the incoming 25.
TEST_F(NumFormat, StyleVMultipliesTheCallersVariableEachTime) {
    rt::setDecimalSepForTests(QLatin1Char('.'));
    double v = 0.25;
    EXPECT_EQ(fmtval(3, QStringLiteral("v"), v), QStringLiteral(".25"));
    EXPECT_EQ(v, 25);
    EXPECT_EQ(fmtval(3, QStringLiteral("v"), v), QStringLiteral("2.50e+001")); // "25.00" is too long
    EXPECT_EQ(v, 2500);
}

// The codes sit on both sides of the gaps in the pattern table, such as 26 and 27 or 35 and 36, so
// that a code without a pattern is shown to give no label. Code 30 with 3.6 also shows the
// rounding to "4".
TEST_F(NumFormat, LabelsByCodeUnderBothSeparators) {
    struct Case {
        int16_t code;
        double value;
        const char *x, *y; // nullptr: no label
    } cases[] = {
        {1, 3.14159, nullptr, nullptr},
        {3, 3.14159, "3.14", "3.14"},
        {8, 3.14159, "3.14", "00003.14"},
        {10, 3.14159, nullptr, nullptr},
        {12, 3.14159, "3.14", "3.14"},
        {17, 3.14159, "3.1415900", "3.1415900"},
        {19, 3.14159, "3.1415900", "3.1415900"},
        {20, 3.14159, nullptr, nullptr},
        {21, 3.14159, "3.1", "3.1"},
        {26, 3.14159, "3.141590", "3.141590"},
        {27, 3.14159, nullptr, nullptr},
        {29, 3.14159, nullptr, nullptr},
        {30, 3.6, "4", "04"},
        {32, 3.14159, "3.14", "03.14"},
        {35, 3.14159, "3.14159", "03.14159"},
        {36, 3.14159, nullptr, nullptr},
        {40, 7, "7", "007"},
        {44, 7, "7.0000", "007.0000"},
        {45, 7, nullptr, nullptr},
        {50, 7, "7", "0007"},
        {53, 7, "7.000", "0007.000"},
        {60, 7, "7", "00007"},
        {62, 7, "7.00", "00007.00"},
        {63, 7, nullptr, nullptr},
        {70, 7, "7", "000007"},
        {71, 7, "7.0", "000007.0"},
        {72, 7, nullptr, nullptr},
        {80, 7, "7.0", "0000007"},
        {81, 7, nullptr, nullptr},
    };
    for (QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
        rt::setDecimalSepForTests(sep);
        for (const auto& c : cases) {
            for (bool yaxis : {false, true}) {
                // Starts as true so that a false result can only come from numlabel writing it.
                bool listed = true;
                const QString text = numlabel(c.code, c.value, yaxis, &listed);
                const char* want = yaxis ? c.y : c.x;
                EXPECT_EQ(listed, want != nullptr) << c.code;
                EXPECT_EQ(text, want ? localized(QString::fromLatin1(want)) : QString())
                    << c.code << " y " << yaxis;
            }
        }
    }
}

// For the two-digit codes here, the result is the first figure less one plus the second: 32 gives
// 2 + 2 = 4, and 80 gives 7 + 0 = 7. The one-digit codes give one less than themselves.
TEST_F(NumFormat, RevsigabCountsDigitPositions) {
    for (auto [code, n] : {std::pair{3, 2}, {7, 6}, {32, 4}, {17, 7}, {80, 7}, {12, 2}})
        EXPECT_EQ(revsigab(int16_t(code)), n) << code;
}

// One record serves the whole test, so each step relies on what the previous ones left in it.
TEST_F(NumFormat, DatePartRecord) {
    rt::setDecimalSepForTests(QLatin1Char('.'));
    DatePart r;
    letcdat(2, 0, QStringLiteral("janvier"), r);
    EXPECT_EQ(r.month, QStringLiteral("jan"));
    EXPECT_EQ(r.partcode, QStringLiteral("m"));
    EXPECT_EQ(getcdat(r, QStringLiteral("&&&\\.")), QStringLiteral("jan."));
    // A short month is padded with blanks to keep the 3-character width.
    letcdat(2, 0, QStringLiteral("m"), r);
    EXPECT_EQ(r.month, QStringLiteral("m  "));
    letcdat(1, 1985, QString(), r);
    EXPECT_EQ(getcdat(r, QStringLiteral("0000")), QStringLiteral("1985"));
    letcdat(3, 7, QString(), r);
    EXPECT_EQ(getcdat(r, QStringLiteral("00")), QStringLiteral("07"));
    // 40000 is above 32767; the error comes before the day is stored, so the 7 set earlier must
    // still be there.
    EXPECT_THROW(letcdat(3, 40000, QString(), r), rt::Error);
    EXPECT_EQ(r.day, 7);
    letcdat(4, 1, QStringLiteral("x"), r);
    // An unknown kind raises no error: it shows one message, and the part code stays at "d" from
    // the day step.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("letcdat : valeur inconnue")));
    EXPECT_EQ(r.partcode, QStringLiteral("d"));
    // Sets a part code that letcdat never stores, to reach the fallback text of getcdat.
    r.partcode = QStringLiteral("q");
    EXPECT_EQ(getcdat(r, QStringLiteral("0")), QStringLiteral("???"));
}
