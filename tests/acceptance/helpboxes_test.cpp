// The main window's tools and help boxes as the user reads them: what the
// about box, the settings window and the message boxes show, and what the
// tools leave on disk.
#include "tests/acceptance/driver.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QtEndian>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The home folder for one case; the one before comes back at its end.
struct Home {
    QByteArray before = qgetenv("HOME");
    QString path;
    explicit Home(const QString& sub) : path(QString::fromLocal8Bit(before) + QLatin1Char('/') + sub) {
        QDir().mkpath(path);
        qputenv("HOME", QFile::encodeName(path));
    }
    ~Home() { qputenv("HOME", before); }
};

bool dark(QRgb p) {
    return qGray(p) < 128;
}

// The dark pixels of each band of rows that holds text, left to right from
// column `from` of the picture.
struct Bands {
    std::vector<int> ink;
    bool touchesRight = false;
};
// A circle of radius `ring` centred in the picture is left out.
Bands bands(const QImage& img, int from, double ring = 0) {
    Bands b;
    bool in = false;
    const QPointF centre(img.width() / 2.0, img.height() / 2.0);
    auto ink = [&](int x, int y) {
        if (ring > 0 && std::abs(std::hypot(x - centre.x(), y - centre.y()) - ring) < 4) return false;
        return dark(img.pixel(x, y));
    };
    for (int y = 0; y < img.height(); ++y) {
        int n = 0;
        for (int x = from; x < img.width(); ++x) n += ink(x, y);
        b.touchesRight = b.touchesRight || ink(img.width() - 1, y) || ink(img.width() - 2, y);
        if (n > 0 && !in) b.ink.push_back(0);
        if (n > 0) b.ink.back() += n;
        in = n > 0;
    }
    return b;
}

// The dark pixels of a text written on yellow in the picture's own font.
int inkOf(const QString& text) {
    QFont f(QStringLiteral("Sans Serif"));
    f.setPointSizeF(8.25);
    QImage img(QFontMetrics(f).horizontalAdvance(text) + 20, 40, QImage::Format_RGB32);
    img.fill(QColor(255, 255, 0));
    QPainter p(&img);
    p.setFont(QFont(f, &img));
    p.setPen(Qt::black);
    p.drawText(5, 25, text);
    p.end();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += dark(img.pixel(x, y));
    return n;
}

} // namespace

// The about box under a long home folder: the personal-data folder it names
// is shown whole, inside the yellow picture.
TEST(HelpBoxes, AboutBoxShowsALongPersonalFolderWhole) {
    Home home(QStringLiteral("utilisateurs-du-service-de-statistique/departement-des-series/"
                             "jean-pierre-dupont-de-la-riviere"));
    const QString folder = home.path + QStringLiteral("/.local/share/zelmcurvano/Zelm-Curvano_6");
    const QString about = acc::tr("A propos de 'Zelm-Curvano'", "About 'Zelm-Curvano'");
    QImage first, maximised, window;
    int iconRight = 0;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Aide", "Help"), acc::tr("A propos de \"curvano\"", "About 'Curvano'")});
    s.pause(std::chrono::milliseconds(300));
    s.on(about, [&](QWidget& w) {
        QWidget* picture = w.findChild<QWidget*>(QStringLiteral("Image1"));
        QWidget* icon = w.findChild<QWidget*>(QStringLiteral("dessin1"));
        ASSERT_TRUE(picture && icon);
        first = acc::picture(picture);
        iconRight = icon->geometry().right();
        window = acc::picture(&w);
        w.showMaximized();
    });
    s.pause(std::chrono::milliseconds(500));
    s.on(about, [&](QWidget& w) {
        maximised = acc::picture(w.findChild<QWidget*>(QStringLiteral("Image1")));
        acc::clickButton(&w, QStringLiteral("ok"));
    });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    const QString out = acc::testout(QStringLiteral("about")) + (acc::french() ? "/fr" : "/en");
    window.save(out + QStringLiteral(".png"));
    maximised.save(out + QStringLiteral("_maximised.png"));
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(maximised.isNull());
    // Eight lines of text, the last one the label of the folder: what
    // follows is the folder, all of it; in the maximised picture the legal
    // notice's four lines come after it, and the circle is no text.
    const int whole = inkOf(folder);
    struct Shown {
        const char* name;
        Bands b;
        size_t after;
    };
    for (const Shown& v :
         {Shown{"first display", bands(first, iconRight + 10), 0},
          Shown{"maximised", bands(maximised, iconRight + 10, maximised.width() / 2.0), 4}}) {
        EXPECT_FALSE(v.b.touchesRight) << v.name << ": a text runs into the right edge";
        ASSERT_GT(v.b.ink.size(), 8 + v.after) << v.name;
        int shown = 0;
        for (size_t k = 8; k < v.b.ink.size() - v.after; ++k) shown += v.b.ink[k];
        EXPECT_NEAR(shown, whole, whole * 0.2) << v.name << ": " << v.b.ink.size() << " lines";
    }
}

