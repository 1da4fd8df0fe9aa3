#pragma once
// The one window of each table program (Feuille1 of quentab, pelvorn and
// marbet): a picture, a status text box and three buttons, and the Shell
// over it that loads and unloads it as the command loops ask.
#include "tablegen/shell.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPlainTextEdit;

namespace tablegen {

class TableWindow : public QDialog {
    Q_OBJECT
  public:
    // Dialog results: 0 the close box, then the three buttons.
    enum Result { ClosedBox = 0, CreatePressed = 1, ConsultPressed = 2, QuitPressed = 3 };
    explicit TableWindow(const WindowLook& look, QWidget* parent = nullptr);
    QPlainTextEdit* statusBox() const { return text_; }
    QLabel* picture() const { return image_; }

  private:
    QLabel* image_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
};

class QtShell : public Shell {
  public:
    explicit QtShell(WindowLook look);
    ~QtShell() override;
    void setStatus(const QString& text) override;
    QString status() const override;
    void unload() override;
    void showModeless() override;
    void hide() override;
    bool isVisible() const override;
    Choice showModal() override;
    void setBusy(bool busy) override;
    TableWindow* window() const { return win_.get(); } // null while unloaded

  private:
    TableWindow& load();
    WindowLook look_;
    std::unique_ptr<TableWindow> win_;
    bool busy_ = false;
};

} // namespace tablegen
