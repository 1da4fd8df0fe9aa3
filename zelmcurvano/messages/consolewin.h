#pragma once
// The console window Feuille3 (window 3): the pending text in a rich-text
// transcript, a one-line answer box and the buttons ok, cancel, close, print
// and end. It is the real answerer of the console seam.
#include "forms/form.h"
#include "runtime/seams.h"
#include "zelmcurvano/messages/layout.h"

#include <QPointer>
#include <QString>
#include <QWindow>
#include <initializer_list>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

namespace messages {

class ConsoleWindow : public forms::Form {
    Q_OBJECT
  public:
    ConsoleWindow();
    QPushButton *Commande1, *Commande2, *Commande3, *Commande4, *Commande5, *Commande6;
    QLineEdit* Texte2;
    QLineEdit* Text1m;
    QPlainTextEdit* Text1p;
    QTextEdit* RichText1p;
    forms::PictureBox* Image1;
    QCheckBox* Check1;
    // How the last showing ended; empty when closed by the window box.
    std::optional<rt::ConsoleReply> outcome;
    // The showing ended for the right click on OK: its action runs, then the
    // question is shown again.
    bool rightclicked = false;

  protected:
    void formLoad() override;
    bool formQueryUnload(int mode) override;
    void formResize() override;
    void formPaint() override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWindow> watchedhandle;
    void okclick();
    void closeclick();
    void stopclick();
};

// What the console's OK and stop commands leave for the end of a graph and
// the graduation warnings: OK silences the warnings after the continuation
// question (goonanswer 1); stop lets them speak again and cancels a pending
// redraw and further copies.
void consoleok();
void consolestop();

// The key of a console control by its name in lower case, and its number.
QString f3ctlkey(const QString& lowername);
int16_t f3ctlkeynum(const QString& key);
// Builds f3ctlidx for the window: every control marked, row 2 by key.
void f3ctltable(forms::Form& w);

// The console's load-time layout: scales like the engine's mode 0, then fits
// the window tightly around the marked controls.
void layoutconsole(LayoutWindow& w);
// Gives controls that the load left out of its layout, hidden, the scale
// of the others: shown later at their design geometry they would lie apart
// from the rest on any screen but one of 1024 x 768.
void scaleshown(ConsoleWindow& w, std::initializer_list<QWidget*> controls);

// Fills the transcript: a hint framed by the characters 179, 180, colour,
// 180 is shown without its marks and coloured; another text as it is.
void rt_settext(QTextEdit* transcript, const QString& text);

// The new outer height that keeps the answer box inside the window, or the
// height unchanged when it already fits.
float fitheight(float answerbottom, float frameheight, float innerheight, float outerheight);
// Heightens the console so that its answer box stays visible.
void fitf3();

// The console window, loaded.
ConsoleWindow* consolewindow();
void redimf3(ConsoleWindow& w);
void savelayout3(ConsoleWindow& w);
void topwidth3(ConsoleWindow& w);
void altvisible(ConsoleWindow& w, int16_t show, int16_t alone);

// Registers the window as window 3, puts it behind the console seam and
// gives the dialogue its window hooks.
void installconsolewindow();
// The seam's answerer: shows the question modally and reports how it ended.
rt::ConsoleReply consoleturn(const rt::ConsoleRequest& req);

} // namespace messages
