#include "zelmcurvano/curves/legend.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/curves/titles.h"
#include "zelmcurvano/messages/toolbar.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/scales/weights.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace curves {

namespace {

constexpr int32_t grey = 0xC0C0C0;

using rt::is;

// The screen titles stand on the light grey band under the plot: a grey
// curve is titled in black, and a light colour (cyan, yellow, light green)
// in its darker shade, which shows on the grey.
int32_t titlecolour(int32_t c) {
    if (std::abs(c - grey) < 1000) return 0;
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    if (r * 299 + g * 587 + b * 114 < 140000) return c;
    return (r * 45 / 100) | ((g * 45 / 100) << 8) | ((b * 45 / 100) << 16);
}

QString name(int16_t c) {
    const auto& n = state().curvename;
    return c >= 0 && c < int(n.size()) ? n[size_t(c)] : QString();
}

template <class T> T at(const std::vector<T>& v, int16_t c) {
    if (c < 0 || c >= int(v.size())) rt::raise(rt::errSubscript);
    return v[size_t(c)];
}

QString rate(int16_t c) {
    const auto& r = state().regrate;
    return c >= 0 && c < int(r.size()) ? r[size_t(c)] : QString();
}

bool withrates() {
    return is(state().regavail, "o");
}

// The title shows the weight outside the weighted pass and the stacked
// histogram's stage.
bool weighted() {
    return scales::passpond(0) == 0 && output::state().weightkind != QLatin1String("histo");
}

// The mark drawn before a title: scatter charts always, others only for
// short curves.
bool withmark() {
    return is(model::options().optnuage, "O") || core::state().ptsperpage < 100;
}

// The end of the name with ":" and the curve number, as long as cut.
QString tailform(int16_t c, int cut) {
    return rt::Right(rt::RTrim(name(c)) + QLatin1Char(':') + QString::number(c), cut);
}

// A title starts this far right of its mark's centre: from the centre
// itself the mark (3 units round) covered the title's first sign, the
// minus of a falling line's growth.
constexpr float markroom = 6;

void screentitle(float xoff, float rowunit, float colunit) {
    auto& cs = core::state();
    State& s = state();
    const auto& a = model::plotarea();
    const int16_t g = cs.curgraph, c = cs.curcourbe;
    const float yoff = messages::buildopt(QStringLiteral("std")) ? 0 : -6;
    if (g < 0 || g >= int(cs.pgnbcourbes.size())) rt::raise(rt::errSubscript);
    const int16_t ncurves = cs.pgnbcourbes[size_t(g)];
    if (s.titgraph != g) {
        s.titgraph = g;
        s.titslot = 1;
    } else {
        if (ncurves == 0) rt::raise(rt::errDivByZero);
        s.titslot = int16_t((s.titslot + 1) % ncurves);
    }
    if (std::min(s.nbdispcurves, ncurves) > 15) return;
    int16_t pos = c;
    if (is(s.optcursel, "o")) {
        if (at(s.curvesel, c) == 0) return;
        pos = at(s.selrank, c);
    }
    const float dx = s.namegap > 0   ? float((s.titslot - 1) * s.namegap)
                     : s.titslot > 1 ? float((s.titslot - 1) * 10)
                                     : 5.0f;
    const int32_t colour = titlecolour(s.curvecolor);
    const double share = rt::Div(a.plotcols, s.nbdispcurves);
    const float celly = float((a.plotlines + 3) * 16 * rowunit);
    const float cellx = float((share * (pos - 1) + xoff + 1) * colunit);
    output::drz_currenty(191, g, celly, 0, 0);
    output::drz_currentx(191, g, cellx, 0, 0);
    const QString nm = name(c);
    const auto mark = [&](float shift) {
        output::drz_forecolor(191, g, colour);
        output::drz_currentx(191, g, shift, 1, 0);
        if (withmark()) {
            const float at = output::drz_getcurrentx(191, g);
            legmark();
            output::drz_currentx(191, g, at + markroom, 0, 0);
        } else
            output::drz_currenty(191, g, 12, 1, 0);
        output::drz_currenty(191, g, yoff, 1, 0);
    };
    if (!weighted()) {
        const int room = withrates() ? rate(c).size() : 0;
        QString text;
        if (nm.size() + room <= share - 4) {
            text = nm;
        } else {
            const int cut = std::max(3, int(std::trunc(share)) - 4);
            text = s.nbdispcurves <= 10 ? rt::Left(nm, cut) : tailform(c, cut);
        }
        if (withrates()) text = rate(c) + QLatin1Char(' ') + text;
        // The stagger grows with the curve's place in the row: with many
        // curves it carried a title into the next one's cell, over its
        // title. It stops where the title still ends inside its own cell.
        const float fill = output::drz_textwidth(191, g, text, 0) + (withmark() ? markroom : 0);
        const float spare = float(share * colunit) - fill - 2;
        mark(std::clamp(spare, std::min(dx, 5.0f), dx));
        output::drz_print(191, g, text, 0, 0);
        return;
    }
    const double wroom = rt::Div(a.plotcols - 2.0 * s.nbdispcurves, s.nbdispcurves);
    const bool fits = nm.size() <= wroom;
    const int cut = fits ? 0 : rt::CInt(wroom);
    mark(dx - 5);
    const float wy = float(((a.plotlines + 3) * 16 + 4) * rowunit);
    output::drz_currenty(191, g, wy, 0, 0);
    const QString wt = rt::CStrSingle(at(model::dataset().poidscourbe, c));
    output::drz_print(191, g, wt, 0, 0);
    output::drz_currentx(191, g, cellx + colunit * float(wt.size() + 1), 0, 0);
    output::drz_currenty(191, g, wy, 0, 0);
    const QString text = fits ? nm : s.nbdispcurves <= 10 ? rt::Left(nm, cut) : tailform(c, cut);
    output::drz_print(191, g, text, 0, 1);
}

} // namespace

