/*
 * Shares the points of a data set out into x and y classes of equal width and counts the points
 * per pair of classes. critclasses drives the run: it loads the points, takes their ranges, asks a
 * lower limit and a width per axis, counts, and ends with classdump, which writes the filled cells
 * and closes the text file. The ranges go into this module's state and into core's, because the
 * width hints read core's. Console texts, proposals and answers pass through messages::state(), so
 * an answer is read right after its turn. A question that returns false ends critclasses at once,
 * before any table is filled.
 */
#include "zelmcurvano/linrel/classes.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/datecalc.h"
#include "zelmcurvano/acquisition/progress.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/workfiles.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/linrel/state.h"
#include "zelmcurvano/linrel/words.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/output/displayz.h"

#include <cmath>

namespace linrel {

namespace {

// The most points one page of the point table holds for a curve. The page count, the table's
// dimensions and the page number in the trace lines all rest on it: point 35000 is on page 1 +
// 34999 / 32766 = 2.
constexpr int32_t pagesize = 32766;
const QString crlf = QStringLiteral("\r\n");

} // namespace

bool classwidth(bool x, float range, double& out) {
    State& s = state();
    core::State& c = core::state();
    for (;;) {
        // The hint is set again on each turn, so a refused answer meets the same proposal. The
        // count has to reach core's hintcount before the text is built, because the prompt quotes
        // it, as in "for 5 classes".
        if (x)
            classhintx(), c.hintcount = s.hintcountx;
        else
            classhinty(), c.hintcount = s.hintcounty;
        if (!consoleturn(msg(963) + QLatin1String(x ? "X" : "Y") + crlf + msg(970), "o")) return false;
        QString a = messages::state().answer;
        if (!core::isnumber(a)) continue;
        // Zero, negative values and NaN all fail v > 0. The upper test is done in single, like
        // range itself, so a width equal to the range passes; with a range of 9.5, 9.6 is asked
        // again.
        const double v = core::typedvalue(a);
        // The width stays real: rounding it lost every range under 1.
        if (!(v > 0) || static_cast<float>(v) > range) continue;
        out = v;
        return true;
    }
}

namespace {

// Every stored position is a point of the set: the table is filled from the
// file, and no closing point of a plot is ever appended to it, so the ranges
// take each curve's last point as the counting does. They start from the
// first point in use of any curve, not from curve 1's position 1, which
// holds nothing when curve 1 has no marked point.
void setranges() {
    State& s = state();
    bool first = true;
    s.xmin = s.xmax = s.ymin = s.ymax = 0;
    for (int c = 1; c <= s.pts.nbcourbes; ++c)
        for (int32_t i = 1; i <= s.usedpts[z(c)]; ++i) {
            const float x = s.pts.at(1, i, c), y = s.pts.at(2, i, c);
            // The first point sets all four bounds, so a set whose values all lie above or below 0
            // does not get 0 as a bound. With no point in use they stay 0.
            if (first) {
                s.xmin = s.xmax = x, s.ymin = s.ymax = y;
                first = false;
                continue;
            }
            s.xmin = std::min(s.xmin, x), s.xmax = std::max(s.xmax, x);
            s.ymin = std::min(s.ymin, y), s.ymax = std::max(s.ymax, y);
        }
    core::State& cs = core::state();
    // classhintx and classhinty read core's copy, so it must be filled before a width is asked.
    cs.xmin = s.xmin, cs.xmax = s.xmax, cs.ymin = s.ymin, cs.ymax = s.ymax;
}

} // namespace

// One console turn on an emptied console; false when the run is left
// (abort switch set, or Cancel, which abandons the module).
bool consoleturn(const QString& text, const char* need) {
    messages::State& m = messages::state();
    // The reset comes before the text and the answer rule are set. The callers put f3prefill in
    // place before this call, so the reset must leave it alone.
    messages::resetf3();
    m.msgtext = messages::addmsg(1, text);
    m.needanswer = QLatin1String(need);
    messages::f3turn();
    // The abort switch is looked at before the answer: once it is set, the answer no longer counts
    // and annulmodule is not called from here.
    if (core::isswitch(1)) return false;
    if (m.answer == QLatin1String("annul")) {
        acquisition::annulmodule();
        return false;
    }
    return true;
}

// The lower limit of one axis; false when the run is left.
bool lowerlimit(const QString& spread, const char* axis, float smallest, float largest, float& out) {
    for (;;) {
        messages::state().f3prefill = rt::CStrSingle(smallest);
        if (!consoleturn(spread + msg(962) + QLatin1String(axis), "o")) return false;
        QString a = messages::state().answer;
        if (!core::isnumber(a)) continue;
        // The answer is cut to single before it is compared, so that it is held against the
        // smallest and largest values in their own precision.
        const float v = rt::CSng(core::typedvalue(a));
        // A limit above every value makes no class at all.
        if (v > largest) continue;
        // A limit above the smallest value leaves the points under it without a class, hence the
        // confirmation; any reply but Yes asks again. With a smallest value of 0.5, a limit of 1
        // loses that point, while 0.5 or less is taken without a question.
        if (v > smallest && core::showmsg(1, msg(967), 36, QStringLiteral("confirmation")) != rt::btnYes)
            continue;
        out = v;
        return true;
    }
}

// Finds the class by halving. With low 0, width 2.5 and 4 classes, 5 tries class 3 (from 5, so a =
// 3), then class 4 (from 7.5, so b = 3), and ends in class 3. The first test is written as a
// negation so that NaN gives 0 too.
int32_t ClassSet::classof(float v) const {
    if (count < 1 || !(v >= lo(1))) return 0;
    // The largest class whose lower bound is at most v.
    int32_t a = 1, b = count;
    // The + 1 rounds the middle up, so m is above a and a = m moves on. Rounded down, two
    // neighbouring classes would give m = a and the loop would not end.
    while (a < b) {
        const int32_t m = a + (b - a + 1) / 2;
        if (lo(m) <= v)
            a = m;
        else
            b = m - 1;
    }
    // hi(a) and lo(a + 1) are the same expression, so there is no gap between classes. This test
    // can therefore fail only in the last class, where the next line still takes a value equal to
    // the upper bound.
    if (v < hi(a)) return a;
    if (a == count && v == hi(a)) return a;
    return 0;
}

// The bounds are worked out in double here, not through lo and hi, and three decimals hide the
// error of a single: low 0.1f and width 0.25 give "0.35-0.6" for class 2.
QString ClassSet::label(int32_t c) const {
    const double l = low + width * (c - 1), h = low + width * c;
    return rt::Format(l, QStringLiteral("0.0##")) + QLatin1Char('-') + rt::Format(h, QStringLiteral("0.0##"));
}

// Needs a width above 0. 10 from 0 by 2.5 gives 4, and the value 10 then sits on the upper bound
// of class 4, which classof accepts. 10.5 gives 4.2, so 5 classes. A largest value equal to the
// limit gives 0, raised to 1.
int32_t classcount(float largest, float low, double width) {
    const double q = (static_cast<double>(largest) - low) / width;
    const double whole = std::floor(q);
    const int32_t n = q == whole ? static_cast<int32_t>(q) : static_cast<int32_t>(whole) + 1;
    return std::max(n, 1);
}

// When it returns false, count and width keep what they held. The steps are strict: a range of
// 99.9 gets 5 classes, a range of 100 gets 10.
bool classhint(float lo, float hi, QString& count, QString& width) {
    const float r = hi - lo;
    double n;
    if (r < 100.0f)
        n = 5;
    else if (r < 1000.0f)
        n = 10;
    else if (r < 10000.0f)
        n = 100;
    else if (static_cast<double>(r) < 100000.0)
        n = 1000;
    else
        return false;
    count = QString::number(static_cast<int>(n));
    // Rounding down can make the real number of classes higher than the one proposed: a range of
    // 12 in 5 gives 2.4, so width 2, and 12 / 2 is 6 classes.
    const double w = std::floor(std::fabs(static_cast<double>(r)) / n);
    // A range under the count would propose 0: the exact width instead.
    width = w > 0 ? QString::number(static_cast<int64_t>(w))
                  : rt::CStrSingle(static_cast<float>(std::fabs(r) / n));
    return true;
}

// Reads core's bounds, so setranges must have run. For a range without a hint, the earlier count
// and proposal both stay.
void classhintx() {
    const core::State& c = core::state();
    QString width;
    if (classhint(static_cast<float>(c.xmin), static_cast<float>(c.xmax), state().hintcountx, width))
        messages::state().f3prefill = width;
}

void classhinty() {
    const core::State& c = core::state();
    QString width;
    if (classhint(static_cast<float>(c.ymin), static_cast<float>(c.ymax), state().hintcounty, width))
        messages::state().f3prefill = width;
}

bool markselects(const QString& mark) {
    if (mark.compare(QLatin1String("o"), Qt::CaseInsensitive) == 0) return true;
    // The size is tested first, so an empty mark is refused without reading its first character.
    return mark.size() == 1 && mark[0] >= QLatin1Char('1') && mark[0] <= QLatin1Char('7');
}

void classdump() {
    State& s = state();
    core::State& c = core::state();
    for (int t = 1; t <= s.nbtab; ++t)
        for (int j = 1; j <= s.nbx; ++j)
            for (int m = 1; m <= s.nby; ++m) {
                // The table is indexed by y class before x class, while the loops run over x
                // first; the lines therefore come out sorted by x class, then y class.
                const float q = s.quant.at(t, m, j);
                if (!(q > 0)) continue;
                core::traceprint(10, QStringLiteral("curve:") + QString::number(t) +
                                         QStringLiteral("clasx:") + QString::number(j) + QLatin1Char(':') +
                                         s.labx[z(j)] + QStringLiteral(":--clasy:") + QString::number(m) +
                                         QLatin1Char(':') + s.laby[z(m)] + QStringLiteral(" = ") +
                                         QString::number(static_cast<int64_t>(q)));
                // The jump leaves all three loops but still goes through the closing below.
                if (core::isswitch(4)) {
                    c.fileerrflag.clear();
                    goto done;
                }
            }
done:
    // The name is kept only if the work file is marked open, so this test has to come before the
    // mark is cleared.
    if (c.worktable[2][10] == 1) s.classfile = c.worknames[10];
    core::closefile(c.worktable[1][10]);
    c.worktable[2][10] = 0;
}

void critclasses() {
    State& s = state();
    core::State& c = core::state();
    if (!consoleturn(msg(960), "n")) return;
    if (!consoleturn(msg(961), "n")) return;

    const QByteArray param = rt::readFile(c.curfile3);
    const QByteArray curves = rt::readFile(c.curfile2);
    const QByteArray xy = rt::readFile(c.curfile);
    const core::ParamRec p = core::ParamRec::decode(param.left(101));
    s.markedonly = QStringLiteral("n");
    // Without one of these filter values the question is not put, and "n" stays: all points are
    // used.
    if (p.filter.compare(QLatin1String("o"), Qt::CaseInsensitive) == 0 ||
        (p.filter.size() == 1 && p.filter[0] >= QLatin1Char('1') && p.filter[0] <= QLatin1Char('3'))) {
        if (core::showmsg(1, msg(120), 4 + 32 + 256, msg(121)) == rt::btnYes)
            s.markedonly = QStringLiteral("o");
    }
    int16_t nbc = c.nbcourbes;
    s.nbtab = 1;
    // One table takes all curves unless there are several and the reply is not Yes; then each
    // curve gets its own.
    if (nbc > 1 && core::showmsg(1, msg(968), 4 + 32, msg(969)) != rt::btnYes) s.nbtab = nbc;

    // Point counts.
    s.curvepts.assign(z(nbc) + 1, 0), s.markedpts.assign(z(nbc) + 1, 0), s.usedpts.assign(z(nbc) + 1, 0);
    s.nbtotpts = 0;
    for (int k = 1; k <= nbc; ++k) {
        // Curve records are 62 bytes, one after another, so curve 2 starts at byte 62.
        s.curvepts[z(k)] = core::CurveRec::decode(curves.mid(62 * (k - 1), 62)).npoints;
        s.nbtotpts += s.curvepts[z(k)];
    }
    // k counts over all curves, not within one. The size is checked first because mid returns a
    // shorter array at the end of the data, and decode would get part of a record.
    auto point = [&](int32_t k) {
        int32_t kk = k;
        const int64_t pos = core::pointpos(nbc, kk) - 1;
        if (pos < 0 || xy.size() < pos + 30) rt::raise(rt::errPastEndOfFile);
        return core::PointRec::decode(xy.mid(pos, 30));
    };
    // Every record in file order, with the progress of long curves.
    auto each = [&](const std::function<void(int, int32_t, const core::PointRec&)>& fn) {
        // k is not reset between curves: after a curve of 4 points, the next curve's first point
        // is record 5.
        int32_t k = 1;
        for (int16_t cv = 1; cv <= nbc; ++cv)
            for (int32_t i = 1; i <= s.curvepts[z(cv)]; ++i, ++k) {
                if (s.curvepts[z(cv)] > 10000) {
                    int32_t total = s.curvepts[z(cv)], idx = i, done = i;
                    int16_t curve = cv;
                    acquisition::ifprgri(total, idx, done, curve);
                }
                if (core::isswitch(1)) return false;
                fn(cv, i, point(k));
            }
        return true;
    };
    // Marked points are counted in a pass of their own, because the table must be dimensioned
    // before the second pass stores them.
    if (s.markedonly == QLatin1String("o")) {
        output::drz_mousepointer(0, 0, 11);
        const bool done = each([&](int cv, int32_t, const core::PointRec& r) {
            if (markselects(r.filtermark)) s.markedpts[z(cv)] += 1;
        });
        // Comes before the test of done, so that an aborted pass gets this pointer call too.
        output::drz_mousepointer(0, 0, 0);
        if (!done) return;
    } else {
        s.markedpts = s.curvepts;
    }

    // Page layout of the longest curve in use.
    int32_t longest = 0;
    for (int k = 1; k <= nbc; ++k) longest = std::max(longest, s.markedpts[z(k)]);
    int16_t pages = 1;
    // 32766 points need one page, 32767 need two. A single page is cut to the longest curve;
    // otherwise the pages have full size.
    for (int32_t rest = longest; rest > pagesize; rest -= pagesize) ++pages;
    s.pts.dim(pages == 1 ? longest : pagesize, pages, nbc);

    std::vector<int32_t> next(z(nbc) + 1, 0);
    const bool marked = s.markedonly == QLatin1String("o");
    if (!each([&](int cv, int32_t i, const core::PointRec& r) {
            if (marked && !markselects(r.filtermark)) return;
            // Marked points are packed without gaps: if points 2 and 3 of a curve are marked, they
            // go to positions 1 and 2.
            const int32_t at = marked ? ++next[z(cv)] : i;
            s.pts.at(1, at, cv) = static_cast<float>(r.x);
            s.pts.at(2, at, cv) = static_cast<float>(r.y);
        }))
        return;
    // Set only once every point is stored; an abort above leaves the zeros. setranges reads up to
    // these counts, so it has to follow.
    s.usedpts = s.markedpts;
    s.maxusedpts = marked ? longest : s.pts.ptsperpage;
    setranges();

    // Lower limits and widths.
    ClassSet cx, cy;
    if (!lowerlimit(msg(964), "X", s.xmin, s.xmax, cx.low)) return;
    if (!lowerlimit(msg(965), "Y", s.ymin, s.ymax, cy.low)) return;
    if (!classwidth(true, std::fabs(s.xmax - s.xmin), cx.width)) return;
    if (!classwidth(false, std::fabs(s.ymax - s.ymin), cy.width)) return;
    cx.count = classcount(s.xmax, cx.low, cx.width);
    cy.count = classcount(s.ymax, cy.low, cy.width);
    s.nbx = cx.count, s.nby = cy.count;
    s.labx.assign(z(s.nbx) + 1, QString()), s.critx.assign(z(s.nbx) + 1, 0);
    s.laby.assign(z(s.nby) + 1, QString()), s.crity.assign(z(s.nby) + 1, 0);
    for (int32_t j = 1; j <= s.nbx; ++j) s.labx[z(j)] = cx.label(j), s.critx[z(j)] = cx.mid(j);
    for (int32_t m = 1; m <= s.nby; ++m) s.laby[z(m)] = cy.label(m), s.crity[z(m)] = cy.mid(m);
    s.quant.dim(s.nbtab, s.nby, s.nbx);
    s.unassigned.assign(z(s.nbtab) + 1, 0);

    // Counting.
    for (int cv = 1; cv <= nbc; ++cv) {
        const int t = s.nbtab == 1 ? 1 : cv;
        // Restarted for each curve even when all share table 1, so the message below counts the
        // misses of that curve alone.
        s.unassigned[z(t)] = 0;
        // Opened once for all curves and closed by classdump.
        if (c.worktable[2][10] != 1) core::opnfn(10, QString());
        for (int32_t i = 1; i <= s.usedpts[z(cv)]; ++i) {
            const float x = s.pts.at(1, i, cv), y = s.pts.at(2, i, cv);
            // A point counts only if both values have a class; otherwise both are written out, y
            // first. The number i is its position among the points in use.
            const int32_t j = cx.classof(x), m = cy.classof(y);
            if (j > 0 && m > 0) {
                s.quant.at(t, m, j) += 1;
                continue;
            }
            s.unassigned[z(t)] += 1;
            const QString head = QStringLiteral("courbe : ") + QString::number(cv) +
                                 QStringLiteral(" point : ") + QString::number(1 + (i - 1) / pagesize) +
                                 QLatin1Char(';') + QString::number(i);
            core::traceprint(10, head + QStringLiteral(" ordinate : ") + rt::CStrSingle(y));
            core::traceprint(10, head + QStringLiteral(" abscissae : ") + rt::CStrSingle(x));
        }
        if (s.unassigned[z(t)] > 0)
            core::showmsg(0,
                          msg(966) + QString::number(cv) + QStringLiteral(" = ") +
                              QString::number(s.unassigned[z(t)]),
                          64, QStringLiteral("information"));
    }
    classdump();
}

} // namespace linrel
