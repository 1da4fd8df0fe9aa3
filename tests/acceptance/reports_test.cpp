// Commands that write their reports and questions on the graph window's
// picture beside the console: what the user reads there, and the files the
// commands leave, driven from the main window's menus with clicks and keys.
#include "tests/acceptance/driver.h"

#include <QAbstractButton>
#include <QAbstractPrintDialog>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

namespace {

QString demo(const QString& name) {
    return QStringLiteral(ZELM_DEMO_DIR "/") + name;
}

QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A writable copy of a demonstration set in the user's folder of sets.
QString copyset(const QString& name, const QByteArray& content = {}) {
    const QString dir = QDir::home().absoluteFilePath(QStringLiteral("sets"));
    QDir().mkpath(dir);
    const QString to = dir + QLatin1Char('/') + name;
    QFile::remove(to);
    QFile f(to);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content.isEmpty() ? bytes(demo(name)) : content);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return to;
}

QWidget* shownWindow(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

QWidget* graphWindow() {
    return shownWindow("Feuille1");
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

// The window the command waits on: the active modal one (the main window
// once the command is over).
QWidget* waiting() {
    QWidget* m = QApplication::activeModalWidget();
    return m && m->isVisible() ? m : nullptr;
}

// What the person does at each window the command shows, until the main
// window is back. The responder sees the window and all its texts.
using Responder = std::function<void(QWidget& w, const QString& shown)>;

void converse(acc::Script& s, int turns, Responder r) {
    for (int i = 0; i < turns; ++i)
        s.within(std::chrono::milliseconds(15000))
            .when(QStringLiteral("a window of the command"), waiting, [r](QWidget& w) {
                if (w.objectName() == QLatin1String("Feuille2")) return;
                // ACC_TRACE=1 in the environment lists every window answered.
                if (qEnvironmentVariableIsSet("ACC_TRACE"))
                    std::fprintf(stderr, "answering %s: %s\n", qPrintable(w.objectName()),
                                 qPrintable(acc::texts(&w).join(QStringLiteral(" | "))));
                r(w, acc::texts(&w).join(QLatin1Char('\n')));
            });
}

// The console's answer box, typed into, then Return.
void reply(QWidget& console, const QString& text) {
    QLineEdit* box = nullptr;
    for (QLineEdit* e : console.findChildren<QLineEdit*>())
        if (e->isVisibleTo(&console)) box = e;
    ASSERT_TRUE(box) << acc::describeScreen().toStdString();
    box->setFocus();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

bool has(const QString& shown, const char* fr, const char* en) {
    return shown.contains(acc::tr(fr, en), Qt::CaseInsensitive);
}

// The texts the graph window shows now, one string.
QString graphTexts() {
    QWidget* g = graphWindow();
    return g ? acc::texts(g).join(QLatin1Char('\n')) : QString();
}

void keepPicture(const QString& name) {
    if (QWidget* g = graphWindow())
        acc::picture(g).save(acc::testout(QStringLiteral("reports")) + QLatin1Char('/') + name +
                             (acc::french() ? QStringLiteral("_fr.png") : QStringLiteral("_en.png")));
}

void mainBack(acc::Script& s) {
    s.within(std::chrono::milliseconds(15000)).on(QStringLiteral("Feuille2"), [](QWidget& main) {
        acc::clickMenu(&main, {acc::tr("Fichier", "File"), acc::tr("Quitter", "Quit")});
    });
}

} // namespace

// "Ajouter": the three ways of adding are written on the graph window, and
// that window is on the screen beside the console when the question comes.
TEST(Reports, AdditionShowsItsChoicesBesideTheQuestion) {
    const QString set = copyset(QStringLiteral("ventes.xy"));
    bool asked = false, shown = false;
    QString choices;
    acc::Script s;
    start(s);
    acc::menu(s, {acc::tr("Mise à jour", "Update"), acc::tr("Ajouter", "Add")});
    converse(s, 8, [&](QWidget& w, const QString& t) {
        if (has(t, "1,2 ou 3", "1,2 or 3")) {
            asked = true;
            shown = graphWindow() != nullptr;
            choices = graphTexts();
            keepPicture(QStringLiteral("addition"));
            reply(w, QStringLiteral("0"));
        } else if (has(t, "Sélection fichier", "File selection")) {
            acc::clickButton(&w, acc::tr("oui", "yes"));
        } else if (has(t, "sauvegarde", "saved, they")) {
            acc::clickButton(&w, acc::tr("non", "no"));
        } else if (w.objectName() == QLatin1String("Feuille3")) {
            reply(w, QString());
        } else {
            acc::clickButton(&w, QStringLiteral("ok"));
        }
    });
    mainBack(s);
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);
    ASSERT_TRUE(asked);
    EXPECT_TRUE(shown) << "the graph window was not on the screen at the question";
    for (const char* line : {"(à la suite des données précédentes)(1)", "aux dernières de la courbe)(2)",
                             "ou bien voulez-vous ajouter de nouvelles courbes (3)?"})
        if (acc::french()) {
            EXPECT_TRUE(choices.contains(QString::fromUtf8(line))) << choices.toStdString();
        }
    for (const char* line : {"(following the previous one)(1)", "(before the last of one curve) (2)",
                             "or do you want to add new curves (3)?"})
        if (!acc::french()) {
            EXPECT_TRUE(choices.contains(QString::fromUtf8(line))) << choices.toStdString();
        }
}

// "Lister": each page of the listing is on the graph window while the
// console waits; asked to print with no printer installed, the print dialog
// offers a PDF file and the listing is written there.
TEST(Reports, ListingShowsItsPagesAndPrintsToAPdfFile) {
    const QString set = copyset(QStringLiteral("ventes.xy"));
    QStringList pages;
    QStringList offered;
    QString pdf;
    bool printing = false;
    acc::Script s;
    start(s);
    acc::menu(s, {acc::tr("Mise à jour", "Update"), acc::tr("Lister", "List")});
    converse(s, 30, [&](QWidget& w, const QString& t) {
        if (auto* d = qobject_cast<QAbstractPrintDialog*>(&w)) {
            for (QComboBox* c : d->findChildren<QComboBox*>())
                for (int i = 0; i < c->count(); ++i) offered << c->itemText(i);
            for (QLineEdit* e : d->findChildren<QLineEdit*>())
                if (e->text().endsWith(QLatin1String(".pdf"))) pdf = e->text();
            acc::clickButton(&w, acc::tr("Imprimer", "Print"));
        } else if (has(t, "Sélection fichier", "File selection")) {
            acc::clickButton(&w, acc::tr("oui", "yes"));
        } else if (w.objectName() != QLatin1String("Feuille3")) {
            acc::clickButton(&w, QStringLiteral("ok"));
        } else if (has(t, "seulement", "only")) {
            reply(w, acc::tr("o", "y"));
        } else if ((has(t, "appuyer sur enter", "click on enter") ||
                    has(t, "appuyez sur enter", "click on enter")) &&
                   !printing) {
            // The first page asks for the print before going on.
            pages << graphTexts();
            keepPicture(QStringLiteral("listing_general"));
            printing = true;
            acc::clickButton(&w, acc::tr("imprimer", "print"));
        } else if (has(t, "appuyez sur enter", "click on enter") || has(t, "enter", "enter") ||
                   has(t, "fin des données", "end of data")) {
            pages << graphTexts();
            acc::clickButton(&w, QStringLiteral("ok"));
        } else if (has(t, "(1), données par courbes (2)", "general data (1)")) {
            reply(w, QStringLiteral("6"));
        } else {
            // The orientation and the ranges take their defaults.
            reply(w, QString());
        }
    });
    mainBack(s);
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o, {QStringLiteral("QPainter::begin")});
    const QString all = pages.join(QLatin1Char('\n'));
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages.front().contains(acc::tr("nombre de courbes :", "number of curves :")))
        << pages.front().toStdString();
    EXPECT_TRUE(pages.front().contains(QStringLiteral("Ventes mensuelles 2023")))
        << pages.front().toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("magasin nord"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("magasin sud"))) << all.toStdString();
    ASSERT_FALSE(pdf.isEmpty()) << "the dialog offered no file; it offered: "
                                << offered.join(" | ").toStdString();
    EXPECT_TRUE(acc::qpdfcheck(pdf)) << pdf.toStdString();
    const QString text = acc::pdftext(pdf);
    EXPECT_TRUE(text.contains(acc::tr("DONNEES GENERALES", "GENERAL DATA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(acc::tr("DONNEES PAR COURBES", "CURVE DATA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ventes mensuelles 2023"))) << text.toStdString();
    // Every point of the set, the first and the last one as stored.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("record :1 .* ordo\\. :112 "))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("record :24 ")))) << text.toStdString();
    // The curves as the screen listed them: each row's points and running
    // total whole, the last total the one of the screen's total row.
    const auto numbers = [](const QString& t, const char* fr, const char* en) {
        QList<int> n;
        const QRegularExpression after(QRegularExpression::escape(acc::tr(fr, en)) +
                                       QStringLiteral("\\s*(\\d+)"));
        for (auto it = after.globalMatch(t); it.hasNext();) n << it.next().captured(1).toInt();
        return n;
    };
    const QString curvesshown =
        pages.filter(acc::tr("nombre de points", "number of points")).join(QLatin1Char('\n'));
    QList<int> totals = numbers(curvesshown, "cumul de points", "cumulation of points");
    ASSERT_EQ(totals, (QList<int>{12, 24, 24})) << curvesshown.toStdString();
    totals.removeLast(); // the screen's total row
    EXPECT_EQ(numbers(text, "cumul de points", "cumulation of points"), totals) << text.toStdString();
    EXPECT_EQ(numbers(text, "nombre de points :", "number of points :"),
              numbers(curvesshown, "nombre de points :", "number of points :"))
        << text.toStdString();
    for (const char* name : {"magasin nord", "magasin sud"})
        EXPECT_TRUE(text.contains(QLatin1String(name))) << name << "\n" << text.toStdString();
    // No word of the listing runs past its page's right edge.
    QProcess box;
    box.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(box.waitForFinished(30000));
    const QString boxes = QString::fromUtf8(box.readAllStandardOutput());
    const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\"")),
        word(
            QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    const double width = page.match(boxes).captured(1).toDouble();
    ASSERT_GT(width, 500);
    int words = 0;
    for (auto it = word.globalMatch(boxes); it.hasNext(); ++words) {
        const auto m = it.next();
        EXPECT_LE(m.captured(1).toDouble(), width)
            << "cut at the page's edge: " << m.captured(2).toStdString();
    }
    EXPECT_GT(words, 200);
}

// "Editer": the parameter list is on the graph window when the number is
// asked, and the new title is in the set's file as soon as the command is
// over, not only when the program ends.
TEST(Reports, EditorShowsTheParametersAndWritesTheSetAtItsEnd) {
    const QString set = copyset(QStringLiteral("ventes.xy"));
    QString listed;
    QByteArray after;
    acc::Script s;
    start(s);
    acc::menu(s, {acc::tr("Mise à jour", "Update"), acc::tr("Editer", "Edit")});
    converse(s, 16, [&](QWidget& w, const QString& t) {
        if (has(t, "Sélection fichier", "File selection")) {
            acc::clickButton(&w, acc::tr("oui", "yes"));
        } else if (w.objectName() != QLatin1String("Feuille3")) {
            acc::clickButton(&w, QStringLiteral("ok"));
        } else if (has(t, "paramêtres (P)", "parameters (P)")) {
            reply(w, QStringLiteral("P"));
        } else if (has(t, "(1 à 22)", "(1 to 22)")) {
            listed = graphTexts();
            keepPicture(QStringLiteral("editor_parameters"));
            reply(w, QStringLiteral("22"));
        } else if (has(t, "la valeur actuelle du titre", "title")) {
            reply(w, QStringLiteral("Nouveau titre"));
        } else if (has(t, "mettre à jour le fichier", "update the file")) {
            reply(w, acc::tr("o", "y"));
        } else {
            // Curves or general parameters, no further one, no texts.
            reply(w, acc::tr("n", "n"));
        }
    });
    s.within(std::chrono::milliseconds(15000)).on(QStringLiteral("Feuille2"), [&](QWidget& main) {
        after = bytes(set);
        acc::clickMenu(&main, {acc::tr("Fichier", "File"), acc::tr("Quitter", "Quit")});
    });
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);
    EXPECT_TRUE(listed.contains(acc::tr("22 : titre du graphique", "22 : graph title")))
        << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Ventes mensuelles 2023"))) << listed.toStdString();
    // The title field of the parameter record, right after the command.
    EXPECT_TRUE(after.left(101).contains("Nouveau titre")) << after.left(101).toStdString();
    EXPECT_TRUE(bytes(set).left(101).contains("Nouveau titre"));
}

