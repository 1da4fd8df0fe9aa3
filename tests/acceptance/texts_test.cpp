// The texts of the windows on the bellows and link roads, read as a person
// reads them: whole inside their controls and windows, apart from one
// another, and in the language the program speaks.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/textcheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QWidget* modal() {
    QWidget* m = QApplication::activeModalWidget();
    return m && m->isVisible() ? m : nullptr;
}

bool has(const QString& shown, const char* fr, const char* en) {
    return shown.simplified().contains(acc::tr(fr, en), Qt::CaseInsensitive);
}

// Each window of a command judged, then answered, until the main window is back.
struct Road {
    QStringList transcript, faults;
    void judge(QWidget& w) {
        if (w.objectName() == QLatin1String("filedialog")) return;
        for (const QString& f : acc::textfaults(&w, {QStringLiteral("ok"), QStringLiteral("Zelm-Curvano")})) {
            const QString line = w.objectName() + QStringLiteral(": ") + f;
            if (!faults.contains(line)) faults << line;
        }
    }
    void converse(acc::Script& s, int turns, std::function<void(QWidget&, const QString&)> r,
                  std::function<QWidget*()> ready = modal) {
        for (int i = 0; i < turns; ++i)
            s.within(std::chrono::milliseconds(20000))
                .when(QStringLiteral("a window of the command"), ready, [this, r](QWidget& w) {
                    if (w.objectName() == QLatin1String("Feuille2")) return;
                    const QString t = acc::texts(&w).join(QLatin1Char('\n'));
                    transcript << w.objectName() + QStringLiteral(": ") + t;
                    judge(w);
                    r(w, t);
                });
        s.within(std::chrono::milliseconds(20000)).on(QStringLiteral("Feuille2"), [](QWidget& main) {
            acc::clickMenu(&main, {acc::tr("Fichier", "File"), acc::tr("Quitter", "Quit")});
        });
    }
};

} // namespace

// The bellows application's check: with the caller's placeholder and no
// values the boxes say what is missing, in the run's language, under a
// caption that ends with the program's name, their sentences whole; with a
// camera of the list and the description it offers every item passes, and
// the report of the calculation, no plot ticked, names its values in the
// run's language.
TEST(Texts, BellowsApplicationChecksSpeakTheUsersLanguage) {
    Road road;
    QStringList boxes;
    int oks = 0;
    bool closable = false;
    QStringList report;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"), acc::tr("Equations", "Equation"),
                  acc::tr("Calculer(points->fonction)", "Reckoning (points->function)"),
                  acc::tr("Application pour soufflets", "Application for bellows")});
    road.converse(
        s, 60,
        [&](QWidget& w, const QString& t) {
            if (w.objectName() == QLatin1String("TForm17")) {
                if (oks == 0) {
                    ++oks;
                    acc::clickButton(&w, QStringLiteral("ok"));
                } else if (oks++ == 1) {
                    // A camera of the list fills the values; the offered description stays.
                    auto* cameras = w.findChild<QListWidget*>(QStringLiteral("lbcameras"));
                    ASSERT_TRUE(cameras && cameras->count() > 0);
                    acc::clickAt(cameras->viewport(), cameras->visualItemRect(cameras->item(0)).center());
                    acc::clickButton(&w, QStringLiteral("ok"));
                } else {
                    auto* close = w.findChild<QPushButton*>(QStringLiteral("btnclose"));
                    closable = close && close->isEnabled();
                    acc::picture(&w).save(acc::testout(QStringLiteral("texts")) +
                                          (acc::french() ? "/bellows_fr.png" : "/bellows_en.png"));
                    for (QAbstractButton* b : w.findChildren<QCheckBox*>())
                        if (b->objectName().startsWith(QLatin1String("ckb")) && b->isChecked()) b->click();
                    acc::clickButton(&w, acc::tr("fermer", "close"));
                }
                return;
            }
            if (w.objectName() == QLatin1String("TForm1")) {
                boxes << w.windowTitle() + QStringLiteral(" | ") + t;
                if (t.contains(QLatin1String("10")))
                    acc::picture(&w).save(acc::testout(QStringLiteral("texts")) +
                                          (acc::french() ? "/description_fr.png" : "/description_en.png"));
            }
            if (w.objectName() == QLatin1String("Feuille3") &&
                has(t, "Fin du programme de calcul des soufflets", "End of program for calculating bellows"))
                if (QWidget* g = acc::findWindow(QStringLiteral("Feuille1"))) {
                    report = acc::texts(g);
                    acc::picture(g).save(acc::testout(QStringLiteral("texts")) +
                                         (acc::french() ? "/bellowsreport_fr.png" : "/bellowsreport_en.png"));
                }
            if (w.objectName() == QLatin1String("Feuille3"))
                acc::replyIn(w, QString());
            else if (has(t, "continuer avec le fichier", "continue with the file"))
                acc::clickButton(&w, acc::tr("oui", "yes"));
            else if (!w.findChildren<QPushButton*>(QStringLiteral("Button1")).isEmpty() ||
                     w.objectName() == QLatin1String("TForm1"))
                acc::clickButton(&w, acc::tr("ok", "ok"));
            else
                acc::key(Qt::Key_Escape);
        },
        [&]() -> QWidget* {
            // After the camera's ok the window is taken again only once it offers
            // its close button, however slowly the values are worked out.
            QWidget* w = modal();
            if (w && oks >= 2 && w->objectName() == QLatin1String("TForm17")) {
                auto* close = w->findChild<QPushButton*>(QStringLiteral("btnclose"));
                if (!close || !close->isEnabled()) return nullptr;
            }
            return w;
        });
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    // The boxes wrap their sentences: the words are read across the line ends.
    const QString all = boxes.join(QLatin1Char('\n')).simplified();
    EXPECT_TRUE(all.contains(acc::tr("champ non validé :description", "field not validated :description")))
        << all.toStdString();
    EXPECT_TRUE(
        all.contains(acc::tr("Une description de plus de 10", "A description of more than 10 characters")))
        << all.toStdString();
    EXPECT_TRUE(all.contains(
        acc::tr("Toutes les valeurs sont bien prises en compte", "All the values are taken into account")))
        << all.toStdString();
    EXPECT_TRUE(closable);
    // The report's first line: the focal length of the camera, in the run's language.
    const QString lines = report.join(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(acc::tr("Focale : : ", "Focal length : : "))) << lines.toStdString();
    if (!acc::french()) { EXPECT_FALSE(lines.contains(QStringLiteral("Focale"))) << lines.toStdString(); }
    for (const QString& b : boxes)
        EXPECT_FALSE(b.section(QLatin1String(" | "), 0, 0).trimmed().endsWith(':')) << b.toStdString();
    EXPECT_TRUE(road.faults.isEmpty()) << road.faults.join(QLatin1Char('\n')).toStdString();
}

