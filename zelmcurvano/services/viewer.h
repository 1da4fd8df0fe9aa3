#pragma once
// The viewer window Feuille5 (window 5): a text box, a picture and three
// buttons. It shows the print preview of a graph (modid "apersu"), the
// listing of the fractal image database ("dbmdl") with the choice of a line,
// and the results of a deseasonalisation ("statistic3"), printable as pages.
#include "forms/form.h"

class QPlainTextEdit;
class QPushButton;

namespace services {

class ViewerWindow : public forms::Form {
    Q_OBJECT
  public:
    ViewerWindow();
    QPlainTextEdit* Texte1;
    forms::PictureBox* Image1;
    QPushButton *Commande3, *commande1, *commande2;
    int resizes = 0; // Resize events since the window was made

    void closeclick();
    void printclick();
    void selectclick();

  protected:
    void formLoad() override;
    bool formQueryUnload(int mode) override;
    void formResize() override;
};

// The window's initialisation: caption and button texts by language and modid.
void initf5(ViewerWindow& w);
// Makes the registry's window 5 a viewer window (run once at start-up).
void registerViewer();

} // namespace services
