/*
 * Builds and runs window 6, a modal box that prints its text and the user's data folder into a
 * picture, drawing target 61. showabout registers the factory, sets modid, then loads and shows
 * the window; formLoad runs initf6, and resize events lead to mig_frm_resize, which does the
 * printing and layout. The shared counter aboutpass marks the first pass, which saves the design
 * geometry and prints an indented text. Later passes restore that geometry or fill a maximized
 * window, and print centred text scaled to the width.
 */
#include "zelmcurvano/mainwin/aboutwin.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/userfiles.h"
#include "zelmcurvano/messages/commondlg.h"
#include "zelmcurvano/messages/formsizes.h"
#include "zelmcurvano/messages/layout.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/lengths.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/services/colours.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace mainwin {

using namespace messages;
using core::msg;

namespace {

// The program icon: a small drawn curve on a light square, 32 x 32.
QPixmap programicon() {
    // QPixmap needs an existing application object, so this must not be called from a static
    // initializer.
    QPixmap p(32, 32);
    p.fill(QColor(255, 255, 224));
    QPainter g(&p);
    g.setPen(QPen(QColor(0, 0, 128), 2));
    g.drawLine(3, 28, 29, 28);
    g.drawLine(3, 28, 3, 3);
    g.setPen(QPen(QColor(200, 0, 0), 2));
    const QPoint pts[] = {{4, 24}, {10, 14}, {16, 19}, {22, 7}, {28, 11}};
    g.drawPolyline(pts, 5);
    return p;
}

QString userdatadir() {
    return core::userfolders().peruser;
}

int windowprop(const forms::Form& f, const char* p) {
    return f.prop(QString(), QLatin1String(p)).value.toInt();
}
int ctlprop(QObject* c, const char* p) {
    return forms::readProperty(c, QLatin1String(p)).value.toInt();
}
void moveto(QObject* c, int l, int t, int w, int h) {
    forms::writeProperty(c, QStringLiteral("Left"), l);
    forms::writeProperty(c, QStringLiteral("Top"), t);
    forms::writeProperty(c, QStringLiteral("Width"), w);
    forms::writeProperty(c, QStringLiteral("Height"), h);
}

// Lets the dialog hook and showabout both call registeraboutwindow while the factory is registered
// once.
bool registered = false;

// The lines that show `text` whole on the target, each behind `spaces`
// blanks: a folder path too long for one line is broken after a slash, or
// within a name longer than a line.
QStringList fitted(int16_t target, const QString& text, int spaces) {
    const QString indent(spaces, QLatin1Char(' '));
    const float width = output::drz_getscalewidth(target, 0);
    auto fits = [&](const QString& t) { return output::drz_textwidth(target, 0, indent + t, 0) <= width; };
    QStringList lines;
    QString rest = text;
    while (!rest.isEmpty() && !fits(rest)) {
        // cut ends as the longest prefix that fits but starts at 1, so even a line narrower than
        // one character moves the loop forward.
        int cut = 1;
        while (cut < rest.size() && fits(rest.left(cut + 1))) ++cut;
        // The search runs back from the last character that fits. With room for ten characters,
        // "/home/user/data" has cut 10 and a slash at index 5, so the pieces are "/home/" and
        // "user/data". A slash at index 0 is passed over, since it would leave a line holding
        // nothing else.
        const int slash = rest.lastIndexOf(QLatin1Char('/'), cut - 1);
        if (slash > 0) cut = slash + 1;
        lines << rest.left(cut);
        rest = rest.mid(cut);
    }
    // Empty text still gives one empty line, so the callers print a folder row in every case.
    if (!rest.isEmpty() || lines.isEmpty()) lines << rest;
    return lines;
}

} // namespace

