// Statistics commands one after the other in one program run, as a user's
// session goes: what the first command leaves behind must not change what
// the next one shows. The windows are answered by what they say (a table of
// answers for each command, any other window left as a person would), and
// the texts every window showed are kept per command and read back after
// Quit against R's figures.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/graphcheck.h"
#include "tests/acceptance/windowlook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

using acc::flat;

using acc::shows;

QWidget* mainWindowBack() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Feuille2") && w->isVisible()) {
            QWidget* modal = QApplication::activeModalWidget();
            return (!modal || modal == w) ? w : nullptr;
        }
    return nullptr;
}

using acc::topWindow;

// A window is taken once it has stayed on top showing the same texts for a
// moment (the main window a while longer: it is back only between
// commands), and the window acted on last not again until it changes.
struct Settle {
    QPointer<QWidget> w, acted;
    QString shown, actedShown;
    QElapsedTimer since, actedAt;

    QWidget* ready(bool mainallowed) {
        QWidget* now = topWindow();
        if (!now) return nullptr;
        const QString t = acc::texts(now).join(QLatin1Char('\n'));
        if (now == acted && t == actedShown && actedAt.elapsed() < 2000) return nullptr;
        if (now != w || t != shown) {
            w = now, shown = t;
            since.start();
            return nullptr;
        }
        const bool ismain = now->objectName() == QLatin1String("Feuille2");
        if (ismain && (!mainallowed || now != mainWindowBack())) return nullptr;
        return since.elapsed() >= (ismain ? 600 : 150) ? now : nullptr;
    }
    void act(QWidget* on) {
        acted = on;
        actedShown = acc::texts(on).join(QLatin1Char('\n'));
        actedAt.start();
        w = nullptr;
    }
};

using acc::answerBox;

using acc::setsFolder;

// A person who wants out of the command: declines what is offered, closes
// what shows a result.
void leave(QWidget* w) {
    if (qobject_cast<QFileDialog*>(w)) {
        acc::key(Qt::Key_Escape);
        return;
    }
    const QStringList ways = {QStringLiteral("fermer"), QStringLiteral("close"), QStringLiteral("annuler"),
                              QStringLiteral("cancel"), QStringLiteral("non"),   QStringLiteral("no"),
                              QStringLiteral("fin"),    QStringLiteral("end"),   QStringLiteral("ok")};
    const auto buttons = w->findChildren<QAbstractButton*>();
    for (const QString& way : ways)
        for (QAbstractButton* b : buttons) {
            QString cap = b->text();
            cap.remove(QLatin1Char('&'));
            if (b->isVisibleTo(w) && b->isEnabled() && cap.trimmed().compare(way, Qt::CaseInsensitive) == 0) {
                acc::clickButton(w, cap.trimmed());
                return;
            }
        }
    acc::key(Qt::Key_Escape);
}

// One answer: a window showing the text (French or English run) gets a
// button clicked, a text typed into its answer box (then Return) or a file
// named in the file dialog. The argument may be worked out from what the
// window shows.
struct Rule {
    enum Kind { Click, Type, Choose };
    const char* fr;
    const char* en; // nullptr: as in French
    Kind kind;
    std::function<QString(const QString& shown)> arg;
};

Rule click(const char* fr, const char* en, const char* frcap, const char* encap = nullptr) {
    return {fr, en, Rule::Click, [=](const QString&) { return acc::tr(frcap, encap ? encap : frcap); }};
}
Rule typed(const char* fr, const char* en, const QString& text) {
    return {fr, en, Rule::Type, [=](const QString&) { return text; }};
}
// The answer to a numbered question: the list's item of the first number
// the pattern catches (1 for the first).
Rule numbered(const char* fr, const char* en, const char* pattern, const QStringList& values) {
    return {fr, en, Rule::Type, [=](const QString& shown) {
                const QRegularExpressionMatch m = QRegularExpression(QLatin1String(pattern)).match(shown);
                const int k = m.hasMatch() ? m.captured(1).toInt() : 0;
                return k >= 1 && k <= values.size() ? values[k - 1] : QStringLiteral("?");
            }};
}
Rule choose(const char* name) {
    return {"filedialog", nullptr, Rule::Choose, [=](const QString&) { return QString::fromUtf8(name); }};
}

