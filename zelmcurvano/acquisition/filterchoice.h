#pragma once
// The filter choice at load: which filter, or which combination of the
// filters of a data set, the plot is to use.
#include <QString>
#include <cstdint>

namespace acquisition {

// The chosen combination code 1..7 for the data-filter field of the set
// ("2" or "3" filters defined): asked in the console until an answer offered
// is typed exactly; 1 without a question for one filter or a field that is
// no number; 0 for "annul" or an abort (which ends the module through
// finimg). Reads the descriptions from the comment file (#4).
int16_t filterchoice(QString& datafilter);

} // namespace acquisition
