// The start of the program to its main window, against a bare Qt program
// that shows a QMainWindow with a menu bar. Both are whole processes (this
// program started again with --ours, and bare_mainwindow), each ending at once when its
// main window is first painted, so that neither side's end is counted; the
// bare program links Qt Widgets alone. The two are run in turns, rounds of each; the medians of their CPU
// times (user and system of the child) are compared, the wall times shown beside. Limit: the program's start
// costs at most 2 x the bare window's, the fixed cost of loading Qt and showing a window being what no start
// can avoid.
#include "bench/benchstats.h"
#include "runtime/eventguard.h"
#include "zelmcurvano/program.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <vector>

namespace {

// Ends the process at the first paint of a window of that name (any top-level
// window when the name is empty): the window is then on the screen.
class EndAtFirstPaint : public QObject {
  public:
    explicit EndAtFirstPaint(QString name) : name_(std::move(name)) {}

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow() &&
            (name_.isEmpty() || o->objectName() == name_)) {
            std::fflush(nullptr);
            std::_Exit(0);
        }
        return false;
    }

  private:
    QString name_;
};

int ours(int argc, char** argv) {
    rt::GuardedApplication app(argc, argv);
    EndAtFirstPaint end{QStringLiteral("Feuille2")};
    app.installEventFilter(&end);
    zelm::runprogram(app, true, {QStringLiteral("zelmcurvano")});
    return 3; // the main window was never painted
}

double childcpu() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

bool run(const QString& mode, std::vector<double>& wall, std::vector<double>& cpu) {
    const double c0 = childcpu();
    bool ok = false;
    const double w = bench::seconds([&] {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        if (mode == QLatin1String("--bare"))
            p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bare_mainwindow"));
        else
            p.start(QCoreApplication::applicationFilePath(), {mode});
        ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    });
    wall.push_back(w * 1e3), cpu.push_back((childcpu() - c0) * 1e3);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2 && std::strcmp(argv[1], "--ours") == 0) return ours(argc, argv);
    QCoreApplication app(argc, argv);
    int rounds = 21;
    if (argc == 2 && std::atoi(argv[1]) > 0) rounds = std::atoi(argv[1]);
    // A user of its own, with the component registered as an installation
    // does: the start finds its files and asks nothing.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/.cache")).toUtf8());
    // The installation's shared files, which the first start copies to the
    // user: every later start finds them there.
    const QString share = home.path() + QStringLiteral("/share");
    qputenv("ZELM_SHARE_DIR", share.toUtf8());
    const QString product = share + QStringLiteral("/Zelm-Curvano_6");
    QDir().mkpath(product + QStringLiteral("/demo_files"));
    QDir().mkpath(product + QStringLiteral("/stat_tables"));
    for (const char* name : {"inf2.gif", "inf3.gif", "zelm-cva.rtf", "zelm-cvf.rtf", "demo_files/demo.xy",
                             "stat_tables/table.tab"}) {
        QFile f(product + '/' + QLatin1String(name));
        if (!f.open(QIODevice::WriteOnly)) return 1;
    }
    if (QProcess::execute(QCoreApplication::applicationDirPath() + QStringLiteral("/pivrelaa-register"),
                          {}) != 0) {
        std::fprintf(stderr, "bench_start: pivrelaa-register failed\n");
        return 1;
    }
    std::vector<double> ow, oc, bw, bc;
    // One of each first, uncounted: the files of both are then in the cache.
    if (!run(QStringLiteral("--ours"), ow, oc) || !run(QStringLiteral("--bare"), bw, bc)) {
        std::fprintf(stderr, "bench_start: a start did not reach its main window\n");
        return 1;
    }
    ow.clear(), oc.clear(), bw.clear(), bc.clear();
    for (int r = 0; r < rounds; ++r)
        if (!run(QStringLiteral("--ours"), ow, oc) || !run(QStringLiteral("--bare"), bw, bc)) {
            std::fprintf(stderr, "bench_start: a start did not reach its main window\n");
            return 1;
        }
    const bench::Stats a = bench::stats(ow), ac = bench::stats(oc), b = bench::stats(bw),
                       bcs = bench::stats(bc);
    std::printf("start to the main window shown, whole processes, %d rounds in turns\n", rounds);
    std::printf("                      wall median (min, max)      cpu median (min, max)   in ms\n");
    std::printf("  zelmcurvano         %6.1f (%.1f, %.1f)       %6.1f (%.1f, %.1f)\n", a.median, a.min, a.max,
                ac.median, ac.min, ac.max);
    std::printf("  bare Qt main window %6.1f (%.1f, %.1f)       %6.1f (%.1f, %.1f)\n", b.median, b.min, b.max,
                bcs.median, bcs.min, bcs.max);
    const double ratio = ac.median / bcs.median;
    std::printf("ratio %.3f (limit 2.000; cpu medians; wall %.3f)\n", ratio, a.median / b.median);
    return ratio > 2 ? 2 : 0;
}
