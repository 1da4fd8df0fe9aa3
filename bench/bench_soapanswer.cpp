// A web-service answer as long as the program takes (64 MB), from the
// loopback SOAP peer of tests/soappeer (spyne), sent from the real window 12
// by its send button: its time from the click to the window showing it, the
// peak of the process's resident memory above the idle window, and how long
// the window could not repaint. Two answers: Echo's one text of 64 MB, and
// Many's 150000 items of 430 bytes. Each run is a process of its own (the
// peak is the process's), in rounds, the two answers in turns, by wall time:
// most of the time is spent waiting on the peer and on the network.
//
// Limits, the user's: shown within 10 s; at most 4 times the answer's size
// above the idle window (the texts held once in the program's two-byte
// characters, the list and the box showing what a person reads of them);
// the event loop never kept from a repaint for more than a second, and one
// whole repaint of the window that shows the answer within a second too.
#include "bench/benchstats.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/maintenance/addstate.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/webservice/feuille12.h"
#include "zelmcurvano/webservice/feuille12window.h"
#include "zelmcurvano/webservice/progsoap.h"
#include "zelmcurvano/webservice/soapcalls.h"
#include "zelmcurvano/webservice/state.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

// The peer's answer is the cap less 4096 bytes (BIG_BYTES overrides it).
constexpr double answerbytes = double((qint64(64) << 20) - 4096);

long statuskb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(int(strlen(key))).trimmed().split(' ').first().toLong();
    return -1;
}

// One run in this process: window 12 walked to the operation, then sent.
// Prints "seconds peakMB stallseconds repaintseconds items".
int runone(const QString& operation, int port) {
    testsupport::freshstate();
    messages::installWindowProvider();
    webservice::installhooks();
    webservice::installsoapsteps();
    // The boxes (the clipboard notice, the next-query question) answered at once.
    rt::messageSeam().set([](const rt::MessageRequest& r) -> int16_t {
        return r.text.contains(QStringLiteral("query")) ? rt::btnNo : rt::btnOK;
    });
    QSettings store(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/Quorvane.ini"),
                    QSettings::IniFormat);
    store.setValue(QStringLiteral("webservice/timeout"), 60000);
    store.sync();
    auto* f = static_cast<webservice::Feuille12*>(messages::defaultWindow(12));
    f->load();
    f->show();
    auto& x = webservice::state().w12;
    x.text2 = QStringLiteral("http://127.0.0.1:%1/Big.asmx").arg(port);
    webservice::command5click();
    webservice::commandusrclick(0);
    webservice::commandusrclick(1);
    webservice::commandusrclick(2);
    x.listindex[3] = x.lists[3].indexOf(operation);
    webservice::list3click();
    // The parameters typed in their field, as a person types them.
    f->Text1[6]->setText(operation == QLatin1String("Echo") ? QStringLiteral("text=x;")
                                                            : QStringLiteral("seed=s;"));
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    if (!f->Commandusr[4]->isEnabled()) {
        std::fprintf(stderr, "the send button is off: %s\n", qPrintable(x.label21));
        return 2;
    }
    // The idle window: its peak starts again here.
    {
        QFile refs(QStringLiteral("/proc/self/clear_refs"));
        if (refs.open(QIODevice::WriteOnly)) refs.write("5");
    }
    const long idle = statuskb("VmRSS:");
    // The longest the event loop went without turning, meanwhile.
    QElapsedTimer sincetick;
    double stall = 0;
    QTimer ticks;
    ticks.setInterval(20);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        stall = std::max(stall, sincetick.elapsed() / 1000.0);
        sincetick.restart();
    });
    QElapsedTimer clock;
    clock.start();
    sincetick.start();
    ticks.start();
    f->Commandusr[4]->click();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    stall = std::max(stall, sincetick.elapsed() / 1000.0);
    ticks.stop();
    const double shown = clock.elapsed() / 1000.0;
    const long peak = statuskb("VmHWM:");
    QElapsedTimer paint;
    paint.start();
    f->repaint();
    const double repaint = paint.elapsed() / 1000.0;
    const int items = f->List[5]->count();
    std::printf("%.3f %.1f %.3f %.3f %d\n", shown, (peak - idle) / 1024.0, stall, repaint, items);
    std::fflush(stdout);
    return items > 0 ? 0 : 3;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && QByteArray(argv[1]) == "--one") {
        QApplication app(argc, argv);
        QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        return runone(QString::fromLatin1(argv[2]), std::atoi(argv[3]));
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir run;
    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(ZELM_SOURCE_DIR "/tests/soappeer/soappeer.py"), QStringLiteral("--run"), run.path()});
    int port = 0;
    for (int i = 0; i < 200 && port == 0; ++i) {
        QThread::msleep(50);
        QFile ports(run.filePath(QStringLiteral("ports")));
        if (ports.open(QIODevice::ReadOnly)) port = ports.readAll().split(' ').first().trimmed().toInt();
    }
    if (port == 0) {
        std::fprintf(stderr, "the SOAP peer did not start\n");
        return 2;
    }
    const int rounds = std::max(1, qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0
                                       ? qEnvironmentVariableIntValue("BENCH_ROUNDS")
                                       : 3);
    const char* names[] = {"Echo", "Many"};
    std::vector<double> shown[2], peak[2], stall[2], repaint[2];
    int failures = 0;
    for (int r = 0; r < rounds; ++r) {
        for (int k = 0; k < 2; ++k) {
            const int which = (r % 2 == 0) ? k : 1 - k;
            QProcess one;
            one.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            one.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--one"), QString::fromLatin1(names[which]), QString::number(port)});
            if (!one.waitForFinished(300000) || one.exitCode() != 0) {
                std::fprintf(stderr, "%s: the run failed\n", names[which]);
                ++failures;
                continue;
            }
            const QList<QByteArray> v = one.readAllStandardOutput().trimmed().split('\n').last().split(' ');
            if (v.size() < 5) {
                ++failures;
                continue;
            }
            shown[which].push_back(v[0].toDouble());
            peak[which].push_back(v[1].toDouble());
            stall[which].push_back(v[2].toDouble());
            repaint[which].push_back(v[3].toDouble());
        }
    }
    peer.terminate();
    peer.waitForFinished(5000);
    bool over = failures > 0;
    const double mb = answerbytes / (1 << 20);
    for (int k = 0; k < 2; ++k) {
        if (shown[k].empty()) continue;
        const bench::Stats t = bench::stats(shown[k]), m = bench::stats(peak[k]), s = bench::stats(stall[k]),
                           p = bench::stats(repaint[k]);
        std::printf("%s, an answer of %.1f MB (%zu rounds, wall):\n", names[k], mb, shown[k].size());
        std::printf("  shown after the click  median %.2f s  min %.2f  max %.2f  (limit 10)\n", t.median,
                    t.min, t.max);
        std::printf("  peak resident above the idle window  median %.0f MB  min %.0f  max %.0f  ratio %.2f "
                    "(limit 4)\n",
                    m.median, m.min, m.max, m.median / mb);
        std::printf("  longest wait of the event loop  median %.3f s  max %.3f  (limit 1)\n", s.median,
                    s.max);
        std::printf("  one whole repaint of the window  median %.3f s  max %.3f  (limit 1)\n", p.median,
                    p.max);
        over = over || t.median > 10 || m.median / mb > 4 || s.median > 1 || p.median > 1;
    }
    return over ? 1 : 0;
}
