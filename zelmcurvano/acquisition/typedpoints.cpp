/*
 * Asks for the values of typed points and closes the point pass. typepoint and typedate write x
 * and y straight into the point table through askvalue, then call askweight; an empty result lets
 * the caller go on, a step sends the run elsewhere. Questions share the one messages state: it is
 * reset, filled in, shown by f3turn, and its answer read before the next question. At the end
 * steplabels asks for labels, then runs plottedcounts before extremespass, which relies on those
 * counts.
 */
#include "zelmcurvano/acquisition/typedpoints.h"

#include "runtime/errors.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/dates.h"
#include "zelmcurvano/acquisition/pointloop.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/acquisition/weightentry.h"
#include "zelmcurvano/acquisition/wizarddriver.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/dataset.h"

#include <algorithm>

namespace acquisition {

namespace {

// How a value question ended; the caller turns Annul and Abort into a step, since the target of an
// annul differs between points and dates.
enum class Asked { Value, Annul, Abort };

// File options and yes letters are compared ignoring case.
bool nocase(const QString& v, const char* word) {
    return v.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

QString pointtext(int n, int16_t c) {
    // Point 3 of curve 2 gives " 3  courbe/curve :  2"; the leading space parts it from the
    // message before it.
    return QLatin1Char(' ') + QString::number(n) + QStringLiteral("  courbe/curve :  ") + QString::number(c);
}

// One value question until a number that fits single precision is typed.
Asked askvalue(const QString& text, const QString& dflt, float& value) {
    auto& m = messages::state();
    for (;;) {
        // The reset comes first in each round, so the text and default set below belong to this
        // question.
        messages::resetf3();
        m.msgtext = messages::addmsg(1, text);
        m.needanswer = QStringLiteral("o");
        m.defanswer = dflt;
        m.f3prefill = dflt;
        messages::f3turn();
        // The abort switch is looked at before the answer, and the annul word before the number
        // test, which would otherwise refuse it as text.
        if (core::isswitch(1)) return Asked::Abort;
        if (isannul(AnnulAt::NumericPoint, m.answer)) return Asked::Annul;
        QString t = m.answer;
        // A value single precision cannot hold would be stored as infinity
        // or zero: it is asked again like any refused answer.
        if (!core::isnumber(t) || core::singlerange(rt::CDbl(t)) != 0) {
            m.f3refused = QStringLiteral("o"); // also badanswer
            continue;
        }
        value = float(rt::CDbl(t));
        return Asked::Value;
    }
}

// The weight of point n, asked again while it is refused.
Typed askweight(const WizardRun& run, int32_t n) {
    // Empty means both "no weight to ask" and "weight accepted", so callers only need to test for
    // a step.
    if (!nocase(run.weightsperpoint, "O")) return std::nullopt;
    auto& m = messages::state();
    for (;;) {
        // The call gets a fresh copy each round, so a repeated question is again about point n
        // whatever was done to k.
        int32_t k = n;
        weightentry(k);
        if (core::isswitch(1)) return Step::End;
        if (isannul(AnnulAt::NumericPoint, m.answer)) return annulto(AnnulAt::NumericPoint);
        if (m.f3refused != QLatin1String("o")) return std::nullopt;
    }
}

// The suggested abscissa of the current point, empty when none.
QString suggestion(int16_t c, int32_t n) {
    const auto& p = model::dataset().ptval;
    const QString& mode = state().defmode;
    float v = 0;
    if (mode == QLatin1String("inter")) {
        // Takes the same point of the curve before, so curve 1 has no suggestion, nor has a point
        // beyond the end of that curve.
        if (c > 1 && int(p.size()) > c && int32_t(p[size_t(c) - 1].size()) >= n)
            v = p[size_t(c) - 1][size_t(n) - 1][0];
    } else if (mode == QLatin1String("intra")) {
        // Takes the previous point of the same curve: point n sits at n - 1, the one before it at
        // n - 2. An offset above 1 keeps that index from going below 0, and also means that the
        // first point of a later page gets no suggestion.
        if (core::state().curoffset > 1 && int(p.size()) > c) v = p[size_t(c)][size_t(n) - 2][0];
    }
    // An abscissa of 0 cannot be told from an empty place, so it is never suggested.
    return v != 0 ? rt::CStrSingle(v) : QString();
}

} // namespace

Typed typepoint(WizardRun& run, int16_t c, int32_t n) {
    // The row of curve c must already hold at least n points; the table is made beforehand and is
    // not extended here.
    PointXY& p = model::dataset().ptval[size_t(c)][size_t(n) - 1];
    float v = 0;
    switch (askvalue(core::getmsg(147, 1) + pointtext(n, c), suggestion(c, n), v)) {
    case Asked::Abort: return Step::End;
    case Asked::Annul: return annulto(AnnulAt::NumericPoint);
    // x is stored before y is asked, so an annul or abort at y leaves the new x in the table.
    case Asked::Value: p[0] = v; break;
    }
    switch (askvalue(core::getmsg(148, 1) + pointtext(n, c), QString(), v)) {
    case Asked::Abort: return Step::End;
    case Asked::Annul: return annulto(AnnulAt::NumericPoint);
    case Asked::Value: p[1] = v; break;
    }
    return askweight(run, n);
}

Typed typedate(WizardRun& run, int16_t c, int32_t n) {
    auto& a = model::dataset();
    auto& s = core::state();
    // Only the very first point of the set has its own annul target; every later point uses the
    // ordinary one.
    const bool first = c == 1 && model::dataset().curpage == 1 && s.curoffset == 1;
    auto annul = [&] { return annulto(first ? AnnulAt::DatePointFirst : AnnulAt::DatePoint); };
    int32_t k = n;
    dateentry(run.datecode, run.periodpos, k);
    if (core::isswitch(1)) {
        // An abort at the date adds to cmdcount; one at the y or weight question does not.
        s.cmdcount += 1;
        return Step::End;
    }
    if (isannul(AnnulAt::DatePoint, messages::state().answer)) return annul();
    PointXY& p = a.ptval[size_t(c)][size_t(n) - 1];
    // The abscissa is fetched only after the date entry has passed both the abort and the annul
    // test.
    p[0] = dateabscissa();
    // The first point seeds the x minimum and firstx as soon as its date is known.
    if (c == 1 && n == 1) a.dxmin = run.firstx = p[0];

    const QString text = QStringLiteral(" valeur y, point ") + QString::number(n) +
                         QStringLiteral("  courbe ") + QString::number(c);
    float y = 0;
    switch (askvalue(text, QString(), y)) {
    case Asked::Abort: return Step::End;
    case Asked::Annul: return annul();
    case Asked::Value: p[1] = y; break;
    }
    // The weight comes before the y extremes are seeded, so leaving at the weight of the first
    // point skips that seeding.
    if (const Typed w = askweight(run, n)) return w;
    if (c == 1 && n == 1) a.dymin = a.dymax = p[1];
    return std::nullopt;
}

void limitswarning(const WizardRun& run) {
    // The box appears when either count is above 0, and then shows both, as in "0-4".
    if (run.xoutcount <= 0 && run.youtcount <= 0) return;
    core::showmsg(0,
                  core::msg(1345) + QString::number(run.xoutcount) + QLatin1Char('-') +
                      QString::number(run.youtcount),
                  48, core::msg(11));
}

void plottedcounts() {
    auto& a = state();
    const auto& c = core::state();
    const int16_t n = std::max<int16_t>(c.nbcourbes, 0);
    // The table only grows; places beyond the current curves keep what they held.
    if (int(model::dataset().nbptplot.size()) <= n) model::dataset().nbptplot.resize(size_t(n) + 1, 0);
    if (a.optfilter == QLatin1String("o")) {
        a.maxptplot = 0;
        for (int16_t k = 1; k <= n; ++k) {
            // A curve without an entry in keptcount counts as having no plotted points.
            model::dataset().nbptplot[size_t(k)] = k < int(a.keptcount.size()) ? a.keptcount[size_t(k)] : 0;
            a.maxptplot = std::max(a.maxptplot, model::dataset().nbptplot[size_t(k)]);
        }
    } else {
        for (int16_t k = 1; k <= n; ++k) model::dataset().nbptplot[size_t(k)] = pointcount(k);
        // Without a filter the maximum is the page size and not the largest of the counts just
        // stored.
        a.maxptplot = c.ptsperpage;
    }
}

void extremespass(WizardRun& run) {
    auto& a = model::dataset();
    const auto& p = a.ptval;
    const int16_t n = core::state().nbcourbes;
    if (n < 1 || int(p.size()) < 2 || p[1].empty()) return;
    // The first point of curve 1 seeds every extreme, even if that curve has no plotted point;
    // without this reset, values of an earlier pass could survive.
    const float x0 = p[1][0][0], y0 = p[1][0][1];
    a.dxmin = x0;
    a.dymin = a.dymax = y0;
    run.passxmax = x0;
    run.firstx = x0;
    for (int16_t c = 1; c <= n && c < int(p.size()); ++c) {
        const int32_t plotted = c < int(a.nbptplot.size()) ? a.nbptplot[size_t(c)] : 0;
        // Three plotted points with varskip 1 leave the first two. The row length caps the count,
        // and a result of 0 or less skips the curve.
        const int32_t last = std::min<int32_t>(plotted - a.varskip, int32_t(p[size_t(c)].size()));
        for (int32_t k = 0; k < last; ++k) {
            const PointXY& q = p[size_t(c)][size_t(k)];
            if (float(a.dxmin) > q[0]) a.dxmin = q[0];
            if (q[0] > run.passxmax) run.passxmax = q[0];
            if (float(a.dymin) > q[1]) a.dymin = q[1];
            if (float(a.dymax) < q[1]) a.dymax = q[1];
        }
    }
}

Step steplabels(WizardRun& run) {
    auto& a = state();
    auto& m = messages::state();
    // Only option "S", in either case, asks for labels; "NS" does not match.
    if (model::dataset().varnonum == QLatin1String("O") && nocase(model::dataset().fileopt, "S")) {
        // One place more than the labels, because they are numbered from 1.
        if (int(a.libnonum.size()) <= model::dataset().nbptnonum)
            a.libnonum.resize(size_t(model::dataset().nbptnonum) + 1);
        for (int16_t i = 1; i <= model::dataset().nbptnonum; ++i) {
            messages::resetf3();
            m.msgtext = messages::addmsg(1, core::getmsg(377, 1) + model::dataset().axenonum +
                                                QStringLiteral(" ; point ") + QString::number(i) +
                                                QLatin1Char(' ') + core::getmsg(926, 1));
            m.needanswer = QStringLiteral("o");
            messages::f3turn();
            if (core::isswitch(1)) return Step::End;
            if (isannul(AnnulAt::Label, m.answer)) return annulto(AnnulAt::Label); // from label 1 again
            a.libnonum[size_t(i)] = m.answer;
        }
    }
    plottedcounts();
    // Sets with option "L" or "M" keep the extremes they have, unless the run mode is "P".
    const bool extremes = rt::is(runmode(), "P") ||
                          (!nocase(model::dataset().fileopt, "L") && !nocase(model::dataset().fileopt, "M"));
    if (extremes) extremespass(run);
    return Step::Shift;
}

} // namespace acquisition
