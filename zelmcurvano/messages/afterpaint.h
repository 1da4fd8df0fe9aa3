#pragma once
// The layout of a window run just after a paint rather than during it:
// controls moved while the window paints leave their old places unpainted.
#include <functional>

class QWidget;

namespace forms {
class Form;
}

namespace messages {

// Queues layoutform(w, 1), then `then`, for just after the current paint;
// nothing while one is queued (`queued`, the window's own flag), while the
// window is hidden or while a layout is running (relayoutflag).
void layoutafterpaint(forms::Form& w, bool& queued, std::function<void()> then = {});

// The captions were sized for the designer's Arial; the font that stands in
// for it runs wider ("écarts noms" showed as "écarts n…"). Each button or
// label of the window whose caption does not fit takes a smaller size of its
// font, then, if need be, the free room of its row. Run again after a layout.
void fitcaptions(QWidget& window);
// The same for one control.
void fitcaption(QWidget* w);
// A window too narrow for its title beside the title bar's icon and
// buttons ("Zelm-Curvano : dem... de confirmation") is widened to hold it.
void fittitle(QWidget& window);

} // namespace messages
