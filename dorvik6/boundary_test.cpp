#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"

#include "runtime/seams.h"

#include <QDir>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>
#include <unistd.h>

using dorvik::fromcodestr;
using dorvik::tocodestr;

using Codes = std::array<int16_t, 256>;

TEST(Codestr, ShortTextIsLengthThenCodesThenZeros) {
    Codes c;
    // Filled with -1 so that an element tocodestr leaves untouched would fail the zero check
    // below.
    c.fill(-1);
    tocodestr(QStringLiteral("abc"), c.data());
    EXPECT_EQ(c[0], 3);
    EXPECT_EQ(c[1], 97);
    EXPECT_EQ(c[2], 98);
    EXPECT_EQ(c[3], 99);
    for (int i = 4; i < 256; ++i) ASSERT_EQ(c[i], 0) << i;

    // Reuses the array that still holds "abc", which proves that an empty text clears the old
    // codes too.
    tocodestr(QString(), c.data());
    for (int i = 0; i < 256; ++i) ASSERT_EQ(c[i], 0) << i;
    EXPECT_EQ(fromcodestr(c.data()), QString());
}

TEST(Codestr, AccentedTextTravelsAsWindows1252AndComesBack) {
    const QString text = QStringLiteral("Répertoire: àçèïô ÿ € œ");
    Codes c{};
    tocodestr(text, c.data());
    EXPECT_EQ(c[2], 0xE9);  // é
    EXPECT_EQ(c[21], 0x80); // € has its Windows-1252 code, not its Unicode value
    EXPECT_EQ(fromcodestr(c.data()), text);
}

TEST(Codestr, LongTextIsCutTo255AndLengthKeepsItsLowByte) {
    QString longText;
    for (int i = 0; i < 300; ++i) longText += QChar('a' + i % 26);
    Codes c{};
    tocodestr(longText, c.data());
    EXPECT_EQ(c[0], 255);
    // Element 255 holds the character at index 254, and 254 % 26 is 20, a 'u'.
    EXPECT_EQ(c[255], 'a' + 254 % 26);
    EXPECT_EQ(fromcodestr(c.data()), longText.left(255));

    // A length above 255 is read with its low byte; high bytes of codes are ignored.
    Codes d{};
    d[0] = 0x102;
    d[1] = 0x141; // low byte 0x41 'A'
    d[2] = 'b';
    d[3] = 'c';
    EXPECT_EQ(fromcodestr(d.data()), QStringLiteral("Ab"));
}

TEST(Utilities, PowersAndComparisons) {
    struct Case {
        int32_t a;
        int16_t n;
        int32_t want;
    };
    // 65536 squared is 2 to the power 32, which wraps to 0 in 32 bits and so gives 99.
    for (auto c : {Case{0, 5, 0}, Case{2, -1, 999}, Case{7, 0, 1}, Case{-3, 1, -3}, Case{2, 8, 256},
                   Case{65536, 2, 99}, Case{-2, 3, -8}})
        EXPECT_EQ(dorvik::intpower(c.a, c.n), c.want) << c.a << "^" << c.n;

    struct RCase {
        double b, e, want;
    };
    // The base 1e-16 counts as 0, yet the result is 1 because a zero exponent is decided first.
    for (auto c : {RCase{-2, 3, -8}, RCase{-2, 2, 4}, RCase{0, 2, 0}, RCase{5, 0, 1}, RCase{1e-16, 0, 1},
                   RCase{2, 0.5, 1.41421356237}})
        EXPECT_NEAR(static_cast<double>(dorvik::realpower(c.b, c.e)), c.want, 1e-9) << c.b << "^" << c.e;

    EXPECT_TRUE(dorvik::isevenint(4));
    EXPECT_TRUE(dorvik::isevenint(-6));
    EXPECT_FALSE(dorvik::isevenint(7));
    // Negative odd numbers work because the integer division truncates: -3 gives -1.5 against -1.
    EXPECT_FALSE(dorvik::isevenint(-3));
    EXPECT_TRUE(dorvik::nearlyequal(1.0, 1.0009));
    EXPECT_FALSE(dorvik::nearlyequal(1.0, 1.0011));
}

TEST(Utilities, DirectoryWriteableProbesAndCleansUp) {
    QTemporaryDir tmp;
    Codes c{};
    tocodestr(tmp.path(), c.data());
    EXPECT_EQ(isdirectorywriteable(c.data()), 1);
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    tocodestr(tmp.path() + QStringLiteral("/missing"), c.data());
    EXPECT_EQ(isdirectorywriteable(c.data()), 0);
    // An empty folder answers 0 before a probe file is tried.
    tocodestr(QString(), c.data());
    EXPECT_EQ(isdirectorywriteable(c.data()), 0);

    QDir(tmp.path()).mkdir(QStringLiteral("ro"));
    QFile::setPermissions(tmp.path() + QStringLiteral("/ro"), QFile::ReadOwner | QFile::ExeOwner);
    tocodestr(tmp.path() + QStringLiteral("/ro"), c.data());
    // Root may write in spite of the permission bits, so the check makes sense only for another
    // user.
    if (::geteuid() != 0) { EXPECT_EQ(isdirectorywriteable(c.data()), 0); }
}

TEST(NotBuilt, ShowsTheBoxInTheExportsLanguage) {
    struct Case {
        int16_t lang;
        const char* text;
    };
    for (auto c : {Case{97, "not built yet"}, Case{65, "not built yet"}, Case{70, "pas encore réalisé"},
                   Case{0, "pas encore réalisé"}, Case{85, "not built yet"}}) {
        rt::Script<rt::MessageRequest, int16_t> box(rt::messageSeam());
        // The expected line joins the title, which is the export's name, and the text of the
        // request.
        box.expect(QStringLiteral("someexport: ") + QString::fromUtf8(c.text), rt::btnOK);
        dorvik::notBuilt("someexport", c.lang);
        EXPECT_TRUE(box.done()) << c.lang;
    }
    // An export without a language argument speaks the last one given.
    rt::Script<rt::MessageRequest, int16_t> box(rt::messageSeam());
    box.expect(QStringLiteral("other: not built yet"), rt::btnOK);
    dorvik::setLastLang(65);
    dorvik::notBuilt("other");
    // Puts back the starting language, since the state outlives this test.
    dorvik::setLastLang(70);
}
