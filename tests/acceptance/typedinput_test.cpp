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

// The texts of a window as one line: the boxes break their lines where they
// like.
QString flat(QWidget* w) {
    return acc::texts(w).join(QLatin1Char(' ')).simplified();
}

// The first window up, other than the main window, whose texts hold
// `fragment` (any line breaks in them read as blanks), or nullptr.
QWidget* showing(const QString& fragment) {
    for (QWidget* w : acc::windows())
        if (w->objectName() != QLatin1String("Feuille2") && flat(w).contains(fragment, Qt::CaseInsensitive))
            return w;
    return nullptr;
}

// The main window back and taking the user's clicks, nothing over it.
QWidget* mainBack() {
    QWidget* m = acc::findWindow(QStringLiteral("Feuille2"));
    return m && QApplication::activeModalWidget() == m ? m : nullptr;
}

void on(acc::Script& s, const QString& fragment, std::function<void(QWidget&)> act) {
    s.when(
        fragment, [fragment] { return showing(fragment); }, std::move(act));
}

void click(acc::Script& s, const QString& fragment, const QString& caption) {
    on(s, fragment, [caption](QWidget& w) { acc::clickButton(&w, caption); });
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
    s.when(QStringLiteral("the main window again"), mainBack, quit);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
}

// The statistical tables from the main window, right after a regression
// left at its first questions: S(10) asked twice in one query and once more
// in a second query of the same run. Each answer shows the two-sided 95 %
// Student value for 10 degrees of freedom as printed tables give it, 2.228,
// and the main window comes back each time without the regression starting
// again.
TEST(TypedInput, StudentValueShownAtEachQueryOfARun) {
    const QStringList regression{acc::tr("Statistiques", "Statistics"), QStringLiteral("Regression 2 var."),
                                 acc::tr("2 variables numériques", "2 numeric var.")};
    const QStringList tables{acc::tr("Statistiques", "Statistics"),
                             acc::tr("Tables statistiques", "Statistic tables")};
    const QString request = acc::tr("Entrez S pour Student", "Input S for Student");
    const QString found =
        acc::tr("Valeur trouvée pour la demande suivante", "Value found for the following request");
    const QString yes = acc::tr("o", "y");
    auto values = std::make_shared<QStringList>();
    acc::Script s;
    // One request and its answer; `then` answers the question for another.
    const auto ask = [&](const QString& typed, const QString& then) {
        on(s, request, [typed](QWidget& w) { answerByKeys(w, typed); });
        on(s, found, [values, typed, then](QWidget& w) {
            const QRegularExpression line(QRegularExpression::escape(typed) + QStringLiteral(" : +(\\S+)"));
            const QRegularExpressionMatch m = line.match(flat(&w));
            EXPECT_TRUE(m.hasMatch()) << flat(&w).toStdString();
            *values << m.captured(1);
            answerByKeys(w, then);
        });
    };
    firstStart(s);
    s.when(QStringLiteral("the main window"), mainBack,
           [regression](QWidget& main) { acc::clickMenu(&main, regression); });
    click(s, acc::tr("moindres carrés", "lesser squares"), QStringLiteral("ok"));
    click(s, acc::tr("fichier existant", "existing file"), acc::tr("non", "no"));
    click(s, acc::tr("voulez-vous continuer", "do you want to continue"), acc::tr("non", "no"));
    s.when(QStringLiteral("the main window after the regression"), mainBack,
           [tables](QWidget& main) { acc::clickMenu(&main, tables); });
    on(s, acc::tr("rechercher les tables", "look for tables"), [](QWidget&) { acc::key(Qt::Key_Return); });
    on(s, acc::tr("limiter la taille des tables", "limit the size of the tables"),
       [](QWidget&) { acc::key(Qt::Key_Return); });
    on(s, acc::tr("dénominateur de Fisher", "denominator of Fisher"),
       [](QWidget& w) { answerByKeys(w, QStringLiteral("100")); });
    on(s, acc::tr("numérateur de Fisher", "numerator of Fisher"),
       [](QWidget& w) { answerByKeys(w, QStringLiteral("100")); });
    ask(QStringLiteral("S(10)"), yes);
    // The letter in lower case names the same table.
    ask(QStringLiteral("s(10)"), QString());
    s.when(QStringLiteral("the main window after the first query"), mainBack,
           [tables](QWidget& main) { acc::clickMenu(&main, tables); });
    click(s, acc::tr("suffisantes", "big enough"), acc::tr("oui", "yes"));
    ask(QStringLiteral("S(10)"), QString());
    // Back at the main window, and it stays there: no command starts again.
    s.when(QStringLiteral("the main window after the second query"), mainBack, [](QWidget&) {});
    s.pause(std::chrono::milliseconds(1500));
    s.when(QStringLiteral("the main window, still"), mainBack, quit);
    const acc::Outcome o = acc::run({}, s);
    // A hint coloured out of place says so on the way.
    acc::expectClean(o, {QStringLiteral("QTextCursor::setPosition")});
    EXPECT_EQ(*values, QStringList({"2.228", "2.228", "2.228"}));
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
