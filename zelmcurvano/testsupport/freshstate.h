#pragma once
// The program's state as a fresh start leaves it, for the end-to-end tests
// and the benchmarks that run the wizard: every folder's globals and the
// shared model reset, English messages, no abort pending, and the work
// folder the start makes.
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/model/reset.h"

#include <QDir>

namespace testsupport {

// What the start itself sets, on globals that are fresh already (a process
// of its own, as the benchmarks' runs are).
inline void startstate() {
    core::state().lang = QStringLiteral("A");
    core::state().abortflag = QStringLiteral("N");
    core::state().tempdir = core::worktempdir();
    QDir().mkpath(core::state().tempdir);
}

inline void freshstate() {
    model::reset();
    startstate();
}

} // namespace testsupport
