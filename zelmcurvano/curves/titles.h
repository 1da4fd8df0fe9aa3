#pragma once
// Small services of the curve procedures: the mark beside each curve title,
// the list of the curves a graph displays, the companion library's wait
// window of long plots, and the last point of a zoomed curve inside the
// zoom window.
#include "runtime/seams.h"

#include <QString>
#include <cstdint>

namespace curves {

// The mark of the current curve beside its title, at the pen position of
// the graph surface (legmark) or of the printer side (legmarkp).
void legmark();
void legmarkp();

// Rebuilds dispcurves (the selected curves in increasing order, or all of
// them when none is selected) and the curve count of the current graph.
// Leaves curcourbe at nbcourbes + 1. More selected curves than nbselected
// say is a subscript error, not a write past the list.
void setdispcurves();

// One call of the library's wait window: mode 1 opens or updates it
// (showing n out of total when both are above 0), mode 0 closes it.
struct WaitRequest {
    int16_t lang = 0, mode = 1;
    int32_t n = 0, total = 0;
    QString describe() const {
        return QStringLiteral("wait window mode %1 lang %2 %3/%4").arg(mode).arg(lang).arg(n).arg(total);
    }
};
// Tests answer here; without an answerer the library is called.
rt::Seam<WaitRequest, int32_t>& waitSeam();

// Opens or updates the wait window when count > 2000, showing curve n out
// of nbcourbes when n > 0 and there are several curves; waitclose closes it
// under the same count rule, so the two stay paired for one count.
void waitopen(int32_t count, int32_t n);
void waitclose(int32_t count);

// Walks curve curcourbe back from (page, offset) to the first point inside
// the zoom window: 1 when found (page, offset then name it), 0 when the walk
// reached the first point (page 1, offset 0). Also previnsel.
int16_t precedpt(int32_t point, int16_t& page, int32_t& offset);

} // namespace curves
