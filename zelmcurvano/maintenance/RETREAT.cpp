/*
 * Carries out three treatments on the points of a chosen data set: exchanging x and y, applying a
 * formula curve by curve, and combining two curves point by point. The set is chosen, copied for
 * safety when keepset is "n/a", and opened before its records are touched. Points are read in
 * blocks, changed in memory and written back with putpoints, while counts, file names and the
 * parameter record are shared through core::state(). Questions and answers pass through
 * messages::state(), which is reset before a new text is put there. An rt::Error from the work
 * reaches the public function, which shows it and calls finmodule.
 */
#include "zelmcurvano/maintenance/RETREAT.h"

#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/backup.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/maintenance/setrecords.h"
#include "zelmcurvano/maintenance/shiftpoints.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/maintenance/stepformula.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/services/choosers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace maintenance {

namespace {

using core::msg;

// F1 to F6 of a treatment: identifier, purpose, choice of the set, safety
// copy, opening by mask, parameter record. False when the command ends there.
bool treatmentframe(const QString& id, int16_t purpose, const QString& mask) {
    auto& s = core::state();
    s.modid = id;
    core::showmsg(0, msg(purpose), 64, msg(37));
    core::showmsg(0, msg(344), 64, msg(37));
    services::choosedataset();
    if (core::isswitch(1)) return false;
    if (s.keepset == QLatin1String("n/a")) core::backupdataset();
    if (core::opendataset(0, mask, 0) != 0 || core::isswitch(4)) return false;
    // Decoded as the last step, so a true result promises the caller that the set is open and
    // parambuf holds its record.
    s.parambuf = core::ParamRec::decode(rt::fileGet(core::setfile_params, 1, core::paramRecLen));
    return true;
}

// Exchanges bytes 0 to 7 with bytes 8 to 15 of a point record, its x and y. The curve number and
// the bytes after it stay in place. A second call restores the record, which symxy relies on to
// undo a failed write.
void swapxy(char* rec) {
    char t[8];
    std::memcpy(t, rec, 8);
    std::memcpy(rec, rec + 8, 8);
    std::memcpy(rec + 8, t, 8);
}

// The weights after a swap: a weight names its point by its curve and
// abscissa too, so each takes its point's new abscissa. The point is the one
// its record number names when that is a point of its curve with the
// abscissa held, else the first point of its curve with that abscissa (as
// the checker finds it). before and after are the point area as read and
// swapped. Empty when nothing changes.
QByteArray swappedweights(const QByteArray& before, const QByteArray& after) {
    // A set without weights, or whose weight file is absent, gives the empty result and so no
    // weight file gets written.
    const auto& s = core::state();
    if (s.weighted != QLatin1String("O") || s.curfile6.isEmpty() || !rt::fileExists(s.curfile6)) return {};
    const int n = std::max<int>(0, s.nbcourbes);
    // end[c] is the number of the last point record of curve c, so the curve owns records
    // end[c-1]+1 to end[c]. With curves of 10 and 5 points, end is 0, 10, 15 and curve 2 owns 11
    // to 15. A negative count, or a curve record beyond the end of the file, adds nothing.
    std::vector<int64_t> end(size_t(n) + 1, 0);
    const QByteArray curves = rt::readFile(s.curfile2);
    for (int c = 1; c <= n; ++c)
        end[size_t(c)] =
            end[size_t(c) - 1] + (int64_t(c) * core::curveRecLen <= curves.size()
                                      ? std::max(0, rt::getI32(curves, (c - 1) * core::curveRecLen))
                                      : 0);
    // The division drops an incomplete record at the end, and holds uses this count to keep its
    // reads inside the block.
    const int64_t records = before.size() / core::pointRecLen;
    // The x of the point is narrowed to float before the comparison because the weight holds a
    // float: a double 0.1 would not equal the float nearest to 0.1.
    auto holds = [&](int64_t k, int16_t cv, float x) { // record k, 1-based
        if (k < 1 || k > records) return false;
        int16_t rc;
        std::memcpy(&rc, before.constData() + (k - 1) * core::pointRecLen + 16, 2);
        return rc == cv && float(rt::getF64(before, int((k - 1) * core::pointRecLen))) == x;
    };
    QByteArray w = rt::readFile(s.curfile6);
    // The last staleweights records of the file are left out of the pass: with 30 records and 5
    // stale ones, the first 25 are examined.
    const int64_t live = std::max<int64_t>(0, w.size() / core::weightRecLen - std::max(0, s.staleweights));
    bool changed = false;
    for (int64_t i = 0; i < live; ++i) {
        core::WeightRec r = core::WeightRec::decode(w.mid(i * core::weightRecLen, core::weightRecLen));
        // Besides passing over a weight of no known curve, this test keeps r.curve a valid index
        // into end.
        if (r.curve < 1 || r.curve > n) continue;
        int64_t k = r.point;
        // The record number is tried first because it is direct, and because it tells apart two
        // points of a curve with the same abscissa. The search over the curve's own range is the
        // fallback.
        if (!holds(k, r.curve, r.x)) {
            k = 0;
            for (int64_t j = end[size_t(r.curve) - 1] + 1; j <= end[size_t(r.curve)] && k == 0; ++j)
                if (holds(j, r.curve, r.x)) k = j;
        }
        // A weight that matches no point keeps its former abscissa.
        if (k == 0) continue;
        // Both blocks have the same record order, so record k is the same point in each. For a
        // point (2, 7), the weight held 2 and now takes 7.
        r.x = float(rt::getF64(after, int((k - 1) * core::pointRecLen)));
        w.replace(i * core::weightRecLen, core::weightRecLen, r.encode());
        changed = true;
    }
    // Unchanged weights are returned as an empty array, which the caller takes as the sign to
    // leave the file alone.
    return changed ? w : QByteArray();
}

} // namespace

