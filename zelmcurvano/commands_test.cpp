/*
 * Checks the command table against the source folders, the menus and toolbar, and the rules for
 * unknown and repeated words. Each test holds a Table, which installs the real rows and collects
 * failure reports in faults, so a test can expect a fault without failing by it.
 */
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
    // Member initialisers run before the constructor body, so this holds the rows that were in
    // place before installcommands replaces them.
    std::vector<mainwin::CommandRow> old = mainwin::commandrows();
    QStringList faults;
    Table() {
        zelm::installcommands();
        rt::setScriptFailureHook([this](const QString& text) { faults << text; });
    }
    ~Table() {
        // The hook set by the constructor captures this, so it must be replaced before the object
        // goes. The new one captures nothing and makes any later report a test failure.
        rt::setScriptFailureHook([](const QString& text) { ADD_FAILURE() << text.toStdString(); });
        mainwin::setcommands(old);
    }
};

TEST(CommandTable, EveryWordOnceWithItsModuleAndItsRoutine) {
    Table t;
    // Without this environment variable the path starts at the root and the folder checks below
    // fail.
    const QString src = qEnvironmentVariable("ZELM_SOURCE_DIR");
    QSet<QString> seen;
    for (const mainwin::CommandRow& r : zelm::commandtable()) {
        EXPECT_FALSE(r.word.isEmpty());
        EXPECT_FALSE(seen.contains(r.word)) << r.word.toStdString();
        seen << r.word;
        EXPECT_TRUE(bool(r.fn)) << r.word.toStdString() << " has no routine";
        // The module is the folder of the routine (or the companion library's).
        EXPECT_TRUE(QDir(src + QStringLiteral("/zelmcurvano/") + r.module).exists() ||
                    QDir(src + QLatin1Char('/') + r.module).exists())
            << r.word.toStdString() << ": " << r.module.toStdString();
        EXPECT_TRUE(bool(mainwin::command(r.word))) << r.word.toStdString() << " not installed";
    }
    // The set of distinct words and the installed list must both reach 50, so a row lost during
    // installation shows up too.
    EXPECT_EQ(seen.size(), 50);
    EXPECT_EQ(mainwin::commandwords().size(), 50);
    EXPECT_EQ(mainwin::commandwords().last(), QStringLiteral("progend"));
    EXPECT_TRUE(t.faults.isEmpty()) << t.faults.join('\n').toStdString();
}

// A menu item or toolbar button whose word the table lacks would run nothing.
TEST(CommandTable, EveryWordOfTheMenusAndToolbarIsInTheTable) {
    Table t;
    const QStringList words = mainwin::commandwords();
    for (const mainwin::MenuItem& it : mainwin::menutable()) {
        switch (it.act) {
        case mainwin::MenuAct::Command:
        case mainwin::MenuAct::Hidden:
        case mainwin::MenuAct::Import:
            EXPECT_TRUE(words.contains(QString::fromUtf8(it.word))) << it.frname << ": " << it.word;
            break;
        default: break;
        }
    }
    // A button with an empty word runs no command and is passed over.
    for (const mainwin::ToolButton& b : mainwin::toolbuttons())
        if (*b.word) { EXPECT_TRUE(words.contains(QString::fromUtf8(b.word))) << b.text << ": " << b.word; }
    EXPECT_TRUE(words.contains(QStringLiteral("progend")));
    EXPECT_TRUE(words.contains(QStringLiteral("fractales")));
}

TEST(CommandTable, AWordTheTableDoesNotKnowIsRefused) {
    Table t;
    bool ran = false;
    // The table has "regression" in lower case, so the capital letter alone makes this word
    // unknown.
    EXPECT_FALSE(mainwin::setcommand(QStringLiteral("Regression"), [&ran](const QString&) { ran = true; }));
    EXPECT_FALSE(
        mainwin::setcommand(QStringLiteral("nothing at all"), [&ran](const QString&) { ran = true; }));
    EXPECT_EQ(t.faults.size(), 2);
    EXPECT_TRUE(t.faults.value(0).contains(QStringLiteral("Regression"))) << t.faults.value(0).toStdString();
    EXPECT_FALSE(mainwin::command(QStringLiteral("nothing at all")));
    EXPECT_EQ(mainwin::commandwords().size(), 50) << "no row was added";
    // Dispatching an unknown word runs nothing and reports nothing: the fault count is still 2 at
    // the end, one for each refused setcommand.
    mainwin::dispatch(QStringLiteral("nothing at all"));
    EXPECT_FALSE(ran);
    // A known word takes its new routine without a fault.
    EXPECT_TRUE(mainwin::setcommand(QStringLiteral("symxy"), [&ran](const QString&) { ran = true; }));
    mainwin::dispatch(QStringLiteral("symxy"));
    EXPECT_TRUE(ran);
    EXPECT_EQ(t.faults.size(), 2);
}

TEST(CommandTable, AWordTwiceInATableIsAFault) {
    Table t;
    const auto noop = [](const QString&) {};
    // This replaces the real table for the rest of the test; the destructor of Table puts the
    // former rows back.
    mainwin::setcommands({{QStringLiteral("symxy"), QStringLiteral("maintenance"), noop},
                          {QStringLiteral("symxy"), QStringLiteral("maintenance"), noop}});
    // Two equal rows give one fault, not one for each row. The assertion stops the test here if
    // the list is empty, since the next line reads its first entry.
    ASSERT_EQ(t.faults.size(), 1);
    EXPECT_TRUE(t.faults[0].contains(QStringLiteral("symxy")));
}

} // namespace
