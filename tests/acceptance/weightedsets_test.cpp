// A deletion and a merge on weighted sets, through their real windows, then
// Quit: the file read back, its weights included, holds each weight on its
// point (the point's record number in the whole set, its curve and its
// abscissa), the deleted point's weight gone with it.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/setfile.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTableWidget>
#include <QTest>
#include <array>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every path the tests use is built from this one absolute folder, so the set passed on the
// command line, the names given to the file dialogs and the files read back agree whatever the
// working directory is.
QString setsFolder() {
    return QDir::home().absoluteFilePath(QStringLiteral("sets"));
}

// A weight record in decoded form. The file's record is packed into 14 bytes, while this struct is
// normally padded after the two-byte curve, so the two are converted field by field and never
// copied whole. The point is a 1-based record number in the whole set, and the curve is 1-based
// too. Equality compares the floats exactly, so a weight that changes by one bit on its way
// through the program fails a test.
struct Weight {
    int32_t point = 0;
    int16_t curve = 0;
    float x = 0, w = 0;
    bool operator==(const Weight&) const = default;
};

// googletest finds this printer by argument-dependent lookup, so it has to stay in the same
// namespace as Weight. Without it a failed comparison of two weight lists would show raw bytes
// instead of the fields.
void PrintTo(const Weight& w, std::ostream* os) {
    *os << "{point " << w.point << ", curve " << w.curve << ", x " << w.x << ", weight " << w.w << "}";
}

// The fields lie at offsets 0, 4, 6 and 10. The abscissa at 6 is not aligned for a float, hence
// memcpy rather than a cast. The length is not checked: the caller must pass at least 14 bytes, in
// the byte order of the machine running the test.
Weight decodeweight(const QByteArray& r) {
    Weight w;
    std::memcpy(&w.point, r.constData(), 4);
    std::memcpy(&w.curve, r.constData() + 4, 2);
    std::memcpy(&w.x, r.constData() + 6, 4);
    std::memcpy(&w.w, r.constData() + 10, 4);
    return w;
}
// The mirror of decodeweight: the offsets and sizes of the two must change together, or the sets
// written for the program and the sets read back would no longer mean the same thing.
QByteArray encodeweight(const Weight& w) {
    QByteArray r(14, '\0');
    std::memcpy(r.data(), &w.point, 4);
    std::memcpy(r.data() + 4, &w.curve, 2);
    std::memcpy(r.data() + 6, &w.x, 4);
    std::memcpy(r.data() + 10, &w.w, 4);
    return r;
}
// File order is kept, so comparing two of these lists also checks that the weights are stored in
// the expected order, not merely that the same ones are present.
std::vector<Weight> weightsof(const acc::XyFile& f) {
    std::vector<Weight> out;
    for (const QByteArray& r : f.weights) out.push_back(decodeweight(r));
    return out;
}
// The weights in place of the file's, grouped by curve, the curves' counts
// and the weighting option following them.
void setweights(acc::XyFile& f, const std::vector<Weight>& ws) {
    // The old records must go first, because the loop below only appends. The caller's list may be
    // in any order as far as curves go; within one curve its order is kept.
    f.weights.clear();
    for (size_t c = 0; c < f.curves.size(); ++c) {
        acc::CurveRec r = f.curve(c);
        r.nweights = 0;
        // Curves are counted from 0 here but from 1 in the records, hence c + 1. With weights on
        // records 5, 14, 16 and 20 of the demonstration set, curve 1 ends with a count of 1 and
        // curve 2 with 3. A weight naming a curve outside the set matches no pass and is left out.
        for (const Weight& w : ws)
            if (w.curve == int16_t(c + 1)) f.weights.push_back(encodeweight(w)), ++r.nweights;
        f.setcurve(c, r);
    }
    // The option has to agree with the list: 'O' as soon as there is one weight, 'n' when the list
    // is empty.
    f.param[9] = ws.empty() ? 'n' : 'O';
}

