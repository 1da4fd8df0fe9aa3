#pragma once
// Pictures and device contexts for the main program's drawing: bitmaps and
// memory device contexts named by small integer handles of the library
// (a device context draws on the bitmap selected into it), the picture-open
// dialog and the printer services.
#include "runtime/seams.h"

#include <QImage>
#include <cstdint>

namespace dorvik {

// The bitmap a handle names (null for none), and the handle of the bitmap
// selected into a device context (0 for an unknown context).
QImage* bitmapOfHandle(int32_t handle);
int32_t selectedBitmap(int32_t dc);
// Makes a memory device context with its own 1 x 1 stock bitmap selected.
int32_t makeMemoryDc();
bool isDc(int32_t dc);

// Loads a picture file, bitmap or bmc, as an image; null when it cannot.
QImage loadPicture(const QString& path);

// The printer dialog behind toprinter: what it shows and what it answers.
struct PrintRequest {
    int32_t lang = 70;
    int16_t copies = 1;
    bool landscape = false; // the printer's orientation before the dialog
    QString describe() const { return QStringLiteral("print dialog"); }
};
struct PrintReply {
    bool accepted = false;
    int16_t copies = 1;
    bool landscape = false;
    static PrintReply choose(int16_t copies, bool landscape) { return {true, copies, landscape}; }
    static PrintReply cancel() { return {}; }
};
// The default answerer is the print dialog; tests script it.
rt::Seam<PrintRequest, PrintReply>& printSeam();

} // namespace dorvik
