// The data grid on 10^6 point records, half of them matching the criteria:
// the first display, the search count and "appliquer", each against a plain
// loop that reads the same records from the file and tests the same criteria
// (and formats the rows shown). Warm pages, nothing written: CPU work,
// measured by the process's CPU time, the grid's three steps and the three
// plain loops in rounds taken in turns.
//
// Limit 3 each: the grid reads the records through the program's file layer
// and fills its table, the plain loop reads them in blocks; three plain
// loops leave room for that and no more.
#include "bench/benchstats.h"
#include "bench/datasetbuilder.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/grid/GRILLZ.h"
#include "zelmcurvano/grid/state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int points = bench::scaled(1000000);
const double limit = points / 2; // x <= limit: half the records

// Reads records first..last of the set's point area in blocks; counts the
// matches and, with text, formats the coordinates of the first 2000.
double plain(const QString& path, int32_t first, int32_t last, bool text, int64_t& found) {
    const bench::Watch t(bench::Clock::cpu);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const qint64 base = 101 + 2 + 62 + 2;
    f.seek(base + qint64(first - 1) * 30);
    QByteArray buf(30 * 4096, '\0');
    found = 0;
    QStringList rows;
    for (int32_t k = first; k <= last;) {
        const int n = std::min<int32_t>(4096, last - k + 1);
        f.read(buf.data(), 30 * n);
        for (int i = 0; i < n; ++i, ++k) {
            double x, y;
            std::memcpy(&x, buf.constData() + 30 * i, 8);
            std::memcpy(&y, buf.constData() + 30 * i + 8, 8);
            if (x <= limit) {
                ++found;
                if (text && rows.size() < 2000) rows << rt::CStr(x) + rt::CStr(y);
            }
        }
    }
    return t.ms();
}

rt::LibDialogReply criteria() {
    rt::LibDialogReply r;
    r.record.assign(14, 0);
    r.record[0] = int32_t(limit / 1000); // 500.0e3
    r.record[2] = 3;
    r.record[12] = 121; // "<="
    return r;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rt::messageSeam().set([](const rt::MessageRequest& r) {
        std::fprintf(stderr, "message: %s\n", r.describe().toLocal8Bit().constData());
        return int16_t(rt::btnYes);
    });
    rt::libDialogSeam().set([](const rt::LibDialogRequest&) { return criteria(); });
    core::setsectionmarks();
    QTemporaryDir dir;
    const QString set = dir.path() + QStringLiteral("/grand.xy");
    {
        QFile f(set);
        f.open(QIODevice::WriteOnly);
        f.write(bench::buildset(1, points, false));
    }
    core::state().lang = QStringLiteral("A");
    core::state().abortflag = QStringLiteral("N");
    grid::proggrille(set);
    auto& g = grid::state();
    if (g.gridrecs != points) {
        std::fprintf(stderr, "the set did not open (%d records)\n", g.gridrecs);
        return 1;
    }
    const int rounds = bench::rounds(11);
    std::printf("%d records, %d rounds in turns, cpu medians in ms\n", points, rounds);
    std::vector<double> d1, p1, d2, p2, d3, p3;
    int64_t found = 0;
    bench::inrounds(rounds, {[&](int) {
                                 bench::Watch t(bench::Clock::cpu);
                                 grid::gridnav(QStringLiteral("affiche"));
                                 d1.push_back(t.ms());
                                 t.restart();
                                 grid::search();
                                 d2.push_back(t.ms());
                                 t.restart();
                                 grid::apply();
                                 d3.push_back(t.ms());
                                 grid::restore();
                             },
                             [&](int) {
                                 p1.push_back(plain(set, 1, 2000, true, found));
                                 p2.push_back(plain(set, 1, points, false, found));
                                 p3.push_back(plain(set, 1, points, true, found));
                             }});
    if (g.critfound != found || found != points / 2) {
        std::fprintf(stderr, "counts differ: grid %d, plain loop %lld\n", g.critfound, (long long)found);
        return 1;
    }
    auto med = [](const std::vector<double>& v) { return bench::stats(v).median; };
    bool ok = true;
    auto line = [&](const char* name, const std::vector<double>& a, const std::vector<double>& b) {
        std::printf("  %-14s grid %8.2f   plain loop %8.2f\n", name, med(a), med(b));
        ok = bench::ratioline(name, med(a), med(b), 3, "cpu medians") && ok;
    };
    line("first display", d1, p1);
    line("search count", d2, p2);
    line("appliquer", d3, p3);
    return ok ? 0 : 2;
}
