/*
 * Works out the power of ten for the y labels, then the value or category name of a single
 * graduation. On a linear axis semilogy must run before gradvaly, which divides by the power left
 * in ylabexp. Both catch runtime errors themselves: one expected error number gives a plain
 * message, the others go to the retry report.
 */
#include "zelmcurvano/scales/semilog.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/echelles.h"
#include "zelmcurvano/scales/state.h"

#include <cmath>

namespace scales {

namespace {

bool semilogaxis() {
    return state().ylogmode == QLatin1String("semilog");
}

int16_t checkgraph(int16_t graph) {
    if (graph < 0 || graph >= 17) rt::raise(rt::errSubscript);
    return graph;
}

// The digit count of a two-digit code, made here without the component.
int16_t revsigloc(int16_t code) {
    // The tens digit less one plus the units digit: 45 gives 4 - 1 + 5 = 8.
    const int32_t r = (code - code % 10) / 10 - 1 + code % 10;
    if (r < -32768 || r > 32767) rt::raise(rt::errOverflow);
    return int16_t(r);
}

} // namespace

void semilogy() {
    State& s = state();
    core::state().leafprocname = QStringLiteral("semilogy");
    try {
        const bool log = semilogaxis();
        // The logarithm is replaced in place, so ylabmax must be set afresh before another
        // semi-log call.
        if (log) s.ylabmax = rt::Exp(s.ylabmax);
        int16_t sig = s.ysigcode <= 7 ? s.ysigcode : revsigloc(s.ysigcode);
        // No power of ten bounds 0 (nor a value that is not finite): the
        // labels are then written unscaled.
        int16_t p = 0;
        if (s.ylabmax != 0 && std::isfinite(s.ylabmax)) {
            double maxi = s.ylabmax;
            float y1 = float(core::state().ymin);
            p = core::trelvanobj().prog1facto(maxi, sig, y1);
        }
        const int16_t g = graphslot();
        s.ylabexp = p;
        // Semi-log values are not scaled, so the factor is 1 even though ylabexp still holds p.
        s.pglogfact[g] = log ? 1.0 : std::pow(10.0, p);
        s.pglogstate[g] = log ? QStringLiteral("semilog") : QStringLiteral("nolog");
    } catch (const rt::Error& e) {
        if (e.number() == rt::errFileNotFound) {
            core::showmsg(0, core::msg(887), 32, QStringLiteral("information"));
            return;
        }
        core::errreport(core::ErrForm::Retry, e);
    }
}

void gradvaly(float k, int16_t k0, float step, double zero, float base, int16_t graph, int16_t poskind) {
    State& s = state();
    const auto& a = model::dataset();
    const auto& c = core::state();
    // Lives outside the try so that the handler can find the slot chosen before the read failed.
    int32_t catno = 0;
    core::state().leafprocname = QStringLiteral("gradvaly");
    try {
        const int16_t g = checkgraph(graph);
        const double ey = output::state().pgey[g];
        if (semilogaxis()) {
            const double eps = s.pgepsilon[g];
            // A zero epsilon means no shift and must add 0, not e^0 = 1.
            const double e = eps != 0 ? rt::Exp(std::fabs(eps)) : 0;
            const double t = float(k - k0) == 0
                                 ? rt::Exp(std::fabs(base - zero))
                                 : rt::Exp(std::fabs(rt::Div((k - k0) * double(step), ey) + base - zero));
            const double v = t + e;
            // The absolute exponents keep t at 1 or more, so a value that fails this test lies
            // between 1 and about 1.001, at the origin. It is shown as 0 or 1 depending on the
            // limits; the unit flags are set for 1 but not cleared here.
            if (v > std::exp(0.001)) {
                s.ygradval = v;
            } else if ((std::exp(c.ymin) > 2 && std::exp(c.ymax) > 2) || c.ymin == 0 || c.ymax == 0) {
                s.ygradval = 0;
            } else {
                s.ygradval = 1;
                s.unitgrad = QStringLiteral("o");
                s.pgunitgrad[g] = QStringLiteral("o");
            }
        } else if (a.varnonum == QLatin1String("O") && a.axenonum == QLatin1String("Y")) {
            if (k >= 1) {
                // Names past the 25th share slot 25, while the lookup still uses the full k.
                catno = std::min<int32_t>(rt::CLng(k), 25);
                s.gradlabel = core::getf4(rt::CInt(k), poskind);
                s.pgcateg[catno][g] = s.gradlabel;
            } else {
                s.gradlabel.clear();
            }
        } else {
            // With k - k0 = 3, step 50, ey 5, zero 10, ylabexp 1 and no base or epsilon: (150 / 5
            // - 10) / 10 = 2.
            s.ygradval = (rt::Div((k - k0) * double(step), ey) + base - s.pgepsilon[g] - zero) *
                         std::pow(10.0, -s.ylabexp);
        }
    } catch (const rt::Error& e) {
        if (e.number() == rt::errBadFileNameOrNumber) {
            core::showmsg(0, core::msg(1502), 16, core::msg(98));
            if (graph >= 0 && graph < 17) s.gradlabel = s.pgcateg[catno][graph];
            return;
        }
        core::errreport(core::ErrForm::Retry, e);
    }
}

} // namespace scales
