#pragma once
// Timing helpers shared by the benchmarks: each side runs several times and
// is reported by its median, so that one noisy run neither passes nor fails.

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

struct Stats {
    double median, min, max;
};

inline Stats stats(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

// Wall time of one call, in seconds, on a monotonic clock.
template <class F> double seconds(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace bench
