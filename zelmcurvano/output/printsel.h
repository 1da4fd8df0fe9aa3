#pragma once
// Printer selection and set-up for each activity that prints (told apart by
// modid), the colour-printer question of a graph's print job, the printer's
// capability checks and the date stamp printed on a graph.
#include "runtime/seams.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace output {

// Print dialog flags of the old common dialogs.
constexpr int32_t pdNoSelection = 4, pdNoPageNums = 8, pdPrintToFile = 32, pdReturnDc = 256,
                  pdHidePrintToFile = 1048576;

// The printer dialog: what it is shown with and what the user chose.
struct PrinterDialogRequest {
    QString devicename; // the current printer
    int32_t flags = 0;
    int16_t orientation = 2;   // preset: 1 portrait, 2 landscape
    bool commondialog = false; // the plainer print dialog of the common dialog control
    int16_t minpage = 0, maxpage = 0, frompage = 0, topage = 0;
    QString describe() const { return QStringLiteral("print dialog: ") + devicename; }
};
struct PrinterDialogReply {
    bool cancelled = false;
    QString printer; // the chosen printer's name ("" keeps the current one)
    int16_t copies = 1;
    int16_t colormode = 2; // 1 monochrome, 2 colour
    int16_t orientation = 1;
    int16_t paperbin = 7, quality = -3;
    int32_t flags = 0; // with pdPrintToFile when the user asked for a file
    int16_t frompage = 1, topage = 1;
    QString file; // the output file the dialog itself named, if any
    static PrinterDialogReply choose(int16_t copies = 1, int16_t orientation = 1, bool tofile = false) {
        PrinterDialogReply r;
        r.copies = copies;
        r.orientation = orientation;
        r.flags = tofile ? pdPrintToFile : 0;
        return r;
    }
    static PrinterDialogReply cancel() {
        PrinterDialogReply r;
        r.cancelled = true;
        return r;
    }
};
// The real answerer is Qt's print dialog; tests script it.
rt::Seam<PrinterDialogRequest, PrinterDialogReply>& printerDialogSeam();
// The real print dialog on the current printer, shown modally with the
// request's orientation, page range and options.
PrinterDialogReply showprintwindow(const PrinterDialogRequest& rq);
// The last answer of the dialog (prndlgobj).
const PrinterDialogReply& prndlgobj();

// Whether any printer is installed (else printing goes to a PDF file).
bool printerinstalled();

void printask();
void prnsetup();
void prnsetupcdl();
// 0 no file wanted, 1 the document goes to the chosen file, 10000 print
// directly instead, -1 the file dialog was cancelled.
int16_t prntofile();
void orientask();
void orienttest(int16_t code);
void prncaps();
void prnow(int16_t position, bool flag);
// The stamp printed by prnow for a moment.
QString prnowtext(const QDateTime& when);

// What prncaps asks of the printer (tests replace it): polygon support,
// and the raster capability bits RC_STRETCHBLT (2048) and RC_BITMAP64 (8).
struct PrinterAbilities {
    int polygonalcaps = 1;
    int rastercaps = 2048 | 8 | 1;
};
PrinterAbilities& printerabilities();

} // namespace output
