/*
 * Finds the window a script step should act on, reads its texts and sends it real clicks and keys.
 * The lookups keep no state and search the live widgets at each call, while pastStart only queues
 * steps on the script, to act when it runs.
 */
#include "tests/acceptance/windowlook.h"

#include "tests/acceptance/driver.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace acc {

QString flat(QString t) {
    // Must come before simplified(), which would turn the break into a blank: "non-\nvide" gives
    // "non-vide", not "non- vide".
    t.replace(QStringLiteral("-\n"), QStringLiteral("-"));
    return t.simplified();
}

bool shows(QWidget* w, const QString& what) {
    if (w->objectName().compare(what, Qt::CaseInsensitive) == 0) return true;
    // Only the window's texts are flattened, so `what` must already be one line.
    for (const QString& t : texts(w))
        if (flat(t).contains(what, Qt::CaseInsensitive)) return true;
    return false;
}

QWidget* topWindow() {
    if (QWidget* m = QApplication::activeModalWidget()) return m;
    const auto ws = windows();
    return ws.empty() ? nullptr : ws.front();
}

QLineEdit* answerBox(QWidget* w) {
    QLineEdit* box = nullptr;
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
        if (e->isVisibleTo(w) && e->isEnabled() && !e->isReadOnly()) box = e;
    return box;
}

QString setsFolder() {
    return QDir::home().absoluteFilePath(QStringLiteral("sets"));
}

bool typeAnswer(QWidget& w, const QString& text) {
    QLineEdit* box = answerBox(&w);
    if (!box) return false;
    clickAt(box, box->rect().center());
    // Selects the old content so that typing replaces it; an empty `text` types nothing and Return
    // submits what was there.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    return true;
}

void pastStart(Script& s, const std::function<QWidget*()>& mainBack) {
    // Up to two windows can precede the main one, hence three rounds; once it is back, a spare
    // round matches it and does nothing.
    for (int i = 0; i < 3; ++i)
        s.within(std::chrono::milliseconds(8000))
            .when(
                QStringLiteral("the main window"),
                [mainBack] {
                    if (QWidget* w = findWindow(QStringLiteral("avertissement/warning"))) return w;
                    if (QWidget* w = findWindow(QStringLiteral("TForm12"))) return w;
                    return mainBack();
                },
                [](QWidget& w) {
                    if (w.objectName() == QLatin1String("TForm12")) {
                        if (QWidget* menu = w.findChild<QWidget*>(QStringLiteral("Image2")))
                            clickAt(menu, menu->rect().center());
                    } else if (w.objectName() != QLatin1String("Feuille2")) {
                        clickButton(&w, QStringLiteral("ok"));
                    }
                });
}

} // namespace acc
