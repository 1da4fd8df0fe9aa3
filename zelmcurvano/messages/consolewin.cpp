/*
 * Builds the console window, window 3, and answers the console seam with it. consoleturn loads the
 * window, hides the buttons this question does not want, fits the window to the text, shows it
 * modally and returns the outcome that a button handler stored before hiding it. Between turns the
 * window is unloaded and loaded again, so position, widths and standard heights travel through the
 * shared state and are put back from there. Sizes are handled in twips through named properties,
 * and f3ctlrow1 records which controls take part in the layout.
 */
#include "zelmcurvano/messages/consolewin.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/formsizes.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/state.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace messages {

using core::getmsg;
using core::msg;

namespace {

// Positions in the keys table below; 2 belongs to "f3cde1" and has no constant here.
constexpr int keyRich = 0, keyImage = 1, keyCde2 = 3, keyCde3 = 4, keyCde4 = 5, keyCde5 = 6, keyCde6 = 7,
              keyText1m = 8, keyText1p = 9, keyCheck = 10, keyText2 = 11;

// Runs parallel to names, index by index, with one entry more: the last, at 12, is the answer for
// a control that names does not list.
const char* const keys[] = {"f3richtxt", "f3img1",   "f3cde1",   "f3cde2",   "f3cde3",  "f3cde4",  "f3cde5",
                            "f3cde6",    "f3text1m", "f3text1p", "f3check1", "f3text2", "f3nothg2"};
const char* const names[] = {"richtext1p", "image1",    "commande1", "commande2", "commande3", "commande4",
                             "commande5",  "commande6", "text1m",    "text1p",    "check1",    "texte2"};

// The row is indexed by the control's place in the form's list. A control that is not on the form,
// or a row not yet filled, is passed over.
void mark(QWidget* c, forms::Form& f, int16_t on) {
    const int i = f.controls().indexOf(c);
    auto& row = state().f3ctlrow1;
    if (i >= 0 && i < static_cast<int>(row.size())) row[i] = on;
}

// Visibility and mark change together, because layoutconsole goes by the mark and would otherwise
// make room for a hidden control.
void showctl(QWidget* c, forms::Form& f, bool on) {
    c->setVisible(on);
    mark(c, f, on ? 1 : 0);
}

// Reads a property by its design name; positions and sizes come in twips, not pixels.
float get(QObject* c, const char* p) {
    return forms::readProperty(c, QLatin1String(p)).value.toFloat();
}
void put(QObject* c, const char* p, double v) {
    forms::writeProperty(c, QLatin1String(p), v);
}

// In twips. Without a screen a height of 768 pixels is assumed.
float screenh() {
    if (auto* s = QGuiApplication::primaryScreen()) return forms::pixelsToTwipsY(s->size().height());
    return forms::pixelsToTwipsY(768);
}

// Mode 1 multiplies by 15; in any other mode the value passes through unchanged.
float shadowtwips(float v) {
    return core::state().scrshadowmode == 1 ? v * 15 : v;
}

void movetops(ConsoleWindow& w, float f) {
    for (QWidget* c : {static_cast<QWidget*>(w.Commande3), static_cast<QWidget*>(w.Commande4),
                       static_cast<QWidget*>(w.Commande5), static_cast<QWidget*>(w.Commande6),
                       static_cast<QWidget*>(w.Image1), static_cast<QWidget*>(w.Texte2)})
        put(c, "Top", rt::CSng(get(c, "Top") * f));
    // The cancel button stays where it is, above close and print: it keeps
    // clear of them when they move up.
    const float room = get(w.Commande3, "Top") - get(w.Commande2, "Top") - 30;
    // In the design geometry the room is 840 - 450 - 30 = 360, enough for the button's 300. With f
    // = 0.8 the close button moves to 672, the room falls to 192 and the cancel button is cut to
    // that.
    if (room > 0 && get(w.Commande2, "Height") > room) put(w.Commande2, "Height", room);
}

// Only "N" hides a control; an empty or any other value leaves it shown.
bool hidden(const QString& v) {
    return v == QLatin1String("N");
}

void loadconsole(ConsoleWindow& w);

} // namespace

// The comparison is exact, so the caller must pass the name in lower case: "image1" gives
// "f3img1".
QString f3ctlkey(const QString& lowername) {
    for (int k = 0; k < 12; ++k)
        if (lowername == QLatin1String(names[k])) return QLatin1String(keys[k]);
    return QLatin1String(keys[12]);
}

// The reverse look-up, from key to position; an unknown key shares 12 with "f3nothg2".
int16_t f3ctlkeynum(const QString& key) {
    for (int k = 0; k < 13; ++k)
        if (key == QLatin1String(keys[k])) return static_cast<int16_t>(k);
    return 12;
}

void f3ctltable(forms::Form& w) {
    State& s = state();
    // Every control is marked as shown again, so this has to run before the marks of a load are
    // set, not after. The row has one spare entry at its end.
    s.f3ctlrow1.assign(w.controls().size() + 1, 1);
    for (int i = 0; i < w.controls().size(); ++i)
        s.f3ctlrow2[f3ctlkeynum(f3ctlkey(forms::controlName(w.controls()[i]).toLower()))] =
            static_cast<int16_t>(i);
}