// The demonstration set (two curves of 12 points) with weights on the
// records given, each with its point's curve and abscissa.
acc::XyFile weighted(const std::vector<int32_t>& records) {
    // The checks here are EXPECT and not ASSERT because googletest's fatal assertions can only be
    // used in functions returning void.
    acc::XyFile f = acc::readxy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"));
    EXPECT_TRUE(f.ok()) << f.error.toStdString();
    std::vector<Weight> ws;
    for (int32_t r : records) {
        // Record numbers start at 1 and point() indexes from 0, so record 14 is read at index 13.
        // A record number of 0 would index far out of range.
        const acc::PointRec p = f.point(size_t(r - 1));
        // The weight is a quarter of the record number, so record 14 weighs 3.5 and record 20
        // weighs 5. Each record thus has a weight of its own, which shows up if weights are
        // swapped, and quarters are exact in a float, so the exact comparison holds. The abscissa
        // is narrowed to float as the weight record stores it; later comparisons with a point
        // narrow the point's value in the same way.
        ws.push_back({r, p.curve, float(p.x), 0.25f * float(r)});
    }
    setweights(f, ws);
    return f;
}

// Puts the set in the sets folder, replacing what an earlier test left under the same name, and
// returns the full path for the command line and the later reading. The file is closed before
// returning, so its bytes are written out before the program opens it.
QString writeset(const QString& name, const acc::XyFile& f) {
    QDir().mkpath(setsFolder());
    const QString to = setsFolder() + QLatin1Char('/') + name;
    QFile::remove(to);
    QFile out(to);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(f.encode());
    out.close();
    return to;
}

// Runs the helper program found beside the test executable and waits for it, 30 seconds at most. A
// failed ASSERT leaves only this function: the calling test is marked failed but still goes on.
void registercomponent() {
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/pivrelaa-register"), {});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// The first start with a set on the command line: the launcher's right-hand
// picture, then the first-use notice.
void start(acc::Script& s) {
    s.on(QStringLiteral("TForm12"), [](QWidget& w) {
        if (QWidget* m = w.findChild<QWidget*>(QStringLiteral("Image2"))) acc::clickAt(m, m->rect().center());
    });
    acc::pastNotice(s);
}

// Makes window text comparable whatever its line breaks. A break after a hyphen is closed up
// first, since simplified() would turn it into a space: "a-\nb" must become "a-b", not "a- b". A
// slash between blanks becomes one blank. Sought text and shown text both pass through here, so a
// phrase containing " / " still matches.
QString flat(QString t) {
    t.replace(QStringLiteral("-\n"), QStringLiteral("-"));
    t.replace(QStringLiteral(" / "), QStringLiteral(" "));
    return t.simplified();
}
// Gives the first window whose object name or texts contain the phrase, ignoring case. As the
// object name is part of the searched text, a window can also be sought by name, as choose does
// with "filedialog". Null means no such window is on screen at the moment. A phrase shared by two
// open windows finds whichever is listed first, so phrases should be distinctive.
QWidget* showing(const QString& what) {
    for (QWidget* w : acc::windows()) {
        const QString all = flat(w->objectName() + QLatin1Char(' ') + acc::texts(w).join(QLatin1Char(' ')));
        if (all.contains(flat(what), Qt::CaseInsensitive)) return w;
    }
    return nullptr;
}

// A window showing the text (French, English) and what the person does there.
void clickon(acc::Script& s, const char* fr, const char* en, const char* cap, const char* encap = nullptr) {
    // A null encap means that the button has the same caption in both languages. The strings are
    // captured by value because the lambdas are used by the script after this function has
    // returned.
    const QString shows = acc::tr(fr, en), caption = acc::tr(cap, encap ? encap : cap);
    s.when(
        shows, [shows] { return showing(shows); }, [caption](QWidget& w) { acc::clickButton(&w, caption); });
}
// Queues one typed answer to a window recognised by its phrase; a null entext means the same
// answer in both languages. The texts are turned into QStrings at once, so a caller may pass
// pointers into temporary strings.
void typein(acc::Script& s, const char* fr, const char* en, const char* text, const char* entext = nullptr) {
    const QString shows = acc::tr(fr, en), t = acc::tr(text, entext ? entext : text);
    s.when(
        shows, [shows] { return showing(shows); },
        [t](QWidget& w) {
            // There is no break in the loop, so when several lines can be edited the last one
            // found gets the answer. Hidden, disabled and read-only lines are passed over.
            QLineEdit* box = nullptr;
            for (QLineEdit* e : w.findChildren<QLineEdit*>())
                if (e->isVisibleTo(&w) && e->isEnabled() && !e->isReadOnly()) box = e;
            ASSERT_TRUE(box) << "no answer box; the screen:\n" << acc::describeScreen().toStdString();
            acc::clickAt(box, box->rect().center());
            // Everything is selected first so that the answer replaces what the box proposes. With
            // an empty answer nothing is typed over the selection, the proposal stays in the box,
            // and Return accepts it as it is.
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, t);
            QTest::keyClick(box, Qt::Key_Return);
        });
}
void choose(acc::Script& s, const QString& name) {
    s.when(
        QStringLiteral("filedialog"), [] { return showing(QStringLiteral("filedialog")); },
        [name](QWidget& w) { acc::chooseIn(w, setsFolder() + QLatin1Char('/') + name); });
}
// The two windows that several commands open with when a set is already in use: a remark on the
// file type, then whether to go on with that file. The order matters, as script steps are queued
// in the order the windows come.
void keepset(acc::Script& s) {
    clickon(s, "racine.xy", "'*.xy' type", "ok");
    clickon(s, "continuer avec le fichier", "continue with the file", "oui", "yes");
}

} // namespace

