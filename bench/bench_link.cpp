// The spreadsheet link's cost per cell: 200 rows (800 requests) read
// through the program's conversation layer and the link server, against the
// same 800 cell reads made directly over the spreadsheet's bridge by a
// baseline script in the same Calc. Both sides run in rounds, in turns
// (each round starting with the other), by wall time: the work is done in
// the spreadsheet's process, which is not this one's child.
//
// Limit 3: each request crosses the program's conversation layer and the
// link server on top of the same bridge call the script makes; three
// bridge calls' worth leave room for those two hops and no more.
#include "bench/benchstats.h"
#include "runtime/paths.h"
#include "zelmcurvano/extdata/ddeclient.h"
#include "zelmcurvano/extdata/ddeml.h"
#include "zelmcurvano/extdata/state.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <cstdlib>

namespace {

int rows = 200;

const char* baseline = R"(import sys, time, uno
ctx = uno.getComponentContext()
res = ctx.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", ctx)
remote = res.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % sys.argv[1])
desk = remote.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", remote)
from com.sun.star.beans import PropertyValue
p = PropertyValue(); p.Name = "Hidden"; p.Value = True
doc = desk.loadComponentFromURL(uno.systemPathToFileUrl(sys.argv[2]), "_blank", 0, (p,))
sheet = doc.Sheets.getByIndex(0)
n = int(sys.argv[3])
t0 = time.monotonic()
for r in range(1, n + 1):
    for c in range(1, 5):
        sheet.getCellByPosition(c, r).getString()
print("%.6f" % (time.monotonic() - t0), flush=True)
doc.close(True)
)";

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 1) rows = std::max(1, std::atoi(argv[1])); // a shorter run by hand
    QTemporaryDir dir;
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString csv = dir.filePath("rows.csv"), book = dir.filePath("rows.ods");
    {
        QFile f(csv);
        f.open(QIODevice::WriteOnly);
        f.write("n;x;y;curve;point\n");
        for (int r = 1; r <= rows; ++r)
            f.write(QStringLiteral("%1;%2;%3;1;%1\n").arg(r).arg(r * 0.5).arg(r * 1.25).toLatin1());
    }
    const QString server = rt::installShareDir() + QStringLiteral("/sheetlink/sheetlink.py");
    if (!QFileInfo::exists(server)) {
        std::fprintf(stderr, "no server at %s\n", qPrintable(server));
        return 1;
    }
    qputenv("ZELM_DDE_DIR", dir.filePath("dde").toLocal8Bit());
    QProcess srv;
    srv.start(QStringLiteral("/usr/bin/python3"),
              {server, QStringLiteral("--service"), QStringLiteral("soffice"), QStringLiteral("--folder"),
               dir.filePath("dde"), QStringLiteral("--profile"), dir.filePath("profile"),
               QStringLiteral("--make"), csv + QLatin1Char('=') + book});
    if (!srv.waitForStarted(10000) || !srv.waitForReadyRead(120000)) {
        std::fprintf(stderr, "the server did not start\n");
        srv.kill();
        srv.waitForFinished();
        return 1;
    }
    const QString pipe = QStringLiteral("zelmsheetlink%1").arg(srv.processId());
    const QString script = dir.filePath("baseline.py");
    {
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        f.write(baseline);
    }

    std::vector<double> ours, direct;
    int bad = 0;
    bench::inrounds(
        bench::runs,
        {[&](int) {
             ours.push_back(bench::seconds([&] {
                 extdata::ddesetservice(QStringLiteral("soffice"));
                 extdata::ddesettopic(QStringLiteral("soffice"), book);
                 for (int r = 2; r <= rows + 1; ++r)
                     for (char c : {'b', 'c', 'd', 'e'})
                         if (!extdata::requestlinkitem(
                                 extdata::linkformcode,
                                 QStringLiteral("Sheet1.%1%2").arg(QLatin1Char(c)).arg(r)))
                             ++bad;
             }));
         },
         [&](int) {
             QProcess b;
             b.start(QStringLiteral("/usr/bin/python3"), {script, pipe, book, QString::number(rows)});
             b.waitForFinished(300000);
             direct.push_back(QString::fromLatin1(b.readAllStandardOutput()).trimmed().toDouble());
         }});
    extdata::ddeclose();
    srv.terminate();
    if (!srv.waitForFinished(30000)) {
        srv.kill();
        srv.waitForFinished();
    }
    const bench::Stats a = bench::stats(ours), d = bench::stats(direct);
    std::printf("link, %d rows (%d requests), seconds: median %.3f min %.3f max %.3f; %.3f ms a cell\n", rows,
                4 * rows, a.median, a.min, a.max, 1000.0 * a.median / (4 * rows));
    std::printf("direct bridge reads, same cells:    median %.3f min %.3f max %.3f; %.3f ms a cell\n",
                d.median, d.min, d.max, 1000.0 * d.median / (4 * rows));
    std::printf("ratio %.2f (limit 3) (failed requests: %d)\n", d.median > 0 ? a.median / d.median : 0.0,
                bad);
    return bad == 0 ? 0 : 1;
}
