// Every command that changes a set, driven through its real windows on a
// copy of the demonstration set given at start, then Quit through the menu:
// the set's file holds exactly the change the command made, every other
// byte as it was, and a new program instance opens it with nothing of the
// first left (no box, a lock counting it alone, no private folder). The same
// command given up at its first box leaves the file byte for byte.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/graphcheck.h"
#include "tests/acceptance/marketpeer.h"
#include "tests/acceptance/setfile.h"
#include "tests/acceptance/statsroad.h"
#include "tests/acceptance/textcheck.h"
#include "tests/acceptance/windowlook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <list>
#include <map>
#include <memory>
#include <random>
#include <sys/stat.h>

namespace {

using acc::setsFolder;

// A writable copy of a demonstration set in the user's folder of sets,
// changed by damage when given.
QString copyset(const QString& name, const std::function<void(acc::XyFile&)>& damage = {}) {
    QDir().mkpath(setsFolder());
    const QString to = setsFolder() + QLatin1Char('/') + name;
    QFile::remove(to);
    acc::XyFile set = acc::readxy(QStringLiteral(ZELM_DEMO_DIR "/") + name);
    EXPECT_TRUE(set.ok()) << set.error.toStdString();
    if (damage) damage(set);
    QFile f(to);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(set.encode());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return to;
}

void put16(QByteArray& b, int at, int16_t v) {
    b[at] = char(v & 0xff);
    b[at + 1] = char((v >> 8) & 0xff);
}

using acc::answerBox;

// One window of a command and what the person does there.
struct Act {
    const char* fr;
    const char* en; // nullptr: as in French
    enum Kind { Click, Type, Escape, Choose, Menu, Do } kind;
    const char* arg = "";
    const char* enarg = nullptr;           // nullptr: as in French
    std::function<void(QWidget&)> fn = {}; // Do: what the person does there
};
Act click(const char* fr, const char* en, const char* cap, const char* encap = nullptr) {
    return {fr, en, Act::Click, cap, encap};
}
// The answer box's text replaced by this one, then Return; "" takes what it offers.
Act typed(const char* fr, const char* en, const char* text, const char* entext = nullptr) {
    return {fr, en, Act::Type, text, entext};
}
Act escape(const char* fr, const char* en) {
    return {fr, en, Act::Escape};
}
Act choose(const char* name) {
    return {"filedialog", nullptr, Act::Choose, name};
}
// Back at the main window, a menu path ("|" between captions).
Act menu(const char* fr, const char* en) {
    return {"Feuille2", nullptr, Act::Menu, fr, en};
}

// A text as one line: the boxes wrap theirs, after a hyphen or a blank.
QString flat(QString t) {
    t.replace(QStringLiteral("-\n"), QStringLiteral("-"));
    t.replace(QStringLiteral(" / "), QStringLiteral(" "));
    return t.simplified();
}

// The window on top that shows the text, its lines joined.
QWidget* showing(const QString& what) {
    for (QWidget* w : acc::windows()) {
        const QString all = flat(w->objectName() + QLatin1Char(' ') + acc::texts(w).join(QLatin1Char(' ')));
        if (all.contains(flat(what), Qt::CaseInsensitive)) return w;
    }
    return nullptr;
}

void perform(acc::Script& s, const Act& a) {
    const QString shows = acc::tr(a.fr, a.en ? a.en : a.fr);
    const QString arg = acc::tr(a.arg, a.enarg ? a.enarg : a.arg);
    s.when(
        shows, [shows] { return showing(shows); },
        [a, arg](QWidget& w) {
            switch (a.kind) {
            case Act::Click: acc::clickButton(&w, arg); break;
            case Act::Type:
                if (!acc::typeAnswer(w, arg)) {
                    ADD_FAILURE() << "no answer box; the screen:\n" << acc::describeScreen().toStdString();
                }
                break;
            case Act::Escape:
                w.activateWindow();
                QTest::keyClick(acc::focus() ? acc::focus() : &w, Qt::Key_Escape);
                break;
            case Act::Choose: acc::chooseIn(w, setsFolder() + QLatin1Char('/') + arg); break;
            case Act::Menu: acc::clickMenu(&w, arg.split(QLatin1Char('|'))); break;
            case Act::Do: a.fn(w); break;
            }
        });
}

struct Row {
    const char* name;
    const char* menufr;
    const char* menuen;
    std::vector<Act> done;                                // the command through to its end
    std::vector<Act> givenup;                             // the command given up (Cancel, Escape)
    std::function<void(acc::XyFile&)> change;             // what done does to the set
    std::function<void(acc::XyFile&)> damage = {};        // the set the row starts from
    std::function<void(acc::XyFile&)> givenupchange = {}; // what givenup still does (marks)
    bool atstart = true; // the set given at start, else chosen in the command's dialog
    // For records the command adds: what of them the row does not fix, taken
    // from the file (the row then sets the fields it knows).
    std::function<void(acc::XyFile& want, const acc::XyFile& got)> complete = {};
    std::function<void()> prepare = {}; // what the command reads besides the set, written first
};

std::vector<Act> operator+(std::vector<Act> a, const std::vector<Act>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The set in use kept, no safety copy.
const std::vector<Act> keepset{
    click("racine.xy", "'*.xy' type", "ok"),
    click("continuer avec le fichier", "continue with the file", "oui", "yes"),
    click("sauvegarde de vos anciens fichiers", "previous files will be saved", "non", "no")};

// "retraitement->intra-courbe" adding to y on the first curve what
// `operand` answers, the formula kept for the second curve.
std::vector<Act> intracurveplus(const std::vector<Act>& operand) {
    return std::vector<Act>{click("commande de menu 'retraitement->intra-courbe'",
                                  "applies the command 'retreat->intra-curve'", "ok")} +
           keepset +
           std::vector<Act>{
               click("en mode monétaire", "in currency mode", "non", "no"),
               click("changements de variable successifs", "successive changes of variable", "ok"),
               typed("1 pour opérateur, 2 pour fonction", "1 for operator, 2 for function", "1"),
               typed("1 pour +, 2 pour -", "1 for +, 2 for -", "1"),
               click("sélectionné l'opérateur", "selected the operator", "oui", "yes")} +
           operand +
           std::vector<Act>{
               click("d'autres transformation", "other transformations", "non", "no"),
               click("formule de transformation suivante", "following transformation formula", "oui", "yes"),
               typed("retraiter la variable 'x'", "process variable 'x'", "y"),
               click("conserver la formule suivante", "keep the following formula", "oui", "yes"),
               typed("retraiter la variable 'x'", "process variable 'x'", "y"),
               click("retraitement terminée", "Processing of ordinates completed", "ok")};
}

// y + 2,5.
const std::vector<Act> intracurve =
    intracurveplus({click("avec une constante", "with a constant", "oui", "yes"),
                    typed("constante de l'opération", "constant of the operation", "2,5")});

// The same command with a function of the other variable: y + sin(x).
const std::vector<Act> intracurvesin = intracurveplus(
    {click("avec une constante", "with a constant", "non", "no"), typed("1 pour sin()", "1 for sin()", "1"),
     typed("variable de la fonction", "variable of the function", "x")});

void addtoy(acc::XyFile& f, double d) {
    for (size_t k = 0; k < f.points.size(); ++k) {
        acc::PointRec p = f.point(k);
        p.y += d;
        f.setpoint(k, p);
    }
}

// The checker's pages up to test 3's, on a set kept as it was open.
const std::vector<Act> checkerto3{
    click("module de détection", "detection module", "ok"),
    click("Sélection fichier", "File selection", "oui", "yes"),
    click("sauvegarde de vos anciens fichiers", "previous files will be saved", "non", "no"),
    click("lignes de données fichier 2 et fichier 3", "records in file 2 and file 3", "ok"),
    click("lignes de coordonnées fichier 1 et fichiers 2 et 3", "records in file 1 and files 2 and 3", "ok"),
    click("Ecarts détectés par courbe", "Detected gaps by curves", "ok")};
// From test 4's page to the end, every area confirmed as it is.
const std::vector<Act> checkerfrom4{
    click("points validés dans le contrôle axe x", "points validated in this check-up", "ok"),
    typed("lignes affichées comme commentaires", "displayed lines as comments", ""),
    click("zone commentaires du fichier", "content of the comments area", "ok"),
    typed("lignes affichées comme réglages", "displayed lines as tunings", ""),
    click("zone réglagess du fichier", "content of the tuningss area", "ok"),
    typed("fin du module de détection des anomalies", "End of the anomalies detection module", "")};
const char* repairq = "recalculer tous les paramêtres n° courbe";
const char* repairqen = "recalculate all parameters n° curve";

// Test 7: the comment lines 1 to 2 not confirmed, then blanked.
const std::vector<Act> checker7{
    click("module de détection", "detection module", "ok"),
    click("Sélection fichier", "File selection", "oui", "yes"),
    click("sauvegarde de vos anciens fichiers", "previous files will be saved", "non", "no"),
    click("lignes de données fichier 2 et fichier 3", "records in file 2 and file 3", "ok"),
    click("lignes de coordonnées fichier 1 et fichiers 2 et 3", "records in file 1 and files 2 and 3", "ok"),
    click("Ecarts détectés par courbe", "Detected gaps by curves", "ok"),
    click("points validés dans le contrôle axe x", "points validated in this check-up", "ok"),
    typed("lignes affichées comme commentaires", "displayed lines as comments", "n"),
    typed("intervalle de lignes à supprimer", "interval of the lines to delete", "1-2"),
    click("zone commentaires du fichier", "content of the comments area", "ok"),
    typed("lignes affichées comme réglages", "displayed lines as tunings", ""),
    click("zone réglagess du fichier", "content of the tuningss area", "ok"),
    typed("fin du module de détection des anomalies", "End of the anomalies detection module", "")};

// Test 6: the names of the non-numeric variable not confirmed, the first blanked.
const std::vector<Act> checker6 =
    checkerto3 +
    std::vector<Act>{
        click("points validés dans le contrôle axe x", "points validated in this check-up", "ok"),
        typed("noms de variable non numérique", "names of non numerical variable", "n"),
        typed("intervalle de lignes à supprimer", "interval of the lines to delete", "1-1"),
        click("zone variable non numérique", "area of the non numerical variable", "ok")} +
    std::vector<Act>(checkerfrom4.begin() + 1, checkerfrom4.end());

// Test 8: the first tuning line marked not valid, then the lines confirmed.
const std::vector<Act> checker8 =
    checkerto3 +
    std::vector<Act>{
        click("points validés dans le contrôle axe x", "points validated in this check-up", "ok"),
        typed("lignes affichées comme commentaires", "displayed lines as comments", ""),
        click("zone commentaires du fichier", "content of the comments area", "ok"),
        typed("lignes affichées comme réglages", "displayed lines as tunings", "n"),
        typed("intervalle de lignes à supprimer", "interval of the lines to delete", "1-1"),
        typed("Demande de confirmation : 2", "Confirmation request : 2", ""),
        click("zone réglagess du fichier", "content of the tuningss area", "ok"),
        typed("fin du module de détection des anomalies", "End of the anomalies detection module", "")};

// A tuning record for a screen width and font size the program knows.
QByteArray tuning(int16_t width) {
    QByteArray r(46, '\0');
    put16(r, 0, width);
    put16(r, 2, 10);
    r.replace(4, 2, "po");
    r.replace(42, 4, "    ");
    return r;
}

// The third point record of the first curve numbered 7.
void seventh(acc::XyFile& f) {
    acc::PointRec p = f.point(2);
    p.number = 7;
    f.setpoint(2, p);
}

// --- the grid ----------------------------------------------------------------

// On the grid window, whatever box it has up meanwhile.
Act ingrid(std::function<void(QWidget&)> fn) {
    return {"Feuille8", nullptr, Act::Do, "", nullptr, std::move(fn)};
}

QTableWidget* gridtable(QWidget& grid) {
    auto* t = grid.findChild<QTableWidget*>();
    EXPECT_TRUE(t);
    return t;
}

// The grid on the set in use.
const std::vector<Act> opengrid{click("racine.xy", "'*.xy' type", "ok"),
                                click("continuer avec le fichier", "continue with the file", "oui", "yes")};

// "mise à jour" ticked, unless the grid kept it ticked from the last time.
const Act tickupdate = ingrid([](QWidget& grid) {
    for (QAbstractButton* b : grid.findChildren<QAbstractButton*>())
        if (b->isVisibleTo(&grid) && b->text().remove(QLatin1Char('&')) == acc::tr("mise à jour", "update") &&
            b->isChecked())
            return;
    acc::clickButton(&grid, acc::tr("mise à jour", "update"));
});

// A cell chosen with the mouse (row 0 holds the headings), then Return when asked.
Act cell(int row, int col, bool enter) {
    return ingrid([row, col, enter](QWidget& grid) {
        QTableWidget* t = gridtable(grid);
        if (!t) return;
        acc::clickAt(t->viewport(), t->visualItemRect(t->item(row, col)).center());
        if (enter) acc::key(Qt::Key_Return);
    });
}

Act gridbutton(const char* fr, const char* en) {
    return ingrid([fr, en](QWidget& grid) { acc::clickButton(&grid, acc::tr(fr, en)); });
}

// A value typed into the grid's entry box, then "validation".
Act gridentry(const char* fr, const char* en) {
    return ingrid([fr, en](QWidget& grid) {
        auto* box = grid.findChild<QLineEdit*>(QStringLiteral("Text5"));
        ASSERT_TRUE(box);
        acc::clickAt(box, box->rect().center());
        QTest::keyClicks(box, acc::tr(fr, en));
        acc::clickButton(&grid, QStringLiteral("validation"));
    });
}

const Act closegrid = gridbutton("fermer", "close");

// The records of a curve numbered again from 1 after record `from` (0-based).
void renumber(acc::XyFile& f) {
    for (size_t c = 0, k = 0; c < f.curves.size(); ++c)
        for (int32_t j = 1; j <= f.curve(c).points; ++j, ++k) {
            acc::PointRec p = f.point(k);
            p.curve = int16_t(c + 1);
            p.number = j;
            f.setpoint(k, p);
        }
}

// A point record the command adds at k (0-based), its other fields taken
// from the file.
void addedpoint(acc::XyFile& want, const acc::XyFile& got, size_t k, int16_t curve, int32_t number, double x,
                double y) {
    ASSERT_GT(got.points.size(), k);
    want.points.insert(want.points.begin() + long(k), got.points[k]);
    acc::PointRec p = want.point(k);
    p.x = x;
    p.y = y;
    p.curve = curve;
    p.number = number;
    want.setpoint(k, p);
}

void setcount(acc::XyFile& f, size_t c, int32_t points) {
    acc::CurveRec r = f.curve(c);
    r.points = points;
    f.setcurve(c, r);
}

// The editor's first pages, on the set in use.
const std::vector<Act> editorstart{
    click("Les modifications que vous allez faire", "A confirmation will be requested", "ok"),
    typed("Ceci est un programme d'édition", "This is an edition module", ""),
    click("Les fichiers de ce module", "Files read by this module", "ok"),
    click("continuer avec le fichier", "continue with the file", "oui", "yes")};

// The data addition's first pages, on the set in use kept without a copy.
const std::vector<Act> addstart =
    std::vector<Act>{typed("programme d'ajout de données", "This program enables to enter data", "")} +
    keepset;

const std::vector<Row>& rows() {
    static const std::vector<Row>
        table{
            {"intracurve",
             "Outils|Retraitement|Intra-courbe",
             "Tools|Processing|Intra-curve",
             intracurve,
             {escape("commande de menu 'retraitement->intra-courbe'",
                     "applies the command 'retreat->intra-curve'")},
             [](acc::XyFile& f) { addtoy(f, 2.5); }},
            // The operand a function of x: each y gains sin(x), in single precision.
            {"intracurvesin",
             "Outils|Retraitement|Intra-courbe",
             "Tools|Processing|Intra-curve",
             intracurvesin,
             {},
             [](acc::XyFile& f) {
                 for (size_t k = 0; k < f.points.size(); ++k) {
                     acc::PointRec p = f.point(k);
                     p.y += double(float(std::sin(p.x)));
                     f.setpoint(k, p);
                 }
             }},
            // A third curve, the sum of the first two, point by point.
            {"intercurve",
             "Outils|Retraitement|Inter-courbe",
             "Tools|Processing|Inter-curve",
             std::vector<Act>{click("à partir de deux ensembles", "from 2 existing sets", "ok")} + keepset +
                 std::vector<Act>{click("en mode monétaire", "in currency mode", "non", "no"),
                                  typed("créer une nouvelle courbe (1)", "create a new curve (1)", "1"),
                                  typed("seront les opérandes", "used as operands", "1-2"),
                                  typed("entrez 1 pour +", "enter 1 for +", "1"),
                                  click("sélectionné l'opérateur", "selected the operator", "oui", "yes"),
                                  typed("d'autres transformation", "other transformations", "0"),
                                  typed("titre du graphique", "graph title", ""),
                                  click("retraitement terminée", "Processing of ordinates completed", "ok")},
             {click("à partir de deux ensembles", "from 2 existing sets", "ok"), keepset[0],
              click("continuer avec le fichier", "continue with the file", "non", "no"),
              escape("filedialog", nullptr),
              click("voulez-vous abandonner", "do you want to abort", "oui", "yes")},
             [](acc::XyFile& f) { put16(f.param, 5, 3); },
             {},
             {},
             true,
             [](acc::XyFile& want, const acc::XyFile& got) {
                 ASSERT_EQ(got.curves.size(), 3u);
                 ASSERT_EQ(got.points.size(), 36u);
                 want.curves.push_back(got.curves[2]);
                 acc::CurveRec c3 = got.curve(2);
                 c3.points = 12;
                 want.setcurve(2, c3);
                 for (size_t i = 0; i < 12; ++i) {
                     want.points.push_back(got.points[24 + i]);
                     acc::PointRec p = want.point(24 + i);
                     p.x = want.point(i).x;
                     p.y = want.point(i).y + want.point(12 + i).y;
                     p.curve = 3;
                     p.number = int32_t(i + 1);
                     want.setpoint(24 + i, p);
                 }
             }},
            {"swapxy",
             "Outils|Inversion-xy",
             "Tools|Invert-xy",
             std::vector<Act>{click("interverser les ordonnées", "interchanges abscissae", "ok")} + keepset +
                 std::vector<Act>{click("retraitement terminée", "Processing of ordinates completed", "ok")},
             // The set in use not kept, the file dialog closed with Escape, the abandon confirmed.
             {click("interverser les ordonnées", "interchanges abscissae", "ok"), keepset[0],
              click("continuer avec le fichier", "continue with the file", "non", "no"),
              escape("filedialog", nullptr),
              click("voulez-vous abandonner", "do you want to abort", "oui", "yes")},
             [](acc::XyFile& f) {
                 for (size_t k = 0; k < f.points.size(); ++k) {
                     acc::PointRec p = f.point(k);
                     std::swap(p.x, p.y);
                     f.setpoint(k, p);
                 }
             }},
            // Three records from the eleventh: the last two of the first curve and
            // the first of the second, whose points are numbered again from 1.
            {"delete", "Mise à jour|Supprimer", "Update|Delete",
             keepset +
                 std::vector<Act>{typed("une courbe (2) ou des données (1)", "a curve (2) or data (1)", "1"),
                                  typed("combien de fiches successives", "How many consecutive records", "3"),
                                  typed("à partir de quelle fiche", "from which record", "11"),
                                  typed("confirmez-vous la suppression", "do you confirm deletion", "o", "y"),
                                  typed("le nouveau fichier comprend", "the new file contains", "")},
             keepset +
                 std::vector<Act>{
                     typed("une courbe (2) ou des données (1)", "a curve (2) or data (1)", "1"),
                     typed("combien de fiches successives", "How many consecutive records", "3"),
                     typed("à partir de quelle fiche", "from which record", "11"),
                     typed("confirmez-vous la suppression", "do you confirm deletion", "n"),
                     typed("refaire un autre choix de paramêtres", "another choice of parameters", "n"),
                     typed("lancer le module de détection", "launch the anomalies detection", "")},
             [](acc::XyFile& f) {
                 f.points.erase(f.points.begin() + 10, f.points.begin() + 13);
                 acc::CurveRec c1 = f.curve(0), c2 = f.curve(1);
                 c1.points -= 2;
                 c2.points -= 1;
                 f.setcurve(0, c1);
                 f.setcurve(1, c2);
                 for (size_t k = 10; k < f.points.size(); ++k) {
                     acc::PointRec p = f.point(k);
                     p.number = int32_t(k - 9);
                     f.setpoint(k, p);
                 }
             }},
            // Test 3 finds the point number 7 of the third record; repair 2 numbers
            // every record by its place.
            {"checker3renumber", "Mise à jour|Détecter", "Update|Detection",
             checkerto3 + std::vector<Act>{typed(repairq, repairqen, "2")} + checkerfrom4,
             checkerto3 +
                 std::vector<Act>{typed(repairq, repairqen, "annul"),
                                  click("Saut à une étape suivante", "Leap to the next step", "ok")} +
                 checkerfrom4,
             [](acc::XyFile& f) {
                 acc::PointRec p = f.point(2);
                 p.number = 3;
                 f.setpoint(2, p);
             },
             seventh,
             // Test 3's mark stays in the file, as the checker leaves it.
             [](acc::XyFile& f) {
                 acc::PointRec p = f.point(2);
                 p.indicator = " p ";
                 f.setpoint(2, p);
             }},
            {"checker3renumberbackup",
             "Mise à jour|Détecter",
             "Update|Detection",
             std::vector<Act>{
                 click("module de détection", "detection module", "ok"),
                 click("Sélection fichier", "File selection", "oui", "yes"),
                 click("sauvegarde de vos anciens fichiers", "previous files will be saved", "oui", "yes"),
                 click("lignes de données fichier 2 et fichier 3", "records in file 2 and file 3", "ok"),
                 click("lignes de coordonnées fichier 1 et fichiers 2 et 3",
                       "records in file 1 and files 2 and 3", "ok"),
                 click("Ecarts détectés par courbe", "Detected gaps by curves", "ok"),
                 typed(repairq, repairqen, "2")} +
                 checkerfrom4,
             {},
             [](acc::XyFile& f) {
                 acc::PointRec p = f.point(2);
                 p.number = 3;
                 f.setpoint(2, p);
             },
             seventh},
            // Test 6's first name blanked, the rest of its record kept.
            {"checker6blank",
             "Mise à jour|Détecter",
             "Update|Detection",
             checker6,
             {},
             [](acc::XyFile& f) { f.comments[0].replace(71, 10, QByteArray(10, ' ')); },
             [](acc::XyFile& f) {
                 put16(f.param, 93, 2);
                 f.param[95] = 'X';
                 f.comments[0].replace(71, 10, "janvier   ");
                 f.comments[1].replace(71, 10, "fevrier   ");
             }},
            // Test 8's first line marked "#": the regrouping leaves it out.
            {"checker8mark",
             "Mise à jour|Détecter",
             "Update|Detection",
             checker8,
             {},
             [](acc::XyFile& f) { f.tunings.erase(f.tunings.begin()); },
             [](acc::XyFile& f) {
                 f.tunings = {tuning(1024), tuning(1280)};
             }},
            // Test 7's lines blanked: the record with its flags and category name
            // blank, as test 6 did not run.
            {
                "checker7blank",
                "Mise à jour|Détecter",
                "Update|Detection",
                checker7,
                {},
                [](acc::XyFile& f) {
                    for (size_t i : {0, 1}) f.comments[i] = QByteArray(f.commentlen(), ' ');
                }},
            // Test 4: the abscissa of the sixth record below the fifth's; the
            // record out of order gets the x-axis mark.
            {"checker4mark",
             "Mise à jour|Détecter",
             "Update|Detection",
             checkerto3 + checkerfrom4,
             {},
             [](acc::XyFile& f) {
                 acc::PointRec p = f.point(5);
                 p.indicator = "  a";
                 f.setpoint(5, p);
             },
             [](acc::XyFile& f) {
                 acc::PointRec p = f.point(5);
                 p.x = 4.5;
                 f.setpoint(5, p);
             }},
            // The same with the set chosen in the checker's own dialog.
            {"checker3renumberchosen",
             "Mise à jour|Détecter",
             "Update|Detection",
             std::vector<Act>{
                 click("module de détection", "detection module", "ok"), choose("ventes.xy"),
                 click("sauvegarde de vos anciens fichiers", "previous files will be saved", "non", "no"),
                 click("lignes de données fichier 2 et fichier 3", "records in file 2 and file 3", "ok"),
                 click("lignes de coordonnées fichier 1 et fichiers 2 et 3",
                       "records in file 1 and files 2 and 3", "ok"),
                 click("Ecarts détectés par courbe", "Detected gaps by curves", "ok"),
                 typed(repairq, repairqen, "2")} +
                 checkerfrom4,
             {},
             [](acc::XyFile& f) {
                 acc::PointRec p = f.point(2);
                 p.number = 3;
                 f.setpoint(2, p);
             },
             seventh,
             {},
             false},
            // Repair 1 leaves the record out: the first curve has 11 points.
            {"checker3eliminate",
             "Mise à jour|Détecter",
             "Update|Detection",
             checkerto3 +
                 std::vector<Act>{typed(repairq, repairqen, "1"),
                                  click("élimination anomalies", "elimination anomalies", "non", "no"),
                                  typed("visualiser le fichier avant sa reconstruction",
                                        "visualize file before rebuilding it", "n")} +
                 checkerfrom4,
             {},
             [](acc::XyFile& f) {
                 f.points.erase(f.points.begin() + 2);
                 acc::CurveRec c1 = f.curve(0);
                 c1.points -= 1;
                 f.setcurve(0, c1);
             },
             seventh},
            // The ordinate of the second record set to 22 in the grid, the grid closed.
            {"gridedit", "Grille|Visualiser", "Grid|Visualise",
             opengrid + std::vector<Act>{tickupdate, cell(2, 2, true),
                                         click("Mise à jour de donnée", "Datum update", "ok"),
                                         typed("nouveau contenu", "new content", "22"),
                                         click("Mise à jour fichier", "File update", "oui", "yes"),
                                         closegrid},
             opengrid + std::vector<Act>{tickupdate, cell(2, 2, true),
                                         escape("Mise à jour de donnée", "Datum update"), closegrid},
             [](acc::XyFile& f) {
                 acc::PointRec p = f.point(1);
                 p.y = 22;
                 f.setpoint(1, p);
             }},
            // A 13th point for the last curve typed into the grid's entry box.
            {"gridadd",
             "Grille|Visualiser",
             "Grid|Visualise",
             opengrid + std::vector<Act>{gridbutton("ajouter", "add"),
                                         click("ajouter des fiches en bout", "add records at the end", "ok"),
                                         gridentry("13", "13"), gridentry("55,5", "55.5"),
                                         click("s'agit-il d'une nouvelle courbe", "Is this a new curve",
                                               "non", "no"),
                                         typed("nombre de points restant", "number of remaining points", "0"),
                                         closegrid},
             opengrid + std::vector<Act>{gridbutton("ajouter", "add"),
                                         escape("ajouter des fiches en bout", "add records at the end"),
                                         closegrid},
             [](acc::XyFile& f) { setcount(f, 1, 13); },
             {},
             {},
             true,
             [](acc::XyFile& want, const acc::XyFile& got) { addedpoint(want, got, 24, 2, 13, 13, 55.5); }},
            // The fifth record deleted in the grid: the first curve keeps 11 points.
            {"griddelete", "Grille|Visualiser", "Grid|Visualise",
             opengrid +
                 std::vector<Act>{
                     cell(5, 1, false), gridbutton("supprimer", "delete"),
                     click("avant d'utiliser cette commande", "before to use this command", "oui", "yes"),
                     click("sauvegarde de vos anciens fichiers", "previous files will be saved", "non", "no"),
                     click("passe de", "goes from", "oui", "yes"),
                     typed("le nouveau fichier comprend", "the new file has", ""), closegrid},
             opengrid + std::vector<Act>{cell(5, 1, false), gridbutton("supprimer", "delete"),
                                         click("avant d'utiliser cette commande",
                                               "before to use this command", "non", "no"),
                                         closegrid},
             [](acc::XyFile& f) {
                 f.points.erase(f.points.begin() + 4);
                 setcount(f, 0, 11);
                 renumber(f);
             }},
            // A 13th point at the end of the first curve.
            {"addpoint",
             "Mise à jour|Ajouter",
             "Update|Add",
             addstart +
                 std::vector<Act>{
                     typed("Entrez votre réponse : 1,2 ou 3", "Enter your answer : 1,2 or 3", "1"),
                     typed("entrez le numéro de la courbe", "enter the curve number", "1"),
                     typed("entrez la valeur de l'abscisse", "enter abscissa value", "12,5"),
                     typed("entrez la valeur de l'ordonnée", "enter ordinate value", "99.25"),
                     typed("d'autres points à ajouter concernant la courbe",
                           "other points to add concerning curve", "n"),
                     typed("des données à rajouter à d'autres courbes", "data to add to other curves", "n"),
                     typed("fin du programme de rajout de données", "End of add of data module", ""),
                     click("lancer le module de détection", "launch the anomalies detection", "non", "no")},
             {click("programme d'ajout de données", "This program enables to enter data", "fermer", "close"),
              click("confirmez l'arrêt", "confirm the end", "ok")},
             [](acc::XyFile& f) { setcount(f, 0, 13); },
             {},
             {},
             true,
             [](acc::XyFile& want, const acc::XyFile& got) {
                 addedpoint(want, got, 12, 1, 13, 12.5, 99.25);
             }},
            // A point of the second curve inserted by its abscissa, after the sixth month.
            {"insertpoint",
             "Mise à jour|Ajouter",
             "Update|Add",
             addstart +
                 std::vector<Act>{
                     typed("Entrez votre réponse : 1,2 ou 3", "Enter your answer : 1,2 or 3", "2"),
                     typed("positionnement automatique", "automatic positionning", ""),
                     typed("entrez le numéro de la courbe", "enter the curve number", "2"),
                     typed("entrez la valeur de l'abscisse", "enter abscissa value", "6,5"),
                     typed("entrez la valeur de l'ordonnée", "enter ordinate value", "77.5"),
                     typed("d'autres points à insérer", "other points to add", "n"),
                     typed("Fin de l'insertion de données", "End of the insertion of data", ""),
                     click("lancer le module de détection", "launch the anomalies detection", "non", "no")},
             {},
             [](acc::XyFile& f) { setcount(f, 1, 13); },
             {},
             {},
             true,
             [](acc::XyFile& want, const acc::XyFile& got) {
                 addedpoint(want, got, 18, 2, 7, 6.5, 77.5);
                 renumber(want);
             }},
            // A third curve of two points.
            {"addcurve",
             "Mise à jour|Ajouter",
             "Update|Add",
             addstart +
                 std::vector<Act>{
                     typed("Entrez votre réponse : 1,2 ou 3", "Enter your answer : 1,2 or 3", "3"),
                     typed("combien de courbes voulez-vous rajouter", "how many curves do you want to add",
                           "1"),
                     typed("entrez la valeur de l'abscisse", "enter abscissa value", "1,5"),
                     typed("entrez la valeur de l'ordonnée", "enter ordinate value", "10.25"),
                     typed("entrez la valeur de l'abscisse", "enter abscissa value", "2.5"),
                     typed("entrez la valeur de l'ordonnée", "enter ordinate value", "-3,75"),
                     typed("d'autres points concernant la nouvelle courbe", "other points concerning curve",
                           "n"),
                     typed("nom de la nouvelle courbe", "name of the new curve", "nouvelle"),
                     click("lancer le module de détection", "launch the anomalies detection", "non", "no")},
             {},
             // The flag of dates is kept upper-cased, as the command reads it.
             [](acc::XyFile& f) {
                 put16(f.param, 5, 3);
                 f.param[10] = 'N';
             },
             {},
             {},
             true,
             [](acc::XyFile& want, const acc::XyFile& got) {
                 ASSERT_EQ(got.curves.size(), 3u);
                 want.curves.push_back(got.curves[2]);
                 acc::CurveRec c = want.curve(2);
                 c.points = 2;
                 c.name = QStringLiteral("nouvelle");
                 want.setcurve(2, c);
                 addedpoint(want, got, 24, 3, 1, 1.5, 10.25);
                 addedpoint(want, got, 25, 3, 2, 2.5, -3.75);
             }},
            // The editor of points: the ordinate of the 14th record set to 321,5.
            {"editpoint",
             "Mise à jour|Editer",
             "Update|Edit",
             editorstart +
                 std::vector<Act>{
                     typed("paramêtres (P), Coordonnées (C)", "parameters (P), Coordinates (C)", "c"),
                     typed("Entrez le numéro d'ordre de la valeur à modifier",
                           "Enter the rank of the datum to edit", "14"),
                     typed("voulez-vous modifier la valeur", "Do you want to edit the datum", "n"),
                     typed("voulez-vous modifier la valeur", "Do you want to edit the datum", "o", "y"),
                     typed("entrez la nouvelle valeur", "enter the new value", "321,5", "321.5"),
                     typed("voulez-vous modifier la valeur", "Do you want to edit the datum", "n"),
                     typed("voulez-vous modifier la valeur", "Do you want to edit the datum", "n"),
                     typed("mettre à jour la fiche", "Do you want to update record", ""),
                     typed("d'autres valeurs à modifier", "Is there other values to modify", "n"),
                     typed("modifier des paramêtres", "Do you want to edit parameters", "")},
             {editorstart[0],
              click("Ceci est un programme d'édition", "This is an edition module", "fermer", "close"),
              click("confirmez l'arrêt", "confirm the end", "ok")},
             [](acc::XyFile& f) {
                 acc::PointRec p = f.point(13);
                 p.y = 321.5;
                 f.setpoint(13, p);
             }},
            // The editor of parameters: the graph title (parameter 22) replaced.
            {"editparam",
             "Mise à jour|Editer",
             "Update|Edit",
             editorstart +
                 std::vector<Act>{
                     typed("paramêtres (P), Coordonnées (C)", "parameters (P), Coordinates (C)", "P"),
                     typed("les paramêtres à modifier sont-ils", "Parameters to edit are they", "n"),
                     typed("(1 à 22)", "(1 to 22)", "22"),
                     typed("valeur actuelle du titre", "present value of graph title", "Ventes revues"),
                     typed("mettre à jour le fichier", "update the file", "o", "y"),
                     typed("un autre paramêtre à modifier", "another parameter to edit", ""),
                     typed("d'autres paramêtres à modifier", "other parameters to edit", ""),
                     typed("modifier les commentaires", "edit comments", ""),
                     click("Fin du programme de modification", "End of the edition program", "ok")},
             {},
             [](acc::XyFile& f) {
                 f.param.replace(27, 50, QByteArray("Ventes revues").leftJustified(50, ' '));
             }},
            // The editor of curves: the second curve renamed.
            {"editcurve",
             "Mise à jour|Editer",
             "Update|Edit",
             editorstart +
                 std::vector<Act>{
                     typed("paramêtres (P), Coordonnées (C)", "parameters (P), Coordinates (C)", "P"),
                     typed("les paramêtres à modifier sont-ils", "Parameters to edit are they", "o", "y"),
                     typed("entrez un nombre de 1 à", "enter a number from 1 to", "2"),
                     typed("numéro de la ligne à modifier", "number of the line to edit", "3"),
                     typed("La valeur actuelle de", "The present value of", "magasin ouest"),
                     typed("mettre à jour la fiche", "update record", ""),
                     typed("un autre paramêtre de la courbe", "another parameter of the curve", "n"),
                     typed("d'autres courbes concernées", "other curves to be edited", "n"),
                     typed("d'autres paramêtres à modifier", "other parameters to edit", "n")},
             {},
             [](acc::XyFile& f) {
                 acc::CurveRec c = f.curve(1);
                 c.name = QStringLiteral("magasin ouest");
                 f.setcurve(1, c);
             }},
            // The editor of comments, reached past a parameter not written: the
            // third comment line replaced.
            {"editcomment",
             "Mise à jour|Editer",
             "Update|Edit",
             editorstart +
                 std::vector<Act>{
                     typed("paramêtres (P), Coordonnées (C)", "parameters (P), Coordinates (C)", "P"),
                     typed("les paramêtres à modifier sont-ils", "Parameters to edit are they", "n"),
                     typed("(1 à 22)", "(1 to 22)", "6"),
                     typed("entrez la nouvelle valeur", "enter the new value", "3"),
                     typed("mettre à jour le fichier", "update the file", "n"),
                     typed("un autre paramêtre à modifier", "another parameter to edit", ""),
                     typed("d'autres paramêtres à modifier", "other parameters to edit", ""),
                     typed("modifier les commentaires", "edit comments", "o", "y"),
                     click("Cliquez sur ok ou appuyer sur enter", "Click on ok or press on enter", "ok"),
                     click("modifier globalement une plage", "edit uniformly a lines area", "non", "no"),
                     typed("numéro de la ligne à modifier", "number of the line to edit", "3"),
                     click("visible que dans la marge droite", "can be visible only in right", "oui", "yes"),
                     typed("entrez-votre nouveau texte", "Enter your new text", "Ligne trois"),
                     typed("d'autres lignes à modifier", "other lines to edit", "n"),
                     typed("Fin du programme de modification", "End of the edition program", "")},
             {},
             [](acc::XyFile& f) { f.setcomment(2, QStringLiteral("Ligne trois")); }},
        };
    return table;
}

struct Case {
    const Row* row;
    bool givenup;
};

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const Row& r : rows()) {
        out.push_back({&r, false});
        if (!r.givenup.empty()) out.push_back({&r, true});
    }
    return out;
}

