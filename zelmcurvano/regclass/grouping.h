#pragma once
// Classes of equal width cut along x for a one-curve set: each used point goes
// to the class holding its x, the rest are counted as unassigned.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace regclass {

// Smallest number of classes of the width that reaches the largest x from
// the lower limit; -1 when that would be negative (a limit a width or more
// above the largest x).
int32_t classcountfrom(float xmax, float low, double width);

enum class GroupFault { None, BadWidth, NegativeCount, TooManyClasses };

// Groups the used points of every curve (xs[c], ys[c] for c from 0) into
// classes from the lower limit with the width, which stays real and must be
// above 0. Fills classnb, classfreq, classmid, classy, classmax, xdistinct,
// xdistflag, constsize ("o" when each class stands for one x value, else as
// the run set it) and noaffect (index c + 1). Appends the statistics text
// file's lines to trace: a line per point, two per unassigned point, then the
// dump of the class counts.
GroupFault groupclasses(const std::vector<std::vector<float>>& xs, const std::vector<std::vector<float>>& ys,
                        float low, double width, QStringList& trace);

// "clasx:" lines of the non-empty classes.
void classdump(int32_t count, QStringList& trace);

} // namespace regclass
