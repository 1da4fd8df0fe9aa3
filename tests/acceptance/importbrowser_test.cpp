// The import's questions on the browser's picture, read as a person reads
// them: the x/y question stands alone on its cleared picture, asked again
// after a wrong answer or a refused axis, and in a second import of the same
// run; nothing on the window is cut, drawn over another text or in the other
// language.
#include "forms/canvas.h"
#include "tests/acceptance/driver.h"
#include "tests/acceptance/textcheck.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

bool writetable(const QString& path) {
    const QString py = QStringLiteral("import dbf, sys\n"
                                      "t = dbf.Table(sys.argv[1], 'X N(6,0); Y N(8,2)', dbf_type='db3')\n"
                                      "t.open(dbf.READ_WRITE)\n"
                                      "for i in range(1, 7): t.append((i, i * 3.5))\n"
                                      "t.close()\n");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), py, path});
    return p.waitForFinished(60000) && p.exitCode() == 0 && QFile::exists(path + QStringLiteral(".dbf"));
}

// What the program has drawn on the question area since it was last cleared.
QStringList drawn(QWidget& w) {
    QStringList out;
    if (auto* cv = dynamic_cast<forms::Canvas*>(w.findChild<QWidget*>(QStringLiteral("Image1"))))
        for (const QString& t : cv->drawnTexts()) out << t.simplified();
    return out;
}

// One screen of the road: what it was, what its picture held, and the
// texts of the window a person cannot read there (cut, drawn over one
// another or in the other language).
struct Seen {
    QString step;
    QStringList lines, faults;
};

struct Road {
    std::vector<Seen> seen;
    void look(QWidget& w, const QString& step) {
        // "clé prim." keeps its French caption in both languages.
        seen.push_back({step, drawn(w), acc::textfaults(&w, {QStringLiteral("clé prim.")})});
    }
    // Answers the question shown with `text` in the answer box, after a look.
    void reply(acc::Script& s, const QString& shows, const QString& step, const QString& text) {
        s.on(shows, [this, step, text](QWidget& w) {
            look(w, step);
            acc::replyIn(w, text);
        });
    }
    void click(acc::Script& s, const QString& shows, const QString& step, const QString& button) {
        s.on(shows, [this, step, button](QWidget& w) {
            look(w, step);
            acc::clickButton(&w, button);
        });
    }
    const Seen* find(const QString& step) const {
        for (const Seen& s : seen)
            if (s.step == step) return &s;
        return nullptr;
    }
};

const QString question() {
    return acc::tr("le champ sélectionner est-t-il l'axe x ou l'axe y (entrez x ou y) ?",
                   "Is the selected field the 'ox' or 'oy' axis (enter x or y) ?");
}

// The start of an import up to the browser on the table's first field.
void open(acc::Script& s, Road& r, const QString& kind, const QString& file, const QString& root) {
    acc::menu(s, {acc::tr("Fichier", "File"), acc::tr("Importer", "Import")});
    acc::onButton(s, acc::tr("accès aux données", "data access"), QStringLiteral("ok"));
    r.reply(s, acc::tr("choisir un type de fichier", "choose a file type"), QStringLiteral("kind"), kind);
    acc::chooseFile(s, file);
    r.click(s, acc::tr("commenceront par : ", "will begin with : ") + root, QStringLiteral("root"),
            QStringLiteral("ok"));
}

// The first selection of a curve: the field shown, its whole range.
void first(acc::Script& s, Road& r, const QString& browser) {
    r.click(s, browser, QStringLiteral("browser"), acc::tr("sélect", "select"));
    r.click(s, acc::tr("entrez le début", "enter the beginning"), QStringLiteral("begin"),
            QStringLiteral("ok"));
    r.click(s, acc::tr("entrez la fin", "enter the end"), QStringLiteral("end"), QStringLiteral("ok"));
}

void expectclean(const Road& r) {
    for (const Seen& s : r.seen)
        EXPECT_TRUE(s.faults.isEmpty()) << s.step.toStdString() << ":\n"
                                        << s.faults.join(QLatin1Char('\n')).toStdString();
}

void expectlines(const Road& r, const QString& step, const QStringList& want) {
    const Seen* s = r.find(step);
    ASSERT_TRUE(s) << step.toStdString();
    EXPECT_EQ(s->lines, want) << step.toStdString();
}

} // namespace

