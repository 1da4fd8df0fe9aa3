/*
 * Writes the legend line at the foot of a graph: the label factors, the shifts, the data ranges
 * and the value or date at the end of the x axis. lastlin draws it on the screen through Screen,
 * field after field, and then passes the same columns to lastplin for the printer; lastlinp writes
 * the printer line on the row that suits a polar plot. The range texts, the row and the x reached
 * by the last field live in the shared curve state, so the ranges must be made and the row set
 * before the zones are drawn. The end of the axis is found by turning its column back into a data
 * value.
 */
#include "zelmcurvano/curves/legendline.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/curves/charttype.h"
#include "zelmcurvano/curves/legend.h"
#include "zelmcurvano/curves/loopsteps.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/layouts/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printsel.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/numformat.h"
#include "zelmcurvano/scales/state.h"

#include <algorithm>
#include <cmath>

namespace curves {

namespace {

const QString sci = QStringLiteral("0.00e+000");

// The line's numbers all take the point: the ranges have it whatever the
// locale, and a comma there would read as the line's own separator.
QString pointed(QString t) {
    // Replaces every occurrence of the separator; where it is already a point the text stays as it
    // was.
    return t.replace(rt::decimalSep(), QLatin1Char('.'));
}
QString num(double v, const QString& pattern) {
    return pointed(rt::Format(v, pattern));
}
QString single(float v) {
    return pointed(rt::CStrSingle(v));
}

using rt::is;

// The graph's width in text columns; 0 is read as 80.
int16_t plotcols() {
    const int16_t n = model::plotarea().plotcols;
    return n == 0 ? 80 : n;
}
// The columns the zones are placed in: the graph's, plus the free columns
// when the graph stands to their right.
int16_t colbase() {
    // The free columns count only when no abscissa is positive: 72 plot columns and 3 free ones
    // give 75 with xmax = 0, but 72 with xmax = 5.
    const int16_t free = model::plotarea().margcols;
    return plotcols() + (core::state().xmax <= 0 && free >= 1 ? free : 0);
}
int16_t textrows() {
    // A text row is 16 units high before scaling: a height of 720 with a vscale of 1.5 makes 720 /
    // 24 = 30 rows.
    return rt::CInt(rt::Div(core::state().scrheight, 16.0 * output::state().vscale));
}
bool semilog() {
    return is(scales::state().ylogmode, "semilog"); // logstate
}

// The factor of the y labels, the general text of the epsilon, and the
// semi-log forms, from the epsilon eps.
struct YTexts {
    // ytexts fills the last three for a semi-log scale only; on other scales they stay empty, so a
    // reader has to test semilog() first.
    QString factor, eps, loweru, upperu, expeps;
};
YTexts ytexts(double factor, float eps) {
    const auto& c = core::state();
    YTexts t;
    t.factor = num(factor, sci);
    t.eps = single(eps);
    if (semilog()) {
        // On a semi-log scale ymin, ymax and the epsilon are exponents, so they go through Exp
        // before they are shown. An epsilon of 0 means no shift and must give 0 here, since Exp(0)
        // would take 1 off both limits.
        const double e = eps == 0 ? 0 : rt::Exp(std::fabs(double(eps)));
        double lower = std::fabs(rt::Exp(c.ymin) - e);
        // A lower limit this small is shown as a plain zero: ymin = -6 without epsilon gives about
        // 0.0025, which becomes 0. The upper limit is not rounded this way.
        if (lower < 0.005) lower = 0;
        const double upper = std::fabs(rt::Exp(c.ymax) - e);
        t.expeps = num(e, QStringLiteral("00.0+000"));
        t.loweru = num(lower, sci);
        t.upperu = num(upper, sci);
    }
    return t;
}

// The data x at an axis column: the scale's inverse, the shift taken off.
double xat(double col, float origin, double scale) {
    // Dividing by colperpix turns text columns into axis units. With colperpix 0.125, origin 76,
    // scale 50 and no shift, column 72 gives 576, then 500, then the data value 10.
    const auto& L = layouts::state();
    return rt::Div(rt::Div(col, L.colperpix) - origin, scale) - scales::state().xshift;
}
double xright(float origin, double scale) {
    // Uses the graph's own width and not colbase(), because the free columns are no part of the
    // axis.
    return xat(plotcols() - scales::state().resfactx, origin, scale); // axisendcol - facresval
}
double xleft(float origin, double scale) {
    return xat(scales::state().leftcols, origin, scale); // axisstartcol
}

// The "Lx=" values by the sign of the x range; with xmin = xmax = 0 the
// negative form replaces the positive one.
std::pair<double, double> lxvalues(float origin, double scale) {
    const auto& c = core::state();
    // Brings the value to the power of ten used by the x labels: with xlabexp = 3 an end at 5000
    // is shown as 5.
    const double f = std::pow(10.0, -layouts::state().xlabexp); // xpow10
    std::pair<double, double> v{0, 0};
    // A second value of 0 tells printlx and printlxp that there is one number to print. Only a
    // range that crosses zero fills both places, the left end first.
    if (c.xmin >= 0) v = {f * xright(origin, scale), 0};
    if (c.xmax <= 0) v = {f * -xleft(origin, scale), 0};
    if (c.xmin < 0 && c.xmax > 0) {
        const double left =
            rt::Div(origin - rt::Div(scales::state().leftcols, layouts::state().colperpix), scale) -
            scales::state().xshift;
        v = {f * left, f * xright(origin, scale)};
    }
    return v;
}

// The year, month and day of the day nearest to x, through the component.
struct DateEnd {
    scales::DatePart year, month, day;
};
DateEnd dateend(double x) {
    // The date calls take whole day numbers, so x is converted once. The working copy is set back
    // to n before each call, so that a call changing its argument could not disturb the next part.
    const int32_t n = rt::CLng(x);
    auto& t = core::trelvanobj();
    int32_t a = n;
    const int32_t y = t.year2(a);
    a = n;
    int16_t m = t.month2(a);
    a = n;
    const int16_t d = t.day2(a);
    QString lang = core::state().lang;
    const QString name = t.moslit(m, lang);
    DateEnd e;
    scales::letcdat(1, y, QString(), e.year);
    // The month is stored as text, with 0 as its number; the year and the day are stored as
    // numbers with no text. The patterns used later depend on this: & places for the month, #
    // places for the others.
    scales::letcdat(2, 0, name, e.month);
    scales::letcdat(3, d, QString(), e.day);
    return e;
}
// The month through the pattern "$": the shared formatter has no place for
// a character in it, so the month name stands for itself.
QString monthname(const DateEnd& e) {
    return scales::getcdat(e.month, QStringLiteral("&&&"));
}
// The day span of the date range.
double dayspan() {
    // The result picks the form of the end dates: up to 365 days they show day and month, above
    // that month and year. A range from -100 to 200 spans 300 days and takes the short form.
    const auto& c = core::state();
    double span = 0;
    if (c.xmin >= 0) span = c.xmax - c.xmin;
    if (c.xmax <= 0) span = std::fabs(c.xmin - c.xmax);
    if (c.xmin < 0 && c.xmax > 0) span = std::fabs(c.xmax) + std::fabs(c.xmin);
    return span;
}
bool optdates() {
    const QString& d = model::dataset().optdates;
    return is(d, "o") || is(d, "O");
}

// --- the screen line ----------------------------------------------------------

struct Screen {
    // The graph, the column offset and the column base handed to legfieldx stay fixed for the
    // whole line. The methods are const but write to the shared state and to the display; setup
    // has to run first, because field and zone read the row it stores.
    int16_t g;
    float coloff;
    int16_t base;

