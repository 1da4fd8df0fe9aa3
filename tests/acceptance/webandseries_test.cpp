// The web-service window driven to a full call, the generators' explanation
// pages and the fractal image plotted through the wizard: what the user sees
// and what the commands write.
#include "tests/acceptance/cadfiles.h"
#include "tests/acceptance/driver.h"
#include "tests/acceptance/soappeerproc.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A writable copy of a demonstration set in the user's folder of sets.
QString copyset(const QString& name) {
    const QString dir = QDir::home().absoluteFilePath(QStringLiteral("sets"));
    QDir().mkpath(dir);
    const QString to = dir + QLatin1Char('/') + name;
    QFile::remove(to);
    QFile f(to);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes(QStringLiteral(ZELM_DEMO_DIR "/") + name));
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return to;
}

// A data set as its file holds it: the parameter record, the curve records,
// then the point records, each group closed by its marker.
struct XyPoint {
    double x, y;
    int curve, number;
};
struct XyCurve {
    int points;
    QString name;
};
struct XySet {
    bool ok = false;
    std::vector<XyCurve> curves;
    std::vector<XyPoint> points;
};

XySet readXy(const QString& path) {
    XySet set;
    const QByteArray d = bytes(path);
    auto i16 = [&d](qsizetype at) { return qFromLittleEndian<qint16>(d.constData() + at); };
    auto i32 = [&d](qsizetype at) { return qFromLittleEndian<qint32>(d.constData() + at); };
    auto f64 = [&d](qsizetype at) { return qFromLittleEndian<double>(d.constData() + at); };
    if (d.size() < 105) return set;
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
        set.points.push_back({f64(at), f64(at + 8), i16(at + 16), i32(at + 18)});
    }
    set.ok = true;
    return set;
}

// The window the command waits on: the active modal one (the main window
// once the command is over).
// A graph being viewed is no modal window: the graph window, active, stands
// for it then.
QWidget* shown(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

// Set once the plot options are confirmed, until the graph's viewing ends.
bool viewing = false;
// Set while the person waits for the busy pointer to go before acting again.
bool heedbusy = false;
// Set until the plotting wizard's start-choice window was clicked away.
bool startchoice = false;
// Set while the person only looks: no other step may act meanwhile.
bool pausing = false;

QWidget* waiting() {
    if (pausing) return nullptr;
    if (heedbusy && QApplication::overrideCursor() &&
        QApplication::overrideCursor()->shape() == Qt::WaitCursor)
        return nullptr;
    QWidget* m = QApplication::activeModalWidget();
    if (m && m->isVisible()) return m;
    if (QWidget* intro = startchoice ? shown("TForm12") : nullptr) return intro;
    QWidget* g = viewing ? shown("Feuille1") : nullptr;
    return g && g->isActiveWindow() ? g : nullptr;
}

// Boxes wrap their texts: the words are looked for across the line ends.
bool has(const QString& shown, const char* fr, const char* en) {
    return shown.simplified().contains(acc::tr(fr, en), Qt::CaseInsensitive);
}

// What the person does at each window the command shows, until the main
// window is back; every window's texts go to the transcript.
using Responder = std::function<void(QWidget& w, const QString& shown)>;
void converse(acc::Script& s, int turns, QStringList& transcript, Responder r) {
    for (int i = 0; i < turns; ++i)
        s.within(std::chrono::milliseconds(20000))
            .when(QStringLiteral("a window of the command"), waiting, [r, &transcript](QWidget& w) {
                if (w.objectName() == QLatin1String("Feuille2")) return;
                const QString t = acc::texts(&w).join(QLatin1Char('\n'));
                transcript << w.objectName() + QStringLiteral(": ") + t;
                r(w, t);
            });
}

void mainBack(acc::Script& s) {
    s.within(std::chrono::milliseconds(20000)).on(QStringLiteral("Feuille2"), [](QWidget& main) {
        acc::clickMenu(&main, {acc::tr("Fichier", "File"), acc::tr("Quitter", "Quit")});
    });
}

using Peer = acc::SoapPeer;

QLineEdit* field(QWidget& w, const char* name, int index = -1) {
    for (QLineEdit* e : w.findChildren<QLineEdit*>(QLatin1String(name)))
        if (index < 0 || e->property("zelmIndex").toInt() == index) return e;
    return nullptr;
}

// Replaces a line's text the way a person does: select all, type.
void retype(QLineEdit* line, const QString& text) {
    ASSERT_TRUE(line);
    acc::clickAt(line, {5, 5});
    line->setFocus();
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(line, text);
}

} // namespace

