#include "bench/pdf_bench_doc.h"

#include "zelmcurvano/pdf/lumpdf.h"

#include <QByteArray>
#include <cstdio>

#ifdef ZELM_HAVE_HPDF
#include <hpdf.h>
#endif

namespace benchdoc {

namespace {
// The same text whatever the C library's locale: the value with a point.
void lineChars(char* buf, size_t n, int page, int line) {
    const QByteArray value = QByteArray::number((page - 1) * 0.5 + (line - 1) * 0.25, 'f', 4);
    std::snprintf(buf, n, "Page %d, ligne %d : valeur %s", page, line, value.constData());
}
} // namespace

QString lineText(int page, int line) {
    char buf[96];
    lineChars(buf, sizeof buf, page, line);
    return QString::fromLatin1(buf);
}

void writeLum(const QString& file, int pages) {
    pdf::lumPDF p;
    p.PDFSetUnit(0);
    // The text starts LeftMargin to the right of x; no margin puts it at x.
    p.PDFSetLeftMargin(0);
    p.PDFFileName(file);
    p.PDFBeginDoc();
    p.PDFSetFont(0, 10, 0);
    const double h = p.PDFGetPageHeight(); // user y runs down from the top edge
    pdf::PDFColor black;
    black.ColorKind = 2;
    black.ColorValue = 0;
    for (int page = 1; page <= pages; ++page) {
        for (int line = 1; line <= kLinesPerPage; ++line) {
            const double b = baseline(line);
            // Every rectangle leaves the text colour white: set it back.
            p.PDFSetTextColor(black);
            p.PDFTextOut(lineText(page, line), 50.0, h - b);
            p.PDFDrawRectangle(400, h - (b + 10), 120, 14);
            p.PDFDrawLineHor(50, h - (b - 6), 340);
        }
        p.PDFEndPage();
        if (page < pages) p.PDFNewPage();
    }
    p.PDFEndDoc();
}

#ifdef ZELM_HAVE_HPDF
namespace {
void haruError(HPDF_STATUS error, HPDF_STATUS detail, void* failed) {
    std::fprintf(stderr, "libharu error %04X, detail %u\n", static_cast<unsigned>(error),
                 static_cast<unsigned>(detail));
    *static_cast<bool*>(failed) = true;
}
} // namespace

bool haveHaru() {
    return true;
}

bool writeHaru(const QString& file, int pages) {
    bool failed = false;
    HPDF_Doc pdf = HPDF_New(haruError, &failed);
    if (!pdf) return false;
    HPDF_SetCompressionMode(pdf, HPDF_COMP_NONE);
    HPDF_Font font = HPDF_GetFont(pdf, "Helvetica", "WinAnsiEncoding");
    char buf[96];
    for (int page = 1; page <= pages && !failed; ++page) {
        HPDF_Page pg = HPDF_AddPage(pdf);
        HPDF_Page_SetSize(pg, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
        HPDF_Page_SetFontAndSize(pg, font, 10);
        for (int line = 1; line <= kLinesPerPage; ++line) {
            const float b = static_cast<float>(baseline(line));
            lineChars(buf, sizeof buf, page, line);
            HPDF_Page_BeginText(pg);
            HPDF_Page_TextOut(pg, 50, b, buf);
            HPDF_Page_EndText(pg);
            HPDF_Page_Rectangle(pg, 400, b - 4, 120, 14);
            HPDF_Page_Stroke(pg);
            HPDF_Page_MoveTo(pg, 50, b - 6);
            HPDF_Page_LineTo(pg, 390, b - 6);
            HPDF_Page_Stroke(pg);
        }
    }
    if (!failed) HPDF_SaveToFile(pdf, file.toLocal8Bit().constData());
    HPDF_Free(pdf);
    return !failed;
}
#else
bool haveHaru() {
    return false;
}
bool writeHaru(const QString&, int) {
    return false;
}
#endif

} // namespace benchdoc
