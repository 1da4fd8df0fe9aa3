#include "zelmcurvano/extdata/odbcbrowse.h"

#include "runtime/errors.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/adofinish.h"
#include "zelmcurvano/extdata/dataaccess.h"
#include "zelmcurvano/extdata/feuille10.h"
#include "zelmcurvano/extdata/fielddesc.h"
#include "zelmcurvano/extdata/search.h"
#include "zelmcurvano/extdata/sqlsource.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/scales/weights.h"

#include <QCoreApplication>

namespace extdata {

using core::msg;

namespace {

void closequietly(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error&) {}
}

void closeobjects() {
    ImportState& s = state().import;
    OdbcImport& o = state().odbc;
    if (o.dbrecsetopen == QLatin1String("o") && s.dbrecset) closequietly([&] { s.dbrecset->Close(); });
    if (o.dbconnopen == QLatin1String("o") && s.dbconn) closequietly([&] { s.dbconn->Close(); });
    if (o.daodbopen == QLatin1String("o") && o.daodb) closequietly([&] { o.daodb->Close(); });
    // Closed objects are no longer open: a later closing must not try again.
    o.dbrecsetopen = o.dbconnopen = o.daodbopen = QStringLiteral("n");
}

void setbuttons(bool on) {
    state().odbc.buttons.fill(on);
}

QString quoted(const QString& name) {
    const auto& c = state().odbc.adodcconn;
    return c ? c->quoteName(name) : delimitname(name, QLatin1Char('"'), QLatin1Char('"'));
}

} // namespace

void ok10(const QString& text) {
    messages::State& m = messages::state();
    m.answer = text.isEmpty() ? m.defanswer : text;
}

void cancel10() {
    messages::state().answer = QStringLiteral("annul");
}

void close10() {
    core::State& c = core::state();
    ImportState& s = state().import;
    OdbcImport& o = state().odbc;
    c.abortflag = QStringLiteral("O");
    s.accessmode.clear();
    c.modid.clear();
    if (o.imprecords != 0) {
        closeobjects();
        if (o.adodcrs) closequietly([&] { o.adodcrs->Close(); });
    }
    ++c.cmdcount;
    o.dbrecsetopen = o.dbconnopen = o.daodbopen = QStringLiteral("n"); // also when nothing was open
}

void closeanswer10(int16_t answer) {
    if (answer == 1) {
        closeobjects();
        core::state().abortflag = QStringLiteral("O");
    }
    core::isswitch(1);
}

void willmove10(int reason) {
    ImportState& s = state().import;
    const auto& rs = state().odbc.adodcrs;
    const int32_t count = rs ? rs->RecordCount() : 0;
    int32_t& r = s.reccounter;
    switch (reason) {
    case 7:
    case 10: r = 0; break;
    case 12: r = 1; break;
    case 13: r = r < count ? r + 1 : count; break;
    case 14:
        if (r >= 2) --r;
        break;
    case 15: r = count; break;
    default: break;
    }
}

QString shownvalue10(const QVariant& v) {
    if (v.isNull()) return QString();
    const int t = v.typeId();
    const bool number = t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Int ||
                        t == QMetaType::LongLong || t == QMetaType::UInt || t == QMetaType::ULongLong;
    return number ? rt::CStr(v.toDouble()) : v.toString();
}

void movecomplete10() {
    ImportState& s = state().import;
    OdbcImport& o = state().odbc;
    const QString position = msg(365) + QString::number(s.reccounter);
    o.texte1.clear();
    if (!o.adodcrs) return;
    const auto& rs = o.adodcrs;
    if (s.curfieldname.isEmpty() && rs->fieldCount() > 0) s.curfieldname = rs->field(0).name;
    if (rs->isEOF() || rs->RecordCount() == 0) {
        o.texte1 = msg(366);
        return;
    }
    int16_t f;
    if (s.selectdone.toUpper() == QLatin1String("O")) {
        const int16_t k = std::clamp<int16_t>(s.showcurve, 0, importCurves);
        f = int16_t(s.fieldnums[2][k] - 1);
    } else {
        f = rs->fieldIndex(s.curfieldname);
    }
    if (f < 0 || f >= rs->fieldCount()) return;
    o.texte1 = rs->field(f).name + QStringLiteral("\r\n") + shownvalue10(rs->value(f)) +
               QStringLiteral("     ") + position;
}

