// Times the PDF writer against libharu on the same document (see
// pdf_bench_doc.h): 1,000 A4 pages of 40 text lines, rectangles and lines.
// Each side runs five times, in turns; prints median, minimum and maximum
// of each, both file sizes and the ratios. Exit 2 when lumPDF's median is
// slower than libharu's.
#include "bench/pdf_bench_doc.h"

#include "bench/benchstats.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int pages = 1000, rounds = 5;

using bench::seconds;
using bench::Stats;
using bench::stats;

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString lumFile = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath("lum.pdf");
    const QString haruFile = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath("haru.pdf");
    const bool haru = benchdoc::haveHaru();
    std::vector<double> lum, hpdf;
    for (int r = 0; r < rounds; ++r) {
        lum.push_back(seconds([&] { benchdoc::writeLum(lumFile, pages); }));
        if (haru)
            hpdf.push_back(seconds([&] {
                if (!benchdoc::writeHaru(haruFile, pages)) std::fprintf(stderr, "libharu failed\n");
            }));
    }
    const Stats l = stats(lum);
    const long long lumSize = QFileInfo(lumFile).size();
    std::printf("bench_pdf: %d pages of %d lines, %d runs each\n", pages, benchdoc::kLinesPerPage, rounds);
    std::printf("lumPDF   median %7.1f ms  min %7.1f  max %7.1f  %lld bytes\n", l.median * 1e3, l.min * 1e3,
                l.max * 1e3, lumSize);
    if (!haru) {
        std::printf("libharu  not built (package libhpdf-dev missing)\n");
        return 0;
    }
    const Stats h = stats(hpdf);
    const long long haruSize = QFileInfo(haruFile).size();
    std::printf("libharu  median %7.1f ms  min %7.1f  max %7.1f  %lld bytes\n", h.median * 1e3, h.min * 1e3,
                h.max * 1e3, haruSize);
    std::printf("ratio %.2f (limit 1.00)\n", l.median / h.median);
    std::printf("size lumPDF / libharu %.2f\n", static_cast<double>(lumSize) / static_cast<double>(haruSize));
    return l.median <= h.median ? 0 : 2;
}
