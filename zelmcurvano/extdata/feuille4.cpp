#include "zelmcurvano/extdata/feuille4.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/connect.h"
#include "zelmcurvano/extdata/dataaccess.h"
#include "zelmcurvano/extdata/endselect.h"
#include "zelmcurvano/extdata/requestwait.h"
#include "zelmcurvano/extdata/sqlsource.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/targets.h"

#include <QLocale>
#include <algorithm>
#include <utility>
#include <vector>

namespace extdata {

namespace {

constexpr int16_t browserform = 4;

using core::msg;
ImportState& imp() {
    return state().import;
}
State::BrowserView& view() {
    return state().f4;
}
QStringList& area(int16_t target) {
    return view().areas[size_t(std::clamp<int>(target - 41, 0, 2))];
}

// The key kind of an ADO data type: 1 number, 2 date, 3 text, 0 refused.
int16_t keykind(int16_t type) {
    switch (type) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 10:
    case 12:
    case 14:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 131: return 1;
    case 7:
    case 133:
    case 134:
    case 135: return 2;
    case 8:
    case 72:
    case 129:
    case 130:
    case 200:
    case 201:
    case 202:
    case 203: return 3;
    default: return 0;
    }
}

void setbrowsing(bool on) {
    auto& v = view();
    v.selectionner = v.precedent = v.suivant = on;
    compatcritere(on);
    v.classement = v.finselect = on;
}

} // namespace

// --- question surface ------------------------------------------------------------
// The pieces of a printed text that fit its picture's width: a line wider
// than the picture is broken at its last blank that fits, so that its end is
// not drawn past the picture's right edge. A text that fits is left whole.
QStringList fitwidth(int16_t target, const QString& text) {
    const float room = output::drz_getscalewidth(target, 0);
    auto width = [&](const QString& t) { return output::drz_textwidth(target, 0, t, 0); };
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    if (room <= 0) return {text};
    std::vector<float> widths;
    for (const QString& line : lines) widths.push_back(width(line));
    if (std::all_of(widths.begin(), widths.end(), [&](float w) { return w <= room; })) return {text};
    QStringList out;
    for (size_t l = 0; l < widths.size(); ++l) {
        const QString& line = lines[qsizetype(l)];
        if (widths[l] <= room) {
            out << line;
            continue;
        }
        std::vector<qsizetype> blanks;
        for (qsizetype i = line.indexOf(QLatin1Char(' '), 1); i > 0;
             i = line.indexOf(QLatin1Char(' '), i + 1))
            blanks.push_back(i);
        // A character's width on the average guesses where each broken line
        // ends; measuring the lines around the guess settles it, a few
        // measures a line whatever the whole line's length.
        const double each = double(widths[l]) / double(line.size());
        auto fits = [&](qsizetype start, size_t k) {
            return width(line.mid(start, blanks[k] - start)) <= room;
        };
        qsizetype start = 0;
        size_t next = 0; // the first blank after the piece's first character
        for (;;) {
            while (next < blanks.size() && blanks[next] <= start) ++next;
            const qsizetype left = line.size() - start;
            // The rest measured whole only when it may fit (the line's start never does).
            bool measured = false;
            if (start > 0 && double(left) * each <= 1.5 * double(room)) {
                measured = true;
                if (width(line.mid(start)) <= room) {
                    out << line.mid(start);
                    break;
                }
            }
            size_t cut = next;
            while (cut < blanks.size() && double(blanks[cut] - start) * each <= double(room)) ++cut;
            bool known = false; // that the text up to blank cut - 1 fits
            while (cut < blanks.size() && fits(start, cut)) ++cut, known = true;
            while (cut > next && !known && !fits(start, cut - 1)) --cut;
            if (cut == blanks.size() && !measured && width(line.mid(start)) <= room) {
                out << line.mid(start);
                break;
            }
            if (cut == next) { // one word wider than the picture: left as it is
                out << line.mid(start);
                break;
            }
            out << line.mid(start, blanks[cut - 1] - start);
            start = blanks[cut - 1] + 1;
        }
    }
    return out;
}

void f4print(const QString& line, int16_t target) {
    area(target) << line;
    for (const QString& piece : fitwidth(target, line)) output::drz_print(target, 0, piece, 0, 0);
}

void f4clear(int16_t target) {
    area(target).clear();
    output::drz_cls(target, 0);
}

void f4settext(const QString& text) {
    access().browsertext = text;
    refresh4();
}

void f4show(int16_t wait) {
    if (view().visible) f4hide();
    view().visible = true;
    refresh4();
    output::showmodal(browserform, 0, wait);
    view().visible = false;
    refresh4();
}

