#pragma once
// The command "filter": adds one coordinate filter to a data set the user
// chooses (a band of values on x or y counted from the largest or smallest
// value, or placed around a reference value), marks every point record with
// the filters it passes, and stores the filter's parameters and description.
#include <QString>

namespace acquisition {

// The command's entry routine. Marks, parameter record and description are
// committed together: a failure or an abort once the marks are written puts
// the former marks, comments and parameter record back.
void filterdialog();

// Whether a typed scope is a valid number, in plain or scientific form
// ("1e2", "e5" for 1e5, blanks around the e dropped); the text is rewritten
// in place. A text with an e that is no number shows message 1082.
bool scicheck(QString& text);

} // namespace acquisition
