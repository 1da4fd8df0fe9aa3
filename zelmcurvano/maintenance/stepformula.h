#pragma once
// The formula of successive steps that the one-curve arithmetic applies to
// the x or y values of a curve: its steps, the dialogue that builds it, its
// display text and its evaluation for one point.
#include <QString>
#include <cstdint>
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

} // namespace maintenance