    void field(const QString& text) const {
        output::drz_currenty(191, g, state().legrowy, 0, 0);
        output::drz_print(191, g, text, 1, 0);
        // Notes where the text ended. legfieldx takes this as its lower limit, so a long field
        // pushes the next zone to the right instead of being overprinted: a zone due at 284 starts
        // at 301 when the last field ended at 300.
        state().legx = rt::CInt(output::drz_getcurrentx(191, g));
    }
    void zone(int16_t z) const {
        output::drz_currenty(191, g, state().legrowy, 0, 0);
        legfieldx(z, coloff, base);
    }

    void setup() const {
        auto& s = state();
        const auto& c = core::state();
        // Forgets the end of the previous line; otherwise the first zone would start no further
        // left than that.
        s.legx = 0;
        // The zone positions are laid out for a width of 640 and stretched to the real one: 1024
        // gives a factor of 1.6.
        scales::state().hresfactor = float(c.scrwidth / 640.0); // scrwfactor
        // The last text row: 30 rows with a vscale of 1 give 29 x 16 = 464. lastplin may take this
        // row over for the printer.
        s.legrowy = float((textrows() - 1) * 16.0 * output::state().vscale);
        // Larger fonts are brought down to 10 for this line only; restore tests the same size and
        // puts it back, so the two conditions must stay alike.
        if (c.fontrec1.size > 10) output::drz_fontsize(191, g, 10);
        output::drz_forecolor(191, g, 0);
    }

