/*
 * Asks for one point's weight and, when the answer is a number, stores it beside the point, as the
 * next record of the weights file and in the data set's table for the curve. Curve, page and
 * offset come from shared state, while the argument supplies the number in the prompt and tells
 * when the curve is complete. A curve's last point closes that curve's weight range, and the last
 * curve marks the set as weighted.
 */
#include "zelmcurvano/acquisition/weightentry.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/pointloop.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/output/state.h"

namespace acquisition {

void weightentry(int32_t& point) {
    auto& c = core::state();
    auto& m = messages::state();
    const int16_t cv = c.curcourbe;
    const int32_t at = pointindex(c.curoffset, model::dataset().curpage);

    messages::resetf3();
    m.msgtext = messages::addmsg(1, core::getmsg(1123, 1) + QLatin1Char(' ') + QString::number(point) +
                                        QStringLiteral("  courbe/curve :  ") + QString::number(cv));
    QString dflt;
    // Curve 1 has no curve before it, and a previous weight of 0 is not offered as a default.
    if (cv > 1) {
        const float prev = pointweight(at, int16_t(cv - 1));
        if (prev != 0) dflt = rt::CStrSingle(prev);
    }
    m.needanswer = QStringLiteral("n");
    m.defanswer = dflt;
    m.f3prefill = dflt;
    messages::f3turn();
    // Leaves before the counter, the file and the tables change, so an abandoned question uses up
    // no record number.
    if (core::isswitch(1) || m.answer == QLatin1String("annul")) return;
    QString ans = m.answer;
    if (ans.isEmpty()) ans = QStringLiteral("0");
    if (!core::isnumber(ans)) {
        m.f3refused = QStringLiteral("o"); // also badanswer
        return;
    }
    const float w = rt::CSng(rt::CDbl(ans));
    pointweight(at, cv) = w;
    const float x = ptv(1, at, cv);

    c.nbweights += 1; // also nbpondtot
    // The point's record number in the whole set, as the grid writes it:
    // the curves' points follow each other in the set.
    int32_t record = at;
    // Point 2 of curve 2, after a curve 1 of 4 points, gets record 2 + 4 = 6.
    for (int16_t k = 1; k < cv; ++k) record += pointcount(k);
    core::WeightRec rec;
    rec.point = record;
    rec.curve = cv;
    rec.x = x;
    rec.weight = w;
    c.weightbuf = rec;
    rt::filePut(core::setfile_weights, c.nbweights, rec.encode());

    auto& tab = model::dataset().tabpoids;
    // Indexed by the curve number itself, so curve 2 needs a size of 3.
    if (int(tab.size()) <= cv) tab.resize(size_t(cv) + 1);
    // One entry per point: the table grows with the curve, so a point past
    // the first page keeps its weight too.
    if (int32_t(tab[cv].size()) < at) tab[cv].resize(size_t(at));
    tab[cv][size_t(at) - 1] = {x, w};
    model::dataset().maxpoids = std::max<int32_t>(model::dataset().maxpoids, int32_t(tab[cv].size()));

    if (point != pointcount(cv)) return;
    // First weight number of the curve: 1 for curve 1, then the previous start plus its points, so
    // 1 + 3 = 4 for curve 2 after 3 points.
    setcurveweights(cv, point, cv == 1 ? 1 : firstweight(int16_t(cv - 1)) + pointcount(int16_t(cv - 1)));
    if (cv == c.nbcourbes) {
        output::state().passcount += 1;
        c.weighted = QStringLiteral("O"); // also weightspresent
        core::setmodif(core::setfile_weights, true);
    }
}

} // namespace acquisition
