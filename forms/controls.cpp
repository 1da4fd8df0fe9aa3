/*
 * Reads and writes controls through property names, and supplies the timer and picture box that Qt
 * has no direct match for. readProperty and writeProperty find the object's class by casts and
 * turn its Qt state into twips, packed colours and run-time numbers, or back. What Qt has no place
 * for, such as Tag, Index and the default and cancel roles, lives in dynamic properties on the
 * object itself. Timer and PictureBox pass Qt's events on to callbacks, which may be unset.
 */
#include "forms/controls.h"

#include "forms/form.h"
#include "forms/twips.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace forms {

QString controlName(const QObject* c) {
    return c ? c->objectName() : QString();
}

// A control outside a control array gives -1, which readProperty reports as having no Index at
// all.
int controlIndex(const QObject* c) {
    QVariant v = c ? c->property("zelmIndex") : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

QString tag(const QObject* c) {
    return c ? c->property("zelmTag").toString() : QString();
}
void setTag(QObject* c, const QString& t) {
    if (c) c->setProperty("zelmTag", t);
}

QColor colorFromLong(long v) {
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}
long colorToLong(const QColor& c) {
    return c.red() | (c.green() << 8) | (static_cast<long>(c.blue()) << 16);
}

namespace {

bool is(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The text a control shows as its Caption.
bool readCaption(const QObject* c, QVariant& out) {
    // The comma stores the text and then returns true. False means the class has no caption, and
    // out is left as it was.
    if (auto* l = qobject_cast<const QLabel*>(c)) return out = l->text(), true;
    if (auto* b = qobject_cast<const QAbstractButton*>(c)) return out = b->text(), true;
    if (auto* g = qobject_cast<const QGroupBox*>(c)) return out = g->title(), true;
    if (auto* f = qobject_cast<const Form*>(c)) return out = f->windowTitle(), true;
    return false;
}
bool writeCaption(QObject* c, const QString& s) {
    if (auto* l = qobject_cast<QLabel*>(c)) return l->setText(s), true;
    if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->setText(s), true;
    if (auto* g = qobject_cast<QGroupBox*>(c)) return g->setTitle(s), true;
    if (auto* f = qobject_cast<Form*>(c)) return f->setWindowTitle(s), true;
    return false;
}
bool readText(const QObject* c, QVariant& out) {
    if (auto* e = qobject_cast<const QLineEdit*>(c)) return out = e->text(), true;
    if (auto* e = qobject_cast<const QTextEdit*>(c)) return out = e->toPlainText(), true;
    if (auto* e = qobject_cast<const QPlainTextEdit*>(c)) return out = e->toPlainText(), true;
    if (auto* e = qobject_cast<const QComboBox*>(c)) return out = e->currentText(), true;
    // A list with no current row still has a Text, the empty string.
    if (auto* e = qobject_cast<const QListWidget*>(c))
        return out = e->currentItem() ? e->currentItem()->text() : QString(), true;
    return false;
}
bool writeText(QObject* c, const QString& s) {
    if (auto* e = qobject_cast<QLineEdit*>(c)) return e->setText(s), true;
    if (auto* e = qobject_cast<QTextEdit*>(c)) return e->setPlainText(s), true;
    if (auto* e = qobject_cast<QPlainTextEdit*>(c)) return e->setPlainText(s), true;
    if (auto* e = qobject_cast<QComboBox*>(c)) {
        // A combo box that cannot be edited can only select: a text matching no item gives index
        // -1, which clears the selection, and the write still counts as done.
        if (e->isEditable())
            e->setEditText(s);
        else
            e->setCurrentIndex(e->findText(s));
        return true;
    }
    return false;
}
// Value: 0/1 for check boxes (2 for partly), True/False for option buttons, the position of sliders.
bool readValue(const QObject* c, QVariant& out) {
    if (auto* b = qobject_cast<const QCheckBox*>(c)) {
        // Qt numbers the partly ticked state 1 and the ticked state 2.
        const Qt::CheckState s = b->checkState();
        return out = s == Qt::Checked ? 1 : s == Qt::PartiallyChecked ? 2 : 0, true;
    }
    // Option buttons read as -1 for True, not 1; writeValue takes any nonzero number as on.
    if (auto* b = qobject_cast<const QRadioButton*>(c)) return out = b->isChecked() ? -1 : 0, true;
    if (auto* s = qobject_cast<const QAbstractSlider*>(c)) return out = s->value(), true;
    return false;
}
bool writeValue(QObject* c, const QVariant& v) {
    if (auto* b = qobject_cast<QCheckBox*>(c)) {
        int n = v.toInt();
        // writeProperty has already found that the control has a Value, so false here comes out as
        // BadValue.
        if (n < 0 || n > 2) return false;
        b->setCheckState(n == 1 ? Qt::Checked : n == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
        return true;
    }
    if (auto* b = qobject_cast<QRadioButton*>(c)) return b->setChecked(v.toInt() != 0), true;
    // Qt clamps the number to the slider's range, so the value read back can differ from the one
    // written.
    if (auto* s = qobject_cast<QAbstractSlider*>(c)) return s->setValue(v.toInt()), true;
    return false;
}

// The return converts the widget pointer to its Canvas base. Null, or a control that is no canvas,
// gives null, and callers test for that.
const Canvas* canvasOf(const QObject* c) {
    if (auto* p = qobject_cast<const PictureBox*>(c)) return p;
    if (auto* f = qobject_cast<const Form*>(c)) return f;
    return nullptr;
}

// The frame the windows were designed with: a caption of 19 pixels and
// borders of 4. A window's outer size is its client size plus this frame,
// whatever the window manager draws (or none, offscreen), so that a thicker
// frame never cuts the bottom of a design's client area.
constexpr int designFrameW = 8;
// A client area of 200 by 100 pixels counts as 208 by 127, which at 15 twips a pixel reads as 3120
// by 1905.
constexpr int designFrameH = 27;

// Geometry of a widget in twips; a top-level window counts its frame: its
// place is its frame's.
QRect twipsRect(const QWidget* w) {
    if (w->isWindow()) {
        const QPoint at = framePlace(w);
        return QRect(pixelsToTwipsX(at.x()), pixelsToTwipsY(at.y()),
                     pixelsToTwipsX(w->width() + designFrameW), pixelsToTwipsY(w->height() + designFrameH));
    }
    // A child's place is relative to its parent, and it has no frame to add.
    const QRect g = w->geometry();
    return QRect(pixelsToTwipsX(g.x()), pixelsToTwipsY(g.y()), pixelsToTwipsX(g.width()),
                 pixelsToTwipsY(g.height()));
}

} // namespace

// Names match in any case. The order matters: what every object has comes first, then Timer, which
// is no widget and must be dealt with before the widget cast turns it away. Each hit stores the
// value and returns r through the comma; a name nothing claims falls through to NoProperty.
PropValue readProperty(const QObject* c, const QString& p) {
    if (!c) return {PropStatus::NoControl, {}};
    PropValue r{PropStatus::Ok, {}};
    if (is(p, "Name")) return r.value = c->objectName(), r;
    if (is(p, "Tag")) return r.value = tag(c), r;
    if (is(p, "Index")) {
        if (controlIndex(c) < 0) return {PropStatus::NoProperty, {}};
        return r.value = controlIndex(c), r;
    }
    if (auto* t = qobject_cast<const Timer*>(c)) {
        if (is(p, "Left")) return r.value = t->left, r;
        if (is(p, "Top")) return r.value = t->top, r;
        if (is(p, "Interval")) return r.value = t->interval(), r;
        if (is(p, "Enabled")) return r.value = t->enabled(), r;
        return {PropStatus::NoProperty, {}};
    }
    auto* w = qobject_cast<const QWidget*>(c);
    if (!w) return {PropStatus::NoProperty, {}};
    if (is(p, "Left")) return r.value = twipsRect(w).x(), r;
    if (is(p, "Top")) return r.value = twipsRect(w).y(), r;
    if (is(p, "Width")) return r.value = twipsRect(w).width(), r;
    if (is(p, "Height")) return r.value = twipsRect(w).height(), r;
    // A hidden form counts as visible when it would show with its parent.
    if (is(p, "Visible")) return r.value = w->isWindow() ? w->isVisible() : !w->isHidden(), r;
    if (is(p, "Enabled")) return r.value = w->isEnabled(), r;
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        if (is(p, "Default")) return r.value = isDefaultButton(b), r;
        if (is(p, "Cancel")) return r.value = isCancelButton(b), r;
    }
    if (is(p, "FontName")) return r.value = w->font().family(), r;
    if (is(p, "FontSize")) return r.value = w->font().pointSizeF(), r;
    if (is(p, "FontBold")) return r.value = w->font().bold(), r;
    if (is(p, "FontItalic")) return r.value = w->font().italic(), r;
    if (is(p, "Caption")) return readCaption(c, r.value) ? r : PropValue{PropStatus::NoProperty, {}};
    if (is(p, "Text")) return readText(c, r.value) ? r : PropValue{PropStatus::NoProperty, {}};
    if (is(p, "Value")) return readValue(c, r.value) ? r : PropValue{PropStatus::NoProperty, {}};
    if (is(p, "ForeColor"))
        return r.value = static_cast<qlonglong>(colorToLong(w->palette().color(w->foregroundRole()))), r;
    const Canvas* cv = canvasOf(c);
    if (is(p, "BackColor")) {
        // A canvas keeps its background colour itself, as its image covers whatever the palette
        // would paint.
        QColor col = cv ? cv->backColor() : w->palette().color(w->backgroundRole());
        return r.value = static_cast<qlonglong>(colorToLong(col)), r;
    }
    if (cv && is(p, "AutoRedraw")) return r.value = cv->autoRedraw(), r;
    if (cv && (is(p, "ScaleWidth") || is(p, "ScaleHeight"))) {
        bool x = is(p, "ScaleWidth");
        // A custom scale stays as it was set, whereas the default is worked out from the client
        // area on each read and so follows a resize.
        if (cv->scale().custom) return r.value = x ? cv->scale().width : cv->scale().height, r;
        QSize s = cv->clientSize();
        return r.value = x ? pixelsToTwipsX(s.width()) : pixelsToTwipsY(s.height()), r;
    }
    return {PropStatus::NoProperty, {}};
}

// The counterpart of readProperty, with the same order of tests. BadValue means the property
// exists but refuses this value, and the checks come before the change, so a refused write leaves
// the control as it was. The number d counts only where num is true; on and off properties go by
// toBool instead.
PropStatus writeProperty(QObject* c, const QString& p, const QVariant& v) {
    if (!c) return PropStatus::NoControl;
    bool num = false;
    double d = v.toDouble(&num);
    if (is(p, "Tag")) return setTag(c, v.toString()), PropStatus::Ok;
    if (is(p, "Name") || is(p, "Index")) return PropStatus::NoProperty; // fixed at design time
    if (auto* t = qobject_cast<Timer*>(c)) {
        if (is(p, "Left") || is(p, "Top")) {
            if (!num) return PropStatus::BadValue;
            (is(p, "Left") ? t->left : t->top) = static_cast<int>(d);
            return PropStatus::Ok;
        }
        if (is(p, "Interval")) {
            // Zero is a valid interval: the timer then stays silent even while enabled, see
            // apply().
            if (!num || d < 0 || d > 65535) return PropStatus::BadValue;
            t->setInterval(static_cast<int>(d));
            return PropStatus::Ok;
        }
        if (is(p, "Enabled")) return t->setEnabled(v.toBool()), PropStatus::Ok;
        return PropStatus::NoProperty;
    }
    auto* w = qobject_cast<QWidget*>(c);
    if (!w) return PropStatus::NoProperty;
    bool geom = is(p, "Left") || is(p, "Top") || is(p, "Width") || is(p, "Height");
    if (geom) {
        if (!num) return PropStatus::BadValue;
        if ((is(p, "Width") || is(p, "Height")) && d < 0) return PropStatus::BadValue;
        // One side changes at a time, so the present rectangle is read, altered and put back
        // whole. moveLeft and moveTop keep the size, which setLeft and setTop would not. Fractions
        // of a twip are cut off.
        QRect t = twipsRect(w);
        if (is(p, "Left"))
            t.moveLeft(static_cast<int>(d));
        else if (is(p, "Top"))
            t.moveTop(static_cast<int>(d));
        else if (is(p, "Width"))
            t.setWidth(static_cast<int>(d));
        else
            t.setHeight(static_cast<int>(d));
        // resize() takes the client size, so the design frame comes off again: a Height of 1905
        // twips at 15 a pixel is 127 pixels, less 27 gives 100. A size smaller than the frame ends
        // at 0. Moving and sizing are separate calls, so setting Left never resizes the window.
        if (w->isWindow()) {
            if (is(p, "Left") || is(p, "Top"))
                placeFrame(w, QPoint(twipsToPixelsX(t.x()), twipsToPixelsY(t.y())));
            else
                w->resize(std::max(0, twipsToPixelsX(t.width()) - designFrameW),
                          std::max(0, twipsToPixelsY(t.height()) - designFrameH));
        } else {
            Form::place(w, t.x(), t.y(), t.width(), t.height());
        }
        return PropStatus::Ok;
    }
    if (is(p, "Visible")) {
        if (auto* f = qobject_cast<Form*>(w)) {
            if (v.toBool())
                f->showForm();
            else
                f->hideForm();
        } else {
            w->setVisible(v.toBool());
        }
        return PropStatus::Ok;
    }
    if (is(p, "Enabled")) return w->setEnabled(v.toBool()), PropStatus::Ok;
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        if (is(p, "Default")) return setDefaultButton(b, v.toBool()), PropStatus::Ok;
        if (is(p, "Cancel")) return setCancelButton(b, v.toBool()), PropStatus::Ok;
    }
    if (is(p, "FontName") || is(p, "FontSize") || is(p, "FontBold") || is(p, "FontItalic")) {
        // Changing a copy of the present font keeps its other attributes. A size out of range
        // returns before setFont, so nothing changes.
        QFont f = w->font();
        if (is(p, "FontName"))
            f.setFamily(v.toString());
        else if (is(p, "FontSize")) {
            if (!num || d <= 0 || d > 2160) return PropStatus::BadValue;
            f.setPointSizeF(d);
        } else if (is(p, "FontBold"))
            f.setBold(v.toBool());
        else
            f.setItalic(v.toBool());
        w->setFont(f);
        return PropStatus::Ok;
    }
    if (is(p, "Caption")) return writeCaption(c, v.toString()) ? PropStatus::Ok : PropStatus::NoProperty;
    if (is(p, "Text")) return writeText(c, v.toString()) ? PropStatus::Ok : PropStatus::NoProperty;
    if (is(p, "Value")) {
        QVariant probe;
        // A trial read tells a control without a Value from one that refuses this value, since
        // writeValue answers false for both.
        if (!readValue(c, probe)) return PropStatus::NoProperty;
        return writeValue(c, v) ? PropStatus::Ok : PropStatus::BadValue;
    }
    Canvas* cv = const_cast<Canvas*>(canvasOf(c));
    if (is(p, "BackColor") || is(p, "ForeColor")) {
        if (!num) return PropStatus::BadValue;
        QColor col = colorFromLong(static_cast<long>(d));
        // Setting the colour clears the canvas's image but does not repaint the widget, hence the
        // refresh. ForeColor of a canvas goes on to the palette like that of other widgets.
        if (cv && is(p, "BackColor")) {
            cv->setBackColor(col);
            cv->refresh();
            return PropStatus::Ok;
        }
        QPalette pal = w->palette();
        pal.setColor(is(p, "BackColor") ? w->backgroundRole() : w->foregroundRole(), col);
        w->setPalette(pal);
        // Without this a child widget may leave its background to its parent, and the new colour
        // would not show.
        if (is(p, "BackColor")) w->setAutoFillBackground(true);
        return PropStatus::Ok;
    }
    if (cv && is(p, "AutoRedraw")) return cv->setAutoRedraw(v.toBool()), PropStatus::Ok;
    if (cv && (is(p, "ScaleWidth") || is(p, "ScaleHeight"))) {
        if (!num || d == 0) return PropStatus::BadValue;
        CanvasScale& s = cv->scale();
        // The first write starts from the client area in twips, so the side not named keeps its
        // size. With 200 by 100 pixels at 15 twips each, setting ScaleWidth to 10 gives a scale of
        // 10 by 1500. Later writes change only their own side.
        if (!s.custom) {
            QSize cs = cv->clientSize();
            s.left = s.top = 0;
            s.width = pixelsToTwipsX(cs.width());
            s.height = pixelsToTwipsY(cs.height());
        }
        s.custom = true;
        s.mode = 0;
        (is(p, "ScaleWidth") ? s.width : s.height) = d;
        return PropStatus::Ok;
    }
    return PropStatus::NoProperty;
}

// --- Default and cancel buttons --------------------------------------------

void setDefaultButton(QPushButton* b, bool on) {
    if (!b) return;
    if (on) {
        // findChildren also goes into child windows, such as a dialog owned by this one; the
        // window() test leaves their buttons alone. Setting an invalid QVariant removes the
        // property.
        for (QPushButton* o : b->window()->findChildren<QPushButton*>())
            if (o != b && o->window() == b->window()) {
                o->setDefault(false);
                o->setProperty("zelmDefault", QVariant());
            }
    }
    // The role is kept apart from Qt's own default flag, which a form's
    // button (auto-default, outside a dialog) loses when the focus leaves it.
    b->setProperty("zelmDefault", on ? QVariant(true) : QVariant());
    b->setDefault(on);
}

bool isDefaultButton(const QPushButton* b) {
    return b && b->property("zelmDefault").toBool();
}

// QPushButton has no cancel flag of its own, so the property is the only record of the role. As
// with the default button, turning one on takes it from the others in the window.
void setCancelButton(QPushButton* b, bool on) {
    if (!b) return;
    if (on) {
        for (QPushButton* o : b->window()->findChildren<QPushButton*>())
            if (o != b && o->window() == b->window()) o->setProperty("zelmCancel", QVariant());
    }
    b->setProperty("zelmCancel", on ? QVariant(true) : QVariant());
}

bool isCancelButton(const QPushButton* b) {
    return b && b->property("zelmCancel").toBool();
}

// --- Timer ------------------------------------------------------------------

Timer::Timer(QObject* parent) : QObject(parent) {
    // The callback is looked up at each timeout, so it can be set or replaced after construction.
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (onTimer) onTimer();
    });
}