void move10(int reason) {
    const auto& rs = state().odbc.adodcrs;
    if (!rs) return;
    willmove10(reason);
    try {
        switch (reason) {
        case 12: rs->MoveFirst(); break;
        case 13: rs->MoveNext(); break;
        case 14:
            rs->MovePrevious();
            if (rs->isBOF()) rs->MoveFirst(); // the control's own buttons stop on the first
            break;
        case 15: rs->MoveLast(); break;
        default: break;
        }
    } catch (const rt::Error&) {
        // past either end: the display says so
    }
    movecomplete10();
}

void refresh10() {
    OdbcImport& o = state().odbc;
    auto conn = std::dynamic_pointer_cast<SqlConnection>(o.adodcconn);
    if (!conn) throw rt::Error(rt::errObjectRequired, QStringLiteral("Object required"));
    o.adodcrs.reset();
    o.adodcrs = o.adodctype == 2 ? conn->opentable(o.adodcsource) : conn->query(o.adodcsource, {});
    o.imprecords = o.adodcrs->RecordCount();
    willmove10(7);
    movecomplete10();
}

int32_t keykind(int16_t t) {
    if ((t >= 2 && t <= 6) || t == 10 || t == 12 || t == 14 || (t >= 16 && t <= 21) || t == 131) return 1;
    if (t == 7 || (t >= 133 && t <= 135)) return 2;
    if (t == 8 || t == 72 || t == 129 || t == 130 || (t >= 200 && t <= 203)) return 3;
    return 0;
}

void classement10() {
    ImportState& s = state().import;
    OdbcImport& o = state().odbc;
    const bool french = core::french();
    s.navflag = QStringLiteral("n");
    o.sortfields = {};
    setbuttons(false);
    const int16_t curve = std::clamp<int16_t>(s.selcurve, 0, importCurves);
    try {
        o.sortfields[curve] = o.adodcrs->field(s.browsefield).name;
    } catch (const rt::Error&) {}
    const QString select = QStringLiteral("select * from ") + quoted(s.tablename);
    QString automatic = select + QStringLiteral(" order by ") + quoted(o.sortfields[curve]);
    for (;;) { // question 1, again after a refused request
        cls10(1);
        print10(1, msg(354));
        print10(1, automatic);
        print10(1, msg(355));
        print10(1, msg(356)); // the text ends with its default
        o.adodcnavigate = false;
        o.texte1enabled = true;
        o.texte1.clear();
        show10();
        if (core::isswitch(2)) return;
        const QString a = messages::state().answer.toUpper();
        const bool yes = a == QLatin1String("O") || (!french && a == QLatin1String("Y"));
        QString typedselect, typedorder;
        if (yes) {
            cls10(1);
            print10(1, msg(357));
            print10(1, msg(358) + QLatin1Char(' ') + s.tablename + QLatin1Char(' ') + msg(359));
            o.texte1.clear();
            show10();
            if (core::isswitch(2)) return;
            typedselect = messages::state().answer;
            cls10(1);
            print10(1, msg(357));
            print10(1, msg(832) + QLatin1Char(' ') + msg(359));
            o.texte1.clear();
            show10();
            if (core::isswitch(2)) return;
            typedorder = messages::state().answer;
        }
        try {
            if (o.adodcrs) closequietly([&] { o.adodcrs->Close(); });
            o.adodcconnect = QStringLiteral("dsn=") + o.dsnname + QLatin1Char(';');
            o.adodctype = 1;
            o.adodcsource = yes ? typedselect + QLatin1Char(' ') + typedorder : automatic;
            // A typed request is one read-only SELECT, nothing else.
            if (yes && !isreadonlyselect(o.adodcsource))
                throw rt::Error(3001, QStringLiteral("Only one SELECT statement is accepted."));
            o.queryprefix = yes ? typedselect : select;
            refresh10();
        } catch (const rt::Error& e) {
            // Closed while the request ran: the import is abandoned.
            if (core::isswitch(2)) return;
            // A request given up at the time-out says so.
            core::showmsg(1, istimedout(e) ? msg(361) + core::crlf + e.description() : msg(361), 48, msg(98));
            // The request offered was refused: its order names a field of a
            // typed request the table lacks. It is offered again without the
            // order, which the table takes, instead of the same refusal for ever.
            if (!yes) automatic = select;
            continue;
        }
        break;
    }
    if (s.selcount >= 1) {
        cls10(1);
        print10(1, msg(362));
        show10();
        if (core::isswitch(2)) return;
        s.selrestart = messages::state().answer;
    } else {
        s.sortflag = QStringLiteral("o");
        o.texte1.clear();
    }
    setbuttons(true);
    adofielddesc();
    if (core::isswitch(1)) {
        int16_t n = 10;
        messages::unloadform(n);
    }
}

