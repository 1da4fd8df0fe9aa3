/*
 * Carries out the buttons of the plot options window. confirmoptions branches on the module name
 * in modid: "presolution" only shows a message, "preglage" goes straight to the graduation tuning,
 * and "trelvan" first stores background, densities, hatching and thickness. tuning reads the
 * choices of the current window slot, loads the stored values that fit the screen, then adds the
 * picked value; its Flow result tells confirmoptions where to go on. Many steps run inside stmt,
 * so one that fails does not stop the rest. saveopts must have run before restopts has anything to
 * put back.
 */
#include "zelmcurvano/graphwin/optionsconfirm.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/curves/histempile.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/graphwin/fontchoice.h"
#include "zelmcurvano/graphwin/optionsmodel.h"
#include "zelmcurvano/graphwin/rescale.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/graphwin/window.h"
#include "zelmcurvano/messages/commondlg.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/surfprep.h"
#include "zelmcurvano/scales/sigfigs.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/scales/weights.h"
#include "zelmcurvano/services/choosers.h"

#include <QFileInfo>
#include <cmath>
#include <optional>

namespace graphwin {

namespace {

using core::msg;
using rt::is;

// Message box styles: buttons plus icon.
constexpr int16_t okcancelquestion = 1 + 32, yesnoquestion = 4 + 32, yesnoexclaim = 4 + 48, exclaim = 48,
                  information = 64;

int16_t slot() {
    return messages::state().setwincount;
}

// Index of element e of slot s in a table `width` wide; -1 outside it.
std::ptrdiff_t cell(const std::vector<int16_t>& t, int width, int16_t s, int16_t e) {
    // Rows lie one after another: with width 5, slot 2 and element 3 give index 13, valid when the
    // table holds at least 14 entries. Callers read -1 as zero and skip the write when clearing.
    const std::ptrdiff_t i = std::ptrdiff_t(width) * s + e;
    return s >= 0 && e >= 0 && e < width && i < std::ptrdiff_t(t.size()) ? i : -1;
}

// A thickness is chosen when an item of its list is picked, or when the
// typed text is a whole number within the list's range: the value typed
// stands, as the list's Change took it.
bool thicknesschosen(const OptionsModel& m) {
    const OptControl& c = m.control(QStringLiteral("ListeModifiable2"));
    if (c.listindex != -1) return true;
    QString t = c.text;
    if (c.items.isEmpty() || !core::isnumber(t)) return false;
    const double v = core::typedvalue(t);
    // The first and last items serve as bounds, so the list must stand in rising order. For a list
    // from 1 to 10, a typed 3 passes, 2.5 fails the whole-number test and 12 the upper bound.
    return v == std::nearbyint(v) && v >= c.items.first().toDouble() && v <= c.items.last().toDouble();
}

void hide() {
    if (optionshooks().hide) optionshooks().hide();
}

// Runs one statement of the OK sequence: a run-time error is reported and
// the sequence goes on with the next statement.
template <class F> void stmt(F&& f) {
    // What follows the failing call inside the same f is skipped, so statements that must survive
    // each other's errors need separate stmt calls. Only rt::Error is caught here.
    try {
        f();
    } catch (const rt::Error& e) { errorreport(e.description()); }
}

std::optional<OptionsSnapshot>& snapshot() {
    return state().optsnapshot;
}

// Where confirmoptions goes after the tuning steps: Next and Skip12 both carry on with hiding the
// window and keeping the chart type, To13 jumps directly to finalstep, and End leaves at once.
enum class Flow { Next, Skip12, To13, End };

// Step 5: the printed-lines densities.
void densities(OptionsModel& m) {
    auto& o = output::state();
    const auto& flags = m.vars.densflags;
    struct Box {
        const char *control, *suffix, *flag;
        int idx;
    };
    // The index selects the entry of densflags, not the position in this table: the curves box
    // pairs with entry 2 and the axes box with entry 1.
    const Box boxes[] = {{"ListeModifiable3", " : densité courbes/curves density", "cur", 2},
                         {"ListeModifiable4", " : densité axes/axes density", "ax", 1}};
    for (const Box& b : boxes) {
        stmt([&] {
            QString t = m.text(QString::fromLatin1(b.control));
            // The text is checked before the flag, so a bad entry is reported even when the box's
            // flag is not set. The return leaves this box only; the loop still goes on to the
            // next.
            if (!core::isnumber(t)) {
                core::showmsg(0, msg(407) + QString::fromUtf8(b.suffix), exclaim, QStringLiteral("message"));
                showagain();
                return;
            }
            if (flags[size_t(b.idx)] != QLatin1String(b.flag)) return;
            const int16_t v = rt::CInt(core::typedvalue(t));
            if (b.idx == 2)
                o.prncurvewidth = v;
            else
                o.prnaxeswidth = float(v);
        });
    }
    stmt([] { output::chkprnscale(); });
}

bool printeraxis() {
    // A chosen axis holds its own number in the table. Either of these two makes the tuning depend
    // on the paper orientation.
    return tunaxes(slot(), 3) == 3 || tunaxes(slot(), 4) == 4;
}

// Step 10.1: no tuning file yet. Picks a data set (the chooser opens it);
// false ends the sequence.
bool pickdataset() {
    auto& c = core::state();
    for (;;) {
        core::closefile(0);
        c.keepset.clear();
        services::keepdataset();
        // Yes to going on with the set in use: its tunings, and no chooser.
        if (is(c.keepset, "n/a")) {
            // Without a curfile5 the name is curfolder with a 5 appended directly: "abc" gives
            // "abc5".
            state().tunfile = c.curfile5.isEmpty() ? c.curfolder + QStringLiteral("5") : c.curfile5;
            return true;
        }
        c.curfile.clear();
        messages::cdlfilename(QString());
        QString dir;
        services::choosefile(dir);
        const QString chosen = c.curfile;
        // An empty file is refused but never deleted: the open gave up on
        // it quietly, so the user is told and may pick again.
        const bool empty = !chosen.isEmpty() && QFileInfo::exists(chosen) && QFileInfo(chosen).size() == 0;
        if (empty) {
            c.abortflag.clear();
        } else if (core::isswitch(1)) {
            return false;
        }
        if (chosen.isEmpty() || empty) {
            if (core::showmsg(1, msg(17), okcancelquestion, msg(98)) == rt::btnOK) continue;
            c.cmdcount += 1;
            core::finmodule();
            return false;
        }
        services::checkfname();
        // A refused name starts the whole choice again, from the question about the set in use.
        if (is(c.namerefused, "O")) continue;
        state().tunfile = c.curfile5.isEmpty() ? c.curfolder + QStringLiteral("5") : c.curfile5;
        return true;
    }
}

// Asks a value through the input dialog until it is accepted; nullopt ends
// the sequence (the dialog closed, or No to a question).
std::optional<int16_t> askresolution() {
    auto& c = core::state();
    for (;;) {
        QString a = messages::inputdlg(msg(411), msg(412), QStringLiteral("640"), 0, 0);
        if (core::isswitch(3)) return std::nullopt;
        if (a.isEmpty() || !core::isnumber(a)) {
            if (core::showmsg(1, msg(97), yesnoquestion, msg(98)) == rt::btnYes) continue;
            c.cmdcount += 1;
            return std::nullopt;
        }
        const int16_t w = rt::CInt(core::typedvalue(a));
        // Widths off this list are refused even though they are numbers: 900 brings the second
        // question. There No also sets abortflag, whereas No after a text that is no number only
        // raises cmdcount.
        if (w == 640 || w == 800 || w == 1024 || w == 1152 || w == 1280) return w;
        if (core::showmsg(1, msg(9), yesnoquestion, msg(98)) == rt::btnYes) continue;
        c.abortflag = QStringLiteral("O");
        c.cmdcount += 1;
        return std::nullopt;
    }
}

std::optional<int16_t> askfontsize() {
    auto& c = core::state();
    // Holds the last text that converted, for use when a later conversion raises an error. On a
    // first failure it is empty and leads to the invalid-value question; after a 14, a failing
    // entry is treated as 14 again and refused for its range.
    QString previous;
    for (;;) {
        QString a = messages::inputdlg(msg(413), msg(412), QStringLiteral("8"), 0, 0);
        if (core::isswitch(3)) return std::nullopt;
        try {
            a = QString::number(rt::CInt(core::typedvalue(a)));
        } catch (const rt::Error& e) {
            errorreport(e.description());
            a = previous;
        }
        previous = a;
        QString t = a;
        // Zero is handled like a missing value, not like a size out of range, so No here leaves
        // abortflag alone.
        if (a == QLatin1String("0") || a.isEmpty() || !core::isnumber(t)) {
            if (core::showmsg(1, msg(97), yesnoquestion, msg(98)) == rt::btnYes) continue;
            c.cmdcount += 1;
            return std::nullopt;
        }
        const int16_t size = rt::CInt(core::typedvalue(a));
        if (size >= 8 && size <= 12) return size;
        if (core::showmsg(1, msg(9), yesnoquestion, msg(98)) == rt::btnYes) continue;
        c.abortflag = QStringLiteral("O");
        c.cmdcount += 1;
        return std::nullopt;
    }
}

// Step 10.4: the paper orientation of a printer-axis tuning; false ends.
bool orientation() {
    auto& c = core::state();
    const QString& portrait = output::state().prnportrait;
    // A * means the orientation is not settled and must be asked. Letter case is ignored: a4r
    // becomes A4R and gives "pa", while A4 gives "po". The text proposed in the dialog names both
    // sizes and matches neither, so one must be typed.
    if (is(portrait, "*")) {
        for (;;) {
            const QString a = messages::inputdlg(msg(904), msg(412), QStringLiteral("A4 ou/or A4r"), 0, 0);
            if (core::isswitch(3)) return false;
            const QString u = a.toUpper();
            if (u == QLatin1String("A4") || u == QLatin1String("A4R")) {
                c.pageorient = u == QLatin1String("A4") ? QStringLiteral("po") : QStringLiteral("pa");
                return true;
            }
            if (core::showmsg(1, msg(97), yesnoquestion, msg(98)) == rt::btnYes) continue;
            c.cmdcount += 1;
            return false;
        }
    }
    c.pageorient = is(portrait, "O") ? QStringLiteral("po") : QStringLiteral("pa");
    return true;
}

// Step 10: the stored tuning of this screen, size and orientation.
Flow tuningfile() {
    auto& c = core::state();
    if (state().tunfile.isEmpty()) {
        // With fractimg at "O" and no file named, the step succeeds without loading, and the
        // picked value is added to the tunings already in memory.
        if (is(output::state().fractimg, "O")) return Flow::Next;
        if (!pickdataset()) return Flow::End;
    }
    const QString& file = state().tunfile;
    int64_t records = 0, length = 0;
    // The file is closed however this step ends: left open, its number would
    // refuse the next save of the tunings.
    struct Closer {
        bool open = false;
        ~Closer() {
            if (open && rt::fileIsOpen(core::setfile_tunings)) core::closefile(core::setfile_tunings);
        }
    } closer;
    // A read never creates the file.
    if (QFileInfo::exists(file)) {
        const int16_t rc =
            core::popen(0, file, core::setfile_tunings, QStringLiteral("r"), core::tuningRecLen, 0);
        // Recorded before the result is tested, so a file left open is closed even when the next
        // line leaves the step.
        closer.open = rt::fileIsOpen(core::setfile_tunings);
        if (rc != 0 || core::isswitch(4)) return Flow::End;
        length = rt::fileLOF(core::setfile_tunings);
        if (length == 0) {
            // Closed before removal because some systems refuse to delete an open file. records
            // stays 0, so the search below is skipped.
            core::closefile(core::setfile_tunings);
            QFile::remove(file);
        } else {
            records = tuningrecords(length);
        }
    }
    // A reference into fontrec1, so the accepted size is stored at once in the shared state, like
    // the width. One of the two at zero is enough to ask for both.
    float& fontsize = c.fontrec1.size;
    if (fontsize == 0 || c.scrwidth == 0) {
        const auto w = askresolution();
        if (!w) return Flow::End;
        c.scrwidth = *w;
        const auto f = askfontsize();
        if (!f) return Flow::End;
        fontsize = *f;
    }
    const bool prn = printeraxis();
    if (prn && !orientation()) return Flow::End;
    if (records > 0) {
        // Axis and direction of the nine values in the order they stand in a record: values[3],
        // for example, goes to gradtune(2, 2). A changed order would load existing files into the
        // wrong graduations.
        static constexpr int16_t kinds[9][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1},
                                                {3, 2}, {4, 1}, {4, 2}, {5, 1}};
        // Records count from 1. The loop does not stop at a match, so of several fitting records
        // the last one stands.
        for (int64_t k = 1; k <= records; ++k) {
            if (!core::tuningvalues(k, length)) continue; // a cut record's zeros are no tuning
            c.tuningbuf = core::TuningRec::decode(rt::fileGet(core::setfile_tunings, k, core::tuningRecLen));
            const auto& t = c.tuningbuf;
            if (float(t.fontsize) != fontsize || t.scrwidth != c.scrwidth) continue;
            // Orientation matters only when a printer axis is tuned; otherwise a record of either
            // orientation fits.
            if (prn && t.orient != c.pageorient) continue;
            for (int i = 0; i < 9; ++i) scales::gradtune(kinds[i][0], kinds[i][1]) = t.values[size_t(i)];
        }
        core::closefile(core::setfile_tunings);
    }
    return Flow::Next;
}

// Step 11: the picked value added to the chosen axes and directions.
void applytuning() {
    auto& c = core::state();
    const int16_t s = slot();
    const float v = tunvalue(s);
    for (int16_t k = 1; k <= 4; ++k) {
        if (tunaxes(s, k) != k) continue;
        // The direction numbers cross over: entry 1 of tundir changes gradtune(k, 2) and entry 2
        // changes gradtune(k, 1). With axis 1 and entry 1 chosen, a value of 3 raises gradtune(1,
        // 2) by 3. Both may be chosen together.
        if (tundir(s, 1) == 1) scales::gradtune(k, 2) += v;
        if (tundir(s, 2) == 1) scales::gradtune(k, 1) += v;
    }
    // The window's own tuning is also applied directly: besides entry (5, 1), the element of the
    // current graph has its top position shifted by the value.
    if (tunwinflag(s) == 1) {
        scales::gradtune(5, 1) += v;
        auto& e = output::drawelem();
        e.curtarget(c.curgraph);
        e.top_position(e.top_position() + v);
    }
    if (c.tuningsdone == 0) c.tuningsdone = 1;
}

// Steps 9 to 11; Skip12 when no axis is chosen.
Flow tuning(OptionsModel& m) {
    (void)m;
    for (;;) {
        const int16_t s = slot();
        // The window flag counts both as an axis and as a direction, so tuning the window alone
        // passes the two checks.
        bool axis = tunwinflag(s) != 0;
        for (int16_t k = 1; k <= 4; ++k) axis = axis || tunaxes(s, k) != 0;
        if (!axis) return Flow::Skip12;
        const bool dir = tunwinflag(s) != 0 || tundir(s, 1) != 0 || tundir(s, 2) != 0;
        if (!dir) {
            if (core::showmsg(1, msg(408), yesnoexclaim, msg(409)) != rt::btnYes) return Flow::To13;
            showagain();
        }
        if (!is(state().tunvalpicked, "o")) {
            if (core::showmsg(1, msg(410), yesnoexclaim, QStringLiteral("message")) == rt::btnYes) {
                // The value picked in the window shown again is applied:
                // the checks run again on the new choices.
                showagain();
                if (is(state().tunvalpicked, "o")) continue;
                // Nothing was picked on the second showing either: the confirmation goes on, but
                // no tuning is loaded or added.
                return Flow::Next;
            }
        }
        // Starts as Next because an error in tuningfile is reported by stmt and leaves f
        // unchanged; only an explicit End stops here.
        Flow f = Flow::Next;
        stmt([&] { f = tuningfile(); });
        if (f == Flow::End) return f;
        // Must follow tuningfile, which overwrites gradtune with the stored values: a stored 5 and
        // a picked 2 give 7, while the other order would lose the 2.
        stmt(applytuning);
        return Flow::Next;
    }
}

void finalstep() {
    auto& c = core::state();
    // Modes other than the two below pass through with nothing done. On the full route through
    // confirmoptions, cmdcount is raised a second time here; coming from To13 it is raised only
    // once.
    const QString& mode = c.modid;
    if (is(mode, "preglage")) {
        hide();
        c.cmdcount += 1;
    } else if (is(mode, "trelvan")) {
        if (is(model::options().optemphisto, "O")) stmt([] { curves::histempile(); });
        if (is(model::options().optcumul, "O")) stmt([] { scales::cumulcourbes(); });
        hide();
        c.cmdcount += 1;
    }
}

} // namespace

