#include "tests/acceptance/gridroad.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace acc {

void answer(Script& s, const QString& shows, const QString& caption) {
    s.on(shows, [caption](QWidget& box) { clickButton(&box, caption); });
}

void editordinate(Script& s, const QString& value, std::chrono::milliseconds settle) {
    s.on(QStringLiteral("Feuille8"), [](QWidget& grid) {
        for (QAbstractButton* b : grid.findChildren<QAbstractButton*>())
            if (b->isVisibleTo(&grid) && b->text().remove(QLatin1Char('&')) == tr("mise à jour", "update") &&
                b->isChecked())
                return;
        clickButton(&grid, tr("mise à jour", "update"));
    });
    s.pause(settle);
    s.on(QStringLiteral("Feuille8"), [](QWidget& grid) {
        auto* t = grid.findChild<QTableWidget*>();
        ASSERT_TRUE(t);
        clickAt(t->viewport(), t->visualItemRect(t->item(2, 2)).center());
        key(Qt::Key_Return);
    });
    answer(s, tr("Mise à jour de donnée", "Datum update"), QStringLiteral("ok"));
    s.on(tr("nouveau contenu", "new content"), [value](QWidget& w) {
        auto* box = w.findChild<QLineEdit*>();
        ASSERT_TRUE(box);
        box->selectAll();
        type(value);
        key(Qt::Key_Return);
    });
    answer(s, tr("Mise à jour fichier", "File update"), tr("oui", "yes"));
    s.pause(settle);
}

void closegrid(Script& s) {
    s.on(QStringLiteral("Feuille8"), [](QWidget& grid) { clickButton(&grid, tr("fermer", "close")); });
}

} // namespace acc