// "Test icones": the four boxes in turn, answered "oui". Each shows its
// question whole: the words of its lines, read in order, are the words of
// the question, none lost or run into the next at a line break.
TEST(HelpBoxes, IconTestBoxesKeepEveryBlankAtTheirLineBreaks) {
    const QStringList questions =
        acc::french()
            ? QStringList{QStringLiteral("teste stop : le programme signale un problème - continuer ?"),
                          QStringLiteral("teste interrogation : le programme demande une information à "
                                         "l'utilisateur - continuer ?"),
                          QStringLiteral(
                              "teste exclamation : le programme signale quelque chose d'inhabituel "
                              "ou appelle l'attention de l'utilisateur - continuer ?"),
                          QStringLiteral("teste information : le programme fournit de l'information à "
                                         "l'utilisateur - continuer ?")}
            : QStringList{QStringLiteral("test stop : program inform of a problem - going on ?"),
                          QStringLiteral("test question : program asks for some information - going on ?"),
                          QStringLiteral("test exclamation : program inform of something unusual or call for "
                                         "user's awareness - going on ?"),
                          QStringLiteral("test information : program gives some information to the user - "
                                         "going on ?")};
    QStringList shown;
    QList<QImage> shots;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Aide", "Help"), acc::tr("Test icones", "Icons test")});
    for (int k = 0; k < 4; ++k)
        s.on(questions[k].section(QLatin1Char(' '), 0, 1), [&](QWidget& box) {
            auto* text = box.findChild<QTextEdit*>(QStringLiteral("redit1"));
            ASSERT_TRUE(text) << acc::describeScreen().toStdString();
            shown << text->toPlainText();
            shots << acc::picture(&box);
            acc::clickButton(&box, acc::tr("oui", "yes"));
        });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    ASSERT_EQ(shown.size(), 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_GT(shown[k].count(QLatin1Char('\n')), 0) << "one line only: " << shown[k].toStdString();
        EXPECT_EQ(QString(shown[k]).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified().toStdString(),
                  questions[k].toStdString())
            << shown[k].toStdString();
    }
    shots.front().save(acc::testout(QStringLiteral("icontest")) + (acc::french() ? "/fr.png" : "/en.png"));
}

namespace {

// The tuning records at the end of a set's file, after its "E5" marker
// (the file's layout: parameter record, curves, points, weights, 25
// comments of 82 bytes, then 46-byte tunings).
struct Tuning {
    int width, fontsize;
    QByteArray orient;
    std::array<float, 9> values;
};
std::vector<Tuning> tunings(const QByteArray& d) {
    std::vector<Tuning> out;
    auto i16 = [&d](qsizetype at) { return qFromLittleEndian<qint16>(d.constData() + at); };
    auto i32 = [&d](qsizetype at) { return qFromLittleEndian<qint32>(d.constData() + at); };
    if (d.size() < 105) return out;
    const int n = i16(5);
    qsizetype points = 0, weights = 0;
    for (int c = 0; c < n; ++c) points += i32(103 + 62 * c);
    // Weights: none in the demonstration sets.
    const qsizetype e5 = 109 + 62 * n + 30 * points + 14 * weights + 25 * 82;
    if (d.mid(e5, 2) != "E5") return out;
    for (qsizetype at = e5 + 2; at + 46 <= d.size(); at += 46) {
        Tuning t{i16(at), i16(at + 2), d.mid(at + 4, 2), {}};
        for (int k = 0; k < 9; ++k)
            t.values[size_t(k)] = qFromLittleEndian<float>(d.constData() + at + 6 + 4 * k);
        out.push_back(t);
    }
    return out;
}

} // namespace

