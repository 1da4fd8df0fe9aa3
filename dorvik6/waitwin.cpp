// Wait, progress and timed windows: messagei, askpdu, messagej, closefrm,
// zboxz, initdef, imgdefhide.
#include "dorvik6/waitwin.h"

#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"
#include "dorvik6/state.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <map>

namespace dorvik {

namespace {

// Handles of the library's windows: small numbers of our own, never reused.
struct Handles {
    int32_t next = 0x100;
    // A QPointer turns null when its widget is deleted, so an entry can outlive its window without
    // dangling; closeHandle is what removes entries.
    std::map<int32_t, QPointer<QWidget>> windows;
    // next is raised before use, so the first handle is 0x101 and 0 stays free to mean "no window
    // yet".
    int32_t add(QWidget* w) {
        windows[++next] = w;
        // The program finds the window of a handle by it (its layered look).
        w->setProperty("zelmHandle", next);
        return next;
    }
};
Handles& handles() {
    static Handles h;
    return h;
}

// Handles waiting events for at most 20 ms, and returns sooner when none are left. Button and
// timer slots can run inside it, so the shared wait values may differ after the call.
void pump() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Needs the final size, so the constructors call it after setFixedSize. Adding left and top keeps
// it right when the usable area does not begin at 0; without a screen the window stays where it
// is.
void centre(QWidget* w) {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        w->move(r.left() + (r.width() - w->width()) / 2, r.top() + (r.height() - w->height()) / 2);
    }
}

QString runningText(bool english) {
    return english ? QStringLiteral("Process running, patience please")
                   : QStringLiteral("Traitement en cours veuillez patienter");
}

// A label's own background and text colour.
void paint(QLabel* l, const QColor& back, const QColor& text) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, text);
    l->setPalette(p);
    // Without this the label would not fill its area with the Window colour set above.
    l->setAutoFillBackground(true);
}

// The form of the progress and timed windows.
class MsgForm : public QWidget {
  public:
    enum Kind { Progress, Timed };
    MsgForm(Kind kind) : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint) {
        // The form has no parent, so close() is what frees it; hide() leaves it alive with its
        // handle still usable.
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Zelm-Curvano"));
        setFixedSize(315, 184);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0, 0, 255));
        setPalette(p);
        label1 = new QLabel(this);
        label1->setObjectName(QStringLiteral("Label1"));
        label1->setGeometry(35, 24, 244, 50);
        label1->setWordWrap(true);
        label1->setAlignment(Qt::AlignCenter);
        // Colours by palette: a style sheet would cost the window its own
        // style, set up anew for each window shown.
        paint(label1, QColor(192, 192, 192), Qt::red);
        QFont bold = label1->font();
        bold.setBold(true);
        label1->setFont(bold);
        label2 = new QLabel(this);
        label2->setObjectName(QStringLiteral("Label2"));
        label2->setAlignment(Qt::AlignCenter);
        paint(label2, QColor(5, 0, 128), Qt::white);
        button1 = new QPushButton(QStringLiteral("stop"), this);
        button1->setObjectName(QStringLiteral("Button1"));
        button1->setGeometry(120, 120, 65, 17);
        // Centred across the window; the counter half as wide as the message.
        label1->move((width() - label1->width()) / 2, label1->y());
        button1->move((width() - button1->width()) / 2, button1->y());
        // Taken from the width of label1: 244 / 2 = 122, which the next line places at (315 - 122)
        // / 2 = 96.
        label2->setGeometry(0, 88, label1->width() / 2, 20);
        label2->move((width() - label2->width()) / 2, label2->y());
        button1->setVisible(kind == Progress);
        centre(this);
    }
    QLabel *label1, *label2;
    QPushButton* button1;
    // Stays null on a progress window; messagej makes it as a child of the form, so it goes when
    // the form does.
    QTimer* countdown = nullptr;
};

// The animated wait window.
class WaitForm : public QWidget {
  public:
    // WA_DeleteOnClose is not set here, so closing only hides the window; zboxz deletes it when it
    // makes the next one. The timer is set up but does not run until initdef starts it.
    WaitForm() : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint) {
        setWindowTitle(QStringLiteral("Zelm-Curvano"));
        setFixedSize(314, 120);
        setAutoFillBackground(true);
        label1 = new QLabel(this);
        label1->setObjectName(QStringLiteral("Label1"));
        label1->move(24, 16);
        image1 = new QLabel(this);
        image1->setObjectName(QStringLiteral("Image1"));
        image1->setGeometry(40, 56, 225, 17);
        bar = QImage(225, 17, QImage::Format_RGB32);
        bar.fill(Qt::white);
        image1->setPixmap(QPixmap::fromImage(bar));
        timer = new QTimer(this);
        timer->setInterval(animationStep);
        QObject::connect(timer, &QTimer::timeout, this, [this] { step(); });
        centre(this);
    }
    // One step of the bar: blue up to the block, the block yellow, then on.
    void step() {
        // With a width of 225 the block is 45 wide and position runs 0, 45, 90, 135, 180; the next
        // sum, 225, reaches the width and goes back to 0. bar keeps what earlier steps drew, so
        // each step paints only the part up to the end of the block.
        const int w = bar.width(), h = bar.height(), block = w / 5;
        QPainter p(&bar);
        p.fillRect(QRect(0, 0, position, h), QColor(0, 0, 255));
        p.fillRect(QRect(position, 0, block, h), QColor(255, 255, 0));
        p.end();
        image1->setPixmap(QPixmap::fromImage(bar));
        position += block;
        if (position >= w) position = 0;
    }
    QLabel *label1, *image1;
    QImage bar;
    QTimer* timer;
    int position = 0;
};

