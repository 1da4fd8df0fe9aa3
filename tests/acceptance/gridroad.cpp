/*
 * Queues the grid's steps on a Script; the clicks and keys happen later, when acc::run plays the
 * script, so the order of these calls is the order of the user's actions. openSet comes before
 * openGrid with keep, and editordinate and closegrid need the grid window already up.
 */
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
        // A click on a ticked button would untick it, so a button found checked ends the step; the
        // '&' of a shortcut is dropped before comparing.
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
        // Row 0 holds the headings, so row 2 is the second record.
        clickAt(t->viewport(), t->visualItemRect(t->item(2, 2)).center());
        key(Qt::Key_Return);
    });
    answer(s, tr("Mise à jour de donnée", "Datum update"), QStringLiteral("ok"));
    s.on(tr("nouveau contenu", "new content"), [value](QWidget& w) {
        auto* box = w.findChild<QLineEdit*>();
        ASSERT_TRUE(box);
        // The typed value replaces the old content instead of being added to it.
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

void openSet(Script& s, const QString& path) {
    menu(s,
         {tr("Fichier", "File"), tr("Ouvrir un fichier de données existant", "Open an existing data file")});
    chooseFile(s, path);
    s.pause(std::chrono::milliseconds(300));
}

void openGrid(Script& s, bool keep, const QString& other) {
    menu(s, {tr("Grille", "Grid"), tr("Visualiser", "Visualise")});
    onButton(s, tr("racine.xy", "type)"), QStringLiteral("ok"));
    if (keep) {
        onButton(s, tr("continuer", "continue"), tr("oui", "yes"));
    } else {
        // "No" leaves the open set; the next "yes" leads to the file dialog that takes other.
        onButton(s, tr("continuer", "continue"), tr("non", "no"));
        onButton(s, tr("visualiser", "visualize"), tr("oui", "yes"));
        chooseFile(s, other);
    }
}

} // namespace acc