// Named in messages as in the tests' names.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.row->name << (c.givenup ? " given up" : " done");
}

std::string caseName(const ::testing::TestParamInfo<Case>& i) {
    return std::string(i.param.row->name) + (i.param.givenup ? "_givenup" : "_done");
}

class KeptAfterQuit : public ::testing::TestWithParam<Case> {};

void registercomponent() {
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/pivrelaa-register"), {});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// The first start with a set given on the command line: the launcher's
// right-hand picture leads to the main menu, then the first-use notice.
void start(acc::Script& s) {
    s.on(QStringLiteral("TForm12"), [](QWidget& w) {
        if (QWidget* m = w.findChild<QWidget*>(QStringLiteral("Image2"))) acc::clickAt(m, m->rect().center());
    });
    acc::pastNotice(s);
}

} // namespace

TEST_P(KeptAfterQuit, TheFileHoldsTheChangeAndNothingElseIsLeft) {
    const Case& c = GetParam();
    const Row& r = *c.row;
    registercomponent();
    const QString set = copyset(QStringLiteral("ventes.xy"), r.damage);
    acc::XyFile want = acc::readxy(set);
    ASSERT_TRUE(want.ok()) << want.error.toStdString();
    if (!c.givenup) r.change(want);
    const auto completed = [&r, &c](acc::XyFile w, const QString& path) {
        if (r.complete && !c.givenup) r.complete(w, acc::readxy(path));
        return w;
    };
    if (c.givenup && r.givenupchange) r.givenupchange(want);
    acc::Script s;
    if (r.atstart)
        start(s);
    else
        acc::pastNotice(s);
    perform(s, menu(r.menufr, r.menuen));
    for (const Act& a : c.givenup ? r.givenup : r.done) perform(s, a);
    acc::quit(s);
    const acc::Outcome o = acc::run(r.atstart ? QStringList{set} : QStringList{}, s);
    acc::expectClean(o);
    acc::expectKeptAfterQuit(set, completed(want, set));
}

