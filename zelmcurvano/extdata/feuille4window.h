#pragma once
// The Qt form of window 4, the database browser: controls placed in twips as
// designed, mirroring extdata::state().f4, and handing every click to the
// handlers of feuille4.h.
#include "forms/form.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace forms {
class PictureBox;
}

namespace extdata {

class NavWidget;

class Feuille4 : public forms::Form {
    Q_OBJECT
  public:
    Feuille4();
    void syncfromstate();
    // The data control follows the import recordset again (after a refresh).
    void rebind();

    QPushButton *selectionner, *precedent, *suivant, *cleprim, *critere, *classement, *finselect;
    QPushButton *Commande1, *Commande2, *Commande3;
    forms::PictureBox *Image1, *Image2, *Image3;
    QLineEdit* Texte1;
    NavWidget* Adodc1;

  protected:
    void formLoad() override;
    bool formQueryUnload(int mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

  private:
    void settexts();
    void handle(const std::function<void()>& f);
    bool syncing_ = false;
};

// Registers window 4 (a Qt form mirroring the state), answers the
// browser questions of the connect texts on it and gives the access layer
// the window's move bookkeeping, display and refresh.
void installbrowser();

} // namespace extdata
