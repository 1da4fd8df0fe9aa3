#pragma once
// The tools of the main window that act at once instead of storing a
// command word: number-base conversions, the icon test, the file
// association, the colour and font choices and the environment settings.
#include <QString>
#include <cstdint>
#include <functional>

namespace mainwin {

// Runs the tool of a menu item, named by its French control.
void maintool(const QString& frenchcontrol);

// Decimal to another base (in place).
void convfrom10();
// Another base to decimal (in place).
void convto10();
// The four message-box icons, stopping at the first No (closing).
void icontest();
// Registers the ".xy" file type through the companion library (in place).
void association();
// Background colour of the plots, from the colour dialog (closing).
void backgroundcolour();
// Hatch background colour, from the companion library's colour box (closing).
void hatchbackcolour();

} // namespace mainwin
