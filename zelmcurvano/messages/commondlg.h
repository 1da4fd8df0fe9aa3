#pragma once
// The common dialog control Dialogue1 of the about window (window 6) and the
// wrappers through which the program opens its file and font dialogs and sets
// the printer dialog's flags. Results are left in messages::state().dlgresult.
#include "zelmcurvano/messages/state.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

namespace messages {

// The control's properties, as the wrappers and callers set and read them.
class CommonDialog : public QObject {
    Q_OBJECT
  public:
    explicit CommonDialog(QObject* parent = nullptr);
    QString DialogTitle, FileName, Filter, InitDir, DefaultExt, FileTitle;
    int16_t FilterIndex = 0;
    long Flags = 0;
    QString FontName;
    float FontSize = 8;
    bool FontBold = false, FontItalic = false;
    int16_t Min = 0, Max = 0;
    int32_t Color = 0;
    bool CancelError = false;
    // Setting Action shows a dialog: 1 open, 2 save, 3 colour, 4 font.
    // A cancel with CancelError on raises the run time's error 32755.
    void setAction(int16_t action);
};

// The control, loading window 6 hidden when it is not loaded yet.
CommonDialog* dialogue1();
// The registration of window 6, the about window that hosts the control;
// the about window fills it as the library loads, so it is called before
// window 6 is made. Empty until then.
std::function<void()>& aboutwindowHook();

// The printer dialog object's properties that the wrappers touch; `made`
// turns true once the print set-up created the object in this run.
PrinterDialogProps& prndlgprops();

// Only window 6 is served; any other number does nothing (0 from cdlgetflags).
void cdlsetflags(int16_t formno, long flags, const QString& kind);
long cdlgetflags(int16_t formno, long mask, const QString& kind);
void cdlprndefault(int16_t formno, int16_t flag);
void cdlcancelerr(int16_t formno, int16_t flag, const QString& kind);
// Kind 1 open or 2 save; other kinds do nothing. Filter index and flags 0
// keep the dialog's former values. dlgresult 1 and 2 take the path and name.
void cdlfile(int16_t kind, long flags, const QString& title, const QString& filename, const QString& filter,
             int16_t filterindex, const QString& initdir, const QString& defaultext);
// Kind 4 only: the font dialog; dlgresult 5..8 take name, size, bold, italic.
void cdlfont(int16_t kind, const QString& fontname, long flags, int16_t size, int16_t min, int16_t max);
void cdlfilename(const QString& filename);

} // namespace messages
