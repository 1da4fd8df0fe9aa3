#include "zelmcurvano/acquisition/datafile.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/loadset.h"
#include "zelmcurvano/acquisition/memgraph.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/settings.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/graphwin/fontchoice.h"
#include "zelmcurvano/messages/commondlg.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/state.h"
#include "zelmcurvano/services/choosers.h"

#include <QDir>

namespace acquisition {

using rt::is;

namespace {

using core::msg;

const QString crlf = QStringLiteral("\r\n");

// Runs a file operation whose file may already be gone or open: those two
// errors are passed over, as the wizard's handler does.
template <class F> void quietly(F f) {
    try {
        f();
    } catch (const rt::Error& e) {
        if (e.number() != rt::errFileNotFound && e.number() != 55) throw;
    }
}

// The data-file question; false when the abort switch ends the run.
bool ask() {
    auto& m = messages::state();
    messages::resetf3();
    const QStringList parts = {msg(779), msg(778), core::getmsg(fractalheld() ? 1052 : 115, 1), msg(344)};
    m.msgtext += parts.join(crlf);
    m.needanswer = QStringLiteral("n");
    messages::f3turn();
    if (core::isswitch(1)) return false;
    auto& a = model::dataset();
    a.fileopt = m.answer.toUpper();
    if (!core::french() && is(a.fileopt, "R")) a.fileopt = QStringLiteral("L");
    if (a.fileopt.isEmpty()) a.fileopt = fractalheld() ? QStringLiteral("M") : QStringLiteral("L");
    return true;
}

bool valid(const QString& opt) {
    if (opt == QLatin1String("ANNUL")) return false;
    return opt == QLatin1String("L") || opt == QLatin1String("S") ||
           (opt == QLatin1String("M") && fractalheld());
}

void resetsettingswindows() {
    messages::state().setwincount = 0; // nbsetwin
}

// A changed file of the set in use is saved before its working files go.
// The weights file (number 7) counts too: a change there alone was lost.
void savepending() {
    const auto& marks = core::state().modtable;
    for (int f : {1, 2, 3, 4, 5, 7})
        if (marks[f]) {
            quietly([] { core::savedataset(); });
            return;
        }
}

enum class Saved { Chosen, Again, Ended };

Saved savedialog() {
    auto& a = state();
    auto& c = core::state();
    a.layouthold = QStringLiteral("o");
    const QString start = core::getdir(0);
    messages::cdlsetflags(6, 2, QStringLiteral("save"));
    QString path;
    try {
        messages::cdlfile(2, 0, QString(), QString(), QStringLiteral("data file (*.xy)|*.xy"), 0, start,
                          QStringLiteral("xy"));
        path = messages::state().dlgresult[1];
    } catch (const rt::Error& e) {
        // A cancel is an empty choice here: message 9 decides.
        if (e.number() != rt::errCancel) throw;
    }
    c.titlefile = core::filepart(path);
    c.curfile = path;
    a.layouthold = QStringLiteral("n");
    if (c.curfile.isEmpty()) {
        if (core::showmsg(1, msg(9), 36, msg(118)) == rt::btnYes) return Saved::Again;
        c.cmdcount += 1;
        return Saved::Ended;
    }
    c.curfilename = c.titlefile.left(c.titlefile.size() - 3);
    return Saved::Chosen;
}

// A new set typed at the console and saved to a file.
Step newset(WizardRun& run, bool& again) {
    auto& c = core::state();
    // The pending save comes first: with weightspresent already cleared it
    // would write the set without its weights.
    if (!run.emptyentry) savepending();
    resetsettingswindows();
    c.weighted.clear(); // weightspresent
    // The previous set goes through the data-set layer: its lock counted
    // out, only this instance's own companions deleted.
    core::closefile(0);
    quietly([] { core::releaseset(); });
    if (!run.emptyentry) {
        switch (savedialog()) {
        case Saved::Again: again = true; return Step::DataFile;
        case Saved::Ended: return Step::End;
        case Saved::Chosen: break;
        }
    }
    run.emptyentry = false;
    c.curfolder = c.curfile.left(c.curfile.size() - 3);
    state().curdirtext = QDir::currentPath() + QLatin1Char('/'); // datafilepath
    quietly([&] { core::savedir(c.curfile, 0); });
    // The new set's own companions, the tuning file among them: the old
    // name of file 5 would have made the new set write into the old one's.
    c.curfile2 = core::companionname(QLatin1Char('2'));
    c.curfile3 = core::companionname(QLatin1Char('3'));
    c.curfile4 = core::companionname(QLatin1Char('4'));
    c.curfile5 = core::companionname(QLatin1Char('5'));
    c.curfile6 = core::companionname(QLatin1Char('7'));
    state().memgraph = QStringLiteral("n");
    return Step::Open;
}

Step existingset() {
    auto& a = state();
    auto& c = core::state();
    services::choosedataset();
    if (core::isswitch(1)) {
        if (c.curgraph > c.topgraph) c.curgraph -= 1;
        return Step::End;
    }
    // The chooser ran the wizard itself on an empty file: that run did it all.
    if (is(c.emptyfile, "o")) return Step::End;
    if (a.lastdatafile != c.curfile) {
        resetsettingswindows();
        a.lastdatafile = c.curfile;
    }
    auto& f = graphwin::fontsizes();
    if (f.fsizeprev != f.fsizecur && f.fsizeprev != 0) {
        resetsettingswindows();
        f.fsizeprev = f.fsizecur;
    }
    if (a.scrwidthprev != a.scrwidthcur && a.scrwidthprev != 0) {
        resetsettingswindows();
        a.scrwidthprev = a.scrwidthcur;
    }
    a.memgraph = QStringLiteral("n");
    return Step::Open;
}

} // namespace

bool fractalheld() {
    return model::dataset().fractkind.startsWith(QLatin1Char('o'));
}

Step memorygraph(WizardRun&) {
    auto& a = model::dataset();
    auto& c = core::state();
    scales::state().xsigcode = scales::state().ysigcode = 5; // figuresx, figuresy
    clearcurvetables();
    if (c.xmin >= 0 || c.xmax <= 0) {
        a.xshiftopt = a.xshiftauto = QStringLiteral("O"); // optshiftx, xshiftflag
    } else {
        a.xshiftopt = QStringLiteral("N");
    }
    a.yshiftopt = (c.ymin >= 0 || c.ymax <= 0) ? QStringLiteral("O") : QStringLiteral("N");
    return Step::Open;
}

namespace {

Step datafilechoice(WizardRun& run) {
    auto& a = state();
    bool asking = !run.emptyentry;
    if (run.emptyentry) model::dataset().fileopt = QStringLiteral("S");
    for (;;) {
        if (asking && !ask()) return Step::End;
        asking = true;
        if (!valid(model::dataset().fileopt)) {
            if (core::showmsg(1, msg(116), 36, msg(117)) != rt::btnYes) continue;
            model::dataset().fileopt = QStringLiteral("NS");
            auto& c = core::state();
            if (!c.curfile.isEmpty()) quietly([] { core::savedataset(); });
            c.curfile.clear();
            a.memgraph = QStringLiteral("n");
            return Step::Curves;
        }
        if (is(model::dataset().fileopt, "L")) return existingset();
        if (is(model::dataset().fileopt, "S")) {
            bool again = false;
            const Step next = newset(run, again);
            if (!again) return next;
            model::dataset().fileopt = QStringLiteral("S");
            asking = false; // the validity test with "S": the dialog again
            continue;
        }
        // The memory graph.
        const int16_t r = loadmemgraph();
        if (core::isswitch(1)) return Step::End;
        if (r == 66) continue;
        return memorygraph(run);
    }
}

} // namespace

Step stepdatafile(WizardRun& run) {
    const Step next = datafilechoice(run);
    // The scales read the wizard's mode letter: a picture held in memory keeps its bounds.
    model::dataset().entrymode = model::dataset().fileopt;
    return next;
}

} // namespace acquisition
