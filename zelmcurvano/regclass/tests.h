#pragma once
// The test values of the regression on classes: standard deviations and T of
// both lines, the decomposition S1..S4, the correlation values and the F and
// F2 values, from the sums the computations left.

namespace regclass {

// What the class-size check found: the decomposition agrees (message 250),
// the classes seem of unequal size (247), or an anomaly (249); None when the
// raw line could not be fitted and nothing was checked.
enum class SizeCheck { None, Agrees, UnequalSizes, Anomaly };

SizeCheck computetests();

} // namespace regclass