void curtitre(float xoff, float rowunit, float colunit) {
    auto& cs = core::state();
    cs.modid = QStringLiteral("trelvan");
    cs.subprocname = QStringLiteral("curtitre");
    try {
        screentitle(xoff, rowunit, colunit);
    } catch (const rt::Error& e) {
        // Yes goes on after the title, No abandons the command.
        core::errreport(core::ErrForm::Retry, e);
    }
}

void curtitrep(float xoff, float rowunit, float colunit) {
    const auto& cs = core::state();
    const auto& o = output::state();
    State& s = state();
    if (model::dataset().coloropt == 2) return;
    const int16_t g = cs.curgraph, c = cs.curcourbe;
    // A new graph, or the first curve of another drawing, starts the
    // stagger and the columns again, so that a reprint lands where the
    // first print did.
    if (s.ptitgraph != g || c <= s.ptitlast) {
        s.ptitgraph = g;
        s.ptitslot = 1;
        s.ptitcol = 0;
    } else {
        s.ptitslot = int16_t(s.ptitslot + 1);
    }
    s.ptitlast = c;
    const int16_t n = s.nbselected > 0 && cs.nbcourbes > 0 ? s.nbselected : cs.nbcourbes;
    const int16_t slot = s.ptitslot;
    const float dx = s.namegapp > 0  ? float((slot - 1) * s.namegapp)
                     : s.namegap > 0 ? float((slot - 1) * s.namegap)
                     : slot > 1      ? float((slot - 1) * 5)
                                     : 3.0f;
    const double share = rt::Div(model::plotarea().plotcols, n);
    float x = 0, row = 3;
    if (n <= 15) {
        x = float((share * (c - 1) + xoff + 1) * colunit);
    } else {
        const bool portrait = is(o.prnportrait, "O");
        const int k = portrait ? 2 : 1;
        const auto rowof = [k](int cv) { return rt::CInt((std::trunc(cv / 15.0) / k + 2) * 10) / 10.0f; };
        const double width = rt::Div(model::plotarea().plotcols, std::min<int>(n, portrait ? 25 : 50));
        if (s.ptitcol == 0) s.ptitcol = 1;
        row = rowof(c);
        if (c == 1 || row == rowof(c - 1)) {
            x = float((width * s.ptitcol + xoff + 1) * colunit);
        } else {
            x = float((width * (c % 15) + xoff + 1) * colunit);
            s.ptitcol = int16_t(c % 15);
        }
    }
    s.ptitcol = int16_t(s.ptitcol + 1);
    const float y = float((model::plotarea().plotlines + row) * 16 * rowunit);
    output::prz_forecolor(is(o.colorprn, "O") ? s.curvecolor : 0);
    output::prz_currentx(x, 0, 0);
    output::prz_currenty(y, 0, 0);
    output::prz_currentx(dx, 1, 0);
    if (withmark()) {
        const float at = output::prz_getcurrentx(o.prnoutmode);
        legmarkp();
        output::prz_currentx(at + markroom, 0, 0);
    } else
        output::prz_currenty(12, 1, 0);
    output::prz_currenty(-6, 1, 0);
    const QString nm = name(c);
    if (!weighted()) {
        const int room = withrates() ? rate(c).size() : 0;
        QString text = nm;
        if (nm.size() + room > share - 4) {
            const int cut = std::max(3, int(std::trunc(share)) - 4);
            text = withrates() || n <= 15 ? rt::Left(nm, cut) : tailform(c, cut);
        }
        if (withrates()) text = rate(c) + QLatin1Char(' ') + text;
        output::prz_print(text, 0);
        return;
    }
    const bool fits = nm.size() <= share - 4;
    const int cut =
        fits ? 0 : rt::CInt(rt::Div(model::plotarea().plotcols - 2.0 * s.nbdispcurves, s.nbdispcurves));
    output::prz_currenty(y, 0, 0);
    if (n <= 15 || fits) {
        const QString wt = rt::CStrSingle(at(model::dataset().poidscourbe, c));
        output::prz_print(wt, 0);
        output::prz_currentx(float((share * (c - 1) + xoff + 1) * colunit + colunit * (wt.size() + 1)), 0, 0);
        output::prz_currenty(y, 0, 0);
        output::prz_print(fits ? nm : rt::Left(nm, cut), 0);
    } else {
        output::prz_print(tailform(c, cut), 0);
    }
}

