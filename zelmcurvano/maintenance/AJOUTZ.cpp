/*
 * Runs the command that adds data to a curve set. progajout clears the flags of a former run and
 * calls addition, a small state machine that goes from the introduction through opening the set
 * and choosing an option to appendpoints, insertpoints or addcurves. These three report back
 * through addreturn and the switches read by isswitch, not through a return value, so both are
 * looked at right after the call. A web mode skips the introduction and goes from the opening
 * straight to the question, with its rows already in soapanswers. Run-time errors are caught in
 * progajout and end the command.
 */
#include "zelmcurvano/maintenance/AJOUTZ.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/backup.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/maintenance/addstate.h"
#include "zelmcurvano/maintenance/checker.h"
#include "zelmcurvano/maintenance/editsupport.h"
#include "zelmcurvano/maintenance/setrecords.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/services/choosers.h"

#include <algorithm>

namespace maintenance {

using namespace edit;

namespace {

// The whole text is shown as one console turn; the caller then looks at switch 1, which ends the
// command.
void introduction() {
    const QString crlf = QStringLiteral("\r\n");
    const QString t = tr2("Ceci est un programme d'ajout de données entrées pour un tracé de courbes",
                          "This program enables to enter data for making graphs.") +
                      crlf +
                      tr2("il contient également un module de détection d'incohérences",
                          "It permits also to detect anomalies of data and parameters") +
                      crlf +
                      tr2("avant de poursuivre il est utile de lancer le module détection afin de résoudre",
                          "before going on it is useful to launch the detection module in order") +
                      crlf +
                      tr2("les problèmes existant avant l'ajout de nouvelles données.",
                          "to solve the existing problems before adding new data.");
    turn(t, false, QString(), false);
}

// Chooses and opens the set and loads its curve table; false when the
// command ends there.
bool openforaddition() {
    auto& cs = core::state();
    auto& a = addstate();
    core::showmsg(0, msg(344), 64, msg(37));
    services::choosedataset();
    if (core::isswitch(1)) return false;
    // The backup is taken before the set is opened, and only while keepset is "n/a".
    if (cs.keepset == QLatin1String("n/a")) core::backupdataset();
    // The comments too: a set created empty gets its blank comment records here.
    cs.commentlen = cs.extcomments == QLatin1String("1") ? 212 : 82;
    // Switch 4 can end the command even when opendataset answers 0, so both are tested.
    if (core::opendataset(0, QStringLiteral("111100"), cs.commentlen) != 0 || core::isswitch(4)) return false;
    core::checkxyfile();
    cs.nbcoord = cs.nbptrecs;
    // An empty file has no parameter record: start from a new set's, not
    // from zero bytes in its status and option fields.
    cs.parambuf = cs.emptyfile == QLatin1String("o") ? core::ParamRec{} : paramrec();
    cs.nbcourbes = cs.parambuf.nbcurves;
    cs.parambuf.dates = cs.parambuf.dates.toUpper();
    // A negative curve count is taken as 0, so each table has at least its unused element 0. With
    // 3 curves the tables get 4 elements and curve c stands at index c.
    const int n = std::max<int>(cs.nbcourbes, 0);
    a.curvepoints.assign(n + 1, 0);
    a.curvenames.assign(n + 1, QString());
    a.curveweights.assign(n + 1, 0.f);
    a.curvecolours.assign(n + 1, 0);
    a.typeddates.clear();
    // The total is summed again from the curve records below. It must restart from 0 because a
    // cancelled question opens the set a second time within the same run.
    a.nbtotpts = 0;
    a.maxnpoints = 0;
    for (int c = 1; c <= n; ++c) {
        const core::CurveRec r = curverec(c);
        a.curvenames[c] = r.name;
        a.curvepoints[c] = r.npoints;
        a.curveweights[c] = r.weight;
        a.nbtotpts += r.npoints;
    }
    repage();
    return true;
}

// Clears and prints the whole page on each call, so the choices are complete again when addreturn
// 105 leads back here. The empty last string leaves a blank line before message 697.
void optiondisplay() {
    output::drz_cls(11, 0);
    const QStringList fr = {
        QStringLiteral("Veuillez choisir l'une des trois options ci-dessous en vous rappelant que "),
        QStringLiteral("l'ordre de saisie est aussi l'ordre de tracé des points et donc que les données "),
        QStringLiteral("doivent être entrées par ordre croissant des abscisses en règle générale."),
        QStringLiteral("voulez-vous ajouter des données aux courbes existantes, (à la suite des données "
                       "précédentes)(1)"),
        QStringLiteral(
            "ou bien voulez-vous intercaler de nouvelles données (données antérieures ou inférieures "),
        QStringLiteral("aux dernières de la courbe)(2)"),
        QStringLiteral("ou bien voulez-vous ajouter de nouvelles courbes (3)?  "),
        QStringLiteral("ou sortie (0)?  "),
        QString()};
    const QStringList en = {
        QStringLiteral("Please choose one of the three options beneath and keep in mind that"),
        QStringLiteral("the entering order is also the plotting order and thus coordinates must be "),
        QStringLiteral("entered in increasing order on the 'ox' axis in the general case."),
        QStringLiteral("do you want to add data to existing curves, (following the previous one)(1)"),
        QStringLiteral("or do you want to insert new data (before the last of one curve) (2) "),
        QStringLiteral("or do you want to add new curves (3)?  "),
        QStringLiteral("or exit (0)?  "),
        QString()};
    for (const QString& l : core::french() ? fr : en) print(l);
    print(msg(697));
    // The choices stay in view beside the console that asks for one.
    showlisting(true);
}

// The first four are steps of the loop in addition; Done and Leave are the two results it hands to
// progajout.
enum class Road { Intro, Open, Options, Question, Done, Leave };

// One run of the command; Done when the tail is to be rewritten and the checker offered.
Road addition(const QString& mode) {
    auto& cs = core::state();
    auto& a = addstate();
    auto& m = messages::state();
    const bool web = webmode(mode);
    // Element 0 of soapanswers is not counted: 5 elements make 4 rows, numbered from 1. An empty
    // list gives -1, which the test for rows <= 0 refuses in the same way as 0.
    const int32_t rows = int32_t(addstate().soapanswers.size()) - 1;
    Road at = web ? Road::Open : Road::Intro;
    // A break below leaves only the switch, so the loop goes on with the step just put in at. The
    // way out of the loop is a return.
    for (;;) {
        switch (at) {
        case Road::Intro:
            introduction();
            if (core::isswitch(1)) {
                core::finmodule();
                return Road::Leave;
            }
            at = Road::Open;
            break;
        case Road::Open:
            if (!openforaddition()) return Road::Leave;
            at = web ? Road::Question : Road::Options;
            break;
        case Road::Options:
            optiondisplay();
            at = Road::Question;
            break;
        case Road::Question: {
            messages::resetf3();
            // A set without curves goes to new curves unasked: 696 would
            // stay pending and head the curve-count question.
            if (!web && cs.nbcourbes > 0) m.msgtext = messages::addmsg(1, msg(696));
            if (cs.nbcourbes <= 0) {
                // Downloaded rows are not taken into a set without curves: the web run shows its
                // message and ends.
                if (web) {
                    core::showmsg(1, msg(9), 36, msg(98));
                    cs.cmdcount += 1;
                    core::finmodule();
                    return Road::Leave;
                }
                a.addoption = 3;
            } else {
                if (web && rows <= 0) {
                    core::showmsg(0, msg(285), 16, QStringLiteral("information"));
                    cs.abortflag = QStringLiteral("O");
                    return Road::Leave;
                }
                if (web) {
                    QString q = msg(1218);
                    if (rows > 1)
                        q += QStringLiteral("\r\n") + msg(1235) + QStringLiteral("\r\n") + msg(1236);
                    m.msgtext = messages::addmsg(1, q);
                }
                m.needanswer = QStringLiteral("o");
                messages::f3turn();
                const QString ans = m.answer;
                if (core::isswitch(1)) {
                    core::finmodule();
                    return Road::Leave;
                }
                // Cancelling the question does not leave the command. The run starts again from
                // its first step, which opens the set anew and reloads the curve tables.
                if (isannul(ans)) {
                    core::showmsg(0, msg(29), 64, msg(99));
                    at = web ? Road::Open : Road::Intro;
                    break;
                }
                // With a single downloaded row the answers go from 0 to 2; with more rows 3 is
                // accepted too.
                const int32_t top = web && rows == 1 ? 2 : 3;
                int32_t v = 0;
                // An answer that checked refuses leads to a yes/no question: a no ends the
                // command, a yes shows the choices or the question again.
                if (!checked(ans, 0, top, v)) {
                    if (!yesnobox(337)) {
                        core::finmodule();
                        return Road::Leave;
                    }
                    at = web ? Road::Question : Road::Options;
                    break;
                }
                a.addoption = int16_t(v);
                if (v == 0) {
                    cs.abortflag = QStringLiteral("O");
                    return Road::Leave;
                }
            }
            int16_t o = a.addoption;
            // The web question numbers its answers differently: 2 stands for new curves and
            // becomes 3, while 1 and 3 both become 1, an append. addoption keeps the number as
            // answered, and o alone picks the routine.
            if (web) o = o == 2 ? 3 : 1;
            if (web) {
                a.rowcount = rows;
                a.rowsleft = rows;
                a.row = 1;
            }
            // Cleared before the call, because a 105 or 665 left from an earlier pass would be
            // read as the outcome of this one.
            a.addreturn = 0;
            if (o == 1)
                appendpoints(QStringLiteral("prog"), mode);
            else if (o == 2)
                insertpoints(QStringLiteral("prog"));
            else
                addcurves(QStringLiteral("prog"), mode);
            if (core::isswitch(1)) return Road::Leave;
            // 105 brings the option page back without going through the opening again, so the
            // curve tables stay as the called routine left them.
            if (a.addreturn == 105) {
                a.addreturn = 0;
                at = Road::Options;
                break;
            }
            // The append that takes over from the insertion gets "redir" as its origin. addreturn
            // is not looked at again after it: the run then counts as done unless switch 1 is set.
            if (a.addreturn == 665) {
                appendpoints(QStringLiteral("redir"), mode);
                if (core::isswitch(1)) return Road::Leave;
            }
            return Road::Done;
        }
        case Road::Done:
        case Road::Leave: return at;
        }
    }
}

} // namespace

void progajout(const QString& mode) {
    auto& cs = core::state();
    const bool web = webmode(mode);
    // A web run keeps the modid it was called with; procname is set in both cases.
    if (!web) cs.modid = QStringLiteral("ajout");
    cs.procname = QStringLiteral("progajout");
    output::drz_autoredraw(11, 0, -1);
    // What an earlier run left in these two would otherwise be taken for this run's.
    addstate().backflag.clear();
    addstate().nestedappend.clear();
    // The web modes trap run-time errors too: the work is in the working
    // copy, and an error must not end the program with it unsaved.
    Road r = Road::Leave;
    try {
        r = addition(mode);
    } catch (const rt::Error& e) {
        // A false from errorbox also sets abortflag. Either way the command ends here, and the
        // checker is not offered after an error.
        if (!errorbox(e)) cs.abortflag = QStringLiteral("O");
        core::finmodule();
        return;
    }
    // After Leave neither the command count is raised here nor the checker offered.
    if (r != Road::Done) return;
    // The point area grew over the weights, comments and tunings of the file:
    // the save composes them again behind the new point area from the companions.
    cs.cmdcount += 1;
    if (core::showmsg(1, msg(760), 36, QStringLiteral("validation")) == rt::btnYes) detectionmodule();
}

} // namespace maintenance
