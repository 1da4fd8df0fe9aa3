// The spreadsheet link's area questions through the real windows, twice in
// one run of the program each time: a book whose only sheet is "Data" is
// served by a spreadsheet peer of the test's own over the program's
// conversation layer. The sheet the program offers is not in the book: the
// program says so and asks again; each link offers the same defaults (the
// application's sheet, row 2, the end the destination's points give), from
// the menu and from the grid; the rows land in the sets.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/graphcheck.h"
#include "tests/acceptance/setfile.h"
#include "zelmcurvano/extdata/fakeserver.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

QLineEdit* answerBox(QWidget& w) {
    QLineEdit* box = nullptr;
    for (QLineEdit* e : w.findChildren<QLineEdit*>())
        if (e->isVisibleTo(&w) && e->isEnabled() && !e->isReadOnly()) box = e;
    return box;
}

// At the input window that shows `shows`: what it offers is kept in
// `offered`, then replaced by `text` (an empty text takes the offer).
void prompt(acc::Script& s, const QString& shows, const QString& text, QString* offered = nullptr) {
    s.on(shows, [text, offered](QWidget& w) {
        QLineEdit* box = answerBox(w);
        ASSERT_NE(box, nullptr) << acc::describeScreen().toStdString();
        if (offered) *offered = box->text();
        acc::clickAt(box, box->rect().center());
        if (!text.isEmpty()) {
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, text);
        }
        QTest::keyClick(box, Qt::Key_Return);
    });
}

struct Offered {
    QString sheet, first, last;
};

// One link of rows 2 and 3 into a new set `target` (one curve of two
// points): the sheet offered is taken, and "Data" typed once the program
// said the book has no such sheet; the rows offered are taken.
void linkrun(acc::Script& s, const QString& book, const QString& target, bool first, Offered& o) {
    acc::menu(s, {acc::tr("Grille", "Grid"), acc::tr("Liaison DDE", "DDE link")});
    if (first)
        acc::onButton(s, acc::tr("Les tableaux à double entrée", "Double entries tables"),
                      QStringLiteral("ok"));
    acc::onButton(s, QStringLiteral("Feuille9"),
                  acc::tr("dialogue selection fichier", "file selection dialog"));
    acc::chooseFile(s, book);
    acc::onButton(s, QStringLiteral("Feuille9"), QStringLiteral("ok"));
    acc::onButton(s, acc::tr("application serveur", "server application"), acc::tr("oui", "yes"));
    acc::onButton(s, acc::tr("Fichier cible", "Target file"), acc::tr("non", "no"));
    acc::chooseFile(s, target);
    prompt(s, acc::tr("nombre de courbes", "number of curves"), QStringLiteral("1"));
    prompt(s, acc::tr("nombre de points", "number of points"), QStringLiteral("2"));
    acc::onButton(s, acc::tr("application source ouverte", "source application is opened"),
                  acc::tr("non", "no"));
    prompt(s, acc::tr("nom de feuille", "form name"), QString(), &o.sheet);
    // The box names the sheet the book does not have.
    acc::onButton(s, acc::tr("\"feuille1\"", "\"sheet1\""), QStringLiteral("ok"));
    prompt(s, acc::tr("nom de feuille", "form name"), QStringLiteral("Data"));
    prompt(s, acc::tr("ligne de début", "beginning of the linked"), QString(), &o.first);
    prompt(s, acc::tr("ligne de fin", "end of the linked"), QString(), &o.last);
    s.on(acc::tr("initialiser le fichier commentaires", "initialise the comment file"),
         [](QWidget& w) { acc::replyIn(w, QString()); });
    acc::onButton(s, acc::tr("entrés automatiquement", "entered automatically"), QStringLiteral("ok"));
    prompt(s, acc::tr("titre du graphique", "graph title"), QStringLiteral("lien"));
    prompt(s, acc::tr("nom de la courbe", "name of the curve"), QStringLiteral("c"));
    acc::onButton(s, acc::tr("sauvegarde a-t-elle", "Has saving be made"), acc::tr("oui", "yes"));
}

