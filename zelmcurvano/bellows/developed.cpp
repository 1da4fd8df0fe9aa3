/*
 * Computes the end points of five fold lines and eight edge lines for four faces chained one above
 * the other, once for the total length and once for lens level. Both entry points take the same
 * path: clear the shared line table, chain the faces upwards along unit directions, store folds in
 * slots 1..5 and edges in 6..13, call lineequations, then hand headings and a reference length per
 * line to the listing code. The reference lambdas read section names back from the table, so it
 * must be filled before the listing starts.
 */
#include "zelmcurvano/bellows/developed.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/numtext.h"
#include "zelmcurvano/bellows/patternrun.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/services/services.h"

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
struct Seg {
    Pt p, q;
};

using core::msg;

QString figure(int16_t n, const QString& value) {
    return msg(n) + QStringLiteral(" : ") + value;
}

// Slot i must already exist, as the table is indexed without a check. Both callers size it to
// nlines + 1 first, so nlines has to be at least 13. Folds keep the default empty section, which
// kindof counts as side.
void setline(int i, const Seg& s, const char* section = "") {
    LineRec& l = state().linetab[i];
    l.x1 = s.p.x;
    l.y1 = s.p.y;
    l.x2 = s.q.x;
    l.y2 = s.q.y;
    l.section = QString::fromLatin1(section);
}

// Lines 6..13: the front and rear edges of faces 1..4, between fold k and k + 1.
void setedges(const std::array<Seg, 6>& a, const std::array<Seg, 6>& b) {
    const std::array<const std::array<Seg, 6>*, 4> chain = {&a, &b, &a, &b};
    for (int k = 1; k <= 4; ++k) {
        const char* sec = k % 2 == 1 ? "top" : "side";
        const auto& c = *chain[k - 1];
        setline(4 + 2 * k, {c[k].p, c[k + 1].p}, sec);
        setline(5 + 2 * k, {c[k].q, c[k + 1].q}, sec);
    }
}

const QString top = QStringLiteral(" top : ");
const QString side = QStringLiteral(" side : ");

QString kindof(int i) {
    return state().linetab[i].section == QLatin1String("top") ? top : side;
}

const ListStyle devstyle{QStringLiteral(", *** "), QStringLiteral(" ; *** "), 3, 3};
const QString model = QStringLiteral("develop");

} // namespace

void devlines(int16_t nfold, int16_t nlines, int16_t& status) {
    const Figures& f = state().figs;
    state().linetab.assign(nlines + 1, LineRec{});
    const double a = f.alphaxrad, b = f.alphayrad;
    // Unit vector turned t radians from the y axis towards negative x; t = 0 gives (0, 1),
    // straight up.
    const auto u = [](double t) { return Pt{-std::sin(t), std::cos(t)}; };
    // th[k] is k * a + (k - 1) * b, with slot 0 unused: a = 0.02 and b = 0.01 give 0.02, 0.05,
    // 0.08 and 0.11.
    const double th[5] = {0, a, 2 * a + b, 3 * a + 2 * b, 4 * a + 3 * b};
    std::array<Seg, 6> fl;
    fl[1] = {{0, 0}, {f.cornlentop, 0}};
    fl[2] = {double(f.wffxex) * u(th[1]), Pt{f.cenlentop / std::cos(a), 0} + double(f.wrf) * u(th[1])};
    fl[3] = {fl[2].p + double(f.wffyex) * u(th[2]), fl[2].q + double(f.hrf) * u(th[2])};
    fl[4] = {fl[3].p + double(f.wffxex) * u(th[3]), fl[3].q + double(f.wrf) * u(th[3])};
    fl[5] = {fl[4].p + double(f.wffyex) * u(th[4]), fl[4].q + double(f.hrf) * u(th[4])};
    for (int k = 1; k <= 5; ++k) setline(k, fl[k]);
    setedges(fl, fl);
    lineequations(nlines);
    const QStringList figs = {msg(1416) + QStringLiteral(" -- ") + msg(1428),
                              figure(1404, rt::CStrSingle(f.empatx)),
                              figure(1405, rt::CStrSingle(f.empaty)),
                              figure(1406, decformat(f.cenlentop, 5)),
                              figure(1407, decformat(f.cenlensid, 5)),
                              figure(1408, decformat(f.cornlentop, 5)),
                              figure(1410, rt::CStrSingle(f.alphaxrad)),
                              figure(1411, rt::CStrSingle(f.alphayrad)),
                              QString(),
                              msg(1417),
                              QString()};
    const auto ref = [&](int i) -> LineRef {
        const bool t = state().linetab[i].section == QLatin1String("top");
        if (i <= nfold) return {f.cornlensid, side, msg(1418) + QStringLiteral(" line :"), true};
        if (i % 2 == 0)
            return {t ? f.wffxex : f.wffyex, kindof(i),
                    t ? QStringLiteral("line length vs wffxex line :")
                      : QStringLiteral("line length vs wffyex line :")};
        return {t ? f.wrf : f.hrf, kindof(i),
                t ? QStringLiteral("line length vs wrf line :")
                  : QStringLiteral("line length vs hrf line :")};
    };
    // A listing that returns false becomes status 9 here, whereas firstlinesblock receives status
    // itself and its value is left alone.
    if (!listlines(nfold, nlines, figs, ref, devstyle)) {
        status = 9;
        return;
    }
    if (!firstlinesblock(model, nfold, nlines, status)) return;
}

