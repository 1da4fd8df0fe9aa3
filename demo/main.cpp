// zelm-demo: writes the demonstration data sets (.xy) and the standard user
// files (start pictures and help texts) into the folder given as argument,
// through the data-set layer's own record encoders. With --user-set NAME it
// prints where the main program's first run puts the demonstration set NAME
// for the current user, so that scripts open the copy the program made.
#include "pivrelaa/trelvan.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/paths.h"
#include "zelmcurvano/core/userfiles.h"
#include "zelmcurvano/core/xyformat.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// One curve of a set. x and y run in parallel and must have the same length, since encode() walks
// x and indexes y with it; weights may not be longer than x for the same reason.
struct Curve {
    QString name;
    int16_t colour = 0;
    std::vector<double> x, y;
    std::vector<float> weights; // empty: no weight records
};

struct Set {
    QString title;
    bool dates = false;
    std::vector<Curve> curves;
    QStringList comments;
};

// Lays out the file in a fixed order: the parameter record, A1 and the curves, B2 and the points,
// C3 and the weights, D4 and the comments, then E5. The markers are written even when a section is
// empty, as C3 is for a set without weights.
QByteArray encode(const Set& set) {
    core::ParamRec p;
    p.nbcurves = static_cast<int16_t>(set.curves.size());
    p.title = set.title;
    p.dates = set.dates ? QStringLiteral("o") : QStringLiteral("n");
    p.dateopt = set.dates ? 1 : 0;
    p.sigx = 4;
    p.sigy = 4;
    // The whole text grid: a set of 0 lines and 0 columns cannot be plotted.
    p.nblines = 25;
    p.nbcols = 80;
    bool weighted = false;
    // One weighted curve is enough to flag the whole set; the others then say 0 in their own
    // nweights.
    for (const Curve& c : set.curves) weighted = weighted || !c.weights.empty();
    p.weighting = weighted ? QStringLiteral("o") : QStringLiteral("n");
    QByteArray b = p.encode();
    b += "A1";
    for (const Curve& c : set.curves) {
        core::CurveRec r;
        r.npoints = static_cast<int32_t>(c.x.size());
        r.name = c.name;
        r.weight = 1;
        r.nweights = static_cast<int32_t>(c.weights.size());
        r.colour = c.colour;
        b += r.encode();
    }
    b += "B2";
    // Points follow one another curve by curve, both numbers counted from 1: the first point of
    // the second curve is curve 2, point 1. A reader relies on this order to match points with the
    // npoints of the curve records.
    for (size_t k = 0; k < set.curves.size(); ++k) {
        const Curve& c = set.curves[k];
        for (size_t i = 0; i < c.x.size(); ++i) {
            core::PointRec r;
            r.x = c.x[i];
            r.y = c.y[i];
            r.curve = static_cast<int16_t>(k + 1);
            r.point = static_cast<int32_t>(i + 1);
            b += r.encode();
        }
    }
    b += "C3";
    // Curves without weights add nothing here. In the third demonstration set the first curve
    // gives ten records and the second none.
    for (size_t k = 0; k < set.curves.size(); ++k) {
        const Curve& c = set.curves[k];
        for (size_t i = 0; i < c.weights.size(); ++i) {
            core::WeightRec w;
            w.point = static_cast<int32_t>(i + 1);
            w.curve = static_cast<int16_t>(k + 1);
            w.x = static_cast<float>(c.x[i]);
            w.weight = c.weights[i];
            b += w.encode();
        }
    }
    b += "D4";
    // The number of comment records is fixed: missing lines are written as empty records, and
    // lines past commentCount would be dropped.
    for (int k = 0; k < core::commentCount; ++k) {
        core::CommentRec r;
        r.line = k < set.comments.size() ? set.comments[k] : QString();
        b += r.encode();
    }
    b += "E5";
    return b;
}

