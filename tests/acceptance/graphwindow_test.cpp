// The plotting road as a user walks it: the start-choice window, the
// wizard answered key by key, the graph window, and the wizard started
// again from the main window's menu in the same session.
#include "tests/acceptance/driver.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A copy of the demonstration set where the user keeps data, one for each
// language: the two runs of a case may go side by side.
QString demoset() {
    const QString to = acc::testout(QStringLiteral("graphwindow/") + (acc::french() ? "fr" : "en")) +
                       QStringLiteral("/ventes.xy");
    QFile::remove(to);
    EXPECT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"), to));
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    return to;
}

// Every label of the window shows its whole text in its own font.
void expectLabelsWhole(QWidget& w) {
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().isEmpty() || !l->pixmap().isNull()) continue;
        const QFontMetrics m(l->font());
        EXPECT_LE(m.horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
        EXPECT_LE(m.height(), l->height()) << l->text().toStdString();
    }
}

// What the screen shows of a window: its last painted pixels, not a fresh
// rendering (a drawing that never reached the screen does not show here).
QImage onScreen(QWidget& w) {
    return w.screen()->grabWindow(w.winId()).toImage();
}

int changed(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// The screen once at least `least` pixels differ from `from`, or after five
// seconds: a loaded machine repaints late.
QImage changedFrom(QWidget& w, const QImage& from, int least) {
    QImage now = onScreen(w);
    for (int waited = 0; changed(from, now) < least && waited < 5000; waited += 50) {
        QTest::qWait(50);
        now = onScreen(w);
    }
    return now;
}

// The screen once it has not changed for half a second (at most ten
// seconds): a graph being drawn does not yet answer the mouse.
void settled(QWidget& w) {
    QImage last = onScreen(w);
    for (int waited = 0, still = 0; still < 500 && waited < 10000; waited += 100) {
        QTest::qWait(100);
        const QImage now = onScreen(w);
        still = now == last ? still + 100 : 0;
        last = now;
    }
}

// The share of the pixels on the outline of the box that differ from the
// picture before.
double bandedges(const QImage& before, const QImage& now, const QRect& box) {
    int n = 0, differ = 0;
    const auto at = [&](int x, int y) {
        ++n;
        differ += before.pixel(x, y) != now.pixel(x, y);
    };
    for (int x = box.left() + 1; x < box.right(); ++x) at(x, box.top()), at(x, box.bottom());
    for (int y = box.top() + 1; y < box.bottom(); ++y) at(box.left(), y), at(box.right(), y);
    return n ? double(differ) / n : 0;
}

// Curve 1's colour (cyan, its legend name and its marks).
bool cyan(QRgb p) {
    return qRed(p) < 120 && qGreen(p) > 150 && qBlue(p) > 150;
}

void reply(acc::Script& s, const QString& shows, const QString& text) {
    s.on(shows, [text](QWidget& console) {
        QLineEdit* box = nullptr;
        for (QLineEdit* e : console.findChildren<QLineEdit*>())
            if (e->isVisibleTo(&console)) box = e;
        ASSERT_TRUE(box) << acc::describeScreen().toStdString();
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    });
}

void button(acc::Script& s, const QString& shows, const QString& caption) {
    s.on(shows, [caption](QWidget& w) { acc::clickButton(&w, caption); });
}

QWidget* graphWindow() {
    return acc::findWindow(QStringLiteral("Curvano : graphique"));
}

// The wizard from the menu up to the first graph on the screen, with the
// mouse filter ticked in the plot options.
void firstgraph(acc::Script& s) {
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"), acc::tr("Curvano", "Plot")});
    button(s, QStringLiteral("trelvan"), acc::tr("oui", "yes"));
    s.on(QStringLiteral("Feuille1"), [](QWidget& w) {
        QWidget* pic = w.findChild<QWidget*>(QStringLiteral("Image1"));
        acc::clickAt(pic, QPoint(40, 40));
    });
    reply(s, acc::tr("('s', 'l')", "('s', 'r')"), QStringLiteral("l"));
    s.on(QStringLiteral("filedialog"), [](QWidget& dlg) {
        auto* edit = dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(edit);
        edit->setCompleter(nullptr);
        edit->setFocus();
        QTest::keyClicks(edit,
                         QDir::homePath() + QStringLiteral("/Documents/Zelm-Curvano_6/demo_files/ventes.xy"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    button(s, QStringLiteral("TForm5"), QStringLiteral("ok"));
    button(s, acc::tr("aucun réglage enregistré", "no tuning saved"), QStringLiteral("ok"));
    button(s, acc::tr("polaire", "polar"), acc::tr("non", "no"));
    s.on(QStringLiteral("Feuille7"), [](QWidget& w) {
        auto* filter = w.findChild<QAbstractButton*>(QStringLiteral("Coche8"));
        ASSERT_TRUE(filter && filter->isEnabled());
        filter->click();
        acc::clickButton(&w, QStringLiteral("ok"));
    });
}

} // namespace

// The graph on the screen answers the mouse: a move writes the read-out, a
// drag with the mouse filter draws the band and zooms, and the zoomed graph
// shows its x labels and its legend inside its window. "P" at the end asks
// the parameters of the graph just drawn, not for a data file.
TEST(GraphWindow, ReadOutZoomAndNewParameters) {
    const QString out = acc::testout(QStringLiteral("graphwindow")) + QLatin1Char('/') + acc::tr("fr", "en");
    acc::Script s;
    firstgraph(s);
    // The zoom is drawn in a window of its own: its step waits for that
    // window, not for the first graph's, which the answer to the question
    // hides only once the question's box has closed; and then for its
    // picture to change from the last one of the first graph.
    auto first = std::make_shared<QImage>();
    auto firstwin = std::make_shared<QPointer<QWidget>>();
    s.when(QStringLiteral("graph 1"), graphWindow, [out, first, firstwin](QWidget& w) {
        *firstwin = &w;
        QTest::qWait(200);
        QWidget* pic = w.findChild<QWidget*>(QStringLiteral("Image1"));
        const QImage before = onScreen(w);
        QTest::mouseMove(pic, QPoint(300, 300));
        QTest::qWait(50);
        QTest::mouseMove(pic, QPoint(350, 250));
        const QImage read = changedFrom(w, before, 101);
        read.save(out + QStringLiteral("-readout.png"));
        EXPECT_GT(changed(before, read), 100) << "no read-out on the screen";
        QTest::mousePress(pic, Qt::LeftButton, {}, QPoint(250, 60));
        QTest::mouseMove(pic, QPoint(400, 300));
        QTest::qWait(50);
        QTest::mouseMove(pic, QPoint(450, 350));
        // The band is the outline of the box from the press to the pointer,
        // in the band's colour; the curves inside it stay as they were.
        const QRect box(pic->mapTo(&w, QPoint(250, 60)), pic->mapTo(&w, QPoint(450, 350)));
        QImage band = onScreen(w);
        for (int waited = 0; bandedges(read, band, box) < 0.9 && waited < 5000; waited += 50) {
            QTest::qWait(50);
            band = onScreen(w);
        }
        band.save(out + QStringLiteral("-band.png"));
        EXPECT_GE(bandedges(read, band, box), 0.9) << "no rubber band to the pointer on the screen";
        int inside = 0;
        for (int y = box.top() + 2; y <= box.bottom() - 2; ++y)
            for (int x = box.left() + 2; x <= box.right() - 2; ++x)
                inside += read.pixel(x, y) != band.pixel(x, y);
        EXPECT_EQ(inside, 0) << "the band hides what lies inside it";
        // On the plot's colour the edge shows one of the two band colours.
        const auto near = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                       std::abs(qBlue(a) - qBlue(b)) <
                   90;
        };
        const QRgb edge = band.pixel(box.center().x(), box.bottom());
        EXPECT_TRUE(near(edge, qRgb(0xBF, 0x75, 0x34)) || near(edge, qRgb(0xC2, 0xD6, 0xE7)))
            << std::hex << edge;
        QTest::mouseRelease(pic, Qt::LeftButton, {}, QPoint(450, 350));
        QTest::qWait(50);
        *first = onScreen(w);
        QTest::mouseClick(pic, Qt::LeftButton, {}, QPoint(300, 400));
    });
    button(s, acc::tr("poursuite du programme", "continuation of program"), QStringLiteral("ok"));
    const auto zoomwindow = [firstwin]() -> QWidget* {
        QWidget* w = graphWindow();
        return w && w != firstwin->data() && w->isActiveWindow() ? w : nullptr;
    };
    s.when(QStringLiteral("graph 2, the zoom"), zoomwindow, [out, first](QWidget& w) {
        changedFrom(w, *first, 5000);
        settled(w);
        QWidget* pic = w.findChild<QWidget*>(QStringLiteral("Image1"));
        // The legend (curve 1's name in cyan, the lowest row of the graph)
        // lies inside the window, and nothing of the graph below its edge.
        // The zoom is drawn once the legend is there: wait for it a while.
        int legend = -1;
        for (int waited = 0; legend < 0 && waited < 5000; waited += 50) {
            QTest::qWait(50);
            const QImage whole = pic->grab().toImage();
            for (int y = whole.height() - 1; y >= 0 && legend < 0; --y)
                for (int x = 0; x < whole.width() / 3 && legend < 0; ++x)
                    if (cyan(whole.pixel(x, y))) legend = y;
        }
        QTest::qWait(100);
        const QImage shown = onScreen(w);
        shown.save(out + QStringLiteral("-zoom.png"));
        EXPECT_GE(legend, w.height() * 4 / 5) << "no legend under the zoomed graph";
        EXPECT_LT(legend, w.height()) << "the legend lies below the window's edge";
        // The x labels: dark ink on the rows between the x axis and the legend.
        int dark = 0;
        for (int y = w.height() * 4 / 5; y < std::min(legend, w.height()); ++y)
            for (int x = 0; x < shown.width(); ++x) dark += qGray(shown.pixel(x, y)) < 100;
        EXPECT_GT(dark, 100) << "no x labels on the zoomed graph";
        QTest::mouseClick(pic, Qt::LeftButton, {}, QPoint(300, 400));
    });
    button(s, acc::tr("poursuite du programme", "continuation of program"), QStringLiteral("ok"));
    reply(s, acc::tr("autres paramêtres : P", "new parameters : P"), QStringLiteral("P"));
    button(s, acc::tr("redemandés", "asked again"), QStringLiteral("ok"));
    s.on(acc::tr("sur combien de colonnes", "on how many columns"), [](QWidget& console) {
        const QString shown = acc::texts(&console).join(QLatin1Char(' '));
        EXPECT_FALSE(shown.contains(acc::tr("('s', 'l')", "('s', 'r')"))) << shown.toStdString();
        acc::clickButton(&console, acc::tr("fermer", "close"));
    });
    s.when(
        QStringLiteral("the main window, or the close confirmed"),
        [] {
            if (QWidget* w = acc::findWindow(acc::tr("confirmez l'arrêt", "confirm the end"))) return w;
            return acc::findWindow(QStringLiteral("Feuille2"));
        },
        [](QWidget& w) {
            if (w.objectName() != QLatin1String("Feuille2")) acc::clickButton(&w, QStringLiteral("ok"));
        });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
}

TEST(GraphWindow, StartChoiceWindowShowsItsTextsWhole) {
    acc::Script s;
    s.when(
        QStringLiteral("start-choice window"), [] { return acc::findWindow(QStringLiteral("TForm12")); },
        [](QWidget& w) {
            const QStringList shown = acc::texts(&w);
            EXPECT_TRUE(shown.contains(acc::tr("menu général", "general menu")))
                << shown.join(" | ").toStdString();
            expectLabelsWhole(w);
            acc::picture(&w).save(acc::testout(QStringLiteral("graphwindow")) + QStringLiteral("/start-") +
                                  acc::tr("fr", "en") + QStringLiteral(".png"));
            w.close();
        });
    const acc::Outcome o = acc::run({demoset()}, s);
    acc::expectClean(o);
}

namespace {
// Once a graph was drawn and seen, the print preview is reachable from the
// main window's menu; the print dialog names the file. With `print`, the
// preview's "lancer" prints it into that file.
void previewafteragraph(bool print) {
    acc::Script s;
    firstgraph(s);
    s.when(QStringLiteral("the graph"), graphWindow, [](QWidget& w) {
        QTest::qWait(200);
        acc::clickAt(w.findChild<QWidget*>(QStringLiteral("Image1")), QPoint(300, 400));
    });
    button(s, acc::tr("poursuite du programme", "continuation of program"), QStringLiteral("ok"));
    button(s, acc::tr("autres paramêtres : P", "new parameters : P"), acc::tr("fermer", "close"));
    acc::menu(s, {acc::tr("Affichage", "Display"), acc::tr("Aperçu avant impression", "Print preview")});
    // The print dialog names the file; no second box asks for it. Each test
    // has files of its own: the tests may run side by side.
    const QString base = acc::testout(QStringLiteral("graphwindow")) +
                         (print ? QStringLiteral("/print-") : QStringLiteral("/preview-")) +
                         acc::tr("fr", "en");
    const QString pdf = base + QStringLiteral(".pdf");
    QFile::remove(pdf);
    s.on(acc::tr("Fichier de sortie", "Output &file"), [pdf](QWidget& dlg) {
        for (QLineEdit* e : dlg.findChildren<QLineEdit*>())
            if (e->isVisible() && e->text().endsWith(QLatin1String(".pdf"))) {
                e->selectAll();
                QTest::keyClicks(e, pdf);
            }
        acc::clickButton(&dlg, acc::tr("Imprimer", "Print"));
    });
    s.when(
        QStringLiteral("the preview"), [] { return acc::findWindow(acc::tr("lancer", "launch")); },
        [print, base](QWidget& w) {
            QTest::qWait(300);
            const QImage page = acc::picture(&w);
            page.save(base + QStringLiteral(".png"));
            // The page of the graph: its title, its legend and its graduations
            // in ink, and only the close and print buttons beside it.
            const QString shown = acc::texts(&w).join(QLatin1Char(' '));
            EXPECT_TRUE(shown.contains(QLatin1String("Ventes mensuelles 2023"))) << shown.toStdString();
            EXPECT_TRUE(shown.contains(QLatin1String("magasin nord"))) << shown.toStdString();
            EXPECT_FALSE(shown.contains(acc::tr("sélectionner", "select"))) << shown.toStdString();
            int dark = 0;
            for (int y = 0; y < page.height(); y += 2)
                for (int x = 0; x < page.width(); x += 2) dark += qGray(page.pixel(x, y)) < 128;
            EXPECT_GT(dark, 200) << "the preview's page is blank";
            if (print) {
                acc::clickButton(&w, acc::tr("lancer", "launch"));
                QTest::qWait(300);
            }
            acc::clickButton(&w, acc::tr("fermer", "close"));
        });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    if (!print) return;
    // The print from the preview is a whole PDF file, one page with the graph.
    ASSERT_TRUE(acc::qpdfcheck(pdf)) << pdf.toStdString();
    const QString text = acc::pdftext(pdf);
    EXPECT_TRUE(text.contains(QLatin1String("Ventes mensuelles 2023"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("magasin nord"))) << text.toStdString();
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1) << "pages";
    QProcess ppm;
    const QString png = base + QStringLiteral("-page");
    ppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                           QStringLiteral("-singlefile"), pdf, png});
    ASSERT_TRUE(ppm.waitForFinished(30000));
    const QImage printed(png + QStringLiteral(".png"));
    ASSERT_FALSE(printed.isNull());
    int dark = 0;
    for (int y = 0; y < printed.height(); ++y)
        for (int x = 0; x < printed.width(); ++x) dark += qGray(printed.pixel(x, y)) < 128;
    EXPECT_GT(dark, 500) << "the printed page is blank";
}
} // namespace

TEST(GraphWindow, PrintPreviewIsReachableAfterAGraph) {
    previewafteragraph(false);
}

TEST(GraphWindow, PrintFromThePreviewIntoTheFileNamedInThePrintDialog) {
    previewafteragraph(true);
}
