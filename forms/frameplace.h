#pragma once
// What keeps a window's frame on the screen, and the window where it was,
// decides from the places the window manager reports, one look at a time;
// the caller moves the window. While a window manager frames a window, and
// frames it again each time it is shown, its reports pass through places the
// window never stays at (its client area at the corner of the screen for a
// moment): a place counts only once a second look, after a pause, finds the
// window still there.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace forms {

class FramePlace {
  public:
    // How many looks a window not yet framed waits for its frame; after
    // them, the frame is taken to be as estimated (no window manager). A
    // window manager that frames it later all the same (a loaded machine)
    // still has it brought where the program put it.
    static constexpr int framingLooks = 30;

    struct Step {
        std::optional<QSize> resize; // the client area's new size
        std::optional<QPoint> move;  // the client area's new place
        bool again = false;          // look again after a pause
    };

    // The window shown, its client area at `inner`.
    void shown(const QRect& inner);
    // The program put the window's frame at `frame`, its client area placed
    // by margins that may only be estimated: once the window manager has
    // framed it, the frame is brought there by the margins drawn.
    // A frame put by margins other than those drawn in the end keeps what
    // it was put for: against an edge of the screen, or in its middle.
    void placed(const QPoint& frame, const QMargins& by = {}) {
        wanted_ = frame;
        placedby_ = by;
        estimated_.reset();
    }
    // A look at the window: its client area, its frame's margins (as drawn
    // when `framed`, else estimated), the screen's available area and the
    // least size of the client area.
    Step look(const QRect& inner, const QMargins& frame, bool framed, const QRect& area, const QSize& least);
    // The window hidden by the program: where its client area stood still
    // since it was shown, for it to show there again; none when it did not.
    std::optional<QPoint> hidden() const { return wanted_ ? std::nullopt : settled_; }
    // Still on its way: a look to come, or a place put that the window has
    // not yet stood at.
    bool pending() const { return looking_ || wanted_; }
    // The place the program put the frame at, until the window stands there.
    std::optional<QPoint> wanted() const { return wanted_; }

  private:
    std::optional<QRect> last_;     // the client area at the last look
    std::optional<QPoint> settled_; // where it stood still
    std::optional<QPoint> wanted_;  // where the program put its frame, until it stands there
    // The place put, once the window stood by the estimated frame: for a
    // frame drawn after all.
    std::optional<QPoint> estimated_;
    bool looking_ = false; // the last look asked for another
    QMargins placedby_;    // the margins the place was put by
    int looks_ = 0;        // looks since the window was shown or moved
};

} // namespace forms
