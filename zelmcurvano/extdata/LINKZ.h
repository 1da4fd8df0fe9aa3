#pragma once
// The spreadsheet link command "proglink": the destination data set, the
// cell items in each application's notation, the cell-by-cell transfer into
// point records and the command's dialogue around them.
#include <QString>
#include <cstdint>
#include <functional>

namespace extdata {

// The item of worksheet row r, column col (2 to 5) for ddeservice: "excel"
// l5c2, "123w" A:b5, "soffice" Sheet.b5 (sheet = linksheet); any other
// service as "excel".
QString cellitem(int16_t row, int col);
// Whether ddeservice is one whose notation is known.
bool knownservice();

// Chooses the destination (code 0) and its dimensions, then sets the first
// cell item; 5062 when the user gave up the destination choice.
int16_t celladdress(int16_t code);
// Reads rows linkfirstrow..linklastrow into point records from `first` on.
void ddeintegrate(int32_t& first);
// Hides and unloads the link window.
void closelinkwin();

void linkdestset();
void linknewset();
void linkcountpts();
void linkdims();
void linkparams();
void linkcurves();

// The command.
void proglink();
void installlink();

// The link window's modal show (Feuille9); the default uses the file
// chooser for the source file and the application's entry for its ending.
std::function<void()>& linkwindowhook();
// The wait before message 531/532 is asked again (10 s); a test hook.
std::function<void()>& savewaithook();

} // namespace extdata
