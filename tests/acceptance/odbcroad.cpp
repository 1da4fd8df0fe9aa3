#include "tests/acceptance/odbcroad.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace acc {

QWidget* offering(const QString& offered) {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible()) return nullptr;
    for (QLineEdit* e : m->findChildren<QLineEdit*>())
        if (e->isVisibleTo(m) && e->text() == offered) return m;
    return nullptr;
}

QWidget* browser10(const QString& shows) {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible() || m->objectName() != QLatin1String("Feuille10")) return nullptr;
    auto* l = m->findChild<QLabel*>(QStringLiteral("image1text"));
    return l && l->text().contains(shows, Qt::CaseInsensitive) ? m : nullptr;
}

QWidget* field10(const QString& name) {
    QWidget* m = browser10(QString());
    auto* l = m ? m->findChild<QLabel*>(QStringLiteral("image3text")) : nullptr;
    return l && l->text().trimmed() == name ? m : nullptr;
}

QStringList lines10(QWidget& w) {
    return w.findChild<QLabel*>(QStringLiteral("image1text"))->text().split(QLatin1Char('\n'));
}

void answer10(QWidget& w, const QString& text) {
    auto* box = w.findChild<QPlainTextEdit*>(QStringLiteral("Texte1"));
    ASSERT_TRUE(box);
    box->setFocus();
    QTest::keyClicks(box, text);
    clickButton(&w, QStringLiteral("ok"));
}

void opensource10(Script& s, const QString& dsn, const QString& table) {
    pastNotice(s);
    menu(s, {tr("Fichier", "File"), tr("Importer", "Import")});
    onButton(s, tr("accès aux données", "data access"), QStringLiteral("ok"));
    s.on(QStringLiteral("Feuille4"), [](QWidget& w) { replyIn(w, QStringLiteral("12")); });
    s.when(
        QStringLiteral("the source question"), [] { return offering(QStringLiteral("access")); },
        [dsn](QWidget& w) { replyIn(w, dsn); });
    s.when(
        QStringLiteral("the table question"), [] { return offering(QStringLiteral("table1")); },
        [table](QWidget& w) { replyIn(w, table); });
    s.when(
        QStringLiteral("the root"), [table] { return browser10(QStringLiteral(": ") + table); },
        [](QWidget& w) { clickButton(&w, QStringLiteral("ok")); });
}

} // namespace acc