QString f4ask(const QString& defanswer, bool masked) {
    if (!defanswer.isNull()) messages::state().defanswer = defanswer;
    view().masked = masked;
    f4show(0);
    view().masked = false;
    if (masked) f4settext(QString()); // what was typed is not left in the box
    if (core::isswitch(2)) return QString();
    return messages::state().answer;
}

void f4hide() {
    view().visible = false;
    if (forms::Form* w = messages::existingWindow(browserform)) w->hideForm();
}

void f4unload() {
    int16_t form = browserform;
    messages::unloadform(form);
    view().visible = false;
}

// --- public procedures ------------------------------------------------------------
void dataaccess() {
    // The data control's one configuration property: its cursor location
    // (adUseServer = 1 in the original numbering; ours are always client side).
    view().adodcmode = 1;
}

void k1enable(int16_t flag) {
    view().cleprim = flag != 0;
    refresh4();
}

void compatcritere(bool flag) {
    view().critere = flag;
    view().cleprim = flag;
    refresh4();
}

void datactlsetup() {
    view().adodcvisible = true;
    view().adodcenabled = true;
    view().cleprim = true;
    datactllayout();
}

void datactllayout() {
    auto& v = view();
    v.adodcleft = 30, v.adodctop = 3920, v.adodcwidth = 3975, v.adodcheight = 735;
    imp().datacaption.clear();
    refresh4();
}

void datactlenable(int16_t flag) {
    view().adodcenabled = flag != 0;
    refresh4();
}

void adodc_validate(int16_t reason, int16_t) {
    ImportState& s = imp();
    try {
        // The count as dbreccount answers it, without its lookups: this
        // runs before every move.
        const int32_t n = s.dbrecset ? s.dbrecset->RecordCount() : dbreccount();
        switch (reason) {
        case 12: s.reccounter = 1; break;
        case 14:
            if (s.reccounter > 1) s.reccounter -= 1;
            break;
        case 13: s.reccounter = s.reccounter < n ? s.reccounter + 1 : n; break;
        case 15: s.reccounter = n; break;
        case 8: s.reccounter = 0; break;
        default: break;
        }
    } catch (const rt::Error&) { core::seterrwhere(); }
}

void adodc_validaterun(int16_t reason, int32_t count) {
    if (reason != 13) {
        for (int32_t k = 0; k < count; ++k) adodc_validate(reason);
        return;
    }
    if (count <= 0) return;
    // Each move counts one up to the record count, and a counter past it
    // comes back to it.
    ImportState& s = imp();
    try {
        const int32_t n = s.dbrecset ? s.dbrecset->RecordCount() : dbreccount();
        s.reccounter = s.reccounter < n ? int32_t(std::min<int64_t>(int64_t(s.reccounter) + count, n)) : n;
    } catch (const rt::Error&) { core::seterrwhere(); }
}

namespace {

int& holds() {
    return state().displayholds;
}
HeldText& held() {
    return state().heldtext;
}

// The value as the browser shows it: a number as its double, a text that
// reads as no number as the text itself (as a double it would show 0 for
// every name or label of the table).
QString shownvalue(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        bool number = false;
        QLocale().toDouble(t.trimmed(), &number);
        if (!number) t.trimmed().toDouble(&number);
        if (!number && !t.trimmed().isEmpty()) return t;
    }
    // The system's number format, as the run time turns a number into text.
    return rt::CStr(valuetodouble(v));
}

QString currentfieldtext(const QString& name, const QVariant& value, int32_t counter) {
    return name + QStringLiteral("\r\n") + shownvalue(value) + QStringLiteral("     ") + msg(365) +
           QString::number(counter);
}

// The field's name and value at the current record as dbfieldname and
// dbfieldvalue read them (empty and Null for a field or record there is
// none of), found once.
void readfield(HeldText& h, const Recordset& rs, int index) {
    try {
        h.name = rs.field(index).name;
    } catch (const rt::Error&) { h.name.clear(); }
    try {
        h.value = rs.value(index);
    } catch (const rt::Error&) { h.value.clear(); }
}

