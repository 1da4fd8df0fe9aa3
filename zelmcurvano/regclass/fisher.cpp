#include "zelmcurvano/regclass/fisher.h"
#include "zelmcurvano/regclass/words.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/regclass/state.h"
#include "zelmcurvano/regression/state.h"

namespace regclass {

namespace {

const QString crlf = QStringLiteral("\r\n");

enum class Entry { Settled, Abandoned };

// One typed Fisher value within lo..hi; 0 after No.
Entry askfisher(const QString& prompt, float lo, float hi, float& out) {
    for (;;) {
        QString a = messages::inputdlg(prompt, QString(), QString(), 0, 0);
        QString t = a.trimmed();
        const bool number = !t.isEmpty() && core::isnumber(t);
        if (!number || core::typedvalue(t) == 0) {
            if (core::showmsg(1, msg(118) + crlf + msg(97), 36, msg(99)) == rt::btnYes) continue;
            out = 0;
            return Entry::Abandoned;
        }
        bool ok = false;
        try {
            ok = core::checkrange(a, lo, hi) == QLatin1String("ok");
        } catch (const rt::Error&) { ok = false; }
        if (!ok) {
            if (core::showmsg(1, msg(97), 36, msg(99)) == rt::btnYes) continue;
            out = 0;
            return Entry::Settled;
        }
        out = rt::CSng(core::typedvalue(t));
        return Entry::Settled;
    }
}

// The table's value for the degrees of freedom; false when the user
// abandoned. Degrees past a loaded table are the table's size, not a fault
// of the run: the question is the one that offers bigger tables (message
// 256), Yes going on without the value (0, its test not made).
bool fromtable(int32_t num, int32_t den, float& out) {
    const auto& f = regression::state().fishtab;
    if (f.rows > 0 && num >= 0 && den >= 0 && num <= 32767 && den <= 32767 &&
        (num >= f.rows || den >= f.cols)) {
        out = 0;
        if (core::showmsg(1, msg(256), 36, msg(37)) == rt::btnYes) return true;
        core::errrecover(core::ErrForm::Retry);
        return false;
    }
    for (;;) {
        try {
            if (num > 32767 || den > 32767 || num < 0 || den < 0) rt::raise(rt::errOverflow);
            out = regression::state().fishtab.at(num, den);
            return true;
        } catch (const rt::Error& e) {
            if (!core::errreport(core::ErrForm::Retry, e)) return false;
            out = 0; // Yes: go on without the value
            return true;
        }
    }
}

} // namespace

bool tablesinuse() {
    return state().tablesread != QLatin1String("n") && regression::state().usetables != QLatin1String("n");
}

void fisherinput(bool ask) {
    State& s = state();
    ClassDetail& d = s.detail;
    d.nbval = s.nbval;
    d.classnb = s.nbclass;
    d.nbclassne = s.nbclassne;
    d.depth.assign(s.classcount.begin(), s.classcount.end());
    d.ymean.assign(s.ymean.begin(), s.ymean.end());
    const int32_t n = s.nbval, k = s.nbclassne;
    d.dfnum = 1;
    d.dfinter = k - 2;
    d.dfintra = n - k;
    // Nothing of an earlier run may stand in for a value not settled now.
    d.ffraw = d.fflin = d.ffclass = 0;
    const bool table = tablesinuse();
    const auto dof = [](int32_t v) { return QString::number(v); };

    if (n > 1000) {
        d.ffraw = 3.84f;
    } else if (table) {
        if (!fromtable(1, n - 2, d.ffraw)) return;
    } else if (ask) {
        askfisher(msg(1455) + dof(n - 2) + msg(1453) + msg(1456), 3.85f, 18.51f, d.ffraw);
    }

    const QString twodf =
        msg(1457) + crlf + msg(1458) + QStringLiteral("%1") + crlf + msg(1459) + QStringLiteral("%2");
    if (table) {
        if (!fromtable(d.dfinter, d.dfintra, d.fflin)) return;
    } else if (ask) {
        if (askfisher(twodf.arg(dof(d.dfinter), dof(d.dfintra)), 1.0f, 19.5f, d.fflin) == Entry::Abandoned)
            return;
    }

    if (table) {
        fromtable(d.dfnum, d.dfinter + d.dfintra, d.ffclass);
    } else if (ask) {
        askfisher(twodf.arg(dof(d.dfnum), dof(d.dfinter + d.dfintra)), 3.84f, 18.51f, d.ffclass);
    }
}

} // namespace regclass