AboutWindow::AboutWindow() : forms::Form(QStringLiteral("Feuille6")) {
    // Qt's resize takes pixels, while add is given twips. At 15 twips to the pixel the window is
    // 544 by 360.
    resize(forms::twipsToPixelsX(8160), forms::twipsToPixelsY(5400));
    setWindowIcon(programicon());
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    adopt(new CommonDialog(this), QStringLiteral("Dialogue1"));
    Commande1 = add<QPushButton>(QStringLiteral("Commande1"), 2880, 4560, 2055, 375);
    Commande1->setText(QStringLiteral("ok"));
    Image1 = add<forms::PictureBox>(QStringLiteral("Image1"), 120, 240, 7815, 4095);
    // The icon is a child of the picture. Its 480 twips are 32 pixels at 15 twips to the pixel,
    // the size of the pixmap.
    dessin1 = add<QLabel>(QStringLiteral("dessin1"), 0, 0, 480, 480, -1, Image1);
    dessin1->setPixmap(programicon());
    connect(Commande1, &QPushButton::clicked, this, [this] {
        // With the counter back at 0, the next display saves the geometry and prints the first
        // text again.
        state().aboutpass = 0;
        hideForm();
        int16_t six = 6;
        unloadform(six);
        core::state().cmdcount += 1;
    });
}

void AboutWindow::initf6() {
    State& s = state();
    if (s.formstate[6] == QLatin1String("loaded")) return;
    inifdim(6);
    formtag(*this, 6);
    cdlcancelerr(6, 1, QString());
    setWindowTitle(core::tr2("A propos de 'Zelm-Curvano'", "About 'Zelm-Curvano'"));
    services::formcolor(*this);
    drawctl6();
    s.aboutpass = 0;
    // printonf6 prints to the target stored here, so it must be set before the first centred pass.
    s.texttarget = 61;
    output::drz_autoredraw(61, 0, -1);
    output::drz_currentx(61, 0, 0, 0, 0);
    output::drz_currenty(61, 0, 0, 0, 0);
    output::drz_backcolor(61, 0, 0x00FFFF);
    // Centred on the screen, in twips of the screen itself.
    const QRect scr = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                       : QRect(0, 0, 1024, 768);
    const int sw = forms::pixelsToTwipsX(scr.width()), sh = forms::pixelsToTwipsY(scr.height());
    // With 15 twips to the pixel, a 1024 by 768 screen is 15360 by 11520 twips; a window of 8160
    // by 5400 then gets Top 3060 and Left 3600.
    setProp(QString(), QStringLiteral("Top"), (sh - windowprop(*this, "Height")) / 2);
    setProp(QString(), QStringLiteral("Left"), (sw - windowprop(*this, "Width")) / 2);
    // A dynamic property reads as 0 until it is set, so formResize ignores the resizes caused by
    // the set-up above.
    setProperty("f6init", -1);
}

void AboutWindow::drawctl6() {
    // The icon was created at 0, 0 and gets its place here, with an offset worked out for each
    // axis. The first redraw pass saves the result in aboutgeom, and later passes put the icon
    // back there.
    forms::writeProperty(dessin1, QStringLiteral("Top"),
                         ctlprop(Image1, "Top") +
                             static_cast<int>(output::cvlen(0, 250, 1, QStringLiteral("y"))));
    forms::writeProperty(dessin1, QStringLiteral("Left"),
                         ctlprop(Image1, "Left") +
                             static_cast<int>(output::cvlen(0, 250, 1, QStringLiteral("x"))));
}

void AboutWindow::formLoad() {
    if (f6init() == 0) initf6();
    setProperty("f6loaded", -1);
    formloaded(6, 0);
}

// The answer of confirmclose picks the course: 6 ends the program, 99 hides the window and shows
// it modally again, and any other value goes straight to markunload. The first two also reach
// markunload if their calls return.
bool AboutWindow::formQueryUnload(int mode) {
    int16_t six = 6;
    const QString word = unloadmode(static_cast<int16_t>(mode), 6);
    const int16_t r = confirmclose(word);
    if (r == 6) {
        core::quitall(this);
    } else if (r == 99) {
        hideForm();
        output::showmodal(6, 0, 0);
    }
    markunload(six, this);
    return false;
}

void AboutWindow::formResize() {
    // A minimized window has no useful size, so no pass is run or counted. The inredraw_ test
    // below stops recursion, because mig_frm_resize sets the window's Width and Height itself.
    if (windowState() & Qt::WindowMinimized) return;
    if (f6init() != 0 && f6loaded() != 0 && !inredraw_) mig_frm_resize();
}

