/*
 * Holds the dialogue that predicts y from typed x values, or tells whether typed couples lie
 * within the prediction interval, with the line already fitted. Each round asks for the kind of
 * request, a count and the values, then computes and shows the results one by one. The fit must
 * already have left its sums, regn, sumxy, sxx, regs and tstud in the shared state, as nothing
 * here computes them. Results go back into arrays of that state, indexed from 1.
 */
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/model/regsums.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/regression/REGRESSI.h"
#include "zelmcurvano/regression/significance.h"
#include "zelmcurvano/regression/state.h"

#include <cmath>

namespace regression {

namespace {

using core::msg;
QString f4(double v) {
    return rt::Format(v, QStringLiteral("0.####"));
}
// Just under the largest finite float (about 3.4028235e38), so a couple's value that passes the
// range check stays finite when it is narrowed to single.
constexpr float singlemax = 3.4028230607370965e+38f;

// Where a question left the procedure.
enum class Next { Go, Closed, Back, Out };

bool yes(int text, int title) {
    return core::showmsg(1, msg(text), 36, msg(title)) == rt::btnYes;
}

// Asks the number of values (1..32767): Closed, Back to the first question
// (No to re-entering an empty answer), Out (No to message 337, counted).
Next askcount(int16_t& count) {
    for (;;) {
        QString a = messages::inputdlg(msg(262), msg(330), QString(), 0, 0);
        // Read before the text, so that a closed question ends the procedure whatever text came
        // back with it.
        if (core::isswitch(3)) return Next::Closed;
        if (a.isEmpty()) {
            if (yes(97, 259)) continue;
            return Next::Back;
        }
        if (!wholein(a, 1, 32767)) {
            if (yes(337, 98)) continue;
            core::state().cmdcount += 1;
            return Next::Out;
        }
        // The upper bound of 32767 checked above is also the largest int16_t, so the cast cannot
        // overflow.
        count = static_cast<int16_t>(core::typedvalue(a));
        return Next::Go;
    }
}

// The line counter's paging after a value or couple is shown: false when
// the user left the window with the abort or stop switch set.
bool showpage(int16_t& lines, int16_t step) {
    // The counter starts at 1, so with a step of 6 the fourth value brings it to 25 and clears the
    // page; with a step of 2 the twelfth couple does. The page is shown before it is cleared.
    lines = static_cast<int16_t>(lines + step);
    showgraph();
    if (core::isswitch(2)) return false;
    if (lines >= 25) {
        output::drz_cls(11, 0);
        lines = 1;
    }
    return true;
}

} // namespace

void regforecastbody();

// Only rt::Error is caught; other exceptions pass to the caller. Nothing is rolled back, so
// results already stored in the state remain.
void regforecast() {
    try {
        regforecastbody();
    } catch (const rt::Error& e) {
        // The request cannot resume in the middle of its loop: Yes ends the
        // forecasts as they stand, No abandons the command.
        core::errreport(core::ErrForm::Retry, e);
    }
}

void regforecastbody() {
    State& s = state();
    core::State& c = core::state();
    const int32_t n = s.regn;
    int16_t lines = 1;
    // True on entry and after a Back: the page is cleared and the first question asked. A further
    // round after finished forecasts leaves it false, so the output and the line counter carry on
    // where they were.
    bool restart = true;
    for (;;) {
        if (restart) {
            output::drz_cls(11, 0);
            if (!yes(258, 259)) {
                c.cmdcount += 1;
                return;
            }
            lines = 1;
            restart = false;
        }
        // The kind of request.
        int16_t kind = 0;
        // The text must match exactly, so "01" is not taken as 1. For other non-empty text, Yes
        // settles on kind 1 and No asks again; for an empty answer, Yes asks again and No ends the
        // command.
        while (kind == 0) {
            const QString a = messages::inputdlg(msg(260), msg(259), QString(), 0, 0);
            if (core::isswitch(3)) return;
            if (a.isEmpty()) {
                if (yes(97, 99)) continue;
                c.cmdcount += 1;
                return;
            }
            if (a == QLatin1String("1") || a == QLatin1String("2") || a == QLatin1String("3"))
                kind = static_cast<int16_t>(a.toInt());
            else if (yes(261, 98))
                kind = 1;
        }
        const double xbar = model::regsums().sumx / n;
        // Half the interval's width, t * s * sqrt(extra + 1/n + (x - xbar)^2 / sxx). An extra of 1
        // bounds a single new observation, 0 the mean of y at x. With t = 2, s = 1, n = 4 and x at
        // the mean these give about 2.24 and 1. It needs n and sxx above zero.
        const auto width = [&](double x, double extra) {
            return double(s.tstud) * s.regs *
                   std::pow(extra + 1.0 / n + (x - xbar) * (x - xbar) / s.sxx, 0.5);
        };
        bool back = false;
        // Kinds 1 and 2 share this branch, which takes x values; kind 3 takes couples.
        if (kind != 3) {
            int16_t count = 0;
            std::vector<double> xs;
            for (;;) {
                const Next r = askcount(count);
                if (r == Next::Closed || r == Next::Out) return;
                if (r == Next::Back) {
                    back = true;
                    break;
                }
                // Slot 0 is unused so that the index equals the number shown in the question. Each
                // new count starts from zeros, dropping the values of an abandoned entry.
                xs.assign(static_cast<size_t>(count) + 1, 0.0);
                bool again = false;
                for (int i = 1; i <= count && !again; ++i) {
                    for (;;) {
                        QString a = messages::inputdlg(msg(558) + ' ' + QString::number(i) + ' ' + msg(559),
                                                       QString(), QString(), 0, 0);
                        if (core::isswitch(3)) return;
                        if (a.isEmpty()) {
                            if (yes(97, 259)) continue;
                            // Refusing to retype an empty value gives up the whole list and
                            // returns to the count question, not to the previous value.
                            again = true;
                            break;
                        }
                        if (!core::isnumber(a)) {
                            core::showmsg(0, msg(97), 32, msg(259));
                            continue;
                        }
                        // Kept in double: a single would move a large x by more than the interval.
                        xs[static_cast<size_t>(i)] = core::typedvalue(a);
                        break;
                    }
                }
                if (!again) break;
            }
            // The break on Back leaves only the entry loop; the flag carries the request out to
            // the main loop.
            if (back) {
                restart = true;
                continue;
            }
            const size_t sz = static_cast<size_t>(count) + 1;
            // Sized only once all x values are in, so an entry given up earlier leaves the
            // previous forecasts untouched.
            s.fcpoint.assign(sz, 0), s.fcmin.assign(sz, 0), s.fcmax.assign(sz, 0);
            s.fcampl.assign(sz, 0), s.fcmeanmin.assign(sz, 0), s.fcmeanmax.assign(sz, 0);
            for (int i = 1; i <= count; ++i) {
                const double x = xs[static_cast<size_t>(i)];
                const double a = calca(model::regsums().sumx, model::regsums().sumy, n, s.sumxy),
                             b = calcb(model::regsums().sumx, model::regsums().sumy, n);
                // The slope is a and the intercept b: with a = 2, b = 1 and x = 3, yhat is 7, and
                // a p of 1.5 gives 5.5 to 8.5 and an fcampl of 3.
                const double yhat = b + a * x, p = width(x, 1), mw = width(x, 0);
                const auto k = static_cast<size_t>(i);
                s.fcpoint[k] = yhat, s.fcmin[k] = yhat - p, s.fcmax[k] = yhat + p;
                s.fcampl[k] = s.fcmax[k] - s.fcmin[k];
                s.fcmeanmin[k] = yhat - mw, s.fcmeanmax[k] = yhat + mw;
                printline(msg(560) + ' ' + rt::CStr(xs[k]));
                printline(msg(561) + ' ' + f4(yhat));
                printline(msg(562) + ' ' + f4(s.fcmin[k]));
                printline(msg(563) + ' ' + f4(s.fcmax[k]));
                printline(msg(564) + ' ' + f4(s.fcampl[k]));
                printline(msg(565) + ' ' + f4(s.fcmeanmin[k]) + QStringLiteral("    ") + f4(s.fcmeanmax[k]));
                // Leaving here keeps the results computed so far; the entries not yet reached stay
                // 0.
                if (!showpage(lines, 6)) return;
            }
        } else {
            int16_t count = 0;
            for (;;) {
                const Next r = askcount(count);
                if (r == Next::Closed || r == Next::Out) return;
                if (r == Next::Back) {
                    back = true;
                    break;
                }
                // Couples are typed straight into the state, unlike the x values above, which wait
                // in a local vector; leaving halfway therefore keeps those already entered.
                s.fccouples.dim(2, count);
                bool again = false;
                for (int i = 1; i <= count && !again; ++i) {
                    // Row 1 holds x and row 2 holds y. Both loops test again, so one refused value
                    // abandons the remaining couples too.
                    for (int v = 1; v <= 2 && !again; ++v) {
                        for (;;) {
                            QString a = messages::inputdlg(msg(558) + ' ' + QString::number(i) + ' ' +
                                                               msg(v == 1 ? 566 : 567),
                                                           msg(330), QString(), 0, 0);
                            if (core::isswitch(3)) return;
                            if (a.isEmpty()) {
                                if (yes(97, 259)) continue;
                                again = true;
                                break;
                            }
                            if (core::checkrange(a, -singlemax, singlemax) != QLatin1String("ok")) {
                                if (yes(337, 98)) continue;
                                c.cmdcount += 1;
                                return;
                            }
                            s.fccouples.at(v, i) = rt::CSng(core::typedvalue(a));
                            break;
                        }
                    }
                }
                if (!again) break;
            }
            if (back) {
                restart = true;
                continue;
            }
            const size_t sz = static_cast<size_t>(count) + 1;
            // The couples use just these three arrays. The amplitude and mean-interval arrays keep
            // what an earlier request left, so their length may differ.
            s.fcpoint.assign(sz, 0), s.fcmin.assign(sz, 0), s.fcmax.assign(sz, 0);
            for (int i = 1; i <= count; ++i) {
                const float x = s.fccouples.at(1, i), y = s.fccouples.at(2, i);
                const double a = calca(model::regsums().sumx, model::regsums().sumy, n, s.sumxy),
                             b = calcb(model::regsums().sumx, model::regsums().sumy, n);
                const double yhat = b + a * x, p = width(x, 1);
                const auto k = static_cast<size_t>(i);
                s.fcpoint[k] = yhat, s.fcmin[k] = yhat - p, s.fcmax[k] = yhat + p;
                // The bounds are narrowed to single because y is one, and the ends count as
                // inside. A typed 0.1 is stored as about 0.1000000015, which would exceed an upper
                // bound of 0.1 held in double; after rounding the two are equal and the couple
                // fits.
                const bool fits = rt::CSng(s.fcmin[k]) <= y && rt::CSng(s.fcmax[k]) >= y;
                printline(msg(568) + ' ' + rt::CStrSingle(x) + QStringLiteral("   ") + rt::CStrSingle(y) +
                          ' ' + msg(fits ? 570 : 569));
                if (!showpage(lines, 2)) return;
            }
        }
        if (yes(263, 259)) continue;
        core::showmsg(0, msg(264), 64, QStringLiteral("information"));
        // The exits that follow an answer advance the command counter; those through a closed
        // question or through showpage leave it unchanged.
        c.cmdcount += 1;
        return;
    }
}

} // namespace regression
