// Every command word of the main window, once, through its real windows: a
// menu click, the questions answered with keys and mouse clicks, and the
// main window back at the end. Each row of the table is one CTest test in
// each language; a row whose name starts with DISABLED_ waits for the fault
// written beside it.
#include "tests/acceptance/driver.h"

#include "forms/controls.h"
#include "tests/acceptance/graphcheck.h"
#include "tests/acceptance/marketpeer.h"
#include "tests/acceptance/statsroad.h"
#include "tests/acceptance/textcheck.h"
#include "tests/acceptance/windowlook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <list>
#include <map>

namespace {

// What the person does at one window of a command.
struct Act {
    enum Kind { Type, Click, Key, Choose, Menu, Check, Picture };
    const char* fr; // a text the window shows, French run
    const char* en; // English run (nullptr: as in French)
    Kind kind;
    const char* arg;  // typed text (Return follows), button caption, file name
    const char* arg2; // English argument when it differs
    Qt::Key k = Qt::Key_Return;
    std::function<void()> check = nullptr; // Check: what to look at
};

// Back at the main window, a menu entry clicked: the path's captions
// separated by "|".
[[maybe_unused]] Act menuAct(const char* fr, const char* en) {
    return {"Feuille2", nullptr, Act::Menu, fr, en};
}
// Back at the main window, a look at what the user has so far.
[[maybe_unused]] Act lookAct(std::function<void()> what) {
    return {"Feuille2", nullptr, Act::Check, "", nullptr, Qt::Key_Return, std::move(what)};
}
// The answer typed into the window's answer box (clicked first, what it
// offers replaced), then Return; an empty text takes what it offers.
[[maybe_unused]] Act typed(const char* fr, const char* en, const char* text, const char* entext = nullptr) {
    return {fr, en, Act::Type, text, entext};
}
// A file named in the file dialog: a bare name lies in the folder of the
// set given at start.
[[maybe_unused]] Act choose(const char* name) {
    return {"filedialog", nullptr, Act::Choose, name, nullptr};
}
Act click(const char* fr, const char* en, const char* cap, const char* encap = nullptr) {
    return {fr, en, Act::Click, cap, encap};
}
[[maybe_unused]] Act press(const char* fr, const char* en, Qt::Key k) {
    return {fr, en, Act::Key, "", nullptr, k};
}
// A click in the middle of the window's picture (a graph, the introduction).
[[maybe_unused]] Act picture(const char* fr, const char* en) {
    return {fr, en, Act::Picture, "", nullptr};
}
// An act that first looks at what the user has on the screen then.
[[maybe_unused]] Act looking(Act a, std::function<void()> what) {
    a.check = std::move(what);
    return a;
}

// The input window on the screen: its answer field masks what is typed
// when it asks a password, and its buttons speak the program's language.
void expectInputWindow(bool masked) {
    for (QWidget* w : acc::windows()) {
        if (w->objectName() != QLatin1String("feuille13") || !w->isVisible()) continue;
        auto* field = w->findChild<QLineEdit*>(QStringLiteral("Text2"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->echoMode() == QLineEdit::Password, masked);
        auto* cancel = w->findChild<QPushButton*>(QStringLiteral("commande2"));
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), acc::tr("Annuler", "Cancel"));
        return;
    }
    ADD_FAILURE() << "no input window on the screen";
}

// The fitted line's graph: its results line of a, b and the correlation
// coefficient shows whole inside the picture, each text apart from the others.
void expectWholeResultsLine() {
    for (QWidget* w : acc::windows()) {
        if (w->objectName() != QLatin1String("Feuille1") || !w->isVisible()) continue;
        acc::picture(w).save(acc::testout(QStringLiteral("commands")) + QStringLiteral("/fitted-") +
                             acc::tr("fr", "en") + QStringLiteral(".png"));
        const QString r = acc::tr("coefficient de corrélation :", "correlation coefficient :");
        EXPECT_TRUE(acc::texts(w).join(QLatin1Char('\n')).contains(r + QStringLiteral(" 0")));
        for (const QString& f : acc::textfaults(w, {QStringLiteral("ok")}))
            EXPECT_FALSE(f.contains(QLatin1String("a:")) || f.contains(QLatin1String("b:")) || f.contains(r))
                << f.toStdString();
        return;
    }
    ADD_FAILURE() << "no graph window on the screen";
}

// The console's answer box offers this text.
void expectAnswerBox(const QString& offered) {
    QWidget* console = acc::findWindow(QStringLiteral("Feuille3"));
    ASSERT_NE(console, nullptr);
    auto* box = console->findChild<QLineEdit*>(QStringLiteral("Texte2"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(), offered.toStdString());
}

// The about window's picture as painted on the screen: yellow, with the
// about text drawn on it in another colour.
void expectYellowAboutPicture() {
    for (QWidget* w : acc::windows()) {
        if (w->objectName() != QLatin1String("Feuille6") || !w->isVisible()) continue;
        auto* pic = w->findChild<QWidget*>(QStringLiteral("Image1"));
        ASSERT_NE(pic, nullptr);
        const QImage im = pic->grab().toImage();
        acc::picture(w).save(acc::testout(QStringLiteral("commands")) + QStringLiteral("/about-") +
                             acc::tr("fr", "en") + QStringLiteral(".png"));
        qsizetype yellow = 0, ink = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) {
                const QRgb p = im.pixel(x, y);
                if (p == qRgb(255, 255, 0))
                    ++yellow;
                else if (qBlue(p) > 100 || qGray(p) < 100)
                    ++ink;
            }
        EXPECT_GT(yellow, qsizetype(im.width()) * im.height() / 2) << "the about picture is not yellow";
        EXPECT_GT(ink, 50) << "nothing drawn on the about picture";
        return;
    }
    ADD_FAILURE() << "no about window on the screen";
}

// The window is on the screen at a size the user can work with, its
// buttons inside it.
void expectWholeWindow(const char* name) {
    for (QWidget* w : acc::windows()) {
        if (w->objectName() != QLatin1String(name) || !w->isVisible()) continue;
        EXPECT_GE(w->width(), 200) << name;
        EXPECT_GE(w->height(), 150) << name;
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->isVisible()) {
                EXPECT_TRUE(w->rect().contains(b->geometry())) << name << " " << b->text().toStdString();
            }
        return;
    }
    ADD_FAILURE() << "no " << name << " on the screen";
}

// The lines the program has written on the graph window's picture, one
// text (empty when the window is not shown).
QString graphTexts() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Feuille1") && w->isVisible())
            return acc::texts(w).join(QLatin1Char('\n'));
    return QString();
}

// The graph window shows each of these texts, blanks and line breaks
// counted as one blank.
// The graph window's picture holds ink of a colour (more than a few pixels).
void expectGraphInk(const std::function<bool(QRgb)>& colour) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != QLatin1String("Feuille1") || !w->isVisible()) continue;
        const QImage shown = acc::picture(w);
        int n = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) n += colour(shown.pixel(x, y)) ? 1 : 0;
        EXPECT_GT(n, 20) << "the graph window shows no ink of that colour";
        return;
    }
    ADD_FAILURE() << "no graph window on the screen";
}

void expectGraphShows(const QStringList& wanted) {
    const QString shown = graphTexts().simplified();
    // ACC_SHOTS=1 keeps a picture of the graph window looked at, for a person.
    static int shot = 0;
    if (qEnvironmentVariableIsSet("ACC_SHOTS"))
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Feuille1") && w->isVisible())
                acc::picture(w).save(
                    acc::testout(QStringLiteral("commands")) +
                    QStringLiteral("/%1_%2_graph%3.png")
                        .arg(
                            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name())
                                .section(QLatin1Char('/'), -1),
                            acc::french() ? QStringLiteral("fr") : QStringLiteral("en"))
                        .arg(++shot));
    for (const QString& t : wanted)
        EXPECT_TRUE(shown.contains(t.simplified(), Qt::CaseInsensitive))
            << "the graph window does not show \"" << t.toStdString() << "\"; it shows:\n"
            << graphTexts().toStdString();
}

// A data set as its file holds it, read by the layout of the format: the
// parameter record, the curve records, then the point records, each group
// closed by its marker.
struct XyPoint {
    double x, y;
    int curve, number;
    char mark;
};
struct XyCurve {
    int points;
    QString name;
};
struct XySet {
    bool ok = false;
    QString status;
    std::vector<XyCurve> curves;
    std::vector<XyPoint> points;
};

XySet readXy(const QString& path) {
    XySet set;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return set;
    const QByteArray d = f.readAll();
    auto i16 = [&d](qsizetype at) { return qFromLittleEndian<qint16>(d.constData() + at); };
    auto i32 = [&d](qsizetype at) { return qFromLittleEndian<qint32>(d.constData() + at); };
    auto f64 = [&d](qsizetype at) { return qFromLittleEndian<double>(d.constData() + at); };
    if (d.size() < 105) return set;
    set.status = QString::fromLatin1(d.mid(0, 5));
    const int n = i16(5);
    if (n < 0 || d.mid(101, 2) != "A1" || d.size() < 105 + 62 * n) return set;
    int total = 0;
    for (int c = 0; c < n; ++c) {
        const qsizetype at = 103 + 62 * c;
        set.curves.push_back({i32(at), QString::fromLatin1(d.mid(at + 4, 40)).trimmed()});
        total += set.curves.back().points;
    }
    if (d.mid(103 + 62 * n, 2) != "B2") return set;
    const qsizetype base = 105 + 62 * n;
    if (d.size() < base + 30 * total + 2 || d.mid(base + 30 * total, 2) != "C3") return set;
    for (int k = 0; k < total; ++k) {
        const qsizetype at = base + 30 * k;
        set.points.push_back({f64(at), f64(at + 8), i16(at + 16), i32(at + 18), d.at(at + 22)});
    }
    set.ok = true;
    return set;
}

// A set of R's figures of the regression on classes (scripts/
// regclass_reference.R): its values as one curve, and its figures by name.
struct RFixture {
    acc::Series values;
    std::map<QString, double> fig;
};
RFixture rfixture(const char* name) {
    RFixture r;
    QFile f(QStringLiteral(ZELM_SOURCE_DIR "/zelmcurvano/regclass/testdata/r_") + QLatin1String(name) +
            QStringLiteral(".txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> w = line.simplified().split(' ');
        if (w.size() == 3)
            r.values.x.push_back(w[1].toDouble()), r.values.y.push_back(w[2].toDouble());
        else if (w.size() == 2)
            r.fig[QString::fromLatin1(w[0])] = w[1].toDouble();
    }
    return r;
}

// Acts one after the other.
using acc::keep;

std::vector<Act> typedcouples(const std::vector<std::pair<const char*, const char*>>& xy) {
    return acc::typedcouples<Act>(xy);
}

std::vector<Act> typedclasses(const std::vector<std::pair<const char*, std::vector<const char*>>>& classes) {
    return acc::typedclasses<Act>(classes);
}

// The regression on classes of one curve of a set, grouped from a lower
// limit by a width, up to the plot of the fitted lines.
std::vector<Act> groupedclasses(const char* set, const char* low, const char* width) {
    return {
        click("moindres carrés", "least squares", "ok"),
        click("fichier existant", "existing file", "oui", "yes"), choose(set),
        typed("répartit les données", "shares out the data", ""),
        typed("borne inférieure pour la 1° classe", "lower limit for the first class", ""),
        typed("Entrez la borne inférieure", "Enter the lower limit", low),
        typed("Entrez la largeur des classes", "Enter the width of classes", width),
        click("rechercher les tables", "look for tables", "ok"),
        click("limiter la taille", "limit the size", "ok"),
        typed("dénominateur de Fisher", "denominator of Fisher", "100"),
        typed("numérateur de Fisher", "numerator of Fisher", "100"), click("contrôle", "checkpoint", "ok"),
        click("Résultats statistiques", "Statistical results", "ok"), click("statistics.txt", nullptr, "ok"),
        // The scatter and the cardinality of the classes.
        click("Feuille1", nullptr, "ok"), click("Feuille1", nullptr, "ok"),
        typed("pourcentage d'erreur admis", "accepted percentage of error", "5"),
        click("Feuille1", nullptr, "ok"), click("hypothèses", "hypothesis", "non", "no"),
        click("Feuille1", nullptr, "ok")};
}

std::vector<Act> typedseries(const std::vector<const char*>& values) {
    return acc::typedseries<Act>(values);
}

std::vector<Act> operator+(std::vector<Act> a, const std::vector<Act>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The questions every generator asks about its new set once its points are
// written: figures, size and title of the graph taken as offered, the
// comments initialised.
std::vector<Act> newSetDefaults() {
    return {click("échelle Y", "scale Y", "OK"),
            click("échelle X", "scale X", "OK"),
            click("nombre de colonnes du graphique", "number of columns of the graph", "OK"),
            click("nombre de lignes du graphique", "number of lines of the graph", "OK"),
            click("titre du graphique", "graph title", "OK"),
            typed("initialiser le fichier commentaires", "initialise the comment file", "")};
}

// The demonstration set's points, as the test keeps them: two curves of
// twelve months.
XySet demoSet() {
    return readXy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"));
}

// The deletion's first windows, answered: its notice read, the set in use
// kept without a safety copy, and records (1) or a curve (2) chosen.
std::vector<Act> deletionActs(const char* choice) {
    return {click("racine.xy", "'*.xy' type", "ok"),
            click("continuer avec le fichier", "continue with the file", "oui", "yes"),
            click("sauvegarde de vos anciens fichiers", "previous files will be saved", "non", "no"),
            typed("une courbe (2) ou des données (1)", "a curve (2) or data (1)", choice)};
}

// The swap's windows, answered: its notices read, the set in use kept
// without a safety copy, the closing notice read.
std::vector<Act> swapActs() {
    return {click("interverser les ordonnées", "interchanges abscissae", "ok"),
            click("racine.xy", "'*.xy' type", "ok"),
            click("continuer avec le fichier", "continue with the file", "oui", "yes"),
            click("sauvegarde de vos anciens fichiers", "previous files will be saved", "non", "no"),
            click("retraitement terminée", "Processing of ordinates completed", "ok")};
}

// The demonstration set as it was, point for point.
void expectUnchanged(const XySet& after) {
    const XySet before = demoSet();
    ASSERT_TRUE(before.ok);
    ASSERT_TRUE(after.ok);
    ASSERT_EQ(after.points.size(), before.points.size());
    for (size_t k = 0; k < before.points.size(); ++k) {
        EXPECT_EQ(after.points[k].x, before.points[k].x) << "point " << k + 1;
        EXPECT_EQ(after.points[k].y, before.points[k].y) << "point " << k + 1;
        EXPECT_EQ(after.points[k].curve, before.points[k].curve) << "point " << k + 1;
        EXPECT_EQ(after.points[k].number, before.points[k].number) << "point " << k + 1;
    }
}

// Every point of the set has its x and y exchanged, the rest as it was.
void expectSwapped(const XySet& after) {
    const XySet before = demoSet();
    ASSERT_TRUE(before.ok);
    ASSERT_TRUE(after.ok);
    ASSERT_EQ(after.points.size(), before.points.size());
    for (size_t k = 0; k < before.points.size(); ++k) {
        EXPECT_EQ(after.points[k].x, before.points[k].y) << "point " << k + 1;
        EXPECT_EQ(after.points[k].y, before.points[k].x) << "point " << k + 1;
        EXPECT_EQ(after.points[k].curve, before.points[k].curve);
        EXPECT_EQ(after.points[k].number, before.points[k].number);
    }
}

// The demonstration set with only the ordinate of its 14th record changed
// to 321.5.
void expectEdited(const XySet& after) {
    const XySet before = demoSet();
    ASSERT_TRUE(before.ok);
    ASSERT_TRUE(after.ok);
    ASSERT_EQ(after.points.size(), before.points.size());
    for (size_t k = 0; k < before.points.size(); ++k) {
        EXPECT_EQ(after.points[k].x, before.points[k].x) << "point " << k + 1;
        EXPECT_EQ(after.points[k].y, k == 13 ? 321.5 : before.points[k].y) << "point " << k + 1;
        EXPECT_EQ(after.points[k].curve, before.points[k].curve) << "point " << k + 1;
        EXPECT_EQ(after.points[k].number, before.points[k].number) << "point " << k + 1;
    }
}

// The PDF file the print dialog offered to the listing.
QString& listingPdf() {
    static QString path;
    return path;
}

// The wizard's windows, answered: "annul" at the data-file question
// offers a set without a file (no: the question again), then "l" and the
// set in use draw its graph, seen to its end and closed.
std::vector<Act> wizardActs() {
    return {picture("Feuille1", nullptr),
            typed("('s', 'l')", "('s', 'r')", "annul"),
            click("option fichier", "file option", "non", "no"),
            typed("('s', 'l')", "('s', 'r')", "l"),
            click("Sélection fichier", "File selection", "oui", "yes"),
            click("TForm5", nullptr, "ok"),
            click("aucun réglage enregistré", "no tuning saved", "ok"),
            click("polaire", "polar", "non", "no"),
            click("Feuille7", nullptr, "ok"),
            picture("Curvano : graphique", nullptr),
            click("poursuite du programme", "continuation of program", "ok"),
            click("sortie : X", "exit : X", "fermer", "close")};
}

using acc::expectFigures;

// The Fisher section of the regression on classes: F and F2 of the constant
// classes are R's, and equal the raw data's, each compared with the same
// table value. The page's lines come in pieces, one between tabs.
void expectFisher(const QStringList& seen, double f, double f2) {
    QStringList page;
    for (const QString& t : seen)
        if (!page.isEmpty() || t.contains(acc::tr("RESULTATS SUR L'AJUSTEMENT", "RESULTS ON ADJUSTMENT")))
            page << t.simplified();
    // The number ending the piece that starts with the label, and the one
    // ending the piece after it (the raw data's).
    const auto figures = [&](const char* fr, const char* en) -> std::pair<QString, QString> {
        const QString label = acc::tr(fr, en).simplified();
        const QRegularExpression last(QStringLiteral("(-?\\d+(?:[.,]\\d+)?)$"));
        for (int k = 0; k + 1 < page.size(); ++k)
            if (page[k].startsWith(label))
                return {last.match(page[k]).captured(1), last.match(page[k + 1]).captured(1)};
        ADD_FAILURE() << label.toStdString() << " not in: " << page.join(QLatin1String(" | ")).toStdString();
        return {};
    };
    const auto number = [](QString t) { return t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
    const auto F = figures("F de l'échantillon", "F from sample");
    const auto F2 = figures("F2 de l'échantillon", "F2 from sample");
    EXPECT_NEAR(number(F.first), f, 0.00005);
    EXPECT_NEAR(number(F2.first), f2, 0.00005);
    EXPECT_EQ(F.first, F.second);
    EXPECT_EQ(F2.first, F2.second);
    for (const auto& t : {figures("F doit être comparé à f:", "F must be compared to f:"),
                          figures("F2 doit être comparé à f2:", "F2 must be compared to f2:")}) {
        EXPECT_FALSE(t.first.isEmpty());
        EXPECT_EQ(t.first, t.second);
    }
}

// The statistics report whose path the end of a statistics run showed,
// read as UTF-8 (empty when none was shown or it cannot be read).
QString statisticsreport(const QStringList& seen) {
    for (const QString& t : seen) {
        QString joined = t;
        // The box breaks the path at its slashes.
        joined.remove(QLatin1Char('\n'));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("(/\\S*statistics\\.txt)")).match(joined);
        if (!m.hasMatch()) continue;
        QFile f(m.captured(1));
        if (!f.open(QIODevice::ReadOnly)) return QString();
        return QString::fromUtf8(f.readAll());
    }
    return QString();
}

// A set the series generators write, read back: a name typed in the file
// dialog lies in the folder of the set given at start.
XySet newSet(const QString& folder, const char* name) {
    return readXy(folder + QLatin1Char('/') + QLatin1String(name));
}

// The graph title of a set: 50 characters at offset 27 of its parameter
// record, blanks trimmed.
QString xyTitle(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("(no file)");
    return QString::fromLatin1(f.read(101).mid(27, 50)).trimmed();
}

// The title a generator offers, as the set keeps it: its first 50
// characters.
void expectTitle(const QString& path, const QString& offered) {
    EXPECT_EQ(xyTitle(path).toStdString(), offered.left(50).trimmed().toStdString());
}

// The decimal separator of the run's language, as the program writes it.
QString sep() {
    return acc::french() ? QStringLiteral(",") : QStringLiteral(".");
}

// One point of a written set, as the generators state it.
void expectPoint(const XyPoint& pt, int curve, int number, double x, double y, double tol = 0) {
    EXPECT_EQ(pt.curve, curve) << "point " << number;
    EXPECT_EQ(pt.number, number);
    EXPECT_DOUBLE_EQ(pt.x, x) << "curve " << curve << " point " << number;
    if (tol == 0)
        EXPECT_DOUBLE_EQ(pt.y, y) << "curve " << curve << " point " << number;
    else
        EXPECT_NEAR(pt.y, y, tol) << "curve " << curve << " point " << number;
}

// A polynomial of degree d (negative: powers 0 down to d) at v, the sum in
// double precision.
double polynomial(const std::vector<float>& coef, int d, double v) {
    double sum = 0;
    if (d >= 0)
        for (int k = 0; k <= d; ++k) sum += double(coef[size_t(k)]) * std::pow(v, k);
    else
        for (int k = d; k <= 0; ++k) sum += double(coef[size_t(-k)]) * std::pow(v, k);
    return sum;
}

// A lock left behind by a crash: the in-use mark and three users counted.
void leaveLock(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("*****");
    const char three[2] = {3, 0};
    f.write(three, 2);
}

// The progress windows a long loop shows: what each one says when it comes
// up and when it goes, and a picture of it taken at the first turn of the
// events after it came up. Then its "fin" and "stop" buttons must lie where
// the mouse finds them; with `clickend`, "fin" is clicked there once.
struct ProgressWatch : QObject {
    QStringList shown, gone, unreachable;
    std::vector<QImage> pictures;
    bool clickend = false, clicked = false;
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isWindow() || w->objectName() != QLatin1String("Feuille3")) return false;
        if (e->type() == QEvent::Show) {
            shown << acc::texts(w).join(QLatin1Char(' '));
            QPointer<QWidget> up(w);
            QTimer::singleShot(0, this, [this, up] {
                if (!up || !up->isVisible()) return;
                pictures.push_back(acc::picture(up));
                for (const char* name : {"Commande5", "Commande6"}) {
                    auto* b = up->findChild<QAbstractButton*>(QLatin1String(name));
                    if (!b || !b->isVisibleTo(up)) continue;
                    const QPoint centre = b->mapTo(up, b->rect().center());
                    if (up->childAt(centre) != b)
                        unreachable << QStringLiteral("\"%1\" at %2,%3 in a window of %4 x %5")
                                           .arg(b->text())
                                           .arg(centre.x())
                                           .arg(centre.y())
                                           .arg(up->width())
                                           .arg(up->height());
                    else if (clickend && !clicked && b->text() == acc::tr("fin", "end"))
                        clicked = true, QTest::mouseClick(up->childAt(centre), Qt::LeftButton);
                }
            });
        } else if (e->type() == QEvent::Hide) {
            gone << acc::texts(w).join(QLatin1Char(' '));
        }
        return false;
    }
};
ProgressWatch& progresswatch() {
    static ProgressWatch* w = new ProgressWatch;
    return *w;
}

