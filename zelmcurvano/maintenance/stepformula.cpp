/*
 * Builds a step formula through a dialogue and applies one to a point's value. defineformula adds
 * one complete step per round and lengthens the display text with steptext in the same round, so
 * steps and text stay matched. For evaluation, FormulaRun flattens the steps, and its call
 * operator runs them in order on one running value, handing constant exponents to constpower and
 * undefined results to the two warning functions. The constant-kind warning depends on quietzero
 * in the shared maintenance state, so an answer given at one point affects later points.
 */
#include "zelmcurvano/maintenance/stepformula.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/messages/prompt.h"

#include <cmath>
#include <limits>

namespace maintenance {

namespace {

using core::msg;

// Indexed by opcode; the blank slot 0 lets the numbering start at 1, and steptext clamps its index
// so that slot is not used.
const char* const optext[] = {"", " + ", " - ", " * ", " / ", " ^ ", " = "};
// Each name leaves its parenthesis open; steptext closes it after the argument.
const char* const fntext[] = {"", "sin(", "cos(", "tan(", "abs(", "Log(", "Exp(", "atn(", "id("};

// The operand's variable is X, in either case (no other character folds to x).
bool onx(const QString& var) {
    return var.size() == 1 && (var.front() == u'X' || var.front() == u'x');
}

} // namespace

// Shows the notice with the point number, then asks whether to silence further ones. Yes stores
// "o", and later calls return before showing either box.
void formulaconstwarning(int32_t pointno) {
    auto& st = state();
    if (st.quietzero == QLatin1String("o")) return;
    core::showmsg(1, msg(485) + QString::number(pointno), 64, msg(480));
    if (core::showmsg(1, msg(971), 68, msg(480)) == rt::btnYes) st.quietzero = QStringLiteral("o");
}
// Only Cancel gives false. The evaluation does not stop there: it sets its cancelled flag and goes
// on with the remaining steps.
bool formulafnwarning(int32_t pointno) {
    return core::showmsg(1, msg(485) + QString::number(pointno), 65, msg(480)) != rt::btnCancel;
}

QString steptext(const QString& before, const FormulaStep& step) {
    // A function step wraps the whole text so far, while an operator step puts it in parentheses
    // and adds the operand after it.
    if (step.stepkind != 1) return QLatin1String(fntext[std::clamp<int>(step.stepfn, 1, 8)]) + before + ")";
    QString operand = step.withconst ? rt::CStrSingle(step.constvalue)
                                     : QLatin1String(fntext[std::clamp<int>(step.operandfn, 1, 8)]) +
                                           step.operandvar.toUpper() + QLatin1Char(')');
    return QLatin1Char('(') + before + QStringLiteral(") ") +
           QLatin1String(optext[std::clamp<int>(step.opcode, 1, 6)]) + QLatin1Char(' ') + operand;
}

// The tolerance is relative because rounding c to single shifts 1/c in proportion to its size. For
// 0.3333333 the inverse is about 3.0000002, well within the 0.0000014 allowed around 3; for 0.3 it
// is 3.33, far from 3.
bool inverseofwhole(float c) {
    if (c == 0 || !std::isfinite(c)) return false;
    const double inv = 1.0 / double(c);
    const double n = std::nearbyint(inv);
    if (n == 0) return false;
    return std::fabs(inv - n) <= 4 * std::numeric_limits<float>::epsilon() * std::fabs(n);
}

// v is taken by value, so the caller can pass the same variable as v and out. out may already hold
// an infinite result when false is returned, so it must not be used then.
bool constpower(double v, float cf, double& out, bool& undefined) {
    const double c = cf;
    undefined = false;
    // No sign question arises here, but 0 to a negative power is infinite and fails the point.
    if (v >= 0) {
        out = std::pow(v, c);
        return std::isfinite(out);
    }
    if (std::fabs(c) >= 1) {
        if (std::fabs(c) > 32767.5) return false; // the whole-number test overflows
        if (double(rt::CInt(c)) == c) {
            out = std::pow(v, c);
            return std::isfinite(out);
        }
        // A fractional exponent has no real result for a negative v, so the power of |v| takes its
        // sign from the parity of the rounded exponent. For v = -4, 1.4 rounds to 1 and gives
        // -6.964, while 1.5 rounds to the even 2 and gives +8.
        out = std::pow(-v, c);
        if (std::llrint(std::nearbyint(c)) % 2 != 0) out = -out;
        return std::isfinite(out);
    }
    // An exponent of 0 has an infinite inverse and fails here, as does one too small for its
    // inverse to stay within the limit.
    const double inv = 1.0 / c;
    if (!std::isfinite(inv) || std::fabs(inv) > 32767.5) return false;
    const int64_t n = std::llrint(std::nearbyint(inv));
    // For example 0.5 gives n = 2. Returning true with 0 lets the remaining steps run after the
    // warning, whereas false would drop the point.
    if (n % 2 == 0) {
        undefined = true;
        out = 0;
        return true;
    }
    // The power uses c itself and not 1/n, so -8 with 0.3333333 gives -1.99999992 rather than
    // exactly -2.
    out = -std::pow(-v, c);
    return std::isfinite(out);
}

// Copies what evaluation needs, so the run keeps no reference to f. A variable other than X counts
// as Y; for a constant operand that flag is not read.
FormulaRun::FormulaRun(const StepFormula& f) {
    ops_.reserve(f.steps.size());
    for (const FormulaStep& st : f.steps)
        ops_.push_back({st.stepkind, st.opcode, st.stepkind == 1 ? st.operandfn : st.stepfn, st.withconst,
                        onx(st.operandvar), st.constvalue});
}

// Works on a copy, so a failure at a late step leaves result as it was. cancelled is only ever set
// to true, so the caller must clear it beforehand, and it can be set even when false is returned.
bool evaluateformula(const StepFormula& f, double& result, double x, double y, int32_t pointno,
                     bool& cancelled) {
    double v = result;
    if (!FormulaRun(f)(v, x, y, pointno, cancelled)) return false;
    result = v;
    return true;
}

// f is emptied at once and filled as the dialogue goes, so Stopped or Closed can leave it with
// only the earlier steps. Refused leaves the whole formula in place, so callers must go by the
// outcome and not by whether f has steps.
Outcome defineformula(int16_t curve, StepFormula& f) {
    auto& cs = core::state();
    const QString title = msg(475) + QStringLiteral(" ; ") + msg(577) + QString::number(curve);
    f.steps.clear();
    f.text = msg(878);
    auto closed = [&] { return core::isswitch(3); };
    // The empty answer: Yes asks again (true), No stops.
    auto emptyagain = [] { return core::showmsg(1, msg(97), 36, msg(99)) == rt::btnYes; };
    // Anything but No asks again here, whereas emptyagain needs an explicit Yes.
    auto refusedagain = [] { return core::showmsg(1, msg(337), 36, msg(98)) != rt::btnNo; };
    enum class R { Ok, Stop, Close };
    // Asks a whole number in lo..hi with the refusals of the dialogue.
    auto askwhole = [&](int16_t prompt, const QString& t, int32_t lo, int32_t hi, int32_t& out) -> R {
        for (;;) {
            QString a = messages::inputdlg(msg(prompt), t, QStringLiteral("1"), 0, 0);
            if (closed()) return R::Close;
            if (a.isEmpty()) {
                if (emptyagain()) continue;
                return R::Stop;
            }
            QString ok;
            // An error raised by the check becomes an ordinary refusal, so the user can try again
            // and the dialogue is not abandoned.
            try {
                ok = core::checknum(a, lo, hi);
            } catch (const rt::Error&) { ok = QStringLiteral("tobig"); }
            if (ok != QLatin1String("ok")) {
                if (refusedagain()) continue;
                return R::Stop;
            }
            out = rt::CLng(rt::CDbl(a));
            return R::Ok;
        }
    };
    for (;;) {
        FormulaStep st;
        // Kind.
        QString kind;
        for (;;) {
            kind = messages::inputdlg(msg(474), title, QStringLiteral("1"), 0, 0);
            if (closed()) return Outcome::Closed;
            if (kind.isEmpty()) {
                if (emptyagain()) continue;
                return Outcome::Stopped;
            }
            QString t = kind;
            if (!core::isnumber(t)) {
                if (core::showmsg(1, msg(8), 36, msg(98)) == rt::btnYes) continue;
                return Outcome::Stopped;
            }
            break;
        }
        // The text is compared, not the number: any numeric answer other than exactly "1" makes a
        // function step.
        if (kind == QLatin1String("1")) {
            st.stepkind = 1;
            // Repeats from the choice of operator, which only a zero divisor asks for.
            for (bool again = true; again;) {
                again = false;
                int32_t op = 0;
                for (;;) {
                    const R r = askwhole(476, title, 1, 6, op);
                    if (r == R::Close) return Outcome::Closed;
                    if (r == R::Stop) return Outcome::Stopped;
                    // The operator is read back by name, and any answer but Yes returns to its
                    // number. opnames is indexed from 1, like opcode.
                    if (core::showmsg(1, msg(989) + state().opnames[op], 36, msg(102)) == rt::btnYes) break;
                }
                st.opcode = int16_t(op);
                st.withconst = core::showmsg(1, msg(477), 36, title) == rt::btnYes;
                if (st.withconst) {
                    for (;;) {
                        const QString a = messages::inputdlg(msg(478), title, QStringLiteral("0"), 0, 0);
                        if (closed()) return Outcome::Closed;
                        if (a.isEmpty()) {
                            if (emptyagain()) continue;
                            return Outcome::Stopped;
                        }
                        // Just below the largest single, so the cast to constvalue stays finite.
                        const float big = 3.4028230607370965E+38f;
                        if (core::checkrange(a, -big, big) != QLatin1String("ok")) {
                            if (refusedagain()) continue;
                            return Outcome::Stopped;
                        }
                        QString t = a;
                        core::isnumber(t);
                        st.constvalue = static_cast<float>(rt::CDbl(t));
                        // Below magnitude 1, a power needs an exponent such as 0.5 or 0.3333333,
                        // since constpower picks a root from the rounded inverse. 0.3 and 0 are
                        // refused, and only the constant is asked again.
                        if (st.opcode == 5 && std::fabs(st.constvalue) < 1 &&
                            !inverseofwhole(st.constvalue)) {
                            core::showmsg(0, msg(972), 32, msg(118));
                            continue;
                        }
                        // Leaves the constant loop but goes back to the operator, so the user may
                        // choose something other than division.
                        if (st.opcode == 4 && st.constvalue == 0) {
                            core::showmsg(0, msg(479), 64, msg(480));
                            again = true;
                        }
                        break;
                    }
                } else {
                    int32_t fn = 0;
                    const R r = askwhole(481, msg(475), 1, 8, fn);
                    if (r == R::Close) return Outcome::Closed;
                    if (r == R::Stop) return Outcome::Stopped;
                    st.operandfn = int16_t(fn);
                    for (;;) {
                        // Uppercased before the test, so y is stored as Y while z asks again.
                        const QString v = messages::inputdlg(msg(857), msg(475), msg(878), 0, 0).toUpper();
                        if (v == QLatin1String("X") || v == QLatin1String("Y")) {
                            st.operandvar = v;
                            break;
                        }
                        cs.promptclosed.clear();
                    }
                }
            }
        } else {
            st.stepkind = 2;
            int32_t fn = 0;
            const R r = askwhole(481, title, 1, 8, fn);
            if (r == R::Close) return Outcome::Closed;
            if (r == R::Stop) return Outcome::Stopped;
            st.stepfn = int16_t(fn);
        }
        f.steps.push_back(st);
        f.text = steptext(f.text, st);
        // Equality discards the running value, so the dialogue goes straight to the final
        // confirmation without offering another step.
        if (st.stepkind == 1 && st.opcode == 6) break;
        if (core::showmsg(1, msg(482) + QStringLiteral("  ") + f.text, 292,
                          msg(762) + QStringLiteral(" ; ") + msg(577) + QString::number(curve)) != rt::btnYes)
            break;
    }
    const bool yes =
        core::showmsg(1, msg(483) + QLatin1Char(' ') + f.text + QStringLiteral(" ?"), 68,
                      msg(484) + QStringLiteral(" ; ") + msg(577) + QString::number(curve)) == rt::btnYes;
    return yes ? Outcome::Confirmed : Outcome::Refused;
}

} // namespace maintenance
