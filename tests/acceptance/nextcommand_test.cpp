// What one command leaves on the screen for the next one of the same
// program run: after a deletion or a printed listing the plotting wizard's
// introduction still has its OK button, and the graph is drawn; and the
// printed listing's pages are full, driven from the main window's menus;
// and the wait window a filter leaves up goes after the listing's first pause.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/graphcheck.h"
#include "tests/acceptance/setfile.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString setsfolder() {
    const QString dir = QDir::home().absoluteFilePath(QStringLiteral("sets"));
    QDir().mkpath(dir);
    return dir;
}

// A writable copy of the demonstration set in the user's folder of sets.
QString ventes() {
    const QString to = setsfolder() + QStringLiteral("/ventes.xy");
    QFile::remove(to);
    EXPECT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"), to));
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    return to;
}

// The first start with a set given on the command line: the launcher's
// right-hand picture leads to the main menu, then the first-use notice.
void start(acc::Script& s) {
    s.on(QStringLiteral("TForm12"), [](QWidget& w) {
        if (QWidget* menu = w.findChild<QWidget*>(QStringLiteral("Image2")))
            acc::clickAt(menu, menu->rect().center());
    });
    acc::pastNotice(s);
}

// The program as run.sh installs it for its user: with the numeric
// component registered.
void registercomponent() {
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/pivrelaa-register"), {});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

bool has(const QString& shown, const char* fr, const char* en) {
    return shown.contains(acc::tr(fr, en), Qt::CaseInsensitive);
}

// The console's answer box, typed into, then Return.
void reply(QWidget& console, const QString& text) {
    QLineEdit* box = nullptr;
    for (QLineEdit* e : console.findChildren<QLineEdit*>())
        if (e->isVisibleTo(&console) && e->isEnabled()) box = e;
    ASSERT_TRUE(box) << acc::describeScreen().toStdString();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// The window the program waits on: the active modal one (the main window
// once a command is over), else the active one.
QWidget* waiting() {
    QWidget* m = QApplication::activeModalWidget();
    if (m && m->isVisible()) return m;
    // A box over the graph window need not have taken the activation.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal() && w->objectName() != QLatin1String("Feuille2")) return w;
    m = QApplication::activeWindow(); // the wizard's panel is not modal
    return m && m->isVisible() ? m : nullptr;
}

using Responder = std::function<void(QWidget& w, const QString& shown)>;

// One command from the main window's menu, each of its windows answered by
// r, until the main window is back.
void command(acc::Script& s, const QStringList& menu, int turns, Responder r,
             std::function<QWidget*()> ready = waiting) {
    acc::menu(s, menu);
    for (int i = 0; i < turns; ++i)
        s.within(std::chrono::milliseconds(15000))
            .when(QStringLiteral("a window of the command"), ready, [r](QWidget& w) {
                if (w.objectName() == QLatin1String("Feuille2")) return;
                // Boxes wrap their texts: read as one line.
                const QString shown = acc::texts(&w).join(QLatin1Char(' ')).simplified();
                if (qEnvironmentVariableIsSet("ACC_TRACE"))
                    std::fprintf(stderr, "answering %s: %s\n", qPrintable(w.objectName()), qPrintable(shown));
                r(w, shown);
            });
    s.when(QStringLiteral("the main window"), acc::mainWindowUp, [](QWidget&) {});
}

// Three records deleted from the eleventh of the set in use.
void deletion(acc::Script& s) {
    command(s, {acc::tr("Mise à jour", "Update"), acc::tr("Supprimer", "Delete")}, 20,
            [](QWidget& w, const QString& t) {
                if (w.objectName() != QLatin1String("Feuille3")) {
                    if (has(t, "continuer avec le fichier", "continue with the file"))
                        acc::clickButton(&w, acc::tr("oui", "yes"));
                    else if (has(t, "sauvegarde de vos anciens fichiers", "previous files will be saved"))
                        acc::clickButton(&w, acc::tr("non", "no"));
                    else
                        acc::clickButton(&w, QStringLiteral("ok"));
                } else if (has(t, "une courbe (2) ou des données (1)", "a curve (2) or data (1)")) {
                    reply(w, QStringLiteral("1"));
                } else if (has(t, "combien de fiches successives", "How many consecutive records")) {
                    reply(w, QStringLiteral("3"));
                } else if (has(t, "à partir de quelle fiche", "from which record")) {
                    reply(w, QStringLiteral("11"));
                } else if (has(t, "confirmez-vous la suppression", "do you confirm deletion")) {
                    reply(w, acc::tr("o", "y"));
                } else {
                    reply(w, QString());
                }
            });
}

// The listing of the set in use, its print asked at the first page and
// sent to the PDF file the print dialog offers; choice says what is printed.
void listing(acc::Script& s, const QString& choice, std::shared_ptr<QString> pdf) {
    auto asked = std::make_shared<bool>(false);
    command(s, {acc::tr("Mise à jour", "Update"), acc::tr("Lister", "List")}, 60,
            [asked, choice, pdf](QWidget& w, const QString& t) {
                if (auto* d = qobject_cast<QAbstractPrintDialog*>(&w)) {
                    for (QLineEdit* e : d->findChildren<QLineEdit*>())
                        if (e->text().endsWith(QLatin1String(".pdf"))) *pdf = e->text();
                    acc::clickButton(&w, acc::tr("Imprimer", "Print"));
                } else if (has(t, "Sélection fichier", "File selection")) {
                    acc::clickButton(&w, acc::tr("oui", "yes"));
                } else if (w.objectName() != QLatin1String("Feuille3")) {
                    acc::clickButton(&w, QStringLiteral("ok"));
                } else if (has(t, "seulement", "only")) {
                    reply(w, acc::tr("o", "y"));
                } else if (has(t, "appuyer sur enter", "click on enter") && !*asked) {
                    *asked = true;
                    acc::clickButton(&w, acc::tr("imprimer", "print"));
                } else if (has(t, "enter", "enter") || has(t, "fin des données", "end of data")) {
                    acc::clickButton(&w, QStringLiteral("ok"));
                } else if (has(t, "(1), données par courbes (2)", "general data (1)")) {
                    reply(w, choice);
                } else {
                    // The orientation (portrait) and the ranges (all) as offered.
                    reply(w, QString());
                }
            });
}

// What the plotting wizard showed on its way.
struct Plot {
    bool intro = false;    // the introduction came
    bool okshown = false;  // with its OK button on the screen
    bool drawn = false;    // the graph came with its curves inked
    QElapsedTimer clicked; // the graph clicked last
};

QWidget* graphshown() {
    QWidget* w = QApplication::activeWindow();
    return w && w->isVisible() && w->objectName() == QLatin1String("Feuille1") &&
                   w->windowTitle() == QLatin1String("Curvano : graphique")
               ? w
               : nullptr;
}

void clickgraph(QWidget& w, Plot& p) {
    acc::clickAt(w.findChild<QWidget*>(QStringLiteral("Image1")), QPoint(300, 300));
    p.clicked.start();
}

// "Fichier > Curvano" on the set in use: the introduction left by its OK
// button, the set's graph drawn, then closed.
void plot(acc::Script& s, std::shared_ptr<Plot> p) {
    acc::menu(s, {acc::tr("Fichier", "File"), acc::tr("Curvano", "Plot")});
    // The windows before the graph.
    for (int i = 0; i < 20; ++i)
        s.within(std::chrono::milliseconds(15000))
            .when(
                QStringLiteral("a window before the graph"),
                [] { return graphshown() ? graphshown() : waiting(); },
                [p](QWidget& w) {
                    const QString t = acc::texts(&w).join(QLatin1Char(' ')).simplified();
                    if (qEnvironmentVariableIsSet("ACC_TRACE"))
                        std::fprintf(stderr, "answering %s: %s\n", qPrintable(w.objectName()), qPrintable(t));
                    if (&w == graphshown()) return;
                    if (QWidget* b = acc::findWindow(QStringLiteral("trelvan"))) {
                        acc::clickButton(b, acc::tr("oui", "yes"));
                    } else if (w.objectName() == QLatin1String("Feuille1")) {
                        // The introduction.
                        p->intro = true;
                        auto* ok = w.findChild<QPushButton*>(QStringLiteral("commande1"));
                        p->okshown = ok && ok->isVisible() && ok->isEnabled() &&
                                     ok->text() == QLatin1String("ok") && w.rect().contains(ok->geometry());
                        if (p->okshown)
                            acc::clickButton(&w, QStringLiteral("ok"));
                        else // the way that still leaves it, for the rest of the run
                            acc::clickAt(w.findChild<QWidget*>(QStringLiteral("Image1")), QPoint(40, 40));
                    } else if (w.objectName() == QLatin1String("Feuille7")) {
                        acc::clickButton(&w, QStringLiteral("ok"));
                    } else if (has(t, "('s', 'l')", "('s', 'r')")) {
                        reply(w, QStringLiteral("l"));
                    } else if (has(t, "Sélection fichier", "File selection")) {
                        acc::clickButton(&w, acc::tr("oui", "yes"));
                    } else if (has(t, "polaire", "polar")) {
                        acc::clickButton(&w, acc::tr("non", "no"));
                    } else {
                        acc::clickButton(&w, QStringLiteral("ok"));
                    }
                });
    s.when(QStringLiteral("the graph"), graphshown, [p](QWidget& w) {
        QTest::qWait(500);
        const QImage shot = acc::picture(&w);
        shot.save(acc::testout(QStringLiteral("nextcommand")) + QLatin1Char('/') +
                  QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  acc::tr("-fr", "-en") + QStringLiteral(".png"));
        // The two curves' inks (navy and cyan) on the pale picture.
        int ink = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                ink += c.blue() > c.red() + 60;
            }
        p->drawn = ink > 300;
        clickgraph(w, *p);
    });
    // The first click after an introduction left by OK only ends that
    // introduction's turn: the graph is clicked again for its question.
    s.pause(std::chrono::milliseconds(1500));
    s.when(
        QStringLiteral("the question over the graph"),
        []() -> QWidget* {
            if (QWidget* b = acc::findWindow(acc::tr("poursuite du programme", "continuation of program")))
                return b;
            return graphshown();
        },
        [p](QWidget& w) {
            if (&w == graphshown()) clickgraph(w, *p);
        });
    s.within(std::chrono::milliseconds(15000))
        .on(acc::tr("poursuite du programme", "continuation of program"),
            [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); });
    s.within(std::chrono::milliseconds(15000)).on(acc::tr("sortie : X", "exit : X"), [](QWidget& w) {
        acc::clickButton(&w, acc::tr("fermer", "close"));
    });
    s.within(std::chrono::milliseconds(15000))
        .when(QStringLiteral("the main window"), acc::mainWindowUp, [](QWidget&) {});
}