namespace {
// The load's scale of the console to the screen, and its enlargement on a
// small screen.
struct ScreenScale {
    float r, fx, fy;
};
ScreenScale screenscale() {
    const core::State& c = core::state();
    // A 640 x 480 screen gives 1.2 x 640 / 1024 = 0.75 both ways, where plain scaling would give
    // 0.625; 1024 x 768 gives 1.
    const float r = (c.scrwidth < 800 || c.scrheight < 600) ? 1.2f : 1.0f;
    return {r, rt::CSng(r * c.scrwidth / 1024.0), rt::CSng(r * c.scrheight / 768.0)};
}
} // namespace

// Scales the window, centres it, scales each marked control, then fits the window around what the
// controls really take up. It works through LayoutWindow, so nothing here touches a widget
// directly.
void layoutconsole(LayoutWindow& w) {
    const core::State& c = core::state();
    const auto& row = state().f3ctlrow1;
    // Plain names, not a structured binding: the lambdas below capture them.
    const ScreenScale scale = screenscale();
    const float r = scale.r, fx = scale.fx, fy = scale.fy;
    int16_t h = 0;
    // Each step may fail on its own; No to the question ends the layout.
    if (!geomstep([&] { h = rt::CInt(w.geo(Geo::Height) - w.clientheight()); })) return;
    if (!geomstep([&] { w.setgeo(Geo::Width, rt::CSng(w.geo(Geo::Width) * c.scrwidth * r / 1024.0)); }))
        return;
    if (!geomstep([&] {
            const float client = rt::CSng(w.clientheight() * c.scrheight * r / 768.0);
            w.setgeo(Geo::Height, h + client);
        }))
        return;
    if (!geomstep([&] { w.setgeo(Geo::Left, (w.screenwidth() - w.geo(Geo::Width)) / 2); })) return;
    if (!geomstep([&] { w.setgeo(Geo::Top, (w.screenheight() - w.geo(Geo::Height)) / 2); })) return;
    int32_t right = 0, bottom = 0;
    for (int i = 0; i < w.count(); ++i) {
        // Hidden controls are neither scaled nor counted in the fit.
        if (i >= static_cast<int>(row.size()) || row[i] != 1) continue;
        // A control without one of the properties is left out of the fit.
        bool lacks = false;
        // Two results are kept apart: a false return means that the layout must stop, while lacks
        // means that this control has no such property and is skipped. The scaler runs before the
        // value is read, so the scaled value is what counts.
        const auto measure = [&](bool (*scaler)(LayoutWindow&, int, float), float f, Geo g, int16_t& out) {
            return geomstep([&] {
                float v = 0;
                if (!scaler(w, i, f) || !w.get(i, g, v)) {
                    lacks = true;
                    return;
                }
                out = rt::CInt(v);
            });
        };
        int16_t W = 0, H = 0, T = 0, L = 0;
        if (!measure(resizewidth, fx, Geo::Width, W)) return;
        if (lacks) continue;
        if (!measure(resizeheight, fy, Geo::Height, H)) return;
        if (lacks) continue;
        if (!measure(movetop, fy, Geo::Top, T)) return;
        if (lacks) continue;
        if (!measure(moveleft, fx, Geo::Left, L)) return;
        if (lacks) continue;
        // The furthest right and bottom edges so far; they are 32-bit because the sum of two
        // 16-bit values may pass 32767.
        right = std::max<int32_t>(right, L + W);
        bottom = std::max<int32_t>(bottom, T + H);
    }
    // Leaves 2.5 percent free on the right and 10 percent below: a right edge of 10000 gives a
    // width of 10250.
    if (!geomstep([&] { w.setgeo(Geo::Width, rt::CSng(right * 1.025)); })) return;
    if (!geomstep([&] { w.setgeo(Geo::Height, rt::CSng(bottom * 1.1 + h)); })) return;
    // The fitted size is recorded for window 3, so that later showings know it.
    geomstep([&] { formsize(3, w.geo(Geo::Width), w.geo(Geo::Height)); });
}

void scaleshown(ConsoleWindow& w, std::initializer_list<QWidget*> controls) {
    const ScreenScale f = screenscale();
    auto lw = formlayout(w);
    const QObjectList& all = w.controls();
    for (QWidget* ctl : controls) {
        const int i = static_cast<int>(all.indexOf(ctl));
        if (i < 0) continue;
        const QRect d = ctl->property("design").toRect();
        // Starts again from the design rectangle and scales from there, so repeated calls do not
        // multiply the scale. The chain that follows stops at the first step that fails.
        forms::Form::place(ctl, d.x(), d.y(), d.width(), d.height());
        (void)(resizewidth(*lw, i, f.fx) && resizeheight(*lw, i, f.fy) && movetop(*lw, i, f.fy) &&
               moveleft(*lw, i, f.fx));
    }
}

