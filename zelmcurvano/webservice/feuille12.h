#pragma once
// The web-service parameters window (window 12): its handlers, written on
// the window's state (webservice::state().w12 and the SOAP routines' view
// state().win) and mirrored by the Qt form.
#include <QString>
#include <cstdint>

namespace webservice {

// --- window services -------------------------------------------------------------
void blink_select(int16_t step); // 0..4 stored, other values ignored
int32_t changecol();             // &HE6E6E6 on an even tick, else &H3475BF
void timertick();                // one tick of the blink timer
void frame3clear();              // empties List1..List5 and the answer box
// Mirrors the state into the Qt window when it is loaded.
void refresh12();

// --- handlers ------------------------------------------------------------------------
void load12();
void check1click();
void check2click();
void command1click(); // "ok"
void command2click(); // "fermer"/"close"
void command3click(); // "existant": an existing data set for the answers
void command4click(); // "mis à jour": merge the edited rows
void command5click(); // "Connect"
void command6click(); // "init"
void command7click(); // "XY": the answers into the data set
void command8click(); // "Fichier soa"
void command9click(); // "nouveau": a new data set
void commandusrclick(int16_t index);
void list1click();
void list2click();
void list3click();
void text1change(int16_t index);
void text2change();

// Loads window 12 without showing it, as the first touch of a control does.
void touch12();
// Registers window 12 (a Qt form mirroring the state).
void installwindow12();

} // namespace webservice
