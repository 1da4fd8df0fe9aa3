#pragma once
// The French detail report of a run (sections A to H) appended to the
// statistics text file: the classes, the sums of the raw and the class
// values, the variance analyses, both lines and the three Fisher tests.
#include <cstdint>

namespace regclass {

// Writes the report for count classes from state() and its detail record.
// Values not formed this run print "n/a"; a Fisher value not settled (0)
// gives no verdict.
void regclassdetail(int32_t count);

} // namespace regclass