// Record 14, curve 2's second point, weighted, deleted: its weight goes and
// curve 2 counts one weight less; the weights after it follow their points
// one record down; the one before, on curve 1, stays as it was.
TEST(WeightedSets, ADeletionTakesTheDeletedPointsWeightAndRenumbersTheLaterOnes) {
    registercomponent();
    // Each curve has 12 points, so record 5 is on curve 1 and records 14, 16 and 20 are on curve
    // 2: one weight before the deleted record, one on it and two after it.
    const acc::XyFile before = weighted({5, 14, 16, 20});
    const QString set = writeset(QStringLiteral("poids.xy"), before);
    acc::Script s;
    start(s);
    acc::menu(s, {acc::tr("Mise à jour", "Update"), acc::tr("Supprimer", "Delete")});
    keepset(s);
    clickon(s, "sauvegarde de vos anciens fichiers", "previous files will be saved", "non", "no");
    typein(s, "une courbe (2) ou des données (1)", "a curve (2) or data (1)", "1");
    typein(s, "combien de fiches successives", "How many consecutive records", "1");
    typein(s, "à partir de quelle fiche", "from which record", "14");
    typein(s, "confirmez-vous la suppression", "do you confirm deletion", "o", "y");
    typein(s, "le nouveau fichier comprend", "the new file contains", "");
    acc::quit(s);
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);

    // The expected set is derived from the one written, not from the program's output, so that
    // every field the deletion should leave alone is compared as well.
    acc::XyFile want = before;
    want.points.erase(want.points.begin() + 13);
    // The number field counts within the curve, so the points after the gap move down by one:
    // record 15, number 3, becomes record 14, number 2. No test of the curve is needed, since
    // everything after record 14 belongs to curve 2, the last one.
    for (size_t k = 13; k < want.points.size(); ++k) {
        acc::PointRec p = want.point(k);
        p.number -= 1;
        want.setpoint(k, p);
    }
    acc::CurveRec c2 = want.curve(1);
    c2.points -= 1;
    want.setcurve(1, c2);
    const std::vector<Weight> was = weightsof(before);
    // The weight of record 14, was[1], is dropped. Those of records 16 and 20 now name 15 and 19
    // but keep their abscissa and weight, 4 and 5. setweights then brings curve 2's count from 3
    // down to 2.
    const std::vector<Weight> ws = {was[0], {15, 2, was[2].x, was[2].w}, {19, 2, was[3].x, was[3].w}};
    setweights(want, ws);

    const acc::XyFile got = acc::readxy(set);
    ASSERT_TRUE(got.ok()) << got.error.toStdString();
    EXPECT_EQ(weightsof(got), ws);
    // Checked against the points really in the file, and not only against the expected list: a
    // weight must agree in curve and abscissa with the record it names.
    for (const Weight& w : weightsof(got)) {
        const acc::PointRec p = got.point(size_t(w.point - 1));
        EXPECT_EQ(p.curve, w.curve) << "weight of record " << w.point;
        EXPECT_EQ(float(p.x), w.x) << "weight of record " << w.point;
    }
    EXPECT_EQ(got.curve(0).nweights, 1);
    EXPECT_EQ(got.curve(1).nweights, 2);
    acc::expectKeptAfterQuit(set, want);
}

