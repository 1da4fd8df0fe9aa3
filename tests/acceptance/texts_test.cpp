// The texts of the windows on the bellows and link roads, read as a person
// reads them: whole inside their controls and windows, apart from one
// another, and in the language the program speaks.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/textcheck.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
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
    void converse(acc::Script& s, int turns, std::function<void(QWidget&, const QString&)> r) {
        for (int i = 0; i < turns; ++i)
            s.within(std::chrono::milliseconds(20000))
                .when(QStringLiteral("a window of the command"), modal, [this, r](QWidget& w) {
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
// camera of the list and the description it offers every item passes.
TEST(Texts, BellowsApplicationChecksSpeakTheUsersLanguage) {
    Road road;
    QStringList boxes;
    int oks = 0;
    bool closable = false;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"), acc::tr("Equations", "Equation"),
                  acc::tr("Calculer(points->fonction)", "Reckoning (points->function)"),
                  acc::tr("Application pour soufflets", "Application for bellows")});
    road.converse(s, 60, [&](QWidget& w, const QString& t) {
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
                acc::clickButton(&w, acc::tr("annuler", "cancel"));
            }
            return;
        }
        if (w.objectName() == QLatin1String("TForm1")) {
            boxes << w.windowTitle() + QStringLiteral(" | ") + t;
            if (t.contains(QLatin1String("10")))
                acc::picture(&w).save(acc::testout(QStringLiteral("texts")) +
                                      (acc::french() ? "/description_fr.png" : "/description_en.png"));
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
    for (const QString& b : boxes)
        EXPECT_FALSE(b.section(QLatin1String(" | "), 0, 0).trimmed().endsWith(':')) << b.toStdString();
    EXPECT_TRUE(road.faults.isEmpty()) << road.faults.join(QLatin1Char('\n')).toStdString();
}
