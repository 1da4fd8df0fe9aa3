// The console as a person sees it: in the program's window colour, its
// questions whole and in the run's language, the notes apart from the
// questions they precede.
#include "tests/acceptance/driver.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

void button(acc::Script& s, const QString& shows, const QString& caption) {
    s.on(shows, [caption](QWidget& w) { acc::clickButton(&w, caption); });
}

QWidget* console() {
    QWidget* c = acc::findWindow(QStringLiteral("Feuille3"));
    return c && QApplication::activeModalWidget() == c ? c : nullptr;
}

QWidget* graphWindow() {
    QWidget* g = acc::findWindow(QStringLiteral("Curvano : graphique"));
    return g && g->isActiveWindow() ? g : nullptr;
}

// The window's background where no control covers it, and the transcript's
// where no text is written (its lower right corner), as the screen shows them.
struct Colours {
    QRgb window = 0, transcript = 0;
};
Colours colours(QWidget& w) {
    const QImage shown = acc::picture(&w);
    Colours c;
    for (int y = 2; y < w.height() - 2 && !c.window; y += 3)
        for (int x = 2; x < w.width() - 2 && !c.window; x += 3)
            if (!w.childAt(x, y)) c.window = shown.pixel(x, y);
    if (auto* t = w.findChild<QTextEdit*>(QStringLiteral("RichText1p")); t && t->isVisible()) {
        const QPoint at = t->viewport()->mapTo(&w, t->viewport()->rect().bottomRight() - QPoint(4, 4));
        c.transcript = shown.pixel(at);
    }
    return c;
}

QString shown(QWidget& w) {
    return acc::texts(&w).join(QLatin1Char('\n'));
}

// What the console's transcript shows, line by line.
QString transcript(QWidget& w) {
    auto* t = w.findChild<QTextEdit*>(QStringLiteral("RichText1p"));
    return t ? t->toPlainText() : QString();
}

} // namespace

