#pragma once
// The filter options: how the points of a curve are to be filtered (mouse,
// keyboard, position as reference, other options, record the parameters).
#include "dorvik6/exports.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>

namespace dorvik {

// Five flags, at most one of them 1 after a choice.
struct filtopts {
    int16_t v[5];
};

class FilterModel {
  public:
    explicit FilterModel(const filtopts& entry) : opts_(entry), mouseOnEntry_(entry.v[0] == 1) {}
    // Radio button k (1..5) became checked; true when the keyboard warning is due.
    bool choose(int k);
    void cancel() { opts_ = filtopts{}; }
    const filtopts& options() const { return opts_; }
    // 2 when keyboard filtering was chosen at any moment, else 1.
    int16_t result() const { return keyboardChosen_ ? 2 : 1; }

  private:
    filtopts opts_;
    bool mouseOnEntry_;
    bool keyboardChosen_ = false;
};

// The dialog's top left for a requested screen position: both 0 keep the
// design place; otherwise pulled back so that it stays on the screen.
QPoint filterPosition(int x, int y, QSize form, QSize screen);
QString keyboardWarning(int16_t lang);

// The bytes testmemory asks for: the 32-bit product a x b x c.
uint32_t testmemoryBytes(int16_t a, int16_t b, int16_t c);

// Shows the dialog and returns the export's result; opts is written back.
int16_t runFilter(int16_t lang, int x, int y, filtopts& opts);

} // namespace dorvik
