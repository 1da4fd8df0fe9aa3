// Times the PDF writer on 1,000 A4 portrait pages, each with 40 lines of
// Helvetica 10 text at 18-point spacing, and beside each line a 120 x 14
// point rectangle and a line; prints the time and the file size.
#include "zelmcurvano/pdf/lumpdf.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath("bench.pdf");
    QElapsedTimer timer;
    timer.start();
    pdf::lumPDF p;
    p.PDFSetUnit(0);
    p.PDFFileName(file);
    p.PDFBeginDoc();
    p.PDFSetFont(0, 10, 0);
    for (int page = 1; page <= 1000; ++page) {
        for (int line = 0; line < 40; ++line) {
            const double y = 60 + line * 18.0;
            p.PDFTextOut(QStringLiteral("Page %1, line %2: the quick brown fox jumps over the lazy dog")
                             .arg(page)
                             .arg(line + 1),
                         40.0, y);
            p.PDFDrawRectangle(400, y - 11, 120, 14);
            p.PDFDrawLineHor(530, y, 30);
        }
        p.PDFEndPage();
        if (page < 1000) p.PDFNewPage();
    }
    p.PDFEndDoc();
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("bench_pdf: 1000 pages, 40 lines each: %.0f ms, %lld bytes\n", ms,
                static_cast<long long>(QFileInfo(file).size()));
    return 0;
}