// The reposition's reads; throws as they do (dbeof on a closed set).
void readshown(HeldText& h, bool later = false) {
    ImportState& s = imp();
    h.kind = HeldText::Kind::empty;
    h.counter = s.reccounter;
    if (s.curfieldname.isEmpty()) s.curfieldname = dbfieldname(0);
    if (dbeof()) {
        h.kind = HeldText::Kind::eof;
        h.from.reset();
        return;
    }
    const Recordset& rs = *s.dbrecset; // dbeof found it open
    const int index = s.selectdone.compare(QLatin1String("O"), Qt::CaseInsensitive) == 0
                          ? int16_t(s.fieldnums[2][size_t(std::clamp<int16_t>(s.showcurve, 0, 15))] - 1)
                          : rs.fieldIndex(s.curfieldname, false); // the name as the source spells it
    if (later && index >= 0 && index < rs.fieldCount()) {
        // The name is read again only when the field changes.
        if (h.field != index || h.from != s.dbrecset || h.name.isNull()) h.name = rs.field(index).name;
        if (h.from != s.dbrecset) h.from = s.dbrecset;
        h.field = index;
        h.row = rs.isBOF() ? -1 : rs.AbsolutePosition() - 1;
    } else {
        readfield(h, rs, index);
        h.from.reset();
        h.field = -1;
    }
    h.kind = HeldText::Kind::field;
}

// The value a held move left to be taken.
void takevalue(HeldText& h) {
    if (!h.from) return;
    const Recordset& rs = *h.from;
    h.value = h.row >= 0 && h.field >= 0 && size_t(h.field) < rs.fields().size() &&
                      size_t(h.row) < rs.column(h.field).size()
                  ? rs.at(h.row, h.field)
                  : QVariant();
    h.from.reset();
}

void showheld(const HeldText& h) {
    AccessState& a = access();
    switch (h.kind) {
    case HeldText::Kind::none: return;
    case HeldText::Kind::empty: a.browsertext.clear(); break;
    case HeldText::Kind::eof: a.browsertext = msg(366); break;
    case HeldText::Kind::field: a.browsertext = currentfieldtext(h.name, h.value, h.counter); break;
    }
    refresh4();
}

} // namespace

void adodc_reposition() {
    // Under a hold the parts go straight where the hold keeps them: a bulk
    // read pays for the reads alone.
    HeldText now;
    HeldText& h = holds() > 0 ? held() : now;
    try {
        readshown(h, &h != &now);
    } catch (const rt::Error&) {}
    if (&h == &now) showheld(now);
}

DisplayHold::DisplayHold() {
    if (holds()++ == 0) held() = HeldText{};
}

DisplayHold::~DisplayHold() {
    release();
}

void DisplayHold::release() {
    if (released_) return;
    released_ = true;
    if (--holds() == 0) {
        HeldText h = std::exchange(held(), HeldText{});
        takevalue(h);
        showheld(h);
    }
}

void lockbrowser() {
    auto& v = view();
    v.precedent = v.suivant = v.selectionner = v.finselect = v.classement = false;
    compatcritere(false);
    k1enable(0);
}

// --- handlers ------------------------------------------------------------------------------
void load4() {
    auto& v = view();
    auto& ms = messages::state();
    if (ms.formstate[browserform] != QLatin1String("loaded")) {
        for (int16_t t : {41, 42, 43}) f4clear(t);
        const bool fr = core::french();
        v.caption = msg(929) + (fr ? QStringLiteral(" : accès aux bases de données")
                                   : QStringLiteral(" : data bases access"));
        for (int16_t t : {41, 42, 43}) output::drz_autoredraw(t, 0, 1);
        imp().critstarted = QStringLiteral("n");
    }
    v.loaded = true;
    messages::formloaded(browserform, 0);
}

void commande1click() {
    const QString& t = access().browsertext;
    messages::state().answer = t.isEmpty() ? messages::state().defanswer : t;
    f4hide();
}

void commande2click() {
    messages::state().answer = QStringLiteral("annul");
    f4hide();
}

void commande3click() {
    auto& cs = core::state();
    cs.abortflag = QStringLiteral("O");
    imp().accessmode.clear();
    cs.modid.clear();
    f4hide();
    if (imp().reccount != 0) {
        try {
            dbclose();
        } catch (const rt::Error&) {}
    }
    cs.cmdcount += 1;
}

void precedentclick() {
    ImportState& s = imp();
    f4hide();
    f4clear(43);
    f4clear(41);
    if (s.browsefield != 0) {
        s.browsefield -= 1;
        dbfielddesc();
    } else {
        f4print(msg(372), 43);
    }
    s.navflag = QStringLiteral("o");
    datactlenable(1);
}

void suivantclick() {
    ImportState& s = imp();
    f4hide();
    const int16_t n = dbfieldcount();
    f4clear(43);
    f4clear(41);
    if (s.browsefield != n - 1 && n > 0) {
        s.browsefield += 1;
        dbfielddesc();
    } else {
        f4print(msg(373), 43);
    }
    s.navflag = QStringLiteral("o");
    datactlenable(1);
}

