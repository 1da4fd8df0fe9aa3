// Every command that changes a set, driven through its real windows on a
// copy of the demonstration set given at start, then Quit through the menu:
// the set's file holds exactly the change the command made, every other
// byte as it was, and a new program instance opens it with nothing of the
// first left (no box, a lock counting it alone, no private folder). The same
// command given up at its first box leaves the file byte for byte.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/setfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString setsFolder() {
    return QDir::home().absoluteFilePath(QStringLiteral("sets"));
}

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

QLineEdit* answerBox(QWidget* w) {
    QLineEdit* box = nullptr;
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
        if (e->isVisibleTo(w) && e->isEnabled() && !e->isReadOnly()) box = e;
    return box;
}

// One window of a command and what the person does there.
struct Act {
    const char* fr;
    const char* en; // nullptr: as in French
    enum Kind { Click, Type, Escape, Choose, Menu } kind;
    const char* arg = "";
    const char* enarg = nullptr; // nullptr: as in French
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
                if (QLineEdit* box = answerBox(&w)) {
                    acc::clickAt(box, box->rect().center());
                    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(box, arg);
                    QTest::keyClick(box, Qt::Key_Return);
                } else {
                    ADD_FAILURE() << "no answer box; the screen:\n" << acc::describeScreen().toStdString();
                }
                break;
            case Act::Escape:
                w.activateWindow();
                QTest::keyClick(acc::focus() ? acc::focus() : &w, Qt::Key_Escape);
                break;
            case Act::Choose: acc::chooseIn(w, setsFolder() + QLatin1Char('/') + arg); break;
            case Act::Menu: acc::clickMenu(&w, arg.split(QLatin1Char('|'))); break;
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

// y + 2,5 on the first curve, kept for the second.
const std::vector<Act> intracurve =
    std::vector<Act>{click("commande de menu 'retraitement->intra-courbe'",
                           "applies the command 'retreat->intra-curve'", "ok")} +
    keepset +
    std::vector<Act>{
        click("en mode monétaire", "in currency mode", "non", "no"),
        click("changements de variable successifs", "successive changes of variable", "ok"),
        typed("1 pour opérateur, 2 pour fonction", "1 for operator, 2 for function", "1"),
        typed("1 pour +, 2 pour -", "1 for +, 2 for -", "1"),
        click("sélectionné l'opérateur", "selected the operator", "oui", "yes"),
        click("avec une constante", "with a constant", "oui", "yes"),
        typed("constante de l'opération", "constant of the operation", "2,5"),
        click("d'autres transformation", "other transformations", "non", "no"),
        click("formule de transformation suivante", "following transformation formula", "oui", "yes"),
        typed("retraiter la variable 'x'", "process variable 'x'", "y"),
        click("conserver la formule suivante", "keep the following formula", "oui", "yes"),
        typed("retraiter la variable 'x'", "process variable 'x'", "y"),
        click("retraitement terminée", "Processing of ordinates completed", "ok")};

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
            // A third curve, the sum of the first two, point by point.
            {"intercurve",
             "Outils|Retraitement|Inter-courbe",
             "Tools|Processing|Inter-curve",
             std::vector<Act>{click("à partir de deux ensembles", "from 2 existing sets", "ok")} + keepset +
                 std::vector<Act>{click("en mode monétaire", "in currency mode", "non", "no"),
                                  typed("créer une nouvelle courbe (1)", "create a new curve (1)", "1"),
                                  typed("seront les opérandes", "used as operands", "1-2"),
                                  typed("entrez 1 pour +", "entrez 1 pour +", "1"),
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