    void yzone() const {
        const auto& s = state();
        const auto& sc = scales::state();
        const YTexts t = ytexts(sc.pglogfact[g], sc.pgepsilon[g]);
        zone(1);
        if (!is(model::dataset().axenonum, "Y")) field(QStringLiteral("&Y= ") + t.factor + QLatin1Char(' '));
        // From 70 columns up there is room for the ranges; below that only the epsilon is shown.
        // The linear ranges come from the texts makeranges stored, the semi-log ones from ytexts.
        const bool longform = plotcols() >= 70;
        if (!longform && !semilog())
            field(QStringLiteral("eps= ") + t.eps);
        else if (!longform)
            field(QStringLiteral("eps=") + t.expeps + QLatin1Char(' '));
        else if (!semilog())
            field(QStringLiteral("y1,2=") + s.ymintext + QLatin1Char(',') + s.ymaxtext +
                  QStringLiteral(",eps=") + t.eps + QLatin1Char(' '));
        else
            field(QStringLiteral("y1,2=") + t.loweru + QLatin1Char(',') + t.upperu + QStringLiteral(",eps=") +
                  t.expeps + QLatin1Char(' '));
    }

    void xzone() const {
        const auto& s = state();
        const QString del = single(scales::state().xshift);
        zone(2);
        // The factor is left out when the x axis carries no numbers, and on polar graphs; the
        // shift follows in either case.
        if (!is(model::dataset().axenonum, "X") && !is(getpolar(), "O"))
            field(QStringLiteral("&X= ") + num(layouts::state().pgxlabfact[g], sci) + QLatin1Char(' '));
        if (plotcols() >= 70)
            field(QStringLiteral("x1,2=") + s.xmintext + QLatin1Char(',') + s.xmaxtext +
                  QStringLiteral(",del=") + del + QLatin1Char(' '));
        else
            field(QStringLiteral("del=") + del + QLatin1Char(' '));
    }

