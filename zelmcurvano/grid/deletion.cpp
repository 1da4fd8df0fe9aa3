// The deletion of one point record from the grid: the set is rebuilt from a
// renumbered copy of its points.
#include "runtime/codec.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/backup.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/grid/GRILLZ.h"
#include "zelmcurvano/grid/editing.h"
#include "zelmcurvano/grid/editingsupport.h"
#include "zelmcurvano/maintenance/rebuild.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"

namespace grid {

using rt::is;
using namespace edit;

namespace {

using core::tr2;

// The record-count check in the console; false on an abandon.
bool countcheck(int64_t written, int64_t expected) {
    // The answer depends on switch 1 alone, not on the two counts; the caller compares those
    // itself. The cancel setting holds for this one console turn and is cleared after it.
    auto& m = messages::state();
    messages::resetf3();
    QString t;
    if (written > expected)
        t = tr2("le nouveau fichier comprend plus d'enregistrements que prévu",
                "the new file has more records than forecasted");
    else if (written < expected)
        t = tr2("le nouveau fichier comprend moins d'enregistrements que prévu",
                "the new file has less records than forecasted");
    else
        t = tr2("le nouveau fichier comprend le nombre d'enregistrements prévu",
                "the new file has the number of records forecasted");
    m.msgtext = messages::addmsg(1, t);
    m.f3showcancel = QStringLiteral("N");
    m.needanswer = QStringLiteral("n");
    messages::f3turn();
    m.f3showcancel.clear();
    return !core::isswitch(1);
}

// The weight records as they stand, to put them back when the rebuild fails.
QByteArray weightsnapshot(int32_t count) {
    // Record i lands at byte (i - 1) * weightRecLen, the offset that restoreweights and the
    // deletion rely on when they cut the records out again. A count of zero gives an empty array.
    QByteArray b;
    for (int32_t i = 1; i <= count; ++i) b += readweight(i).encode();
    return b;
}

void restoreweights(const QByteArray& b) {
    // The number of records comes from the length of the bytes, so an empty snapshot writes
    // nothing and a shorter one leaves the records behind it alone.
    for (int32_t i = 0; i < int32_t(b.size() / core::weightRecLen); ++i)
        writeweight(i + 1,
                    core::WeightRec::decode(b.mid(qsizetype(i) * core::weightRecLen, core::weightRecLen)));
}

} // namespace

void griddelete() {
    core::State& c = core::state();
    State& s = state();
    c.modid = QStringLiteral("grillesup");
    if (core::showmsg(1, msg(44), 36, msg(45)) != rt::btnYes) return;
    // The record shown in the row, never a row number plus an offset.
    const int32_t r = rowrecord(s.cells.rowsel);
    // The row's record number is taken before this, while the grid still matches the files; they
    // are then closed for the backup and opened again after it.
    core::closefile(0);
    c.backuptitle = msg(46) + c.curfile;
    core::backupdataset();
    // An abandoned backup ends the deletion here, before any of its own writes.
    if (is(c.backupstate, "op1")) return;
    core::opendataset(0, QStringLiteral("111000"), 0);
    if (core::isswitch(4)) return;
    try {
        if (!c.curfile6.isEmpty() && rt::fileExists(c.curfile6)) ensureweightsopen();
        const core::ParamRec p = readparam();
        s.gridrecs = c.nbcoord;
        c.nbcourbes = p.nbcurves;
        const int n = std::max<int>(c.nbcourbes, 0);
        // Entry 0 stays zero, so the running sum needs no special case for curve 1. Two curves of
        // 3 points give curve ends 0, 3, 6.
        std::vector<int32_t> curveend(size_t(n) + 1, 0), npts(size_t(n) + 1, 0);
        for (int k = 1; k <= n; ++k) {
            npts[size_t(k)] = readcurve(int16_t(k)).npoints;
            curveend[size_t(k)] = curveend[size_t(k - 1)] + npts[size_t(k)];
        }
        // A heading or blank row has record 0 and stops here. The bound on curveend also
        // guarantees that the search for the curve below ends.
        if (r < 1 || r > curveend[size_t(n)] || r > s.gridrecs) return;
        if (r == 1 && core::showmsg(1, msg(47), 36, msg(102)) != rt::btnYes) return;
        // Finds the first curve whose end reaches r: with ends 3 and 6, record 4 belongs to curve
        // 2.
        int d = 1;
        while (r > curveend[size_t(d)]) ++d;
        // A curve must keep two points, so one with 3 may lose a point and one with 2 may not.
        if (npts[size_t(d)] < 3) {
            core::showmsg(0, msg(932), 16, QStringLiteral("information"));
            return;
        }
        const int32_t before = npts[size_t(d)], after = before - 1;
        const QString q = msg(51) + QStringLiteral("  ") + QString::number(d) + QStringLiteral("  ") +
                          msg(688) + QStringLiteral("  ") + QString::number(before) + QStringLiteral("  ") +
                          msg(689) + QStringLiteral("  ") + QString::number(after) + QStringLiteral("  ") +
                          msg(287);
        if (core::showmsg(1, q, 36, msg(102)) != rt::btnYes) return;
        // The lowered count steers the copy below: it tells when to pass on to the next curve.
        npts[size_t(d)] = after;
        const int32_t expected = s.gridrecs - 1;

        // The renumbered copy, straight from the records as they stand.
        maintenance::WorkFile transit(QStringLiteral("transit"));
        constexpr int32_t block = 1 << 14;
        int32_t k = 1, written = 0;
        int cv = 1;
        int32_t j = 0;
        for (int32_t at = 1; at <= s.gridrecs; at += block) {
            // The last block may be short: 20000 records are read as 16384 and then 3616.
            const int32_t m = std::min(block, s.gridrecs - at + 1);
            const QByteArray b = core::getpoints(at, m);
            QByteArray out;
            out.reserve(b.size());
            for (int32_t i = 0; i < m; ++i, ++k) {
                // The loop header still advances k, while cv and j stand still, so the curve's
                // later points close up. With two curves of 3 points and r = 2, record 3 becomes
                // point 2 of curve 1 and record 4 becomes point 1 of curve 2.
                if (k == r) continue;
                while (cv <= n && j >= npts[size_t(cv)]) ++cv, j = 0;
                // Records beyond the last curve's count are not copied. The copy then comes out
                // short and the count check below catches it.
                if (cv > n) break;
                QByteArray rec = b.mid(qsizetype(i) * core::pointRecLen, core::pointRecLen);
                // Only the curve number at byte 16 and the point number at byte 18 are rewritten;
                // the record's other bytes are carried over as they are.
                rt::putI16(rec, 16, int16_t(cv));
                rt::putI32(rec, 18, ++j);
                out += rec;
                ++written;
            }
            fault("transit");
            transit.append(out);
        }
        // The console shows the outcome first, even for a wrong count; an abandon there stops a
        // deletion whose count is right.
        if (!countcheck(written, expected)) return;
        if (written != expected) return; // the set is kept as it is

        // The curve record and the weights, put back when the rebuild fails.
        const core::CurveRec oldcurve = readcurve(int16_t(d));
        // The counts and tables in memory change together with the records below, so both are
        // saved here before the first write.
        const int32_t oldweights = c.nbweights, oldstale = c.staleweights;
        const auto oldwts = c.curvewts, oldwt1 = c.curvewt1;
        const auto marks = c.modtable;
        const QByteArray oldw = weightsnapshot(c.nbweights);
        // Serves both a failed edit of the records and a failed rebuild. An error while writing
        // the records back is swallowed, so that the tables in memory are restored in any case.
        auto putback = [&] {
            try {
                // A failed rebuild closes the set's files.
                if (!rt::fileIsOpen(core::setfile_curves) || !rt::fileIsOpen(core::setfile_params)) {
                    for (int16_t f : {1, 2, 3}) core::closefile(f);
                    core::opendataset(1, QStringLiteral("111000"), 0);
                }
                if (!oldw.isEmpty()) ensureweightsopen();
                writecurve(int16_t(d), oldcurve);
                restoreweights(oldw);
            } catch (const rt::Error&) {}
            c.nbweights = oldweights;
            c.staleweights = oldstale;
            c.curvewts = oldwts;
            c.curvewt1 = oldwt1;
            // Comes after the writes above, because writecurve and writeweight call setmodif.
            c.modtable = marks;
        };
        try {
            sizetables();
            core::CurveRec cr = oldcurve;
            cr.npoints = after;
            // The deleted point's weight goes with it; later points move down one.
            // A weight names its point by the record number in the whole set:
            // two points of a curve may share an abscissa.
            int32_t f = 0;
            // curvewt1 gives the curve's first weight record and curvewts how many follow on. f
            // stays 0 when the deleted point has no weight.
            const int32_t first = c.curvewt1[size_t(d)];
            for (int32_t i = first; i < first + c.curvewts[size_t(d)]; ++i)
                if (readweight(i).point == r) {
                    f = i;
                    break;
                }
            QByteArray kept;
            for (int32_t i = 1; i <= c.nbweights; ++i) {
                if (i == f) continue;
                core::WeightRec w = core::WeightRec::decode(
                    oldw.mid(qsizetype(i - 1) * core::weightRecLen, core::weightRecLen));
                // The points behind r move up one place in the set, so their weights must name one
                // less. With weights on points 1 to 4 and r = 2, the kept ones name 1, 2 and 3.
                if (w.point > r) w.point -= 1;
                kept += w.encode();
            }
            if (f > 0) {
                cr.nweights -= 1;
                c.curvewts[size_t(d)] -= 1;
                // One record has gone from curve d's run, so the run of each later curve starts
                // one earlier.
                for (size_t i = size_t(d) + 1; i < c.curvewt1.size(); ++i) c.curvewt1[i] -= 1;
                c.nbweights -= 1;
                // The kept records are one fewer than before, so the last old record remains in
                // the file behind the live ones and is counted as stale.
                c.staleweights += 1;
                core::setmodif(core::modmark_cutmain, true);
            }
            fault("weights");
            if (!oldw.isEmpty()) restoreweights(kept);
            writecurve(int16_t(d), cr);
            core::setmodif(core::setfile_main, true);
            fault("rebuild");
        } catch (const rt::Error& e) {
            putback();
            failed(e);
            return;
        }
        // The rebuild reads the renumbered copy by its path, so transit must still exist here.
        if (!maintenance::rebuildxy(transit.path())) {
            putback();
            return;
        }
        c.weighted = c.nbweights >= 1 ? QStringLiteral("O") : QStringLiteral("n");
        // The point counts in memory change only once the rebuild has succeeded; putback therefore
        // has no need to restore them.
        c.nbcoord = expected;
        c.nbptrecs = expected;
        sizetables();
        c.curvepts[size_t(d)] = after;
        s.gridrecs = expected;
        lookupreset();
        gridmode(s.gridrecs);
        // Tested after gridmode has been given the new count, since the deletion may have emptied
        // the page that was showing.
        if (s.gridpage >= 1 && s.gridpage >= s.gridlastpage) {
            pagetolast();
            gridnav(s.navwords[5]);
        } else if (s.gridpage >= 1) {
            gridnav(s.navwords[3]);
        } else
            gridnav(s.navwords[1]);
        // Keep the grid's size with an empty last row, as the removed row leaves it.
        gridfill(0);
    } catch (const rt::Error& e) { failed(e); }
}

} // namespace grid