INSTANTIATE_TEST_SUITE_P(Command, KeptAfterQuit, ::testing::ValuesIn(cases()), caseName);

namespace {

// The checker's renumbering row on its damaged copy of the set, and what the
// file must hold once the repair is saved.
struct CheckerRoad {
    const Row* row = nullptr;
    QString set;
    acc::XyFile want;
};

CheckerRoad checkerroad() {
    CheckerRoad road;
    for (const Row& r : rows())
        if (QLatin1String(r.name) == QLatin1String("checker3renumber")) road.row = &r;
    if (!road.row) return road;
    registercomponent();
    road.set = copyset(QStringLiteral("ventes.xy"), road.row->damage);
    road.want = acc::readxy(road.set);
    if (road.want.ok()) road.row->change(road.want);
    return road;
}

} // namespace

// The checker's backup question answered from the keyboard: Tab leaves
// "oui" for the next button, "annuler", and Return gives that answer, so no
// safety copy is made; the checker goes on and its repair is in the file.
TEST(KeptAfterQuitKeys, TabThenReturnAtTheBackupQuestionMakesNoCopy) {
    const auto [row, set, want] = checkerroad();
    ASSERT_TRUE(row);
    ASSERT_TRUE(want.ok()) << want.error.toStdString();
    std::vector<Act> acts = row->done;
    const QString backup = QStringLiteral("sauvegarde de vos anciens fichiers");
    auto at = std::find_if(acts.begin(), acts.end(),
                           [&](const Act& a) { return QString::fromUtf8(a.fr) == backup; });
    ASSERT_NE(at, acts.end());
    at->kind = Act::Do;
    at->fn = [](QWidget& w) {
        w.activateWindow();
        QWidget* f = acc::focus() ? acc::focus() : &w;
        QTest::keyClick(f, Qt::Key_Tab);
        QTest::keyClick(acc::focus() ? acc::focus() : &w, Qt::Key_Return);
    };
    acc::Script s;
    start(s);
    perform(s, menu(row->menufr, row->menuen));
    for (const Act& a : acts) perform(s, a);
    acc::quit(s);
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);
    EXPECT_EQ(QDir(setsFolder()).entryList({QStringLiteral("&#*")}, QDir::Files), QStringList())
        << "a safety copy was made";
    acc::expectKeptAfterQuit(set, want);
}

// The set given at start through a symbolic link in another folder: the
// repair reaches the file the link names, and the link stays a link.
TEST(KeptThroughALink, TheCheckersRenumberingReachesTheFileTheLinkNames) {
    const auto [row, set, want] = checkerroad();
    ASSERT_TRUE(row);
    ASSERT_TRUE(want.ok()) << want.error.toStdString();
    const QString linkdir = setsFolder() + QStringLiteral("/par lien é");
    QDir(linkdir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(linkdir));
    const QString link = linkdir + QStringLiteral("/ventes.xy");
    ASSERT_TRUE(QFile::link(set, link));
    acc::Script s;
    start(s);
    perform(s, menu(row->menufr, row->menuen));
    for (const Act& a : row->done) perform(s, a);
    acc::quit(s);
    const acc::Outcome o = acc::run({link}, s);
    acc::expectClean(o);
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link was replaced by a file";
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(set).absoluteFilePath());
    EXPECT_EQ(acc::leftof(link), QStringList()) << "left beside the link";
    acc::expectKeptAfterQuit(set, want);
    QDir(linkdir).removeRecursively();
}

// One-curve arithmetic, then a merge of the set in use with another into a
// new set, then Quit: the set keeps the transformed points (the merge let it
// go only once saved), and so does the merged set.
TEST(KeptAfterQuitMerge, OneCurveArithmeticThenMergeKeepsTheResultInTheSet) {
    registercomponent();
    const QString set = copyset(QStringLiteral("ventes.xy"));
    copyset(QStringLiteral("pesees.xy"));
    acc::XyFile want = acc::readxy(set);
    ASSERT_TRUE(want.ok());
    addtoy(want, 2.5);
    acc::Script s;
    start(s);
    perform(s, menu("Outils|Retraitement|Intra-courbe", "Tools|Processing|Intra-curve"));
    for (const Act& a : intracurve) perform(s, a);
    perform(s, menu("Fichier|Fusionner", "File|Merge"));
    for (const Act& a :
         {click("Ce module vous permet de placer", "This module is of use to plot", "ok"),
          click("racine.xy", "'*.xy' type", "ok"),
          click("continuer avec le fichier", "continue with the file", "oui", "yes"),
          click("fichier à fusionner", "th file to merge", "ok"), choose("pesees.xy"),
          typed("d'autres fichiers à fusionner", "Is there other files to merge", ""),
          typed("pas d'autre fichier", "No other file", "oui", "yes"),
          click("entrez le nom du fichier résultant", "enter the name of the resulting file", "ok"),
          choose("fusionvp.xy"), click("échelle Y", "scale Y", "OK"), click("échelle X", "scale X", "OK"),
          click("nombre de colonnes du graphique", "number of columns of the graph", "OK"),
          click("nombre de lignes du graphique", "number of lines of the graph", "OK"),
          click("titre du graphique", "graph title", "OK")})
        perform(s, a);
    acc::quit(s);
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);
    acc::expectKeptAfterQuit(set, want);
    const acc::XyFile merged = acc::readxy(setsFolder() + QStringLiteral("/fusionvp.xy"));
    ASSERT_TRUE(merged.ok()) << merged.error.toStdString();
    ASSERT_GE(merged.points.size(), want.points.size());
    for (size_t k = 0; k < want.points.size(); ++k)
        EXPECT_FLOAT_EQ(float(merged.point(k).y), float(want.point(k).y)) << "merged point " << k + 1;
}

// The same, the set in use not kept as a source but chosen again in the
// dialog: the merge saves it before letting it go, so both the set and the
// merged set hold the transformed points.
TEST(KeptAfterQuitMerge, OneCurveArithmeticThenMergeOfTheSetChosenAgain) {
    registercomponent();
    const QString set = copyset(QStringLiteral("ventes.xy"));
    copyset(QStringLiteral("pesees.xy"));
    acc::XyFile want = acc::readxy(set);
    ASSERT_TRUE(want.ok());
    addtoy(want, 2.5);
    acc::Script s;
    start(s);
    perform(s, menu("Outils|Retraitement|Intra-courbe", "Tools|Processing|Intra-curve"));
    for (const Act& a : intracurve) perform(s, a);
    perform(s, menu("Fichier|Fusionner", "File|Merge"));
    for (const Act& a :
         {click("Ce module vous permet de placer", "This module is of use to plot", "ok"),
          click("racine.xy", "'*.xy' type", "ok"),
          click("continuer avec le fichier", "continue with the file", "non", "no"), choose("ventes.xy"),
          click("fichier à fusionner", "th file to merge", "ok"), choose("pesees.xy"),
          typed("d'autres fichiers à fusionner", "Is there other files to merge", ""),
          typed("pas d'autre fichier", "No other file", "oui", "yes"),
          click("entrez le nom du fichier résultant", "enter the name of the resulting file", "ok"),
          choose("fusionvp.xy"), click("échelle Y", "scale Y", "OK"), click("échelle X", "scale X", "OK"),
          click("nombre de colonnes du graphique", "number of columns of the graph", "OK"),
          click("nombre de lignes du graphique", "number of lines of the graph", "OK"),
          click("titre du graphique", "graph title", "OK")})
        perform(s, a);
    acc::quit(s);
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);
    acc::expectKeptAfterQuit(set, want);
    const acc::XyFile merged = acc::readxy(setsFolder() + QStringLiteral("/fusionvp.xy"));
    ASSERT_TRUE(merged.ok()) << merged.error.toStdString();
    ASSERT_GE(merged.points.size(), want.points.size());
    for (size_t k = 0; k < want.points.size(); ++k)
        EXPECT_FLOAT_EQ(float(merged.point(k).y), float(want.point(k).y)) << "merged point " << k + 1;
}

namespace {

// A quote of IBM asked from the market-data stand-in, through to the
// question whether it goes into a set.
const std::vector<Act> quoteasked{
    click("service web xrealtime", "web service xrealtime", "ok"),
    typed("réutiliser un fichier de paramêtres", "retrieve a parameter file", "n"),
    typed("nom d'utilisateur", "your user name", acc::marketuser),
    typed("votre mot de passe", "your password", acc::marketpassword),
    typed("symbole de la valeur boursière", "the stock's symbol", "IBM"),
    click("d'autres cotations", "other quotations", "non", "no"),
    click("utilisateur ou symbole de valeur", "user or stock symbole", "non", "no")};

const char* quotefr = "Mise à jour|Services web|Cotation Real Time";
const char* quoteen = "Update|Web Services|Real Time Quotation";

} // namespace

// A quote from the market-data stand-in added to the set in use as a new
// curve.
TEST(KeptAfterQuitMarket, AQuoteAddedAsANewCurveIsInTheSet) {
    registercomponent();
    ASSERT_TRUE(acc::startmarketpeer());
    const QString set = copyset(QStringLiteral("ventes.xy"));
    acc::XyFile want = acc::readxy(set);
    ASSERT_TRUE(want.ok());
    acc::Script s;
    start(s);
    perform(s, menu(quotefr, quoteen));
    for (const Act& a :
         quoteasked +
             std::vector<Act>{
                 click("mettre à jour un fichier de données", "update a data file", "oui", "yes"),
                 click("racine.xy", "'*.xy' type", "ok"),
                 click("continuer avec le fichier", "continue with the file", "oui", "yes"),
                 typed("courbe existante (1)", "existing curve (1)", "2"),
                 typed("numéros correspondant aux abscisses et ordonnées",
                       "numbers matching the abscissae and ordinates", "-1:11"),
                 click("qu'un seul point", "only one point", "non", "no"),
                 typed("nom de la nouvelle courbe", "name of the new curve", "IBM"),
                 click("lancer le module de détection", "launch the anomalies detection", "non", "no")})
        perform(s, a);
    acc::quit(s);
    const acc::Outcome o = acc::run({set}, s);
    acc::stopmarketpeer();
    acc::expectClean(o);
    // A third curve named as typed: the quote's last price at point 1, and
    // the copy the command makes of a single point.
    put16(want.param, 5, 3);
    want.param[10] = 'N';
    const acc::XyFile got = acc::readxy(set);
    ASSERT_EQ(got.curves.size(), 3u);
    want.curves.push_back(got.curves[2]);
    acc::CurveRec c = want.curve(2);
    c.points = 2;
    c.name = QStringLiteral("IBM");
    want.setcurve(2, c);
    addedpoint(want, got, 24, 3, 1, 1, 30.5);
    addedpoint(want, got, 25, 3, 2, 1, 30.5);
    acc::expectKeptAfterQuit(set, want);
}

// The same quote not put into a set: the set is as it was.
TEST(KeptAfterQuitMarket, AQuoteNotAddedLeavesTheSet) {
    registercomponent();
    ASSERT_TRUE(acc::startmarketpeer());
    const QString set = copyset(QStringLiteral("ventes.xy"));
    const acc::XyFile want = acc::readxy(set);
    ASSERT_TRUE(want.ok());
    acc::Script s;
    start(s);
    perform(s, menu(quotefr, quoteen));
    for (const Act& a : quoteasked + std::vector<Act>{click("mettre à jour un fichier de données",
                                                            "update a data file", "non", "no")})
        perform(s, a);
    acc::quit(s);
    const acc::Outcome o = acc::run({set}, s);
    acc::stopmarketpeer();
    acc::expectClean(o);
    acc::expectKeptAfterQuit(set, want);
}

namespace {

// Merge's windows from its notice to the choice of the other sources.
const std::vector<Act> mergestart{
    click("Ce module vous permet de placer", "This module is of use to plot", "ok"),
    click("racine.xy", "'*.xy' type", "ok")};
// From pesees.xy chosen as the second source to the merged set written.
const std::vector<Act> mergerest{
    click("fichier à fusionner", "th file to merge", "ok"),
    choose("pesees.xy"),
    typed("d'autres fichiers à fusionner", "Is there other files to merge", ""),
    typed("pas d'autre fichier", "No other file", "oui", "yes"),
    click("entrez le nom du fichier résultant", "enter the name of the resulting file", "ok"),
    choose("fusionvp.xy"),
    click("échelle Y", "scale Y", "OK"),
    click("échelle X", "scale X", "OK"),
    click("nombre de colonnes du graphique", "number of columns of the graph", "OK"),
    click("nombre de lignes du graphique", "number of lines of the graph", "OK"),
    click("titre du graphique", "graph title", "OK")};

} // namespace

// The set in use merged with another into a new set: both sources are as
// they were, and the merged set holds the curves of the one, then those of
// the other numbered after them, each point as in its source; a new
// instance opens it with nothing left behind.
TEST(KeptAfterQuitMerge, TheSourcesAreKeptAndTheMergedSetHoldsTheirPoints) {
    registercomponent();
    const QString set = copyset(QStringLiteral("ventes.xy"));
    const QString other = copyset(QStringLiteral("pesees.xy"));
    const QString merged = setsFolder() + QStringLiteral("/fusionvp.xy");
    QFile::remove(merged);
    const acc::XyFile a = acc::readxy(set), b = acc::readxy(other);
    ASSERT_TRUE(a.ok() && b.ok());
    acc::Script s;
    start(s);
    perform(s, menu("Fichier|Fusionner", "File|Merge"));
    for (const Act& act :
         mergestart +
             std::vector<Act>{click("continuer avec le fichier", "continue with the file", "oui", "yes")} +
             mergerest)
        perform(s, act);
    acc::quit(s);
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);
    acc::expectKeptAfterQuit(set, a);
    acc::expectSet(other, b);
    const acc::XyFile m = acc::readxy(merged);
    ASSERT_TRUE(m.ok()) << m.error.toStdString();
    ASSERT_EQ(m.curves.size(), a.curves.size() + b.curves.size());
    for (size_t c = 0; c < m.curves.size(); ++c) {
        const acc::CurveRec src = c < a.curves.size() ? a.curve(c) : b.curve(c - a.curves.size());
        EXPECT_EQ(m.curve(c).points, src.points) << "curve " << c + 1;
        EXPECT_EQ(m.curve(c).name, src.name) << "curve " << c + 1;
    }
    ASSERT_EQ(m.points.size(), a.points.size() + b.points.size());
    for (size_t k = 0; k < m.points.size(); ++k) {
        const acc::PointRec src = k < a.points.size() ? a.point(k) : b.point(k - a.points.size());
        const int shift = k < a.points.size() ? 0 : int(a.curves.size());
        EXPECT_EQ(m.point(k).curve, src.curve + shift) << "record " << k + 1;
        EXPECT_EQ(m.point(k).number, src.number) << "record " << k + 1;
        EXPECT_FLOAT_EQ(float(m.point(k).x), float(src.x)) << "record " << k + 1;
        EXPECT_FLOAT_EQ(float(m.point(k).y), float(src.y)) << "record " << k + 1;
    }
    // The merge starts its comments blank.
    for (size_t i = 0; i < m.comments.size(); ++i) EXPECT_EQ(m.comment(i), QString()) << "comment " << i + 1;
    acc::expectKeptAfterQuit(merged, m);
}

// The merge given up at the choice of the first source: nothing is written.
TEST(KeptAfterQuitMerge, GivenUpAtTheFirstSourceWritesNothing) {
    registercomponent();
    const QString set = copyset(QStringLiteral("ventes.xy"));
    const QString other = copyset(QStringLiteral("pesees.xy"));
    const QString merged = setsFolder() + QStringLiteral("/fusionvp.xy");
    QFile::remove(merged);
    const acc::XyFile a = acc::readxy(set), b = acc::readxy(other);
    acc::Script s;
    start(s);
    perform(s, menu("Fichier|Fusionner", "File|Merge"));
    for (const Act& act :
         mergestart +
             std::vector<Act>{click("continuer avec le fichier", "continue with the file", "non", "no"),
                              escape("filedialog", nullptr),
                              click("un fichier valide", "a valid file", "annuler", "cancel")})
        perform(s, act);
    acc::quit(s);
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);
    acc::expectKeptAfterQuit(set, a);
    acc::expectSet(other, b);
    EXPECT_FALSE(QFileInfo::exists(merged));
}

