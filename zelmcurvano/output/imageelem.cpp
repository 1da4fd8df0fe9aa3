/*
 * Draws an information box or a ringed target on a graph surface and keeps the settings of each in
 * 17 parallel slots. Most setters and getters work on the slot named by curtarget_, and bindslot
 * makes a graph instance current. Scale changes on a surface arrive through the installed hooks
 * and move or shrink the stored geometry without drawing. Drawing goes through display_img, which
 * borrows the surface's fill settings and puts them back.
 */
#include "zelmcurvano/output/imageelem.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/lengths.h"
#include "zelmcurvano/output/pens.h"
#include "zelmcurvano/output/targets.h"

#include <QWidget>
#include <cmath>
#include <memory>

namespace output {

namespace {

// The arrays have 17 entries, so 0 and 16 pass while -1 and 17 raise the subscript error.
int slot(int i) {
    if (i < 0 || i > 16) rt::raise(rt::errSubscript);
    return i;
}

void badparam() {
    core::showmsg(0, core::msg(1162), 64, QStringLiteral("information"));
}

// The local static is built at first use and owns the single element.
std::unique_ptr<Nestimg>& holder() {
    static std::unique_ptr<Nestimg> e;
    return e;
}

// Lambdas without captures convert to the plain function pointers of ElementHooks. Each looks up
// drawelem() when called, so the hooks still reach the right element after createdrawelem has
// replaced it.
void installhooks() {
    ElementHooks h;
    h.setwidth = [](int16_t code, int16_t inst, float v) { drawelem().hscalewidth(code, inst, v); };
    h.setheight = [](int16_t code, int16_t inst, float v) { drawelem().hscaleheight(code, inst, v); };
    h.width = [](int16_t code, int16_t inst) { return drawelem().hscalewidth(code, inst); };
    h.height = [](int16_t code, int16_t inst) { return drawelem().hscaleheight(code, inst); };
    setelementhooks(h);
}

} // namespace

// The lengths start in twips: at 15 twips per pixel 1860 becomes 124 pixels. The scale sizes stay
// 0, which marks a slot whose scale has not been set yet.
Nestimg::Nestimg() {
    const float w = output::cvlen(1, 1860, 0, QStringLiteral("x"));
    const float h = output::cvlen(1, 211, 0, QStringLiteral("y"));
    for (int i = 0; i < 17; ++i) {
        bordercolor_[i] = 0;
        boxfill_[i] = {0, 65535};
        boxstyle_[i] = 0;
        borderwidth_[i] = 1;
        width_[i] = w;
        height_[i] = h;
        left_[i] = (core::state().scrwidth - w) / 2;
    }
}

// The curtarget setter stores its value unchecked, so the range check happens here at each use.
int Nestimg::cur() const {
    return slot(curtarget_);
}

void Nestimg::iapply(bool flag) {
    applyflag_[cur()] = flag;
}

void Nestimg::ivisible(bool flag, int16_t mode) {
    const int c = cur();
    // Hiding draws nothing: it records style 1 for the next drawing and leaves the pixels on the
    // surface alone.
    if (!flag) {
        boxstyle_[c] = 1;
        visible_[c] = false;
        return;
    }
    boxstyle_[c] = 0;
    visible_[c] = true;
    // Position and scale must share a sign, so a negative scale works too. With scale 300,
    // position 10 passes, while 0 and 300 fail; a scale of 0 fails for any position.
    auto inside = [](float pos, float scale) {
        const float a = std::fabs(rt::CSng(pos)), s = std::fabs(rt::CSng(scale));
        return ((scale > 0 && pos > 0) || (scale < 0 && pos < 0)) && a < s;
    };
    if (mode == 1 && inside(left_[c], hsw_[c]) && inside(top_[c], hsh_[c])) {
        if (c != 0)
            display_img(191, static_cast<int16_t>(c));
        else
            display_img(11, 0);
    }
}

void Nestimg::radius(float value) {
    radius_[cur()] = value;
}
float Nestimg::radius() const {
    return radius_[cur()];
}
void Nestimg::center(float x, float y) {
    center_[cur()] = {x, y};
}
bool Nestimg::visible() const {
    return visible_[cur()];
}
void Nestimg::top_position(float v) {
    top_[cur()] = v;
}
float Nestimg::top_position() const {
    return top_[cur()];
}
void Nestimg::left_position(float v) {
    left_[cur()] = v;
}
float Nestimg::left_position() const {
    return left_[cur()];
}
void Nestimg::width(float v) {
    width_[cur()] = v;
}
float Nestimg::width() const {
    return width_[cur()];
}
void Nestimg::height(float v) {
    height_[cur()] = v;
}
float Nestimg::height() const {
    return height_[cur()];
}

void Nestimg::bindslot(int16_t code, int16_t instance) {
    const int i = slot(instance);
    // The mark stays false until the selection is done, so an exception on the way leaves the slot
    // unbound.
    bound_[i] = false;
    if (code == tgt_listing) {
        drz_selimage(tgt_listing, 0);
    } else if (code == tgt_graphpic && instance >= 1 && instance <= 16) {
        curtarget_ = instance;
        drz_selimage(tgt_graphpic, instance);
    } else {
        badparam();
    }
    bound_[i] = true;
}

void Nestimg::hscalewidth(int16_t code, int16_t instance, float value) {
    if (instance <= 0) return;
    bindslot(code, instance);
    const int c = cur();
    // The first scale set for a slot is just stored; later ones recentre the box. A surface 300
    // pixels wide and a box of 100 give half = 100, so a new scale of 600 puts left at 600 / 300 *
    // 100 = 200.
    if (c > 0 && hsw_[c] > 0) {
        QWidget* pic = boundwidget(191, false);
        const double twips = pic ? pic->width() * double(state().twipsx) : 0.0;
        const float w = output::cvlen(1, rt::CInt(twips), 0, QStringLiteral("x"));
        const float half = (w - width_[c]) / 2;
        // The box stays in the middle in the new scale, whose units per
        // pixel are the new width over the surface's pixels. Reading the old
        // scale as twips held only while the scale was in twips: set again
        // in pixels, it threw the box fifteen times too far, off the graph.
        // A surface with no width yet (its picture not there) moves nothing.
        if (w != 0) left_[c] = value / w * half;
    }
    hsw_[c] = value;
}

// The arguments are ignored: the answer belongs to the current slot.
float Nestimg::hscalewidth(int16_t, int16_t) const {
    return hsw_[cur()];
}

void Nestimg::hscaleheight(int16_t code, int16_t instance, float value) {
    if (instance <= 0) return;
    bindslot(code, instance);
    const int c = cur();
    // Going from 200 to 100 turns top 40 into 20 and radius 70 into 35. Going back to 200 restores
    // top to 40, but the radius stays 35 because it may only shrink. The old height must still be
    // in hsh_ here, so it is overwritten last.
    if (c > 0 && hsh_[c] > 0) {
        top_[c] = std::fabs(value / hsh_[c] * top_[c]);
        const float r = value / hsh_[c] * radius_[c];
        if (radius_[c] > r) radius_[c] = r;
    }
    hsh_[c] = value;
}

float Nestimg::hscaleheight(int16_t, int16_t) const {
    return hsh_[cur()];
}

void Nestimg::display_img(int16_t code, int16_t instance) {
    const int i = slot(instance);
    if (!bound_[i]) bindslot(code, instance);
    if (!shapeset_) curshape_ = 1;
    savedfill_ = drz_getfillcolor(code, instance);
    savedstyle_ = drz_getfillstyle(code, instance);
    const int c = cur();
    if (curshape_ == 1) {
        workfill_ = boxfill_[i];
        workstyle_ = boxstyle_[i];
        drz_drawwidth(code, instance, borderwidth_[i]);
        drz_fillcolor(code, instance, workfill_);
        drz_fillstyle(code, instance, workstyle_, 0);
        // The step pair 0, 1 makes the second corner relative to the first, so width and height
        // are passed as they are.
        drz_line(code, instance, left_[c], top_[c], width_[c], height_[c], 0, 1, bordercolor_[i],
                 QStringLiteral("B"));
    } else if (curshape_ == 2 && applyflag_[c]) {
        float r = radius_[i];
        drz_drawwidth(code, instance, rt::CInt(r / 7));
        // Radius 70 gives 70, 56, 44.8 and so on down to about 18.4, odd rings in colour 0 and
        // even ones in 65535. The pen width comes from the outer radius only, and the seventh
        // circle alone sets its own fill.
        for (int k = 1; k <= 7; ++k) {
            const int32_t colour = k % 2 == 0 ? 65535 : 0;
            if (k == 7) {
                drz_fillstyle(code, instance, 0, 0);
                drz_fillcolor(code, instance, {0, 3438015});
            }
            drz_circle(code, instance, center_[i][0], center_[i][1], r, colour, 0, 0, 0, 2);
            r *= 0.8f;
        }
        drz_drawwidth(code, instance, borderwidth_[i]);
    }
    // A target request lasts for one call, even when applyflag_ kept it from being drawn.
    curshape_ = 1;
    drz_fillcolor(code, instance, savedfill_);
    drz_fillstyle(code, instance, savedstyle_, 1);
}

void Nestimg::cls_img(int16_t code, int16_t instance) {
    if (!bound_[slot(instance)]) bindslot(code, instance);
    display_img(code, instance);
}

QString Nestimg::shown(int16_t instance) const {
    return text_[std::size_t(slot(instance))];
}

void Nestimg::print_str(int16_t code, int16_t instance, const QString& text, int16_t, int16_t) {
    // Binding again, even for a bound slot, makes this graph instance current before display_img
    // reads cur().
    bindslot(code, instance);
    cls_img(code, instance);
    const int i = slot(instance);
    drz_currentx(191, instance, left_[i], 0, 0);
    drz_currenty(191, instance, top_[i], 0, 0);
    changefillcolor(1, 0, 0, 1);
    drz_forecolor(191, instance, 0);
    const float tw = drz_textwidth(code, instance, text, 0);
    // The limit is fixed, not the stored width: 124 * 0.95 = 117.8 at 15 twips per pixel. A text
    // 130 wide stores 136.5, which the next drawing of the box uses.
    if (rt::CSng(output::cvlen(1, 1860, 1, QStringLiteral("x")) * 0.95) < tw) width_[i] = tw * 1.05f;
    drz_print(191, instance, text, 0, 0);
    text_[std::size_t(i)] = text;
    changefillcolor(1, 0, 0, -1);
}

// There is one set of saved fields, so "seeing" and "plotting" must alternate with curgraph
// unchanged between them. A second "seeing" in a row would save the element's font over the
// surface's.
void Nestimg::distinctfont(const QString& word) {
    const int16_t g = core::state().curgraph;
    if (word == QLatin1String("seeing")) {
        savedfontname_ = drz_getfontname(191, g);
        savedfontsize_ = drz_getfontsize(191, g);
        savedfontbld_ = QVariant(drz_getfontbold(191, g));
        savedfontitl_ = drz_getfontitalic(191, g);
        drz_fontname(191, g, curfontname_);
        drz_fontsize(191, g, curfontsize_);
        drz_fontbold(191, g, curfontbld_.toBool() ? -1 : 0);
        drz_fontitalic(191, g, curfontitl_ ? -1 : 0);
    } else if (word == QLatin1String("plotting")) {
        drz_fontname(191, g, savedfontname_);
        drz_fontsize(191, g, savedfontsize_);
        drz_fontbold(191, g, savedfontbld_.toBool() ? -1 : 0);
        drz_fontitalic(191, g, savedfontitl_ ? -1 : 0);
    }
}

void Nestimg::curshape(int16_t shape) {
    if (shape == 1 || shape == 2) {
        shapeset_ = true;
        curshape_ = shape;
    } else {
        // With the flag cleared, display_img falls back to the box whatever curshape_ still holds.
        shapeset_ = false;
    }
}

bool Nestimg::isbound(int16_t s) const {
    return bound_[slot(s)];
}
int16_t Nestimg::boxstyle(int16_t s) const {
    return boxstyle_[slot(s)];
}
bool Nestimg::applied(int16_t s) const {
    return applyflag_[slot(s)];
}

Nestimg& drawelem() {
    if (!holder()) createdrawelem();
    return *holder();
}

// Replacing the element destroys the old one, so references taken earlier from drawelem() must not
// be used afterwards.
void createdrawelem() {
    holder() = std::make_unique<Nestimg>();
    installhooks();
}

} // namespace output
