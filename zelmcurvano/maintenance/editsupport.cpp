// Small helpers shared by the addition, the deletion and the date entry.
#include "zelmcurvano/maintenance/editsupport.h"

#include "forms/controls.h"
#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/largepages.h"
#include "runtime/numfile.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/datecalc.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/maintenance/addstate.h"
#include "zelmcurvano/maintenance/report.h"
#include "zelmcurvano/maintenance/setrecords.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/services/loophooks.h"

#include <QDate>
#include <algorithm>
#include <cstring>
#include <limits>

namespace maintenance::edit {

const QString annul = QStringLiteral("annul");

QString num(int64_t v) {
    return QString::number(v);
}

void print(const QString& line) {
    output::drz_print(11, 0, line, 0, 0);
}

// One console question; gives the answer ("annul" for a cancel).
QString ask(const QString& text, bool needed, bool cancellable) {
    auto& m = messages::state();
    messages::resetf3();
    m.msgtext = messages::addmsg(1, text);
    m.needanswer = needed ? QStringLiteral("o") : QStringLiteral("n");
    if (!cancellable) m.f3showcancel = QStringLiteral("N");
    messages::f3turn();
    m.f3showcancel.clear();
    return m.answer;
}

// The checker, as the command loop would run it.
void detection() {
    if (const services::CommandFn fn = services::command(QStringLiteral("détection")))
        fn(QString());
    else
        services::notbuilt(QStringLiteral("détection"));
}

// checknum's "ok", its overflow counted as a refusal; the value in v.
bool checked(const QString& answer, int32_t lo, int32_t hi, int32_t& v) {
    QString t = answer;
    try {
        if (core::checknum(t, lo, hi) != QLatin1String("ok")) return false;
        v = rt::CLng(rt::CDbl(t));
    } catch (const rt::Error&) { return false; }
    return true;
}

// The listing stays in view beside the console: the graph window is shown
// again without waiting, its own button hidden on the first showing.
void widelisting() {
    forms::Form* f = reportform();
    auto* pic = f ? f->find<forms::PictureBox>(QStringLiteral("Image1")) : nullptr;
    if (!pic) return;
    const int grow = forms::clientRoom(f).width() - f->width();
    if (grow <= 0) return;
    const double twips = double(grow) * core::state().twipsx;
    for (const QString& control : {QString(), QStringLiteral("Image1")})
        f->setProp(control, QStringLiteral("Width"),
                   f->prop(control, QStringLiteral("Width")).value.toDouble() + twips);
}

void showlisting(bool first) {
    forms::Form* f = reportform();
    if (f && first) {
        if (auto* b = f->find<QWidget>(QStringLiteral("commande1"))) b->setVisible(false);
        f->hideForm();
    }
    output::state().printkeymode = QStringLiteral("ena");
    if (f) f->showForm();
}

bool isannul(const QString& a) {
    return a == annul;
}

QString tabbed() {
    return QString(QChar(9));
}

void printopen(const QString& text) {
    output::drz_print(11, 0, text, 1, 0);
}

// Prints text in colour, then puts the former colour back.
void printcoloured(const QString& text, int32_t colour, bool endline) {
    const int32_t was = output::drz_getforecolor(11, 0);
    output::drz_forecolor(11, 0, colour);
    output::drz_print(11, 0, text, endline ? 0 : 1, 0);
    output::drz_forecolor(11, 0, was);
}

// One console turn on the pending text: header, then the question; the
// default answer taken by an empty reply when the answer is not required.
QString turn(const QString& text, bool needed, const QString& def, bool cancellable) {
    auto& m = messages::state();
    messages::resetf3();
    m.msgtext = messages::addmsg(1, text);
    m.needanswer = needed ? QStringLiteral("o") : QStringLiteral("n");
    m.defanswer = def;
    if (!cancellable) m.f3showcancel = QStringLiteral("N");
    messages::f3turn();
    m.f3showcancel.clear();
    m.defanswer.clear();
    return m.answer;
}

void cancelinfo() {
    core::showmsg(0, msg(29), 64, msg(99));
}

// True when the answer ends the addition: the module was switched away (closed
// here) or the question was cancelled (told, and the addition marked cancelled).
bool leftquestion(const QString& ans) {
    if (core::isswitch(1)) {
        core::finmodule();
        return true;
    }
    if (isannul(ans)) {
        cancelinfo();
        addstate().addreturn = 105;
        return true;
    }
    return false;
}

// The number typed, read in the user's format; false when it is none.
bool numberof(const QString& answer, double& v) {
    QString t = answer;
    if (!core::isnumber(t)) return false;
    try {
        v = rt::CDbl(t);
    } catch (const rt::Error&) { return false; }
    return true;
}

// checkrange's "ok" over the single-precision range.
bool inrange(const QString& answer, double& v) {
    if (core::checkrange(answer, -3.402823e38f, 3.402823e38f) != QLatin1String("ok")) return false;
    return numberof(answer, v);
}

core::CurveRec curverec(int c) {
    return core::CurveRec::decode(rt::fileGet(core::setfile_curves, c, core::curveRecLen));
}

void putcurverec(int c, const core::CurveRec& r) {
    rt::filePut(core::setfile_curves, c, r.encode());
    core::setmodif(core::setfile_curves, true);
}

core::ParamRec paramrec() {
    return core::ParamRec::decode(rt::fileGet(core::setfile_params, 1, core::paramRecLen));
}

void putparamrec(const core::ParamRec& p) {
    rt::filePut(core::setfile_params, 1, p.encode());
    core::setmodif(core::setfile_params, true);
}

bool datesabscissae() {
    return core::state().parambuf.dates.toUpper() == QLatin1String("O");
}

int32_t serialday(int16_t day, int16_t month, int32_t year) {
    return core::trelvanobj().prog1nnj(day, month, year);
}

// Pages of 32766 points for the longest curve.
void repage() {
    auto& a = addstate();
    for (size_t c = 1; c < a.curvepoints.size(); ++c) a.maxnpoints = std::max(a.maxnpoints, a.curvepoints[c]);
    a.nbpages = 1;
    for (int32_t p = a.maxnpoints; p > 32766; p -= 32766) ++a.nbpages;
    a.ptsperpage = a.nbpages > 1 ? 32766 : a.maxnpoints;
}

void placepoint(int32_t pointno) {
    auto& a = addstate();
    a.curpage = 1;
    a.entryoffset = pointno;
    while (a.entryoffset > 32766) {
        ++a.curpage;
        a.entryoffset -= 32766;
    }
}

QString datedefault(int kind) {
    const auto& a = addstate();
    const auto at = a.typeddates.find({a.curcourbe, a.curpage, a.entryoffset - 1});
    if (at == a.typeddates.end()) return QString();
    const int32_t v = kind == 1 ? at->second.first : at->second.second;
    return v != 0 ? num(v) : QString();
}

void keepdate(int32_t year, int16_t month) {
    auto& a = addstate();
    a.typeddates[{a.curcourbe, a.curpage, a.entryoffset}] = {year, month};
}

// A point record with the fields the entry gives; the other fields blank,
// never what an earlier record held.
core::PointRec newrecord(int16_t c, int32_t pointno) {
    core::PointRec r;
    r.x = addstate().newx;
    r.y = addstate().newy;
    r.curve = c;
    r.point = pointno;
    return r;
}

namespace {

// A weight names its point by the record number in the whole set: the
// weights of the records from at on follow them one record on. Gives the
// weight companion as it was, empty when nothing changed.
QByteArray shiftweights(int32_t at) {
    const auto& cs = core::state();
    if (cs.weighted != QLatin1String("O") || cs.curfile6.isEmpty() || !rt::fileExists(cs.curfile6)) return {};
    const QByteArray old = rt::readFile(cs.curfile6);
    QByteArray b = old;
    // The stale records behind the live ones are left alone.
    const int64_t live =
        std::max<int64_t>(0, b.size() / core::weightRecLen - std::max<int32_t>(0, cs.staleweights));
    bool changed = false;
    for (int64_t i = 0; i < live; ++i) {
        char* r = b.data() + i * core::weightRecLen;
        int32_t no;
        std::memcpy(&no, r, 4);
        if (no < at) continue;
        ++no;
        std::memcpy(r, &no, 4);
        changed = true;
    }
    if (!changed) return {};
    core::writewholefile(cs.curfile6, b);
    return old;
}

} // namespace

// Writes rec as record at, the records at..last moving one record on (their
// point numbers raised when they belong to curve c), in one write: stopped
// or failed, nothing has moved. False when the user stopped the pass.
bool insertrecord(int32_t at, int32_t last, int16_t c, const core::PointRec& rec) {
    QByteArray block = rec.encode();
    bool renumbered = false;
    if (last >= at) {
        // The records moved are read straight behind the new one.
        const int32_t total = last - at + 1;
        block.resize(int64_t(total + 1) * core::pointRecLen);
        rt::largepages(block.data(), size_t(block.size()));
        core::getpointsinto(at, total, block.data() + core::pointRecLen);
        int32_t calls = 0;
        char* p = block.data() + core::pointRecLen;
        for (int32_t i = 0; i < total; ++i, p += core::pointRecLen) {
            int16_t cv;
            std::memcpy(&cv, p + 16, 2);
            if (cv == c) {
                int32_t no;
                std::memcpy(&no, p + 18, 4);
                ++no;
                std::memcpy(p + 18, &no, 4);
                renumbered = true;
            }
            // The progress display and the stop test every 4000 records: one
            // call per record would cost more than the move itself. The
            // display draws its bar only at multiples of 100.
            if (((i + 1) % 4000 == 0 || i + 1 == total) && !passstep(total, i + 1, calls, c)) return false;
        }
    }
    const QByteArray weights = shiftweights(at);
    try {
        core::putmoved(at, block, renumbered ? c : int16_t(0));
    } catch (const rt::Error&) {
        try {
            if (!weights.isEmpty()) core::writewholefile(core::state().curfile6, weights);
        } catch (const rt::Error&) {}
        throw;
    }
    if (!weights.isEmpty()) core::setmodif(core::setfile_weights, true);
    auto& cs = core::state();
    cs.nbptrecs += 1;
    cs.nbcoord += 1;
    return true;
}

// The curve table on the listing surface, counts refreshed from the curve records.
void listcurves() {
    auto& cs = core::state();
    auto& a = addstate();
    const int n = cs.nbcourbes;
    a.curvepoints.resize(n + 1, 0);
    a.curvenames.resize(n + 1);
    int32_t t = 0;
    for (int i = 1; i <= n; ++i) {
        const core::CurveRec r = curverec(i);
        a.curvepoints[i] = r.npoints;
        a.curvenames[i] = r.name;
        t += r.npoints;
        QString last = QStringLiteral("n/a");
        if (t >= 1) {
            const core::PointRec p = core::getpoint(t);
            if (p.curve == i) last = rt::CStr(p.x);
        }
        print(msg(577) + num(i) + tabbed() + msg(661) + tabbed() + r.name + tabbed() + tabbed() + msg(662) +
              num(r.npoints) + tabbed() + tabbed() + msg(1343) + last);
    }
    print(msg(1086));
    print(msg(677));
}

// The curve to extend, 1..nbcourbes; 0 for the exit, a back step or an abandon.
int16_t askcurve() {
    auto& cs = core::state();
    output::state().printkeymode = QStringLiteral("ena");
    for (;;) {
        const QString a = turn(msg(40), true);
        if (core::isswitch(1)) return 0;
        if (isannul(a)) {
            cancelinfo();
            addstate().addreturn = 105;
            return 0;
        }
        int32_t v = 0;
        if (!checked(a, 0, cs.nbcourbes, v)) {
            if (yesnobox(337)) continue;
            acquisition::annulmodule();
            return 0;
        }
        if (v == 0) {
            core::annulrun();
            return 0;
        }
        return int16_t(v);
    }
}

bool webmode(const QString& mode) {
    return mode == QLatin1String("frmsoap") || mode == QLatin1String("crtime");
}

namespace {

// One date part typed for a new or inserted point; 337 refuses it.
Entry pointpart(const QString& q, int32_t lo, int32_t hi, const QString& again, const QString& def,
                int32_t& v) {
    QString extra;
    for (;;) {
        // The default stands in the answer box: an answer is required.
        messages::state().f3prefill = def;
        const QString a = turn(q + extra, true, def);
        if (core::isswitch(1)) return Entry::Abandon;
        if (isannul(a)) return Entry::Back;
        int32_t x = 0;
        if (checked(a, lo, hi, x)) {
            v = x;
            return Entry::Ok;
        }
        if (!yesnobox(337)) {
            core::state().abortflag = QStringLiteral("O");
            return Entry::Abandon;
        }
        extra = again.isEmpty() ? QString() : QStringLiteral("\r\n") + again;
    }
}

// A value typed in the single-precision range; 337 refuses it.
Entry rangedvalue(const QString& q, double& v) {
    for (;;) {
        const QString a = turn(q, true);
        if (core::isswitch(1)) return Entry::Abandon;
        if (isannul(a)) return Entry::Back;
        if (inrange(a, v)) return Entry::Ok;
        if (!yesnobox(337)) {
            core::state().abortflag = QStringLiteral("O");
            return Entry::Abandon;
        }
    }
}

Entry pointentrydate() {
    auto& cs = core::state();
    auto& a = addstate();
    const int16_t opt = cs.parambuf.dateopt;
    const bool askyear = opt != 4, askmonth = opt != 3, askday = opt <= 1 || opt == 4;
    for (;;) {
        DateParts d;
        int32_t v = 0;
        bool first = true;
        Entry e = Entry::Ok;
        auto part = [&](bool asked, const QString& q, int32_t lo, int32_t hi, const QString& again,
                        const QString& def, int32_t& out) {
            if (!asked || e != Entry::Ok) return;
            e = pointpart(q, lo, hi, again, def, out);
            if (e == Entry::Back && !first) e = Entry::Ok, out = INT32_MIN; // restart the sequence
            first = false;
        };
        int32_t year = 0, month = 6, day = 15;
        if (!askyear) year = QDate::currentDate().year();
        part(askyear, msg(31), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
             QString(), datedefault(1), year);
        if (year == INT32_MIN) continue;
        part(askmonth, msg(32), 1, 12, msg(64) + QStringLiteral(" ") + msg(39), datedefault(2), month);
        if (month == INT32_MIN) continue;
        part(askday, msg(33), 1, 31, msg(65) + QStringLiteral(" ") + msg(39), QString(), day);
        if (day == INT32_MIN) continue;
        if (e != Entry::Ok) return e;
        (void)v;
        d.year = year;
        d.month = int16_t(month);
        d.day = int16_t(day);
        keepdate(d.year, d.month);
        a.newx = double(serialday(d.day, d.month, d.year));
        return Entry::Ok;
    }
}

} // namespace

Entry pointentry(int16_t& page, int16_t kind) {
    (void)page;
    (void)kind;
    auto& a = addstate();
    for (;;) {
        Entry e;
        if (datesabscissae()) {
            e = pointentrydate();
        } else {
            print(QStringLiteral("point ") + tabbed() + num(a.entryoffset) + tabbed() + msg(670) + tabbed() +
                  num(a.newcurveidx));
            e = rangedvalue(msg(34), a.newx);
        }
        if (e == Entry::Back) {
            a.backflag = QStringLiteral("O");
            cancelinfo();
            a.nestedappend = QStringLiteral("O");
        }
        if (e != Entry::Ok) return e;
        e = rangedvalue(msg(35), a.newy);
        if (e == Entry::Back) continue; // the abscissa again
        return e;
    }
}

} // namespace maintenance::edit