// A hint is written as character 179, the hint, 180, a colour number, 180. For "a", 179, "xy",
// 180, "255", 180, "b" the text shown is "axyb", and the two characters from position 1 get colour
// 255.
void rt_settext(QTextEdit* t, const QString& input) {
    // A transcript gathers several turns, each of which may carry its own
    // hint: every hint is closed by the first 180 after its colour, so that
    // the colour of one is never read across the lines of the next. The
    // document holds a line break as one position: CR LF counts as one here
    // too, or every hint after a CR LF would be coloured out of place.
    QString text = input;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    struct Hint {
        int start, length;
        long colour;
    };
    QString shown;
    QList<Hint> hints;
    int from = 0;
    for (;;) {
        // Each search starts after the mark found before it; a missing mark makes all later ones
        // -1, and the loop ends.
        const int p1 = text.indexOf(QChar(179), from);
        const int p2 = p1 < 0 ? -1 : text.indexOf(QChar(180), p1 + 1);
        const int p3 = p2 < 0 ? -1 : text.indexOf(QChar(180), p2 + 1);
        bool ok = false;
        const long colour = p3 < 0 ? 0 : text.mid(p2 + 1, p3 - p2 - 1).trimmed().toLong(&ok);
        // A colour that is not a number ends the search, and the rest of the text is shown as it
        // stands, marks included.
        if (!ok) break;
        shown += text.mid(from, p1 - from);
        const QString hint = text.mid(p1 + 1, p2 - p1 - 1);
        // The position is taken in the text built so far, without the marks, since that is what
        // the document will hold.
        hints.append({int(shown.size()), int(hint.size()), colour});
        shown += hint;
        from = p3 + 1;
    }
    shown += text.mid(from);
    // The text goes in first, because the cursor positions below refer to the finished document.
    t->setPlainText(shown);
    if (!hints.isEmpty()) {
        for (const Hint& h : hints) {
            QTextCursor cur(t->document());
            cur.setPosition(h.start);
            cur.setPosition(h.start + h.length, QTextCursor::KeepAnchor);
            QTextCharFormat f;
            f.setForeground(forms::colorFromLong(h.colour));
            cur.mergeCharFormat(f);
        }
        return;
    }
    // Without hints one colour covers the whole text; 0 leaves the text its own colour.
    const int32_t c = state().plaincolor3;
    if (c != 0) {
        QTextCursor cur(t->document());
        cur.select(QTextCursor::Document);
        QTextCharFormat f;
        f.setForeground(forms::colorFromLong(c));
        cur.mergeCharFormat(f);
    }
}

float fitheight(float answerbottom, float frameheight, float innerheight, float outerheight) {
    // With the answer box ending at 2400, a frame of 400 and an inner height of 2370, 2800 is too
    // much and the result is 2640 + 400 = 3040. An answer box ending at 1900 leaves the outer
    // height as it is.
    if (answerbottom + frameheight > innerheight) return rt::CSng(answerbottom * 1.1 + frameheight);
    return outerheight;
}

void fitf3() {
    ConsoleWindow* w = consolewindow();
    const float bottom = get(w->Texte2, "Top") + get(w->Texte2, "Height");
    const float outer = w->prop(QString(), QStringLiteral("Height")).value.toFloat();
    const float inner = w->prop(QString(), QStringLiteral("ScaleHeight")).value.toFloat();
    // Outer less inner height is the frame, which fitheight must add back to the scaled content.
    const float h = fitheight(bottom, outer - inner, inner, outer);
    if (h != outer) w->setProp(QString(), QStringLiteral("Height"), h);
}

// The transcript and its plain twin share one place, so showing one hides the other; a nonzero
// alone leaves the twin untouched.
void altvisible(ConsoleWindow& w, int16_t show, int16_t alone) {
    showctl(w.RichText1p, w, show != 0);
    if (alone == 0) showctl(w.Text1p, w, show == 0);
}

void savelayout3(ConsoleWindow& w) {
    State& s = state();
    const auto r = [](float v) { return rt::CLng(v); };
    // The order is fixed, since endturn and redimf3 read it by index: 0 is the transcript's
    // height, 1 the window's, and 2 to 7 are the tops of the close, print, end and stop buttons,
    // the strip and the answer box.
    s.f3std = {r(get(w.RichText1p, "Height")), r(w.prop(QString(), QStringLiteral("Height")).value.toFloat()),
               r(get(w.Commande3, "Top")),     r(get(w.Commande4, "Top")),
               r(get(w.Commande5, "Top")),     r(get(w.Commande6, "Top")),
               r(get(w.Image1, "Top")),        r(get(w.Texte2, "Top"))};
    // A zero ratio tells redimf3 that the window has just been loaded and may be resized for the
    // next text.
    s.f3ratio = 0;
}

