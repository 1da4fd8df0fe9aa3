#include "zelmcurvano/maintenance/shiftpoints.h"

#include "zelmcurvano/acquisition/progress.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"

#include <algorithm>

namespace maintenance {

namespace {

// Records moved per read and write: large enough that a million records
// take a few dozen system calls, small enough to keep the buffer modest.
constexpr int32_t chunkrecords = 1 << 16;

} // namespace

void shiftpoints(int16_t& d) {
    auto& s = core::state();
    const int32_t n = s.nbcoord;
    if (n < 1) return;
    const int16_t newcount = s.nbcourbes;
    const int16_t oldcount = int16_t(newcount - d);
    // Reads at the old header size; the curve count is put back whatever happens.
    auto readold = [&](int32_t first, int32_t count) {
        s.nbcourbes = oldcount;
        QByteArray b;
        try {
            b = core::getpoints(first, count);
        } catch (...) {
            s.nbcourbes = newcount;
            throw;
        }
        s.nbcourbes = newcount;
        return b;
    };
    int32_t calls = 0;
    auto progress = [&](int32_t done) {
        if (n <= 10000) return;
        int32_t total = n, cur = done, k = ++calls;
        int16_t curve = 0;
        acquisition::ifprgri(total, cur, k, curve);
    };
    if (d >= 0) {
        // The destination lies after the source: last records first.
        for (int32_t hi = n; hi >= 1;) {
            const int32_t lo = std::max<int32_t>(1, hi - chunkrecords + 1);
            core::putpoints(lo, readold(lo, hi - lo + 1));
            progress(n - lo + 1);
            hi = lo - 1;
        }
    } else {
        for (int32_t lo = 1; lo <= n;) {
            const int32_t hi = std::min<int32_t>(n, lo + chunkrecords - 1);
            core::putpoints(lo, readold(lo, hi - lo + 1));
            progress(hi);
            lo = hi + 1;
        }
    }
}

} // namespace maintenance
