/*
 * Fills the colour tables, looks colours up, paints window backgrounds and applies the fonts the
 * user picks. Colours are 32-bit numbers with red in the low byte, then green, then blue. The font
 * dialog leaves its answer in messages::state().dlgresult: name in slot 5, size in 6, bold in 7
 * and italic in 8. choosefont stores name and size in the core state, and applyfont either uses
 * that stored font, if fontisvalid accepts it, or shows the dialog itself before sending the font
 * to its target.
 */
#include "zelmcurvano/services/colours.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/messages/commondlg.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/wrappers.h"

#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>

namespace services {

using namespace core;

namespace {

// Entries 0..139 in number order.
constexpr int32_t colourvalues[140] = {
    0x3475BF, 0xFFFF00, 0x800000, 0xFF,     0x18080,  0xFF00,   0x800080, 0xFF00FF, 0x0,      0x808080,
    0xC0C0C0, 0x18000,  0x808000, 0x1FF00,  0xFFFFFF, 0x80,     0x1FFFF,  0xFFF8F0, 0x87B8DE, 0xD7EBFA,
    0xA09E5F, 0xD4FF7F, 0x1FF7F,  0xFFFFF0, 0x1E69D2, 0xDCF5F5, 0x507FFF, 0xC4E4FF, 0xED9564, 0xCDEBFF,
    0xDCF8FF, 0xE22B8A, 0x3C14DC, 0x2A2AA5, 0xFFFF00, 0x8B0000, 0x20A5DA, 0x8B8B00, 0x2FFFAD, 0xB86B8,
    0xF0FFF0, 0xA9A9A9, 0xB469FF, 0x16400,  0x5C5CCD, 0x6BB7BD, 0x82004B, 0x8B008B, 0xF0FFFF, 0x2F6B55,
    0x8CE6F0, 0x18CFF,  0xFAE6E6, 0xCC3299, 0xF5F0FF, 0x8B,     0x1FC7C,  0x7A96E9, 0xCDFAFF, 0x8FBC8F,
    0xE6D8AD, 0x8B3D48, 0x8080F0, 0x4F4F2F, 0xFFFFE0, 0xD1CE00, 0xD2FAFA, 0xD30094, 0x90EE90, 0x9314FF,
    0xD3D3D3, 0xFFBF00, 0xC1B6FF, 0x696969, 0x7AA0FF, 0xFF901E, 0xAAB220, 0x2222B2, 0xFACE87, 0xF0FAFF,
    0x998877, 0x228B22, 0xDEC4B0, 0xDCDCDC, 0xE0FFFF, 0xFFF8F8, 0x32CD32, 0xFF00FF, 0xCBC0FF, 0xAACD66,
    0xDDA0DD, 0xCD0000, 0xE6E0B0, 0xD355BA, 0x8F8FBC, 0xDB7093, 0xE16941, 0x71B33C, 0x13458B, 0xEE687B,
    0x7280FA, 0x9AFA00, 0x60A4F4, 0xCCD148, 0x578B2E, 0x8515C7, 0xEEF5FF, 0x701919, 0x2D52A0, 0xFAFFF5,
    0xC0C0C0, 0xE1E4FF, 0xEBCE87, 0xB5E4FF, 0xCD5A6A, 0xADDEFF, 0x908070, 0xE6F5FD, 0xFAFAFF, 0x238E6B,
    0x7FFF00, 0x1A5FF,  0xB48246, 0x145FF,  0x8CB4D2, 0xD670DA, 0xD8BFD8, 0xAAE8EE, 0x4763FF, 0x98FB98,
    0xD0E040, 0xEEEEAF, 0xEE82EE, 0x9370DB, 0xB3DEF5, 0xD5EFFF, 0xF5F5F5, 0xB9DAFF, 0x32CD9A, 0x3F85CD,
};

// The font dialog; a cancel leaves no name, as a dialog without a choice does.
void fontdialog() {
    auto& r = messages::state().dlgresult;
    try {
        messages::cdlfont(4, QStringLiteral("arial"), 0x13003, 8, 7, 12);
    } catch (const rt::Error& e) {
        if (e.number() != rt::errCancel) throw;
        // The slots are shared and may still hold an earlier choice, so they are emptied; callers
        // take an empty name as "nothing chosen". Errors other than a cancel pass through.
        r[5].clear();
        r[6].clear();
    }
}

// Each part must lie in 0..255, or it would spill into the next one. For 255, 180, 50 the result
// is 255 + 46080 + 3276800 = 3323135.
int32_t rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

// The first text control of a window, where its font goes.
QWidget* textcontrol(forms::Form* w) {
    if (!w) return nullptr;
    for (QObject* c : w->controls()) {
        if (qobject_cast<QTextEdit*>(c) || qobject_cast<QPlainTextEdit*>(c) || qobject_cast<QTableWidget*>(c))
            return static_cast<QWidget*>(c);
    }
    // Null for a missing window as well as for one without a text control; setfont accepts that
    // and does nothing.
    return nullptr;
}

void setfont(QWidget* w, const QString& name, float size, bool bold, bool italic, bool namesizeonly = false) {
    if (!w) return;
    // Works on a copy of the present font, so whatever is not set here stays as it was. A size of
    // 0 or less keeps the old size, which Qt requires to be positive.
    QFont f = w->font();
    f.setFamily(name);
    if (size > 0) f.setPointSizeF(size);
    if (!namesizeonly) {
        f.setBold(bold);
        f.setItalic(italic);
    }
    w->setFont(f);
}

void surfacefont(int16_t code, int16_t instance, const QString& name, float size, bool bold, bool italic) {
    output::drz_fontname(code, instance, name);
    output::drz_fontsize(code, instance, size);
    // The drawing surface takes its flags as numbers, -1 for true and 0 for false.
    output::drz_fontbold(code, instance, bold ? -1 : 0);
    output::drz_fontitalic(code, instance, italic ? -1 : 0);
}

} // namespace

void colortable() {
    State& s = state();
    for (int k = 0; k < 140; ++k) s.colortab[k] = colourvalues[k];
    // Entries 140 to 150 have no colour of their own and are set to 0, so colortab needs room for
    // at least 151 entries.
    for (int k = 140; k <= 150; ++k) s.colortab[k] = 0;
}

void basecolors() {
    static const int comps[17][3] = {
        {255, 0, 0},   {0, 255, 0},    {0, 0, 255},    {0, 0, 0},      {255, 255, 0}, {0, 255, 255},
        {255, 0, 255}, {180, 0, 0},    {0, 180, 0},    {0, 0, 180},    {180, 180, 0}, {0, 180, 180},
        {180, 0, 180}, {50, 180, 255}, {255, 180, 50}, {50, 255, 180}, {180, 255, 50}};
    for (int k = 0; k < 17; ++k) state().basecols[k] = rgb(comps[k][0], comps[k][1], comps[k][2]);
}

int16_t splitrgb(int32_t& colour) {
    const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    // 1 only when all three parts are above 192: 0xD3D3D3 (211 each) gives 1, while 0xC0C0C0
    // (exactly 192 each) gives 0. colour itself is not changed.
    return (r > 192 && g > 192 && b > 192) ? 1 : 0;
}

int16_t palindex(int32_t& colour) {
    const State& s = state();
    if (s.palcount < 1) return -1;
    // palcount is the number of entries the palette reader found: entries
    // 0..palcount-1 are real, the one at palcount is stale or zero.
    const int count = std::min<int>(s.palcount, 256);
    // The search runs upwards, so a colour that occurs twice in the palette gives its lowest
    // index. No match gives -1, the same as an empty palette.
    for (int k = 0; k < count; ++k)
        if (rgb(s.palred[k], s.palgreen[k], s.palblue[k]) == colour) return static_cast<int16_t>(k);
    return -1;
}

void formcolor(QWidget& form) {
    QPalette p = form.palette();
    p.setColor(QPalette::Window, forms::colorFromLong(windowcolour));
    form.setPalette(p);
    // Without this Qt does not fill a plain child widget with the Window colour set above.
    form.setAutoFillBackground(true);
    auto* f = qobject_cast<forms::Form*>(&form);
    // A form paints its own picture, whose back colour the palette leaves alone.
    if (f) f->setBackColor(forms::colorFromLong(windowcolour));
    if (f && f->name().compare(QLatin1String("Feuille3"), Qt::CaseInsensitive) == 0)
        if (QWidget* t = textcontrol(f)) {
            QPalette tp = t->palette();
            // Text controls paint their background with the Base role, so the Window colour of the
            // form would not show in them.
            tp.setColor(QPalette::Base, forms::colorFromLong(windowcolour));
            t->setPalette(tp);
        }
}

// Accepts the stored font only with a size from 8 to 12 and a name that is neither empty nor the
// default one. An error raised by the size check counts as out of range.
bool fontisvalid() {
    const State& s = state();
    QString size = rt::CStrSingle(s.fontsize);
    bool inrange = false;
    try {
        inrange = checknum(size, 8, 12) == QLatin1String("ok");
    } catch (const rt::Error&) { inrange = false; }
    return inrange && !s.fontname.isEmpty() && s.fontname != s.fontdefname;
}

void applyfont(int16_t target, int16_t flag) {
    State& s = state();
    s.dialogbusy = QStringLiteral("o");
    QString name;
    float size = 8;
    bool bold = false, italic = false;
    // The stored font has no bold or italic, so both stay false on this path. A flag of 0 forces
    // the dialog even when the stored font is valid.
    if (fontisvalid() && flag != 0) {
        name = s.fontname;
        size = s.fontsize;
    } else {
        fontdialog();
        auto& r = messages::state().dlgresult;
        // No name means a cancel: the printer falls back to arial 8 and no target is touched.
        if (r[5].isEmpty()) {
            r[6] = QStringLiteral("8");
            output::prnfontsize(8);
            output::prnfontname(QStringLiteral("arial"));
            return;
        }
        if (r[6] == QLatin1String("0")) {
            r[6] = QStringLiteral("8");
            output::prnfontsize(8);
            return;
        }
        s.dialogbusy = QStringLiteral("n");
        name = r[5];
        size = static_cast<float>(rt::Val(r[6]));
        bold = boolword(r[7]) == 1;
        italic = boolword(r[8]) == 1;
    }
    // Kept in the same -1 and 0 form that surfacefont passes on; targets 1 and 3 store it in both
    // font records.
    const State::FontRec rec{name, size, int16_t(bold ? -1 : 0), int16_t(italic ? -1 : 0)};
    switch (target) {
    case 1:
        surfacefont(11, 0, name, size, bold, italic);
        s.fontrec1 = s.fontrec2 = rec;
        break;
    case 2: setfont(textcontrol(messages::defaultWindow(8)), name, size, bold, italic); break;
    case 3:
        surfacefont(11, 0, name, size, bold, italic);
        // The instance is the current graph, so the other graph windows keep their font.
        surfacefont(191, s.curgraph, name, size, bold, italic);
        setfont(messages::graphWindow(s.curgraph), name, size, bold, italic);
        s.fontrec1 = s.fontrec2 = rec;
        break;
    case 4: setfont(textcontrol(messages::defaultWindow(4)), name, size, bold, italic); break;
    case 5:
        // The last argument makes setfont change name and size only; the two false values before
        // it are not used.
        setfont(textcontrol(messages::defaultWindow(5)), name, size, false, false, true);
        output::prz_fontname(name);
        // Printed text is set 4 points larger than on the screen, so size 8 prints at 12.
        output::prz_fontsize(size + 4);
        break;
    default: showmsg(0, core::msg(98), 16, QStringLiteral("information"));
    }
}

void choosefont() {
    State& s = state();
    s.dialogbusy = QStringLiteral("o");
    // Set before the dialog, so that arial 8 remains stored when the user cancels or the size is
    // not usable.
    s.fontname = QStringLiteral("arial");
    s.fontsize = 8;
    fontdialog();
    auto& r = messages::state().dlgresult;
    const float size = static_cast<float>(rt::Val(r[6]));
    // Both parts are needed: a name with a size that reads as 0 is not stored, and the fallback
    // below is used.
    if (!r[5].isEmpty() && size > 0) {
        s.dialogbusy = QStringLiteral("n");
        s.fontname = r[5];
        s.fontsize = size;
        return;
    }
    r[6] = QStringLiteral("8");
    output::prnfontsize(8);
    // A chosen name is left in the slot when only the size was missing; arial replaces it only
    // after a cancel.
    if (r[5].isEmpty()) {
        r[5] = QStringLiteral("arial");
        output::prnfontname(QStringLiteral("arial"));
    }
}

} // namespace services