void cleprimclick() {
    ImportState& s = imp();
    const QString name = dbfieldname(s.browsefield);
    s.keyfieldname = name;
    s.keyfieldidx = s.browsefield;
    int16_t type = 0;
    try {
        dbfieldtype(s.browsefield, type);
    } catch (const rt::Error&) { type = 0; }
    const int16_t kind = keykind(type);
    if (kind == 0) {
        core::showmsg(1, msg(831), 16, msg(37));
        return;
    }
    if (s.dbfinder) s.dbfinder->PrimaryKey(name, kind);
    core::showmsg(1, msg(833), 64, msg(37));
}

void selectionnerclick() {
    fieldselect();
}

void critereclick() {
    browsercrit();
}

void finselectclick() {
    endselection();
}

void classementclick() {
    ImportState& s = imp();
    f4hide();
    s.navflag = QStringLiteral("n");
    auto& v = view();
    v.selectionner = v.precedent = v.suivant = false;
    compatcritere(false);
    v.classement = v.finselect = false;
    // Names go in as the source's delimited identifiers, so a field named
    // with a space or a closing bracket still makes one valid query.
    auto quote = [&](const QString& name) {
        return s.dbconn ? s.dbconn->quoteName(name) : delimitname(name, QLatin1Char('['), QLatin1Char(']'));
    };
    for (;;) {
        const QString defquery = QStringLiteral("select * from ") + quote(s.tablename) +
                                 QStringLiteral(" order by ") + quote(dbfieldname(s.browsefield));
        f4clear(41);
        f4print(msg(354));
        f4print(defquery);
        f4print(msg(355));
        f4print(msg(356));
        datactlenable(0);
        view().texte1 = true;
        f4settext(QString());
        const QString a1 = f4ask().toUpper();
        if (core::isswitch(2)) return;
        const bool yes = a1 == QLatin1String("O") || (a1 == QLatin1String("Y") && !core::french());
        QString query = defquery;
        if (yes) {
            f4clear(41);
            f4settext(QString());
            f4print(msg(357));
            f4print(msg(358) + QLatin1Char(' ') + s.tablename + QLatin1Char(' ') + msg(359));
            query = f4ask();
            if (core::isswitch(2)) return;
        }
        // Re-open the source as the import opened it, on the request.
        bool failed = false;
        QString cause; // a time-out, said with the refusal
        try {
            dbclose();
        } catch (const rt::Error&) {}
        try {
            isamconnect();
        } catch (const rt::Error&) {}
        if (core::isswitch(2)) return;
        // A typed request runs only as one read-only statement.
        if (yes && !isreadonlyselect(query)) failed = true;
        if (!failed) {
            try {
                dbopenconn(query, access().sourcefile, access().sourcefolder);
            } catch (const rt::Error&) { failed = yes; }
        }
        if (!failed) {
            try {
                dbopenrecset();
                s.reccount = dbreccount();
            } catch (const rt::Error& e) {
                // Closed while the source was read: the import is abandoned.
                if (e.number() == errRequestAbandoned || core::isswitch(2)) return;
                failed = true;
                if (istimedout(e)) cause = e.description();
            }
        }
        if (!failed) {
            try {
                if (s.selcount <= 0) {
                    s.sortflag = QStringLiteral("o");
                    f4settext(QString());
                } else {
                    f4clear(41);
                    f4print(msg(362));
                    const QString a = f4ask();
                    if (core::isswitch(2)) return;
                    s.selrestart = a;
                }
            } catch (const rt::Error&) { failed = true; }
        }
        if (failed) {
            core::showmsg(1, cause.isEmpty() ? msg(361) : msg(361) + core::crlf + cause, 48, msg(98));
            continue;
        }
        break;
    }
    setbrowsing(true);
    try {
        dbfielddesc();
    } catch (const rt::Error&) {}
    refresh4();
}

void queryunload4(int mode) {
    int16_t w = browserform;
    const QString word = messages::unloadmode(int16_t(mode), w);
    const int16_t r = messages::confirmclose(word);
    if (r == 1) {
        core::state().abortflag = QStringLiteral("O");
    } else if (r == 6) {
        forms::unloadAll(forms::unloadCode);
    } else if (r == 99) {
        f4hide();
        output::showmodal(browserform, 0, 0);
    }
    view().loaded = false;
    view().visible = false;
    messages::markunload(w);
}

std::function<void()>& mirror4hook() {
    static std::function<void()> hook;
    return hook;
}

void refresh4() {
    if (mirror4hook()) mirror4hook()();
}

} // namespace extdata
