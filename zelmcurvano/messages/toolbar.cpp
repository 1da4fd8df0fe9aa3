/*
 * Lays out and switches the main window's toolbar and picture, stops window timers, and converts
 * flags and character buffers. The toolbar routines look their controls up afresh through
 * mainParts on each call, so no pointer outlives a window that is deleted and made again.
 * f2loadbar relies on toolbarctl for the vertical layout and sets the horizontal one itself.
 */
#include "zelmcurvano/messages/toolbar.h"

#include "forms/form.h"
#include "runtime/cp1252.h"
#include "runtime/paths.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/language.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/lengths.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QToolBar>
#include <cmath>

namespace messages {

using core::msg;

int16_t buildopt(const QString& word) {
    return (word == QLatin1String("frm") || word == QLatin1String("data")) ? 1 : 0;
}

QString kernelLibraryPath() {
    return QDir(rt::libraryDir()).filePath(QStringLiteral("libfractalkernel.so"));
}

namespace {

// Members stay null when the window or a control is missing, so callers test the ones they use.
struct MainParts {
    forms::Form* window = nullptr;
    QToolBar* bar = nullptr;
    QWidget* image = nullptr;
};

MainParts mainParts() {
    MainParts p;
    // Asking for window 2 makes it when it does not exist yet, so a toolbar call can create the
    // main window.
    p.window = defaultWindow(2);
    if (!p.window) return p;
    p.bar = p.window->find<QToolBar>(QStringLiteral("maintoolbar"));
    p.image = qobject_cast<QWidget*>(p.window->control(QStringLiteral("Image1")));
    return p;
}

int twipsProp(QObject* o, const char* prop) {
    return forms::readProperty(o, QLatin1String(prop)).value.toInt();
}
void setTwips(QObject* o, const char* prop, double v) {
    forms::writeProperty(o, QLatin1String(prop), static_cast<int>(std::lround(v)));
}

// Numbers count from 1 over the toolbar's action list: index 14 is acts[13]. Without a toolbar, or
// outside 1 to the list's size, the result is null. Inserting an action shifts the numbers of
// those behind it.
QAction* button(QToolBar* bar, int index) {
    if (!bar || index < 1) return nullptr;
    const QList<QAction*> acts = bar->actions();
    return index <= acts.size() ? acts[index - 1] : nullptr;
}

} // namespace

void toolbarctl(const QString& word) {
    MainParts p = mainParts();
    if (!p.window) return;
    if (word == QLatin1String("init")) {
        // The button is switched off here but not on again when the library is found.
        if (!core::fileexists(kernelLibraryPath()))
            if (QAction* a = button(p.bar, 14)) a->setEnabled(false);
        if (p.bar) p.bar->setVisible(true);
        if (QAction* a = button(p.bar, 10)) a->setVisible(true);
        // An installed language hook runs in place of the plain refresh.
        if (core::langbuttonsHook())
            core::langbuttonsHook()();
        else
            toolbarctl(QStringLiteral("refresh"));
    } else if (word == QLatin1String("setwidth")) {
        if (!p.bar) return;
        int bar = twipsProp(p.bar, "Width"), win = twipsProp(p.window, "Width");
        // A toolbar that fits is stretched to the window's width; a wider one makes the window
        // grow to a tenth more than the toolbar, for example 9000 twips give a window of 9900.
        if (bar <= win)
            setTwips(p.bar, "Width", win);
        else
            setTwips(p.window, "Width", 1.1 * bar);
    } else if (word == QLatin1String("setf2")) {
        if (!p.bar || !p.image) return;
        int h = twipsProp(p.bar, "Height");
        setTwips(p.image, "Top", h);
        // The picture takes the client height left under the toolbar, 6000 - 600 = 5400 twips; the
        // lower bound of 0 covers a window lower than its toolbar.
        setTwips(p.image, "Height", std::max(0, twipsProp(p.window, "ScaleHeight") - h));
    } else if (word == QLatin1String("resize")) {
        if (p.bar) setTwips(p.bar, "Width", twipsProp(p.window, "ScaleWidth"));
    } else if (word == QLatin1String("refresh")) {
        if (p.bar) p.bar->update();
    }
}

void f2loadbar(const QString& word) {
    if (word != QLatin1String("f2load")) return;
    MainParts p = mainParts();
    if (!p.window || !p.image) return;
    // A label scales its pixmap to its own size only with this set; another kind of picture
    // control is left as it is.
    if (auto* l = qobject_cast<QLabel*>(p.image)) l->setScaledContents(true);
    setTwips(p.image, "Left", 0);
    toolbarctl(QStringLiteral("setf2"));
    setTwips(p.image, "Width", twipsProp(p.window, "Width"));
}

void tbbtnvisible(int16_t formno, int16_t index, int16_t flag) {
    if (formno != 2) return;
    MainParts p = mainParts();
    if (QAction* a = button(p.bar, index)) a->setVisible(flag != 0);
}

void stoptimer(int16_t formno) {
    if (formno == 1 || formno == 8) {
        if (forms::Form* w = defaultWindow(formno))
            if (auto* t = w->find<forms::Timer>(QStringLiteral("Timer1"))) t->setInterval(0);
        return;
    }
    // Answer 6 is Yes and leaves the abort switch at its former value instead of clearing it.
    if (core::showmsg(1, msg(1160), 19, QStringLiteral("information")) != 6)
        core::state().abortflag = QStringLiteral("O");
}

void f1scale(int16_t formno, int16_t) {
    if (formno != 1) return;
    stoptimer(1);
    float w = output::cvlen(1, 9600, 0, QStringLiteral("x"));
    output::drz_scalewidth(11, 0, w);
    output::drz_scaletop(11, 0, 0);
}

int16_t ascval(const QString& text) {
    return text.isEmpty() ? int16_t(0) : static_cast<int16_t>(rt::ascval(text[0]));
}
int16_t boolnot(int16_t n) {
    return n == 0 ? int16_t(-1) : int16_t(0);
}
int16_t istrue(int16_t n) {
    return (n == -1 || n == 1) ? int16_t(1) : int16_t(0);
}
// Differs from istrue for values other than -1, 0 and 1: flagbit(2) is 1, istrue(2) is 0.
int16_t flagbit(int16_t n) {
    return n == 0 ? int16_t(0) : int16_t(1);
}

QString bufstr(const std::array<int16_t, 256>& b) {
    QString s;
    // Masking to the low byte brings negative elements into the character range: -23 becomes 233.
    for (int k = 1; k <= 255; ++k)
        if (b[k] != 0) s += rt::chrval(b[k] & 0xFF);
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

QString bufstr() {
    return bufstr(core::state().rdbuf);
}

} // namespace messages
