#pragma once
// The wizard's progress display of long loops (acquisition::ifprgri), which
// the scans, the polar scale and the zoom selection call. The wizard stands
// above them and installs it; until then a report does nothing.
#include <cstdint>
#include <functional>

namespace scales {

struct ProgressHook {
    std::function<void(int32_t& total, int32_t& point, int32_t& call, int16_t& curve)> ifprgri;
};
ProgressHook& progresshook();

// One progress report through the hook (see acquisition::ifprgri).
void ifprgri(int32_t& total, int32_t& point, int32_t& call, int16_t& curve);

} // namespace scales
