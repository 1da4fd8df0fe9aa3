// Small helpers shared by the checker's tests: the pages, the questions and
// the area dialogue.
#include "zelmcurvano/maintenance/checkersupport.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/maintenance/checkersupport.h"
#include "zelmcurvano/maintenance/report.h"
#include "zelmcurvano/maintenance/setrecords.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"

#include <QFile>
#include <cmath>
#include <functional>

namespace maintenance::check {

QString num(int64_t v) {
    return QString::number(v);
}

void leaveif(int16_t sw) {
    if (core::isswitch(sw)) throw Leave{};
}

// Shows rows first..last as a page and waits for ok; released runs once
// the page is let go, before the stop switches are tested.
void showpage(int16_t first, int16_t last, const std::function<void()>& released) {
    if (forms::Form* f = reportform()) {
        f->setProp(QStringLiteral("commande1"), QStringLiteral("Enabled"), true);
        f->hideForm();
    }
    output::state().printkeymode = QStringLiteral("ena");
    printreport(first, last);
    output::showmodal(1, 0, 0);
    if (released) released();
    leaveif(2);
}

// The checker's yes/no question; an empty answer is no whatever the console's default.
bool consolequestion(const QString& question, int16_t ending) {
    auto& m = messages::state();
    messages::resetf3();
    m.msgtext = messages::addmsg(1, question + core::getmsg(ending, 1));
    m.needanswer = QStringLiteral("n");
    m.defanswer.clear();
    m.f3showcancel = QStringLiteral("N");
    messages::f3turn();
    m.f3showcancel.clear();
    leaveif(1);
    return messages::yesno(m.answer, QString()) == QLatin1String("O");
}

// A data file whose attributes are exactly read-only (1) or read-only and archive (33).
bool readonlyfile() {
    const int a = rt::GetAttr(core::state().curfile);
    return a == 1 || a == 33;
}

// Shows a page without waiting, for the console question that follows.
void showpagenowait(int16_t first, int16_t last) {
    forms::Form* f = reportform();
    if (f) {
        f->hideForm();
        f->setProp(QStringLiteral("commande1"), QStringLiteral("Enabled"), false);
    }
    output::state().printkeymode = QStringLiteral("ena");
    printreport(first, last);
    if (f) f->showForm();
}

// count bytes of the data file from 1-based position pos; what lies past
// its end reads as blanks.
QByteArray readdatafile(int64_t pos, int64_t count) {
    QFile f(core::state().curfile);
    QByteArray b;
    if (f.open(QIODevice::ReadOnly) && pos >= 1 && f.seek(pos - 1)) b = f.read(count);
    if (b.size() < count) b.append(QByteArray(count - b.size(), ' '));
    return b;
}

// An interval "a-b" with 1 <= a, b <= n; false when the answer is not one.
bool parseinterval(const QString& answer, int n, int16_t& a, int16_t& b) {
    const int p = answer.indexOf(QLatin1Char('-'));
    if (p < 0) return false;
    QString ta = answer.left(p), tb = answer.mid(p + 1);
    if (!core::isnumber(ta) || !core::isnumber(tb)) return false;
    auto toint = [](const QString& t, int16_t& v) {
        const double d = std::nearbyint(rt::CDbl(t));
        if (d < -32768 || d > 32767) rt::raise(rt::errOverflow);
        v = int16_t(d);
        return double(v) == core::typedvalue(t);
    };
    if (!toint(ta, a) || !toint(tb, b)) return false;
    return a >= 1 && a <= n && b >= 1 && b <= n;
}

// The question already in msgtext is asked; an empty answer confirms.
Verdict areadialogue(int n) {
    auto& m = messages::state();
    auto abandon = [] {
        if (core::isswitch(1)) {
            core::finmodule();
            throw Leave{};
        }
    };
    auto cancel = [] { core::showmsg(0, msg(21), 64, msg(99)); };
    m.needanswer = QStringLiteral("n");
    m.defanswer = QStringLiteral("o");
    messages::f3turn();
    m.defanswer.clear();
    abandon();
    Verdict v;
    if (m.answer == QLatin1String("annul")) {
        cancel();
        return v;
    }
    if (m.answer != QLatin1String("n") && m.answer != QLatin1String("N")) {
        v.kind = Verdict::Confirm;
        return v;
    }
    for (;;) {
        messages::resetf3();
        m.msgtext = messages::addmsg(
            1,
            tr2("Entrez l'intervalle de lignes à supprimer sous la forme 'a-b' avec a et b compris entre 1 "
                "et ",
                "Enter the interval of the lines to delete according to the format 'a-b' with a & b between "
                "1 & ") +
                num(n));
        m.needanswer = QStringLiteral("n");
        messages::f3turn();
        abandon();
        if (m.answer == QLatin1String("annul")) {
            cancel();
            return v;
        }
        if (parseinterval(m.answer, n, v.a, v.b)) {
            v.kind = Verdict::Interval;
            v.all = v.a == 1 && v.b == n;
            return v;
        }
    }
}

} // namespace maintenance::check
