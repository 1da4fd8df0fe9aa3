/*
 * Draws the graduations of the x axis, as ticks or grid lines with number, category or date
 * labels, on the screen and on the printer. grax1 walks right from the y axis, grax2 walks left,
 * and grax3 does the right half and then the left. Each makes a Sides for its run, which decides
 * the sides that are due and draws the marks. For a label, its value is first put in
 * scales::state() and the pen is placed before the text is printed. Axis positions, steps and
 * scales must already stand in the shared states, though grax3 sets its own steps.
 */
#include "zelmcurvano/layouts/xgrad.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/graphslot.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/layouts/labelpos.h"
#include "zelmcurvano/layouts/layoutcode.h"
#include "zelmcurvano/layouts/shared.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/layouts/xstretch.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/axes.h"
#include "zelmcurvano/scales/datelabels.h"
#include "zelmcurvano/scales/numformat.h"
#include "zelmcurvano/scales/state.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"

#include <cmath>
#include <cstdlib>

namespace layouts {

using namespace scales;

namespace {

using rt::is;
// Any option text but "n" turns the grid on, an empty one too.
bool gridon() {
    return !is(output::state().optgrid, "n");
}
bool threed() {
    return is(output::state().optt3d, "O");
}
// x is the non-numeric variable.
bool xcats() {
    // An axenonum other than "Y", an empty one included, counts as categories on x.
    const auto& a = model::dataset();
    return is(a.varnonum, "O") && !is(a.axenonum, "Y");
}
bool dates() {
    const QString& d = core::state().parambuf.dates;
    return is(d, "o") || is(d, "O");
}
// Takes the common power of ten out of a label: with xlabexp 3, a value of 5000 is labelled 5.
double unitpow() {
    return std::pow(10.0, -layouts::state().xlabexp);
}
// Digits of a year: 4 from 1000, 3 from 100, 2 from 10, else 1.
int16_t yeardigits(int32_t year) {
    // The sign is dropped, so year -44 counts 2 digits; year 0 counts 1.
    const int32_t y = std::abs(year);
    return y >= 1000 ? 4 : y >= 100 ? 3 : y >= 10 ? 2 : 1;
}
// Parts of the date of serial day number serial; yearsub is taken off the year.
void splitdate(XDatePart& d, double serial, bool longrange, int32_t yearsub) {
    // Only one pair of fields is written, year and month for a long range or month and day for a
    // short one. The other pair keeps what an earlier date left, so it must not be read.
    auto& t = core::trelvanobj();
    int32_t s = rt::CLng(serial);
    int16_t month = t.month2(s);
    QString lang = core::state().lang;
    const QString name = t.moslit(month, lang);
    if (longrange) {
        d.dyear = t.year2(s) - yearsub;
        d.dmonthy = name;
    } else {
        d.dmonth = name;
        d.dday = t.day2(s);
    }
}

// Whether a date label printed at the pen ends inside the plot area: the
// column margins before it are counted for a 480-line screen, and a wider
// screen keeps its font, so the last label could run off the window.
bool whole(int16_t graph, const QString& text) {
    const float x = output::drz_getcurrentx(191, graph);
    // A label that ends exactly on plotwidth still counts as whole.
    return x + output::drz_textwidth(191, graph, text, 0) <= output::state().plotwidth;
}

// None is for the first grid line of grax1 and grax2, which would fall on the y axis itself.
enum class Mark { None, Tick, Grid };

// One graduation mark on each side that is due.
struct Sides {
    // The same values serve a whole run of marks and labels; layout is a two-character code such
    // as "1b", and caller is passed on with the printer lines.
    int16_t graph;
    QString layout, caller;
    bool inhibit;
    int16_t first, outflag;

    bool screen() const { return first == 1; }
    bool printer() const { return output::calcoutmode(inhibit) > 0; }