void Timer::setInterval(int ms) {
    interval_ = ms;
    apply();
}

void Timer::setEnabled(bool on) {
    enabled_ = on;
    apply();
}

// The run time restarts the count whenever Interval or Enabled is set.
void Timer::apply() {
    // An interval of 0 must not reach QTimer, which would then fire on every turn of the event
    // loop. Changing 1000 to 500 after 900 ms fires 500 ms from now, not at once.
    timer_.stop();
    if (enabled_ && interval_ > 0) timer_.start(interval_);
}

// --- PictureBox ----------------------------------------------------------------

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    // Qt no longer erases the background before a paint, so paintEvent must cover the area itself;
    // showImage does, with the image or the plain background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // MouseMove comes with no button held too (the graph read-outs need it).
    setMouseTracking(true);
}

void PictureBox::paintEvent(QPaintEvent*) {
    // Held until the event ends, so that the handler's drawing does not ask for another paint and
    // loop.
    Painting painting(*this);
    {
        // The inner block ends this painter before the handler runs and the second one opens,
        // because a widget takes only one active painter at a time.
        QPainter p(this);
        showImage(p, rect());
    }
    if (!autoRedraw() && onPaint) {
        onPaint(*this);
        // What the handler drew shows at once.
        QPainter p(this);
        showImage(p, rect());
    }
}