namespace {

// The spreadsheet side of the link for one case: the server of the link
// tests, with workbooks that Calc made from sheetlink/testdata/points.csv.
struct SheetServer {
    QTemporaryDir run;
    bool up = false;
    SheetServer() {
        QProcess p;
        p.start(QStringLiteral(ZELM_SOURCE_DIR "/sheetlink/fixture.sh"),
                {QStringLiteral("start"), run.path()});
        up = p.waitForFinished(120000) && p.exitCode() == 0;
        for (int i = 0; up && i < 600 && !QFileInfo::exists(book("points.xls")); ++i) QTest::qWait(100);
        up = up && QFileInfo::exists(book("points.xls"));
        qputenv("ZELM_DDE_DIR", run.filePath(QStringLiteral("dde")).toLocal8Bit());
    }
    ~SheetServer() {
        QProcess p;
        p.start(QStringLiteral(ZELM_SOURCE_DIR "/sheetlink/fixture.sh"),
                {QStringLiteral("stop"), run.path()});
        p.waitForFinished(60000);
    }
    QString book(const char* name) const {
        return run.filePath(QStringLiteral("books/")) + QLatin1String(name);
    }
};

} // namespace

namespace {

// Rows 5 to 7 of a workbook linked into the set in use as its last three
// records; given up, the link's question on the first record of the target
// is cancelled.
void linkcase(bool givenup) {
    registercomponent();
    SheetServer server;
    ASSERT_TRUE(server.up);
    const QString set = copyset(QStringLiteral("ventes.xy"));
    acc::XyFile want = acc::readxy(set);
    const QString sheet = server.book("points.xls");
    acc::Script s;
    start(s);
    perform(s, menu("Grille|Liaison DDE", "Grid|DDE link"));
    for (const Act& a : std::vector<Act>{
             click("Les tableaux à double entrée", "Double entries tables", "ok"),
             {"Feuille9", nullptr, Act::Do, "", nullptr,
              [](QWidget& w) {
                  acc::clickButton(&w, acc::tr("dialogue selection fichier", "file selection dialog"));
              }},
             {"filedialog", nullptr, Act::Do, "", nullptr, [sheet](QWidget& w) { acc::chooseIn(w, sheet); }},
             {"Feuille9", nullptr, Act::Do, "", nullptr,
              [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); }},
             click("application serveur", "server application", "oui", "yes"),
             click("Fichier cible", "Target file", "oui", "yes"),
             click("continuer avec le fichier", "continue with the file", "oui", "yes"),
             typed("nombre de courbes", "number of curves", ""),
             typed("nombre de points", "number of points", ""),
             typed("nombre de points", "number of points", ""),
             click("application source", "go to source application", "non", "no"),
             typed("ligne de début de la zone liée", "beginning of the linked area", "5"),
             typed("ligne de fin de la zone liée", "end of the linked area", "7"),
             click("dans le fichier source et dans le fichier cible", "in source file and in target file",
                   "non", "no"),
         })
        perform(s, a);
    if (givenup) {
        perform(s, click("1° ligne de la zone liée dans le fichier cible",
                         "1° line of the linked area in the target file", "Annuler", "Cancel"));
        perform(s, click("réponse incorrecte", "invalid entry", "non", "no"));
        acc::quit(s);
        const acc::Outcome o = acc::run({set}, s);
        acc::expectClean(o);
        acc::expectKeptAfterQuit(set, want);
        return;
    }
    for (const Act& a : std::vector<Act>{
             typed("1° ligne de la zone liée dans le fichier cible",
                   "1° line of the linked area in the target file", "22"),
             typed("nom de la courbe", "name of the curve", ""),
             typed("nom de la courbe", "name of the curve", ""),
             click("procédez à la sauvegarde", "proceed to saving", "ok"),
             click("sauvegarde a-t-elle été faite", "Has saving be made", "oui", "yes"),
         })
        perform(s, a);
    acc::quit(s);
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);
    // Rows 5 to 7 of the sheet (an empty cell is 0) in the last three records,
    // with the curve and point numbers the sheet gives them.
    const struct {
        double x, y;
        int32_t number;
    } rows[] = {{3.5, 13, 1}, {4.5, 14.25, 2}, {0, -3, 3}};
    for (size_t i = 0; i < 3; ++i) {
        acc::PointRec p = want.point(21 + i);
        p.x = rows[i].x;
        p.y = rows[i].y;
        p.curve = 2;
        p.number = rows[i].number;
        want.setpoint(21 + i, p);
    }
    acc::expectKeptAfterQuit(set, want);
}

} // namespace

TEST(KeptAfterQuitLink, RowsOfAWorkbookUpdateTheSetInUse) {
    linkcase(false);
}

TEST(KeptAfterQuitLink, GivenUpAtTheTargetRecordLeavesTheSet) {
    linkcase(true);
}

namespace {

// A text table imported under the name of a set of the folder: the import
// warns that the set exists, and Ignore replaces it with the imported curve
// of the records' (t, level) points; Abort there leaves the set as it was.
struct ImportText {
    QByteArray text;
    std::vector<std::array<double, 2>> points;
};
const ImportText plaintext = {"t,level,name\r\n1,2.5,a\r\n2,-3,b\r\n3,4.25,c\r\n4,1e3,d\r\n",
                              {{1, 2.5}, {2, -3}, {3, 4.25}, {4, 1000}}};

// The import of a text file of the sets' folder through the browser, up to
// the folder of the new set: x the first field, y the second.
std::vector<Act> importselection(const char* file, size_t records) {
    std::vector<Act> acts{click("il vous est conseillé", "You are advised", "ok"),
                          typed("Texte : 11", "Texte : 11", "11"), choose(file),
                          click("commenceront par", "will begin with", "ok")};
    // A file of more records than a page holds is told about first.
    if (records > 32766)
        acts.push_back(click("plus de 32766 enregistrements", "more than 32766 records", "ok"));
    return acts +
           std::vector<Act>{
               click("Feuille4", nullptr, "sélect", "select"),
               typed("entrez le début", "enter the beginning", ""),
               typed("entrez la fin", "enter the end", ""),
               typed("l'axe x ou l'axe y", "'ox' or 'oy' axis", "x"),
               click("Feuille4", nullptr, "suivant", "next"),
               click("level", nullptr, "sélect", "select"),
               typed("l'axe x ou l'axe y", "'ox' or 'oy' axis", "y"),
               click("Feuille4", nullptr, "fin sél.", "end sel."),
               {"répertoire du fichier données xy", "directory of the xy data file", Act::Do, "", nullptr,
                [](QWidget& w) {
                    QLineEdit* box = answerBox(&w);
                    ASSERT_TRUE(box);
                    acc::clickAt(box, box->rect().center());
                    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(box, setsFolder());
                    QTest::keyClick(box, Qt::Key_Return);
                }},
           };
}

// The rest of the import, the x figures answered by `xfigures`; over a set
// of that name, Ignore replaces it.
std::vector<Act> importanswers(const Act& xfigures, bool over = true) {
    std::vector<Act> acts;
    if (over) acts.push_back(click("existe déjà", "already exists", "ignorer", "ignore"));
    return acts +
           std::vector<Act>{click("le traitement suivant", "the following step", "ok"),
                            typed("changement de variable axe x", "shift of variable on axis 'x'", "n"),
                            typed("changement de variable axe y", "shift of variable on axis 'y'", "n"),
                            xfigures,
                            typed("significatifs échelle Y", "significant figures on scale Y", "5"),
                            typed("combien de colonnes", "how many columns", "80"),
                            typed("combien de lignes", "how many lines", "25"),
                            typed("entrez le titre du graphique", "enter the graph title", ""),
                            typed("y-a-t-il une pondération", "Is there a weight", "n"),
                            typed("entrez le nom de la courbe", "enter the name of the curve", "level")};
}

// 40,000 records, more than a page of points holds.
const ImportText& twopages() {
    static const ImportText table = [] {
        ImportText table;
        table.text = "t,level,name\r\n";
        for (int k = 1; k <= 40000; ++k) {
            const double y = ((k * 37) % 1001 - 500) * 0.125;
            table.text += QByteArray::number(k) + ',' + QByteArray::number(y, 'g', 17) + ",r\r\n";
            table.points.push_back({double(k), y});
        }
        return table;
    }();
    return table;
}

// Commands killed midway but not in the rows above: what they leave is
// read from the file itself.
const std::vector<Row>& killrows() {
    static const std::vector<Row> r{
        {"textimport",
         "Fichier|Importer",
         "File|Import",
         importselection("ventes.txt", twopages().points.size()) +
             importanswers(typed("significatifs échelle X", "significant figures on scale X", "5")),
         {},
         [](acc::XyFile&) {},
         {},
         {},
         false,
         {},
         [] {
             QDir().mkpath(setsFolder());
             QFile src(setsFolder() + QStringLiteral("/ventes.txt"));
             EXPECT_TRUE(src.open(QIODevice::WriteOnly));
             src.write(twopages().text);
         }},
    };
    return r;
}

void importcase(bool givenup, const ImportText& table = plaintext) {
    registercomponent();
    const QString set = copyset(QStringLiteral("ventes.xy"));
    const acc::XyFile before = acc::readxy(set);
    {
        QFile src(setsFolder() + QStringLiteral("/ventes.txt"));
        ASSERT_TRUE(src.open(QIODevice::WriteOnly));
        src.write(table.text);
    }
    acc::Script s;
    acc::pastNotice(s);
    perform(s, menu("Fichier|Importer", "File|Import"));
    for (const Act& a : importselection("ventes.txt", table.points.size())) perform(s, a);
    if (givenup) {
        perform(s, click("existe déjà", "already exists", "abandon", "abort"));
        // The browser comes back after the abort; its close button leaves.
        perform(s, click("Feuille4", nullptr, "fermer", "close"));
        acc::quit(s);
        const acc::Outcome o = acc::run({}, s);
        acc::expectClean(o);
        acc::expectKeptAfterQuit(set, before);
        return;
    }
    QString figures; // the x figures question as shown
    QStringList figurefaults;
    for (const Act& a : importanswers({"significatifs échelle X", "significant figures on scale X", Act::Do,
                                       "", nullptr, [&figures, &figurefaults](QWidget& w) {
                                           figures = flat(acc::texts(&w).join(QLatin1Char(' ')));
                                           // "clé prim." keeps its French caption in both languages.
                                           figurefaults = acc::textfaults(&w, {QStringLiteral("clé prim.")});
                                           QLineEdit* box = answerBox(&w);
                                           ASSERT_TRUE(box);
                                           acc::clickAt(box, box->rect().center());
                                           QTest::keyClicks(box, QStringLiteral("5"));
                                           QTest::keyClick(box, Qt::Key_Return);
                                       }}))
        perform(s, a);
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    // One curve of the records, x the first field and y the second; the
    // title names the table.
    const acc::XyFile got = acc::readxy(set);
    ASSERT_TRUE(got.ok()) << got.error.toStdString();
    ASSERT_EQ(got.curves.size(), 1u);
    EXPECT_EQ(got.ncurves(), 1);
    EXPECT_EQ(got.curve(0).name, QStringLiteral("level"));
    const size_t n = table.points.size();
    EXPECT_EQ(got.curve(0).points, int(n));
    ASSERT_EQ(got.points.size(), n);
    for (size_t k = 0; k < n; ++k) {
        EXPECT_EQ(got.point(k).x, table.points[k][0]) << "record " << k + 1;
        EXPECT_EQ(got.point(k).y, table.points[k][1]) << "record " << k + 1;
        EXPECT_EQ(std::signbit(got.point(k).y), std::signbit(table.points[k][1])) << "record " << k + 1;
        EXPECT_EQ(got.point(k).curve, 1) << "record " << k + 1;
        EXPECT_EQ(got.point(k).number, int32_t(k + 1)) << "record " << k + 1;
    }
    EXPECT_EQ(QString::fromLatin1(got.param.mid(27, 50)).trimmed(),
              acc::tr("données issues de : ventes.txt", "data extracted from : ventes.txt"));
    for (size_t i = 0; i < got.comments.size(); ++i)
        EXPECT_EQ(got.comment(i), QString()) << "comment " << i + 1;
    acc::expectKeptAfterQuit(set, got);
    // The question tells the figures the new set has until the user answers.
    EXPECT_TRUE(figures.contains(acc::tr("valeur actuelle= 5", "current value = 5")))
        << figures.toStdString();
    // Its long lines are broken inside the picture; nothing is cut.
    EXPECT_TRUE(figurefaults.isEmpty()) << figurefaults.join(QLatin1Char('\n')).toStdString();
}

} // namespace

TEST(KeptAfterQuitImport, ATableImportedOverAnExistingSetReplacesIt) {
    importcase(false);
}

TEST(KeptAfterQuitImport, AbortedAtTheExistingSetLeavesIt) {
    importcase(true);
}

// The numbers as a user's file writes them: signs, exponents in either
// case, blanks around a number, an empty field (0).
TEST(KeptAfterQuitImport, NumbersWrittenAnyWayComeThroughAsTheyRead) {
    importcase(false, {"t,level,name\r\n+1,+2.5,a\r\n2,-1.5E-2,b\r\n3, 4.25 ,c\r\n4,,d\r\n-5,1e3,e\r\n"
                       "6,.5,f\r\n7,2.5e+1,g\r\n",
                       {{1, 2.5}, {2, -0.015}, {3, 4.25}, {4, 0}, {-5, 1000}, {6, 0.5}, {7, 25}}});
}

// Numbers in the exponent form that programs and spreadsheets export come
// through as the same values written plainly: in a table of numbers alone,
// read in one pass by field, ...
TEST(KeptAfterQuitImport, NumbersInExponentFormComeThroughAsThePlainForm) {
    importcase(false, {"t,level,w\r\n1.000000e+00,1.237500e+01,1E-300\r\n2.000000E+00,-4.5E-03,2\r\n"
                       "3e0,+2.5e+02,3\r\n4.e0,.5e1,4\r\n5,-1.2375E1,5\r\n",
                       {{1, 12.375}, {2, -0.0045}, {3, 250}, {4, 5}, {5, -12.375}}});
}

// ... and separated by ';' with decimal commas, beside a text field of
// accented names in UTF-8, read as characters.
TEST(KeptAfterQuitImport, DecimalCommasInExponentFormComeThroughAsThePlainForm) {
    importcase(false, {"t;level;name\r\n1,000000e+00;1,237500e+01;\xc3\xa9t\xc3\xa9\r\n2;-4,5E-03;b\r\n"
                       "3e0;+2,5e+02;c\r\n4,e0;,5e1;d\r\n",
                       {{1, 12.375}, {2, -0.0045}, {3, 250}, {4, 5}}});
}

// A table of numbers alone, read in one pass and held by field: a short row
// and an empty field give 0, a blank line no record.
TEST(KeptAfterQuitImport, ATableOfNumbersAloneComesThroughAsItReads) {
    importcase(false, {"t,level,w\r\n1,2.5\r\n2,-3,1\r\n\r\n3\r\n4,0.125,9\r\n0,-0.5\r\n-6,,2\r\n",
                       {{1, 2.5}, {2, -3}, {3, 0}, {4, 0.125}, {0, -0.5}, {-6, 0}}});
}

// A table long enough to fill two of the import's pages of points (more
// than 32,766 records) comes through whole, every record in its place.
TEST(KeptAfterQuitImport, ATableOfTwoPagesOfRecordsComesThroughWhole) {
    importcase(false, twopages());
}

// --- the same commands killed midway -----------------------------------------

namespace {

const char* const killedrow = "ZELM_KILLED_ROW"; // the row the killed session runs
const char* const killedset = "ZELM_KILLED_SET"; // on this set

const Row* rownamed(const QString& name) {
    for (const auto* table : {&rows(), &killrows()})
        for (const Row& r : *table)
            if (QLatin1String(r.name) == name) return &r;
    return nullptr;
}

} // namespace

// --- one session of many commands --------------------------------------------

