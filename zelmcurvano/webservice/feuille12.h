#pragma once
// The web-service parameters window (window 12): its handlers, written on
// the window's state (webservice::state().w12) so the SOAP steps can fill
// it too, and the hooks through which it runs those steps.
#include <QString>
#include <cstdint>
#include <functional>

namespace webservice {

// The SOAP steps the window's buttons start (WSDL walk, parameters, the
// request); the SOAP layer installs them. An empty hook does nothing.
struct StepHooks {
    std::function<void()> newwsdlreader;
    // Loads wsdlurl into the reader: true on success, else the error's
    // description and number.
    std::function<bool(QString& description, int32_t& number)> loadwsdl;
    std::function<void()> loadonserver, listservices, listports, listoperations, soapsteps, soapreplay;
    std::function<void(int16_t mode)> pickservice, pickport, pickoperation;
    std::function<void()> paramentry, resulttag, paramassign, soaprawcall, stepsready;
};
StepHooks& stephooks();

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
