#pragma once
// The last stage of the wizard: the date-label style, the tuning check,
// the per-graph values, the saving of a typed set, the graph window of the
// slot, the polar offer and the call of the one layout the ranges call for.
#include "zelmcurvano/acquisition/wizard.h"

#include <QString>
#include <cstdint>

namespace acquisition {

// The date-label style of dates running from day number lo to hi: "histo"
// before 1900 or from 2100, "actuel+" for a latest date in 2000..2099,
// else "actuel".
QString dateera(double lo, double hi);

// From the graph window of the slot on: the polar offer and the layout
// call (a chained command starts here, with the state of the last drawing).
void drawgraph();

} // namespace acquisition
