// Times the PDF writer against libharu on the same document (see
// pdf_bench_doc.h): 1,000 A4 pages of 40 text lines, rectangles and lines.
// Limit 1.00: the writer is the program's own where callers could take
// libharu, a C library made for this one job; it must be no slower on the
// same pages. Both write an uncompressed file to the page cache (no sync),
// so the work is CPU work: each side is measured by this process's CPU
// time, in rounds taken in turns, the verdict on the medians. The first
// round of each is not counted (fonts and metrics read, the allocator
// settles). Each side writes a new file: the last round's file is removed
// before the clock starts, since freeing its pages in the page cache is no
// part of writing a PDF, and it costs the side with the larger file more
// the busier the machine's memory is.
#include "bench/pdf_bench_doc.h"

#include "bench/benchstats.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

constexpr int pages = 1000;

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString lumFile = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath("lum.pdf");
    const QString haruFile = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath("haru.pdf");
    const bool haru = benchdoc::haveHaru();
    const int rounds = bench::rounds(21);
    std::vector<double> lum, lumwall, hpdf, hpdfwall;
    bool failed = false;
    const auto side = [&](const QString& file, auto&& write, std::vector<double>& cpu,
                          std::vector<double>& wall) {
        return [&, file, write](int round) {
            QFile::remove(file);
            const bench::Watch c(bench::Clock::cpu), w(bench::Clock::wall);
            write();
            const double ms = c.ms(), wms = w.ms();
            if (round > 0) cpu.push_back(ms), wall.push_back(wms);
        };
    };
    std::vector<std::function<void(int)>> sides{side(
        lumFile, [&] { benchdoc::writeLum(lumFile, pages); }, lum, lumwall)};
    if (haru)
        sides.push_back(side(
            haruFile,
            [&] {
                if (!benchdoc::writeHaru(haruFile, pages)) failed = true;
            },
            hpdf, hpdfwall));
    bench::inrounds(rounds + 1, sides);
    const long long lumSize = QFileInfo(lumFile).size();
    std::printf("bench_pdf: %d pages of %d lines, %d rounds in turns (one more first, not counted), "
                "cpu time\n",
                pages, benchdoc::kLinesPerPage, rounds);
    bench::show("lumPDF", bench::stats(lum));
    bench::show("lumPDF, wall", bench::stats(lumwall));
    std::printf("  lumPDF file %lld bytes\n", lumSize);
    if (!haru) {
        std::printf("libharu  not built (package libhpdf-dev missing)\n");
        return 0;
    }
    if (failed) {
        std::fprintf(stderr, "libharu failed\n");
        return 1;
    }
    const long long haruSize = QFileInfo(haruFile).size();
    bench::show("libharu", bench::stats(hpdf));
    bench::show("libharu, wall", bench::stats(hpdfwall));
    std::printf("  libharu file %lld bytes; size lumPDF / libharu %.2f\n", haruSize,
                static_cast<double>(lumSize) / static_cast<double>(haruSize));
    const double wall = bench::stats(lumwall).median / bench::stats(hpdfwall).median;
    const bool ok = bench::ratioline("", bench::stats(lum).median, bench::stats(hpdf).median, 1.0,
                                     "cpu medians; wall " + bench::num(wall));
    return ok ? 0 : 2;
}