// The set in use (weights on both curves) merged with another whose second
// curve only is weighted: the other set's weights are raised by the 24
// records of the first, never past the merged set's 48.
TEST(WeightedSets, AMergeKeepsEveryWeightOnItsPoint) {
    registercomponent();
    const acc::XyFile a = weighted({5, 14, 16, 20});
    // Both records are on curve 2, so curve 1 of this set has a weight count of 0, and the merge
    // has to carry an unweighted curve between weighted ones.
    const acc::XyFile b = weighted({15, 18});
    const QString set = writeset(QStringLiteral("poids.xy"), a);
    const QString other = writeset(QStringLiteral("autre.xy"), b);
    const QString merged = setsFolder() + QStringLiteral("/fusionpoids.xy");
    // A result left by an earlier run is removed, so that the file read at the end can only come
    // from this merge.
    QFile::remove(merged);
    acc::Script s;
    start(s);
    acc::menu(s, {acc::tr("Fichier", "File"), acc::tr("Fusionner", "Merge")});
    clickon(s, "Ce module vous permet de placer", "This module is of use to plot", "ok");
    keepset(s);
    clickon(s, "fichier à fusionner", "th file to merge", "ok");
    choose(s, QStringLiteral("autre.xy"));
    typein(s, "d'autres fichiers à fusionner", "Is there other files to merge", "");
    typein(s, "pas d'autre fichier", "No other file", "oui", "yes");
    clickon(s, "entrez le nom du fichier résultant", "enter the name of the resulting file", "ok");
    choose(s, QStringLiteral("fusionpoids.xy"));
    clickon(s, "échelle Y", "scale Y", "OK");
    clickon(s, "échelle X", "scale X", "OK");
    clickon(s, "nombre de colonnes du graphique", "number of columns of the graph", "OK");
    clickon(s, "nombre de lignes du graphique", "number of lines of the graph", "OK");
    clickon(s, "titre du graphique", "graph title", "OK");
    acc::quit(s);
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);
    // The merge writes to a third file, so both sources must still hold what was written to them.
    acc::expectKeptAfterQuit(set, a);
    acc::expectSet(other, b);

    const acc::XyFile m = acc::readxy(merged);
    ASSERT_TRUE(m.ok()) << m.error.toStdString();
    ASSERT_EQ(m.curves.size(), 4u);
    ASSERT_EQ(m.points.size(), 48u);
    std::vector<Weight> ws = weightsof(a);
    // The second set comes after the 24 records and 2 curves of the first: its weight on record
    // 15, curve 2, is expected on record 39, curve 4, and the one on record 18 on record 42. The
    // loop works on copies, so b stays as it was for the checks on curves below.
    for (Weight w : weightsof(b)) {
        w.point += 24;
        w.curve = int16_t(w.curve + 2);
        ws.push_back(w);
    }
    EXPECT_EQ(weightsof(m), ws);
    for (size_t c = 0; c < 4; ++c) {
        const acc::CurveRec src = c < 2 ? a.curve(c) : b.curve(c - 2);
        EXPECT_EQ(m.curve(c).points, src.points) << "curve " << c + 1;
        EXPECT_EQ(m.curve(c).nweights, src.nweights) << "curve " << c + 1;
        EXPECT_EQ(m.curve(c).name, src.name) << "curve " << c + 1;
    }
    for (const Weight& w : weightsof(m)) {
        // Fatal on purpose: a record number beyond 48 would make the next line read past the
        // points.
        ASSERT_LE(w.point, 48);
        const acc::PointRec p = m.point(size_t(w.point - 1));
        EXPECT_EQ(p.curve, w.curve) << "weight of record " << w.point;
        EXPECT_EQ(float(p.x), w.x) << "weight of record " << w.point;
    }
    EXPECT_EQ(m.param[9], 'O');
    acc::expectKeptAfterQuit(merged, m);
}