ConfirmState& confirmstate() {
    return state().confirm;
}

int16_t tunaxes(int16_t s, int16_t k) {
    const auto& t = messages::state().setwinopts5;
    const auto i = cell(t, 5, s, k);
    return i < 0 ? 0 : t[size_t(i)];
}
int16_t tundir(int16_t s, int16_t e) {
    const auto& t = messages::state().setwinopts3;
    const auto i = cell(t, 3, s, e);
    return i < 0 ? 0 : t[size_t(i)];
}
int16_t tunwinflag(int16_t s) {
    const auto& t = messages::state().setwinflags;
    return s >= 0 && size_t(s) < t.size() ? t[size_t(s)] : 0;
}
float tunvalue(int16_t s) {
    const auto& t = messages::state().setwinvals;
    return s >= 0 && size_t(s) < t.size() ? t[size_t(s)] : 0;
}

void confirmoptions(OptionsModel& m) {
    auto& c = core::state();
    // A copy, so the branches below keep to the mode at entry even if a step changes modid;
    // finalstep reads modid afresh.
    const QString mode = c.modid;
    if (is(mode, "presolution")) {
        stmt([] { core::showmsg(0, msg(406), information, msg(37)); });
        c.cmdcount += 1;
        hide();
        return;
    }
    if (!is(mode, "preglage")) {
        if (!is(mode, "trelvan")) return finalstep();
        stmt([&] {
            confirmstate().pgbgimage.at(size_t(c.curgraph)) = confirmstate().bgimagefile;
            output::pictprep();
        });
        if (is(output::state().optprint, "o")) densities(m);
        stmt([&] {
            // With optthick at "O" and no item picked in Liste1, the hatching falls back to
            // "plein"; otherwise the name already set stays.
            if (m.listindex(QStringLiteral("Liste1")) == -1 && is(model::options().optthick, "O"))
                model::options().hatchname = QStringLiteral("plein");
        });
        stmt([&] {
            if (!thicknesschosen(m)) model::options().linethick = 2;
        });
        if (is(m.vars.selchanged, "o")) stmt([&] { rescale(m.vars); });
    }
    switch (tuning(m)) {
    // The window is not hidden on this way out and no chart type is kept.
    case Flow::End: return;
    case Flow::To13: return finalstep();
    case Flow::Skip12:
    case Flow::Next: break;
    }
    hide();
    stmt([&] { keepchart(m); });
    c.cmdcount += 1;
    finalstep();
}