// The filter command's questions through to its result: the set and the
// file chosen, then the ordinates within 20 of the largest.
std::vector<Act> filteracts() {
    return {click("racine.xy", "'*.xy' type", "ok"),
            click("continuer avec le fichier", "continue with the file", "oui", "yes"),
            typed("sur quel variable", "on which variable", "y"),
            typed("valeur maximale (1)", "maximal value (1)", "1"),
            typed("étendue de la plage", "scope of the filtered data", "20"),
            click("vous avez choisi l'axe", "You have choosen axis", "oui", "yes"),
            click("résultat du filtrage", "result of the filtering", "ok")};
}

// Two curves of 20000 points, y running 0..999 over and over, in place of
// the demonstration set, and the progress windows watched from the start.
std::function<void(const QString&)> longset(bool clickend) {
    return [clickend](const QString& folder) {
        std::vector<acc::Series> curves(2);
        for (acc::Series& c : curves)
            for (int k = 0; k < 20000; ++k) c.x.push_back(k + 1), c.y.push_back(k % 1000);
        acc::writeset(folder, QStringLiteral("ventes.xy"), curves, "longue");
        ProgressWatch& watch = progresswatch();
        watch.shown.clear(), watch.gone.clear(), watch.unreachable.clear(), watch.pictures.clear();
        watch.clickend = clickend, watch.clicked = false;
        qApp->installEventFilter(&watch);
    };
}

struct Case {
    const char* name; // the test's name; DISABLED_ keeps it written but not run
    const char* word; // the command word the menu entry stores
    QStringList fr;   // the menu path in each language
    QStringList en;
    bool withSet; // the program starts with a copy of ventes.xy
    std::vector<Act> acts;
    // What the user got: the screen texts gathered along the way and the
    // folder of the set; empty when there is nothing more to check.
    std::function<void(const QStringList& seen, const QString& folder)> check;
    // What lies in the sets folder before the program starts, beside the set.
    std::function<void(const QString& folder)> before = nullptr;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.word;
}

QString pick(const char* fr, const char* en) {
    return acc::french() || !en ? QString::fromUtf8(fr) : QString::fromUtf8(en);
}

// Every button of the window must lie inside it, and the window on the
// screen, so that a mouse user can reach each one.
void expectReachable(QWidget* w) {
    if (!w) return;
    const QRect screen = w->screen() ? w->screen()->geometry() : QRect(0, 0, 1920, 1080);
    const QRect frame = w->frameGeometry();
    EXPECT_TRUE(screen.intersects(frame)) << "window off the screen: " << w->objectName().toStdString();
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(w) || b->text().isEmpty()) continue;
        const QRect at(b->mapTo(w, QPoint(0, 0)), b->size());
        EXPECT_TRUE(w->rect().contains(at.center()))
            << "button \"" << b->text().toStdString() << "\" lies outside its window "
            << w->objectName().toStdString() << " (" << at.x() << "," << at.y() << " in " << w->width() << "x"
            << w->height() << ")";
    }
}

QWidget* mainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Feuille2") && w->isVisible()) return w;
    return nullptr;
}

// The main window, back and taking the user's clicks.
QWidget* mainWindowBack() {
    QWidget* m = mainWindow();
    if (!m) return nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    return (!modal || modal == m) ? m : nullptr;
}

QString copyOfVentes() {
    const QString dir = QDir::home().absoluteFilePath(QStringLiteral("sets"));
    QDir().mkpath(dir);
    const QString to = dir + QStringLiteral("/ventes.xy");
    QFile::remove(to);
    EXPECT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"), to));
    QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return to;
}

using acc::flat;

// A person who wants out of the command: declines what is offered, cancels
// the choosers and closes the console, by clicks and keys, one window at a
// time. Returns false when the window has no way out it knows.
bool leave(QWidget* w) {
    // ACC_TRACE=1 in the environment lists every window left and the way taken.
    const bool trace = qEnvironmentVariableIsSet("ACC_TRACE");
    if (trace)
        std::fprintf(stderr, "leaving %s: %s\n", qPrintable(w->objectName()),
                     qPrintable(acc::texts(w).join(" | ")));
    if (qobject_cast<QFileDialog*>(w)) {
        acc::key(Qt::Key_Escape);
        return true;
    }
    const QString shown = flat(acc::texts(w).join(QLatin1Char(' ')));
    auto says = [&shown](std::initializer_list<const char*> any) {
        for (const char* t : any)
            if (shown.contains(QString::fromUtf8(t), Qt::CaseInsensitive)) return true;
        return false;
    };
    QStringList ways;
    // The stop confirmed (its box has ok and cancel), the abandon after a
    // cancelled chooser accepted, the set in use kept.
    if (says({"confirmez l'arrêt", "confirm", "voulez-vous abandonner", "do you want to abort",
              "continuer avec le fichier", "continue with"}))
        ways << QStringLiteral("oui") << QStringLiteral("yes") << QStringLiteral("ok");
    ways << QStringLiteral("fermer") << QStringLiteral("close") << QStringLiteral("annuler")
         << QStringLiteral("cancel") << QStringLiteral("non") << QStringLiteral("no")
         << QStringLiteral("quitter") << QStringLiteral("quit") << QStringLiteral("fin")
         << QStringLiteral("ok");
    const auto buttons = w->findChildren<QAbstractButton*>();
    for (const QString& way : ways)
        for (QAbstractButton* b : buttons) {
            QString cap = b->text();
            cap.remove(QLatin1Char('&'));
            if (b->isVisibleTo(w) && b->isEnabled() && cap.trimmed().compare(way, Qt::CaseInsensitive) == 0) {
                if (trace) std::fprintf(stderr, "  by %s\n", qPrintable(cap));
                acc::clickButton(w, cap.trimmed());
                return true;
            }
        }
    acc::key(Qt::Key_Escape);
    return false;
}

using acc::topWindow;

// A person reads a window before acting on it: a window is ready once it
// has stayed on top, showing the same texts, for a moment, and the window
// acted on last is not taken again until it shows something new. Acts never
// wait themselves, since the next step may run inside a window's own loop.
struct Settle {
    QPointer<QWidget> w;
    QString shown;
    QElapsedTimer since;
    QPointer<QWidget> acted;
    QString actedShown;
    QElapsedTimer actedAt;
    int count = 0;

    QWidget* ready(const std::function<bool(QWidget*)>& wanted) {
        QWidget* now = topWindow();
        if (!now) return nullptr;
        const QString t = acc::texts(now).join(QLatin1Char('\n'));
        // An act that changed nothing may be tried again after a while.
        if (now == acted && t == actedShown && actedAt.elapsed() < 2000) return nullptr;
        if (now != w || t != shown) {
            w = now;
            shown = t;
            since.start();
            return nullptr;
        }
        return since.elapsed() >= 150 && wanted(now) ? now : nullptr;
    }
    void act(QWidget* on) {
        // ACC_SHOTS=1 keeps a picture of every window acted on, for a person.
        if (qEnvironmentVariableIsSet("ACC_SHOTS"))
            acc::picture(on).save(
                acc::testout(QStringLiteral("commands")) +
                QStringLiteral("/%1_%2_%3.png")
                    .arg(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name())
                             .section(QLatin1Char('/'), -1),
                         acc::french() ? QStringLiteral("fr") : QStringLiteral("en"))
                    .arg(++count, 2, 10, QLatin1Char('0')));
        acted = on;
        actedShown = acc::texts(on).join(QLatin1Char('\n'));
        actedAt.start();
        w = nullptr;
    }
};

using acc::shows;

using acc::answerBox;

using acc::setsFolder;

void perform(const Act& a, const QString& arg, QWidget& w) {
    switch (a.kind) {
    case Act::Type:
        if (!acc::typeAnswer(w, arg)) {
            ADD_FAILURE() << "no answer box to type \"" << arg.toStdString() << "\" into; the screen:\n"
                          << acc::describeScreen().toStdString();
        }
        break;
    case Act::Choose: {
        auto* edit = w.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!edit) {
            ADD_FAILURE() << "no file name box; the screen:\n" << acc::describeScreen().toStdString();
            break;
        }
        // Its completer's popup would take the Return for a guess of its own.
        edit->setCompleter(nullptr);
        acc::clickAt(edit, edit->rect().center());
        const QString path = QDir::isAbsolutePath(arg) ? arg : setsFolder() + QLatin1Char('/') + arg;
        QTest::keyClicks(edit, path);
        QTest::keyClick(edit, Qt::Key_Return);
        break;
    }
    case Act::Click: acc::clickButton(&w, arg); break;
    case Act::Key: acc::key(a.k); break;
    case Act::Menu: acc::clickMenu(&w, arg.split(QLatin1Char('|'))); break;
    case Act::Check: a.check(); break;
    case Act::Picture:
        if (QWidget* pic = w.findChild<QWidget*>(QStringLiteral("Image1")))
            acc::clickAt(pic, pic->rect().center());
        else
            ADD_FAILURE() << "no picture on the window";
        break;
    }
}

// Whether any of the texts gathered along the run shows `what`.
bool sawText(const QStringList& seen, const QString& what) {
    for (const QString& t : seen)
        if (flat(t).contains(what, Qt::CaseInsensitive)) return true;
    return false;
}

// A line shown alone, blanks around it aside.
bool sawLine(const QStringList& seen, const QString& line) {
    for (const QString& t : seen)
        for (const QString& l : t.split(QLatin1Char('\n')))
            if (l.trimmed() == line) return true;
    return false;
}

class Command : public ::testing::TestWithParam<Case> {};

