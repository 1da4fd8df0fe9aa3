#pragma once
// The computations of the regression on classes: the class means, the line
// on the class points (x of a class's first value, mean y), the line on all
// values, and the one-way variance analysis.
#include <cstdint>

namespace regclass {

enum class CalcFault {
    None,
    AllEmpty, // every class empty (message 1471)
    NoData,   // all x 0 (message 246)
};

// Reads state().classval (classes 1..p) and constsize; fills every count,
// sum, line, marker and sct/sce/scr. A line that cannot be fitted has slope 0
// and its marker "n/a"; constant y leaves corratio 0.
CalcFault computeclasses();

// x * a + b, the product first.
inline double lineval(const double& x, const double& a, const double& b) {
    return x * a + b;
}

} // namespace regclass