// Works out the swapped points and weights in memory first, then writes the parameter record, the
// weights and the points, in that order. A failure while weights or points are written triggers an
// attempt to put back all three before the error goes on to the outer handler.
void symxy() {
    auto& s = core::state();
    if (!treatmentframe(QStringLiteral("symxy"), 913, QStringLiteral("111000"))) return;
    try {
        core::ParamRec& p = s.parambuf;
        bool rewrite = false;
        // Upper case makes a stored "o" count as "O" in the test that follows.
        p.dates = p.dates.toUpper();
        if (p.dates == QLatin1String("O")) {
            core::showmsg(0, msg(930), 64, QStringLiteral("Information"));
            p.dates = QStringLiteral("n");
            rewrite = true;
        }
        const int16_t nonnum = p.nonumpts;
        const QString axis = p.nonumaxis;
        // The whole pass is made in memory and written at once: a stop or a
        // failure before the write leaves every point as it was.
        const int32_t n = s.nbptrecs;
        QByteArray pts = readpoints(1, n);
        // The copy must be taken before pts.data() is called. That call detaches pts from the
        // shared buffer, so the swaps made through d leave this copy as read, and swappedweights
        // can compare the two.
        const QByteArray read = pts;
        PassSteps step(n);
        char* d = pts.data();
        for (int32_t i = 1; i <= n; ++i) {
            if (!step(i, 0)) return;
            // The index is widened before the multiplication so that the byte offset is computed
            // in 64 bits.
            swapxy(d + int64_t(i - 1) * core::pointRecLen);
        }
        // Computed before the first write, so that an error while reading the curve or weight file
        // leaves the set's files untouched.
        const QByteArray weights = swappedweights(read, pts);
        const QByteArray oldweights = weights.isEmpty() ? QByteArray() : rt::readFile(s.curfile6);
        // The axis with non-numeric points follows its values: "X" becomes "Y" with sigy 9 and
        // sigx 5, and "Y" becomes "X" with the two widths exchanged. Another axis text is left as
        // it is, though the record is still rewritten.
        if (nonnum > 0) {
            if (axis == QLatin1String("X")) {
                p.nonumaxis = QStringLiteral("Y");
                p.sigy = 9;
                p.sigx = 5;
            } else if (axis == QLatin1String("Y")) {
                p.nonumaxis = QStringLiteral("X");
                p.sigx = 9;
                p.sigy = 5;
            }
            rewrite = true;
        }
        // Read back from the file because p has already been changed in memory; the handler below
        // needs the stored record to undo the write.
        const QByteArray oldparam = rt::fileGet(core::setfile_params, 1, core::paramRecLen);
        if (rewrite) rt::filePut(core::setfile_params, 1, p.encode());
        if (n > 0) {
            // Noted before the writes, so that the handler can set the same mark again after the
            // old points are back.
            const bool marked = core::state().modtable[core::setfile_main];
            try {
                if (!weights.isEmpty()) {
                    core::writewholefile(s.curfile6, weights);
                    core::setmodif(core::setfile_weights, true);
                }
                core::putpoints(1, pts);
            } catch (const rt::Error&) {
                // The weights and the points are restored in separate try blocks, so a failure
                // with the weights does not prevent the attempt on the points.
                try {
                    if (!weights.isEmpty()) core::writewholefile(s.curfile6, oldweights);
                } catch (const rt::Error&) {}
                // The old points put back leave the set as it was: its mark too.
                try {
                    // Swapped twice, the points are as read.
                    for (int32_t i = 1; i <= n; ++i) swapxy(d + int64_t(i - 1) * core::pointRecLen);
                    core::putpoints(1, pts);
                    core::setmodif(core::setfile_main, marked);
                } catch (const rt::Error&) {}
                rt::filePut(core::setfile_params, 1, oldparam);
                // Passed on once the restoring is over, so that the outer handler reports it and
                // ends the command.
                throw;
            }
        }
        core::setmodif(core::setfile_params, true);
    } catch (const rt::Error& e) {
        // abortflag is raised when errorbox returns false, while finmodule runs in both cases.
        if (!errorbox(e)) s.abortflag = QStringLiteral("O");
        core::finmodule();
        return;
    }
    core::closefile(0);
    core::showmsg(0, msg(487), 64, QStringLiteral("information"));
    s.abortflag = QStringLiteral("O");
    s.cmdcount += 1;
}

// Shared ending of a completed two-curve run, of an interrupted pair pass and of a treatment left
// at the formula or operator question. The callers return straight afterwards, so cmdcount rises
// once per command.
void endtreatment() {
    core::state().cmdcount += 1;
    int16_t three = 3;
    messages::unloadform(three);
}

