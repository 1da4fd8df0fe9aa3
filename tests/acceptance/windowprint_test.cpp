// "P" on the default graph window prints the window as its picture shows
// it: the page, rendered by pdftoppm, holds the picture without the
// window's own "ok" button.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/graphcheck.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The grey of a push button's face and frame: no colour of its own, neither
// white nor dark.
bool buttongrey(QRgb p) {
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    return std::abs(r - g) < 8 && std::abs(g - b) < 8 && r > 150 && r < 245;
}

double share(const QImage& img, const QRect& r, bool (*pick)(QRgb)) {
    int n = 0, in = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.rect().contains(x, y)) ++n, in += pick(img.pixel(x, y));
    return n ? double(in) / n : 0;
}

bool whiteish(QRgb p) {
    return qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 240;
}

} // namespace

TEST(WindowPrint, PPrintsTheDefaultWindowWithoutItsButton) {
    const QString out = acc::testout(QStringLiteral("windowprint")) + QLatin1Char('/') + acc::tr("fr", "en");
    // The program's own file, in the home the run gives it.
    auto pdf = std::make_shared<QString>();
    auto shot = std::make_shared<QImage>();
    auto button = std::make_shared<QRect>();
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"), acc::tr("Curvano", "Plot")});
    // The introduction on the default graph window, its button shown.
    s.when(
        QStringLiteral("the introduction"),
        [] {
            if (QWidget* b = acc::findWindow(QStringLiteral("trelvan")))
                acc::pressOnce(b, acc::tr("oui", "yes"));
            QWidget* w = acc::findWindow(QStringLiteral("Feuille1"));
            QWidget* ok = w ? w->findChild<QWidget*>(QStringLiteral("commande1")) : nullptr;
            return w && w->isActiveWindow() && ok && ok->isVisible() ? w : nullptr;
        },
        [shot, button, pdf](QWidget& w) {
            *pdf = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                   QStringLiteral("/temp/print.pdf");
            QFile::remove(*pdf);
            QTest::qWait(200);
            QWidget* ok = w.findChild<QWidget*>(QStringLiteral("commande1"));
            *button = QRect(ok->mapTo(&w, QPoint(0, 0)), ok->size());
            *shot = w.grab().toImage();
            QTest::keyClick(&w, Qt::Key_P);
        });
    // With no printer installed the page goes to the program's PDF file; the
    // button is back on the window once it is printed.
    s.when(
        QStringLiteral("the introduction after the print"),
        [pdf] {
            QWidget* w = acc::findWindow(QStringLiteral("Feuille1"));
            return w && w->isActiveWindow() && QFile::exists(*pdf) ? w : nullptr;
        },
        [](QWidget& w) {
            QTest::qWait(200);
            QWidget* ok = w.findChild<QWidget*>(QStringLiteral("commande1"));
            ASSERT_TRUE(ok);
            EXPECT_TRUE(ok->isVisible()) << "the button stays hidden after the print";
            acc::clickAt(w.findChild<QWidget*>(QStringLiteral("Image1")), {40, 40});
        });
    acc::onButton(s, acc::tr("('s', 'l')", "('s', 'r')"), acc::tr("fermer", "close"));
    s.when(
        QStringLiteral("the main window, or the close confirmed"),
        [] {
            if (QWidget* w = acc::findWindow(acc::tr("confirmez l'arrêt", "confirm the end"))) return w;
            return acc::mainWindowUp();
        },
        [](QWidget& w) {
            if (w.objectName() != QLatin1String("Feuille2")) acc::clickButton(&w, QStringLiteral("ok"));
        });
    acc::quit(s);
    acc::expectClean(acc::run({}, s));
    ASSERT_FALSE(shot->isNull());
    ASSERT_FALSE(button->isEmpty());
    shot->save(out + QStringLiteral("-intro-screen.png"));
    ASSERT_TRUE(acc::qpdfcheck(*pdf));
    QFile::remove(out + QStringLiteral("-intro.pdf"));
    QFile::copy(*pdf, out + QStringLiteral("-intro.pdf"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), *pdf, out + QStringLiteral("-intro-page")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QImage page(out + QStringLiteral("-intro-page.png"));
    ASSERT_FALSE(page.isNull());
    // The window on the page: the box of everything not white, the window's
    // top left at its top left, scaled alike in both directions.
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (!whiteish(page.pixel(x, y))) box |= QRect(x, y, 1, 1);
    ASSERT_FALSE(box.isEmpty());
    // The window may run past the right edge of the page, never past its foot.
    const double k = double(box.height()) / shot->height();
    const QRect where(box.left() + int(button->left() * k) + 1, box.top() + int(button->top() * k) + 1,
                      std::max(1, int(button->width() * k) - 2), std::max(1, int(button->height() * k) - 2));
    EXPECT_GT(share(*shot, button->adjusted(1, 1, -1, -1), buttongrey), 0.5) << "no button on the screen";
    EXPECT_LT(share(page, where, buttongrey), 0.2) << "the button is printed with the window";
}
