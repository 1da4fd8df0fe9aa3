/*
 * Answers typed requests such as S(6), K(5) or F(6,30) from the tables in memory. tablequery runs
 * the dialogue: it prompts, hands the answer to tablelookup, then shows the value or asks whether
 * to retry. tablelookup takes no part in the dialogue and reports a refusal as a message number,
 * by which the loop picks its question. The tables and their limits come from state(), so they
 * have to be filled before the query starts.
 */
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/datecalc.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/regression/state.h"
#include "zelmcurvano/regression/tables.h"

namespace regression {

namespace {

using core::msg;
// The catalogue text with its colour marks, for the console.
QString markedmsg(int16_t n) {
    return core::getmsg(n, 1);
}

// The general number form of a table value with a point as separator and a
// leading blank when it is not negative.
QString pointform(float v) {
    QString t = rt::CStrSingle(v);
    t.replace(rt::decimalSep(), QLatin1Char('.'));
    return v >= 0 ? QStringLiteral(" ") + t : t;
}

// Degrees of freedom typed between two positions, checked against 1..max.
bool degrees(const QString& request, int from, int to, int16_t max, int& out) {
    // from is the 1-based position of the first character and to that of the delimiter, left out:
    // in F(6,30) the positions 2, 4 and 7 of "(", "," and ")" give "6" and "30".
    QString t = rt::Mid(request, from, to - from);
    if (!wholein(t, 1, max)) return false;
    out = static_cast<int>(rt::Val(t));
    return true;
}

} // namespace

QString tablelookup(const QString& request, int16_t& refusal) {
    const State& s = state();
    refusal = 0;
    const QString letter = rt::UCase(rt::Left(request, 1));
    const int p1 = rt::InStr(request, QStringLiteral("("));
    const int p2 = rt::InStr(request, QStringLiteral(")"));
    const int pc = rt::InStr(request, QStringLiteral(","));
    // Least distance from "(" to ")". An unknown letter gets 0, so X(3) counts as well formed and
    // ends in 1462, while X3, without parentheses, ends in 1463.
    const int w = letter == QLatin1String("F") ? 3 : (letter == QLatin1String("S") || letter == "K") ? 1 : 0;
    // pc is 0 without a comma, which passes here. S(5), is refused because its comma, at 5, comes
    // after the ")" at 4.
    bool formed = p1 > 0 && p2 > 0 && pc <= p2 && p2 >= p1 + w;
    // F needs its comma inside the parentheses: F(6;30) has pc = 0, below p1 = 2, and is refused.
    if (letter == QLatin1String("F")) formed = formed && pc >= p1;
    if (!formed) {
        refusal = 1463;
        return {};
    }
    if (letter == QLatin1String("F")) {
        int n = 0, d = 0;
        // The numerator comes first, limited by tabdims[1], then the denominator, limited by
        // tabdims[0]: the order in which fishtab is indexed.
        if (!degrees(request, p1 + 1, pc, s.tabdims[1], n) ||
            !degrees(request, pc + 1, p2, s.tabdims[0], d)) {
            refusal = 42;
            return {};
        }
        return pointform(s.fishtab.at(n, d));
    }
    if (letter == QLatin1String("S") || letter == QLatin1String("K")) {
        int df = 0;
        if (!degrees(request, p1 + 1, p2, s.tabdims[0], df)) {
            refusal = 42;
            return {};
        }
        if (letter == QLatin1String("S")) return pointform(s.studtab.at(df, 2));
        // The semicolon keeps the two quantiles apart where the locale writes a decimal comma.
        return rt::CStrSingle(s.chi2tab.at(df, 2)) + ';' + rt::CStrSingle(s.chi2tab.at(df, 3));
    }
    refusal = 1462;
    return {};
}

void tablequery() {
    messages::State& m = messages::state();
    for (;;) {
        messages::resetf3();
        m.msgtext = messages::addmsg(1, markedmsg(1460));
        m.msgtext = messages::addmsg(1, core::crlf + markedmsg(1461));
        m.needanswer = QStringLiteral("o");
        messages::f3turn();
        // This switch is tested after both console turns, before the reply is looked at, and
        // leaves without annulling the module.
        if (core::isswitch(1)) return;
        if (m.answer == QLatin1String("annul")) {
            acquisition::annulmodule();
            return;
        }
        const QString request = m.answer;
        int16_t refusal = 0;
        const QString value = tablelookup(request, refusal);
        if (refusal == 1463 || refusal == 1462) {
            // Yes goes back to a fresh prompt; another button ends the query normally, without
            // annulmodule.
            if (core::showmsg(1, msg(refusal) + QStringLiteral(". ") + msg(1467), 19, msg(37)) == rt::btnYes)
                continue;
            return;
        }
        if (refusal == 42) {
            if (core::showmsg(1, msg(42), 36, msg(98)) == rt::btnYes) continue;
            return;
        }
        messages::resetf3();
        m.msgtext = messages::addmsg(1, markedmsg(1464) + request + QStringLiteral(" : ") +
                                            core::msgmark(value, 16711680, 1));
        m.msgtext = messages::addmsg(1, core::crlf + markedmsg(1465));
        m.msgtext = messages::addmsg(1, core::crlf + markedmsg(62));
        m.needanswer = QStringLiteral("n");
        m.defanswer = QStringLiteral("n");
        messages::f3turn();
        if (core::isswitch(1)) return;
        if (m.answer == QLatin1String("annul")) {
            acquisition::annulmodule();
            return;
        }
        // A reply that yesno does not turn into N starts the next request.
        if (messages::yesno(m.answer, QStringLiteral("non")) == QLatin1String("N")) return;
    }
}

} // namespace regression
