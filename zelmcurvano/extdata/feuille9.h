#pragma once
// The link window (window 9): the application list, the drive, folder and
// file lists, the file-dialog check box, the status box and the two buttons.
// It only records the choice in the link state; the link command reads it
// once the window is hidden.
#include "forms/form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace forms {
class DriveList;
class DirList;
class FileList;
} // namespace forms

namespace extdata {

class Feuille9 : public forms::Form {
    Q_OBJECT
  public:
    Feuille9();

    QCheckBox* check1 = nullptr;
    QPlainTextEdit* Texte3 = nullptr;
    QLineEdit* Texte2 = nullptr;
    QLineEdit* Texte1 = nullptr;
    QComboBox* ListeModifiable1 = nullptr;
    forms::FileList* Fichier1 = nullptr;
    forms::DriveList* Lecteur1 = nullptr;
    forms::DirList* Repertoire1 = nullptr;
    QPushButton* Commande2 = nullptr;
    QPushButton* Commande1 = nullptr;
    QLabel* Etiquette1 = nullptr;

    // "o" once fillf9 has filled the application list.
    QString listsfilled;

    void fillf9();
    void refreshfiles();
    // Moves the lists to `path`, the file picked in the file dialog.
    void refreshosctl(const QString& path);
    // Selects the application whose pattern covers the ending of `path`.
    void refreshapp(const QString& path);
    // Puts the command's starting positions and status into the controls.
    void syncfromstate();

  protected:
    void formLoad() override;
    bool formQueryUnload(int mode) override;

  private:
    void appclick();
    void check1click();
    void okclick();
    void closeclick();
    bool syncing_ = false;
};

// Shows the link window modally for linkfolderkind ("data" or "appp").
void showlinkwindow();
// Clears the file-dialog check box, the three lists enabled again; the box
// is shown (as the build offers it) or hidden.
void clearfilecheck(bool shown);
void installwindow9();

} // namespace extdata
