// What the grid window keeps on screen across its own commands and across
// sets: the heading row and curve list after an addition, a search's result
// only for the set it ran on, and the whole title of the backup question.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/gridroad.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// A cell without an item reads as empty text, so a lost heading shows up as a difference in the
// comparison and not as a crash.
QString cell(const QTableWidget& t, int r, int c) {
    const QTableWidgetItem* it = t.item(r, c);
    return it ? it->text() : QString();
}

// One string for each column of row 0. Without a Grid1 the list is empty, which the tests' check
// for the word "ordinate" in the first reading then refuses.
QStringList headingRow(QWidget& grid) {
    auto* t = grid.findChild<QTableWidget*>(QStringLiteral("Grid1"));
    QStringList h;
    if (!t) return h;
    for (int c = 0; c < t->columnCount(); ++c) h << cell(*t, 0, c);
    return h;
}

// The text of the first text box with this object name, whichever of the three editor classes it
// is. Otherwise a marker such as "<no Text3>" comes back, so that a failed comparison tells which
// box was not found.
QString boxText(QWidget& grid, const char* name) {
    for (QWidget* w : grid.findChildren<QWidget*>(QString::fromLatin1(name))) {
        if (auto* e = qobject_cast<QTextEdit*>(w)) return e->toPlainText();
        if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->toPlainText();
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    }
    return QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

// A value typed into the entry box, then the validation button.
void enter(QWidget& grid, const QString& text) {
    // The same box takes both the first value and the ordinate, so the caller must wait for the
    // right prompt before each call. A failed ASSERT leaves only this function, not the test.
    auto* box = grid.findChild<QLineEdit*>(QStringLiteral("Text5"));
    ASSERT_TRUE(box);
    acc::clickAt(box, {5, 5});
    QTest::keyClicks(box, text);
    acc::clickButton(&grid, QStringLiteral("validation"));
}

// The caption must match exactly, and nullptr means no such button: callers test the result before
// using it.
QPushButton* button(QWidget& grid, const QString& caption) {
    for (QPushButton* b : grid.findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

} // namespace

// One point added at the end of the last curve: the heading row and the
// curve list are there at once, as before the addition.
TEST(GridState, AdditionKeepsTheHeadingRowAndCurveList) {
    acc::SetsFolder f;
    // The steps fill these by reference while acc::run plays them, so they are declared in the
    // test itself and compared only after the run.
    QStringList before, after;
    QString listBefore, listAfter;
    acc::Script s;
    acc::pastNotice(s);
    acc::openSet(s, QStringLiteral("ventes.xy"));
    acc::openGrid(s, true);
    s.on(QStringLiteral("Feuille8"), [&](QWidget& grid) {
        before = headingRow(grid);
        listBefore = boxText(grid, "Text3");
        acc::clickButton(&grid, acc::tr("ajouter", "add"));
    });
    acc::onButton(s, acc::tr("cette option ne permet", "this option only permits"), QStringLiteral("ok"));
    s.on(QStringLiteral("Feuille8"), [](QWidget& grid) { enter(grid, QStringLiteral("30")); });
    // Waiting for the ordinate prompt, not just for the grid, keeps the 7 from being typed while
    // the box still takes the first value.
    s.on(acc::tr("valeur de l'ordonnée", "ordinate value"),
         [](QWidget& grid) { enter(grid, QStringLiteral("7")); });
    acc::onButton(s, acc::tr("s'agit-il", "Is this a new"), acc::tr("non", "no"));
    s.answer(acc::tr("nombre de points dernière courbe", "number of points last curve"), QStringLiteral("0"));
    // The grid's window may already match the next step while the addition is still being
    // finished; the pause gives it time before the heading row is read.
    s.pause(std::chrono::milliseconds(300));
    s.on(QStringLiteral("Feuille8"), [&](QWidget& grid) {
        after = headingRow(grid);
        listAfter = boxText(grid, "Text3");
        // The picture is named by language, so the French and English runs do not overwrite each
        // other's.
        acc::picture(&grid).save(acc::testout(QStringLiteral("gridaddition")) +
                                 (acc::french() ? "/fr.png" : "/en.png"));
        acc::clickButton(&grid, acc::tr("fermer", "close"));
    });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    // Checked first, because two empty heading rows would also compare equal.
    ASSERT_TRUE(before.join(' ').contains(acc::tr("ordonnée", "ordinate"))) << before.join('|').toStdString();
    EXPECT_EQ(after, before);
    // The same guard for the list: it must name a curve before the addition for the comparison to
    // mean anything.
    EXPECT_TRUE(listBefore.contains(QStringLiteral("magasin nord"))) << listBefore.toStdString();
    EXPECT_EQ(listAfter, listBefore);
}

// A set of 1999 records, entered with its heading row: the point added makes
// 2000, and the heading row stays above the records.
TEST(GridState, HeadingRowStaysWhenAnAdditionMakesTwoThousand) {
    const QString folder = QDir::homePath() + QStringLiteral("/grand");
    QDir().mkpath(folder);
    testsupport::XyLayout l = testsupport::makelayout(1, 1999);
    {
        // The inner block ends the QFile's life, which flushes and closes it, so the whole set is
        // on disk before the script opens it.
        QFile out(folder + QStringLiteral("/grand.xy"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(testsupport::buildxy(l));
    }
    QStringList before, after;
    QString second;
    acc::Script s;
    acc::pastNotice(s);
    acc::openSet(s, folder + QStringLiteral("/grand.xy"));
    acc::openGrid(s, true);
    s.on(QStringLiteral("Feuille8"), [&](QWidget& grid) {
        before = headingRow(grid);
        acc::clickButton(&grid, acc::tr("ajouter", "add"));
    });
    acc::onButton(s, acc::tr("cette option ne permet", "this option only permits"), QStringLiteral("ok"));
    s.on(QStringLiteral("Feuille8"), [](QWidget& grid) { enter(grid, QStringLiteral("5000")); });
    s.on(acc::tr("valeur de l'ordonnée", "ordinate value"),
         [](QWidget& grid) { enter(grid, QStringLiteral("7")); });
    acc::onButton(s, acc::tr("s'agit-il", "Is this a new"), acc::tr("non", "no"));
    s.answer(acc::tr("nombre de points dernière courbe", "number of points last curve"), QStringLiteral("0"));
    s.pause(std::chrono::milliseconds(300));
    s.on(QStringLiteral("Feuille8"), [&](QWidget& grid) {
        after = headingRow(grid);
        auto* t = grid.findChild<QTableWidget*>(QStringLiteral("Grid1"));
        // Row 0 is the heading and row 1 the first record. Had the records moved up over the
        // heading, this cell would hold the second record's number instead of 1; a missing grid
        // gives empty text, which fails as well.
        second = t ? cell(*t, 1, 0) : QString();
        acc::clickButton(&grid, acc::tr("fermer", "close"));
    });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    ASSERT_TRUE(before.join(' ').contains(acc::tr("ordonnée", "ordinate"))) << before.join('|').toStdString();
    EXPECT_EQ(after, before);
    EXPECT_EQ(second, QStringLiteral("1")); // record 1 right below the heading
}

// A search on one set, the grid closed, then the grid on another set: the
// other set's grid shows no search result and cannot apply it.
TEST(GridState, SearchResultStaysWithItsSet) {
    acc::SetsFolder f;
    QString found, nextText;
    // Starts as true so that the last check cannot pass when the step that reads the button was
    // never played.
    bool applyOn = true;
    acc::Script s;
    acc::pastNotice(s);
    acc::openSet(s, QStringLiteral("ventes.xy"));
    acc::openGrid(s, true);
    s.on(QStringLiteral("Feuille8"),
         [](QWidget& grid) { acc::clickButton(&grid, acc::tr("rechercher", "search")); });
    s.on(QStringLiteral("TForm6"), [](QWidget& w) {
        auto* op = w.findChild<QComboBox*>(QStringLiteral("Cb2"));
        ASSERT_TRUE(op);
        op->setFocus();
        // Alt+Down opens a combo box's list from the keyboard; the choice is left to the next
        // step, once the list is visible.
        QTest::keyClick(op, Qt::Key_Down, Qt::AltModifier);
    });
    // ">=" picked from the list that opened.
    s.when(
        QStringLiteral("the list of operators"),
        []() -> QWidget* {
            // Gives nullptr until the list is really open, so the step waits and does not click in
            // a hidden view.
            QWidget* w = acc::findWindow(QStringLiteral("TForm6"));
            auto* op = w ? w->findChild<QComboBox*>(QStringLiteral("Cb2")) : nullptr;
            return op && op->view()->isVisible() ? op->view() : nullptr;
        },
        [](QWidget& view) {
            // The cast holds because the finder above returns nothing but the combo box's own
            // view.
            auto* v = static_cast<QAbstractItemView*>(&view);
            // Looks from the first row for at most one entry whose whole text is ">=", so ">" or
            // "=" alone is not taken. With no hit, value(0) is an invalid index, which the ASSERT
            // stops before the click.
            const QModelIndex ge =
                v->model()
                    ->match(v->model()->index(0, 0), Qt::DisplayRole, ">=", 1, Qt::MatchExactly)
                    .value(0);
            ASSERT_TRUE(ge.isValid());
            // visualRect is in viewport coordinates, so the click goes to the viewport and not to
            // the view around it.
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(ge).center());
        });
    s.on(QStringLiteral("TForm6"), [](QWidget& w) {
        auto* value = w.findChild<QLineEdit*>(QStringLiteral("Edit2"));
        ASSERT_TRUE(value);
        acc::clickAt(value, {5, 5});
        QTest::keyClicks(value, QStringLiteral("140"));
        acc::clickButton(&w, QStringLiteral("ok"));
    });
    // The result's own text is the signal that the search has ended; the grid's window alone would
    // match too early.
    s.on(acc::tr("nbr pts trouvés", "nbr pts found"), [&](QWidget& grid) {
        found = boxText(grid, "Text4");
        acc::clickButton(&grid, acc::tr("fermer", "close"));
    });
    s.pause(std::chrono::milliseconds(300));
    // With keep false the grid is opened on the other set through the file dialog, in the same
    // session as the search.
    acc::openGrid(s, false, QStringLiteral("pesees.xy"));
    s.on(QStringLiteral("Feuille8"), [&](QWidget& grid) {
        nextText = boxText(grid, "Text4");
        QPushButton* apply = button(grid, acc::tr("appliquer", "apply"));
        // A grid with no such button counts as unable to apply, the same as a disabled one.
        applyOn = apply && apply->isEnabled();
        acc::clickButton(&grid, acc::tr("fermer", "close"));
    });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    // The first grid must have shown a result, or its absence from the second would prove nothing.
    ASSERT_TRUE(found.contains(acc::tr("nbr pts trouvés=", "nbr pts found="))) << found.toStdString();
    EXPECT_FALSE(nextText.contains(acc::tr("nbr pts trouvés", "nbr pts found"))) << nextText.toStdString();
    EXPECT_FALSE(applyOn);
}

// The deletion's backup question is titled with the deletion's text and the
// set's whole path; Cancel leaves the set as it was.
TEST(GridState, BackupQuestionShowsItsWholeTitle) {
    acc::SetsFolder f;
    // The demonstration set's bytes are the reference for the file after the cancelled deletion.
    const QByteArray was = acc::SetsFolder::demo(QStringLiteral("ventes.xy"));
    QString title;
    acc::Script s;
    acc::pastNotice(s);
    acc::openSet(s, QStringLiteral("ventes.xy"));
    acc::openGrid(s, true);
    s.on(QStringLiteral("Feuille8"), [](QWidget& grid) {
        auto* t = grid.findChild<QTableWidget*>(QStringLiteral("Grid1"));
        ASSERT_TRUE(t);
        t->setFocus();
        // The click makes the third record's cell (row 3 under heading row 0) the current one
        // before the deletion is asked for.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(3, 1)).center());
        acc::clickButton(&grid, acc::tr("supprimer", "delete"));
    });
    acc::onButton(s, acc::tr("avant d'utiliser", "before to use"), acc::tr("oui", "yes"));
    s.on(acc::tr("poursuivre", "going on"), [&](QWidget& box) {
        // The title is copied while the box is up, since the Cancel click closes it.
        title = box.windowTitle();
        acc::clickButton(&box, acc::tr("annuler", "cancel"));
    });
    // Closing the grid saves the set, so a change left in the grid by the cancelled deletion would
    // reach the file and show in the byte comparison.
    s.on(QStringLiteral("Feuille8"),
         [](QWidget& grid) { acc::clickButton(&grid, acc::tr("fermer", "close")); });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    const QString whole = acc::tr("suppression de cellules de la grille : ", "cells deletion in grid : ") +
                          f.file(QStringLiteral("ventes.xy"));
    // Only the end is compared, so other text may come before it, but a title cut short in the
    // path fails.
    EXPECT_TRUE(title.endsWith(whole)) << title.toStdString() << "\n" << whole.toStdString();
    EXPECT_EQ(acc::SetsFolder::bytes(f.file(QStringLiteral("ventes.xy"))), was);
}
