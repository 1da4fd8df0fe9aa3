#pragma once
// Small services that modules and main-window tools share: the measure of
// the screen, the end of a picture module, the wait window, the weight lookup of a curve point, the
// blank marker record, the plot options window, the picture extension, and
// the logarithm-ratio, filter-mode and bmp/bmc conversion commands.
#include <QString>
#include <cstdint>

class QPushButton;

namespace services {

// The OK button of the default graph window (0 when the window is not
// loaded), put back as the window's load made it: caption "ok", enabled
// and visible. The text reports of listings and deletions hide it for their
// own pages and leave it so; a command whose graph pages wait on it calls
// this first.
QPushButton* graphokbutton();

// Measures the screen: twips per pixel and its size in pixels.
void screenres();
// imgext: ".bmc" when the setting is empty, else "." + the setting.
void setimgext();
// Ends a module that drew with the picture element.
void finimg();
// The animated wait window with a catalogue message; waitshown records
// that it is open until waithide closes it.
void waitbox(int16_t& msgno);
void waithide();
// Makes the window of a companion-library handle show through wherever it
// is painted in colour (0xBBGGRR): the window keeps the mask of its other
// pixels. alpha is not used, as with the colour key alone.
void layeredwin(int32_t& hwnd, int16_t& alpha, int32_t& colour);
// The weight of a curve's point whose abscissa equals x exactly, from the
// weight companion (file 7); 0 and record 0 when the point has none. The
// scan resumes where the last call for the same curve stopped (mode 1 or
// another curve starts at the curve's first record).
float f7rowcol(int16_t mode, int16_t curve, float x, int32_t& recno, int32_t& firstcall);
struct MarkRec {
    int32_t number = 0;
    QString code = QStringLiteral("***");
    int16_t number2 = 0;
    QString letter = QStringLiteral("*");
};
void noop();
// Mode 1 modal, other modes modeless.
void showoptions(int16_t& mode);
// The logarithm-scale ratio command: 1..5 gives 1000, 500, 250, 100, 50.
void logratio();
// The combined-filter mode command: union or intersection.
void filtermode();
// Conversions of a chosen picture between bmp and bmc.
void bmp2bmc();
void bmc2bmp();

} // namespace services
