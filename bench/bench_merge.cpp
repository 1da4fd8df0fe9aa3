// The building of a merge of two sets of 500,000 points, with its save,
// against a plain concatenation of their point and weight areas (the same
// bytes the merge moves) written the same way. Five runs of each side in turns.
#include "bench/benchstats.h"
#include "bench/datasetbuilder.h"
#include "runtime/numfile.h"
#include "zelmcurvano/maintenance/FUSIONZ.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const int points = 500000;
    const QString a = dir.filePath(QStringLiteral("a.xy")), b = dir.filePath(QStringLiteral("b.xy"));
    for (const auto& [path, curves] : {std::pair{a, 2}, std::pair{b, 1}}) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bench::buildset(curves, points / curves, true));
    }
    std::vector<double> merge, plain;
    int32_t written = 0;
    for (int run = 0; run < 5; ++run) {
        merge.push_back(bench::seconds([&] {
            std::vector<maintenance::MergeSource> src{maintenance::readmergefile(a),
                                                      maintenance::readmergefile(b)};
            core::ParamRec p = src.back().param;
            maintenance::mergeparams(src, p);
            maintenance::writemerged(dir.filePath(QStringLiteral("m.xy")),
                                     maintenance::composemerge(src, p, written));
        }));
        plain.push_back(bench::seconds([&] {
            QByteArray out, weights;
            for (const QString& path : {a, b}) {
                const QByteArray all = rt::readFile(path);
                const int n = path == a ? 2 : 1;
                const qsizetype pointarea = 105 + 62 * n, weightarea = pointarea + qsizetype(30) * points + 2;
                out += all.mid(pointarea, qsizetype(30) * points);
                weights += all.mid(weightarea, qsizetype(14) * points);
            }
            out += weights;
            QSaveFile f(dir.filePath(QStringLiteral("c.bin")));
            f.open(QIODevice::WriteOnly);
            f.write(out);
            f.commit();
        }));
    }
    const bench::Stats m = bench::stats(merge), c = bench::stats(plain);
    std::printf(
        "merge of two sets of %d points (%d written, weighted): median %.1f ms (min %.1f, max %.1f)\n",
        points, written, m.median * 1e3, m.min * 1e3, m.max * 1e3);
    std::printf("plain concatenation of points and weights:         median %.1f ms (min %.1f, max %.1f)\n",
                c.median * 1e3, c.min * 1e3, c.max * 1e3);
    std::printf("ratio %.2f (limit 3)\n", m.median / c.median);
    return m.median / c.median <= 3.0 ? 0 : 1;
}
