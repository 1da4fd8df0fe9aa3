/*
 * Computes the 95 % points of the F law for a fixed set of degrees of freedom and packs them, row
 * by row, as 4-byte Singles. The two degree tables are indexed by the 1-based row and column, and
 * makeFisherGrid turns those same indexes into byte offsets.
 */
#include "tablegen/fishergrid.h"

#include "runtime/codec.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>

namespace tablegen {

const int gridDenominators[52] = {0,  1,  2,  3,  4,  5,  6,  7,   8,   9,   10,  11,  12,
                                  13, 14, 15, 16, 17, 18, 19, 20,  21,  22,  23,  24,  25,
                                  26, 27, 28, 29, 30, 32, 34, 36,  38,  40,  42,  44,  46,
                                  48, 50, 55, 60, 65, 70, 80, 100, 125, 150, 200, 400, 1000};
const int gridNumerators[26] = {0,  0,  1,  2,  3,  4,  5,  6,  7,  8,   9,   10,  11,
                                12, 14, 16, 20, 24, 30, 40, 50, 75, 100, 200, 500, 1000};

double fisherQuantile95(int num, int den) {
    return boost::math::quantile(boost::math::fisher_f_distribution<double>(num, den), 0.95);
}

QByteArray makeFisherGrid() {
    QByteArray out(52 * 25 * 4, '\0');
    for (int r = 1; r <= 52; ++r)
        for (int c = 1; c <= 25; ++c) {
            double v;
            // gridDenominators ends at index 51, so row 52 must be caught before the table is
            // read; its other cells take the limit, chi-square(n) / n.
            if (r == 52 && c == 1)
                v = 0;
            else if (c == 1)
                v = gridDenominators[r];
            else if (r == 52)
                v = boost::math::quantile(boost::math::chi_squared_distribution<double>(gridNumerators[c]),
                                          0.95) /
                    gridNumerators[c];
            else
                v = fisherQuantile95(gridNumerators[c], gridDenominators[r]);
            // Row 2, column 3 lands at byte (25 + 2) * 4 = 108.
            rt::putF32(out, ((r - 1) * 25 + c - 1) * 4, static_cast<float>(v));
        }
    return out;
}

} // namespace tablegen