void devframes(int16_t nfold, int16_t nlines, int16_t& status) {
    const Figures& f = state().figs;
    state().linetab.assign(nlines + 1, LineRec{});
    // the running face angle is a Single, as the calculator keeps it
    const auto u = [&](int k) {
        // Same angle rule as in devlines, for instance 3a + 2b for k = 3, but rounded to single
        // precision before the sine and cosine, so last digits can differ between the two models.
        const float t = rt::CSng(k * double(f.alphaxrad) + (k - 1) * double(f.alphayrad));
        return Pt{-std::sin(double(t)), k == 1 ? std::cos(double(f.alphaxrad)) : std::cos(double(t))};
    };
    // Each fold is found from the one before, so the first must be in place before the loop. The
    // length arrays are indexed by face number and their slot 0 is filler.
    const auto build = [&](Seg first, const float(&fr)[5], const float(&re)[5]) {
        std::array<Seg, 6> c;
        c[1] = first;
        for (int k = 1; k <= 4; ++k)
            c[k + 1] = {c[k].p + double(fr[k]) * u(k), c[k].q + double(re[k]) * u(k)};
        return c;
    };
    // Each chain carries plain wff on the faces it supplies to the drawing: 1 and 3 for the top
    // chain, 2 and 4 for the side chain. The lengths of its other faces only carry it up to its
    // next own face.
    const float tf[5] = {0, f.wff, f.wffyfrm, f.wff, f.wffyfrm};
    const float tr[5] = {0, f.wrf, f.rearheightfrm, f.wrf, f.rearheightfrm};
    const float sf[5] = {0, f.wffxfrm, f.wff, f.wffxfrm, f.wff};
    const float sr[5] = {0, f.rearwidthfrm, f.rearheightfrm, f.rearwidthfrm, f.rearheightfrm};
    const auto topchain = build({{f.cornextop, 0}, {f.cornextop + f.cornlentopfrm, 0}}, tf, tr);
    const auto sidechain = build({{f.cornexsid, 0}, {f.cornexsid + f.cornlensidfrm, 0}}, sf, sr);
    // From fold 2 on, a fold comes from the chain of the face that ends there: face 2 is a side
    // face, so fold 3 is taken from the side chain.
    setline(1, topchain[1]);
    setline(2, topchain[2]);
    setline(3, sidechain[3]);
    setline(4, topchain[4]);
    setline(5, sidechain[5]);
    setedges(topchain, sidechain);
    lineequations(nlines);
    const QStringList figs = {msg(1416) + QStringLiteral(" -- ") + msg(1427),
                              figure(1404, rt::CStrSingle(f.empatx)),
                              figure(1405, rt::CStrSingle(f.empaty)),
                              figure(1406, decformat(f.cenlentopfrm, 5)),
                              figure(1407, decformat(f.cenlensidfrm, 5)),
                              figure(1408, decformat(f.cornlentopfrm, 5)),
                              figure(1410, decformat(f.alphaxrad, 5)),
                              figure(1411, decformat(f.alphayrad, 5)),
                              QString(),
                              msg(1417),
                              QString()};
    const auto ref = [&](int i) -> LineRef {
        if (i <= nfold) return {f.cornlensidfrm, side, msg(1418) + QStringLiteral(" *** line : "), true};
        // One reference serves all the even lines, because setedges takes each face from the chain
        // in which its front length is wff.
        if (i % 2 == 0) return {f.wff, QString(), QStringLiteral("line length vs wff  ; line :")};
        if (state().linetab[i].section == QLatin1String("top"))
            return {f.wrf, top, QStringLiteral("line length vs wrf line :")};
        return {f.hrf, side, QStringLiteral("line length vs hrf line :")};
    };
    finishframes(model, nfold, nlines, figs, ref, devstyle, status);
}

} // namespace bellows
