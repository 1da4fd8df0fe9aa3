/*
 * Opens a data set for the grid, or takes over one already open, and runs the grid window until
 * the user leaves it. The entry routine picks the source of the set, makes sure a parameter record
 * exists, loads the counts per curve, resets the grid state and then shows the window through
 * hooks. The small helpers derive parts of that state from the shared core state, so they depend
 * on the parameter record having been read first. A retry after an error goes back to the choice
 * of a set.
 */
#include "zelmcurvano/grid/GRILLZ.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/grid/viewsupport.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/services/choosers.h"
#include "zelmcurvano/services/colours.h"
#include "zelmcurvano/services/loophooks.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <functional>
#include <limits>

namespace grid {

using rt::is;
using namespace view;

// One shared instance, built on first use. A hook stays empty until it is installed, so callers
// here test each one before calling it.
WindowHooks& windowhooks() {
    static WindowHooks h;
    return h;
}

std::function<void()>& celleventhook() {
    static std::function<void()> h;
    return h;
}

// Reads the parameter buffer in memory, so the answer fits the current set only once its record 1
// has been read. A lower-case "o" counts too.
bool weighted() {
    return rt::UCase(core::state().parambuf.weighting) == QLatin1String("O");
}

// A heading row is kept only while it fits in the page: 1999 records plus the heading make 2000
// rows, but with 2000 records row 0 must hold data. Needs gridrecs to be set.
void fixedrowscols() {
    State& s = state();
    if (s.gridrecs >= pagesize) {
        s.cells.fixedrows = 0;
        s.row0data = QStringLiteral("o");
    } else {
        s.cells.fixedrows = 1;
        s.row0data = QStringLiteral("n");
    }
}

// Entries follow each other without a separator and rely on the padding: curve 1 with a name of up
// to 40 characters takes 4 + 40 = 44 characters. One failed read drops the whole list and gives an
// empty string.
QString curvelisttext() {
    core::State& c = core::state();
    QString t;
    try {
        for (int16_t k = 1; k <= c.nbcourbes; ++k) {
            int16_t kind = 2;
            core::getrec(0, core::setfile_curves, k, 0, kind, QStringLiteral("r"));
            t += QString::number(k) + QStringLiteral(" : ") +
                 c.curvebuf.name.leftJustified(40, QLatin1Char(' '));
        }
    } catch (const rt::Error&) { return QString(); }
    return t;
}

// Adds to the count already in nbptrecs, so a second call would count the points twice; the caller
// here checks for 0 first. The shared curcourbe is the loop counter and ends at nbcourbes + 1.
void sumcurvepoints() {
    core::State& c = core::state();
    State& s = state();
    int64_t sum = c.nbptrecs;
    for (c.curcourbe = 1; c.curcourbe <= c.nbcourbes; ++c.curcourbe) {
        const int32_t n = c.curcourbe < int(c.curvepts.size()) ? c.curvepts[size_t(c.curcourbe)] : 0;
        sum += n;
        // The sum is kept in 64 bits and tested before it is narrowed, so an overflow raises an
        // error and leaves nbptrecs unchanged.
        if (sum > std::numeric_limits<int32_t>::max()) rt::raise(rt::errOverflow);
        s.longestcurve = std::max(s.longestcurve, n);
    }
    c.nbptrecs = int32_t(sum);
}

// Without weighting the list is locked on entry 1 and the kind is fixed to "pnt"; with weighting
// it starts at entry 0 with no kind set.
void kindlistinit() {
    State& s = state();
    if (weighted()) {
        s.ctl.listindex = 0;
        s.ctl.listenabled = true;
        s.editkind.clear();
    } else {
        s.ctl.listindex = 1;
        s.ctl.listenabled = false;
        s.editkind = QStringLiteral("pnt");
    }
}

// A nonzero flag enables the frame, despite the name; zero disables it.
void f8disablero(int16_t flag) {
    state().ctl.frame3 = flag != 0;
    sync();
}

void gridreadonly() {
    State& s = state();
    const bool loaded = windowhooks().loaded && windowhooks().loaded();
    // The flag is stored even when the window is not loaded; the frame is touched only when it is.
    s.gridwritable = core::state().readonlyfile == 1 ? 0 : 1;
    if (loaded) f8disablero(s.gridwritable);
    core::state().gridromark = QStringLiteral("o");
}

namespace {

// Writes the default parameter record and 25 blank comments of a new set;
// false when the user gave up the dates question.
bool newparams() {
    core::State& c = core::state();
    State& s = state();
    s.emptysetmark = QStringLiteral("o");
    // Works on a copy: giving up the question leaves both parambuf and the files as they were.
    core::ParamRec p = c.parambuf;
    p.nbcurves = 0;
    p.nblines = 25;
    p.nbcols = 80;
    p.chvarx = QStringLiteral("t");
    p.chvary = QStringLiteral("t");
    p.sigy = 5;
    p.sigx = 5;
    p.nonumpts = 0;
    core::showmsg(0, msg(424), 64, msg(11));
    for (;;) {
        const QString a = messages::inputdlg(msg(425), msg(426), QStringLiteral("n"), 0, 0);
        if (core::isswitch(3)) return false;
        // An empty reply becomes a space, which leads to the question whether to ask again; any
        // other first character is accepted.
        p.dates = a.left(1).isEmpty() ? QStringLiteral(" ") : a.left(1);
        if (p.dates != QLatin1String(" ")) break;
        if (core::showmsg(1, msg(97), 36, msg(98)) != rt::btnYes) {
            c.cmdcount += 1;
            return false;
        }
    }
    if (rt::UCase(p.dates) == QLatin1String("O")) p.dateopt = 1;
    c.parambuf = p;
    rt::filePut(core::setfile_params, 1, p.encode());
    core::setmodif(core::setfile_params, true);
    const bool ext = c.extcomments == QLatin1String("1");
    // File 4 is opened by records: its positions are record numbers.
    const QByteArray blank = ext ? core::CommentRecX{}.encode() : core::CommentRec{}.encode();
    for (int k = 1; k <= 25; ++k) rt::filePut(core::setfile_comments, k, blank);
    core::setmodif(core::setfile_comments, true);
    s.ctl.text3 = msg(983);
    return true;
}

// Rounds to the nearest whole record, so a file shorter than half a record counts as 0, as does a
// closed one.
int64_t paramrecords() {
    return rt::fileIsOpen(core::setfile_params)
               ? (rt::fileLOF(core::setfile_params) + core::paramRecLen / 2) / core::paramRecLen
               : 0;
}

} // namespace

void proggrille(const QString& path) {
    core::State& c = core::state();
    State& s = state();
    c.modid = QStringLiteral("grille");
    c.procname = QStringLiteral("proggrille");
    s.gridadds = 0;
    s.entry = EntryState{};
    s.entrystep.clear();
    navwordsinit();
    // fromchoice: a retry after error 380 or a cancelled dialog starts again
    // at the font and file choice, whatever the entry was.
    auto run = [&](bool fromchoice) {
        bool skipopen = false;
        if (!fromchoice && !path.isEmpty()) {
            c.curfile = path;
            c.curfolder = path;
            core::openregroup();
            if (core::isswitch(1) || core::isswitch(4)) return;
            s.gridfontsize = 8;
        } else if (!fromchoice && is(c.callctx, "liaison")) {
            // The caller's set is already open here, so nothing is chosen or reopened.
            skipopen = true;
        } else {
            if (c.scrwidth == 0) c.scrwidth = 640, c.scrheight = 480;
            services::applyfont(2, 1);
            if (core::isswitch(1)) return;
            if (windowhooks().fontsize) s.gridfontsize = rt::CInt(windowhooks().fontsize());
            if (is(c.callctx, "grille")) {
                skipopen = true;
            } else {
                core::showmsg(0, msg(344), 64, msg(37));
                for (;;) {
                    services::choosedataset();
                    gridreadonly();
                    if (is(c.keepset, "n/a") && c.nbptrecs == 0) sumcurvepoints();
                    if (core::isswitch(1)) return;
                    // An empty file means a set just named. Refusing it closes all files, deletes
                    // the empty one and returns to the choice.
                    if (rt::fileExists(c.curfile) && rt::FileLen(c.curfile) == 0 && is(c.openexisting, "n")) {
                        if (core::showmsg(1, msg(423), 36, msg(37)) == rt::btnNo) {
                            rt::fileCloseAll();
                            rt::Kill(c.curfile);
                            continue;
                        }
                        s.newsetword = QStringLiteral("new");
                    }
                    break;
                }
            }
        }
        if (!skipopen) {
            // The record length of the comment file must be settled before the open, which takes
            // it as an argument.
            c.commentlen = c.extcomments == QLatin1String("1") ? core::commentRecXLen : core::commentRecLen;
            core::opendataset(0, QStringLiteral("111111"), c.commentlen);
            if (core::isswitch(4)) return;
            c.nbcoord = c.nbptrecs;
        }
        s.gridrecs = c.nbptrecs;
        if (paramrecords() == 0) {
            if (!newparams()) return;
        }
        int16_t kind = 3;
        core::getrec(0, core::setfile_params, 1, 0, kind, QStringLiteral("r"));
        c.nbcourbes = c.parambuf.nbcurves;
        // Depends on the weighting field, so it must follow the read of the parameter record.
        kindlistinit();
        c.nbweights = 0; // the census below counts them again
        // Curves are numbered from 1, so 3 curves need 4 entries. A negative count is treated as
        // 0.
        c.curvepts.assign(size_t(std::max<int16_t>(c.nbcourbes, 0)) + 1, 0);
        c.curvewt1.assign(c.curvepts.size(), 0);
        if (c.nbcourbes > 0 && s.gridrecs > 0) {
            int16_t mode = 2;
            core::seekweights(mode);
            s.ctl.text3 = curvelisttext();
        } else
            s.gridrecs = 0;
        // This wipes the fixed rows and the column widths, so both are set again further down.
        s.cells = Cells{};
        s.critmode.clear();
        s.critpaged.clear();
        // A search is of the set it ran on: its result and its "apply" must
        // not stay for the set now shown.
        s.critfound = s.critrejected = 0;
        s.ctl.text4.clear();
        s.ctl.apply = false;
        critbuttons();
        s.gridpage = 0;
        fixedrowscols();
        s.prevsizestate = QStringLiteral("s0");
        s.ctl.slidervisible = false;
        gridmode(s.gridrecs);
        const int fs = s.gridfontsize;
        // Widths grow with the digits of the record count and the font size: 12345 records ask for
        // 5 * 100 = 500 at size 8 and 625 at size 10.
        s.cells.colwidth[0] = fitwidth(
            0, s.gridrecs == 0 ? 1000 : int32_t(rt::Int(QString::number(s.gridrecs).size() * 100.0 * fs / 8)),
            int(QString::number(s.gridrecs).size()));
        s.cells.colwidth[3] = int32_t(rt::Int(fs * 300.0 / 8));
        if (weighted()) s.cells.colwidth[5] = fitwidth(5, int32_t(rt::Int(fs * 600.0 / 8)), 0);
        gridnav(s.navwords[1]);
        gridfill(0);
        s.ctl.nav[1] = s.ctl.nav[2] = false;
        // The main window leaves a placeholder title when no module runs; a
        // set kept from an earlier command still has its own name in curfile.
        if (c.titlefile == QLatin1String("123456789") && !c.curfile.isEmpty())
            c.titlefile = core::filepart(c.curfile);
        s.ctl.caption = c.titlefile;
        for (;;) {
            sync();
            if (windowhooks().showmodal) windowhooks().showmodal();
            if (core::isswitch(2)) return;
            // In this context the window is unloaded and the link command runs, after which the
            // loop shows the grid again unless a switch ends it.
            if (is(c.callctx, "grille")) {
                if (windowhooks().unload) windowhooks().unload();
                services::dispatch(QStringLiteral("proglink"));
            }
            if (core::isswitch(1)) return;
            // Without a modal hook nothing would wait for the user and the loop would spin, so one
            // pass is enough.
            if (!windowhooks().showmodal) return;
        }
    };
    bool fromchoice = false;
    for (;;) {
        try {
            run(fromchoice);
            return;
        } catch (const rt::Error& e) {
            // Error 380 and a cancelled dialog offer a retry. On Yes the given path is ignored, so
            // the same failing entry is not repeated. Other errors end the command after the
            // general error question.
            if (e.number() == 380 || e.number() == rt::errCancel) {
                const QString text = e.description() + QStringLiteral("  ") + msg(196);
                if (core::showmsg(1, text, 36, msg(98)) == rt::btnYes) {
                    fromchoice = true;
                    continue;
                }
                core::errrecover(core::ErrForm::Retry);
                return;
            }
            if (!core::errquestion(core::ErrForm::Unexpected, e)) core::errrecover(core::ErrForm::Unexpected);
            return;
        }
    }
}

} // namespace grid
