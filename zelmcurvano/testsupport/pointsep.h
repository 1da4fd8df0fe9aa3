#pragma once
// For a test whose expected texts hold the point where the program writes
// the locale's decimal mark: the point for the test's scope, then the
// system's mark again.
#include "runtime/vbstr.h"

namespace testsupport {

struct PointSep {
    PointSep() { rt::setDecimalSepForTests(QLatin1Char('.')); }
    ~PointSep() { rt::setDecimalSepForTests(QChar()); }
    PointSep(const PointSep&) = delete;
    PointSep& operator=(const PointSep&) = delete;
};

} // namespace testsupport