// Curve 1's last record (12, weighted) numbered wrong, so that the checker's
// test 3 marks it; the repair that eliminates it takes its weight with it and
// moves curve 2's weights down one record with their points. The checker's
// weight test, run next, finds every weight on its point.
TEST(WeightedSets, TheCheckersEliminationTakesTheWeightsOfTheRecordsItRemoves) {
    registercomponent();
    acc::XyFile before = weighted({5, 12, 14, 20});
    // Index 11 is record 12. Only its number within the curve is spoiled; its place in the file is
    // unchanged, so its weight, which names the record by place, still belongs to it.
    acc::PointRec wrong = before.point(11);
    wrong.number = 99;
    before.setpoint(11, wrong);
    const QString set = writeset(QStringLiteral("poids.xy"), before);
    QString weightpage;
    acc::Script s;
    start(s);
    acc::menu(s, {acc::tr("Mise à jour", "Update"), acc::tr("Détecter", "Detection")});
    clickon(s, "module de détection", "detection module", "ok");
    clickon(s, "Sélection fichier", "File selection", "oui", "yes");
    clickon(s, "sauvegarde de vos anciens fichiers", "previous files will be saved", "non", "no");
    clickon(s, "lignes de données fichier 2 et fichier 3", "records in file 2 and file 3", "ok");
    clickon(s, "lignes de coordonnées fichier 1 et fichiers 2 et 3", "records in file 1 and files 2 and 3",
            "ok");
    clickon(s, "Ecarts détectés par courbe", "Detected gaps by curves", "ok");
    typein(s, "recalculer tous les paramêtres n° courbe", "recalculate all parameters n° curve", "1");
    clickon(s, "élimination anomalies", "elimination anomalies", "non", "no");
    typein(s, "visualiser le fichier avant sa reconstruction", "visualize file before rebuilding it", "n");
    clickon(s, "points validés dans le contrôle axe x", "points validated in this check-up", "ok");
    const QString weights = acc::tr("lignes de pondération validées", "lines of weight validated");
    s.when(
        weights, [weights] { return showing(weights); },
        [&weightpage](QWidget& w) {
            // The page is copied while its window is open, since the ok click that follows
            // dismisses it. It is flattened, as are the phrases sought in it later, so line breaks
            // in the window do not matter.
            weightpage = flat(acc::texts(&w).join(QLatin1Char(' ')));
            acc::clickButton(&w, QStringLiteral("ok"));
        });
    typein(s, "lignes affichées comme commentaires", "displayed lines as comments", "");
    clickon(s, "zone commentaires du fichier", "content of the comments area", "ok");
    typein(s, "lignes affichées comme réglages", "displayed lines as tunings", "");
    clickon(s, "zone réglagess du fichier", "content of the tuningss area", "ok");
    typein(s, "fin du module de détection des anomalies", "End of the anomalies detection module", "");
    acc::quit(s);
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);
    EXPECT_TRUE(weightpage.contains(flat(acc::tr("nombre de lignes de pondération en anomalie = 0",
                                                 "number of lines of weight in anomaly = 0"))))
        << weightpage.toStdString();
    // Four weights were written and one went with record 12, so three must be found in order.
    EXPECT_TRUE(weightpage.contains(flat(
        acc::tr("nombre de lignes de pondération validées = 3", "number of lines of weight validated = 3"))))
        << weightpage.toStdString();

    // Unlike a deletion inside a curve, no point needs renumbering here: record 12 ended curve 1,
    // and curve 2 numbers its own points from 1. Only curve 1's point count and the record numbers
    // held by the weights change.
    acc::XyFile want = before;
    want.points.erase(want.points.begin() + 11);
    acc::CurveRec c1 = want.curve(0);
    c1.points -= 1;
    want.setcurve(0, c1);
    const std::vector<Weight> was = weightsof(before);
    // was[1], on record 12, is gone; the weights of records 14 and 20 move to 13 and 19.
    const std::vector<Weight> ws = {was[0], {13, 2, was[2].x, was[2].w}, {19, 2, was[3].x, was[3].w}};
    setweights(want, ws);
    const acc::XyFile got = acc::readxy(set);
    ASSERT_TRUE(got.ok()) << got.error.toStdString();
    EXPECT_EQ(weightsof(got), ws);
    EXPECT_EQ(got.curve(0).nweights, 1);
    EXPECT_EQ(got.curve(1).nweights, 2);
    acc::expectKeptAfterQuit(set, want);
}