void closeoptions() {
    auto& c = core::state();
    hide();
    c.cmdcount += 1;
    if (!is(c.modid, "trelvan")) return;
    c.abortflag = QStringLiteral("O");
    output::state().viewdone = -1;
    c.chainflag.clear();
}

void canceloptions() {
    auto& c = core::state();
    hide();
    c.cmdcount += 1;
    if (!is(c.modid, "trelvan")) return;
    messages::state().answer = QStringLiteral("annul");
    c.chainflag.clear();
    // The options go back before pictprep runs, so it works with the restored settings. An
    // rt::Error from it is reported and abortflag is still set afterwards.
    restopts();
    try {
        output::pictprep();
    } catch (const rt::Error& e) { errorreport(e.description()); }
    c.abortflag = QStringLiteral("O");
}

void keepchart(const OptionsModel& m) {
    const State& w = state();
    const auto& o = output::state();
    auto& rec = state().charttyperec;
    // The stored number is the position in this table, counted from 1: surface, third here, gives
    // 3. Rows must therefore keep their order, which also settles the winner: ligne and surface
    // both at "O" give "surface".
    const std::pair<const QString*, const char*> flags[] = {
        {&w.optligne, "ligne"},
        {&model::options().optnuage, "nuage"},
        {&o.optsurface, "surface"},
        {&model::options().opthisto, "histo"},
        {&model::options().optlinhisto, "linhisto"},
        {&model::options().optemphisto, "emphisto"},
        {&o.optpolar, "polar"},
        {&o.optt3d, "t3d"},
    };
    for (int16_t i = 0; i < 8; ++i) {
        if (!is(*flags[i].first, "O")) continue;
        rec.code = QString::fromLatin1(flags[i].second);
        rec.number = int16_t(i + 1);
    }
    rec.fillstyle = core::state().fillstyle;
    // Without the tick in Coche13 the record keeps its former thickness.
    if (m.value(QStringLiteral("Coche13")) == 1) rec.thickness = model::options().linethick;
}

