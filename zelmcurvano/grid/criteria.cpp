// The grid's criteria: the rows narrowed to the points whose x and y pass
// the bounds of the criteria dialog.
#include "zelmcurvano/grid/GRILLZ.h"

#include "dorvik6/criteria.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/grid/viewsupport.h"
#include "zelmcurvano/messages/toolbar.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QString>

namespace grid {

using rt::is;
using namespace view;

// Tests one value against one operator code. Codes 91 and 93 use both bounds, with and without the
// ends; the others read b1 alone. An unlisted code passes everything, so a criterion left at 0
// does not narrow the rows. Swapped bounds, b1 above b2, match nothing.
bool critpass(int16_t code, double v, double b1, double b2) {
    switch (code) {
    case 60: return v < b1;
    case 61: return v == b1;
    case 62: return v > b1;
    case 91: return b1 <= v && v <= b2;
    case 93: return b1 < v && v < b2;
    case 121: return v <= b1;
    case 123: return v >= b1;
    default: return true;
    }
}

// Puts the three numbers together as text and reads it back: 1, 25 and 2 become "1.25e2", hence
// 125. The C locale keeps the point as decimal mark whatever the user's settings. Text that does
// not read as a number, as with negative decimals, gives 0.
double critbound(int16_t integer, int16_t decimal, int16_t power) {
    bool ok = false;
    const double v =
        QLocale::c().toDouble(QStringLiteral("%1.%2e%3").arg(integer).arg(decimal).arg(power), &ok);
    return ok ? v : 0;
}

CriteriaReply askcriteria(int16_t lang) {
    CriteriaReply out;
    auto& seam = rt::libDialogSeam();
    // An installed seam answers in place of the library, with the same 14-slot record.
    if (seam.installed()) {
        rt::LibDialogRequest r;
        r.exportname = QStringLiteral("sboxs");
        r.lang = lang;
        r.record.assign(14, 0);
        const rt::LibDialogReply rep = seam.ask(r);
        out.result = int16_t(rep.result);
        // A reply with fewer than 14 slots fills only those it has, and extra slots are dropped.
        for (size_t k = 0; k < 14 && k < rep.record.size(); ++k) out.rec[k] = int16_t(rep.record[k]);
        return out;
    }
    dorvik::critrec rec{};
    out.result = core::dorvik().sboxs(lang, 0, &rec);
    for (size_t k = 0; k < 14; ++k) out.rec[k] = rec.v[k];
    return out;
}

// Asks for the criteria and counts the matches without changing the rows; apply then shows them
// using the codes, limits and count stored here. Codes and text are cleared before asking, so a
// failed call leaves neither behind.
void search() {
    State& s = state();
    s.critcodes.fill(0);
    s.ctl.text4.clear();
    const CriteriaReply rep = askcriteria(messages::ascval(core::state().lang));
    if (rep.result != 1) {
        core::showmsg(0, QStringLiteral("erreur de liaison"), 64, QStringLiteral("information"));
        sync();
        return;
    }
    // Stored from index 1, so slot 12 of the record, the x operator, becomes critcodes[13].
    for (size_t k = 0; k < 14; ++k) s.critcodes[k + 1] = rep.rec[k];
    const auto& cc = s.critcodes;
    // The order is first x, first y, second x, second y, so x is tested with limits 0 and 2, and y
    // with 1 and 3.
    s.critlimits = {critbound(cc[1], cc[2], cc[3]), critbound(cc[4], cc[5], cc[6]),
                    critbound(cc[7], cc[8], cc[9]), critbound(cc[10], cc[11], cc[12])};
    // Single-precision copies only; the matching uses critlimits, since 1.0000000001 would round
    // to 1 here and fail x > 1.
    for (size_t k = 0; k < 4; ++k) s.critbounds[k] = float(s.critlimits[k]);
    s.critfound = s.critrejected = 0;
    dropcache();
    const int16_t cx = s.critcodes[13], cy = s.critcodes[14];
    const auto lim = s.critlimits;
    int32_t found = 0;
    scanxy(s.gridrecs, [&](int32_t, double x, double y) {
        found += critpass(cx, x, lim[0], lim[2]) && critpass(cy, y, lim[1], lim[3]);
    });
    s.critfound = found;
    s.critrejected = s.gridrecs - found;
    const bool en = rt::UCase(core::state().lang) == QLatin1String("A");
    const auto& l = s.critlimits;
    s.ctl.text4 = rt::CStr(l[0]) + QStringLiteral(" - ") + rt::CStr(l[2]) + QStringLiteral(" : ") +
                  rt::CStr(l[1]) + QStringLiteral(" - ") + rt::CStr(l[3]) + core::crlf +
                  (en ? QStringLiteral("nbr pts found=") : QStringLiteral("nbr pts trouvés=")) +
                  QString::number(s.critfound) + core::crlf +
                  (en ? QStringLiteral("nbr pts rejected=") : QStringLiteral("nbr pts rejetés=")) +
                  QString::number(s.critrejected);
    if (s.critfound > 0) s.ctl.apply = true;
    sync();
}

// Scans with the same test and limits as search, so the pages cover exactly the matches counted
// there.
void gridtiming() {
    State& s = state();
    s.critstart.assign(2, 0);
    s.critrow = 0;
    s.critpage = 1;
    QElapsedTimer t;
    t.start();
    dropcache();
    // The scan only cuts the matches into pages: its rows are replaced by
    // the first criteria page, so they are counted, not written.
    const int16_t cx = s.critcodes[13], cy = s.critcodes[14];
    const auto lim = s.critlimits;
    scanxy(s.gridrecs, [&](int32_t r, double x, double y) {
        if (!(critpass(cx, x, lim[0], lim[2]) && critpass(cy, y, lim[1], lim[3]))) return;
        // Match 2000 opens page 1 and match 4000 page 2. If every odd record matches, critstart[1]
        // is 3999 and critstart[2] is 7999.
        if (++s.critrow > 1999) {
            s.critstart[size_t(s.critpage)] = r;
            s.critpage += 1;
            // Keeps a slot ready for the next page start, so the write above stays inside the
            // list.
            s.critstart.resize(size_t(s.critpage) + 1, 0);
            s.critrow = 0;
        }
    });
    // critpage counted pages from 1; this is the index of the last one, 2 for 4500 matches.
    s.critpages = int16_t(s.critpage - 1);
    const double secs = double(t.nsecsElapsed()) / 1e9;
    s.ctl.text3 = msg(1097) + QStringLiteral(" en/in ") + rt::Format(secs, QStringLiteral("#.#####")) +
                  QStringLiteral(" s.") + QStringLiteral(" ()");
    s.critpage = 1;
}

void critfirst() {
    State& s = state();
    gridshrink();
    // Sizes the grid for the matches, not the set, so the count from search must be current.
    gridmode(s.critfound);
    gridnav(s.navwords[9]);
    gridfill(0);
    s.sliderbyprog = QStringLiteral("n");
}

void critframecolor() {
    State& s = state();
    s.ctl.frame1colour = is(s.critmode, "o") ? 0xFF0000 : int32_t(0x8000000F);
}

void critbuttons() {
    State& s = state();
    const bool crit = is(s.critmode, "o");
    s.ctl.restore = crit;
    s.ctl.add = s.ctl.del = s.ctl.update = !crit;
}

// The mode is set first because the frame colour and the buttons are derived from it. The
// navigation is switched off and the message shown before the scan, whose timing then replaces
// that text.
void apply() {
    State& s = state();
    s.critmode = QStringLiteral("o");
    critframecolor();
    pagetofirst();
    s.ctl.text3 = msg(367);
    s.ctl.nav.fill(false);
    sync();
    gridtiming();
    critfirst();
    critbuttons();
    sync();
}

// Undoes apply: with the mode cleared, the same helpers give the normal colour and buttons, and
// the grid is sized again for all records.
void restore() {
    State& s = state();
    s.critmode.clear();
    s.critpaged.clear();
    critframecolor();
    pagetofirst();
    gridmode(s.gridrecs);
    gridnav(s.navwords[10]);
    gridfill(0);
    // The display is back on the first page, so there is nothing to step back to.
    s.ctl.nav[1] = s.ctl.nav[2] = false;
    critbuttons();
    sync();
}

} // namespace grid
