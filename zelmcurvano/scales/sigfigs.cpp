/*
 * Asks at the console how many significant figures the axis labels take, and loads saved
 * graduation tunings that fit the current screen. The figure codes go straight into the core
 * parameter record, and the question loop reads its replies from the shared messages state, which
 * it resets before each question. The tuning part scans the tuning file record by record and
 * writes matching values through gradtune into the core tuning table, holding back where a
 * settings window has already spoken.
 */
#include "zelmcurvano/scales/sigfigs.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/scales/state.h"

#include <cmath>

namespace scales {

namespace {

// Annul lets sigfigs go back one question, while Abort ends the whole dialogue.
enum class Outcome { Accepted, Annul, Abort };

using rt::is;

// One axis question and its refusals until an answer is taken.
Outcome askaxis(bool yaxis) {
    auto& m = messages::state();
    // A reference into the parameter record: the prompt shows the present code through it, and an
    // accepted answer is stored through it.
    int16_t& fig = yaxis ? core::state().parambuf.sigy : core::state().parambuf.sigx;
    bool refusal = false;
    for (;;) {
        messages::resetf3();
        if (!refusal) {
            m.msgtext = messages::addmsg(1, core::getmsg(yaxis ? 159 : 161, 1) + QLatin1Char(' ') +
                                                QString::number(fig));
            if (is(core::state().endplotanswer, "P")) { // the run mode (acquisition::runmode)
                m.needanswer = QStringLiteral("n");
                m.defanswer = QString::number(fig);
            } else {
                m.needanswer = QStringLiteral("O");
            }
            messages::f3turn();
        } else {
            m.msgtext = messages::addmsg(1, core::getmsg(160, 1));
            m.needanswer = QStringLiteral("n");
            m.f3showcancel = QStringLiteral("N");
            messages::f3turn();
            m.f3showcancel.clear();
        }
        refusal = false;
        if (core::isswitch(1)) return Outcome::Abort;
        const QString ans = m.answer;
        if (is(ans, "annul")) {
            core::showmsg(0, core::msg(29), 64, core::msg(99));
            return Outcome::Annul;
        }
        if (const int plus = ans.indexOf(QLatin1Char('+')); plus >= 0) {
            QString a = ans.left(plus), b = ans.mid(plus + 1);
            // A part that is no number brings the plain question back, not message 160.
            if (!core::isnumber(a) || !core::isnumber(b)) continue;
            const int32_t ia = rt::CInt(rt::CDbl(a)), ib = rt::CInt(rt::CDbl(b));
            // Neither part may be negative: "9+-2" would make 98.
            if (ia >= 0 && ib >= 0 && ia + ib >= 2 && ia + ib <= 7) {
                // "3+4" gives (3 + 1) * 10 + 4 = 44. The extra 1 puts the smallest code at 12, for
                // "0+2", so a pair cannot be mistaken for a plain 2..7 or for 9.
                fig = int16_t((ia + 1) * 10 + ib);
                return Outcome::Accepted;
            }
            refusal = true;
            continue;
        }
        QString t = ans;
        if (isinteger(t)) {
            fig = rt::CInt(rt::CDbl(t));
            if (fig >= 2 && fig <= 7) return Outcome::Accepted;
            refusal = true;
            continue;
        }
        m.f3refused = QStringLiteral("o");
    }
}

// Reads one mark from a flat table with a row of `width` entries per window: width 5, window 1,
// index 2 is element 7. Anything outside the table reads as 0, not set.
int16_t setmark(const std::vector<int16_t>& table, int width, int16_t window, int16_t index) {
    const std::size_t i = std::size_t(width) * std::size_t(window) + std::size_t(index);
    return window >= 0 && index >= 0 && i < table.size() ? table[i] : 0;
}

} // namespace

int16_t isinteger(QString& text) {
    if (!core::isnumber(text)) return 0;
    const double v = rt::CDbl(text);
    // -1 is the true value here: 3 passes, while 3.5 differs from its converted whole number and
    // gives 0.
    return v == double(rt::CLng(v)) ? -1 : 0;
}

void sigfigs(int16_t& mode) {
    if (mode < 0 || mode > 2) return;
    auto& a = model::dataset();
    auto& pb = core::state().parambuf;
    bool doy = mode != 2;
    for (;;) {
        if (doy) {
            if (is(a.axenonum, "Y")) {
                pb.sigy = 9;
            } else if (askaxis(true) != Outcome::Accepted) {
                return;
            }
            if (mode == 1) return;
        }
        if (is(a.optdates.toUpper(), "O") || is(a.axenonum, "X")) {
            pb.sigx = 9;
            return;
        }
        const Outcome x = askaxis(false);
        if (x != Outcome::Annul) return;
        // This holds for mode 2 as well, which began without the y question. With a non-numeric y
        // axis the second pass just sets 9 again and returns to x.
        doy = true; // back to the previous question
    }
}

float& gradtune(int16_t k, int16_t d) {
    auto& t = core::state().tuningtable;
    // Six kinds per direction give each valid pair its own element: (4, 2) is 1 + 4 + 12 = 17.
    const int e = 1 + k + 6 * d;
    if (k < 0 || k > 5 || d < 0 || d > 2 || e >= int(t.size())) rt::raise(rt::errSubscript);
    return t[std::size_t(e)];
}

void tunecheck() {
    const auto& c = core::state();
    const auto& m = messages::state();
    core::popen(0, c.tuningfile, core::setfile_tunings, QStringLiteral("r"), core::tuningRecLen, 0);
    if (core::isswitch(4)) return;
    const int64_t length = rt::fileLOF(core::setfile_tunings), n = core::tuningcount(length);
    const int16_t win = m.setwincount;
    for (int64_t r = 1; r <= n; ++r) {
        if (!core::tuningvalues(r, length)) continue; // a cut record's zeros are no tuning
        const core::TuningRec t =
            core::TuningRec::decode(rt::fileGet(core::setfile_tunings, r, core::tuningRecLen));
        if (float(t.fontsize) != c.fontrec1.size || t.scrwidth != c.scrwidth) continue;
        scales::state().tuneask = QStringLiteral("o");
        for (int i = 0; i < 8; ++i) {
            // The values run by kind, then direction: i = 5 is kind 3, direction 2. Kind 5 is not
            // reached.
            const int16_t kind = int16_t(i / 2 + 1), dir = int16_t(i % 2 + 1);
            float& cell = gradtune(kind, dir);
            if (win == 0) {
                cell = t.values[i];
                continue;
            }
            // Keep what the last settings window set.
            const bool kindset = setmark(m.setwinopts5, 5, win, kind) != 0;
            const bool dirset = setmark(m.setwinopts3, 3, win, dir == 1 ? 2 : 1) != 0;
            // Only empty cells are filled here, so the first matching record that gives a nonzero
            // value wins. Without a settings window the last matching record wins, since each one
            // overwrites the cells.
            if (cell == 0 && !kindset && !dirset) cell = t.values[i];
        }
    }
    core::closefile(core::setfile_tunings);
    if (!is(model::dataset().fileopt.toUpper(), "S") && !is(scales::state().tuneask, "o") && win == 0)
        core::showmsg(0, core::msg(171), 64, core::msg(11));
}

} // namespace scales
