#pragma once
// The drive, folder and file lists that follow each other in the program's
// pickers. A "drive" is the user's home folder or the root of a mounted
// volume. The folder list shows ".." (unless at a root) and the sub-folders
// of its folder; the file list shows the files of its folder that match its
// pattern ("*.xls" or several patterns separated by ";").
#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

namespace forms {

class DriveList : public QComboBox {
    Q_OBJECT
  public:
    explicit DriveList(QWidget* parent = nullptr);
    // The home folder, then each mounted volume's root once.
    static QStringList drives();
    QString drive() const { return currentText(); }
    // The entry whose root holds path (the longest such root); -1 for none.
    int indexFor(const QString& path) const;

  signals:
    // The user chose another drive.
    void driveChanged(const QString& root);
};

class DirList : public QListWidget {
    Q_OBJECT
  public:
    explicit DirList(QWidget* parent = nullptr);
    QString path() const { return path_; }
    // Shows a folder; false (and nothing changed) when it cannot be read.
    bool setPath(const QString& path);
    void refresh();

  signals:
    // The folder shown changed (a double click or setPath).
    void pathChanged(const QString& path);

  private:
    QString path_;
};

class FileList : public QListWidget {
    Q_OBJECT
  public:
    explicit FileList(QWidget* parent = nullptr);
    QString path() const { return path_; }
    void setPath(const QString& path);
    QString pattern() const { return pattern_; }
    void setPattern(const QString& pattern);
    // Reads the folder again.
    void refresh();
    QStringList names() const;
    // The selected file's name, empty when none is selected.
    QString selected() const;

  private:
    QString path_;
    QString pattern_ = QStringLiteral("*");
};

} // namespace forms
