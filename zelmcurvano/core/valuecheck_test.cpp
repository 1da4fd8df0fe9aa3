#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/valuecheck.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using Box = rt::Script<rt::MessageRequest, int16_t>;

namespace {

// Runs a test body under a locale decimal separator and puts the system's back.
struct Separator {
    explicit Separator(QChar c) { rt::setDecimalSepForTests(c); }
    ~Separator() { rt::setDecimalSepForTests(QChar(u'\0')); }
};

int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) { return e.number(); }
    return 0;
}

} // namespace

TEST(NumberCheck, ResultWordsUnderBothSeparators) {
    struct Case {
        const char* text;
        int32_t min, max;
        const char* result;
    };
    const Case cases[] = {
        {"12", 1, 5, "tobig"},
        {"0", 1, 5, "tosmal"},
        {"3", 1, 5, "ok"},
        {"5", 1, 5, "ok"},
        {"-7", -10, 10, "ok"},
        {"-11", -10, 10, "tosmal"},
        {"2.5", 1, 5, "noint"},
        {"abc", 1, 5, "nonum"},
        {"", 1, 5, "nonum"},
        {"16777217", 0, 2147483647, "noint"}, // single precision makes it 16777216
        {"16777216", 0, 2147483647, "ok"},
    };
    for (QChar sep : {QChar(u','), QChar(u'.')}) {
        Separator s(sep);
        for (const Case& c : cases) {
            QString text = QString::fromLatin1(c.text);
            EXPECT_EQ(core::checknum(text, c.min, c.max), QString::fromLatin1(c.result))
                << c.text << " with separator " << sep.toLatin1();
        }
    }
}

TEST(NumberCheck, LocaleFormIsReadUnderAComma) {
    Separator s(u',');
    QString text = QStringLiteral("2,5");
    EXPECT_EQ(core::checknum(text, 1, 5), QStringLiteral("noint"));
    text = QStringLiteral("4.0"); // comes back in the locale's form, a whole 4
    EXPECT_EQ(core::checknum(text, 1, 5), QStringLiteral("ok"));
    EXPECT_EQ(text, QStringLiteral("4,0"));
}

TEST(NumberCheck, BeyondTheLongRangeIsAnOverflow) {
    QString text = QStringLiteral("3000000000");
    EXPECT_EQ(errorOf([&] { core::checknum(text, 0, 10); }), rt::errOverflow);
}

TEST(RangeCheck, ResultWordsUnderBothSeparators) {
    struct Case {
        const char* text;
        float min, max;
        const char* result;
    };
    const float big = 3.402823E+38f;
    const Case cases[] = {
        {"abc", 0, 10, "nonum"},
        {"", 0, 10, "nonum"},
        {"1e400", -big, big, "nonum"},
        {"8", 8, 12, "ok"},
        {"12", 8, 12, "ok"},
        {"9.5", 8, 12, "ok"},
        {"12.5", 8, 12, "tobig"},
        {"12.0000001", 8, 12, "ok"}, // rounds onto the bound in single precision
        {"7.9", 8, 12, "toneg"},
        {"-5", 0, 1, "toneg"},
        {"0", 0, 1, "ok"},
        {"-0", 0, 1, "ok"},
        {"1e-46", -1, 1, "tosmal"},
        {"-1e-46", 0, 1, "tosmal"}, // -0 in single precision is not below 0
        {"1e-45", -1, 1, "ok"},
        {"-1e-45", -1, 1, "ok"},
        {"3.4028234e38", -big, big, "tobig"},
    };
    for (QChar sep : {QChar(u','), QChar(u'.')}) {
        Separator s(sep);
        for (const Case& c : cases) {
            const QString text = QString::fromLatin1(c.text);
            EXPECT_EQ(core::checkrange(text, c.min, c.max), QString::fromLatin1(c.result))
                << c.text << " with separator " << sep.toLatin1();
        }
    }
}

