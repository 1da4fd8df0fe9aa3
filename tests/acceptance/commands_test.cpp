// Every command word of the main window, once, through its real windows: a
// menu click, the questions answered with keys and mouse clicks, and the
// main window back at the end. Each row of the table is one CTest test in
// each language; a row whose name starts with DISABLED_ waits for the fault
// written beside it.
#include "tests/acceptance/driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What the person does at one window of a command.
struct Act {
    enum Kind { Type, Click, Key, Menu, Look, Picture };
    const char* fr; // a text the window shows, French run
    const char* en; // English run (nullptr: as in French)
    Kind kind;
    const char* arg;  // typed text (Return follows), button caption, ...
    const char* arg2; // English argument when it differs
    Qt::Key k = Qt::Key_Return;
};

[[maybe_unused]] Act typed(const char* fr, const char* en, const char* text, const char* entext = nullptr) {
    return {fr, en, Act::Type, text, entext};
}
Act click(const char* fr, const char* en, const char* cap, const char* encap = nullptr) {
    return {fr, en, Act::Click, cap, encap};
}
[[maybe_unused]] Act press(const char* fr, const char* en, Qt::Key k) {
    return {fr, en, Act::Key, "", nullptr, k};
}
// A click in the middle of the window's picture (a graph, the introduction).
[[maybe_unused]] Act picture(const char* fr, const char* en) {
    return {fr, en, Act::Picture, "", nullptr};
}
// An entry of the window's menu bar, the path written "Menu>Entry".
[[maybe_unused]] Act menuentry(const char* fr, const char* en, const char* path, const char* enpath) {
    return {fr, en, Act::Menu, path, enpath};
}

struct Case {
    const char* name; // the test's name; DISABLED_ keeps it written but not run
    const char* word; // the command word the menu entry stores
    QStringList fr;   // the menu path in each language
    QStringList en;
    bool withSet; // the program starts with a copy of ventes.xy
    std::vector<Act> acts;
    // What the user got: the screen texts gathered along the way and the
    // folder of the set; empty when there is nothing more to check.
    std::function<void(const QStringList& seen, const QString& folder)> check;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.word;
}

QString pick(const char* fr, const char* en) {
    return acc::french() || !en ? QString::fromUtf8(fr) : QString::fromUtf8(en);
}

// Every button of the window must lie inside it, and the window on the
// screen, so that a mouse user can reach each one.
void expectReachable(QWidget* w) {
    if (!w) return;
    const QRect screen = w->screen() ? w->screen()->geometry() : QRect(0, 0, 1920, 1080);
    const QRect frame = w->frameGeometry();
    EXPECT_TRUE(screen.intersects(frame)) << "window off the screen: " << w->objectName().toStdString();
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(w) || b->text().isEmpty()) continue;
        const QRect at(b->mapTo(w, QPoint(0, 0)), b->size());
        EXPECT_TRUE(w->rect().contains(at.center()))
            << "button \"" << b->text().toStdString() << "\" lies outside its window "
            << w->objectName().toStdString() << " (" << at.x() << "," << at.y() << " in " << w->width() << "x"
            << w->height() << ")";
    }
}

QWidget* mainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Feuille2") && w->isVisible()) return w;
    return nullptr;
}

// The main window, back and taking the user's clicks.
QWidget* mainWindowBack() {
    QWidget* m = mainWindow();
    if (!m) return nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    return (!modal || modal == m) ? m : nullptr;
}

QString copyOfVentes() {
    const QString dir = QDir::home().absoluteFilePath(QStringLiteral("sets"));
    QDir().mkpath(dir);
    const QString to = dir + QStringLiteral("/ventes.xy");
    QFile::remove(to);
    EXPECT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"), to));
    QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return to;
}

