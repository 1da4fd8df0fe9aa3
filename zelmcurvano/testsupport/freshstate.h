#pragma once
// The program's state as a fresh start leaves it, for the end-to-end tests
// and the benchmarks that run the wizard: every module's globals and the
// shared model reset, English messages, no abort pending, and the work
// folder the start makes.
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/series/state.h"

#include <QDir>

namespace testsupport {

inline void freshstate() {
    core::state() = core::State{};
    messages::state() = messages::State{};
    acquisition::state() = acquisition::State{};
    output::state() = output::State{};
    scales::state() = scales::State{};
    layouts::state() = layouts::State{};
    curves::state() = curves::State{};
    graphwin::state() = graphwin::State{};
    series::state() = series::State{};
    model::reset();
    core::state().lang = QStringLiteral("A");
    core::state().abortflag = QStringLiteral("N");
    core::state().tempdir = core::worktempdir();
    QDir().mkpath(core::state().tempdir);
}

} // namespace testsupport
