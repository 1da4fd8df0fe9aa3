// The program on a small screen (800 x 600 pixels, the screen these cases
// are registered with): what the user must read is shown whole and every
// window stands inside the screen.
#include "tests/acceptance/driver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

const QSize small(800, 600);

// Whatever of the console the user cannot read or reach, one item a line.
QStringList cutparts(QWidget& w) {
    QStringList cut;
    const QRect screen(QPoint(0, 0), small);
    if (!screen.contains(w.frameGeometry()))
        cut << QStringLiteral("the window (%1,%2 %3x%4) leaves the screen")
                   .arg(w.frameGeometry().x())
                   .arg(w.frameGeometry().y())
                   .arg(w.frameGeometry().width())
                   .arg(w.frameGeometry().height());
    QList<QRect> buttons;
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(&w)) continue;
        buttons << b->geometry();
        if (!w.rect().contains(b->geometry())) cut << b->text() + QStringLiteral(": outside the window");
        // The room the style leaves the caption inside the button's frame.
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        const int need = b->fontMetrics().horizontalAdvance(b->text());
        if (need > room.width())
            cut << QStringLiteral("%1: caption of %2 px in %3").arg(b->text()).arg(need).arg(room.width());
    }
    for (QLineEdit* e : w.findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(&w)) continue;
        if (!w.rect().contains(e->geometry()))
            cut << e->objectName() + QStringLiteral(": outside the window");
        for (const QRect& b : buttons)
            if (b.intersects(e->geometry())) cut << e->objectName() + QStringLiteral(": under a button");
    }
    auto* t = w.findChild<QTextEdit*>();
    if (!t || !t->isVisibleTo(&w)) {
        cut << QStringLiteral("no transcript");
        return cut;
    }
    if (!w.rect().contains(t->geometry())) cut << QStringLiteral("the transcript: outside the window");
    // A scroll range means a part of the text is out of sight.
    if (t->verticalScrollBar()->maximum() > 0)
        cut << QStringLiteral("the transcript: %1 px of %2 out of sight")
                   .arg(t->verticalScrollBar()->maximum())
                   .arg(int(t->document()->size().height()));
    if (t->horizontalScrollBar()->maximum() > 0) cut << QStringLiteral("the transcript: lines wider than it");
    return cut;
}

// The screen as the user sees it: the main window and the console in place.
void keepScreen(QWidget& console, const QString& name) {
    QImage screen(small, QImage::Format_RGB32);
    screen.fill(QColor(0, 96, 128));
    QPainter p(&screen);
    if (QWidget* m = acc::findWindow(QStringLiteral("Feuille2")))
        p.drawImage(m->geometry().topLeft(), acc::picture(m));
    p.drawImage(console.geometry().topLeft(), acc::picture(&console));
    p.setPen(Qt::red);
    p.drawRect(console.frameGeometry().adjusted(0, 0, -1, -1));
    p.end();
    screen.save(acc::testout(QStringLiteral("smallscreen")) + QLatin1Char('/') + name +
                QStringLiteral(".png"));
}

} // namespace

// "Ajouter" opens with four long lines in the console. On a screen of 800 x
// 600 they are read whole, every caption fits its button, the answer box is
// clear of the buttons and the console stands inside the screen; the same
// at the next showing, which takes the width the first one left.
TEST(SmallScreen, ConsoleShowsALongTextWhole) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), small)
        << "run with QT_QPA_PLATFORM=offscreen:configfile=" ZELM_SOURCE_DIR
           "/tests/acceptance/screen800x600.json";
    const QString intro = acc::tr("Ceci est un programme d'ajout", "This program enables to enter data");
    const QString last = acc::tr("les problèmes existant avant l'ajout de nouvelles données.",
                                 "to solve the existing problems before adding new data.");
    int shown = 0;
    acc::Script s;
    acc::pastNotice(s);
    for (int round = 1; round <= 2; ++round) {
        acc::menu(s, {acc::tr("Mise à jour", "Update"), acc::tr("Ajouter", "Add")});
        s.on(intro, [&, round](QWidget& w) {
            ++shown;
            EXPECT_EQ(w.objectName(), QStringLiteral("Feuille3"));
            EXPECT_TRUE(acc::texts(&w).join(QLatin1Char('\n')).contains(last));
            const QStringList cut = cutparts(w);
            EXPECT_TRUE(cut.isEmpty()) << "showing " << round << ":\n"
                                       << cut.join(QLatin1Char('\n')).toStdString();
            keepScreen(w, (acc::french() ? QStringLiteral("fr-") : QStringLiteral("en-")) +
                              QString::number(round));
            acc::clickButton(&w, acc::tr("fermer", "close"));
        });
        s.on(acc::tr("confirmez l'arrêt", "confirm the end"),
             [](QWidget& box) { acc::clickButton(&box, QStringLiteral("ok")); });
    }
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    EXPECT_EQ(shown, 2);
}
