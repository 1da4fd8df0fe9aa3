// A new user's first start with no set: the first-use notice, the main
// window, and Quit from its menu, in the user's language.
#include "tests/acceptance/driver.h"

#include <gtest/gtest.h>

TEST(Start, FirstStartReachesTheMainWindowAndQuits) {
    acc::Script s;
    s.on(QStringLiteral("avertissement/warning"), [](QWidget& box) {
         acc::clickButton(&box, QStringLiteral("ok"));
     }).on(QStringLiteral("Feuille2"), [](QWidget& main) {
        const QStringList shown = acc::texts(&main);
        EXPECT_TRUE(shown.contains(acc::tr("Fichier", "File"))) << shown.join(" | ").toStdString();
        acc::clickMenu(&main, {acc::tr("Fichier", "File"), acc::tr("Quitter", "Quit")});
    });
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    EXPECT_EQ(o.exitcode, 0);
}
