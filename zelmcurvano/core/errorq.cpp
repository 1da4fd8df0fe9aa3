#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/eventreport.h"

#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace core {

namespace {

// Puts back the default mouse pointer that a long step may have left busy.
void defaultpointer() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

} // namespace

void seterrwhere() {
    State& s = state();
    if (!s.debugswitch) {
        s.errwhere.clear();
        return;
    }
    // Statements carry no line numbers here, so the line is always 0.
    s.errwhere = QStringLiteral(", ligne :0") + QStringLiteral(", module :") + s.procname +
                 QStringLiteral(", sous-module :") + s.subprocname + QStringLiteral(", procédure :") +
                 s.leafprocname;
}

QString errquestiontext(ErrForm form, const rt::Error& e) {
    seterrwhere();
    const QString& where = state().errwhere;
    switch (form) {
    case ErrForm::Retry:
        return e.description() + QStringLiteral(" ") + where + QStringLiteral(". ") + core::msg(698);
    case ErrForm::Continue: return e.description() + where + QStringLiteral(" ; ") + core::msg(101);
    case ErrForm::Unexpected: return e.description() + where + QStringLiteral(". ") + core::msg(257);
    }
    return QString();
}

bool errquestion(ErrForm form, const rt::Error& e) {
    const int16_t style = form == ErrForm::Unexpected ? 36 : 20;
    return showmsg(1, errquestiontext(form, e), style, core::msg(98)) == 6;
}

void errrecover(ErrForm form) {
    State& s = state();
    if (form != ErrForm::Continue) s.cmdcount += 1;
    s.abortflag = QStringLiteral("O");
    if (form == ErrForm::Unexpected) defaultpointer();
    finmodule();
}

bool errreport(ErrForm form, const rt::Error& e) {
    if (errquestion(form, e)) return true;
    errrecover(form);
    return false;
}

bool runsteps(ErrForm form, std::initializer_list<rt::Step> steps) {
    return rt::runSteps(steps, [form](const rt::Error& e) { return errreport(form, e); });
}

void runwhole(const std::function<void()>& body) {
    try {
        body();
    } catch (const rt::Error& e) {
        if (errquestion(ErrForm::Retry, e))
            finmodule();
        else
            errrecover(ErrForm::Retry);
    }
}

void eventfailure(std::exception_ptr failure) {
    const auto report = [](const rt::Error& e) {
        if (errquestion(ErrForm::Retry, e))
            finmodule();
        else
            errrecover(ErrForm::Retry);
    };
    try {
        std::rethrow_exception(failure);
    } catch (const rt::Error& e) { report(e); } catch (const std::exception& e) {
        report(rt::Error(51, rt::errorText(51) + QStringLiteral(" : ") + QString::fromUtf8(e.what())));
    } catch (...) { report(rt::Error(51)); }
}

} // namespace core
