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
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <list>

namespace {

// What the person does at one window of a command.
struct Act {
    enum Kind { Type, Click, Key, Menu, Look };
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

// A text made at run time, kept for the whole run (the acts hold pointers).
const char* keep(const QString& text) {
    static std::list<QByteArray> kept;
    kept.push_back(text.toUtf8());
    return kept.back().constData();
}

// The typed couples of the linear regression: the count, then x and y of
// each couple, asked one by one.
std::vector<Act> typedcouples(const std::vector<std::pair<const char*, const char*>>& xy) {
    std::vector<Act> out{typed("Nombre de valeurs", "Number of values", keep(QString::number(xy.size())))};
    for (size_t i = 0; i < xy.size(); ++i)
        for (int v = 1; v <= 2; ++v)
            out.push_back(typed(keep(QStringLiteral("indice de la valeur %1 variable %2").arg(i + 1).arg(v)),
                                keep(QStringLiteral("value index %1 variable %2").arg(i + 1).arg(v)),
                                v == 1 ? xy[i].first : xy[i].second));
    return out;
}

// The typed classes of the regression on classes: the count of classes and
// of values per class, then each class's x and its y values.
std::vector<Act> typedclasses(const std::vector<std::pair<const char*, std::vector<const char*>>>& classes) {
    std::vector<Act> out{
        typed("combien de classes", "How many data classes", keep(QString::number(classes.size()))),
        typed("combien de valeurs par classe", "How many data in each class",
              keep(QString::number(classes.front().second.size())))};
    for (size_t i = 0; i < classes.size(); ++i) {
        const char* x = keep(QStringLiteral("value index %1 variable x").arg(i + 1));
        out.push_back(typed(x, x, classes[i].first));
        for (size_t j = 0; j < classes[i].second.size(); ++j) {
            const char* y = keep(QStringLiteral("value index %1 %2 variable y").arg(i + 1).arg(j + 1));
            out.push_back(typed(y, y, classes[i].second[j]));
        }
    }
    return out;
}

// The typed series of the deseasonalisation: the count, the years it makes
// confirmed, then each value.
std::vector<Act> typedseries(const std::vector<const char*>& values) {
    std::vector<Act> out{typed("nombre de données disponibles", "number of data available",
                               keep(QString::number(values.size()))),
                         click("données couvrant", "data covering", "oui", "yes")};
    for (size_t k = 0; k < values.size(); ++k) {
        const QString n = QStringLiteral("%1sur/on%2").arg(k + 1).arg(values.size());
        out.push_back(typed(keep(QStringLiteral("entrez la valeur numéro ") + n),
                            keep(QStringLiteral("enter the value number ") + n), values[k]));
    }
    return out;
}

std::vector<Act> operator+(std::vector<Act> a, const std::vector<Act>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The figures a window showed, by the label before each, against the
// expected values, to within `tolerance` (half the last printed digit; a
// hair more takes a half rounded away from zero). The
// window is the first seen whose texts hold `window`.
void expectFigures(const QStringList& seen, const QString& window,
                   const std::vector<std::pair<QString, double>>& figures, double tolerance) {
    QString shown;
    for (const QString& t : seen)
        if (t.contains(window, Qt::CaseInsensitive)) {
            const int at = static_cast<int>(&t - seen.data());
            shown = seen.mid(at, 3).join(QLatin1Char(' ')).simplified();
            break;
        }
    ASSERT_FALSE(shown.isEmpty()) << "no window showed " << window.toStdString();
    for (const auto& [label, want] : figures) {
        const QRegularExpression re(QRegularExpression::escape(label) +
                                    QStringLiteral("\\s*(-?[0-9]+(?:[.,][0-9]+)?)"));
        const QRegularExpressionMatch m = re.match(shown);
        ASSERT_TRUE(m.hasMatch()) << label.toStdString() << " not in: " << shown.toStdString();
        const double got = m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        EXPECT_NEAR(got, want, tolerance) << label.toStdString() << " in: " << shown.toStdString();
    }
}

// The statistics report whose path the end of a statistics run showed,
// read as UTF-8 (empty when none was shown or it cannot be read).
QString statisticsreport(const QStringList& seen) {
    for (const QString& t : seen) {
        QString joined = t;
        // The box breaks the path at its slashes.
        joined.remove(QLatin1Char('\n'));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("(/\\S*statistics\\.txt)")).match(joined);
        if (!m.hasMatch()) continue;
        QFile f(m.captured(1));
        if (!f.open(QIODevice::ReadOnly)) return QString();
        return QString::fromUtf8(f.readAll());
    }
    return QString();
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

// The window an act waits for: the first one up, other than the main window
// unless it is asked for by name, whose title, name or texts hold `shows`,
// line breaks read as blanks (the boxes break their lines where they like).
QWidget* actwindow(const QString& shows) {
    const QString want = shows.simplified();
    for (QWidget* w : acc::windows()) {
        if (w->objectName() == QLatin1String("Feuille2") && want != QLatin1String("Feuille2")) continue;
        if (w->objectName().compare(want, Qt::CaseInsensitive) == 0 ||
            acc::texts(w).join(QLatin1Char(' ')).simplified().contains(want, Qt::CaseInsensitive))
            return w;
    }
    return nullptr;
}

// An act of the table is under way.
bool acting = false;

class Command : public ::testing::TestWithParam<Case> {};

// The program as run.sh installs it for its user: with the numeric
// component registered.
void registercomponent() {
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/pivrelaa-register"), {});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

TEST_P(Command, RunsThroughItsWindowsAndReturnsToTheMainWindow) {
    const Case& c = GetParam();
    registercomponent();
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
        s.within(std::chrono::milliseconds(10000))
            .when(
                shows, [shows] { return acting ? nullptr : actwindow(shows); },
                [a, arg, seen](QWidget& w) {
                    // The waits below let the script go on meanwhile: the
                    // steps after this one wait until it is done.
                    acting = true;
                    const auto done = qScopeGuard([] { acting = false; });
                    QTest::qWait(50);
                    *seen << acc::texts(&w);
                    expectReachable(&w);
                    switch (a.kind) {
                    case Act::Type:
                        // Typed as soon as the window has the keys.
                        EXPECT_TRUE(QTest::qWaitFor(
                            [&w] {
                                return QApplication::focusWidget() &&
                                       QApplication::focusWidget()->window() == &w;
                            },
                            2000))
                            << "the keys do not reach the window: " << acc::describeScreen().toStdString();
                        acc::type(arg);
                        acc::key(Qt::Key_Return);
                        break;
                    case Act::Click: acc::clickButton(&w, arg); break;
                    case Act::Key: acc::key(a.k); break;
                    case Act::Menu: break;
                    case Act::Look: break;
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
                        if (acting) return nullptr;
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
                        acting = true;
                        const auto done = qScopeGuard([] { acting = false; });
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
    // the entry is greyed until a graph has been drawn in this run; the case must draw one first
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
    {"dates",
     "test",
     FR(QStringLiteral("Conversion"), QStringLiteral("Dates")),
     EN(QStringLiteral("Conversion"), QStringLiteral("Dates")),
     true,
     // 14 July 1789 to its day number and the next day's number back, in days,
     // the day and the month and the number typed with a decimal mark.
     {click("test des calculs sur les dates", "Calculation test on dates", "ok"),
      typed("choisir l'unité du nombre", "choose which unit", "1"),
      typed("jour du mois", "day in the month", "14,0"), typed("mois de l'année", "month in the year", "7.0"),
      typed("entrez l'année", "enter the year", "1789"), click("le résultat est", nullptr, "ok"),
      click("entrer une autre date", "enter another date", "non", "no"),
      typed("nombre à évaluer", "number to translate", "653263,0"),
      click("voici la date correspondante", "here is the matching date", "ok"),
      click("entrer un autre nombre", "enter another number", "non", "no"),
      click("entrer une autre date", "enter another date", "non", "no")},
     [](const QStringList& seen, const QString&) {
         // The component's own day numbering: 365 (year - 1) + (year - 1) \ 4
         // + the day of the year, day 1 being 1 January of year 1 (it leaves
         // out the century rule across years, so it runs 13 days ahead of the
         // Gregorian count in 1789).
         const int year = 1789, dayofyear = 181 + 14;
         const int serial = 365 * (year - 1) + (year - 1) / 4 + dayofyear;
         const QString all = seen.join(QLatin1Char(' ')).simplified();
         EXPECT_TRUE(all.contains(QStringLiteral("le résultat est/the result is : %1").arg(serial)))
             << all.toStdString();
         EXPECT_TRUE(all.contains(QStringLiteral(":%1 : 15 7 1789").arg(serial + 1))) << all.toStdString();
     }},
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
    // the data-file question does not take a set's name or "annul" (issue 69, item 15)
    {"DISABLED_wizard",
     "progentry",
     FR(QStringLiteral("Fichier"), QStringLiteral("Curvano")),
     EN(QStringLiteral("File"), QStringLiteral("Plot")),
     true,
     {},
     nullptr},
    // the set question comes back after "oui"; the grid's timer empties the entry (issue 69, items 4-5)
    {"DISABLED_grid",
     "proggrille",
     FR(QStringLiteral("Grille"), QStringLiteral("Visualiser")),
     EN(QStringLiteral("Grid"), QStringLiteral("Visualise")),
     true,
     {},
     nullptr},
    // needs its typed couples; typed decimals are dropped in French (issue 68, item 1)
    {"regression", "regression",
     FR(QStringLiteral("Statistiques"), QStringLiteral("Regression 2 var."),
        QStringLiteral("2 variables numériques")),
     EN(QStringLiteral("Statistics"), QStringLiteral("Regression 2 var."), QStringLiteral("2 numeric var.")),
     true,
     std::vector<Act>{click("moindres carrés", "lesser squares", "ok"),
                      click("fichier existant", "existing file", "non", "no"),
                      click("varivu", "plotting module", "oui", "yes")} +
         typedcouples({{"1", "2.1"}, {"2,5", "2,9"}, {"3.5", "4.4"}, {"4", "4,6"}, {"6.25", "7"}}) +
         std::vector<Act>{click("rechercher les tables", "look for tables", "ok"),
                          click("limiter la taille", "limit the size", "ok"),
                          typed("dénominateur de Fisher", "denominator of Fisher", "100"),
                          click("Résultats statistiques", "Statistical results", "ok"),
                          // The scatter, the fitted line, then the tests at the level typed.
                          click("Feuille1", nullptr, "ok"), click("Feuille1", nullptr, "ok"),
                          typed("pourcentage d'erreur admis", "accepted percentage of error", "5"),
                          click("Feuille1", nullptr, "ok"),
                          // One point forecast, at an x typed with the other mark.
                          click("hypothèses", "hypothesis", "oui", "yes"),
                          typed("prévision ponctuelle", "ponctual forecast", "1"),
                          typed("nombre de valeurs recherchées", "number of data to analyse", "1"),
                          typed("pour la prévision", "for forecast", "3,75"),
                          click("Feuille1", nullptr, "ok"), click("autres tests", "other tests", "non", "no"),
                          click("ceci termine", "this finishes", "ok")},
     [](const QStringList& seen, const QString&) {
         // R 4.2 on the couples typed: with n = 5, var(x)*(n-1)/n, var(y)*(n-1)/n,
         // cov(x,y)*(n-1)/n, summary(lm(y~x))$sigma and the three sums of squares.
         expectFigures(seen, acc::tr("Résultats statistiques", "Statistical results"),
                       {{"Variance x=", 3.01},
                        {"variance y=", 2.828},
                        {"covariance x,y=", 2.89},
                        {QStringLiteral("perturbation="), 0.2978141},
                        {acc::tr("carrés totale=", "total squares="), 14.14},
                        {acc::tr("carrés expliquée=", "explained squares="), 13.87392},
                        {acc::tr("carrés résiduelle=", "residual squares="), 0.2660797}},
                       0.0005);
         // The forecast at 3.75: predict(lm(y ~ x), interval = "prediction"),
         // its half-width taken with the table's t of 3 degrees, 3.182 as the
         // printed tables give it, in place of qt(0.975, 3).
         expectFigures(seen, acc::tr("valeur évaluée", "evaluated value"),
                       {{acc::tr("valeur évaluée :", "evaluated value :"), 3.75},
                        {acc::tr("prévision ponctuelle :", "ponctual forecast :"), 4.4880399},
                        {acc::tr("valeur minimale :", "minimal value :"), 3.4473639},
                        {acc::tr("valeur maximale :", "maximal value :"), 5.5287158}},
                       0.00051);
     }},
    // needs its typed classes; typed decimals are dropped in French (issue 68, item 1)
    {"regclass", "regclass",
     FR(QStringLiteral("Statistiques"), QStringLiteral("Regression 2 var."),
        QStringLiteral("variables réparties par classes")),
     EN(QStringLiteral("Statistics"), QStringLiteral("Regression 2 var."), QStringLiteral("var. in classes")),
     true,
     std::vector<Act>{click("moindres carrés", "least squares", "ok"),
                      click("fichier existant", "existing file", "non", "no"),
                      click("varivu", "plotting module", "oui", "yes")} +
         typedclasses({{"1", {"2.1", "2,9", "3.2", "2,6"}},
                       {"2,5", {"4.8", "5,1", "4.6", "5,1"}},
                       {"4", {"6.9", "6,75", "7", "6.65"}}}) +
         std::vector<Act>{click("rechercher les tables", "look for tables", "ok"),
                          click("limiter la taille", "limit the size", "ok"),
                          typed("dénominateur de Fisher", "denominator of Fisher", "100"),
                          typed("numérateur de Fisher", "numerator of Fisher", "100"),
                          click("contrôle", "checkpoint", "ok"),
                          click("Résultats statistiques", "Statistical results", "ok"),
                          click("statistics.txt", nullptr, "ok"), click("Feuille1", nullptr, "ok"),
                          typed("pourcentage d'erreur admis", "accepted percentage of error", "5"),
                          click("Feuille1", nullptr, "ok"), click("hypothèses", "hypothesis", "oui", "yes"),
                          typed("prévision ponctuelle", "ponctual forecast", "1"),
                          typed("nombre de valeurs recherchées", "number of data to analyse", "1"),
                          typed("x de prévision", "x forecast", "3.25"), click("Feuille1", nullptr, "ok"),
                          click("autres tests", "other tests", "non", "no"),
                          click("ceci termine", "this finishes", "ok"),
                          // The plot of the two fitted lines closes the run.
                          click("Feuille1", nullptr, "ok")},
     [](const QStringList& seen, const QString&) {
         // R 4.2 on the classes typed, x = 1, 2.5, 4 and m their means of y:
         // mean((x-mean(x))^2), mean((m-mean(m))^2), the same for the
         // products, and sqrt(between / total sums of squares) of all values.
         expectFigures(seen, acc::tr("Résultats statistiques", "Statistical results"),
                       {{"Variance x=", 1.5},
                        {"variance y=", 2.840139},
                        {"covariance x,y=", 2.0625},
                        {acc::tr("Rapport de corrélation=", "Correlation ratio="), 0.986876}},
                       0.00051);
         // The detail report, in French whatever the language, as a Linux
         // reader expects it: UTF-8 with LF line ends. R: the class means,
         // coef(lm(y ~ x)) on every value and qf(0.95, 1, 10).
         const QString report = statisticsreport(seen);
         ASSERT_FALSE(report.isEmpty()) << "no statistics report was shown or it cannot be read";
         EXPECT_FALSE(report.contains(QLatin1Char('\r')));
         EXPECT_FALSE(report.contains(QChar::ReplacementCharacter));
         EXPECT_TRUE(report.contains(QStringLiteral("A-REGROUPEMENT DES VALEURS PAR CLASSES")));
         const std::vector<std::pair<QString, double>> figures = {
             {QStringLiteral("moyenne des y par classe : 1 :"), 2.7},
             {QStringLiteral("moyenne des y par classe : 2 :"), 4.9},
             {QStringLiteral("moyenne des y par classe : 3 :"), 6.825},
             {QStringLiteral("variance des valeurs y :"), 2.840139},
             {QStringLiteral("droite de régression selon valeurs brutes :"), 1.375},
             {QStringLiteral("constante de la droite de régression selon valeurs brutes :"), 1.370833},
             {QStringLiteral("F(1,10) :"), 4.964603}};
         expectFigures({report}, QStringLiteral("A-REGROUPEMENT"), figures, 5e-6);
     }},
    // needs its typed couples; typed decimals are dropped in French (issue 68, item 1)
    {"criteria", "critere",
     FR(QStringLiteral("Statistiques"), QStringLiteral("2 critères quantifiés (var. ent.)")),
     EN(QStringLiteral("Statistics"), QStringLiteral("2 quantified criteriae (int. var.)")), true,
     std::vector<Act>{click("reconnaître l'existence", "determine a linear relation", "ok"),
                      click("fichier de données existant", nullptr, "non", "no"),
                      click("sauvegarder les données", "save the data", "non", "no"),
                      typed("Nombre de valeurs x", "Number of values x", "2"),
                      typed("Nombre de valeurs y", "Number of values y", "3"),
                      typed("valeur x indice 1", "value x index 1", "1.5"),
                      typed("valeur x indice 2", "value x index 2", "2,5"),
                      typed("valeur y indice 1", "value y index 1", "10"),
                      typed("valeur y indice 2", "value y index 2", "12,5"),
                      typed("valeur y indice 3", "value y index 3", "15.5"),
                      typed("critère x= 1 critère y= 1", "criterium x= 1 criterium y= 1", "4"),
                      typed("critère x= 1 critère y= 2", "criterium x= 1 criterium y= 2", "2.5"),
                      typed("critère x= 1 critère y= 3", "criterium x= 1 criterium y= 3", "1"),
                      typed("critère x= 2 critère y= 1", "criterium x= 2 criterium y= 1", "1"),
                      typed("critère x= 2 critère y= 2", "criterium x= 2 criterium y= 2", "3,5"),
                      typed("critère x= 2 critère y= 3", "criterium x= 2 criterium y= 3", "5"),
                      // The table of quantities, then the results; no detail.
                      click("Feuille1", nullptr, "ok"), click("Feuille1", nullptr, "ok"),
                      click("Détail des résultats", "Detail of results", "non", "no")},
     [](const QStringList& seen, const QString&) {
         // R 4.2 on the table typed (x 1.5 and 2.5, y 10, 12.5 and 15.5, the
         // quantities as weights W): weighted.mean, sum(W*(X-mx)^2)/sum(W),
         // the covariance likewise, coef(lm(Y ~ X, weights = W)) and the
         // correlation ratios sqrt(var of the conditional means / variance).
         const QString results = acc::tr("Résultats statistiques", "Statistical results");
         expectFigures(seen, results,
                       {{acc::tr("Moyenne marginale X :", "Marginal mean X :"), 2.058824},
                        {acc::tr("Moyenne marginale Y :", "Marginal mean Y :"), 12.82353},
                        {acc::tr("Variance marginale X :", "Marginal variance X :"), 0.2465398},
                        {acc::tr("Variance marginale Y :", "Marginal variance Y :"), 4.910035},
                        {QStringLiteral("covariance x,y :"), 0.5544983}},
                       0.00051);
         expectFigures(
             seen, results,
             {{acc::tr("Rapport de corrélation y/x", "Correlation ratio y/x"), 0.5121906},
              {acc::tr("Rapport de corrélation x/y", "Correlation ratio x/y"), 0.5039813},
              {acc::tr("valeur centrale du coefficient directeur :",
                       "central value of the 'a' coefficient :"),
               2.249123},
              {acc::tr("valeur du coefficient de regression :", "value of regression coefficient :"),
               0.5039813}},
             5.1e-7);
     }},
    // needs its typed series; typed decimals are dropped in French (issue 68, item 1)
    {"deseason", "deseason", FR(QStringLiteral("Statistiques"), QStringLiteral("Désaisonnalisation")),
     EN(QStringLiteral("Statistics"), QStringLiteral("Deseason")), true,
     std::vector<Act>{click("tendance de données périodiques", "tendancy of periodical data", "ok"),
                      click("fichier existant", "existing file", "non", "no"),
                      click("sauvegarder les données", "save the data", "non", "no"),
                      typed("entrez la périodicité", "enter periodicity", "t")} +
         typedseries(
             {"10", "12,5", "15.5", "11", "10,5", "13.5", "16,5", "12", "11.5", "14,5", "17.5", "13"}) +
         std::vector<Act>{click("deux méthodes de calcul", "two calculation methods", "ok"),
                          // The yearly segments, then the additive model.
                          click("Feuille1", nullptr, "ok"), typed("type de méthode", "type of method", "+"),
                          click("possibilité d'impression", "printing functionnality", "ok"),
                          click("Feuille5", nullptr, "fermer", "close"),
                          click("rechercher les tables", "look for tables", "ok"),
                          click("limiter la taille", "limit the size", "ok"),
                          typed("dénominateur de Fisher", "denominator of Fisher", "100"),
                          // The trend: the two series, then its line.
                          click("Feuille1", nullptr, "ok"), click("Feuille1", nullptr, "ok"),
                          typed("pourcentage d'erreur admis", "accepted percentage of error", "5"),
                          click("Feuille1", nullptr, "ok"), click("hypothèses", "hypothesis", "non", "no")},
     [](const QStringList& seen, const QString&) {
         // R 4.2 on the quarters typed: decompose(ts(y, frequency = 4))$figure,
         // then lm(y - seasonal ~ period) with its slope's bounds at the
         // table's t(10) = 2.228, its t value and its F.
         const QString term =
             acc::tr("n° de trimestre %1 composante saisonnière", "n° de term %1 seasonnal component");
         expectFigures(seen, acc::tr("composante saisonnière", "seasonnal component"),
                       {{term.arg(1), -2.2421875},
                        {term.arg(2), 0.5078125},
                        {term.arg(3), 3.2265625},
                        {term.arg(4), -1.4921875}},
                       0.00051);
         expectFigures(seen, acc::tr("fonction y=ax +b", "function y=ax +b"),
                       {{QStringLiteral("a:"), 0.231097},
                        {QStringLiteral("b:"), 11.66454},
                        {QStringLiteral("r:"), 0.988897}},
                       0.00051);
         expectFigures(seen, acc::tr("seul taux d'erreur disponible", "sole error level available"),
                       {{acc::tr("valeur minimale de a :", "minimal value of a :"), 0.2066298},
                        {acc::tr("valeur maximale de a :", "maximal value of a :"), 0.2555642},
                        {acc::tr("t de l'échantillon T :", "t from sample T :"), 21.04386},
                        {QStringLiteral("degré de liberté) :"), 442.8439}},
                       0.000051);
     }},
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
