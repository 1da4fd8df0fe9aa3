#pragma once
// The search-criteria dialog: an operator and one or two bounds for the
// abscissae, the ordinates or both. Each bound travels as three Integers
// (integer part, decimal part, power of ten) that the grid joins as the
// text "I.DeP"; the rules live in CriteriaModel, the window only shows it.
#include "dorvik6/exports.h"

#include <QString>
#include <array>
#include <cstdint>

namespace dorvik {

// Fourteen Integers: x lower, y lower, x upper, y upper (three each), then
// the x and y operator codes (0: no criterion on that axis).
struct critrec {
    int16_t v[14];
};

// The operators in the order the lists show them, and their codes.
constexpr std::array<int16_t, 7> critOperatorCodes{62, 60, 123, 121, 61, 91, 93};
const std::array<QString, 7>& critOperatorTexts();
bool isIntervalCode(int16_t code);

// The text a bound stands for, and its value (false when it does not parse).
QString boundText(int16_t integer, int16_t decimal, int16_t power);
bool boundValue(int16_t integer, int16_t decimal, int16_t power, double& value);

class CriteriaModel {
  public:
    CriteriaModel() : rec_{} {}
    const critrec& record() const { return rec_; }
    // The message zone after the last entry ("" when the entry was good).
    const QString& message() const { return message_; }
    bool okEnabled() const { return okEnabled_; }
    // axis 0 abscissae, 1 ordinates; index into the operator list, -1 none.
    void setOperator(int axis, int index);
    int operatorIndex(int axis) const { return opIndex_[axis]; }
    bool upperEnabled(int axis) const;
    // A change of field n: 1 x lower, 2 y lower, 3 x upper, 4 y upper.
    void enter(int field, const QString& text);
    // The checks of OK: "" when the dialog may close, else the message.
    // lowerX, lowerY: whether the two lower fields hold text.
    QString checkOk(int16_t lang, bool lowerX, bool lowerY) const;
    // Cancel: no operators and fourteen zeros.
    void cancel();

  private:
    int16_t* parts(int field) { return rec_.v + 3 * (field - 1); }
    critrec rec_;
    QString message_;
    std::array<int, 2> opIndex_{-1, -1};
    bool okEnabled_ = false;
};

// The caption, the memo lines and the help text for a language.
QString criteriaCaption(int16_t lang);
QString criteriaHelp(int16_t lang);

// Shows the dialog; the working record (all zeros after cancel or the close box).
critrec runCriteria(int16_t lang);

} // namespace dorvik
