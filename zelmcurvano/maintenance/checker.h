#pragma once
// The consistency checker ("détection"): tests a data set's member files
// against each other, shows the findings as pages in the graph window and
// repairs on request.
#include <QString>
#include <cstdint>
#include <functional>

namespace forms {
class Form;
}

namespace maintenance {

// The command "détection".
void detectionmodule();

// Prints rows first..last of the report page on the report surface (target
// 11), each in its colour; only clears it when first > last.
void printreport(int16_t& first, int16_t& last);
// Empties rows first..last (0 means 1 and 50) with colour "0".
void clearreport(int16_t first, int16_t last);
// Prepares the graph window for text pages (also used by the merge).
void reportsurface();
// The graph window that shows the report and listing pages.
forms::Form* reportform();
// Writes row r (the table grows as needed).
void setrow(int r, const QString& text, const QString& colour);
QString rowtext(int r);
QString rowcolour(int r);
// The palette colour (BGR long) of a colour number 0..15.
int32_t palettecolour(int n);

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