    // Ends of the grid lines from the x axis (y read back on that side).
    std::vector<float> gridends(float Y) const {
        const auto& o = output::state();
        const auto& L = layouts::state();
        // The plot height at 16 units a text line: 25 lines at vscale 1 give 400.
        const float down = 16 * model::plotarea().plotlines * o.vscale;
        // The c layouts return two ends, so their marks become one line up and one line down from
        // the axis. For 1c, where Y equals pve, these are margey above and down + yaxover below.
        // Codes not listed here get a single line up to the top margin.
        if (is(layout, "1b")) return {Y + down + L.yaxover - o.pve};
        if (is(layout, "1c")) return {Y - (o.pve - o.margey), Y + down - o.pve + L.yaxover};
        if (is(layout, "2b")) return {o.hecr + L.bottom2b};
        if (is(layout, "3b")) return {o.hecr + o.margey};
        if (is(layout, "2c") || is(layout, "3c")) return {o.margey, o.hecr + o.margey};
        return {o.margey};
    }

    // plain: whether a 2-D tick is drawn (not for x categories in families 1 and 2).
    void mark(bool scr, float xs, bool prn, float xp, Mark m, bool plain) const {
        if (m == Mark::None) return;
        const auto& o = output::state();
        // A 3-D tick runs 20 units along bandangle; dy is subtracted because y grows downwards.
        const float dx = 20 * std::cos(bandangle), dy = 20 * std::sin(bandangle);
        if (scr) {
            // The pen is placed and then read back, so the line starts from the coordinates the
            // surface reports, and the grid ends are worked out from that same Y.
            output::drz_currenty(191, graph, o.pve, 0, 0);
            output::drz_currentx(191, graph, xs, 0, 0);
            const float X = output::drz_getcurrentx(191, graph), Y = output::drz_getcurrenty(191, graph);
            if (m == Mark::Tick) {
                if (threed())
                    output::drz_line(191, graph, X, Y, X + dx, Y - dy, 0, 0, darkgrey, QString());
                else if (plain)
                    output::drz_line(191, graph, X, Y, X, Y - 5, 0, 0, black, QString());
            } else {
                for (float e : gridends(Y)) {
                    if (threed())
                        axe3d(graph, X, Y, X, e, bandangle, 10, lightgrey);
                    else
                        output::drz_line(191, graph, X, Y, X, e, 0, 0, lightgrey, QString());
                }
            }
        }
        // Two conditions meet here: prn is the caller's decision for this one mark, printer() the
        // test for the whole side.
        if (prn && printer()) {
            const int16_t mode = output::state().prnoutmode;
            output::prz_currenty(o.pve, 0, 0);
            output::prz_currentx(xp, 0, 0);
            const float X = output::prz_getcurrentx(mode), Y = output::prz_getcurrenty(mode);
            if (m == Mark::Tick) {
                int32_t col = threed() ? darkgrey : -1;
                if (threed())
                    output::prz_line(X, Y, X + dx, Y - dy, 0, 0, col, QString(), caller);
                else if (plain)
                    output::prz_line(X, Y, X, Y - 5, 0, 0, col, QString(), caller);
            } else {
                for (float e : gridends(Y)) {
                    if (threed()) {
                        line3pe(X, Y, X, e, bandangle, 10, darkgrey, outflag);
                    } else {
                        // Printer grid lines are dashed and thin.
                        output::prz_drawwidth(1);
                        output::prz_drawstyle(1);
                        int32_t col = darkgrey;
                        output::prz_line(X, Y, X, e, 0, 0, col, QString(), caller);
                        // Width and style are put back after each grid line, or the ticks and axes
                        // drawn next would come out thin and dashed.
                        output::prz_drawwidth(int16_t(output::state().prnaxeswidth));
                        output::prz_drawstyle(0);
                    }
                }
            }
        }
    }