namespace {

struct Point {
    double x, y;
    int16_t curve;
    int32_t number;
};

int16_t i16(const QByteArray& b, qsizetype at) {
    int16_t v;
    std::memcpy(&v, b.constData() + at, 2);
    return v;
}
int32_t i32(const QByteArray& b, qsizetype at) {
    int32_t v;
    std::memcpy(&v, b.constData() + at, 4);
    return v;
}
double f64(const QByteArray& b, qsizetype at) {
    double v;
    std::memcpy(&v, b.constData() + at, 8);
    return v;
}

// The point records of a set file as the layout places them: the
// parameter record (its curve count at byte 5), "A1", the curve records,
// "B2", then 30 bytes a point.
std::vector<Point> pointsof(const QByteArray& xy) {
    std::vector<Point> out;
    if (xy.size() < 103) return out;
    const int16_t curves = i16(xy, 5);
    int64_t total = 0;
    for (int c = 0; c < curves; ++c) total += i32(xy, 103 + 62 * c);
    const qsizetype at = 103 + 62 * curves + 2;
    for (int64_t k = 0; k < total && at + 30 * (k + 1) <= xy.size(); ++k) {
        const qsizetype r = at + 30 * k;
        out.push_back({f64(xy, r), f64(xy, r + 8), i16(xy, r + 16), i32(xy, r + 18)});
    }
    return out;
}

} // namespace