// The numeric component's day number of a date (day 1 = 1 January of year 1),
// the date numbers the program stores and plots.
double serial(const QDate& d) {
    // The component is given back through its own release(), not delete, so unique_ptr needs this
    // deleter.
    struct Release {
        void operator()(pivrelaa::trelvan* t) const { t->release(); }
    };
    // Static, so the component is created at the first date and shared by the later ones until the
    // program exits.
    static const std::unique_ptr<pivrelaa::trelvan, Release> component(
        pivrelaa_create(pivrelaa::interfaceId));
    int16_t day = static_cast<int16_t>(d.day()), month = static_cast<int16_t>(d.month());
    int32_t year = d.year();
    return static_cast<double>(component->prog1nnj(day, month, year));
}

// Turns the exception of a failed write into a message and false, so that main can go on with the
// other files and still report the failure in its exit code.
bool writefile(const QString& path, const QByteArray& bytes) {
    try {
        rt::replaceFile(path, bytes, rt::Follow::No);
    } catch (const rt::Error&) {
        std::fprintf(stderr, "zelm-demo: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The order of the sets matters: main pairs them by position with its list of file names. Their
// curve and point counts, 2 and 24, 1 and 30, 2 and 20, are checked by the demonstration test.
std::vector<Set> demosets() {
    std::vector<Set> sets;
    {
        Set s;
        s.title = QStringLiteral("Ventes mensuelles 2023");
        Curve a{QStringLiteral("magasin nord"), 5, {}, {}, {}};
        Curve b{QStringLiteral("magasin sud"), 8, {}, {}, {}};
        const double north[12] = {112, 118, 132, 129, 121, 135, 148, 148, 136, 119, 104, 118};
        const double south[12] = {95, 99, 110, 121, 130, 142, 160, 158, 141, 122, 101, 97};
        for (int m = 1; m <= 12; ++m) {
            a.x.push_back(m), a.y.push_back(north[m - 1]);
            b.x.push_back(m), b.y.push_back(south[m - 1]);
        }
        s.curves = {a, b};
        s.comments = {QStringLiteral("Chiffre d'affaires en milliers d'euros"),
                      QStringLiteral("Source : comptabilité interne")};
        sets.push_back(s);
    }
    {
        Set s;
        s.title = QStringLiteral("Températures relevées au printemps");
        s.dates = true;
        Curve t{QStringLiteral("température (°C)"), 3, {}, {}, {}};
        for (int d = 0; d < 30; ++d) {
            // Every second day from 1 April 2023: day number 738626 first, and 738684, which is 29
            // May, last.
            t.x.push_back(serial(QDate(2023, 4, 1).addDays(d * 2)));
            // Rounded to one decimal: for d = 1, 11 + 0.25 + 3 * sin(0.4) is about 12.418 and is
            // stored as 12.4.
            t.y.push_back(std::round((11 + 0.25 * d + 3 * std::sin(d / 2.5)) * 10) / 10);
        }
        s.curves = {t};
        s.comments = {QStringLiteral("Relevés à midi, un jour sur deux")};
        sets.push_back(s);
    }
    {
        Set s;
        s.title = QStringLiteral("Pesées pondérées");
        Curve w{QStringLiteral("masse (g)"), 11, {}, {}, {}};
        for (int i = 1; i <= 10; ++i) {
            w.x.push_back(i);
            // The middle term is a rising line, the last one a scatter of 0, 1.5 and -1.5 in turn:
            // 54.8, 61.1 and 62.9 for the first three points.
            w.y.push_back(50 + 4.8 * i + ((i % 3) - 1) * 1.5);
            // Points 4 and 8 get half weight, the ones the set's comment calls doubtful.
            w.weights.push_back(i % 4 == 0 ? 0.5f : 1.0f);
        }
        Curve l{QStringLiteral("longueur (mm)"), 2, {}, {}, {}};
        for (int i = 1; i <= 10; ++i) l.x.push_back(i), l.y.push_back(20 + 2.1 * i);
        s.curves = {w, l};
        s.comments = {QStringLiteral("Les pesées douteuses ont le poids 0.5"),
                      QStringLiteral("Deux courbes, une pondérée")};
        sets.push_back(s);
    }
    return sets;
}

// The start pictures: a drawn graph over a gradient.
QImage startpicture(int w, int h) {
    // A new QImage holds undefined pixels; the gradient fill over the whole rectangle gives each
    // of them a value before the drawing starts.
    QImage img(w, h, QImage::Format_RGB32);
    QPainter g(&img);
    QLinearGradient grad(0, 0, 0, h);
    grad.setColorAt(0, QColor(255, 236, 200));
    grad.setColorAt(1, QColor(255, 192, 128));
    g.fillRect(img.rect(), grad);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0, 0, 120), 3));
    g.drawLine(60, h - 60, w - 40, h - 60);
    g.drawLine(60, h - 60, 60, 40);
    QPainterPath path;
    // At a width of 640 the last x is 528, drawn at 590, short of the axis end at 600.
    for (int x = 0; x <= w - 110; x += 4) {
        // A damped sine around the middle of the plot. At a height of 400 the curve starts at y =
        // 190 and, as the sine term stays within 0.4, keeps between 94 and 286, inside the axis
        // that runs from 40 to 340.
        const double y = h - 90 - (h - 160) * (0.5 + 0.4 * std::sin(x / 45.0) * std::exp(-x / 900.0));
        if (x == 0)
            path.moveTo(62 + x, y);
        else
            path.lineTo(62 + x, y);
    }
    g.setPen(QPen(QColor(200, 30, 30), 4));
    g.drawPath(path);
    QFont f(QStringLiteral("Sans Serif"));
    // The title scales with the picture: 44 pixels at a height of 400, 22 at 200.
    f.setPixelSize(h / 9);
    f.setBold(true);
    g.setFont(f);
    g.setPen(QColor(0, 0, 90));
    g.drawText(QRect(0, 10, w, h / 5), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Zelm-Curvano"));
    return img;
}

// The text goes in as it stands, so a brace, a backslash or a non-ASCII letter would have to come
// already written as RTF. The space after fs20 ends that control word and is not shown.
QByteArray rtf(const char* text) {
    return QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") + text + "\\par}\n";
}

} // namespace