void saveopts() {
    const State& w = state();
    const auto& o = output::state();
    const auto& c = core::state();
    const int16_t g = c.curgraph;
    // Filled by position: the values must follow the member order of OptionsSnapshot. Two swapped
    // flags of the same type would still compile and come back exchanged on cancel. The later
    // fields are set by name and do not depend on order.
    OptionsSnapshot s{model::options().opthisto,
                      model::options().optthick,
                      model::options().optnuage,
                      model::options().optbarline,
                      model::options().historient,
                      model::options().optlinhisto,
                      model::options().optemphisto,
                      o.optt3d,
                      o.optsurface,
                      o.optpolar,
                      model::options().linethick,
                      w.bgimgok,
                      curves::state().viewcurve,
                      model::options().optfixscale,
                      o.optprint,
                      model::options().markstyle,
                      w.delimstyle,
                      o.optprogress};
    s.scrwidth = c.scrwidth;
    s.scrheight = c.scrheight;
    s.optinfoaxes = o.optinfoaxes;
    s.optinfomore = o.optinfomore;
    s.accelprof = model::options().accelprof;
    s.tunvalpicked = w.tunvalpicked;
    s.curvedensity = o.prncurvewidth;
    s.axesdensity = o.prnaxeswidth;
    s.ex = scales::state().ex;
    s.ey = o.ey;
    // For a graph number outside 0 to 16 the snapshot keeps its default factors, and restopts
    // skips them by the same test.
    if (g >= 0 && g < 17) {
        s.pgex = scales::state().pgex[size_t(g)];
        s.pgey = o.pgey[size_t(g)];
    }
    snapshot() = s;
}

