#pragma once
// How the table programs talk to the user: the platform's message box, input
// box and file dialog, all through the run-time seams, in French only.
#include "runtime/seams.h"

#include <QString>

namespace tablegen {

// Buttons and icons as the platform's message box numbers them.
enum BoxButtons { boxOK = 0, boxOKCancel = 1, boxYesNoCancel = 3, boxYesNo = 4 };
enum BoxIcon { iconCritical = 16, iconQuestion = 32, iconExclamation = 48, iconInformation = 64 };

// Shows a message box and returns the button pressed (rt::btnOK, btnYes, ...).
// The request carries the numeric style: style[0] the button set, style[1]
// the icon, style[2] 256 when the second button is the default.
int msgBox(const QString& text, BoxButtons buttons, BoxIcon icon, const QString& title,
           bool secondDefault = false);
// Input box: the typed text, empty when cancelled or closed.
QString inputBox(const QString& prompt, const QString& title, const QString& defaultText);
// The file dialog with the table programs' filter; the chosen full path, or
// empty when cancelled.
QString fileDialog(rt::FileRequest::Kind kind, int filterIndex);
extern const QString tableFilter;

// A typed number: blanks around it ignored, a comma or a point as decimal
// separator. False when the text is no number (an empty text is none).
bool typedNumber(const QString& text, double& value);

// The statistics data folder (the old "c:\varneth"), without a final slash,
// and a path in it.
QString tableFolder();
QString tablePath(const QString& name);
// Makes the statistics data folder, private to the user, when it is missing.
// False, after telling the user, when it cannot be made.
bool ensureTableFolder();

// The common wording of a failed table write, from the run-time error.
QString writeFailureText(int errNumber, const QString& path);

// Asks degrees of freedom with an input box until a number from 1 to max is
// typed; its whole part goes to out. An empty answer asks whether to type
// again; false when the user declines.
bool askDegrees(const QString& prompt, const QString& title, const QString& defaultText, int max, int& out);
// The viewers' file choice, repeated until the user picks an existing,
// non-empty file, which is then open as #1 with the record length; false when
// the user gives up. The chosen file is never created nor deleted.
bool chooseTableFile(int reclen, QString& path);

} // namespace tablegen