// Curve 2's first two records (13 and 14) share an abscissa, each weighted.
// The grid deletes record 14: its weight goes, record 13's stays, and
// record 20's follows its point to 19.
TEST(WeightedSets, TheGridsDeletionTakesTheDeletedRecordsWeightWhereAbscissaeRepeat) {
    registercomponent();
    acc::XyFile before = acc::readxy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"));
    ASSERT_TRUE(before.ok()) << before.error.toStdString();
    // Index 13 is record 14 and takes the abscissa of record 13. The two then share curve and
    // abscissa, so only the record number can tell which weight belongs to the deleted point.
    acc::PointRec twin = before.point(13);
    twin.x = before.point(12).x;
    before.setpoint(13, twin);
    // The weights are built after the abscissa was changed, so that record 14's weight carries the
    // new value. Records 13 and 14 weigh 3.25 and 3.5, which shows which of the two was kept.
    std::vector<Weight> was;
    for (int32_t r : {13, 14, 20})
        was.push_back({r, 2, float(before.point(size_t(r - 1)).x), 0.25f * float(r)});
    setweights(before, was);
    const QString set = writeset(QStringLiteral("poids.xy"), before);
    acc::Script s;
    start(s);
    acc::menu(s, {acc::tr("Grille", "Grid"), acc::tr("Visualiser", "Visualise")});
    keepset(s);
    s.pause(std::chrono::milliseconds(300));
    s.on(QStringLiteral("Feuille8"), [](QWidget& grid) {
        auto* t = grid.findChild<QTableWidget*>(QStringLiteral("Grid1"));
        ASSERT_TRUE(t);
        ASSERT_TRUE(t->item(14, 1));
        // A weighted set's grid asks first whether points or weights are edited.
        auto* kind = grid.findChild<QComboBox*>(QStringLiteral("List1"));
        ASSERT_TRUE(kind);
        kind->setFocus();
        // The check on the current text makes sure that one step down really reached the points;
        // otherwise the deletion below would be tried in another editing mode.
        QTest::keyClick(kind, Qt::Key_Down);
        ASSERT_EQ(kind->currentText(), QStringLiteral("points"));
        t->setFocus();
        // visualItemRect gives coordinates of the viewport, so the click goes there and not to the
        // table itself. Row 14 stands for record 14, without the minus one that point() needs.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(14, 1)).center());
        acc::clickButton(&grid, acc::tr("supprimer", "delete"));
    });
    clickon(s, "avant d'utiliser cette commande", "before to use this command", "oui", "yes");
    clickon(s, "sauvegarde de vos anciens fichiers", "previous files will be saved", "non", "no");
    clickon(s, "passe de", "goes from", "oui", "yes");
    typein(s, "le nouveau fichier comprend", "the new file has", "");
    s.on(QStringLiteral("Feuille8"),
         [](QWidget& grid) { acc::clickButton(&grid, acc::tr("fermer", "close")); });
    acc::quit(s);
    const acc::Outcome o = acc::run({set}, s);
    acc::expectClean(o);

    acc::XyFile want = before;
    want.points.erase(want.points.begin() + 13);
    for (size_t k = 13; k < want.points.size(); ++k) {
        acc::PointRec p = want.point(k);
        p.number -= 1;
        want.setpoint(k, p);
    }
    acc::CurveRec c2 = want.curve(1);
    c2.points -= 1;
    want.setcurve(1, c2);
    // Record 13's weight is expected untouched, record number included, because it lies before the
    // deleted record; only record 20's moves, to 19.
    const std::vector<Weight> ws = {was[0], {19, 2, was[2].x, was[2].w}};
    setweights(want, ws);
    const acc::XyFile got = acc::readxy(set);
    ASSERT_TRUE(got.ok()) << got.error.toStdString();
    EXPECT_EQ(weightsof(got), ws);
    EXPECT_EQ(got.curve(1).nweights, 2);
    acc::expectKeptAfterQuit(set, want);
}