    // The screen label at position pos after the pen's y is put on the axis.
    void screenlabel(float pos, float axisy, int16_t ordinal) const {
        output::drz_currenty(191, graph, output::state().pve, 0, 2);
        layouts::poslabx(graph, pos, axisy);
        // The y handed over is read only now, after poslabx has placed the pen for the label.
        labgradx(graph, scales::state().xsigcode, ordinal, output::drz_getcurrenty(191, graph));
    }
    void printerlabel(float pos, float axisy, int16_t ordinal) const {
        layouts::poslabxp(pos, layouts::state().prnlabh, axisy);
        labgradxp(scales::state().xsigcode, ordinal, outflag);
    }

    // The closing tick of family 3 at x, 8 units up, both sides.
    void endtick(float x) const {
        const auto& o = output::state();
        if (screen()) {
            output::drz_currenty(191, graph, o.pve, 0, 0);
            output::drz_currentx(191, graph, x, 0, 0);
            const float X = output::drz_getcurrentx(191, graph), Y = output::drz_getcurrenty(191, graph);
            output::drz_line(191, graph, X, Y, X, Y - 8, 0, 0, black, QString());
        }
        if (printer()) {
            const int16_t mode = o.prnoutmode;
            output::prz_drawwidth(1);
            output::prz_currenty(o.pve, 0, 0);
            output::prz_currentx(x, 0, 0);
            const float X = output::prz_getcurrentx(mode), Y = output::prz_getcurrenty(mode);
            int32_t col = -1;
            output::prz_line(X, Y, X, Y - 8, 0, 0, col, QString(), caller);
            // The tick was drawn at width 1; later lines need the axis width again.
            output::prz_drawwidth(int16_t(o.prnaxeswidth));
        }
    }
};

Sides sides(int16_t graph, const QString& layout, const char* caller, int16_t first, int16_t outflag) {
    // The values follow the order in which Sides declares its fields, so a field moved or added
    // there must be moved or added here. The inhibit test is taken once and holds for the whole
    // run.
    return Sides{graph, layout, QLatin1String(caller), output::prz_inhibit(outflag != 0), first, outflag};
}

} // namespace

// Returns how far, in columns, the labels shift on a screen wider than 640: 0 at 640, and 10 *
// (1.6 - 1) = 6 at 1024. It also leaves the ratio in hresfactor, which grax3 reads afterwards.
float xlaboffset() {
    auto& s = scales::state();
    s.hresfactor = float(double(core::state().scrwidth) / 640);
    return 10 * (s.hresfactor - 1);
}

// Puts the name of category index into gradlabel and keeps a copy for the graph in pgcateg. When
// the names' file can't be read, that copy is used instead, so a graph already labelled keeps its
// names. An index below 1 gives an empty label.
void xcatname(int16_t index, int16_t graph, int16_t mode) {
    auto& s = scales::state();
    if (index < 1) {
        s.gradlabel.clear();
        return;
    }
    try {
        s.gradlabel = core::getf4(index, mode);
        // The subscript test is explicit because plain indexing would not stop at the table's
        // bounds; the error goes to the handler below, which reports it.
        if (index > 25 || graph < 0 || graph > 16) rt::raise(rt::errSubscript);
        s.pgcateg[index][graph] = s.gradlabel;
    } catch (const rt::Error& e) {
        if (e.number() == rt::errBadFileNameOrNumber) {
            // The notice is marked as given only when it is really shown, so one held back by
            // noticeoff can still appear later.
            if (!s.catnoticed && messages::state().noticeoff == 0) {
                s.catnoticed = true;
                core::showmsg(0, core::msg(1502), 16, core::msg(98));
            }
            // Outside the table's range gradlabel keeps the text it had.
            if (index <= 25 && graph >= 0 && graph <= 16) s.gradlabel = s.pgcateg[index][graph];
            return;
        }
        core::errreport(core::ErrForm::Retry, e);
    }
}

// Marks and labels the axis to the right of the y axis. Distances i are in surface units from that
// axis and are added to posh for the screen and to poshp for the printer.
void grax1(int16_t graph, float axisy, const QString& layout, int16_t first, int16_t outflag) {
    const int16_t g = core::graphslot(graph);
    const Sides S = sides(graph, layout, "grax1", first, outflag);
    auto& s = scales::state();
    const auto& o = output::state();
    const auto& L = layouts::state();
    const float posh = L.posh, poshp = o.prnposh;
    const float end = o.plotwidth - poshp;
    // A step of 0 would never reach the end, so such an axis gets no marks; the labels have the
    // same guard.
    if (s.xtickstep > 0) {
        int32_t k = -1;
        for (float i = 0; i <= end; i += s.xtickstep) {
            // k starts at -1 and is tested before it is raised, so nbptnonum 3 lets through four
            // marks, at 0, 1, 2 and 3 steps, one at each edge of three intervals.
            if (is(model::dataset().axenonum, "X") && k == model::dataset().nbptnonum) break;
            ++k;
            const Mark m = !gridon() ? Mark::Tick : i == 0 ? Mark::None : Mark::Grid;
            S.mark(S.screen(), posh + i, true, poshp + i, m, !xcats());
            // Both fields hold the last position on the printer side, even when no printer mark
            // was drawn.
            s.lasttickx = s.lasttickx2 = poshp + i;
        }
    }
    if (s.xlabstep <= 0) return;
    const float cols = model::plotarea().plotcols, res = o.vscale;
    const int16_t sig = revsigab(s.xsigcode);
    int16_t k = 0;
    for (float i = s.xlabstart; i <= end; i += s.xlabstep) {
        ++k;
        // The label's place in text columns, for the limits below: colperpix 0.125, posh 80 and i
        // 40 give 10 + 5 = 15.
        const float t = L.colperpix * posh + i / 8, tp = L.colperpix * poshp + i / 8;
        if (dates()) {
            // Over more than 365 days the labels show month and year, otherwise day and month.
            const bool lng = core::state().xmax - core::state().xmin > 365;
            if (S.screen()) {
                if (!lng && i == s.xlabstart && core::state().datechecked[1] == 0) chkdateparam();
                splitdate(s.xdatescr, rt::CLng(rt::Div(i, s.pgex[g]) - s.xshift) + 1, lng, 0);
            }
            const bool prn = S.printer();
            if (prn) splitdate(s.xdateprn, rt::CLng(rt::Div(i, L.excopy) - s.xshift), lng, 0);
            if (lng) {
                const bool big = std::fabs(s.xshift) >= 693610;
                const bool actuel = big && is(model::dataset().datestyle, "actuel");
                const bool plus = big && is(model::dataset().datestyle, "actuel+");
                // A date needs room before the right edge: with 80 columns and vscale 1 the second
                // form gives 80 - 8 / 1.1, about column 72.7.
                const float lim = actuel ? cols - 6 : cols - 8 / (1.1f * res);
                const float limp = actuel ? cols - 6 / (1.2f * res) : cols - 8 / (1.2f * res);
                const int16_t digits = actuel || plus ? 0 : yeardigits(s.xdatescr.dyear);
                if (S.screen() && t <= lim) {
                    // poslabx has to come first, as whole measures from the pen; a label that
                    // would not fit is left out.
                    layouts::poslabx(graph, i, axisy);
                    if (whole(graph, labdatextext(digits))) labdatex(digits);
                }
                if (prn && tp <= limp) {
                    layouts::poslabxp(i, L.prnlabh, axisy);
                    labdatexp(actuel || plus ? 0 : yeardigits(s.xdateprn.dyear));
                }
            } else {
                // On plots under 60 columns, 1a drops the limit for day labels, while the number
                // and category labels further down drop it for the other layouts.
                const bool waived = is(layout, "1a") && model::plotarea().gcolumns < 60;
                if (S.screen() && (waived || t <= cols - 6)) {
                    layouts::poslabx(graph, i, axisy);
                    if (whole(graph, labdayxtext())) labdayx();
                }
                if (prn && (waived || tp <= cols - 6 / (1.2f * res))) {
                    layouts::poslabxp(i, L.prnlabh, axisy);
                    labdayxp();
                }
            }
            continue;
        }
        // A number is the distance turned back into x: i 100 at pgex 10 gives 10, and an xshift of
        // -5 makes it 15, before the power of ten is taken out.
        if (xcats())
            xcatname(k, graph, layouts::gradpos(i, s.xlabstart, end, s.xlabstep));
        else
            s.xgradval = (rt::Div(i, s.pgex[g]) - s.xshift) * unitpow();
        // With 80 columns and a sig of 5, a number is drawn up to column 74 on the screen and a
        // label on a category axis up to 77.5; the printer limit is 77 for both.
        const float w = is(model::dataset().axenonum, "X") ? sig / 2.0f : sig + 1;
        const bool waived = !is(layout, "1a") && model::plotarea().gcolumns < 60;
        if (S.screen() && (waived || t <= cols - w)) S.screenlabel(i, axisy, k);
        if (S.printer() && (waived || tp <= cols - (sig + 1) / 2.0f)) S.printerlabel(i, axisy, k);
    }
}

// Marks and labels the axis to the left of the y axis. Here j counts text columns away from the
// axis, so positions are the axis minus 8 * j.
void grax2(int16_t graph, float axisy, const QString& layout, int16_t first, int16_t outflag) {
    const int16_t g = core::graphslot(graph);
    const Sides S = sides(graph, layout, "grax2", first, outflag);
    auto& s = scales::state();
    const auto& o = output::state();
    const auto& L = layouts::state();
    const float posh = L.posh, poshp = o.prnposh, cp = L.colperpix;
    // The left margin is given in columns of one font and rescaled to the other: margcols 6 with
    // labf 12 and labd 8 makes 9. Mp is the same margin for the printer's fonts.
    const float M = model::plotarea().margcols * float(o.labf) / o.labd;
    const float Mp = model::plotarea().margcols * s.pfontsize / o.prnlabd;
    const float surfw = output::drz_getscalewidth(191, graph);
    const float end = (model::plotarea().scrwidth0 - M) * cp - (surfw - poshp) * cp;
    // The step goes from units to columns: 40 units at cp 0.125 are 5 columns, and 8 * 5 puts the
    // mark 40 units left of the axis.
    const float tstep = s.xtickstep * cp;
    if (tstep > 0) {
        int32_t k = -1;
        for (float j = 0; j <= end; j += tstep) {
            if (is(model::dataset().axenonum, "X") && k == model::dataset().nbptnonum) break;
            ++k;
            const bool prn = S.printer();
            // Reaching the printer's margin ends the walk for both sides, whereas the screen's
            // margin only skips the screen mark.
            if (prn && cp * poshp - j <= Mp + 0.5f) break;
            const Mark m = !gridon() ? Mark::Tick : j == 0 ? Mark::None : Mark::Grid;
            S.mark(S.screen() && cp * posh - j > M + 0.5f, posh - 8 * j, prn, poshp - 8 * j, m, !xcats());
            s.lasttickc = s.lasttickc2 = cp * poshp - j;
        }
    }
    const float lstep = s.xlabstep * cp;
    if (lstep <= 0) return;
    // In layouts other than 2c the count starts at 0, for which xcatname clears the label, so the
    // first category mark stays without a name. k is raised in the loop header, so the date
    // branch's continue still counts.
    int16_t k = is(layout, "2c") ? 1 : 0;
    for (float j = s.xlabstart; j <= end; j += lstep, ++k) {
        const bool scr = S.screen() && cp * posh - j > M;
        const bool prn = S.printer() && cp * poshp - j > Mp;
        if (dates()) {
            const auto& c = core::state();
            const bool lng = c.xmax - c.xmin > 365;
            if (!lng && j == s.xlabstart && c.datechecked[1] == 0) chkdateparam();
            // The distance is negated because the walk goes left. The 1900 taken off the year is
            // added back below, where its digits are counted.
            splitdate(s.xdatescr, rt::CLng(rt::Div(-(j / cp), s.pgex[g]) - s.xshift) - 1, lng, 1900);
            if (prn) splitdate(s.xdateprn, rt::CLng(rt::Div(-(j / cp), L.excopy) - s.xshift), lng, 1900);
            // Long ranges get labels only in the "histo" style; in the others the ticks stand
            // alone.
            if (lng && !is(model::dataset().datestyle, "histo")) continue;
            if (scr) {
                layouts::poslabx(graph, j, axisy);
                lng ? labdatex(yeardigits(s.xdatescr.dyear + 1900)) : labdayx();
            }
            if (prn) {
                layouts::poslabxp(j, L.prnlabh, axisy);
                lng ? labdatexp(yeardigits(s.xdateprn.dyear + 1900)) : labdayxp();
            }
            continue;
        }
        if (xcats())
            xcatname(k, graph, layouts::gradpos(j, s.xlabstart, end, lstep));
        else
            s.xgradval = (rt::Div(j / cp, s.pgex[g]) + s.xshift) * unitpow();
        if (scr) S.screenlabel(j, axisy, k);
        if (prn) S.printerlabel(j, axisy, k);
    }
}

// Graduates an axis with the y axis inside the plot, at yaxispos: right ticks, right labels and
// closing tick, then the same for the left. Ticks use columns from the left edge, labels use
// columns from the y axis.
void grax3(int16_t graph, float yaxispos, float axisy, const QString& layout, int16_t first,
           int16_t outflag) {
    const int16_t g = core::graphslot(graph);
    const Sides S = sides(graph, layout, "grax3", first, outflag);
    auto& s = scales::state();
    const auto& a = model::plotarea();
    const auto& o = output::state();
    auto& L = layouts::state();
    const float cp = L.colperpix, ycol = cp * yaxispos;
    const float cols = a.plotcols, res = o.vscale;
    L.axekind = QStringLiteral("y/x");
    // Formed in 32 bits: screens wider than 3276 pixels would overflow 16.
    const int32_t scrw = core::state().scrwidth;
    // Five columns on a 640 screen and 8 on a 1024 one; the label step below is twice that.
    s.xtickstep = float(double(scrw * 5) / 640);
    const float yw = revsigab(s.ysigcode) + 1;
    const bool a3 = is(layout, "3a");
    float lastcol = ycol;
    // Right ticks; 3b and 3c leave the y labels' width clear.
    if (s.xtickstep > 0) {
        for (float c = ycol; c <= a.plotcols0; c += s.xtickstep) {
            lastcol = c;
            if (!a3 && c < ycol + yw) continue;
            // Close to the axis, within the y labels' width, a plain tick replaces the grid line
            // so that no line crosses those labels.
            const Mark m = gridon() && c - ycol > yw ? Mark::Grid : Mark::Tick;
            S.mark(S.screen(), 8 * c, true, 8 * c, m, true);
        }
    }
    layouts::state().xlabside = QStringLiteral("+");
    s.xlabstep = float(double(scrw * 10) / 640);
    // 3a has its first label on the axis itself; the others begin 10 columns away plus the offset
    // for wide screens.
    const float start = a3 ? 0 : 10, off = a3 ? 0 : xlaboffset();
    const float end = a.plotcols0 - (is(layout, "3c") ? 0 : 0.5f) - ycol;
    const bool lng = std::fabs(core::state().xmin) + std::fabs(core::state().xmax) > 365;
    const int16_t sig = revsigab(s.xsigcode);
    if (s.xlabstep > 0) {
        for (float c = start; c <= end; c += s.xlabstep) {
            lastcol = c;
            if (dates()) {
                model::dataset().datemode = 1;
                splitdate(s.xdatescr, rt::CLng(rt::Div((off + c) / cp, s.pgex[g]) - s.xshift) + 1, lng, 1900);
                const int16_t n = yeardigits(s.xdatescr.dyear + 1900);
                const float lim = cols - (lng ? 7 : 5) / (1.1f * res);
                if (S.screen() && ycol + c <= lim) {
                    layouts::poslabx(graph, c, axisy);
                    lng ? labdatex(n) : labdayx();
                }
                if (S.printer() && (!lng || ycol + c <= cols - 7 / (1.2f * res))) {
                    layouts::poslabxp(c, L.prnlabh, axisy);
                    lng ? labdatexp(n) : labdayxp();
                }
                continue;
            }
            // The offset belongs to the value as well as to the place: at a width of 1024 the
            // first 3b label, c = 10, stands for 16 columns, or 128 units at cp 0.125.
            s.xgradval = (rt::Div((off + c) / cp, s.pgex[g]) - s.xshift) * unitpow();
            if (cp * L.posh + off + c < cols - (sig + 1)) {
                if (S.screen()) S.screenlabel(c, axisy, 0);
                if (S.printer()) S.printerlabel(c, axisy, 0);
            }
        }
    }
    s.resfactx = layouts::facres();
    // The tick closes the axis just inside the right edge: with 80 columns and a factor of 0.5 it
    // stands at 8 * 79.5 = 636.
    if (lastcol < cols) S.endtick(8 * (cols - s.resfactx));
    // Left half, mirrored about the y axis.
    layouts::state().xlabside = QStringLiteral("-");
    // Called only to set hresfactor, which the loops below use; for 3a nothing before this has set
    // it in this run.
    xlaboffset();
    if (s.xtickstep > 0) {
        // The walk starts one step left of the axis, since 5 * hresfactor equals xtickstep, and
        // leaves the axis column to the right half.
        for (float c = ycol - 5 * s.hresfactor; c > 0.5f; c -= s.xtickstep)
            S.mark(S.screen(), 8 * c, true, 8 * c, gridon() ? Mark::Grid : Mark::Tick, true);
    }
    if (s.xlabstep > 0) {
        for (float c = 10; c <= ycol; c += s.xlabstep) {
            const float d = xlaboffset() + c, col = ycol - d;
            // Columns only get smaller from here, so the first one too near the left edge ends the
            // walk: with ycol 32 at a width of 1024, the label at 16 is drawn and the next, at 0,
            // stops it.
            if (col <= s.hresfactor / 2) break;
            if (dates()) {
                splitdate(s.xdatescr, rt::CLng(rt::Div(-d / cp, s.pgex[g]) - s.xshift), lng, 1900);
                const int16_t n = yeardigits(s.xdatescr.dyear + 1900);
                if (S.screen()) {
                    layouts::poslabx(graph, c, axisy);
                    lng ? labdatex(n) : labdayx();
                }
                if (S.printer()) {
                    layouts::poslabxp(c, L.prnlabh, axisy);
                    lng ? labdatexp(n) : labdayxp();
                }
                continue;
            }
            s.xgradval = (rt::Div(d / cp, s.pgex[g]) - s.xshift) * unitpow();
            if (S.screen()) S.screenlabel(c, axisy, 0);
            if (S.printer()) S.printerlabel(c, axisy, 0);
        }
    }
    const float f = layouts::facres();
    s.resfactx = s.leftcols = f;
    // The same left gap scaled by the ratio of the printer height to the surface height: where
    // gscrh is twice that height, it is 2 * f.
    s.leftcolsp = float(rt::Div(double(o.gscrh) * f, output::drz_getscaleheight(191, graph)));
    S.endtick(8 * f);
}

} // namespace layouts