// Compares the length of this text, in lines, with that of the last one and grows or shrinks the
// window from its present size. It reads msgtext, so the text must still be in the state when this
// runs.
void redimf3(ConsoleWindow& w) {
    State& s = state();
    float p = s.f3prevratio;
    if (s.f3ratio == 0) {
        // 198 characters at a limit of 99 give a ratio of 2.
        s.f3ratio = static_cast<float>(s.msgtext.size()) / linelimit();
    } else {
        // A second call without a load between them sets both ratios to 1, so neither branch below
        // applies and the growth is not added twice.
        s.f3ratio = 1;
        p = 1;
    }
    s.f3prevratio = s.f3ratio;
    const float height = w.prop(QString(), QStringLiteral("Height")).value.toFloat();
    const float rth = get(w.RichText1p, "Height");
    const float rtheight = s.f3std[0], formheight = s.f3std[1];
    // A change within 10 percent is ignored, and a previous ratio of 0 leaves the size alone.
    // Going from 1 to 2 adds 0.2 of the standard window height and 0.4 of the transcript's, and
    // moves the lower controls to 1.4 times their top.
    if (p != 0 && rt::CSng(p * 1.1) < s.f3ratio) {
        w.setProp(QString(), QStringLiteral("Height"), height + s.f3ratio * 0.1 * formheight);
        put(w.RichText1p, "Height", rth + s.f3ratio * 0.2 * rtheight);
        movetops(w, 1 + 0.2f * s.f3ratio);
    } else if (p != 0 && rt::CSng(p * 0.9) > s.f3ratio) {
        w.setProp(QString(), QStringLiteral("Height"), std::max(0.0, height - s.f3ratio * 0.1 * formheight));
        put(w.RichText1p, "Height", std::max(0.0, rth - s.f3ratio * 0.2 * rtheight));
        movetops(w, 1 - 0.2f * s.f3ratio);
    }
    fitf3();
    const auto record = [&] {
        formsize(3, w.prop(QString(), QStringLiteral("Width")).value.toFloat(),
                 w.prop(QString(), QStringLiteral("Height")).value.toFloat());
    };
    // Recorded here and once more below, because topwidth3 may change the width in between.
    record();
    topwidth3(w);
    if (w.prop(QString(), QStringLiteral("Top")).value.toFloat() < 0)
        w.setProp(QString(), QStringLiteral("Top"), 0);
    record();
}

// Puts back the position and widths that formQueryUnload saved, then lines the controls up again,
// since the buttons have fixed widths and the rest must follow.
void topwidth3(ConsoleWindow& w) {
    const State& s = state();
    const float height = w.prop(QString(), QStringLiteral("Height")).value.toFloat();
    w.setProp(QString(), QStringLiteral("Top"),
              s.consoletop != 0 ? s.consoletop : screenh() - height - core::state().scrheight);
    w.setProp(QString(), QStringLiteral("Left"), s.consoleleft);
    // A width of 0 means that none has been saved yet, so the widths of the load stay.
    if (s.consolewidth == 0) return;
    w.setProp(QString(), QStringLiteral("Width"), s.consolewidth);
    QPushButton* buttons[] = {w.Commande1, w.Commande2, w.Commande3, w.Commande4, w.Commande5, w.Commande6};
    for (int k = 0; k < 6; ++k) put(buttons[k], "Width", s.f3btnwidth[k]);
    const float ref = s.formwidths[1][3];
    // The reference width is the divisor below, so 0 ends the adjustment here.
    if (ref == 0) return;
    const float r = s.consolewidth / ref;
    // A saved width of 12000 against a reference of 10000 gives 1.2, which takes a transcript of
    // 8000 to 9600. Hidden texts keep their width.
    if (!w.RichText1p->isHidden()) put(w.RichText1p, "Width", get(w.RichText1p, "Width") * r);
    if (!w.Text1p->isHidden()) {
        put(w.Text1p, "Width", get(w.Text1p, "Width") * r);
        put(w.Text1m, "Width", get(w.Text1m, "Width") * r);
    }
    put(w.Texte2, "Width", get(w.Texte2, "Width") * r * 0.95);
    put(w.Image1, "Width", get(w.Image1, "Width") * r);
    // The texts begin where the cancel button ends.
    const float x1 = get(w.Commande2, "Left") + s.f3btnwidth[1];
    for (QWidget* c : {static_cast<QWidget*>(w.Text1p), static_cast<QWidget*>(w.RichText1p),
                       static_cast<QWidget*>(w.Text1m)})
        put(c, "Left", x1);
    put(w.Commande4, "Left", get(w.Commande3, "Left") + s.f3btnwidth[2]);
    const float x2 = get(w.Commande4, "Left") + s.f3btnwidth[3];
    // The answer box must clear both the column of texts above and the print button beside it.
    put(w.Texte2, "Left", std::max(x1, x2));
}

