// The plotting road as a user walks it: the start-choice window, the
// wizard answered key by key, the graph window, and the wizard started
// again from the main window's menu in the same session.
#include "tests/acceptance/driver.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// A copy of the demonstration set where the user keeps data.
QString demoset() {
    const QString to = acc::testout(QStringLiteral("graphwindow")) + QStringLiteral("/ventes.xy");
    QFile::remove(to);
    EXPECT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"), to));
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    return to;
}

// Every label of the window shows its whole text in its own font.
void expectLabelsWhole(QWidget& w) {
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().isEmpty() || !l->pixmap().isNull()) continue;
        const QFontMetrics m(l->font());
        EXPECT_LE(m.horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
        EXPECT_LE(m.height(), l->height()) << l->text().toStdString();
    }
}

} // namespace

TEST(GraphWindow, StartChoiceWindowShowsItsTextsWhole) {
    acc::Script s;
    s.when(
        QStringLiteral("start-choice window"), [] { return acc::findWindow(QStringLiteral("TForm12")); },
        [](QWidget& w) {
            const QStringList shown = acc::texts(&w);
            EXPECT_TRUE(shown.contains(acc::tr("menu général", "general menu")))
                << shown.join(" | ").toStdString();
            expectLabelsWhole(w);
            acc::picture(&w).save(acc::testout(QStringLiteral("graphwindow")) + QStringLiteral("/start-") +
                                  acc::tr("fr", "en") + QStringLiteral(".png"));
            w.close();
        });
    const acc::Outcome o = acc::run({demoset()}, s);
    acc::expectClean(o);
}
