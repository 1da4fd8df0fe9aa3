/*
 * Two wizard steps carry the plot's answers from memory into the set's files. The first runs the
 * figures question and hands its codes to the scales; the second asks weights and names where they
 * are still missing, writes the records of a new set, or saves changed parameters on request.
 * Answers land in the shared data set, curve and output states, are gathered in the core state's
 * record buffers and are encoded from there. After a question the abort switch is tested before
 * the reply is used, and a step returns the Step to run next.
 */
#include "zelmcurvano/acquisition/curveweights.h"

#include "runtime/numfile.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/sigfigs.h"
#include "zelmcurvano/scales/state.h"

#include <cmath>

namespace acquisition {

namespace {

using rt::is;

const QString crlf = QStringLiteral("\r\n");

using core::msg;

// The whole text must be the letter: "o" and "O" pass, "oui" does not.
bool yes(const QString& v) {
    return rt::UCase(v) == QLatin1String("O");
}

// The plot's columns and lines: what 80 and 25 leave beside the free cells.
int16_t graphcolumns() {
    return int16_t(80 - model::plotarea().margcols);
}
int16_t graphlines() {
    return int16_t(25 - model::plotarea().marglines);
}

// Curves count from 1, so element 0 is filler. A missing element is created with its default
// value, which lets callers read or write curve k without sizing the vector first. k must not be
// negative, and a later growth of the same vector invalidates the reference.
template <class T> T& at(std::vector<T>& v, int16_t k) {
    if (int(v.size()) <= k) v.resize(std::size_t(k) + 1);
    return v[std::size_t(k)];
}

// An open file is left as it is. The mask has its "1" at the position of the file number: "010000"
// for file 2, "000100" for file 4.
void ensureopen(int16_t filenum, const char* mask) {
    if (core::state().fileslots[std::size_t(filenum)] == 0)
        core::opendataset(1, QString::fromLatin1(mask),
                          int16_t(core::state().extcomments == QLatin1String("1") ? core::commentRecXLen
                                                                                  : core::commentRecLen));
}

// Asks one question that needs a reply. The reply is left in messages::state().answer, where the
// callers pick it up.
void turn(const QString& text) {
    auto& m = messages::state();
    messages::resetf3();
    m.msgtext = text;
    m.needanswer = QStringLiteral("O");
    messages::f3turn();
}

// Weights of every curve; false when the abort switch ended the run.
bool askweights() {
    auto& a = model::dataset();
    auto& m = messages::state();
    const int16_t n = core::state().nbcourbes;
    auto& names = curves::state().curvename;
    output::state().passcount = 1;
    // The counter moves only on an accepted weight, so a refused reply asks the same curve again.
    for (int16_t c = 1; c <= n;) {
        turn(msg(162) + QLatin1Char(' ') + at(names, c) + QLatin1Char(' ') + msg(163) + QLatin1Char(' ') +
             rt::CStrSingle(at(a.curveweight, c)));
        if (core::isswitch(1)) return false;
        QString ans = m.answer;
        // Tested before the number check, which would otherwise refuse the word. Weights already
        // typed are kept and shown as the present values on the second round.
        if (is(ans, "annul")) {
            c = 1;
            continue;
        }
        if (!core::isnumber(ans)) {
            m.f3refused = QStringLiteral("o");
            continue;
        }
        at(a.curveweight, c) = rt::CSng(rt::CDbl(ans));
        ++c;
    }
    return true;
}

bool asknames() {
    auto& m = messages::state();
    const int16_t n = core::state().nbcourbes;
    auto& names = curves::state().curvename;
    // The room for one name when the names share the plot's width: 20 margin columns and 3 curves
    // give 60 / 3 = 20. It is only shown; a longer name is stored as typed.
    const double room = std::floor(double(80 - model::plotarea().margcols) / double(n));
    for (int16_t c = 1; c <= n;) {
        turn(msg(138) + crlf + msg(139) + QLatin1Char(' ') + rt::CStr(room) + crlf +
             QStringLiteral(" courbe/curve : ") + QLatin1Char(' ') + QString::number(c) + QLatin1Char(' ') +
             QStringLiteral("nom actuel/present name =") + QLatin1Char(' ') + at(names, c));
        if (core::isswitch(1)) return false;
        // The reply is stored before it is compared, so "annul" stands as this curve's name until
        // the new round, begun at curve 1, reaches it again.
        at(names, c) = m.answer;
        c = is(m.answer, "annul") ? int16_t(1) : int16_t(c + 1);
    }
    return true;
}

// Label k of the non-numeric variable.
QString nonumlabel(int16_t k) {
    const auto& l = state().libnonum;
    return k >= 0 && k < int(l.size()) ? l[std::size_t(k)] : QString();
}

// The 25 comment records of a new set: blank lines, the labels of the
// non-numeric variable in their attribute fields.
void writecomments() {
    auto& s = core::state();
    const auto& a = model::dataset();
    ensureopen(4, "000100");
    const bool ext = s.extcomments == QLatin1String("1");
    const int len = ext ? core::commentRecXLen : core::commentRecLen;
    // Counts whole records only: ten records and a piece of an eleventh give 10. Records past this
    // count start from an empty one instead of being read. The length follows the same switch as
    // in ensureopen, so both must change together.
    const int64_t have = rt::fileLOF(core::setfile_comments) / len;
    for (int16_t k = 1; k <= 25; ++k) {
        // Labels fill the first nbptnonum records; the others get an empty one, which also clears
        // what an existing record held.
        const QString label = is(a.varnonum, "O") && k <= a.nbptnonum ? nonumlabel(k) : QString();
        if (ext) {
            core::CommentRecX r = k <= have
                                      ? core::CommentRecX::decode(rt::fileGet(core::setfile_comments, k, len))
                                      : core::CommentRecX{};
            r.line.clear();
            r.label = label;
            rt::filePut(core::setfile_comments, k, r.encode());
        } else {
            core::CommentRec r = k <= have
                                     ? core::CommentRec::decode(rt::fileGet(core::setfile_comments, k, len))
                                     : core::CommentRec{};
            r.line.clear();
            r.label = label;
            rt::filePut(core::setfile_comments, k, r.encode());
        }
    }
    core::setmodif(core::setfile_comments, true);
}

// The changed parameters and the curve records of a new-parameters run.
void savechanges(const WizardRun& run) {
    // Works on the parameter record already in memory, so fields not set here, such as the filter
    // and the figures, keep their values. newparamrec, in contrast, drops them.
    auto& s = core::state();
    const auto& a = model::dataset();
    const auto& o = output::state();
    core::ParamRec& p = s.parambuf;
    p.nbcurves = s.nbcourbes;
    p.weighting = o.weightopt;
    p.dates = a.optdates;
    p.chvarx = a.xshiftopt;
    p.chvary = a.yshiftopt;
    p.title = a.grtitle;
    p.nbcols = graphcolumns();
    p.nblines = graphlines();
    writeparamrec();
    ensureopen(2, "010000");
    auto& names = curves::state().curvename;
    State& w = state();
    for (int16_t c = 1; c <= s.nbcourbes; ++c) {
        int16_t kind = 2;
        // The curve's record is fetched first because only some of its fields are replaced below;
        // the rest go back to the file as they were.
        core::getrec(0, core::setfile_curves, c, 0, kind, QStringLiteral("r"));
        core::CurveRec& r = s.curvebuf;
        r.npoints = at(w.nbpoints, c);
        r.name = at(names, c);
        r.weight = at(model::dataset().curveweight, c);
        r.colour = at(model::dataset().colcourbe, c);
        // With a weight for each point the two counts must agree; otherwise the stored count of
        // weights stays.
        if (yes(run.weightsperpoint)) r.nweights = r.npoints;
        rt::filePut(core::setfile_curves, c, r.encode());
        core::setmodif(core::setfile_curves, true);
    }
}

} // namespace

// Fills the buffer only; writeparamrec must follow for the file to change.
void newparamrec(const WizardRun& run) {
    auto& s = core::state();
    const auto& a = model::dataset();
    const core::ParamRec old = s.parambuf;
    core::ParamRec p;
    p.nbcurves = s.nbcourbes;
    p.chvarx = a.xshiftopt;
    p.chvary = a.yshiftopt;
    p.dates = a.optdates;
    p.dateopt = run.dateform;
    p.weighting = output::state().weightopt;
    // The figures are the one thing carried over: stepsigfigs has just had them answered into this
    // same buffer, so they belong to the new set.
    p.sigy = old.sigy;
    p.sigx = old.sigx;
    p.nbcols = graphcolumns();
    p.nblines = graphlines();
    p.title = a.grtitle;
    p.filter = QStringLiteral("n");
    p.filteraxis = p.chvarxupd = p.anchorpos = QStringLiteral(" ");
    p.filteranchor = 0;
    p.filterextent = 0;
    p.colouropt = 0;
    p.nonumaxis = a.axenonum;
    p.nonumpts = a.nbptnonum;
    // The finished record replaces the buffer whole, which is what clears fields not named above,
    // such as xshift.
    s.parambuf = p;
}

// Overwrites the whole record, so the buffer must be complete before the call.
void writeparamrec() {
    ensureopen(3, "001000");
    rt::filePut(core::setfile_params, 1, core::state().parambuf.encode());
    core::setmodif(core::setfile_params, true);
}

Step stepsigfigs(WizardRun&) {
    auto& m = messages::state();
    // The last reply is examined after the call, so an "annul" left by an earlier question must
    // not be found there.
    m.answer.clear();
    int16_t mode = 0;
    scales::sigfigs(mode);
    if (core::isswitch(1)) return Step::End;
    // "annul" at the y question (message 29 shown) goes back to the y shift;
    // at the x question sigfigs itself went back to y.
    if (is(m.answer, "annul")) return Step::ShiftY;
    // The codes are taken from the parameter record, where the question leaves them, not from the
    // reply: "3+2" typed for y arrives as 42.
    auto& sc = scales::state();
    sc.ysigcode = core::state().parambuf.sigy;
    sc.xsigcode = core::state().parambuf.sigx;
    return Step::CurveWeights;
}

Step stepcurveweights(WizardRun& run) {
    const auto& a = model::dataset();
    auto& m = messages::state();
    const bool again = is(runmode(), "P");
    // Only a set typed without saving is asked its weights and names here;
    // a saved set was asked them at the entry, and a set read from its file
    // or held in memory keeps its records.
    const bool typed = !is(a.fileopt, "S") && !is(a.fileopt, "L") && !is(a.fileopt, "M");
    if (!again && typed) {
        // Weights are asked only of a weighted plot, names in either case, and an abort in the
        // first skips the second.
        if (is(output::state().weightopt, "O") && !askweights()) return Step::End;
        if (!asknames()) return Step::End;
    }
    if (is(a.fileopt, "L")) output::drz_mousepointer(0, 0, 0);
    // The order matters: the buffer is rebuilt before it is encoded to the file.
    if (is(runmode(), "N") && is(a.fileopt, "S")) {
        newparamrec(run);
        writeparamrec();
        writecomments();
    }
    if (again) {
        // Set up here and not through turn because this question may be left without a reply.
        messages::resetf3();
        m.msgtext = msg(166);
        m.needanswer = QStringLiteral("n");
        messages::f3turn();
        if (core::isswitch(1)) return Step::End;
        // "annul" declines the saving like a no; it does not go back a step. Whatever the reply,
        // short of an abort, the wizard goes on to the extremes.
        if (!is(m.answer, "annul") && messages::yesno(m.answer, QString()) == QLatin1String("O"))
            savechanges(run);
    }
    return Step::Extremes;
}

} // namespace acquisition
