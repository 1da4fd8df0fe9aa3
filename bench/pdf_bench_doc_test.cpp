// The PDF benchmark writes the document it claims: every line of text comes
// back from pdftotext, each text line renders dark, and qpdf accepts it;
// libharu's twin carries the same text.
#include "bench/pdf_bench_doc.h"
#include "zelmcurvano/pdf/pdf_testutil.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int pages = 1000;

QStringList expectedLines() {
    QStringList l;
    for (int p = 1; p <= pages; ++p)
        for (int line = 1; line <= benchdoc::kLinesPerPage; ++line) l << benchdoc::lineText(p, line);
    return l;
}

// The lines equal, or the first that differs.
void expectSameLines(const QStringList& got, const QStringList& want) {
    EXPECT_EQ(got.size(), want.size());
    for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
        if (got[i] != want[i]) {
            ADD_FAILURE() << "line " << i << ": " << got[i].toStdString() << " instead of "
                          << want[i].toStdString();
            return;
        }
}

QStringList textLines(const QString& file) {
    const auto r = pdf::testutil::tool("pdftotext", {"-raw", file, "-"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    QStringList l;
    // A form feed begins each page after the first.
    for (const QString& s : QString::fromUtf8(r.out).split(QLatin1Char('\n')))
        if (s.trimmed().startsWith(QLatin1String("Page "))) l << s.trimmed();
    return l;
}

// The darkest grey in the box of the text on each line of a page rendered
// at 72 dpi, so that a pixel is a point.
std::vector<int> darkestPerLine(const QString& file, int page, const QString& stem) {
    const auto r = pdf::testutil::tool("pdftoppm", {"-f", QString::number(page), "-l", QString::number(page),
                                                    "-r", "72", "-gray", "-png", "-singlefile", file, stem});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    const QImage img(stem + ".png");
    EXPECT_FALSE(img.isNull());
    std::vector<int> darkest;
    for (int line = 1; line <= benchdoc::kLinesPerPage; ++line) {
        const double b = benchdoc::baseline(line);
        int d = 255;
        // Above the baseline, left of the rectangle, clear of the rule 6 pt under it.
        for (int y = int(841.89 - b - 7); y <= int(841.89 - b - 1); ++y)
            for (int x = 52; x < 140; ++x) d = std::min(d, qGray(img.pixel(x, y)));
        darkest.push_back(d);
    }
    return darkest;
}

TEST(BenchPdfDocument, LumPdfWritesEveryLineBlackAndValid) {
    if (!pdf::testutil::haveMetrics()) GTEST_SKIP() << "no metric files";
    for (const char* t : {"pdftotext", "pdftoppm", "qpdf"})
        if (QStandardPaths::findExecutable(t).isEmpty()) GTEST_SKIP() << t << " missing";
    QTemporaryDir tmp;
    const QString file = tmp.filePath("lum.pdf");
    benchdoc::writeLum(file, pages);
    pdf::testutil::expectQpdfOk(file);
    expectSameLines(textLines(file), expectedLines());
    for (int page : {1, 500, 1000}) {
        const auto d = darkestPerLine(file, page, tmp.filePath(QString::number(page)));
        for (size_t i = 0; i < d.size(); ++i)
            EXPECT_LT(d[i], 100) << "page " << page << ", line " << i + 1 << " is not dark";
    }
    // The first line of the last page, and its 4-decimal value.
    EXPECT_EQ(benchdoc::lineText(1000, 1), QStringLiteral("Page 1000, ligne 1 : valeur 499.5000"));
    EXPECT_EQ(benchdoc::lineText(2, 40), QStringLiteral("Page 2, ligne 40 : valeur 10.2500"));
}

TEST(BenchPdfDocument, LibharuTwinCarriesTheSameText) {
    if (!benchdoc::haveHaru()) GTEST_SKIP() << "built without libharu";
    for (const char* t : {"pdftotext", "pdftoppm", "qpdf"})
        if (QStandardPaths::findExecutable(t).isEmpty()) GTEST_SKIP() << t << " missing";
    QTemporaryDir tmp;
    const QString file = tmp.filePath("haru.pdf");
    ASSERT_TRUE(benchdoc::writeHaru(file, pages));
    pdf::testutil::expectQpdfOk(file);
    expectSameLines(textLines(file), expectedLines());
    const auto d = darkestPerLine(file, 500, tmp.filePath("h500"));
    for (size_t i = 0; i < d.size(); ++i) EXPECT_LT(d[i], 100) << "line " << i + 1;
}

} // namespace
