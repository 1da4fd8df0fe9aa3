#pragma once
// The linear relation between two quantified criteria ("critere", module
// "statistic1"): a double-entry table of quantities typed (and saved as a
// .lin file on request), read from a .lin file or grouped from a data set;
// its report, statistics and both regression lines on the graph window.
#include <QByteArray>
#include <vector>

namespace linrel {

void linrelat();

// The bytes of a .lin file: status, counts, "linr", a space, then the x
// values, the y values and the quantities x value major, each as a 32-bit
// whole number with four zero tag bytes.
QByteArray linbytes(int nx, int ny, const std::vector<int32_t>& values);

} // namespace linrel