WaitState& ws() {
    return state().wait;
}
// The State keeps the two windows as widgets; these give them their kinds.
MsgForm* progressForm() {
    // The cast needs no check because messagei, which stores this pointer, stores only a MsgForm;
    // it gives null once the window is gone.
    return static_cast<MsgForm*>(ws().progress.data());
}
WaitForm* waitForm() {
    return static_cast<WaitForm*>(ws().wait.data());
}

// Null for an unknown handle, a window already freed, or one of another kind, such as the window
// of zboxz. messagei and messagej answer null by making a new form.
MsgForm* formOf(int32_t handle) {
    auto it = handles().windows.find(handle);
    if (it == handles().windows.end()) return nullptr;
    return dynamic_cast<MsgForm*>(it->second.data());
}

// Closes a window by its handle; the progress window's flag goes with it.
int32_t closeHandle(int32_t handle) {
    auto it = handles().windows.find(handle);
    if (it == handles().windows.end()) return 0;
    QWidget* w = it->second.data();
    // The entry goes before the window closes, so code run by the events of close() or pump() no
    // longer finds this handle. The pointer was copied out first because erasing destroys the
    // entry.
    handles().windows.erase(it);
    if (!w) return 0;
    if (w == ws().progress.data()) ws().progressOpen = false;
    w->close(); // frees itself
    pump();
    return 0;
}

// Only marks the stop: the window stays open, and the program learns of it from the next askpdu.
void stopPressed(MsgForm* f) {
    WaitState& s = ws();
    s.running = false;
    f->label1->setText(isEnglish(s.lang)
                           ? QStringLiteral("Process running, patience please\nstopping")
                           : QStringLiteral("Traitement en cours, veuillez patienter\narrêt demandé"));
    pump();
}

void countdownTick(MsgForm* f) {
    WaitState& s = ws();
    // running is shared with the progress window, so a stop pressed there ends this count too; the
    // timed window then stays on show until it is closed.
    if (!s.running) {
        f->countdown->stop();
        return;
    }
    // Each step takes its own length off, so the window lasts what it announces.
    s.remaining -= countdownStep;
    // The window is hidden, not closed, so its handle stays valid until messagej with mode 0 or
    // closefrm gives it up.
    if (s.remaining <= 0) {
        f->countdown->stop();
        s.running = false;
        f->hide();
        return;
    }
    f->label2->setText(countdownText(s.remaining));
    f->label2->move((f->width() - f->label2->width()) / 2, f->label2->y());
    // Switching the message on and off at each step makes it blink.
    f->label1->setVisible(!f->label1->isVisible());
}

} // namespace

QWidget* windowOfHandle(int32_t handle) {
    auto it = handles().windows.find(handle);
    return it == handles().windows.end() ? nullptr : it->second.data();
}

QString countdownText(int remainingMs) {
    // Rounds up to whole seconds, so the counter does not reach 00 while time is left: 1500 ms
    // gives 2 and 1 ms gives 1.
    const int seconds = (remainingMs + 999) / 1000;
    return QStringLiteral("  ") + QString::asprintf("%.2d", seconds) + QStringLiteral("  ");
}

QWidget* waitWindow() {
    return waitForm();
}

// The place where the next step will draw the block, since step moves position on after drawing; 0
// also when there is no wait window.
int waitBarPosition() {
    return ws().wait ? waitForm()->position : 0;
}

bool progressRunning() {
    return ws().running;
}

} // namespace dorvik

using namespace dorvik;

