#pragma once
// The consistency checker ("détection"): tests a data set's member files
// against each other, shows the findings as pages in the graph window and
// repairs on request.
#include <QString>
#include <cstdint>
#include <functional>

namespace maintenance {

// The command "détection".
void detectionmodule();

// The number m of pairs of points curvedirection looks at, from both ends
// of a curve of n points.
int curvedirectionpairs(int32_t n);
// The direction of a curve of n points ("cr", "dec", "cr0", "dec0" or
// "n/a") from the values of its points 1..n and its smallest and largest.
QString curvedirection(int32_t n, const std::function<float(int32_t)>& value, float lo, float hi);

// A tuning value as test 8 lists it: "n/s" near zero, else one decimal digit.
QString tunvalue(float v);

// For tests: called before each write of a repair ("cut"); a hook that
// raises rt::Error makes that write fail.
std::function<void(const char*)>& checkerfaulthook();

} // namespace maintenance