    void endzone() const {
        if (is(getpolar(), "O")) return;
        // The origin and the scale are the screen's; the printer functions pass their own pair to
        // the same inverse.
        const float origin = layouts::state().posh; // xorigin
        const double scale = scales::state().pgex[g];
        if (!optdates()) {
            zone(3);
            field(QStringLiteral("Lx= "));
            const auto v = lxvalues(origin, scale);
            printlx(v.first, v.second);
            return;
        }
        const auto& c = core::state();
        const bool shortspan = dayspan() <= 365;
        const QString& mode = model::dataset().datestyle; // datemode
        if (c.xmin >= 0) {
            const DateEnd r = dateend(xright(origin, scale));
            const QString month = scales::getcdat(r.month, QStringLiteral("&&&\\.")) + QLatin1Char(' ');
            if (is(mode, "actuel") && shortspan) {
                zone(3);
                field(QStringLiteral("Lx= "));
                field(scales::getcdat(r.day, QStringLiteral("##\\ ")) + month);
            } else if (is(mode, "actuel")) {
                // Places the text by hand, nine columns before the end of the base, without
                // legfieldx and its limit: a base of 80 gives 71 x 8 = 568.
                output::drz_currenty(191, g, state().legrowy, 0, 0);
                output::drz_currentx(191, g, float((base - 9) * 8.0), 0, 0);
                field(QStringLiteral("Lx= "));
                field(month + scales::getcdat(r.year, QStringLiteral("##")) + QLatin1Char(' '));
            } else if (shortspan) {
                zone(3);
            } else {
                const char* digits = is(mode, "histo") ? "####" : "###";
                zone(3);
                field(QStringLiteral("Lx= "));
                field(month + scales::getcdat(r.year, QLatin1String(digits)) + QLatin1Char(' '));
            }
        }
        const auto form = [&](const DateEnd& e, bool blank) {
            // The day form ends with a blank whatever the flag says; the flag only matters for the
            // month and year form, where another date may follow.
            if (shortspan)
                return scales::getcdat(e.day, QStringLiteral("##\\.")) + monthname(e) + QLatin1Char(' ');
            return monthname(e) + scales::getcdat(e.year, QStringLiteral("\\.####")) +
                   (blank ? QStringLiteral(" ") : QString());
        };
        if (c.xmax <= 0) {
            zone(3);
            field(QStringLiteral("Lx= "));
            field(form(dateend(xleft(origin, scale)), false));
        }
        if (c.xmin < 0 && c.xmax > 0) {
            zone(3);
            field(QStringLiteral("Lx= "));
            field(form(dateend(xleft(origin, scale)), true));
            // Asks for the same zone again on purpose: field has moved legx to the end of the left
            // date, so legfieldx now puts the pen just right of it.
            zone(3);
            field(form(dateend(xright(origin, scale)), true));
        }
    }

