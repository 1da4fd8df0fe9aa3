/*
 * Sorts the points of the open data set into classes by their x. The points are read record by
 * record from the set's own file into one x and one y list per curve; the extremes of these lists
 * then go into the questions for the lower limit and the width. groupclasses cuts the lists into
 * the classes kept in regclass::state(). The trace lines it hands back reach work file 10 only
 * after a grouping without fault, and a question that returns false ends the run before that.
 */
#include "zelmcurvano/regclass/classgroup.h"
#include "zelmcurvano/regclass/words.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/workfiles.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/linrel/classes.h"
#include "zelmcurvano/linrel/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/regclass/grouping.h"
#include "zelmcurvano/regclass/state.h"

#include <cmath>

namespace regclass {

void classgroup() {
    core::State& c = core::state();
    if (!linrel::consoleturn(msg(960), "n")) return;
    if (!linrel::consoleturn(msg(961), "n")) return;

    // The set's own file holds the parameter and curve records before the
    // points: no companion file is needed.
    const QByteArray xy = rt::readFile(c.curfile);
    const core::ParamRec p = core::ParamRec::decode(xy.left(101));
    bool marked = false;
    if (p.filter.compare(QLatin1String("o"), Qt::CaseInsensitive) == 0)
        marked = core::showmsg(1, msg(120), 4 + 32 + 256, msg(121)) == rt::btnYes;

    int16_t nbc = c.nbcourbes;
    std::vector<std::vector<float>> xs(static_cast<size_t>(nbc)), ys(static_cast<size_t>(nbc));
    // k numbers the points through all curves and does not restart: after a curve of 3 points, the
    // next curve begins at point 4.
    int32_t k = 1;
    for (int16_t cv = 1; cv <= nbc; ++cv) {
        const int32_t npts = core::CurveRec::decode(xy.mid(103 + 62 * (cv - 1), 62)).npoints;
        for (int32_t i = 1; i <= npts; ++i, ++k) {
            int32_t kk = k;
            // The position counts from 1, mid() from 0. A record that does not have its full 30
            // bytes raises an error instead of being decoded short.
            const int64_t pos = core::pointpos(nbc, kk) - 1;
            if (pos < 0 || xy.size() < pos + 30) rt::raise(rt::errPastEndOfFile);
            const core::PointRec r = core::PointRec::decode(xy.mid(pos, 30));
            // A point left out still uses up its number, because k advances in the loop header;
            // the records after it are still found.
            if (marked && r.filtermark.compare(QLatin1String("o"), Qt::CaseInsensitive) != 0) continue;
            xs[cv - 1].push_back(static_cast<float>(r.x));
            ys[cv - 1].push_back(static_cast<float>(r.y));
        }
    }
    // When no point was kept, the four limits stay 0 and the single-x branch below applies.
    bool first = true;
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    for (size_t cv = 0; cv < xs.size(); ++cv)
        for (size_t i = 0; i < xs[cv].size(); ++i) {
            const float x = xs[cv][i], y = ys[cv][i];
            if (first) {
                xmin = xmax = x, ymin = ymax = y, first = false;
                continue;
            }
            xmin = std::min(xmin, x), xmax = std::max(xmax, x);
            ymin = std::min(ymin, y), ymax = std::max(ymax, y);
        }
    c.xmin = xmin, c.xmax = xmax, c.ymin = ymin, c.ymax = ymax;

    float low = 0;
    if (!linrel::lowerlimit(msg(964), "X", xmin, xmax, low)) return;
    // One x value for all points: a single class, not a width no answer fits.
    double width = 1;
    if (xmax > xmin) {
        if (!linrel::classwidth(true, std::fabs(xmax - xmin), width)) return;
    } else if (low == xmax) {
        // With x 3 everywhere and the limit 3, the class runs from 2.5 to 3.5.
        low = xmax - 0.5f; // the one class centred on the value
    }

    QStringList trace;
    const GroupFault fault = groupclasses(xs, ys, low, width, trace);
    if (fault != GroupFault::None) {
        core::showmsg(0, msg(337), 48, msg(118));
        core::state().abortflag = QStringLiteral("O");
        return;
    }
    if (c.worktable[2][10] != 1) core::opnfn(10, QString());
    core::traceprint(10, QStringLiteral("file : ") + c.curfile);
    core::traceprint(10, QStringLiteral("module : regression classes"));
    for (const QString& l : trace) core::traceprint(10, l);
    const State& s = state();
    // noaffect is indexed by curve number, from 1.
    for (int16_t cv = 1; cv <= nbc; ++cv)
        if (s.noaffect[cv] > 0)
            core::showmsg(
                0, msg(966) + QString::number(cv) + QStringLiteral(" = ") + QString::number(s.noaffect[cv]),
                64, QStringLiteral("information"));
}

} // namespace regclass
