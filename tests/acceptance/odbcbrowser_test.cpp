// The ODBC import through the ADO browser's real window, on a local SQLite
// file behind a private data source: the axis question asked again after a
// wrong answer and after a refused axis stands alone on a cleared picture.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/odbcroad.h"
#include "tests/acceptance/textcheck.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using acc::answer10;
using acc::browser10;
using acc::field10;
using acc::lines10;
using acc::offering;

} // namespace

// The steps are queued here and played inside acc::run, so what their lambdas hold by reference
// has to live in the test's body until the run returns. Field x meets a wrong axis and then its
// right one; field y meets an axis already taken.
TEST(OdbcBrowser, TheAxisQuestionAskedAgainStandsAloneOnItsPicture) {
    acc::SqliteSource src;
    ASSERT_TRUE(src.ok);
    const QString question = acc::tr("l'axe x ou l'axe y", "'ox' or 'oy' axis");
    QStringList faults, again, refused;
    // The primary-key button keeps its one caption in both languages.
    const QString primarykey = QStringLiteral("clé primaire");
    // The same window is judged at several steps. Each fault carries the window's object name and
    // goes in once, so the same text in two windows still counts as two faults while a repeat in
    // one window adds nothing.
    auto judge = [&faults, primarykey](QWidget& w) {
        for (const QString& f :
             acc::textfaults(&w, {QStringLiteral("ok"), QStringLiteral("Zelm-Curvano"), primarykey}))
            if (!faults.contains(w.objectName() + QStringLiteral(": ") + f))
                faults << w.objectName() + QStringLiteral(": ") + f;
    };
    acc::Script s;
    acc::opensource10(s, QStringLiteral("zelmlite"), QStringLiteral("t"));
    // Field x, its whole range, then a wrong axis.
    s.when(
        QStringLiteral("the browser"), [] { return browser10(acc::tr("classement", "sort")); },
        [](QWidget& w) { acc::clickButton(&w, acc::tr("suivant", "next")); });
    s.pause(std::chrono::milliseconds(300));
    s.when(
        QStringLiteral("field x"), [] { return field10(QStringLiteral("x")); },
        [&](QWidget& w) {
            judge(w); // the field's description, read whole
            acc::clickButton(&w, acc::tr("sélect", "select"));
        });
    // OK alone takes the bound as the browser offers it. The loop's variable is gone by the time
    // the script plays, hence bound is copied into the lambda and not referred to.
    for (const QString& bound :
         {acc::tr("entrez le début", "enter the beginning"), acc::tr("entrez la fin", "enter the end")})
        s.when(
            bound, [bound] { return browser10(bound); },
            [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); });
    // "z" is neither axis, which brings up the message box that the next step has to close before
    // the question can come again.
    s.when(
        QStringLiteral("the axis question"), [question] { return browser10(question); },
        [&](QWidget& w) {
            judge(w);
            answer10(w, QStringLiteral("z"));
        });
    acc::onButton(s, acc::tr("vous devez entrer x", "you must enter x"), QStringLiteral("ok"));
    // The lines are read before the answer is typed, while the picture still shows the question as
    // it was asked again. The box closed just before tells this asking from the first, since both
    // are found by the same words.
    s.when(
        QStringLiteral("the axis question again"), [question] { return browser10(question); },
        [&](QWidget& w) {
            again = lines10(w);
            judge(w);
            answer10(w, QStringLiteral("x"));
        });
    // Field y, given x too: refused, and asked again.
    s.when(
        QStringLiteral("the summary"), [] { return browser10(acc::tr("effectué 1", "made 1")); },
        [](QWidget& w) { acc::clickButton(&w, acc::tr("suivant", "next")); });
    s.pause(std::chrono::milliseconds(300));
    s.when(
        QStringLiteral("field y"), [] { return field10(QStringLiteral("y")); },
        [](QWidget& w) { acc::clickButton(&w, acc::tr("sélect", "select")); });
    // x went to the first field, so giving it to field y as well is what provokes the refusal.
    s.when(
        QStringLiteral("the second axis question"), [question] { return browser10(question); },
        [](QWidget& w) { answer10(w, QStringLiteral("x")); });
    // Waits for the words of the refusal and not for the question: the question stands on the
    // earlier picture too, and would let this step read the lines before the refused answer had
    // been dealt with.
    s.when(
        QStringLiteral("the refusal"),
        [] { return browser10(acc::tr("abscisse a déjà", "abscissa field has been already")); },
        [&](QWidget& w) {
            refused = lines10(w);
            judge(w);
            // Closing here leaves the import with only field x accepted, so no data set's
            // questions follow and the script can go on to quit.
            acc::clickButton(&w, acc::tr("fermer", "close"));
        });
    s.pause(std::chrono::milliseconds(300));
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    const QString sel = acc::tr("sélection :", "selection :");
    const QString crit = acc::tr("critère :", "criterium :");
    // The size is asserted first because the lines are then read by index. Three lines are the
    // selection, the empty criterion and the question; a picture not cleared would still hold the
    // first asking and count more.
    ASSERT_EQ(again.size(), 3) << again.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(again[0].simplified(), sel + QStringLiteral("1, x"));
    EXPECT_EQ(again[1].simplified(), crit);
    EXPECT_TRUE(again[2].contains(question));
    // One line more than after the wrong answer: the refusal is written on the picture itself,
    // above the question, where the wrong answer had a message box of its own.
    ASSERT_EQ(refused.size(), 4) << refused.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(refused[0].simplified(), sel + QStringLiteral("y"));
    EXPECT_EQ(refused[1].simplified(), crit);
    EXPECT_TRUE(refused[2].contains(acc::tr("abscisse a déjà", "abscissa field has been already")));
    EXPECT_TRUE(refused[3].contains(question));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

