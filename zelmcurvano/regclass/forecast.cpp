// The forecasts and couple tests on the raw line that follow the results
#include "zelmcurvano/regclass/words.h"
// page: point forecasts with their bounds and the interval of mathematical
// expectation, or whether typed couples belong to the series at 5 %.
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
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/regclass/report.h"
#include "zelmcurvano/regclass/state.h"
#include "zelmcurvano/regression/state.h"

#include <cmath>

namespace regclass {

namespace {

QString f4(double v) {
    return rt::Format(v, QStringLiteral("0.####"));
}

// Closed comes from switch 3 and makes body() return at once without raising cmdcount. Back means
// the user gave up on this one question, so the caller steps back to an earlier one.
enum class Got { Value, Back, Closed };

// One number: again after a non-number, Back after an empty answer and No.
Got asknumber(const QString& prompt, const QString& title, QString& out) {
    for (;;) {
        out = messages::inputdlg(prompt, title, QString(), 0, 0);
        // Tested before the text, so a set switch ends the dialogue even when the answer is empty
        // and no retry question appears.
        if (core::isswitch(3)) return Got::Closed;
        if (out.isEmpty()) {
            if (yes(97, 99)) continue;
            return Got::Back;
        }
        if (!core::isnumber(out)) {
            core::showmsg(0, msg(39), 32, msg(118));
            continue;
        }
        return Got::Value;
    }
}

// The count; a count outside 0..32767 is asked again like a non-number.
Got askcount(const QString& title, int32_t& count) {
    for (;;) {
        QString a;
        const Got g = asknumber(msg(262), title, a);
        if (g != Got::Value) return g;
        // Rounded before the range test: 32767.4 becomes 32767 and is accepted, 32768 is asked
        // again, and -0.4 counts as 0. The test also keeps the cast below within range.
        const double v = rt::roundEven(core::typedvalue(a));
        if (v < 0 || v > 32767) {
            core::showmsg(0, msg(39), 32, msg(118));
            continue;
        }
        count = static_cast<int32_t>(v);
        return Got::Value;
    }
}

// The count starts at 1, so four blocks of 7 lines bring it to 29 and still fit. A fifth would
// make 36, so the display is cleared before it is printed.
struct Page {
    int lines = 1;
    // Makes room for a block of n lines: a full page starts again.
    void room(int n) {
        lines += n;
        if (lines > 29) {
            lines = 1;
            output::drz_cls(11, 0);
        }
    }
};

void print(const QString& t) {
    output::drz_print(11, 0, t, 0, 0);
}

// Runs the whole dialogue as one loop: opening question, kind, count, values, printed results,
// then the offer of another round. The line and its residual spread come from state(), while t and
// the arrays of bounds live in regression::state(), where the bounds remain after the return.
// Exits the user chooses by answering No raise cmdcount; exits through switch 2 or 3 do not.
void body() {
    const State& s = state();
    regression::State& r = regression::state();
    core::State& c = core::state();
    // The values nbval and rawdx2 are divisors here and in half(), so the run must have left both
    // nonzero.
    const double n = s.nbval, xbar = s.rawsumx / s.nbval, t = r.tstud;
    // Half the width of the interval around the line at x. With one = 1 it covers a single new
    // observation, with one = 0 the mean at x. For t = 2, rawsdres = 1, n = 25 and x = xbar it
    // gives 2 * sqrt(1.04) = 2.04 and 2 * sqrt(0.04) = 0.4; both grow as x moves away from xbar.
    const auto half = [&](double x, double one) {
        return t * s.rawsdres * std::sqrt(one + 1.0 / n + (x - xbar) * (x - xbar) / s.rawdx2);
    };
    Page page;
    // A Back on the count sets opening again, which clears the display and repeats the first
    // question. A plain further round skips that, so its results follow on the same page with the
    // line count kept.
    for (bool opening = true;;) {
        if (opening) {
            output::drz_cls(11, 0);
            if (!yes(258, 259)) {
                c.cmdcount += 1;
                return;
            }
            page.lines = 1;
            opening = false;
        }
        int kind = 0;
        while (kind == 0) {
            const QString a = messages::inputdlg(msg(260), msg(259), QString(), 0, 0);
            if (core::isswitch(3)) return;
            if (a.isEmpty()) {
                if (yes(101, 118)) continue;
                c.cmdcount += 1;
                return;
            }
            // Answers are compared as exact text. After anything else, Yes takes kind 1 and No
            // asks again. Kinds 1 and 2 share the forecast branch below; 3 is the test of couples.
            if (a == QLatin1String("1") || a == QLatin1String("2") || a == QLatin1String("3"))
                kind = a.toInt();
            else if (yes(261, 98))
                kind = 1;
        }
        int32_t count = 0;
        bool back = false;
        if (kind != 3) {
            std::vector<double> xs; // double: a single moves a large x by more than the interval
            // Back on the count leaves this loop for the opening question, whereas Back on a value
            // only clears typed, so the count is asked once more and the values typed so far are
            // dropped.
            for (bool typed = false; !typed && !back;) {
                const Got g = askcount(msg(96), count);
                if (g == Got::Closed) return;
                if (g == Got::Back) {
                    back = true;
                    break;
                }
                // Sized count + 1 because values are numbered from 1 and index 0 stays unused. A
                // count of 0 is accepted: nothing is asked or printed and the closing question
                // follows.
                xs.assign(count + 1, 0);
                r.fcmin.assign(count + 1, 0), r.fcmax.assign(count + 1, 0);
                r.fcmeanmin.assign(count + 1, 0), r.fcmeanmax.assign(count + 1, 0);
                typed = true;
                for (int32_t i = 1; i <= count; ++i) {
                    QString a;
                    const Got v = asknumber(
                        tr2("valeur ; %1 donnée x de prévision : ?", "value ; %1 datum x forecast : ?")
                            .arg(i),
                        QString(), a);
                    if (v == Got::Closed) return;
                    if (v == Got::Back) {
                        typed = false; // the count again
                        break;
                    }
                    xs[i] = core::typedvalue(a);
                }
            }
            if (back) {
                opening = true;
                continue;
            }
            for (int32_t i = 1; i <= count; ++i) {
                // With rawa = 2, rawb = 1 and x = 3 the point forecast is 7. Half widths of 2.04
                // and 0.4 then give 4.96 to 9.04 for a single value and 6.6 to 7.4 for the mean.
                const double x = xs[i], y = s.rawa * x + s.rawb, hp = half(x, 1), hm = half(x, 0);
                r.fcmin[i] = y - hp, r.fcmax[i] = y + hp, r.fcmeanmin[i] = y - hm, r.fcmeanmax[i] = y + hm;
                // Seven stands for the six printed lines and the blank one; it must follow the
                // number of print calls in this block.
                page.room(7);
                print(tr2("valeur évaluée :", "datum analysed :") + ' ' + rt::CStr(xs[i]));
                print(tr2("prévision ponctuelle :", "ponctual forecast :") + ' ' + f4(y));
                print(tr2("valeur minimale :", "minimal value :") + ' ' + f4(r.fcmin[i]));
                print(tr2("valeur maximale :", "maximal value :") + ' ' + f4(r.fcmax[i]));
                print(tr2("amplitude :", "amplitude :") + ' ' + f4(r.fcmax[i] - r.fcmin[i]));
                print(tr2("intervalle d'espérance mathématique :", "interval of statistical expectancy :") +
                      ' ' + f4(r.fcmeanmin[i]) + QString(french() ? 5 : 4, QLatin1Char(' ')) +
                      f4(r.fcmeanmax[i]));
                print(QString());
                regression::showgraph();
                // Tested after each block has been shown, so a long list can be stopped between
                // two values.
                if (core::isswitch(2)) return;
            }
        } else {
            for (bool typed = false; !typed && !back;) {
                const Got g = askcount(msg(259), count);
                if (g == Got::Closed) return;
                if (g == Got::Back) {
                    back = true;
                    break;
                }
                r.fcmin.assign(count + 1, 0), r.fcmax.assign(count + 1, 0);
                r.fccouples.dim(2, count); // testcouple
                typed = true;
                // Both loops test typed, so Back on either half of a couple leaves them together
                // and returns to the count.
                for (int32_t i = 1; i <= count && typed; ++i)
                    for (int v = 1; v <= 2 && typed; ++v) {
                        QString a;
                        const Got got = asknumber(
                            (v == 1 ? tr2("valeur %1 données x testée : ?", "value %1 data x tested : ?")
                                    : tr2("valeur %1 données y testée : ?", "value %1 data y tested : ?"))
                                .arg(i),
                            msg(259), a);
                        if (got == Got::Closed) return;
                        if (got == Got::Back)
                            typed = false;
                        else
                            r.fccouples.at(v, i) = rt::CSng(core::typedvalue(a));
                    }
            }
            if (back) {
                opening = true;
                continue;
            }
            for (int32_t i = 1; i <= count; ++i) {
                const float x = r.fccouples.at(1, i), y = r.fccouples.at(2, i);
                // The couple is judged as a single observation, hence one = 1 and the wider
                // interval.
                const double yh = s.rawa * x + s.rawb, hp = half(x, 1);
                r.fcmin[i] = yh - hp, r.fcmax[i] = yh + hp;
                // The bounds are brought to single precision like y, and both ends belong to the
                // interval. Without this a y typed as 0.1 would fall outside an upper bound of
                // 0.1, because the single nearest to 0.1 is slightly larger than the double.
                const bool fits = rt::CSng(r.fcmin[i]) <= y && y <= rt::CSng(r.fcmax[i]);
                page.room(2);
                print((fits ? tr2("le couple ", "The couple ") : tr2("le couple ", "the couple ")) + ' ' +
                      rt::CStrSingle(x) + QStringLiteral("   ") + rt::CStrSingle(y) +
                      (fits ? tr2("  à 5% d'erreur appartient à la série étudiée",
                                  "  at 5% of error belongs to the analysed serie")
                            : tr2("  à 5% d'erreur n'appartient pas à la série étudiée",
                                  "  at 5% of error  doesn't belong to the analysed serie")));
                print(QString());
                regression::showgraph();
                if (core::isswitch(2)) return;
            }
        }
        if (yes(263, 259)) continue;
        core::showmsg(0, msg(264), 64, QStringLiteral("information"));
        c.cmdcount += 1;
        return;
    }
}

} // namespace

// Runs the dialogue and turns an rt::Error into the error question. Other exception types pass
// through to the caller.
void regclassforecast() {
    try {
        body();
    } catch (const rt::Error& e) {
        // The dialogue cannot resume inside its loops: Yes ends it as it
        // stands, No abandons the command.
        core::errreport(core::ErrForm::Retry, e);
    }
}

} // namespace regclass
