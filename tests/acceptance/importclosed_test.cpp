// An import the user closes at one of the new set's questions, after its
// folder: a text file on the browser, a table of an ODBC source on the ADO
// browser. Quit then asks nothing and ends, and the documents folder, where
// the set was to go, is exactly as it was before the import.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/odbcroad.h"

#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the program's import through its real windows and compares a text listing of the
// documents folder taken during the run with one taken after it. Two roads, one for a text file
// and one for an ODBC table, record steps into a script that runs only when acc::run is called.
// Both then share the folder answer and the run of questions, closing the window at the question
// whose index the test gives. The first listing is taken by a step inside the script, so the
// string it fills must outlive the run.
QString documents() {
    return QDir::homePath() + QStringLiteral("/Documents");
}

// Every entry under the documents folder with its size, hidden ones included.
std::string listing() {
    QStringList out;
    QDirIterator it(documents(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // A folder gets -1 in place of a size, so it differs from an empty file, which gets 0. The
        // text case's own file is listed as "crlf.txt 30".
        out << QDir(documents()).relativeFilePath(it.filePath()) + QLatin1Char(' ') +
                   QString::number(it.fileInfo().isDir() ? -1 : it.fileInfo().size());
    }
    // QDirIterator promises no order, so without the sort two listings of the same folder could
    // differ.
    out.sort();
    return out.join(QLatin1Char('\n')).toStdString();
}

// The folder question: the documents folder typed over what it offers.
void folder(acc::Script& s) {
    s.on(acc::tr("répertoire du fichier données", "directory of the xy data file"), [](QWidget& w) {
        for (QLineEdit* e : w.findChildren<QLineEdit*>()) {
            // Hidden boxes are passed over; the first visible one takes the path and the return
            // below ends the search.
            if (!e->isVisibleTo(&w)) continue;
            acc::clickAt(e, e->rect().center());
            // Selects what the box offers, so that the typed path replaces it instead of being
            // added to it.
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, documents());
            QTest::keyClick(e, Qt::Key_Return);
            return;
        }
        ADD_FAILURE() << "no folder box";
    });
    acc::onButton(s, acc::tr("le traitement suivant", "the following step"), QStringLiteral("ok"));
}

// The new set's questions in order, each answered with what it offers.
const std::vector<std::pair<const char*, const char*>> questions = {
    {"variable axe x", "variable on axis 'x'"},
    {"variable axe y", "variable on axis 'y'"},
    {"significatifs échelle X", "significant figures on scale X"},
    {"significatifs échelle Y", "significant figures on scale Y"},
    {"combien de colonnes", "how many columns"},
    {"combien de lignes", "how many lines"},
    {"titre du graphique", "graph title"},
    {"y-a-t-il une pondération", "Is there a weight"},
    {"entrez le nom de la courbe 1", "enter the name of the curve : 1"},
};

// The questions up to the one of index `at`, where the window's close
// button is pressed. ready(shows) finds the window asking.
void upto(acc::Script& s, size_t at, const std::function<QWidget*(const QString&)>& ready) {
    // `at` must be a valid index of questions, 0 to 8. With at = 3 the questions 0, 1 and 2 get
    // "ok" and question 3 gets the close button; later ones are not scripted.
    for (size_t i = 0; i <= at; ++i) {
        const QString shows = acc::tr(questions[i].first, questions[i].second);
        // The lambdas run after this function has returned, so they hold copies of ready, shows
        // and the indexes.
        s.when(
            shows, [ready, shows] { return ready(shows); },
            [i, at](QWidget& w) {
                acc::clickButton(&w, i == at ? acc::tr("fermer", "close") : QStringLiteral("ok"));
            });
    }
    s.pause(std::chrono::milliseconds(300));
}

// The window's name is not enough, as the same window asks one question after another. Null is
// returned until it shows the expected text, which keeps a step from answering the question
// before.
QWidget* feuille4(const QString& shows) {
    QWidget* w = acc::findWindow(QStringLiteral("Feuille4"));
    return w && acc::texts(w).join(QLatin1Char(' ')).contains(shows, Qt::CaseInsensitive) ? w : nullptr;
}

