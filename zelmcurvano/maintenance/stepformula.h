#pragma once
// The formula of successive steps that the one-curve arithmetic applies to
// the x or y values of a curve: its steps, the dialogue that builds it, its
// display text and its evaluation for one point.
#include <QString>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace maintenance {

struct FormulaStep {
    int16_t stepkind = 1; // 1 operator with an operand, 2 function of the running value
    int16_t opcode = 0;   // 1 + 2 - 3 * 4 / 5 ^ 6 =
    bool withconst = false;
    float constvalue = 0;
    int16_t operandfn = 0; // 1 sin 2 cos 3 tan 4 abs 5 Log 6 Exp 7 atn 8 id
    QString operandvar;    // "X" or "Y"
    int16_t stepfn = 0;    // as operandfn
};

struct StepFormula {
    std::vector<FormulaStep> steps;
    QString text;
};

// The display text after one more step: "(T)  +  2", "(T)  *  sin(X)", "Log(T)".
QString steptext(const QString& before, const FormulaStep& step);

// Whether a constant of magnitude below 1 stands for the inverse of a whole
// number: 1/c within single precision of a whole number (0.3333333 does, 0.3
// and 0 do not).
bool inverseofwhole(float c);

// The constant power rule: v to the power c, the real odd root of a negative
// v for c = 1/odd. False when the point fails (no real value, or a whole
// exponent beyond the 16-bit range for a negative v); undefined is set for
// an even root of a negative v.
bool constpower(double v, float c, double& out, bool& undefined);

enum class Outcome { Confirmed, Refused, Stopped, Closed };

// The dialogue that builds the formula of curve i through the input dialog
// and message boxes.
Outcome defineformula(int16_t curve, StepFormula& f);

// Evaluates the formula on v (x and y as read, pointno the point's place in
// its curve). False when the point fails and must stay unchanged; undefined
// steps give 0 with their warnings (quietzero silences the constant kind);
// cancelled is set when the user pressed Cancel in a function-kind warning.
bool evaluateformula(const StepFormula& f, double& v, double x, double y, int32_t pointno, bool& cancelled);

// A function of one value (1 sin ... 8 id, as operandfn); undefined for tan
// where the cosine is 0 and Log at 0 or below.
inline double formulafn(int16_t fn, double u, bool& undefined) {
    undefined = false;
    switch (fn) {
    case 1: return std::sin(u);
    case 2: return std::cos(u);
    case 3:
        if (std::cos(u) == 0) {
            undefined = true;
            return 0;
        }
        return std::tan(u);
    case 4: return std::fabs(u);
    case 5:
        if (u <= 0) {
            undefined = true;
            return 0;
        }
        return std::log(u);
    case 6: return std::exp(u);
    case 7: return std::atan(u);
    default: return u;
    }
}

// The warnings of an undefined step at a point: the constant kind (silenced
// by quietzero), and the function kind, false when the user pressed Cancel.
void formulaconstwarning(int32_t pointno);
bool formulafnwarning(int32_t pointno);

// evaluateformula for the points of a pass: each step's choices read once,
// and the evaluation inline in the pass's loop. A pass over a million points
// spent more in the call and in reading the steps again than in the
// arithmetic itself.
class FormulaRun {
  public:
    explicit FormulaRun(const StepFormula& f);
    [[gnu::always_inline]] bool operator()(double& v, double x, double y, int32_t pointno,
                                           bool& cancelled) const {
        for (const Op& st : ops_) {
            bool constwarn = false, fnwarn = false;
            if (st.stepkind == 1) {
                double w;
                if (st.withconst) {
                    w = st.constvalue;
                } else {
                    const double raw = formulafn(st.fn, st.onx ? x : y, fnwarn);
                    if (!std::isfinite(raw) || std::fabs(raw) > std::numeric_limits<float>::max())
                        return false;
                    w = static_cast<float>(raw);
                }
                switch (st.opcode) {
                case 1: v += w; break;
                case 2: v -= w; break;
                case 3: v *= w; break;
                case 4:
                    if (w == 0) {
                        v = 0;
                        (st.withconst ? constwarn : fnwarn) = true;
                    } else {
                        v /= w;
                    }
                    break;
                case 5:
                    if (st.withconst) {
                        if (!constpower(v, st.constvalue, v, constwarn)) return false;
                    } else {
                        v = std::pow(v, w);
                    }
                    break;
                default: v = w; break;
                }
            } else {
                v = formulafn(st.fn, v, fnwarn);
            }
            if (!std::isfinite(v)) return false;
            if (constwarn) formulaconstwarning(pointno);
            if (fnwarn && !formulafnwarning(pointno)) cancelled = true;
        }
        return true;
    }

  private:
    struct Op {
        int16_t stepkind, opcode, fn; // fn: the operand's function, or the step's
        bool withconst, onx;          // onx: the operand's variable is X
        float constvalue;
    };
    std::vector<Op> ops_;
};

} // namespace maintenance
