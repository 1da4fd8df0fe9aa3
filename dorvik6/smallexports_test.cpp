/*
 * Calls the small exports directly and checks their results, along with the debug log. The
 * arithmetic runs from a table of cases, each passing its text through a code buffer and reading
 * the same buffer back afterwards. The shift and month checks need no setup. The file test runs in
 * a fixture that points XDG_CACHE_HOME at a temporary folder first and puts the former value back
 * at the end.
 */
#include "dorvik6/boundary.h"
#include "dorvik6/debuglog.h"
#include "dorvik6/exports.h"

#include "runtime/paths.h"
#include "runtime/seams.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

using namespace dorvik;

namespace {

using Codes = std::array<int16_t, 256>;

// A null after means that the call must leave the text of number unchanged, which the refused
// cases rely on.
struct Calc {
    const char* number;
    int32_t a, b, c;
    int16_t op1, op2, flag, d;
    int16_t result;
    const char* after; // the text number holds afterwards
};

// The cache folder in a temporary home, so that private files land there.
class PrivateHome : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // The former value has to be read before the next line overwrites it.
        saved_ = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", home_.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_CACHE_HOME", saved_); }
    QTemporaryDir home_;
    QByteArray saved_;
};

} // namespace

TEST(SmallExports, TimeTextArithmetic) {
    const Calc cases[] = {
        {"10+5-3", 0, 2, 0, 1, 0, 0, 0, 1, "14"},
        {"0", 7, 2, 4, 3, 2, 0, 0, 1, "10"},
        {"1+2+3+4+5+6+7+8+9+10+11", 0, 0, 0, 1, 0, 0, 0, 1, "66"},       // ten cuts
        {"1+2+3+4+5+6+7+8+9+10+11+12", 0, 0, 0, 1, 0, 0, 0, 0, nullptr}, // eleven
        {"-5", 0, 0, 0, 1, 0, 0, 0, 1, "-5"},
        {"-5+3", 0, 0, 0, 1, 0, 0, 0, 0, nullptr}, // a cut at the first character
        {"5+", 0, 0, 0, 1, 0, 0, 0, 0, nullptr},
        {"abc", 0, 0, 0, 1, 0, 0, 0, 0, nullptr},
        {"1.5+1", 0, 2, 0, 5, 0, 0, 0, 1, "1.25"},
        {"1", 0, 0, 0, 1, 0, 1, 1, 1, "62136979201"}, // seconds from day 0
        {"62136979201", 0, 0, 0, 1, 0, 1, 0, 1, "1"}, // and back to 1970
        {"0", 5, 0, 0, 1, 0, 1, 1, 1, "5"},           // the offset goes to a sum only
        {"4", 0, 0, 0, 5, 0, 0, 0, 0, nullptr},       // division by zero
        {"1e20", 0, 0, 0, 1, 0, 0, 0, 1, "1E20"},
    };
    for (const Calc& c : cases) {
        // A fresh zeroed buffer for each case keeps the text of the former one from leaking into
        // the comparison.
        Codes n{};
        tocodestr(QLatin1String(c.number), n.data());
        EXPECT_EQ(calforgiga(c.a, c.b, c.c, c.op1, c.op2, n.data(), c.flag, c.d), c.result) << c.number;
        EXPECT_EQ(fromcodestr(n.data()), QLatin1String(c.after ? c.after : c.number)) << c.number;
    }
    Codes n{};
    tocodestr(QStringLiteral("6"), n.data());
    // Operation 4 raises a notice, so this case stands outside the table with its message box
    // scripted.
    rt::Script<rt::MessageRequest, int16_t> box(rt::messageSeam(), {{"unavailable function", 1}});
    EXPECT_EQ(calforgiga(0, 2, 3, 4, 1, n.data(), 0, 0), 1); // 4 leaves the value, then + 3
    EXPECT_EQ(fromcodestr(n.data()), QStringLiteral("9"));
}

TEST(SmallExports, MonthsAndShifts) {
    // 0 and 13 lie just outside the months and must give 0 as well.
    for (int m = 0; m <= 13; ++m)
        EXPECT_EQ(ismonth1(static_cast<uint8_t>(m)),
                  (m == 1 || m == 3 || m == 5 || m == 7 || m == 8 || m == 10 || m == 12) ? 1 : 0)
            << m;
    // 259 cut to eight bits is 3, a month of 31 days.
    EXPECT_EQ(ismonth1(static_cast<uint8_t>(259)), 1);
    // The value is unsigned, so zeros come in from the left and the top bit ends up alone as 1.
    EXPECT_EQ(decalr(0x80000000u, 31), 1u);
    EXPECT_EQ(decalr(0x80000000u, 32), 0x80000000u); // only the low five bits count
    EXPECT_EQ(decall(1, 33), 2);
    // The bit lands in the sign place, which gives the smallest 32-bit value.
    EXPECT_EQ(decall(1, 31), INT32_MIN);
    EXPECT_EQ(decall(-1, 4), -16);
}

TEST_F(PrivateHome, DebugLogAndTestFilesGoToThePrivateFolder) {
    const QString log = debugLogPath();
    EXPECT_TRUE(log.startsWith(home_.path())) << log.toStdString();
    EXPECT_FALSE(log.startsWith(rt::programDir()));
    ASSERT_EQ(debugOpen(), 1);
    EXPECT_EQ(debugWrite(QStringLiteral("first")), 1);
    debugClose();
    // A write after closing must be refused, and the file read below must not hold its text.
    EXPECT_EQ(debugWrite(QStringLiteral("closed")), 0);
    // The second opening has to append: the text expected below still begins with the line of the
    // first.
    ASSERT_EQ(debugOpen(), 1);
    EXPECT_EQ(debugWrite(QStringLiteral("second é")), 1);
    debugClose();
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("first\nsecond é\n"));
    // The folder that holds the log must give other users neither read nor write permission.
    EXPECT_EQ(QFileInfo(QFileInfo(log).absolutePath()).permissions() & (QFile::ReadOther | QFile::WriteOther),
              0);

    allopen();
    // The same fixed path that allopen starts from, mapped here to find where its six files should
    // be.
    const QString base = rt::mapFixedPath(QStringLiteral("c:\\temp\\shutter.xy"));
    EXPECT_TRUE(base.startsWith(home_.path()));
    for (const char* s : {"", "1", "2", "3", "4", "5"}) {
        QFileInfo fi(base + QLatin1String(s));
        EXPECT_TRUE(fi.isFile()) << s;
        EXPECT_EQ(fi.size(), 0) << s;
    }
}
