#pragma once
// The printer side of the output layer: one output mode (prnoutmode) sends
// every call to the printer (1, 3), to the preview picture (2) or nowhere.
// Where no printer is installed the printer is a PDF file.
#include "draw/graphics.h"
#include "zelmcurvano/output/polygons.h"
#include "zelmcurvano/output/state.h"

#include <QString>
#include <cstdint>

class QPrinter;

namespace output {

// The printer's drawing semantics (the document starts at the first call).
draw::Graphics* printergraphics();
QPrinter* currentprinter();
// Where the printer writes when it is a PDF file; tests choose the file.
void setprinterfile(const QString& path);
QString printerfile();
// Ends the print document; the next call starts a new one.
void prz_enddoc();

// --- mode operations ----------------------------------------------------------
int16_t calcoutmode(bool inhibit);
bool prz_inhibit(bool flag);
void chkprnscale();
void selprinter(const QString& devicename);
void prz_colormode(int16_t mode);
void prz_autoredraw(bool flag);
void prz_refresh();
bool prz_omitted(float value);
void prz_setpen(int16_t kind, int32_t a, int32_t b, int16_t flag);
void prz_setbrush(int16_t kind, int32_t a, int32_t b, int16_t flag);

// --- setters (by prnoutmode) ----------------------------------------------------
void prz_forecolor(int32_t colour);
void prz_backcolor(int32_t colour);
void prz_drawwidth(int16_t width);
void prz_drawstyle(int16_t style);
void prz_fillcolor(const ColorPair& colours);
// flag 0: control numbering; non-zero: a brush code, translated first.
void prz_fillstyle(int16_t style, int16_t flag);
void prz_fontname(const QString& name);
void prz_fontsize(float size);
// The printer font's size, 0 with no printer.
float prz_getfontsize();
void prz_fontbold(int16_t flag);
void prz_fontitalic(int16_t flag);
void prz_fontunderline(int16_t flag);
// formflag non-zero sets the preview window's scale whatever the mode.
void prz_scaleheight(int16_t formflag, float v);
void prz_scalewidth(int16_t formflag, float v);
// The printer side in the graph's screen units (gscrw x gscrh), the page
// of a preview with room for its date stamp below them.
void prz_pagescale();
void prz_scaletop(int16_t formflag, float v);
void prz_scaleleft(int16_t formflag, float v);
void prz_scalemode(int16_t formflag, int16_t mode);
// Step 0: case 0 the value, 1 and 2 message 1162 and the value, 3 plus the
// printed Y-label shift, 4 plus the X-label shift, others 1162 and 0.
// Step 1: the device's position plus the value. Other steps: 0.
// The graduation tuning shift of an axis (1 screen y, 2 screen x, 3 printer
// y, 4 printer x) in one direction, which the coordinate cases of the
// current-position setters add.
float tuneshift(int16_t axis, bool horizontal);
void prz_currentx(float value, int16_t step, int16_t coordcase);
void prz_currenty(float value, int16_t step, int16_t coordcase);

// --- getters (by the mode given) -------------------------------------------------
float prz_getcurrentx(int16_t mode);
float prz_getcurrenty(int16_t mode);
float prz_getscaleheight(int16_t mode);
float prz_getscalewidth(int16_t mode);
float prz_getscaletop(int16_t mode);
float prz_getscaleleft(int16_t mode);
int16_t prz_getscalemode(int16_t mode);
float prz_getfontsize(int16_t mode);
QString prz_getfontname(int16_t mode);
// The device's width in twips.
float prz_getwidth(int16_t mode);
// There are no device contexts here: 1 when the mode names a device to read
// (the printer, or the preview picture in 2 and 3), else 0.
int32_t prz_gethdc(int16_t mode);
// The device that handle stands for, without the no-output notice.
draw::Graphics* prz_dc(int16_t mode);

// --- drawing (by prnoutmode) -------------------------------------------------------
// Step pairs (0,0), (1,0) first point relative to the position, (0,1) second
// relative to the first, (1,1) both. Colour -1 takes the fore colour and is
// handed back.
void prz_line(float x1, float y1, float x2, float y2, int16_t step1, int16_t step2, int32_t& colour,
              const QString& option, const QString& tag);
void prz_pset(float x, float y, int32_t colour);
void prz_circle(float x, float y, float radius, int32_t colour, float start, float end, float aspect,
                int16_t kind);
// Item form 0 ends the line, 1 stays behind the text; others print nothing.
void prz_print(const QString& text, int16_t itemform);
void prz_paintpicture(const QString& file, int16_t x1, int16_t y1, int16_t width1, int16_t height1,
                      int32_t x2, int32_t y2, int32_t width2, int32_t height2, int32_t opcode,
                      const QString& tag);
// The printer-side surface polygons that the curve rendering fills.
output::PolyPoints& prnpolypts();
// Fills the graph's surface polygons on the device of the mode.
void prz_polygon(int16_t graph, int16_t mode);
// The font size (from the device's own, down to 2) at which the text fits
// the width that x1 and x2 leave on the screen, scaled to the device. The
// device's font is left at the size answered.
int16_t prz_textwidth(int16_t mode, float x1, float x2, const QString& text);

} // namespace output
