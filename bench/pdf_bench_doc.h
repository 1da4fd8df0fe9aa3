#pragma once
// The document that bench_pdf writes, once with lumPDF and once with
// libharu: A4 portrait pages, each with 40 lines of black 10-point
// Helvetica from x = 50 pt, the first baseline at 800 pt and one every
// 18 pt below; beside each line a stroked 120 x 14 pt rectangle at
// x = 400 pt, 4 pt under the baseline, and under it a stroked line from
// x = 50 to 390 pt, 6 pt under the baseline. Nothing is compressed.
#include <QString>

namespace benchdoc {

constexpr int kLinesPerPage = 40;

// Baseline of line 1..40, in page points from the bottom.
constexpr double baseline(int line) {
    return 800.0 - (line - 1) * 18.0;
}

// "Page P, ligne L : valeur V", V = (P - 1) * 0.5 + (L - 1) * 0.25 with 4 decimals.
QString lineText(int page, int line);

// Writes the document with lumPDF (metrics from the installation's folder).
void writeLum(const QString& file, int pages);

// Writes it with libharu; false when the build has no libharu or it failed.
bool writeHaru(const QString& file, int pages);
bool haveHaru();

} // namespace benchdoc
