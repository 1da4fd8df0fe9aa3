/*
 * Draws, measures and sets properties on a target picked by a code and an instance. Drawing calls
 * get their surface from image(), scale calls from any(), which covers windows too, and a call
 * whose target has no surface does no drawing. Beside the surface's own current point, a second
 * position is tracked in state(): trackform for most codes, trackgraph for the graph pictures, and
 * it changes only where a method here updates it. Text sizes go from twips to pixels to the
 * target's scale units, and drz_print uses them to advance the tracked position.
 */
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/curvetrace.h"

#include "draw/graphics.h"
#include "draw/trace.h"
#include "forms/controls.h"
#include "runtime/errors.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/output/pens.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/targets.h"

#include <QFile>
#include <QWidget>
#include <cmath>

namespace output {

namespace {

const QString info = QStringLiteral("information");
// One set of callbacks for the whole program, empty until setelementhooks is called. Each use
// therefore tests the callbacks it needs before calling them.
ElementHooks hooks;

// Only shows the message; the caller decides what follows. drz_print gives up after it, while
// setcurrent goes on with a value. The style goes to the message box, 16 or 64 here.
void badparam(int16_t style) {
    core::showmsg(0, core::msg(1162), style, info);
}

// Image-only members: the picture or graph surface the code selects.
draw::Graphics* image(int16_t code, int16_t instance) {
    return imagegraphics(code, instance);
}

// Members for windows and images alike.
draw::Graphics* any(int16_t code, int16_t instance) {
    return graphicsFor(code, instance);
}

// Picks out the two codes whose width and height are also passed to the element hooks.
bool surfacecode(int16_t code) {
    return code == tgt_listing || code == tgt_graphpic;
}

// Finds the tracked value for a code and axis, or null when the code is not tracked or the axis is
// outside 0 to 4. Axis 1 is x and axis 2 is y, side by side, so a pointer to axis 1 also reaches y
// as c[1]. Code 42 leads to trackform[4][2], code 103 to trackform[10][3], and code 192 with
// instance 5 to trackgraph[5][2].
float* cell(int16_t code, int16_t instance, int16_t axis) {
    auto& s = state();
    if (axis < 0 || axis > 4) return nullptr;
    int w = -1, k = 0;
    switch (code) {
    case 11:
    case 12:
        w = 1;
        k = code - 10;
        break;
    case 31:
    case 51:
    case 61:
        w = code / 10;
        k = 1;
        break;
    case 41:
    case 42:
    case 43:
        w = 4;
        k = code - 40;
        break;
    case 101:
    case 102:
    case 103:
        w = 10;
        k = code - 100;
        break;
    case 111:
        w = 11;
        k = 1;
        break;
    case 191:
    case 192:
        // Only the graph codes use the instance, so it is checked here and ignored for the rest.
        if (instance < 0 || instance > 16) return nullptr;
        return &s.trackgraph[instance][code - 190][axis];
    default: return nullptr;
    }
    return &s.trackform[w][k][axis];
}

} // namespace

// Replaces the whole set, so a callback left empty in h is switched off.
void setelementhooks(const ElementHooks& h) {
    hooks = h;
}

// --- tracked position ---------------------------------------------------------

int16_t drz_trackstep(int16_t code, int16_t instance, int16_t axis, float delta, int16_t) {
    // Returns 0 and changes nothing for an untracked target; the last argument is not used.
    float* c = cell(code, instance, axis);
    if (!c) return 0;
    *c += delta;
    return 1;
}

int16_t drz_trackset(int16_t code, int16_t instance, float x, float y, int16_t which, int16_t) {
    // which is a bit mask: 1 sets x, 2 sets y, 3 sets both. Anything else is refused with a
    // message before a value is touched.
    if (which < 1 || which > 3) {
        core::showmsg(0, core::msg(1161), 16, info);
        return 0;
    }
    // One test serves both axes: 1 and 2 are valid axes, and otherwise the result depends only on
    // code and instance.
    if (!cell(code, instance, 1)) return 0;
    if (which & 1) *cell(code, instance, 1) = x;
    if (which & 2) *cell(code, instance, 2) = y;
    return 1;
}

namespace {
// Reads the position by decoding the code into w and k instead of going through cell. A window,
// image or instance above the table's limits reads 0, so a caller cannot tell that from a position
// at 0.
float tracked(int16_t code, int16_t instance, int axis) {
    int16_t w = 0, k = 0;
    drz_decodetarget(code, w, k);
    auto& s = state();
    if (code >= tgt_graphpic)
        return instance >= 0 && instance <= 16 && k <= 2 ? s.trackgraph[instance][k][axis] : 0;
    return w >= 0 && w <= 20 && k >= 0 && k <= 3 ? s.trackform[w][k][axis] : 0;
}
} // namespace

float drz_getcurrentx(int16_t code, int16_t instance) {
    return tracked(code, instance, 1);
}
float drz_getcurrenty(int16_t code, int16_t instance) {
    return tracked(code, instance, 2);
}

// --- primitives -----------------------------------------------------------------

void drz_print(int16_t code, int16_t instance, const QString& text, int16_t itemform, int16_t spaces) {
    draw::Graphics* g = image(code, instance);
    if (!g) return;
    int16_t w = 0, k = 0;
    drz_decodetarget(code, w, k);
    if (itemform < 0 || itemform > 2) {
        badparam(16);
        return;
    }
    // A negative count of spaces is treated as 0. The padding becomes part of the line and so
    // counts in the measured width: 3 spaces and "ab" are measured as five characters.
    QString line = QString(std::max<int16_t>(spaces, 0), QLatin1Char(' ')) + text;
    g->print(line, itemform == 0   ? draw::PrintEnd::NewLine
                   : itemform == 1 ? draw::PrintEnd::Stay
                                   : draw::PrintEnd::NextZone);
    // After a new line the tracked x returns to 0 and y grows by one line height.
    if (itemform == 0) {
        drz_trackset(code, instance, 0, 0, 1, 0);
        drz_trackstep(code, instance, 2, drz_textheight(code, instance, line), 0);
    } else {
        // A tab is added for measuring only, to account for the move to the next zone; the printed
        // text does not contain it.
        QString measured = itemform == 2 ? line + QLatin1Char('\t') : line;
        drz_trackstep(code, instance, 1, drz_textwidth(code, instance, measured, 1), 0);
    }
}

void drz_cls(int16_t code, int16_t instance) {
    draw::Graphics* g = image(code, instance);
    if (!g) return;
    g->cls();
    auto& s = state();
    // The counter stops at 32767, since one more would not fit in 16 bits.
    s.clscount = s.clscount == INT16_MAX ? INT16_MAX : static_cast<int16_t>(s.clscount + 1);
    drz_trackset(code, instance, 0, 0, 3, 0);
}

namespace {
// Shared by drz_currentx and drz_currenty; x chooses the axis. Step 0 takes the value as a
// position, step 1 as a distance from the surface's current point: with that point at 100, a value
// of 5 moves it to 105 and adds 5 to the tracked value.
void setcurrent(int16_t code, int16_t instance, float value, int16_t step, int16_t coordcase, bool x) {
    draw::Graphics* g = image(code, instance);
    if (!g) return;
    double v = 0.0;
    if (step == 0) {
        switch (coordcase) {
        case 0: v = value; break;
        case 1:
        // Cases 1 and 2 add a shift that depends on the case and the axis. The tracked position is
        // set from v further down, so it includes the shift.
        case 2: v = value + tuneshift(coordcase, x); break;
        case 3:
        case 4:
            // Cases 3 and 4 bring up the message, but the value is still used unshifted.
            badparam(64);
            v = value;
            break;
        default: badparam(64); break;
        }
    } else if (step == 1) {
        v = (x ? g->currentX() : g->currentY()) + value;
    }
    x ? g->setCurrentX(v) : g->setCurrentY(v);
    if (step == 0)
        drz_trackset(code, instance, float(v), float(v), x ? 1 : 2, 0);
    else
        drz_trackstep(code, instance, x ? 1 : 2, value, 0);
}
} // namespace

void drz_currentx(int16_t code, int16_t instance, float value, int16_t step, int16_t coordcase) {
    setcurrent(code, instance, value, step, coordcase, true);
}
void drz_currenty(int16_t code, int16_t instance, float value, int16_t step, int16_t coordcase) {
    setcurrent(code, instance, value, step, coordcase, false);
}

void drz_line(int16_t code, int16_t instance, float x1, float y1, float x2, float y2, int16_t step1,
              int16_t step2, int32_t colour, const QString& option) {
    draw::Graphics* g = image(code, instance);
    if (!g) return;
    // This comes first because it runs for each point of a curve and skips the option and step
    // handling below.
    if (step1 == 0 && step2 == 0 && option.isEmpty()) {
        // The plain line, drawn for every point of a curve.
        g->segment(x1, y1, x2, y2, colour);
        // The pointer is to axis 1, so c[0] is x and c[1] is y; one lookup replaces the two that
        // drz_trackset would need.
        if (float* c = cell(code, instance, 1)) c[0] = x2, c[1] = y2;
        return;
    }
    bool validpair = (step1 == 0 || step1 == 1) && (step2 == 0 || step2 == 1);
    // An empty option is a line, "B" a box and "BF" a filled box. Any other text leaves fig empty
    // and the drawing is skipped.
    std::optional<draw::Figure> fig;
    if (option.isEmpty())
        fig = draw::Figure::Line;
    else if (option == QLatin1String("B"))
        fig = draw::Figure::Box;
    else if (option == QLatin1String("BF"))
        fig = draw::Figure::FilledBox;
    if (validpair && fig) {
        QPointF a(x1, y1), b(x2, y2);
        // With step1 at 1 and step2 at 0 no start point is passed and x2, y2 goes in as a step, so
        // x1 and y1 play no part. The tracking below matches this by adding only x2 and y2.
        if (step1 == 1 && step2 == 0)
            g->line(std::nullopt, false, b, true, colour, *fig);
        else
            g->line(a, step1 == 1, b, step2 == 1, colour, *fig);
    }
    // Step values other than 0 and 1 neither draw nor move the tracked position.
    if (!validpair) return;
    // The tracked position must end where the figure ends. Two steps add up: from x 100 with x1 10
    // and x2 5 it becomes 115. An absolute start with a stepped end is first set to x1, y1 and
    // then moved, so 10 followed by a step of 5 gives 15.
    if (step1 == 0 && step2 == 0) {
        drz_trackset(code, instance, x2, y2, 3, 0);
    } else if (step1 == 1 && step2 == 1) {
        drz_trackstep(code, instance, 1, x1 + x2, 0);
        drz_trackstep(code, instance, 2, y1 + y2, 0);
    } else {
        if (step2 == 1) drz_trackset(code, instance, x1, y1, 3, 0);
        drz_trackstep(code, instance, 1, x2, 0);
        drz_trackstep(code, instance, 2, y2, 0);
    }
}

// Leaves the tracked position alone, and the two unnamed arguments have no effect.
void drz_pset(int16_t code, int16_t instance, float x, float y, int16_t, int16_t, int32_t colour) {
    if (draw::Graphics* g = image(code, instance)) g->dot(x, y, colour);
}

void drz_trace(int16_t code, int16_t instance, const std::array<float, 2>* points, size_t from, size_t to,
               bool join, int32_t colour) {
    // The range runs from from up to but not including to, so an equal or reversed pair is empty
    // and draws nothing.
    if (from >= to) return;
    draw::Graphics* g = image(code, instance);
    if (!g) return;
    draw::trace(*g, points, from, to, join, colour);
    // A line leaves its end as the current point; a dot does not.
    if (join && to > 1)
        if (float* c = cell(code, instance, 1)) c[0] = points[to - 1][0], c[1] = points[to - 1][1];
}

// Kinds 0 and 1 use the angles and the aspect; kinds 2 and 3 draw from centre, radius and colour
// alone. Other kinds show the message and draw nothing. The tracked position does not change.
void drz_circle(int16_t code, int16_t instance, float x, float y, float radius, int32_t colour, float start,
                float end, float aspect, int16_t kind) {
    draw::Graphics* g = image(code, instance);
    if (!g) return;
    // An aspect of 0 means that none was given, and 1 takes its place.
    if (aspect == 0) aspect = 1;
    QPointF c(x, y);
    switch (kind) {
    case 0:
    case 1: {
        // Both angles 0 is the whole figure.
        bool whole = start == 0 && end == 0;
        g->circle(c, kind == 1, radius, colour, whole ? std::nullopt : std::optional<double>(start),
                  whole ? std::nullopt : std::optional<double>(end), aspect);
        break;
    }
    case 2:
    case 3: g->circle(c, kind == 3, radius, colour); break;
    default: badparam(64); break;
    }
}

// Without a surface the result is 0, which a caller cannot tell from a point that itself reads 0.
int32_t drz_point(int16_t code, int16_t instance, float x, float y) {
    draw::Graphics* g = image(code, instance);
    return g ? g->point(QPointF(x, y)) : 0;
}

void drz_paintpicture(int16_t code, int16_t instance, const QString& path, int16_t x, int16_t y, int16_t w,
                      int16_t h, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t& operation,
                      const QString& choice) {
    // operation is a reference, so a caller passing 0 gets the copy operation back in its own
    // variable, even when there is no surface to draw on.
    if (operation == 0) operation = draw::ropSrcCopy;
    draw::Graphics* g = image(code, instance);
    if (!g) return;
    QImage pic(path);
    // Two causes are kept apart: error 481 for a file that exists but cannot be read as an image,
    // and the file-not-found error for a missing one.
    if (pic.isNull()) rt::raise(QFile::exists(path) ? 481 : rt::errFileNotFound);
    using O = std::optional<double>;
    // choice says which source values are handed on: c1 all four, c2 none, c3 only top and height,
    // c4 only left and width. With any other text nothing is drawn.
    if (choice == QLatin1String("c1"))
        g->paintPicture(pic, x, y, w, h, O(sx), O(sy), O(sw), O(sh), operation);
    else if (choice == QLatin1String("c2"))
        g->paintPicture(pic, x, y, w, h, {}, {}, {}, {}, operation);
    else if (choice == QLatin1String("c3"))
        g->paintPicture(pic, x, y, w, h, {}, O(sy), {}, O(sh), operation);
    else if (choice == QLatin1String("c4"))
        g->paintPicture(pic, x, y, w, h, O(sx), {}, O(sw), {}, operation);
}

// Turns screen pixels into the target's scale units; direction 0 is horizontal and 1 vertical.
// Printer and preview take their mode from the print output settings, other targets from their own
// surface.
float drz_pix2scale(int16_t code, int16_t instance, float value, int16_t direction) {
    int16_t mode = (code == tgt_printer || code == tgt_prevpic) ? prz_getscalemode(state().prnoutmode)
                                                                : drz_getscalemode(code, instance);
    auto& s = state();
    float t = direction == 0 ? s.twipsx : s.twipsy;
    if (direction != 0 && direction != 1) return 0;
    // Modes 0 and 3 keep pixels, 1 gives twips and 4 gives character cells of 120 by 240 twips. At
    // 15 twips per pixel, 16 pixels of height become 240 in mode 1 and 1 in mode 4. The remaining
    // modes give 0, and so do the text measures built on this.
    switch (mode) {
    case 0:
    case 3: return value;
    case 1: return value * t;
    case 4: return value * t / (direction == 0 ? 120.0f : 240.0f);
    default: return 0;
    }
}

namespace {
// The text's extent in screen pixels on the target.
QSizeF pixelsOf(int16_t code, int16_t instance, const QString& text) {
    draw::Graphics* g = image(code, instance);
    if (!g || !g->surface()) return {};
    // The extent is divided by the twips per pixel of each axis, because drz_pix2scale expects
    // pixels.
    const QSizeF t = g->textExtent(text);
    return {t.width() / state().twipsx, t.height() / state().twipsy};
}
} // namespace

// Measures the letter X whatever text is passed, so the result is the height of one line in the
// current font, even for an empty string.
float drz_textheight(int16_t code, int16_t instance, const QString&) {
    return drz_pix2scale(code, instance, float(pixelsOf(code, instance, QStringLiteral("X")).height()), 1);
}

// Leading blanks and a trailing tab count as given; the last argument is not used.
float drz_textwidth(int16_t code, int16_t instance, const QString& text, int16_t) {
    return drz_pix2scale(code, instance, float(pixelsOf(code, instance, text).width()), 0);
}

// --- properties -------------------------------------------------------------------

void drz_fontname(int16_t code, int16_t instance, const QString& name) {
    if (auto* g = image(code, instance)) g->fontRef().name = name;
}
void drz_fontbold(int16_t code, int16_t instance, int16_t flag) {
    if (auto* g = image(code, instance)) g->fontRef().bold = flag != 0;
}
void drz_fontitalic(int16_t code, int16_t instance, int16_t flag) {
    if (auto* g = image(code, instance)) g->fontRef().italic = flag != 0;
}
void drz_fontunderline(int16_t code, int16_t instance, int16_t flag) {
    if (auto* g = image(code, instance)) g->fontRef().underline = flag != 0;
}
void drz_fontsize(int16_t code, int16_t instance, float size) {
    if (auto* g = image(code, instance)) g->fontRef().size = size;
}
// The font getters fall back to an empty name, size 0 or false when there is no surface.
QString drz_getfontname(int16_t code, int16_t instance) {
    auto* g = image(code, instance);
    return g ? g->font().name : QString();
}
float drz_getfontsize(int16_t code, int16_t instance) {
    auto* g = image(code, instance);
    return g ? float(g->font().size) : 0.0f;
}
bool drz_getfontbold(int16_t code, int16_t instance) {
    auto* g = image(code, instance);
    return g && g->font().bold;
}
bool drz_getfontitalic(int16_t code, int16_t instance) {
    auto* g = image(code, instance);
    return g && g->font().italic;
}

namespace {
// The common path for scale changes: the change is applied first, then the bound widget is
// synchronised, so syncscale runs with the new scale in place. A setter that skipped this would
// leave that step out.
template <class F> void setscale(int16_t code, int16_t instance, F apply) {
    draw::Graphics* g = any(code, instance);
    if (!g) return;
    apply(*g);
    syncscale(boundwidget(code, iswindowcode(code)));
}
} // namespace

void drz_scalemode(int16_t code, int16_t instance, int16_t mode) {
    setscale(code, instance, [&](draw::Graphics& g) {
        g.setScaleMode(mode);
        // Set inside the callback, so the remembered mode changes only when the target exists.
        state().curscalemode = mode;
    });
}
void drz_scaleleft(int16_t code, int16_t instance, float v) {
    setscale(code, instance, [&](draw::Graphics& g) { g.setScaleLeft(v); });
}
void drz_scaletop(int16_t code, int16_t instance, float v) {
    setscale(code, instance, [&](draw::Graphics& g) { g.setScaleTop(v); });
}
void drz_scalewidth(int16_t code, int16_t instance, float v) {
    setscale(code, instance, [&](draw::Graphics& g) { g.setScaleWidth(v); });
    // For the two surface codes the new width also goes to the element hook, provided a hook is
    // set and a surface is bound to the code. drz_scaleheight does the same for the height.
    if (surfacecode(code) && hooks.setwidth && boundGraphics(code, false)) hooks.setwidth(code, instance, v);
}
void drz_scaleheight(int16_t code, int16_t instance, float v) {
    setscale(code, instance, [&](draw::Graphics& g) { g.setScaleHeight(v); });
    if (surfacecode(code) && hooks.setheight && boundGraphics(code, false))
        hooks.setheight(code, instance, v);
}
int16_t drz_getscalemode(int16_t code, int16_t instance) {
    auto* g = any(code, instance);
    return g ? static_cast<int16_t>(g->scaleMode()) : 0;
}
float drz_getscaleleft(int16_t code, int16_t instance) {
    auto* g = any(code, instance);
    return g ? float(g->scaleLeft()) : 0.0f;
}
float drz_getscaletop(int16_t code, int16_t instance) {
    auto* g = any(code, instance);
    return g ? float(g->scaleTop()) : 0.0f;
}
float drz_getscalewidth(int16_t code, int16_t instance) {
    auto* g = any(code, instance);
    if (!g) return 0;
    float v = float(g->scaleWidth());
    // Reading can also write: when the element still reports a width of 0, it is given the width
    // just read. drz_getscaleheight fills in the height the same way.
    if (surfacecode(code) && hooks.width && hooks.setwidth && hooks.width(code, instance) == 0)
        hooks.setwidth(code, instance, v);
    return v;
}
float drz_getscaleheight(int16_t code, int16_t instance) {
    auto* g = any(code, instance);
    if (!g) return 0;
    float v = float(g->scaleHeight());
    if (surfacecode(code) && hooks.height && hooks.setheight && hooks.height(code, instance) == 0)
        hooks.setheight(code, instance, v);
    return v;
}
void drz_scale(int16_t code, int16_t instance, int16_t flag, float x1, float y1, float x2, float y2) {
    setscale(code, instance, [&](draw::Graphics& g) {
        // Only flag 1 uses the four coordinates; any other value ignores them and restores the
        // default scale.
        if (flag == 1)
            g.scale(x1, y1, x2, y2);
        else
            g.scaleDefault();
    });
}

void drz_drawwidth(int16_t code, int16_t instance, int16_t width) {
    if (auto* g = image(code, instance)) g->setDrawWidth(width);
}
void drz_fillstyle(int16_t code, int16_t instance, int16_t style, int16_t) {
    core::state().leafprocname = QStringLiteral("drz_fillstyle");
    draw::Graphics* g = nullptr;
    // g is declared outside the steps because the first one fills it and the later ones read it.
    // Each of those checks it for null, so a missing surface makes them do nothing.
    core::runsteps(core::ErrForm::Retry, {[&] { g = image(code, instance); },
                                          [&] {
                                              if (!g) return;
                                              // The control refuses a style it does not have.
                                              if (style < 0 || style > 7) rt::raise(380);
                                              g->setFillStyle(style);
                                          },
                                          [&] {
                                              if (g) fillstylebrush(style);
                                          }});
}
void drz_fillcolor(int16_t code, int16_t instance, const ColorPair& colours) {
    core::state().leafprocname = QStringLiteral("drz_fillcolor");
    core::runsteps(core::ErrForm::Retry, {[&] {
                       // Only the second colour of the pair is applied. drz_getfillcolor matches
                       // this by returning 0 as the first and the surface's fill colour as the
                       // second.
                       if (auto* g = image(code, instance)) g->setFillColor(colours.second);
                   }});
}
ColorPair drz_getfillcolor(int16_t code, int16_t instance) {
    // Code 0 is not a drawing target, so the getters for fill colour, fill style and fore colour
    // answer it without a lookup.
    if (code == 0) return {};
    auto* g = any(code, instance);
    return g ? ColorPair{0, g->fillColor()} : ColorPair{};
}
int16_t drz_getfillstyle(int16_t code, int16_t instance) {
    if (code == 0) return 0;
    auto* g = any(code, instance);
    return g ? static_cast<int16_t>(g->fillStyle()) : 0;
}
void drz_forecolor(int16_t code, int16_t instance, int32_t colour) {
    if (auto* g = image(code, instance)) g->setForeColor(colour);
}
int32_t drz_getforecolor(int16_t code, int16_t instance) {
    if (code == 0) return 0;
    auto* g = any(code, instance);
    return g ? g->foreColor() : 0;
}
void drz_backcolor(int16_t code, int16_t instance, int32_t colour) {
    if (auto* g = image(code, instance)) g->setBackColor(colour);
}

namespace {
// Numbers not listed, 0, 1 and 4 among them, give the arrow. 5 and 15 share a shape, so the number
// cannot be recovered from the cursor.
Qt::CursorShape cursorOf(int16_t p) {
    switch (p) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    case 15: return Qt::SizeAllCursor;
    case 99: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
    }
}
} // namespace

