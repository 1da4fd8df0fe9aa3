#include "zelmcurvano/core/runbook.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"

namespace core {

using rt::is;

bool isswitch(int16_t k) {
    const State& s = state();
    switch (k) {
    case 0: return is(s.stopflag, "o");
    case 1: return aborted(s.abortflag);
    case 2: return aborted(s.abortflag) || is(s.stopflag, "o");
    case 3: return is(s.promptclosed, "O");
    case 4: return is(s.fileerrflag, "O");
    default: showmsg(0, QStringLiteral("?????"), 16, QStringLiteral("from testkit")); return false;
    }
}

void closeallfiles() {
    try {
        rt::fileCloseAll();
    } catch (const rt::Error& e) {
        // finmodule would close files again, so a refusal only marks the run.
        if (!errquestion(ErrForm::Continue, e)) annulrun();
    }
    // The data-set file table follows the run time's table.
    auto& marks = state().fileslots;
    for (size_t i = 1; i < marks.size(); ++i) marks[i] = 0;
}

void finmodule() {
    closeallfiles();
    state().cmdcount += 1;
    state().chainflag.clear();
}

void annulrun() {
    state().cmdcount += 1;
    state().abortflag = QStringLiteral("O");
}

} // namespace core
