#include "zelmcurvano/commands.h"

#include "runtime/seams.h"
#include "zelmcurvano/mainwin/menus.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Puts the program's table in place and the failure report of a test
// program in the hands of the test; both go back at the end.
struct Table {
    std::vector<core::CommandRow> old = core::commandrows();
    QStringList faults;
    Table() {
        zelm::installcommands();
        rt::setScriptFailureHook([this](const QString& text) { faults << text; });
    }
    ~Table() {
        rt::setScriptFailureHook([](const QString& text) { ADD_FAILURE() << text.toStdString(); });
        core::setcommands(old);
    }
};

TEST(CommandTable, EveryWordOnceWithItsModuleAndItsRoutine) {
    Table t;
    const QString src = qEnvironmentVariable("ZELM_SOURCE_DIR");
    QSet<QString> seen;
    for (const core::CommandRow& r : zelm::commandtable()) {
        EXPECT_FALSE(r.word.isEmpty());
        EXPECT_FALSE(seen.contains(r.word)) << r.word.toStdString();
        seen << r.word;
        EXPECT_TRUE(bool(r.fn)) << r.word.toStdString() << " has no routine";
        // The module is the folder of the routine (or the companion library's).
        EXPECT_TRUE(QDir(src + QStringLiteral("/zelmcurvano/") + r.module).exists() ||
                    QDir(src + QLatin1Char('/') + r.module).exists())
            << r.word.toStdString() << ": " << r.module.toStdString();
        EXPECT_TRUE(bool(core::command(r.word))) << r.word.toStdString() << " not installed";
    }
    EXPECT_EQ(seen.size(), 50);
    EXPECT_EQ(core::commandwords().size(), 50);
    EXPECT_EQ(core::commandwords().last(), QStringLiteral("progend"));
    EXPECT_TRUE(t.faults.isEmpty()) << t.faults.join('\n').toStdString();
}

// A menu item or toolbar button whose word the table lacks would run nothing.
TEST(CommandTable, EveryWordOfTheMenusAndToolbarIsInTheTable) {
    Table t;
    const QStringList words = core::commandwords();
    for (const core::MenuItem& it : core::menutable()) {
        switch (it.act) {
        case core::MenuAct::Command:
        case core::MenuAct::Hidden:
        case core::MenuAct::Import:
            EXPECT_TRUE(words.contains(QString::fromUtf8(it.word))) << it.frname << ": " << it.word;
            break;
        default: break;
        }
    }
    for (const core::ToolButton& b : core::toolbuttons())
        if (*b.word) EXPECT_TRUE(words.contains(QString::fromUtf8(b.word))) << b.text << ": " << b.word;
    EXPECT_TRUE(words.contains(QStringLiteral("progend")));
    EXPECT_TRUE(words.contains(QStringLiteral("fractales")));
}

TEST(CommandTable, AWordTheTableDoesNotKnowIsRefused) {
    Table t;
    bool ran = false;
    EXPECT_FALSE(core::setcommand(QStringLiteral("Regression"), [&ran](const QString&) { ran = true; }));
    EXPECT_FALSE(core::setcommand(QStringLiteral("nothing at all"), [&ran](const QString&) { ran = true; }));
    EXPECT_EQ(t.faults.size(), 2);
    EXPECT_TRUE(t.faults.value(0).contains(QStringLiteral("Regression"))) << t.faults.value(0).toStdString();
    EXPECT_FALSE(core::command(QStringLiteral("nothing at all")));
    EXPECT_EQ(core::commandwords().size(), 50) << "no row was added";
    core::dispatch(QStringLiteral("nothing at all"));
    EXPECT_FALSE(ran);
    // A known word takes its new routine without a fault.
    EXPECT_TRUE(core::setcommand(QStringLiteral("symxy"), [&ran](const QString&) { ran = true; }));
    core::dispatch(QStringLiteral("symxy"));
    EXPECT_TRUE(ran);
    EXPECT_EQ(t.faults.size(), 2);
}

TEST(CommandTable, AWordTwiceInATableIsAFault) {
    Table t;
    const auto noop = [](const QString&) {};
    core::setcommands({{QStringLiteral("symxy"), QStringLiteral("maintenance"), noop},
                       {QStringLiteral("symxy"), QStringLiteral("maintenance"), noop}});
    ASSERT_EQ(t.faults.size(), 1);
    EXPECT_TRUE(t.faults[0].contains(QStringLiteral("symxy")));
}

} // namespace