void expectplotted(const Plot& p) {
    EXPECT_TRUE(p.intro) << "the introduction never came";
    EXPECT_TRUE(p.okshown) << "the introduction has no OK button to leave it";
    EXPECT_TRUE(p.drawn) << "no graph was drawn";
}

} // namespace

TEST(NextCommand, CurvanoAfterADeletionShowsItsIntroductionWithItsOkButton) {
    registercomponent();
    const QString set = ventes();
    auto p = std::make_shared<Plot>();
    acc::Script s;
    start(s);
    deletion(s);
    plot(s, p);
    acc::quit(s);
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);
    expectplotted(*p);
}

TEST(NextCommand, CurvanoAfterAPrintedListingShowsItsIntroductionWithItsOkButton) {
    registercomponent();
    const QString set = ventes();
    auto p = std::make_shared<Plot>();
    auto pdf = std::make_shared<QString>();
    acc::Script s;
    start(s);
    listing(s, QStringLiteral("6"), pdf);
    plot(s, p);
    acc::quit(s);
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o, {QStringLiteral("QPainter::begin")});
    EXPECT_FALSE(pdf->isEmpty()) << "the listing was not printed";
    expectplotted(*p);
}

namespace {

// The printed lines of each page of a PDF: its words' distinct baselines.
QList<int> linesperpage(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    const QString boxes = QString::fromUtf8(p.readAllStandardOutput());
    QList<int> out;
    static const QRegularExpression word(QStringLiteral("<word [^>]*yMax=\"([0-9.]+)\""));
    for (const QString& page : boxes.split(QStringLiteral("<page ")).mid(1)) {
        QSet<int> rows;
        for (auto it = word.globalMatch(page); it.hasNext();)
            rows.insert(int(std::lround(it.next().captured(1).toDouble())));
        out << int(rows.size());
    }
    return out;
}

} // namespace