TEST(LinkArea, MissingSheetNamedAndEachRunOffersTheSameDefaults) {
    acc::SetsFolder f;
    const QString book = QDir::homePath() + QStringLiteral("/book.ods");
    {
        QFile b(book);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    }
    // The book's one sheet "Data": the first cell of the conversation, the
    // first cell of the sheet, and rows 2 and 3 (x, y, curve, point).
    std::unique_ptr<extdata::testing::FakeServer> peer;
    const auto startpeer = [&peer] {
        peer = std::make_unique<extdata::testing::FakeServer>(QStringLiteral("soffice"));
        peer->cells = {{"a1", "n"},      {"Data.a1", "n"}, {"Data.b2", "1.5"}, {"Data.c2", "10"},
                       {"Data.d2", "1"}, {"Data.e2", "1"}, {"Data.b3", "2.5"}, {"Data.c3", "-4"},
                       {"Data.d3", "1"}, {"Data.e3", "2"}};
        ASSERT_TRUE(peer->start());
    };
    Offered one, two;
    acc::Script s;
    acc::pastNotice(s);
    s.then(startpeer);
    linkrun(s, book, f.file(QStringLiteral("lien1.xy")), true, one);
    linkrun(s, book, f.file(QStringLiteral("lien2.xy")), false, two);
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    ASSERT_TRUE(peer);

    const QString sheet = acc::tr("feuille1", "sheet1");
    for (const Offered* r : {&one, &two}) {
        EXPECT_EQ(r->sheet, sheet);
        EXPECT_EQ(r->first, QStringLiteral("2"));
        EXPECT_EQ(r->last, QStringLiteral("3"));
    }
    // No cell of the area was asked on the sheet the book does not have.
    for (const QString& item : peer->asked)
        EXPECT_FALSE(item.startsWith(sheet + QStringLiteral(".b"))) << item.toStdString();
    for (const char* name : {"lien1.xy", "lien2.xy"}) {
        SCOPED_TRACE(name);
        const acc::XyFile x = acc::readxy(f.file(QLatin1String(name)));
        ASSERT_TRUE(x.ok()) << x.error.toStdString();
        ASSERT_EQ(x.points.size(), 2u);
        EXPECT_EQ(x.point(0).x, 1.5);
        EXPECT_EQ(x.point(0).y, 10.0);
        EXPECT_EQ(x.point(1).x, 2.5);
        EXPECT_EQ(x.point(1).y, -4.0);
        EXPECT_EQ(x.point(1).number, 2);
    }
}

// The book of both cases: its one sheet "Data", the first cell of the
// conversation, the first cell of the sheet, rows 2 and 3 (x, y, curve,
// point).
std::unique_ptr<extdata::testing::FakeServer> bookpeer() {
    auto peer = std::make_unique<extdata::testing::FakeServer>(QStringLiteral("soffice"));
    peer->cells = {{"a1", "n"},      {"Data.a1", "n"}, {"Data.b2", "1.5"}, {"Data.c2", "10"},
                   {"Data.d2", "1"}, {"Data.e2", "1"}, {"Data.b3", "2.5"}, {"Data.c3", "-4"},
                   {"Data.d3", "1"}, {"Data.e3", "2"}};
    EXPECT_TRUE(peer->start());
    return peer;
}