void drz_mousepointer(int16_t code, int16_t instance, int16_t pointer) {
    if (code == 0) {
        // The screen's pointer: the wrapper of the run-time screen object.
        state().screenpointer = pointer;
        return;
    }
    if (!any(code, instance)) return;
    if (QWidget* w = boundwidget(code, iswindowcode(code))) {
        // The number itself is kept as a widget property, which is what drz_getmousepointer reads
        // back.
        w->setProperty("MousePointer", int(pointer));
        // Pointer 0 removes the widget's own cursor, so it shows its parent's again; setting an
        // arrow would override the parent.
        if (pointer == 0)
            w->unsetCursor();
        else
            w->setCursor(cursorOf(pointer));
    }
}

int16_t drz_getmousepointer(int16_t code, int16_t instance) {
    if (code == 0) return state().screenpointer;
    if (!any(code, instance)) return 0;
    QWidget* w = boundwidget(code, iswindowcode(code));
    // A widget whose pointer was never set has no such property, and the missing value converts to
    // 0.
    return w ? static_cast<int16_t>(w->property("MousePointer").toInt()) : 0;
}

// For a window this is the part of its height outside the drawing area, the Height property minus
// the scale height. Other targets have no frame and give 0.
float drz_frameheight(int16_t code, int16_t instance, const QString& unit) {
    float v = 0;
    if (iswindowcode(code)) {
        draw::Graphics* g = any(code, instance);
        if (!g) return 0;
        const forms::PropValue h = forms::readProperty(boundwidget(code, true), QStringLiteral("Height"));
        v = float(h.value.toDouble() - g->scaleHeight());
    }
    const float t = state().twipsy;
    // Units "p" and "tp" divide by the twips per pixel and "t" and "pt" multiply: at 15, 600
    // becomes 40 with "p" and 40 becomes 600 with "t". Any other unit returns the value
    // unconverted.
    if (unit == QLatin1String("p") || unit == QLatin1String("tp")) return v / t;
    if (unit == QLatin1String("t") || unit == QLatin1String("pt")) return v * t;
    return v;
}

float drz_height(int16_t code, int16_t instance, const QString& unit) {
    float v = 0;
    // A window answers with the height of its drawing area, an image with its Height property.
    // Only the unit "t" converts here; the others return the value as read.
    if (iswindowcode(code)) {
        draw::Graphics* g = any(code, instance);
        if (!g) return 0;
        v = float(g->scaleHeight());
    } else {
        if (drz_selimage(code, instance) == 2) return 0;
        const forms::PropValue h = forms::readProperty(boundwidget(code, false), QStringLiteral("Height"));
        v = h.value.toFloat();
    }
    return unit == QLatin1String("t") ? v * state().twipsy : v;
}

} // namespace output
