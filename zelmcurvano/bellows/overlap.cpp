/*
 * Builds the flat pattern of the overlap bellows as eight long fold lines and fourteen cross
 * edges, once at the total length (devovlines) and once at the lens level (devovframes). Both fill
 * the shared linetab, let lineequations derive equations and lengths, and describe through a ref
 * function what length each line is checked against. devovlines lists its lines and then opens the
 * lines file with the first block; devovframes must follow it, since it replaces the table and
 * finishes that same open file. The lower half mirrors the upper one across the x axis.
 */
#include "zelmcurvano/bellows/overlap.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/numtext.h"
#include "zelmcurvano/bellows/patternrun.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"

#include <array>
#include <cmath>

namespace bellows {

namespace {

struct Pt {
    double x = 0, y = 0;
};
Pt operator+(Pt a, Pt b) {
    return {a.x + b.x, a.y + b.y};
}
Pt operator*(double k, Pt a) {
    return {k * a.x, k * a.y};
}

using core::msg;

QString figure(int16_t n, const QString& value) {
    return msg(n) + QStringLiteral(" : ") + value;
}

// Only the end points and the section are set here; slope, equation and length come later from
// lineequations. Fold lines keep an empty section, while the edges carry the name that the ref
// functions test.
void setline(int i, Pt p, Pt q, const char* section = "") {
    LineRec& l = state().linetab[i];
    l.x1 = p.x;
    l.y1 = p.y;
    l.x2 = q.x;
    l.y2 = q.y;
    l.section = QString::fromLatin1(section);
}

// This name also selects special cases in patternrun.cpp: the border tags and the keeping of the
// chosen folder.
const QString model = QStringLiteral("overlap");

} // namespace

void devovlines(int16_t nfold, int16_t nlines, int16_t& status) {
    const Figures& f = state().figs;
    state().linetab.assign(std::max<int16_t>(nlines, 22) + 1, LineRec{});
    const double ws = f.wffyex, wt = f.wffxex, ov = f.overlaplen;
    // The folds are drawn 5 units longer than cenlensid. A face that opens by the same angle at
    // both edges gains 5 * tan(angle) on each, hence 10 * tan(angle) on its rear width.
    const double wrfplus = f.wrf + 10 * std::tan(double(f.alphaxrad));
    const double hrfplus = f.hrf + 10 * std::tan(double(f.alphayrad));
    const double len = double(f.cenlensid) + 5;
    std::array<Pt, 9> s, e; // start (front frame) and end of fold lines 1..8
    // phi is the running direction of the fold lines and grows as each face is laid beside the
    // last. With alphaxrad 0.1 and alphayrad 0.2 it is 0.2 for folds 1 and 2, 0.3 for the step to
    // 3 and 4, and 0.6 for the step to 5 and 6.
    float phi = f.alphayrad;
    s[1] = {0, ws / 2};
    e[1] = {len, ws / 2 + len * std::tan(double(phi))};
    s[2] = {0, -ws / 2};
    e[2] = {len, -ws / 2 - len * std::tan(double(phi))};
    phi = rt::CSng(double(phi) + f.alphaxrad);
    // Unit vectors at right angles to the direction phi: up leads away from the centre line above
    // it, down is its mirror image below.
    Pt up{-std::sin(double(phi)), std::cos(double(phi))},
        down{-std::sin(double(phi)), -std::cos(double(phi))};
    s[3] = s[1] + wt * up, e[3] = e[1] + wrfplus * up;
    s[4] = s[2] + wt * down, e[4] = e[2] + wrfplus * down;
    phi = rt::CSng(double(phi) + f.alphaxrad + f.alphayrad);
    up = {-std::sin(double(phi)), std::cos(double(phi))};
    down = {-std::sin(double(phi)), -std::cos(double(phi))};
    s[5] = s[3] + (ws / 2) * up, e[5] = e[3] + (hrfplus / 2) * up;
    s[6] = s[4] + (ws / 2) * down, e[6] = e[4] + (hrfplus / 2) * down;
    // A quarter turn makes (cos, sin) of the new phi equal to the former up vector, so the overlap
    // strip continues straight on from the half side face.
    phi = rt::CSng(double(phi) + 3.1415927f / 2);
    const Pt a{std::cos(double(phi)), std::sin(double(phi))},
        b{std::cos(double(phi)), -std::sin(double(phi))};
    s[7] = s[5] + ov * a, e[7] = e[5] + ov * a;
    s[8] = s[6] + ov * b, e[8] = e[6] + ov * b;
    for (int k = 1; k <= 8; ++k) setline(k, s[k], e[k]);
    struct Join {
        int from, to;
        const char* section;
    };
    static const Join joins[] = {{1, 2, "side"},  {1, 3, "top"},        {2, 4, "top"},  {3, 5, "overl-side"},
                                 {5, 7, "overl"}, {4, 6, "overl-side"}, {6, 8, "overl"}};
    for (int j = 0; j < 7; ++j) {
        setline(9 + 2 * j, s[joins[j].from], s[joins[j].to], joins[j].section);
        setline(10 + 2 * j, e[joins[j].from], e[joins[j].to], joins[j].section);
    }
    // This has to follow the last setline, because ref below reads the lengths it stores.
    lineequations(nlines);
    const QStringList figs = {msg(1416),
                              figure(1404, rt::CStrSingle(f.empatx)),
                              figure(1405, rt::CStrSingle(f.empaty)),
                              figure(1406, decformat(f.cenlentop, 5)),
                              figure(1407, decformat(f.cenlensid, 5)),
                              figure(1408, decformat(f.cornlentop, 5)),
                              figure(1410, decformat(f.alphaxrad, 5)),
                              figure(1411, decformat(f.alphayrad, 5)),
                              QString(),
                              msg(1417),
                              QString()};
    const auto ref = [&](int i) -> LineRef {
        const LineRec& l = state().linetab[i];
        LineRef r;
        r.log = false; // this model writes nothing to the work log
        if (i <= 4) {
            r.value = f.cornlensid;
            r.kind = QStringLiteral(" side : ");
        } else if (i <= 8) {
            r.value = f.cenlensid;
            r.checktext = msg(1418) + decformat(rt::CSng(l.length - f.cenlensid), 4);
        } else if (i <= 14) {
            const bool top = l.section == QLatin1String("top");
            // Odd lines are front edges and even ones rear edges; the section then picks the top
            // or the side width.
            const float v = i % 2 == 1 ? (top ? f.wffxex : f.wffyex) : (top ? f.wrf : f.hrf);
            r.value = v;
            r.checktext = msg(1421) + (top ? QStringLiteral(" top : ") : QStringLiteral(" side : ")) +
                          rt::CStr(l.length) + QStringLiteral(" ; ") + rt::CStrSingle(v);
        } else {
            // Lines from 15 on bound the half side faces and the overlap strips, and have no
            // reference length.
            r.check = false;
        }
        return r;
    };
    if (!listlines(nfold, nlines, figs, ref,
                   ListStyle{QStringLiteral(", "), QStringLiteral(" ; "), 2, 2, 1})) {
        // The listing comes before the file is opened, so an abandon here has no work file to
        // remove.
        status = 9;
        return;
    }
    if (!firstlinesblock(model, nfold, nlines, status)) return;
}

void devovframes(int16_t nfold, int16_t nlines, int16_t& status) {
    const Figures& f = state().figs;
    // The lines of the first block are overwritten here; their texts were already written to the
    // file by devovlines.
    state().linetab.assign(std::max<int16_t>(nlines, 22) + 1, LineRec{});
    const double wffe = f.wff, ov = f.overlaplen;
    const double lside = f.cenlensidfrm, ltop = f.cenlentopfrm;
    // Side and top faces start at their own offsets along x, so their fold lines are placed
    // separately.
    const double xs = f.extralensid, xt = f.extralentop;
    const float phi0 = f.alphayrad;
    const float phi1 = rt::CSng(double(phi0) + f.alphaxrad);
    const float phi2 = rt::CSng(double(phi1) + f.alphaxrad + f.alphayrad);
    const float phi3 = rt::CSng(double(phi2) + 3.14159274f / 2);
    const double t0 = std::tan(double(phi0));
    const Pt u1{-std::sin(double(phi1)), std::cos(double(phi1))}, u1m{u1.x, -u1.y};
    const Pt u2{-std::sin(double(phi2)), std::cos(double(phi2))}, u2m{u2.x, -u2.y};
    const Pt v{std::cos(double(phi3)), std::sin(double(phi3))}, vm{v.x, -v.y};
    struct Rec {
        Pt p, q;
    };
    // Shifts a fold line sideways, the front end by fr and the rear end by re along the same
    // direction, so the two ends may move by different widths.
    const auto moved = [](const Rec& r, double fr, double re, Pt u) {
        return Rec{r.p + fr * u, r.q + re * u};
    };
    std::array<Rec, 7> side, top;
    side[1] = {{xs, wffe / 2}, {xs + lside, wffe / 2 + t0 * lside}};
    side[2] = {{xs, -wffe / 2}, {xs + lside, -wffe / 2 - t0 * lside}};
    top[1] = {{xt, f.wffyfrm / 2.0}, {xt + ltop, f.wffyfrm / 2.0 + t0 * ltop}};
    top[2] = {{xt, -f.wffyfrm / 2.0}, {xt + ltop, -f.wffyfrm / 2.0 - t0 * ltop}};
    side[3] = moved(side[1], f.wffxfrm, f.wrf, u1);
    side[4] = moved(side[2], f.wffxfrm, f.wrf, u1m);
    top[3] = moved(top[1], wffe, f.wrf, u1);
    top[4] = moved(top[2], wffe, f.wrf, u1m);
    side[5] = moved(side[3], wffe / 2, f.rearheightfrm / 2.0, u2);
    side[6] = moved(side[4], wffe / 2, f.rearheightfrm / 2.0, u2m);
    const Rec seven = moved(side[5], ov, ov, v), eight = moved(side[6], ov, ov, vm);
    // Folds 3 and 4 are taken from the top face, the others from the side face. The overl-side
    // edges below still start from side[3] and side[4].
    const Rec longs[9] = {{}, side[1], side[2], top[3], top[4], side[5], side[6], seven, eight};
    for (int k = 1; k <= 8; ++k) setline(k, longs[k].p, longs[k].q);
    struct Edge {
        Rec a, b;
        const char* section;
    };
    const Edge edges[7] = {{side[1], side[2], "side"}, {top[1], top[3], "top"},
                           {top[2], top[4], "top"},    {side[3], side[5], "overl-side"},
                           {side[5], seven, "overl"},  {side[4], side[6], "overl-side"},
                           {side[6], eight, "overl"}};
    for (int j = 0; j < 7; ++j) {
        setline(9 + 2 * j, edges[j].a.p, edges[j].b.p, edges[j].section);
        setline(10 + 2 * j, edges[j].a.q, edges[j].b.q, edges[j].section);
    }
    lineequations(nlines);
    const QStringList figs = {msg(1416),
                              figure(1404, rt::CStrSingle(f.empatx)),
                              figure(1405, rt::CStrSingle(f.empaty)),
                              figure(1406, decformat(ltop, 5)),
                              figure(1407, decformat(lside, 5)),
                              figure(1408, decformat(f.cornlentopfrm, 5)),
                              figure(1410, decformat(f.alphaxrad, 5)),
                              figure(1411, decformat(f.alphayrad, 5)),
                              QString(),
                              msg(1417),
                              QString()};
    const auto ref = [&](int i) -> LineRef {
        const LineRec& l = state().linetab[i];
        LineRef r;
        r.log = false; // no report lines from this generator
        if (i <= 4) {
            r.value = f.cornlensidfrm;
            r.kind = QStringLiteral(" side : ");
        } else if (i <= nfold) {
            r.value = f.cenlensid;
            r.checktext = msg(1418) + decformat(rt::CSng(l.length - lside), 4);
        } else if (l.section.contains(QLatin1String("overl"))) {
            // This test must come before the odd and even split, which would otherwise compare the
            // strip edges with full face widths. It matches both "overl" and "overl-side".
            r.check = false;
        } else if (i % 2 == 1) {
            r.value = wffe;
        } else {
            const bool t = l.section == QLatin1String("top");
            r.value = t ? f.wrf : f.hrf;
            r.kind = t ? QStringLiteral(" top : ") : QStringLiteral(" side : ");
        }
        return r;
    };
    // Lists the lines, writes the second block and closes the file; status changes only if one of
    // these is given up or fails.
    finishframes(model, nfold, nlines, figs, ref,
                 ListStyle{QStringLiteral(", "), QStringLiteral(" ; "), 2, 2, 1}, status);
}

} // namespace bellows
