// Writes the default Fisher source grid at build time: fishergrid_tool PATH.
#include "tablegen/fishergrid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fishergrid_tool PATH\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    // QFile does not create missing folders, so the parent path is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    const QByteArray grid = tablegen::makeFisherGrid();
    // Writes are buffered: a full disk may show up no sooner than the flush, so success needs all
    // three steps.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(grid) != grid.size() || !f.flush()) {
        std::fprintf(stderr, "fishergrid_tool: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
