// Writes the statistical tables that the installation ships, so that a new
// user's first run finds them: defaulttables_tool FOLDER GRID.
// ki295 (chi-square), studnt95 (Student) and quentab (Fisher) from the source
// grid GRID. The Fisher table has the generator's largest limits, 1000 x 1000
// degrees (8 MB): a class regression reads its degrees from it, and a set of
// more than about 100 rows would otherwise find no value.
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "tablegen/fisher.h"
#include "tablegen/stattables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

bool put(const QString& path, const QByteArray& bytes) {
    try {
        rt::replaceFile(path, bytes);
        return true;
    } catch (const rt::Error&) { return false; }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: defaulttables_tool FOLDER GRID\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QFile grid(QString::fromLocal8Bit(argv[2]));
    if (!QDir().mkpath(folder) || !grid.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "defaulttables_tool: cannot read %s or make %s\n", argv[2], argv[1]);
        return 1;
    }
    tablegen::loadFisherGrid(grid.readAll());
    const bool ok = put(folder + QStringLiteral("/ki295"), tablegen::chi2TableBytes()) &&
                    put(folder + QStringLiteral("/studnt95"), tablegen::studentTableBytes()) &&
                    put(folder + QStringLiteral("/quentab"), tablegen::computeFisherTable(1000, 1000));
    if (!ok) {
        std::fprintf(stderr, "defaulttables_tool: cannot write the tables in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
