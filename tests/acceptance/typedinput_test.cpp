// What a user types reaches the commands, from the keyboard alone, in either
// locale; the answer console shows what it is given; an end request inside a
// command's window ends the program.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/windowlook.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

namespace {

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
    const bool focused = QTest::qWaitFor(
        [&w] {
            auto* f = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return f && f->window() == &w;
        },
        2000);
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(field, nullptr) << "no answer field has the focus: " << acc::describeScreen().toStdString();
    EXPECT_TRUE(focused) << "the focus is in another window: " << acc::describeScreen().toStdString();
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

// --- the end request inside a command's window ------------------------------

namespace {

// The demonstration set the program is started on, in the home of the run.
QString setpath() {
    return QDir::home().absoluteFilePath(QStringLiteral("sets/ventes.xy"));
}

QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The window the child run waits at, by the name the parent gives.
struct Stop {
    const char* name;
    QStringList fr, en; // the menu path
    std::function<void(acc::Script&)> reach;
};

QWidget* graphwindow() {
    QWidget* g = acc::findWindow(QStringLiteral("Feuille1"));
    return g && QApplication::activeModalWidget() == g ? g : nullptr;
}

QWidget* consolewindow() {
    QWidget* c = acc::findWindow(QStringLiteral("Feuille3"));
    return c && QApplication::activeModalWidget() == c ? c : nullptr;
}

// The plotting wizard's first window: the graph window with its
// introduction (after the component's notice, declined, where it shows).
void toIntroduction(acc::Script& s) {
    s.when(
        QStringLiteral("the introduction or the component's notice"),
        []() -> QWidget* {
            if (QWidget* g = graphwindow()) return g;
            return showing(QStringLiteral("trelvan"));
        },
        [](QWidget& w) {
            if (w.objectName() != QLatin1String("Feuille1")) acc::clickButton(&w, acc::tr("non", "no"));
        });
    s.when(QStringLiteral("the graph window"), graphwindow, [](QWidget&) {});
}

const std::vector<Stop>& stops() {
    static const std::vector<Stop> all = {
        {"box",
         {QStringLiteral("Statistiques"), QStringLiteral("Regression 2 var."),
          QStringLiteral("2 variables numériques")},
         {QStringLiteral("Statistics"), QStringLiteral("Regression 2 var."),
          QStringLiteral("2 numeric var.")},
         [](acc::Script& s) { on(s, acc::tr("moindres carrés", "lesser squares"), [](QWidget&) {}); }},
        {"graph",
         {QStringLiteral("Fichier"), QStringLiteral("Curvano")},
         {QStringLiteral("File"), QStringLiteral("Plot")},
         &toIntroduction},
        {"panel",
         {QStringLiteral("Fichier"), QStringLiteral("Curvano")},
         {QStringLiteral("File"), QStringLiteral("Plot")},
         [](acc::Script& s) {
             toIntroduction(s);
             // A click on the picture goes on to the wizard's first question.
             s.when(QStringLiteral("the graph window's picture"), graphwindow, [](QWidget& g) {
                 QWidget* picture = g.findChild<QWidget*>(QStringLiteral("Image1"));
                 ASSERT_TRUE(picture) << acc::describeScreen().toStdString();
                 acc::clickAt(picture, picture->rect().center());
             });
             s.when(QStringLiteral("the wizard's first question"), consolewindow, [](QWidget&) {});
         }},
        {"webservice",
         {QStringLiteral("Mise à jour"), QStringLiteral("Services web"), QStringLiteral("Paramêtrer")},
         {QStringLiteral("Update"), QStringLiteral("Web Services"), QStringLiteral("Set Parameters")},
         [](acc::Script& s) {
             // Its introduction and the parameter-file question, by default.
             for (int i = 0; i < 2; ++i)
                 s.when(QStringLiteral("the console"), consolewindow,
                        [](QWidget& w) { answerByKeys(w, QString()); });
             on(s, QStringLiteral("wsdl"), [](QWidget&) { acc::key(Qt::Key_Return); });
             s.when(
                 QStringLiteral("the web-service window"),
                 [] {
                     QWidget* w = acc::findWindow(QStringLiteral("feuille12"));
                     return w && QApplication::activeModalWidget() == w ? w : nullptr;
                 },
                 [](QWidget&) {});
         }},
    };
    return all;
}

// The child run of the test below, in a process of its own: the program
// started on a set, the command's window reached, then a wait that only an
// end request cuts short.
void waitAtACommandWindow(const QString& name, const QString& ready) {
    const Stop* stop = nullptr;
    for (const Stop& st : stops())
        if (name == QLatin1String(st.name)) stop = &st;
    ASSERT_TRUE(stop && !ready.isEmpty()) << name.toStdString();
    acc::Script s;
    acc::pastStart(s, mainBack);
    s.when(QStringLiteral("the main window"), mainBack,
           [stop](QWidget& main) { acc::clickMenu(&main, acc::french() ? stop->fr : stop->en); });
    stop->reach(s);
    s.then([ready] {
        QFile f(ready);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(acc::describeScreen().toUtf8());
    });
    s.within(std::chrono::milliseconds(60000))
        .when(
            QStringLiteral("the end of the program"), [] { return static_cast<QWidget*>(nullptr); },
            [](QWidget&) {});
    acc::run({setpath()}, s);
}

} // namespace

// An end request (a real SIGTERM from outside) while a command's window is
// up: a message box, the graph window, a wizard's question, the web-service
// window. Each time the program runs its end routine and ends with status
// 0, leaving the set it had open whole: its bytes, no lock, no workspace.
TEST(TypedInput, EndRequestInsideACommandWindowEndsTheProgram) {
    if (const QString child = qEnvironmentVariable("ZELM_CHILD_WINDOW"); !child.isEmpty())
        return waitAtACommandWindow(child, qEnvironmentVariable("ZELM_CHILD_READY"));
    for (const Stop& stop : stops()) {
        SCOPED_TRACE(stop.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString sets = home.filePath(QStringLiteral("sets"));
        QDir().mkpath(sets);
        const QString set = sets + QStringLiteral("/ventes.xy");
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"), set));
        QFile(set).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray before = bytes(set);
        const QString ready = home.filePath(QStringLiteral("ready"));

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("ZELM_KEEP_HOME"), QStringLiteral("1"));
        env.insert(QStringLiteral("ZELM_CHILD_WINDOW"), QString::fromLatin1(stop.name));
        env.insert(QStringLiteral("ZELM_CHILD_READY"), ready);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), acc::thistest());
        ASSERT_TRUE(child.waitForStarted());
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(ready) && child.state() == QProcess::Running && t.elapsed() < 60000)
            child.waitForFinished(100);
        ASSERT_TRUE(QFileInfo::exists(ready)) << "the window was not reached:\n"
                                              << child.readAll().toStdString();
        child.waitForFinished(300);
        ASSERT_EQ(child.state(), QProcess::Running) << child.readAll().toStdString();
        ::kill(static_cast<pid_t>(child.processId()), SIGTERM);
        const bool ended = child.waitForFinished(15000);
        if (!ended) child.kill(), child.waitForFinished(5000);
        const std::string output = child.readAll().toStdString();
        ASSERT_TRUE(ended) << "the end request was ignored at:\n" << bytes(ready).toStdString() << output;
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(child.exitCode(), 0) << output;
        EXPECT_EQ(bytes(set), before);
        const QStringList left = QDir(sets).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        EXPECT_EQ(left, QStringList{QStringLiteral("ventes.xy")}) << left.join(' ').toStdString();
    }
}

