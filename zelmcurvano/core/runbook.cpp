#include "zelmcurvano/core/runbook.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"

namespace core {

namespace {
// The switches are one-letter texts; long loops test them at every point,
// where the general comparison of texts would cost more than the test.
bool is(const QString& v, char16_t letter) {
    return v.size() == 1 && v.front() == letter;
}
} // namespace

bool isswitch(int16_t k) {
    const State& s = state();
    switch (k) {
    case 0: return is(s.stopflag, u'o');
    case 1: return is(s.abortflag, u'O');
    case 2: return is(s.abortflag, u'O') || is(s.stopflag, u'o');
    case 3: return is(s.promptclosed, u'O');
    case 4: return is(s.fileerrflag, u'O');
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
