/*
 * Changes points and weights of the open set from the grid. cellevent and the two command handlers
 * pick the operation from the column and the state's mode fields; the operation asks for its
 * values, writes the records and then updates the cell. The functions in edit read and write one
 * record at a time through buffers in the core state, and mark the file as changed. Weights form
 * one run of records grouped by curve, curvewt1 holding each curve's first record and curvewts its
 * count, so adding or removing one shifts everything behind it. WeightUndo puts that back when a
 * write fails.
 */
#include "zelmcurvano/grid/editing.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/grid/GRILLZ.h"
#include "zelmcurvano/grid/editingsupport.h"
#include "zelmcurvano/messages/prompt.h"

#include <cmath>
#include <optional>

namespace grid {

using rt::is;

// Returns a reference to the one shared function, so a caller can set or clear it. While it is
// empty, fault does nothing.
std::function<void(const char*)>& editfaulthook() {
    static std::function<void(const char*)> h;
    return h;
}

namespace edit {

// Val knows only the point as decimal mark, hence the swap of the local separator. Text without a
// leading number, such as an empty cell, gives 0.
double numof(const QString& t) {
    return rt::Val(QString(t).replace(rt::decimalSep(), QLatin1Char('.')));
}

void sync() {
    if (windowhooks().sync) windowhooks().sync();
}

void fault(const char* step) {
    if (editfaulthook()) editfaulthook()(step);
}

void freshaction() {
    // A click in the live window starts afresh after an abandoned one: the
    // prompts answer nothing while the abort switch is up.
    core::State& c = core::state();
    if (is(c.abortflag, "O")) c.abortflag = QStringLiteral("N");
}

void abandon() {
    core::State& c = core::state();
    // Raises the switch that freshaction takes down at the next click.
    c.abortflag = QStringLiteral("O");
    c.cmdcount += 1;
}

void failed(const rt::Error& e) {
    core::showmsg(0, msg(591) + e.description(), 64, QStringLiteral("information"));
}

void sizetables() {
    core::State& c = core::state();
    // Curves count from 1 and entry 0 is unused, so three curves need four entries. A negative
    // count is taken as none.
    const size_t n = size_t(std::max<int16_t>(c.nbcourbes, 0)) + 1;
    if (c.curvepts.size() < n) c.curvepts.resize(n, 0);
    if (c.curvewts.size() < n) c.curvewts.resize(n, 0);
    // A new curve has no weights yet, and its run starts just past the last live record, so loops
    // over it do nothing. The tables only grow here, and existing entries keep their values.
    if (c.curvewt1.size() < n) c.curvewt1.resize(n, c.nbweights + 1);
}

// getrec leaves the record in curvebuf. It is returned by value, so a later read through the same
// buffer does not change what the caller holds.
core::CurveRec readcurve(int16_t k) {
    int16_t kind = 2;
    core::getrec(0, core::setfile_curves, k, 0, kind, QStringLiteral("r"));
    return core::state().curvebuf;
}

void writecurve(int16_t k, const core::CurveRec& r) {
    // The buffer is kept equal to the record on disk, and the mark tells that the curves file has
    // changed.
    core::state().curvebuf = r;
    rt::filePut(core::setfile_curves, k, r.encode());
    core::setmodif(core::setfile_curves, true);
}

core::ParamRec readparam() {
    int16_t kind = 3;
    // The parameters are a single record, number 1.
    core::getrec(0, core::setfile_params, 1, 0, kind, QStringLiteral("r"));
    return core::state().parambuf;
}

void writeparam(const core::ParamRec& p) {
    core::state().parambuf = p;
    rt::filePut(core::setfile_params, 1, p.encode());
    core::setmodif(core::setfile_params, true);
}

// Returning a copy matters when records are moved: writeweight(i + 1, readweight(i)) overwrites
// the very buffer the record came from.
core::WeightRec readweight(int32_t r) {
    int16_t kind = 7;
    core::getrec(0, core::setfile_weights, 0, r, kind, QStringLiteral("r"));
    return core::state().weightbuf;
}

void writeweight(int32_t r, const core::WeightRec& w) {
    core::state().weightbuf = w;
    rt::filePut(core::setfile_weights, r, w.encode());
    core::setmodif(core::setfile_weights, true);
}

void lookupreset() {
    // The grid's weight lookup keeps a cursor per curve; the records moved.
    core::state().wtcurve = 0;
}

void ensureweightsopen() {
    // A file already open is left alone, so this can be called before any access to the weights.
    if (!rt::fileIsOpen(core::setfile_weights)) core::opendataset(1, QStringLiteral("000001"), 0);
}

// Counts the records the file holds, stale ones behind nbweights included; a closed file counts as
// none.
int32_t weightrecords() {
    return rt::fileIsOpen(core::setfile_weights)
               ? int32_t(rt::fileLOF(core::setfile_weights) / core::weightRecLen)
               : 0;
}

} // namespace edit

using namespace edit;

// --- the cell event ------------------------------------------------------------

void cellevent() {
    freshaction();
    State& s = state();
    Cells& g = s.cells;
    const int col = g.col;
    if (rowrecord(g.row) < 1) return; // a heading or a blank row shows no point
    // Columns 1 to 4 are the point's x, y, curve number and point number; column 5 is its weight.
    if (is(s.pointupdate, "o") && col >= 1 && col <= 4) {
        gridupdate();
        return;
    }
    if (is(s.weightupdate, "o") && col == 5) {
        const QString t = g.at(g.row, 5);
        if (t.isEmpty()) {
            gridaddweight();
            return;
        }
        // The search compares single-precision values, so the cell's texts are brought to that
        // precision first.
        const float w = float(numof(t));
        const float x = float(numof(g.at(g.row, 1)));
        const int16_t c = int16_t(g.at(g.row, 3).toInt());
        const int32_t r = gridfindweight(c, x, w);
        if (r > 0) {
            gridchgweight(c, r, x);
            return;
        }
        // A zero that matches no record is treated like an empty cell: the point has no weight
        // yet, so one is added.
        if (w == 0) {
            gridaddweight();
            return;
        }
        core::showmsg(0, msg(1114), 16, msg(98));
        return;
    }
    // Reached when the cell's column is not open to changes in the current mode.
    if (col >= 1 && col <= 5) core::showmsg(0, msg(1111), 64, msg(98));
}

void commande1click() {
    freshaction();
    State& s = state();
    if (is(s.editkind, "pnt")) {
        grill_addpnt();
    } else if (is(s.editkind, "pds")) {
        gridaddweight();
    }
    // Refreshes the window on each path, including one where the user gave up or the kind matched
    // neither branch.
    sync();
}

void commande2click() {
    freshaction();
    State& s = state();
    if (is(s.editkind, "pnt"))
        griddelete();
    else if (is(s.editkind, "pds"))
        griddelweight();
    sync();
}

// --- one point field -------------------------------------------------------------

void gridupdate() {
    State& s = state();
    core::State& c = core::state();
    Cells& g = s.cells;
    if (core::showmsg(1, msg(714), 33, msg(715)) != rt::btnOK) return;
    const int32_t row = g.row;
    const int col = g.col;
    // Kept so that the cell can show its old text again if the change is given up or cannot be
    // written.
    const QString former = g.at(row, col);
    QString v;
    for (;;) {
        v = messages::inputdlg(msg(716), msg(715), QStringLiteral("0"), 0, 0);
        if (core::isswitch(3)) return;
        if (v.isEmpty()) {
            // An empty answer asks whether to try again; any reply but Yes leaves before the cell
            // has been touched.
            if (core::showmsg(1, msg(101), 4, msg(99)) == rt::btnYes) continue;
            return;
        }
        QString t = v;
        if (!core::isnumber(t)) {
            core::showmsg(0, msg(118), 32, msg(98));
            continue;
        }
        v = t;
        break;
    }
    // The new value shows before its record is settled. From here on, each way out without a write
    // goes through putback, directly or by way of impossible.
    g.at(row, col) = v;
    sync();
    auto putback = [&] {
        g.at(row, col) = former;
        sync();
    };
    auto impossible = [&] {
        core::showmsg(0, msg(722), 16, msg(718));
        putback();
    };
    // Yes finds the record from the row's curve and point numbers, No asks for a record number,
    // and any other reply gives up.
    const int16_t a = core::showmsg(1, msg(717), 35, msg(718));
    if (a != rt::btnYes && a != rt::btnNo) return putback();
    const int32_t shown = rowrecord(row);
    int32_t k = 0;
    if (a == rt::btnYes) {
        const int32_t cv = g.at(row, 3).toInt();
        const int32_t p = g.at(row, 4).toInt();
        if (cv < 1 || cv > c.nbcourbes || p < 1 || cv >= int(c.curvepts.size()) || p > c.curvepts[size_t(cv)])
            return impossible();
        // The record is the point's number plus the sizes of the curves before it: with curves of
        // 3 points, point 2 of curve 2 is record 5. The sum is held in 64 bits while it grows.
        int64_t sum = p;
        for (int j = 1; j < cv; ++j) sum += c.curvepts[size_t(j)];
        k = int32_t(sum);
        if (k != shown && core::showmsg(1, msg(719) + QString::number(k), 51, msg(718)) != rt::btnYes)
            return putback();
    } else {
        const QString t = messages::inputdlg(msg(720), msg(718), QStringLiteral("0"), 0, 0);
        if (core::isswitch(3)) return putback();
        const double R = numof(t);
        // A number outside the 32-bit range becomes 0, which the test on k below refuses; a
        // fraction is cut, so 2.9 means record 2.
        k = (R >= 1 && R <= 2147483647.0) ? int32_t(R) : 0;
        if (k != shown) {
            const int16_t b = core::showmsg(1, msg(719) + QString::number(k), 51, msg(718));
            // No leads to a second question that offers the record shown in the row; refusing that
            // too ends the change.
            if (b == rt::btnNo) {
                if (core::showmsg(1, msg(721), 4, msg(718)) != rt::btnYes) return impossible();
                k = shown;
            } else if (b != rt::btnYes)
                return putback();
        }
    }
    // A record beyond the set's points would write past them.
    if (k < 1 || k > s.gridrecs) return impossible();
    try {
        core::PointRec p = core::getpoint(k);
        const double d = numof(v);
        switch (col) {
        case 1: p.x = d; break;
        case 2: p.y = d; break;
        case 3: p.curve = rt::CInt(d); break;
        default: p.point = rt::CLng(d); break;
        }
        // p is a local copy, so a failure here leaves the record as it was and the handler below
        // only has to restore the cell.
        fault("point");
        core::putpoint(k, p);
    } catch (const rt::Error& e) {
        failed(e);
        putback();
    }
}

// --- weights -----------------------------------------------------------------------

float gridweight(const QString& prefix, bool& ok) {
    // The return value 0 is also a valid weight, so callers must go by ok to tell an answer from a
    // cancel.
    ok = false;
    for (;;) {
        const QString a =
            messages::inputdlg(prefix + core::crlf2 + msg(1109), msg(96), QStringLiteral("0"), 0, 0);
        if (core::isswitch(3)) return 0;
        if (a.isEmpty()) {
            if (core::showmsg(1, msg(101), 4, msg(99)) == rt::btnYes) continue;
            // Giving up raises the abort switch, which stays up until the next click takes it
            // down.
            core::state().abortflag = QStringLiteral("O");
            return 0;
        }
        QString t = a;
        if (!core::isnumber(t)) {
            core::showmsg(0, msg(118), 32, msg(98));
            continue;
        }
        const float w = float(numof(t));
        // Zero is accepted; a negative weight gets message 236 and the question is asked again.
        if (w >= 0) {
            ok = true;
            return w;
        }
        core::showmsg(0, msg(236), 16, msg(98));
    }
}

namespace {

// Here q is the record number in the whole set, c the curve, p the number within that curve, and x
// the abscissa as the cell shows it.
struct RowPoint {
    int32_t row = 0, q = 0, p = 0;
    float x = 0;
    int16_t c = 0;
};

// The point of the current row for a weight command; false (with message
// 1108) when the current cell is not a weight cell.
bool weightrow(RowPoint& r) {
    Cells& g = state().cells;
    if (g.col != 5) {
        core::showmsg(0, msg(1108), 64, QStringLiteral("information"));
        return false;
    }
    r.row = g.row;
    r.q = rowrecord(g.row);
    r.x = float(numof(g.at(g.row, 1)));
    r.c = int16_t(g.at(g.row, 3).toInt());
    r.p = g.at(g.row, 4).toInt();
    // A blank row, with q = 0, or a curve outside the set fails without a message.
    return r.q >= 1 && r.c >= 1 && r.c <= core::state().nbcourbes;
}

bool confirmweight(const RowPoint& r) {
    // The point is named as curve and number, such as 2-3 for point 3 of curve 2.
    const QString t =
        msg(1122) + QString::number(r.c) + QStringLiteral("-") + QString::number(r.p) + msg(287);
    return core::showmsg(1, t, 36, QStringLiteral("information")) == rt::btnYes;
}

// What a weight command changes, to put back when one of its writes fails:
// a half-moved block would leave the weights out of their curves.
struct WeightUndo {
    // Members are initialised in this order, so s must stay ahead of those that copy from it.
    core::State& s = core::state();
    QByteArray records;
    int32_t nbweights = s.nbweights, stale = s.staleweights;
    std::vector<int32_t> wts = s.curvewts, wt1 = s.curvewt1;
    QString weighted = s.weighted;
    int16_t curve;
    core::CurveRec rec;
    // Reads the curve record and all live weights, so the weights file must be open and the object
    // built before the first write.
    explicit WeightUndo(int16_t c) : curve(c), rec(readcurve(c)) {
        for (int32_t i = 1; i <= nbweights; ++i) records += readweight(i).encode();
    }
    void putback() {
        // An error here is swallowed so that the counts and tables below are still restored.
        try {
            for (int32_t i = 0; i < nbweights; ++i)
                writeweight(i + 1, core::WeightRec::decode(
                                       records.mid(qsizetype(i) * core::weightRecLen, core::weightRecLen)));
            writecurve(curve, rec);
        } catch (const rt::Error&) {}
        s.nbweights = nbweights;
        s.curvewts = wts;
        s.curvewt1 = wt1;
        s.weighted = weighted;
        // A record the move wrote past the end stays as a stale one.
        s.staleweights = std::max(stale, weightrecords() - nbweights);
    }
};

} // namespace

int32_t gridfindweight(int16_t c, float x, float w) {
    core::State& s = core::state();
    sizetables();
    if (c < 1 || c > s.nbcourbes) return 0;
    // A curve without weights has last = first - 1, so the loop does not run and the answer is 0,
    // which is no record number.
    const int32_t first = s.curvewt1[size_t(c)], last = first + s.curvewts[size_t(c)] - 1;
    for (int32_t r = first; r <= last; ++r) {
        // readweight returns a copy; binding it to a const reference keeps it alive for the rest
        // of the pass.
        const core::WeightRec& k = readweight(r);
        if (k.weight == w && k.x == x) return r;
    }
    return 0;
}

void gridchgweight(int16_t, int32_t r, float x) {
    Cells& g = state().cells;
    QString prefix;
    const core::ParamRec p = readparam();
    // With dates, x is a serial day number, so the prompt spells out its year, month and day
    // instead of the bare number.
    if (rt::UCase(p.dates) == QLatin1String("O")) {
        int32_t d = rt::CLng(x);
        auto& tv = core::trelvanobj();
        prefix = QStringLiteral("année/year         =") + QString::number(tv.year2(d)) + core::crlf2 +
                 QStringLiteral("mois/month         =") + QString::number(tv.month2(d)) + core::crlf2 +
                 QStringLiteral("jour/day              =") + QString::number(tv.day2(d)) + core::crlf2;
    } else
        prefix = msg(624) + QString::number(r) + QStringLiteral(" = ") + rt::CStrSingle(x) + core::crlf2;
    core::WeightRec w = readweight(r);
    prefix += core::crlf2 + msg(1119) + QString::number(r) + QStringLiteral(" = ") + rt::CStrSingle(w.weight);
    bool ok = false;
    const float v = gridweight(prefix, ok);
    if (!ok) return;
    try {
        // Only the local copy changes before the write, and the cell is set after it, so a failure
        // leaves both file and grid as they were.
        w.weight = v;
        fault("weights");
        writeweight(r, w);
        g.col = 5;
        g.at(g.row, 5) = rt::CStrSingle(v);
        lookupreset();
    } catch (const rt::Error& e) { failed(e); }
}

void gridaddweight() {
    core::State& s = core::state();
    Cells& g = state().cells;
    RowPoint r;
    if (!weightrow(r)) return;
    if (!confirmweight(r)) return;
    bool ok = false;
    const float w = gridweight(QString(), ok);
    if (!ok) return;
    // Empty until the weights file is open and the tables are sized; a failure before that has
    // nothing to put back.
    std::optional<WeightUndo> undo;
    try {
        ensureweightsopen();
        sizetables();
        undo.emplace(r.c);
        const size_t c = size_t(r.c);
        int32_t n = 1;
        if (s.nbweights >= 1) {
            // Starts from the curve's first place and looks backwards for the last weight with a
            // smaller x. If the run starts at record 4 with x of 1, 2 and 4, a new x of 3 goes to
            // record 6. On equal x the new weight goes in front.
            n = s.curvewt1[c];
            for (int32_t k = s.curvewt1[c] + s.curvewts[c] - 1; k >= s.curvewt1[c]; --k)
                if (readweight(k).x < r.x) {
                    n = k + 1;
                    break;
                }
        }
        // Moves from the end downwards, so that no record is overwritten before it has been
        // copied: with 7 weights and n = 6, record 7 goes to 8 and then 6 to 7.
        for (int32_t i = s.nbweights; i >= n; --i) {
            fault("weights");
            writeweight(i + 1, readweight(i));
        }
        fault("weights");
        writeweight(n, core::WeightRec{r.q, r.c, r.x, w});
        s.curvewts[c] += 1;
        s.nbweights += 1;
        // The runs of all later curves now start one record further on, even those that are empty.
        for (size_t k = c + 1; k < s.curvewt1.size(); ++k) s.curvewt1[k] += 1;
        core::CurveRec cr = readcurve(r.c);
        // The count in the curve's own record must agree with the table in memory.
        cr.nweights = s.curvewts[c];
        writecurve(r.c, cr);
        // A record written over one left stale by a removal is live again.
        s.staleweights = std::max(0, weightrecords() - s.nbweights);
        if (s.nbweights >= 1) s.weighted = QStringLiteral("O");
        g.col = 5;
        g.at(r.row, 5) = rt::CStrSingle(w);
        lookupreset();
    } catch (const rt::Error& e) {
        if (undo) undo->putback();
        lookupreset();
        failed(e);
    }
}

void griddelweight() {
    core::State& s = core::state();
    Cells& g = state().cells;
    RowPoint r;
    if (!weightrow(r)) return;
    if (!confirmweight(r)) return;
    sizetables();
    const size_t c = size_t(r.c);
    int32_t f = 0;
    std::optional<WeightUndo> undo;
    try {
        ensureweightsopen();
        undo.emplace(r.c);
        // Takes the first weight of the curve whose x equals the row's. Record numbers start at 1,
        // so f = 0 means none was found and nothing has been written yet.
        for (int32_t k = s.curvewt1[c]; k <= s.curvewt1[c] + s.curvewts[c] - 1; ++k)
            if (readweight(k).x == r.x) {
                f = k;
                break;
            }
        if (f == 0) {
            core::showmsg(0, msg(1121), 64, QStringLiteral("information"));
            return;
        }
        // Moves upwards from the gap, the reverse of adding: with 5 weights and f = 3, record 4
        // goes to 3 and 5 to 4. The old record 5 stays in the file and is counted as stale below.
        for (int32_t i = f + 1; i <= s.nbweights; ++i) {
            fault("weights");
            writeweight(i - 1, readweight(i));
        }
        s.curvewts[c] -= 1;
        s.nbweights -= 1;
        for (size_t k = c + 1; k < s.curvewt1.size(); ++k) s.curvewt1[k] -= 1;
        core::setmodif(core::modmark_cutmain, true);
        // When the removed weight is the last record the loop above writes nothing, so the weights
        // file has to be marked here.
        core::setmodif(core::setfile_weights, true);
        core::CurveRec cr = readcurve(r.c);
        cr.nweights = s.curvewts[c];
        writecurve(r.c, cr);
        g.col = 5;
        g.at(r.row, 5).clear();
        s.staleweights += 1;
        s.weighted = s.nbweights > 0 ? QStringLiteral("O") : QStringLiteral("n");
        lookupreset();
    } catch (const rt::Error& e) {
        // undo is still empty if opening the weights file was what failed.
        if (undo) undo->putback();
        lookupreset();
        failed(e);
    }
}

void installediting() {
    // Until this has run, the grid's cell event hook is not tied to cellevent.
    celleventhook() = [] { cellevent(); };
}

} // namespace grid