namespace {

// What a person saw on a window before acting on it, and how long a window
// just acted on is left alone unless it shows something new.
struct Seen {
    QStringList texts;
    QPointer<QWidget> acted;
    QString actedShown;
    QElapsedTimer actedAt;
};

// The window showing `shows`, unless it is the one just acted on and shows
// the same as then (the program has not moved on yet).
QWidget* fresh(const QString& shows, Seen& seen) {
    QWidget* w = showing(shows);
    if (!w) return nullptr;
    if (w == seen.acted && acc::texts(w).join('\n') == seen.actedShown && seen.actedAt.elapsed() < 2000)
        return nullptr;
    return w;
}

void acted(QWidget& w, Seen& seen) {
    seen.texts << acc::texts(&w);
    seen.acted = &w;
    seen.actedShown = acc::texts(&w).join('\n');
    seen.actedAt.start();
}

// perform(), the texts of every window acted on kept in seen.
// A step skipped once `skip` is set goes at once, on whatever is on top.
void performSeen(acc::Script& s, const Act& a, const std::shared_ptr<Seen>& seen,
                 const std::shared_ptr<bool>& skip = nullptr) {
    const QString shows = acc::tr(a.fr, a.en ? a.en : a.fr);
    const QString arg = acc::tr(a.arg, a.enarg ? a.enarg : a.arg);
    s.when(
        shows,
        [shows, seen, a, skip]() -> QWidget* {
            if (skip && *skip) return acc::windows().empty() ? nullptr : acc::windows().front();
            if (a.kind == Act::Menu) return acc::mainWindowUp();
            // "a|b": a window showing either.
            for (const QString& one : shows.split(QLatin1Char('|')))
                if (QWidget* w = fresh(one, *seen)) return w;
            return nullptr;
        },
        [a, arg, seen, skip](QWidget& w) {
            if (skip && *skip) return;
            acted(w, *seen);
            if (a.kind == Act::Type) {
                QLineEdit* box = answerBox(&w);
                ASSERT_TRUE(box) << "no answer box; the screen:\n" << acc::describeScreen().toStdString();
                acc::clickAt(box, box->rect().center());
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(box, arg);
                QTest::keyClick(box, Qt::Key_Return);
            } else if (a.kind == Act::Click) {
                acc::clickButton(&w, arg);
            } else if (a.kind == Act::Escape) {
                QTest::keyClick(acc::focus() ? acc::focus() : &w, Qt::Key_Escape);
            } else if (a.kind == Act::Choose) {
                acc::chooseIn(w, QDir::isAbsolutePath(arg) ? arg : setsFolder() + QLatin1Char('/') + arg);
            } else if (a.kind == Act::Menu) {
                acc::clickMenu(&w, arg.split(QLatin1Char('|')));
            } else {
                a.fn(w);
            }
        });
}

using acc::expectFigures;

bool sawText(const QStringList& seen, const QString& what) {
    for (const QString& t : seen)
        if (flat(t).contains(what, Qt::CaseInsensitive)) return true;
    return false;
}

// The set's curves as the graph shows them: weight times y.
std::vector<acc::Series> seriesof(const acc::XyFile& f) {
    std::vector<acc::Series> out(f.curves.size());
    for (size_t c = 0, k = 0; c < f.curves.size(); ++c) {
        out[c].weight = f.curve(c).weight == 0 ? 1 : f.curve(c).weight;
        for (int32_t j = 0; j < f.curve(c).points; ++j, ++k) {
            out[c].x.push_back(f.point(k).x);
            out[c].y.push_back(f.point(k).y);
        }
    }
    return out;
}

// Every point inked where the graph's labels place it.
// A lone mark of a scatter may be a ring, blank in its middle.
void expectPointsInked(const acc::Reading& r, const std::vector<acc::Series>& data, const QString& what,
                       int radius = 2) {
    ASSERT_TRUE(r.why.isEmpty()) << what.toStdString() << ": " << r.why.toStdString();
    for (size_t c = 0; c < data.size(); ++c)
        for (size_t k = 0; k < data[c].x.size(); ++k) {
            const QPointF p = r.pixel(data[c].x[k], data[c].weight * data[c].y[k]);
            EXPECT_TRUE(acc::inkedNear(r.image, p, radius))
                << what.toStdString() << ": curve " << c + 1 << " point " << k + 1 << " at " << p.x() << ","
                << p.y();
        }
}

QWidget* graphShown() {
    QWidget* w = acc::findWindow(QStringLiteral("Curvano : graphique"));
    return w && w->isActiveWindow() ? w : nullptr;
}

// The session: its script, the set in use as the test keeps it (every
// command's change applied in turn), the texts drawn on the pictures, and
// the checks that wait for the program to end.
struct SessionRun {
    acc::Script s;
    QString set;
    acc::XyFile want;
    acc::TextLog log;
    std::vector<std::function<void()>> afterquit;
    acc::XyFile first; // the set as the first graph showed it
    int plots = 0;     // graphs drawn so far
    QString pdfs;      // where the prints go
};

using StepFn = std::function<void(SessionRun&)>;

// Whatever comes on the way from the plot command to the graph: the
// console's questions taken as offered, the boxes answered, the options
// window's choices made by `options` then OK, the print dialog printing
// into pdf.
void tograph(SessionRun& ss, const std::function<void(QWidget&)>& options, const QString& pdf = QString()) {
    auto done = std::make_shared<bool>(false);
    for (int i = 0; i < 30; ++i)
        ss.s.within(std::chrono::milliseconds(20000))
            .when(
                QStringLiteral("a window on the way to the graph"),
                [done]() -> QWidget* {
                    if (*done) return graphShown() ? graphShown() : nullptr;
                    if (QWidget* g = graphShown()) return g;
                    if (QWidget* p = acc::printDialog()) return p;
                    if (QWidget* o = acc::findWindow(QStringLiteral("Feuille7"))) return o;
                    if (QWidget* o = acc::findWindow(QStringLiteral("TForm5"))) return o;
                    QWidget* m = QApplication::activeModalWidget();
                    return m && m->isVisible() ? m : nullptr;
                },
                [&ss, done, options, pdf](QWidget& w) {
                    if (&w == graphShown()) {
                        *done = true;
                        return;
                    }
                    const QString t = flat(acc::texts(&w).join(QLatin1Char(' ')));
                    if (w.inherits("QPrintDialog")) {
                        acc::printToFile(w, pdf);
                    } else if (w.objectName() == QLatin1String("Feuille7")) {
                        // The window keeps the last plot's choices: lines, unless
                        // the step chooses.
                        acc::clickButton(&w, acc::tr("lignes", "lines"));
                        if (options) options(w);
                        ss.log.clear();
                        acc::clickButton(&w, QStringLiteral("OK"));
                    } else if (w.objectName() == QLatin1String("Feuille3")) {
                        // What it offers, but a confirmation asks for yes.
                        // (the question's last two lines, answers found invalid aside).
                        QStringList lines;
                        if (auto* t = w.findChild<QWidget*>(QStringLiteral("RichText1p")))
                            for (const QString& l :
                                 t->property("plainText").toString().split(QLatin1Char('\n')))
                                if (!l.trimmed().isEmpty() && !l.contains(acc::tr("non valide", "invalid")))
                                    lines << l;
                        const QString last = lines.mid(std::max<qsizetype>(0, lines.size() - 2)).join(' ');
                        acc::replyIn(w, last.contains(acc::tr("confirmez", "confirm"), Qt::CaseInsensitive)
                                            ? acc::tr("o", "y")
                                            : QString());
                    } else if (t.contains(acc::tr("polaire", "polar"), Qt::CaseInsensitive) ||
                               t.contains(acc::tr("imprimante couleur", "color printer"),
                                          Qt::CaseInsensitive)) {
                        acc::clickButton(&w, acc::tr("non", "no"));
                    } else if (t.contains(acc::tr("corrective", "corrective step"))) {
                        acc::clickButton(&w, acc::tr("oui", "yes"));
                    } else {
                        acc::clickButton(&w, QStringLiteral("ok"));
                    }
                });
}

// The graph on the screen: the title and curve names of the set as it was
// plotted, and every point where its labels place it; then a click ends it.
void readtheGraph(SessionRun& ss, const QString& what, const std::shared_ptr<acc::XyFile>& plotted,
                  int radius = 2) {
    ss.s.within(std::chrono::milliseconds(30000))
        .when(what, graphShown, [](QWidget&) {})
        .pause(std::chrono::milliseconds(400))
        .then([&ss, what, plotted, radius] {
            QWidget* w = graphShown();
            ASSERT_TRUE(w) << what.toStdString();
            const QString shown = acc::texts(w).join(QLatin1Char('\n'));
            acc::picture(w).save(acc::testout(QStringLiteral("session")) + QLatin1Char('/') + what +
                                 QLatin1Char('-') + acc::tr("fr", "en") + QStringLiteral(".png"));
            const QString title = QString::fromLatin1(plotted->param.mid(27, 50)).trimmed();
            EXPECT_TRUE(shown.contains(title)) << what.toStdString() << ": no title " << title.toStdString();
            for (size_t c = 0; c < plotted->curves.size(); ++c)
                EXPECT_TRUE(shown.contains(plotted->curve(c).name))
                    << what.toStdString() << ": no curve " << plotted->curve(c).name.toStdString();
            expectPointsInked(acc::readgraph(w, ss.log.texts(), seriesof(*plotted)), seriesof(*plotted), what,
                              radius);
            // The pointer over the plot writes the read-out on the screen, on
            // every graph of the session, not only the first.
            QWidget* pic = w->findChild<QWidget*>(QStringLiteral("Image1"));
            const QImage before = acc::picture(w);
            QTest::mouseMove(pic, QPoint(300, 300));
            QTest::qWait(50);
            QTest::mouseMove(pic, QPoint(350, 250));
            int changed = 0;
            for (int waited = 0; changed <= 100 && waited < 1500; waited += 50) {
                QTest::qWait(50);
                const QImage now = acc::picture(w);
                changed = 0;
                for (int y = 0; y < std::min(now.height(), before.height()); ++y)
                    for (int x = 0; x < std::min(now.width(), before.width()); ++x)
                        changed += now.pixel(x, y) != before.pixel(x, y);
            }
            EXPECT_GT(changed, 100) << what.toStdString() << ": no read-out on the screen";
            acc::clickAt(w->findChild<QWidget*>(QStringLiteral("Image1")), {30, 30});
        });
}

// Back at the main window: the end of the program's turn confirmed.
void tomain(SessionRun& ss) {
    for (int i = 0; i < 3; ++i)
        ss.s.when(
            QStringLiteral("the main window, or the end confirmed"),
            []() -> QWidget* {
                if (QWidget* w = acc::findWindow(acc::tr("confirmez l'arrêt", "confirm the end"))) return w;
                return acc::mainWindowUp();
            },
            [](QWidget& w) {
                if (w.objectName() != QLatin1String("Feuille2")) acc::clickButton(&w, QStringLiteral("ok"));
            });
}

// Fichier > Curvano on the set in use, up to the data-file question: the
// introduction page, shown at the first plot of a session, clicked through.
void plotcommand(SessionRun& ss, const std::shared_ptr<Seen>& seen) {
    performSeen(ss.s, menu("Fichier|Curvano", "File|Plot"), seen);
    ss.s.when(
        QStringLiteral("the introduction or the data-file question"),
        []() -> QWidget* {
            if (QWidget* c = showing(acc::tr("('s', 'l')", "('s', 'r')"))) return c;
            return showing(QStringLiteral("Feuille1"));
        },
        [](QWidget& w) {
            if (w.objectName() != QLatin1String("Feuille1")) return;
            // Its ok button is there, as in a fresh program, also after a
            // deletion or a printed listing hid it for their pages. The picture
            // goes on either way (and keeps the page away for the rest of the
            // session).
            bool ok = false;
            for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
                ok = ok || (b->isVisibleTo(&w) && b->isEnabled() &&
                            b->text()
                                    .remove(QLatin1Char('&'))
                                    .trimmed()
                                    .compare(QStringLiteral("ok"), Qt::CaseInsensitive) == 0);
            EXPECT_TRUE(ok) << "the introduction has no ok button; the screen:\n"
                            << acc::describeScreen().toStdString();
            acc::clickAt(w.findChild<QWidget*>(QStringLiteral("Image1")), {40, 40});
        });
    for (const Act& a :
         {typed("('s', 'l')", "('s', 'r')", "l"), click("Sélection fichier", "File selection", "oui", "yes")})
        performSeen(ss.s, a, seen);
}

// After the graph: the program goes on, then the console's last question
// gets `reply` ("X" ends, "P" asks the parameters again).
void aftergraph(SessionRun& ss, const std::shared_ptr<Seen>& seen, const QString& end) {
    performSeen(ss.s, click("poursuite du programme", "continuation of program", "ok"), seen);
    if (end == QLatin1String("P")) {
        ss.s.on(acc::tr("autres paramêtres : P", "new parameters : P"),
                [](QWidget& w) { acc::replyIn(w, QStringLiteral("P")); });
        performSeen(ss.s, click("redemandés", "asked again", "ok"), seen);
    } else {
        performSeen(ss.s, click("sortie : X", "exit : X", "fermer", "close"), seen);
        tomain(ss);
    }
}

// --- the steps: each one command from the main window back to it ------------

void plotstep(SessionRun& ss) {
    auto seen = std::make_shared<Seen>();
    auto plotted = std::make_shared<acc::XyFile>();
    ss.s.then([&ss, plotted] {
        *plotted = ss.want;
        if (ss.first.points.empty()) ss.first = ss.want;
    });
    plotcommand(ss, seen);
    tograph(ss, {});
    readtheGraph(ss, QStringLiteral("plot"), plotted);
    aftergraph(ss, seen, QStringLiteral("X"));
    ++ss.plots;
}

// "P" at the end of a graph: the parameters asked again, each taken as
// offered, draw the same graph again.
void newparametersstep(SessionRun& ss) {
    auto seen = std::make_shared<Seen>();
    auto plotted = std::make_shared<acc::XyFile>();
    ss.s.then([&ss, plotted] { *plotted = ss.want; });
    plotcommand(ss, seen);
    tograph(ss, {});
    readtheGraph(ss, QStringLiteral("beforeP"), plotted);
    aftergraph(ss, seen, QStringLiteral("P"));
    tograph(ss, {});
    readtheGraph(ss, QStringLiteral("afterP"), plotted);
    aftergraph(ss, seen, QStringLiteral("X"));
    ss.plots += 2;
}

// The options: a scatter of points in place of lines, each point where the
// labels place it.
void optionsstep(SessionRun& ss) {
    auto seen = std::make_shared<Seen>();
    auto plotted = std::make_shared<acc::XyFile>();
    ss.s.then([&ss, plotted] { *plotted = ss.want; });
    plotcommand(ss, seen);
    tograph(ss, [](QWidget& w) { acc::clickButton(&w, acc::tr("nuage de points", "scatter of points")); });
    readtheGraph(ss, QStringLiteral("scatter"), plotted, 6);
    aftergraph(ss, seen, QStringLiteral("X"));
    ++ss.plots;
}

// The graph printed into a PDF file: a sound file whose page shows every
// point where its labels place it.
void printstep(SessionRun& ss) {
    auto seen = std::make_shared<Seen>();
    auto plotted = std::make_shared<acc::XyFile>();
    const QString pdf = ss.pdfs + QStringLiteral("/graph-") + acc::tr("fr", "en") + QStringLiteral(".pdf");
    QFile::remove(pdf);
    ss.s.then([&ss, plotted] { *plotted = ss.want; });
    plotcommand(ss, seen);
    tograph(
        ss, [](QWidget& w) { acc::clickButton(&w, acc::tr("Impression", "To printer")); }, pdf);
    readtheGraph(ss, QStringLiteral("printed"), plotted);
    performSeen(ss.s, click("poursuite du programme", "continuation of program", "ok"), seen);
    performSeen(ss.s, click("imprimante est prête", "printer", "ok"), seen);
    performSeen(ss.s, click("sortie : X", "exit : X", "fermer", "close"), seen);
    tomain(ss);
    ++ss.plots;
    ss.afterquit.push_back([pdf, plotted] {
        ASSERT_TRUE(QFileInfo::exists(pdf)) << "nothing printed into " << pdf.toStdString();
        EXPECT_TRUE(acc::qpdfcheck(pdf)) << pdf.toStdString();
        expectPointsInked(acc::readpage(pdf, 1, seriesof(*plotted)), seriesof(*plotted),
                          QStringLiteral("page"));
    });
}

// Affichage > Tracés: the first graph of the session shown again, with the
// title and curves of the set as it was then.
void graphsstep(SessionRun& ss) {
    auto seen = std::make_shared<Seen>();
    performSeen(ss.s, menu("Affichage|Tracés", "Display|Graph"), seen);
    performSeen(ss.s, typed("entrez un numéro de un à", "enter a number from 1 to", "1"), seen);
    ss.s.within(std::chrono::milliseconds(20000))
        .when(QStringLiteral("graph 1 again"), graphShown, [](QWidget&) {})
        .pause(std::chrono::milliseconds(300))
        .then([&ss] {
            QWidget* w = graphShown();
            ASSERT_TRUE(w);
            const QString shown = acc::texts(w).join(QLatin1Char('\n'));
            const QString title = QString::fromLatin1(ss.first.param.mid(27, 50)).trimmed();
            EXPECT_TRUE(shown.contains(title)) << shown.toStdString();
            for (size_t c = 0; c < ss.first.curves.size(); ++c)
                EXPECT_TRUE(shown.contains(ss.first.curve(c).name)) << shown.toStdString();
            acc::clickAt(w->findChild<QWidget*>(QStringLiteral("Image1")), {30, 30});
        });
    performSeen(ss.s, click("poursuite du programme", "continuation of program", "ok"), seen);
    performSeen(ss.s, click("autre graphe ?", "Other graph ?", "non", "no"), seen);
    tomain(ss);
}

// Out of the command's last windows to the main window, as a person who is
// done: close, no, ok.
void leavetomain(SessionRun& ss, int windows) {
    auto seen = std::make_shared<Seen>();
    for (int i = 0; i < windows; ++i)
        ss.s.when(
            QStringLiteral("the main window, or a window to leave"),
            [seen]() -> QWidget* {
                if (QWidget* m = acc::mainWindowUp()) return m;
                QWidget* m = QApplication::activeModalWidget();
                if (!m || !m->isVisible()) return nullptr;
                return m == seen->acted && acc::texts(m).join('\n') == seen->actedShown &&
                               seen->actedAt.elapsed() < 2000
                           ? nullptr
                           : m;
            },
            [seen](QWidget& w) {
                if (w.objectName() == QLatin1String("Feuille2")) return;
                acted(w, *seen);
                for (const QString& way :
                     {acc::tr("fermer", "close"), acc::tr("non", "no"), QStringLiteral("ok")})
                    for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
                        const QString cap = b->text().remove(QLatin1Char('&')).trimmed();
                        if (b->isVisibleTo(&w) && b->isEnabled() &&
                            cap.compare(way, Qt::CaseInsensitive) == 0) {
                            acc::clickButton(&w, cap);
                            return;
                        }
                    }
                acc::key(Qt::Key_Escape);
            });
}

// The statistical tables looked for and sized as asked (the Fisher
// numerator too when `Tables::Both`), or, once an earlier command of the
// session has loaded them, the sizes in memory confirmed.
enum class Tables { None, Denominator, Both };
void tablesteps(SessionRun& ss, const std::shared_ptr<Seen>& seen, Tables tables) {
    if (tables == Tables::None) return;
    {
        auto loaded = std::make_shared<bool>(false);
        performSeen(ss.s,
                    {"rechercher les tables|suffisante", "look for tables|big enough", Act::Do, "", nullptr,
                     [loaded](QWidget& w) {
                         *loaded =
                             flat(acc::texts(&w).join(' ')).contains(acc::tr("suffisante", "big enough"));
                         acc::clickButton(&w, *loaded ? acc::tr("oui", "yes") : QStringLiteral("ok"));
                     }},
                    seen);
        performSeen(ss.s, click("limiter la taille", "limit the size", "ok"), seen, loaded);
        performSeen(ss.s, typed("dénominateur de Fisher", "denominator of Fisher", "100"), seen, loaded);
        if (tables == Tables::Both) {
            // The numerator's size is asked, or the size in memory offered:
            // kept when it is the 100 a fresh program is given.
            auto kept = std::make_shared<bool>(true);
            performSeen(
                ss.s,
                {"numérateur de Fisher|Dimension du numérateur", "numerator of Fisher", Act::Do, "", nullptr,
                 [kept](QWidget& w) {
                     if (QLineEdit* box = answerBox(&w)) {
                         acc::clickAt(box, box->rect().center());
                         QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                         QTest::keyClicks(box, QStringLiteral("100"));
                         QTest::keyClick(box, Qt::Key_Return);
                         return;
                     }
                     const bool enough = flat(acc::texts(&w).join(' ')).contains(QStringLiteral(": 100 "));
                     *kept = enough;
                     acc::clickButton(&w, enough ? acc::tr("oui", "yes") : acc::tr("non", "no"));
                 }},
                seen);
            // Not kept: the numerator's table is looked for again.
            for (const Act& a : {click("rechercher les tables", "look for tables", "ok"),
                                 typed("numérateur de Fisher", "numerator of Fisher", "100")})
                performSeen(ss.s, a, seen, kept);
        }
    }
}

// A statistics command's windows answered, and its figures checked once the
// program has ended; the tables between `before` and `after`.
void statsstep(SessionRun& ss, const char* menufr, const char* menuen, const std::vector<Act>& before,
               Tables tables, const std::vector<Act>& after,
               const std::function<void(const QStringList&)>& check) {
    auto seen = std::make_shared<Seen>();
    performSeen(ss.s, menu(menufr, menuen), seen);
    for (const Act& a : before) performSeen(ss.s, a, seen);
    tablesteps(ss, seen, tables);
    for (const Act& a : after) performSeen(ss.s, a, seen);
    leavetomain(ss, 6);
    ss.afterquit.push_back([seen, check] { check(seen->texts); });
}

std::vector<Act> typedcouples(const std::vector<std::pair<const char*, const char*>>& xy) {
    return acc::typedcouples<Act>(xy);
}

