#pragma once
// The display-choice panel: a modeless window on which the main program asks
// up to four yes/no questions one after the other (filter, variations,
// change of variable for x, logarithms). The layout and the answers are
// worked out here; the window only shows them.
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>

class QWidget;

namespace dorvik {

struct PanelLayout {
    QSize form;
    std::array<QRect, 4> memos, radios, oks;
};
// The design layout (form 784 x 480, for a 1024-pixel screen).
PanelLayout panelDesign();
// The layout for a screen scale pixels wide: controls by scale/1024 in
// integer arithmetic (radio-group heights only above 1024), the form by the
// same factor, and below 800 its width also by 1.3 and its height by 1.2.
PanelLayout scalePanel(const PanelLayout& design, int scale);

// The question of group g (1..4); x is the saved change of variable (group 3).
QString panelQuestion(int g, int16_t lang, float x);

// What the panel has heard. An answer word is 0 while group g is unanswered,
// 1 once its OK was pressed, 9 when the panel closed while it was asked.
class PanelAnswers {
  public:
    void clear() { words_ = {}; }
    void ask(int g) {
        current_ = g;
        yes_ = false; // the group starts on "non/no"
    }
    void select(bool firstItem) { yes_ = firstItem; }
    void pressOk(int g) { words_.at(g - 1) = 1; }
    // The window is closing; a close by hidesel is not an answer.
    void closing(bool byProgram) {
        if (!byProgram && current_ >= 1) words_.at(current_ - 1) = 9;
    }
    int16_t word(int g) const { return words_.at(g - 1); }
    // The export's result once group g has an answer: 1 yes, 0 no, 9 closed.
    int16_t result(int g) const { return word(g) == 1 ? (yes_ ? 1 : 0) : 9; }
    int current() const { return current_; }

  private:
    std::array<int16_t, 4> words_{};
    int current_ = 0;
    bool yes_ = false;
};

// The open panel's window, null when none is open.
QWidget* panelWindow();

} // namespace dorvik