void PictureBox::resizeEvent(QResizeEvent*) {
    // The image only ever grows: after shrinking and widening again, the covered part of the
    // drawing is still there.
    growImage();
}

namespace {
// The values are bits that add up, so left and middle together give 5; other buttons count as 0.
int vbButton(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}
// Bits again: Shift with Ctrl gives 3.
int vbShift(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}
} // namespace

void PictureBox::mousePressEvent(QMouseEvent* e) {
    QPoint p = e->position().toPoint();
    if (onMouseDown) onMouseDown(vbButton(e->button()), vbShift(e->modifiers()), p.x(), p.y());
}
void PictureBox::mouseMoveEvent(QMouseEvent* e) {
    QPoint p = e->position().toPoint();
    // A move event has no button that caused it, so this passes all buttons held, where press and
    // release pass the one that changed. Places are in pixels from the widget's corner.
    if (onMouseMove) onMouseMove(vbButton(e->buttons()), vbShift(e->modifiers()), p.x(), p.y());
}
void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    QPoint p = e->position().toPoint();
    // MouseUp comes before Click. Qt sends the release to the widget that got the press even when
    // the pointer has left it, so the test for the place below keeps a drag off the picture from
    // being a click.
    if (onMouseUp) onMouseUp(vbButton(e->button()), vbShift(e->modifiers()), p.x(), p.y());
    // Click is the left button's, as the run time has it.
    if (onClick && e->button() == Qt::LeftButton && rect().contains(p)) onClick();
}

void PictureBox::keyPressEvent(QKeyEvent* e) {
    const int16_t code = keyPressCode(e);
    // Keys without a handler or a character code go to QWidget, which ignores them so that the
    // parent can have them. A handled key stops here, as the event stays accepted.
    if (!onKeyPress || code == 0) return QWidget::keyPressEvent(e);
    int16_t key = code;
    onKeyPress(key);
}

int16_t keyPressCode(const QKeyEvent* e) {
    const QString t = e->text();
    // Arrows and other keys that produce no text give 0, which stands for no key press.
    if (t.isEmpty()) return 0;
    const ushort u = t.at(0).unicode();
    // Only the first UTF-16 unit counts: "a" gives 97. Units above 0x7FFF do not fit the signed 16
    // bits and give 0 rather than a negative code.
    return u > 0x7FFF ? 0 : static_cast<int16_t>(u);
}

} // namespace forms