// The web-service window from an existing set to the set written: the peer's
// address typed, Connect, Service, Port, Operation, the operation picked in
// its list, the parameters typed and sent twice, then "XY": the two sums go
// into a new curve of the set, one point per answer. While a request is out
// the pointer is busy and the person waits, as the window takes no click.
TEST(WebService, CallWritesItsAnswersIntoTheSet) {
    Peer peer;
    ASSERT_GT(peer.port, 0);
    heedbusy = true;
    const QString set = copyset(QStringLiteral("ventes.xy"));
    const XySet before = readXy(set);
    ASSERT_TRUE(before.ok);
    const QStringList sums{QStringLiteral("a=20;b=22"), QStringLiteral("a=-5;b=2")};
    int stage = 0, sent = 0;
    // A query's boxes come one after the other: the next one is typed only
    // once the question that ends the last one was answered.
    bool answered = true;
    QStringList seen;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Mise à jour", "Update"), acc::tr("Services web", "Web Services"),
                  acc::tr("Paramêtrer", "Set Parameters")});
    converse(s, 60, seen, [&](QWidget& w, const QString& t) {
        if (w.objectName() == QLatin1String("feuille12")) {
            auto* ops = w.findChild<QListWidget*>(QStringLiteral("List3"));
            switch (stage++) {
            case 0: acc::clickButton(&w, acc::tr("existant", "existing")); return;
            case 1:
                EXPECT_EQ(field(w, "Text1", 11)->text(), set);
                retype(field(w, "Text2"), peer.url("/Service.asmx"));
                acc::clickButton(&w, QStringLiteral("Connect"));
                return;
            case 2: acc::clickButton(&w, QStringLiteral("Service")); return;
            case 3: acc::clickButton(&w, QStringLiteral("Port")); return;
            case 4: acc::clickButton(&w, QStringLiteral("Operation")); return;
            case 5: {
                ASSERT_TRUE(ops);
                const auto found = ops->findItems(QStringLiteral("Add"), Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1) << t.toStdString();
                acc::clickAt(ops->viewport(), ops->visualItemRect(found.front()).center());
                return;
            }
            default:
                if (!answered) {
                    return;
                } else if (sent < sums.size()) {
                    answered = false;
                    retype(field(w, "Text1", 6), sums[sent++]);
                    acc::clickButton(&w, acc::tr("envoyer", "send"));
                } else if (auto* xy = w.findChild<QWidget*>(QStringLiteral("Command7"));
                           xy && xy->isEnabled()) {
                    acc::clickButton(&w, QStringLiteral("XY"));
                } else {
                    // The window shows the end of the queries a moment after the last box.
                    QTest::qWait(100);
                }
                return;
            }
        }
        if (w.objectName() == QLatin1String("filedialog")) {
            acc::chooseIn(w, set);
        } else if (has(t, "Sélection fichier", "File selection")) {
            // The answers go into the set chosen at the start.
            acc::clickButton(&w, acc::tr("oui", "yes"));
        } else if (has(t, "existe déjà", "already exists")) {
            acc::clickButton(&w, acc::tr("Oui", "Yes"));
        } else if (has(t, "Voulez-vous faire une", "Do you want to make a")) {
            answered = true;
            acc::clickButton(&w, sent < sums.size() ? acc::tr("oui", "yes") : acc::tr("non", "no"));
        } else if (has(t, "réutiliser un fichier", "retrieve a parameter")) {
            acc::replyIn(w, QString());
        } else if (has(t, "numéros correspondant aux abscisses", "numbers matching the abscissae")) {
            // The point's number as x, the sum as y.
            acc::replyIn(w, QStringLiteral("-1:0"));
        } else if (has(t, "courbe existante (1)", "existing curve (1)")) {
            acc::replyIn(w, QStringLiteral("2"));
        } else if (has(t, "nom de la nouvelle courbe", "name of the new curve")) {
            acc::replyIn(w, QStringLiteral("sommes"));
        } else if (has(t, "détection d'anomalies", "anomalies detection")) {
            acc::clickButton(&w, acc::tr("non", "no"));
        } else if (has(t, "sauvegarder ces paramêtres", "save these web service")) {
            acc::clickButton(&w, acc::tr("non", "no"));
        } else if (w.objectName() == QLatin1String("Feuille3")) {
            acc::replyIn(w, QString());
        } else {
            acc::clickButton(&w, QStringLiteral("ok"));
        }
    });
    mainBack(s);
    const acc::Outcome o = acc::run({}, s);
    heedbusy = false;
    acc::expectClean(o);
    const QString all = seen.join(QStringLiteral("\n----\n"));
    EXPECT_EQ(peer.requestcount(), 2) << all.toStdString();
    const XySet after = readXy(set);
    ASSERT_TRUE(after.ok) << all.toStdString();
    ASSERT_EQ(after.curves.size(), before.curves.size() + 1) << all.toStdString();
    const XyCurve& added = after.curves.back();
    EXPECT_EQ(added.points, 2) << all.toStdString();
    ASSERT_EQ(after.points.size(), before.points.size() + 2);
    const int c = int(after.curves.size());
    const double ys[] = {42, -3};
    for (int k = 0; k < 2; ++k) {
        const XyPoint& p = after.points[before.points.size() + size_t(k)];
        EXPECT_EQ(p.curve, c);
        EXPECT_EQ(p.number, k + 1);
        EXPECT_EQ(p.x, k + 1);
        EXPECT_EQ(p.y, ys[k]);
    }
    for (size_t k = 0; k < before.points.size(); ++k) {
        EXPECT_EQ(after.points[k].x, before.points[k].x);
        EXPECT_EQ(after.points[k].y, before.points[k].y);
    }
}

