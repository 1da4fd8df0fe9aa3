#pragma once
// Timing helpers shared by the benchmarks: each side runs several times and
// is reported by its median, so that one noisy run neither passes nor fails.

#include <algorithm>
#include <chrono>
#include <ctime>
#include <utility>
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

// CPU time of the whole process, in seconds. On a machine shared with other
// work the wall time also counts the turns the others get; the CPU time is
// what this program spent, and steadier from run to run.
inline double cputime() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// Wall and CPU time of one call, in seconds.
struct Timing {
    double wall, cpu;
};
template <class F> Timing timed(F&& f) {
    const double c0 = cputime();
    const double w = seconds(f);
    return {w, cputime() - c0};
}

// The runs every benchmark makes of each side.
constexpr int runs = 5;

// `runs` runs of each side taken in turns: the wall times in milliseconds.
template <class A, class B> std::pair<Stats, Stats> inturns(A&& a, B&& b) {
    std::vector<double> ta, tb;
    for (int k = 0; k < runs; ++k) {
        ta.push_back(seconds(a) * 1e3);
        tb.push_back(seconds(b) * 1e3);
    }
    return {stats(ta), stats(tb)};
}

} // namespace bench
