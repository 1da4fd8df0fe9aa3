#pragma once
// Drawing targets: the one place where target codes are read. A code and an
// instance name a window, one of its pictures, a graph surface, the preview
// or the printer; selecting it binds the current objects, and graphicsFor
// gives the drawing semantics of what the code names.
#include "draw/graphics.h"

#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>

namespace forms {
class Form;
class PictureBox;
} // namespace forms

namespace output {

// The target codes that name one object. Windows 1 to 10 are reached by their
// own number, windows 11 to 13 as 110, 120 and 130, and picture k of window N
// as N times ten plus k.
constexpr int16_t tgt_graphform = 1;  // the default instance of the graph window
constexpr int16_t tgt_listing = 11;   // its picture Image1, the listing surface
constexpr int16_t tgt_graphwin = 19;  // graph window instance n
constexpr int16_t tgt_graphpic = 191; // the drawing surface of graph window instance n
constexpr int16_t tgt_printer = 999;
constexpr int16_t tgt_prevpic = 1000; // the preview picture in printer output mode 2

// What the drawing layer asks of the window registry and the console above
// it. Unlike the provider, these are always the registry's own: it fills
// them when the program's library is loaded, so every road, tests included,
// finds them; each is empty (nothing made, nothing counted) until then.
struct WindowHooks {
    std::function<forms::Form*(int16_t number)> defaultWindow; // messages::defaultWindow
    std::function<forms::Form*(int16_t instance)> graphWindow; // messages::graphWindow
    std::function<void(int16_t formno)> addsetslot;            // messages::addsetslot
    std::function<QString()> answer;                           // the console's last reply
};
WindowHooks& windowhooks();

// Where the windows come from: window n (1..13) and graph window instance g
// (window 0 here), and picture k of a window. The window registry installs
// the real ones; tests install their own. A null answer fails the binding.
struct WindowProvider {
    std::function<forms::Form*(int16_t window, int16_t instance)> form;
    std::function<forms::PictureBox*(int16_t window, int16_t picture, int16_t instance)> picture;
};
// Installs a provider and returns the one it replaces.
WindowProvider setWindowProvider(WindowProvider p);

// The preview window and its picture, set by the print preview (prevform, prevpic).
void setpreview(forms::Form* form, forms::PictureBox* picture);
forms::Form* prevform();
forms::PictureBox* prevpic();

// Image and window selection: 2 when refused, else 0.
int16_t drz_selimage(int16_t code, int16_t instance);
int16_t drz_selform(int16_t code, int16_t instance);
// Binding: 1 bound, 0 failed (the failure path has run).
int16_t drz_bindimage(int16_t code, int16_t instance);
int16_t drz_bindform(int16_t code, int16_t instance);
// Selects and loads a window without showing it.
void drz_load(int16_t code, int16_t instance);
// Shows window n modally: -1 the preview, 0 graph window instance, 1..13.
void showmodal(int16_t n, int16_t instance, int16_t wait);
// Splits an image code into window and picture numbers: 1 image, 0 window
// or unknown code (message 1161).
int16_t drz_decodetarget(int16_t code, int16_t& window, int16_t& picture);
int16_t targetslot(int16_t code);
// There are no device contexts here: the answer is 0 when refused, else 1.
int32_t drz_gethdc(int16_t code, int16_t instance);
void drz_autoredraw(int16_t code, int16_t instance, int16_t flag);
bool drz_getautoredraw(int16_t code, int16_t instance);
void drz_refresh(int16_t code, int16_t instance);
void drz_printform(int16_t code, int16_t instance);

// True for the codes that name a window (1..10, 19, 59, 110, 120).
bool iswindowcode(int16_t code);

// The drawing semantics of the object the code now names: the current graph
// surface for 11 and 191, the current picture for other image codes, the
// current window for window codes. Selects first; null when refused or gone.
draw::Graphics* graphicsFor(int16_t code, int16_t instance);
// graphicsFor for the image-only members: selects the picture or graph
// surface the code names and gives its drawing semantics.
draw::Graphics* imagegraphics(int16_t code, int16_t instance);
// The same without selecting: the object the last selection bound, as a
// window or as an image target.
draw::Graphics* boundGraphics(int16_t code, bool window);
QWidget* boundwidget(int16_t code, bool window);
// The drawing semantics of a given window or picture (made on first use).
draw::Graphics* graphicsOf(QWidget* windowOrPicture);
// Copies the scale of the Graphics into the control's own record.
void syncscale(QWidget* windowOrPicture);
// Ends held painters so that the controls show what was drawn.
void flushall();

// Forgets every binding and drawing state (tests).
void resetbindings();

} // namespace output
