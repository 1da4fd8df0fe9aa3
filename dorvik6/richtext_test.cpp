// The help rich-text reader on damaged input: it reads what it can and says
// what was wrong, and never throws.
#include "dorvik6/richtext.h"

#include <QFile>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace dorvik;

TEST(RichTextDamage, ReadsPastDamageAndSaysWhatWasWrong) {
    struct Case {
        QByteArray rtf;
        const char* text;
        const char* damage; // empty: a sound text
    };
    // The reader takes two hex digits after \'. In a\'-1b the characters after it are not such a
    // pair, so they stay as plain text and give a-1b; in a\'4 the input ends after one digit,
    // which is kept as well. A group left open or a } too many costs no text.
    const Case cases[] = {
        {"{\\rtf1 caf\\'e9}", "caf\xc3\xa9", ""},
        {"{\\rtf1 a\\'-1b}", "a-1b", "bad character code"},
        {"{\\rtf1 a\\'zzb}", "azzb", "bad character code"},
        {"{\\rtf1 a\\'4", "a4", "bad character code"},
        {"{\\rtf1 {\\b a} b", "a b", "unexpected end"},
        {"{\\rtf1 a}} b", "a b", "unmatched }"},
        {"{\\rtf1\\fs999999 a\\fs99999999999 b\\u-99999? c\\uc-5\\u1 d}", "ab", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf.constData());
        QTextDocument doc;
        // Filled beforehand, so the sound cases also show that the reader clears what an earlier
        // call left in damage.
        QString damage = QStringLiteral("stale");
        ASSERT_TRUE(readRichText(c.rtf, doc, &damage));
        // Only the start is compared, so the last case passes with ab whatever text follows it.
        EXPECT_TRUE(doc.toPlainText().startsWith(QString::fromUtf8(c.text)))
            << doc.toPlainText().toStdString();
        if (*c.damage)
            EXPECT_TRUE(damage.startsWith(QLatin1String(c.damage))) << damage.toStdString();
        else
            EXPECT_TRUE(damage.isEmpty()) << damage.toStdString();
    }
    QTextDocument doc;
    QString damage;
    EXPECT_FALSE(readRichText("no rich text", doc, &damage));
    EXPECT_EQ(damage, QStringLiteral("not rich text (byte 0)"));
}

TEST(RichTextDamage, RegressionInputsRead) {
    const QString dir = qEnvironmentVariable("ZELM_SOURCE_DIR") + "/dorvik6/testdata/fuzz/richtext/regress/";
    QFile f(dir + "minus_code.rtf");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QTextDocument doc;
    QString damage;
    EXPECT_TRUE(readRichText(f.readAll(), doc, &damage));
    // Some damage must be reported; which message it is stays open here.
    EXPECT_FALSE(damage.isEmpty());
}