// "Réglages" with a set opened by "Ouvrir": the screen y axis's marks moved
// 2 to the right; "oui" to going on with the set in use takes that set (no
// file chooser), and "oui" to saving the tunings at Quit writes them into
// the set: one record for this screen.
TEST(SettingsCommand, TuneTheSetInUseAndQuitSavesIntoIt) {
    acc::SetsFolder f;
    const QString tuning = acc::tr("Réglages", "Fine tuning");
    bool chooser = false;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"),
                  acc::tr("Ouvrir un fichier de données existant", "Open an existing data file")});
    acc::chooseFile(s, QStringLiteral("ventes.xy"));
    s.pause(std::chrono::milliseconds(300));
    acc::menu(s, {acc::tr("Outils", "Tools"), tuning});
    acc::onButton(s, acc::tr("Les réglages vont affecter", "Tunings will affect"), QStringLiteral("ok"));
    s.on(QStringLiteral("Feuille7"), [](QWidget& w) {
        for (const char* n : {"Coche1", "Coche5"}) {
            auto* box = w.findChild<QCheckBox*>(QLatin1String(n));
            ASSERT_TRUE(box);
            acc::clickButton(&w, box->text());
            EXPECT_TRUE(box->isChecked()) << n;
        }
        auto* combo = w.findChild<QComboBox*>(QStringLiteral("ListeModifiable1"));
        ASSERT_TRUE(combo);
        // Alt+Down opens its list.
        acc::clickAt(combo->lineEdit(), {5, 5});
        QTest::keyClick(combo->lineEdit(), Qt::Key_Down, Qt::AltModifier);
    });
    // The value picked from the list that the click opened.
    s.when(
        QStringLiteral("the list of values"),
        []() -> QWidget* {
            QWidget* w = acc::findWindow(QStringLiteral("Feuille7"));
            auto* combo = w ? w->findChild<QComboBox*>(QStringLiteral("ListeModifiable1")) : nullptr;
            return combo && combo->view()->isVisible() ? combo->view() : nullptr;
        },
        [](QWidget& view) {
            auto* v = static_cast<QAbstractItemView*>(&view);
            const QModelIndex two = v->model()->match(v->model()->index(0, 0), Qt::DisplayRole, "2").value(0);
            ASSERT_TRUE(two.isValid());
            v->scrollTo(two);
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(two).center());
        });
    s.pause(std::chrono::milliseconds(200));
    s.on(QStringLiteral("Feuille7"), [](QWidget& w) {
        auto* combo = w.findChild<QComboBox*>(QStringLiteral("ListeModifiable1"));
        EXPECT_EQ(combo->currentText().toStdString(), "2");
        acc::picture(&w).save(acc::testout(QStringLiteral("settings")) +
                              (acc::french() ? "/fr.png" : "/en.png"));
        acc::clickButton(&w, QStringLiteral("ok"));
    });
    acc::onButton(s, acc::tr("Sélection fichier", "File selection"), acc::tr("oui", "yes"));
    s.when(
        QStringLiteral("the main window again"),
        [&chooser]() -> QWidget* {
            chooser = chooser || acc::findWindow(QStringLiteral("filedialog"));
            if (chooser) return acc::findWindow(QStringLiteral("filedialog"));
            QWidget* m = acc::findWindow(QStringLiteral("Feuille2"));
            return m && !acc::findWindow(QStringLiteral("Feuille7")) &&
                           !acc::findWindow(QStringLiteral("TForm1"))
                       ? m
                       : nullptr;
        },
        [&chooser](QWidget&) {
            if (chooser) acc::key(Qt::Key_Escape);
        });
    acc::quit(s);
    acc::onButton(s, acc::tr("sauvegarder les réglages", "save the tunings"), acc::tr("oui", "yes"));
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    EXPECT_FALSE(chooser) << "a file chooser after going on with the set in use";
    EXPECT_EQ(f.entries().join(' '), acc::demoSets.join(' '));
    const std::vector<Tuning> t = tunings(acc::SetsFolder::bytes(f.file(QStringLiteral("ventes.xy"))));
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].width, 800);
    // SYV, SYH, SXV, SXH, PYV, PYH, PXV, PXH, WXYV: only the screen y axis, horizontally.
    for (int k = 0; k < 9; ++k) EXPECT_EQ(t[0].values[size_t(k)], k == 1 ? 2.0f : 0.0f) << "value " << k;
}

