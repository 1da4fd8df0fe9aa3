#pragma once
// What the spreadsheet link knows of the applications it talks to, and the
// small routines the link command and its window share: the application
// table, file patterns and filters, the window's recorded choice, its status
// line and the questions on the linked area.
#include <QString>
#include <cstdint>

namespace extdata {

// The system variant this program is built as (the delivered list).
inline const QString sysvariant = QStringLiteral("win32");

// Fills linkapplist (positions 0 to 10).
void linkapps();
// Sets the window-title and service words for a known label and returns 1;
// any other label leaves them and returns 1 only when both hold text.
int16_t appwords(const QString& label, QString& title, QString& service);
// The default sheet name for ddeservice ("undef" for an unknown service).
QString defaultsheet();
// 1: file-list pattern for linkappname; 2: dialog filter and entry; 3: "*.exe"
// pattern; 4: the executables filter. Other modes do nothing.
void linkfilechoice(int16_t mode);
// Records the window's choice for kind "data" (the source file) or "appp".
void linksavechoice(const QString& kind);
// The window's status box and label.
void linkstatus(int32_t colour, int16_t msgno, const QString& label, int16_t underline);
// Asks the sheet (soffice, 123w) and the linked rows; an abandon sets the
// abort switch.
void linkarea();

} // namespace extdata
