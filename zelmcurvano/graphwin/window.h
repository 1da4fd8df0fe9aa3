#pragma once
// The graph window Feuille1: the default graph window (targets 1 and 11) and
// the graph instances pgwindow(0..16) (targets 19 and 191). One class serves
// both; the load tells them apart by the target that reached the window.
#include "forms/form.h"

#include <QPointF>
#include <cstdint>
#include <functional>

namespace graphwin {

class GraphWindow : public forms::Form {
    Q_OBJECT
  public:
    GraphWindow();
    forms::PictureBox* picture() const { return image_; }
    forms::Timer* timer() const { return timer_; }

  protected:
    void formLoad() override;
    bool formQueryUnload(int mode) override;

  private:
    forms::PictureBox* image_ = nullptr;
    forms::Timer* timer_ = nullptr;
};

// Registers window 1 with the window registry (the default window and the
// graph instances) and fills the window's own entries of windowevents().
void installwindow();

// The instance a graph window serves: 0 for the default window, 1..16 for
// pgwindow(n) (0 also for instance 0); -1 for a window that is neither.
int16_t windowinstance(const forms::Form* w);

// Sizes computed by the load for a screen of w x h pixels, in twips: the
// default window, its button, a graph instance, and the bottom offset off of
// the image element.
struct LoadSizes {
    double defwidth = 0, defheight = 0, button = 0, graphwidth = 0, graphheight = 0, off = 0;
};
LoadSizes loadsizes(int16_t scrwidth, int16_t scrheight);

// The load sequence of a graph window for target code 1/11 (the default
// window) or 19/191 (graph instance `instance`). Reports no message; a bad
// tuning file leaves the tuning value as it was.
void graphload(int16_t code, int16_t instance);
// The load's tuning value WXYV (tuntable(5, 1)) of the current screen width
// and font size, read once a data set from its tuning file as file number 5.
// Only whole records count; a missing, unreadable or cut file leaves the
// value as it was, without a message, and file 5 is closed on every path.
void readtunings();
// Pushes a pending screen font to the graph surface of the current graph.
void neoload();

// The screen measure of the load's step 9 (services::screenres); tests replace it.
std::function<void()>& screenmeasure();

// A pixel position on a picture in the picture's scale units.
QPointF picturepoint(forms::PictureBox* picture, int x, int y);

// Whole 46-byte tuning records of a file of `length` bytes.
int64_t tuningrecords(int64_t length);

} // namespace graphwin