// "Fusionner" pesees then ventes: the pages list the chosen files, the
// command asks for more, confirms, and writes the merged set: the curves of
// pesees then those of ventes, renumbered, every point as in its source.
TEST(Reports, MergeWritesTheCurvesOfBothSetsOneAfterTheOther) {
    const QString first = copyset(QStringLiteral("pesees.xy"));
    const QString second = copyset(QStringLiteral("ventes.xy"));
    const QString result = QDir::home().absoluteFilePath(QStringLiteral("sets/fusionpv.xy"));
    QFile::remove(result);
    QStringList sources{first, second};
    QString secondpage;
    bool askedmore = false;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"), acc::tr("Fusionner", "Merge")});
    converse(s, 24, [&](QWidget& w, const QString& t) {
        if (auto* d = qobject_cast<QFileDialog*>(&w)) {
            if (d->acceptMode() == QFileDialog::AcceptSave) {
                acc::chooseIn(w, result);
            } else {
                ASSERT_FALSE(sources.isEmpty());
                acc::chooseIn(w, sources.takeFirst());
            }
        } else if (w.objectName() == QLatin1String("Feuille1")) {
            if (has(t, "déjà sélectionné", "already selected")) {
                secondpage = t;
                keepPicture(QStringLiteral("merge_second"));
            }
            acc::clickButton(&w, QStringLiteral("ok"));
        } else if (w.objectName() == QLatin1String("Feuille3")) {
            if (has(t, "d'autres fichiers", "other files")) {
                askedmore = true;
                reply(w, QString());
            } else {
                acc::clickButton(&w, QStringLiteral("ok"));
            }
        } else if (w.objectName() == QLatin1String("feuille13")) {
            // The confirmation and the new set's parameters take what they propose.
            acc::clickButton(&w, QStringLiteral("OK"));
        } else {
            acc::clickButton(&w, QStringLiteral("ok"));
        }
    });
    mainBack(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    EXPECT_TRUE(secondpage.contains(QStringLiteral("pesees.xy"))) << secondpage.toStdString();
    EXPECT_TRUE(askedmore);
    const std::vector<Point> a = pointsof(bytes(demo(QStringLiteral("pesees.xy"))));
    const std::vector<Point> b = pointsof(bytes(demo(QStringLiteral("ventes.xy"))));
    const QByteArray merged = bytes(result);
    ASSERT_FALSE(merged.isEmpty()) << "no merged set at " << result.toStdString();
    const int16_t acurves = i16(bytes(demo(QStringLiteral("pesees.xy"))), 5);
    EXPECT_EQ(i16(merged, 5), acurves + i16(bytes(demo(QStringLiteral("ventes.xy"))), 5));
    const std::vector<Point> m = pointsof(merged);
    ASSERT_EQ(m.size(), a.size() + b.size());
    for (size_t k = 0; k < m.size(); ++k) {
        const Point& src = k < a.size() ? a[k] : b[k - a.size()];
        const int16_t curve = k < a.size() ? src.curve : int16_t(src.curve + acurves);
        EXPECT_EQ(m[k].curve, curve) << "record " << k + 1;
        EXPECT_EQ(m[k].number, src.number) << "record " << k + 1;
        EXPECT_FLOAT_EQ(float(m[k].x), float(src.x)) << "record " << k + 1;
        EXPECT_FLOAT_EQ(float(m[k].y), float(src.y)) << "record " << k + 1;
    }
}

// "Ensembles Julia/Mandelbrot": the completion box comes up with the scan's
// window out of its way, and the image is then offered by the plotting
// wizard as the set held in memory, its default.
TEST(Reports, FractalImageIsFinishedInViewAndOfferedForPlotting) {
    bool boxcovered = true, offered = false;
    QString finished;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s,
              {acc::tr("Fichier", "File"), acc::tr("Ensembles Julia/Mandelbrot", "Julia/Mandelbrot sets")});
    s.on(QStringLiteral("TForm11"), [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); });
    s.within(std::chrono::milliseconds(60000))
        .on(acc::tr("terminés avec succès", "successfully achieved"), [&](QWidget& box) {
            finished = acc::texts(&box).join(QLatin1Char(' '));
            // The scan's window stays on top of everything: it must be gone.
            boxcovered = false;
            for (QWidget* w : acc::windows())
                if (w != &box && acc::texts(w).join(QLatin1Char(' ')).contains(QStringLiteral("stop")))
                    boxcovered = true;
            acc::clickButton(&box, QStringLiteral("ok"));
        });
    acc::menu(s, {acc::tr("Fichier", "File"), acc::tr("Curvano", "Plot")});
    converse(s, 6, [&](QWidget& w, const QString& t) {
        if (w.objectName() == QLatin1String("Feuille3") && has(t, "fichiers ou mémoire", "memory")) {
            offered = has(t, "(par défaut 'm')", "'m'");
            // Out of the wizard by its close button, the stop confirmed.
            acc::clickButton(&w, acc::tr("fermer", "close"));
        } else if (has(t, "ActiveX", "ActiveX")) {
            acc::clickButton(&w, acc::tr("oui", "yes"));
        } else {
            // The notices, and the confirmation of the stop.
            acc::clickButton(&w, QStringLiteral("ok"));
        }
    });
    mainBack(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    EXPECT_FALSE(finished.isEmpty());
    EXPECT_FALSE(boxcovered) << "the scan's window still covers the completion box";
    EXPECT_TRUE(offered) << "the wizard does not offer the image held in memory";
}