namespace {

// The distinct colours of a picture, counted up to `enough`.
int colours(const QImage& img, int enough = 64) {
    QSet<QRgb> seen;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) {
            seen.insert(img.pixel(x, y));
            if (seen.size() >= enough) return int(seen.size());
        }
    return int(seen.size());
}

// Where the image of the plane -1.75..1.75 on both axes lies in the graph
// window's picture: the span of what differs from the window's own
// background across its middle row and column.
struct Plane {
    QRect box;
    QPoint at(double x, double y) const {
        return {box.left() + int(std::lround((x + 1.75) / 3.5 * box.width())),
                box.top() + int(std::lround((1.75 - y) / 3.5 * box.height()))};
    }
};

Plane plane(const QImage& img) {
    const QRgb ground = img.pixel(0, img.height() / 2);
    int left = -1, right = -1, top = -1, bottom = -1;
    for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, img.height() / 4) != ground) (left < 0 ? left : right) = x;
    for (int y = 0; y < img.height(); ++y)
        if (img.pixel(img.width() / 4, y) != ground) (top < 0 ? top : bottom) = y;
    return {QRect(QPoint(left, top), QPoint(right, bottom))};
}

// Every pixel around p is black: a point of the set, iterated to the depth
// limit.
bool inset(const QImage& img, QPoint p) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            if (!img.valid(p.x() + dx, p.y() + dy)) return false;
            const QRgb c = img.pixel(p.x() + dx, p.y() + dy);
            if (std::max({qRed(c), qGreen(c), qBlue(c)}) > 40) return false;
        }
    return true;
}

} // namespace

