// The printed parts of a curve set's listing: general parameters, curves,
// coordinates records, labels of the non-numeric variable and comments.
#include "pivrelaa/trelvan.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/listedit/LISTZ.h"
#include "zelmcurvano/listedit/dialogue.h"
#include "zelmcurvano/output/wrappers.h"

#include <cmath>

namespace listedit {

namespace {

void pr(const QString& text, int16_t form = 1, int16_t col = 0) {
    output::prnprint(text, form, col);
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
        const auto r = core::CommentRecX::decode(rt::fileGet(4, n, 212));
        return label ? r.label : r.line;
    }
    const auto r = core::CommentRec::decode(rt::fileGet(4, n, 82));
    return label ? r.label : r.line;
}

void commentlines(int16_t heading, bool label) {
    pr(btext(heading), 0);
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
        c.parambuf = core::ParamRec::decode(rt::fileGet(3, r, core::paramRecLen));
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
        for (const Item& i : items) {
            pr(QString::fromUtf8(fr ? i.fr : i.en));
            pr(i.value, i.form);
        }
    }
    pr(QString(), 0);
    pr(QString(), 0);
}

void curvelist() {
    auto& c = core::state();
    pr(btext(243), 0);
    int32_t total = 0;
    const int32_t n = records(2, 62);
    for (int32_t r = 1; r <= n; ++r) {
        liststate().listrecno = r;
        c.curvebuf = core::CurveRec::decode(rt::fileGet(2, r, 62));
        const core::CurveRec& k = c.curvebuf;
        // A Long running total: beyond its range is the overflow error.
        const int64_t sum = int64_t(total) + k.npoints;
        if (sum > INT32_MAX || sum < INT32_MIN) rt::raise(rt::errOverflow);
        total = int32_t(sum);
        pr(btext(577));
        pr(QString::number(r));
        pr(QStringLiteral("  ") + btext(662));
        pr(QString::number(k.npoints));
        pr(QStringLiteral("  ") + btext(757));
        pr(numf(k.weight));
        pr(QStringLiteral("  ") + btext(1113));
        pr(QString::number(k.nweights));
        pr(QStringLiteral("  ") + btext(758));
        pr(k.name.trimmed());
        pr(QStringLiteral("  ") + btext(759));
        pr(QString::number(k.colour));
        pr(QStringLiteral("  ") + btext(663));
        pr(QString::number(k.xshift));
        pr(QString(5, QLatin1Char(' ')) + btext(918));
        pr(QString::number(total), 0);
    }
    output::prnnewpage();
}

void recordlist() {
    const auto& c = core::state();
    const core::PointRec& p = c.pointbuf;
    pr(QStringLiteral("enr./record :"));
    pr(QString::number(liststate().listrecno));
    pr(QString(), 1, 5);
    pr(QStringLiteral("courbe/curve  : "));
    pr(QString::number(p.curve));
    pr(QString(), 1, 5);
    pr(QStringLiteral("point   :"));
    pr(QString::number(p.point));
    pr(QString(), 1, 5);
    pr(QStringLiteral(" absc. :"));
    if (c.parambuf.dates.toUpper() == QLatin1String("O")) {
        auto& t = core::trelvanobj();
        int32_t day = rt::CLng(p.x);
        pr(QString::number(t.day2(day)));
        pr(QStringLiteral("/"));
        pr(QString::number(t.month2(day)));
        pr(QStringLiteral("/"));
        pr(QString::number(t.year2(day)));
    } else {
        pr(num(p.x));
    }
    pr(QString(), 1, 10);
    pr(QStringLiteral(" ordo. :"));
    pr(num(p.y));
    pr(QString(), 1, 5);
    pr(QStringLiteral(" poids :"));
    pr(liststate().weighttext);
    pr(QString(), 1, 5);
    pr(p.filtermark);
    pr(QString(), 1, 5);
    pr(p.indicator, 0);
}

void nnvarlist() {
    // As on the screen: a set without a non-numeric variable says so rather
    // than printing 25 labels that belong to nothing.
    if (core::state().parambuf.nonumpts <= 0) {
        pr(btext(911), 0);
        pr(QString(), 0);
        pr(btext(912), 0);
        return;
    }
    commentlines(911, true);
}

void commentprint() {
    commentlines(237, false);
}

} // namespace listedit
