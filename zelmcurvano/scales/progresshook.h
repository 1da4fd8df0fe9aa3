#pragma once
// The wizard's progress display of long loops (acquisition::ifprgri), which
// the scans, the polar scale and the zoom selection call. The wizard stands
// above them and installs it; until then a report does nothing.
#include <algorithm>
#include <cstdint>
#include <functional>

namespace scales {

struct ProgressHook {
    std::function<void(int32_t& total, int32_t& point, int32_t& call, int16_t& curve)> ifprgri;
};
ProgressHook& progresshook();

// The points past a loop's first call at which the display does anything:
// every 100th (a step of the display), every 16384th (the events run
// whatever the clock says) and the last. Only the display lets the events
// run, so the abort switch changes only there, and a loop may leave out the
// calls between.
inline bool progressacts(int32_t point, int32_t total) {
    return point % 100 == 0 || point % 16384 == 0 || point == total;
}
// The first point after `point` at which it acts.
inline int32_t nextprogress(int32_t point, int32_t total) {
    return std::min({(point / 16384 + 1) * 16384, (point / 100 + 1) * 100, total});
}

// One progress report through the hook (see acquisition::ifprgri); the
// calls at which the display does nothing stop here, before the hook.
void reportprogress(int32_t& total, int32_t& point, int32_t& call, int16_t& curve);
inline void ifprgri(int32_t& total, int32_t& point, int32_t& call, int16_t& curve) {
    if (call > 1 && !progressacts(point, total)) return;
    reportprogress(total, point, call, curve);
}

} // namespace scales
