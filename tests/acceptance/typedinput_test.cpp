// Not yet run green: the cases below are drafts kept disabled until they are.
// What a user types reaches the commands, from the keyboard alone, in either
// locale; the answer console shows what it is given; an end request inside a
// command's window ends the program.
#include "tests/acceptance/driver.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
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
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(field, nullptr) << "no answer field has the focus: " << acc::describeScreen().toStdString();
    EXPECT_EQ(field->window(), &w);
    acc::type(text);
    acc::key(Qt::Key_Return);
}

} // namespace

// Conversion from base 10: the number and the base typed with the keys
// alone, one right after the other, the base with a decimal mark of either
// kind; the result box shows 255 in base 16.
TEST(TypedInput, DISABLED_ConversionAnsweredWithKeysAloneAndEitherMark) {
    for (const char* base : {"16", "16.0", "16,0"}) {
        SCOPED_TRACE(base);
        acc::Script s;
        firstStart(s);
        s.on(QStringLiteral("Feuille2"), [](QWidget& main) {
            acc::clickMenu(&main, {QStringLiteral("Conversion"),
                                   acc::tr("Conversion depuis base 10", "Conversion from base 10")});
        });
        s.on(acc::tr("nombre décimal", "decimal number"),
             [](QWidget& w) { answerByKeys(w, QStringLiteral("255")); });
        // The next question, the base, right after: typed at once, no wait.
        s.when(
            QStringLiteral("the base question"),
            [] { return questionWindow(acc::tr("nombre décimal", "decimal number")); },
            [base](QWidget& w) { answerByKeys(w, QString::fromLatin1(base)); });
        s.on(QStringLiteral("FF"), [](QWidget& box) {
            EXPECT_TRUE(acc::texts(&box).join(' ').contains(QStringLiteral("FF")));
            acc::key(Qt::Key_Return);
        });
        s.on(QStringLiteral("Feuille2"), quit);
        const acc::Outcome o = acc::run({}, s);
        acc::expectClean(o);
    }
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