namespace {

// Fills opnames 1 to 6 in the language in use. The table is shared with fillmultinames, which
// gives it other contents, so a treatment fills it on entry instead of relying on what an earlier
// one left.
void fillopnames() {
    static const char* const fr[] = {"",         "addition",  "soustraction", "multiplication",
                                     "division", "puissance", "égalité"};
    static const char* const en[] = {"",         "addition",       "substraction", "multiplication",
                                     "division", "exponentiation", "equality"};
    const bool french = core::french();
    for (int k = 1; k <= 6; ++k) state().opnames[k] = QString::fromUtf8(french ? fr[k] : en[k]);
}

// Rounds to the currency's 4 decimals, halves to even; false outside its range.
bool currency(double& v) {
    // Written as a negated comparison so that NaN is refused too, since a comparison with NaN is
    // false.
    if (!(std::fabs(v) <= 922337203685477.5807)) return false;
    // For example 0.03125 becomes 312.5, which rounds to the even 312 and gives 0.0312.
    v = std::nearbyint(v * 10000.0) / 10000.0;
    return true;
}

// Done and Interrupted are returned after the points handled have been written; Stopped is
// returned before the write, so the curve stays as it was on file.
enum class CurveEnd { Done, Interrupted, Stopped, Closed };

// Transforms the points of curve i with f; the points are written at once.
CurveEnd applyformula(int16_t i, const StepFormula& f, const QString& axis, int32_t offset, int32_t count) {
    auto& st = state();
    // Record numbers start at 1 and offset counts the points of the earlier curves: with an offset
    // of 10 and a count of 5, records 11 to 15 are read.
    QByteArray pts = readpoints(offset + 1, count);
    PassSteps step(count);
    int32_t written = count;
    bool interrupted = false;
    const bool ony = axis == QLatin1String("Y");
    const bool money = st.currencymode == QLatin1String("o");
    const FormulaRun formula(f);
    // readpoints gives every record asked for: the reads stay in the block.
    char* const block = pts.data();
    for (int32_t pos = 1; pos <= count; ++pos) {
        char* r = block + int64_t(pos - 1) * core::pointRecLen;
        double x, y;
        // Copied byte by byte because a record in the block need not be aligned for a double.
        std::memcpy(&x, r, 8);
        std::memcpy(&y, r + 8, 8);
        // v starts as the value on the chosen axis, and the formula also receives both coordinates
        // as read. Only that axis is stored back.
        double v = ony ? y : x;
        bool cancelled = false;
        bool ok = formula(v, x, y, pos, cancelled);
        // Rounding comes after the formula and can fail as well. A point whose formula or rounding
        // fails keeps its former value.
        if (ok && money) ok = currency(v);
        if (ok) std::memcpy(r + (ony ? 8 : 0), &v, 8);
        if (cancelled) {
            // The record where the user cancelled belongs to the written part, while the message
            // counts those before it: a cancel at point 4 writes records 1 to 4 and shows 3.
            written = pos;
            interrupted = true;
            core::showmsg(0, msg(486) + QString::number(pos - 1), 64, QStringLiteral("interruption"));
            break;
        }
        if (!step(pos, i)) {
            // Stopped from the progress display: nothing of this curve is written.
            return CurveEnd::Stopped;
        }
    }
    // The block begins with the curve's first record, so taking its first records is enough to
    // write a curve handled in part.
    if (written > 0) core::putpoints(offset + 1, pts.left(int64_t(written) * core::pointRecLen));
    return interrupted ? CurveEnd::Interrupted : CurveEnd::Done;
}

// Takes the curves in order: a formula is reused or asked for, then the axis, then the points are
// transformed and written before the next curve is asked about. Ending at a later curve therefore
// leaves the earlier ones transformed.
void monorun() {
    auto& s = core::state();
    auto& st = state();
    const int n = s.nbcourbes;
    // Indexed by curve from 1. An empty text marks a curve passed over, which later curves must
    // not be offered as a model.
    std::vector<QString> formulatext(n + 1);
    StepFormula last;
    bool firstshown = false;
    QString procaxis;
    st.currencymode =
        core::showmsg(1, msg(764), 36, msg(37)) == rt::btnYes ? QStringLiteral("o") : QStringLiteral("n");
    s.curvepts.assign(n + 1, 0);
    for (int16_t i = 1; i <= n; ++i) {
        bool skip = false;
        StepFormula use;
        for (bool again = true; again;) {
            again = false;
            // Finds the nearest earlier curve with a formula: if curve 2 was passed over, curve 3
            // is offered the one of curve 1. last changes only when a formula is confirmed and
            // reusing it copies its text, so the two go together.
            int16_t prev = 0;
            for (int k = i - 1; k >= 1; --k)
                if (!formulatext[k].isEmpty()) {
                    prev = int16_t(k);
                    break;
                }
            if (prev > 0) {
                const int16_t r =
                    core::showmsg(1,
                                  msg(761) + formulatext[prev] + QStringLiteral(" ; ") + msg(577) +
                                      QString::number(i) + QStringLiteral(" ? ") + core::msg(62),
                                  291, msg(762));
                // Yes takes the earlier formula and Cancel passes over this curve; another answer
                // goes on to the entry of a new formula.
                if (r == rt::btnYes) {
                    formulatext[i] = formulatext[prev];
                    use = last;
                    break;
                }
                if (r == rt::btnCancel) {
                    skip = true;
                    break;
                }
            }
            messages::resetf3();
            auto& m = messages::state();
            m.msgtext =
                messages::addmsg(1, QStringLiteral("\r\n") + msg(872) + QStringLiteral("\r\n") + msg(472) +
                                        QStringLiteral("\r\n+ ,- ,* ,/ ,^,= \r\nsin(), cos(), tan(), abs(), "
                                                       "Log(), Exp(), atn(), id()\r\n") +
                                        QString(200, QLatin1Char(' ')));
            messages::f3ask();
            if (!firstshown) {
                core::showmsg(0, msg(473), 64, msg(37));
                firstshown = true;
            }
            // A provisional text, replaced on confirmation and cleared when the curve is given up.
            // The search for an earlier formula starts at i - 1, so it does not meet this entry.
            formulatext[i] = msg(878);
            StepFormula f;
            switch (defineformula(i, f)) {
            case Outcome::Confirmed:
                formulatext[i] = f.text;
                last = f;
                use = f;
                break;
            case Outcome::Refused:
                // Yes restarts the loop for the same curve, with the offer of the earlier formula
                // included; otherwise the curve is passed over and its text cleared.
                if (core::showmsg(1, msg(763) + QStringLiteral(" ; ") + msg(577) + QString::number(i), 68,
                                  msg(37)) == rt::btnYes) {
                    again = true;
                } else {
                    formulatext[i].clear();
                    skip = true;
                }
                break;
            case Outcome::Stopped: endtreatment(); return;
            case Outcome::Closed: return;
            }
        }
        if (skip) continue;
        // Curves passed over count here too, since their points still occupy records before those
        // of curve i.
        int32_t offset = 0;
        for (int k = 1; k < i; ++k)
            offset += core::CurveRec::decode(rt::fileGet(core::setfile_curves, k, core::curveRecLen)).npoints;
        s.curvepts[i] =
            core::CurveRec::decode(rt::fileGet(core::setfile_curves, i, core::curveRecLen)).npoints;
        // The axis used for the last treated curve is proposed for the next one.
        const QString dflt = procaxis.isEmpty() ? msg(878) : procaxis;
        // X or Y, in either case, is the answer that leaves this loop.
        for (;;) {
            const QString a = messages::inputdlg(msg(766), msg(767), dflt, 0, 0).toUpper();
            if (a == QLatin1String("X") || a == QLatin1String("Y")) {
                procaxis = a;
                break;
            }
            core::showmsg(0, msg(768), 16, msg(98));
        }
        s.promptclosed.clear();
        output::drz_mousepointer(3, 0, 11);
        messages::resetf3();
        messages::state().msgtext =
            messages::addmsg(1, msg(367) + QStringLiteral(" ; ") + msg(577) + QString::number(i) +
                                    QLatin1Char('/') + QString::number(n));
        messages::f3ask();
        const CurveEnd e = applyformula(i, use, procaxis, offset, s.curvepts[i]);
        // An interruption ends the whole treatment, not just this curve, and what has been written
        // stays.
        if (e == CurveEnd::Interrupted) {
            s.cmdcount += 1;
            int16_t three = 3;
            messages::unloadform(three);
            return;
        }
        if (e == CurveEnd::Stopped) return;
    }
    int16_t three = 3;
    messages::unloadform(three);
    output::drz_mousepointer(0, 0, 0);
    core::showmsg(0, msg(procaxis == QLatin1String("Y") ? 487 : 769), 64, msg(37));
    s.cmdcount += 1;
}

} // namespace

