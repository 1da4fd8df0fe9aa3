/*
 * Runs the linear relation from the choice of source to the last report. linrelat hands run to
 * core::runwhole; run asks for the source, and typed or existing gets the table into state().
 * results then walks the nbtab tables, computing the statistics of a table before it prints
 * anything about it. The source steps pass a Go value back, and core::isswitch is looked at after
 * windows that may have ended the run. linbytes and readlin must agree on the header and the order
 * of the values, since one writes what the other reads.
 */
#include "zelmcurvano/linrel/command.h"

#include "forms/form.h"
#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/deseason/command.h"
#include "zelmcurvano/deseason/state.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/linrel/classes.h"
#include "zelmcurvano/linrel/report.h"
#include "zelmcurvano/linrel/state.h"
#include "zelmcurvano/linrel/stats.h"
#include "zelmcurvano/linrel/words.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/regression/dualtargets.h"
#include "zelmcurvano/regression/state.h"
#include "zelmcurvano/services/choosers.h"
#include "zelmcurvano/services/colours.h"

#include <QFileInfo>
#include <QPushButton>
#include <cmath>

namespace linrel {

namespace {

// True for the Yes button alone; any other result counts as No.
bool yes(int text, int style, int title) {
    return core::showmsg(1, msg(text), static_cast<int16_t>(style), msg(title)) == rt::btnYes;
}
void notice(int text, int style, int title) {
    core::showmsg(0, msg(text), static_cast<int16_t>(style), msg(title));
}
constexpr float singlemax = 3.402823e+38f;
// The file layer keeps a .lin file's positions in 16 bits: it reopens at
// most this many value records.
constexpr int64_t maxrecords = 4094;
// Past this many cells the table is refused rather than allocated.
constexpr int64_t maxcells = int64_t{1} << 26;

// On means a table is ready in state(), Return that the run is over, and Source that run must ask
// again where the data comes from.
enum class Go { On, Return, Source };

// Null when window 1 or its button does not exist, so callers test the result before use.
QPushButton* okbutton() {
    forms::Form* f = messages::existingWindow(1);
    return f ? f->findChild<QPushButton*>(QStringLiteral("commande1")) : nullptr;
}

// typed sets the mode before it asks for any value, because valuecheck, fits and keep depend on
// it.
bool saving() {
    return state().savemode == QLatin1String("o");
}

// One typed value: the prompt until an answer passes the check. Go::On with
// the answer in out, Go::Return when the run ended.
Go askvalue(const QString& prompt, const QString& title, const std::function<bool(QString&)>& check,
            QString& out) {
    // An empty answer and a refused one both offer another try, but giving up differs: after an
    // empty answer the command is counted and the graph window switched back before finmodule,
    // after a refused one only finmodule runs. out changes only when On is returned.
    for (;;) {
        QString a = messages::inputdlg(prompt, title, QString(), 0, 0);
        if (core::isswitch(3)) return Go::Return;
        if (a.isEmpty()) {
            if (yes(101, 36, 99)) continue;
            core::state().cmdcount += 1;
            regression::dualshow(1);
            core::finmodule();
            return Go::Return;
        }
        bool ok = false;
        try {
            // check may rewrite the answer in place, so out receives the checked text. A runtime
            // error raised while converting counts as a refusal.
            ok = check(a);
        } catch (const rt::Error&) { ok = false; }
        if (!ok) {
            if (yes(337, 36, 98)) continue;
            core::finmodule();
            return Go::Return;
        }
        out = a;
        return Go::On;
    }
}

// The upper limit also keeps the count within the 16 bits linbytes gives it.
bool countcheck(QString& a) {
    return core::checknum(a, 2, 32767) == QLatin1String("ok");
}

// A criterion value or a quantity: any single; a whole number when saved
// (the file holds whole numbers, so the run must use what it stores).
bool valuecheck(QString& a, bool quantity) {
    // The later tests work on a copy, which replaces the answer only after all of them have
    // passed. When saving, 2.5 fails the floor test, and the size limit is the same on both sides
    // of zero, so -2147483648 is refused too.
    if (core::checkrange(a, -singlemax, singlemax) != QLatin1String("ok")) return false;
    QString t = a;
    core::isnumber(t);
    const double v = core::typedvalue(t);
    if (quantity && v < 0) return false;
    if (saving() && (v != std::floor(v) || std::fabs(v) > 2147483647.0)) return false;
    a = t;
    return true;
}

// nbx and nby must be set first. Criteria are indexed from 1, hence the extra slot, and quant is
// addressed as table, y, x.
void dimtable() {
    State& s = state();
    s.critx.assign(z(s.nbx) + 1, 0);
    s.crity.assign(z(s.nby) + 1, 0);
    s.quant.dim(1, s.nby, s.nbx);
}

Go typed() {
    State& s = state();
    core::State& c = core::state();
    // Reset first, so that a save chosen in an earlier run does not restrict the values of this
    // one.
    s.savemode = QStringLiteral("n");
    if (yes(307, 36, 308)) {
        s.savemode = QStringLiteral("o");
        core::closefile(0);
        c.setkind = QStringLiteral("linrelat"); // filekind
        c.modid = QStringLiteral("statistic1");
        deseason::statsaveas();
        deseason::State& d = deseason::state();
        // The flag is cleared as it is consumed; left set, it would send the next save back to the
        // source question as well.
        if (d.saveretry == QLatin1String("O")) {
            d.saveretry.clear();
            return Go::Source;
        }
        if (core::isswitch(1)) return Go::Return;
        // The suffix must be there before the next step cuts four characters: "crit" becomes
        // "crit.lin", then the companions "crit" and "critY".
        if (!c.curfile.endsWith(QLatin1String(".lin"), Qt::CaseInsensitive)) {
            c.curfile += QStringLiteral(".lin");
            c.curfilename = QFileInfo(c.curfile).completeBaseName();
        }
        c.curfolder = c.curfile.left(c.curfile.size() - 4);
        c.curfile2 = c.curfolder + QLatin1Char('Y');
    }
    QString a;
    if (askvalue(msg(598), msg(599), countcheck, a) == Go::Return) return Go::Return;
    s.nbx = static_cast<int32_t>(core::typedvalue(a));
    // Checked when y is typed because both limits need the two counts. With 32767 x values, 1023 y
    // values give 2 * 32768 * 1024 = 67108864 cells and just pass; 1024 are refused.
    const auto fits = [&](QString& t) {
        if (!countcheck(t)) return false;
        const int64_t ny = static_cast<int64_t>(core::typedvalue(t));
        if (2 * (s.nbx + int64_t{1}) * (ny + 1) > maxcells) return false;
        // The records are the x values, the y values and the quantities. At the limit the file
        // takes 14 + 8 * 4094 = 32766 bytes, still within a signed 16-bit position.
        return !saving() || s.nbx + ny + s.nbx * ny <= maxrecords;
    };
    if (askvalue(msg(600), msg(599), fits, a) == Go::Return) return Go::Return;
    s.nby = static_cast<int32_t>(core::typedvalue(a));
    dimtable();
    s.valrec = 1;
    std::vector<int32_t> stored;
    // Called in file order: x values, y values, then the quantities with y running fastest. valrec
    // advances even without saving; a 2 by 3 table leaves it at 12.
    auto keep = [&](double v) {
        if (saving()) stored.push_back(rt::CLng(v));
        s.valrec += 1;
    };
    const QString two = QStringLiteral("  ");
    const auto crit = [](QString& t) { return valuecheck(t, false); };
    const auto qty = [](QString& t) { return valuecheck(t, true); };
    for (int i = 1; i <= s.nbx; ++i) {
        if (askvalue(msg(601) + two + msg(339) + two + QString::number(i), msg(599), crit, a) == Go::Return)
            return Go::Return;
        s.critx[z(i)] = rt::CSng(core::typedvalue(a));
        keep(core::typedvalue(a));
    }
    for (int j = 1; j <= s.nby; ++j) {
        if (askvalue(msg(602) + two + msg(339) + two + QString::number(j), msg(599), crit, a) == Go::Return)
            return Go::Return;
        s.crity[z(j)] = rt::CSng(core::typedvalue(a));
        keep(core::typedvalue(a));
    }
    for (int i = 1; i <= s.nbx; ++i)
        for (int j = 1; j <= s.nby; ++j) {
            if (askvalue(msg(603) + ' ' + QString::number(i) + two + msg(604) + ' ' + QString::number(j),
                         msg(605), qty, a) == Go::Return)
                return Go::Return;
            s.quant.at(1, j, i) = rt::CSng(core::typedvalue(a));
            keep(core::typedvalue(a));
        }
    if (saving()) {
        // The companions whole once every value is in; the regroup step then
        // writes the .lin file from them, once.
        const QByteArray lin = linbytes(s.nbx, s.nby, stored);
        // The header companion takes bytes 0 to 12 and the value companion starts at byte 14, so
        // the space at byte 13 goes into neither. readlin relies on this: it expects 13 bytes and
        // finds record 1 at offset 0.
        s.linheadbuf = lin.left(13);
        try {
            rt::replaceFile(c.curfolder, lin.left(13));
            rt::replaceFile(c.curfile2, lin.mid(14));
        } catch (const rt::Error& e) {
            notice(1311, 16, 58);
            c.fileerrflag = QStringLiteral("O");
            return Go::Return;
        }
        c.setkind = QStringLiteral("linrelat");
        // Both marks are raised before the regroup step, which writes the .lin file from the
        // companions.
        core::setmodif(core::modmark_linheader, true);
        core::setmodif(core::modmark_linvalues, true);
        core::regroupement();
    }
    s.nbtab = 1;
    s.linsrc = QStringLiteral("o");
    return Go::On;
}

// The table of a .lin file, from the companions the file layer made.
bool readlin() {
    // False leaves the caller to report the file. The header length and both counts are tested
    // before the table is sized, so a refused header does not touch critx, crity or quant.
    State& s = state();
    core::State& c = core::state();
    const QByteArray head = rt::readFile(c.curfolder);
    if (head.size() != 13) return false;
    s.linheadbuf = head;
    const int16_t nx = rt::getI16(head, 5), ny = rt::getI16(head, 7);
    if (nx < 1 || ny < 1) return false;
    s.nbx = nx, s.nby = ny, s.nbtab = 1;
    s.linsrc = QStringLiteral("o");
    dimtable();
    const QByteArray vals = rt::readFile(c.curfile2);
    s.valrec = 1;
    // Records are 8 bytes and numbered from 1, so record 9 starts at offset 64. Only the first
    // four bytes are read as the value.
    auto next = [&] {
        // A record past the end reads nothing: the buffer keeps its value.
        const int64_t at = 8 * (int64_t{s.valrec} - 1);
        if (vals.size() >= at + 8) s.linvaluebuf = vals.mid(at, 8);
        s.valrec += 1;
        return static_cast<float>(rt::getI32(s.linvaluebuf, 0));
    };
    // The three loops must keep this order, since next() hands out records in sequence.
    for (int i = 1; i <= s.nbx; ++i) s.critx[z(i)] = next();
    for (int j = 1; j <= s.nby; ++j) s.crity[z(j)] = next();
    for (int i = 1; i <= s.nbx; ++i)
        for (int j = 1; j <= s.nby; ++j) s.quant.at(1, j, i) = next();
    core::closefile(0);
    return true;
}

// Loops until a set is accepted or the run ends. It never returns Source, so the choice between
// file and typing is not offered again from here.
Go existing() {
    core::State& c = core::state();
    for (;;) {
        services::choosedataset();
        if (core::isswitch(1)) return Go::Return;
        if (c.openresult == QLatin1String("n")) continue;
        core::closefile(0);
        // The kind comes from the file's own tag, as the file layer read it.
        if (c.setkind == QLatin1String("linrelat")) {
            if (readlin()) return Go::On;
        } else {
            const QByteArray param = rt::readFile(c.curfile3);
            // A missing file has size 0 for QFileInfo, so an absent value companion is refused
            // like an empty one.
            if (param.size() == 101 && QFileInfo(c.curfile2).size() > 0) {
                c.nbcourbes = core::ParamRec::decode(param).nbcurves;
                if (c.nbcourbes >= 1) {
                    // Cleared before grouping, because "o" marks a table that was typed or read
                    // from a .lin file.
                    state().linsrc.clear();
                    critclasses();
                    return core::isswitch(1) ? Go::Return : Go::On;
                }
            }
        }
        // Reached by a .lin file readlin refused as well as by an unusable data set. OK goes back
        // to the chooser; any other button ends the run.
        if (core::showmsg(1, msg(298), 17, msg(58)) == rt::btnOK) continue;
        c.abortflag = QStringLiteral("O");
        c.cmdcount += 1;
        return Go::Return;
    }
}

void endtable() {
    if (QPushButton* b = okbutton()) b->setVisible(false);
    regression::dualshow(1);
    core::finmodule();
    if (forms::Form* f = messages::existingWindow(1)) f->hide();
}

void results() {
    State& s = state();
    core::State& c = core::state();
    for (int t = 1; t <= s.nbtab; ++t) {
        c.curcourbe = static_cast<int16_t>(t);
        s.stats = computestats(t);
        // Tested before any page is drawn. The table is closed like a finished one and the loop
        // goes on to the next.
        if (s.stats.n == 0 || s.stats.n2 == 0) {
            // Nothing observed: no statistics to divide out.
            notice(246, 16, 98);
            endtable();
            continue;
        }
        regression::dualshow(4);
        output::state().clscount = 0;
        // With 16 or more values on either side this part of the report is left out.
        if (s.nbx <= 15 && s.nby <= 15) critreport();
        // A false result or a raised switch leaves the function at once, without endtable and
        // without the remaining tables.
        if (!tablereport()) return;
        // A table left on the picture keeps its rows: the results go below it.
        const float kept = s.tablekept ? s.rowpos + 1 : 0;
        // The text starts on the lower of two rows: with detaillines at 4 and a kept table whose
        // rowpos is 9, that is max(5, 10) = 10.
        output::drz_currentx(11, 0, 0, 0, 0);
        output::drz_currenty(11, 0, std::max<float>(s.detaillines + 1, kept), 0, 0);
        output::drz_forecolor(11, 0, 0);
        printresults(s.stats, t);
        regression::showgraph();
        if (core::isswitch(2)) return;
        if (yes(802, 36, 803)) {
            if (!detailpages(s.stats, t)) return;
            c.cmdcount += 1;
            regression::showgraph();
            if (core::isswitch(2)) return;
        }
        endtable();
    }
}

void run() {
    State& s = state();
    core::State& c = core::state();
    c.procname = QStringLiteral("linrelat");
    // Scaled from a 1024 by 768 screen, where the grid is 40 by 30; a width of 2048 gives 80
    // columns.
    s.lincols = 40.0f * c.scrwidth / 1024;
    s.linrows = 30.0f * c.scrheight / 768;
    graphwin::state().graphresize = QStringLiteral("o"); // statwin
    s.linsrc.clear();
    s.classfile.clear();
    s.detaillines = 0;
    c.modid = QStringLiteral("statistic1");
    output::drz_autoredraw(11, 0, -1);
    if (QPushButton* b = okbutton()) {
        const QWidget* w = b->parentWidget();
        if (w) b->move(static_cast<int>(0.8 * w->width()), static_cast<int>(0.8 * w->height()));
    }
    services::applyfont(3, 1);
    if (QPushButton* b = okbutton()) b->setVisible(true);
    notice(593, 64, 37);
    Go g = Go::Source;
    while (g == Go::Source) g = yes(594, 36, 506) ? existing() : typed();
    if (g != Go::On) return;
    results();
}

} // namespace

// Callers keep nx and ny within 16 bits, and values holds nx + ny + nx * ny entries. The buffer
// starts as zeros, so the four bytes after a value need no writing. Value k, counted from 0, lies
// at 14 + 8 * k.
QByteArray linbytes(int nx, int ny, const std::vector<int32_t>& values) {
    QByteArray b(14 + 8 * static_cast<int>(values.size()), '\0');
    rt::putText(b, 0, 5, QStringLiteral("00000"));
    rt::putI16(b, 5, static_cast<int16_t>(nx));
    rt::putI16(b, 7, static_cast<int16_t>(ny));
    rt::putText(b, 9, 4, QStringLiteral("linr"));
    b[13] = ' ';
    for (size_t k = 0; k < values.size(); ++k) rt::putI32(b, 14 + 8 * static_cast<int>(k), values[k]);
    return b;
}

void linrelat() {
    core::runwhole(run);
}

} // namespace linrel