// The coordinates of a 343-point set printed at the program's font: every
// page but the last as full as the others, the first one holding the title
// besides, and every record printed once in order.
TEST(NextCommand, PrintedListingFillsEveryPageButTheLast) {
    registercomponent();
    acc::Series c;
    for (int i = 1; i <= 343; ++i) c.x.push_back(i), c.y.push_back(100 + 0.5 * i);
    const QString set = acc::writeset(setsfolder(), QStringLiteral("long343.xy"), {c}, "343 points");
    auto pdf = std::make_shared<QString>();
    acc::Script s;
    start(s);
    listing(s, QStringLiteral("3"), pdf);
    acc::quit(s);
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o, {QStringLiteral("QPainter::begin")});
    ASSERT_FALSE(pdf->isEmpty()) << "the listing was not printed";
    EXPECT_TRUE(acc::qpdfcheck(*pdf)) << pdf->toStdString();
    const QString text = acc::pdftext(*pdf);
    QList<int> records;
    static const QRegularExpression record(QStringLiteral("enr\\./record :(\\d+)"));
    for (auto it = record.globalMatch(text); it.hasNext();) records << it.next().captured(1).toInt();
    ASSERT_EQ(records.size(), 343) << text.toStdString();
    for (int i = 0; i < 343; ++i) ASSERT_EQ(records[i], i + 1);
    // Pages 2 on hold the same lines; the first holds the title besides,
    // in one of them when the page's bottom ends it.
    QList<int> lines = linesperpage(*pdf);
    ASSERT_GE(lines.size(), 3);
    lines.removeLast();
    QString shown;
    for (int l : lines) shown += QString::number(l) + QLatin1Char(' ');
    for (qsizetype i = 2; i < lines.size(); ++i) EXPECT_EQ(lines[i], lines[1]) << shown.toStdString();
    EXPECT_GE(lines.front(), lines[1]) << shown.toStdString();
    EXPECT_LE(lines.front(), lines[1] + 1) << shown.toStdString();
    lines.removeFirst();
    // The page holds at most the 79 lines of an 8-point font, scaled to 10 points.
    EXPECT_LE(lines.front(), 63) << shown.toStdString();
    EXPECT_GE(lines.front(), 40) << shown.toStdString();
    EXPECT_EQ(lines.size() + 2, (343 + lines.front()) / lines.front()) << shown.toStdString();
}

