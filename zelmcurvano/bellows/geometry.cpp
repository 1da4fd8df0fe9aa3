#include "zelmcurvano/bellows/geometry.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/numtext.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"

#include <cmath>

namespace bellows {

double dist(double x1, double y1, double x2, double y2) {
    return std::pow(std::pow(x2 - x1, 2.0) + std::pow(y2 - y1, 2.0), 0.5);
}

bool nearequalmode(double a, double b, int16_t mode) {
    float tol = 0;
    if (mode == 0)
        tol = 0.0001f;
    else if (mode == 1)
        tol = 0.03f;
    return rt::CSng(std::fabs(a - b)) < tol;
}

namespace {

const LineRec& at(const std::vector<LineRec>& tab, int i) {
    if (i < 0 || static_cast<size_t>(i) >= tab.size()) rt::raise(rt::errSubscript);
    return tab[i];
}

LineRec& slot(std::vector<LineRec>& tab, int i) {
    if (i < 0 || static_cast<size_t>(i) >= tab.size()) rt::raise(rt::errSubscript);
    return tab[i];
}

// One side of the pair: keep the segment when the match test gives `keepwhen`.
int16_t side(double xa, double ya, double xb, double yb, bool keepwhen, LineRec& out) {
    const double sxa = rt::CSng(xa), sya = rt::CSng(ya), sxb = rt::CSng(xb), syb = rt::CSng(yb);
    const double d = rt::CSng(dist(sxa, sya, sxb, syb));
    const bool match = nearequalmode(d, state().interrib, 1);
    if (match == keepwhen) {
        out.x1 = sxa;
        out.y1 = sya;
        out.x2 = sxb;
        out.y2 = syb;
        return 1;
    }
    out.x1 = out.y1 = out.x2 = out.y2 = 0;
    return 0;
}

int16_t selectsegments(int16_t i, bool keepwhen) {
    try {
        State& s = state();
        const LineRec& prev = at(s.linklines, i - 1);
        const LineRec& cur = at(s.linklines, i);
        int16_t count = side(prev.x1, prev.y1, cur.x1, cur.y1, keepwhen, slot(s.diaglines1, i));
        count += side(prev.x2, prev.y2, cur.x2, cur.y2, keepwhen, slot(s.diaglines2, i));
        return count;
    } catch (const rt::Error& e) {
        core::seterrwhere();
        core::showmsg(0, e.description() + core::state().errwhere, 16, core::msg(98));
        core::state().abortflag = QStringLiteral("O");
        core::finmodule();
        return 0;
    }
}

} // namespace

int16_t linksegmatch(int16_t i) {
    return selectsegments(i, true);
}

int16_t linksegother(int16_t i) {
    return selectsegments(i, false);
}

QString anglebracket(const QString& text) {
    return QStringLiteral("<") + text + QStringLiteral(">");
}

namespace {

// One comparison: the first operator, in code order, followed by a number.
int16_t readcomparison(const QString& part, float& value) {
    static const char* const ops[] = {"<=", ">=", "=<", "=>", "<", ">", "="};
    for (int16_t code = 1; code <= 7; ++code) {
        const QString op = QString::fromLatin1(ops[code - 1]);
        const int pos = part.indexOf(op);
        if (pos < 0) continue;
        const QString rest = core::decsepfix(part.mid(pos + op.size()));
        if (!rt::IsNumeric(rest)) continue;
        try {
            value = rt::CSng(rt::CDbl(rest.trimmed()));
            return code;
        } catch (const rt::Error&) {}
    }
    return 0;
}

} // namespace

int16_t layercondition(const QString& text) {
    State& s = state();
    const int pand = text.indexOf(QLatin1String("and"));
    const int por = text.indexOf(QLatin1String("or"));
    if (pand < 0 && por < 0) {
        float v = 0;
        const int16_t code = readcomparison(text, v);
        if (code > 0) s.condvalues[1] = v;
        return code;
    }
    if (pand >= 0 && por >= 0) return -2;
    const bool isand = pand >= 0;
    const int pos = isand ? pand : por;
    const QString left = text.left(pos);
    const QString right = text.mid(pos + (isand ? 3 : 2));
    for (const QString& p : {left, right})
        if (p.contains(QLatin1String("and")) || p.contains(QLatin1String("or"))) return -2;
    float v1 = 0, v2 = 0;
    const int16_t c1 = readcomparison(left, v1);
    const int16_t c2 = readcomparison(right, v2);
    if (c1 == 0 || c2 == 0) return 0;
    s.condops[1] = c1;
    s.condops[2] = c2;
    s.condvalues[1] = v1;
    s.condvalues[2] = v2;
    return isand ? 8 : 9;
}

} // namespace bellows
