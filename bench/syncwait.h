#pragma once
// The wait of the process's syncs for the disk, apart from their CPU time.
// Included by one file of a benchmark only: it defines fsync, and every
// sync of the process, the program's saves included, comes here (the
// program's own definition comes before the C library's).
#include "bench/benchstats.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace bench {

inline double syncwait = 0; // seconds the syncs so far waited, beyond their CPU time
inline int syncs = 0;

// CPU time of the process plus the syncs' wait, in seconds: the measure of
// work that ends with a synced write, whose wait follows the other work on
// the machine while the CPU time does not.
inline double spent() {
    return cputime() + syncwait;
}

} // namespace bench

extern "C" int fsync(int fd) {
    const double w0 = bench::wallnow(), c0 = bench::threadcputime();
    const int r = static_cast<int>(::syscall(SYS_fsync, fd));
    bench::syncwait += (bench::wallnow() - w0) - (bench::threadcputime() - c0);
    ++bench::syncs;
    return r;
}
