#pragma once
// The utility's waits for a person (message box, input box, file dialog),
// all through the run time's seams, and a few helpers shared by its commands.
#include "dralbo/state.h"

#include <QString>
#include <cstdint>

namespace dralbo {

enum BoxIcon : int16_t { iconNone = 0, iconError = 16, iconQuestion = 32, iconWarning = 48, iconInfo = 64 };
enum BoxButtons : int16_t { buttonsOK = 0, buttonsYesNo = 4 };

// Shows a message box titled title; returns the button pressed (rt::Button).
int16_t msgbox(const QString& text, int16_t buttons, int16_t icon, const QString& title);
// Shows an input box; the cancel button and the close box give the empty text.
QString inputbox(const QString& prompt, const QString& title, const QString& defaultText);
// Shows the open-file dialog (no filter, title or start folder); empty when given up.
QString opendialog();

// The French or the English text, by convlang.
QString bi(const QString& fr, const QString& en);

// Thrown by endutility(); the window's command handler catches it and closes.
struct QuitUtility {};
// A No to an error question: the utility ends at once.
[[noreturn]] void endutility();

// The folder path and a listed name joined by one "/" (none added when the
// path already ends with one).
QString fullname(const QString& folder, const QString& name);
// Whether the name ends in 2, 3, 4 or 5 (the main program's companion files).
bool companionname(const QString& name);

// The error question of the commands: "erreur : ... ; voulez-vous poursuivre ?".
// Yes closes all files and returns; No ends the utility.
void errorquestion(const QString& description, int stage, const QString& file);

} // namespace dralbo