int main(int argc, char** argv) {
    // This mode only prints a path: it creates nothing and does not check that the set exists. A
    // QCoreApplication is enough for it, so scripts can call it without a display.
    if (argc == 3 && std::strcmp(argv[1], "--user-set") == 0) {
        QCoreApplication app(argc, argv);
        // Comes before userfolders(), as Qt builds per-user locations from the application's
        // names.
        rt::initApplicationNames();
        const QString path = core::userfolders().docsdemo + '/' + QString::fromLocal8Bit(argv[2]);
        std::printf("%s\n", QFile::encodeName(path).constData());
        return 0;
    }
    // Drawing text on a QImage needs the GUI application for its fonts. It also takes Qt's own
    // options out of argv, so the arguments are counted after it.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: zelm-demo FOLDER | zelm-demo --user-set NAME\n");
        return 2;
    }
    const QString product = QString::fromLocal8Bit(argv[1]);
    const QString demo = product + QStringLiteral("/demo_files");
    // mkpath makes the missing parents too, so this one call also creates the product folder that
    // the pictures and help texts go into.
    if (!QDir().mkpath(demo)) {
        std::fprintf(stderr, "zelm-demo: cannot make %s\n", qPrintable(demo));
        return 1;
    }
    const char* names[] = {"ventes.xy", "temperatures.xy", "pesees.xy"};
    const std::vector<Set> sets = demosets();
    bool ok = true;
    // The write stands to the left of ok, so a failure does not keep the later files from being
    // written; the steps below do the same.
    for (size_t k = 0; k < sets.size(); ++k) ok = writefile(demo + '/' + names[k], encode(sets[k])) && ok;
    // The pictures are PNG data under the names the program looks for.
    ok = startpicture(640, 400).save(product + QStringLiteral("/inf3.gif"), "PNG") && ok;
    ok = startpicture(320, 200).save(product + QStringLiteral("/inf2.gif"), "PNG") && ok;
    ok = writefile(product + QStringLiteral("/zelm-cva.rtf"),
                   rtf("Zelm-Curvano help: see the documentation.")) &&
         ok;
    ok = writefile(product + QStringLiteral("/zelm-cvf.rtf"),
                   rtf("Aide de Zelm-Curvano : voir la documentation.")) &&
         ok;
    return ok ? 0 : 1;
}
