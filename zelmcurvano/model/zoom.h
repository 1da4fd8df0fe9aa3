#pragma once
// The zoom's point selection and the origin of the scales in force: the
// graph window builds them, the scans and the curve drawing read them.
#include "runtime/stateguard.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace model {

struct Zoom {
    // The zoom rectangle's points: 1 inside, 0 outside, by curve and point
    // (index 0 unused; also selmark, ptinzoom, zoomsel1, zoomsel2).
    std::vector<std::vector<int8_t>> selflags;
    QString selstarted;  // "o" once a press stored the press corner
    QString seldone;     // "o" once a release completed the rectangle
    QString zoomsel;     // "o": the scales in force come from the zoom
    QString curvechoice; // "o": the scales in force come from the plot options
    QString yrescale;    // "o": the plot options asked for a new y scale
};

inline Zoom& zoom() {
    static Zoom s;
    return s;
}

using ZoomGuard = rt::StateGuard<Zoom, &zoom>;

} // namespace model