std::vector<Act> typedclasses(const std::vector<std::pair<const char*, std::vector<const char*>>>& classes) {
    return acc::typedclasses<Act>(classes);
}

std::vector<Act> typedseries(const std::vector<const char*>& values) {
    return acc::typedseries<Act>(values);
}

// The linear regression on five typed couples, one forecast: R 4.2 on the
// couples (lm(y ~ x), the table's t(3) = 3.182 for the forecast's bounds).
void regressionstep(SessionRun& ss) {
    statsstep(
        ss, "Statistiques|Regression 2 var.|2 variables numériques",
        "Statistics|Regression 2 var.|2 numeric var.",
        std::vector<Act>{click("moindres carrés", "lesser squares", "ok"),
                         click("fichier existant", "existing file", "non", "no"),
                         click("le module de tracé", "plotting module", "oui", "yes")} +
            typedcouples({{"1", "2.1"}, {"2,5", "2,9"}, {"3.5", "4.4"}, {"4", "4,6"}, {"6.25", "7"}}),
        Tables::Denominator,
        std::vector<Act>{click("Résultats statistiques", "Statistical results", "ok"),
                         click("Feuille1", nullptr, "ok"), click("Feuille1", nullptr, "ok"),
                         typed("pourcentage d'erreur admis", "accepted percentage of error", "5"),
                         click("Feuille1", nullptr, "ok"), click("hypothèses", "hypothesis", "oui", "yes"),
                         typed("prévision ponctuelle", "ponctual forecast", "1"),
                         typed("nombre de valeurs recherchées", "number of data to analyse", "1"),
                         typed("pour la prévision", "for forecast", "3,75"), click("Feuille1", nullptr, "ok"),
                         click("autres tests", "other tests", "non", "no"),
                         click("ceci termine", "this finishes", "ok")},
        [](const QStringList& seen) {
            SCOPED_TRACE("linear regression");
            expectFigures(seen, acc::tr("Résultats statistiques", "Statistical results"),
                          {{"Variance x=", 3.01},
                           {"variance y=", 2.828},
                           {"covariance x,y=", 2.89},
                           {QStringLiteral("perturbation="), 0.2978141},
                           {acc::tr("carrés totale=", "total squares="), 14.14},
                           {acc::tr("carrés expliquée=", "explained squares="), 13.87392},
                           {acc::tr("carrés résiduelle=", "residual squares="), 0.2660797}},
                          0.0005);
            expectFigures(seen, acc::tr("valeur évaluée", "evaluated value"),
                          {{acc::tr("valeur évaluée :", "evaluated value :"), 3.75},
                           {acc::tr("prévision ponctuelle :", "ponctual forecast :"), 4.4880399},
                           {acc::tr("valeur minimale :", "minimal value :"), 3.4473639},
                           {acc::tr("valeur maximale :", "maximal value :"), 5.5287158}},
                          0.00051);
        });
}

// The regression on three typed classes of four values: R 4.2 on the
// classes (the variances of x and of the class means, their covariance,
// the correlation ratio). After a deletion or a printed listing its scatter
// window still has its ok button.
void regclassstep(SessionRun& ss) {
    statsstep(
        ss, "Statistiques|Regression 2 var.|variables réparties par classes",
        "Statistics|Regression 2 var.|var. in classes",
        std::vector<Act>{click("moindres carrés", "least squares", "ok"),
                         click("fichier existant", "existing file", "non", "no"),
                         click("le module de tracé", "plotting module", "oui", "yes")} +
            typedclasses({{"1", {"2.1", "2,9", "3.2", "2,6"}},
                          {"2,5", {"4.8", "5,1", "4.6", "5,1"}},
                          {"4", {"6.9", "6,75", "7", "6.65"}}}),
        Tables::Both,
        std::vector<Act>{click("contrôle", "checkpoint", "ok"),
                         click("Résultats statistiques", "Statistical results", "ok"),
                         click("statistics.txt", nullptr, "ok"), click("Feuille1", nullptr, "ok"),
                         typed("pourcentage d'erreur admis", "accepted percentage of error", "5"),
                         click("Feuille1", nullptr, "ok"), click("hypothèses", "hypothesis", "oui", "yes"),
                         typed("prévision ponctuelle", "ponctual forecast", "1"),
                         typed("nombre de valeurs recherchées", "number of data to analyse", "1"),
                         typed("x de prévision", "x forecast", "3.25"), click("Feuille1", nullptr, "ok"),
                         click("autres tests", "other tests", "non", "no"),
                         click("ceci termine", "this finishes", "ok"), click("Feuille1", nullptr, "ok")},
        [](const QStringList& seen) {
            SCOPED_TRACE("regression by classes");
            expectFigures(seen, acc::tr("Résultats statistiques", "Statistical results"),
                          {{"Variance x=", 1.5},
                           {"variance y=", 2.840139},
                           {"covariance x,y=", 2.0625},
                           {acc::tr("Rapport de corrélation=", "Correlation ratio="), 0.986876}},
                          0.00051);
        });
}

// The regression by classes of R's faithful (272 values, the eruptions cut
// from 1.5 in classes of 0.5), beyond the tables of 100: each row beyond
// them accepted. Its t thresholds are its own, never the t of an earlier
// command: after the regression of five couples, not that one's t(3) of
// 3.182. No error box on the way: the Fisher values past the tables ask for
// bigger tables as the other lookups do.
void regclassmanystep(SessionRun& ss) {
    acc::Series values;
    QFile fixture(QStringLiteral(ZELM_SOURCE_DIR "/zelmcurvano/regclass/testdata/r_faithful.txt"));
    EXPECT_TRUE(fixture.open(QIODevice::ReadOnly));
    for (const QByteArray& line : fixture.readAll().split('\n')) {
        const QList<QByteArray> w = line.simplified().split(' ');
        if (w.size() == 3) values.x.push_back(w[1].toDouble()), values.y.push_back(w[2].toDouble());
    }
    acc::writeset(setsFolder(), QStringLiteral("faithful.xy"), {values}, "faithful");
    auto seen = std::make_shared<Seen>();
    performSeen(ss.s,
                menu("Statistiques|Regression 2 var.|variables réparties par classes",
                     "Statistics|Regression 2 var.|var. in classes"),
                seen);
    for (const Act& a : {click("moindres carrés", "least squares", "ok"),
                         click("fichier existant", "existing file", "oui", "yes"),
                         click("continuer avec le fichier", "continue with the file", "non", "no"),
                         choose("faithful.xy"), typed("répartit les données", "shares out the data", ""),
                         typed("borne inférieure pour la 1° classe", "lower limit for the first class", ""),
                         typed("Entrez la borne inférieure", "Enter the lower limit", "1.5"),
                         typed("Entrez la largeur des classes", "Enter the width of classes", "0.5")})
        performSeen(ss.s, a, seen);
    tablesteps(ss, seen, Tables::Both);
    performSeen(ss.s, click("contrôle", "checkpoint", "ok"), seen);
    // Then to its end: every row beyond the tables accepted, the pages read,
    // no hypothesis; an error box on the way is a fault.
    for (int i = 0; i < 40; ++i)
        ss.s.when(
            QStringLiteral("the main window, or a window of the results"),
            [seen]() -> QWidget* {
                if (QWidget* m = acc::mainWindowUp()) return m;
                QWidget* m = QApplication::activeModalWidget();
                if (!m || !m->isVisible()) return nullptr;
                return m == seen->acted && acc::texts(m).join('\n') == seen->actedShown &&
                               seen->actedAt.elapsed() < 2000
                           ? nullptr
                           : m;
            },
            [seen](QWidget& w) {
                if (w.objectName() == QLatin1String("Feuille2")) return;
                acted(w, *seen);
                const QString t = flat(acc::texts(&w).join(' '));
                EXPECT_FALSE(t.contains(acc::tr("message d'erreur", "error message"))) << t.toStdString();
                QStringList ways{QStringLiteral("ok"), acc::tr("fermer", "close")};
                if (t.contains(acc::tr("hypothèses", "hypothesis")) ||
                    t.contains(acc::tr("autres tests", "other tests")))
                    ways.prepend(acc::tr("non", "no"));
                else
                    ways.prepend(acc::tr("oui", "yes"));
                for (const QString& way : ways)
                    for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
                        const QString cap = b->text().remove(QLatin1Char('&')).trimmed();
                        if (b->isVisibleTo(&w) && b->isEnabled() &&
                            cap.compare(way, Qt::CaseInsensitive) == 0) {
                            acc::clickButton(&w, cap);
                            return;
                        }
                    }
                acc::key(Qt::Key_Escape);
            });
    ss.afterquit.push_back([seen] {
        SCOPED_TRACE("regression by classes beyond the tables");
        // R 4.2: lm of the class means of waiting on the class centres
        // (1.75 .. 5.25), and lm(waiting ~ centre) over the 272 values.
        expectFigures(seen->texts, acc::tr("Résultats statistiques", "Statistical results"),
                      {{"Variance x=", 1.3125},
                       {"variance y=", 140.5797},
                       {"covariance x,y=", 13.07236},
                       {acc::tr("Rapport de corrélation=", "Correlation ratio="), 0.9123681}},
                      0.00051);
        expectFigures(seen->texts, acc::tr("valeur minimale de a", "minimal value of a"),
                      {{acc::tr("valeur minimale de a :", "minimal value of a :"), 7.150575},
                       {acc::tr("valeur centrale de a :", "central value of a :"), 9.959892},
                       {acc::tr("écart type de a :", "standard deviation of a :"), 1.148107},
                       {acc::tr("valeur centrale de b :", "central value of b :"), 35.483769},
                       {acc::tr("écart type de b:", "standard deviation of b:"), 4.228168}},
                      0.00051);
        const QString all = flat(seen->texts.join(' '));
        // The raw bounds need t(270), beyond the tables of 100: not formed.
        for (const QString& row : {acc::tr("valeur centrale de a :", "central value of a :"),
                                   acc::tr("valeur centrale de b :", "central value of b :")})
            EXPECT_TRUE(
                QRegularExpression(QRegularExpression::escape(row) + QStringLiteral("\\s*\\S+\\s+") +
                                   QRegularExpression::escape(acc::tr("données brutes", "brutto data")) +
                                   QStringLiteral("\\s+n/a"))
                    .match(all)
                    .hasMatch())
                << row.toStdString();
        const QRegularExpression re(
            QRegularExpression::escape(acc::tr("T doit être comparé à t:", "T must be compared to t:")) +
            QStringLiteral("\\s*(\\S+)\\s+") +
            QRegularExpression::escape(acc::tr("données brutes", "brutto data")) +
            QStringLiteral("\\s+(\\S+)"));
        const QRegularExpressionMatch m = re.match(all);
        ASSERT_TRUE(m.hasMatch()) << all.toStdString();
        for (int k : {1, 2}) {
            const QString t = m.captured(k);
            EXPECT_NE(QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), 3.182)
                << "the t of the regression before: " << m.captured(0).toStdString();
        }
    });
}

// The linear relation of two quantified criteria on a typed table: R 4.2's
// weighted means, variances and covariance. It names no class report of
// its own.
void linrelstep(SessionRun& ss) {
    statsstep(
        ss, "Statistiques|2 critères quantifiés (var. ent.)", "Statistics|2 quantified criteriae (int. var.)",
        {click("reconnaître l'existence", "determine a linear relation", "ok"),
         click("fichier de données existant", "existing data file (files read by this module", "non", "no"),
         click("sauvegarder les données", "save the data", "non", "no"),
         typed("Nombre de valeurs x", "Number of values x", "2"),
         typed("Nombre de valeurs y", "Number of values y", "3"),
         typed("valeur x indice 1", "value x index 1", "1.5"),
         typed("valeur x indice 2", "value x index 2", "2,5"),
         typed("valeur y indice 1", "value y index 1", "10"),
         typed("valeur y indice 2", "value y index 2", "12,5"),
         typed("valeur y indice 3", "value y index 3", "15.5"),
         typed("critère x= 1 critère y= 1", "criterium x= 1 criterium y= 1", "4"),
         typed("critère x= 1 critère y= 2", "criterium x= 1 criterium y= 2", "2.5"),
         typed("critère x= 1 critère y= 3", "criterium x= 1 criterium y= 3", "1"),
         typed("critère x= 2 critère y= 1", "criterium x= 2 criterium y= 1", "1"),
         typed("critère x= 2 critère y= 2", "criterium x= 2 criterium y= 2", "3,5"),
         typed("critère x= 2 critère y= 3", "criterium x= 2 criterium y= 3", "5"),
         click("Feuille1", nullptr, "ok"), click("Feuille1", nullptr, "ok"),
         click("Détail des résultats", "Detail of results", "non", "no")},
        Tables::None, {}, [](const QStringList& seen) {
            SCOPED_TRACE("linear relation");
            const QString results = acc::tr("Résultats statistiques", "Statistical results");
            expectFigures(seen, results,
                          {{acc::tr("Moyenne marginale X :", "Marginal mean X :"), 2.058824},
                           {acc::tr("Moyenne marginale Y :", "Marginal mean Y :"), 12.82353},
                           {acc::tr("Variance marginale X :", "Marginal variance X :"), 0.2465398},
                           {acc::tr("Variance marginale Y :", "Marginal variance Y :"), 4.910035},
                           {QStringLiteral("covariance x,y :"), 0.5544983}},
                          0.00051);
            // As the first command of a program it names no file there, nor
            // after a regression by classes wrote its own statistics.txt.
            EXPECT_FALSE(sawText(seen, QStringLiteral("statistics.txt"))) << seen.join('\n').toStdString();
        });
}

// The deseasonalisation of twelve typed quarters: R 4.2's seasonal
// figures, trend and the slope's bounds, and its F threshold.
void deseasonstep(SessionRun& ss) {
    statsstep(
        ss, "Statistiques|Désaisonnalisation", "Statistics|Deseason",
        std::vector<Act>{click("tendance de données périodiques", "tendancy of periodical data", "ok"),
                         click("fichier existant", "existing file", "non", "no"),
                         click("sauvegarder les données", "save the data", "non", "no"),
                         typed("entrez la périodicité", "enter periodicity", "t")} +
            typedseries(
                {"10", "12,5", "15.5", "11", "10,5", "13.5", "16,5", "12", "11.5", "14,5", "17.5", "13"}) +
            std::vector<Act>{click("deux méthodes de calcul", "two calculation methods", "ok"),
                             click("Feuille1", nullptr, "ok"),
                             typed("type de méthode", "type of method", "+"),
                             click("possibilité d'impression", "printing functionnality", "ok"),
                             click("Feuille5", nullptr, "fermer", "close")},
        Tables::Denominator,
        std::vector<Act>{click("Feuille1", nullptr, "ok"), click("Feuille1", nullptr, "ok"),
                         typed("pourcentage d'erreur admis", "accepted percentage of error", "5"),
                         click("Feuille1", nullptr, "ok"), click("hypothèses", "hypothesis", "non", "no")},
        [](const QStringList& seen) {
            SCOPED_TRACE("deseasonalisation");
            const QString term =
                acc::tr("n° de trimestre %1 composante saisonnière", "n° de term %1 seasonnal component");
            expectFigures(seen, acc::tr("composante saisonnière", "seasonnal component"),
                          {{term.arg(1), -2.2421875},
                           {term.arg(2), 0.5078125},
                           {term.arg(3), 3.2265625},
                           {term.arg(4), -1.4921875}},
                          0.00051);
            expectFigures(seen, acc::tr("fonction y=ax +b", "function y=ax +b"),
                          {{QStringLiteral("a:"), 0.231097},
                           {QStringLiteral("b:"), 11.66454},
                           {QStringLiteral("r:"), 0.988897}},
                          0.00051);
            expectFigures(seen, acc::tr("seul taux d'erreur disponible", "sole error level available"),
                          {{acc::tr("valeur minimale de a :", "minimal value of a :"), 0.2066298},
                           {acc::tr("valeur maximale de a :", "maximal value of a :"), 0.2555642},
                           {acc::tr("t de l'échantillon T :", "t from sample T :"), 21.04386}},
                          0.000051);
            // The threshold of the table, R's qf(0.95, 1, 10), also after a
            // linear regression, which loads no Fisher values.
            expectFigures(seen, acc::tr("doit être comparé à 'f'", "must be compared to 'f'"),
                          {{acc::tr("doit être comparé à 'f':", "must be compared to 'f':"), 4.964603}},
                          0.000051);
        });
}

// A command of the table above on the set in use: its windows, then its
// change applied to the set the test keeps.
void rowstep(SessionRun& ss, const char* name) {
    const Row* r = rownamed(QLatin1String(name));
    ASSERT_TRUE(r) << name;
    auto seen = std::make_shared<Seen>();
    performSeen(ss.s, menu(r->menufr, r->menuen), seen);
    for (const Act& a : r->done) performSeen(ss.s, a, seen);
    ss.s.then([&ss, r] { r->change(ss.want); });
    leavetomain(ss, 3);
}

// The set opened again through the menu, as the set in use.
void reopen(SessionRun& ss, const std::shared_ptr<Seen>& seen) {
    performSeen(
        ss.s, menu("Fichier|Ouvrir un fichier de données existant", "File|Open an existing data file"), seen);
    performSeen(ss.s, choose("ventes.xy"), seen);
    leavetomain(ss, 3);
}

// The set in use merged with pesees.xy into fusionvp.xy: its curves, then
// those of pesees numbered after them, every point as in its source.
void mergestep(SessionRun& ss) {
    auto seen = std::make_shared<Seen>();
    const QString other = copyset(QStringLiteral("pesees.xy"));
    const QString merged = setsFolder() + QStringLiteral("/fusionvp.xy");
    QFile::remove(merged);
    auto a = std::make_shared<acc::XyFile>();
    ss.s.then([&ss, a] { *a = ss.want; });
    performSeen(ss.s, menu("Fichier|Fusionner", "File|Merge"), seen);
    for (const Act& act :
         mergestart +
             std::vector<Act>{click("continuer avec le fichier", "continue with the file", "oui", "yes")} +
             mergerest)
        performSeen(ss.s, act, seen);
    leavetomain(ss, 3);
    reopen(ss, seen);
    ss.afterquit.push_back([a, other, merged] {
        SCOPED_TRACE("merge");
        const acc::XyFile b = acc::readxy(other);
        ASSERT_TRUE(b.ok());
        const acc::XyFile m = acc::readxy(merged);
        ASSERT_TRUE(m.ok()) << m.error.toStdString();
        ASSERT_EQ(m.curves.size(), a->curves.size() + b.curves.size());
        for (size_t c = 0; c < m.curves.size(); ++c) {
            const acc::CurveRec src = c < a->curves.size() ? a->curve(c) : b.curve(c - a->curves.size());
            EXPECT_EQ(m.curve(c).points, src.points) << "curve " << c + 1;
            EXPECT_EQ(m.curve(c).name, src.name) << "curve " << c + 1;
        }
        ASSERT_EQ(m.points.size(), a->points.size() + b.points.size());
        for (size_t k = 0; k < m.points.size(); ++k) {
            const acc::PointRec src = k < a->points.size() ? a->point(k) : b.point(k - a->points.size());
            const int shift = k < a->points.size() ? 0 : int(a->curves.size());
            EXPECT_EQ(m.point(k).curve, src.curve + shift) << "record " << k + 1;
            EXPECT_EQ(m.point(k).number, src.number) << "record " << k + 1;
            EXPECT_FLOAT_EQ(float(m.point(k).x), float(src.x)) << "record " << k + 1;
            EXPECT_FLOAT_EQ(float(m.point(k).y), float(src.y)) << "record " << k + 1;
        }
        acc::expectKeptAfterQuit(merged, m);
    });
}

