#pragma once
// The utility's one window: drive, folder and file lists, the report box
// and the command buttons. A "drive" here is the user's home folder or a
// mounted volume.
#include "dralbo/state.h"

#include <QWidget>

class QComboBox;
class QListWidget;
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
    void fillDirs();
    void showText(QString t); // into Text1

    QComboBox* drive1_;
    QListWidget* dir1_;
    QListWidget* file1_;
    QPlainTextEdit* text1_;
    QPushButton* commands_[10] = {};
    QString path_;
};

} // namespace dralbo