// "Détecter" on a damaged set (pesees, whose second curve declares two
// points fewer than the file holds; the opening takes the two for tunings):
// every test's block reaches the report pages, the ok button of each page
// within reach, up to the end of the module.
TEST(Reports, CheckerShowsEveryTestOfADamagedSet) {
    QByteArray damaged = bytes(demo(QStringLiteral("pesees.xy")));
    const int32_t declared = i32(damaged, 103 + 62) - 2;
    std::memcpy(damaged.data() + 103 + 62, &declared, 4);
    const QString set = copyset(QStringLiteral("pesees.xy"), damaged);
    QStringList pages;
    bool ended = false;
    acc::Script s;
    s.on(QStringLiteral("TForm12"), [](QWidget& w) {
        if (QWidget* menu = w.findChild<QWidget*>(QStringLiteral("Image2")))
            acc::clickAt(menu, menu->rect().center());
    });
    converse(s, 3, [](QWidget& w, const QString&) { acc::clickButton(&w, QStringLiteral("ok")); });
    acc::menu(s, {acc::tr("Mise à jour", "Update"), acc::tr("Détecter", "Detection")});
    converse(s, 30, [&](QWidget& w, const QString& t) {
        if (w.objectName() == QLatin1String("Feuille1")) {
            pages << graphTexts();
            acc::clickButton(&w, QStringLiteral("ok"));
        } else if (has(t, "Sélection fichier", "File selection")) {
            acc::clickButton(&w, acc::tr("oui", "yes"));
        } else if (has(t, "sauvegarde", "saved, they")) {
            acc::clickButton(&w, acc::tr("non", "no"));
        } else if (w.objectName() == QLatin1String("Feuille3")) {
            ended = ended || has(t, "fin du module de détection", "End of the anomalies detection");
            // The areas as they are; no repair.
            reply(w, QString());
        } else {
            acc::clickButton(&w, QStringLiteral("ok"));
        }
    });
    mainBack(s);
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);
    const QString all = pages.join(QLatin1Char('\n'));
    for (const char* block : {"\n1) ", "\n2) ", "\n3) ", "\n4) ", "\n5) "})
        EXPECT_TRUE(all.contains(QLatin1String(block))) << block << " missing in:\n" << all.toStdString();
    EXPECT_TRUE(all.contains(acc::tr("commentaires", "comment"))) << all.toStdString();
    EXPECT_TRUE(all.contains(acc::tr("réglages", "tuning"))) << all.toStdString();
    EXPECT_TRUE(ended) << "the module did not reach its end";
    // The line of gaps by curve says what it found.
    const QRegularExpression gaps(acc::tr("Ecarts détectés par courbe :  ?(néant/nothing| - delta)",
                                          "Detected gaps by curves :  ?(néant/nothing| - delta)"));
    EXPECT_TRUE(all.contains(gaps)) << all.toStdString();
}