TEST(RangeCheck, BothSeparatorsReadTheSameAndTheTextStays) {
    for (QChar sep : {QChar(u','), QChar(u'.')}) {
        Separator s(sep);
        for (const char* typed : {"2,5", "2.5"}) {
            const QString text = QString::fromLatin1(typed);
            EXPECT_EQ(core::checkrange(text, 2.5f, 2.5f), QStringLiteral("ok")) << typed << sep.toLatin1();
            EXPECT_EQ(text, QString::fromLatin1(typed));
        }
    }
}

TEST(RangeCheck, BeyondTheSingleRangeIsJudgedByTheBounds) {
    const float big = 3.402823E+38f;
    struct Case {
        const char* text;
        const char* result;
    };
    const Case cases[] = {
        {"1e39", "tobig"},     {"-1e39", "toneg"},         {"1e300", "tobig"},
        {"-1e300", "toneg"},   {"3.40282356e38", "tobig"}, // rounds down onto the largest single
        {"3.402823e38", "ok"}, {"-3.402823e38", "ok"},
    };
    for (QChar sep : {QChar(u','), QChar(u'.')}) {
        Separator s(sep);
        for (const Case& c : cases)
            EXPECT_EQ(core::checkrange(QString::fromLatin1(c.text), -big, big), QString::fromLatin1(c.result))
                << c.text;
    }
    EXPECT_EQ(errorOf([] { core::checkrange(QStringLiteral("1e39"), -1, 1); }), 0);
}

// The classification written out from the single-precision rounding of the
// compiler, over values spread across the whole double range.
TEST(RangeCheck, AgreesWithTheCompilersSingleRounding) {
    Separator sep(u'.');
    const float lo = -1e30f, hi = 1e30f;
    int checked = 0;
    for (int e = -330; e <= 330; e += 7)
        for (double m : {1.0, 1.4012984643, 7.00649232162408535, 3.4028235677973366, 9.99}) {
            for (double sign : {1.0, -1.0}) {
                const double v = sign * m * std::pow(10.0, e);
                if (!std::isfinite(v)) continue;
                const QString text = QString::number(v, 'g', 17);
                const float s = static_cast<float>(v);
                const char* want = s > hi ? "tobig" : s < lo ? "toneg" : (v != 0 && s == 0) ? "tosmal" : "ok";
                EXPECT_EQ(core::checkrange(text, lo, hi), QString::fromLatin1(want)) << text.toStdString();
                ++checked;
            }
        }
    EXPECT_GT(checked, 500);
}

TEST(NumberCheck, DecsepfixUnderAComma) {
    Separator s(u',');
    const std::pair<const char*, const char*> cases[] = {
        {"12.5", "12,5"}, {"12,5", "12,5"}, {"1,2,3", "1.2,3"}, {"1.2,3", "1.2,3"},
        {"abc", "abc"},   {"", ""},         {"1e40", "1e40"},   {"-7", "-7"},
    };
    for (const auto& [in, out] : cases) {
        const QString arg = QString::fromLatin1(in);
        EXPECT_EQ(core::decsepfix(arg), QString::fromLatin1(out)) << in;
        EXPECT_EQ(arg, QString::fromLatin1(in));
    }
}

TEST(NumberCheck, DecsepfixUnderAPoint) {
    Separator s(u'.');
    EXPECT_EQ(core::decsepfix(QStringLiteral("12.5")), QStringLiteral("12.5"));
    EXPECT_EQ(core::decsepfix(QStringLiteral("1.2.3")), QStringLiteral("1,2.3"));
    EXPECT_EQ(core::decsepfix(QStringLiteral("abc")), QStringLiteral("abc"));
    const bool readAsIs = rt::IsNumeric(QStringLiteral("12,5"));
    EXPECT_EQ(core::decsepfix(QStringLiteral("12,5")),
              readAsIs ? QStringLiteral("12,5") : QStringLiteral("12.5"));
}

