#pragma once
// Controls of a form. A control is a Qt widget (QLabel, QPushButton,
// QLineEdit, ...) or a Timer, named by its objectName (the Name property),
// with an optional control-array index and a Tag. Lengths are twips.
#include "forms/canvas.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <cstdint>
#include <functional>

class QKeyEvent;
class QPushButton;

namespace forms {

// The outcome of reading or writing a control property by name.
enum class PropStatus {
    Ok,
    NoControl,  // no control of that name (and index) on the form
    NoProperty, // the control has no such property (a Timer has no Width)
    BadValue,   // the value does not fit the property
};

struct PropValue {
    PropStatus status = PropStatus::NoControl;
    QVariant value;
    bool ok() const { return status == PropStatus::Ok; }
};

// Name, index and tag of any control (dynamic properties of the QObject).
QString controlName(const QObject* c);
int controlIndex(const QObject* c); // -1 when not part of a control array
QString tag(const QObject* c);
void setTag(QObject* c, const QString& t);

// Reads or writes a property of one control by its run-time name: Left, Top,
// Width, Height (twips, relative to the container), Visible, Enabled,
// Caption, Text, Value, Tag, Name, Index, FontName, FontSize, FontBold,
// FontItalic, BackColor, ForeColor (Longs, red in the low byte), Interval,
// ScaleWidth, ScaleHeight (twips unless a user scale is set), AutoRedraw,
// Default and Cancel (command buttons).
// Names are matched without regard to case.
PropValue readProperty(const QObject* control, const QString& prop);
PropStatus writeProperty(QObject* control, const QString& prop, const QVariant& value);

// A form's default button is pressed by Return in any of its controls but a
// multi-line text or another command button, its cancel button by Escape.
// Making a button either one takes the role from the other buttons of its form.
void setDefaultButton(QPushButton* b, bool on = true);
void setCancelButton(QPushButton* b, bool on = true);
bool isCancelButton(const QPushButton* b);
// Whether b holds the default role that setDefaultButton gave it.
bool isDefaultButton(const QPushButton* b);

// Colours as the run time holds them: a Long with red in the low byte.
QColor colorFromLong(long v);
long colorToLong(const QColor& c);

// The timer control: no size, only a position (kept for the layout), an
// interval in milliseconds and a handler. Enabled with a non-zero interval runs it.
class Timer : public QObject {
    Q_OBJECT
  public:
    explicit Timer(QObject* parent = nullptr);
    int interval() const { return interval_; }
    void setInterval(int ms);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    int left = 0, top = 0; // twips
    std::function<void()> onTimer;

  private:
    void apply();
    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = true;
};

// The picture control: a Canvas shown by its paint event.
class PictureBox : public QWidget, public Canvas {
    Q_OBJECT
  public:
    explicit PictureBox(QWidget* parent = nullptr);
    QSize clientSize() const override { return size(); }
    void refresh() override { update(); }
    // The Paint handler, run when AutoRedraw is off.
    std::function<void(PictureBox&)> onPaint;
    // Mouse handlers in pixels of the control (the drawing layer converts).
    std::function<void(int button, int shift, int x, int y)> onMouseDown, onMouseMove, onMouseUp;
    std::function<void()> onClick;
    // KeyPress while the picture has the focus; without a handler the key
    // goes on to the form.
    std::function<void(int16_t& key)> onKeyPress;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
};

// The KeyPress code of a key event: its character's code, 0 for a key that
// types nothing (arrows, function keys, modifiers alone).
int16_t keyPressCode(const QKeyEvent* e);

} // namespace forms
