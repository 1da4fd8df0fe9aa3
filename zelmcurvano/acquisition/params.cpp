/*
 * Asks on the console for the shape of a data set: number of curves, columns and lines of the
 * graph, title, then the points, name and weight of each curve. Each question goes through ask,
 * which reports an answer, a cancel or an abort, and typed counts pass countcheck before they are
 * converted. stepcurves sizes the per-curve tables that stepcurvepoints fills, so it must come
 * first for a new set. Curve records are written as each curve is completed, when the set is to be
 * saved.
 */
#include "zelmcurvano/acquisition/params.h"

#include "runtime/numfile.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/acquisition/storage.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/sigfigs.h"

#include <cmath>

namespace acquisition {

namespace {

// Box styles are added together: a Yes/No box with the question icon and the second button as
// default is 4 + 32 + 256 = 292.
constexpr int16_t yesnobox = 4, abortretryignore = 2, questionicon = 32, infoicon = 64, defbutton2 = 256;
constexpr int16_t boxyes = 6, boxabort = 3, boxretry = 4;
constexpr int32_t largestcount = 32767; // what a 16-bit count field holds

const QString crlf = QStringLiteral("\r\n");

// The catalogue text with its colour marks: every text here goes to the console.
QString markedmsg(int16_t n) {
    return core::getmsg(n, 1);
}

// A cancel is the answer "annul", which the caller may treat as going back; an abort is switch 1
// and ends the step.
enum class Turn { Answered, Annul, Abort };

// One console question: cleared console, text appended, a turn. The
// pending text is kept so that a note can precede the question.
Turn ask(const QString& text, bool required, const QString& def = QString()) {
    auto& m = messages::state();
    messages::resetf3();
    // The text is joined to what msgtext still holds, so callers clear it first unless a note is
    // to stand above the question.
    m.msgtext = messages::addmsg(1, text);
    m.needanswer = required ? QStringLiteral("o") : QStringLiteral("n");
    m.defanswer = def;
    messages::f3turn();
    // Tested before the answer is looked at, so an abort wins over whatever text is there.
    if (core::isswitch(1)) return Turn::Abort;
    if (m.answer == QLatin1String("annul")) return Turn::Annul;
    return Turn::Answered;
}

// An error text shown as a console turn of its own, without cancel.
bool notice(const QString& text) {
    auto& m = messages::state();
    messages::resetf3();
    m.msgtext = messages::addmsg(1, text);
    m.needanswer = QStringLiteral("n");
    m.defanswer.clear();
    // Cancel is withheld for this turn alone; the value is cleared afterwards so that the next
    // question offers it again.
    m.f3showcancel = QStringLiteral("N");
    messages::f3turn();
    m.f3showcancel.clear();
    return !core::isswitch(1);
}

// The check of a typed count; values past what a count can hold are
// "tobig" here, before the number check could overflow on them.
bool bigcount(QString t) {
    // 40000 and -40000 are both past the limit, 32767 is not. A text that is no number gives false
    // and is left to checknum. The parameter is a copy, so the caller's text does not change.
    return core::isnumber(t) && std::fabs(rt::CDbl(t)) > largestcount;
}
QString countcheck(QString& text, int32_t min, int32_t max) {
    if (bigcount(text)) {
        QString t = text;
        core::isnumber(t);
        // The sign decides the side: 40000 is "tobig" and -40000 "tosmal", both without reaching
        // checknum.
        return rt::CDbl(t) > 0 ? QStringLiteral("tobig") : QStringLiteral("tosmal");
    }
    return core::checknum(text, min, max);
}

// The text must be a number already; callers pass it through countcheck first and use this on the
// results that say so.
double value(QString t) {
    core::isnumber(t);
    return rt::CDbl(t);
}

// One entry more than n, because curves count from 1. Whatever the table held before is lost.
template <class T> void fresh(std::vector<T>& t, int16_t n) {
    t.assign(size_t(n) + 1, T{});
}

} // namespace

// Gives all the tables the same size, so one curve number is valid in each. Calling it again wipes
// the names, weights and point counts already entered.
void makecurvetables(int16_t n) {
    auto& c = core::state();
    auto& a = state();
    auto& k = curves::state();
    fresh(a.nbpoints, n);
    fresh(a.nbpondcourbe, n);
    fresh(c.curvewt1, n); // firstpond
    fresh(model::dataset().nbptplot, n);
    fresh(k.curvename, n);                  // nomcourbe
    fresh(model::dataset().curveweight, n); // pondcourbe
    fresh(model::dataset().poidscourbe, n);
    fresh(model::dataset().colcourbe, n);
    fresh(model::dataset().colplot, n);
}

void writecurverec(int16_t cv, const QString& weightsperpoint) {
    auto& c = core::state();
    const auto& a = state();
    // A zero slot means the curves file is not open yet, so it is opened when the first record is
    // written.
    if (c.fileslots[core::setfile_curves] == 0)
        core::opendataset(0, QStringLiteral("010000"), core::curveRecLen);
    core::CurveRec r;
    r.npoints = a.nbpoints[cv];
    // The record has a fixed length, so a name is cut at 40 characters or filled up with spaces: a
    // name of 3 gets 37 of them.
    r.name = curves::state().curvename[cv].left(40).leftJustified(40, QLatin1Char(' '));
    r.weight = model::dataset().curveweight[cv];
    // With a weight for each point there are as many weights as points, otherwise none.
    r.nweights = weightsperpoint == QLatin1String("O") ? a.nbpoints[cv] : 0;
    r.reserved = QStringLiteral("    ");
    // The curve number is the record number, so a curve entered again after a restart replaces its
    // earlier record.
    rt::filePut(core::setfile_curves, cv, r.encode());
    core::setmodif(core::setfile_curves, true);
}

Step stepcurves(WizardRun& run) {
    auto& a = model::dataset();
    auto& c = core::state();
    auto& m = messages::state();
    // Mode "P" keeps the curves as they are, so the question of their number is passed over.
    if (runmode() == QLatin1String("P")) return Step::Columns;
    if ((a.fileopt == QLatin1String("M") || a.fileopt == QLatin1String("L")) &&
        runmode() == QLatin1String("N"))
        return Step::Storage;
    messages::state().setwincount = 0; // nbsetwin
    run.largestcount = 0;
    for (;;) {
        m.msgtext.clear();
        switch (ask(markedmsg(124), true)) {
        case Turn::Abort: return Step::End;
        case Turn::Annul: return Step::DataFile;
        case Turn::Answered: break;
        }
        QString t = m.answer;
        const QString r = countcheck(t, 1, 15);
        // Values past 32767 on either side skip this test and are left to the branches below.
        // Another text that is not an integer brings the question back without a note.
        if (!bigcount(m.answer) && !scales::isinteger(t)) continue;
        if (r == QLatin1String("nonum") || r == QLatin1String("noint") || r == QLatin1String("tosmal")) {
            if (!notice(markedmsg(125))) return Step::End;
            continue;
        }
        // A count above 15 but within what a set holds is accepted once the user confirms it; any
        // answer but Yes asks again.
        if (r == QLatin1String("tobig")) {
            // More curves than a data set holds are refused outright.
            if (value(t) > core::maxCurves) {
                if (!notice(markedmsg(125))) return Step::End;
                continue;
            }
            const int16_t b = core::showmsg(1, core::msg(126) + QStringLiteral("  ") + t,
                                            yesnobox + questionicon, core::msg(102));
            if (b != boxyes) continue;
        }
        // The conversion to 16 bits fits, because larger values were turned away above.
        c.nbcourbes = int16_t(rt::CInt(value(t)));
        makecurvetables(c.nbcourbes);
        return Step::Columns;
    }
}

Step stepcolumns(WizardRun&) {
    auto& a = state();
    auto& m = messages::state();
    const bool newpars = runmode() == QLatin1String("P");
    // Cleared here and not inside the columns loop, so that the note built below is still pending
    // when the first question is joined to it.
    m.msgtext.clear();
    if (newpars && model::dataset().fileopt.compare(QLatin1String("L"), Qt::CaseInsensitive) == 0) {
        // The comments have what the graph leaves of 80 columns: a graph of 60 leaves 20.
        const QString cols = QString::number(80 - a.nbcolonnes), lim = QString::number(a.nbcolonnes);
        if (core::french())
            m.msgtext =
                QStringLiteral("les commentaires éventuels ont été entrés dans un espace de ") + cols +
                QStringLiteral(" colonnes") + crlf +
                QStringLiteral("ils peuvent être tronqués si le nombre de colonnes est supérieur à : ") +
                lim + crlf;
        else
            m.msgtext = QStringLiteral("Comments may have been entered in a space of ") + cols +
                        QStringLiteral(" columns") + crlf +
                        QStringLiteral("they could be pruned if the number of columns is above : ") + lim +
                        crlf; // the question follows on its own line
    }
    // Columns.
    if (a.nbcolonnes == 0) a.nbcolonnes = 80;
    for (;;) {
        const QString text =
            markedmsg(127) + crlf + markedmsg(128) + QLatin1Char(' ') + QString::number(a.nbcolonnes);
        switch (ask(text, false, QString::number(a.nbcolonnes))) {
        case Turn::Abort: return Step::End;
        case Turn::Annul: return Step::DataFile;
        case Turn::Answered: break;
        }
        QString t = m.answer;
        const QString r = countcheck(t, 20, 80);
        // A number out of range gets a note, while any other unusable answer just brings the
        // question back.
        if (r == QLatin1String("tobig") || r == QLatin1String("tosmal")) {
            if (!notice(markedmsg(129))) return Step::End;
            continue;
        }
        if (r != QLatin1String("ok")) continue;
        a.nbcolonnes = int16_t(rt::CInt(value(t)));
        break;
    }
    // Lines.
    if (a.nblignes == 0) a.nblignes = 25;
    for (;;) {
        m.msgtext.clear();
        const QString text =
            markedmsg(130) + crlf + markedmsg(131) + QLatin1Char(' ') + QString::number(a.nblignes);
        switch (ask(text, false, QString::number(a.nblignes))) {
        case Turn::Abort: return Step::End;
        case Turn::Annul: return Step::DataFile;
        case Turn::Answered: break;
        }
        QString t = m.answer;
        // The least is 5 lines and the most 25, the full height, so the margin worked out below
        // cannot be negative.
        const QString r = countcheck(t, 5, 25);
        if (r == QLatin1String("tobig") || r == QLatin1String("tosmal")) {
            if (!notice(markedmsg(132))) return Step::End;
            continue;
        }
        if (r != QLatin1String("ok")) continue;
        a.nblignes = int16_t(rt::CInt(value(t)));
        break;
    }
    // With the ranges accepted above, the margins run from 0 to 20 lines and from 0 to 60 columns.
    model::plotarea().marglines = int16_t(25 - a.nblignes);
    model::plotarea().margcols = int16_t(80 - a.nbcolonnes);
    model::plotarea().gcolumns = a.nbcolonnes; // the width setting the x labels read
    // Title: an empty answer keeps it.
    m.msgtext.clear();
    switch (ask(markedmsg(133) + crlf + markedmsg(134) + QLatin1Char(' ') + model::dataset().grtitle, false,
                model::dataset().grtitle)) {
    case Turn::Abort: return Step::End;
    case Turn::Annul: return Step::DataFile;
    case Turn::Answered: break;
    }
    model::dataset().grtitle = m.answer;
    // With new parameters the curves exist already, so their questions are skipped.
    return newpars ? Step::Storage : Step::CurvePoints;
}

Step stepcurvepoints(WizardRun& run) {
    auto& a = state();
    auto& c = core::state();
    auto& m = messages::state();
    auto& o = output::state();
    // Names, weights and curve records concern a set to be saved; otherwise the loop asks for the
    // point counts and the general options alone.
    const bool saved = model::dataset().fileopt.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
restart:
    // Both totals start again from zero, since a restart asks for every curve anew and would
    // otherwise count its points twice.
    run.largestcount = 0;
    model::dataset().nbtotpts = 0;
    for (int16_t cv = 1; cv <= c.nbcourbes; ++cv) {
        // Points.
        for (;;) {
            m.msgtext.clear();
            switch (ask(markedmsg(135) + QLatin1Char(' ') + QString::number(cv), true)) {
            case Turn::Abort: return Step::End;
            case Turn::Annul: goto restart;
            case Turn::Answered: break;
            }
            QString t = m.answer;
            const QString r = countcheck(t, 2, largestcount);
            if (r == QLatin1String("tosmal")) {
                // Typing 0 works like a cancel: all curves are asked again from the first.
                if (value(t) == 0) goto restart;
                if (!notice(markedmsg(136))) return Step::End;
                continue;
            }
            if (r != QLatin1String("ok")) continue;
            const int32_t n = rt::CLng(value(t));
            // More than 50 points to type must be confirmed; any answer but Yes asks for the count
            // again, before anything is stored.
            if (n > 50 && core::showmsg(1, core::msg(1176), yesnobox + questionicon,
                                        QStringLiteral("confirmation")) != boxyes)
                continue;
            a.nbpoints[cv] = n;
            model::dataset().nbtotpts += n;
            if (n > run.largestcount) run.largestcount = n;
            break;
        }
        // Weighting and non-numeric labels hold for the whole set, so they are asked with the
        // first curve, and again if the entry restarts.
        if (cv == 1) {
            m.msgtext.clear();
            if (ask(markedmsg(137), true) == Turn::Abort) return Step::End;
            o.weightopt = messages::yesno(m.answer, QString());
            if (o.weightopt == QLatin1String("O")) {
                m.msgtext.clear();
                switch (ask(markedmsg(1124), true)) {
                case Turn::Abort: return Step::End;
                case Turn::Annul: return Step::DataFile;
                case Turn::Answered: break;
                }
                run.weightsperpoint = messages::yesno(m.answer, QString());
            } else {
                run.weightsperpoint = QStringLiteral("n");
            }
            m.msgtext.clear();
            if (ask(markedmsg(905), true) == Turn::Abort) return Step::End;
            model::dataset().varnonum = messages::yesno(m.answer, QString());
            if (model::dataset().varnonum == QLatin1String("O")) {
                for (;;) {
                    m.msgtext.clear();
                    const Turn tr = ask(markedmsg(916), true);
                    if (tr == Turn::Abort) return Step::End;
                    // A cancel takes the y axis. Otherwise the first letter counts, in either
                    // case: "x axis" gives "X", and a letter other than X or Y asks again.
                    const QString ax = tr == Turn::Annul ? QStringLiteral("Y") : m.answer.left(1).toUpper();
                    if (ax == QLatin1String("X") || ax == QLatin1String("Y")) {
                        model::dataset().axenonum = ax;
                        break;
                    }
                }
            }
        }
        // Without saving, the name, the weight, the checks on labels and the record below are all
        // passed over.
        if (!saved) continue;
        // Name.
        m.msgtext.clear();
        // The columns of the graph are shared out among the names: 80 columns for 3 curves leave
        // 26 for each.
        const QString room = QString::number(std::floor(double(a.nbcolonnes) / double(c.nbcourbes)));
        switch (ask(markedmsg(138) + crlf + markedmsg(139) + QLatin1Char(' ') + room + crlf + markedmsg(577) +
                        QLatin1Char(' ') + QString::number(cv),
                    true)) {
        case Turn::Abort: return Step::End;
        case Turn::Annul: goto restart;
        case Turn::Answered: break;
        }
        curves::state().curvename[cv] = m.answer;
        // Weight.
        if (o.weightopt == QLatin1String("O")) {
            for (;;) {
                m.msgtext.clear();
                switch (ask(markedmsg(140) + QLatin1Char(' ') + QString::number(cv), true)) {
                case Turn::Abort: return Step::End;
                case Turn::Annul: goto restart;
                case Turn::Answered: break;
                }
                QString t = m.answer;
                // An answer that is no number brings the question back. There is no range check,
                // so zero and negative weights are taken.
                if (!core::isnumber(t)) continue;
                model::dataset().curveweight[cv] = float(rt::CDbl(t));
                break;
            }
        } else {
            model::dataset().curveweight[cv] = 1;
        }
        // Non-numeric checks.
        if (model::dataset().varnonum == QLatin1String("O")) {
            // More than 25 points on one curve turns the labels off for the whole set, so later
            // curves are no longer checked.
            if (a.nbpoints[cv] > 25) {
                core::showmsg(1, core::msg(906), infoicon, QStringLiteral("information"));
                model::dataset().varnonum = QStringLiteral("n");
            }
            // One set of labels serves all curves, so each is compared with the one before; the
            // first has none to compare with.
            if (cv > 1 && a.nbpoints[cv] != a.nbpoints[cv - 1]) {
                const int16_t b =
                    core::showmsg(1, core::msg(907), yesnobox + questionicon + defbutton2, core::msg(102));
                if (b == boxyes) {
                    a.nbpoints[cv] = a.nbpoints[cv - 1];
                    // The count has changed after it was added in, so both totals are worked out
                    // again over the curves so far. With 10 points then 12, the second becomes 10,
                    // the total goes from 22 to 20 and the largest from 12 to 10.
                    model::dataset().nbtotpts = 0;
                    run.largestcount = 0;
                    for (int16_t k = 1; k <= cv; ++k) {
                        model::dataset().nbtotpts += a.nbpoints[k];
                        run.largestcount = std::max(run.largestcount, a.nbpoints[k]);
                    }
                } else {
                    const int16_t b2 =
                        core::showmsg(1, core::msg(908), abortretryignore + questionicon, core::msg(271));
                    // Retry asks for all curves again and Abort ends the step with the abort flag.
                    // Ignore falls through and keeps the unequal counts.
                    if (b2 == boxretry) goto restart;
                    if (b2 == boxabort) {
                        c.abortflag = QStringLiteral("O");
                        ++c.cmdcount;
                        return Step::End;
                    }
                }
            }
        }
        // Written last, because the checks above may still change the number of points.
        writecurverec(cv, run.weightsperpoint);
    }
    askdefmode();
    if (core::isswitch(1)) return Step::End;
    if (model::dataset().varnonum == QLatin1String("O")) {
        // The conversion fits, since no count above 32767 is accepted.
        c.parambuf.nonumpts = int16_t(run.largestcount);
        model::dataset().nbptnonum = int16_t(run.largestcount);
        model::dataset().optvariation = QStringLiteral("n");
        // Sized for the longest curve, with entry 0 as a spare, so that each point number has its
        // label.
        a.libnonum.assign(size_t(run.largestcount) + 1, QString());
    } else {
        // Stored as 0 so that a count left in the buffer by an earlier set is not taken for this
        // one.
        c.parambuf.nonumpts = 0;
    }
    return Step::Storage;
}

} // namespace acquisition
