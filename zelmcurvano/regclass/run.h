#pragma once
// The regression on classes ("regclass", module "statistic2"): the classes
// from the curves of a set, a one-curve set cut into classes, or classes
// typed by the user; the tables, the computations, the detail record, then
// the results page on the graph window.

namespace regclass {

// The computations, the tests, the detail record with its Fisher values
// (typed ones asked only when ask), the summary message. On a data fault the
// abort switch is set.
void calcul2(bool ask = true);

// The run of the command word.
void regclassplus();

} // namespace regclass