// From the grid, twice: its "link" button, the grid's set as destination
// (one curve of two points), the rows written over its records from the
// first; the grid comes back after each link. Both links offer the end of
// the rows that the set's points give, never one before the start.
TEST(LinkArea, SecondLinkFromTheGridOffersTheEndOfTheFirst) {
    // In the run's own home: a run given up leaves nothing for the next.
    const QString dir = QDir::homePath() + QStringLiteral("/linkarea");
    QDir().mkpath(dir);
    const QString name = QStringLiteral("grid.xy");
    const QString set = acc::writeset(dir, name, {{{1, 2}, {5, 6}}}, "Grille");
    const QString book = QDir::homePath() + QStringLiteral("/book.ods");
    {
        QFile b(book);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    }
    std::unique_ptr<extdata::testing::FakeServer> peer;
    QStringList firsts, lasts, seen;
    int grids = 0;
    acc::Script s;
    acc::pastNotice(s);
    s.then([&peer] { peer = bookpeer(); });
    acc::menu(s, {acc::tr("Fichier", "File"),
                  acc::tr("Ouvrir un fichier de données existant", "Open an existing data file")});
    s.pause(std::chrono::milliseconds(300));
    acc::chooseFile(s, set);
    s.pause(std::chrono::milliseconds(500));
    acc::menu(s, {acc::tr("Grille", "Grid"), acc::tr("Visualiser", "Visualise")});
    acc::onButton(s, acc::tr("racine.xy", "type)"), QStringLiteral("ok"));
    acc::onButton(s, acc::tr("continuer", "continue"), acc::tr("oui", "yes"));
    const auto has = [](QWidget& w, const char* fr, const char* en) {
        return acc::texts(&w)
            .join(QLatin1Char(' '))
            .simplified()
            .contains(acc::tr(fr, en), Qt::CaseInsensitive);
    };
    for (int i = 0; i < 120; ++i)
        s.within(std::chrono::milliseconds(20000))
            .when(
                QStringLiteral("a window of the link"),
                []() -> QWidget* {
                    QWidget* m = QApplication::activeModalWidget();
                    return m && m->isVisible() ? m : nullptr;
                },
                [&](QWidget& w) {
                    const QString n = w.objectName();
                    seen << n + QStringLiteral(": ") + acc::texts(&w).join(QLatin1Char(' ')).left(120);
                    if (n == QLatin1String("Feuille2")) return;
                    if (n == QLatin1String("Feuille8")) {
                        // The grid: two links, then it is closed.
                        acc::clickButton(&w, ++grids <= 2 ? acc::tr("liaison", "link")
                                                          : acc::tr("fermer", "close"));
                    } else if (n == QLatin1String("Feuille9")) {
                        // The file dialog's box, then "ok" once it has chosen the book.
                        auto* box = w.findChild<QCheckBox*>(QStringLiteral("check1"));
                        if (box && box->isChecked())
                            acc::clickButton(&w, QStringLiteral("ok"));
                        else
                            acc::clickButton(&w,
                                             acc::tr("dialogue selection fichier", "file selection dialog"));
                    } else if (n == QLatin1String("filedialog")) {
                        acc::chooseIn(w, book);
                    } else if (n == QLatin1String("Feuille3")) {
                        acc::replyIn(w, QString());
                    } else if (QLineEdit* box = answerBox(w)) {
                        QString text;
                        if (has(w, "ligne de début", "beginning of the linked")) firsts << box->text();
                        if (has(w, "ligne de fin", "end of the linked")) {
                            lasts << box->text();
                            text = QStringLiteral("3");
                        }
                        if (has(w, "nom de feuille", "form name")) text = QStringLiteral("Data");
                        if (has(w, "APRES MISE A JOUR (nombre", "AFTER UPDATE (number"))
                            text = QStringLiteral("1");
                        if (has(w, "APRES MISE A JOUR, courbe", "AFTER UPDATE, curve"))
                            text = QStringLiteral("2");
                        acc::clickAt(box, box->rect().center());
                        if (!text.isEmpty()) {
                            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                            QTest::keyClicks(box, text);
                        }
                        QTest::keyClick(box, Qt::Key_Return);
                    } else if (has(w, "source ouverte", "source application is opened") ||
                               has(w, "position de la zone", "position of the linked area")) {
                        acc::clickButton(&w, acc::tr("non", "no"));
                    } else if (has(w, "continuez-vous", "do you want to go on") ||
                               has(w, "application serveur", "server application") ||
                               has(w, "sauvegarde a-t-elle", "Has saving be made")) {
                        acc::clickButton(&w, acc::tr("oui", "yes"));
                    } else {
                        acc::clickButton(&w, QStringLiteral("ok"));
                    }
                });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    EXPECT_EQ(grids, 3) << seen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(firsts.join(' '), QStringLiteral("2 2")) << seen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lasts.join(' '), QStringLiteral("3 3")) << seen.join(QLatin1Char('\n')).toStdString();
    const acc::XyFile x = acc::readxy(set);
    ASSERT_TRUE(x.ok()) << x.error.toStdString();
    ASSERT_EQ(x.points.size(), 2u);
    EXPECT_EQ(x.point(0).x, 1.5);
    EXPECT_EQ(x.point(1).y, -4.0);
}

} // namespace
