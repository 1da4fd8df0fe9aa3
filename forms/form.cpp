#include "forms/form.h"

#include "forms/driver.h"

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
// The margins the window manager's frame adds around another window that
// it has framed already, or none when no window is framed yet.
std::optional<QMargins> othermargins(const QWidget* w) {
    for (QWidget* o : QApplication::topLevelWidgets()) {
        if (o == w || !o->isVisible() || o->frameGeometry() == o->geometry()) continue;
        const QRect of = o->frameGeometry(), oi = o->geometry();
        return QMargins(oi.left() - of.left(), oi.top() - of.top(), of.right() - oi.right(),
                        of.bottom() - oi.bottom());
    }
    return std::nullopt;
}

class FrameKeeper : public QObject {
  public:
    explicit FrameKeeper(QWidget* w) : QObject(w), window_(w) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        // The frame is known only once the window manager has framed the
        // window, which comes as a move or resize after the show: look again
        // after each, once the events of the moment have passed.
        const QEvent::Type t = e->type();
        if (o == window_ && !queued_ && (t == QEvent::Show || t == QEvent::Move || t == QEvent::Resize)) {
            queued_ = true;
            tries_ = 0;
            QMetaObject::invokeMethod(
                this, [this] { fit(); }, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    void fit() {
        queued_ = false;
        QWidget* w = window_;
        if (!w->isVisible() || w->isMaximized() || w->isFullScreen() || !w->screen()) return;
        const QRect area = w->screen()->availableGeometry();
        QRect frame = w->frameGeometry();
        const QRect inner = w->geometry();
        // Not framed yet: take the frame of another window, so that the
        // window does not first show where it will not stay, and look again
        // shortly, since the framing itself may bring no move or resize.
        if (frame == inner) {
            if (++tries_ < 40) {
                queued_ = true;
                QTimer::singleShot(50, this, [this] { fit(); });
            }
            if (const auto m = othermargins(w)) frame = inner.marginsAdded(*m);
        }
        const int borderW = frame.width() - inner.width(), borderH = frame.height() - inner.height();
        QSize size = inner.size();
        if (frame.width() > area.width()) size.setWidth(std::max(w->minimumWidth(), area.width() - borderW));
        if (frame.height() > area.height())
            size.setHeight(std::max(w->minimumHeight(), area.height() - borderH));
        const int fw = size.width() + borderW, fh = size.height() + borderH;
        const QPoint at(std::max(area.left(), std::min(frame.left(), area.left() + area.width() - fw)),
                        std::max(area.top(), std::min(frame.top(), area.top() + area.height() - fh)));
        if (size != inner.size()) w->resize(size);
        if (at != frame.topLeft()) w->move(at);
    }
    QWidget* window_;
    bool queued_ = false;
    int tries_ = 0;
};
} // namespace

void keepFrameOnScreen(QWidget* window) {
    // Without a window manager (the offscreen platform) there is no frame.
    if (window && !offscreenPlatform()) window->installEventFilter(new FrameKeeper(window));
}

QSize clientRoom(const QWidget* window) {
    const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (offscreenPlatform()) return screen->availableGeometry().size();
    QMargins m(4, 23, 4, 4); // the designed frame (8 by 27), until a window is framed
    if (window && window->isVisible() && window->frameGeometry() != window->geometry()) {
        const QRect f = window->frameGeometry(), i = window->geometry();
        m = QMargins(i.left() - f.left(), i.top() - f.top(), f.right() - i.right(), f.bottom() - i.bottom());
    } else if (const auto o = othermargins(window)) {
        m = *o;
    }
    return screen->availableGeometry().size().shrunkBy(m);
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
