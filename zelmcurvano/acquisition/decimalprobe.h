#pragma once
// Whether a number written in a text uses the system's decimal separator,
// and the quoting of names for scripts.
#include <QString>
#include <cstdint>

namespace acquisition {

// 1 when the text's separator (the comma when it has one, else the point)
// is the one the system's number conversion expects, else 0. Never raises;
// the text is not converted.
int16_t decimalprobe(const QString& text);

// The text between two apostrophes; inner apostrophes are kept as they are.
QString quoted(const QString& text);

} // namespace acquisition
