#include "forms/form.h"

#include "forms/driver.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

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

void Form::keyPressEvent(QKeyEvent* e) {
    const int16_t code = keyPressCode(e);
    if (!onKeyPressHandler || code == 0) return QWidget::keyPressEvent(e);
    int16_t key = code;
    onKeyPressHandler(*this, key);
}

bool Form::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && onActivateHandler) onActivateHandler(*this);
    return QWidget::event(e);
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
