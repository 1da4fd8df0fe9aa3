// The point entry of the grid window: new points typed one value at a time
// and written at the end of the set.
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/filtermarks.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/backup.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/grid/GRILLZ.h"
#include "zelmcurvano/grid/editing.h"
#include "zelmcurvano/grid/editingsupport.h"
#include "zelmcurvano/messages/prompt.h"

#include <cmath>

namespace grid {

using rt::is;
using namespace edit;

namespace {

constexpr int32_t moveblock = 1 << 14;

// Moves the first count point records from their place for `from` curves to
// their place for `to` curves (one curve record more or less in front of
// them), a block at a time in the order that never overwrites a record not
// yet moved. nbcourbes is `to` afterwards.
void shiftpoints(int32_t count, int16_t from, int16_t to) {
    core::State& c = core::state();
    auto moveone = [&](int32_t k) {
        const int32_t m = std::min(moveblock, count - k + 1);
        c.nbcourbes = from;
        const QByteArray b = core::getpoints(k, m);
        c.nbcourbes = to;
        core::putpoints(k, b);
    };
    try {
        if (to > from) {
            for (int32_t k = ((count - 1) / moveblock) * moveblock + 1; k >= 1; k -= moveblock) moveone(k);
        } else {
            for (int32_t k = 1; k <= count; k += moveblock) moveone(k);
        }
    } catch (...) {
        c.nbcourbes = to;
        throw;
    }
    c.nbcourbes = to;
}

// A count of further points as typed: -1 when it is not a whole number of 0
// to 32767 ("0" exactly counts as 0).
int32_t countof(const QString& t) {
    if (t.trimmed() == QLatin1String("0")) return 0;
    const double v = numof(t);
    if (v >= 1 && v <= 32767 && v == std::floor(v)) return int32_t(v);
    return -1;
}

// Asks the further points of a curve. newcurve: a new curve ("0" refused
// with 864). Returns the count, or -1 when the dialogue was closed or the
// user abandoned.
int32_t askcount(bool newcurve) {
    core::State& c = core::state();
    auto& e = state().entry;
    for (;;) {
        const QString a = messages::inputdlg(msg(7) + QString::number(c.nbcourbes + (newcurve ? 1 : 0)),
                                             msg(newcurve ? 100 : 10),
                                             newcurve ? QStringLiteral("1") : QStringLiteral("0"), 0, 0);
        if (core::isswitch(3)) return -1;
        (newcurve ? e.newanswer : e.lastanswer) = a;
        if (a.isEmpty()) {
            if (core::showmsg(1, msg(101), 4, msg(98)) == rt::btnYes) continue;
            abandon();
            return -1;
        }
        QString t = a;
        if (!core::isnumber(t)) {
            if (core::showmsg(1, msg(8), 4, msg(98)) == rt::btnYes) continue;
            abandon();
            return -1;
        }
        const int32_t n = countof(t);
        if (n == 0 && newcurve) {
            core::showmsg(0, msg(864), 64, msg(98));
            continue;
        }
        if (n >= 0) return n;
        if (core::showmsg(1, msg(9), 4, msg(98)) == rt::btnYes) continue;
        abandon();
        return -1;
    }
}

// The grid row after the last one showing a record, when that record is
// the last of the set; -1 when the grid shows another page.
int32_t rowafterlast(int32_t lastrecord) {
    const State& s = state();
    const Cells& g = s.cells;
    for (int32_t row = g.rows - 1; row >= 0; --row) {
        const int32_t k = rowrecord(row);
        if (k > 0) return k == lastrecord ? row + 1 : -1;
    }
    return lastrecord == 0 ? g.fixedrows : -1;
}

void showpoint(int32_t r, const core::PointRec& p) {
    Cells& g = state().cells;
    const int32_t row = rowafterlast(r - 1);
    if (row < 0) return;
    if (row >= g.rows) {
        if (g.rows >= pagesize) return;
        g.setrows(row + 1);
    }
    gridsetrow(row + 1, r, float(p.x), float(p.y), p.curve, p.point);
}

// Writes the sections behind the points of the working copy again, as the
// save will write them.
void rewritetail(int32_t r) {
    core::State& c = core::state();
    if (!rt::fileIsOpen(core::setfile_main) || c.workcopy.isEmpty() ||
        rt::fileOpenPath(core::setfile_main) != c.workcopy)
        return;
    try {
        int32_t n = c.nbweights;
        int32_t pos = 62 * c.nbcourbes + 106 + 30 * r;
        int16_t fn = 1;
        core::saveweights(n, pos, fn);
        QByteArray tail = rt::readFile(c.curfile4).left(25 * c.commentlen);
        tail.append(QByteArray(25 * c.commentlen - tail.size(), ' '));
        tail += c.sectionmarks[5].isEmpty() ? QByteArray("E5") : c.sectionmarks[5].toLatin1();
        if (rt::fileExists(c.curfile5)) tail += rt::readFile(c.curfile5);
        rt::filePut(core::setfile_main, 0, tail);
    } catch (const rt::Error&) {
        // The save composes these sections itself; the copy's tail is only a convenience.
    }
}

void endofentry(int32_t r) {
    State& s = state();
    s.gridadds += 1;
    rewritetail(r);
    gridmode(r);
    if (r > pagesize) {
        pagetolast();
        gridnav(s.navwords[5]); // "dernier"
    } else
        gridnav(s.navwords[1]); // "affiche"
    gridfill(0);
    auto& k = s.ctl;
    // The point's writing emptied the information box: the curve list, a
    // new curve's name with it, comes back now, while the set is open.
    if (const QString list = curvelisttext(); !list.isEmpty()) k.text3 = list;
    k.del = k.copy = k.link = k.stats = true;
    k.text4.clear();
    k.frame4 = k.validation = false;
    s.entry = EntryState{};
    s.entrystep.clear();
}

// The point of the entry with its curve record and parameter record; a new
// curve is counted here, with its first point, so that an entry left before
// it leaves the set as it was. Raises rt::Error with everything put back.
void writepoint(bool newcurve, const core::CurveRec& fresh, const core::ParamRec& asked) {
    core::State& c = core::state();
    State& s = state();
    auto& e = s.entry;
    const int16_t n0 = c.nbcourbes;
    const int16_t cn = newcurve ? int16_t(n0 + 1) : n0;
    const int32_t r = s.gridrecs + 1;
    core::ParamRec p = asked;
    core::CurveRec cur = newcurve ? fresh : readcurve(cn);
    const int32_t pn = newcurve ? 1 : cur.npoints + 1;
    core::PointRec pt;
    pt.x = numof(e.xtext);
    pt.y = numof(e.ytext);
    pt.curve = cn;
    pt.point = pn;
    const bool anchored = p.filteraxis == QLatin1String("X") && p.filter != QLatin1String("n") &&
                          !p.anchorpos.isEmpty() && p.anchorpos.at(0).unicode() >= 45;
    if (anchored) {
        p.filteranchor = pt.x;
        // The combination digit of the anchor's letter; any other anchor is combination 0.
        const QChar a = p.anchorpos.at(0);
        const bool letter = a >= QLatin1Char('a') && a <= QLatin1Char('g');
        pt.filtermark =
            letter ? QString::number(acquisition::filterletter(p.anchorpos.left(1))) : QStringLiteral("0");
    }
    bool moved = false;
    try {
        if (newcurve && n0 > 0 && s.gridrecs > 0) {
            fault("move");
            moved = true;
            shiftpoints(s.gridrecs, n0, cn);
        } else
            c.nbcourbes = cn;
        fault("point");
        core::putpoint(r, pt);
        cur.npoints = pn;
        fault("curve");
        writecurve(cn, cur);
        p.nbcurves = cn;
        fault("param");
        writeparam(p);
    } catch (...) {
        // The curve record and the point written behind the last point are
        // not counted while the parameter record keeps the old count.
        if (moved) shiftpoints(s.gridrecs, cn, n0);
        c.nbcourbes = n0;
        if (!newcurve) {
            try {
                cur.npoints = pn - 1;
                writecurve(cn, cur);
            } catch (const rt::Error&) {}
        }
        throw;
    }
    sizetables();
    if (newcurve) {
        c.curvewt1[size_t(cn)] = c.nbweights + 1;
        c.curvewts[size_t(cn)] = 0;
    }
    c.curvepts[size_t(cn)] = pn;
    c.nbcoord += 1;
    c.nbptrecs += 1;
    s.gridrecs = r;
    if (r == 1) {
        c.xmin = c.xmax = pt.x;
        c.ymin = c.ymax = pt.y;
    } else {
        c.xmin = std::min(c.xmin, pt.x);
        c.xmax = std::max(c.xmax, pt.x);
        c.ymin = std::min(c.ymin, pt.y);
        c.ymax = std::max(c.ymax, pt.y);
    }
    s.emptysetmark = QStringLiteral("n");
    s.ctl.text3.clear();
    showpoint(r, pt);
}

} // namespace

void gridsetrow(int32_t row, int32_t record, float x, float y, int16_t curve, int32_t point) {
    Cells& g = state().cells;
    const int32_t r = row - 1;
    if (r < 0 || r >= g.rows) return;
    g.at(r, 0) = QString::number(record);
    g.at(r, 1) = rt::CStrSingle(x);
    g.at(r, 2) = rt::CStrSingle(y);
    g.at(r, 3) = QString::number(curve);
    g.at(r, 4) = QString::number(point);
}

bool newcurveweight() {
    core::State& c = core::state();
    if (rt::UCase(c.parambuf.weighting) != QLatin1String("O")) return true;
    QString dflt = QStringLiteral("1");
    for (;;) {
        const QString a = messages::inputdlg(msg(673), msg(426), dflt, 0, 0);
        if (core::isswitch(3)) return false;
        dflt = a;
        if (a.isEmpty()) {
            if (core::showmsg(1, msg(4), 49, msg(99)) == rt::btnOK) continue;
            abandon();
            return false;
        }
        QString t = a;
        if (!core::isnumber(t)) {
            if (core::showmsg(1, msg(8), 36, msg(98)) == rt::btnYes) continue;
            abandon();
            return false;
        }
        c.curvebuf.weight = float(numof(t));
        return true;
    }
}

void grill_addpnt() {
    core::State& c = core::state();
    State& s = state();
    c.modid = QStringLiteral("grill_addpnt");
    core::closefile(core::setfile_main);
    if (is(s.newsetword, "new")) {
        core::backupdataset();
        if (is(c.backupstate, "op1")) {
            c.abortflag = QStringLiteral("O");
            return;
        }
    }
    c.commentlen = c.extcomments == QLatin1String("1") ? core::commentRecXLen : core::commentRecLen;
    core::opendataset(0, QStringLiteral("111111"), c.commentlen);
    if (core::isswitch(4)) return;
    if (s.gridadds == 0) {
        c.nbcourbes = readparam().nbcurves;
        sizetables();
        if (core::showmsg(1, msg(2), 33, QStringLiteral("message")) != rt::btnOK) return;
    }
    auto& k = s.ctl;
    k.del = k.copy = k.link = k.stats = false;
    k.text3 = msg(1022);
    k.frame4 = k.validation = true;
    k.text4 = msg(95) + QStringLiteral("  ") + QString::number(std::max<int16_t>(s.entry.entryno, 1));
    if (s.entry.entryno == 0) s.entrystep = QStringLiteral("o");
    sync();
}

void validation() {
    freshaction();
    core::State& c = core::state();
    State& s = state();
    auto& e = s.entry;
    auto& k = s.ctl;
    s.entrytext = k.text5;
    k.text5.clear();
    if (e.entryno == 0) {
        e = EntryState{};
        e.newcurvemark = QStringLiteral("n");
        e.entryno = 1;
        s.entrystep = QStringLiteral("o");
    }
    k.frame4 = k.validation = true;
    const QString ordinateprompt = msg(5) + QStringLiteral("  ") + QString::number(e.entryno);
    QString t = s.entrytext;
    if (is(s.entrystep, "o")) {
        e.xtext = s.entrytext;
        if (e.xtext.isEmpty()) {
            if (core::showmsg(1, msg(4), 49, msg(99)) != rt::btnOK) abandon();
            return sync();
        }
        if (!core::isnumber(t)) {
            core::showmsg(1, msg(8), 36, msg(98));
            return sync();
        }
        e.xtext = t;
        s.entrystep = QStringLiteral("n");
        k.text4 = ordinateprompt;
        return sync();
    }
    e.ytext = s.entrytext;
    if (e.ytext.isEmpty()) {
        if (core::showmsg(1, msg(4), 49, msg(99)) == rt::btnOK)
            k.text4 = ordinateprompt;
        else
            abandon();
        return sync();
    }
    if (!core::isnumber(t)) {
        if (core::showmsg(1, msg(8), 36, msg(98)) == rt::btnYes) k.text4 = ordinateprompt;
        return sync();
    }
    e.ytext = t;
    k.validation = k.frame4 = false;
    // Until the point is written the ordinate is still expected: a question
    // left or a failure lets the user give it again.
    auto keepordinate = [&] {
        s.entrystep = QStringLiteral("n");
        k.validation = k.frame4 = true;
        k.text4 = ordinateprompt;
        sync();
    };
    try {
        bool newcurve = false;
        core::CurveRec fresh;
        if (!rt::fileIsOpen(core::setfile_main) || !rt::fileIsOpen(core::setfile_curves) ||
            !rt::fileIsOpen(core::setfile_params)) {
            // A save meanwhile (statistics, link) closed the set's files.
            for (int16_t f : {1, 2, 3}) core::closefile(f);
            core::opendataset(0, QStringLiteral("111000"), 0);
            if (core::isswitch(4)) return keepordinate();
        }
        if (e.curvestarted == 0) {
            core::ParamRec p = readparam();
            c.nbcourbes = p.nbcurves;
            QString name;
            auto askname = [&] {
                name = messages::inputdlg(msg(288), msg(426), msg(671), 0, 0);
                return !core::isswitch(3);
            };
            if (c.nbcourbes == 0) {
                const QString title = messages::inputdlg(msg(133), msg(426), msg(120), 0, 0);
                if (core::isswitch(3)) return keepordinate();
                if (!askname()) return keepordinate();
                p.title = title.left(50);
                p.weighting = core::showmsg(1, msg(137), 36, msg(426)) == rt::btnYes ? QStringLiteral("O")
                                                                                     : p.weighting;
                newcurve = true;
            } else if (core::showmsg(1, msg(6), 292, msg(37)) == rt::btnYes) {
                e.newcurvemark = QStringLiteral("o");
                if (!askname()) return keepordinate();
                newcurve = true;
            } else {
                const int32_t n = askcount(false);
                if (n < 0) return keepordinate();
                e.lastleft = e.lasttotal = int16_t(n);
            }
            if (newcurve) {
                fresh.name = name.left(40);
                fresh.weight = 1;
                c.parambuf = p;
                c.curvebuf = fresh;
                if (!newcurveweight()) return keepordinate();
                fresh.weight = c.curvebuf.weight;
                const int32_t n = askcount(true);
                if (n < 0) return keepordinate();
                e.newleft = e.newtotal = int16_t(n);
            }
            writepoint(newcurve, fresh, p);
        } else {
            writepoint(false, fresh, readparam());
        }
    } catch (const rt::Error& er) {
        failed(er);
        return keepordinate();
    }
    s.entrystep = QStringLiteral("o");
    bool complete = false;
    if (e.curvestarted == 1) {
        if (e.newleft >= 1)
            e.newleft -= 1;
        else if (e.lastleft >= 1)
            e.lastleft -= 1;
        if (e.newleft == 0 && e.lastleft == 0) complete = true;
    } else if (e.newleft >= 1 || e.lastleft >= 1) {
        e.curvestarted = 1;
    } else
        complete = true;
    if (complete) {
        endofentry(s.gridrecs);
    } else {
        e.entryno += 1;
        majtext4(e.entryno, e.lasttotal, e.newtotal);
    }
    sync();
}

} // namespace grid
