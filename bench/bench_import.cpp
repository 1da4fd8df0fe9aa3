// The import's cost: a 100,000-record text file, two curves over the whole
// table (t against a, t against b), read by the end of selection and
// written by the transfer with scripted answers, against a plain program
// that parses the same file and writes the same point records in one pass;
// the limit is on the whole import, from the opening of the source. The
// opening alone (the text read into the private copy) is set beside a
// one-pass read of the same file into fields. Five runs of each side in
// turns; medians are compared.
#include "bench/benchstats.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "runtime/codec.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/extdata/connect.h"
#include "zelmcurvano/extdata/dataaccess.h"
#include "zelmcurvano/extdata/endselect.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/startup.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int records = 100000;

// The browser as a console that takes every default at once.
class AutoBrowser : public forms::Form {
  public:
    AutoBrowser() : forms::Form(QStringLiteral("Feuille4")) {
        for (int k = 1; k <= 3; ++k)
            add<forms::PictureBox>(QStringLiteral("Image%1").arg(k), 0, 0, 6000, 1500);
    }

  protected:
    void showEvent(QShowEvent*) override {
        QTimer::singleShot(0, this, [this] {
            auto& m = messages::state();
            m.answer = m.defanswer;
            hideForm();
        });
    }
};

// The plain side: one pass over the text, every record at its place.
void baseline(const QString& src, const QString& out) {
    QFile f(src);
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    f.readLine(); // the names
    std::vector<double> t, a, b;
    t.reserve(size_t(records)), a.reserve(size_t(records)), b.reserve(size_t(records));
    while (!f.atEnd()) {
        const QByteArray line = f.readLine();
        const QList<QByteArray> p = line.trimmed().split(',');
        if (p.size() < 3) continue;
        t.push_back(p[0].toDouble()), a.push_back(p[1].toDouble()), b.push_back(p[2].toDouble());
    }
    const int n = int(t.size());
    QByteArray area(2 * n * 30, ' ');
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i) {
            const int at = (c * n + i) * 30;
            rt::putF64(area, at, t[size_t(i)]);
            rt::putF64(area, at + 8, c == 0 ? a[size_t(i)] : b[size_t(i)]);
            rt::putI16(area, at + 16, int16_t(c + 1));
            rt::putI32(area, at + 18, i + 1);
        }
    QFile o(out);
    if (!o.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    o.write(QByteArray(62 * 2 + 105, '\0'));
    o.write(area);
}

// A one-pass read of the text into its fields, held in memory.
size_t plainread(const QString& src) {
    QFile f(src);
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    std::vector<QList<QByteArray>> rows;
    rows.reserve(size_t(records) + 1);
    while (!f.atEnd()) rows.push_back(f.readLine().trimmed().split(','));
    return rows.size();
}

// The program's side, from the opening of the source: returns the seconds
// of the opening alone in `open`.
void program(const QString& src, const QString& folder, double& open) {
    core::state() = core::State{};
    core::state().lang = QStringLiteral("A");
    core::state().abortflag = QStringLiteral("N");
    extdata::state() = extdata::State{};
    auto& im = extdata::state().import;
    im.sourcekind = 11;
    im.xyroot = QStringLiteral("bench");
    open = bench::seconds([&] {
        extdata::isamconnect();
        extdata::dbopenconn(QString(), QFileInfo(src).fileName(), QFileInfo(src).absolutePath());
        extdata::dbopenrecset();
        extdata::dbmovelast();
        im.reccount = im.reccount0 = extdata::dbreccount();
    });
    for (int16_t c = 1; c <= 2; ++c) {
        im.fieldnums[1][size_t(c)] = 1;
        im.fieldnums[2][size_t(c)] = int16_t(c + 1);
        im.beginrec[size_t(c)] = 1;
        im.endrec[size_t(c)] = im.reccount;
    }
    im.selcurve = 2;
    im.selcount = 4;
    (void)folder;
    extdata::endselection();
    if (core::state().nbcoord != 2 * records) {
        std::fprintf(stderr, "wrote %d points\n", core::state().nbcoord);
        std::abort();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1) records = std::max(1, std::atoi(argv[1]));
    zelm::installmodules();
    messages::registerWindow(4, [] { return new AutoBrowser; });
    QTemporaryDir dir;
    const QString src = dir.filePath("mesures.txt");
    {
        QFile f(src);
        f.open(QIODevice::WriteOnly);
        QByteArray text = "t,a,b\n";
        for (int r = 1; r <= records; ++r)
            text += QByteArray::number(r) + ',' + QByteArray::number(r * 0.25) + ',' +
                    QByteArray::number(-r * 1.5 + 0.125) + '\n';
        f.write(text);
    }
    const QString sets = dir.filePath("sets");
    rt::messageSeam().set([](const rt::MessageRequest&) -> int16_t { return rt::btnOK; });
    rt::promptSeam().set([&](const rt::PromptRequest&) { return rt::PromptReply::answer(sets); });
    std::vector<double> base, whole, reads, opens;
    size_t rows = 0;
    for (int run = 0; run < 5; ++run) {
        base.push_back(bench::seconds([&] { baseline(src, dir.filePath("plain.xy")); }));
        reads.push_back(bench::seconds([&] { rows = plainread(src); }));
        QFile::remove(sets + QStringLiteral("/bench.xy"));
        double open = 0;
        whole.push_back(bench::seconds([&] { program(src, sets, open); }));
        opens.push_back(open);
    }
    const auto b = bench::stats(base), w = bench::stats(whole), r = bench::stats(reads),
               o = bench::stats(opens);
    std::printf("%d records (%zu lines), two curves, five runs each: median (min, max) in s\n", records,
                rows);
    std::printf("plain one-pass program         %8.3f (%.3f, %.3f)\n", b.median, b.min, b.max);
    std::printf("import: open + end + transfer  %8.3f (%.3f, %.3f)\n", w.median, w.min, w.max);
    std::printf("one-pass read into fields      %8.3f (%.3f, %.3f)\n", r.median, r.min, r.max);
    std::printf("import: opening alone          %8.3f (%.3f, %.3f)\n", o.median, o.min, o.max);
    const double whole_ratio = w.median / b.median, open_ratio = o.median / r.median;
    std::printf("import ratio %.2f (limit 3)\n", whole_ratio);
    std::printf("opening ratio %.2f (limit 3)\n", open_ratio);
    return whole_ratio <= 3 && open_ratio <= 3 ? 0 : 1;
}
