// The print preview after a graph that the user closed with a right click,
// back at the main window: the viewer shows the graph's curves, and its "lancer"
// prints them into the file named in the print dialog.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/graphcheck.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using acc::Series;

// Two curves in colours of their own: cyan and dark blue.
std::vector<Series> twocurves() {
    std::vector<Series> s(2);
    for (int k = 1; k <= 10; ++k) {
        s[0].x.push_back(k), s[0].y.push_back(5 + 3 * (k % 4));
        s[1].x.push_back(k), s[1].y.push_back(30 - 2 * k);
    }
    return s;
}

bool coloured(QRgb p) {
    const int hi = std::max({qRed(p), qGreen(p), qBlue(p)}), lo = std::min({qRed(p), qGreen(p), qBlue(p)});
    return hi - lo > 80;
}

int colouredpixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += coloured(img.pixel(x, y));
    return n;
}

} // namespace

TEST(Preview, AfterAGraphClosedByARightClick) {
    const QString dir = acc::testout(QStringLiteral("preview"));
    const QString base = dir + QStringLiteral("/rightclick-") + acc::tr("fr", "en");
    const QString set = base + QStringLiteral(".xy");
    QFile::remove(set);
    acc::writeset(dir, QFileInfo(set).fileName(), twocurves(), "Apercu apres X");
    const QString pdf = base + QStringLiteral(".pdf");
    QFile::remove(pdf);
    acc::Script s;
    // The set opened at the start, plotted from the start-choice window.
    acc::plotfromstart(s, [](QWidget& w) { acc::clickButton(&w, QStringLiteral("OK")); });
    s.when(
         QStringLiteral("the graph"),
         [] {
             QWidget* w = acc::findWindow(QStringLiteral("Feuille1"));
             return w && w->isActiveWindow() ? w : nullptr;
         },
         [](QWidget&) {})
        .pause(std::chrono::milliseconds(300))
        .then([] {
            QWidget* w = acc::findWindow(QStringLiteral("Feuille1"));
            ASSERT_NE(w, nullptr);
            acc::clickAt(w->findChild<QWidget*>(QStringLiteral("Image1")), {300, 300}, Qt::RightButton);
        });
    acc::onButton(s, acc::tr("sortie : X", "exit : X"), acc::tr("fermer", "close"));
    acc::menu(s, {acc::tr("Affichage", "Display"), acc::tr("Aperçu avant impression", "Print preview")});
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
        [base](QWidget& w) {
            QTest::qWait(300);
            const QImage page = acc::picture(&w);
            page.save(base + QStringLiteral(".png"));
            // The curves in their colours, not a white page.
            EXPECT_GT(colouredpixels(page), 300) << "the preview shows no curve";
            acc::clickButton(&w, acc::tr("lancer", "launch"));
            QTest::qWait(300);
            acc::clickButton(&w, acc::tr("fermer", "close"));
        });
    acc::quit(s);
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);
    // "lancer" printed the graph: a sound PDF with the curves' names and ink.
    ASSERT_TRUE(acc::qpdfcheck(pdf)) << pdf.toStdString();
    const QString text = acc::pdftext(pdf);
    EXPECT_TRUE(text.contains(QLatin1String("courbe 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("courbe 2"))) << text.toStdString();
    QProcess ppm;
    ppm.start(QStringLiteral("pdftoppm"),
              {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
               QStringLiteral("-singlefile"), pdf, base + QStringLiteral("-page")});
    ASSERT_TRUE(ppm.waitForFinished(30000));
    const QImage printed(base + QStringLiteral("-page.png"));
    ASSERT_FALSE(printed.isNull());
    int dark = 0;
    for (int y = 0; y < printed.height(); ++y)
        for (int x = 0; x < printed.width(); ++x) dark += qGray(printed.pixel(x, y)) < 128;
    EXPECT_GT(dark, 500) << "the printed page is blank";
}