namespace {

// What the person met on the way to the image held in memory, and the graph.
struct ImageRoad {
    QStringList seen;
    QImage graph;
    bool asked = false; // the last question, closed
};

// "Ensembles Julia/Mandelbrot", then the plotting wizard on the image held in
// memory, to the console's close at the last question ("X" there would end
// the program).
void imageroad(acc::Script& s, ImageRoad& r) {
    acc::menu(s,
              {acc::tr("Fichier", "File"), acc::tr("Ensembles Julia/Mandelbrot", "Julia/Mandelbrot sets")});
    s.on(QStringLiteral("TForm11"), [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); });
    s.within(std::chrono::milliseconds(60000))
        .on(acc::tr("terminés avec succès", "successfully achieved"),
            [](QWidget& box) { acc::clickButton(&box, QStringLiteral("ok")); });
    acc::menu(s, {acc::tr("Fichier", "File"), acc::tr("Curvano", "Plot")});
    s.then([] { startchoice = true; });
    converse(s, 60, r.seen, [&r](QWidget& w, const QString& t) {
        if (w.objectName() == QLatin1String("TForm12")) {
            // Clicked away as a person does: until then a click on a graph
            // only dismisses it.
            startchoice = false;
            acc::clickAt(w.findChild<QWidget*>(QStringLiteral("Image1")), {30, 10});
        } else if (w.objectName() == QLatin1String("Feuille3") && has(t, "fichiers ou mémoire", "memory")) {
            acc::replyIn(w, QStringLiteral("m"));
        } else if (w.objectName() == QLatin1String("Feuille1") && viewing) {
            if (r.graph.isNull()) {
                pausing = true;
                QTest::qWait(300);
                pausing = false;
                r.graph = acc::picture(&w);
            }
            // The first click on a graph puts the wizard's introduction
            // away; the next one asks whether to go on.
            acc::clickAt(w.findChild<QWidget*>(QStringLiteral("Image1")), {30, 30});
        } else if (w.objectName() == QLatin1String("Feuille1")) {
            // The introduction, shown at once when a command before had the
            // graph window up: a click puts it away.
            acc::clickAt(w.findChild<QWidget*>(QStringLiteral("Image1")), {30, 30});
        } else if (has(t, "poursuite du programme", "continuation of program")) {
            viewing = false;
            acc::clickButton(&w, QStringLiteral("ok"));
        } else if (has(t, "sortie : X", "exit : X")) {
            r.asked = true;
            acc::clickButton(&w, acc::tr("fermer", "close"));
        } else if (has(t, "ActiveX", "ActiveX")) {
            acc::clickButton(&w, acc::tr("oui", "yes"));
        } else if (has(t, "Tentative de reprise", "Attempt to resume")) {
            // Any other failure: the command abandoned, as the person would.
            acc::clickButton(&w, acc::tr("non", "no"));
        } else if (w.objectName() == QLatin1String("Feuille3")) {
            acc::replyIn(w, QString());
        } else if (w.objectName() == QLatin1String("Feuille7")) {
            viewing = true;
            acc::clickButton(&w, QStringLiteral("ok"));
        } else {
            acc::clickButton(&w, QStringLiteral("ok"));
        }
    });
    mainBack(s);
}

// The session run, then the image read on the graph window: in its many
// colours, five significant figures on both axes, the set where its points
// lie.
void expectimage(const acc::Outcome& o, const ImageRoad& r, const char* name) {
    startchoice = false;
    viewing = false;
    acc::expectClean(o);
    const QString all = r.seen.join(QStringLiteral("\n----\n"));
    EXPECT_FALSE(all.contains(QLatin1String("Subscript out of range"))) << all.toStdString();
    ASSERT_FALSE(r.graph.isNull()) << all.toStdString();
    r.graph.save(acc::testout(QStringLiteral("fractal")) + QLatin1Char('/') + QLatin1String(name) +
                 (acc::french() ? "_fr.png" : "_en.png"));
    EXPECT_GE(colours(r.graph), 64) << all.toStdString();
    EXPECT_TRUE(r.asked) << all.toStdString();
    // Five significant figures on both axes: labels up to 1.75 are written
    // a hundred times larger, as the information line says.
    for (const char* factor : {"&Y= 1.00e-002", "&X= 1.00e-002"})
        EXPECT_TRUE(all.contains(QLatin1String(factor))) << factor << "\n" << all.toStdString();
    // The image fills the plot area (about 800 pixels a side at the default
    // screen), the set where its points lie: the main cardioid, the bulb
    // left of it and the two bulbs above and below, black; far points and
    // those right of the cusp at 0.25, coloured by their escape.
    const Plane p = plane(r.graph);
    ASSERT_GT(p.box.width(), 400) << p.box.width();
    EXPECT_NEAR(p.box.height(), p.box.width(), 4);
    for (const QPointF& c : {QPointF(-0.2, 0.2), QPointF(-0.2, -0.3), QPointF(-1.0, 0.1),
                             QPointF(-0.12, 0.74), QPointF(-0.12, -0.74)})
        EXPECT_TRUE(inset(r.graph, p.at(c.x(), c.y()))) << c.x() << " " << c.y();
    for (const QPointF& c :
         {QPointF(0.6, 0.15), QPointF(1.2, 1.2), QPointF(-1.5, 1.2), QPointF(1.2, -1.0), QPointF(-0.5, 1.2)})
        EXPECT_FALSE(inset(r.graph, p.at(c.x(), c.y()))) << c.x() << " " << c.y();
}

