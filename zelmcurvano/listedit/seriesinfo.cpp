// The listings of deseasonalisation (.tms) and linear-relation (.lin) sets.
#include "runtime/numfile.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/listedit/LISTZ.h"
#include "zelmcurvano/listedit/dialogue.h"
#include "zelmcurvano/listedit/report.h"
#include "zelmcurvano/listedit/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/services/services.h"

#include <QtEndian>

namespace listedit {

namespace {

void out(const QString& text) {
    output::drz_print(11, 0, text, 0, 0);
}

// One console turn of these listings: 1 annul, 0 on, -1 abandoned.
int turn(const QString& text) {
    // The file question and screen state go through the shared messages state, so the answer must
    // be read before another question replaces it. The default is cleared, so a bare enter comes
    // back as an empty answer, and whatever is not exactly "annul" counts as going on.
    auto& m = messages::state();
    messages::resetf3();
    consolebuttons(true, true);
    m.msgtext = messages::addmsg(1, text);
    m.needanswer = QStringLiteral("n");
    m.defanswer.clear();
    messages::f3turn();
    // The abort is tested before the answer is looked at. finimg is called here, so the callers
    // only pass on Ended after a -1 and must not call it a second time.
    if (core::isswitch(1) || core::state().abortflag == QLatin1String("O")) {
        services::finimg();
        return -1;
    }
    m.keptanswer = m.answer;
    return m.answer == QLatin1String("annul") ? 1 : 0;
}

QByteArray record(int n, int64_t i, int len) {
    return rt::fileGet(n, i, len); // record files take the record number
}

// Pages every 25 lines; the block heading again after a break inside it.
bool paged(int16_t& line, bool later, const QString& heading) {
    // Called after a row has been printed. A line number of 1 coming back from the pause is taken
    // as the start of a new page; for the first row of a block it is 1 or not by chance, and
    // "later" keeps the heading just printed from appearing twice.
    int16_t size = 25;
    QString none;
    line = pagepause(line, size, none);
    if (core::state().abortflag == QLatin1String("O")) return false;
    if (line == 1 && later) out(heading);
    ++line;
    return true;
}

// Needs the header open as number 2 and the values as number 3. An annul at the first turn gives
// Choose, one at the closing turn gives Again.
SeriesEnd values(bool tms) {
    const QByteArray head = record(2, 1, tms ? 12 : 13);
    output::drz_cls(11, 0);
    out(ctext(231));
    // The .tms header has its periodicity letter at byte 5, which pushes the count to byte 6. The
    // .lin header has no letter, so its two dimensions sit at bytes 5 and 7.
    int16_t nx = qFromLittleEndian<int16_t>(head.constData() + (tms ? 6 : 5));
    int16_t ny = tms ? 0 : qFromLittleEndian<int16_t>(head.constData() + 7);
    if (tms) {
        out(QStringLiteral("\tpériodicité/periodicity") + QString::fromLatin1(head.mid(5, 1)));
        out(QStringLiteral("\tnombre de périodes/number of periods") + QString::number(nx));
    } else {
        out(QStringLiteral("\tdimension x") + QString::number(nx));
        out(QStringLiteral("\tdimension y") + QString::number(ny));
    }
    showgraph();
    const int first = turn(QStringLiteral("appuyer sur enter/click on enter"));
    if (first < 0) return SeriesEnd::Ended;
    if (first == 1) return SeriesEnd::Choose;
    output::drz_cls(11, 0);
    // This count runs on through all the blocks of a .lin listing and leaves out headings and
    // blank lines. With 2 x and 3 y values the first quantity is row 6 of the page.
    int16_t line = 1;
    // An 8-byte record starts with its 4-byte value, an integer in a .lin set but a float in a
    // .tms set, hence the separate reading below.
    auto value = [](int64_t i) -> QString {
        const QByteArray r = record(3, i, 8);
        return QString::number(qFromLittleEndian<int32_t>(r.constData()));
    };
    if (tms) {
        const QString heading = QStringLiteral("valeurs périodiques/periodic values");
        out(heading);
        for (int16_t i = 1; i <= nx; ++i) {
            const QByteArray r = record(3, i, 8);
            out(QStringLiteral("période n°  ") + QString::number(i) + '\t' +
                rt::CStrSingle(qFromLittleEndian<float>(r.constData())));
            if (!paged(line, i > 1, heading)) return SeriesEnd::Ended;
        }
    } else {
        const QString hx = ctext(1351) + QStringLiteral(" : X"), hy = ctext(1351) + QStringLiteral(": Y");
        const QString ten(10, ' ');
        out(hx);
        for (int16_t i = 1; i <= nx; ++i) {
            out(QStringLiteral("critère x/criterium x  ") + QString::number(i) + ten + value(i));
            if (!paged(line, i > 1, hx)) return SeriesEnd::Ended;
        }
        out(QString());
        out(hy);
        for (int16_t j = 1; j <= ny; ++j) {
            // The y values follow the x values in the same numbering: with nx = 2, y = 1 is record
            // 3.
            out(QStringLiteral("critère y/criterium y  ") + QString::number(j) + ten + value(nx + j));
            if (!paged(line, j > 1, ctext(1351) + QStringLiteral(" : Y"))) return SeriesEnd::Ended;
        }
        out(QString());
        const QString hq = ctext(1352);
        out(hq);
        int ix = 1, iy = 1;
        // For dimensions 2 and 3 the quantities are records 6 to 11.
        const int64_t last = int64_t(nx) + ny + int64_t(nx) * ny;
        for (int64_t r = int64_t(nx) + ny + 1; r <= last; ++r) {
            out(QStringLiteral("valeur (x,y)  (%1,%2)").arg(ix).arg(iy) + ten + value(r));
            if (!paged(line, r > int64_t(nx) + ny + 1, hq)) return SeriesEnd::Ended;
            // y runs faster than x, so the indices must step in time with r. With dimensions 2 and
            // 3, record 8 is (1,3), then iy passes 3 and record 9 is (2,1).
            if (++iy > ny) {
                ++ix;
                iy = 1;
            }
        }
    }
    const int last = turn(core::msg(245));
    if (last < 0) return SeriesEnd::Ended;
    if (last == 1) return SeriesEnd::Again;
    // Only a listing carried to its end and not annulled is counted.
    core::state().cmdcount += 1;
    services::finimg();
    return SeriesEnd::Ended;
}

} // namespace

// Again runs the whole listing once more, header included; Choose and Ended go back to the caller.
SeriesEnd serieslisting(bool tms) {
    for (;;) {
        const SeriesEnd e = values(tms);
        if (e != SeriesEnd::Again) return e;
    }
}

} // namespace listedit
