#pragma once
// The Qt form of window 12: controls placed in twips as designed, mirroring
// webservice::state().w12, and handing every click and edit to the handlers.
#include "forms/form.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace webservice {

class Feuille12 : public forms::Form {
    Q_OBJECT
  public:
    Feuille12();
    void syncfromstate();

    std::array<QLineEdit*, 16> Text1{};
    QLineEdit* Text2 = nullptr;
    QPlainTextEdit* Text3 = nullptr;
    QLabel* Label21 = nullptr;
    std::array<QListWidget*, 6> List{}; // List1..List5
    std::array<QLabel*, 5> steplabel{}; // Label8, Label9, Label11, Label16
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr, *Frame5 = nullptr,
              *Frame6 = nullptr, *Frame7 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr, *Command8 = nullptr,
                *Command9 = nullptr, *command10 = nullptr;
    std::array<QPushButton*, 5> Commandusr{};
    QCheckBox *Check1 = nullptr, *Check2 = nullptr;

  protected:
    void formLoad() override;
    void formPaint() override;
    void formResize() override;
    bool formQueryUnload(int mode) override;
    bool formUnload() override;

  private:
    void fitreadout();
    // Runs a handler, reports an error it does not handle, then mirrors the state.
    void handle(const std::function<void()>& f);
    void settexts();
    bool syncing_ = false;
    bool layoutqueued_ = false;
    // What the controls were last given from the state (shared with it while
    // it is unchanged), so that a sync with nothing new costs nothing: the
    // answer of a request can fill the list and the result box with tens
    // of megabytes.
    struct Applied {
        bool any = false;
        QString text3, label21;
        std::array<QStringList, 6> lists;
        int32_t text2back = 0, label21back = 0;
        std::array<int32_t, 5> stepback{};
    } applied_;
};

} // namespace webservice
