#pragma once
// The weighted-values choice (pboxp): after a graph of weighted values the
// user picks the final graph, the history graph or leaving the plotting
// module. The choice model is plain; the dialog is a thin shell over it.
#include <QDialog>
#include <QString>
#include <cstdint>

class QRadioButton;
class QPushButton;

namespace dorvik {

// The record of pboxp: three int16 flags in this order. A history value of
// -1 on entry means that no history graph exists.
struct pondrec {
    int16_t final = 0, history = 0, abandon = 0;
};

class WeightChoice {
  public:
    explicit WeightChoice(const pondrec& in);
    bool historyAvailable() const { return history_; }
    // Checks button 1 (final), 2 (history) or 3 (leave): its field 1, the others 0.
    void check(int button);
    void cancel();
    bool cancelled() const { return cancelled_; }
    const pondrec& record() const { return rec_; }
    // The button checked on entry: the first field that is 1, 0 for none.
    int initial() const;

  private:
    pondrec rec_;
    bool history_ = true, cancelled_ = false;
};

// The captions and hints by the language code (65 and 97 English).
struct WeightTexts {
    QString group, final, history, leave, ok, cancel;
    QString finalHint, historyHint, leaveHint, okHint, cancelHint;
};
WeightTexts weightTexts(int32_t lang);

class WeightDialog : public QDialog {
  public:
    WeightDialog(int32_t lang, const pondrec& in);
    WeightChoice& model() { return model_; }
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    QPushButton *Button1, *Button2;

  private:
    WeightChoice model_;
};

// The body of pboxp: 1 for OK or the close box, 0 for cancel; the record is
// written back in both cases.
int16_t runWeightChoice(int32_t lang, pondrec& rec);

} // namespace dorvik