// Whether the console asks for a typed answer.
bool answerbox(QWidget& console) {
    for (QLineEdit* e : console.findChildren<QLineEdit*>())
        if (e->isVisibleTo(&console)) return true;
    return false;
}

} // namespace

// "Ensembles Julia/Mandelbrot", then the plotting wizard on the image held in
// memory: the graph window shows the image, in its many colours, and the
// console's close at the last question leads back to the main window.
TEST(FractalImage, HeldInMemoryIsPlotted) {
    ImageRoad r;
    acc::Script s;
    acc::pastNotice(s);
    imageroad(s, r);
    expectimage(acc::run({}, s), r, "fresh");
}

// The bellows calculator, "cas soufflet" with the data set it writes, "cas
// général", then the image held in memory: plotted as in a fresh run, though
// the scripts' data set left its curves' point counts behind.
TEST(FractalImage, HeldInMemoryIsPlottedAfterTheBellowsCommands) {
    const QString work = QDir::homePath() + QStringLiteral("/drawings");
    const QString compact = work + QStringLiteral("/bellows_lines/compact.txt");
    QDir().mkpath(work + QStringLiteral("/bellows_lines"));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(ZELM_SOURCE_DIR "/zelmcurvano/bellows/testdata/compact.txt"), compact));
    const QString xy = work + QStringLiteral("/xy_files/bellows.xy");
    for (const char* d : {"/xy_files", "/dao_scripts", "/calculator"}) QDir().mkpath(work + QLatin1String(d));
    // The files each command chooses, in order; the calculator saves what
    // it computed under names of its own.
    const std::vector<QStringList> files{{},
                                         {compact,
                                          acc::linkpoints(work + QStringLiteral("/pct_files/compact.pct"),
                                                          QStringLiteral("compact"), {"[1:2]", "0.3"}),
                                          work + QStringLiteral("/dao_scripts/bellows.qs"), xy},
                                         {acc::threelines(work + QStringLiteral("/other_lines/three.txt")),
                                          acc::linkpoints(work + QStringLiteral("/pct_files/develop.pct"),
                                                          QStringLiteral("develop"), {"[1:2]", "0.3"}),
                                          work + QStringLiteral("/dao_scripts/general.qs")}};
    size_t stage = 0;
    std::vector<int> chosen(files.size(), 0);
    bool checked = false, computed = false, xyasked = false;
    ImageRoad r;
    acc::Script s;
    acc::pastNotice(s);
    const auto command = [&](size_t k, const char* fr, const char* en) {
        s.then([&stage, k] { stage = k; });
        acc::menu(s,
                  {acc::tr("Fichier", "File"), acc::tr("Equations", "Equation"),
                   acc::tr("Calculer(points->fonction)", "Reckoning (points->function)"), acc::tr(fr, en)});
        converse(s, 40, r.seen, [&](QWidget& w, const QString& t) {
            if (w.objectName() == QLatin1String("TForm17")) {
                // A camera of the list and a description, checked with "ok";
                // the values taken, "fermer" computes.
                if (!checked) {
                    checked = true;
                    auto* cameras = w.findChild<QListWidget*>(QStringLiteral("lbcameras"));
                    ASSERT_TRUE(cameras && cameras->count() > 0);
                    acc::clickAt(cameras->viewport(), cameras->visualItemRect(cameras->item(0)).center());
                    retype(w.findChild<QLineEdit*>(QStringLiteral("edtdescription")),
                           QStringLiteral("front 63 rear 95 essai"));
                    acc::clickButton(&w, QStringLiteral("ok"));
                } else {
                    computed = true;
                    acc::clickButton(&w, acc::tr("fermer", "close"));
                }
            } else if (w.objectName() == QLatin1String("filedialog")) {
                const int n = chosen[stage]++;
                acc::chooseIn(w, stage == 0 ? work + QStringLiteral("/calculator/saved%1.txt").arg(n)
                                            : files[stage].value(n));
            } else if (has(t, "continuer avec le fichier", "continue with the file")) {
                acc::clickButton(&w, acc::tr("non", "no"));
            } else if (w.objectName() != QLatin1String("Feuille3") || !answerbox(w)) {
                // A box, or a page of the report that waits for "ok".
                acc::clickButton(&w, QStringLiteral("ok"));
            } else if (has(t, "nombre de droites", "number of lines") ||
                       has(t, "ajouter un bord", "add an edge")) {
                acc::replyIn(w, QStringLiteral("0"));
            } else if (has(t, "à la main ('s')", "by hands ('s')")) {
                acc::replyIn(w, QStringLiteral("l"));
            } else if (has(t, "points de liaison et leurs numéros", "link points and their line")) {
                acc::replyIn(w, acc::tr("o", "y"));
            } else if (has(t, "lignes de liaison trouvées", "link lines found")) {
                acc::replyIn(w, QStringLiteral("n"));
            } else if (has(t, "créer un fichier de données .xy", "create a data file .xy")) {
                // The bellows' lines become a data set; the general case's do not.
                xyasked = xyasked || stage == 1;
                acc::replyIn(w, stage == 1 ? acc::tr("o", "y") : QStringLiteral("n"));
            } else {
                acc::replyIn(w, QString());
            }
        });
    };
    command(0, "Application pour soufflets", "Application for bellows");
    command(1, "Script de tracé cas soufflet", "Script for a $bellows");
    command(2, "Script de tracé cas général", "Script general case");
    imageroad(s, r);
    expectimage(acc::run({}, s), r, "afterbellows");
    const std::string all = r.seen.join(QStringLiteral("\n----\n")).toStdString();
    EXPECT_TRUE(computed) << all;
    EXPECT_TRUE(xyasked) << all;
    EXPECT_TRUE(QFile::exists(xy)) << "the bellows' data set was not written\n" << all;
    EXPECT_EQ(chosen, (std::vector<int>{chosen[0], 4, 3})) << all;
}