    void restore() const {
        // Reads the size from fontrec1, which setup left untouched, so it still holds the size to
        // return to.
        const float size = core::state().fontrec1.size;
        if (size > 10) output::drz_fontsize(191, g, size);
    }
};

void makeranges(int16_t g) {
    auto& s = state();
    const auto& c = core::state();
    const auto& sc = scales::state();
    // The four texts go to the shared state because the printer lines print them too. lastlin
    // remakes them only when first is 1; at other times the printer gets the texts made last.
    s.xmintext = rangetext(c.xmin, sc.xshift);
    s.xmaxtext = rangetext(c.xmax, sc.xshift);
    s.ymintext = rangetext(c.ymin, sc.pgepsilon[g]);
    s.ymaxtext = rangetext(c.ymax, sc.pgepsilon[g]);
}

// --- the printer lines ----------------------------------------------------------

void pfield(const QStringList& pieces, float row) {
    // Only the row is set, so the caller must have placed x. The pieces then follow one another
    // from wherever the pen stands.
    output::prz_currenty(row, 0, 0);
    for (const QString& p : pieces) output::prz_print(p, 1);
}

// The y pieces of a printer line: the factor, then the epsilon or the
// ranges (no "," before "eps=").
void pyzone(const YTexts& t, bool longform, float row) {
    const auto& s = state();
    if (!is(model::dataset().axenonum, "Y")) pfield({QStringLiteral("&Y="), t.factor}, row);
    // The epsilon closes all four forms. On a semi-log scale its exponential form replaces the
    // plain number, as the limits beside it are exponentials too.
    if (!longform && !semilog())
        pfield({QStringLiteral("eps="), t.eps}, row);
    else if (!longform)
        pfield({QStringLiteral("eps="), t.expeps}, row);
    else if (!semilog())
        pfield({QStringLiteral("y1,2="), s.ymintext, QStringLiteral(","), s.ymaxtext, QStringLiteral("eps="),
                t.eps},
               row);
    else
        pfield({QStringLiteral("y1,2="), t.loweru, QStringLiteral(","), t.upperu, QStringLiteral("eps="),
                t.expeps},
               row);
}
// The x pieces after the factor: the ranges in the long form, then the shift.
void pxranges(bool longform, float row) {
    const auto& s = state();
    if (longform) pfield({QStringLiteral("x1,2="), s.xmintext, QStringLiteral(","), s.xmaxtext}, row);
    pfield({QStringLiteral("del="), single(scales::state().xshift)}, row);
}

void penddates(float coloff, int16_t base, float row) {
    const auto& c = core::state();
    // The printer has its own origin and scale; with the screen's pair the inverse would give a
    // date that does not belong to the printed axis.
    const float origin = output::state().prnposh; // xoriginp
    const double scale = layouts::state().excopy; // prnex
    const bool shortspan = dayspan() <= 365;
    // Puts the pen at the start of the third zone and prints the label. It runs once for a date
    // line, even when two dates follow.
    const auto start = [&] {
        output::prz_currenty(row, 0, 0);
        legfieldxp(3, coloff, base);
        output::prz_print(QStringLiteral("Lx="), 1);
    };
    if (c.xmin >= 0) {
        const DateEnd r = dateend(xright(origin, scale));
        start();
        if (shortspan)
            pfield({scales::getcdat(r.day, QStringLiteral("##\\. ")),
                    scales::getcdat(r.month, QStringLiteral("&&&"))},
                   row);
        else
            pfield({scales::getcdat(r.month, QStringLiteral("&&&")), QStringLiteral(" "),
                    scales::getcdat(r.year, is(model::dataset().datestyle, "actuel")
                                                ? QStringLiteral("\\.##")
                                                : QStringLiteral("\\.####"))},
                   row);
    }
    const auto parts = [&](const DateEnd& e) {
        // Returns the pieces apart, not joined as on the screen, since pfield prints them one by
        // one.
        if (shortspan) return QStringList{scales::getcdat(e.day, QStringLiteral("##\\.")), monthname(e)};
        return QStringList{monthname(e), scales::getcdat(e.year, QStringLiteral("\\.####"))};
    };
    if (c.xmax <= 0) {
        start();
        pfield(parts(dateend(xleft(origin, scale))), row);
    }
    if (c.xmin < 0 && c.xmax > 0) {
        start();
        pfield(parts(dateend(xleft(origin, scale))), row);
        // The printer's zones do not move for what was printed before: the
        // right end follows the left one instead of overprinting it.
        QStringList right = parts(dateend(xright(origin, scale)));
        // The blank keeps the two dates apart, as neither form from parts ends with one.
        right.prepend(QStringLiteral(" "));
        pfield(right, row);
    }
}

// The row of the polar printer legend: under the plot lines, or on the
// last row but one when the plot fills the page.
float polarrow(float factor) {
    const int16_t lines = model::plotarea().plotlines, rows = textrows();
    // With 30 rows and a factor of 1, a plot of 20 lines puts the legend at 24 x 16 = 384, and one
    // of 30 lines at 28 x 16 = 448.
    return float(lines < rows ? (lines + 4) * 16.0 * factor : (rows - 2) * 16.0 * factor);
}

} // namespace

QString rangetext(double b, double s) {
    // The sign is dropped: the text shows the size of the limit after the shift, so -5 without
    // shift reads 5.00.
    const float v = float(std::fabs(b + s));
    const double t = double(v) * 100;
    if (core::singlerange(t) != 0) return num(v, sci);
    // The value was multiplied by 100 so that the point can be a literal sign before the last two
    // digits, whatever the locale: 12.34 becomes 1234 and prints as 12.34.
    const QString text = rt::Format(t, QStringLiteral("#\\.00"));
    // Eight characters are the most a range may take: 12345 gives 12345.00 and stays, 123456 would
    // give nine and turns into 1.23e+005.
    return text.size() <= 8 ? text : num(v, sci);
}

// Draws the screen line when first is 1 and then goes on to the printer in any case, unless the
// option turns the whole legend off; then only the pen is set to black. Each step tests its flag
// anew, because leaving a step does not leave the function.
void lastlin(int16_t graph, int16_t first, int16_t outflag) {
    core::state().subprocname = QStringLiteral("lastlin");
    const int16_t g = graph;
    // The columns are fixed once here, so that the screen and the printer place their zones from
    // the same offset and base.
    const Screen scr{g, -1, colbase()};
    const bool off = is(output::state().optinfomore, "n"); // optlegend
    const bool screen = !off && first == 1;
    core::runsteps(core::ErrForm::Retry, {
                                             [&] {
                                                 if (off) output::drz_forecolor(191, g, 0);
                                             },
                                             [&] {
                                                 if (screen) makeranges(g);
                                             },
                                             [&] {
                                                 if (screen) scr.setup();
                                             },
                                             [&] {
                                                 if (screen) scr.yzone();
                                             },
                                             [&] {
                                                 if (screen) scr.xzone();
                                             },
                                             [&] {
                                                 if (screen) scr.endzone();
                                             },
                                             [&] {
                                                 if (screen) scr.restore();
                                             },
                                             [&] {
                                                 // Comes last because lastplin may reuse the row that
                                                 // setup stored and prints the range texts of
                                                 // makeranges.
                                                 if (!off) lastplin(scr.coloff, scr.base, outflag);
                                             },
                                         });
}

void lastplin(float coloff, int16_t colbase, int16_t outflag) {
    auto& c = core::state();
    c.subprocname = QStringLiteral("lastplin");
    const auto& o = output::state();
    const int16_t mode = output::calcoutmode(output::prz_inhibit(outflag != 0));
    // Nothing is printed without an output mode, nor for a polar plot, whose line lastlinp can
    // write.
    if (mode <= 0 || is(o.optpolar, "O")) return;
    const int16_t g = c.curgraph;
    const float size = scales::state().pfontsize; // prnfont
    // Here 70 columns still take the short form; the long one starts at 71.
    const bool longform = plotcols() > 70;
    // The steps share this variable by reference; the first step must set it before any zone is
    // placed.
    float row = 0;
    const auto zone = [&](int16_t z) {
        output::prz_currenty(row, 0, 0);
        legfieldxp(z, coloff, colbase);
    };
    core::runsteps(core::ErrForm::Retry,
                   {
                       [&] {
                           row = float((textrows() - 1) * 16.0 * o.vscale); // prnhfactor
                           // In this case the printer line takes the row of the screen line
                           // instead of the one just worked out.
                           if (is(o.fractimg, "O") && c.procname.contains(QLatin1Char('a')))
                               row = state().legrowy;
                           if (size > 10) output::prz_fontsize(10);
                           output::prz_forecolor(0);
                       },
                       [&] {
                           zone(1);
                           pyzone(ytexts(scales::state().pglogfact[g], scales::state().pgepsilon[g]),
                                  longform, row);
                       },
                       [&] {
                           zone(2);
                           if (!is(model::dataset().axenonum, "X") && !is(o.optpolar, "O"))
                               pfield({QStringLiteral("&X="), num(layouts::state().pgxlabfact[g], sci)}, row);
                           pxranges(longform, row);
                       },
                       [&] {
                           if (optdates()) {
                               penddates(coloff, colbase, row);
                               // Leaves this step only; the font is still put back and the output
                               // finished by the next one.
                               return;
                           }
                           zone(3);
                           output::prz_print(QStringLiteral("Lx="), 1);
                           const auto v = lxvalues(o.prnposh, layouts::state().excopy); // xoriginp, prnex
                           printlxp(v.first, v.second);
                       },
                       [&] {
                           // The font has to be restored before prnow, which gets the whole part
                           // of the row.
                           if (size > 10) output::prz_fontsize(size);
                           output::prnow(int16_t(rt::Int(row)), outflag != 0);
                       },
                   });
}

void lastlinp(int16_t, int16_t outflag) {
    const auto& o = output::state();
    const auto& c = core::state();
    const int16_t mode = output::calcoutmode(output::prz_inhibit(outflag != 0));
    if (mode <= 0) return;
    output::prz_forecolor(0);
    if (is(o.optinfomore, "n")) return; // optlegend
    const float size = scales::state().pfontsize;
    if (size > 10) output::prz_fontsize(10);
    const bool longform = plotcols() >= 70;
    const float row = polarrow(o.vscale); // prnhfactor
    legrowp(o.vscale);
    float x = 0;
    if (c.xmax <= 0 && model::plotarea().margcols > 0)
        x = float(model::plotarea().margcols * rt::Div(size, o.prnlabd) * 8 + 1);
    output::prz_currentx(x, 0, 0);
    // The epsilon, and below it the x factor, are the current ones, not those kept per graph that
    // lastplin reads.
    pyzone(ytexts(scales::state().pglogfact[c.curgraph], scales::state().epsilon), longform,
           row); // yfactor, yshift
    legrowp(o.vscale);
    // The x part starts at four fifths of the base, less one column: 80 columns give (64 - 1) x 8
    // = 504.
    output::prz_currentx(float((colbase() * 0.8 - 1) * 8), 0, 0);
    if (!is(model::dataset().axenonum, "X"))
        pfield({QStringLiteral("&X="), num(layouts::state().xlabfact, sci)}, row);
    pxranges(longform, row);
    // Only a polar plot finishes the output here, at the height the pen has reached and not at the
    // row worked out above.
    if (is(o.optpolar, "O"))
        output::prnow(int16_t(rt::Int(output::prz_getcurrenty(o.prnoutmode))), outflag != 0);
    if (size > 10) output::prz_fontsize(size);
}

void printlx(double first, double second) {
    const int16_t g = core::state().curgraph;
    const int16_t k = scales::revsigab(scales::state().xsigcode); // sigfigx
    // With fewer than two significant figures no number is printed, and the label stands alone. At
    // most seven are used, so a count of 9 gives 7.
    if (k < 2) return;
    const int16_t width = std::min<int16_t>(k, 7);
    QString text = pointed(scales::fmtval(width, QStringLiteral("w"), first));
    // A zero means no value, as set by lxvalues: (5, 0) prints one number, (-3, 5) prints both.
    // The text goes to the current graph, so that must be the graph whose label was just drawn.
    if (first != 0 && second != 0)
        text += QLatin1Char(' ') + pointed(scales::fmtval(width, QStringLiteral("w"), second));
    output::drz_print(191, g, text, 0, 0);
}

void printlxp(double first, double second) {
    const int16_t k = scales::revsigab(scales::state().xsigcode);
    if (k < 2) return;
    const int16_t width = std::min<int16_t>(k, 7);
    const QString one = pointed(scales::fmtval(width, QStringLiteral("w"), first));
    // Same rule as printlx. The last piece is printed with 0 and those before it with 1, which
    // lets the next piece follow on the same line.
    if (first == 0 || second == 0) {
        output::prz_print(one, 0);
        return;
    }
    output::prz_print(one, 1);
    output::prz_print(QStringLiteral(" "), 1);
    output::prz_print(pointed(scales::fmtval(width, QStringLiteral("w"), second)), 0);
}

void legrowp(float factor) {
    // Sets the row only. x is left to the caller, which is why lastlinp sets it after each call.
    output::prz_currenty(polarrow(factor), 0, 0);
}

} // namespace curves
