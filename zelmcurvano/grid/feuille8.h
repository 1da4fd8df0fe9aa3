#pragma once
// The grid window (form 8): shows the grid state of GRILLZ and hands its
// clicks to the module. Registered as window 8 by installgridwindow().
#include "forms/form.h"

class QTableWidget;
class QSlider;
class QPushButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QLabel;
class QFrame;

namespace grid {

class Feuille8 : public forms::Form {
    Q_OBJECT
  public:
    Feuille8();
    // Shows the grid state: cells, buttons, slider, boxes.
    void syncfromstate();
    // Puts the table's current cell and selection end into the state.
    void selectiontostate();

    QTableWidget* Grid1 = nullptr;
    QSlider* Slider1 = nullptr;
    QFrame *Frame1 = nullptr, *frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr, *Frame6 = nullptr,
           *Frame7 = nullptr;
    QPushButton *Commande3 = nullptr, *Commande4 = nullptr, *Commande5 = nullptr, *Commande6 = nullptr,
                *Commande7 = nullptr, *Commande8 = nullptr, *Commande9 = nullptr, *Commande10 = nullptr,
                *Commande11 = nullptr, *Commande12 = nullptr, *Commande13 = nullptr, *Commande14 = nullptr,
                *Commande15 = nullptr, *Commande16 = nullptr, *Commande17 = nullptr, *commande1 = nullptr,
                *commande2 = nullptr;
    QCheckBox *coche1 = nullptr, *Coche2 = nullptr, *Coche3 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *List1 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text5 = nullptr;
    QPlainTextEdit *Text3 = nullptr, *Text4 = nullptr;
    QLabel* etiq[9] = {};

  protected:
    void formLoad() override;
    bool formQueryUnload(int mode) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    bool syncing_ = false;
};

// Places the form on the screen: mode 0 centred, 1 against the left edge,
// 2 against the right edge, each centred vertically; width and height are
// its outer size in twips. Any other mode leaves it where it is.
void placeform(forms::Form& form, int32_t width, int32_t height, int16_t mode);

void installgridwindow();

} // namespace grid
