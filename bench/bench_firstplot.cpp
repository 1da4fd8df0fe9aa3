// The whole first plot of a large set: one curve of a million points of a
// random walk in a .xy file, read by the plot set-up wizard ("progentry",
// its questions answered by a script), the scales computed and the graph
// drawn on a 1024 x 768 screen, up to the end-of-plot question. Beside it
// gnuplot's pngcairo terminal, 1024 x 768, "with lines", on the same
// points, as a process. Best of three runs of each side, taken in turns;
// prints both times and their ratio (target: at most 0.1 of gnuplot's).
#include "bench/benchstats.h"
#include "forms/form.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/PRINCIPZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/messages/MESSAGIZ.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/printfin.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/selpanel.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/series/state.h"
#include "zelmcurvano/startup.h"
#include "zelmcurvano/testsupport/freshstate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int npoints = 1000000, width = 1024, height = 768;

template <class T> void put(QByteArray& b, T v) {
    char raw[sizeof(T)];
    std::memcpy(raw, &v, sizeof(T));
    b.append(raw, sizeof(T));
}

// The .xy file of one curve: x the point number, y the walk.
QByteArray walkset(const std::vector<float>& ys) {
    core::ParamRec p;
    p.nbcurves = 1;
    p.nblines = 25, p.nbcols = 80;
    p.sigx = p.sigy = 4;
    p.title = QStringLiteral("random walk");
    QByteArray b = p.encode() + "A1";
    core::CurveRec r;
    r.npoints = int32_t(ys.size());
    r.name = QStringLiteral("walk");
    r.weight = 1;
    b += r.encode() + "B2";
    b.reserve(b.size() + qsizetype(ys.size()) * 30 + 3000);
    for (size_t k = 0; k < ys.size(); ++k) {
        put<double>(b, double(k + 1));
        put<double>(b, ys[k]);
        put<int16_t>(b, 1);
        put<int32_t>(b, int32_t(k + 1));
        b.append("        ", 8);
    }
    b += "C3";
    b += "D4";
    b += QByteArray(25 * 82, ' ');
    b += "E5";
    return b;
}

bool writefile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