// Returns void because the ASSERT macros leave the function with a plain return.
void textclosedat(size_t at) {
    QDir().mkpath(documents());
    {
        // The inner block closes the file, and so flushes it, before the program reads it. It is
        // opened without text mode, so the \r\n line ends are written as they stand.
        QFile f(documents() + QStringLiteral("/crlf.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("t,level\r\n1,2.5\r\n2,-3\r\n3,4.25\r\n");
    }
    std::string before;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"), acc::tr("Importer", "Import")});
    acc::onButton(s, acc::tr("accès aux données", "data access"), QStringLiteral("ok"));
    s.on(acc::tr("choisir un type de fichier", "choose a file type"),
         [](QWidget& w) { acc::replyIn(w, QStringLiteral("11")); });
    acc::chooseFile(s, documents() + QStringLiteral("/crlf.txt"));
    s.on(acc::tr("commenceront par : ", "will begin with : "),
         [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); });
    const QString sel = acc::tr("sélect", "select"),
                  axis = acc::tr("l'axe x ou l'axe y", "'ox' or 'oy' axis");
    // The documents as they are once the program is up, before the set's questions.
    s.on(acc::tr("effectuez un tri", "sort"), [sel, &before](QWidget& w) {
        before = listing();
        acc::clickButton(&w, sel);
    });
    s.on(acc::tr("entrez le début", "enter the beginning"),
         [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); });
    s.on(acc::tr("entrez la fin", "enter the end"),
         [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); });
    // The first field, t, becomes the abscissa; level is given to y further down, after "next" has
    // moved on to it.
    s.on(axis, [](QWidget& w) { acc::replyIn(w, QStringLiteral("x")); });
    s.on(acc::tr("définir un critère", "define a criterium"),
         [](QWidget& w) { acc::clickButton(&w, acc::tr("suivant", "next")); });
    s.pause(std::chrono::milliseconds(300));
    s.on(QStringLiteral("level"), [sel](QWidget& w) { acc::clickButton(&w, sel); });
    s.on(axis, [](QWidget& w) { acc::replyIn(w, QStringLiteral("y")); });
    s.on(acc::tr("effectué 2 sélections", "2 selections"),
         [](QWidget& w) { acc::clickButton(&w, acc::tr("fin sél.", "end sel.")); });
    folder(s);
    upto(s, at, feuille4);
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    // Still empty if the sort step never ran, in which case the comparison below would prove
    // nothing.
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(listing(), before);
}

void odbcclosedat(size_t at) {
    // Lives to the end of the function, so the source is there for the whole run.
    acc::SqliteSource src;
    ASSERT_TRUE(src.ok);
    QDir().mkpath(documents());
    std::string before;
    acc::Script s;
    acc::opensource10(s, QStringLiteral("zelmlite"), QStringLiteral("t"));
    s.when(
        QStringLiteral("the browser"), [] { return acc::browser10(acc::tr("classement", "sort")); },
        [&before](QWidget& w) {
            before = listing();
            acc::clickButton(&w, acc::tr("suivant", "next"));
        });
    s.pause(std::chrono::milliseconds(300));
    const QString question = acc::tr("l'axe x ou l'axe y", "'ox' or 'oy' axis");
    // The field names are also the axis answers: field x is answered "x", field y "y".
    for (const char* field : {"x", "y"}) {
        const QString name = QString::fromLatin1(field);
        s.when(
            QStringLiteral("field ") + name, [name] { return acc::field10(name); },
            [](QWidget& w) { acc::clickButton(&w, acc::tr("sélect", "select")); });
        // The beginning and end are asked for the abscissa alone; for y the axis question follows
        // the selection directly.
        if (name == QLatin1String("x"))
            for (const QString& bound : {acc::tr("entrez le début", "enter the beginning"),
                                         acc::tr("entrez la fin", "enter the end")})
                s.when(
                    bound, [bound] { return acc::browser10(bound); },
                    [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); });
        s.when(
            QStringLiteral("the axis question"), [question] { return acc::browser10(question); },
            [name](QWidget& w) { acc::answer10(w, name); });
        // After x the summary is left by "next" to reach field y. After y it is left by "end sel."
        // below the loop.
        if (name == QLatin1String("x")) {
            s.when(
                QStringLiteral("the summary"), [] { return acc::browser10(acc::tr("effectué 1", "made 1")); },
                [](QWidget& w) { acc::clickButton(&w, acc::tr("suivant", "next")); });
            s.pause(std::chrono::milliseconds(300));
        }
    }
    s.when(
        QStringLiteral("the second summary"), [] { return acc::browser10(acc::tr("effectué 2", "made 2")); },
        [](QWidget& w) { acc::clickButton(&w, acc::tr("fin sél.", "end sel.")); });
    folder(s);
    upto(s, at, [](const QString& shows) { return acc::browser10(shows); });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    // An empty folder also lists as an empty string, so the folder must hold at least one entry
    // when the browser comes up.
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(listing(), before);
}

} // namespace

// Index 0: the very first question is closed, with no "ok" given before it.
TEST(ImportClosed, ATextFileClosedAtTheShiftOfXLeavesTheDocumentsAsTheyWere) {
    textclosedat(0);
}

// Index 7: seven questions are accepted as offered, then the weight question is closed.
TEST(ImportClosed, ATextFileClosedAtTheWeightQuestionLeavesTheDocumentsAsTheyWere) {
    textclosedat(7);
}

// Index 8 is the last question, so all the others have been answered by then.
TEST(ImportClosed, AnOdbcTableClosedAtTheFirstCurvesNameLeavesTheDocumentsAsTheyWere) {
    odbcclosedat(8);
}

// Index 3: both axis questions and the figures of X are accepted first.
TEST(ImportClosed, AnOdbcTableClosedAtTheFiguresOfYLeavesTheDocumentsAsTheyWere) {
    odbcclosedat(3);
}