TEST(NumberCheck, IsnumberAdaptsTheOtherSeparator) {
    {
        Separator s(u',');
        struct Case {
            const char *in, *out;
            bool numeric;
        };
        const Case cases[] = {
            {"3.5", "3,5", true},      {"3,5", "3,5", true},      {"-0.25", "-0,25", true},
            {"1,2,3", "1.2,3", false}, {"1.2,3", "1.2,3", false}, {"abc", "abc", false},
            {"", "", false},
        };
        for (const Case& c : cases) {
            QString text = QString::fromLatin1(c.in);
            EXPECT_EQ(core::isnumber(text), c.numeric) << c.in;
            EXPECT_EQ(text, QString::fromLatin1(c.out)) << c.in;
        }
    }
    {
        Separator s(u'.');
        QString text = QStringLiteral("3.5");
        EXPECT_TRUE(core::isnumber(text));
        EXPECT_EQ(text, QStringLiteral("3.5"));
        // A comma is swapped unless the locale's reader takes it already.
        const bool readAsIs = rt::IsNumeric(QStringLiteral("3,5"));
        text = QStringLiteral("3,5");
        EXPECT_TRUE(core::isnumber(text));
        EXPECT_EQ(text, readAsIs ? QStringLiteral("3,5") : QStringLiteral("3.5"));
    }
}

TEST(NumberCheck, TypedValueReadsEitherMarkInEitherLocale) {
    struct Case {
        const char* text;
        double value;
    };
    // What the user typed, with a point or a comma, before and after the
    // check has put it in the locale's form.
    const Case cases[] = {
        {"2.1", 2.1},
        {"2,1", 2.1},
        {"-0.25", -0.25},
        {"-0,25", -0.25},
        {" 3 ", 3},
        {"1.5E+2", 150},
        {"100000010.5", 100000010.5},
        {"100000010,5", 100000010.5},
        {"abc", 0},
        {"", 0},
    };
    for (QChar sep : {QChar(u','), QChar(u'.')}) {
        Separator s(sep);
        for (const Case& c : cases) {
            const QString typed = QString::fromLatin1(c.text);
            EXPECT_DOUBLE_EQ(core::typedvalue(typed), c.value) << c.text << " under " << char(sep.unicode());
            QString checked = typed;
            core::isnumber(checked);
            EXPECT_DOUBLE_EQ(core::typedvalue(checked), c.value)
                << c.text << " checked under " << char(sep.unicode());
        }
    }
}

using Options = testsupport::StateTest;

