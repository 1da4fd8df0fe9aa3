#include "forms/form.h"

#include "forms/driver.h"
#include "forms/frameplace.h"
#include "forms/state.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace forms {
namespace {
// Loaded forms in load order.
QList<Form*>& loadedList() {
    static QList<Form*> list;
    return list;
}
bool personAtOffscreen = false;

bool offscreenPlatform() {
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// The offscreen platform cannot raise windows and says so on every call.
void bringToFront(QWidget* w) {
    if (offscreenPlatform()) return;
    w->raise();
    w->activateWindow();
}
} // namespace

Form::Form(const QString& name, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(name);
    keepFrameOnScreen(this);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The run time's default face colour rather than Canvas's white.
    Canvas::setBackColor(palette().color(QPalette::Window));
}

Form::~Form() {
    // The controls die after this part of the form: stop watching them first.
    for (const auto& w : watches_) disconnect(w);
    loadedList().removeAll(this);
    if (loop_) loop_->quit();
}

Timer* Form::addTimer(const QString& name, int intervalMs, bool enabled) {
    auto* t = new Timer(this);
    adopt(t, name);
    t->setInterval(intervalMs);
    t->setEnabled(enabled);
    return t;
}

void Form::adopt(QObject* c, const QString& name, int index) {
    c->setObjectName(name);
    if (index >= 0) c->setProperty("zelmIndex", index);
    if (controls_.contains(c)) return;
    controls_.append(c);
    // A command button is chosen by Enter when it has the focus, as by
    // Space; Qt does so only for the buttons of a dialog.
    if (auto* b = qobject_cast<QPushButton*>(c)) b->setAutoDefault(true);
    // A control deleted elsewhere leaves the list.
    watches_.append(connect(c, &QObject::destroyed, this, [this](QObject* o) { controls_.removeAll(o); }));
}

QObject* Form::control(const QString& name, int index) const {
    for (QObject* c : controls_) {
        if (c->objectName().compare(name, Qt::CaseInsensitive) != 0) continue;
        if (index < 0 || controlIndex(c) == index) return c;
    }
    return nullptr;
}

PropValue Form::prop(const QString& control, const QString& property, int index) const {
    if (control.isEmpty()) return readProperty(this, property);
    QObject* c = this->control(control, index);
    if (!c) return {PropStatus::NoControl, {}};
    return readProperty(c, property);
}

PropStatus Form::setProp(const QString& control, const QString& property, const QVariant& value, int index) {
    if (control.isEmpty()) return writeProperty(this, property, value);
    QObject* c = this->control(control, index);
    if (!c) return PropStatus::NoControl;
    return writeProperty(c, property, value);
}

void Form::place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twipsToPixelsX(left), twipsToPixelsY(top), std::max(0, twipsToPixelsX(width)),
                   std::max(0, twipsToPixelsY(height)));
}

void Form::load() {
    if (loaded_) return;
    loaded_ = true;
    loadedList().append(this);
    formLoad();
}

bool Form::unload(int mode) {
    if (!loaded_ || unloading_) return true;
    unloading_ = true;
    if (formQueryUnload(mode) || formUnload()) {
        unloading_ = false;
        return false;
    }
    loaded_ = false;
    loadedList().removeAll(this);
    hideForm();
    unloading_ = false;
    return true;
}

void Form::showForm() {
    load();
    if (!loaded_) return;
    show();
    bringToFront(this);
}

void Form::showModal() {
    load();
    if (!loaded_) return;
    if (isVisible() && windowModality() != Qt::ApplicationModal) hide();
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QEventLoop* outer = loop_;
    loop_ = &loop;
    show();
    bringToFront(this);
    // Hidden and shown again at once, the window keeps the platform's focus,
    // which then tells nobody: make it the active window, or no key reaches it.
    if (QGuiApplication::focusWindow() && QGuiApplication::focusWindow() == windowHandle() &&
        QApplication::activeWindow() != this)
        QApplication::setActiveWindow(this);
    if (WindowDriver* d = WindowDriver::active()) d->shown(*this);
    if (isVisible() && loaded_) loop.exec(QEventLoop::DialogExec);
    loop_ = outer;
    if (!isVisible()) setWindowModality(Qt::NonModal);
}

void Form::hideForm() {
    if (loop_) loop_->quit();
    hide();
}

