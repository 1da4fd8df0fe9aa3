#pragma once
// The screen side of the output layer: primitives, properties and the
// tracked pen position, each addressed by target code and instance.
#include "zelmcurvano/output/state.h"

#include <QString>
#include <cstdint>

namespace output {

// --- primitives -------------------------------------------------------------
// Prints spaces then the text; item form 0 ends the line, 1 stays behind the
// text, 2 moves to the next print zone; others: message 1162, nothing printed.
void drz_print(int16_t code, int16_t instance, const QString& text, int16_t itemform, int16_t spaces);
void drz_cls(int16_t code, int16_t instance);
// Step 0: case 0 the value, 1 plus SYH (SYV), 2 plus SXH (SXV), 3 and 4
// message 1162 and the value, others message 1162 and 0. Step 1: current
// plus value. Other steps: 0.
void drz_currentx(int16_t code, int16_t instance, float value, int16_t step, int16_t coordcase);
void drz_currenty(int16_t code, int16_t instance, float value, int16_t step, int16_t coordcase);
// Line with the step pair (0/1, 0/1) and option "", "B" or "BF".
void drz_line(int16_t code, int16_t instance, float x1, float y1, float x2, float y2, int16_t step1,
              int16_t step2, int32_t colour, const QString& option);
void drz_pset(int16_t code, int16_t instance, float x, float y, int16_t, int16_t, int32_t colour);
// Kind 0 full form, 1 relative centre, 2 circle only, 3 relative circle only.
void drz_circle(int16_t code, int16_t instance, float x, float y, float radius, int32_t colour, float start,
                float end, float aspect, int16_t kind);
int32_t drz_point(int16_t code, int16_t instance, float x, float y);
// choice "c1" all four source values, "c2" none, "c3" sy and sh, "c4" sx and sw.
// A file that cannot be read raises error 481 (invalid picture).
void drz_paintpicture(int16_t code, int16_t instance, const QString& path, int16_t x, int16_t y, int16_t w,
                      int16_t h, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t& operation,
                      const QString& choice);
// Screen pixels to the target's scale units: direction 0 x, 1 y.
float drz_pix2scale(int16_t code, int16_t instance, float value, int16_t direction);
float drz_textheight(int16_t code, int16_t instance, const QString& text);
float drz_textwidth(int16_t code, int16_t instance, const QString& text, int16_t overhang);

// --- tracked pen position ---------------------------------------------------
int16_t drz_trackstep(int16_t code, int16_t instance, int16_t axis, float delta, int16_t check);
int16_t drz_trackset(int16_t code, int16_t instance, float x, float y, int16_t which, int16_t check);
float drz_getcurrentx(int16_t code, int16_t instance);
float drz_getcurrenty(int16_t code, int16_t instance);

// --- properties ---------------------------------------------------------------
void drz_fontname(int16_t code, int16_t instance, const QString& name);
void drz_fontbold(int16_t code, int16_t instance, int16_t flag);
void drz_fontitalic(int16_t code, int16_t instance, int16_t flag);
void drz_fontunderline(int16_t code, int16_t instance, int16_t flag);
void drz_fontsize(int16_t code, int16_t instance, float size);
QString drz_getfontname(int16_t code, int16_t instance);
float drz_getfontsize(int16_t code, int16_t instance);
bool drz_getfontbold(int16_t code, int16_t instance);
bool drz_getfontitalic(int16_t code, int16_t instance);
void drz_scalemode(int16_t code, int16_t instance, int16_t mode);
void drz_scaleleft(int16_t code, int16_t instance, float v);
void drz_scaletop(int16_t code, int16_t instance, float v);
void drz_scalewidth(int16_t code, int16_t instance, float v);
void drz_scaleheight(int16_t code, int16_t instance, float v);
int16_t drz_getscalemode(int16_t code, int16_t instance);
float drz_getscaleleft(int16_t code, int16_t instance);
float drz_getscaletop(int16_t code, int16_t instance);
float drz_getscalewidth(int16_t code, int16_t instance);
float drz_getscaleheight(int16_t code, int16_t instance);
// flag 1: user scale (x1, y1)-(x2, y2); any other flag: the default scale.
void drz_scale(int16_t code, int16_t instance, int16_t flag, float x1, float y1, float x2, float y2);
void drz_drawwidth(int16_t code, int16_t instance, int16_t width);
void drz_fillstyle(int16_t code, int16_t instance, int16_t style, int16_t direction);
void drz_fillcolor(int16_t code, int16_t instance, const ColorPair& colours);
ColorPair drz_getfillcolor(int16_t code, int16_t instance);
int16_t drz_getfillstyle(int16_t code, int16_t instance);
void drz_forecolor(int16_t code, int16_t instance, int32_t colour);
int32_t drz_getforecolor(int16_t code, int16_t instance);
void drz_backcolor(int16_t code, int16_t instance, int32_t colour);
void drz_mousepointer(int16_t code, int16_t instance, int16_t pointer);
int16_t drz_getmousepointer(int16_t code, int16_t instance);
// A window's caption and borders (Height - ScaleHeight), 0 for an image;
// unit "p"/"tp" divides by twipsy, "t"/"pt" multiplies, others keep it.
float drz_frameheight(int16_t code, int16_t instance, const QString& unit);
// A window's ScaleHeight or an image control's Height; "t" multiplies by twipsy.
float drz_height(int16_t code, int16_t instance, const QString& unit);

// The element's hooks for the graph surfaces' scale sizes; the drawable
// image element installs them (until then they keep nothing and answer 0).
struct ElementHooks {
    void (*setwidth)(int16_t code, int16_t instance, float v) = nullptr;
    void (*setheight)(int16_t code, int16_t instance, float v) = nullptr;
    float (*width)(int16_t code, int16_t instance) = nullptr;
    float (*height)(int16_t code, int16_t instance) = nullptr;
};
void setelementhooks(const ElementHooks& hooks);

} // namespace output
