#include "zelmcurvano/listedit/paramcheck.h"

#include "runtime/cp1252.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/listedit/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"

#include <cmath>

namespace listedit {

namespace {

int16_t outofrange() {
    auto& m = messages::state();
    messages::resetf3();
    m.msgtext = messages::addmsg(1, core::getmsg(160, 1));
    m.needanswer = QStringLiteral("n");
    m.f3showcancel = QStringLiteral("N");
    messages::f3turn();
    m.f3showcancel.clear();
    return 0;
}

// A typed count rounded halves to even; NaN when it would not fit an Integer.
double rounded(const QString& text) {
    const double v = rt::roundEven(rt::CDbl(text));
    return std::fabs(v) <= 32767 ? v : NAN;
}

int16_t chifsig(int16_t& keep) {
    const QString ans = messages::state().answer;
    const int plus = ans.indexOf(QLatin1Char('+'));
    if (plus < 0) {
        QString t = ans;
        if (!core::isnumber(t)) return 1;
        const double n = rounded(t);
        if (!(n >= 2 && n <= 7)) return outofrange();
        keep = int16_t(n);
        return keep;
    }
    QString a = ans.left(plus), b = ans.mid(plus + 1);
    if (!core::isnumber(a) || !core::isnumber(b)) return 1;
    const double ia = rounded(a), ib = rounded(b);
    // A negative part would make a code of another form ("3+-1" gives 39).
    if (!(ia >= 0 && ib >= 0 && ia + ib >= 2 && ia + ib <= 7)) return outofrange();
    keep = int16_t((ia + 1) * 10 + ib);
    return keep;
}

} // namespace

int16_t chifsigx() {
    return chifsig(state().xfigcode);
}
int16_t chifsigy() {
    return chifsig(state().yfigcode);
}

QString param21check(const int16_t& code, const int16_t& flags) {
    const int b = flags + 32;
    if (b >= 256 || code >= 256 || b < 0 || code < 0) {
        core::showmsg(0, core::msg(1038), 16, core::msg(98));
        return QStringLiteral("undef");
    }
    int h = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (b & (1 << bit)) h = bit + 1;
    const int low = (1 << h) - 1;
    return QString(rt::chrval((code & ~low & 255) | (b & low)));
}

} // namespace listedit
