#pragma once
// What a long loop tells the wizard's progress display (ifprgri): the
// scans and the zoom selection set it up before they call it.
#include "runtime/stateguard.h"

#include <QString>
#include <cstdint>

namespace model {

struct Progress {
    // The progress display's stop switch ("o": the user stopped it) and its
    // call counter.
    QString prgstop;
    int16_t prgcount = 0;
    int32_t curnbpts = 0;       // size of the running loop (also progtotal)
    QString opnamefr, opnameen; // the running operation's name, set by its module
};

inline Progress& progress() {
    static Progress s;
    return s;
}

using ProgressGuard = rt::StateGuard<Progress, &progress>;

} // namespace model