// A set of ten years, 2001 to 2010, plotted, then "P" for new parameters:
// the console stands in the program's window colour, its transcript too;
// the comment-width note ends its line before the columns question; and the
// advice to shift x, which the years call for, ends in the run's language.
TEST(ConsoleTexts, ColouredWithItsNotesApartAndTheShiftAdviceInTheRunsLanguage) {
    testsupport::XyLayout l;
    l.title = "Dix ans";
    testsupport::XyCurve c;
    c.name = "ventes";
    for (int k = 0; k < 10; ++k) c.x.push_back(2001 + k), c.y.push_back(10 + (k * 7) % 5);
    l.curves = {c};
    const QString dir = QDir::homePath() + QStringLiteral("/years");
    QDir().mkpath(dir);
    const QString set = testsupport::writefile(dir, QStringLiteral("years.xy"), testsupport::buildxy(l));

    auto seen = std::make_shared<QStringList>();
    auto painted = std::make_shared<std::vector<Colours>>();
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"), acc::tr("Curvano", "Plot")});
    button(s, QStringLiteral("trelvan"), acc::tr("oui", "yes"));
    s.on(QStringLiteral("Feuille1"),
         [](QWidget& w) { acc::clickAt(w.findChild<QWidget*>(QStringLiteral("Image1")), QPoint(40, 40)); });
    s.when(QStringLiteral("the data-file question"), console, [painted](QWidget& w) {
        painted->push_back(colours(w));
        acc::picture(&w).save(acc::testout(QStringLiteral("consoletexts")) + QStringLiteral("/console-") +
                              acc::tr("fr", "en") + QStringLiteral(".png"));
        acc::replyIn(w, QStringLiteral("l"));
    });
    s.on(QStringLiteral("filedialog"), [set](QWidget& dlg) { acc::chooseIn(dlg, set); });
    // Up to the graph: the boxes of a set read from its file, answered.
    for (int i = 0; i < 8; ++i)
        s.within(std::chrono::milliseconds(20000))
            .when(
                QStringLiteral("a window before the graph"),
                []() -> QWidget* {
                    if (QWidget* g = graphWindow()) return g;
                    if (QWidget* p = acc::findWindow(QStringLiteral("TForm5"))) return p;
                    QWidget* m = QApplication::activeModalWidget();
                    return m && m->isVisible() ? m : nullptr;
                },
                [](QWidget& w) {
                    if (&w == graphWindow()) return;
                    const QString t = shown(w);
                    if (w.objectName() == QLatin1String("Feuille7") ||
                        w.objectName() == QLatin1String("TForm5"))
                        acc::clickButton(&w, QStringLiteral("ok"));
                    else if (t.contains(acc::tr("polaire", "polar")))
                        acc::clickButton(&w, acc::tr("non", "no"));
                    else if (w.objectName() == QLatin1String("Feuille3"))
                        acc::replyIn(w, QString());
                    else
                        acc::clickButton(&w, QStringLiteral("ok"));
                });
    s.when(QStringLiteral("the graph"), graphWindow, [](QWidget& w) {
        QTest::qWait(500);
        acc::clickAt(w.findChild<QWidget*>(QStringLiteral("Image1")), QPoint(300, 400));
    });
    button(s, acc::tr("poursuite du programme", "continuation of program"), QStringLiteral("ok"));
    s.on(acc::tr("autres paramêtres : P", "new parameters : P"),
         [](QWidget& w) { acc::replyIn(w, QStringLiteral("P")); });
    button(s, acc::tr("redemandés", "asked again"), QStringLiteral("ok"));
    // The questions of the new parameters, each taken as it stands, until
    // the shift advice.
    for (int i = 0; i < 10; ++i)
        s.when(QStringLiteral("a question of the new parameters"), console, [seen](QWidget& w) {
            const QString t = transcript(w);
            if (!seen->isEmpty() &&
                seen->last().contains(acc::tr("préférable de débuter", "recommended to take")))
                return; // the advice was the last: the rest goes
            *seen << t;
            acc::replyIn(w, QString());
        });
    s.when(QStringLiteral("the console, to close"), console,
           [](QWidget& w) { acc::clickButton(&w, acc::tr("fermer", "close")); });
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
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);

    // &H80C0FF: red 255, green 192, blue 128.
    ASSERT_FALSE(painted->empty());
    EXPECT_EQ(QColor(painted->front().window), QColor(255, 192, 128))
        << QColor(painted->front().window).name().toStdString();
    EXPECT_EQ(QColor(painted->front().transcript), QColor(255, 192, 128))
        << QColor(painted->front().transcript).name().toStdString();

    const QString all = seen->join(QStringLiteral("\n----\n"));
    // The note ends with the column count; the question starts a line of its own.
    const QString question = acc::tr("sur combien de colonnes", "on how many columns");
    const QRegularExpression runon(QStringLiteral("\\d") + QRegularExpression::escape(question));
    EXPECT_FALSE(runon.match(all).hasMatch()) << all.toStdString();
    const QRegularExpression apart(QRegularExpression::escape(acc::tr("supérieur à : ", "is above : ")) +
                                   QStringLiteral("\\d+\\r?\\n") + QRegularExpression::escape(question));
    EXPECT_TRUE(apart.match(all).hasMatch()) << all.toStdString();
    // The advice ends in the run's language.
    ASSERT_FALSE(seen->isEmpty());
    const QString advice = seen->last();
    EXPECT_TRUE(advice.contains(acc::tr("préférable de débuter", "recommended to take")))
        << all.toStdString();
    EXPECT_TRUE(advice.trimmed().endsWith(acc::tr("Cliquez sur 'ok'", "Click on 'ok'")))
        << advice.toStdString();
    if (!acc::french()) { EXPECT_FALSE(all.contains(QStringLiteral("Cliquez"))) << all.toStdString(); }
}