namespace {

// The browser's picture: its lines, as shown.
QString picturetext(QWidget& w) {
    // The label is not checked for null, so w must be the browser's window. Lines are parted by
    // newlines, which the checks on the shift questions count.
    return w.findChild<QLabel*>(QStringLiteral("image1text"))->text();
}

} // namespace

// The ODBC road on to the data set's questions, each window read as a
// person reads it: the sort question gives its default once; a value of a
// million shows as the system writes numbers (not 1e+06); the change of
// variable questions of the transfer stand alone on the cleared picture.
TEST(OdbcBrowser, TheSortTheRecordAndTheTransfersQuestionsReadWhole) {
    acc::SqliteSource src;
    ASSERT_TRUE(src.ok);
    {
        // Done before the program opens the source, so that its first read already finds the large
        // values: id 1 gives x = 1000000, which a six-digit general format would write 1e+06. The
        // block ends the process object before the script is built.
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {src.dir.filePath(QStringLiteral("mesures.db")),
                                            QStringLiteral("update t set x = id * 1000000;")});
        ASSERT_TRUE(p.waitForFinished(30000) && p.exitCode() == 0);
    }
    // Made beforehand, as the directory question further on gets this path typed in. mkpath also
    // succeeds when the folder is there from an earlier run.
    const QString folder = QDir::homePath() + QStringLiteral("/odbcsets");
    QDir().mkpath(folder);
    QStringList faults;
    QString sortquestion, record, shiftx, shifty;
    // The request's SQL (its "select") reads the same in both languages. The data control's
    // caption, the request once sorted, is wider than the control: left to
    // the control's own text.
    auto judge = [&faults](QWidget& w) {
        // The data control's caption is known by its beginning only, because the rest of it is the
        // request's own text. The other exception is known by its end, where the word found is
        // named. What remains is kept once per window.
        for (const QString& f : acc::textfaults(&w, {QStringLiteral("ok"), QStringLiteral("Zelm-Curvano"),
                                                     QStringLiteral("clé primaire"), QStringLiteral("select"),
                                                     QStringLiteral("select * from")}))
            if (!f.startsWith(QStringLiteral("caption \"select")) &&
                !f.endsWith(QStringLiteral("in the other language (select)")) &&
                !faults.contains(w.objectName() + QStringLiteral(": ") + f))
                faults << w.objectName() + QStringLiteral(": ") + f;
    };
    acc::Script s;
    acc::opensource10(s, QStringLiteral("zelmlite"), QStringLiteral("t"));
    // The text waited for and the button pressed differ in French: the picture says "classement",
    // the button "classt".
    s.when(
        QStringLiteral("the browser"), [] { return browser10(acc::tr("classement", "sort")); },
        [](QWidget& w) { acc::clickButton(&w, acc::tr("classt", "sort")); });
    // The picture is copied before the answer, for the count of the default at the end. "n" is
    // that default typed out, and leaves the request as it is.
    s.when(
        QStringLiteral("the sort question"),
        [] { return browser10(acc::tr("modifier la requête", "edit the selection request")); },
        [&](QWidget& w) {
            sortquestion = picturetext(w);
            judge(w);
            answer10(w, QStringLiteral("n"));
        });
    s.when(
        QStringLiteral("the browser sorted"),
        [] { return browser10(acc::tr("sélection des données", "selection of data")); },
        [](QWidget& w) { acc::clickButton(&w, acc::tr("suivant", "next")); });
    s.pause(std::chrono::milliseconds(300));
    // Texte1 holds the record as text; it is taken before "select" moves the browser on to the
    // bounds.
    s.when(
        QStringLiteral("field x"), [] { return field10(QStringLiteral("x")); },
        [&](QWidget& w) {
            record = w.findChild<QPlainTextEdit*>(QStringLiteral("Texte1"))->toPlainText();
            judge(w);
            acc::clickButton(&w, acc::tr("sélect", "select"));
        });
    for (const QString& bound :
         {acc::tr("entrez le début", "enter the beginning"), acc::tr("entrez la fin", "enter the end")})
        s.when(
            bound, [bound] { return browser10(bound); },
            [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); });
    const QString question = acc::tr("l'axe x ou l'axe y", "'ox' or 'oy' axis");
    s.when(
        QStringLiteral("the axis question"), [question] { return browser10(question); },
        [](QWidget& w) { answer10(w, QStringLiteral("x")); });
    s.when(
        QStringLiteral("the summary"), [] { return browser10(acc::tr("effectué 1", "made 1")); },
        [](QWidget& w) { acc::clickButton(&w, acc::tr("suivant", "next")); });
    s.pause(std::chrono::milliseconds(300));
    s.when(
        QStringLiteral("field y"), [] { return field10(QStringLiteral("y")); },
        [](QWidget& w) { acc::clickButton(&w, acc::tr("sélect", "select")); });
    // Here y goes to the second field, so both axes are filled and the summary can reach two,
    // which the next step waits for before ending the selection.
    s.when(
        QStringLiteral("the second axis question"), [question] { return browser10(question); },
        [](QWidget& w) { answer10(w, QStringLiteral("y")); });
    s.when(
        QStringLiteral("the second summary"), [] { return browser10(acc::tr("effectué 2", "made 2")); },
        [](QWidget& w) { acc::clickButton(&w, acc::tr("fin sél.", "end sel.")); });
    s.on(acc::tr("répertoire du fichier données", "directory of the xy data file"), [folder](QWidget& w) {
        // The first visible box gets the folder. Ctrl+A selects the path offered, so the typing
        // replaces it and is not added to it. The loop is left right after Return, since that key
        // may close the window whose boxes it walks.
        for (QLineEdit* e : w.findChildren<QLineEdit*>()) {
            if (!e->isVisibleTo(&w)) continue;
            acc::clickAt(e, e->rect().center());
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, folder);
            QTest::keyClick(e, Qt::Key_Return);
            return;
        }
    });
    acc::onButton(s, acc::tr("le traitement suivant", "the following step"), QStringLiteral("ok"));
    // Both shift questions are answered "n", so the values go through unchanged, and each picture
    // is copied before its answer takes it away.
    s.when(
        QStringLiteral("the shift on x"),
        [] { return browser10(acc::tr("variable axe x", "variable on axis 'x'")); },
        [&](QWidget& w) {
            shiftx = picturetext(w);
            judge(w);
            answer10(w, QStringLiteral("n"));
        });
    s.when(
        QStringLiteral("the shift on y"),
        [] { return browser10(acc::tr("variable axe y", "variable on axis 'y'")); },
        [&](QWidget& w) {
            shifty = picturetext(w);
            judge(w);
            answer10(w, QStringLiteral("n"));
        });
    // The rest of the set's questions, each as it is offered.
    for (const auto& [fr, en, typed] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"significatifs échelle X", "significant figures on scale X", ""},
             {"significatifs échelle Y", "significant figures on scale Y", ""},
             {"combien de colonnes", "how many columns", ""},
             {"combien de lignes", "how many lines", ""},
             {"titre du graphique", "graph title", ""},
             {"pondération", "weight", ""},
             {"nom de la courbe", "name of the curve", ""}}) {
        // The text waited for also names the step, so a step that fails says which question never
        // came. shows and text belong to one turn of the loop and are copied; judge outlives the
        // run and is held by reference.
        const QString shows = acc::tr(fr, en), text = QString::fromUtf8(typed);
        s.when(
            shows, [shows] { return browser10(shows); },
            [&judge, text](QWidget& w) {
                judge(w);
                // An empty third item means the offered answer is kept with OK, as for each
                // question listed here; a text there would be typed instead.
                if (text.isEmpty())
                    acc::clickButton(&w, QStringLiteral("ok"));
                else
                    answer10(w, text);
            });
    }
    s.pause(std::chrono::milliseconds(300));
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    // Exactly one: a default written both in the question and after it would count 2, a missing
    // one 0.
    EXPECT_EQ(sortquestion.count(acc::tr("('n' par défaut)", "(by default 'n')")), 1)
        << sortquestion.toStdString();
    // Six zeros and then five blanks: 1000000 in its padded column ends so, and so does 2000000,
    // whichever record is shown. 1e+06 does not, and the next check refuses such an exponent
    // anywhere in the record.
    EXPECT_TRUE(record.contains(QStringLiteral("000000     "))) << record.toStdString();
    EXPECT_FALSE(record.contains(QStringLiteral("e+"))) << record.toStdString();
    // Two lines make one newline. Anything left on the picture from the step before, or from the x
    // question when y is asked, would make it three or more.
    EXPECT_EQ(shiftx.split(QLatin1Char('\n')).size(), 2) << shiftx.toStdString();
    EXPECT_EQ(shifty.split(QLatin1Char('\n')).size(), 2) << shifty.toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
