#include "zelmcurvano/maintenance/RETREAT.h"

#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/backup.h"
#include "zelmcurvano/core/choosers.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/maintenance/setrecords.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/maintenance/stepformula.h"
#include "zelmcurvano/messages/MESSAGIZ.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"

#include <cmath>
#include <cstring>

namespace maintenance {

namespace {

QString msg(int n) {
    return messages::getmsg(static_cast<int16_t>(n), 0);
}

// F1 to F6 of a treatment: identifier, purpose, choice of the set, safety
// copy, opening by mask, parameter record. False when the command ends there.
bool treatmentframe(const QString& id, int16_t purpose, const QString& mask) {
    auto& s = core::state();
    s.modid = id;
    core::showmsg(0, msg(purpose), 64, msg(37));
    core::showmsg(0, msg(344), 64, msg(37));
    core::choosedataset();
    if (core::isswitch(1)) return false;
    if (s.keepset == QLatin1String("n/a")) core::backupdataset();
    if (core::opendataset(0, mask, 0) != 0 || core::isswitch(4)) return false;
    s.parambuf = core::ParamRec::decode(rt::fileGet(3, 1, core::paramRecLen));
    return true;
}

} // namespace

void symxy() {
    auto& s = core::state();
    if (!treatmentframe(QStringLiteral("symxy"), 913, QStringLiteral("111000"))) return;
    try {
        core::ParamRec& p = s.parambuf;
        bool rewrite = false;
        p.dates = p.dates.toUpper();
        if (p.dates == QLatin1String("O")) {
            core::showmsg(0, msg(930), 64, QStringLiteral("Information"));
            p.dates = QStringLiteral("n");
            rewrite = true;
        }
        const int16_t nonnum = p.nonumpts;
        const QString axis = p.nonumaxis;
        // The whole pass is made in memory and written at once: a stop or a
        // failure before the write leaves every point as it was.
        const int32_t n = s.nbptrecs;
        const QByteArray before = readpoints(1, n);
        QByteArray pts = before;
        int32_t calls = 0;
        char* d = pts.data();
        for (int32_t i = 1; i <= n; ++i) {
            if (!passstep(n, i, calls)) return;
            char* r = d + int64_t(i - 1) * core::pointRecLen;
            char t[8];
            std::memcpy(t, r, 8);
            std::memcpy(r, r + 8, 8);
            std::memcpy(r + 8, t, 8);
        }
        if (nonnum > 0) {
            if (axis == QLatin1String("X")) {
                p.nonumaxis = QStringLiteral("Y");
                p.sigy = 9;
                p.sigx = 5;
            } else if (axis == QLatin1String("Y")) {
                p.nonumaxis = QStringLiteral("X");
                p.sigx = 9;
                p.sigy = 5;
            }
            rewrite = true;
        }
        const QByteArray oldparam = rt::fileGet(3, 1, core::paramRecLen);
        if (rewrite) rt::filePut(3, 1, p.encode());
        if (n > 0) {
            try {
                core::putpoints(1, pts);
            } catch (const rt::Error&) {
                try {
                    core::putpoints(1, before);
                } catch (const rt::Error&) {}
                rt::filePut(3, 1, oldparam);
                throw;
            }
        }
        core::setmodif(3, true);
    } catch (const rt::Error& e) {
        if (!errorbox(e)) s.abortflag = QStringLiteral("O");
        core::finmodule();
        return;
    }
    core::closefile(0);
    core::showmsg(0, msg(487), 64, QStringLiteral("information"));
    s.abortflag = QStringLiteral("O");
    s.cmdcount += 1;
}

void endtreatment() {
    core::state().cmdcount += 1;
    int16_t three = 3;
    messages::unloadform(three);
}

namespace {

void fillopnames() {
    static const char* const fr[] = {"",         "addition",  "soustraction", "multiplication",
                                     "division", "puissance", "égalité"};
    static const char* const en[] = {"",         "addition",       "substraction", "multiplication",
                                     "division", "exponentiation", "equality"};
    const bool french = core::state().lang == QLatin1String("F");
    for (int k = 1; k <= 6; ++k) state().opnames[k] = QString::fromUtf8(french ? fr[k] : en[k]);
}

// Rounds to the currency's 4 decimals, halves to even; false outside its range.
bool currency(double& v) {
    if (!(std::fabs(v) <= 922337203685477.5807)) return false;
    v = std::nearbyint(v * 10000.0) / 10000.0;
    return true;
}

enum class CurveEnd { Done, Interrupted, Stopped, Closed };

// Transforms the points of curve i with f; the points are written at once.
CurveEnd applyformula(int16_t i, const StepFormula& f, const QString& axis, int32_t offset, int32_t count) {
    auto& st = state();
    QByteArray pts = readpoints(offset + 1, count);
    int32_t calls = 0;
    int32_t written = count;
    bool interrupted = false;
    const bool ony = axis == QLatin1String("Y");
    const bool money = st.currencymode == QLatin1String("o");
    for (int32_t pos = 1; pos <= count; ++pos) {
        char* r = pts.data() + int64_t(pos - 1) * core::pointRecLen;
        const double x = rt::getF64(pts, (pos - 1) * core::pointRecLen);
        const double y = rt::getF64(pts, (pos - 1) * core::pointRecLen + 8);
        double v = ony ? y : x;
        bool cancelled = false;
        bool ok = evaluateformula(f, v, x, y, pos, cancelled);
        if (ok && money) ok = currency(v);
        if (ok) std::memcpy(r + (ony ? 8 : 0), &v, 8);
        if (cancelled) {
            written = pos;
            interrupted = true;
            core::showmsg(0, msg(486) + QString::number(pos - 1), 64, QStringLiteral("interruption"));
            break;
        }
        if (!passstep(count, pos, calls, i)) {
            // Stopped from the progress display: nothing of this curve is written.
            return CurveEnd::Stopped;
        }
    }
    if (written > 0) core::putpoints(offset + 1, pts.left(int64_t(written) * core::pointRecLen));
    return interrupted ? CurveEnd::Interrupted : CurveEnd::Done;
}

void monorun() {
    auto& s = core::state();
    auto& st = state();
    const int n = s.nbcourbes;
    std::vector<QString> formulatext(n + 1);
    StepFormula last;
    bool firstshown = false;
    QString procaxis;
    st.currencymode =
        core::showmsg(1, msg(764), 36, msg(37)) == rt::btnYes ? QStringLiteral("o") : QStringLiteral("n");
    s.curvepts.assign(n + 1, 0);
    for (int16_t i = 1; i <= n; ++i) {
        bool skip = false;
        StepFormula use;
        for (bool again = true; again;) {
            again = false;
            int16_t prev = 0;
            for (int k = i - 1; k >= 1; --k)
                if (!formulatext[k].isEmpty()) {
                    prev = int16_t(k);
                    break;
                }
            if (prev > 0) {
                const int16_t r =
                    core::showmsg(1,
                                  msg(761) + formulatext[prev] + QStringLiteral(" ; ") + msg(577) +
                                      QString::number(i) + QStringLiteral(" ? ") + messages::getmsg(62, 0),
                                  291, msg(762));
                if (r == rt::btnYes) {
                    formulatext[i] = formulatext[prev];
                    use = last;
                    break;
                }
                if (r == rt::btnCancel) {
                    skip = true;
                    break;
                }
            }
            messages::resetf3();
            auto& m = messages::state();
            m.msgtext =
                messages::addmsg(1, QStringLiteral("\r\n") + msg(872) + QStringLiteral("\r\n") + msg(472) +
                                        QStringLiteral("\r\n+ ,- ,* ,/ ,^,= \r\nsin(), cos(), tan(), abs(), "
                                                       "Log(), Exp(), atn(), id()\r\n") +
                                        QString(200, QLatin1Char(' ')));
            messages::f3ask();
            if (!firstshown) {
                core::showmsg(0, msg(473), 64, msg(37));
                firstshown = true;
            }
            formulatext[i] = msg(878);
            StepFormula f;
            switch (defineformula(i, f)) {
            case Outcome::Confirmed:
                formulatext[i] = f.text;
                last = f;
                use = f;
                break;
            case Outcome::Refused:
                if (core::showmsg(1, msg(763) + QStringLiteral(" ; ") + msg(577) + QString::number(i), 68,
                                  msg(37)) == rt::btnYes) {
                    again = true;
                } else {
                    formulatext[i].clear();
                    skip = true;
                }
                break;
            case Outcome::Stopped: endtreatment(); return;
            case Outcome::Closed: return;
            }
        }
        if (skip) continue;
        int32_t offset = 0;
        for (int k = 1; k < i; ++k)
            offset += core::CurveRec::decode(rt::fileGet(2, k, core::curveRecLen)).npoints;
        s.curvepts[i] = core::CurveRec::decode(rt::fileGet(2, i, core::curveRecLen)).npoints;
        const QString dflt = procaxis.isEmpty() ? msg(878) : procaxis;
        for (;;) {
            const QString a = messages::inputdlg(msg(766), msg(767), dflt, 0, 0).toUpper();
            if (a == QLatin1String("X") || a == QLatin1String("Y")) {
                procaxis = a;
                break;
            }
            core::showmsg(0, msg(768), 16, msg(98));
        }
        s.promptclosed.clear();
        output::drz_mousepointer(3, 0, 11);
        messages::resetf3();
        messages::state().msgtext =
            messages::addmsg(1, msg(367) + QStringLiteral(" ; ") + msg(577) + QString::number(i) +
                                    QLatin1Char('/') + QString::number(n));
        messages::f3ask();
        const CurveEnd e = applyformula(i, use, procaxis, offset, s.curvepts[i]);
        if (e == CurveEnd::Interrupted) {
            s.cmdcount += 1;
            int16_t three = 3;
            messages::unloadform(three);
            return;
        }
        if (e == CurveEnd::Stopped) return;
    }
    int16_t three = 3;
    messages::unloadform(three);
    output::drz_mousepointer(0, 0, 0);
    core::showmsg(0, msg(procaxis == QLatin1String("Y") ? 487 : 769), 64, msg(37));
    s.cmdcount += 1;
}

} // namespace

void traitementmono() {
    auto& s = core::state();
    s.modid = QStringLiteral("traitementmono");
    fillopnames();
    state().quietzero = QStringLiteral("n");
    if (core::showmsg(1, msg(470), 65, msg(37)) == rt::btnCancel) {
        s.cmdcount += 1;
        return;
    }
    core::showmsg(0, msg(344), 64, msg(37));
    core::choosedataset();
    if (core::isswitch(1)) return;
    if (s.keepset == QLatin1String("n/a")) core::backupdataset();
    if (core::opendataset(0, QStringLiteral("111000"), 0) != 0 || core::isswitch(4)) return;
    try {
        s.parambuf = core::ParamRec::decode(rt::fileGet(3, 1, core::paramRecLen));
        s.nbcourbes = s.parambuf.nbcurves;
        monorun();
    } catch (const rt::Error& e) {
        if (!errorbox(e)) s.abortflag = QStringLiteral("O");
        core::finmodule();
    }
}

} // namespace maintenance