// The combined-filter mode of the tools: its question and the refusal of
// an answer that is neither "u" nor "i" read whole in the run's language,
// titles too.
TEST(Texts, TheFilterModeSpeaksTheRunsLanguageThroughout) {
    QStringList question, refusal;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Outils", "Tools"), acc::tr("Environnement", "Environment"),
                  acc::tr("Filtrage", "Filtering")});
    s.on(acc::tr("mode de filtrage", "filter mode"), [&question](QWidget& w) {
        question = acc::texts(&w);
        acc::type(QStringLiteral("x"));
        acc::key(Qt::Key_Return);
    });
    s.on(acc::tr("réponse non valide", "invalid answer"), [&refusal](QWidget& w) {
        refusal = acc::texts(&w);
        refusal << w.windowTitle();
        acc::clickButton(&w, acc::tr("non", "no"));
    });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    const QString asked = question.join(QLatin1Char(' ')).simplified();
    EXPECT_TRUE(asked.contains(
        acc::tr("Quel est le mode de filtrage combiné à utiliser : réunion (u), intersection (i) ?",
                "Which combined filter mode is to be used : union (u), intersection (i) ?")))
        << asked.toStdString();
    EXPECT_TRUE(asked.contains(acc::tr("Environnement : filtrage", "Environment : filtering")))
        << asked.toStdString();
    const QString refused = refusal.join(QLatin1Char(' ')).simplified();
    EXPECT_TRUE(refused.contains(acc::tr("réponse non valide, voulez-vous recommencer ?",
                                         "invalid answer, do you want to recommence ?")))
        << refused.toStdString();
    EXPECT_TRUE(refused.contains(acc::tr("erreur", "error"))) << refused.toStdString();
    EXPECT_TRUE(refused.contains(acc::tr("oui", "yes"))) << refused.toStdString();
    if (!acc::french()) {
        EXPECT_FALSE(asked.contains(QStringLiteral("filtrage"))) << asked.toStdString();
        EXPECT_FALSE(refused.contains(QStringLiteral("réponse"))) << refused.toStdString();
    }
}

// A folder named like a set, given as the set: a box under a title says
// in the run's language that it is a folder, no "Unknown Error", and the
// program ends cleanly, the folder left as it was.
TEST(Texts, AFolderGivenAsTheSetIsToldPlainly) {
    const QString folder = QDir::homePath() + QStringLiteral("/sets/x.xy");
    QDir().mkpath(folder);
    QStringList boxes;
    acc::Script s;
    s.when(
        QStringLiteral("the box about the folder"),
        [] { return acc::findWindow(acc::tr("est un dossier", "is a folder")); },
        [&boxes](QWidget& w) {
            boxes << w.windowTitle() + QStringLiteral(" | ") +
                         acc::texts(&w).join(QLatin1Char(' ')).simplified();
            acc::clickButton(&w, QStringLiteral("ok"));
        });
    const acc::Outcome o = acc::run({folder}, s);
    acc::expectClean(o);
    EXPECT_EQ(o.exitcode, 0);
    ASSERT_EQ(boxes.size(), 1);
    // The box breaks its lines anywhere, inside the path too.
    const auto bare = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s+"))); };
    EXPECT_TRUE(
        bare(boxes[0]).contains(bare(acc::tr("Ce chemin est un dossier et non un ensemble de données : ",
                                             "This path is a folder, not a data set : ") +
                                     folder)))
        << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(acc::tr("message d'erreur", "error message"))) << boxes[0].toStdString();
    EXPECT_FALSE(boxes[0].contains(QStringLiteral("Unknown Error")));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QDir(folder).isEmpty());
}