void cleprim10() {
    ImportState& s = state().import;
    OdbcImport& o = state().odbc;
    if (!o.adodcrs) rt::raise(rt::errObjectRequired);
    const FieldInfo f = o.adodcrs->field(s.browsefield);
    const int32_t kind = keykind(f.type);
    if (kind == 0) {
        // The key stays as it was, so criteria never run on a key the
        // search helper does not have.
        core::showmsg(1, msg(831), 16, msg(37));
        return;
    }
    s.keyfieldname = f.name;
    s.keyfieldidx = s.browsefield;
    if (s.dbfinder) s.dbfinder->PrimaryKey(f.name, kind);
    core::showmsg(1, msg(833), 64, msg(37));
}

namespace {

// A step of the reading: an action cancelled by the source (3426) is passed
// over and the reading goes on with the next step.
template <class F> void readstep(F&& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        if (e.number() != 3426) throw;
    }
}

// Stores the current record of rs as point (offset, page) of curve c.
void storepoint(Recordset& rs, int16_t c, int32_t offset, int16_t page) {
    ImportState& s = state().import;
    readstep([&] { s.ptnew.at(1, offset, page, c) = valuetodouble(rs.value(s.fieldnums[1][c] - 1), true); });
    readstep([&] { s.ptnew.at(2, offset, page, c) = valuetodouble(rs.value(s.fieldnums[2][c] - 1), true); });
}

// A move of the data control while the records are read: as the control's
// own buttons, but a failing move stops the reading.
void readmove(int reason) {
    auto& rs = state().odbc.adodcrs;
    willmove10(reason);
    readstep([&] {
        if (reason == 12)
            rs->MoveFirst();
        else
            rs->MoveNext();
    });
    movecomplete10();
}

// The import abandoned from the end of selection: the window unloaded, no
// data set written.
void abandon10() {
    ++core::state().cmdcount;
    int16_t n10 = 10;
    messages::unloadform(n10);
}

// Reads the records of every curve into ptnew; throws what the reading met.
// False when the search helper could not evaluate a filter (the run is then
// abandoned).
bool readcurves10(int16_t curves) {
    ImportState& s = state().import;
    OdbcImport& o = state().odbc;
    core::State& c = core::state();
    auto& rs = o.adodcrs;
    const int32_t count = rs->RecordCount();
    for (int16_t k = 1; k <= curves; ++k) {
        s.selcurve = k;
        s.showcurve = k;
        readmove(12);
        for (int32_t i = 1; i < s.beginrec[k]; ++i) readmove(13);
        int32_t n = 1;
        s.curvepoints[k] = 0;
        if (!s.curvewhere[k].isEmpty()) {
            // The filter alone chooses the records, in the search's order;
            // the search helper is asked itself, through no routine of the layer.
            if (!s.dbfinder || !s.dbrecset) rt::raise(rt::errObjectRequired);
            s.dbrecset->MoveFirst();
            bool found = false;
            try {
                found = s.dbfinder->FindFirst(s.curveterms[size_t(k)]);
            } catch (const rt::Error& e) {
                // The import closed while the search ran: nothing more to say.
                if (e.number() == errRequestAbandoned) throw;
                // A search that could not be evaluated is abandoned below
                // with its own warning, whatever reading it failed on.
                if (c.abortflag != QLatin1String("O") && e.number() != 3426) throw;
            }
            if (c.abortflag == QLatin1String("O")) {
                core::showmsg(0, msg(11), 32, msg(1340));
                abandon10();
                return false;
            }
            int16_t fpage = 1;
            int32_t foffset = 1;
            while (found) {
                if (n > 1) {
                    if (n <= importPage)
                        foffset = n;
                    else
                        scales::pageidx(fpage, n, foffset);
                }
                ++s.curvepoints[k];
                storepoint(*s.dbrecset, k, foffset, fpage);
                found = false;
                readstep([&] { found = s.dbfinder->FindNext(); });
                if (found) ++n;
            }
            continue;
        }
        const bool whole = s.beginrec[k] == 1 && s.endrec[k] == count;
        int16_t page = 1;
        int32_t offset = 1;
        if (rs->isEOF()) continue;
        // A one-record table or range gives its point.
        s.curvepoints[k] = 1;
        storepoint(*rs, k, 1, 1);
        const int32_t last = whole ? count : s.endrec[k];
        for (int32_t r = s.beginrec[k] + 1; r <= last; ++r) {
            if (n >= o.imprecords) break;
            readmove(13);
            if (rs->isEOF()) break;
            ++n;
            if (n <= importPage)
                offset = n;
            else
                scales::pageidx(page, n, offset);
            ++s.curvepoints[k];
            storepoint(*rs, k, offset, page);
        }
    }
    return true;
}

} // namespace

