// The printed parts of a curve set's listing: general parameters, curves,
// coordinates records, labels of the non-numeric variable and comments.
#include "draw/graphics.h"
#include "pivrelaa/trelvan.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/listedit/LISTZ.h"
#include "zelmcurvano/listedit/dialogue.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/wrappers.h"

#include <cmath>

namespace listedit {

namespace {

// What of the current printed line is left before the page's right edge,
// and whether the line holds something already.
double room() {
    draw::Graphics* g = output::printergraphics();
    return g->scaleLeft() + g->scaleWidth() - g->currentX();
}
bool linestarted() {
    draw::Graphics* g = output::printergraphics();
    return g->currentX() > g->scaleLeft();
}
double width(const QString& text) {
    return output::printergraphics()->textWidth(text);
}

// Prints one piece; a piece that would start a line below the page's
// bottom starts the next page first.
void put(const QString& text, int16_t form) {
    draw::Graphics* g = output::printergraphics();
    if (!linestarted() && g->currentY() > g->scaleTop() &&
        g->currentY() + g->textHeight(QStringLiteral("X")) > g->scaleTop() + g->scaleHeight()) {
        output::prnnewpage();
        ++liststate().bottombreaks;
    }
    output::prnprint(text, form, 0);
}

// A text without the blanks that end it: blanks past the edge show nothing.
QString inked(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' ')) --n;
    return text.left(n);
}

// A printed line stops at the page's right edge: what would pass it starts
// the next line, together with what must follow it there (`with`); a text
// longer than a whole line is broken at its last blank that fits. Gives the
// number of lines it started so.
int16_t pr(const QString& text, int16_t form = 1, int16_t col = 0, const QString& with = QString()) {
    int16_t started = 0;
    QString rest = QString(col, QLatin1Char(' ')) + text;
    const QString shown = inked(rest + with);
    if (shown.trimmed().isEmpty()) {
        put(rest, form);
        return 0;
    }
    if (linestarted() && width(shown) > room()) {
        put(QString(), 0);
        ++started;
    }
    while (width(inked(rest)) > room() && rest.size() > 1) {
        qsizetype cut = rest.size() - 1;
        while (cut > 1 && width(rest.left(cut)) > room()) --cut;
        const qsizetype blank = rest.lastIndexOf(QLatin1Char(' '), cut);
        if (blank > 0) cut = blank;
        put(rest.left(cut), 0);
        ++started;
        while (cut < rest.size() && rest.at(cut) == QLatin1Char(' ')) ++cut;
        rest = rest.mid(cut);
    }
    put(rest, form);
    return started;
}

// A label and its value, kept on one line.
int16_t pair(const QString& label, const QString& value, int16_t form = 1) {
    const int16_t started = pr(label, 1, 0, value);
    return int16_t(started + pr(value, form));
}

QString num(double v) {
    return rt::CStr(v);
}
QString numf(float v) {
    return rt::CStrSingle(v);
}

int32_t records(int16_t file, double length) {
    return int32_t(std::nearbyint(double(rt::fileLOF(file)) / length));
}

// Comment line n of file 4: its text or its label, at full stored width.
QString commentfield(int16_t n, bool label) {
    const auto& c = core::state();
    if (c.extcomments == QLatin1String("1")) {
        const auto r =
            core::CommentRecX::decode(rt::fileGet(core::setfile_comments, n, core::commentRecXLen));
        return label ? r.label : r.line;
    }
    const auto r = core::CommentRec::decode(rt::fileGet(core::setfile_comments, n, core::commentRecLen));
    return label ? r.label : r.line;
}

void commentlines(int16_t heading, bool label) {
    pr(core::msg(heading), 0);
    for (int16_t n = 1; n <= 25; ++n) {
        pr(QString::number(n));
        pr(QString(), 1, 1);
        pr(commentfield(n, label), 0);
    }
}

} // namespace