// A text table imported as a new set beside the others: one curve of the
// records' (t, level) points.
void importstep(SessionRun& ss) {
    auto seen = std::make_shared<Seen>();
    const QString target = setsFolder() + QStringLiteral("/releves.xy");
    QFile::remove(target);
    {
        QFile src(setsFolder() + QStringLiteral("/releves.txt"));
        EXPECT_TRUE(src.open(QIODevice::WriteOnly));
        src.write(twopages().text);
    }
    performSeen(ss.s, menu("Fichier|Importer", "File|Import"), seen);
    for (const Act& a :
         importselection("releves.txt", twopages().points.size()) +
             importanswers(typed("significatifs échelle X", "significant figures on scale X", "5"), false))
        performSeen(ss.s, a, seen);
    leavetomain(ss, 3);
    ss.afterquit.push_back([target] {
        SCOPED_TRACE("import");
        const ImportText& table = twopages();
        const acc::XyFile got = acc::readxy(target);
        ASSERT_TRUE(got.ok()) << got.error.toStdString();
        ASSERT_EQ(got.curves.size(), 1u);
        EXPECT_EQ(got.curve(0).name, QStringLiteral("level"));
        ASSERT_EQ(got.points.size(), table.points.size());
        EXPECT_EQ(got.curve(0).points, int(table.points.size()));
        for (size_t k = 0; k < table.points.size(); ++k) {
            EXPECT_EQ(got.point(k).x, table.points[k][0]) << "record " << k + 1;
            EXPECT_EQ(got.point(k).y, table.points[k][1]) << "record " << k + 1;
            EXPECT_EQ(got.point(k).curve, 1) << "record " << k + 1;
            EXPECT_EQ(got.point(k).number, int32_t(k + 1)) << "record " << k + 1;
        }
        EXPECT_EQ(QString::fromLatin1(got.param.mid(27, 50)).trimmed(),
                  acc::tr("données issues de : releves.txt", "data extracted from : releves.txt"));
        acc::expectKeptAfterQuit(target, got);
    });
}

// The ordinate a listing line gives after `label` (a comma or a point).
double listed(const QString& text, const QString& before, bool* found) {
    const QRegularExpression re(before + QStringLiteral("\\s*(-?[0-9]+(?:[.,][0-9]+)?)"));
    const QRegularExpressionMatch m = re.match(text);
    *found = m.hasMatch();
    return m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// The listing of the set in use, records 13 and 14 as the range shown, then
// printed into a PDF file: every part of the set, the first and the last
// record as the set holds them now. (Found failing: after a swap or a
// one-curve formula of the session, the screen and the print show the
// points as they were before it.)
void liststep(SessionRun& ss) {
    auto seen = std::make_shared<Seen>();
    auto pdf = std::make_shared<QString>();
    const QString ownpdf =
        ss.pdfs + QStringLiteral("/listing-") + acc::tr("fr", "en") + QStringLiteral(".pdf");
    QFile::remove(ownpdf);
    auto now = std::make_shared<acc::XyFile>();
    ss.s.then([&ss, now] { *now = ss.want; });
    const auto graph = [] {
        QWidget* w = acc::findWindow(QStringLiteral("Feuille1"));
        return w ? acc::texts(w).join(QLatin1Char('\n')) : QString();
    };
    const auto look = [](const char* fr, const char* en, std::function<void()> what, Act a) {
        return Act{fr, en, Act::Do, "", nullptr, [what, a](QWidget& w) {
                       what();
                       if (a.kind == Act::Click)
                           acc::clickButton(&w, acc::tr(a.arg, a.enarg ? a.enarg : a.arg));
                   }};
    };
    performSeen(ss.s, menu("Mise à jour|Lister", "Update|List"), seen);
    const std::vector<Act> acts{
        click("Les fichiers de ce module", "Files read by this module", "ok"),
        click("continuer avec le fichier", "continue with the file", "oui", "yes"),
        typed("visualiser seulement", "visualise only", "n"),
        look(
            "appuyer sur enter", nullptr,
            [graph, now] {
                const QString t = graph();
                EXPECT_TRUE(t.contains(acc::tr("nombre de courbes :", "number of curves :")))
                    << t.toStdString();
                EXPECT_TRUE(t.contains(QString::fromLatin1(now->param.mid(27, 50)).trimmed()))
                    << t.toStdString();
            },
            click("", nullptr, "imprimer", "print")),
        click("a été sélectionnée, appuyez sur 'enter' pour confirmer",
              "The 'print' button has been selected", "ok"),
        look(
            "appuyez sur enter", nullptr,
            [graph, now] {
                const QString t = graph();
                for (size_t c = 0; c < now->curves.size(); ++c)
                    EXPECT_TRUE(t.contains(now->curve(c).name)) << t.toStdString();
            },
            click("", nullptr, "ok")),
        click("appuyez sur enter", nullptr, "ok"),
        typed("plage(s) de coordonnées", "area(s) of coordinates", "o", "y"),
        typed("début de la plage", "beginning of the coordinates area", "13"),
        typed("fin de la plage", "end of the coordinates area", "14"),
        look(
            "autre plage de coordonnées", "another area of coordinates",
            [graph, now] {
                const QString t = graph();
                for (int rec : {13, 14}) {
                    bool found = false;
                    const int at = int(t.indexOf(QStringLiteral("enr. :%1").arg(rec)));
                    ASSERT_GE(at, 0) << rec << " in " << t.toStdString();
                    const double y = listed(t.mid(at), QStringLiteral("ordo\\. :"), &found);
                    EXPECT_TRUE(found) << t.toStdString();
                    EXPECT_NEAR(y, now->point(size_t(rec - 1)).y, 1e-6) << "record " << rec;
                }
                EXPECT_FALSE(t.contains(QStringLiteral("enr. :12"))) << t.toStdString();
                EXPECT_FALSE(t.contains(QStringLiteral("enr. :15"))) << t.toStdString();
            },
            click("", nullptr, "non", "no")),
        click("appuyez sur enter", nullptr, "ok"),
        click("appuyez sur enter", nullptr, "ok"),
        click("Cliquez sur ok ou appuyer sur enter", "Click on ok or press on enter", "ok"),
        click("fin des données", "end of data", "ok"),
        {"(PDF)", nullptr, Act::Do, "", nullptr,
         [pdf, ownpdf](QWidget& w) {
             // A file of its own: the dialog offers the last print's file.
             bool offered = false;
             for (QLineEdit* e : w.findChildren<QLineEdit*>())
                 offered = offered || (e->isVisible() && e->text().endsWith(QLatin1String(".pdf")));
             EXPECT_TRUE(offered) << "the print dialog offered no PDF file";
             *pdf = ownpdf;
             acc::printToFile(w, ownpdf);
         }},
        typed("mode portrait", "'portrait' mode", ""),
        typed("(1), données par courbes (2)", "general data (1), curve data (2)", "6"),
        typed("plage(s) de coordonnées", "area(s) of coordinates", "")};
    for (const Act& a : acts) performSeen(ss.s, a, seen);
    leavetomain(ss, 4);
    ss.afterquit.push_back([pdf, now] {
        SCOPED_TRACE("listing");
        ASSERT_FALSE(pdf->isEmpty()) << "the print dialog offered no PDF file";
        EXPECT_TRUE(acc::qpdfcheck(*pdf)) << pdf->toStdString();
        const QString text = acc::pdftext(*pdf);
        for (const char* part : {"DONNEES GENERALES|GENERAL DATA", "DONNEES PAR COURBES|CURVE DATA",
                                 "COORDONNEES DES POINTS|POINTS COORDINATES"}) {
            const QStringList two = QString::fromUtf8(part).split(QLatin1Char('|'));
            EXPECT_TRUE(text.contains(acc::french() ? two[0] : two[1])) << part << " in:\n"
                                                                        << text.toStdString();
        }
        const size_t last = now->points.size();
        for (size_t rec : {size_t(1), last}) {
            bool found = false;
            const double y = listed(text, QStringLiteral("record :%1 .*? ordo\\. :").arg(rec), &found);
            EXPECT_TRUE(found) << "record " << rec << " in:\n" << text.toStdString();
            EXPECT_NEAR(y, now->point(rec - 1).y, 1e-6) << "record " << rec;
        }
        EXPECT_FALSE(text.contains(QStringLiteral("record :%1 ").arg(last + 1))) << text.toStdString();
    });
}

// --- the session -------------------------------------------------------------

const std::map<QString, StepFn>& steps() {
    static const std::map<QString, StepFn> all{
        {QStringLiteral("plot"), plotstep},
        {QStringLiteral("newparameters"), newparametersstep},
        {QStringLiteral("graphs"), graphsstep},
        {QStringLiteral("regression"), regressionstep},
        {QStringLiteral("regclass"), regclassstep},
        {QStringLiteral("regclassmany"), regclassmanystep},
        {QStringLiteral("linrel"), linrelstep},
        {QStringLiteral("deseason"), deseasonstep},
        {QStringLiteral("delete"), [](SessionRun& ss) { rowstep(ss, "delete"); }},
        {QStringLiteral("merge"), mergestep},
        {QStringLiteral("swapxy"), [](SessionRun& ss) { rowstep(ss, "swapxy"); }},
        {QStringLiteral("intracurve"), [](SessionRun& ss) { rowstep(ss, "intracurve"); }},
        {QStringLiteral("list"), liststep},
        {QStringLiteral("print"), printstep},
        {QStringLiteral("options"), optionsstep},
        {QStringLiteral("import"), importstep}};
    return all;
}

// The seeded order: the import first (it is refused while a set is in use),
// the plot next (the graphs shown again need one), then every other command
// once, shuffled by the seed (the regression by classes of many values is
// for the row that follows a regression).
QStringList seededorder(uint64_t seed) {
    QStringList rest;
    for (const auto& [name, fn] : steps())
        if (name != QLatin1String("plot") && name != QLatin1String("import") &&
            name != QLatin1String("regclassmany"))
            rest << name;
    std::mt19937_64 g(seed);
    for (qsizetype i = rest.size() - 1; i > 0; --i) rest.swapItemsAt(i, qsizetype(g() % uint64_t(i + 1)));
    return QStringList{QStringLiteral("import"), QStringLiteral("plot")} + rest;
}

struct SessionRow {
    const char* name;
    const char* order; // commands separated by blanks; nullptr: the seeded order
    uint64_t seed = 0; // 0: ZELM_SESSION_SEED, or 1 when it is not set
};
void PrintTo(const SessionRow& r, std::ostream* os) {
    *os << r.name;
}

class Session : public ::testing::TestWithParam<SessionRow> {};

} // namespace

// One program, many commands: each command, whatever ran before it in the
// session, shows what it shows as the first command of a fresh program, and
// after Quit the set holds every change made, in turn.
TEST_P(Session, EachCommandAsInAFreshProgram) {
    const SessionRow& row = GetParam();
    QStringList order;
    // ZELM_SESSION_ORDER, commands separated by blanks, runs that order.
    if (row.order || qEnvironmentVariableIsSet("ZELM_SESSION_ORDER")) {
        order = (row.order ? QString::fromLatin1(row.order) : qEnvironmentVariable("ZELM_SESSION_ORDER"))
                    .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    } else {
        const uint64_t seed = row.seed ? row.seed
                              : qEnvironmentVariableIsSet("ZELM_SESSION_SEED")
                                  ? qEnvironmentVariable("ZELM_SESSION_SEED").toULongLong()
                                  : 1;
        order = seededorder(seed);
        std::printf("session seed %llu: %s\n", static_cast<unsigned long long>(seed),
                    qPrintable(order.join(QLatin1Char(' '))));
    }
    registercomponent();
    SessionRun ss;
    ss.set = copyset(QStringLiteral("ventes.xy"));
    ss.want = acc::readxy(ss.set);
    ASSERT_TRUE(ss.want.ok()) << ss.want.error.toStdString();
    // The prints in the run's own home: runs side by side do not share them.
    ss.pdfs = QDir::homePath() + QStringLiteral("/prints");
    QDir().mkpath(ss.pdfs);
    // The program starts on no set: the import comes first, then the set is
    // opened through the menu.
    acc::pastNotice(ss.s);
    auto opened = std::make_shared<Seen>();
    bool open = false;
    for (const QString& name : order) {
        if (name != QLatin1String("import") && !open) {
            reopen(ss, opened);
            open = true;
        }
        const auto step = steps().find(name);
        ASSERT_NE(step, steps().end()) << name.toStdString();
        ss.s.then([name] { std::printf("session step: %s\n", qPrintable(name)); });
        step->second(ss);
    }
    acc::quit(ss.s);
    const acc::Outcome o = acc::run({}, ss.s);
    acc::expectClean(o);
    for (const auto& check : ss.afterquit) check();
    acc::expectKeptAfterQuit(ss.set, ss.want);
}

INSTANTIATE_TEST_SUITE_P(Orders, Session,
                         ::testing::Values(SessionRow{"seeded", nullptr},
                                           // A seed that once failed: a listing and a deletion
                                           // before the regression by classes, a swap before the
                                           // listing.
                                           SessionRow{"seed3", nullptr, 3},
                                           // And one where a print follows the graphs shown again,
                                           // and a swap comes before the listing.
                                           SessionRow{"seed5", nullptr, 5},
                                           SessionRow{"regclassafterregression", "regression regclassmany"},
                                           SessionRow{"deseasonafterregression", "regression deseason"},
                                           SessionRow{"linrelafterregclass", "regclass linrel"},
                                           SessionRow{"plotafterdelete", "delete plot"},
                                           SessionRow{"plotafterlist", "list plot"},
                                           SessionRow{"listafterswap", "swapxy list"}),
                         [](const ::testing::TestParamInfo<SessionRow>& i) {
                             return std::string(i.param.name);
                         });

namespace {

const char* const killedafter = "ZELM_KILLED_AFTER"; // rows run before it, their writes not counted

// A run of a row in a child (this test program again), after the rows
// `after` names, with the library that kills it at the killat-th write, sync
// or rename in the set's folder (0: not killed). Whether it was killed, and
// how many it made; each state the set is given on the way (a save) goes to
// states.
std::pair<bool, long long> killedsession(const QString& row, const QString& after, const QString& set,
                                         long long killat, const QString& states = QString()) {
    QTemporaryDir work;
    const QString count = work.filePath(QStringLiteral("count"));
    QStringList env{
        QLatin1String(killedrow) + QLatin1Char('=') + row, QLatin1String(killedset) + QLatin1Char('=') + set,
        QLatin1String(killedafter) + QLatin1Char('=') + after,
        QStringLiteral("ZELM_FAIL_UNDER=") + QFileInfo(set).absolutePath(),
        QStringLiteral("ZELM_KILL_AT=") + QString::number(killat), QStringLiteral("ZELM_KILL_COUNT=") + count,
        // The instants of the command, from its menu entry on.
        QStringLiteral("ZELM_KILL_WHEN=") + work.filePath(QStringLiteral("command"))};
    if (!states.isEmpty())
        env << QStringLiteral("ZELM_KILL_STATES=") + states
            << QStringLiteral("ZELM_KILL_SNAPSHOT=") + QFileInfo(set).absoluteFilePath();
    QProcess p;
    acc::startchild(p, QStringLiteral("Child.KilledSession"), env);
    EXPECT_TRUE(p.waitForFinished(180000));
    const QByteArray out = p.readAll();
    const bool killed = p.exitStatus() == QProcess::CrashExit;
    if (!killed) { EXPECT_TRUE(out.contains("[       OK ]")) << out.toStdString(); }
    return {killed, acc::filebytes(count).trimmed().toLongLong()};
}

} // namespace