// Opens the set by the same steps as treatmentframe, but begins with a box whose Cancel ends the
// command before a set is chosen.
void traitementmono() {
    auto& s = core::state();
    s.modid = QStringLiteral("traitementmono");
    fillopnames();
    state().quietzero = QStringLiteral("n");
    if (core::showmsg(1, msg(470), 65, msg(37)) == rt::btnCancel) {
        s.cmdcount += 1;
        return;
    }
    core::showmsg(0, msg(344), 64, msg(37));
    services::choosedataset();
    if (core::isswitch(1)) return;
    if (s.keepset == QLatin1String("n/a")) core::backupdataset();
    if (core::opendataset(0, QStringLiteral("111000"), 0) != 0 || core::isswitch(4)) return;
    try {
        s.parambuf = core::ParamRec::decode(rt::fileGet(core::setfile_params, 1, core::paramRecLen));
        // monorun sizes its tables and bounds its loop by this count, so it must come from the
        // parameter record before the call.
        s.nbcourbes = s.parambuf.nbcurves;
        monorun();
    } catch (const rt::Error& e) {
        if (!errorbox(e)) s.abortflag = QStringLiteral("O");
        core::finmodule();
    }
}

} // namespace maintenance

namespace maintenance {

namespace {

// The names of the two-curve operations, 1..5.
void fillmultinames() {
    static const char* const fr[] = {"",         "addition", "soustraction", "multiplication",
                                     "division", "puissance"};
    static const char* const en[] = {"",         "addition",      "substraction", "multiplication",
                                     "division", "exponentiation"};
    const bool french = core::french();
    for (int k = 1; k <= 5; ++k) state().opnames[k] = QString::fromUtf8(french ? fr[k] : en[k]);
    // Slot 6 is cleared because fillopnames puts a sixth name there that has no two-curve
    // operation.
    state().opnames[6].clear();
}

enum class Turn { Answer, Leave, Finish };

// One console question with an answer required: Leave when the command is
// abandoned (nothing more to do), Finish after "annul" (finmodule done).
Turn question(const QString& text, QString& answer, bool required = true) {
    auto& m = messages::state();
    messages::resetf3();
    m.msgtext = messages::addmsg(1, text);
    m.needanswer = required ? QStringLiteral("o") : QStringLiteral("n");
    messages::f3turn();
    // The switch is tested before the answer is read, so an abandoned question is not taken for a
    // typed one.
    if (core::isswitch(1)) return Turn::Leave;
    answer = m.answer;
    if (answer == QLatin1String("annul")) {
        core::finmodule();
        return Turn::Finish;
    }
    return Turn::Answer;
}

// Message 9: Yes asks again.
bool againbox() {
    return core::showmsg(1, msg(9), 36, msg(118)) == rt::btnYes;
}

// The curve number of an operand text "c<digits>"; 0 when it names none.
int16_t operandcurve(const QString& t, int16_t n) {
    // With 5 curves, "c3" gives 3, while "c", "c0", "c9" and "c1a" give 0.
    if (t.size() < 2 || t.at(0) != QLatin1Char('c')) return 0;
    const QString digits = t.mid(1);
    for (QChar ch : digits)
        if (!ch.isDigit()) return 0;
    // ok turns false when the digits exceed an int. The bound n, itself a 16-bit count, makes the
    // narrowing of v exact.
    bool ok = false;
    const int v = digits.toInt(&ok);
    return ok && v >= 1 && v <= n ? int16_t(v) : 0;
}

// The choices for one pass. Mode 1 appends the result as a new curve; the other mode replaces one
// of the two operands. multirun keeps a single object across passes, changing the mode between
// them while askpass refills the rest.
struct Pass {
    int16_t mode = 1, c1 = 0, c2 = 0, target = 0, op = 1;
    QString t1, t2;
};

// Stop means that the ending has already been carried out, so the caller must return without
// another finmodule or endtreatment.
enum class Flow { Go, Stop };

} // namespace

// When set, the hook is called in runpass just before the result's points are written. A hook that
// raises rt::Error there sends the pass through its restoring branch.
std::function<void()>& passfaulthook() {
    static std::function<void()> hook;
    return hook;
}

// Test 1 checks that the curves have equal point counts and fills curvepts; test 2 checks that
// their abscissas agree in single precision. Test 2 reads the counts left by test 1 and so must
// run after it. The result is 1 when the test holds and 0 otherwise, also for another test number.
int16_t checkmulti(int16_t& test) {
    auto& s = core::state();
    const int n = s.nbcourbes;
    if (test == 1) {
        s.curvepts.assign(n + 1, 0);
        for (int c = 1; c <= n; ++c) {
            s.curvepts[c] =
                core::CurveRec::decode(rt::fileGet(core::setfile_curves, c, core::curveRecLen)).npoints;
            if (s.curvepts[c] != s.curvepts[1]) return 0;
        }
        return 1;
    }
    if (test == 2) {
        if (int(s.curvepts.size()) < n + 1) return 0;
        const int32_t p = s.curvepts[1];
        const QByteArray first = readpoints(1, p);
        // at counts the records before curve c, so the curve's first point is record at + 1.
        int32_t at = p;
        for (int c = 2; c <= n; ++c) {
            const QByteArray pts = readpoints(at + 1, s.curvepts[c]);
            for (int32_t i = 0; i < s.curvepts[c] && i < p; ++i)
                if (float(rt::getF64(pts, i * core::pointRecLen)) !=
                    float(rt::getF64(first, i * core::pointRecLen)))
                    return 0;
            at += s.curvepts[c];
        }
        return 1;
    }
    return 0;
}

// Computes y1 op y2. False means that the calculation failed; true with undefined set means that
// the pair has no value, and r is then 0.
bool pairresult(int16_t op, double y1, double y2, double& r, bool& undefined) {
    undefined = false;
    switch (op) {
    case 1: r = y1 + y2; break;
    case 2: r = y1 - y2; break;
    case 3: r = y1 * y2; break;
    case 4:
        if (y2 == 0) {
            undefined = true;
            r = 0;
            return true;
        }
        r = y1 / y2;
        break;
    case 5: {
        // A whole number within the 16-bit range. Zero passes, so the division 1.0 / y2 further
        // down never meets a zero exponent.
        auto whole = [](double v) { return std::fabs(v) <= 32767.0 && v == std::nearbyint(v); };
        if (y1 >= 0) {
            // Zero to a negative power would be infinite and is reported as a failure.
            if (y1 == 0 && y2 < 0) return false;
            r = std::pow(y1, y2);
        } else if (whole(y2)) {
            r = std::pow(y1, y2);
        } else if (std::fabs(y2) >= 32767.0 && y2 == std::nearbyint(y2)) {
            return false; // a whole exponent beyond the 16-bit test
        } else if (std::fabs(y2) < 1) {
            // A fractional exponent is read as a root whose order is 1 / y2 rounded. For -8 and
            // 1/3 the order is 3, odd, giving about -2; for -4 and 0.5 it is 2, even, and the pair
            // is undefined.
            const double inv = std::nearbyint(1.0 / y2);
            if (!(std::fabs(inv) <= 2147483647.0)) return false;
            if (int64_t(inv) % 2 == 0) {
                undefined = true;
                r = 0;
                return true;
            }
            r = -std::pow(-y1, y2);
        } else {
            // The power is taken of the positive value, and the parity of the nearest whole
            // exponent decides the sign: -4 with 2.5 rounds to 2 and gives 32, while 2.7 rounds to
            // 3 and gives a negative result.
            const double nearest = std::nearbyint(y2);
            if (!(std::fabs(nearest) <= 2147483647.0)) return false;
            r = std::pow(-y1, y2);
            if (int64_t(nearest) % 2 != 0) r = -r;
        }
        break;
    }
    default: return false;
    }
    // An overflow to infinity or a NaN counts as a failure, like the explicit refusals.
    return std::isfinite(r);
}

namespace {

// Steps 6 to 8 of a pass: operands, target and operator. Stop when the
// command ended there (its end already done).
Flow askpass(Pass& p) {
    auto& s = core::state();
    auto& m = messages::state();
    const int16_t n = s.nbcourbes;
    for (;;) {
        QString a;
        const Turn t = question(msg(1368) + QStringLiteral("\r\n") + msg(1369) + QStringLiteral("c1-c2 ; ") +
                                    QStringLiteral("\r\n") + msg(1373),
                                a);
        if (t != Turn::Answer) return Flow::Stop;
        // Case and outer blanks do not matter and a missing "c" is added: "1-C2" names curves 1
        // and 2. A pair such as "c2-c2" is refused because the operands must differ.
        a = a.trimmed().toLower();
        const int dash = a.indexOf(QLatin1Char('-'));
        if (dash >= 0) {
            p.t1 = a.left(dash);
            p.t2 = a.mid(dash + 1);
            if (!p.t1.startsWith(QLatin1Char('c'))) p.t1.prepend(QLatin1Char('c'));
            if (!p.t2.startsWith(QLatin1Char('c'))) p.t2.prepend(QLatin1Char('c'));
            p.c1 = operandcurve(p.t1, n);
            p.c2 = operandcurve(p.t2, n);
            if (p.c1 > 0 && p.c2 > 0 && p.c1 != p.c2) break;
        }
        if (!againbox()) {
            core::finmodule();
            return Flow::Stop;
        }
    }
    QString reference;
    if (p.mode == 1) {
        reference = QStringLiteral("\r\n") + msg(1329);
        p.target = int16_t(n + 1);
    } else {
        for (;;) {
            QString a;
            const Turn t =
                question(msg(1374) + QStringLiteral("\r\n") + p.t1 + QStringLiteral(" ; ") + p.t2, a);
            if (t != Turn::Answer) return Flow::Stop;
            a = a.trimmed().toLower();
            // The answer is compared with the operand texts as completed with their "c", so "c1"
            // matches where a bare "1" does not.
            if (a == p.t1 || a == p.t2) {
                p.target = a == p.t1 ? p.c1 : p.c2;
                break;
            }
            if (!againbox()) {
                core::finmodule();
                return Flow::Stop;
            }
        }
    }
    messages::resetf3();
    m.msgtext =
        messages::addmsg(1, reference + QStringLiteral("\r\n") + msg(472) +
                                QStringLiteral("\r\n+ ,- ,* ,/ ,^\r\n") + QString(200, QLatin1Char(' ')));
    messages::f3ask();
    for (;;) {
        QString a = messages::inputdlg(msg(1331), msg(475), QStringLiteral("1"), 0, 0);
        if (core::isswitch(1)) return Flow::Stop;
        if (a.isEmpty()) {
            if (core::showmsg(1, msg(97), 36, msg(99)) == rt::btnYes) continue;
            endtreatment();
            return Flow::Stop;
        }
        if (core::checknum(a, 1, 5) != QLatin1String("ok")) {
            if (core::showmsg(1, msg(337), 36, msg(98)) == rt::btnNo) {
                endtreatment();
                return Flow::Stop;
            }
            continue;
        }
        p.op = int16_t(a.toInt());
        // No returns to the operator question, with the operands and the target kept.
        if (core::showmsg(1, msg(989) + core::msgmark(state().opnames[p.op], 0xFF0000, 1), 36, msg(102)) ==
            rt::btnYes)
            return Flow::Go;
    }
}

// Steps 9 to 13: the pair loop and the curve record. Stop after an interruption.
Flow runpass(const Pass& p, bool& quiet) {
    auto& s = core::state();
    const bool money = state().currencymode == QLatin1String("o");
    // checkmulti has established that the curves all have P points, so curve c starts at record (c
    // - 1) * P + 1: with P = 10, curve 3 starts at 21.
    const int32_t P = s.curvepts[1];
    const int16_t n = s.nbcourbes;
    output::drz_mousepointer(3, 0, 11);
    messages::resetf3();
    messages::state().msgtext =
        messages::addmsg(1, msg(367) + QStringLiteral(" ; ") + msg(577) + QString::number(p.target) +
                                QLatin1Char('/') + QString::number(p.mode == 1 ? n + 1 : n));
    messages::f3ask();
    const QByteArray a = readpoints(int32_t(p.c1 - 1) * P + 1, P);
    const QByteArray b = readpoints(int32_t(p.c2 - 1) * P + 1, P);
    // In place, the block starts as the target's present points, so a pair that fails leaves its
    // point unchanged. For a new curve it merely gives the right size, as its records are all
    // overwritten.
    QByteArray out = p.mode == 1 ? b : readpoints(int32_t(p.target - 1) * P + 1, P);
    int32_t calls = 0;
    int32_t done = P;
    bool interrupted = false;
    for (int32_t i = 1; i <= P; ++i) {
        const int off = (i - 1) * core::pointRecLen;
        const double x1 = rt::getF64(a, off), y1 = rt::getF64(a, off + 8);
        const double x2 = rt::getF64(b, off), y2 = rt::getF64(b, off + 8);
        double r = 0;
        bool undefined = false;
        bool ok = true;
        // Compared as doubles, which is stricter than checkmulti: 0.1 and 0.1000000001 agree there
        // but make an undefined pair here. r is then stored as 0.
        if (x1 != x2)
            undefined = true;
        else
            ok = pairresult(p.op, y1, y2, r, undefined);
        if (ok && money) ok = currency(r);
        // A pair that fails is undefined in a new curve (every record is
        // written); in place the replaced point keeps its value.
        if (!ok && p.mode == 1) {
            undefined = true;
            r = 0;
            ok = true;
        }
        // Starts as OK so that pairs without a box go on; Cancel in the box for an undefined pair
        // is what interrupts the pass.
        int16_t code = rt::btnOK;
        if (undefined && !quiet) {
            code = core::showmsg(1, msg(485) + QString::number(i), 64, msg(480));
            if (core::showmsg(1, msg(971), 68, msg(480)) == rt::btnYes) quiet = true;
        }
        if (ok) {
            // The record is copied from the second operand, which supplies its abscissa and
            // trailing bytes; then the ordinate, curve number and point index are replaced.
            QByteArray rec = b.mid(off, core::pointRecLen);
            std::memcpy(rec.data() + 8, &r, 8);
            const int16_t curve = p.target;
            std::memcpy(rec.data() + 16, &curve, 2);
            std::memcpy(rec.data() + 18, &i, 4);
            std::memcpy(out.data() + off, rec.constData(), core::pointRecLen);
        }
        // Tested after the record is stored, so pair i belongs to the part done.
        if (code == rt::btnCancel) {
            done = i;
            interrupted = true;
            break;
        }
        // A stop here comes before the pass writes to the set, so neither the target nor the
        // counts have changed.
        if (!passstep(P, i, calls, p.target)) return Flow::Stop;
    }
    if (interrupted) {
        // In place the points done so far stay; a new curve unfinished is dropped.
        if (p.mode != 1)
            core::putpoints(int32_t(p.target - 1) * P + 1, out.left(int64_t(done) * core::pointRecLen));
        core::showmsg(0, msg(486) + QString::number(done - 1), 64, QStringLiteral("interruption"));
        endtreatment();
        return Flow::Stop;
    }
    const QString name =
        (state().opnames[p.op] + QStringLiteral(" on ") + msg(577) + p.t1 + QStringLiteral(", ") + p.t2)
            .left(40);
    // A failure while the pass is written puts the set back as it was before it.
    const Companions kept = readcompanions();
    const int32_t keptcoord = s.nbcoord, keptrecs = s.nbptrecs;
    // shiftpoints runs only for a new curve, so the whole point area is held in memory in that
    // case alone.
    const QByteArray keptpoints = p.mode == 1 ? readpoints(1, s.nbcoord) : QByteArray();
    try {
        if (p.mode == 1) {
            core::CurveRec c;
            c.npoints = P;
            c.name = name;
            c.weight = 1.0f;
            int16_t grow = 1;
            s.nbcourbes = int16_t(n + 1);
            shiftpoints(grow);
            if (passfaulthook()) passfaulthook()();
            // The new points go after the last existing one, then both counts rise by P, so the
            // next new curve is appended after this one.
            core::putpoints(s.nbcoord + 1, out);
            rt::filePut(core::setfile_curves, s.nbcourbes, c.encode());
            // The curve count goes with the new curve: a run that ends at a
            // later question leaves work files that agree with each other.
            s.parambuf.nbcurves = s.nbcourbes;
            rt::filePut(core::setfile_params, 1, s.parambuf.encode());
            s.nbptrecs += P;
            s.nbcoord = s.nbptrecs;
            // Keeps one entry per curve plus the unused entry 0, so the new curve can be an
            // operand of the next pass: after a first pass on 3 curves, c4 may be named.
            s.curvepts.push_back(P);
        } else {
            if (passfaulthook()) passfaulthook()();
            core::putpoints(int32_t(p.target - 1) * P + 1, out);
            core::CurveRec c =
                core::CurveRec::decode(rt::fileGet(core::setfile_curves, p.target, core::curveRecLen));
            c.name = name;
            rt::filePut(core::setfile_curves, p.target, c.encode());
            s.nbcoord = s.nbptrecs;
        }
    } catch (const rt::Error&) {
        // The counts in memory go back along with the files. resize drops the new curve's entry if
        // it had been added and otherwise changes nothing.
        s.nbcourbes = n;
        s.parambuf.nbcurves = n;
        s.nbcoord = keptcoord;
        s.nbptrecs = keptrecs;
        s.curvepts.resize(size_t(n) + 1);
        try {
            if (!keptpoints.isEmpty()) core::putpoints(1, keptpoints);
        } catch (const rt::Error&) {}
        restorecompanions(kept);
        throw;
    }
    core::setmodif(core::setfile_curves, true);
    core::setmodif(core::setfile_params, true);
    return Flow::Go;
}

// Checks the set, asks for rounding and mode, then runs passes until the user asks for no more,
// and finally writes the title and saves. curvepts, filled by the first check, serves the second
// check and the passes.
void multirun() {
    auto& s = core::state();
    auto& st = state();
    int16_t one = 1, two = 2;
    auto refuse = [&](int n) {
        core::showmsg(0, msg(n), 48, msg(11));
        core::finmodule();
    };
    if (s.nbcourbes < 2) return refuse(1328);
    if (checkmulti(one) == 0) return refuse(1330);
    if (checkmulti(two) == 0) return refuse(1327);
    st.currencymode =
        core::showmsg(1, msg(764), 36, msg(37)) == rt::btnYes ? QStringLiteral("o") : QStringLiteral("n");
    Pass p;
    for (;;) {
        QString a;
        if (question(msg(1372), a) != Turn::Answer) return;
        if (core::checknum(a, 1, 2) == QLatin1String("ok")) {
            p.mode = int16_t(a.toInt());
            break;
        }
        if (!againbox()) return core::finmodule();
    }
    // Declared outside the loop, so a choice to hide the undefined-pair boxes holds for the later
    // passes too.
    bool quiet = false;
    for (;;) {
        if (askpass(p) == Flow::Stop) return;
        if (runpass(p, quiet) == Flow::Stop) return;
        int16_t next = 0;
        for (;;) {
            QString a;
            if (question(msg(482) + QStringLiteral("\r\n") + msg(1371), a) != Turn::Answer) return;
            if (core::checknum(a, 0, 2) == QLatin1String("ok")) {
                next = int16_t(a.toInt());
                break;
            }
            // Declining here leaves next at 0, which leads to the normal ending with its save,
            // unlike the earlier questions where it ends the command.
            if (!againbox()) break;
        }
        if (next == 0) break;
        // The numbering is the reverse of the first question's: answer 1 selects mode 2, in place,
        // and answer 2 selects mode 1, a new curve.
        p.mode = next == 1 ? 2 : 1;
    }
    // The end: the title, the parameter record and the save.
    s.parambuf.nbcurves = s.nbcourbes;
    int16_t three = 3;
    messages::unloadform(three);
    auto& m = messages::state();
    messages::resetf3();
    const QString title = s.parambuf.title.left(50);
    m.msgtext = messages::addmsg(1, msg(133));
    m.needanswer = QStringLiteral("n");
    m.defanswer = title;
    messages::f3turn();
    // A cancelled or closed title question keeps the title: the curves are written already.
    QString t = m.answer == QLatin1String("annul") || core::isswitch(1) ? title : m.answer;
    if (t.isEmpty()) t = QStringLiteral("Nouveau graphique/New graph");
    // The title is cut or padded with blanks to exactly 50 characters.
    s.parambuf.title = t.left(50).leftJustified(50, QLatin1Char(' '));
    rt::filePut(core::setfile_params, 1, s.parambuf.encode());
    // Points, curve records and parameters are all marked as changed before savedataset is called.
    core::setmodif(core::setfile_main, true);
    core::setmodif(core::setfile_curves, true);
    core::setmodif(core::setfile_params, true);
    core::savedataset();
    output::drz_mousepointer(0, 0, 0);
    core::showmsg(0, msg(487), 64, msg(37));
    endtreatment();
}

} // namespace

void traitementmulti() {
    auto& s = core::state();
    // Filled before the set is opened; askpass shows these names for confirmation and runpass
    // builds the curve name from them.
    fillmultinames();
    if (!treatmentframe(QStringLiteral("traitementmulti"), 1326, QStringLiteral("111000"))) return;
    try {
        s.nbcourbes = s.parambuf.nbcurves;
        s.curvepts.assign(std::max<int>(0, s.nbcourbes) + 1, 0);
        // The set is checked before its counts are used, and a raised switch 1 afterwards ends the
        // command without a pass.
        core::checkxyfile();
        if (core::isswitch(1)) return;
        // runpass appends new points at nbcoord + 1, so this count must equal the number of
        // records present before the first pass.
        s.nbcoord = s.nbptrecs;
        multirun();
    } catch (const rt::Error& e) {
        if (!errorbox(e)) s.abortflag = QStringLiteral("O");
        core::finmodule();
    }
}

} // namespace maintenance
