#pragma once
// One small wrapper per operation on the run time's printer, clipboard,
// screen and application objects. Where an argument has a closed set of
// legal values, anything outside it becomes a fixed default, so a bad value
// never reaches the printer.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace output {

QString clipgettext(); // "" when the clipboard holds no text
void clipsettext(const QString& text);
// The lines joined by CR LF as the clipboard's text, the first `skip`
// characters of the first line left out; the text is only made when it is
// asked for, so a long one is not held twice meanwhile.
void clipsetlines(const QStringList& lines, qsizetype skip = 0);

void prnfontname(const QString& name);
void prnfontsize(float size);
void prnfontbold(int16_t flag);
void prnfontital(int16_t flag);
// Prints col spaces, then the text; form 0 ends the line, 1 stays behind the
// text, 2 moves to the next print zone; any other form prints nothing.
void prnprint(const QString& text, int16_t form, int16_t col);
void prnnewpage();
void prnenddoc();

// The printer's job properties as last set (the printer keeps what it can).
struct PrinterProps {
    bool trackdefault = true;
    int16_t quality = -3;    // 1..999 dpi, or -1 draft .. -4 high
    int16_t paperbin = 7;    // 1..14, 7 automatic
    int16_t orientation = 1; // 1 portrait, 2 landscape
    int16_t papersize = 9;   // 9 A4
};
const PrinterProps& printerprops();

void prntrackdef(int16_t flag);
void prnquality(int16_t q);      // 1..999 or -1..-4, else -3
void prnpaperbin(int16_t bin);   // 1..14, else 7
void prnorient(int16_t o);       // 1 or 2, else 2
void prnpapersize(int16_t size); // unchecked
QString prnport();               // "FILE:" for a printer that writes a file; "" on a failure
QString prndevice();

// The mouse pointer of the whole program (the run time's pointer numbers).
void scrpointer(int16_t p);
int16_t currentpointer();
// The program's title as the task list shows it; no window's title carries it.
void apptitle(const QString& title);
QString apptitle();

} // namespace output