void perform(const Rule& r, QWidget& w) {
    const QString shown = flat(acc::texts(&w).join(QLatin1Char(' ')));
    const QString arg = r.arg(shown);
    switch (r.kind) {
    case Rule::Click: acc::clickButton(&w, arg); break;
    case Rule::Type:
        if (!acc::typeAnswer(w, arg)) {
            ADD_FAILURE() << "no answer box to type \"" << arg.toStdString() << "\" into; the screen:\n"
                          << acc::describeScreen().toStdString();
        }
        break;
    case Rule::Choose: {
        auto* edit = w.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!edit) {
            ADD_FAILURE() << "no file name box";
            break;
        }
        edit->setCompleter(nullptr);
        acc::clickAt(edit, edit->rect().center());
        QTest::keyClicks(edit, setsFolder() + QLatin1Char('/') + arg);
        QTest::keyClick(edit, Qt::Key_Return);
        break;
    }
    }
}

// Whether the window can take the rule's act: a text needs an answer box,
// a click its button (the graph window's pages say much that a question
// says too).
bool applies(const Rule& r, QWidget& w) {
    if (r.kind == Rule::Type) return answerBox(&w) != nullptr;
    if (r.kind == Rule::Choose) return qobject_cast<QFileDialog*>(&w) != nullptr;
    const QString cap = r.arg(QString());
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
        QString t = b->text();
        t.remove(QLatin1Char('&'));
        if (b->isVisibleTo(&w) && t.trimmed().compare(cap, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// A command: its menu path in each language and the answers of its windows.
struct Command {
    QStringList fr, en;
    std::vector<Rule> rules;
};

// Every text each command's windows showed, in order, one list per command.
using Seen = std::vector<QStringList>;

// One program run over the demonstration set: the commands one after the
// other, each to the main window again, then Quit.
// The size of the graph window's button on each of its pages, per command.
using Buttons = std::vector<std::vector<QSize>>;

Seen session(const std::vector<Command>& commands, Buttons* shownbuttons = nullptr) {
    {
        QProcess p;
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/pivrelaa-register"), {});
        EXPECT_TRUE(p.waitForFinished(30000));
    }
    QDir().mkpath(setsFolder());
    const QString set = setsFolder() + QStringLiteral("/ventes.xy");
    QFile::remove(set);
    EXPECT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"), set));
    QFile(set).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    auto seen = std::make_shared<Seen>(commands.size());
    auto buttons = std::make_shared<Buttons>(commands.size());
    auto settle = std::make_shared<Settle>();
    acc::Script s;
    acc::pastStart(s, mainWindowBack);
    for (size_t k = 0; k < commands.size(); ++k) {
        const Command& c = commands[k];
        s.within(std::chrono::milliseconds(15000))
            .when(QStringLiteral("the main window for the next command"), mainWindowBack,
                  [&c](QWidget& main) { acc::clickMenu(&main, acc::french() ? c.fr : c.en); });
        for (int step = 0; step < 160; ++step)
            s.within(std::chrono::milliseconds(20000))
                .when(
                    QStringLiteral("a window of the command"),
                    // The first window is the command's own; then the main
                    // window back ends the command.
                    [settle, step] { return settle->ready(step > 0); },
                    [settle, seen, buttons, k, &c](QWidget& w) {
                        if (w.objectName() == QLatin1String("Feuille2")) return;
                        settle->act(&w);
                        (*seen)[k] << acc::texts(&w);
                        if (w.objectName() == QLatin1String("Feuille1"))
                            if (auto* b = w.findChild<QAbstractButton*>(QStringLiteral("commande1")))
                                (*buttons)[k].push_back(b->size());
                        // The graph window's pages, for a person to look at.
                        if (w.objectName() == QLatin1String("Feuille1"))
                            acc::picture(&w).save(
                                acc::testout(QStringLiteral("followon")) +
                                QStringLiteral("/%1_%2_%3_%4.png")
                                    .arg(QString::fromUtf8(
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name()),
                                         acc::tr("fr", "en"))
                                    .arg(k + 1)
                                    .arg((*seen)[k].size()));
                        for (const Rule& r : c.rules)
                            if (applies(r, w) &&
                                shows(&w, acc::french() || !r.en ? QString::fromUtf8(r.fr)
                                                                 : QString::fromUtf8(r.en))) {
                                perform(r, w);
                                return;
                            }
                        leave(&w);
                    });
    }
    s.within(std::chrono::milliseconds(15000))
        .when(QStringLiteral("the main window at the end"), mainWindowBack, [](QWidget& main) {
            acc::clickMenu(&main, {acc::tr("Fichier", "File"), acc::tr("Quitter", "Quit")});
        });
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);
    if (shownbuttons) *shownbuttons = *buttons;
    return *seen;
}

// What follows the first piece that starts with the label: the rest of
// that piece, or else the next one.
QString valueafter(const QStringList& seen, const QString& label) {
    for (int k = 0; k < seen.size(); ++k)
        if (seen[k].simplified().startsWith(label.simplified())) {
            const QString rest = seen[k].simplified().mid(label.simplified().size()).trimmed();
            return !rest.isEmpty() || k + 1 == seen.size() ? rest : seen[k + 1].simplified();
        }
    return QString();
}

// The pieces a page showed after the first piece that starts with the
// label (the page's lines come in pieces, one between tabs).
QStringList after(const QStringList& seen, const QString& label, int count) {
    for (int k = 0; k < seen.size(); ++k)
        if (seen[k].simplified().startsWith(label.simplified())) {
            QStringList out;
            for (int j = k + 1; j < seen.size() && out.size() < count; ++j) out << seen[j].simplified();
            return out;
        }
    return {};
}
double number(QString t) {
    return t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}
bool sawText(const QStringList& seen, const QString& what) {
    for (const QString& t : seen)
        if (flat(t).contains(what, Qt::CaseInsensitive)) return true;
    return false;
}
QString sep() {
    return acc::tr(",", ".");
}

// The linear regression's first questions, up to its typed couples.
std::vector<Rule> regressionrules(const QStringList& x, const QStringList& y) {
    QStringList values;
    for (int i = 0; i < x.size(); ++i) values << x[i] << y[i];
    return {
        click("moindres carrés", "lesser squares", "ok"),
        click("fichier existant", "existing file", "non", "no"),
        click("le module de tracé", "plotting module", "oui", "yes"),
        typed("Nombre de valeurs", "Number of values", QString::number(x.size())),
        // x of couple i is answer 2i - 1, its y answer 2i.
        {"indice de la valeur", "value index", Rule::Type,
         [values](const QString& shown) {
             const QRegularExpressionMatch m =
                 QRegularExpression(QStringLiteral("(\\d+) variable ([12])")).match(shown);
             const int k = 2 * (m.captured(1).toInt() - 1) + m.captured(2).toInt();
             return k >= 1 && k <= values.size() ? values[k - 1] : QStringLiteral("?");
         }},
        click("rechercher les tables", "look for tables", "ok"),
        click("limiter la taille", "limit the size", "ok"),
        typed("dénominateur de Fisher", "denominator of Fisher", "100"),
        click("Résultats statistiques", "Statistical results", "ok"),
        typed("pourcentage d'erreur admis", "accepted percentage of error", "5"),
        click("hypothèses", "hypothesis", "non", "no"),
        click("Feuille1", nullptr, "ok"),
    };
}

const Command regressionmenu{
    {QStringLiteral("Statistiques"), QStringLiteral("Regression 2 var."),
     QStringLiteral("2 variables numériques")},
    {QStringLiteral("Statistics"), QStringLiteral("Regression 2 var."), QStringLiteral("2 numeric var.")},
    {}};
const Command classmenu{
    {QStringLiteral("Statistiques"), QStringLiteral("Regression 2 var."),
     QStringLiteral("variables réparties par classes")},
    {QStringLiteral("Statistics"), QStringLiteral("Regression 2 var."), QStringLiteral("var. in classes")},
    {}};

Command with(Command c, std::vector<Rule> rules) {
    c.rules = std::move(rules);
    return c;
}

// The class regression's tables asked, the tables of the command before
// kept when the program offers them (they must serve for what this run
// reads), its reports read to the end.
std::vector<Rule> classtablerules() {
    return {
        click("est-elle suffisante", "is it big enough", "oui", "yes"),
        click("continuer avec le fichier", "continue with the file", "non", "no"),
        // The detail report's Fisher values past the table: it goes on
        // without them.
        click("Tentative de reprise", "Attempt to resume", "oui", "yes"),
        click("rechercher les tables", "look for tables", "ok"),
        click("limiter la taille", "limit the size", "ok"),
        typed("dénominateur de Fisher", "denominator of Fisher", "100"),
        typed("numérateur de Fisher", "numerator of Fisher", "100"), click("contrôle", "checkpoint", "ok"),
        click("Résultats statistiques", "Statistical results", "ok"), click("statistics.txt", nullptr, "ok"),
        typed("pourcentage d'erreur admis", "accepted percentage of error", "5"),
        click("dépassement de capacité", "an overflow has occured", "oui", "yes"),
        click("hypothèses", "hypothesis", "non", "no"), click("Feuille1", nullptr, "ok")};
}

std::vector<Rule> operator+(std::vector<Rule> a, const std::vector<Rule>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// R's longley, GNP and Employed: 16 couples.
const QStringList longleyx = {QStringLiteral("234.289"), QStringLiteral("259,426"), QStringLiteral("258.054"),
                              QStringLiteral("284.599"), QStringLiteral("328.975"), QStringLiteral("346.999"),
                              QStringLiteral("365.385"), QStringLiteral("363.112"), QStringLiteral("397.469"),
                              QStringLiteral("419.18"),  QStringLiteral("442.769"), QStringLiteral("444.546"),
                              QStringLiteral("482.704"), QStringLiteral("502.601"), QStringLiteral("518.173"),
                              QStringLiteral("554.894")};
const QStringList longleyy = {
    QStringLiteral("60.323"), QStringLiteral("61.122"), QStringLiteral("60.171"), QStringLiteral("61.187"),
    QStringLiteral("63.221"), QStringLiteral("63.639"), QStringLiteral("64.989"), QStringLiteral("63.761"),
    QStringLiteral("66.019"), QStringLiteral("67.857"), QStringLiteral("68.169"), QStringLiteral("66.513"),
    QStringLiteral("68.655"), QStringLiteral("69.564"), QStringLiteral("69.331"), QStringLiteral("70.551")};

// R's iris: the sepal length of each species, a curve each at x 1, 2, 3.
std::vector<acc::Series> iris() {
    static const double y[150] = {
        5.1, 4.9, 4.7, 4.6, 5.0, 5.4, 4.6, 5.0, 4.4, 4.9, 5.4, 4.8, 4.8, 4.3, 5.8, 5.7, 5.4, 5.1, 5.7,
        5.1, 5.4, 5.1, 4.6, 5.1, 4.8, 5.0, 5.0, 5.2, 5.2, 4.7, 4.8, 5.4, 5.2, 5.5, 4.9, 5.0, 5.5, 4.9,
        4.4, 5.1, 5.0, 4.5, 4.4, 5.0, 5.1, 4.8, 5.1, 4.6, 5.3, 5.0, 7.0, 6.4, 6.9, 5.5, 6.5, 5.7, 6.3,
        4.9, 6.6, 5.2, 5.0, 5.9, 6.0, 6.1, 5.6, 6.7, 5.6, 5.8, 6.2, 5.6, 5.9, 6.1, 6.3, 6.1, 6.4, 6.6,
        6.8, 6.7, 6.0, 5.7, 5.5, 5.5, 5.8, 6.0, 5.4, 6.0, 6.7, 6.3, 5.6, 5.5, 5.5, 6.1, 5.8, 5.0, 5.6,
        5.7, 5.7, 6.2, 5.1, 5.7, 6.3, 5.8, 7.1, 6.3, 6.5, 7.6, 4.9, 7.3, 6.7, 7.2, 6.5, 6.4, 6.8, 5.7,
        5.8, 6.4, 6.5, 7.7, 7.7, 6.0, 6.9, 5.6, 7.7, 6.3, 6.7, 7.2, 6.2, 6.1, 6.4, 7.2, 7.4, 7.9, 6.4,
        6.3, 6.1, 7.7, 6.3, 6.4, 6.0, 6.9, 6.7, 6.9, 5.8, 6.8, 6.7, 6.7, 6.3, 6.5, 6.2, 5.9};
    std::vector<acc::Series> curves(3);
    for (int k = 0; k < 150; ++k) curves[k / 50].x.push_back(k / 50 + 1), curves[k / 50].y.push_back(y[k]);
    return curves;
}

// The regression on classes after a linear regression of 16 couples, tables
// of 100 rows both times: the raw line of 150 values has 148 degrees, past
// the table, so its t, its bounds and the verdict read "n/a" instead of
// standing on the 14 degrees of the regression before; the class points'
// figures are R's, with the tables' t and chi-square of 1 degree.
TEST(FollowOn, ClassRegressionAfterALinearRegressionOfFewerPoints) {
    QDir().mkpath(setsFolder());
    acc::writeset(setsFolder(), QStringLiteral("iris.xy"), iris(), "iris");
    Buttons buttons;
    const Seen seen =
        session({with(regressionmenu, regressionrules(longleyx, longleyy)),
                 with(classmenu, std::vector<Rule>{click("moindres carrés", "least squares", "ok"),
                                                   click("fichier existant", "existing file", "oui", "yes"),
                                                   choose("iris.xy")} +
                                     classtablerules())},
                &buttons);
    ASSERT_EQ(seen.size(), 2u);
    // Each command halves the graph window's button once: the class
    // regression's pages show it as the regression's did.
    ASSERT_FALSE(buttons[0].empty());
    ASSERT_FALSE(buttons[1].empty());
    for (const QSize& z : buttons[1]) EXPECT_EQ(z, buttons[0].front());
    // The regression before compared its T with t(14) = 2.145.
    EXPECT_EQ(valueafter(seen[0], acc::tr("T doit être comparé à 't' :", "T must be compared to 't' :")),
              QStringLiteral("2") + sep() + QStringLiteral("145"))
        << seen[0].join(QLatin1String(" | ")).toStdString();

    const QStringList& page = seen[1];
    const QString all = page.join(QLatin1String(" | "));
    const QString na = QStringLiteral("n/a");
    // The class column against R: lm(m ~ x) on the three species' means at
    // x 1, 2, 3, confint() and sigma^2 / qchisq(c(0.975, 0.025), 1), the
    // chi-square values as the tables hold them, to three decimals (5.024
    // and 0.001).
    const struct {
        const char *fr, *en;
        double cls;
    } rows[] = {
        {"valeur minimale de a :", "minimal value of a :", -0.2286944},
        {"valeur centrale de a :", "central value of a :", 0.791},
        {"valeur maximale de a :", "maximal value of a :", 1.810694},
        {"valeur minimale de b :", "minimal value of b :", 2.0585417},
        {"valeur maximale de b :", "maximal value of b :", 6.464125},
        {"variance minimale du terme d'incertitude:", "minimal variance of incertitude factor :",
         0.002563885},
        {"variance maximale du terme d'incertitude:", "maximal variance of incertitude factor :", 12.88066}};
    for (const auto& r : rows) {
        const QStringList v = after(page, acc::tr(r.fr, r.en), 3);
        ASSERT_EQ(v.size(), 3) << r.en << " in: " << all.toStdString();
        EXPECT_NEAR(number(v[0]), r.cls, 0.0006) << r.en;
        EXPECT_EQ(v[2], na) << r.en;
    }
    const QStringList t = after(page, acc::tr("T doit être comparé à t:", "T must be compared to t:"), 3);
    ASSERT_EQ(t.size(), 3) << all.toStdString();
    EXPECT_NEAR(number(t[0]), 12.7062, 0.0005); // qt(0.975, 1), to three decimals in the table
    EXPECT_EQ(t[2], na);
    EXPECT_FALSE(all.contains(QStringLiteral("2") + sep() + QStringLiteral("145")));
    // No verdict on a test without its t.
    for (const char* v : {"Le test valide", "The test validates", "Il ressort", "Analysis of data"})
        EXPECT_FALSE(sawText(page, QString::fromUtf8(v))) << v;
    // The F of the constant classes is R's F of lm(y ~ x) on the 150 values,
    // and its label says how it is formed.
    const QString flabel =
        acc::tr("F de l'échantillon =(s1/1)/((s2+s3)/(n-2))", "F from sample =(s1/1)/((s2+s3)/(n-2))");
    ASSERT_TRUE(sawText(page, flabel)) << all.toStdString();
    for (const QString& piece : page)
        if (piece.startsWith(flabel)) {
            EXPECT_NEAR(number(piece.section(QLatin1Char(' '), -1)), 233.839, 0.0005);
        }
}

// The deseasonalisation after a linear regression compares its F with the
// Fisher table's value for 1 and 10 degrees, qf(0.95, 1, 10) = 4.964603,
// not with the zeros the regression's tables hold in its place.
TEST(FollowOn, DeseasonalisationAfterALinearRegression) {
    const QStringList quarters = {QStringLiteral("10"),   QStringLiteral("12,5"), QStringLiteral("15.5"),
                                  QStringLiteral("11"),   QStringLiteral("10,5"), QStringLiteral("13.5"),
                                  QStringLiteral("16,5"), QStringLiteral("12"),   QStringLiteral("11.5"),
                                  QStringLiteral("14,5"), QStringLiteral("17.5"), QStringLiteral("13")};
    const Command deseason{
        {QStringLiteral("Statistiques"), QStringLiteral("Désaisonnalisation")},
        {QStringLiteral("Statistics"), QStringLiteral("Deseason")},
        {click("est-elle suffisante", "is it big enough", "oui", "yes"),
         click("tendance de données périodiques", "tendancy of periodical data", "ok"),
         click("fichier existant", "existing file", "non", "no"),
         click("sauvegarder les données", "save the data", "non", "no"),
         typed("entrez la périodicité", "enter periodicity", "t"),
         typed("nombre de données disponibles", "number of data available", "12"),
         click("données couvrant", "data covering", "oui", "yes"),
         numbered("entrez la valeur numéro", "enter the value number", "(\\d+)sur/on", quarters),
         click("deux méthodes de calcul", "two calculation methods", "ok"),
         typed("type de méthode", "type of method", "+"),
         click("possibilité d'impression", "printing functionnality", "ok"),
         click("Feuille5", nullptr, "fermer", "close"),
         click("rechercher les tables", "look for tables", "ok"),
         click("limiter la taille", "limit the size", "ok"),
         typed("dénominateur de Fisher", "denominator of Fisher", "100"),
         typed("pourcentage d'erreur admis", "accepted percentage of error", "5"),
         click("hypothèses", "hypothesis", "non", "no"), click("Feuille1", nullptr, "ok")}};
    const Seen seen =
        session({with(regressionmenu,
                      regressionrules({QStringLiteral("1"), QStringLiteral("2,5"), QStringLiteral("3.5"),
                                       QStringLiteral("4"), QStringLiteral("6.25")},
                                      {QStringLiteral("2.1"), QStringLiteral("2,9"), QStringLiteral("4.4"),
                                       QStringLiteral("4,6"), QStringLiteral("7")})),
                 deseason});
    ASSERT_EQ(seen.size(), 2u);
    const QString all = seen[1].join(QLatin1String(" | "));
    QString f;
    for (const QString& piece : seen[1])
        if (piece.contains(acc::tr("F doit être comparé à 'f':", "F must be compared to 'f':")))
            f = piece.section(QLatin1Char(':'), -1).trimmed();
    ASSERT_FALSE(f.isEmpty()) << all.toStdString();
    EXPECT_NEAR(number(f), 4.964603, 0.000005) << f.toStdString();
    // Its own F beside it, R's anova of lm(y - seasonal ~ period).
    const QString fline =
        acc::tr("divisés par leur degré de liberté) :", "divided by their degrees of freedom) :");
    ASSERT_TRUE(sawText(seen[1], fline)) << all.toStdString();
}

// The linear relation on a typed table after a regression on classes: its
// report names no statistics file, the class regression's being none of its
// own.
TEST(FollowOn, LinearRelationAfterAClassRegression) {
    const QStringList classx = {QStringLiteral("1"), QStringLiteral("2,5"), QStringLiteral("4")};
    const QStringList classy = {QStringLiteral("2.1"), QStringLiteral("2,9"), QStringLiteral("4.8"),
                                QStringLiteral("5,1"), QStringLiteral("6.9"), QStringLiteral("6,75")};
    const Command classes =
        with(classmenu,
             std::vector<Rule>{
                 click("moindres carrés", "least squares", "ok"),
                 click("fichier existant", "existing file", "non", "no"),
                 click("le module de tracé", "plotting module", "oui", "yes"),
                 typed("combien de classes", "How many data classes", "3"),
                 typed("combien de valeurs par classe", "How many data in each class", "2"),
                 numbered("variable x", nullptr, "index (\\d+) variable x", classx),
                 {"variable y", nullptr, Rule::Type,
                  [classy](const QString& shown) {
                      const QRegularExpressionMatch m =
                          QRegularExpression(QStringLiteral("index (\\d+) (\\d+) variable y")).match(shown);
                      const int k = 2 * (m.captured(1).toInt() - 1) + m.captured(2).toInt();
                      return k >= 1 && k <= classy.size() ? classy[k - 1] : QStringLiteral("?");
                  }}} +
                 classtablerules());
    const QStringList quantities = {QStringLiteral("4"), QStringLiteral("2.5"), QStringLiteral("1"),
                                    QStringLiteral("1"), QStringLiteral("3,5"), QStringLiteral("5")};
    const Command relation{
        {QStringLiteral("Statistiques"), QStringLiteral("2 critères quantifiés (var. ent.)")},
        {QStringLiteral("Statistics"), QStringLiteral("2 quantified criteriae (int. var.)")},
        {click("reconnaître l'existence", "determine a linear relation", "ok"),
         click("fichier de données existant", "existing data file", "non", "no"),
         click("sauvegarder les données", "save the data", "non", "no"),
         typed("Nombre de valeurs x", "Number of values x", "2"),
         typed("Nombre de valeurs y", "Number of values y", "3"),
         numbered("valeur x indice", "value x index", "(?:index|indice) (\\d+)", {"1.5", "2,5"}),
         numbered("valeur y indice", "value y index", "(?:index|indice) (\\d+)", {"10", "12,5", "15.5"}),
         {"critère x=", "criterium x=", Rule::Type,
          [quantities](const QString& shown) {
              const QRegularExpressionMatch m =
                  QRegularExpression(QStringLiteral("x= (\\d+) \\S+ y= (\\d+)")).match(shown);
              const int k = 3 * (m.captured(1).toInt() - 1) + m.captured(2).toInt();
              return k >= 1 && k <= quantities.size() ? quantities[k - 1] : QStringLiteral("?");
          }},
         click("Détail des résultats", "Detail of results", "non", "no"),
         click("Feuille1", nullptr, "ok")}};
    const Seen seen = session({classes, relation});
    ASSERT_EQ(seen.size(), 2u);
    // The class regression wrote its statistics file and said so.
    EXPECT_TRUE(sawText(seen[0], QStringLiteral("statistics.txt")))
        << seen[0].join(QLatin1String(" | ")).toStdString();
    // The relation's results are there (R's weighted mean of x)...
    EXPECT_TRUE(sawText(seen[1], acc::tr("Moyenne marginale X", "Marginal mean X")))
        << seen[1].join(QLatin1String(" | ")).toStdString();
    // ...and no file is named as holding its class counts.
    EXPECT_FALSE(sawText(seen[1], QStringLiteral("statistics.txt")));
    EXPECT_FALSE(sawText(seen[1], acc::tr("ventilation par classe", "class repartition")));
}

} // namespace