ConsoleWindow::ConsoleWindow() : forms::Form(QStringLiteral("Feuille3")) {
    resize(forms::twipsToPixelsX(10260), forms::twipsToPixelsY(2370));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    // The small design size does not matter: a load gives the transcript the rectangle of Text1p.
    RichText1p = add<QTextEdit>(QStringLiteral("RichText1p"), 120, 2040, 375, 375);
    RichText1p->setReadOnly(true);
    Image1 = add<forms::PictureBox>(QStringLiteral("Image1"), 120, 1440, 8415, 375);
    Commande1 = add<QPushButton>(QStringLiteral("Commande1"), 0, 5, 975, 400);
    Commande2 = add<QPushButton>(QStringLiteral("Commande2"), 10, 450, 975, 300);
    Commande3 = add<QPushButton>(QStringLiteral("Commande3"), 0, 840, 735, 375);
    Commande4 = add<QPushButton>(QStringLiteral("Commande4"), 720, 840, 855, 375);
    Commande5 = add<QPushButton>(QStringLiteral("Commande5"), 9120, 1440, 495, 375);
    Commande6 = add<QPushButton>(QStringLiteral("Commande6"), 9720, 1440, 615, 375);
    // Takes the same rectangle as Text1p, so the callers see to it that one text at a time is
    // visible.
    Text1m = add<QLineEdit>(QStringLiteral("Text1m"), 1200, 0, 8175, 735);
    Text1m->setReadOnly(true);
    Text1p = add<QPlainTextEdit>(QStringLiteral("Text1p"), 1200, 0, 8175, 735);
    Text1p->setReadOnly(true);
    Check1 = add<QCheckBox>(QStringLiteral("Check1"), 8640, 1440, 255, 495);
    Texte2 = add<QLineEdit>(QStringLiteral("Texte2"), 1560, 840, 7750, 375);
    const char* captions[] = {"ok", "annuler", "fermer", "imprimer", "fin", "stop"};
    QPushButton* buttons[] = {Commande1, Commande2, Commande3, Commande4, Commande5, Commande6};
    for (int k = 0; k < 6; ++k) {
        buttons[k]->setText(QLatin1String(captions[k]));
        // With autoDefault off QPushButton does not click itself on Enter as a default button,
        // which leaves the key to keyPressEvent.
        buttons[k]->setAutoDefault(false);
    }
    // The design geometry, restored at every load: one object serves every load.
    for (QObject* c : controls()) {
        auto* wd = qobject_cast<QWidget*>(c);
        // Kept in twips, as read through the same properties that later place the control.
        c->setProperty("design", QRect(get(wd, "Left"), get(wd, "Top"), get(wd, "Width"), get(wd, "Height")));
    }
    connect(Commande1, &QPushButton::clicked, this, [this] { okclick(); });
    Commande1->installEventFilter(this);
    connect(Commande2, &QPushButton::clicked, this, [this] {
        state().f3refused.clear();
        outcome = rt::ConsoleReply::cancel();
        hideForm();
    });
    connect(Commande3, &QPushButton::clicked, this, [this] { closeclick(); });
    connect(Commande6, &QPushButton::clicked, this, [this] { stopclick(); });
    connect(Commande4, &QPushButton::clicked, this, [this] {
        // Read before printrequest, because the end of the nested turn empties the answer box.
        const QString typed = Texte2->text();
        outcome = printrequest(typed);
        // The nested turn uses this same window and may already have left it hidden.
        if (isVisible()) hideForm();
    });
    connect(Commande5, &QPushButton::clicked, this, [this] {
        // Outside a turn the window is a progress display: end the command,
        // so that the running loop stops at its next abort test.
        if (!inModal()) {
            consoleended();
            int16_t three = 3;
            unloadform(three);
            return;
        }
        outcome = rt::ConsoleReply::abandon();
        hideForm();
    });
    // Ticked stands for progcheck "o", consolebig 0 and an empty progbar; unticked for "n", 1 and
    // "o".
    connect(Check1, &QCheckBox::toggled, this, [](bool on) {
        State& s = state();
        s.progcheck = on ? QStringLiteral("o") : QStringLiteral("n");
        s.consolebig = on ? 0 : 1;
        s.progbar = on ? QString() : QStringLiteral("o");
    });
    // A click on the strip adds message 742 to the pending text.
    Image1->onClick = [] { state().msgtext += getmsg(742, 1); };
}

void consoleok() {
    if (output::state().goonanswer == 1) state().noticeoff = 1;
}

void consolestop() {
    auto& o = output::state();
    state().noticeoff = 0;
    o.replotflag = QStringLiteral("n");
    o.copyflag = QStringLiteral("n");
}

bool ConsoleWindow::eventFilter(QObject* watched, QEvent* event) {
    // The relayout a resize asks of the next paint runs as the paint comes,
    // before any control is painted: run inside the window's own paint, it
    // moves controls already painted, and the whole window is painted again.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed() &&
        !autoRedraw())
        formPaint();
    if (watched == Commande1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && okrightclick()) {
        // The outcome stays unset. That, together with this mark, is how consoleturn knows to run
        // the callback after the modal loop and ask again.
        rightclicked = true;
        hideForm();
        return true;
    }
    return forms::Form::eventFilter(watched, event);
}

void ConsoleWindow::keyPressEvent(QKeyEvent* e) {
    // Enter answers the turn as the ok button does, from the answer box or,
    // when a turn hides that box ("appuyez sur enter"), from wherever the
    // focus is; a focused button other than ok keeps the key.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        auto* b = qobject_cast<QPushButton*>(focusWidget());
        if (!b || b == Commande1) {
            okclick();
            return;
        }
    }
    forms::Form::keyPressEvent(e);
}

void ConsoleWindow::okclick() {
    consoleok();
    if (core::state().graphmark == 1) core::state().graphshown = 1;
    state().f3refused.clear();
    // The reply is stored before the window hides, because hiding ends the modal loop and
    // consoleturn reads it next.
    outcome = rt::ConsoleReply::answer(Texte2->text());
    hideForm();
}

// Ends the command like the end button, but first switches the plot's replot and copy flags off.
void ConsoleWindow::stopclick() {
    consolestop();
    state().f3refused.clear();
    outcome = rt::ConsoleReply::abandon();
    hideForm();
}