void AboutWindow::printonf6_() {
    struct Row {
        int spaces;
        int msg;
    };
    // Each row pairs a fixed number of leading blanks with a message number, so this text is
    // placed by column and does not follow the window's width.
    static const Row rows[] = {{33, 732}, {41, 733}, {46, 734}, {46, 735},
                               {43, 736}, {42, 737}, {39, 882}, {35, 1395}};
    // Row 1 is empty: the table starts at its second row.
    output::drz_print(61, 0, QString(), 0, 0);
    for (const Row& r : rows)
        output::drz_print(61, 0, QString(r.spaces, QLatin1Char(' ')) + msg(static_cast<int16_t>(r.msg)), 0,
                          0);
    // The folder keeps its column; one too long for the picture goes on below.
    for (const QString& l : fitted(61, userdatadir(), 35))
        output::drz_print(61, 0, QString(35, QLatin1Char(' ')) + l, 0, 0);
    for (int k = 0; k < 5; ++k) output::drz_print(61, 0, QString(), 0, 0);
}

void AboutWindow::printonf6(float s1, float s2, int16_t n) {
    const State& s = state();
    const float scrw = core::state().scrwidth;
    auto centred = [&](const QString& text, float sc) {
        // One column is taken per 8 units of screen width, and sc scales that to the picture and
        // font. With scrw 1024, sc 1.333 and a 30-character text, (170.7 - 30) / 2 gives about 70
        // leading columns.
        const double c = ((scrw / 8.0) * sc - text.size()) / 2.0;
        output::drz_print(s.texttarget, 0, text, 0, static_cast<int16_t>(rt::CInt(c)));
    };
    for (int k = 0; k < n; ++k) output::drz_print(s.texttarget, 0, QString(), 0, 0);
    for (int m : {731, 732, 733, 734, 735, 736, 737, 1395}) centred(msg(static_cast<int16_t>(m)), s2);
    // A folder too long for one line goes on below, and no centring pushes
    // a piece past the right edge.
    const float width = output::drz_getscalewidth(s.texttarget, 0);
    for (const QString& l : fitted(s.texttarget, userdatadir(), 0)) {
        // The column is only an estimate from the character count, so it is held at 0 or above and
        // then moved left until the measured line fits.
        int c = std::max(0, static_cast<int>(rt::CInt(((scrw / 8.0) * s2 - l.size()) / 2.0)));
        while (c > 0 && output::drz_textwidth(s.texttarget, 0, QString(c, QLatin1Char(' ')) + l, 0) > width)
            --c;
        output::drz_print(s.texttarget, 0, l, 0, static_cast<int16_t>(c));
    }
    for (int k = 0; k < 4; ++k) output::drz_print(s.texttarget, 0, QString(), 0, 0);
    for (int m = 738; m <= 741; ++m) centred(msg(static_cast<int16_t>(m)), s1);
}