namespace {

bool brightgreen(QRgb p) {
    return qGreen(p) > 200 && qRed(p) < 60 && qBlue(p) < 60;
}

int greenpixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += brightgreen(img.pixel(x, y));
    return n;
}

} // namespace

// "Suites logistiques (1)": while the questions are asked, the graph window
// beside the console shows the explanation, its marked lines in green.
TEST(LogisticSeries, ExplanationIsShownWithItsGreenLines) {
    QStringList seen;
    QString page;
    QImage shot;
    bool besides = false;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"), acc::tr("Suites logistiques", "Logistic series"),
                  acc::tr("Suites logistiques (1)", "Logistic series (1)")});
    converse(s, 30, seen, [&](QWidget& w, const QString& t) {
        if (w.objectName() == QLatin1String("filedialog")) {
            acc::chooseIn(w, QStringLiteral("logi.xy"));
        } else if (has(t, "faire varier le coefficient", "series coefficient fluctuate")) {
            acc::replyIn(w, QStringLiteral("1"));
        } else if (has(t, "nombre de points par courbe", "number of points per curve")) {
            if (QWidget* g = shown("Feuille1")) {
                besides = true;
                page = acc::texts(g).join(QLatin1Char('\n'));
                shot = acc::picture(g);
            }
            acc::replyIn(w, QStringLiteral("10"));
        } else if (has(t, "la raison 'r'", "the ratio 'r'")) {
            acc::replyIn(w, QStringLiteral("2.8-3,0"));
        } else if (has(t, "1° terme", "1° term")) {
            acc::replyIn(w, QStringLiteral("0,2"));
        } else if (w.objectName() == QLatin1String("Feuille3")) {
            acc::replyIn(w, QString());
        } else {
            acc::clickButton(&w, QStringLiteral("OK"));
        }
    });
    mainBack(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    const QString all = seen.join(QStringLiteral("\n----\n"));
    ASSERT_TRUE(besides) << all.toStdString();
    shot.save(acc::testout(QStringLiteral("logistic")) + (acc::french() ? "/fr.png" : "/en.png"));
    for (const QString& line :
         acc::french()
             ? QStringList{QStringLiteral("Le nombre de courbes dépend de l'intervalle des valeurs de 'r'"),
                           QStringLiteral("Chaque courbe a le même nombre de points et le même terme "
                                          "initial.")}
             : QStringList{QStringLiteral("The number of curves depends on the interval of 'r' values"),
                           QStringLiteral("each curve has the same number of points and the same "
                                          "initial point.")})
        EXPECT_TRUE(page.contains(line)) << line.toStdString() << "\nin:\n" << page.toStdString();
    // Four of the nine lines are green: a good deal of green ink.
    EXPECT_GT(greenpixels(shot), 200);
}