// The plotting wizard from the keyboard: the introduction's "ok", which has
// the focus, goes on with Return as with Space; the wizard's first question
// follows, and its console closed leads back to the main window.
TEST(TypedInput, FocusedButtonTakesReturn) {
    acc::Script s;
    firstStart(s);
    s.on(QStringLiteral("Feuille2"), [](QWidget& main) {
        acc::clickMenu(&main, {acc::tr("Fichier", "File"), acc::tr("Curvano", "Plot")});
    });
    toIntroduction(s);
    s.when(QStringLiteral("the introduction's ok"), graphwindow, [](QWidget& g) {
        const bool focused = QTest::qWaitFor(
            [&g] {
                auto* b = qobject_cast<QPushButton*>(QApplication::focusWidget());
                return b && b->window() == &g && b->isVisible();
            },
            2000);
        ASSERT_TRUE(focused) << "no button of the introduction has the focus: "
                             << acc::describeScreen().toStdString();
        acc::key(Qt::Key_Return);
    });
    s.when(QStringLiteral("the wizard's first question"), consolewindow, [](QWidget& w) {
        EXPECT_TRUE(flat(&w).contains(acc::tr("introduire ou lire des données", "read or enter data"),
                                      Qt::CaseInsensitive))
            << flat(&w).toStdString();
        acc::clickButton(&w, acc::tr("fermer", "close"));
    });
    on(s, acc::tr("confirmez l'arrêt", "confirm the end"),
       [](QWidget& box) { acc::clickButton(&box, "ok"); });
    s.when(QStringLiteral("the main window again"), mainBack, quit);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
}
