#pragma once
// The plot options window Feuille7 (window 7): Qt widgets placed in twips
// that mirror the options model and hand the user's actions to it.
#include "forms/form.h"

namespace graphwin {

class OptionsWindow : public forms::Form {
    Q_OBJECT
  public:
    OptionsWindow();
    ~OptionsWindow() override;
    // Puts the model's state of one control (all of them when empty) on the widgets.
    void sync(const QString& name = QString());

  protected:
    void formLoad() override;
    bool formQueryUnload(int mode) override;
    void formResize() override;
    void formPaint() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    void syncone(QObject* w);
    void fitcaptions();
    bool syncing_ = false;
    bool held_ = false; // a load's changes wait for the one sync at its end
    bool layoutqueued_ = false;
};

// Registers window 7 with the window registry.
void installoptionswindow();

} // namespace graphwin