namespace {

// The text of the filters' anomaly wait window when it is on the screen.
QString waitwindowshown() {
    const QString want =
        acc::tr("Curvano : anomalie du programme de filtrage", "Curvano : anomaly of the filter program");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && acc::texts(w).contains(want)) return want;
    return QString();
}

// The window the command waits on, never the wait window beside it.
QWidget* answerable() {
    QWidget* w = waiting();
    if (!w || waitwindowshown().isEmpty() || !acc::texts(w).contains(waitwindowshown())) return w;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t != w && t->isVisible() && t->isModal() && t->objectName() != QLatin1String("Feuille2"))
            return t;
    return nullptr;
}

// The demonstration set filtered once already, its points marked with a
// figure no filter writes.
QString oddlymarked() {
    const QString set = ventes();
    acc::XyFile f = acc::readxy(set);
    EXPECT_TRUE(f.ok()) << f.error.toStdString();
    f.param[77] = '1';
    for (size_t k = 0; k < f.points.size(); ++k) {
        acc::PointRec p = f.point(k);
        p.filter = '5';
        f.setpoint(k, p);
    }
    QFile out(set);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(f.encode());
    return set;
}

} // namespace

// A second filter kept over marks it cannot add to leaves its wait window
// up; the listing shows it through its first pause, then takes it down.
TEST(NextCommand, FilterAnomalyWindowStaysUpToTheListingsFirstPause) {
    registercomponent();
    const QString set = oddlymarked();
    auto afterfilter = std::make_shared<QString>(), atfirst = std::make_shared<QString>(),
         atnext = std::make_shared<QString>(QStringLiteral("?"));
    auto pauses = std::make_shared<int>(0);
    acc::Script s;
    start(s);
    command(
        s, {acc::tr("Outils", "Tools"), acc::tr("Filtres", "Filter")}, 20,
        [](QWidget& w, const QString& t) {
            // The filter's questions come in the input box, not the console.
            if (w.objectName() != QLatin1String("feuille13")) {
                if (has(t, "continuer avec le fichier", "continue with the file") ||
                    has(t, "conserver les filtrages antérieurs", "keep previous filters") ||
                    has(t, "vous avez choisi l'axe", "You have choosen axis"))
                    acc::clickButton(&w, acc::tr("oui", "yes"));
                else
                    acc::clickButton(&w, QStringLiteral("ok"));
            } else if (has(t, "sur quel variable", "on which variable")) {
                reply(w, QStringLiteral("y"));
            } else if (has(t, "valeur maximale (1)", "maximal value (1)")) {
                reply(w, QStringLiteral("1"));
            } else if (has(t, "étendue de la plage", "scope of the filtered data")) {
                reply(w, QStringLiteral("20"));
            } else {
                reply(w, QString());
            }
        },
        answerable);
    s.when(QStringLiteral("the main window"), acc::mainWindowUp,
           [afterfilter](QWidget&) { *afterfilter = waitwindowshown(); });
    command(
        s, {acc::tr("Mise à jour", "Update"), acc::tr("Lister", "List")}, 60,
        [atfirst, atnext, pauses](QWidget& w, const QString& t) {
            if (has(t, "Sélection fichier", "File selection")) {
                acc::clickButton(&w, acc::tr("oui", "yes"));
            } else if (w.objectName() != QLatin1String("Feuille3")) {
                acc::clickButton(&w, QStringLiteral("ok"));
            } else if (has(t, "seulement", "only")) {
                reply(w, acc::tr("o", "y"));
            } else if (has(t, "enter", "enter") || has(t, "fin des données", "end of data")) {
                if (has(t, "enter", "enter")) {
                    if (++*pauses == 1)
                        *atfirst = waitwindowshown();
                    else if (*pauses == 2)
                        *atnext = waitwindowshown();
                }
                acc::clickButton(&w, QStringLiteral("ok"));
            } else if (has(t, "(1), données par courbes (2)", "general data (1)")) {
                reply(w, QStringLiteral("1"));
            } else {
                reply(w, QString());
            }
        },
        answerable);
    s.when(QStringLiteral("the main window"), acc::mainWindowUp, [](QWidget&) {});
    acc::quit(s);
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);
    const QString wait =
        acc::tr("Curvano : anomalie du programme de filtrage", "Curvano : anomaly of the filter program");
    EXPECT_EQ(afterfilter->toStdString(), wait.toStdString()) << "the filter left no wait window";
    ASSERT_GE(*pauses, 2) << "the listing made fewer than two pauses";
    EXPECT_EQ(atfirst->toStdString(), wait.toStdString());
    EXPECT_EQ(atnext->toStdString(), "") << "the wait window outlived the listing's first pause";
    EXPECT_EQ(waitwindowshown().toStdString(), "");
}
