// Leaving the grid window: the set saved, or an empty new one offered for
// deletion.
#include "zelmcurvano/grid/GRILLZ.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/grid/viewsupport.h"

#include <QString>
#include <cmath>

namespace grid {

using rt::is;
using namespace view;

// Reads the parameter record into the shared parambuf and replaces each undecided axis choice,
// marked "t", by "o" or "n" worked out from the axis limits. Both leaving buttons run it before
// anything is saved.
void settlechgvar() {
    core::State& c = core::state();
    State& s = state();
    int16_t kind = 3;
    core::getrec(0, core::setfile_params, 1, 0, kind, QStringLiteral("r"));
    core::ParamRec& p = c.parambuf;
    bool decided = false;
    auto decide = [&](QString& field, double lo, double hi, QString& answer) {
        if (field != QLatin1String("t")) return;
        // The answer is "o" when the span is not zero and is smaller than the distance of the low
        // limit from zero: 100 to 110 gives "o", while 0 to 10 and 5 to 5 give "n".
        field = (std::fabs(hi - lo) < std::fabs(lo) && hi != lo) ? QStringLiteral("o") : QStringLiteral("n");
        answer = field;
        decided = true;
    };
    decide(p.chvarx, c.xmin, c.xmax, s.chgxanswer);
    decide(p.chvary, c.ymin, c.ymax, s.chgyanswer);
    // Written back and flagged as modified only when a "t" was settled, so leaving does not by
    // itself mark an unchanged set as modified.
    if (decided) {
        rt::filePut(core::setfile_params, 1, p.encode());
        core::setmodif(core::setfile_params, true);
    }
}

void delemptyset() {
    core::State& c = core::state();
    State& s = state();
    // In the "grille" module more than two rows means that the grid holds data, so nothing is
    // asked.
    if (is(c.modid, "grille") && s.cells.rows > 2) return;
    if (!is(s.emptysetmark, "o")) return;
    if (core::showmsg(1, msg(729), 36, QStringLiteral("confirmation")) == rt::btnYes) {
        // The files are closed before Kill runs, so that none of them is still open when it is
        // deleted. An empty or missing path is skipped.
        for (int16_t f : {2, 3, 4, 5, 7}) core::closefile(f);
        for (const QString& p : {c.curfile2, c.curfile3, c.curfile4, c.curfile5, c.curfile6})
            if (!p.isEmpty() && rt::fileExists(p)) rt::Kill(p);
        c.emptyset = QStringLiteral("o");
    } else
        c.emptyset = QStringLiteral("n");
}

static void saveordelete() {
    if (modified())
        core::savedataset();
    else
        delemptyset();
}

// Leaves by unloading the window. When settling or saving fails, the message is shown and the
// method returns before cmdcount, abortflag and the window are touched, so the user stays in the
// grid with the set still open.
void closeclick() {
    core::State& c = core::state();
    c.callctx.clear();
    try {
        settlechgvar();
        saveordelete();
    } catch (const rt::Error& e) {
        core::showmsg(0, msg(591) + e.description(), 64, QStringLiteral("information"));
        return;
    }
    c.cmdcount += 1;
    c.abortflag = QStringLiteral("O");
    if (windowhooks().unload) windowhooks().unload();
}

// Works as closeclick does, but hides the window instead of unloading it. The grid is shrunk to
// two rows first, so delemptyset then depends on emptysetmark alone.
void okclick() {
    core::State& c = core::state();
    c.callctx.clear();
    gridshrink();
    try {
        settlechgvar();
        saveordelete();
    } catch (const rt::Error& e) {
        core::showmsg(0, msg(591) + e.description(), 64, QStringLiteral("information"));
        return;
    }
    c.cmdcount += 1;
    c.abortflag = QStringLiteral("O");
    if (windowhooks().hide) windowhooks().hide();
}

// Handles a close that comes from outside the two buttons. With "ui" the set is saved if modified
// and the empty set question can still follow; "system" and "undef" ask for confirmation first,
// and a refusal shows the grid again. Other modes do nothing.
void queryunload(const QString& mode) {
    core::State& c = core::state();
    try {
        if (mode == QLatin1String("ui")) {
            if (modified()) core::savedataset();
            delemptyset();
            c.cmdcount += 1;
            c.abortflag = QStringLiteral("O");
            c.cmdword.clear();
        } else if (mode == QLatin1String("system") || mode == QLatin1String("undef")) {
            if (core::showmsg(1, msg(845), 4148, msg(11)) == rt::btnYes) {
                if (modified()) core::regroupement();
                c.abortflag = QStringLiteral("O");
                if (windowhooks().quitall) windowhooks().quitall();
            } else
                showagain();
        }
    } catch (const rt::Error& e) {
        if (!core::errquestion(core::ErrForm::Retry, e)) core::errrecover(core::ErrForm::Retry);
    }
}

// Shows the record number, followed by a total taken from a, or from b when a is not positive.
// Record 5 with a = 12 ends in "5/13"; with a and b both zero the total is left out.
void majtext4(int32_t record, int32_t a, int32_t b) {
    auto& c = state().ctl;
    const int32_t n = a > 0 ? a : b > 0 ? b : 0;
    c.frame4 = c.validation = true;
    c.text4 = msg(95) + QStringLiteral("  ") + QString::number(record) +
              ((a == 0 && b == 0) ? QString() : QStringLiteral("/") + QString::number(n + 1));
}

} // namespace grid