TEST_F(Options, YesNoWithDefault) {
    struct Case {
        const char *value, *dflt, *letter;
        int16_t result;
    };
    const Case cases[] = {
        {"", "o", "o", 1},  {"n", "o", "o", 0}, {"o", "n", "o", 1}, {"x", "n", "o", 0},
        {"x", "o", "n", 0}, {"", "n", "n", 1},  {"n", "o", "n", 1}, {"O", "n", "o", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::isoptyes(QString::fromLatin1(c.value), QString::fromLatin1(c.dflt),
                                 QString::fromLatin1(c.letter)),
                  c.result)
            << c.value << "/" << c.dflt << "/" << c.letter;
}

TEST_F(Options, UnknownLetterIsReported) {
    core::state().lang = QStringLiteral("F");
    Box box(rt::messageSeam(),
            {{QString::fromUtf8("valeur par défaut d'une option non reconnue"), rt::btnOK}});
    EXPECT_EQ(core::isoptyes(QStringLiteral("o"), QStringLiteral("o"), QStringLiteral("y")), -1);
    EXPECT_EQ(box.requests().front().title, QStringLiteral("message d'erreur"));
}

TEST(SmallChecks, SingleRange) {
    const std::pair<double, int16_t> cases[] = {
        {1E+39, 2},
        {-1E+39, -2},
        {3.4028235E+38, 2}, // the largest single lies above the bound
        {3.4E+38, 0},
        {1E-50, 1},
        {-1E-50, -1},
        {1.5E-45, 0},
        {0, 0},
        {-12.5, 0},
        {std::numeric_limits<double>::infinity(), 2},
    };
    for (const auto& [v, r] : cases) EXPECT_EQ(core::singlerange(v), r) << v;
}

TEST(SmallChecks, BitOfAByte) {
    const std::array<const char*, 8> of5 = {"1", "0", "1", "0", "0", "0", "0", "0"};
    for (int16_t bit = 1; bit <= 8; ++bit) {
        int16_t v = 5;
        EXPECT_EQ(core::bitof(v, bit), QString::fromLatin1(of5[bit - 1])) << bit;
        EXPECT_EQ(v, 0);
    }
    int16_t v = 200;
    EXPECT_EQ(core::bitof(v, 8), QStringLiteral("1"));
    v = 300; // above a byte: what the eight weights leave
    EXPECT_EQ(core::bitof(v, 1), QStringLiteral("1"));
    EXPECT_EQ(v, 45);
    for (int16_t bad : {int16_t(0), int16_t(9)}) {
        int16_t w = 5;
        EXPECT_EQ(errorOf([&] { core::bitof(w, bad); }), rt::errSubscript) << bad;
    }
}

TEST(SmallChecks, DayMonthParityMaxAndWords) {
    EXPECT_TRUE(core::daymonthok(31, QStringLiteral("d")));
    EXPECT_FALSE(core::daymonthok(32, QStringLiteral("d")));
    EXPECT_FALSE(core::daymonthok(0, QStringLiteral("d")));
    EXPECT_TRUE(core::daymonthok(12, QStringLiteral("m")));
    EXPECT_FALSE(core::daymonthok(13, QStringLiteral("m")));
    EXPECT_FALSE(core::daymonthok(0, QStringLiteral("m")));
    EXPECT_FALSE(core::daymonthok(5, QStringLiteral("x")));

    EXPECT_FALSE(core::iseven(-3));
    EXPECT_TRUE(core::iseven(-4));
    EXPECT_TRUE(core::iseven(0));
    EXPECT_FALSE(core::iseven(7));

    const std::array<int16_t, 4> maxCases[] = {
        {5, 1, 3, 5}, {5, 1, 7, 7}, {5, 3, 5, 5},     {1, 5, 3, 5}, {1, 2, 3, 3},
        {3, 3, 1, 3}, {2, 2, 2, 2}, {-4, -9, -6, -4}, {0, 7, 7, 7},
    };
    for (const auto& m : maxCases)
        EXPECT_EQ(core::max3(m[0], m[1], m[2]), m[3]) << m[0] << "," << m[1] << "," << m[2];

    EXPECT_EQ(core::boolword(QStringLiteral("VRAI")), 1);
    EXPECT_EQ(core::boolword(QStringLiteral("True")), 1);
    EXPECT_EQ(core::boolword(QStringLiteral("faux")), 0);
    EXPECT_EQ(core::boolword(QStringLiteral("oui")), 0);
    EXPECT_EQ(core::boolword(QString()), 0);
}

TEST(BaseConversion, BothWays) {
    struct Case {
        int32_t value;
        int16_t base;
        const char* digits;
    };
    const Case cases[] = {
        {255, 16, "FF"},      {5, 2, "101"}, {0, 10, "0"},
        {10, 10, "10"},       {8, 8, "10"},  {2147483647, 16, "7FFFFFFF"},
        {-255, 16, "-FF"},    {-1, 2, "-1"}, {std::numeric_limits<int32_t>::min(), 16, "-80000000"},
        {1000, 3, "1101001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::tobase(c.value, c.base), QString::fromLatin1(c.digits))
            << c.value << " base " << c.base;
        if (c.value >= 0) {
            EXPECT_EQ(core::todecimal(QString::fromLatin1(c.digits), c.base), c.value) << c.digits;
        }
    }
    EXPECT_EQ(core::todecimal(QStringLiteral("ff"), 16), 255);
    EXPECT_EQ(core::todecimal(QStringLiteral("9"), 2), 9);   // a digit above the base counts as it is
    EXPECT_EQ(core::todecimal(QStringLiteral("Z1"), 16), 1); // a non-digit counts 0
    EXPECT_EQ(core::todecimal(QString(), 16), 0);
    EXPECT_EQ(errorOf([] { core::todecimal(QStringLiteral("FFFFFFFFF"), 16); }), rt::errOverflow);
    for (int16_t bad : {int16_t(0), int16_t(1), int16_t(-2), int16_t(17)})
        EXPECT_EQ(errorOf([&] { core::tobase(42, bad); }), rt::errInvalidCall) << bad;
}