// The program as run.sh installs it for its user: with the numeric
// component registered.
void registercomponent() {
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/pivrelaa-register"), {});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

TEST_P(Command, RunsThroughItsWindowsAndReturnsToTheMainWindow) {
    const Case& c = GetParam();
    registercomponent();
    QStringList args;
    QString folder;
    if (c.withSet) {
        const QString set = copyOfVentes();
        args << set;
        folder = QFileInfo(set).absolutePath();
    }
    if (c.before) c.before(setsFolder());
    auto seen = std::make_shared<QStringList>();
    acc::Script s;
    acc::pastStart(s, mainWindowBack);
    s.when(QStringLiteral("the main window"), mainWindowBack,
           [&c](QWidget& main) { acc::clickMenu(&main, acc::french() ? c.fr : c.en); });
    const bool ends = QLatin1String(c.word) == QLatin1String("progend");
    auto settle = std::make_shared<Settle>();
    // The roads whose every window is read for texts cut, drawn over each
    // other or in the other language.
    const bool readtexts =
        QStringList{QStringLiteral("progsoap"),     QStringLiteral("progimport"),  QStringLiteral("proglink"),
                    QStringLiteral("progplesk"),    QStringLiteral("tracbellows"), QStringLiteral("fusion"),
                    QStringLiteral("progrealtime"), QStringLiteral("proggrille")}
            .contains(QLatin1String(c.word));
    auto faults = std::make_shared<QStringList>();
    auto judge = [readtexts, faults](QWidget& w) {
        if (!readtexts) return;
        for (const QString& f : acc::textfaults(&w, {QStringLiteral("ok"), QStringLiteral("Zelm-Curvano")})) {
            const QString line = w.objectName() + QStringLiteral(": ") + f;
            if (!faults->contains(line)) *faults << line;
        }
    };
    for (const Act& a : c.acts) {
        const QString what = pick(a.fr, a.en);
        const QString arg = pick(a.arg, a.arg2);
        s.within(std::chrono::milliseconds(15000))
            .when(
                what,
                [settle, what, a] {
                    if (a.kind == Act::Menu || a.kind == Act::Check) return mainWindowBack();
                    return settle->ready([what](QWidget* w) { return shows(w, what); });
                },
                [a, arg, seen, settle, judge](QWidget& w) {
                    settle->act(&w);
                    *seen << acc::texts(&w);
                    judge(w);
                    expectReachable(&w);
                    if (a.kind != Act::Check && a.check) a.check();
                    perform(a, arg, w);
                });
    }
    // Then out of the command by the ways a user has, until the main window
    // is back.
    if (!ends)
        for (int i = 0; i < 40; ++i)
            s.within(std::chrono::milliseconds(15000))
                .when(
                    QStringLiteral("a window to leave"),
                    [settle]() -> QWidget* {
                        if (QWidget* m = mainWindowBack()) return m;
                        return settle->ready([](QWidget*) { return true; });
                    },
                    [seen, settle, judge](QWidget& w) {
                        if (w.objectName() == QLatin1String("Feuille2")) return;
                        settle->act(&w);
                        *seen << acc::texts(&w);
                        judge(w);
                        expectReachable(&w);
                        leave(&w);
                    });
    if (!ends)
        s.within(std::chrono::milliseconds(15000))
            .when(QStringLiteral("the main window again"), mainWindowBack, [seen](QWidget& main) {
                expectReachable(&main);
                acc::clickMenu(&main, {acc::tr("Fichier", "File"), acc::tr("Quitter", "Quit")});
            });
    const acc::Outcome o = acc::run(args, s);
    acc::expectClean(o);
    if (ends) { EXPECT_EQ(o.exitcode, 0); }
    if (c.check) c.check(*seen, folder);
    EXPECT_TRUE(faults->isEmpty()) << faults->join(QLatin1Char('\n')).toStdString();
}

#define FR(...) QStringList({__VA_ARGS__})
#define EN(...) QStringList({__VA_ARGS__})

// The regression on classes of one curve, R's set of that name grouped from
// a lower limit by a width: the "constant classes" F and F2 are R's
// lack-of-fit analysis of every value at its class's midpoint,
// anova(lm(y ~ mid), lm(y ~ factor(class))), and the F of lm(y ~ mid);
// then what else the row looks at.
Case groupedcase(const char* name, const char* fixture, const char* set, const char* low, const char* width,
                 std::function<void(const QStringList&, const RFixture&)> more) {
    const QString file = QLatin1String(set);
    return {name,
            "regclass",
            FR(QStringLiteral("Statistiques"), QStringLiteral("Regression 2 var."),
               QStringLiteral("variables réparties par classes")),
            EN(QStringLiteral("Statistics"), QStringLiteral("Regression 2 var."),
               QStringLiteral("var. in classes")),
            false,
            groupedclasses(set, low, width),
            [fixture, more](const QStringList& seen, const QString&) {
                const RFixture r = rfixture(fixture);
                expectFisher(seen, r.fig.at(QStringLiteral("fclass")), r.fig.at(QStringLiteral("f2class")));
                more(seen, r);
            },
            [fixture, file](const QString& folder) {
                acc::writeset(folder, file, {rfixture(fixture).values}, fixture);
            }};
}

const std::vector<Case> cases = {
    {"about",
     "àpropos",
     FR(QStringLiteral("Aide"), QStringLiteral("A propos de \"curvano\"")),
     EN(QStringLiteral("Help"), QStringLiteral("About 'Curvano'")),
     true,
     {looking(click("A propos de 'Zelm-Curvano'", "About 'Zelm-Curvano'", "ok"), expectYellowAboutPicture)},
     nullptr},
    {"resolution",
     "resolution",
     FR(QStringLiteral("Outils"), QStringLiteral("Résolution écran")),
     EN(QStringLiteral("Tools"), QStringLiteral("Screen resolution")),
     true,
     {},
     [](const QStringList& seen, const QString&) {
         EXPECT_TRUE(sawText(seen, acc::tr("choisissez l'option appropriée", "choose the option suited")));
         for (const char* r : {"640 x 480", "800 x 600", "1024 x 768"})
             EXPECT_TRUE(sawText(seen, QString::fromLatin1(r))) << r;
     }},

    {"settings",
     "reglage",
     FR(QStringLiteral("Outils"), QStringLiteral("Réglages")),
     EN(QStringLiteral("Tools"), QStringLiteral("Fine tuning")),
     true,
     {},
     [](const QStringList& seen, const QString&) {
         // The graduation panel: a mark position for each axis on each side.
         for (const char* fr_en : {"axe y écran|axis y screen", "axe x imprimante|axis x printer"}) {
             const QStringList two = QString::fromUtf8(fr_en).split(QLatin1Char('|'));
             EXPECT_TRUE(sawText(seen, acc::french() ? two[0] : two[1])) << fr_en;
         }
     }},

    // The entry is enabled once a graph was seen in the run: the wizard
    // draws one first, then the preview shows it on its page.
    {"preview", "monaperçu", FR(QStringLiteral("Fichier"), QStringLiteral("Curvano")),
     EN(QStringLiteral("File"), QStringLiteral("Plot")), true,
     wizardActs() + std::vector<Act>{menuAct("Affichage|Aperçu avant impression", "Display|Print preview"),
                                     // The printer set-up declined: the preview goes on.
                                     click("(PDF)", nullptr, "Annuler", "Cancel"),
                                     looking(click("Feuille5", nullptr, "fermer", "close"),
                                             [] {
                                                 QWidget* v = QApplication::activeModalWidget();
                                                 ASSERT_TRUE(v);
                                                 // The graph's graduations drawn on the page, in the run's
                                                 // decimal separator.
                                                 const QString shown = acc::texts(v).join(QLatin1Char(' '));
                                                 EXPECT_TRUE(shown.contains(
                                                     QRegularExpression(QStringLiteral("\\d\\d") +
                                                                        QRegularExpression::escape(sep()) +
                                                                        QStringLiteral("\\d\\d"))))
                                                     << shown.toStdString();
                                                 // The page's last line, its date stamp, whole on
                                                 // the page and clear of the buttons.
                                                 auto* pic = v->findChild<forms::PictureBox*>(
                                                     QStringLiteral("Image1"));
                                                 ASSERT_TRUE(pic);
                                                 int stamps = 0;
                                                 for (qsizetype i = 0; i < pic->drawnTexts().size(); ++i) {
                                                     if (!pic->drawnTexts()[i].startsWith(
                                                             QLatin1String("Zelm-Curvano")))
                                                         continue;
                                                     ++stamps;
                                                     const QRect at = pic->drawnPlaces()[i].translated(
                                                         pic->mapTo(v, QPoint(0, 0)));
                                                     EXPECT_TRUE(QRect(pic->mapTo(v, QPoint(0, 0)), pic->size())
                                                                     .contains(at))
                                                         << "the stamp runs past the foot of the page";
                                                     for (auto* b : v->findChildren<QAbstractButton*>())
                                                         if (b->isVisible()) {
                                                             EXPECT_FALSE(b->geometry().intersects(at))
                                                                 << "the stamp lies under " << b->text().toStdString();
                                                         }
                                                 }
                                                 EXPECT_EQ(stamps, 1) << shown.toStdString();
                                                 const QImage page = acc::picture(v);
                                                 int dark = 0;
                                                 for (int y = 0; y < page.height(); y += 4)
                                                     for (int x = 0; x < page.width(); x += 4)
                                                         if (qGray(page.pixel(x, y)) < 128) ++dark;
                                                 EXPECT_GT(dark, 50) << "the preview's page is blank";
                                             })},
     nullptr},
    {"help",
     "assist",
     FR(QStringLiteral("Aide"), QStringLiteral("Assistance technique")),
     EN(QStringLiteral("Help"), QStringLiteral("Technical assistance")),
     true,
     {},
     [](const QStringList& seen, const QString&) {
         EXPECT_TRUE(sawText(seen, acc::tr("Zelm-Curvano trace et analyse des séries numériques",
                                           "Zelm-Curvano plots and analyses numeric series")));
     }},

    {"open",
     "progopen",
     FR(QStringLiteral("Fichier"), QStringLiteral("Ouvrir un fichier de données existant")),
     EN(QStringLiteral("File"), QStringLiteral("Open an existing data file")),
     true,
     {choose("ventes.xy"), lookAct([] {
          // Open and in use: its lock counts this user.
          EXPECT_TRUE(QFileInfo::exists(setsFolder() + QStringLiteral("/ventes0")))
              << QDir(setsFolder()).entryList(QDir::AllEntries | QDir::Hidden).join(' ').toStdString();
      })},
     [](const QStringList&, const QString& folder) {
         EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/ventes0")));
         const XySet now = readXy(folder + QStringLiteral("/ventes.xy"));
         ASSERT_TRUE(now.ok);
         EXPECT_EQ(now.points.size(), demoSet().points.size());
     }},

    // A general parameter changed and not written; the last closing
    // question offers the comments.
    {"editcomments",
     "programme",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Editer")),
     EN(QStringLiteral("Update"), QStringLiteral("Edit")),
     true,
     {click("Les modifications que vous allez faire", "A confirmation will be requested", "ok"),
      typed("Ceci est un programme d'édition", "This is an edition module", ""),
      click("Les fichiers de ce module", "Files read by this module", "ok"),
      click("continuer avec le fichier", "continue with the file", "oui", "yes"),
      typed("paramêtres (P), Coordonnées (C)", "parameters (P), Coordinates (C)", "P"),
      typed("les paramêtres à modifier sont-ils", "Parameters to edit are they", "n"),
      typed("(1 à 22)", "(1 to 22)", "6"), typed("entrez la nouvelle valeur", "enter the new value", "3"),
      typed("mettre à jour le fichier", "update the file", "n"),
      typed("un autre paramêtre à modifier", "another parameter to edit", ""),
      typed("d'autres paramêtres à modifier", "other parameters to edit", ""),
      typed("modifier les commentaires", "edit comments", "")},
     [](const QStringList& seen, const QString&) {
         const QString all = seen.join(QLatin1Char('\n'));
         EXPECT_TRUE(all.contains(
             acc::tr("voulez-vous modifier les commentaires ?(par défaut non)", "Do you want to edit comments ?(No by default)")))
             << all.toStdString();
     }},
    // A two-criteria set: its quantity at x = 2, y = 1 looked up by the
    // indices the number question asks for, and left as it is.
    {"editcriteria",
     "programme",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Editer")),
     EN(QStringLiteral("Update"), QStringLiteral("Edit")),
     true,
     {click("Les modifications que vous allez faire", "A confirmation will be requested", "ok"),
      typed("Ceci est un programme d'édition", "This is an edition module", ""),
      click("Les fichiers de ce module", "Files read by this module", "ok"),
      click("continuer avec le fichier", "continue with the file", "non", "no"), choose("rel.lin"),
      typed("critères (c), ou valeurs (v)", "criteriae (c), or values (v)", "v"),
      typed("sous la forme : 'x-y'", "in this pattern : 'x-y'", "2-1"),
      looking(typed("voulez-vous modifier la valeur", "Do you want to edit the datum", "n"),
              [] { expectGraphShows({QStringLiteral("x, : 2 y : 1 = 21")}); }),
      typed("d'autres valeurs à modifier", "Is there other values to modify", "n"),
      typed("d'autres valeurs ou paramêtres", "other values or parameters", "")},
     [](const QStringList& seen, const QString&) {
         // The prompt's last two lines: the sum form, then the form 'x-y'.
         const QString all = seen.join(QLatin1Char('\n'));
         EXPECT_TRUE(all.contains(acc::tr("entrez : x + (dim x* y) ou \nindices (base 1) x,y sous la forme : 'x-y'",
                                          "enter : x + (dim x* y) or \nindexes (base 1) x,y in this pattern : 'x-y'")))
             << all.toStdString();
     },
     [](const QString& folder) {
         // x values 10 and 20, y values 1 to 3, quantities x the slower index.
         QByteArray b("00000");
         const auto i16 = [&b](int16_t v) { b.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); };
         const auto val = [&b](int32_t v) {
             for (int k = 0; k < 4; ++k) b.append(char((v >> (8 * k)) & 0xff));
             b.append("val ");
         };
         i16(2), i16(3);
         b.append("linr ");
         for (int32_t v : {10, 20, 1, 2, 3, 11, 12, 13, 21, 22, 23}) val(v);
         QFile f(folder + QStringLiteral("/rel.lin"));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write(b);
     }},
    // The parameter list looked at and left by its cancel button, then the
    // ordinate of the 14th record (the second point of the second curve)
    // changed from 99 to 321.5.
    {"edit",
     "programme",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Editer")),
     EN(QStringLiteral("Update"), QStringLiteral("Edit")),
     true,
     {click("Les modifications que vous allez faire", "A confirmation will be requested", "ok"),
      typed("Ceci est un programme d'édition", "This is an edition module", ""),
      click("Les fichiers de ce module", "Files read by this module", "ok"),
      click("continuer avec le fichier", "continue with the file", "oui", "yes"),
      typed("paramêtres (P), Coordonnées (C)", "parameters (P), Coordinates (C)", "P"),
      typed("les paramêtres à modifier sont-ils", "Parameters to edit are they", "n"),
      looking(click("(1 à 22)", "(1 to 22)", "annuler", "cancel"),
              [] {
                  expectGraphShows({acc::tr("22 : titre du graphique", "22 : graph title"),
                                    QStringLiteral("Ventes mensuelles 2023")});
              }),
      click("Retour à une étape précédente", "return to a previous step", "ok"),
      // The menu letter is upper-cased.
      typed("paramêtres (P), Coordonnées (C)", "parameters (P), Coordinates (C)", "c"),
      looking(typed("Entrez le numéro d'ordre de la valeur à modifier", "Enter the rank of the datum to edit",
                    "14"),
              [] {
                  expectGraphShows({acc::tr("courbe : magasin nord", "curve magasin nord"),
                                    acc::tr("courbe : magasin sud", "curve magasin sud"),
                                    acc::tr("nombre de points : 12", "number of points : 12")});
              }),
      looking(typed("voulez-vous modifier la valeur", "Do you want to edit the datum", "n"),
              [] {
                  expectGraphShows(
                      {acc::tr("le point appartient à la courbe :2", "the point belongs to the curve :2"),
                       acc::tr("valeur des données courantes du point sélectionné",
                               "current values of the selected point"),
                       acc::tr("valeur abscisse de la fiche : 14 = 2", "abscissa of the point : 14 = 2")});
                  // The located point's lines in light magenta.
                  expectGraphInk([](QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) > 200; });
              }),
      looking(typed("voulez-vous modifier la valeur", "Do you want to edit the datum", "o", "y"),
              [] {
                  expectGraphShows({acc::tr("valeur ordonnée de la fiche : 14 = 99",
                                            "ordinate value of the record : 14 = 99")});
              }),
      typed("entrez la nouvelle valeur", "enter the new value", "321,5", "321.5"),
      typed("voulez-vous modifier la valeur", "Do you want to edit the datum", "n"),
      typed("voulez-vous modifier la valeur", "Do you want to edit the datum", "n"),
      typed("mettre à jour la fiche", "Do you want to update record", ""),
      typed("d'autres valeurs à modifier", "Is there other values to modify", "n"),
      typed("modifier des paramêtres", "Do you want to edit parameters", ""), lookAct([] {
          // In the set's file as soon as the command is over.
          expectEdited(readXy(setsFolder() + QStringLiteral("/ventes.xy")));
      })},
     [](const QStringList&, const QString& folder) {
         expectEdited(readXy(folder + QStringLiteral("/ventes.xy")));
     }},
    {"add",
     "progajout",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Ajouter")),
     EN(QStringLiteral("Update"), QStringLiteral("Add")),
     true,
     {typed("programme d'ajout de données", "This program enables to enter data", ""),
      click("racine.xy", "'*.xy' type", "ok"),
      click("continuer avec le fichier", "continue with the file", "oui", "yes"),
      click("sauvegarde de vos anciens fichiers", "previous files will be saved", "non", "no"),
      typed("Entrez votre réponse : 1,2 ou 3", "Enter your answer : 1,2 or 3", "1"),
      typed("entrez le numéro de la courbe", "enter the curve number", "1"),
      typed("entrez la valeur de l'abscisse", "enter abscissa value", "12,5"),
      typed("entrez la valeur de l'ordonnée", "enter ordinate value", "99.25"),
      typed("d'autres points à ajouter concernant la courbe", "other points to add concerning curve", "n"),
      typed("des données à rajouter à d'autres courbes", "data to add to other curves", "n"),
      typed("fin du programme de rajout de données", "End of add of data module", ""),
      click("lancer le module de détection", "launch the anomalies detection", "non", "no")},
     [](const QStringList&, const QString& folder) {
         // The set stays open with the point added, and the end of the
         // program writes it back: point 13 of the first curve after its
         // twelve months, the second curve moved one record on.
         const XySet before = demoSet();
         const XySet after = readXy(folder + QStringLiteral("/ventes.xy"));
         ASSERT_TRUE(before.ok);
         ASSERT_TRUE(after.ok);
         ASSERT_EQ(after.curves.size(), 2u);
         EXPECT_EQ(after.curves[0].points, 13);
         EXPECT_EQ(after.curves[1].points, 12);
         ASSERT_EQ(after.points.size(), 25u);
         for (size_t k = 0; k < 12; ++k) {
             EXPECT_EQ(after.points[k].x, before.points[k].x);
             EXPECT_EQ(after.points[k].y, before.points[k].y);
             EXPECT_EQ(after.points[13 + k].x, before.points[12 + k].x);
             EXPECT_EQ(after.points[13 + k].y, before.points[12 + k].y);
             EXPECT_EQ(after.points[13 + k].curve, 2);
             EXPECT_EQ(after.points[13 + k].number, int(k + 1));
         }
         expectPoint(after.points[12], 1, 13, 12.5, 99.25);
     }},
    // The same command inserting a point by its abscissa.
    {"addinsert",
     "progajout",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Ajouter")),
     EN(QStringLiteral("Update"), QStringLiteral("Add")),
     true,
     {typed("programme d'ajout de données", "This program enables to enter data", ""),
      click("racine.xy", "'*.xy' type", "ok"),
      click("continuer avec le fichier", "continue with the file", "oui", "yes"),
      click("sauvegarde de vos anciens fichiers", "previous files will be saved", "non", "no"),
      typed("Entrez votre réponse : 1,2 ou 3", "Enter your answer : 1,2 or 3", "2"),
      typed("positionnement automatique", "automatic positionning", ""),
      typed("entrez le numéro de la courbe", "enter the curve number", "2"),
      typed("entrez la valeur de l'abscisse", "enter abscissa value", "6,5"),
      typed("entrez la valeur de l'ordonnée", "enter ordinate value", "77.5"),
      typed("d'autres points à insérer", "other points to add", "n"),
      typed("Fin de l'insertion de données", "End of the insertion of data", ""),
      click("lancer le module de détection", "launch the anomalies detection", "non", "no")},
     [](const QStringList& seen, const QString& folder) {
         // 6,5 finds its place after the sixth month of the second curve.
         const XySet before = demoSet();
         const XySet after = readXy(folder + QStringLiteral("/ventes.xy"));
         ASSERT_TRUE(before.ok);
         ASSERT_TRUE(after.ok);
         ASSERT_EQ(after.curves.size(), 2u);
         EXPECT_EQ(after.curves[0].points, 12);
         EXPECT_EQ(after.curves[1].points, 13);
         ASSERT_EQ(after.points.size(), 25u);
         for (size_t k = 0; k < 24; ++k) {
             const size_t at = k < 18 ? k : k + 1;
             EXPECT_EQ(after.points[at].x, before.points[k].x) << "record " << at + 1;
             EXPECT_EQ(after.points[at].y, before.points[k].y) << "record " << at + 1;
             EXPECT_EQ(after.points[at].number, before.points[k].number + (k < 18 ? 0 : 1));
         }
         ASSERT_EQ(before.points[17].x, 6);
         expectPoint(after.points[18], 2, 7, 6.5, 77.5);
         // The question whether more points follow says its default once.
         int asked = 0;
         for (const QString& t : seen) {
             if (t.contains(acc::tr("d'autres points à insérer", "other points to add"))) {
                 ++asked;
                 EXPECT_EQ(t.count(acc::tr("(par défaut oui)", "(yes by default)")), 1) << t.toStdString();
             }
         }
         EXPECT_EQ(asked, 1);
     }},
    // Dated points appended: each offers, in its answer box, the year and
    // month of the point typed before it in its curve; the first point typed
    // for another curve offers nothing.
    {"adddated",
     "progajout",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Ajouter")),
     EN(QStringLiteral("Update"), QStringLiteral("Add")),
     false,
     {typed("programme d'ajout de données", "This program enables to enter data", ""),
      click("racine.xy", "'*.xy' type", "ok"), choose("dates.xy"),
      click("sauvegarde de vos anciens fichiers", "previous files will be saved", "non", "no"),
      typed("Entrez votre réponse : 1,2 ou 3", "Enter your answer : 1,2 or 3", "1"),
      typed("entrez le numéro de la courbe", "enter the curve number", "1"),
      typed("entrez l'année", "enter the year", "2004"),
      typed("entrez le mois de l'année", "enter the month in the year", "3"),
      typed("entrez le jour du mois", "enter the day in the month", "9"),
      typed("entrez la valeur de l'ordonnée", "enter ordinate value", "1"),
      typed("d'autres points à ajouter concernant la courbe", "other points to add concerning curve", "o", "y"),
      // Return takes what each box offers.
      looking(typed("entrez l'année", "enter the year", ""), [] { expectAnswerBox(QStringLiteral("2004")); }),
      looking(typed("entrez le mois de l'année", "enter the month in the year", ""),
              [] { expectAnswerBox(QStringLiteral("3")); }),
      typed("entrez le jour du mois", "enter the day in the month", "10"),
      typed("entrez la valeur de l'ordonnée", "enter ordinate value", "2"),
      typed("d'autres points à ajouter concernant la courbe", "other points to add concerning curve", "n"),
      typed("données à rajouter à d'autres courbes", "data to add to other curves", "o", "y"),
      typed("entrez le numéro de la courbe", "enter the curve number", "2"),
      looking(typed("entrez l'année", "enter the year", "1999"), [] { expectAnswerBox(QString()); }),
      looking(typed("entrez le mois de l'année", "enter the month in the year", "7"),
              [] { expectAnswerBox(QString()); }),
      typed("entrez le jour du mois", "enter the day in the month", "1"),
      typed("entrez la valeur de l'ordonnée", "enter ordinate value", "3"),
      typed("d'autres points à ajouter concernant la courbe", "other points to add concerning curve", "n"),
      typed("données à rajouter à d'autres courbes", "data to add to other curves", "n"),
      typed("fin du programme de rajout", "End of add of data module", ""),
      click("lancer le module de détection", "launch the anomalies detection", "non", "no")},
     [](const QStringList&, const QString&) {
         const XySet after = readXy(setsFolder() + QStringLiteral("/dates.xy"));
         ASSERT_TRUE(after.ok);
         ASSERT_EQ(after.curves.size(), 2u);
         ASSERT_EQ(after.curves[0].points, 4);
         // The second point appended took 2004 and 3 as offered: the day
         // after the first (days counted from the first point typed).
         const double first = after.points[2].x;
         EXPECT_EQ(after.points[3].x - first, acc::serialday(2004, 3, 10) - acc::serialday(2004, 3, 9));
         EXPECT_EQ(after.points[6].x - first, acc::serialday(1999, 7, 1) - acc::serialday(2004, 3, 9));
     },
     [](const QString& folder) {
         acc::Series a, b;
         for (int d = 1; d <= 2; ++d) {
             a.x.push_back(acc::serialday(2001, 1, d)), a.y.push_back(d);
             b.x.push_back(acc::serialday(2002, 2, d)), b.y.push_back(d);
         }
         acc::writeset(folder, QStringLiteral("dates.xy"), {a, b}, "dates", true);
     }},
    // The same command adding a third curve of two points.
    {"addcurve",
     "progajout",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Ajouter")),
     EN(QStringLiteral("Update"), QStringLiteral("Add")),
     true,
     {typed("programme d'ajout de données", "This program enables to enter data", ""),
      click("racine.xy", "'*.xy' type", "ok"),
      click("continuer avec le fichier", "continue with the file", "oui", "yes"),
      click("sauvegarde de vos anciens fichiers", "previous files will be saved", "non", "no"),
      typed("Entrez votre réponse : 1,2 ou 3", "Enter your answer : 1,2 or 3", "3"),
      typed("combien de courbes voulez-vous rajouter", "how many curves do you want to add", "1"),
      typed("entrez la valeur de l'abscisse", "enter abscissa value", "1,5"),
      typed("entrez la valeur de l'ordonnée", "enter ordinate value", "10.25"),
      typed("entrez la valeur de l'abscisse", "enter abscissa value", "2.5"),
      typed("entrez la valeur de l'ordonnée", "enter ordinate value", "-3,75"),
      typed("d'autres points concernant la nouvelle courbe", "other points concerning curve", "n"),
      typed("nom de la nouvelle courbe", "name of the new curve", "nouvelle"),
      click("lancer le module de détection", "launch the anomalies detection", "non", "no")},
     [](const QStringList&, const QString& folder) {
         // A third curve behind the two of the set, which keep their points.
         const XySet before = demoSet();
         const XySet after = readXy(folder + QStringLiteral("/ventes.xy"));
         ASSERT_TRUE(before.ok);
         ASSERT_TRUE(after.ok);
         ASSERT_EQ(after.curves.size(), 3u);
         EXPECT_EQ(after.curves[2].points, 2);
         EXPECT_EQ(after.curves[2].name, QStringLiteral("nouvelle"));
         ASSERT_EQ(after.points.size(), 26u);
         for (size_t k = 0; k < 24; ++k) {
             EXPECT_EQ(after.points[k].x, before.points[k].x);
             EXPECT_EQ(after.points[k].y, before.points[k].y);
             EXPECT_EQ(after.points[k].curve, before.points[k].curve);
         }
         expectPoint(after.points[24], 3, 1, 1.5, 10.25);
         expectPoint(after.points[25], 3, 2, 2.5, -3.75);
     }},
    // after the console's "fermer" and the confirmed stop, the command asks again instead of ending (not
    // traced)
    {"webservice",
     "progsoap",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Services web"), QStringLiteral("Paramêtrer")),
     EN(QStringLiteral("Update"), QStringLiteral("Web Services"), QStringLiteral("Set Parameters")),
     true,
     {},
     nullptr},
    // A quote from the provider's stand-in on the loopback, shown whole; then
    // the data addition's console closed and the stop confirmed.
    {"realtime",
     "progrealtime",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Services web"), QStringLiteral("Cotation Real Time")),
     EN(QStringLiteral("Update"), QStringLiteral("Web Services"), QStringLiteral("Real Time Quotation")),
     true,
     {click("service web xrealtime", "web service xrealtime", "ok"),
      typed("réutiliser un fichier de paramêtres", "retrieve a parameter file", "n"),
      looking(typed("nom d'utilisateur", "your user name", acc::marketuser), [] { expectInputWindow(false); }),
      looking(typed("votre mot de passe", "your password", acc::marketpassword), [] { expectInputWindow(true); }),
      typed("symbole de la valeur boursière", "the stock's symbol", "IBM"),
      click("d'autres cotations", "other quotations", "non", "no"),
      click("utilisateur ou symbole de valeur", "user or stock symbole", "non", "no"),
      click("mettre à jour un fichier de données", "update a data file", "oui", "yes"),
      click("racine.xy", "'*.xy' type", "ok"),
      click("continuer avec le fichier", "continue with the file", "oui", "yes"),
      click("courbe existante (1)", "existing curve (1)", "fermer", "close"),
      click("confirmez l'arrêt", "confirm the end", "ok"),
      // The stop ends the command: the main window next, nothing asked again.
      lookAct([] {})},
     [](const QStringList& seen, const QString& folder) {
         EXPECT_EQ(acc::marketrequests(), 1);
         acc::stopmarketpeer();
         // Items 0 to 20 of the answer, each as the element's name, " = " and its text.
         for (const char* item :
              {"Outcome = Success", "Symbol = IBM", "Name = IBM Inc", "Last = 30.50", "Exchange = NYSE"})
             EXPECT_TRUE(sawText(seen, QString::fromLatin1(item))) << item;
         EXPECT_FALSE(sawText(seen, QStringLiteral("past item 20")));
         // Each item on a line of its own in the listing, the short ones too.
         for (const char* item : {"Open = 1", "High = 2", "Low = 0.5", "Bid = 1", "BidSize = 10", "Ask = 2"})
             EXPECT_TRUE(sawLine(seen, QString::fromLatin1(item))) << item;
         // Closed before it added anything, the set is as it was.
         expectUnchanged(readXy(folder + QStringLiteral("/ventes.xy")));
     },
     [](const QString&) { ASSERT_TRUE(acc::startmarketpeer()); }},
    // A cross rate from the stand-in, after its list of currencies; then the
    // data addition's console closed and the stop confirmed.
    {"currencies",
     "progcurrencies",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Services web"), QStringLiteral("Devises Real Time")),
     EN(QStringLiteral("Update"), QStringLiteral("Web Services"), QStringLiteral("Real Time Currencies")),
     true,
     {click("symboles des devises", "currencies symbols", "ok"),
      typed("réutiliser un fichier de paramêtres", "retrieve a parameter file", "n"),
      typed("nom d'utilisateur", "your user name", acc::marketuser),
      looking(typed("votre mot de passe", "your password", acc::marketpassword), [] { expectInputWindow(true); }),
      typed("après les zones from et to", "after the areas from and to", "from usd to eur"),
      click("d'autres cotations", "other quotations", "non", "no"),
      click("utilisateur ou symboles de devises", "user or currency tokens", "non", "no"),
      click("mettre à jour un fichier de données", "update a data file", "oui", "yes"),
      click("racine.xy", "'*.xy' type", "ok"),
      click("continuer avec le fichier", "continue with the file", "oui", "yes"),
      click("courbe existante (1)", "existing curve (1)", "fermer", "close"),
      click("confirmez l'arrêt", "confirm the end", "ok"),
      // The stop ends the command: the main window next, nothing asked again.
      lookAct([] {})},
     [](const QStringList& seen, const QString& folder) {
         // The list of currencies, then the rate.
         EXPECT_EQ(acc::marketrequests(), 2);
         acc::stopmarketpeer();
         for (const char* item : {"Outcome = Success", "From = USD", "To = EUR Rate = 0.8000"})
             EXPECT_TRUE(sawText(seen, QString::fromLatin1(item))) << item;
         // Closed before it added anything, the set is as it was.
         expectUnchanged(readXy(folder + QStringLiteral("/ventes.xy")));
     },
     [](const QString&) { ASSERT_TRUE(acc::startmarketpeer()); }},
    // The same after a wrong password: the list request is refused, the box
    // asks Yes or No, and Yes asks the identification again.
    {"currenciesretried",
     "progcurrencies",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Services web"), QStringLiteral("Devises Real Time")),
     EN(QStringLiteral("Update"), QStringLiteral("Web Services"), QStringLiteral("Real Time Currencies")),
     true,
     {click("symboles des devises", "currencies symbols", "ok"),
      typed("réutiliser un fichier de paramêtres", "retrieve a parameter file", "n"),
      typed("nom d'utilisateur", "your user name", acc::marketuser),
      typed("votre mot de passe", "your password", "wrong"),
      click("n'a pas abouti", "has not succeeded", "oui", "yes"),
      typed("nom d'utilisateur", "your user name", acc::marketuser),
      looking(typed("votre mot de passe", "your password", acc::marketpassword), [] { expectInputWindow(true); }),
      typed("après les zones from et to", "after the areas from and to", "from usd to eur"),
      click("d'autres cotations", "other quotations", "non", "no"),
      click("utilisateur ou symboles de devises", "user or currency tokens", "non", "no"),
      click("mettre à jour un fichier de données", "update a data file", "non", "no"),
      lookAct([] {})},
     [](const QStringList& seen, const QString&) {
         // The refused list, the list, then the rate.
         EXPECT_EQ(acc::marketrequests(), 3);
         acc::stopmarketpeer();
         EXPECT_TRUE(sawText(seen, QStringLiteral("Invalid user or password")));
         for (const char* item : {"From = USD", "Rate = 0.8000"})
             EXPECT_TRUE(sawLine(seen, QString::fromLatin1(item))) << item;
     },
     [](const QString&) { ASSERT_TRUE(acc::startmarketpeer()); }},
    {"dates",
     "test",
     FR(QStringLiteral("Conversion"), QStringLiteral("Dates")),
     EN(QStringLiteral("Conversion"), QStringLiteral("Dates")),
     true,
     // 14 July 1789 to its day number and the next day's number back, in days,
     // the day and the month and the number typed with a decimal mark.
     {click("test des calculs sur les dates", "Calculation test on dates", "ok"),
      typed("choisir l'unité du nombre", "choose which unit", "1"),
      typed("jour du mois", "day in the month", "14,0"), typed("mois de l'année", "month in the year", "7.0"),
      typed("entrez l'année", "enter the year", "1789"), click("le résultat est", nullptr, "ok"),
      click("entrer une autre date", "enter another date", "non", "no"),
      typed("nombre à évaluer", "number to translate", "653263,0"),
      click("voici la date correspondante", "here is the matching date", "ok"),
      click("entrer un autre nombre", "enter another number", "non", "no"),
      click("entrer une autre date", "enter another date", "non", "no")},
     [](const QStringList& seen, const QString&) {
         // The component's own day numbering: 365 (year - 1) + (year - 1) \ 4
         // + the day of the year, day 1 being 1 January of year 1 (it leaves
         // out the century rule across years, so it runs 13 days ahead of the
         // Gregorian count in 1789).
         const int year = 1789, dayofyear = 181 + 14;
         const int serial = 365 * (year - 1) + (year - 1) / 4 + dayofyear;
         const QString all = seen.join(QLatin1Char(' ')).simplified();
         EXPECT_TRUE(all.contains(QStringLiteral("le résultat est/the result is : %1").arg(serial)))
             << all.toStdString();
         EXPECT_TRUE(all.contains(QStringLiteral(":%1 : 15 7 1789").arg(serial + 1))) << all.toStdString();
     }},
    {"screenmode",
     "dispmod_screen",
     FR(QStringLiteral("Outils"), QStringLiteral("Environnement"), QStringLiteral("Modes d'affichage"),
        QStringLiteral("Ecran")),
     EN(QStringLiteral("Tools"), QStringLiteral("Environment"), QStringLiteral("Display modes"),
        QStringLiteral("Screen")),
     true,
     {click("Ecran/Screen", nullptr, "ok")},
     nullptr},
    {"printermode",
     "dispmod_printer",
     FR(QStringLiteral("Outils"), QStringLiteral("Environnement"), QStringLiteral("Modes d'affichage"),
        QStringLiteral("Imprimante")),
     EN(QStringLiteral("Tools"), QStringLiteral("Environment"), QStringLiteral("Display modes"),
        QStringLiteral("Printer")),
     true,
     {click("Imprimante/Printer", nullptr, "ok")},
     nullptr},
    {"screenother",
     "dispscr_other",
     FR(QStringLiteral("Outils"), QStringLiteral("Environnement"), QStringLiteral("Modes d'affichage"),
        QStringLiteral("Autres informations : écran")),
     EN(QStringLiteral("Tools"), QStringLiteral("Environment"), QStringLiteral("Display modes"),
        QStringLiteral("Other information : screen")),
     true,
     {click("Ecran/Screen", nullptr, "ok")},
     nullptr},
    {"printerother",
     "dispptr_other",
     FR(QStringLiteral("Outils"), QStringLiteral("Environnement"), QStringLiteral("Modes d'affichage"),
        QStringLiteral("Autres informations : imprimante")),
     EN(QStringLiteral("Tools"), QStringLiteral("Environment"), QStringLiteral("Display modes"),
        QStringLiteral("Other information : printer")),
     true,
     {click("Imprimante/Printer", nullptr, "ok")},
     nullptr},
    // Every test's page read to its ok, the areas confirmed as they are;
    // a damaged set: Reports.CheckerShowsEveryTestOfADamagedSet.
    {"checker",
     "détection",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Détecter")),
     EN(QStringLiteral("Update"), QStringLiteral("Detection")),
     true,
     {click("module de détection", "detection module", "ok"),
      click("Sélection fichier", "File selection", "oui", "yes"),
      click("sauvegarde de vos anciens fichiers", "previous files will be saved", "non", "no"),
      click("lignes de données fichier 2 et fichier 3", "records in file 2 and file 3", "ok"),
      click("lignes de coordonnées fichier 1 et fichiers 2 et 3", "records in file 1 and files 2 and 3",
            "ok"),
      click("Ecarts détectés par courbe", "Detected gaps by curves", "ok"),
      click("points validés dans le contrôle axe x", "points validated in this check-up", "ok"),
      typed("lignes affichées comme commentaires", "displayed lines as comments", ""),
      click("zone commentaires du fichier", "content of the comments area", "ok"),
      typed("lignes affichées comme réglages", "displayed lines as tunings", ""),
      click("zone réglagess du fichier", "content of the tuningss area", "ok"),
      typed("fin du module de détection des anomalies", "End of the anomalies detection module", "")},
     [](const QStringList& seen, const QString& folder) {
         // The demonstration set is whole: its 24 points pass, no gap, and
         // the set is left as it was.
         EXPECT_TRUE(sawText(seen, acc::tr("Ecarts détectés par courbe : néant/nothing",
                                           "Detected gaps by curves : néant/nothing")));
         EXPECT_TRUE(sawText(seen, acc::tr("nombre de points validés dans le contrôle axe x = 24",
                                           "number of points validated in this check-up = 24")));
         EXPECT_TRUE(sawText(seen, acc::tr("nombre de points en anomalie sur l'axe x = 0",
                                           "number of points in anomaly on 'ox' axis = 0")));
         expectUnchanged(readXy(folder + QStringLiteral("/ventes.xy")));
     }},
    {"equation", "progequa",
     FR(QStringLiteral("Fichier"), QStringLiteral("Equations"),
        QStringLiteral("Définir (fonctions->points)")),
     EN(QStringLiteral("File"), QStringLiteral("Equation"), QStringLiteral("Defining (function->points)")),
     true,
     std::vector<Act>{
         choose("equa.xy"), typed("nombre de courbes du nouveau", "number of curves of the new", "1"),
         typed("nombre de points par courbe", "number of points per curve", "5"),
         typed("point de départ des valeurs x", "starting point of the x data", "-1"),
         typed("pas entre deux valeurs", "step between two successive", "0,5"),
         // y = (x² - 1) / 2
         typed("degré de a(x)", "degree for a(x)", "2"), typed("degré de b(x)", "degree for b(x)", "0"),
         typed("numérateur : entrez le coefficient, degré : 0",
               "numerator : enter the coefficient, degree : 0", "-1"),
         typed("numérateur : entrez le coefficient, degré : 1",
               "numerator : enter the coefficient, degree : 1", "0"),
         typed("numérateur : entrez le coefficient, degré : 2",
               "numerator : enter the coefficient, degree : 2", "1.0"),
         typed("dénomin. : entrez le coefficient, degré : 0", "denomin. : enter the coefficient, degree : 0",
               "2"),
         click("texte de la fonction", "text of the function", "oui", "yes"),
         typed("nom de la courbe 1", "name of the curve : 1", "parabole")} +
         newSetDefaults(),
     [](const QStringList&, const QString& folder) {
         const XySet set = readXy(folder + QStringLiteral("/equa.xy"));
         ASSERT_TRUE(set.ok);
         ASSERT_EQ(set.curves.size(), 1u);
         EXPECT_EQ(set.curves[0].name, QStringLiteral("parabole"));
         ASSERT_EQ(set.points.size(), 5u);
         for (int p = 0; p < 5; ++p) {
             const double x = -1 + 0.5 * p;
             EXPECT_EQ(set.points[size_t(p)].x, x);
             EXPECT_NEAR(set.points[size_t(p)].y, (x * x - 1) / 2, 1e-6) << "x " << x;
             EXPECT_EQ(set.points[size_t(p)].number, p + 1);
         }
     }},
    // runs with a set open and must leave the set's private folder whole
    {"cadscript",
     "progcad",
     FR(QStringLiteral("Fichier"), QStringLiteral("Equations"), QStringLiteral("Calculer(points->fonction)"),
        QStringLiteral("Script de tracé cas général")),
     EN(QStringLiteral("File"), QStringLiteral("Equation"), QStringLiteral("Reckoning (points->function)"),
        QStringLiteral("Script general case")),
     true,
     {},
     nullptr},
    // runs with a set open and must leave the set's private folder whole
    {"bellowsscript",
     "tracbellows",
     FR(QStringLiteral("Fichier"), QStringLiteral("Equations"), QStringLiteral("Calculer(points->fonction)"),
        QStringLiteral("Script de tracé cas soufflet")),
     EN(QStringLiteral("File"), QStringLiteral("Equation"), QStringLiteral("Reckoning (points->function)"),
        QStringLiteral("Script for a $bellows")),
     true,
     {},
     nullptr},
    {"bellowsapp",
     "progplesk",
     FR(QStringLiteral("Fichier"), QStringLiteral("Equations"), QStringLiteral("Calculer(points->fonction)"),
        QStringLiteral("Application pour soufflets")),
     EN(QStringLiteral("File"), QStringLiteral("Equation"), QStringLiteral("Reckoning (points->function)"),
        QStringLiteral("Application for bellows")),
     true,
     {},
     nullptr},
    // The set in use, then pesees.xy chosen, merged into fusionvp.xy.
    {"merge",
     "fusion",
     FR(QStringLiteral("Fichier"), QStringLiteral("Fusionner")),
     EN(QStringLiteral("File"), QStringLiteral("Merge")),
     true,
     {click("Ce module vous permet de placer", "This module is of use to plot", "ok"),
      click("racine.xy", "'*.xy' type", "ok"),
      click("continuer avec le fichier", "continue with the file", "oui", "yes"),
      looking(click("fichier à fusionner", "th file to merge", "ok"),
              [] {
                  expectGraphShows(
                      {acc::tr("Fichier déjà sélectionné :ventes.xy", "File already selected :ventes.xy")});
              }),
      choose("pesees.xy"), typed("d'autres fichiers à fusionner", "Is there other files to merge", ""),
      typed("pas d'autre fichier", "No other file", "oui", "yes"),
      click("entrez le nom du fichier résultant", "enter the name of the resulting file", "ok"),
      choose("fusionvp.xy"), click("échelle Y", "scale Y", "OK"), click("échelle X", "scale X", "OK"),
      click("nombre de colonnes du graphique", "number of columns of the graph", "OK"),
      click("nombre de lignes du graphique", "number of lines of the graph", "OK"),
      click("titre du graphique", "graph title", "OK")},
     [](const QStringList& seen, const QString& folder) {
         EXPECT_TRUE(
             sawText(seen, acc::tr("d'autres fichiers à fusionner", "Is there other files to merge")));
         // The curves of ventes, then those of pesees renumbered after them,
         // every point as in its source (to single precision at least).
         const XySet a = demoSet();
         const XySet b = readXy(QStringLiteral(ZELM_DEMO_DIR "/pesees.xy"));
         const XySet m = readXy(folder + QStringLiteral("/fusionvp.xy"));
         ASSERT_TRUE(a.ok && b.ok);
         ASSERT_TRUE(m.ok) << "no merged set";
         ASSERT_EQ(m.curves.size(), a.curves.size() + b.curves.size());
         for (size_t c = 0; c < m.curves.size(); ++c) {
             const XyCurve& src = c < a.curves.size() ? a.curves[c] : b.curves[c - a.curves.size()];
             EXPECT_EQ(m.curves[c].points, src.points) << "curve " << c + 1;
             EXPECT_EQ(m.curves[c].name, src.name) << "curve " << c + 1;
         }
         ASSERT_EQ(m.points.size(), a.points.size() + b.points.size());
         for (size_t k = 0; k < m.points.size(); ++k) {
             const XyPoint& src = k < a.points.size() ? a.points[k] : b.points[k - a.points.size()];
             const int shift = k < a.points.size() ? 0 : int(a.curves.size());
             EXPECT_EQ(m.points[k].curve, src.curve + shift) << "record " << k + 1;
             EXPECT_EQ(m.points[k].number, src.number) << "record " << k + 1;
             EXPECT_FLOAT_EQ(float(m.points[k].x), float(src.x)) << "record " << k + 1;
             EXPECT_FLOAT_EQ(float(m.points[k].y), float(src.y)) << "record " << k + 1;
         }
         // The sources are only read.
         const XySet still = readXy(folder + QStringLiteral("/pesees.xy"));
         ASSERT_TRUE(still.ok);
         EXPECT_EQ(still.points.size(), b.points.size());
     },
     [](const QString& folder) {
         const QString other = folder + QStringLiteral("/pesees.xy");
         QFile::remove(other);
         QFile::remove(folder + QStringLiteral("/fusionvp.xy"));
         ASSERT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/pesees.xy"), other));
         QFile(other).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
     }},
    {"import",
     "progimport",
     FR(QStringLiteral("Fichier"), QStringLiteral("Importer")),
     EN(QStringLiteral("File"), QStringLiteral("Import")),
     true,
     {},
     nullptr},
    // an abandoned link must not leave the program on a set that was never created
    {"link",
     "proglink",
     FR(QStringLiteral("Grille"), QStringLiteral("Liaison DDE")),
     EN(QStringLiteral("Grid"), QStringLiteral("DDE link")),
     true,
     {},
     nullptr},
    // The pages on the graph window, records 13 and 14 as the range of
    // coordinates, the print asked at the first page; with no printer
    // installed the print dialog offers a PDF file, and everything is
    // printed there.
    {"list",
     "progintero",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Lister")),
     EN(QStringLiteral("Update"), QStringLiteral("List")),
     true,
     {click("Les fichiers de ce module", "Files read by this module", "ok"),
      click("continuer avec le fichier", "continue with the file", "oui", "yes"),
      typed("visualiser seulement", "visualise only", "n"),
      looking(click("appuyer sur enter", nullptr, "imprimer", "print"),
              [] {
                  expectGraphShows({acc::tr("fichier données générales", "general data file"),
                                    acc::tr("nombre de courbes :", "number of curves :"),
                                    QStringLiteral("Ventes mensuelles 2023")});
              }),
      click("a été sélectionnée, appuyez sur 'enter' pour confirmer", "The 'print' button has been selected",
            "ok"),
      looking(click("appuyez sur enter", nullptr, "ok"),
              [] {
                  expectGraphShows({acc::tr("fichier données par courbe", "curve data file"),
                                    QStringLiteral("magasin nord"), QStringLiteral("magasin sud")});
              }),
      looking(click("appuyez sur enter", nullptr, "ok"),
              [] { expectGraphShows({acc::tr("fichier pondération", "weight values file")}); }),
      typed("plage(s) de coordonnées", "area(s) of coordinates", "o", "y"),
      typed("début de la plage", "beginning of the coordinates area", "13"),
      typed("fin de la plage", "end of the coordinates area", "14"),
      looking(click("autre plage de coordonnées", "another area of coordinates", "non", "no"),
              [] {
                  expectGraphShows({acc::tr("listage des coordonnées", "listing of coordinates"),
                                    QStringLiteral("enr. :13"), QStringLiteral("ordo. :95"),
                                    QStringLiteral("enr. :14"), QStringLiteral("ordo. :99")});
                  EXPECT_FALSE(graphTexts().contains(QStringLiteral("enr. :12")))
                      << graphTexts().toStdString();
                  EXPECT_FALSE(graphTexts().contains(QStringLiteral("enr. :15")))
                      << graphTexts().toStdString();
              }),
      click("appuyez sur enter", nullptr, "ok"),
      looking(click("appuyez sur enter", nullptr, "ok"),
              [] { expectGraphShows({acc::tr("Variable non numérique", "Non-numerical variable")}); }),
      looking(click("Cliquez sur ok ou appuyer sur enter", "Click on ok or press on enter", "ok"),
              [] { expectGraphShows({QStringLiteral("Chiffre d'affaires en milliers d'euros")}); }),
      click("fin des données", "end of data", "ok"),
      looking(click("(PDF)", nullptr, "Imprimer", "Print"),
              [] {
                  for (QLineEdit* e : QApplication::activeModalWidget()->findChildren<QLineEdit*>())
                      if (e->text().endsWith(QLatin1String(".pdf"))) listingPdf() = e->text();
              }),
      typed("mode portrait", "'portrait' mode", ""),
      typed("(1), données par courbes (2)", "general data (1), curve data (2)", "6"),
      typed("plage(s) de coordonnées", "area(s) of coordinates", "")},
     [](const QStringList&, const QString&) {
         ASSERT_FALSE(listingPdf().isEmpty()) << "the print dialog offered no PDF file";
         EXPECT_TRUE(acc::qpdfcheck(listingPdf())) << listingPdf().toStdString();
         const QString text = acc::pdftext(listingPdf());
         for (const char* part : {"DONNEES GENERALES|GENERAL DATA", "DONNEES PAR COURBES|CURVE DATA",
                                  "COORDONNEES DES POINTS|POINTS COORDINATES"}) {
             const QStringList two = QString::fromUtf8(part).split(QLatin1Char('|'));
             EXPECT_TRUE(text.contains(acc::french() ? two[0] : two[1])) << part << " in:\n"
                                                                         << text.toStdString();
         }
         EXPECT_TRUE(text.contains(QStringLiteral("Ventes mensuelles 2023"))) << text.toStdString();
         // Every record of the set, the first and the last one as stored.
         EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("record :1 .* ordo\\. :112 "))))
             << text.toStdString();
         EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("record :24 .* ordo\\. :97 "))))
             << text.toStdString();
     }},
    {"swapxy", "symxy", FR(QStringLiteral("Outils"), QStringLiteral("Inversion-xy")),
     EN(QStringLiteral("Tools"), QStringLiteral("Invert-xy")), true, swapActs(),
     [](const QStringList&, const QString& folder) {
         // The set is written back as the program ends.
         expectSwapped(readXy(folder + QStringLiteral("/ventes.xy")));
     }},
    {"delete",
     "suppression",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Supprimer")),
     EN(QStringLiteral("Update"), QStringLiteral("Delete")),
     true,
     // Three records from the eleventh: the last two of the first curve and
     // the first of the second.
     deletionActs("1") +
         std::vector<Act>{typed("combien de fiches successives", "How many consecutive records", "3"),
      typed("à partir de quelle fiche", "from which record", "11"),
      typed("confirmez-vous la suppression", "do you confirm deletion", "o", "y"),
      typed("le nouveau fichier comprend", "the new file contains", "")},
     [](const QStringList&, const QString& folder) {
         const XySet before = demoSet();
         const XySet after = readXy(folder + QStringLiteral("/ventes.xy"));
         ASSERT_TRUE(after.ok);
         ASSERT_EQ(after.curves.size(), 2u);
         EXPECT_EQ(after.curves[0].points, 10);
         EXPECT_EQ(after.curves[1].points, 11);
         ASSERT_EQ(after.points.size(), 21u);
         for (size_t k = 0; k < 21; ++k) {
             const XyPoint& was = before.points[k < 10 ? k : k + 3];
             EXPECT_EQ(after.points[k].x, was.x) << "point " << k + 1;
             EXPECT_EQ(after.points[k].y, was.y) << "point " << k + 1;
             EXPECT_EQ(after.points[k].curve, k < 10 ? 1 : 2);
             EXPECT_EQ(after.points[k].number, int(k < 10 ? k + 1 : k - 9));
         }
     }},
    // A whole curve: the listing shows each of its points whole, the
    // ordinate at the end of the line included, before the user confirms.
    {"deletecurve",
     "suppression",
     FR(QStringLiteral("Mise à jour"), QStringLiteral("Supprimer")),
     EN(QStringLiteral("Update"), QStringLiteral("Delete")),
     true,
     deletionActs("2") +
         std::vector<Act>{typed("numéro de la courbe à supprimer", "number of the curve to delete", "2"),
      looking(typed("confirmez-vous la suppression", "do you confirm deletion", "o", "y"),
              [] {
                  QWidget* listing = acc::findWindow(QStringLiteral("Feuille1"));
                  ASSERT_TRUE(listing);
                  const QStringList faults = acc::textfaults(listing, {QStringLiteral("Zelm-Curvano")});
                  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
                  // The last point of curve 2, the 24th record: its ordinate inked
                  // inside the picture, at the end of its line.
                  const QString y = QString::number(demoSet().points[23].y);
                  auto* pic = listing->findChild<forms::PictureBox*>(QStringLiteral("Image1"));
                  ASSERT_TRUE(pic);
                  const QImage ink = pic->image();
                  int found = 0;
                  for (qsizetype i = 0; i < pic->drawnTexts().size(); ++i) {
                      if (pic->drawnTexts()[i].trimmed() != y) continue;
                      const QRect at = pic->drawnPlaces()[i];
                      if (at.top() < pic->drawnPlaces().back().top()) continue; // an abscissa or count
                      ++found;
                      EXPECT_TRUE(pic->rect().contains(at)) << "the ordinate " << y.toStdString() << " past the picture";
                      int inked = 0;
                      for (int py = at.top(); py <= at.bottom(); ++py)
                          for (int px = at.left(); px <= at.right(); ++px)
                              inked += pic->rect().contains(px, py) && acc::ink(ink.pixel(px, py));
                      EXPECT_GT(inked, 5) << "the ordinate " << y.toStdString() << " is not drawn";
                  }
                  EXPECT_EQ(found, 1) << graphTexts().toStdString();
                  acc::picture(listing).save(acc::testout(QStringLiteral("commands")) + QStringLiteral("/deletecurve-") +
                                             acc::tr("fr", "en") + QStringLiteral(".png"));
              })},
     [](const QStringList&, const QString& folder) {
         const XySet before = demoSet();
         const XySet after = readXy(folder + QStringLiteral("/ventes.xy"));
         ASSERT_TRUE(after.ok);
         ASSERT_EQ(after.curves.size(), 1u);
         ASSERT_EQ(after.points.size(), 12u);
         for (size_t k = 0; k < 12; ++k) EXPECT_EQ(after.points[k].y, before.points[k].y) << "point " << k + 1;
     }},
    // "annul" at the data-file question offers a set without a file (no:
    // the question again), then "l" and the set in use draw its graph.
    // After "fermer" at the end of the plot the same question comes back
    // within its turn, and the second "fermer" asks to confirm (not traced)
    {"wizard", "progentry", FR(QStringLiteral("Fichier"), QStringLiteral("Curvano")),
     EN(QStringLiteral("File"), QStringLiteral("Plot")), true, wizardActs(),
     [](const QStringList& seen, const QString&) {
         // The boxes wrap their texts: read them as one line.
         const QString all = flat(seen.join(QLatin1Char('\n')));
         // Message 116 came once, and the graph was drawn and seen to its end.
         EXPECT_EQ(all.count(acc::tr("si vous n'optez pas pour 's'", "If you do not choose 's'")), 1);
         EXPECT_TRUE(
             all.contains(acc::tr("sortie : X, autres paramêtres : P", "exit : X, new parameters : P")))
             << all.toStdString();
         // With no tuning saved, the notice says where to correct the graduations.
         EXPECT_TRUE(all.contains(acc::tr(
             "Il n'existe aucun réglage enregistré pour les paramêtres actuels de résolution et police de "
             "caractères. Si nécessaire, vous pouvez rémédier à des défauts de position des graduations des axes "
             "en utilisant le cadre réglage de la feuille d'options de tracé. Cette feuille apparaît par un clic "
             "droit sur l'écran lorsque le graphique est affiché.",
             "There is no tuning saved for the current parameters : resolution and characters policy. If "
             "necessary you can remedy to position defects of the axis graduations by using the tuning frame in "
             "the plotting options form. This form is called by a right$ click on the screen when the graph is "
             "displayed.")))
             << all.toStdString();
     }},
    // Two curves of 25000 points: the grid shows its pages under heading
    // labels, and on its last page every record number, point number and
    // heading whole.
    {"gridlong",
     "proggrille",
     FR(QStringLiteral("Grille"), QStringLiteral("Visualiser")),
     EN(QStringLiteral("Grid"), QStringLiteral("Visualise")),
     true,
     // The last page, whose record numbers run to 50000.
     {click("racine.xy", "type)", "ok"), click("continuer avec le fichier", "continue with the file", "oui", "yes"),
      click("indicateur", "indicator", ">>")},
     nullptr,
     [](const QString& folder) {
         std::vector<acc::Series> curves(2);
         for (acc::Series& c : curves)
             for (int k = 0; k < 25000; ++k) c.x.push_back(k + 1), c.y.push_back(k % 1000);
         acc::writeset(folder, QStringLiteral("ventes.xy"), curves, "longue");
     }},
    // "oui" must not bring the set question back, nor the grid's timer empty the entry
    {"grid",
     "proggrille",
     FR(QStringLiteral("Grille"), QStringLiteral("Visualiser")),
     EN(QStringLiteral("Grid"), QStringLiteral("Visualise")),
     true,
     {},
     nullptr},
    // typed couples with decimals, read the same in either locale
    {"regression", "regression",
     FR(QStringLiteral("Statistiques"), QStringLiteral("Regression 2 var."),
        QStringLiteral("2 variables numériques")),
     EN(QStringLiteral("Statistics"), QStringLiteral("Regression 2 var."), QStringLiteral("2 numeric var.")),
     true,
     std::vector<Act>{click("moindres carrés", "lesser squares", "ok"),
                      click("fichier existant", "existing file", "non", "no"),
                      click("le module de tracé", "plotting module", "oui", "yes")} +
         typedcouples({{"1", "2.1"}, {"2,5", "2,9"}, {"3.5", "4.4"}, {"4", "4,6"}, {"6.25", "7"}}) +
         std::vector<Act>{click("rechercher les tables", "look for tables", "ok"),
                          click("limiter la taille", "limit the size", "ok"),
                          typed("dénominateur de Fisher", "denominator of Fisher", "100"),
                          click("Résultats statistiques", "Statistical results", "ok"),
                          // The scatter, the fitted line, then the tests at the level typed.
                          click("Feuille1", nullptr, "ok"),
                          looking(click("Feuille1", nullptr, "ok"), expectWholeResultsLine),
                          typed("pourcentage d'erreur admis", "accepted percentage of error", "5"),
                          click("Feuille1", nullptr, "ok"),
                          // One point forecast, at an x typed with the other mark.
                          click("hypothèses", "hypothesis", "oui", "yes"),
                          typed("prévision ponctuelle", "ponctual forecast", "1"),
                          typed("nombre de valeurs recherchées", "number of data to analyse", "1"),
                          typed("pour la prévision", "for forecast", "3,75"),
                          click("Feuille1", nullptr, "ok"), click("autres tests", "other tests", "non", "no"),
                          click("ceci termine", "this finishes", "ok")},
     [](const QStringList& seen, const QString&) {
         // R 4.2 on the couples typed: with n = 5, var(x)*(n-1)/n, var(y)*(n-1)/n,
         // cov(x,y)*(n-1)/n, summary(lm(y~x))$sigma and the three sums of squares.
         expectFigures(seen, acc::tr("Résultats statistiques", "Statistical results"),
                       {{"Variance x=", 3.01},
                        {"variance y=", 2.828},
                        {"covariance x,y=", 2.89},
                        {QStringLiteral("perturbation="), 0.2978141},
                        {acc::tr("carrés totale=", "total squares="), 14.14},
                        {acc::tr("carrés expliquée=", "explained squares="), 13.87392},
                        {acc::tr("carrés résiduelle=", "residual squares="), 0.2660797}},
                       0.0005);
         // The forecast at 3.75: predict(lm(y ~ x), interval = "prediction"),
         // its half-width taken with the table's t of 3 degrees, 3.182 as the
         // printed tables give it, in place of qt(0.975, 3).
         expectFigures(seen, acc::tr("valeur évaluée", "evaluated value"),
                       {{acc::tr("valeur évaluée :", "evaluated value :"), 3.75},
                        {acc::tr("prévision ponctuelle :", "ponctual forecast :"), 4.4880399},
                        {acc::tr("valeur minimale :", "minimal value :"), 3.4473639},
                        {acc::tr("valeur maximale :", "maximal value :"), 5.5287158}},
                       0.00051);
     }},
    // typed classes with decimals, read the same in either locale
    {"regclass", "regclass",
     FR(QStringLiteral("Statistiques"), QStringLiteral("Regression 2 var."),
        QStringLiteral("variables réparties par classes")),
     EN(QStringLiteral("Statistics"), QStringLiteral("Regression 2 var."), QStringLiteral("var. in classes")),
     true,
     std::vector<Act>{click("moindres carrés", "least squares", "ok"),
                      click("fichier existant", "existing file", "non", "no"),
                      click("le module de tracé", "plotting module", "oui", "yes")} +
         typedclasses({{"1", {"2.1", "2,9", "3.2", "2,6"}},
                       {"2,5", {"4.8", "5,1", "4.6", "5,1"}},
                       {"4", {"6.9", "6,75", "7", "6.65"}}}) +
         std::vector<Act>{click("rechercher les tables", "look for tables", "ok"),
                          click("limiter la taille", "limit the size", "ok"),
                          typed("dénominateur de Fisher", "denominator of Fisher", "100"),
                          typed("numérateur de Fisher", "numerator of Fisher", "100"),
                          click("contrôle", "checkpoint", "ok"),
                          click("Résultats statistiques", "Statistical results", "ok"),
                          click("statistics.txt", nullptr, "ok"), click("Feuille1", nullptr, "ok"),
                          typed("pourcentage d'erreur admis", "accepted percentage of error", "5"),
                          click("Feuille1", nullptr, "ok"), click("hypothèses", "hypothesis", "oui", "yes"),
                          typed("prévision ponctuelle", "ponctual forecast", "1"),
                          typed("nombre de valeurs recherchées", "number of data to analyse", "1"),
                          typed("x de prévision", "x forecast", "3.25"), click("Feuille1", nullptr, "ok"),
                          click("autres tests", "other tests", "non", "no"),
                          click("ceci termine", "this finishes", "ok"),
                          // The plot of the two fitted lines closes the run.
                          click("Feuille1", nullptr, "ok")},
     [](const QStringList& seen, const QString&) {
         // R 4.2 on the classes typed, x = 1, 2.5, 4 and m their means of y:
         // mean((x-mean(x))^2), mean((m-mean(m))^2), the same for the
         // products, and sqrt(between / total sums of squares) of all values.
         expectFigures(seen, acc::tr("Résultats statistiques", "Statistical results"),
                       {{"Variance x=", 1.5},
                        {"variance y=", 2.840139},
                        {"covariance x,y=", 2.0625},
                        {acc::tr("Rapport de corrélation=", "Correlation ratio="), 0.986876}},
                       0.00051);
         // The detail report, in French whatever the language, as a Linux
         // reader expects it: UTF-8 with LF line ends. R: the class means,
         // coef(lm(y ~ x)) on every value and qf(0.95, 1, 10).
         const QString report = statisticsreport(seen);
         ASSERT_FALSE(report.isEmpty()) << "no statistics report was shown or it cannot be read";
         EXPECT_FALSE(report.contains(QLatin1Char('\r')));
         EXPECT_FALSE(report.contains(QChar::ReplacementCharacter));
         EXPECT_TRUE(report.contains(QStringLiteral("A-REGROUPEMENT DES VALEURS PAR CLASSES")));
         const std::vector<std::pair<QString, double>> figures = {
             {QStringLiteral("moyenne des y par classe : 1 :"), 2.7},
             {QStringLiteral("moyenne des y par classe : 2 :"), 4.9},
             {QStringLiteral("moyenne des y par classe : 3 :"), 6.825},
             {QStringLiteral("variance des valeurs y :"), 2.840139},
             // anova(lm(y ~ factor(x))): between, total and within the classes.
             {QStringLiteral("somme des carrés expliqués par moyennes conditionnelles :"), 34.08166667},
             {QStringLiteral("somme des carrés totaux :"), 34.99416667},
             {QStringLiteral("somme des carrés résiduels intra-classes :"), 0.9125},
             {QStringLiteral("droite de régression selon valeurs brutes :"), 1.375},
             {QStringLiteral("constante de la droite de régression selon valeurs brutes :"), 1.370833},
             {QStringLiteral("F(1,10) :"), 4.964603}};
         expectFigures({report}, QStringLiteral("A-REGROUPEMENT"), figures, 5e-6);
     }},
    // One curve grouped in classes of unequal sizes: R's cars, the distance
    // on the speed cut from 4 in classes of 5 (5, 14, 16, 10 and 5 values).
    groupedcase("regclassgrouped", "cars5", "cars.xy", "4", "5",
                [](const QStringList& seen, const RFixture& r) {
                    // The sizes differ, and the check says so.
                    EXPECT_TRUE(sawText(seen, acc::tr("la taille des classes n'est pas constante",
                                                      "the sizes of classes are not constant")));
                    const QString report = statisticsreport(seen);
                    ASSERT_FALSE(report.isEmpty()) << "no statistics report was shown or it cannot be read";
                    expectFigures({report}, QStringLiteral("A-REGROUPEMENT"),
                                  {{QStringLiteral("Valeur S1 (reg. lin. inter-classes) :"),
                                    r.fig.at(QStringLiteral("s1"))},
                                   {QStringLiteral("Valeur S2 (reg. lin. par classes) :"),
                                    r.fig.at(QStringLiteral("s2"))}},
                                  5e-6);
                }),
    // One curve grouped in classes of one size: R's morley, the speed of
    // light in its five experiments of 20 runs, cut from 0.5 in classes of 1;
    // f and f2 at 1 and 98, 3 and 95 degrees, inside the tables.
    groupedcase("regclassequal", "morley", "morley.xy", "0.5", "1",
                [](const QStringList& seen, const RFixture&) {
                    EXPECT_TRUE(sawText(seen, acc::tr("confirment la cohérence des données",
                                                      "do not detect anomalies concerning data coherence")));
                    EXPECT_FALSE(sawText(seen, acc::tr("provenant peut-être des tables statistiques",
                                                       "coming perhaps from statistic tables")));
                }),
    // typed couples with decimals, read the same in either locale
    {"criteria", "critere",
     FR(QStringLiteral("Statistiques"), QStringLiteral("2 critères quantifiés (var. ent.)")),
     EN(QStringLiteral("Statistics"), QStringLiteral("2 quantified criteriae (int. var.)")), true,
     std::vector<Act>{click("reconnaître l'existence", "determine a linear relation", "ok"),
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
                      // The table of quantities, then the results; no detail.
                      click("Feuille1", nullptr, "ok"), click("Feuille1", nullptr, "ok"),
                      click("Détail des résultats", "Detail of results", "non", "no")},
     [](const QStringList& seen, const QString&) {
         // R 4.2 on the table typed (x 1.5 and 2.5, y 10, 12.5 and 15.5, the
         // quantities as weights W): weighted.mean, sum(W*(X-mx)^2)/sum(W),
         // the covariance likewise, coef(lm(Y ~ X, weights = W)) and the
         // correlation ratios sqrt(var of the conditional means / variance):
         // y/x from the means of y by x, sqrt(summary(lm(Y ~ factor(X),
         // weights = W))$r.squared), x/y from the means of x by y.
         const QString results = acc::tr("Résultats statistiques", "Statistical results");
         expectFigures(seen, results,
                       {{acc::tr("Moyenne marginale X :", "Marginal mean X :"), 2.058824},
                        {acc::tr("Moyenne marginale Y :", "Marginal mean Y :"), 12.82353},
                        {acc::tr("Variance marginale X :", "Marginal variance X :"), 0.2465398},
                        {acc::tr("Variance marginale Y :", "Marginal variance Y :"), 4.910035},
                        {QStringLiteral("covariance x,y :"), 0.5544983}},
                       0.00051);
         expectFigures(
             seen, results,
             {{acc::tr("Rapport de corrélation y/x", "Correlation ratio y/x"), 0.5039813},
              {acc::tr("Rapport de corrélation x/y", "Correlation ratio x/y"), 0.5121906},
              {acc::tr("valeur centrale du coefficient directeur :",
                       "central value of the 'a' coefficient :"),
               2.249123},
              {acc::tr("valeur du coefficient de regression :", "value of regression coefficient :"),
               0.5039813}},
             5.1e-7);
     }},
    // The same series saved as it is typed: its files are written, then the
    // same windows follow, each one of the screen's size and closed by its own
    // buttons.
    {"deseasonsaved", "deseason", FR(QStringLiteral("Statistiques"), QStringLiteral("Désaisonnalisation")),
     EN(QStringLiteral("Statistics"), QStringLiteral("Deseason")), true,
     std::vector<Act>{click("tendance de données périodiques", "tendancy of periodical data", "ok"),
                      click("fichier existant", "existing file", "non", "no"),
                      click("sauvegarder les données", "save the data", "oui", "yes"), choose("trimestres.tms"),
                      click("format standard", "standard format", "non", "no"),
                      typed("entrez la périodicité", "enter periodicity", "t")} +
         typedseries(
             {"10", "12,5", "15.5", "11", "10,5", "13.5", "16,5", "12", "11.5", "14,5", "17.5", "13"}) +
         std::vector<Act>{click("deux méthodes de calcul", "two calculation methods", "ok"),
                          click("Feuille1", nullptr, "ok"), typed("type de méthode", "type of method", "+"),
                          click("possibilité d'impression", "printing functionnality", "ok"),
                          looking(click("Feuille5", nullptr, "fermer", "close"), [] { expectWholeWindow("Feuille5"); }),
                          click("rechercher les tables", "look for tables", "ok"),
                          click("limiter la taille", "limit the size", "ok"),
                          typed("dénominateur de Fisher", "denominator of Fisher", "100"),
                          click("Feuille1", nullptr, "ok"), click("Feuille1", nullptr, "ok"),
                          typed("pourcentage d'erreur admis", "accepted percentage of error", "5"),
                          click("Feuille1", nullptr, "ok"), click("hypothèses", "hypothesis", "non", "no")},
     [](const QStringList&, const QString& folder) {
         // The series as typed, in the set's own layout.
         EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/trimestres.tms")).size() > 0);
     }},
    {"deseason", "deseason", FR(QStringLiteral("Statistiques"), QStringLiteral("Désaisonnalisation")),
     EN(QStringLiteral("Statistics"), QStringLiteral("Deseason")), true,
     std::vector<Act>{click("tendance de données périodiques", "tendancy of periodical data", "ok"),
                      click("fichier existant", "existing file", "non", "no"),
                      click("sauvegarder les données", "save the data", "non", "no"),
                      typed("entrez la périodicité", "enter periodicity", "t")} +
         typedseries(
             {"10", "12,5", "15.5", "11", "10,5", "13.5", "16,5", "12", "11.5", "14,5", "17.5", "13"}) +
         std::vector<Act>{click("deux méthodes de calcul", "two calculation methods", "ok"),
                          // The yearly segments, then the additive model.
                          click("Feuille1", nullptr, "ok"), typed("type de méthode", "type of method", "+"),
                          click("possibilité d'impression", "printing functionnality", "ok"),
                          click("Feuille5", nullptr, "fermer", "close"),
                          click("rechercher les tables", "look for tables", "ok"),
                          click("limiter la taille", "limit the size", "ok"),
                          typed("dénominateur de Fisher", "denominator of Fisher", "100"),
                          // The trend: the two series, then its line.
                          click("Feuille1", nullptr, "ok"), click("Feuille1", nullptr, "ok"),
                          typed("pourcentage d'erreur admis", "accepted percentage of error", "5"),
                          click("Feuille1", nullptr, "ok"), click("hypothèses", "hypothesis", "non", "no")},
     [](const QStringList& seen, const QString&) {
         // R 4.2 on the quarters typed: decompose(ts(y, frequency = 4))$figure,
         // then lm(y - seasonal ~ period) with its slope's bounds at the
         // table's t(10) = 2.228, its t value and its F.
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
                        {acc::tr("t de l'échantillon T :", "t from sample T :"), 21.04386},
                        {acc::tr("degré de liberté) :", "degrees of freedom) :"), 442.8439}},
                       0.000051);
     }},
    {"filter",
     "filter",
     FR(QStringLiteral("Outils"), QStringLiteral("Filtres")),
     EN(QStringLiteral("Tools"), QStringLiteral("Filter")),
     true,
     // The ordinates within 20 of the largest (160) pass.
     filteracts(),
     [](const QStringList& seen, const QString& folder) {
         // The closing notice says where the filter's description goes (the
         // box lays the text out again: compare without the blanks).
         const auto bare = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
         EXPECT_TRUE(bare(seen.join(QLatin1Char('\n')))
                         .contains(bare(acc::tr("La description du filtre qui vient d'être introduit va être "
                                                "enregistrée dans la zone commentaire du fichier.",
                                                "The definition of the filter that has just been introduced "
                                                "will be recorded in the comments zone of the data file."))))
             << seen.join(QLatin1Char('\n')).toStdString();
         const XySet before = demoSet();
         const XySet after = readXy(folder + QStringLiteral("/ventes.xy"));
         ASSERT_TRUE(after.ok);
         ASSERT_EQ(after.points.size(), before.points.size());
         int passed = 0;
         for (size_t k = 0; k < before.points.size(); ++k) {
             const bool in = before.points[k].y >= 140;
             passed += in;
             EXPECT_EQ(after.points[k].mark, in ? '1' : '0')
                 << "point " << k + 1 << " y " << before.points[k].y;
             EXPECT_EQ(after.points[k].y, before.points[k].y);
         }
         EXPECT_EQ(passed, 6);
     }},
    // The same on two curves of 20000 points: each pass over a curve shows
    // the progress window, and every point gets its mark.
    {"filterlong",
     "filter",
     FR(QStringLiteral("Outils"), QStringLiteral("Filtres")),
     EN(QStringLiteral("Tools"), QStringLiteral("Filter")),
     true,
     // y runs 0..999 over and over: within 20 of the largest (999) pass.
     filteracts(),
     [](const QStringList&, const QString& folder) {
         ProgressWatch& watch = progresswatch();
         qApp->removeEventFilter(&watch);
         const XySet after = readXy(folder + QStringLiteral("/ventes.xy"));
         ASSERT_TRUE(after.ok);
         ASSERT_EQ(after.points.size(), 40000u);
         int passed = 0;
         for (const XyPoint& p : after.points) {
             const bool in = p.y >= 979;
             passed += in;
             if (p.mark != (in ? '1' : '0')) {
                 ADD_FAILURE() << "curve " << p.curve << " point " << p.number << " y " << p.y << " mark "
                               << p.mark;
                 break;
             }
         }
         EXPECT_EQ(passed, 2 * 20 * 21);
         // Three passes over each curve, each in a window of its own: it
         // comes up telling how to stop, and goes telling which curve it was.
         const QString shown = watch.shown.join(QLatin1Char('\n')), gone = watch.gone.join(QLatin1Char('\n'));
         ASSERT_GE(watch.shown.size(), 6) << shown.toStdString();
         EXPECT_TRUE(watch.shown.front().contains(acc::tr("Cliquez sur 'fin'", "Click on 'end'")))
             << shown.toStdString();
         const QString curve = acc::tr("courbe : ", "curve");
         for (const QString& n : {curve + QStringLiteral("1/2"), curve + QStringLiteral("2/2")})
             EXPECT_TRUE(gone.contains(n)) << n.toStdString() << " not shown; shown at the end:\n"
                                           << gone.toStdString();
         EXPECT_TRUE(gone.contains(acc::tr("traitement en cours", "program in course")))
             << gone.toStdString();
         ASSERT_FALSE(watch.pictures.empty());
         // The window is painted: its picture holds more than one colour.
         const QImage& pic = watch.pictures.front();
         bool varied = false;
         for (int y = 0; y < pic.height() && !varied; y += 3)
             for (int x = 0; x < pic.width() && !varied; x += 3) varied = pic.pixel(x, y) != pic.pixel(0, 0);
         EXPECT_TRUE(varied) << "the progress window shows one colour only";
         EXPECT_TRUE(watch.unreachable.isEmpty()) << watch.unreachable.join(QLatin1Char('\n')).toStdString();
         // The bar is drawn in colour 10 of the basic curve colours.
         bool bar = false;
         for (const QImage& p : watch.pictures)
             for (int y = 0; y < p.height() && !bar; ++y)
                 for (int x = 0; x < p.width() && !bar; ++x) bar = p.pixel(x, y) == qRgb(180, 180, 0);
         EXPECT_TRUE(bar) << "no picture of the progress window shows its bar";
         // Each window's strip starts empty: taken at its first turn of the
         // events, a later window shows its first steps, not the bar that the
         // window before it left full.
         for (size_t k = 1; k < watch.pictures.size(); ++k) {
             const QImage& p = watch.pictures[k];
             int widest = 0;
             for (int y = 0; y < p.height(); ++y) {
                 int n = 0;
                 for (int x = 0; x < p.width(); ++x) n += p.pixel(x, y) == qRgb(180, 180, 0);
                 widest = std::max(widest, n);
             }
             EXPECT_LT(widest, p.width() / 4) << "window " << k + 1 << " of " << watch.pictures.size();
         }
         pic.save(acc::testout(QStringLiteral("commands")) + QStringLiteral("/filterlong_progress_") +
                  (acc::french() ? QStringLiteral("fr") : QStringLiteral("en")) + QStringLiteral(".png"));
     },
     longset(false)},
    // The same, stopped with a click on "fin" in the first progress window:
    // the command ends there and the set keeps its marks.
    {"filterend",
     "filter",
     FR(QStringLiteral("Outils"), QStringLiteral("Filtres")),
     EN(QStringLiteral("Tools"), QStringLiteral("Filter")),
     true,
     {filteracts()[0], filteracts()[1]},
     [](const QStringList& seen, const QString& folder) {
         ProgressWatch& watch = progresswatch();
         qApp->removeEventFilter(&watch);
         EXPECT_TRUE(watch.unreachable.isEmpty()) << watch.unreachable.join(QLatin1Char('\n')).toStdString();
         EXPECT_TRUE(watch.clicked) << "no \"fin\" button to click";
         // Stopped while the points were read: no question of the filter came.
         EXPECT_FALSE(seen.join(QLatin1Char(' ')).contains(acc::tr("sur quel variable", "on which variable")))
             << seen.join(QLatin1Char('\n')).toStdString();
         EXPECT_EQ(watch.shown.size(), 1) << watch.shown.join(QLatin1Char('\n')).toStdString();
         const XySet after = readXy(folder + QStringLiteral("/ventes.xy"));
         ASSERT_TRUE(after.ok);
         ASSERT_EQ(after.points.size(), 40000u);
         for (const XyPoint& p : after.points)
             if (p.mark == '1') {
                 ADD_FAILURE() << "curve " << p.curve << " point " << p.number << " marked";
                 break;
             }
     },
     longset(true)},
    // a cancelled folder chooser must not open again nor leave the lock behind
    {"fileparams",
     "paramfile",
     FR(QStringLiteral("Outils"), QStringLiteral("Paramêtres fichiers")),
     EN(QStringLiteral("Tools"), QStringLiteral("Files parameters")),
     true,
     {},
     nullptr},
    {"intracurve",
     "traitement-mono",
     FR(QStringLiteral("Outils"), QStringLiteral("Retraitement"), QStringLiteral("Intra-courbe")),
     EN(QStringLiteral("Tools"), QStringLiteral("Processing"), QStringLiteral("Intra-curve")),
     true,
     {click("commande de menu 'retraitement->intra-courbe'", "applies the command 'retreat->intra-curve'", "ok"),
      click("racine.xy", "'*.xy' type", "ok"),
      click("continuer avec le fichier", "continue with the file", "oui", "yes"),
      click("sauvegarde de vos anciens fichiers", "previous files will be saved", "non", "no"),
      click("en mode monétaire", "in currency mode", "non", "no"),
      click("changements de variable successifs", "successive changes of variable", "ok"),
      // y + 2,5 on the first curve, kept for the second.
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
      click("retraitement terminée", "Processing of ordinates completed", "ok")},
     [](const QStringList& seen, const QString& folder) {
         // The opening notice names the menu command and what it is for (the
         // box lays the text out again: a line break at a line's start goes).
         const auto bare = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
         EXPECT_TRUE(bare(seen.join(QLatin1Char('\n')))
                         .contains(bare(acc::tr(
                             "Ce module correspond à la commande de menu 'retraitement->intra-courbe'.\nIl sert "
                             "à retraiter les valeurs 'x' ou 'y' selon une formule à introduire.",
                             "This button applies the command 'retreat->intra-curve'.\nIt is of use to process "
                             "values 'x' or 'y' according to a formula that you have to enter."))))
             << seen.join(QLatin1Char('\n')).toStdString();
         const XySet before = demoSet();
         const XySet after = readXy(folder + QStringLiteral("/ventes.xy"));
         ASSERT_TRUE(after.ok);
         ASSERT_EQ(after.points.size(), before.points.size());
         for (size_t k = 0; k < before.points.size(); ++k) {
             EXPECT_EQ(after.points[k].x, before.points[k].x);
             EXPECT_NEAR(after.points[k].y, before.points[k].y + 2.5, 1e-9) << "point " << k + 1;
         }
     }},
    {"intercurve",
     "traitement-multi",
     FR(QStringLiteral("Outils"), QStringLiteral("Retraitement"), QStringLiteral("Inter-courbe")),
     EN(QStringLiteral("Tools"), QStringLiteral("Processing"), QStringLiteral("Inter-curve")),
     true,
     {click("à partir de deux ensembles", "from 2 existing sets", "ok"),
      click("racine.xy", "'*.xy' type", "ok"),
      click("continuer avec le fichier", "continue with the file", "oui", "yes"),
      click("sauvegarde de vos anciens fichiers", "previous files will be saved", "non", "no"),
      click("en mode monétaire", "in currency mode", "non", "no"),
      typed("créer une nouvelle courbe (1)", "create a new curve (1)", "1"),
      typed("seront les opérandes", "used as operands", "1-2"),
      typed("entrez 1 pour +", "enter 1 for +", "1"),
      click("sélectionné l'opérateur", "selected the operator", "oui", "yes"),
      typed("d'autres transformation", "other transformations", "0"),
      typed("titre du graphique", "graph title", ""),
      click("retraitement terminée", "Processing of ordinates completed", "ok")},
     [](const QStringList&, const QString& folder) {
         // A third curve: the sum of the two months' sales, month by month.
         const XySet before = demoSet();
         const XySet after = readXy(folder + QStringLiteral("/ventes.xy"));
         ASSERT_TRUE(after.ok);
         ASSERT_EQ(after.curves.size(), 3u);
         EXPECT_EQ(after.curves[2].points, 12);
         ASSERT_EQ(after.points.size(), 36u);
         for (size_t i = 0; i < 12; ++i) {
             const XyPoint& sum = after.points[24 + i];
             EXPECT_EQ(sum.curve, 3);
             EXPECT_EQ(sum.number, int(i + 1));
             EXPECT_EQ(sum.x, before.points[i].x);
             EXPECT_EQ(sum.y, before.points[i].y + before.points[12 + i].y) << "month " << i + 1;
             EXPECT_EQ(after.points[i].y, before.points[i].y);
             EXPECT_EQ(after.points[12 + i].y, before.points[12 + i].y);
         }
     }},
    // Two graphs drawn in the run, of two sets: the command offers both,
    // and the first shows again with its own curves.
    {"graphs", "pictur", FR(QStringLiteral("Fichier"), QStringLiteral("Curvano")),
     EN(QStringLiteral("File"), QStringLiteral("Plot")), true,
     wizardActs() +
         std::vector<Act>{menuAct("Fichier|Curvano", "File|Plot"),
                          typed("('s', 'l')", "('s', 'r')", "l"),
                          click("Sélection fichier", "File selection", "non", "no"),
                          choose("autre.xy"),
                          click("aucun réglage enregistré", "no tuning saved", "ok"),
                          click("polaire", "polar", "non", "no"),
                          click("Feuille7", nullptr, "ok"),
                          picture("Curvano : graphique", nullptr),
                          click("poursuite du programme", "continuation of program", "ok"),
                          click("sortie : X", "exit : X", "fermer", "close"),
                          menuAct("Affichage|Tracés", "Display|Graph"),
                          looking(typed("entrez un numéro de un à 2", "enter a number from 1 to 2", "1"),
                                  [] {
                                      // The acts read blanks as one: the prompt itself, as it stands.
                                      QWidget* w = acc::findWindow(QStringLiteral("feuille13"));
                                      ASSERT_TRUE(w);
                                      EXPECT_TRUE(acc::texts(w).contains(
                                          acc::tr("entrez un numéro de un à  2", "enter a number from 1 to  2")))
                                          << acc::texts(w).join(QLatin1Char('|')).toStdString();
                                  }),
                          looking(picture("Curvano : graphique", nullptr),
                                  [] {
                                      // Graph 1: the title and curves of ventes.xy, none of the other set's.
                                      expectGraphShows({xyTitle(setsFolder() + QStringLiteral("/ventes.xy"))});
                                      for (const XyCurve& c : demoSet().curves) expectGraphShows({c.name});
                                      EXPECT_FALSE(graphTexts().contains(QStringLiteral("Autre graphe")));
                                  }),
                          click("poursuite du programme", "continuation of program", "ok"),
                          click("autre graphe ?", "Other graph ?", "non", "no")},
     [](const QStringList& seen, const QString&) {
         EXPECT_FALSE(sawText(seen, acc::tr("Pas de tracé à afficher", "No graph to display")));
     },
     [](const QString& folder) {
         // Another set, of one curve under another name and title.
         acc::writeset(folder, QStringLiteral("autre.xy"), {{{1, 2, 3, 4}, {5, 3, 6, 2}}}, "Autre graphe");
     }},
    {"vgame",
     "proggame",
     FR(QStringLiteral("Fichier"), QStringLiteral("Vgame")),
     EN(QStringLiteral("File"), QStringLiteral("Vgame")),
     true,
     {},
     nullptr},
    {"fractaloptions",
     "fractales",
     FR(QStringLiteral("Outils"), QStringLiteral("Environnement"), QStringLiteral("Divers"),
        QStringLiteral("Options Julia/Mandelbrot")),
     EN(QStringLiteral("Tools"), QStringLiteral("Environment"), QStringLiteral("Miscellaneous"),
        QStringLiteral("Julia/Mandelbrot options")),
     true,
     {},
     nullptr},
    // Save is greyed until the set changes: the swap changes it without
    // saving, then Save writes it, before the program ends.
    {"save", "sauvegarder", FR(QStringLiteral("Outils"), QStringLiteral("Inversion-xy")),
     EN(QStringLiteral("Tools"), QStringLiteral("Invert-xy")), true,
     swapActs() +
         std::vector<Act>{lookAct([] {
                              const XySet before = demoSet();
                              const XySet now = readXy(setsFolder() + QStringLiteral("/ventes.xy"));
                              ASSERT_TRUE(now.ok);
                              ASSERT_FALSE(now.points.empty());
                              EXPECT_EQ(now.points[0].x, before.points[0].x) << "written before Save";
                          }),
                          menuAct("Fichier|Sauvegarder", "File|Save"),
                          click("regrouper les fichiers", "merge the temporary files", "ok"), lookAct([] {
                              expectSwapped(readXy(setsFolder() + QStringLiteral("/ventes.xy")));
                          })},
     nullptr},
    {"logistic1", "suites logistic 1",
     FR(QStringLiteral("Fichier"), QStringLiteral("Suites logistiques"),
        QStringLiteral("Suites logistiques (1)")),
     EN(QStringLiteral("File"), QStringLiteral("Logistic series"), QStringLiteral("Logistic series (1)")),
     true,
     std::vector<Act>{typed("faire varier le coefficient", "series coefficient fluctuate", "1"),
                      choose("logi.xy"),
                      typed("nombre de points par courbe", "number of points per curve", "30"),
                      typed("la raison 'r'", "the ratio 'r'", "2.8-3,0"), typed("1° terme", "1° term", "0,2"),
                      typed("nom de la courbe 1", "name of the curve : 1", "")} +
         newSetDefaults(),
     [](const QStringList&, const QString& folder) {
         // r from 2.8 by tenths, below 3.0: two curves from the same first
         // term, each term rounded to single precision as it is stored.
         const XySet set = readXy(folder + QStringLiteral("/logi.xy"));
         ASSERT_TRUE(set.ok);
         ASSERT_EQ(set.curves.size(), 2u);
         ASSERT_EQ(set.points.size(), 60u);
         const QString sep = acc::french() ? QStringLiteral(",") : QStringLiteral(".");
         EXPECT_EQ(set.curves[0].name, QStringLiteral("r= 2") + sep + QStringLiteral("8"));
         EXPECT_EQ(set.curves[1].name, QStringLiteral("r= : 2") + sep + QStringLiteral("9"));
         for (int c = 0; c < 2; ++c) {
             const double r = double(2.8f) + c / 10.0;
             double t = double(0.2f);
             for (int p = 1; p <= 30; ++p) {
                 const XyPoint& pt = set.points[size_t(c * 30 + p - 1)];
                 if (p > 1) t = double(float(r * t * (1 - t)));
                 EXPECT_EQ(pt.curve, c + 1);
                 EXPECT_EQ(pt.number, p);
                 EXPECT_EQ(pt.x, p);
                 EXPECT_NEAR(pt.y, t, 1e-6) << "curve " << c + 1 << " point " << p;
             }
         }
         // The series settles on its fixed point 1 - 1/r.
         EXPECT_NEAR(set.points[29].y, 1 - 1 / 2.8, 1e-3);
     }},
    {"logistic2", "suites logistic 2",
     FR(QStringLiteral("Fichier"), QStringLiteral("Suites logistiques"),
        QStringLiteral("Suites logistiques (2)")),
     EN(QStringLiteral("File"), QStringLiteral("Logistic series"), QStringLiteral("Logistic series (2)")),
     true,
     std::vector<Act>{
         choose("carte.xy"), typed("nombre de valeurs du rapport", "number of values of the ratio", "6"),
         typed("nombre de cycles", "number of cycles", "3,6"), typed("1° terme", "1° term", "0.3"),
         // The base name may be cancelled: its cancel button goes back
         // to the first question.
         click("nom de la courbe 1", "name of the curve : 1", "annuler", "cancel"),
         click("Retour à une étape précédente", "return to a previous step", "ok"),
         typed("nombre de valeurs du rapport", "number of values of the ratio", "6"),
         typed("nombre de cycles", "number of cycles", "3,6"), typed("1° terme", "1° term", "0.3"),
         typed("nom de la courbe 1", "name of the curve : 1", "cycles")} +
         newSetDefaults(),
     [](const QStringList&, const QString& folder) {
         // 3,6 cycles are taken as 4 curves; curve c holds the map after c - 1
         // cycles from 0.3, at six ratios up to 4.99, after its point (1, t1).
         const XySet set = newSet(folder, "carte.xy");
         expectTitle(folder + QStringLiteral("/carte.xy"),
                     acc::tr("Suite logistique 2 1° terme :0,3 ; raison : 1 ; facteur variation : 0,167",
                             "Logistic series 2 1° term :0.3 ; reason : 1 ; variation factor : 0.167"));
         ASSERT_TRUE(set.ok);
         ASSERT_EQ(set.curves.size(), 4u);
         ASSERT_EQ(set.points.size(), 28u);
         const double t1 = double(0.3f);
         for (int c = 0; c < 4; ++c) {
             EXPECT_EQ(set.curves[size_t(c)].points, 7);
             EXPECT_EQ(set.curves[size_t(c)].name, QStringLiteral("cycles %1").arg(c + 1));
             expectPoint(set.points[size_t(c * 7)], c + 1, 1, 1, t1);
             for (int i = 1; i <= 6; ++i) {
                 const double r = 1 + (double(4.99f) - 1) * i / 6;
                 double S = t1;
                 for (int k = 0; k < c; ++k) S = std::max(0.0, r * S * (1 - S));
                 expectPoint(set.points[size_t(c * 7 + i)], c + 1, i + 1, double(float(r)), S, 1e-12);
             }
         }
         // At r = 4.99 one cycle takes 0.3 to 4.99 x 0.21.
         EXPECT_NEAR(set.points[13].y, 4.99 * 0.3 * 0.7, 1e-6);
     }},
    {"jolygons", "suites complex jo", FR(QStringLiteral("Fichier"), QStringLiteral("Jolygones")),
     EN(QStringLiteral("File"), QStringLiteral("Jolygones")), true,
     std::vector<Act>{choose("jolygone.xy"),
                      typed("nombre de courbes du nouveau fichier", "number of curves of the new file", "2"),
                      typed("nombre de points par courbe", "number of points per curve", "6"),
                      typed("module du 1° terme", "modulus of the first term", "2"),
                      typed("argument du 1° terme", "argument of the first term", "30"),
                      typed("module de la constante K, courbe numéro :1",
                            "modulus of the constant K, curve number :1", "1"),
                      typed("argument de la constante K (en degrés), courbe numéro :1",
                            "argument of the constant K (in degrees), curve number :1", "90"),
                      typed("module de la constante K, courbe numéro :2",
                            "modulus of the constant K, curve number :2", "0,8"),
                      typed("argument de la constante K (en degrés), courbe numéro :2",
                            "argument of the constant K (in degrees), curve number :2", "45.5"),
                      typed("nom de la courbe 1", "name of the curve : 1", "carre"),
                      typed("nom de la courbe 2", "name of the curve : 2", "")} +
         newSetDefaults(),
     [](const QStringList&, const QString& folder) {
         // Z(1) of modulus 2 at 30°, then each vector turned by a and scaled
         // by k, the points the ends of the chain, each coordinate rounded to
         // single precision and turned with the single-precision pi.
         const XySet set = newSet(folder, "jolygone.xy");
         expectTitle(folder + QStringLiteral("/jolygone.xy"),
                     acc::tr("Suite de 6 vecteurs, de 1° terme :2 30",
                             "Series of 6 vectors having for 1° term :2 30"));
         ASSERT_TRUE(set.ok);
         ASSERT_EQ(set.curves.size(), 2u);
         ASSERT_EQ(set.points.size(), 12u);
         EXPECT_EQ(set.curves[0].name, QStringLiteral("carre"));
         EXPECT_EQ(set.curves[1].name, QStringLiteral("K;mod,arg:0") + sep() + QStringLiteral("8;45") +
                                           sep() + QStringLiteral("5"));
         const float k[] = {1, 0.8f}, a[] = {90, 45.5f};
         const double pi = 3.1415927410125732;
         for (int c = 0; c < 2; ++c) {
             EXPECT_EQ(set.curves[size_t(c)].points, 6);
             double M = 2, T = 30;
             double X = float(M * std::cos(T * pi / 180)), Y = float(M * std::sin(T * pi / 180));
             for (int i = 1; i <= 6; ++i) {
                 if (i > 1) {
                     M *= double(k[c]);
                     T += double(a[c]);
                     X = float(X + M * std::cos(T * pi / 180));
                     Y = float(Y + M * std::sin(T * pi / 180));
                 }
                 const XyPoint& pt = set.points[size_t(c * 6 + i - 1)];
                 EXPECT_EQ(pt.curve, c + 1);
                 EXPECT_EQ(pt.number, i);
                 EXPECT_NEAR(pt.x, X, 1e-6) << "curve " << c + 1 << " point " << i;
                 EXPECT_NEAR(pt.y, Y, 1e-6) << "curve " << c + 1 << " point " << i;
             }
         }
         // With k = 1 and a = 90 the chain is a square: four sides bring it
         // back to the origin, the fifth side is the first again.
         EXPECT_NEAR(set.points[0].x, std::sqrt(3.0), 1e-6);
         EXPECT_NEAR(set.points[0].y, 1, 1e-6);
         EXPECT_NEAR(set.points[3].x, 0, 1e-5);
         EXPECT_NEAR(set.points[3].y, 0, 1e-5);
         EXPECT_NEAR(set.points[4].x, set.points[0].x, 1e-5);
         EXPECT_NEAR(set.points[4].y, set.points[0].y, 1e-5);
     }},
    {"bernoulli", "suites bernouilli", FR(QStringLiteral("Fichier"), QStringLiteral("Suites de Bernouilli")),
     EN(QStringLiteral("File"), QStringLiteral("Bernouilli series")), true,
     std::vector<Act>{choose("bernou.xy"),
                      typed("nombre de courbes du nouveau fichier", "number of curves of the new file", "2"),
                      typed("nombre de points par courbe", "number of points per curve", "12"),
                      // 0,5 would give zeros from its second term: refused.
                      typed("curve/courbe : 1", nullptr, "0,5"),
                      click("valeur refusée", "value refused", "ok"),
                      typed("curve/courbe : 1", nullptr, "0.3"), typed("curve/courbe : 2", nullptr, "0,1234"),
                      typed("nom de la courbe 1", "name of the curve : 1", ""),
                      typed("nom de la courbe 2", "name of the curve : 2", "b2")} +
         newSetDefaults(),
     [](const QStringList&, const QString& folder) {
         // y(n) = 2 y(n-1) mod 1 to the decimals of the first term, computed
         // here in whole numbers of tenths and of ten-thousandths.
         const XySet set = newSet(folder, "bernou.xy");
         expectTitle(folder + QStringLiteral("/bernou.xy"),
                     acc::tr("Suite de Bernouilli de 12 nombres", "Bernouilli series of 12 numbers"));
         ASSERT_TRUE(set.ok);
         ASSERT_EQ(set.curves.size(), 2u);
         ASSERT_EQ(set.points.size(), 24u);
         EXPECT_EQ(set.curves[0].name, QStringLiteral("1°terme = 0") + sep() + QStringLiteral("3"));
         EXPECT_EQ(set.curves[1].name, QStringLiteral("b2"));
         const struct { int64_t first, unit; } curves[] = {{3, 10}, {1234, 10000}};
         for (int c = 0; c < 2; ++c) {
             EXPECT_EQ(set.curves[size_t(c)].points, 12);
             int64_t m = curves[c].first;
             for (int i = 1; i <= 12; ++i) {
                 if (i > 1) m = 2 * m % curves[c].unit;
                 expectPoint(set.points[size_t(c * 12 + i - 1)], c + 1, i, i,
                             double(m) / double(curves[c].unit), 1e-12);
             }
         }
         // 0.3 runs 0.6, 0.2, 0.4, 0.8 and round again.
         EXPECT_NEAR(set.points[5].y, 0.6, 1e-12);
     }},
    // The options confirmed as offered, the completion box read, then the
    // image held in memory plotted by the wizard over the set in use: the
    // graph shows the image in its many colours, its ranges those of the
    // plane computed.
    {"juliamandelbrot",
     "suites complex ju",
     FR(QStringLiteral("Fichier"), QStringLiteral("Ensembles Julia/Mandelbrot")),
     EN(QStringLiteral("File"), QStringLiteral("Julia/Mandelbrot sets")),
     true,
     {click("TForm11", nullptr, "ok"), click("terminés avec succès", "successfully achieved", "ok"),
      menuAct("Fichier|Curvano", "File|Plot"), picture("Feuille1", nullptr),
      typed("(par défaut 'm')", "'m'", "m"), click("Feuille7", nullptr, "ok"),
      looking(picture("Curvano : graphique", nullptr),
              [] {
                  // The plane's bounds, and the five figures of the image's axes.
                  expectGraphShows({QStringLiteral("y1,2=1.75,1.75"), QStringLiteral("x1,2=1.75,1.75"),
                                    QStringLiteral("&Y= 1.00e-002"), QStringLiteral("&X= 1.00e-002")});
                  QImage shown;
                  for (QWidget* w : QApplication::topLevelWidgets())
                      if (w->objectName() == QLatin1String("Feuille1") && w->isVisible())
                          shown = acc::picture(w);
                  QSet<QRgb> colours;
                  for (int y = 0; y < shown.height(); y += 2)
                      for (int x = 0; x < shown.width(); x += 2) colours.insert(shown.pixel(x, y));
                  EXPECT_GE(colours.size(), 64) << "the graph shows no image";
              }),
      click("poursuite du programme", "continuation of program", "ok"),
      click("sortie : X", "exit : X", "fermer", "close")},
     [](const QStringList& seen, const QString&) {
         EXPECT_TRUE(sawText(seen, acc::tr("terminés avec succès en :", "was successfully achieved in :")));
     }},
    // A region typed with an exponent of its own is refused at OK, its field
    // named, and the dialog stays open until it is cancelled.
    {"fractalsetexponent",
     "suites complex ju",
     FR(QStringLiteral("Fichier"), QStringLiteral("Ensembles Julia/Mandelbrot")),
     EN(QStringLiteral("File"), QStringLiteral("Julia/Mandelbrot sets")),
     true,
     {looking(click("TForm11", nullptr, "ok"),
              [] {
                  QWidget* d = acc::findWindow(QStringLiteral("TForm11"));
                  ASSERT_NE(d, nullptr);
                  auto* box = d->findChild<QAbstractButton*>(QStringLiteral("CheckBox1"));
                  ASSERT_NE(box, nullptr);
                  if (!box->isChecked()) acc::clickAt(box, QPoint(8, box->height() / 2));
                  auto* to = d->findChild<QLineEdit*>(QStringLiteral("Edit2"));
                  ASSERT_TRUE(to && to->isEnabled());
                  acc::clickAt(to, to->rect().center());
                  acc::key(Qt::Key_A, Qt::ControlModifier);
                  acc::type(QStringLiteral("1e3"));
              }),
      click("valeur incorrecte dans le champ :abscisse intervalle de variation A",
            "incorrect value in the field :abscissa interval of variation TO", "ok"),
      click("TForm11", nullptr, "annulation", "cancel")},
     [](const QStringList& seen, const QString&) {
         EXPECT_FALSE(sawText(seen, acc::tr("terminés avec succès", "successfully achieved")));
     }},
    {"polynomial", "suites chrono param",
     FR(QStringLiteral("Fichier"), QStringLiteral("Suites logistiques"),
        QStringLiteral("Suites polynomiales")),
     EN(QStringLiteral("File"), QStringLiteral("Logistic series"), QStringLiteral("Polynomial series")), true,
     std::vector<Act>{
         choose("poly.xy"),
         typed("nombre de courbes du nouveau fichier", "number of curves of the new file", "2"),
         typed("nombre de points par courbe", "number of points per curve", "6"),
         // The degrees of both curves first: curve 1 3x - 3x² over 1, the
         // logistic series of ratio 3; curve 2 (0,5 + 1.5x) times (1 + 0,25/x).
         typed("degré de a(x), courbe : 1", "degree for a(x), curve : 1", "2"),
         typed("degré de b(x), courbe 1", "degree for b(x), curve 1", "0"),
         typed("degré de a(x), courbe : 2", "degree for a(x), curve : 2", "1"),
         typed("degré de b(x), courbe 2", "degree for b(x), curve 2", "-1"),
         typed("courbe : 1 numérateur : entrez le coefficient, degré : 0",
               "curve : 1 numerator : enter the coefficient, degree : 0", "0"),
         typed("courbe : 1 numérateur : entrez le coefficient, degré : 1",
               "curve : 1 numerator : enter the coefficient, degree : 1", "3"),
         typed("courbe : 1 numérateur : entrez le coefficient, degré : 2",
               "curve : 1 numerator : enter the coefficient, degree : 2", "-3"),
         typed("courbe : 1 dénomin. : entrez le coefficient, degré : 0",
               "curve : 1 denomin. : enter the coefficient, degree : 0", "1"),
         click("Voici le texte de la fonction", "Here is the text of the function", "oui", "yes"),
         typed("courbe : 2 numérateur : entrez le coefficient, degré : 0",
               "curve : 2 numerator : enter the coefficient, degree : 0", "0,5"),
         typed("courbe : 2 numérateur : entrez le coefficient, degré : 1",
               "curve : 2 numerator : enter the coefficient, degree : 1", "1.5"),
         typed("courbe : 2 dénomin. : entrez le coefficient, degré : 0",
               "curve : 2 denomin. : enter the coefficient, degree : 0", "1"),
         typed("courbe : 2 dénomin. : entrez le coefficient, degré : 1",
               "curve : 2 denomin. : enter the coefficient, degree : 1", "0,25"),
         click("Voici le texte de la fonction", "Here is the text of the function", "oui", "yes"),
         typed("1° terme", "1° term", "0,5"),
         typed("nom de la courbe 1", "name of the curve : 1", "logistique 3"),
         typed("nom de la courbe 2", "name of the curve : 2", "")} +
         newSetDefaults(),
     [](const QStringList&, const QString& folder) {
         // Z(p) = a(Z(p-1)) b(Z(p-1)) from 0.5, each term rounded to single
         // precision before the next one starts from it.
         const XySet set = newSet(folder, "poly.xy");
         expectTitle(folder + QStringLiteral("/poly.xy"),
                     acc::tr("Suite polynomiale3 1° terme :0,5 ; Nombre de cycles : 6",
                             "Polynomial series 3 1° term :0.5 ; Number of cycles : 6"));
         ASSERT_TRUE(set.ok);
         ASSERT_EQ(set.curves.size(), 2u);
         ASSERT_EQ(set.points.size(), 12u);
         EXPECT_EQ(set.curves[0].name, QStringLiteral("logistique 3"));
         // An empty name keeps the text of the curve's functions.
         EXPECT_EQ(set.curves[1].name,
                   QStringLiteral("1,5 * (x^1)+0,5/(1+0,25 * (x^-1))").replace(QLatin1Char(','), sep()));
         const struct {
             std::vector<float> a;
             int da;
             std::vector<float> b;
             int db;
         } f[] = {{{0, 3, -3}, 2, {1}, 0}, {{0.5f, 1.5f}, 1, {1, 0.25f}, -1}};
         for (int c = 0; c < 2; ++c) {
             EXPECT_EQ(set.curves[size_t(c)].points, 6);
             double Z = 0.5;
             for (int p = 1; p <= 6; ++p) {
                 if (p > 1) Z = float(polynomial(f[c].a, f[c].da, Z) * polynomial(f[c].b, f[c].db, Z));
                 expectPoint(set.points[size_t(c * 6 + p - 1)], c + 1, p, p, Z);
             }
         }
         // The logistic series of ratio 3 from 0.5: 0.75, 0.5625, 0.73828125.
         EXPECT_EQ(set.points[1].y, 0.75);
         EXPECT_EQ(set.points[2].y, 0.5625);
         EXPECT_EQ(set.points[3].y, 0.73828125);
     }},
    {"imagebase",
     "dbmdl",
     FR(QStringLiteral("Grille"), QStringLiteral("Base de données bmc")),
     EN(QStringLiteral("Grid"), QStringLiteral("Data base of bmc")),
     true,
     {},
     nullptr},
    {"unlock",
     "unlock",
     FR(QStringLiteral("Outils"), QStringLiteral("Environnement"), QStringLiteral("Déverrouillage")),
     EN(QStringLiteral("Tools"), QStringLiteral("Environment"), QStringLiteral("Unlock")),
     true,
     {click("supprimer le verrou d'un fichier", "delete the lock of a data file", "ok"), choose("autre.xy"),
      lookAct([] { EXPECT_FALSE(QFileInfo::exists(setsFolder() + QStringLiteral("/autre0"))); }),
      // Once more: the set is no longer locked, and the command says so.
      menuAct("Outils|Environnement|Déverrouillage", "Tools|Environment|Unlock"),
      click("supprimer le verrou d'un fichier", "delete the lock of a data file", "ok"), choose("autre.xy"),
      click("n'était pas verrouillé", "was not locked", "ok")},
     [](const QStringList& seen, const QString& folder) {
         EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/autre0")));
         EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/autre.xy")));
         EXPECT_TRUE(
             sawText(seen, QStringLiteral("autre.xy : ") +
                               acc::tr("Le fichier n'était pas verrouillé", "The file was not locked")));
     },
     [](const QString& folder) {
         // Another set, left in use by three users who are gone.
         const QString other = folder + QStringLiteral("/autre.xy");
         ASSERT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"), other));
         QFile(other).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
         leaveLock(folder + QStringLiteral("/autre0"));
     }},
    {"quit",
     "progend",
     FR(QStringLiteral("Fichier"), QStringLiteral("Quitter")),
     EN(QStringLiteral("File"), QStringLiteral("Quit")),
     true,
     {},
     nullptr},
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string n = info.param.name;
    const std::string mark = "DISABLED_";
    return n.rfind(mark, 0) == 0 ? n.substr(mark.size()) : n;
}

// The rows whose name starts with DISABLED_ (or not): their own suite, so
// that CTest sees them as disabled too.
std::vector<Case> rows(bool disabled) {
    std::vector<Case> out;
    for (const Case& c : cases)
        if ((std::string(c.name).rfind("DISABLED_", 0) == 0) == disabled) out.push_back(c);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Word, Command, ::testing::ValuesIn(rows(false)), caseName);
INSTANTIATE_TEST_SUITE_P(DISABLED_Word, Command, ::testing::ValuesIn(rows(true)), caseName);

} // namespace
