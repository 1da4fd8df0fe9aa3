// What a user types reaches the commands, from the keyboard alone, in either
// locale; the answer console shows what it is given; an end request inside a
// command's window ends the program.
#include "tests/acceptance/driver.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The first visible window that is not the main window.
QWidget* commandWindow() {
    for (QWidget* w : acc::windows())
        if (w->objectName() != QLatin1String("Feuille2")) return w;
    return nullptr;
}

// A typed-question window up (its answer field shown) that does not show
// `notthis`, or nullptr.
QWidget* questionWindow(const QString& notthis) {
    for (QWidget* w : acc::windows()) {
        if (w->objectName() == QLatin1String("Feuille2")) continue;
        const auto fields = w->findChildren<QLineEdit*>();
        bool field = false;
        for (QLineEdit* f : fields) field = field || f->isVisible();
        if (field && !acc::texts(w).join(QLatin1Char('\n')).contains(notthis)) return w;
    }
    return nullptr;
}

void firstStart(acc::Script& s) {
    s.on(QStringLiteral("avertissement/warning"),
         [](QWidget& box) { acc::clickButton(&box, QStringLiteral("ok")); });
}

void quit(QWidget& main) {
    acc::clickMenu(&main, {acc::tr("Fichier", "File"), acc::tr("Quitter", "Quit")});
}

// The typed-question window: its field has the focus as it opens, so the
// keys alone answer it (text, then Return).
void answerByKeys(QWidget& w, const QString& text) {
    // As soon as the window is active, which the offscreen platform makes it
    // a moment after it is shown (under X the keys typed meanwhile reach it).
    QTest::qWaitFor(
        [&w] {
            auto* f = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return f && f->window() == &w;
        },
        2000);
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(field, nullptr) << "no answer field has the focus: " << acc::describeScreen().toStdString();
    EXPECT_EQ(field->window(), &w);
    acc::type(text);
    acc::key(Qt::Key_Return);
}

} // namespace

// Conversion from base 10, three times in one run: the number and the base
// typed with the keys alone, one right after the other, the base with a
// decimal mark of either kind; the result box shows 255 in base 16 and goes
// with Return. A fourth time Escape leaves the question, and the main window
// comes back.
TEST(TypedInput, ConversionAnsweredWithKeysAloneAndEitherMark) {
    const QStringList conversion{QStringLiteral("Conversion"),
                                 acc::tr("Conversion depuis base 10", "Conversion from base 10")};
    const QString number = acc::tr("nombre décimal", "decimal number");
    acc::Script s;
    firstStart(s);
    for (const char* base : {"16", "16.0", "16,0"}) {
        s.on(QStringLiteral("Feuille2"), [conversion](QWidget& main) { acc::clickMenu(&main, conversion); });
        s.on(number, [](QWidget& w) { answerByKeys(w, QStringLiteral("255")); });
        // The next question, the base, right after: typed at once, no wait.
        s.when(
            QStringLiteral("the base question"), [number] { return questionWindow(number); },
            [base](QWidget& w) { answerByKeys(w, QString::fromLatin1(base)); });
        s.on(acc::tr("Resultat de la conversion", "Result of the conversion"), [base](QWidget& box) {
            const QString shown = acc::texts(&box).join(' ');
            EXPECT_TRUE(shown.contains(QStringLiteral("= FF"))) << base << ": " << shown.toStdString();
            acc::key(Qt::Key_Return);
        });
    }
    s.on(QStringLiteral("Feuille2"), [conversion](QWidget& main) { acc::clickMenu(&main, conversion); });
    s.on(number, [](QWidget& w) {
        answerByKeys(w, QString());
        // Return answered it: the base question is up; Escape leaves it.
    });
    s.when(
        QStringLiteral("the base question"), [number] { return questionWindow(number); },
        [](QWidget&) { acc::key(Qt::Key_Escape); });
    s.when(
        QStringLiteral("the main window again"),
        [] {
            QWidget* m = acc::findWindow(QStringLiteral("Feuille2"));
            return m && QApplication::activeModalWidget() == m ? m : nullptr;
        },
        quit);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
}

// An end request (a real SIGTERM) while a command's window is up runs the
// end routine and ends the process; at the main window it ends the run.
TEST(TypedInput, DISABLED_EndRequestInsideACommandWindowEndsTheProgram) {
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        acc::Script s;
        firstStart(s);
        s.on(QStringLiteral("Feuille2"), [](QWidget& main) {
            acc::clickMenu(&main, {acc::tr("Statistiques", "Statistics"),
                                   acc::tr("Tables statistiques", "Statistic tables")});
        });
        s.when(QStringLiteral("a command's window"), &commandWindow, [](QWidget&) { std::raise(SIGTERM); });
        // Should the request be ignored, the window stays and this waits in vain.
        s.when(
            QStringLiteral("the end"), [] { return static_cast<QWidget*>(nullptr); }, [](QWidget&) {});
        acc::run({}, s);
        std::fflush(nullptr);
        _exit(4);
    }
    int status = 0;
    for (int i = 0; i < 600 && waitpid(child, &status, WNOHANG) == 0; ++i) usleep(100000);
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the program did not end on SIGTERM inside a command's window";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
