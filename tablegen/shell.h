#pragma once
// The window of a table program as its commands see it: a status text box
// and the window's load, show and unload. The Qt window implements it; the
// commands and the command loops know nothing else of it.
#include <QString>

namespace tablegen {

class Shell {
  public:
    enum Choice { Create, Consult, Quit, Closed };
    virtual ~Shell() = default;
    // Writes the status text box, loading the window (unshown) when needed.
    virtual void setStatus(const QString& text) = 0;
    virtual QString status() const = 0;
    virtual void unload() = 0;       // destroys the window and its texts
    virtual void showModeless() = 0; // loads when needed
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
    // Shows the window and waits for a button or the close box.
    virtual Choice showModal() = 0;
    virtual void setBusy(bool busy) = 0; // the hourglass pointer
};

// What differs between the three programs' windows.
struct WindowLook {
    QString caption;
    QString createText, consultText, quitText;
    QString quitName; // object name of the quit button
    bool autoSize = false;
    QString loadText; // status text written when the window loads
};
WindowLook fisherWindowLook();
WindowLook chi2WindowLook();
WindowLook studentWindowLook();

} // namespace tablegen
