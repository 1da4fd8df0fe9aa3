#pragma once
// Timing helpers shared by the benchmarks. Each benchmark runs its sides in
// rounds, every side once a round and in turns (the order turned round
// each time, so that no side always follows the same other), and reports
// each side by its median, so that one noisy run neither passes nor fails.
// Where the work is CPU work the sides are measured by the CPU time they
// spend: on a machine shared with other work, the wall time also counts the
// turns the others get, and the verdict would follow the machine's load.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace bench {

struct Stats {
    double median, min, max;
};

inline Stats stats(std::vector<double> v) {
    if (v.empty()) return {0, 0, 0};
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.front(), v.back()};
}

// Wall time of one call, in seconds, on a monotonic clock.
template <class F> double seconds(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

inline double wallnow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
inline double clockseconds(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return double(ts.tv_sec) + ts.tv_nsec * 1e-9;
}
// CPU time of the whole process (every thread), in seconds.
inline double cputime() {
    return clockseconds(CLOCK_PROCESS_CPUTIME_ID);
}
// CPU time of the calling thread alone, in seconds.
inline double threadcputime() {
    return clockseconds(CLOCK_THREAD_CPUTIME_ID);
}
// CPU time (user and system) of the child processes waited for, in seconds:
// the measure of a whole program run as a process.
inline double childcputime() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// What a side is measured by. Wall for work that waits on the disk (a sync,
// a cold read) or on another process that is not a child; cpu for work done
// in this process; children for programs started and waited for.
enum class Clock { wall, cpu, thread, children };

inline const char* clockname(Clock c) {
    switch (c) {
    case Clock::wall: return "wall";
    case Clock::cpu: return "cpu";
    case Clock::thread: return "thread cpu";
    case Clock::children: return "children's cpu";
    }
    return "";
}

inline double now(Clock c) {
    switch (c) {
    case Clock::wall: return wallnow();
    case Clock::cpu: return cputime();
    case Clock::thread: return threadcputime();
    case Clock::children: return childcputime();
    }
    return 0;
}

// Milliseconds on one clock from the moment it was made or restarted.
class Watch {
  public:
    explicit Watch(Clock c = Clock::cpu) : clock_(c), t0_(now(c)) {}
    void restart() { t0_ = now(clock_); }
    double ms() const { return (now(clock_) - t0_) * 1e3; }

  private:
    Clock clock_;
    double t0_;
};

// Wall and CPU time of one call, in seconds.
struct Timing {
    double wall, cpu;
};
template <class F> Timing timed(F&& f) {
    const double c0 = cputime();
    const double w = seconds(f);
    return {w, cputime() - c0};
}

// The rounds a benchmark makes unless BENCH_ROUNDS says otherwise (a
// shorter run by hand, or a longer one on a busy machine).
inline int rounds(int fallback) {
    const char* e = std::getenv("BENCH_ROUNDS");
    const int n = e ? std::atoi(e) : 0;
    return n > 0 ? n : fallback;
}

// A benchmark's number of points scaled by BENCH_SCALE (0.1 for a tenth),
// to see how a command grows with the set; unset, the number as given.
inline int scaled(int points) {
    const char* e = std::getenv("BENCH_SCALE");
    const double f = e ? std::atof(e) : 0;
    return f > 0 ? std::max(1, int(points * f + 0.5)) : points;
}

// The runs the older benchmarks make of each side.
constexpr int runs = 5;

// `count` rounds of the sides, each side once a round; round r starts with
// side r % sides and goes on in order, so that every side follows each of
// the others as often. Each side is called with the round's number and
// measures itself (with a Watch), so that what it does before and after
// its timed part stays out of the figure.
inline void inrounds(int count, const std::vector<std::function<void(int)>>& sides) {
    const size_t n = sides.size();
    for (int r = 0; r < count; ++r)
        for (size_t k = 0; k < n; ++k) sides[(size_t(r) + k) % n](r);
}

// `runs` runs of two callables taken in turns, each measured whole by one
// clock: the milliseconds of each.
template <class A, class B>
std::pair<Stats, Stats> inturns(A&& a, B&& b, Clock clock = Clock::wall, int count = runs) {
    std::vector<double> ta, tb;
    inrounds(count, {[&](int) {
                         const Watch w(clock);
                         a();
                         ta.push_back(w.ms());
                     },
                     [&](int) {
                         const Watch w(clock);
                         b();
                         tb.push_back(w.ms());
                     }});
    return {stats(ta), stats(tb)};
}

// A figure with a given number of decimals, for the notes of a ratio line.
inline std::string num(double v, int decimals = 2) {
    char b[32];
    std::snprintf(b, sizeof b, "%.*f", decimals, v);
    return b;
}

// One side's line: its median, minimum and maximum.
inline void show(const char* name, const Stats& s, const char* unit = "ms") {
    std::printf("  %-28s median %9.2f %s   min %9.2f   max %9.2f\n", name, s.median, unit, s.min, s.max);
}

// The ratio line of two medians, "<name> ratio X (limit Y; <note>)", and
// whether it is within the limit.
inline bool ratioline(const std::string& name, double ours, double base, double limit,
                      const std::string& note = std::string()) {
    const double r = base > 0 ? ours / base : 1e9;
    std::printf("%s%sratio %.2f (limit %.2f%s%s)\n", name.c_str(), name.empty() ? "" : " ", r, limit,
                note.empty() ? "" : "; ", note.c_str());
    return r <= limit;
}

} // namespace bench