// Asks for a confirmation unless closeask is "n", which skips it for one close and is then set
// back to "o".
void ConsoleWindow::closeclick() {
    State& s = state();
    s.f3refused.clear();
    if (s.closeask != QLatin1String("n")) {
        // Any button but OK returns with no outcome stored and the window still shown, so the turn
        // goes on waiting.
        if (core::showmsg(1, msg(744), 33, msg(745)) != rt::btnOK) return;
    } else {
        s.closeask = QStringLiteral("o");
        // The end of a plot's question closed: the graph was seen.
        if (core::state().graphmark == 1) core::state().graphshown = 1;
    }
    core::state().graphmark = 0;
    outcome = rt::ConsoleReply::close();
    hideForm();
}

bool ConsoleWindow::event(QEvent* e) {
    // An update request comes ahead of the painting, so the layout is settled before the controls
    // are drawn.
    if (e->type() == QEvent::UpdateRequest && !autoRedraw()) formPaint();
    return forms::Form::event(e);
}

void ConsoleWindow::showEvent(QShowEvent* e) {
    forms::Form::showEvent(e);
    // The native window exists only from the first showing and may be replaced later; the
    // remembered handle keeps the filter from being installed again at each show.
    if (QWindow* h = windowHandle(); h && h != watchedhandle) {
        h->installEventFilter(this);
        watchedhandle = h;
    }
    // A question waits for its answer: the keys go to the answer box at once.
    if (windowModality() == Qt::ApplicationModal && Texte2->isVisibleTo(this) && Texte2->isEnabled()) {
        activateWindow();
        Texte2->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void ConsoleWindow::formLoad() {
    f3ctltable(*this);
    loadconsole(*this);
    setFormup(this, -1);
    formloaded(3, 0);
}

// Saves place and widths before anything else, since the next load and topwidth3 rebuild the
// window from them, and then acts on the answer of confirmclose.
bool ConsoleWindow::formQueryUnload(int mode) {
    State& s = state();
    const QString word = unloadmode(static_cast<int16_t>(mode), 3);
    s.consoletop = prop(QString(), QStringLiteral("Top")).value.toFloat();
    s.consoleleft = prop(QString(), QStringLiteral("Left")).value.toFloat();
    s.consolewidth = prop(QString(), QStringLiteral("Width")).value.toFloat();
    QPushButton* buttons[] = {Commande1, Commande2, Commande3, Commande4, Commande5, Commande6};
    for (int k = 0; k < 6; ++k) s.f3btnwidth[k] = get(buttons[k], "Width");
    const int16_t r = confirmclose(word);
    if (r == 1) {
        core::state().abortflag = QStringLiteral("O");
    } else if (r == 6) {
        forms::unloadAll(forms::unloadCode);
        core::quitall(this);
    } else if (r == 99 && core::state().scrshadowmode == 0) {
        // The question is put again through a new turn, after the window has been hidden.
        hideForm();
        f3turn();
    }
    int16_t three = 3;
    markunload(three, this);
    return false;
}

void ConsoleWindow::formResize() {
    if (!isMinimized() && !isMaximized()) {
        // A 0 asks formPaint for a new layout; minimised and maximised windows are left out, so
        // their size does not rescale the controls.
        state().relayoutflag = 0;
        update();
    }
}

void ConsoleWindow::formPaint() {
    if (isVisible() && state().relayoutflag == 0) layoutform(*this, 1);
}

namespace {

// The first part runs at every load and restores the design geometry. The second, after the test
// of formstate, runs when the window is not yet marked as loaded and sets size, captions and
// position.
void loadconsole(ConsoleWindow& w) {
    State& s = state();
    const core::State& c = core::state();
    for (QObject* ctl : w.controls()) {
        const QRect d = ctl->property("design").toRect();
        auto* wd = qobject_cast<QWidget*>(ctl);
        forms::Form::place(wd, d.x(), d.y(), d.width(), d.height());
    }
    // A load finds the window as designed: the buttons and the answer box that
    // the last question hid are shown again, and the progress strip is empty
    // (the window object outlives its unload, and with it what was drawn).
    for (QWidget* ctl : {static_cast<QWidget*>(w.Commande2), static_cast<QWidget*>(w.Commande3),
                         static_cast<QWidget*>(w.Commande4), static_cast<QWidget*>(w.Texte2)})
        ctl->setVisible(true);
    if (!w.Image1->untouched()) w.Image1->cls();
    // enrichme, then the transcript takes the plain twin's rectangle.
    f3ctltable(w);
    altvisible(w, 1, 0);
    // Copies all four values, so the transcript replaces its twin exactly.
    for (const char* p : {"Height", "Width", "Top", "Left"}) put(w.RichText1p, p, get(w.Text1p, p));
    s.f3showanswer = QStringLiteral("O");
    if (s.formstate[3] == QLatin1String("loaded")) return;
    inifdim(3);
    formtag(w, 3);
    w.resize(forms::twipsToPixelsX(s.formwidths[0][3]), forms::twipsToPixelsY(s.formheights[0][3]));
    QString caption = msg(929);
    for (QWidget* ctl : {static_cast<QWidget*>(w.Commande5), static_cast<QWidget*>(w.Commande6),
                         static_cast<QWidget*>(w.Check1), static_cast<QWidget*>(w.Image1)}) {
        // The progress controls are hidden before the layout below, which then neither scales nor
        // makes room for them.
        ctl->setEnabled(false);
        showctl(ctl, w, false);
    }
    if (s.consolebig == 0) {
        auto lw = formlayout(w);
        layoutconsole(*lw);
    }
    if (consolehooks().formcolor) consolehooks().formcolor(w);
    if (s.progcheck == QLatin1String("o")) {
        showctl(w.Check1, w, true);
        // The toggled signal comes on a change only, so a box that is already ticked would not run
        // its handler; the two values it would set are therefore set here as well.
        w.Check1->setChecked(true);
        s.consolebig = 0;
        s.progbar.clear();
    } else if (s.progcheck == QLatin1String("n")) {
        showctl(w.Check1, w, true);
        w.Check1->setChecked(false);
    }
    w.setProp(QString(), QStringLiteral("Left"), s.consoleleft);
    if (core::french()) {
        caption += QStringLiteral(" : entrée des données");
        const bool wide = c.scrwidth >= 800;
        // Below 800 pixels the buttons are narrow, so the longer French captions are shortened.
        w.Commande2->setText(wide ? QStringLiteral("annuler") : QStringLiteral("annul."));
        w.Commande3->setText(QStringLiteral("fermer"));
        w.Commande4->setText(wide ? QStringLiteral("imprimer") : QStringLiteral("imprim."));
        w.Commande5->setText(QStringLiteral("fin"));
    } else {
        caption += QStringLiteral(" : data entry");
        w.Commande2->setText(QStringLiteral("cancel"));
        w.Commande3->setText(QStringLiteral("close"));
        w.Commande4->setText(QStringLiteral("print"));
        w.Commande5->setText(QStringLiteral("end"));
    }
    w.Commande1->setText(QStringLiteral("ok"));
    w.Commande6->setText(QStringLiteral("stop"));
    w.setWindowTitle(caption);
    const float height = w.prop(QString(), QStringLiteral("Height")).value.toFloat();
    float top = s.consoletop;
    // A saved top of 0 counts as none, and the place is worked out from the screen. If CInt cannot
    // hold the result it raises an error, and top stays 0.
    if (top == 0) {
        try {
            top = rt::CInt(shadowtwips(screenh()) - shadowtwips(height) - c.scrheight);
        } catch (const rt::Error&) {}
    }
    w.setProp(QString(), QStringLiteral("Top"), top);
    // Last, so that the standard sizes are those of the finished load and not of the design.
    savelayout3(w);
}

// The scaled layout leaves the buttons and the transcript their design
// share of a small screen: a caption wider than its button, or a text
// taller than the transcript, would be cut. The window makes room for both.
void fitcontents(ConsoleWindow& w) {
    QPushButton* row[] = {w.Commande3, w.Commande4};
    float shift = 0;
    for (QPushButton* b : row) {
        // Whatever an earlier button gained moves the later ones along, even a hidden one.
        if (shift != 0) put(b, "Left", get(b, "Left") + shift);
        if (b->isHidden() || b->text().isEmpty()) continue;
        const QFontMetrics fm(b->font());
        // The caption's width plus two average characters as a margin.
        const float need =
            float(forms::pixelsToTwipsX(fm.horizontalAdvance(b->text()) + 2 * fm.averageCharWidth()));
        const float width = get(b, "Width");
        if (need > width) {
            put(b, "Width", need);
            // A close button of 735 that needs 900 grows by 165, and the print button moves right
            // by 165.
            shift += need - width;
        }
    }
    if (shift != 0) {
        // The right edge is held: the answer box gives up on its left what the buttons took, down
        // to a width of 0.
        const float right = get(w.Texte2, "Left") + get(w.Texte2, "Width");
        put(w.Texte2, "Left", get(w.Texte2, "Left") + shift);
        put(w.Texte2, "Width", std::max(0.0f, right - get(w.Texte2, "Left")));
    }
    QTextEdit* t = w.RichText1p;
    if (t->isHidden()) return;
    // The viewport follows the box only once shown: measure from the box,
    // less a scroll bar. The box may still show the bar of its last text:
    // its lines then wrap narrower, and a height measured without the bar
    // stays a line short with the bar kept.
    const int frame = 2 * t->frameWidth();
    const int bar = t->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, t->verticalScrollBar());
    t->document()->setTextWidth(t->width() - frame - bar);
    // In pixels: the height of the wrapped text less the inner height of the box. Zero or less
    // means that the text fits.
    const int lack = int(std::ceil(t->document()->size().height())) - (t->height() - frame);
    if (lack <= 0) return;
    // Growth stops where the window would be taller than the usable screen; the transcript then
    // scrolls.
    const int room =
        std::max(0, w.screen() ? w.screen()->availableGeometry().height() - w.frameGeometry().height() : 0);
    const float grow = float(forms::pixelsToTwipsY(std::min(lack, room)));
    if (grow <= 0) return;
    const float top = get(t, "Top"), bottom = top + get(t, "Height");
    put(t, "Height", get(t, "Height") + grow);
    for (QObject* ctl : w.controls()) {
        auto* c = qobject_cast<QWidget*>(ctl);
        // What lay at or below the old bottom edge moves down by the same amount, so nothing is
        // covered.
        if (c && c != t && get(c, "Top") >= bottom) put(c, "Top", get(c, "Top") + grow);
    }
    const float height = w.prop(QString(), QStringLiteral("Height")).value.toFloat();
    w.setProp(QString(), QStringLiteral("Height"), height + grow);
    const float wtop = w.prop(QString(), QStringLiteral("Top")).value.toFloat();
    // Moving up by the growth keeps the bottom edge in place, until the top of the screen is
    // reached.
    w.setProp(QString(), QStringLiteral("Top"), std::max(0.0f, wtop - grow));
    // The showing restores the recorded size: record the grown one.
    formsize(3, w.prop(QString(), QStringLiteral("Width")).value.toFloat(), height + grow);
}

// Shared by consolewindow and installconsolewindow, so that whichever runs first registers the
// maker and the other does not repeat it.
bool registered = false;

void endturn() {
    // Looks the window up without making one; with no console there is nothing to set back.
    ConsoleWindow* w = qobject_cast<ConsoleWindow*>(existingWindow(3));
    if (!w) return;
    int16_t three = 3;
    unloadform(three);
    // Unloading saves place and widths, and loading brings back the design with the hidden buttons
    // shown, ready for the next question.
    w->load();
    const State& s = state();
    put(w->RichText1p, "Height", s.f3std[0]);
    w->setProp(QString(), QStringLiteral("Height"), s.f3std[1]);
    QWidget* tops[] = {w->Commande3, w->Commande4, w->Commande5, w->Commande6, w->Image1, w->Texte2};
    // Offset 2, because the first two entries are the heights; the order of tops must match the
    // one in savelayout3.
    for (int k = 0; k < 6; ++k) put(tops[k], "Top", s.f3std[2 + k]);
    topwidth3(*w);
    w->Texte2->clear();
}

void resetconsole() {
    if (existingWindow(3)) {
        int16_t three = 3;
        unloadform(three);
    }
    // Makes the window if there was none, and loads it in either case.
    consolewindow();
}

void display(bool oneline) {
    ConsoleWindow* w = consolewindow();
    State& s = state();
    // Runs while msgtext still holds the text; f3ask clears it after this function returns.
    redimf3(*w);
    if (oneline) {
        fitf3();
        showctl(w->Text1m, *w, true);
        // Hides the transcript alone. The plain twin is not touched by this call, so its mark is
        // cleared next to keep it out of the layout.
        altvisible(*w, 0, 1);
        mark(w->Text1p, *w, 0);
        w->Text1m->setText(s.msgtext);
    } else {
        showctl(w->Text1m, *w, false);
        rt_settext(w->RichText1p, s.msgtext);
        fitcontents(*w);
    }
    w->Texte2->setText(s.f3prefill);
    // Shown without a modal loop, so the running command goes on.
    w->showForm();
}

} // namespace

// Hands out the console window loaded, making it at need.
ConsoleWindow* consolewindow() {
    if (!registered) {
        registerWindow(3, [] { return new ConsoleWindow; });
        registered = true;
    }
    auto* w = qobject_cast<ConsoleWindow*>(defaultWindow(3));
    if (!w) {
        // Window 3 was made as a plain form before the console registered
        // itself: replace it, or every caller would get no console.
        delete existingWindow(3);
        w = qobject_cast<ConsoleWindow*>(defaultWindow(3));
    }
    if (w) w->load();
    return w;
}

rt::ConsoleReply consoleturn(const rt::ConsoleRequest& req) {
    ConsoleWindow* w = consolewindow();
    if (!w) return rt::ConsoleReply::abandon();
    State& s = state();
    // These come after the load, which shows the buttons and the answer box again; hiding them
    // earlier would be undone.
    if (hidden(s.f3showprint)) showctl(w->Commande4, *w, false);
    if (hidden(s.f3showclose)) showctl(w->Commande3, *w, false);
    if (hidden(s.f3showcancel)) showctl(w->Commande2, *w, false);
    if (hidden(s.f3showanswer)) showctl(w->Texte2, *w, false);
    // Fits by msgtext, not by req.text; within f3turn both hold the same text.
    redimf3(*w);
    showctl(w->Text1m, *w, false);
    rt_settext(w->RichText1p, req.text);
    fitcontents(*w);
    w->Texte2->setText(req.prefill);
    // Cleared before the showing, so that a reply left by an earlier turn is not returned for this
    // one.
    w->outcome.reset();
    w->rightclicked = false;
    w->showModal();
    if (w->rightclicked && !w->outcome) {
        // The right click's own question runs, then this one is asked again.
        okrightclick()();
        // The callback may have abandoned the command, and then the question is not put again.
        if (core::state().abortflag == QLatin1String("O")) return rt::ConsoleReply::abandon();
        return consoleturn(req);
    }
    // A window that went away without a button storing a reply counts as abandoned.
    return w->outcome ? *w->outcome : rt::ConsoleReply::abandon();
}

void installconsolewindow() {
    if (!registered) {
        registerWindow(3, [] { return new ConsoleWindow; });
        registered = true;
    }
    // From here on f3turn is answered by the real window, and the hooks let console.cpp reset and
    // display it.
    rt::consoleSeam().set(&consoleturn);
    ConsoleHooks& h = consolehooks();
    h.endturn = &endturn;
    h.reset = &resetconsole;
    h.display = &display;
}

} // namespace messages