// A set of two curves typed in the plotting wizard, a weight given for each
// point: each weight names its point by the record number in the whole set,
// and the weighted graph multiplies each ordinate by its point's weight.
TEST(WeightedSets, ATypedSetsWeightsNameTheirPointsRecords) {
    registercomponent();
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"), acc::tr("Curvano", "Plot")});
    s.on(QStringLiteral("Feuille1"), [](QWidget& w) {
        QWidget* pic = w.findChild<QWidget*>(QStringLiteral("Image1"));
        acc::clickAt(pic, QPoint(40, 40));
    });
    typein(s, "('s', 'l')", "('s', 'r')", "s");
    // Done while the script is still being built, before the program runs, so the wizard is given
    // a name that no file has yet.
    QFile::remove(setsFolder() + QStringLiteral("/saisie.xy"));
    QDir().mkpath(setsFolder());
    choose(s, QStringLiteral("saisie.xy"));
    typein(s, "entrez le nombre de courbes", "enter the number of curves", "2");
    typein(s, "sur combien de colonnes", "on how many columns", "80");
    typein(s, "sur combien de lignes", "on how many lines", "25");
    typein(s, "entrez le titre du graphique", "enter the graph title", "Saisie");
    typein(s, "entrez le nombre de points, courbe : 1", "enter the number of points, curve : 1", "2");
    typein(s, "y-a-t-il une pondération", "Is there a weight", "o", "y");
    typein(s, "les pondérations de chaque point", "the weight values for each point", "o", "y");
    typein(s, "variable non numérique", "not numeric variable", "n");
    typein(s, "entrez le nom de la courbe", "enter the name of the curve", "un");
    typein(s, "entrez la pondération courante, courbe 1", "enter the current weight for curve : 1", "1");
    typein(s, "entrez le nombre de points, courbe : 2", "enter the number of points, curve : 2", "3");
    typein(s, "entrez le nom de la courbe", "enter the name of the curve", "deux");
    typein(s, "entrez la pondération courante, courbe 2", "enter the current weight for curve : 2", "1");
    typein(s, "les coordonnées x sont-elles des dates", "Are the coordinates 'x' (abscissae) dates", "n");
    // Curve 1: two points; curve 2: three; each point's weight typed after it.
    const std::vector<std::array<int, 3>> typed = {{1, 1, 1}, {1, 2, 2}, {2, 1, 1}, {2, 2, 3}, {2, 3, 5}};
    // Each entry is curve, point number in the curve, and abscissa x. The ordinate is 10x and the
    // weight x + 0.5, so the last entry types x = 5, y = 50 and a weight of 5.5. The weight is
    // typed with a decimal comma in French and a point in English.
    for (const auto& [c, n, x] : typed) {
        const std::string at = std::to_string(n) + " courbe/curve : " + std::to_string(c);
        const std::string xs = std::to_string(x), ys = std::to_string(10 * x);
        const std::string wfr = std::to_string(x) + ",5", wen = std::to_string(x) + ".5";
        typein(s, ("valeur x, point : " + at).c_str(), ("value 'x', point : " + at).c_str(), xs.c_str());
        typein(s, ("valeur y, point : " + at).c_str(), ("value 'y', point : " + at).c_str(), ys.c_str());
        typein(s, ("pondération historique, point : " + at).c_str(),
               ("historical weight value, point : " + at).c_str(), wfr.c_str(), wen.c_str());
    }
    typein(s, "changement de variable x", "shift variable 'x'", "n");
    typein(s, "changement de variable y", "shift variable 'y'", "n");
    typein(s, "significatifs échelle Y", "significant figures on scale Y", "4");
    typein(s, "significatifs échelle X", "significant figures on scale X", "4");
    s.on(QStringLiteral("Feuille7"), [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); });
    QStringList graphs;
    // Keeps the texts of each graph in the order of the passes, then clicks the picture to move
    // on. The list is captured by reference, so it must outlive the run.
    auto graph = [&graphs](QWidget& w) {
        graphs << acc::texts(&w).join(QLatin1Char(' '));
        QWidget* pic = w.findChild<QWidget*>(QStringLiteral("Image1"));
        ASSERT_TRUE(pic);
        acc::clickAt(pic, pic->rect().center());
    };
    // A graph drawn anew: the window shows other texts than at the last pass.
    auto drawn = [&graphs] {
        // The same window title serves all three passes, so the title alone could match a graph
        // already dealt with. The texts are joined exactly as the recorded ones were, and null is
        // given until they differ from the last recorded.
        QWidget* w = showing(QStringLiteral("Curvano : graphique"));
        return w && (graphs.isEmpty() || acc::texts(w).join(QLatin1Char(' ')) != graphs.last()) ? w : nullptr;
    };
    s.when(QStringLiteral("the graph"), drawn, graph);
    clickon(s, "poursuite du programme", "continuation of program", "ok");
    // The weighted graph: with each point's own weight.
    s.when(
        QStringLiteral("historique"), [] { return showing(acc::tr("historique", "history")); },
        [](QWidget& w) {
            acc::clickButton(&w, acc::tr("historique", "history"));
            acc::clickButton(&w, QStringLiteral("OK"));
        });
    s.on(QStringLiteral("Feuille7"), [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); });
    s.when(QStringLiteral("the graph"), drawn, graph);
    clickon(s, "poursuite du programme", "continuation of program", "ok");
    // Then with the curves' own weight (1), the last pass.
    s.when(
        QStringLiteral("finale"), [] { return showing(acc::tr("historique", "history")); },
        [](QWidget& w) {
            acc::clickButton(&w, acc::tr("finale", "final"));
            acc::clickButton(&w, QStringLiteral("OK"));
        });
    s.on(QStringLiteral("Feuille7"), [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); });
    s.when(QStringLiteral("the graph"), drawn, graph);
    clickon(s, "poursuite du programme", "continuation of program", "ok");
    typein(s, "sortie : X, autres paramêtres : P", "exit : X, new parameters : P", "X");
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    // The second graph drew each ordinate times its point's weight.
    ASSERT_EQ(graphs.size(), 3);
    // The ordinates 10, 20, 10, 30 and 50 times the weights 1.5, 2.5, 1.5, 3.5 and 5.5 give 15,
    // 50, 15, 105 and 275; the window must show the smallest and the largest. Unweighted, they
    // would be 10 and 50.
    EXPECT_TRUE(graphs[1].contains(QStringLiteral("y1,2=15.00,275.00"))) << graphs[1].toStdString();

    const acc::XyFile got = acc::readxy(setsFolder() + QStringLiteral("/saisie.xy"));
    ASSERT_TRUE(got.ok()) << got.error.toStdString();
    ASSERT_EQ(got.curves.size(), 2u);
    EXPECT_EQ(got.curve(0).points, 2);
    EXPECT_EQ(got.curve(1).points, 3);
    EXPECT_EQ(got.curve(0).nweights, 2);
    EXPECT_EQ(got.curve(1).nweights, 3);
    std::vector<Weight> want;
    int32_t record = 0;
    // Record numbers run on across the curves while point numbers start again: the first point of
    // curve 2 is record 3, expected as point 3, curve 2, abscissa 1, weight 1.5.
    for (const auto& [c, n, x] : typed) want.push_back({++record, int16_t(c), float(x), float(x) + 0.5f});
    EXPECT_EQ(weightsof(got), want);
    for (const Weight& w : weightsof(got)) {
        // Both bounds are fatal checks because the number is used as an index just below; 0 would
        // turn into a huge unsigned value once 1 is taken off.
        ASSERT_GE(w.point, 1);
        ASSERT_LE(size_t(w.point), got.points.size());
        const acc::PointRec p = got.point(size_t(w.point - 1));
        EXPECT_EQ(p.curve, w.curve) << "weight of record " << w.point;
        EXPECT_EQ(float(p.x), w.x) << "weight of record " << w.point;
    }
    ASSERT_EQ(got.points.size(), typed.size());
    for (size_t k = 0; k < typed.size(); ++k) {
        const auto& [c, n, x] = typed[k];
        EXPECT_EQ(got.point(k).curve, c) << "record " << k + 1;
        // The number starts again at 1 on curve 2, so record 3 holds number 1, while the weight on
        // that point names it as 3.
        EXPECT_EQ(got.point(k).number, n) << "record " << k + 1;
        EXPECT_EQ(got.point(k).x, x) << "record " << k + 1;
        EXPECT_EQ(got.point(k).y, 10 * x) << "record " << k + 1;
    }
    acc::expectKeptAfterQuit(setsFolder() + QStringLiteral("/saisie.xy"), got);
}