void Form::formLoad() {
    if (onLoadHandler) onLoadHandler(*this);
}
bool Form::formQueryUnload(int mode) {
    return onQueryUnloadHandler ? onQueryUnloadHandler(*this, mode) : false;
}
bool Form::formUnload() {
    return onUnloadHandler ? onUnloadHandler(*this) : false;
}
void Form::formResize() {
    if (onResizeHandler) onResizeHandler(*this);
}
void Form::formPaint() {
    if (onPaintHandler) onPaintHandler(*this);
}

void Form::closeEvent(QCloseEvent* e) {
    // The window box: the form unloads itself, or stays when a handler cancels.
    e->ignore();
    if (!unloading_) unload(unloadControlMenu);
}

void Form::hideEvent(QHideEvent* e) {
    if (!e->spontaneous() && loop_) loop_->quit();
    QWidget::hideEvent(e);
}

void Form::paintEvent(QPaintEvent*) {
    Painting painting(*this);
    {
        QPainter p(this);
        showImage(p, rect());
    }
    if (!autoRedraw()) {
        formPaint();
        QPainter p(this);
        showImage(p, rect());
    }
}

void Form::resizeEvent(QResizeEvent*) {
    growImage();
    formResize();
}

namespace {
// The form's visible, enabled button that holds the role, if any.
QPushButton* roleButton(const Form& f, bool cancel) {
    for (QPushButton* b : f.findChildren<QPushButton*>()) {
        if (b->window() != &f || !b->isVisibleTo(&f) || !b->isEnabled()) continue;
        if (cancel ? isCancelButton(b) : isDefaultButton(b)) return b;
    }
    return nullptr;
}
} // namespace

void Form::keyPressEvent(QKeyEvent* e) {
    // A key that the control with the focus did not take comes here: Return
    // presses the default button, Escape the cancel button. A multi-line text
    // keeps Return for itself even when it is read-only.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool escape = e->key() == Qt::Key_Escape;
    if ((enter || escape) && e->modifiers() == (e->modifiers() & Qt::KeypadModifier)) {
        QWidget* fw = focusWidget();
        const bool multiline = qobject_cast<QTextEdit*>(fw) || qobject_cast<QPlainTextEdit*>(fw);
        if (QPushButton* b = (enter && multiline) ? nullptr : roleButton(*this, escape)) {
            b->click();
            return;
        }
    }
    const int16_t code = keyPressCode(e);
    if (!onKeyPressHandler || code == 0) return QWidget::keyPressEvent(e);
    int16_t key = code;
    onKeyPressHandler(*this, key);
}

bool Form::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && onActivateHandler) onActivateHandler(*this);
    return QWidget::event(e);
}

namespace {
class MnemonicFilter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* bar = qobject_cast<QMenuBar*>(o);
        if (!bar || e->type() != QEvent::Shortcut) return false;
        auto* se = static_cast<QShortcutEvent*>(e);
        if (!se->isAmbiguous()) return false;
        for (QAction* a : bar->actions()) {
            if (a->isVisible() && QKeySequence::mnemonic(a->text()) == se->key()) {
                bar->setActiveAction(a);
                return true;
            }
        }
        return false;
    }
};
} // namespace