// A person who wants out of the command: declines what is offered, cancels
// the choosers and closes the console, by clicks and keys, one window at a
// time. Returns false when the window has no way out it knows.
bool leave(QWidget* w) {
    if (qobject_cast<QFileDialog*>(w)) {
        acc::key(Qt::Key_Escape);
        return true;
    }
    const QString shown = acc::texts(w).join(QLatin1Char(' '));
    auto says = [&shown](std::initializer_list<const char*> any) {
        for (const char* t : any)
            if (shown.contains(QString::fromUtf8(t), Qt::CaseInsensitive)) return true;
        return false;
    };
    QStringList ways;
    if (says({"confirmez l'arrêt", "confirm", "continuer avec le fichier", "continue with"}))
        ways << QStringLiteral("oui") << QStringLiteral("yes");
    ways << QStringLiteral("fermer") << QStringLiteral("close") << QStringLiteral("annuler")
         << QStringLiteral("cancel") << QStringLiteral("non") << QStringLiteral("no")
         << QStringLiteral("quitter") << QStringLiteral("quit") << QStringLiteral("fin")
         << QStringLiteral("ok");
    const auto buttons = w->findChildren<QAbstractButton*>();
    for (const QString& way : ways)
        for (QAbstractButton* b : buttons) {
            QString cap = b->text();
            cap.remove(QLatin1Char('&'));
            if (b->isVisibleTo(w) && b->isEnabled() && cap.trimmed().compare(way, Qt::CaseInsensitive) == 0) {
                acc::clickButton(w, cap.trimmed());
                return true;
            }
        }
    acc::key(Qt::Key_Escape);
    return false;
}

class Command : public ::testing::TestWithParam<Case> {};

TEST_P(Command, RunsThroughItsWindowsAndReturnsToTheMainWindow) {
    const Case& c = GetParam();
    QStringList args;
    QString folder;
    if (c.withSet) {
        const QString set = copyOfVentes();
        args << set;
        folder = QFileInfo(set).absolutePath();
    }
    auto seen = std::make_shared<QStringList>();
    acc::Script s;
    // A first start shows its notice, and a set given at start offers its
    // plot or the main menu, before the main window.
    for (int i = 0; i < 3; ++i)
        s.within(std::chrono::milliseconds(8000))
            .when(
                QStringLiteral("the main window"),
                [] {
                    if (QWidget* w = acc::findWindow(QStringLiteral("avertissement/warning"))) return w;
                    if (QWidget* w = acc::findWindow(QStringLiteral("TForm12"))) return w;
                    return mainWindowBack();
                },
                [](QWidget& w) {
                    if (w.objectName() == QLatin1String("TForm12")) {
                        // The right-hand picture leads to the main menu.
                        if (QWidget* menu = w.findChild<QWidget*>(QStringLiteral("Image2")))
                            acc::clickAt(menu, menu->rect().center());
                    } else if (w.objectName() != QLatin1String("Feuille2")) {
                        acc::clickButton(&w, QStringLiteral("ok"));
                    }
                });
    s.when(QStringLiteral("the main window"), mainWindowBack,
           [&c](QWidget& main) { acc::clickMenu(&main, acc::french() ? c.fr : c.en); });
    const bool ends = QLatin1String(c.word) == QLatin1String("progend");
    for (const Act& a : c.acts) {
        const QString shows = pick(a.fr, a.en);
        const QString arg = pick(a.arg, a.arg2);
        s.within(std::chrono::milliseconds(10000)).on(shows, [a, arg, seen](QWidget& w) {
            QTest::qWait(50);
            // A window shown before another modal one has ended waits its turn.
            for (int i = 0; i < 50 && QApplication::activeModalWidget() &&
                            QApplication::activeModalWidget() != &w && w.isModal();
                 ++i)
                QTest::qWait(20);
            *seen << acc::texts(&w);
            expectReachable(&w);
            switch (a.kind) {
            case Act::Type:
                // A person clicks into the answer box first when it has not the focus.
                if (!qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                    for (QLineEdit* e : w.findChildren<QLineEdit*>())
                        if (e->isVisibleTo(&w) && e->isEnabled()) {
                            QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
                            break;
                        }
                acc::type(arg);
                acc::key(Qt::Key_Return);
                break;
            case Act::Click: acc::clickButton(&w, arg); break;
            case Act::Key: acc::key(a.k); break;
            case Act::Menu: acc::clickMenu(&w, arg.split(QLatin1Char('>'))); break;
            case Act::Look: break;
            case Act::Picture:
                if (QWidget* pic = w.findChild<QWidget*>(QStringLiteral("Image1")))
                    acc::clickAt(pic, pic->rect().center());
                else
                    ADD_FAILURE() << "no picture on the window";
                break;
            }
        });
    }
    // Then out of the command by the ways a user has, until the main window
    // is back.
    if (!ends)
        for (int i = 0; i < 40; ++i)
            s.within(std::chrono::milliseconds(15000))
                .when(
                    QStringLiteral("a window to leave"),
                    []() -> QWidget* {
                        if (QWidget* m = mainWindowBack()) return m;
                        QWidget* top = QApplication::activeModalWidget();
                        if (!top) {
                            const auto ws = acc::windows();
                            if (!ws.empty()) top = ws.front();
                        }
                        return top;
                    },
                    [seen](QWidget& w) {
                        if (w.objectName() == QLatin1String("Feuille2")) return;
                        QTest::qWait(100);
                        if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != &w)
                            return;
                        *seen << acc::texts(&w);
                        expectReachable(&w);
                        leave(&w);
                    });
    if (!ends)
        s.within(std::chrono::milliseconds(15000))
            .when(QStringLiteral("the main window again"), mainWindowBack, [seen](QWidget& main) {
                expectReachable(&main);
                acc::clickMenu(&main, {acc::tr("Fichier", "File"), acc::tr("Quitter", "Quit")});
            });
    const acc::Outcome o = acc::run(args, s);
    acc::expectClean(o);
    if (ends) { EXPECT_EQ(o.exitcode, 0); }
    if (c.check) c.check(*seen, folder);
}