void finselect10() {
    ImportState& s = state().import;
    OdbcImport& o = state().odbc;
    core::State& c = core::state();
    output::drz_mousepointer(0, 0, 11);
    cls10(1);
    print10(1, msg(367));
    QCoreApplication::processEvents(); // once, so that the line shows
    const int16_t curves = std::clamp<int16_t>(s.selcurve, 0, importCurves);
    c.nbcourbes = curves;
    for (int16_t k = 1; k <= curves; ++k) {
        if (s.fieldnums[1][k] > 0 && s.fieldnums[2][k] > 0) continue;
        // The lacking curve is named (it was always the last one).
        if (s.fieldnums[1][k] <= 0) print10(1, msg(368) + QLatin1Char(' ') + QString::number(k));
        if (s.fieldnums[2][k] <= 0) print10(1, msg(369) + QLatin1Char(' ') + QString::number(k));
        output::drz_mousepointer(0, 0, 0);
        show10();
        if (core::isswitch(2)) return;
        output::drz_mousepointer(0, 0, 11);
    }
    if (s.dbfinder) s.dbfinder->SQLPrefix(o.queryprefix);
    auto& rs = o.adodcrs;
    if (!rs) rt::raise(rt::errObjectRequired);
    const int32_t count = rs->RecordCount();
    for (int16_t k = 1; k <= curves; ++k) {
        if (!s.curvewhere[k].isEmpty()) s.curvepoints[k] = count;
        o.maxcurvepts = std::max(o.maxcurvepts, s.curvepoints[k]);
    }
    int32_t perpage = o.maxcurvepts;
    int16_t pages = 1;
    while (perpage > importPage) perpage -= importPage, ++pages;
    perpage = pages > 1 ? importPage : o.maxcurvepts;
    c.ptsperpage = perpage;
    s.ptnew.make(perpage, pages, curves);
    bool complete = false;
    try {
        const bool evaluated = readcurves10(curves);
        output::drz_mousepointer(0, 0, 0);
        if (!evaluated) return;
        complete = true;
    } catch (const rt::Error& e) {
        output::drz_mousepointer(0, 0, 0);
        // Closed while a search ran: the close button has abandoned the import.
        if (e.number() == errRequestAbandoned) return;
        if (e.number() == errTermRefused || e.number() == errDateRefused) {
            core::showmsg(0, msg(370), 16, msg(98));
            // The import takes the selection up again in the browser.
            s.importstatus = QStringLiteral("new");
            s.selcount = 0;
            for (int16_t k = 1; k <= s.selcurve; ++k) {
                s.curvewhere[k].clear();
                s.curveterms[size_t(k)].clear();
            }
            cls10(1);
            print10(1, msg(371));
        } else if (!dataaccessreport(e)) {
            // No: the import is abandoned as by its close button.
            close10();
            int16_t n10 = 10;
            messages::unloadform(n10);
            return;
        }
    }
    if (complete) {
        s.selectdone = QStringLiteral("O");
        closeobjects();
        o.maxcurvepts = 0;
        for (int16_t k = 1; k <= curves; ++k) o.maxcurvepts = std::max(o.maxcurvepts, s.curvepoints[k]);
    }
    importxy();
}

} // namespace extdata