namespace {
// The margins of the last frame seen that the window manager drew.
std::optional<QMargins>& lastdrawn() {
    return state().lastdrawn;
}

bool framed(const QWidget* w) {
    return w->frameGeometry() != w->geometry();
}

// The margins of the frame the window manager draws around the window, once
// it has framed it (a hidden window keeps those it had).
std::optional<QMargins> drawnmargins(const QWidget* w) {
    if (!framed(w)) return std::nullopt;
    const QRect f = w->frameGeometry(), i = w->geometry();
    return lastdrawn() = QMargins(i.left() - f.left(), i.top() - f.top(), f.right() - i.right(),
                                  f.bottom() - i.bottom());
}

// The margins of another window that the window manager has framed, or else
// of the last frame seen (one window manager draws the same frame around
// every window), or none when no window was framed yet.
std::optional<QMargins> othermargins(const QWidget* w) {
    for (QWidget* o : QApplication::topLevelWidgets())
        if (o != w)
            if (const auto m = drawnmargins(o)) return m;
    return lastdrawn();
}

// The client area at `at`, its size kept. The window manager is then told
// that place itself, also when it is where the window already is: a window
// shown again without a place of its own is placed anew by the window manager.
void placeClient(QWidget* w, QPoint at) {
    w->setGeometry(QRect(at, w->size()));
    if (QWindow* h = w->windowHandle()) h->setPosition(at);
}

class FrameKeeper : public QObject {
  public:
    explicit FrameKeeper(QWidget* w) : QObject(w), window_(w) {
        setObjectName(name());
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] { look(); });
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != window_) return false;
        switch (e->type()) {
        case QEvent::Show:
            place_.shown(window_->geometry());
            timer_.start(0);
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // The frame is known only once the window manager has
            // framed the window, which comes as moves and resizes after
            // the show: look after each, once they pause.
            if (window_->isVisible()) timer_.start(pauseMs);
            break;
        case QEvent::Hide:
            timer_.stop();
            // Hidden by the program, to be shown again: where it stood.
            if (!e->spontaneous())
                if (const auto at = place_.hidden()) placeClient(window_, *at);
            break;
        default: break;
        }
        return false;
    }

    static QString name() { return QStringLiteral("zelmFrameKeeper"); }
    static FrameKeeper* of(QWidget* w) {
        return static_cast<FrameKeeper*>(w->findChild<QObject*>(name(), Qt::FindDirectChildrenOnly));
    }
    void placed(QPoint frame, const QMargins& by) { place_.placed(frame, by); }
    bool pending() const { return timer_.isActive() || place_.pending(); }
    std::optional<QPoint> wanted() const { return place_.wanted(); }

  private:
    static constexpr int pauseMs = 100;

    void look() {
        QWidget* w = window_;
        if (!w->isVisible() || w->isMaximized() || w->isFullScreen() || !w->screen()) return;
        const FramePlace::Step s = place_.look(w->geometry(), frameMargins(w), framed(w),
                                               w->screen()->availableGeometry(), w->minimumSize());
        if (s.resize) w->resize(*s.resize);
        if (s.move) placeClient(w, *s.move);
        if (s.again && !timer_.isActive()) timer_.start(pauseMs);
    }
    QWidget* window_;
    QTimer timer_;
    FramePlace place_;
};
} // namespace

void keepFrameOnScreen(QWidget* window) {
    // Without a window manager (the offscreen platform) there is no frame.
    if (window && !offscreenPlatform()) window->installEventFilter(new FrameKeeper(window));
}

bool framePending(const QWidget* window) {
    const FrameKeeper* k = window ? FrameKeeper::of(const_cast<QWidget*>(window)) : nullptr;
    return k && window->isVisible() && k->pending();
}

QMargins frameMargins(const QWidget* window) {
    if (offscreenPlatform()) return {};
    if (window)
        if (const auto m = drawnmargins(window)) return *m;
    if (const auto o = othermargins(window)) return *o;
    return QMargins(4, 23, 4, 4); // the designed frame (8 by 27), until a window is framed
}

QPoint framePlace(const QWidget* window) {
    // The platform without a window manager draws a frame of its own.
    if (offscreenPlatform()) return window->frameGeometry().topLeft();
    // On its way to where the program put it, its place is that one: the
    // window manager may show it elsewhere for a while (on a loaded
    // machine, long enough for the program to read it there).
    if (const FrameKeeper* k = FrameKeeper::of(const_cast<QWidget*>(window)))
        if (const auto at = k->wanted()) return *at;
    const QMargins m = frameMargins(window);
    return window->geometry().topLeft() - QPoint(m.left(), m.top());
}

void placeFrame(QWidget* window, QPoint frame) {
    if (offscreenPlatform()) return window->move(frame);
    const QMargins m = frameMargins(window);
    if (FrameKeeper* k = FrameKeeper::of(window)) k->placed(frame, m);
    placeClient(window, frame + QPoint(m.left(), m.top()));
}

QSize clientRoom(const QWidget* window) {
    const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return screen->availableGeometry().size().shrunkBy(frameMargins(window));
}

void steadyMenuMnemonics(QMenuBar* bar) {
    if (bar) bar->installEventFilter(new MnemonicFilter(bar));
}

QList<Form*> loadedForms() {
    return loadedList();
}

int unloadAll(int mode) {
    QList<Form*> forms = loadedList();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        if (loadedList().contains(*it)) (*it)->unload(mode);
    }
    return static_cast<int>(loadedList().size());
}

int doEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return static_cast<int>(loadedList().size());
}

bool nobodyAtScreen() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return true;
    return offscreenPlatform() && !personAtOffscreen;
}

void setPersonAtOffscreen(bool there) {
    personAtOffscreen = there;
}

} // namespace forms