void AboutWindow::mig_frm_resize() {
    core::State& c = core::state();
    if (c.modid != QStringLiteral("àpropos")) return;
    State& s = state();
    inredraw_ = true;
    try {
        if (s.aboutpass == 0) {
            // The moves below rely on this order: 0, 1, 4, 5 are the button's Left, Top, Width and
            // Height; 6, 7, 2, 3 are the picture's; 8 and 9 are the window's size; 10 and 11 are
            // the icon's Top and then Left.
            aboutgeom = {
                ctlprop(Commande1, "Left"),  ctlprop(Commande1, "Top"),   ctlprop(Image1, "Width"),
                ctlprop(Image1, "Height"),   ctlprop(Commande1, "Width"), ctlprop(Commande1, "Height"),
                ctlprop(Image1, "Left"),     ctlprop(Image1, "Top"),      windowprop(*this, "Width"),
                windowprop(*this, "Height"), ctlprop(dessin1, "Top"),     ctlprop(dessin1, "Left")};
        }
        if (s.aboutpass == 0) {
            output::drz_cls(61, 0);
            printonf6_();
        }
        // Counted before the layout, so 1 below means the first display: a window that is not
        // maximized then keeps its indented text and design places.
        s.aboutpass += 1;
        output::drz_scalemode(6, 0, 1);
        const float kx = c.scrwidth / 640.0f, ky = c.scrheight / 480.0f;
        // Floating-point division by zero raises no C++ exception, so the error is raised by hand
        // and ends in the catch below.
        if (c.scrwidth == 0 || c.twipsx == 0) rt::raise(rt::errDivByZero);
        const float fw = (windowprop(*this, "Width") / float(c.twipsx)) / c.scrwidth;
        if (windowprop(*this, "Top") >= 45000) {
            // This early return must clear the flag itself, or formResize would ignore every later
            // resize.
            inredraw_ = false;
            return;
        }
        const float fs = static_cast<float>(Image1->font().pointSizeF());
        if (fs == 0) rt::raise(rt::errDivByZero);
        if (windowState() & Qt::WindowMaximized) {
            // The margins shrink as the screen grows: at 1280 by 960, kx and ky are 2, which
            // leaves 50 twips beside the picture and 500 below it.
            moveto(Image1, 0, 0, static_cast<int>(windowprop(*this, "Width") - 100 / kx),
                   static_cast<int>(windowprop(*this, "Height") - 1000 / ky));
            moveto(Commande1, static_cast<int>(6500 * kx * fw), static_cast<int>(5300 * ky * fw), 1000, 350);
            moveto(dessin1, aboutgeom[11], aboutgeom[10], 480, 480);
            const float W = windowprop(*this, "Width");
            // Both factors grow with the window's share of the screen width and shrink with a
            // larger font. At full width and 8.25 points, s1 is about 1.39 and s2 about 1.33.
            const float s1 = 11.5f / fs * (W / c.twipsx) / c.scrwidth,
                        s2 = 11.0f / fs * (W / c.twipsx) / c.scrwidth;
            output::drz_cls(61, 0);
            printonf6(s1, s2, 5);
            output::drz_forecolor(61, 0, 0);
            output::drz_fillstyle(61, 0, 1, 0);
            const float x = output::drz_getscalewidth(61, 0) / 2, y = output::drz_getscaleheight(61, 0) / 2;
            const float r = output::drz_getscalewidth(6, 0) / 2;
            output::drz_circle(61, 0, x, y, r, 0, 0, 0, 0, 2);
        } else if (s.aboutpass > 1) {
            moveto(Image1, aboutgeom[6], aboutgeom[7], aboutgeom[2], aboutgeom[3]);
            output::drz_cls(61, 0);
            setProp(QString(), QStringLiteral("Width"), aboutgeom[8]);
            setProp(QString(), QStringLiteral("Height"), aboutgeom[9]);
            moveto(Commande1, aboutgeom[0], aboutgeom[1], aboutgeom[4], aboutgeom[5]);
            moveto(Image1, aboutgeom[6], aboutgeom[7], aboutgeom[2], aboutgeom[3]);
            forms::writeProperty(dessin1, QStringLiteral("Top"), aboutgeom[10]);
            forms::writeProperty(dessin1, QStringLiteral("Left"), aboutgeom[11]);
            // Read after the picture has its design width back, so the text is scaled to the
            // picture and not to the window. For 7815 twips at 15 to the pixel, a 1024-pixel
            // screen and 8.25 points, s2 is about 0.68, or some 87 columns.
            const float W = ctlprop(Image1, "Width");
            const float s1 = 11.5f / fs * (W / c.twipsx) / c.scrwidth,
                        s2 = 11.0f / fs * (W / c.twipsx) / c.scrwidth;
            printonf6(s1, s2, 2);
        }
        output::drz_refresh(61, 0);
    } catch (const rt::Error&) {
        // No message: the pass ends and the running command is abandoned.
        core::seterrwhere();
        c.abortflag = QStringLiteral("O");
        core::finmodule();
    }
    inredraw_ = false;
}

void registeraboutwindow() {
    if (registered) return;
    registerWindow(6, [] { return new AboutWindow; });
    registered = true;
}

void showabout() {
    registeraboutwindow();
    // Must be set before the window is loaded and shown: under any other modid the redraw pass
    // returns at once and prints nothing.
    core::state().modid = QStringLiteral("àpropos");
    output::drz_load(6, 0);
    output::showmodal(6, 0, 0);
}

namespace {
// The common dialog's host window is this one, on every road.
const bool aboutwindowhooked = [] {
    // Only the hook is stored during static initialisation; the window is registered when the hook
    // is called.
    aboutwindowHook() = [] { registeraboutwindow(); };
    return true;
}();
} // namespace

} // namespace mainwin
