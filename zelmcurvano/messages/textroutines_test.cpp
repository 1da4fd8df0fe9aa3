/*
 * Checks the text routines on literal inputs, edge cases such as null texts included. The number
 * test sets the decimal separator before it compares, because the formatted text depends on it.
 */
#include "runtime/vbstr.h"
#include "zelmcurvano/messages/textroutines.h"

#include <gtest/gtest.h>

using namespace messages;

TEST(TextRoutines, Trimchars) {
    const QString quotes = QStringLiteral("\"'");
    struct Case {
        QString in, set, out;
    };
    // The alternating case needs several rounds: the first takes off the single quotes, the second
    // the blanks and then the double quotes, the third the blanks inside them, and a fourth finds
    // nothing to change.
    const Case cases[] = {
        {QStringLiteral("  \"'abc'\"  "), quotes, QStringLiteral("abc")},
        {QStringLiteral("\t  x\t"), quotes, QStringLiteral("x")},
        {QStringLiteral("\""), quotes, QStringLiteral("\"")},
        {QString(), quotes, QString()},
        {QStringLiteral(" 'x' "), QStringLiteral("'"), QStringLiteral("x")},
        {QStringLiteral("' \" a b \" '"), quotes, QStringLiteral("a b")}, // blanks and quotes alternate
        {QStringLiteral("'abc"), quotes, QStringLiteral("'abc")},         // one end only stays
        {QStringLiteral("a\tb"), quotes, QStringLiteral("a\tb")},
        {QStringLiteral("\"x\""), QString(), QStringLiteral("\"x\"")},
    };
    // The input is printed with a failure, which tells the rows of the table apart.
    for (const Case& c : cases) EXPECT_EQ(trimchars(c.in, c.set), c.out) << c.in.toStdString();
}

// Upper-casing covers accented letters as well, but nothing is trimmed, so one trailing space
// makes two texts differ.
TEST(TextRoutines, Sametext) {
    EXPECT_EQ(sametext(QStringLiteral("Fin"), QStringLiteral("FIN")), 1);
    EXPECT_EQ(sametext(QStringLiteral("fin"), QStringLiteral("fin ")), 0);
    EXPECT_EQ(sametext(QStringLiteral("élan"), QStringLiteral("ÉLAN")), 1);
    EXPECT_EQ(sametext(QString(), QString()), 1);
}

TEST(TextRoutines, Fmtna) {
    rt::setDecimalSepForTests(u'.');
    EXPECT_EQ(fmtna(2.5, QStringLiteral("n/a"), QStringLiteral("0.##")), QStringLiteral("n/a"));
    EXPECT_EQ(fmtna(2.5, QStringLiteral("N/A"), QStringLiteral("0.##")), QStringLiteral("2.5"));
    // Four decimals at most: 1.23456 is rounded to 1.2346, not cut to 1.2345.
    EXPECT_EQ(fmtna(1.23456, QString(), QStringLiteral("0.####")), QStringLiteral("1.2346"));
    rt::setDecimalSepForTests(u',');
    EXPECT_EQ(fmtna(2.5, QString(), QStringLiteral("0.##")), QStringLiteral("2,5"));
    rt::setDecimalSepForTests(u'\0');
}

TEST(TextRoutines, Stripnul) {
    EXPECT_EQ(stripnul(QStringLiteral(" ab") + QChar(0) + QStringLiteral("c ")), QStringLiteral("abc"));
    EXPECT_EQ(stripnul(QString()), QString());
    EXPECT_EQ(stripnul(QString(3, QChar(0))), QString());
}
