#pragma once
// The utility's one window: drive, folder and file lists, the report box
// and the command buttons. A "drive" here is the user's home folder or a
// mounted volume.
#include "dralbo/state.h"

#include <QWidget>

namespace forms {
class DriveList;
class DirList;
class FileList;
} // namespace forms

class QPlainTextEdit;
class QPushButton;

namespace dralbo {

class Form1 : public QWidget {
    Q_OBJECT
  public:
    explicit Form1(QWidget* parent = nullptr);

    // The folder shown and the names the file list holds, in its order.
    Folder folder() const;
    QString folderPath() const { return path_; }
    // Shows a folder in the folder and file lists; false when it cannot be read.
    bool setFolder(const QString& path);
    // Chooses a drive by its root; a drive that cannot be read is refused with a message.
    void chooseDrive(const QString& root);
    void refreshFiles();
    QString report() const;
    QPushButton* button(int n) const; // Command1..Command9

  private:
    void load();
    void run(void (Form1::*command)());
    void convert();
    void data();
    void language();
    void analysecmd();
    void help();
    void summarycmd();
    void renaming();
    void filecmd();
    void showText(QString t); // into Text1

    forms::DriveList* drive1_;
    forms::DirList* dir1_;
    forms::FileList* file1_;
    QPlainTextEdit* text1_;
    QPushButton* commands_[10] = {};
    QString path_;
};

} // namespace dralbo
