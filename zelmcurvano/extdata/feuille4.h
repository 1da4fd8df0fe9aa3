#pragma once
#include <functional>
// The database browser window (window 4): its handlers, written on the
// window's state (extdata::state().f4) so the import command can switch its
// buttons too, and the question surface every step of the import asks on.
// Targets: 41 the question area (Image1), 42 the count area (Image2), 43 the
// field area (Image3). The answer box Texte1 holds access().browsertext.
#include <QString>
#include <cstdint>

namespace extdata {

// --- question surface ------------------------------------------------------------
// One line on a target (drz_print, the line ended), and a cleared target.
void f4print(const QString& line, int16_t target = 41);
// A text to print on a picture, broken at blanks where a line is wider than it.
QStringList fitwidth(int16_t target, const QString& text);
void f4clear(int16_t target = 41);
// The answer box's text.
void f4settext(const QString& text);
// Shows the browser modally (hiding it first when it is visible) and returns
// once a handler hides it. wait 1 is the browsing show of the import.
void f4show(int16_t wait = 0);
// One question: sets defanswer (kept as it was when null), masks the answer
// box while it is asked when masked, shows the window and gives what the
// handler that ended the show left: the typed text (defanswer for an empty
// box), "annul" for cancel. After the close button or the stop switch the
// answer is empty and core::isswitch(2) is true: test it first.
QString f4ask(const QString& defanswer = QString(), bool masked = false);
// Hides the window (a step that ends a show).
void f4hide();
// Unloads window 4 (abandoning the import).
void f4unload();

// --- public procedures of the window ----------------------------------------------
void dataaccess();                // prepares the data control for an import
void k1enable(int16_t flag);      // cleprim
void compatcritere(bool flag);    // critère and cleprim
void datactlsetup();              // Adodc1 visible, enabled, placed; cleprim enabled
void datactllayout();             // Adodc1 at 30, 3920, 3975, 735 twips, empty caption
void datactlenable(int16_t flag); // Adodc1
// Record-number bookkeeping before a move (ADO reason) and the display after.
void adodc_validate(int16_t reason, int16_t unused = 0);
// What `count` adodc_validate calls of that reason in a row leave.
void adodc_validaterun(int16_t reason, int32_t count);
void adodc_reposition();
// While one is alive, the record moves keep what they would show and show
// the last of it once, when the last hold ends: a bulk read moves through
// every record with nothing painted or read in between. release() ends it
// early (before a message box, which lets the window paint).
class DisplayHold {
  public:
    DisplayHold();
    ~DisplayHold();
    DisplayHold(const DisplayHold&) = delete;
    DisplayHold& operator=(const DisplayHold&) = delete;
    void release();

  private:
    bool released_ = false;
};
// The browser's lock: précédent, suivant, sélectionner, finselect and
// classement disabled, compatcritere and k1enable off. The field selection
// calls it itself, through no routine of the access layer.
void lockbrowser();

// --- handlers ------------------------------------------------------------------------------
void load4();
void commande1click(); // ok
void commande2click(); // annuler
void commande3click(); // fermer: abandons the import
void precedentclick();
void suivantclick();
void cleprimclick();
void classementclick(); // the sort dialogue
void selectionnerclick();
void critereclick();
void finselectclick();
// QueryUnload with the event's unload mode.
void queryunload4(int mode);

// The field selection of the current field (the click on sélectionner).
void fieldselect();
// The criteria dialogue on the current field (the click on critère).
void browsercrit();

// Mirrors the state into the Qt window when it is loaded, through the
// hook the window puts there as it is installed.
std::function<void()>& mirror4hook();
void refresh4();

} // namespace extdata
