#pragma once
// The two-field input window feuille13 (window 13, also 130): a read-only
// prompt above an answer field, OK and "Annuler". It reads and writes
// inputitems: 1 prompt, 2 title, 3 default and reply, 4 left, 5 top (twips).
#include "forms/form.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace messages {

class InputWindow : public forms::Form {
    Q_OBJECT
  public:
    InputWindow();
    QPlainTextEdit* Text1;
    QLineEdit* Text2;
    QPushButton* commande1; // OK
    QPushButton* commande2; // Annuler

  protected:
    void formLoad() override;
    bool formQueryUnload(int mode) override;
    void showEvent(QShowEvent* e) override;
};

// The window's initialisation, run by its Load event.
void initf13(InputWindow& w);

} // namespace messages
