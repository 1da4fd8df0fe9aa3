#pragma once
// The Fisher 95 % table: its source grid, the cell computation at every pair
// of degrees of freedom, the table file, the build dialogue, the viewer and
// the program's command loop.
#include "tablegen/shell.h"

#include <QByteArray>
#include <QString>

namespace tablegen {

constexpr int fisherSourceBytes = 5200; // 52 rows x 25 columns of Singles
constexpr int fisherRecLen = 8;

// Grid row of a tabulated denominator degree (1..30, even 32..50, 55, 60,
// 65, 70, 80, 100, 125, 150, 200, 400, 1000), 0 for any other degree.
int fisherGridRow(int den);
// Grid column of a tabulated numerator degree (1..12, 14, 16, 20, 24, 30,
// 40, 50, 75, 100, 200, 500, 1000), 0 for any other degree.
int fisherGridColumn(int num);

// Stores into fishercells(dendf, numdf) the value of grid row row + offset at
// numerator degree numdf, interpolated linearly between the tabulated
// columns; a degree above 1000 leaves the cell unchanged. Error 6 when a
// difference of grid cells is not finite.
void fishergridrow(int row, int numdf, int offset);

// The per-block interpolation between two grid rows, one cell per call.
// Fixed pairs of rows: lower row ra (degree a), upper row rb, divisor w.
void interpfisherRows(int ra, int rb, int a, int w, int dendf, int numdf, int droprow);
void interpfisher71(int dendf, int numdf, int droprow);
void interpfisher81(int dendf, int numdf, int droprow);
void interpfisher101(int dendf, int numdf, int droprow);
void interpfisher126(int dendf, int numdf, int droprow);
void interpfisher151(int dendf, int numdf, int droprow);
void interpfisher201(int dendf, int numdf, int droprow);
void interpfisher401(int dendf, int numdf, int droprow);
// 51..69 (not multiples of 5): base row 40, p = dendf - 50, s = (dendf - 51) mod 5.
void interpfisher51(int base, int numdf, int p, int s);
// Odd 31..49: base row 30, p = dendf - 30; the midpoint of the rows about it.
void interpfisher31(int base, int numdf, int p);

// Fills fishercells(den, num) for den 1..denlimit, num 1..numlimit through
// the procedure of each denominator block, and returns the table file's
// bytes, denominator outer. Error 6 when a cell comes out not finite.
QByteArray computeFisherTable(int denlimit, int numlimit);

// Loads the source grid's bytes (zeros past a short end) into fishergrid.
void loadFisherGrid(const QByteArray& bytes);
// First grid cell that the computation reads and that holds no usable F
// value (not finite or negative); false when all are sound.
bool badGridCell(int& row, int& col);

// The default source grid: "tolvarak" in the statistics data folder, or the
// copy installed with the programs when the user has none there.
QString defaultFisherSource();

void buildfisher(Shell& shell);
void viewfisher(Shell& shell);
// The Fisher program's command loop; returns when the user quits.
void runFisherProgram(Shell& shell);

} // namespace tablegen
