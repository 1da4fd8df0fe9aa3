/*
 * Answers, for each chart type, whether it applies to the graph being drawn, and copies the
 * answers into the shared drawing state. The getters follow one rule: outside "pictur" mode they
 * pass the plot option through, and in that mode they test the type letter of picture curpict.
 * cacheopts stores these answers except the polar one, so a later option change reaches the cache
 * only through another call. The remaining code sizes the per-curve tables, sets the printer-side
 * background and fills the output layer's hooks.
 */
#include "zelmcurvano/curves/charttype.h"

#include "runtime/errors.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/curves/fill.h"
#include "zelmcurvano/curves/legendline.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/curves/titles.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/output/plothooks.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"

#include <algorithm>

namespace curves {

namespace {

// In "pictur" mode the letter of the stored picture decides, case included.
QString charttype(QChar letter, const QString& option) {
    // The option comes back as stored, so a caller may also receive an empty string here, not just
    // "O" or "N".
    if (output::state().plotmode != QLatin1String("pictur")) return option;
    const int16_t g = core::state().curpict;
    if (g < 0 || g > 16) rt::raise(rt::errSubscript);
    const QString& t = core::state().pgtype[g];
    // Just the first character counts, and an empty type gives "N" for every letter.
    return !t.isEmpty() && t.at(0) == letter ? QStringLiteral("O") : QStringLiteral("N");
}

} // namespace

QString getpolar() {
    return charttype(QLatin1Char('P'), output::state().optpolar);
}
QString getsurface() {
    return charttype(QLatin1Char('S'), output::state().optsurface);
}
QString gethisto() {
    return charttype(QLatin1Char('H'), model::options().opthisto);
}
QString getemphisto() {
    return charttype(QLatin1Char('E'), model::options().optemphisto);
}
QString gett3d() {
    return charttype(QLatin1Char('3'), output::state().optt3d);
}
QString getlinhisto() {
    return charttype(QLatin1Char('L'), model::options().optlinhisto);
}
QString getnuage() {
    return charttype(QLatin1Char('N'), model::options().optnuage);
}

void cacheopts(int16_t outflag) {
    State& s = state();
    s.coutmode = output::calcoutmode(false);
    // Has to follow the calcoutmode line, which would otherwise overwrite the 0.
    if (core::state().prnsidemode == 2 && outflag == 0) s.coutmode = 0;
    s.coptnuage = getnuage();
    s.coptt3d = gett3d();
    s.coptsurface = getsurface();
    s.copthisto = gethisto();
    s.coptemphisto = getemphisto();
    s.coptlinhisto = getlinhisto();
}

namespace {

template <class T> void resizetable(std::vector<std::vector<T>>& t, int16_t curves, int16_t graph) {
    // Highest index in use, not a size: a table holding just row 0 gives 0 and is rebuilt as if
    // empty.
    const int c1 = t.empty() ? 0 : int(t.size()) - 1;
    const int g1 = t.empty() ? 0 : int(t[0].size()) - 1;
    // Existing columns are kept: asking for graph 2 on a table that reaches graph 5 leaves g at 5.
    const int g = std::max<int>(graph, g1);
    if (c1 == 0) {
        t.assign(size_t(curves) + 1, std::vector<T>(size_t(graph) + 1, T(0)));
    } else if (c1 >= curves) {
        // Surplus curve rows stay too; the added cells are 0.
        for (auto& row : t) row.resize(size_t(g) + 1, T(0));
    } else {
        // Row 0 and column 0 are not carried over.
        std::vector<std::vector<T>> n(size_t(curves) + 1, std::vector<T>(size_t(g) + 1, T(0)));
        for (int i = 1; i <= c1; ++i)
            for (int j = 1; j <= g1; ++j) n[i][j] = t[i][j];
        t = std::move(n);
    }
}

} // namespace

void preservadimcolem(int16_t graph) {
    try {
        if (graph < 0) rt::raise(rt::errSubscript);
        // A negative curve count becomes 0, which still leaves row 0 in place.
        const int16_t n = std::max<int16_t>(core::state().nbcourbes, 0);
        resizetable(state().pgcurvecolors, n, graph);
        resizetable(state().pgcurvetitlelens, n, graph);
    } catch (const rt::Error& e) {
        core::showmsg(0, e.description() + QStringLiteral(" ; preservadimcolem"), 0, core::msg(98));
        core::state().cmdcount += 1;
        core::state().abortflag = QStringLiteral("O");
        core::finmodule();
    }
}

void fondcolp(int16_t outflag) {
    if (output::calcoutmode(output::prz_inhibit(outflag != 0)) < 1) return;
    const auto& g = model::options();
    const int32_t bg = core::state().bgcolor;
    // A bgcolor of 0 counts as not set and gives way to graphbgcolor, as does any bgcolor while
    // autobgflag is "O".
    output::prz_backcolor(g.autobgflag != QLatin1String("O") && bg != 0 ? bg : g.graphbgcolor);
}

void installplothooks() {
    output::plothooks().fondcolp = [](int16_t flag) { fondcolp(flag); };
    output::plothooks().surfpoly = [](int16_t graph, int16_t flag) { surfpoly(graph, flag); };
    // The point total is read when the hook runs, not when it is installed.
    output::plothooks().waitclose = [] { waitclose(model::dataset().nbtotpts); };
    output::plothooks().lastlin = [](int16_t graph) { lastlin(graph, 0, 1); };
}

} // namespace curves
