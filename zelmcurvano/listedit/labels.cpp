/*
 * Turns the stored codes and letters of the general parameters into the texts shown to the user.
 * yesnolabel reads core::state().parambuf, which must be loaded first, and overwrites paramdisp in
 * this module's state. It copies the significant-figures codes as numbers; sigfiglabel turns such
 * a code into text and depends on its argument alone. The language is looked up at each call, so
 * filled labels keep the old one until yesnolabel runs again.
 */
#include "zelmcurvano/listedit/labels.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/acquisition/filtermarks.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/listedit/state.h"

namespace listedit {

namespace {
using core::french;

// A one-character field that was never written holds NUL (or nothing).
bool unset(const QString& c) {
    return c.isEmpty() || c.at(0).unicode() == 0;
}

QString charlabel(const QString& c) {
    return unset(c) ? QStringLiteral("n/a") : c.left(1);
}
} // namespace

QString yeslabel(bool yes) {
    if (french()) return yes ? QStringLiteral("oui") : QStringLiteral("non");
    return yes ? QStringLiteral("yes") : QStringLiteral("no");
}

QString sigfiglabel(int16_t& code) {
    const int c = code;
    if (c >= 2 && c <= 6) return QString::number(c);
    if (c >= 7 && c <= 9) return QStringLiteral("7");
    // 18 and 19 need this case: the sum test below would reject 0+8 and 0+9.
    if (c >= 17 && c <= 19) return QStringLiteral("0+7");
    if (c < 12) return QStringLiteral("0");
    // 42 gives a = 3 and b = 2, hence "3+2"; 20 gives 1+0 and 27 gives 1+7, whose sums 1 and 8
    // fall outside the range.
    const int a = c / 10 - 1, b = c % 10;
    if (a + b < 2 || a + b > 7) return QStringLiteral("0");
    return QStringLiteral("%1+%2").arg(a).arg(b);
}

void yesnolabel() {
    const core::ParamRec& p = core::state().parambuf;
    ParamDisp& d = state().paramdisp;
    // O is the stored yes in both languages, in either case; an empty field reads as no.
    auto yn = [](const QString& f) { return yeslabel(f.left(1).toUpper() == QLatin1String("O")); };
    d.curves = p.nbcurves;
    d.xshiftopt = yn(p.chvarx);
    d.yshiftopt = yn(p.chvary);
    d.weighting = yn(p.weighting);
    d.xdates = yn(p.dates);
    d.dateform = p.dateopt;
    d.yfigures = p.sigy;
    d.xfigures = p.sigx;
    d.colouropt = p.colouropt;
    d.xshiftval = p.xshift;
    d.graphlines = p.nblines;
    d.graphcols = p.nbcols;
    d.graphtitle = p.title;
    const QString f = p.filter.left(1);
    // Digits 1 to 3 are shown as they are; anything else is a yes/no letter, so "4" reads as no.
    d.datafilter =
        (f == QLatin1String("1") || f == QLatin1String("2") || f == QLatin1String("3")) ? f : yn(f);
    d.filteranchor = p.filteranchor;
    try {
        d.filterextent = rt::CLng(p.filterextent);
    } catch (const rt::Error&) {
        d.filterextent = 0; // a damaged record must not stop the listing
    }
    d.anchorpos =
        unset(p.anchorpos)
            ? QStringLiteral("n/a")
            : QStringLiteral("-") + acquisition::filtercode(acquisition::filterletter(p.anchorpos.left(1)));
    d.xshiftupd = yn(p.chvarxupd);
    d.filteredaxis = charlabel(p.filteraxis);
    d.nonnumpoints = p.nonumpts;
    d.nonnumaxis = charlabel(p.nonumaxis);
    // Only the lowest bit of the first character counts: "!" is 33 and gives yes, a double quote
    // is 34 and gives no.
    const int code = p.optflags.isEmpty() ? 0 : p.optflags.at(0).unicode();
    d.commentflags = yeslabel((code & 1) != 0);
}

} // namespace listedit