// Mode 1 opens the window or updates the one in *hwnd, mode 0 closes it, and other modes just
// return the handle. The language and running are set in each case.
DORVIK_API int32_t messagei(int16_t lang, int16_t mode, int32_t n, int32_t total, int32_t* hwnd) {
    return guarded<int32_t>(0, [&]() -> int32_t {
        setLastLang(lang);
        WaitState& s = ws();
        s.lang = lang;
        // Every call sets this again, so a stop pressed during one call must be read through
        // askpdu before the next messagei.
        s.running = true;
        int32_t local = 0;
        // The caller's variable carries the handle between calls. Without one, mode 1 makes a new
        // window each time, the returned value is its only handle, and mode 0 finds nothing to
        // close.
        int32_t& h = hwnd ? *hwnd : local;
        if (mode == 1) {
            MsgForm* f = h != 0 ? formOf(h) : nullptr;
            if (!f) { // a first call, or a handle whose window is gone
                f = new MsgForm(MsgForm::Progress);
                // Naming f as the context ends the connection together with the form.
                QObject::connect(f->button1, &QPushButton::clicked, f, [f] { stopPressed(f); });
                h = handles().add(f);
                s.progress = f;
                s.progressOpen = true;
            }
            QString text = runningText(isEnglish(lang));
            if (n > 0 && total > 0) text += QStringLiteral(" : \n%1/%2").arg(n).arg(total);
            f->label1->setText(text);
            f->label2->clear();
            f->show();
            pump();
        }
        if (mode != 0) return h;
        if (h <= 0) return 0;
        const int32_t r = closeHandle(h);
        h = 0;
        // Cleared here as well, because closeHandle leaves the flag alone when the window is
        // already gone.
        s.progressOpen = false;
        return r;
    });
}

DORVIK_API int16_t askpdu(int16_t n, int16_t total) {
    return guarded<int16_t>(0, [&]() -> int16_t {
        WaitState& s = ws();
        // The user may have closed the window, which frees it while progressOpen is still true, so
        // the pointer is tested too. A total of 0 only asks whether to go on.
        if (total != 0 && s.progressOpen && s.progress)
            progressForm()->label2->setText(QStringLiteral("%1/%2").arg(n).arg(total));
        pump(); // lets the stop button be pressed between two steps
        return s.running ? 1 : 0;
    });
}

DORVIK_API int32_t messagej(int16_t mode, int16_t duration, const int16_t* text, int32_t* hwnd) {
    return guarded<int32_t>(0, [&]() -> int32_t {
        WaitState& s = ws();
        const QString t = fromcodestr(text);
        // Milliseconds, at most 32767 by the type of duration. The one count serves all timed
        // windows, so each call resets it.
        s.remaining = duration;
        s.running = true;
        int32_t local = 0;
        int32_t& h = hwnd ? *hwnd : local;
        if (mode == 1) {
            MsgForm* f = h != 0 ? formOf(h) : nullptr;
            if (!f) {
                f = new MsgForm(MsgForm::Timed);
                f->countdown = new QTimer(f);
                f->countdown->setInterval(countdownStep);
                QObject::connect(f->countdown, &QTimer::timeout, f, [f] { countdownTick(f); });
                f->countdown->start();
                h = handles().add(f);
            }
            f->label1->setText(t);
            // The blink may have left the label hidden when a new text arrives.
            f->label1->show();
            f->label2->clear();
            f->show();
            pump();
        }
        if (mode != 0) return h;
        if (h <= 0) return 0;
        const int32_t r = closeHandle(h);
        h = 0;
        return r;
    });
}

// Takes any handle from the table, whichever export gave it. Unlike mode 0 of messagei and
// messagej, it cannot set the caller's variable back to 0.
DORVIK_API int32_t closefrm(int32_t hwnd) {
    return guarded<int32_t>(0, [&]() -> int32_t { return closeHandle(hwnd); });
}

DORVIK_API int32_t zboxz(int16_t lang, int16_t, int32_t msgcode, int32_t colour) {
    return guarded<int32_t>(0, [&]() -> int32_t {
        setLastLang(lang);
        WaitState& s = ws();
        s.waitLang = lang;
        // Red sits in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
        s.waitColour = QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
        // Any other code keeps the message stored before.
        if (msgcode == 992)
            s.waitMessage = isEnglish(lang) ? QStringLiteral("Curvano : anomaly of the filter program")
                                            : QStringLiteral("Curvano : anomalie du programme de filtrage");
        if (s.wait) { // the former window goes; a new one takes its place
            waitForm()->timer->stop();
            // The old handle stays in the table with a null pointer, so closing it later does
            // nothing.
            delete s.wait.data();
        }
        auto* f = new WaitForm();
        QPalette p = f->palette();
        p.setColor(QPalette::Window, s.waitColour);
        f->setPalette(p);
        f->label1->setText(s.waitMessage);
        // Must follow setText, since the size is taken from the text.
        f->label1->adjustSize();
        s.wait = f;
        // The window is still hidden at this point; initdef shows it.
        return handles().add(f);
    });
}

DORVIK_API void initdef() {
    guardedVoid([] {
        WaitState& s = ws();
        // Nothing happens until zboxz has made a window.
        if (!s.wait) return;
        s.wait->show();
        waitForm()->timer->start();
        pump();
    });
}

DORVIK_API void imgdefhide() {
    guardedVoid([] {
        WaitState& s = ws();
        if (!s.wait) return;
        // The window is kept, so initdef can show it again and the bar goes on from where it
        // stopped.
        s.wait->hide();
        waitForm()->timer->stop();
        pump();
    });
}
