#pragma once
// The link client: starts the program's conversation instance, keeps the
// link's names, opens the conversation and carries request transactions,
// putting each reply into the link window's text box (state().linktext).
// When no application answers it leads the user through starting one.
#include <QString>
#include <cstdint>
#include <functional>

namespace extdata {

constexpr int16_t linkformcode = 91; // the link window's text box
// The run time's error when the application refuses the link's first cell.
constexpr int errDdeRefused = 285;

// Result codes of dderequest.
constexpr int16_t reqfailed = 0;
constexpr int16_t reqdata = 1;
constexpr int16_t reqretry = 5390;

// Entry points of the link command; each acts only for target 91.
void setlinkitem(int16_t target, const QString& item);
// Requests the item (ddeitemrequest): true when data came back; the text box
// keeps its previous text otherwise.
bool requestlinkitem(int16_t target, const QString& item);
// Whether the last request failed because the application refused the item
// (an answer came), not because none came in time.
bool lastrequestrefused();
// Opens the link (ddelinkmode 1): repeats while a step asks for a retry;
// raises errDdeRefused when the application refuses the first cell; another
// failure shows message 1449, counts the command and sets the abort switch.
void openlink(int16_t target, int16_t mode);
// The text box's own link mode (ddelinkactive): always 0 here.
int16_t getlinkmode(int16_t target);

void ddesetitem(const QString& item);
void ddesettopic(const QString& application, const QString& topic);
// Starts a new instance (ddestart): 1 and the service kept, else 0.
int16_t ddesetservice(const QString& service);
// Ends the former instance and its conversation, then starts a new one.
bool ddeinit();
int16_t ddereqitem(const QString& item);
int16_t dderequest(int16_t mode);
// Drops the conversation and the instance (end of the program's link use).
void ddeclose();

// The choice of the application's executable in the link window ("appp").
struct AppChoice {
    bool abandoned = false; // closed with the abort switch set
    QString folder;
    QString file; // empty when no file was picked
};
// Shows the link window for the executable's folder; tests replace it.
std::function<AppChoice()>& appchoicehook();
// The program to start: the chosen file when it is an executable file, else
// the service word in the chosen folder.
QString executablefor(const AppChoice& c, const QString& service);

} // namespace extdata