namespace {

// The points of a demonstration set, read by the layout of the format.
struct Point {
    double x, y;
};
std::vector<Point> points(const QByteArray& d) {
    std::vector<Point> out;
    const int n = qFromLittleEndian<qint16>(d.constData() + 5);
    qsizetype total = 0;
    for (int c = 0; c < n; ++c) total += qFromLittleEndian<qint32>(d.constData() + 103 + 62 * c);
    const qsizetype base = 105 + 62 * n;
    for (qsizetype k = 0; k < total && base + 30 * (k + 1) <= d.size(); ++k)
        out.push_back({qFromLittleEndian<double>(d.constData() + base + 30 * k),
                       qFromLittleEndian<double>(d.constData() + base + 30 * k + 8)});
    return out;
}

QString cell(const QTableWidget& t, int r, int c) {
    const QTableWidgetItem* it = t.item(r, c);
    return it ? it->text() : QString();
}

} // namespace

// The grid on a small set: a search for the ordinates of 140 and more, then
// "appliquer" ("search" and "apply" in English). The heading row stays at the top, and below it come
// the matching records, each with its own ordinate, and nothing else.
TEST(GridCriteria, DisplayKeepsItsHeadingRow) {
    acc::SetsFolder f;
    QStringList heading, after;
    std::vector<std::pair<int, QString>> shown;
    int rowsShown = 0;
    QImage shot;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"),
                  acc::tr("Ouvrir un fichier de données existant", "Open an existing data file")});
    acc::chooseFile(s, QStringLiteral("ventes.xy"));
    s.pause(std::chrono::milliseconds(300));
    acc::menu(s, {acc::tr("Grille", "Grid"), acc::tr("Visualiser", "Visualise")});
    acc::onButton(s, acc::tr("racine.xy", "type)"), QStringLiteral("ok"));
    acc::onButton(s, acc::tr("continuer", "continue"), acc::tr("oui", "yes"));
    s.on(QStringLiteral("Feuille8"), [&](QWidget& grid) {
        auto* t = grid.findChild<QTableWidget*>(QStringLiteral("Grid1"));
        ASSERT_TRUE(t);
        for (int c = 0; c < t->columnCount(); ++c) heading << cell(*t, 0, c);
        acc::clickButton(&grid, acc::tr("rechercher", "search"));
    });
    s.on(QStringLiteral("TForm6"), [](QWidget& w) {
        auto* op = w.findChild<QComboBox*>(QStringLiteral("Cb2"));
        ASSERT_TRUE(op);
        // Alt+Down opens its list.
        op->setFocus();
        QTest::keyClick(op, Qt::Key_Down, Qt::AltModifier);
    });
    // ">=" picked from the list that the click opened.
    s.when(
        QStringLiteral("the list of operators"),
        []() -> QWidget* {
            QWidget* w = acc::findWindow(QStringLiteral("TForm6"));
            auto* op = w ? w->findChild<QComboBox*>(QStringLiteral("Cb2")) : nullptr;
            return op && op->view()->isVisible() ? op->view() : nullptr;
        },
        [](QWidget& view) {
            auto* v = static_cast<QAbstractItemView*>(&view);
            const QModelIndex ge =
                v->model()
                    ->match(v->model()->index(0, 0), Qt::DisplayRole, ">=", 1, Qt::MatchExactly)
                    .value(0);
            ASSERT_TRUE(ge.isValid());
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(ge).center());
        });
    s.on(QStringLiteral("TForm6"), [](QWidget& w) {
        EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("Cb2"))->currentText().toStdString(), ">=");
        auto* value = w.findChild<QLineEdit*>(QStringLiteral("Edit2"));
        ASSERT_TRUE(value);
        acc::clickAt(value, {5, 5});
        QTest::keyClicks(value, QStringLiteral("140"));
        acc::clickButton(&w, QStringLiteral("ok"));
    });
    s.on(QStringLiteral("Feuille8"),
         [](QWidget& grid) { acc::clickButton(&grid, acc::tr("appliquer", "apply")); });
    s.pause(std::chrono::milliseconds(300));
    s.on(QStringLiteral("Feuille8"), [&](QWidget& grid) {
        auto* t = grid.findChild<QTableWidget*>(QStringLiteral("Grid1"));
        for (int c = 0; c < t->columnCount(); ++c) after << cell(*t, 0, c);
        rowsShown = t->rowCount();
        for (int r = 1; r < t->rowCount(); ++r)
            if (!cell(*t, r, 0).isEmpty()) shown.push_back({cell(*t, r, 0).toInt(), cell(*t, r, 2)});
        shot = acc::picture(&grid);
        acc::clickButton(&grid, acc::tr("fermer", "close"));
    });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    shot.save(acc::testout(QStringLiteral("gridcriteria")) + (acc::french() ? "/fr.png" : "/en.png"));
    ASSERT_FALSE(heading.isEmpty());
    EXPECT_TRUE(heading.join(' ').contains(acc::tr("ordonnée", "ordinate")))
        << heading.join('|').toStdString();
    EXPECT_EQ(after, heading);
    // The set's own points with an ordinate of 140 or more, by record number.
    std::vector<std::pair<int, QString>> expected;
    const std::vector<Point> all = points(acc::SetsFolder::bytes(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy")));
    ASSERT_EQ(all.size(), 24u);
    for (size_t k = 0; k < all.size(); ++k)
        if (all[k].y >= 140) expected.push_back({int(k) + 1, QString::number(all[k].y)});
    ASSERT_EQ(expected.size(), 6u);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(rowsShown, 1 + int(expected.size()));
}

// A set opened with "Ouvrir", then an end request (a real SIGTERM) at the
// main window: the program ends through its end routine, which counts the
// set's lock out and removes its workspace; the set keeps its points.
TEST(EndRequest, AfterOuvrirKeepsNoLock) {
    acc::SetsFolder f;
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        acc::Script s;
        acc::pastNotice(s);
        acc::menu(s, {acc::tr("Fichier", "File"),
                      acc::tr("Ouvrir un fichier de données existant", "Open an existing data file")});
        acc::chooseFile(s, QStringLiteral("ventes.xy"));
        s.pause(std::chrono::milliseconds(300));
        s.on(QStringLiteral("Feuille2"), [&f](QWidget&) {
            // The set is in use before the request.
            if (!f.entries().contains(QStringLiteral("ventes0"))) _exit(5);
            std::raise(SIGTERM);
        });
        s.when(
            QStringLiteral("the end"), [] { return static_cast<QWidget*>(nullptr); }, [](QWidget&) {});
        acc::run({}, s);
        std::fflush(nullptr);
        _exit(0);
    }
    int status = 0;
    for (int i = 0; i < 600 && waitpid(child, &status, WNOHANG) == 0; ++i) usleep(100000);
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the program did not end on SIGTERM at the main window";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(f.entries().join(' '), acc::demoSets.join(' '));
    EXPECT_EQ(points(acc::SetsFolder::bytes(f.file(QStringLiteral("ventes.xy")))).size(), 24u);
}
