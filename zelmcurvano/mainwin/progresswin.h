#pragma once
// The plot-in-progress window feuille11 (form 110, registry slot 11): a
// picture (target 111) and the text "Tracé en cours d'exécution". Reached
// through the window registry by its number; closed by finimg.
#include "forms/form.h"

class QLabel;
class QLineEdit;

namespace mainwin {

class ProgressWindow : public forms::Form {
    Q_OBJECT
  public:
    ProgressWindow();
    forms::PictureBox* Image1;
    QLineEdit* Text1;
    QLabel* Label1;

  protected:
    void formLoad() override;
    bool formQueryUnload(int mode) override;
};

// The window's load procedure.
void loadprogress();
// Registers the window with the registry (once).
void registerprogresswindow();

} // namespace mainwin