void restopts() {
    // Without a snapshot nothing is touched, not even the slot's tuning choices.
    if (!snapshot()) return;
    const OptionsSnapshot& s = *snapshot();
    State& w = state();
    auto& o = output::state();
    auto& c = core::state();
    model::options().opthisto = s.opthisto;
    model::options().optthick = s.optthick;
    model::options().optnuage = s.optnuage;
    model::options().optbarline = s.optbarline;
    model::options().historient = s.historient;
    model::options().optlinhisto = s.optlinhisto;
    model::options().optemphisto = s.optemphisto;
    o.optt3d = s.optt3d;
    o.optsurface = s.optsurface;
    o.optpolar = s.optpolar;
    model::options().linethick = s.linethick;
    w.bgimgok = s.bgimgok;
    curves::state().viewcurve = s.viewcurve;
    model::options().optfixscale = s.optfixscale;
    o.optprint = s.optprint;
    model::options().markstyle = s.markstyle;
    w.delimstyle = s.delimstyle;
    o.optprogress = s.optprogress;
    c.scrwidth = s.scrwidth;
    c.scrheight = s.scrheight;
    o.optinfoaxes = s.optinfoaxes;
    o.optinfomore = s.optinfomore;
    model::options().accelprof = s.accelprof;
    w.tunvalpicked = s.tunvalpicked;
    o.prncurvewidth = s.curvedensity;
    o.prnaxeswidth = s.axesdensity;
    scales::state().ex = s.ex;
    o.ey = s.ey;
    // The factors return to the graph current now, so curgraph must still be what it was at
    // saveopts: only that graph's pair was saved.
    const int16_t g = c.curgraph;
    if (g >= 0 && g < 17) {
        scales::state().pgex[size_t(g)] = s.pgex;
        o.pgey[size_t(g)] = s.pgey;
    }
    // Every opening has a slot of its own, empty when the window loaded.
    auto& ms = messages::state();
    const int16_t sl = slot();
    for (int16_t k = 0; k < 5; ++k)
        if (auto i = cell(ms.setwinopts5, 5, sl, k); i >= 0) ms.setwinopts5[size_t(i)] = 0;
    for (int16_t k = 0; k < 3; ++k)
        if (auto i = cell(ms.setwinopts3, 3, sl, k); i >= 0) ms.setwinopts3[size_t(i)] = 0;
    if (sl >= 0 && size_t(sl) < ms.setwinflags.size()) ms.setwinflags[size_t(sl)] = 0;
    if (sl >= 0 && size_t(sl) < ms.setwinvals.size()) ms.setwinvals[size_t(sl)] = 0;
}

void bindconfirm(OptionsModel& m) {
    // The handler keeps a reference to m, so the model must outlive its bindings. The other two
    // buttons work on shared state alone and need no model.
    m.on(QStringLiteral("commande1"), OptEvent::Click, [&m] { confirmoptions(m); });
    m.on(QStringLiteral("commande2"), OptEvent::Click, [] { closeoptions(); });
    m.on(QStringLiteral("Commande3"), OptEvent::Click, [] { canceloptions(); });
    optionshooks().saveopts = [] { saveopts(); };
    optionshooks().fontopt = [] { fontopt(); };
}

void installconfirm() {
    optionshooks().saveopts = [] {
        bindconfirm(optionsmodel());
        saveopts();
    };
    optionshooks().fontopt = [] { fontopt(); };
}

} // namespace graphwin