void genlist() {
    auto& c = core::state();
    const bool fr = french();
    const int32_t n = records(3, 101);
    for (int32_t r = 1; r <= n; ++r) {
        liststate().listrecno = r;
        c.parambuf = core::ParamRec::decode(rt::fileGet(core::setfile_params, r, core::paramRecLen));
        const core::ParamRec& p = c.parambuf;
        pr(fr ? QStringLiteral("DONNEES GENERALES") : QStringLiteral(" GENERAL DATA"), 0);
        const QString extended = (p.optflags.isEmpty() ? 0 : p.optflags.at(0).unicode()) & 1
                                     ? QStringLiteral("1")
                                     : QStringLiteral("0");
        struct Item {
            const char *fr, *en;
            QString value;
            int16_t form;
        } items[] = {
            {"nombre de courbes :  ", "number of curves :  ", QString::number(p.nbcurves), 1},
            {"  changt. var. x :  ", "  shift of var. x :  ", p.chvarx, 1},
            {"  changt. var. y :  ", "  shift of var. y :  ", p.chvary, 1},
            {"  pondération :  ", "  weight :  ", p.weighting, 0},
            {"dates :  ", "dates :  ", p.dates, 1},
            {"  option date :  ", "  date option :  ", QString::number(p.dateopt), 1},
            {"  chiffres significatifs y :  ", "  significative figures y :  ", QString::number(p.sigy), 1},
            {"  chiffres significatifs x :  ", "  significative figures x :  ", QString::number(p.sigx), 1},
            {"  option couleurs :  ", "  color option :  ", QString::number(p.colouropt), 0},
            {"valeur changt. var. x  =", "value of var. x shift=", numf(p.xshift), 0},
            {"nombre de lignes  =", "number of lines  =", QString::number(p.nblines), 0},
            {"nombre de colonnes   =", "number of columns   =", QString::number(p.nbcols), 0},
            {"filtre des données :  ", "filter of data :  ", p.filter, 0},
            {"ancrage du filtre des données :  ", "origin of data filter :  ", num(p.filteranchor), 0},
            {"étendue du filtre des données :  ", "scope of data filter :  ", numf(p.filterextent), 0},
            {"position ancrage du filtre des données :  ", "position of origin of data filter :  ",
             p.anchorpos, 0},
            // The printed form puts the filtered axis before the shift update.
            {"axe filtré :", "filtered axis :", p.filteraxis, 0},
            {"mise à jour changement de variable :", "update of shift of var. :", p.chvarxupd, 0},
            {"nombre de points pour variable non numérique :",
             "number of points for non-numerical variable :", QString::number(p.nonumpts), 0},
            {"axe de la variable non numérique : ", "axis of the non-numerical variable :", p.nonumaxis, 0},
            {"activation commentaires étendus : ", "activation extended comments : ", extended, 0},
            {"titre :", "title :", p.title, 0},
        };
        for (const Item& i : items) pair(QString::fromUtf8(fr ? i.fr : i.en), i.value, i.form);
    }
    pr(QString(), 0);
    pr(QString(), 0);
}

void curvelist() {
    auto& c = core::state();
    pr(core::msg(243), 0);
    int32_t total = 0;
    const int32_t n = records(2, 62);
    for (int32_t r = 1; r <= n; ++r) {
        liststate().listrecno = r;
        c.curvebuf = core::CurveRec::decode(rt::fileGet(core::setfile_curves, r, core::curveRecLen));
        const core::CurveRec& k = c.curvebuf;
        // A Long running total: beyond its range is the overflow error.
        const int64_t sum = int64_t(total) + k.npoints;
        if (sum > INT32_MAX || sum < INT32_MIN) rt::raise(rt::errOverflow);
        total = int32_t(sum);
        pair(core::msg(577), QString::number(r));
        pair(QStringLiteral("  ") + core::msg(662), QString::number(k.npoints));
        pair(QStringLiteral("  ") + core::msg(757), numf(k.weight));
        pair(QStringLiteral("  ") + core::msg(1113), QString::number(k.nweights));
        pair(QStringLiteral("  ") + core::msg(758), k.name.trimmed());
        pair(QStringLiteral("  ") + core::msg(759), QString::number(k.colour));
        pair(QStringLiteral("  ") + core::msg(663), QString::number(k.xshift));
        pair(QString(5, QLatin1Char(' ')) + core::msg(918), QString::number(total), 0);
    }
    output::prnnewpage();
}

int16_t recordlist() {
    const auto& c = core::state();
    const core::PointRec& p = c.pointbuf;
    int16_t lines = 1;
    lines += pair(QStringLiteral("enr./record :"), QString::number(liststate().listrecno));
    lines += pr(QString(), 1, 5);
    lines += pair(QStringLiteral("courbe/curve  : "), QString::number(p.curve));
    lines += pr(QString(), 1, 5);
    lines += pair(QStringLiteral("point   :"), QString::number(p.point));
    lines += pr(QString(), 1, 5);
    if (c.parambuf.dates.toUpper() == QLatin1String("O")) {
        auto& t = core::trelvanobj();
        int32_t day = rt::CLng(p.x);
        lines += pair(QStringLiteral(" absc. :"), QString::number(t.day2(day)));
        lines += pr(QStringLiteral("/"));
        lines += pr(QString::number(t.month2(day)));
        lines += pr(QStringLiteral("/"));
        lines += pr(QString::number(t.year2(day)));
    } else {
        lines += pair(QStringLiteral(" absc. :"), num(p.x));
    }
    lines += pr(QString(), 1, 10);
    lines += pair(QStringLiteral(" ordo. :"), num(p.y));
    lines += pr(QString(), 1, 5);
    lines += pair(QStringLiteral(" poids :"), liststate().weighttext);
    lines += pr(QString(), 1, 5);
    lines += pr(p.filtermark);
    lines += pr(QString(), 1, 5);
    lines += pr(p.indicator, 0);
    return lines;
}

int16_t printedlines() {
    draw::Graphics* g = output::printergraphics();
    const double h = g->textHeight(QStringLiteral("X"));
    return h > 0 ? int16_t(std::lround((g->currentY() - g->scaleTop()) / h)) : int16_t(0);
}

void nnvarlist() {
    // As on the screen: a set without a non-numeric variable says so rather
    // than printing 25 labels that belong to nothing.
    if (core::state().parambuf.nonumpts <= 0) {
        pr(core::msg(911), 0);
        pr(QString(), 0);
        pr(core::msg(912), 0);
        return;
    }
    commentlines(911, true);
}

void commentprint() {
    commentlines(237, false);
}

} // namespace listedit
