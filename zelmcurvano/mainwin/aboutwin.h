#pragma once
// The about window Feuille6 (window 6): a yellow picture with the program
// icon and the about text, an OK button, and the common dialog control
// Dialogue1 that the dialog wrappers reach (loading the window hidden).
#include "forms/form.h"

class QLabel;
class QPushButton;

namespace mainwin {

class AboutWindow : public forms::Form {
    Q_OBJECT
  public:
    AboutWindow();
    QPushButton* Commande1;
    forms::PictureBox* Image1;
    QLabel* dessin1;
    int16_t f6init() const { return static_cast<int16_t>(property("f6init").toInt()); }
    int16_t f6loaded() const { return static_cast<int16_t>(property("f6loaded").toInt()); }

    void drawctl6();
    // Prints the centred text: n empty lines, then the rows with the widths s1, s2.
    void printonf6(float s1, float s2, int16_t n);
    // One redraw pass after a resize; only while modid is "àpropos".
    void mig_frm_resize();
    // The first-display text, indented.
    void printonf6_();
    void initf6();
    // Design geometry captured at the first pass (twips).
    std::array<int, 12> aboutgeom{};

  protected:
    void formLoad() override;
    bool formQueryUnload(int mode) override;
    void formResize() override;

  private:
    bool inredraw_ = false;
};

// Registers the window's factory (once); the dialog wrappers and showabout call it.
void registeraboutwindow();
// The command "àpropos": loads window 6 and shows it modally.
void showabout();

} // namespace mainwin
