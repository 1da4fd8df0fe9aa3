// The regression on classes started from the data grid's statistics button,
// on a set whose curves are the classes, one of them empty: the scatter's
// window with its button, and the results page read back from the window.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/graphcheck.h"

#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The row of the picture's longest horizontal black line (the x axis), in
// the coordinates of the window that holds the picture.
int axisrow(QWidget& graph) {
    QWidget* pic = graph.findChild<QWidget*>(QStringLiteral("Image1"));
    if (!pic) return -1;
    const QImage img = acc::picture(pic);
    int best = -1, bestrun = 0;
    for (int y = 0; y < img.height(); ++y) {
        int run = 0, longest = 0;
        for (int x = 0; x < img.width(); ++x) {
            run = qGray(img.pixel(x, y)) < 60 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest > bestrun) bestrun = longest, best = y;
    }
    return best < 0 ? -1 : pic->mapTo(&graph, QPoint(0, best)).y();
}

// The first number after a label of the results page, in the class column.
double classfigure(const QStringList& page, const QString& label) {
    // The pieces of a line between its tabs come one after another.
    for (int k = 0; k + 1 < page.size(); ++k)
        if (page[k].trimmed() == label.trimmed()) {
            QString v = page[k + 1].trimmed();
            v.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            const double d = v.toDouble(&ok);
            EXPECT_TRUE(ok) << label.toStdString() << " is followed by " << v.toStdString();
            return d;
        }
    ADD_FAILURE() << "no line " << label.toStdString() << " in " << page.join(" | ").toStdString();
    return 0;
}

} // namespace

// Five curves that hold values and one empty: the empty class has no class
// point. R 4.2 on the five class means, x = 1, 2, 4, 5, 6:
// confint(lm(ym ~ x)) and sigma^2 * 3 / qchisq(c(0.975, 0.025), 3), with the
// printed tables' three decimals in place of qt and qchisq.
TEST(ClassGrid, ScatterButtonOnTheAxisAndTheBoundsOfTheClassesThatHoldValues) {
    const QString dir = acc::testout(QStringLiteral("classgrid"));
    const QString name = QStringLiteral("classes-") + acc::tr("fr", "en") + QStringLiteral(".xy");
    QFile::remove(dir + QLatin1Char('/') + name);
    const QString set = acc::writeset(dir, name,
                                      {{{1, 1, 1}, {2, 3, 4}},
                                       {{2, 2}, {3, 5}},
                                       {{}, {}},
                                       {{4, 4, 4}, {6, 8, 7}},
                                       {{5, 5}, {9, 10}},
                                       {{6, 6}, {11, 13}}},
                                      "Classes");
    int buttontop = -1000, axis = -2000, plots = 0;
    QStringList report;
    const auto ok = [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); };
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"),
                  acc::tr("Ouvrir un fichier de données existant", "Open an existing data file")});
    s.pause(std::chrono::milliseconds(300));
    acc::chooseFile(s, set);
    s.pause(std::chrono::milliseconds(500));
    acc::menu(s, {acc::tr("Grille", "Grid"), acc::tr("Visualiser", "Visualise")});
    acc::onButton(s, acc::tr("racine.xy", "type)"), QStringLiteral("ok"));
    acc::onButton(s, acc::tr("continuer", "continue"), acc::tr("oui", "yes"));
    s.on(QStringLiteral("Feuille8"),
         [](QWidget& g) { acc::clickButton(&g, acc::tr("statistiques", "statistics")); });
    s.answer(acc::tr("Lancement statistiques", "Launch of statistic modules"), QStringLiteral("2"));
    acc::onButton(s, acc::tr("ce module permet de", "this module permits to"), QStringLiteral("ok"));
    acc::onButton(s, acc::tr("Le programme va maintenant", "The program will now"), QStringLiteral("ok"));
    acc::onButton(s, acc::tr("les tables statistiques de", "statistical tables of"), QStringLiteral("ok"));
    s.answer(acc::tr("taille pour Student", "size for Student"), QStringLiteral("100"));
    s.answer(acc::tr("taille pour le numérateur", "size for numerator"), QStringLiteral("100"));
    acc::onButton(s, acc::tr("contrôle", "checkpoint"), QStringLiteral("ok"));
    acc::onButton(s, acc::tr("Résultats statistiques", "Statistical results"), QStringLiteral("ok"));
    // The scatter: the window's button stands on the x axis.
    s.on(QStringLiteral("Feuille1"), [&](QWidget& g) {
        ++plots;
        if (auto* b = g.findChild<QPushButton*>(QStringLiteral("commande1")))
            buttontop = b->mapTo(&g, QPoint(0, 0)).y();
        axis = axisrow(g);
        acc::picture(&g).save(dir + QStringLiteral("/scatter-") + acc::tr("fr", "en") +
                              QStringLiteral(".png"));
        ok(g);
    });
    s.on(QStringLiteral("Feuille1"), ok); // the fitted lines
    s.answer(acc::tr("pourcentage d'erreur admis", "accepted percentage of error"), QStringLiteral("5"));
    s.on(acc::tr("RESULTATS SUR L'AJUSTEMENT", "RESULTS ON ADJUSTMENT"), [&](QWidget& g) {
        report = acc::texts(&g);
        acc::picture(&g).save(dir + QStringLiteral("/results-") + acc::tr("fr", "en") +
                              QStringLiteral(".png"));
        ok(g);
    });
    acc::onButton(s, acc::tr("hypothèses", "hypothesis"), acc::tr("non", "no"));
    s.on(QStringLiteral("Feuille8"), [](QWidget& g) { acc::clickButton(&g, acc::tr("fermer", "close")); });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);

    EXPECT_EQ(plots, 1);
    EXPECT_NEAR(buttontop, axis, 1) << "button top " << buttontop << ", axis row " << axis;
    // t(0.975, 3) = 3.182, chi-square 0.216 and 9.35 as the tables hold them.
    const struct {
        const char *fr, *en;
        double r;
    } bounds[] = {
        {"valeur minimale de a :", "minimal value of a :", 1.259992},
        {"valeur maximale de a :", "maximal value of a :", 2.309775},
        {"valeur minimale de b :", "minimal value of b :", -1.451231},
        {"valeur maximale de b :", "maximal value of b :", 2.800068},
        {"variance minimale du terme d'incertitude:", "minimal variance of incertitude factor :", 0.150168},
        {"variance maximale du terme d'incertitude:", "maximal variance of incertitude factor :", 6.500324},
    };
    for (const auto& b : bounds) EXPECT_NEAR(classfigure(report, acc::tr(b.fr, b.en)), b.r, 1.5e-4) << b.en;
}
