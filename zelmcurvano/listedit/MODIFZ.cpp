// The editor module (command "programme"): chooses and opens a data set of
// any of the three kinds and hands over to the editors.
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/listedit/dialogue.h"
#include "zelmcurvano/listedit/editors.h"
#include "zelmcurvano/listedit/genparam.h"
#include "zelmcurvano/listedit/report.h"
#include "zelmcurvano/listedit/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/services/choosers.h"

#include <QFileInfo>

namespace listedit {

namespace {

using core::crlf;

// Each stage function returns the stage to run next, and modifmain loops until it gets Leave. End
// goes through endrun, which saves the edits and closes the module; Leave skips that. A stage that
// has called finmodule itself, or that has to abandon, therefore returns Leave and not End.
enum class Stage { Intro, Kinds, Choose, Params, Menu, ParamQ, Texts, End, Leave };

bool is(const QString& a, const char* b) {
    return a == QLatin1String(b);
}

// The kind of the open set: "2" curves, "W" .tms, "Y" .lin, "" not opened.
QString& kind() {
    // The field lives in the shared state, so a nested modifmain works on the same one. That is
    // why modifmain notes its value on entry and puts it back at the end.
    return state().editkind;
}

Stage intro() {
    auto& c = core::state();
    core::showmsg(1, core::msg(57), 48, core::msg(11));
    c.modid = QStringLiteral("édition");
    graphtextinit();
    if (french()) {
        reportline(QStringLiteral("ceci est un programme de modification des données et paramêtres"));
        reportline(QStringLiteral(
            "entrées pour un tracé de courbe ou pour les analyses des modules statistiques. "));
    } else {
        reportline(QStringLiteral("this is a module to edit data and parameters entered for"));
        reportline(QStringLiteral("plotting curves or for doing statistical analyses. "));
    }
    showgraph();
    output::drz_scaleheight(11, 0, 30);
    output::drz_scalewidth(11, 0, 80);
    if (!turn(ctext(622) + crlf + ctext(623), "n")) return Stage::Leave;
    // Cancelling here closes the module on the spot, because Leave runs no closing step of its
    // own.
    if (is(reply(), "annul")) {
        core::finmodule();
        return Stage::Leave;
    }
    return Stage::Kinds;
}

// The values or curve file named by curfile2, when it is empty, is deleted
// and the run abandoned.
bool emptyvalues(int16_t number) {
    // An empty name or an absent file does not count as empty: only an existing file of 0 bytes
    // does. It is closed under its file number before it is removed, since a file still open may
    // refuse deletion. A true result means that finmodule has already run, so the caller has only
    // to leave.
    const QString& f = core::state().curfile2;
    if (f.isEmpty() || !QFileInfo::exists(f) || QFileInfo(f).size() != 0) return false;
    core::closefile(number);
    QFile::remove(f);
    core::showmsg(1, core::msg(36), 16, core::msg(37));
    core::finmodule();
    return true;
}

Stage choose() {
    auto& c = core::state();
    // Cleared before each choice. If neither branch below opens a set, it stays "" and the run
    // goes to End, where endrun then has nothing to save or merge.
    kind().clear();
    services::choosedataset();
    if (core::isswitch(1)) return Stage::Leave;
    core::popen(0, c.curfile, core::setfile_main, QStringLiteral("b"), 0, 0);
    if (core::isswitch(4)) return Stage::Leave;
    int16_t holder = core::setfile_curves;
    // The series kinds open a header and a values file whose record lengths depend on .tms or
    // .lin. Switch 4 is tested after each popen, so nothing is read from a file whose opening set
    // it.
    if (is(c.setkind, "deseas") || is(c.setkind, "linrelat")) {
        const bool tms = is(c.setkind, "deseas");
        core::popen(0, c.curfolder, core::seriesfile_header, QStringLiteral("r"),
                    tms ? core::tmsHeadLen : core::linHeadLen, 0);
        if (core::isswitch(4)) return Stage::Leave;
        core::popen(0, c.curfile2, core::seriesfile_values, QStringLiteral("r"),
                    tms ? core::tmsValueLen : core::linValueLen, 0);
        if (core::isswitch(4)) return Stage::Leave;
        kind() = tms ? QStringLiteral("W") : QStringLiteral("Y");
        // Remembers the number curfile2 was opened under, so that emptyvalues closes that one
        // before deleting the file.
        holder = core::seriesfile_values;
    } else if (is(c.openresult, "o") || is(c.keepset, "n/a")) {
        core::popen(0, c.curfile2, core::setfile_curves, QStringLiteral("r"), core::curveRecLen, 0);
        if (core::isswitch(4)) return Stage::Leave;
        kind() = QStringLiteral("2");
    }
    if (!kind().isEmpty() && emptyvalues(holder)) return Stage::Leave;
    // Only a curve set goes on to the parameter and menu stages. A series set is edited from here,
    // and its editor can send the user back to the choice with the word "choose". The flag is set
    // to "N" first so that a word left by an earlier editor is not taken for an answer.
    if (is(kind(), "2")) return Stage::Params;
    if (is(kind(), "W") || is(kind(), "Y")) {
        core::state().abortflag = QStringLiteral("N");
        is(kind(), "W") ? tmsedit() : linedit();
        if (is(core::state().abortflag, "choose")) {
            core::state().abortflag = QStringLiteral("N");
            return Stage::Choose;
        }
        return core::isswitch(1) ? Stage::Leave : Stage::End;
    }
    return Stage::End;
}

Stage params() {
    auto& c = core::state();
    core::popen(0, c.curfile3, core::setfile_params, QStringLiteral("r"), core::paramRecLen, 0);
    if (core::isswitch(4)) return Stage::Leave;
    // The division is done in double, so a partial extra record counts too: one and a half records
    // give 1.5 and are refused, exactly one gives 1 and passes. A refused set leads back to the
    // choice of kind.
    if (double(rt::fileLOF(core::setfile_params)) / core::paramRecLen > 1) {
        core::showmsg(1, core::msg(36), 32, core::msg(58));
        core::closefile(0);
        return Stage::Kinds;
    }
    c.parambuf = core::ParamRec::decode(rt::fileGet(core::setfile_params, 1, core::paramRecLen));
    c.nbcourbes = c.parambuf.nbcurves;
    state().optdates = c.parambuf.dates.left(1);
    // Has to be set before opendataset, which is given this record length.
    c.commentlen = is(c.extcomments, "1") ? core::commentRecXLen : core::commentRecLen;
    core::opendataset(0, QStringLiteral("000101"), c.commentlen);
    if (core::isswitch(4)) return Stage::Leave;
    return Stage::Menu;
}

// Where an editor's word leads; honoured lists the words this call obeys.
Stage after(std::initializer_list<const char*> honoured) {
    // A word missing from the list is ignored even if a branch below knows it: "parasel" leads to
    // the parameter question after colouredit, but after pointedit it would end the run like "N"
    // does.
    const QString w = core::state().abortflag;
    for (const char* h : honoured) {
        if (!is(w, h)) continue;
        if (is(w, "O")) return Stage::Leave;
        if (is(w, "files")) return Stage::Menu;
        if (is(w, "param") || is(w, "parasel")) return Stage::ParamQ;
        if (is(w, "textes")) return Stage::Texts;
    }
    return core::isswitch(1) ? Stage::Leave : Stage::End;
}

Stage menu() {
    auto& c = core::state();
    if (!turn(ctext(86) + crlf + ctext(87).replace(QChar(0xA7), QLatin1Char(',')), "o")) return Stage::Leave;
    const QString a = reply();
    if (is(a, "annul")) {
        cancelbox();
        return Stage::Choose;
    }
    // Menu letters are taken in either case, whereas "annul" was compared above exactly as it
    // came.
    const QString u = a.toUpper();
    c.abortflag = QStringLiteral("N");
    if (is(u, "C")) {
        pointedit();
        return after({"O", "files", "param"});
    }
    if (is(u, "W")) {
        weightedit();
        return after({"O", "files", "param"});
    }
    if (is(u, "P")) {
        // One entry more than there are curves: 3 curves give 4 entries. The max keeps a negative
        // count from turning into a huge size_t.
        state().curvelabels.assign(size_t(std::max<int>(0, c.nbcourbes)) + 1, QString());
        // With no curves there is nothing to ask about them yet, so the general parameters are
        // edited first and the question follows.
        if (c.nbcourbes == 0) {
            genparamedit();
            if (core::isswitch(1)) return Stage::Leave;
        }
        return Stage::ParamQ;
    }
    if (is(u, "F")) {
        colouredit();
        return after({"O", "files", "parasel"});
    }
    if (is(u, "T")) return Stage::Texts;
    if (core::showmsg(1, core::msg(89), 36, core::msg(118)) == rt::btnYes) return Stage::Menu;
    core::finmodule();
    return Stage::Leave;
}

Stage paramquestion() {
    auto& c = core::state();
    // Yes opens the curve parameters, any other answer the general ones. Both editors can come
    // back to this question with "parasel" or go on to the comment texts with "textes".
    if (!turn(ctext(627) + crlf + ctext(628) + crlf + ctext(629), "n")) return Stage::Leave;
    if (is(reply(), "annul")) {
        cancelbox();
        return Stage::Menu;
    }
    c.abortflag = QStringLiteral("N");
    if (is(messages::yesno(reply(), QString()), "O"))
        curveparamedit();
    else
        genparamedit();
    return after({"O", "files", "parasel", "textes"});
}

Stage texts() {
    // commentedit sets this flag just before it calls modifmain; clearing it here makes sure that
    // an "o" found there comes from that call.
    state().editreentry.clear();
    commentedit();
    return core::isswitch(1) ? Stage::Leave : Stage::End;
}

void endrun() {
    auto& c = core::state();
    // A curve set adds 2 to the command count in all, here and below; any other run adds 1.
    if (is(kind(), "2")) c.cmdcount += 1;
    // The edits are written into the set now: left in the companions until
    // the set is released, they would be lost with the program.
    if (is(kind(), "2")) core::savedataset();
    if (is(kind(), "W") || is(kind(), "Y")) seriesmerge();
    int16_t console = 3;
    messages::unloadform(console);
    c.cmdcount += 1;
    core::finmodule();
}

Stage run(Stage st) {
    switch (st) {
    case Stage::Intro: return intro();
    case Stage::Kinds: core::showmsg(1, core::msg(16), 64, core::msg(37)); return Stage::Choose;
    case Stage::Choose: return choose();
    case Stage::Params: return params();
    case Stage::Menu: return menu();
    case Stage::ParamQ: return paramquestion();
    case Stage::Texts: return texts();
    case Stage::End: endrun(); return Stage::Leave;
    case Stage::Leave: break;
    }
    return Stage::Leave;
}

} // namespace

void modifmain() {
    auto& c = core::state();
    State& s = state();
    Stage st = Stage::Intro;
    // When commentedit has set the flag, this is a nested run on the set already open: it skips
    // the introduction, starts at the parameter question and keeps the kind, which endrun needs
    // for saving.
    if (is(s.editreentry, "o")) {
        s.editreentry.clear();
        st = Stage::ParamQ;
    } else {
        kind().clear();
    }
    const QString outer = kind();
    int failures = 0;
    while (st != Stage::Leave) {
        try {
            // st changes only when the stage returns. After an exception it still names the failed
            // stage, so a retry runs that stage again from its start.
            st = run(st);
        } catch (const rt::Error& e) {
            core::seterrwhere();
            // A stage that keeps failing is offered a few retries, then only
            // the way out.
            if (e.number() == rt::errOverflow && failures < 3) {
                // Overflows are repeated without a question, and they share one counter with all
                // other errors of the run. Three overflows bring it to 3; a fourth error of any
                // kind makes it 4 and shows the closing message only.
                ++failures;
                core::showmsg(1, e.description() + c.errwhere + core::msg(667), 16, core::msg(98));
                continue;
            }
            if (++failures <= 3 && core::showmsg(1, e.description() + c.errwhere + core::msg(668), 21,
                                                 core::msg(98)) == rt::btnRetry)
                continue;
            if (failures > 3)
                core::showmsg(1, e.description() + c.errwhere + core::msg(668), 16, core::msg(98));
            // The loop is left without endrun, so neither savedataset nor seriesmerge is called on
            // this way out.
            c.abortflag = QStringLiteral("O");
            break;
        }
    }
    // A nested run from the comment editor gives the outer run its set back.
    if (!outer.isEmpty()) kind() = outer;
}

} // namespace listedit