double best(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

// One run of the wizard on the set; the seconds from "progentry" to the
// end-of-plot question, and the questions met that the script did not know.
double wizardrun(const QString& set, QStringList& odd) {
    testsupport::freshstate();
    graphwin::state().introstate = QStringLiteral("OOO"); // the introduction was seen before
    messages::resetWindows();
    // The selection panel's questions answered no.
    scales::selPanelSeam().set([](const scales::SelPanelRequest& r) -> int32_t {
        return r.kind == scales::SelPanelRequest::Open ? 1 : 0;
    });

    QElapsedTimer clock;
    double until = -1;
    const QString endq = messages::getmsg(221, 0).left(20);
    const QString fileq = messages::getmsg(115, 0).left(20);
    rt::consoleSeam().set([&](const rt::ConsoleRequest& r) {
        if (r.text.contains(endq)) {
            if (until < 0) until = clock.nsecsElapsed() / 1e9;
            return rt::ConsoleReply::answer(QStringLiteral("X"));
        }
        if (r.text.contains(fileq)) return rt::ConsoleReply::answer(QStringLiteral("l"));
        odd << QStringLiteral("console: ") + r.text.left(80);
        if (r.needanswer && r.defanswer.isEmpty()) return rt::ConsoleReply::close();
        return rt::ConsoleReply::answer(r.defanswer);
    });
    rt::messageSeam().set([&](const rt::MessageRequest& r) -> int16_t {
        odd << QStringLiteral("box: ") + r.text.left(80);
        return r.text.contains(messages::getmsg(974, 0).left(20)) ? rt::btnNo : rt::btnOK;
    });
    rt::fileSeam().set([&](const rt::FileRequest&) { return rt::FileReply::choose(set); });
    // The person: OK in the plot options, and the viewing ended at once.
    QTimer hands;
    hands.setInterval(1);
    QObject::connect(&hands, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<forms::Form*>(w);
                f && f->isVisible() && f->objectName() == QLatin1String("Feuille7"))
                if (auto* ok = f->find<QAbstractButton>(QStringLiteral("commande1"))) ok->click();
        if (output::state().viewing == 1) output::state().viewdone = -1;
    });
    hands.start();
    // "X" ends as the program does: the set's lock and working files go,
    // so that the next run finds the set as it was written.
    output::endhooks().closeapp = [] {
        rt::fileCloseAll();
        core::releaseset();
    };
    output::endhooks().savetunings = [] {};
    clock.start();
    core::dispatch(QStringLiteral("progentry"));
    hands.stop();
    rt::fileCloseAll();
    return until;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen screen has the size of the graph screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_OFFSCREEN_GEOMETRY"))
        qputenv("QT_QPA_OFFSCREEN_GEOMETRY", QByteArray::number(width) + 'x' + QByteArray::number(height));
    QApplication app(argc, argv);
    const QString outdir =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../testout/bench_firstplot");
    QDir().mkpath(outdir);
    // A user of its own, with the component registered as an installation does.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/.cache")).toUtf8());
    if (QProcess::execute(QCoreApplication::applicationDirPath() + QStringLiteral("/pivrelaa-register"),
                          {}) != 0) {
        std::fprintf(stderr, "bench_firstplot: pivrelaa-register failed\n");
        return 1;
    }

    // The walk of bench_plot: x the point number, y steps of a normal law.
    std::mt19937 rng(7);
    std::normal_distribution<float> step(0, 1);
    std::vector<float> ys(npoints);
    float y = 0;
    for (int i = 0; i < npoints; ++i) ys[size_t(i)] = y += step(rng);
    const QString set = home.path() + QStringLiteral("/walk.xy");
    const QByteArray xy = walkset(ys);
    if (!writefile(set, xy)) return 1;

    const QString gnuplot = QStandardPaths::findExecutable(QStringLiteral("gnuplot"));
    const QString gnuplotpng = outdir + QStringLiteral("/gnuplot.png");
    if (!gnuplot.isEmpty()) {
        QByteArray text;
        text.reserve(npoints * 24);
        for (int i = 0; i < npoints; ++i)
            text += QByteArray::number(i + 1) + ' ' + QByteArray::number(ys[size_t(i)], 'g', 9) + '\n';
        if (!writefile(outdir + QStringLiteral("/points"), text)) return 1;
    }

    QString why;
    core::loaddorvik(&why);
    zelm::installmodules();

    QStringList odd;
    std::vector<double> ours, gp;
    for (int r = 0; r < 3; ++r) {
        // Every run starts from the file as it was written.
        if (!writefile(set, xy)) return 1;
        odd.clear();
        const double t = wizardrun(set, odd);
        if (t < 0) {
            std::fprintf(stderr, "bench_firstplot: the wizard did not reach the end-of-plot question\n");
            for (const QString& q : odd) std::fprintf(stderr, "  %s\n", qPrintable(q));
            return 1;
        }
        ours.push_back(t);
        if (!gnuplot.isEmpty())
            gp.push_back(bench::seconds([&] {
                QProcess p;
                p.setWorkingDirectory(outdir);
                p.start(gnuplot, {QStringLiteral("-e"),
                                  QStringLiteral("set term pngcairo size %1,%2; set output '%3'; "
                                                 "plot 'points' with lines")
                                      .arg(width)
                                      .arg(height)
                                      .arg(gnuplotpng)});
                p.waitForFinished(120000);
            }));
    }
    const QString ourpng = outdir + QStringLiteral("/plot.png");
    if (forms::Form* w = messages::existingGraphWindow(1)) w->grab().save(ourpng);

    const double a = best(ours);
    std::printf("one curve of %d points from a .xy file, best of 3\n", npoints);
    std::printf("  wizard + scales + drawing  %8.1f ms   %s\n", a * 1e3, qPrintable(ourpng));
    for (const QString& q : odd) std::printf("    asked: %s\n", qPrintable(q));
    if (gp.empty()) {
        std::printf("  gnuplot pngcairo           (gnuplot not installed)\n");
        return 0;
    }
    const double g = best(gp);
    std::printf("  gnuplot pngcairo           %8.1f ms   %s\n", g * 1e3, qPrintable(gnuplotpng));
    std::printf("ratio to gnuplot %.3f (target 0.100)\n", a / g);
    return a / g > 0.1 ? 2 : 0;
}
