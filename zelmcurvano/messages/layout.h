#pragma once
// The layout engine: fits a window designed for 1024 x 768 pixels to the
// screen in use, enlarges frames and the window so their controls fit, and
// follows the user's resizing. It works on a window through LayoutWindow,
// so that the arithmetic can be checked without widgets.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace forms {
class Form;
}

namespace messages {

enum class CtlKind { Menu, ImageList, CommonDialog, Frame, Other };
enum class Geo { Left, Top, Width, Height };

// A window and its controls as the engine sees them; lengths in twips.
// Controls keep one stable order (list index). get and set answer false when
// the control has no such property (a timer has no width).
class LayoutWindow {
  public:
    virtual ~LayoutWindow() = default;
    virtual QString name() const = 0;
    virtual int count() const = 0;
    virtual CtlKind kind(int i) const = 0;
    virtual QString tag(int i) const = 0;
    virtual bool get(int i, Geo g, float& v) const = 0;
    virtual bool set(int i, Geo g, float v) = 0;
    // The window's outer geometry, its client size, its state and the screen.
    virtual float geo(Geo g) const = 0;
    virtual void setgeo(Geo g, float v) = 0;
    virtual float clientwidth() const = 0;
    virtual float clientheight() const = 0;
    virtual bool minimised() const = 0;
    virtual float screenwidth() const = 0; // twips
    virtual float screenheight() const = 0;
};

// The engine's view of a form of the window layer.
std::unique_ptr<LayoutWindow> formlayout(forms::Form& form);

// The number at the end of a window name: the last two characters when the
// one before the last is a digit 1..9, else the last one ("feuille11" 11,
// "Feuille3" 3); 0 when there is no digit.
int16_t tagnum(const QString& name);
// Sets the window's tag to "feuille" followed by n.
void formtag(forms::Form& form, int16_t n);
bool isocxctl(CtlKind kind);

// Multiply one property of control i by f (single precision); false when
// the control has no such property.
bool resizewidth(LayoutWindow& w, int i, float f);
bool resizeheight(LayoutWindow& w, int i, float f);
bool movetop(LayoutWindow& w, int i, float f);
bool moveleft(LayoutWindow& w, int i, float f);

// Mode 0 at load: restore the design geometry, scale to the screen, centre,
// enlarge frames and window for their controls. Mode 1 after a resize:
// scale the controls by the change since the last layout. Never reports an
// error: a failing step is skipped. Does nothing while dialogbusy is "o".
void layoutform(LayoutWindow& w, int16_t mode);
void layoutform(forms::Form& form, int16_t mode);

// Puts window n back to its design size and its controls to the geometry
// saved at its first layout (saving it the first time). A property a control
// lacks is passed over; any other failure asks the unexpected-error question.
void designgeom(LayoutWindow& w, int16_t n);

// One step of designgeom or of the console layout. A run-time failure asks
// the unexpected-error question: Yes goes on (true), No abandons the command
// (the recovery has run) and answers false.
bool geomstep(const std::function<void()>& f);

} // namespace messages