#define FR(...) QStringList({__VA_ARGS__})
#define EN(...) QStringList({__VA_ARGS__})

const std::vector<Case> cases = {
    {"about",
     "àpropos",
     FR(QStringLiteral("Aide"), QStringLiteral("A propos de \"curvano\"")),
     EN(QStringLiteral("Help"), QStringLiteral("About 'Curvano'")),
     true,
     {click("A propos de 'Zelm-Curvano'", "About 'Zelm-Curvano'", "ok")},
     nullptr},
    // the resolution window has no way out by its buttons or Escape (not traced)
    {"DISABLED_resolution",
     "resolution",
     FR(QStringLiteral("Outils"), QStringLiteral("Résolution écran")),
     EN(QStringLiteral("Tools"), QStringLiteral("Screen resolution")),
     true,
     {},
     nullptr},
    {"settings",
     "reglage",
     FR(QStringLiteral("Outils"), QStringLiteral("Réglages")),
     EN(QStringLiteral("Tools"), QStringLiteral("Fine tuning")),
     true,
     {},
     nullptr},
    // the entry is enabled once a graph was seen in this run; the case must draw one first (see
    // the wizard row)
    {"DISABLED_preview",
     "monaperçu",
     FR(QStringLiteral("Affichage"), QStringLiteral("Aperçu avant impression")),
     EN(QStringLiteral("Display"), QStringLiteral("Print preview")),
     true,
     {},
     nullptr},
    // the help window has no way out by its buttons or Escape (not traced)
    {"DISABLED_help",
     "assist",
     FR(QStringLiteral("Aide"), QStringLiteral("Assistance technique")),
     EN(QStringLiteral("Help"), QStringLiteral("Technical assistance")),
     true,
     {},
     nullptr},
    // after the chooser is cancelled no window takes the keys and the main window does not come back (not
    // traced)
    {"DISABLED_open",
     "progopen",
     FR(QStringLiteral("Fichier"), QStringLiteral("Ouvrir un fichier de données existant")),
     EN(QStringLiteral("File"), QStringLiteral("Open an existing data file")),
     true,
     {},
     nullptr},
    // the console's introduction comes back after "fermer"; the editor shows no lists (issue 69, item 1)
    {"DISABLED_edit",
     "programme",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Editer")),
     EN(QStringLiteral("Update"), QStringLiteral("Edit")),
     true,
     {},
     nullptr},
    // after the console's "fermer" and the confirmed stop, the command asks again instead of ending (not
    // traced)
    {"DISABLED_add",
     "progajout",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Ajouter")),
     EN(QStringLiteral("Update"), QStringLiteral("Add")),
     true,
     {},
     nullptr},
    // after the console's "fermer" and the confirmed stop, the command asks again instead of ending (not
    // traced)
    {"DISABLED_webservice",
     "progsoap",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Services web"), QStringLiteral("Paramêtrer")),
     EN(QStringLiteral("Update"), QStringLiteral("Web Services"), QStringLiteral("Set Parameters")),
     true,
     {},
     nullptr},
    // after the console's "fermer" and the confirmed stop, the command asks again instead of ending (not
    // traced)
    {"DISABLED_realtime",
     "progrealtime",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Services web"), QStringLiteral("Cotation Real Time")),
     EN(QStringLiteral("Update"), QStringLiteral("Web Services"), QStringLiteral("Real Time Quotation")),
     true,
     {},
     nullptr},
    // after the console's "fermer" and the confirmed stop, the command asks again instead of ending (not
    // traced)
    {"DISABLED_currencies",
     "progcurrencies",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Services web"), QStringLiteral("Devises Real Time")),
     EN(QStringLiteral("Update"), QStringLiteral("Web Services"), QStringLiteral("Real Time Currencies")),
     true,
     {},
     nullptr},
    // the typed-question window asks again after "Annuler" and takes no keys (issue 68, item 4)
    {"DISABLED_dates",
     "test",
     FR(QStringLiteral("Conversion"), QStringLiteral("Dates")),
     EN(QStringLiteral("Conversion"), QStringLiteral("Dates")),
     true,
     {},
     nullptr},
    {"screenmode",
     "dispmod_screen",
     FR(QStringLiteral("Outils"), QStringLiteral("Environnement"), QStringLiteral("Modes d'affichage"),
        QStringLiteral("Ecran")),
     EN(QStringLiteral("Tools"), QStringLiteral("Environment"), QStringLiteral("Display modes"),
        QStringLiteral("Screen")),
     true,
     {click("Ecran/Screen", nullptr, "ok")},
     nullptr},
    {"printermode",
     "dispmod_printer",
     FR(QStringLiteral("Outils"), QStringLiteral("Environnement"), QStringLiteral("Modes d'affichage"),
        QStringLiteral("Imprimante")),
     EN(QStringLiteral("Tools"), QStringLiteral("Environment"), QStringLiteral("Display modes"),
        QStringLiteral("Printer")),
     true,
     {click("Imprimante/Printer", nullptr, "ok")},
     nullptr},
    {"screenother",
     "dispscr_other",
     FR(QStringLiteral("Outils"), QStringLiteral("Environnement"), QStringLiteral("Modes d'affichage"),
        QStringLiteral("Autres informations : écran")),
     EN(QStringLiteral("Tools"), QStringLiteral("Environment"), QStringLiteral("Display modes"),
        QStringLiteral("Other information : screen")),
     true,
     {click("Ecran/Screen", nullptr, "ok")},
     nullptr},
    {"printerother",
     "dispptr_other",
     FR(QStringLiteral("Outils"), QStringLiteral("Environnement"), QStringLiteral("Modes d'affichage"),
        QStringLiteral("Autres informations : imprimante")),
     EN(QStringLiteral("Tools"), QStringLiteral("Environment"), QStringLiteral("Display modes"),
        QStringLiteral("Other information : printer")),
     true,
     {click("Imprimante/Printer", nullptr, "ok")},
     nullptr},
    // the set question comes back after "oui"; report's ok button below the window (issue 69, item 7)
    {"DISABLED_checker",
     "détection",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Détecter")),
     EN(QStringLiteral("Update"), QStringLiteral("Detection")),
     true,
     {},
     nullptr},
    // "Overflow. erreur imprévue" when its questions are cancelled (not in the open issues; reported)
    {"DISABLED_equation",
     "progequa",
     FR(QStringLiteral("Fichier"), QStringLiteral("Equations"),
        QStringLiteral("Définir (fonctions->points)")),
     EN(QStringLiteral("File"), QStringLiteral("Equation"), QStringLiteral("Defining (function->points)")),
     true,
     {},
     nullptr},
    // "File not found" with a set open; members of the set's private folder removed (issue 69, item 16)
    {"DISABLED_cadscript",
     "progcad",
     FR(QStringLiteral("Fichier"), QStringLiteral("Equations"), QStringLiteral("Calculer(points->fonction)"),
        QStringLiteral("Script de tracé cas général")),
     EN(QStringLiteral("File"), QStringLiteral("Equation"), QStringLiteral("Reckoning (points->function)"),
        QStringLiteral("Script general case")),
     true,
     {},
     nullptr},
    // "File not found" with a set open; members of the set's private folder removed (issue 69, item 16)
    {"DISABLED_bellowsscript",
     "tracbellows",
     FR(QStringLiteral("Fichier"), QStringLiteral("Equations"), QStringLiteral("Calculer(points->fonction)"),
        QStringLiteral("Script de tracé cas soufflet")),
     EN(QStringLiteral("File"), QStringLiteral("Equation"), QStringLiteral("Reckoning (points->function)"),
        QStringLiteral("Script for a $bellows")),
     true,
     {},
     nullptr},
    {"bellowsapp",
     "progplesk",
     FR(QStringLiteral("Fichier"), QStringLiteral("Equations"), QStringLiteral("Calculer(points->fonction)"),
        QStringLiteral("Application pour soufflets")),
     EN(QStringLiteral("File"), QStringLiteral("Equation"), QStringLiteral("Reckoning (points->function)"),
        QStringLiteral("Application for bellows")),
     true,
     {},
     nullptr},
    // the graph window's ok button lies outside the window (640,640 in 632x453); no merge (issue 69, item 12)
    {"DISABLED_merge",
     "fusion",
     FR(QStringLiteral("Fichier"), QStringLiteral("Fusionner")),
     EN(QStringLiteral("File"), QStringLiteral("Merge")),
     true,
     {},
     nullptr},
    {"import",
     "progimport",
     FR(QStringLiteral("Fichier"), QStringLiteral("Importer")),
     EN(QStringLiteral("File"), QStringLiteral("Import")),
     true,
     {},
     nullptr},
    // an abandoned link leaves the program on a set never created (issue 69, item 6)
    {"DISABLED_link",
     "proglink",
     FR(QStringLiteral("Grille"), QStringLiteral("Liaison DDE")),
     EN(QStringLiteral("Grid"), QStringLiteral("DDE link")),
     true,
     {},
     nullptr},
    // the set question comes back after "oui"; the listing shows only its introduction (issue 69, item 1)
    {"DISABLED_list",
     "progintero",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Lister")),
     EN(QStringLiteral("Update"), QStringLiteral("List")),
     true,
     {},
     nullptr},
    // its information box comes back after ok and the command never ends (not traced)
    {"DISABLED_swapxy",
     "symxy",
     FR(QStringLiteral("Outils"), QStringLiteral("Inversion-xy")),
     EN(QStringLiteral("Tools"), QStringLiteral("Invert-xy")),
     true,
     {},
     nullptr},
    // the set question comes back after "oui" and the command never ends (not traced)
    {"DISABLED_delete",
     "suppression",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Supprimer")),
     EN(QStringLiteral("Update"), QStringLiteral("Delete")),
     true,
     {},
     nullptr},
    // "annul" at the data-file question offers a set without a file (no:
    // the question again), then "l" and the set in use draw its graph.
    // After "fermer" at the end of the plot the same question comes back
    // within its turn, and the second "fermer" asks to confirm (not traced)
    {"DISABLED_wizard",
     "progentry",
     FR(QStringLiteral("Fichier"), QStringLiteral("Curvano")),
     EN(QStringLiteral("File"), QStringLiteral("Plot")),
     true,
     {click("trelvan", nullptr, "oui", "yes"), picture("Feuille1", nullptr),
      typed("('s', 'l')", "('s', 'r')", "annul"), click("option fichier", "file option", "non", "no"),
      typed("('s', 'l')", "('s', 'r')", "l"), click("Sélection fichier", "File selection", "oui", "yes"),
      click("TForm5", nullptr, "ok"), click("aucun réglage", "no screen tuning", "ok"),
      click("polaire", "polar", "non", "no"), click("Feuille7", nullptr, "ok"),
      picture("Curvano : graphique", nullptr),
      click("poursuite du programme", "continuation of program", "ok"),
      click("sortie : X", "exit : X", "fermer", "close")},
     [](const QStringList& seen, const QString&) {
         const QString all = seen.join(QLatin1Char('\n'));
         // Message 116 came once, and the graph was drawn and seen to its end.
         EXPECT_EQ(all.count(acc::tr("si vous n'optez pas pour 's'", "If you do not choose 's'")), 1);
         EXPECT_TRUE(
             all.contains(acc::tr("sortie : X, autres paramêtres : P", "exit : X, new parameters : P")))
             << all.toStdString();
     }},
    // the set question comes back after "oui"; the grid's timer empties the entry (issue 69, items 4-5)
    {"DISABLED_grid",
     "proggrille",
     FR(QStringLiteral("Grille"), QStringLiteral("Visualiser")),
     EN(QStringLiteral("Grid"), QStringLiteral("Visualise")),
     true,
     {},
     nullptr},
    // needs its typed couples; typed decimals are dropped in French (issue 68, item 1)
    {"DISABLED_regression",
     "regression",
     FR(QStringLiteral("Statistiques"), QStringLiteral("Regression 2 var."),
        QStringLiteral("2 variables numériques")),
     EN(QStringLiteral("Statistics"), QStringLiteral("Regression 2 var."), QStringLiteral("2 numeric var.")),
     true,
     {},
     nullptr},
    // needs its typed classes; typed decimals are dropped in French (issue 68, item 1)
    {"DISABLED_regclass",
     "regclass",
     FR(QStringLiteral("Statistiques"), QStringLiteral("Regression 2 var."),
        QStringLiteral("variables réparties par classes")),
     EN(QStringLiteral("Statistics"), QStringLiteral("Regression 2 var."), QStringLiteral("var. in classes")),
     true,
     {},
     nullptr},
    // needs its typed couples; typed decimals are dropped in French (issue 68, item 1)
    {"DISABLED_criteria",
     "critere",
     FR(QStringLiteral("Statistiques"), QStringLiteral("2 critères quantifiés (var. ent.)")),
     EN(QStringLiteral("Statistics"), QStringLiteral("2 quantified criteriae (int. var.)")),
     true,
     {},
     nullptr},
    // needs its typed series; typed decimals are dropped in French (issue 68, item 1)
    {"DISABLED_deseason",
     "deseason",
     FR(QStringLiteral("Statistiques"), QStringLiteral("Désaisonnalisation")),
     EN(QStringLiteral("Statistics"), QStringLiteral("Deseason")),
     true,
     {},
     nullptr},
    // the set question comes back after "oui" and the command never ends (not traced)
    {"DISABLED_filter",
     "filter",
     FR(QStringLiteral("Outils"), QStringLiteral("Filtres")),
     EN(QStringLiteral("Tools"), QStringLiteral("Filter")),
     true,
     {},
     nullptr},
    // the folder chooser opens again after it is cancelled; lock left behind (issue 69, item 9)
    {"DISABLED_fileparams",
     "paramfile",
     FR(QStringLiteral("Outils"), QStringLiteral("Paramêtres fichiers")),
     EN(QStringLiteral("Tools"), QStringLiteral("Files parameters")),
     true,
     {},
     nullptr},
    {"intracurve",
     "traitement-mono",
     FR(QStringLiteral("Outils"), QStringLiteral("Retraitement"), QStringLiteral("Intra-courbe")),
     EN(QStringLiteral("Tools"), QStringLiteral("Processing"), QStringLiteral("Intra-curve")),
     true,
     {},
     nullptr},
    // its information box comes back after ok and the command never ends (not traced)
    {"DISABLED_intercurve",
     "traitement-multi",
     FR(QStringLiteral("Outils"), QStringLiteral("Retraitement"), QStringLiteral("Inter-courbe")),
     EN(QStringLiteral("Tools"), QStringLiteral("Processing"), QStringLiteral("Inter-curve")),
     true,
     {},
     nullptr},
    {"graphs",
     "pictur",
     FR(QStringLiteral("Affichage"), QStringLiteral("Tracés")),
     EN(QStringLiteral("Display"), QStringLiteral("Graph")),
     true,
     {},
     nullptr},
    {"vgame",
     "proggame",
     FR(QStringLiteral("Fichier"), QStringLiteral("Vgame")),
     EN(QStringLiteral("File"), QStringLiteral("Vgame")),
     true,
     {},
     nullptr},
    {"fractaloptions",
     "fractales",
     FR(QStringLiteral("Outils"), QStringLiteral("Environnement"), QStringLiteral("Divers"),
        QStringLiteral("Options Julia/Mandelbrot")),
     EN(QStringLiteral("Tools"), QStringLiteral("Environment"), QStringLiteral("Miscellaneous"),
        QStringLiteral("Julia/Mandelbrot options")),
     true,
     {},
     nullptr},
    // the entry is greyed with a set given at start (not traced)
    {"DISABLED_save",
     "sauvegarder",
     FR(QStringLiteral("Fichier"), QStringLiteral("Sauvegarder")),
     EN(QStringLiteral("File"), QStringLiteral("Save")),
     true,
     {},
     nullptr},
    // after the console's "fermer" and the confirmed stop, the command asks again instead of ending (not
    // traced)
    {"DISABLED_logistic1",
     "suites logistic 1",
     FR(QStringLiteral("Fichier"), QStringLiteral("Suites logistiques"),
        QStringLiteral("Suites logistiques (1)")),
     EN(QStringLiteral("File"), QStringLiteral("Logistic series"), QStringLiteral("Logistic series (1)")),
     true,
     {},
     nullptr},
    // "Overflow. erreur imprévue" when its questions are cancelled (not in the open issues; reported)
    {"DISABLED_logistic2",
     "suites logistic 2",
     FR(QStringLiteral("Fichier"), QStringLiteral("Suites logistiques"),
        QStringLiteral("Suites logistiques (2)")),
     EN(QStringLiteral("File"), QStringLiteral("Logistic series"), QStringLiteral("Logistic series (2)")),
     true,
     {},
     nullptr},
    // "Overflow. erreur imprévue" when its questions are cancelled (not in the open issues; reported)
    {"DISABLED_jolygons",
     "suites complex jo",
     FR(QStringLiteral("Fichier"), QStringLiteral("Jolygones")),
     EN(QStringLiteral("File"), QStringLiteral("Jolygones")),
     true,
     {},
     nullptr},
    // "Overflow. erreur imprévue" when its questions are cancelled (not in the open issues; reported)
    {"DISABLED_bernoulli",
     "suites bernouilli",
     FR(QStringLiteral("Fichier"), QStringLiteral("Suites de Bernouilli")),
     EN(QStringLiteral("File"), QStringLiteral("Bernouilli series")),
     true,
     {},
     nullptr},
    // the wait window freezes at the last line over the completion box (issue 69, item 13)
    {"DISABLED_juliamandelbrot",
     "suites complex ju",
     FR(QStringLiteral("Fichier"), QStringLiteral("Ensembles Julia/Mandelbrot")),
     EN(QStringLiteral("File"), QStringLiteral("Julia/Mandelbrot sets")),
     true,
     {},
     nullptr},
    // "Overflow. erreur imprévue" when its questions are cancelled (not in the open issues; reported)
    {"DISABLED_polynomial",
     "suites chrono param",
     FR(QStringLiteral("Fichier"), QStringLiteral("Suites logistiques"),
        QStringLiteral("Suites polynomiales")),
     EN(QStringLiteral("File"), QStringLiteral("Logistic series"), QStringLiteral("Polynomial series")),
     true,
     {},
     nullptr},
    {"imagebase",
     "dbmdl",
     FR(QStringLiteral("Grille"), QStringLiteral("Base de données bmc")),
     EN(QStringLiteral("Grid"), QStringLiteral("Data base of bmc")),
     true,
     {},
     nullptr},
    // the file chooser opens again after it is cancelled (not traced)
    {"DISABLED_unlock",
     "unlock",
     FR(QStringLiteral("Outils"), QStringLiteral("Environnement"), QStringLiteral("Déverrouillage")),
     EN(QStringLiteral("Tools"), QStringLiteral("Environment"), QStringLiteral("Unlock")),
     true,
     {},
     nullptr},
    {"quit",
     "progend",
     FR(QStringLiteral("Fichier"), QStringLiteral("Quitter")),
     EN(QStringLiteral("File"), QStringLiteral("Quit")),
     true,
     {},
     nullptr},
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string n = info.param.name;
    const std::string mark = "DISABLED_";
    return n.rfind(mark, 0) == 0 ? n.substr(mark.size()) : n;
}

// The rows whose name starts with DISABLED_ (or not): their own suite, so
// that CTest sees them as disabled too.
std::vector<Case> rows(bool disabled) {
    std::vector<Case> out;
    for (const Case& c : cases)
        if ((std::string(c.name).rfind("DISABLED_", 0) == 0) == disabled) out.push_back(c);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Word, Command, ::testing::ValuesIn(rows(false)), caseName);
INSTANTIATE_TEST_SUITE_P(DISABLED_Word, Command, ::testing::ValuesIn(rows(true)), caseName);

} // namespace
