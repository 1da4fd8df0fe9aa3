#include "zelmcurvano/bellows/compact.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/numtext.h"
#include "zelmcurvano/bellows/patternrun.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"

#include <cmath>

namespace bellows {

namespace {

struct Pt {
    double x = 0, y = 0;
};
Pt operator+(Pt a, Pt b) {
    return {a.x + b.x, a.y + b.y};
}
Pt operator-(Pt a, Pt b) {
    return {a.x - b.x, a.y - b.y};
}
Pt operator*(double k, Pt a) {
    return {k * a.x, k * a.y};
}

// u(a): the direction of the frame edges of a face whose taper angle is a.
Pt edgedir(double a) {
    // A unit vector, so multiplying it by a width gives an edge of exactly that length. Angle 0
    // gives a vertical edge, which has no y = a*x + b equation.
    return {-std::sin(a), std::cos(a)};
}

void setline(int i, Pt p, Pt q) {
    LineRec& l = state().linetab[i];
    l.x1 = p.x;
    l.y1 = p.y;
    l.x2 = q.x;
    l.y2 = q.y;
}

using core::msg;

QString figure(int16_t n, const QString& value) {
    return msg(n) + QStringLiteral(" : ") + value;
}

QStringList figuretail(QStringList l) {
    l << QString() << msg(1417) << QString();
    return l;
}

const QString top = QStringLiteral(" top : ");
const QString side = QStringLiteral(" side : ");

// The flag set to true marks a fold. The log shows one number for a fold check and two lengths for
// an edge check.
LineRef fold(double value, const QString& kind) {
    return {value, kind, msg(1418) + QStringLiteral(" line :"), true};
}
LineRef edge(double value, const QString& kind, const char* name) {
    return {value, kind, QStringLiteral("line length vs ") + QLatin1String(name) + QStringLiteral(" line :"),
            false};
}

// The 13 lines at the total length; the front carried forward by the extra lengths.
void buildtotal() {
    const Figures& f = state().figs;
    const double ax = f.alphaxrad, ay = f.alphayrad;
    const Pt ux = edgedir(ax), uy = edgedir(ay);
    const Pt p1{0, 0}, q1{f.cornlentop, 0};
    const Pt p2 = double(f.wffxex) * ux;
    const Pt q2{f.cenlentop / std::cos(ax) - f.wrf * std::sin(ax), f.wrf * std::cos(ax)};
    // Front and rear change sides at each fold: the front width continues from the rear end of
    // fold 2 and the rear width from its front end. Both ends have then moved by wffxex + wrf, so
    // fold 3 is parallel to fold 1 and as long.
    const Pt p3 = q2 + double(f.wffxex) * ux, q3 = p2 + double(f.wrf) * ux;
    const Pt p4 = q3 + double(f.wffyex) * uy, q4 = p3 + double(f.hrf) * uy;
    const Pt p5 = q4 + double(f.wffyex) * uy, q5 = p4 + double(f.hrf) * uy;
    setline(1, p1, q1);
    setline(2, p2, q2);
    setline(3, p3, q3);
    setline(4, p4, q4);
    setline(5, p5, q5);
    setline(6, p1, p2);
    setline(7, q1, q2);
    setline(8, q2, p3);
    setline(9, p2, q3);
    setline(10, q3, p4);
    setline(11, p3, q4);
    setline(12, q4, p5);
    setline(13, p4, q5);
}

// What each line at the total length is built to measure. Fold 4 is laid on
// fold 3 turned back, so it measures what that triangle gives, not a
// corner length of its own.
LineRef totalref(int i) {
    const Figures& f = state().figs;
    switch (i) {
    case 4: {
        const double w = double(f.hrf) - f.wffyex;
        const double c = f.cornlentop;
        // The law of cosines for the sides c and w. With hrf 100, wffyex 70, c 103.0776 and a
        // taper of atan 0.15, w is 30 and the root 102.9930. It would give c back for w = 2 * c *
        // sin(alphayrad), here 30.58.
        return fold(std::sqrt(c * c - 2 * c * w * std::sin(double(f.alphayrad)) + w * w), side);
    }
    case 1:
    case 2:
    case 3:
    case 5: return fold(f.cornlentop, top);
    case 6:
    case 8: return edge(f.wffxex, top, "wffxex");
    case 7:
    case 9: return edge(f.wrf, top, "wrf");
    case 10:
    case 12: return edge(f.wffyex, side, "wffyex");
    default: return edge(f.hrf, side, "hrf");
    }
}

// The 13 lines at lens level, between the front and the rear frames.
void buildframes() {
    const Figures& f = state().figs;
    const double ax = f.alphaxrad, ay = f.alphayrad;
    const Pt ux = edgedir(ax), uy = edgedir(ay);
    // A fold whose ends differ by 2 * length * sin(ax) along ux is inclined at twice the taper
    // angle, hence 2 * ax. The extra length is taken off along that direction from both ends of
    // fold 2, which leaves fold 3 parallel to fold 1.
    const Pt et{rt::CSng(f.extralentop * std::cos(2 * ax)), rt::CSng(f.extralentop * std::sin(2 * ax))};
    const Pt es{rt::CSng(f.extralensid * std::cos(2 * ay)), rt::CSng(f.extralensid * std::sin(2 * ay))};
    const Pt a1{f.cornextop, 0}, b1{f.cornextop + f.cornlentopfrm, 0};
    const Pt a2 = a1 + double(f.wff) * ux, b2 = b1 + double(f.wrf) * ux;
    const Pt a3 = b2 - et + double(f.wff) * ux, b3 = a2 - et + double(f.wrf) * ux;
    const Pt bq{b3.x + f.cornexsid, b3.y}, bp{b3.x + f.cornexsid + f.cornlensidfrm, a3.y};
    const Pt a4 = bq + double(f.wff) * uy, b4 = bp + double(f.hrf) * uy;
    const Pt a5 = b4 - es + double(f.wff) * uy, b5 = a4 - es + double(f.hrf) * uy;
    setline(1, a1, b1);
    setline(2, a2, b2);
    setline(3, a3, b3);
    setline(4, a4, b4);
    setline(5, a5, b5);
    setline(6, a1, a2);
    setline(7, b1, b2);
    setline(8, b2 - et, a3);
    setline(9, a2 - et, b3);
    setline(10, bq, a4);
    setline(11, bp, b4);
    setline(12, b4 - es, a5);
    setline(13, a4 - es, b5);
}

LineRef framesref(int i) {
    const Figures& f = state().figs;
    switch (i) {
    case 1:
    case 2:
    case 3: return fold(f.cornlentopfrm, top);
    case 4:
    case 5: return fold(f.cornlensidfrm, side);
    case 6:
    case 8: return edge(f.wff, top, "wff");
    case 7:
    case 9: return edge(f.wrf, top, "wrf");
    case 10:
    case 12: return edge(f.wff, side, "wff");
    default: return edge(f.hrf, side, "hrf");
    }
}

void newtable(int16_t nlines) {
    // Lines are numbered from 1, so record 0 stays blank and nlines 13 needs 14 records. The
    // records of the previous generator are dropped.
    state().linetab.assign(nlines + 1, LineRec{});
}

const QString compactword = QStringLiteral("compact");

} // namespace

void compactlines(int16_t nfold, int16_t nlines, int16_t& status) {
    const Figures& f = state().figs;
    newtable(nlines);
    buildtotal();
    lineequations(nlines);
    const QStringList figs =
        figuretail({msg(1416), figure(1404, rt::CStrSingle(f.empatx)), figure(1405, rt::CStrSingle(f.empaty)),
                    figure(1406, decformat(f.cenlentop, 4)), figure(1407, decformat(f.cenlensid, 4)),
                    figure(1408, decformat(f.cornlentop, 4)), figure(1410, rt::CStrSingle(f.alphaxrad)),
                    figure(1411, rt::CStrSingle(f.alphayrad))});
    // status is not touched on this path, so it keeps the caller's value and the abort switch
    // alone tells that the listing was abandoned.
    if (!listlines(nfold, nlines, figs, totalref)) return;
    if (!firstlinesblock(compactword, nfold, nlines, status)) return;
    status = 0;
}

void compactframes(int16_t nfold, int16_t nlines, int16_t& status) {
    const Figures& f = state().figs;
    newtable(nlines);
    buildframes();
    lineequations(nlines);
    const QStringList figs =
        figuretail({msg(1416), figure(1404, rt::CStrSingle(f.empatx)), figure(1405, rt::CStrSingle(f.empaty)),
                    figure(1406, decformat(f.cenlentopfrm, 5)), figure(1407, decformat(f.cenlensidfrm, 5)),
                    msg(1408) + QStringLiteral(" : ") + decformat(f.cornlentopfrm, 5),
                    figure(1410, decformat(f.alphaxrad, 5)), figure(1411, decformat(f.alphayrad, 5))});
    finishframes(compactword, nfold, nlines, figs, framesref, ListStyle{}, status);
}

} // namespace bellows