// A text column is 8 surface units whatever the screen's size (the grid has
// surface width / 8 columns), so column positions take no screen factor.
void legfieldx(int16_t field, float col, int16_t width) {
    const auto& o = output::state();
    const auto& a = model::plotarea();
    State& s = state();
    const int16_t g = core::state().curgraph;
    const double p = s.legx;
    double pos = 0, bound = p + 1;
    switch (field) {
    case 1:
        pos = (double(col) + 1) * 8;
        if (core::state().xmax <= 0 && a.margcols > 0) pos = a.margcols * rt::Div(o.labf, o.labd) * 8 + 1;
        bound = p;
        break;
    case 2: pos = (is(o.optpolar, "O") ? o.plotwidth * 0.8 : o.plotwidth / 2.0) + s.legoff2; break;
    case 3: pos = width > 70 ? width * 0.85 * 8 + s.legoff3 : o.plotwidth * 0.8 + s.legoff3; break;
    default: break;
    }
    if (field >= 1 && field <= 3) output::drz_currentx(191, g, float(std::max(pos, bound)), 0, 0);
    s.legx = rt::CInt(output::drz_getcurrentx(191, g));
}

void legfieldxp(int16_t field, float col, int16_t width) {
    const auto& o = output::state();
    const auto& a = model::plotarea();
    const State& s = state();
    double pos = 0;
    switch (field) {
    case 1:
        pos = (double(col) + 1) * 8;
        if (core::state().xmax <= 0 && a.margcols > 0)
            pos = a.margcols * rt::Div(scales::state().pfontsize, o.prnlabd) * 8 + 1;
        break;
    case 2: pos = (is(o.optpolar, "O") ? width - 10.0 + col : width / 2.0 + col) * 8; break;
    case 3: pos = width > 70 ? width * 0.85 * 8 + s.legoff3 : o.plotwidth * 0.8 + s.legoff3; break;
    default: return;
    }
    output::prz_currentx(float(pos), 0, 0);
}

} // namespace curves
