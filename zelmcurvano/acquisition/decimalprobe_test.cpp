/*
 * Checks the separator answers twice over one case table: with the separator forced through the
 * runtime's test hook, then in child processes started under a real locale. The quoting of names
 * is checked on its own.
 */
#include "zelmcurvano/acquisition/decimalprobe.h"

#include "runtime/vbstr.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <clocale>
#include <gtest/gtest.h>

namespace acquisition {
namespace {

// Expected answers for 2,5 / 2.5 / 25 / 1.000,5 on a comma and a point system.
struct Case {
    const char* text;
    // "25" and the empty text hold no comma, so they are expected to answer like "2.5".
    int16_t comma, point;
} const cases[] = {{"2,5", 1, 0}, {"2.5", 0, 1}, {"25", 0, 1}, {"1.000,5", 1, 0}, {"", 0, 1}};

void checkall(bool commasystem) {
    for (const Case& k : cases)
        EXPECT_EQ(decimalprobe(QString::fromLatin1(k.text)), commasystem ? k.comma : k.point)
            << k.text << (commasystem ? " on a comma system" : " on a point system");
}

TEST(DecimalProbe, AnswersBySeparatorOnBothKindsOfSystem) {
    rt::setDecimalSepForTests(QLatin1Char(','));
    checkall(true);
    rt::setDecimalSepForTests(QLatin1Char('.'));
    checkall(false);
    // The forced separator is shared by the process and would otherwise stay set for the tests
    // after this one.
    rt::setDecimalSepForTests(QChar());
}

// The system's own locale, as the program finds it at start: this test runs
// itself again in a child process under that locale.
TEST(DecimalProbe, UnderTheRealFrenchAndCLocales) {
    // The variable is set in the child alone: it runs the table and returns before it could start
    // a child of its own.
    if (const QByteArray sys = qgetenv("ZELM_PROBE_SYSTEM"); !sys.isEmpty()) {
        checkall(sys == "comma");
        return;
    }
    for (const auto& [locale, kind] : {std::pair{"fr_FR.UTF-8", "comma"}, std::pair{"C", "point"}}) {
        // The parent merely tries the locale to learn whether it is installed, then goes back to
        // "C".
        if (!std::setlocale(LC_NUMERIC, locale)) {
            std::setlocale(LC_NUMERIC, "C");
            // The skip leaves the test at once, so without the French locale the "C" round is not
            // run either.
            GTEST_SKIP() << locale << " is not installed (scripts_common.sh installs fr_FR.UTF-8)";
        }
        std::setlocale(LC_NUMERIC, "C");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LC_ALL outranks the other locale variables inherited from the parent's environment.
        env.insert("LC_ALL", locale);
        env.insert("LANG", locale);
        env.insert("ZELM_PROBE_SYSTEM", kind);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=DecimalProbe.UnderTheRealFrenchAndCLocales"});
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitCode(), 0) << locale << "\n" << child.readAllStandardOutput().toStdString();
    }
}

TEST(Quoted, PutsTheTextBetweenApostrophes) {
    EXPECT_EQ(quoted(""), "''");
    EXPECT_EQ(quoted("CONTINUOUS"), "'CONTINUOUS'");
    EXPECT_EQ(quoted("l'axe"), "'l'axe'");
}

} // namespace
} // namespace acquisition