// The killed session: the row's command through its windows, then Quit,
// unless its kill comes first.
TEST(Child, KilledSession) {
    const Row* r = rownamed(qEnvironmentVariable(killedrow));
    if (!r) GTEST_SKIP() << "run by the case below";
    const QString set = qEnvironmentVariable(killedset);
    acc::Script s;
    if (r->atstart)
        start(s);
    else
        acc::pastNotice(s);
    for (const QString& e : qEnvironmentVariable(killedafter).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const Row* earlier = rownamed(e);
        ASSERT_TRUE(earlier) << e.toStdString();
        perform(s, menu(earlier->menufr, earlier->menuen));
        for (const Act& a : earlier->done) perform(s, a);
    }
    s.then([] {
        QFile f(qEnvironmentVariable("ZELM_KILL_WHEN"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    });
    perform(s, menu(r->menufr, r->menuen));
    // With ZELM_KILLED_BOX, killed while the command's last box is up.
    const QString lastbox = qEnvironmentVariable("ZELM_KILLED_BOX");
    std::vector<Act> acts = r->done;
    if (!lastbox.isEmpty()) acts.pop_back();
    for (const Act& a : acts) perform(s, a);
    if (!lastbox.isEmpty())
        s.when(
            lastbox, [lastbox] { return showing(lastbox); }, [](QWidget&) { ::raise(SIGKILL); });
    acc::quit(s);
    acc::expectClean(acc::run(r->atstart ? QStringList{set} : QStringList{}, s));
}

// A command that rewrites work files, killed with SIGKILL at a seeded
// instant of its run (a write, sync or rename in the set's folder, counted in
// a run that is not killed; the seed printed): a new program opens the set,
// is offered the interrupted work (answered yes in one locale, no in the
// other), and quits. The set opens and holds the state before the command or
// after it, read by the suite's reader; after no, the set as the kill left
// it. Nothing is told damaged, and nothing of the killed session is left
// beside the set. A row "X after Y ..." runs the commands Y ... in the same
// session first, their work not yet saved: the state before X holds them.
class KilledMidway : public ::testing::TestWithParam<const char*> {};

TEST_P(KilledMidway, TheNextSessionFindsTheSetBeforeOrAfter) {
    registercomponent();
    const QStringList parts = QString::fromLatin1(GetParam()).split(QStringLiteral(" after "));
    const QByteArray row = parts[0].toLatin1();
    const char* name = row.constData();
    const QString earlier = parts.value(1);
    const Row* r = rownamed(parts[0]);
    ASSERT_TRUE(r);
    if (r->prepare) r->prepare();
    const uint64_t seed =
        qEnvironmentVariableIsSet("ZELM_KILL_SEED")
            ? qEnvironmentVariable("ZELM_KILL_SEED").toULongLong()
            : std::hash<std::string>{}(std::string(name) + (acc::french() ? "fr" : "en")) % 1000;
    const bool yes = acc::french();
    // The run not killed: its instants, and the set after it.
    const QString set = copyset(QStringLiteral("ventes.xy"), r->damage);
    const acc::XyFile opened = acc::readxy(set);
    acc::XyFile before = opened;
    for (const QString& e : earlier.split(QLatin1Char(' '), Qt::SkipEmptyParts)) rownamed(e)->change(before);
    QTemporaryDir saved; // the states the command itself saves on its way
    const auto [notkilled, instants] =
        killedsession(QString::fromLatin1(name), earlier, set, 0, saved.path());
    ASSERT_FALSE(notkilled);
    ASSERT_GT(instants, 0);
    const acc::XyFile after = acc::readxy(set);
    ASSERT_TRUE(after.ok()) << after.error.toStdString();
    const auto is = [](const acc::XyFile& a, const acc::XyFile& b) {
        return a.ok() && b.ok() && a.encode().mid(5) == b.encode().mid(5);
    };
    std::vector<acc::XyFile> way;
    for (const QString& f : QDir(saved.path()).entryList(QDir::Files))
        way.push_back(acc::readxy(saved.filePath(f)));
    // Before, after, or a state the command saved (the checker's safety save).
    const auto whole = [&](const acc::XyFile& f) {
        return is(f, before) || is(f, after) ||
               std::any_of(way.begin(), way.end(), [&](const acc::XyFile& w) { return is(f, w); });
    };
    const long long at = static_cast<long long>(std::mt19937_64(seed)() % uint64_t(instants)) + 1;
    std::printf("%s: seed %llu, killed at instant %lld of %lld, then %s\n", GetParam(),
                static_cast<unsigned long long>(seed), at, instants, yes ? "yes" : "no");
    copyset(QStringLiteral("ventes.xy"), r->damage);
    EXPECT_TRUE(killedsession(QString::fromLatin1(name), earlier, set, at).first);
    const acc::XyFile left = acc::readxy(set);
    // Earlier commands' work not saved yet leaves the set as it was opened.
    EXPECT_TRUE(whole(left) || is(left, opened)) << left.error.toStdString();
    // The new program: the set opened through the menu, then Quit.
    QString told;
    acc::Script s;
    acc::pastNotice(s);
    perform(s, menu("Fichier|Ouvrir un fichier de données existant", "File|Open an existing data file"));
    perform(s, choose("ventes.xy"));
    s.when(
        QStringLiteral("the offer, the damaged work, or the main window"),
        []() -> QWidget* {
            for (const char* t : {"session interrompue", "interrupted session"})
                if (QWidget* w = showing(QString::fromUtf8(t))) return w;
            return showing(QStringLiteral("Feuille2"));
        },
        [&](QWidget& w) {
            if (w.objectName() == QLatin1String("Feuille2")) return;
            told = acc::texts(&w).join(' ');
            const bool damaged = told.contains(acc::tr("endommagées", "damaged"));
            acc::clickButton(&w, damaged ? QStringLiteral("ok")
                                 : yes   ? acc::tr("oui", "yes")
                                         : acc::tr("non", "no"));
        });
    acc::quit(s);
    acc::expectClean(acc::run({}, s));
    const acc::XyFile got = acc::readxy(set);
    if (yes)
        EXPECT_TRUE(whole(got)) << got.error.toStdString() << "\n" << told.toStdString();
    else
        EXPECT_TRUE(is(got, left)) << got.error.toStdString() << "\n" << told.toStdString();
    EXPECT_FALSE(told.contains(acc::tr("endommagées", "damaged"))) << told.toStdString();
    for (const QString& f : acc::leftof(set)) {
        ADD_FAILURE() << "left beside the set: " << f.toStdString();
        QDir(setsFolder() + QLatin1Char('/') + f).removeRecursively();
    }
    acc::expectKeptAfterQuit(set, got);
}

INSTANTIATE_TEST_SUITE_P(Command, KilledMidway,
                         ::testing::Values("swapxy", "delete", "checker3eliminate", "intercurve",
                                           "addpoint after intracurve", "insertpoint after intracurve",
                                           "addpoint after swapxy", "textimport"));

// Killed while the box that tells the command is done is up: the command's
// work was sealed before the box, so the next program offers it back (not
// as damaged) and Yes gives the set after the command.
TEST(KilledAtTheLastBox, TheCommandComesBack) {
    registercomponent();
    const Row* r = rownamed(QStringLiteral("swapxy"));
    ASSERT_TRUE(r);
    const QString set = copyset(QStringLiteral("ventes.xy"), r->damage);
    acc::XyFile want = acc::readxy(set);
    ASSERT_TRUE(want.ok());
    r->change(want);
    {
        QTemporaryDir work;
        QProcess p;
        acc::startchild(p, QStringLiteral("Child.KilledSession"),
                        {QLatin1String(killedrow) + QStringLiteral("=swapxy"),
                         QLatin1String(killedset) + QLatin1Char('=') + set,
                         QStringLiteral("ZELM_KILLED_BOX=") +
                             acc::tr("retraitement terminée", "Processing of ordinates completed"),
                         QStringLiteral("ZELM_KILL_WHEN=") + work.filePath(QStringLiteral("command"))});
        ASSERT_TRUE(p.waitForFinished(180000));
        ASSERT_EQ(p.exitStatus(), QProcess::CrashExit) << p.readAll().toStdString();
    }
    QString offered, damaged;
    acc::Script s;
    acc::pastNotice(s);
    perform(s, menu("Fichier|Ouvrir un fichier de données existant", "File|Open an existing data file"));
    perform(s, choose("ventes.xy"));
    s.on(acc::tr("session interrompue", "interrupted session"), [&](QWidget& box) {
        const QString t = acc::texts(&box).join(' ');
        if (t.contains(acc::tr("endommagées", "damaged"))) {
            damaged = t;
            acc::clickButton(&box, QStringLiteral("ok"));
            return;
        }
        offered = t;
        acc::clickButton(&box, acc::tr("oui", "yes"));
    });
    s.pause(std::chrono::milliseconds(300));
    acc::quit(s);
    acc::expectClean(acc::run({}, s));
    EXPECT_FALSE(offered.isEmpty());
    EXPECT_TRUE(damaged.isEmpty()) << damaged.toStdString();
    EXPECT_TRUE(acc::leftof(set).isEmpty()) << acc::leftof(set).join(' ').toStdString();
    acc::expectKeptAfterQuit(set, want);
}

// A pipe where the program reads a set: given as the set, or as the
// manifest of a session's folder beside it. The open does not wait on it:
// the pipe is refused, or the folder kept aside, and told; the program goes
// on and the set is as it was.
TEST(PipeForASet, IsRefusedAndToldAndTheProgramGoesOn) {
    registercomponent();
    const QString set = copyset(QStringLiteral("ventes.xy"));
    const acc::XyFile before = acc::readxy(set);
    const QString tube = setsFolder() + QStringLiteral("/tube.xy");
    QFile::remove(tube);
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    const QString folder = setsFolder() + QStringLiteral("/.ventes.xy.zc-FIFO01");
    QDir(folder).removeRecursively();
    QDir(folder + QStringLiteral(".damaged")).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        QFile owner(folder + QStringLiteral("/owner")), changed(folder + QStringLiteral("/changed"));
        ASSERT_TRUE(owner.open(QIODevice::WriteOnly) && owner.write("0") == 1);
        ASSERT_TRUE(changed.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("/manifest")).constData(), 0600), 0);
    QString refused, keptaside;
    acc::Script s;
    acc::pastNotice(s);
    perform(s, menu("Fichier|Ouvrir un fichier de données existant", "File|Open an existing data file"));
    acc::chooseFile(s, tube);
    s.when(
        QStringLiteral("the pipe refused"),
        [] { return showing(acc::tr("n'est pas un fichier ordinaire", "is not a regular file")); },
        [&](QWidget& box) {
            refused = acc::texts(&box).join(' ');
            acc::clickButton(&box, QStringLiteral("ok"));
        });
    acc::boxesUntilMainWindow(s, 4, [](QWidget& box) { acc::clickButton(&box, QStringLiteral("ok")); });
    perform(s, menu("Fichier|Ouvrir un fichier de données existant", "File|Open an existing data file"));
    perform(s, choose("ventes.xy"));
    s.when(
        QStringLiteral("the folder kept aside"), [] { return showing(acc::tr("endommagées", "damaged")); },
        [&](QWidget& box) {
            keptaside = acc::texts(&box).join(' ');
            acc::clickButton(&box, QStringLiteral("ok"));
        });
    s.pause(std::chrono::milliseconds(300));
    acc::quit(s);
    acc::expectClean(acc::run({}, s));
    EXPECT_TRUE(refused.contains(QStringLiteral("tube.xy"))) << refused.toStdString();
    EXPECT_TRUE(flat(keptaside).contains(QStringLiteral(".ventes.xy.zc-FIFO01.damaged")))
        << keptaside.toStdString();
    QFile::remove(tube);
    EXPECT_TRUE(QDir(folder + QStringLiteral(".damaged")).removeRecursively());
    acc::expectKeptAfterQuit(set, before);
}

// --- a deletion on a disk that fills up --------------------------------------

namespace {

const char* const fullset = "ZELM_FULL_SET"; // the set the child works on

// Whatever boxes come, answered no to a question, ok otherwise, up to the
// main window; their texts.
void untilmain(acc::Script& s, QString& told, int boxes) {
    acc::boxesUntilMainWindow(s, boxes, [&told](QWidget& w) {
        const QString t = acc::texts(&w).join(' ');
        told += t.simplified() + QLatin1Char('\n');
        const bool question = t.contains(acc::tr("non", "no")) && !t.contains(QStringLiteral("ok"));
        acc::clickButton(&w, question ? acc::tr("non", "no") : QStringLiteral("ok"));
    });
}

} // namespace

// The child: the set's points swapped (not saved: the change lies in the
// work files), then the disk fills up and the deletion of three records is
// asked. The user is told; the set is as it was; Quit cannot save either.
TEST(Child, FullDiskDeletion) {
    const QString set = qEnvironmentVariable(fullset);
    if (set.isEmpty()) GTEST_SKIP() << "run by the case below";
    const QString refusing = qEnvironmentVariable("ZELM_FAIL_WHEN");
    const QByteArray before = acc::filebytes(set);
    QString told;
    acc::Script s;
    acc::pastNotice(s);
    perform(s, menu("Fichier|Ouvrir un fichier de données existant", "File|Open an existing data file"));
    acc::chooseFile(s, set);
    const Row* swap = rownamed(QStringLiteral("swapxy"));
    ASSERT_TRUE(swap);
    perform(s, menu(swap->menufr, swap->menuen));
    for (const Act& a : swap->done) perform(s, a);
    s.then([&] {
        QFile f(refusing);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    });
    perform(s, menu("Mise à jour|Supprimer", "Update|Delete"));
    for (const Act& a :
         keepset +
             std::vector<Act>{// the safety save before the deletion cannot be written
                              click("mais ne peuvent", "but cannot be saved", "ok"),
                              typed("une courbe (2) ou des données (1)", "a curve (2) or data (1)", "1"),
                              typed("combien de fiches successives", "How many consecutive records", "3"),
                              typed("à partir de quelle fiche", "from which record", "11"),
                              typed("confirmez-vous la suppression", "do you confirm deletion", "o", "y"),
                              typed("le nouveau fichier comprend", "the new file contains", "")})
        perform(s, a);
    untilmain(s, told, 4);
    acc::quit(s);
    untilmain(s, told, 1);
    acc::expectClean(acc::run({}, s));
    EXPECT_EQ(acc::filebytes(set), before);
    EXPECT_TRUE(told.contains(acc::tr("Disque plein", "Disk full"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("past end of file"))) << told.toStdString();
}

// Then, once the disk takes writes again, a new program opens the set: it is
// offered the swap back once, whole ("oui" saves it; never "Input past end of
// file"), the deletion left no trace, and the open after that asks nothing.
TEST(FullDiskDeletion, TheChangeBeforeComesBackOnceAndWhole) {
    QTemporaryDir dir;
    const QString disk = dir.filePath(QStringLiteral("disque"));
    ASSERT_TRUE(QDir().mkpath(disk));
    const QString set = disk + QStringLiteral("/ventes.xy");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"), set));
    QFile::setPermissions(set, QFile::ReadOwner | QFile::WriteOwner);
    const QString refusing = dir.filePath(QStringLiteral("plein"));
    acc::XyFile want = acc::readxy(set);
    ASSERT_TRUE(want.ok());
    rownamed(QStringLiteral("swapxy"))->change(want);
    {
        QProcess p;
        acc::startchild(p, QStringLiteral("Child.FullDiskDeletion"),
                        {QLatin1String(fullset) + QLatin1Char('=') + set,
                         QStringLiteral("ZELM_FAIL_UNDER=") + disk, QStringLiteral("ZELM_FAIL_AS=ENOSPC"),
                         QStringLiteral("ZELM_FAIL_WHEN=") + refusing});
        ASSERT_TRUE(p.waitForFinished(180000));
        const QByteArray out = p.readAll();
        ASSERT_TRUE(out.contains("[       OK ]") && !out.contains("[  FAILED  ]")) << out.toStdString();
    }
    ASSERT_TRUE(QFile::remove(refusing));
    QString offered;
    acc::Script s;
    acc::pastNotice(s);
    perform(s, menu("Fichier|Ouvrir un fichier de données existant", "File|Open an existing data file"));
    acc::chooseFile(s, set);
    s.on(acc::tr("session interrompue", "interrupted session"), [&](QWidget& box) {
        offered = acc::texts(&box).join(' ');
        acc::clickButton(&box, acc::tr("oui", "yes"));
    });
    s.pause(std::chrono::milliseconds(300));
    acc::quit(s);
    acc::expectClean(acc::run({}, s));
    EXPECT_FALSE(offered.isEmpty());
    acc::expectKeptAfterQuit(set, want);
}

// --- two edits, then a disk that fails --------------------------------------

namespace {
const char* const editsset = "ZELM_EDITS_SET"; // the set the child works on
} // namespace

// The child: two formulas on the first curve (y + 2,5), then the disk fails
// and Inversion-xy is asked; the user is told; Quit cannot save either.
TEST(Child, FailingDiskAfterEdits) {
    const QString set = qEnvironmentVariable(editsset);
    if (set.isEmpty()) GTEST_SKIP() << "run by the case below";
    const QString refusing = qEnvironmentVariable("ZELM_FAIL_WHEN");
    QString told;
    // From the failing disk on, every box is answered as it comes: no to a
    // question, ok otherwise.
    QTimer answerer;
    answerer.setInterval(50);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible() || m->objectName() != QLatin1String("TForm1")) return;
        const QString t = acc::texts(m).join(' ');
        told += t.simplified() + QLatin1Char('\n');
        const bool question = t.contains(acc::tr("non", "no")) && !t.contains(QStringLiteral("ok"));
        acc::clickButton(m, question ? acc::tr("non", "no") : QStringLiteral("ok"));
    });
    acc::Script s;
    start(s);
    for (int i = 0; i < 2; ++i) {
        perform(s, menu("Outils|Retraitement|Intra-courbe", "Tools|Processing|Intra-curve"));
        for (const Act& a : intracurve) perform(s, a);
    }
    s.then([&] {
        QFile f(refusing);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    });
    const Row* swap = rownamed(QStringLiteral("swapxy"));
    ASSERT_TRUE(swap);
    perform(s, menu(swap->menufr, swap->menuen));
    perform(s, click("interverser les ordonnées", "interchanges abscissae", "ok"));
    for (const Act& a : keepset) perform(s, a);
    s.then([&] { answerer.start(); });
    s.pause(std::chrono::milliseconds(1500));
    acc::quit(s);
    acc::expectClean(acc::run({set}, s));
    EXPECT_FALSE(told.isEmpty());
}

// Then, with the disk working again, a new program opens the set: the work
// is offered back, not as damaged, and "oui" gives both edits. The disk
// (the whole home folder: the set's folder and the fallback one) fails
// every sync, or every rename.
static void botheditscomeback(const char* kind) {
    registercomponent();
    {
        const QString set = copyset(QStringLiteral("ventes.xy"));
        QTemporaryDir dir;
        const QString refusing = dir.filePath(QStringLiteral("plein"));
        acc::XyFile want = acc::readxy(set);
        ASSERT_TRUE(want.ok());
        addtoy(want, 2.5);
        addtoy(want, 2.5);
        {
            QProcess p;
            acc::startchild(p, QStringLiteral("Child.FailingDiskAfterEdits"),
                            {QLatin1String(editsset) + QLatin1Char('=') + set,
                             QStringLiteral("ZELM_FAIL_UNDER=") + QDir::homePath(),
                             QStringLiteral("ZELM_FAIL_AS=") + QLatin1String(kind),
                             QStringLiteral("ZELM_FAIL_WHEN=") + refusing});
            ASSERT_TRUE(p.waitForFinished(180000));
            const QByteArray out = p.readAll();
            ASSERT_TRUE(out.contains("[       OK ]") && !out.contains("[  FAILED  ]")) << out.toStdString();
        }
        ASSERT_TRUE(QFile::remove(refusing));
        QString offered, damaged;
        acc::Script s;
        acc::pastNotice(s);
        perform(s, menu("Fichier|Ouvrir un fichier de données existant", "File|Open an existing data file"));
        perform(s, choose("ventes.xy"));
        s.on(acc::tr("session interrompue", "interrupted session"), [&](QWidget& box) {
            const QString t = acc::texts(&box).join(' ');
            if (t.contains(acc::tr("endommagées", "damaged"))) {
                damaged = t;
                acc::clickButton(&box, QStringLiteral("ok"));
                return;
            }
            offered = t;
            acc::clickButton(&box, acc::tr("oui", "yes"));
        });
        s.pause(std::chrono::milliseconds(300));
        acc::quit(s);
        acc::expectClean(acc::run({}, s));
        EXPECT_FALSE(offered.isEmpty());
        EXPECT_TRUE(damaged.isEmpty()) << damaged.toStdString();
        for (const QString& f : acc::leftof(set))
            QDir(setsFolder() + QLatin1Char('/') + f).removeRecursively();
        acc::expectKeptAfterQuit(set, want);
    }
}

TEST(FailingDiskAfterEdits, BothEditsComeBackWhenSyncsFail) {
    botheditscomeback("EIO-fsync");
}
TEST(FailingDiskAfterEdits, BothEditsComeBackWhenRenamesFail) {
    botheditscomeback("EIO-rename");
}
