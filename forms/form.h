#pragma once
// A form: a top-level Qt widget whose controls are placed in twips and found
// by name, with the run time's Load / QueryUnload / Unload protocol, modal
// display with its own event loop, and a persistent drawing (it is a Canvas).
#include "forms/canvas.h"
#include "forms/controls.h"
#include "forms/twips.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QEventLoop;
class QMenuBar;

namespace forms {

// Why a form is being unloaded (the QueryUnload mode).
enum UnloadMode : int {
    unloadControlMenu = 0, // the user closed it from its control menu or title bar
    unloadCode = 1,        // program code unloaded it
    unloadSessionEnd = 2,  // the session is ending
    unloadTaskManager = 3, // the task manager closes the program
    unloadMdiParent = 4,   // the owning multiple-document window closes
    unloadOwner = 5,       // the owner window closes
};

class Form : public QWidget, public Canvas {
    Q_OBJECT
  public:
    // name: the form's Name ("Feuille5"); the window has no parent.
    explicit Form(const QString& name, QWidget* parent = nullptr);
    ~Form() override;

    QString name() const { return objectName(); }
    QString tag() const { return forms::tag(this); }
    void setTag(const QString& t) { forms::setTag(this, t); }

    // --- controls ---------------------------------------------------------
    // Creates a control as a child of the form (or of `container`, a frame or
    // picture already on the form), placed in twips, and registers it.
    template <class W>
    W* add(const QString& name, int left, int top, int width, int height, int index = -1,
           QWidget* container = nullptr) {
        W* w = new W(container ? container : this);
        adopt(w, name, index);
        place(w, left, top, width, height);
        return w;
    }
    Timer* addTimer(const QString& name, int intervalMs, bool enabled = true);
    // Registers a control made elsewhere (its parent must be on this form).
    void adopt(QObject* control, const QString& name, int index = -1);
    // Controls in the order they were added (the layout relies on it).
    const QList<QObject*>& controls() const { return controls_; }
    // By name, without regard to case; index -1 takes the first of that name.
    QObject* control(const QString& name, int index = -1) const;
    template <class W> W* find(const QString& name, int index = -1) const {
        return qobject_cast<W*>(control(name, index));
    }
    // Reads or writes a control's property by name (see readProperty);
    // an empty control name means the form itself (Left, Top, Width, Height
    // of the window, ScaleWidth, ScaleHeight of its client area, Caption, Tag...).
    PropValue prop(const QString& control, const QString& property, int index = -1) const;
    PropStatus setProp(const QString& control, const QString& property, const QVariant& value,
                       int index = -1);
    // Places a widget in twips within its parent.
    static void place(QWidget* w, int left, int top, int width, int height);

    // --- load state ---------------------------------------------------------
    bool isLoaded() const { return loaded_; }
    // Loads the form without showing it: runs the Load handler once, until the
    // next unload. Loading a loaded form does nothing.
    void load();
    // Unloads: QueryUnload (may cancel), then Unload (may cancel), then the
    // form is hidden, leaves any modal loop, and counts as not loaded.
    // Returns false when a handler cancelled. A form not loaded: true, no events.
    bool unload(int mode = unloadCode);
    // Shows modeless (loads first).
    void showForm();
    // Shows modally and returns when the form is hidden or unloaded.
    void showModal();
    bool inModal() const { return loop_ != nullptr; }
    // Hides the form (ends its modal display); it stays loaded.
    void hideForm();

    // Handlers for forms that are not subclassed; subclasses may override the
    // virtual events instead. Load runs after the form counts as loaded.
    std::function<void(Form&)> onLoadHandler;
    std::function<bool(Form&, int mode)> onQueryUnloadHandler; // true cancels
    std::function<bool(Form&)> onUnloadHandler;                // true cancels
    std::function<void(Form&)> onResizeHandler, onPaintHandler, onActivateHandler;
    // KeyPress: the character code of a typed key (13 Enter, 27 Escape, 8
    // Backspace), passed by reference as the run time does.
    std::function<void(Form&, int16_t& key)> onKeyPressHandler;

    QSize clientSize() const override { return size(); }
    void refresh() override { update(); }

  protected:
    virtual void formLoad();
    virtual bool formQueryUnload(int mode); // true cancels
    virtual bool formUnload();              // true cancels
    virtual void formResize();
    virtual void formPaint();

    void closeEvent(QCloseEvent*) override;
    void hideEvent(QHideEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    bool event(QEvent*) override;

  private:
    QList<QObject*> controls_;
    QList<QMetaObject::Connection> watches_;
    bool loaded_ = false;
    bool unloading_ = false;
    QEventLoop* loop_ = nullptr;
};

// Under a window manager the frame adds its border and title to a window:
// from now on, each time the window is shown, moved or resized, it is moved
// (and if need be shrunk) so that its whole frame lies inside the screen's
// available area, once the window manager has done with it; and hidden by
// the program and shown again, it shows where it stood. Every form does so;
// other top-level windows may ask for it.
void keepFrameOnScreen(QWidget* window);
// True while a shown window kept so is still on its way to its place: it
// is looked at again, or has not yet stood where the program put it.
bool framePending(const QWidget* window);
// The margins of the window's frame: as the window manager has drawn it
// around this window, or around another one, or the designed frame before
// any window is framed; without a window manager, none.
QMargins frameMargins(const QWidget* window);
// Where the top-left corner of the window's frame stands (screen pixels),
// by those margins.
QPoint framePlace(const QWidget* window);
// Puts the top-left corner of the window's frame at `frame` (screen pixels).
// The client area is placed inside the frame to be, and the window manager
// told that place, so that the window stays there when it is framed, and
// framed again each time it shows.
void placeFrame(QWidget* window, QPoint frame);
// The largest client area the window can have with its whole frame inside
// the screen's available area (frameMargins).
QSize clientRoom(const QWidget* window);

// Alt and a letter that two menus of the bar share opens the first of them
// every time, rather than each in turn from one use of the bar to the next.
void steadyMenuMnemonics(QMenuBar* bar);

// Every loaded form, in the order they were loaded (the run time's Forms).
QList<Form*> loadedForms();
// Unloads every loaded form, last loaded first, with the given mode; forms
// whose handlers cancel stay. Returns how many stayed loaded.
int unloadAll(int mode = unloadCode);
// The event pump: handles pending events and returns the number of loaded forms.
int doEvents();

// True when no person can answer a window: no application object, or the
// offscreen platform (tests, unattended runs) unless a test that drives the
// real windows with key and mouse events said it is there.
bool nobodyAtScreen();
void setPersonAtOffscreen(bool there);

} // namespace forms