// A dBase table imported twice in one run: in the first, a wrong axis, then
// x given for both fields of the curve; the second import starts afresh.
TEST(ImportBrowser, TheAxisQuestionStandsAloneOnItsPictureInBothImportsOfARun) {
    const QString base = QDir::homePath() + QStringLiteral("/tables");
    QDir().mkpath(base);
    ASSERT_TRUE(writetable(base + QStringLiteral("/mesures")));
    const QString table = base + QStringLiteral("/mesures.dbf");
    const QString sort = acc::tr("effectuez un tri", "sort");
    const QString axis = acc::tr("l'axe x ou l'axe y", "'ox' or 'oy' axis");
    Road r;
    acc::Script s;
    acc::pastNotice(s);
    open(s, r, QStringLiteral("4"), table, QStringLiteral("mesures"));
    first(s, r, sort);
    r.reply(s, axis, QStringLiteral("axis"), QStringLiteral("z"));
    acc::onButton(s, acc::tr("vous devez entrer x", "you must enter x"), QStringLiteral("ok"));
    r.reply(s, axis, QStringLiteral("axis again"), QStringLiteral("x"));
    r.click(s, acc::tr("définir un critère", "define a criterium"), QStringLiteral("summary"),
            acc::tr("suivant", "next"));
    s.pause(std::chrono::milliseconds(300));
    r.click(s, QStringLiteral("Feuille4"), QStringLiteral("next field"), acc::tr("sélect", "select"));
    r.reply(s, axis, QStringLiteral("second axis"), QStringLiteral("x"));
    r.reply(s, axis, QStringLiteral("refused axis"), QStringLiteral("y"));
    r.click(s, acc::tr("effectué 2 sélections", "2 selections"), QStringLiteral("pair"),
            acc::tr("fermer", "close"));
    s.pause(std::chrono::milliseconds(300));
    // The second import, on the same table.
    Road again;
    open(s, again, QStringLiteral("4"), table, QStringLiteral("mesures"));
    first(s, again, sort);
    again.reply(s, axis, QStringLiteral("axis"), QStringLiteral("x"));
    again.click(s, acc::tr("définir un critère", "define a criterium"), QStringLiteral("summary"),
                acc::tr("fermer", "close"));
    s.pause(std::chrono::milliseconds(300));
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    const QString sel = acc::tr("sélection :", "selection :"), crit = acc::tr("critère :", "criterium :");
    const QStringList asked{sel + QStringLiteral(" 1, X"), crit, question()};
    expectlines(r, QStringLiteral("axis"), asked);
    expectlines(r, QStringLiteral("axis again"), asked);
    expectlines(r, QStringLiteral("second axis"), {sel + QStringLiteral(" 2, Y"), crit, question()});
    expectlines(r, QStringLiteral("refused axis"),
                {sel + QStringLiteral(" Y"), crit,
                 acc::tr("un champ abscisse a déjà été sélectionné pour cette courbe",
                         "an abscissa field has been already selected for this curve"),
                 question()});
    expectlines(again, QStringLiteral("axis"), asked);
    expectclean(r);
    expectclean(again);
    EXPECT_EQ(r.seen.size(), 12u);
    EXPECT_EQ(again.seen.size(), 7u);
}

// A text file separated by ';': its first field as the x of a curve.
TEST(ImportBrowser, TheAxisQuestionOfATextFileStandsAloneOnItsPicture) {
    const QString base = QDir::homePath() + QStringLiteral("/tables");
    QDir().mkpath(base);
    QFile f(base + QStringLiteral("/releve.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("TEMPS;VALEUR\n1;3,5\n2;7\n3;10,5\n4;14\n");
    f.close();
    Road r;
    acc::Script s;
    acc::pastNotice(s);
    open(s, r, QStringLiteral("11"), f.fileName(), QStringLiteral("releve"));
    first(s, r, acc::tr("effectuez un tri", "sort"));
    r.reply(s, acc::tr("l'axe x ou l'axe y", "'ox' or 'oy' axis"), QStringLiteral("axis"),
            QStringLiteral("x"));
    r.click(s, acc::tr("définir un critère", "define a criterium"), QStringLiteral("summary"),
            acc::tr("fermer", "close"));
    s.pause(std::chrono::milliseconds(300));
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    expectlines(r, QStringLiteral("axis"),
                {acc::tr("sélection :", "selection :") + QStringLiteral(" 1, TEMPS"),
                 acc::tr("critère :", "criterium :"), question()});
    // The files' root, and how the files' names end: with '.xy' in both languages.
    const Seen* root = r.find(QStringLiteral("root"));
    ASSERT_TRUE(root);
    ASSERT_GE(root->lines.size(), 2);
    EXPECT_EQ(root->lines[1],
              acc::tr("et se termineront par le suffixe '.xy'", "and will end with the suffix '.xy'"))
        << root->lines.join(QLatin1Char('\n')).toStdString();
    expectclean(r);
    EXPECT_EQ(r.seen.size(), 7u);
}

// A text file whose third record opens a quote it never closes: the
// data-access report names the cause and the line, in the run's language,
// and says where it was met; No ends the import and the main window is back.
TEST(ImportBrowser, AnOpenQuoteOfATextFileIsReportedAtItsLine) {
    const QString base = QDir::homePath() + QStringLiteral("/tables");
    QDir().mkpath(base);
    const QString file = base + QStringLiteral("/releves.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("x;y;note\n1;2;\"un\"\n3;4;\"deux\n5;6;trois\n");
    }
    Road r;
    QString report;
    QStringList faults;
    acc::Script s;
    acc::pastNotice(s);
    open(s, r, QStringLiteral("11"), file, QStringLiteral("releves"));
    s.on(acc::tr("erreur d'accès aux données", "data access error"), [&](QWidget& w) {
        report = acc::texts(&w).join(QLatin1Char('\n'));
        faults = acc::textfaults(&w, {QStringLiteral("Zelm-Curvano")});
        acc::clickButton(&w, acc::tr("non", "no"));
    });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    const QString flat = report.simplified();
    EXPECT_TRUE(flat.contains(acc::tr("Un champ entre guillemets n'est pas fermé : ligne 3 du fichier texte.",
                                      "A quoted field is not closed: line 3 of the text file.")))
        << report.toStdString();
    EXPECT_TRUE(flat.contains(acc::tr("Erreur survenue ligne : 3, module :import, procédure :progimport",
                                      "Error occured line :3, module :import, procedure :progimport")))
        << report.toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    expectclean(r);
}
