#pragma once
// The Fisher source grid made from Boost.Math's F law: 52 rows of
// denominator degrees by 25 columns of numerator degrees, 5200 bytes.
#include <QByteArray>

namespace tablegen {

// Degrees of freedom of grid rows 1..51 and columns 2..25 (index = row or column).
extern const int gridDenominators[52];
extern const int gridNumerators[26];
// The 95 % point of F(num, den).
double fisherQuantile95(int num, int den);
// The whole grid file. Column 1 holds the row's denominator degrees and row
// 52 the limit for an infinite denominator; the table build reads neither.
QByteArray makeFisherGrid();

} // namespace tablegen
