/*
 * Draws the comment lines in the margin and at the bottom of a plot, or asks for them on the
 * console. comlines picks the path: drawing when printing or replotting, dialogue otherwise. Both
 * share one numbering of 25 records: the first 25 - lbl are margin lines, the last lbl are bottom
 * lines. File-backed sets are drawn from the comment file, other sets from the botcomments and
 * margcomments arrays that the dialogue fills. The record layout follows extcomments at each
 * access, so that setting has to agree with the file already open.
 */
#include "zelmcurvano/curves/comments.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/curves/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/consolewin.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/plothooks.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"
#include <QPushButton>
#include <array>

namespace curves {

namespace {

using rt::is;

bool extended() {
    return is(core::state().extcomments, "1");
}
// Text width of the two record layouts; writerecord pads to the same 200 and 70, so these numbers
// have to change together.
int maxlen() {
    return extended() ? 200 : 70;
}
// Only sets read from or saved to a file have a comment file.
bool filebacked() {
    const QString f = model::dataset().fileopt.toUpper();
    return f == QLatin1String("L") || f == QLatin1String("S");
}

QString trimright(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' ')) --n;
    return s.left(n);
}

// The comment file open under number 4, opened quietly when it is not. An
// unreadable file reads as absent; with report it is reported once a run.
bool commentfile(bool report = true) {
    auto& c = core::state();
    // A file already open is taken as it is, without a look at its record length.
    if (c.fileslots[core::setfile_comments] != 0) return true;
    const int16_t r = core::popen(-1, c.curfile4, core::setfile_comments, QStringLiteral("r"),
                                  extended() ? core::commentRecXLen : core::commentRecLen, 0);
    if (r == 0) return true;
    auto& s = state();
    // While noticeoff is set, comnoticed stays false, so a later failure can still be reported.
    if (report && !s.comnoticed && messages::state().noticeoff == 0) {
        s.comnoticed = true;
        core::showmsg(0, core::msg(1502), 16, core::msg(98));
    }
    return false;
}

// Reads record r into the shared buffer (left as it was past the end) and
// gives its text as stored.
QString readrecord(int16_t r) {
    int16_t kind = extended() ? 6 : 4;
    core::getrec(1, extended() ? 46 : 44, r, 0, kind, QStringLiteral("r"));
    // Returned as a copy, since the next read reuses the shared buffer.
    return extended() ? core::state().commentbufx.line : core::state().commentbuf.line;
}

// Writes text into the text field of record r: the record is read first so
// that its flag and name fields stay as they are.
void writerecord(int16_t r, const QString& text) {
    auto& c = core::state();
    for (int attempt = 0;; ++attempt) {
        try {
            // The read has to come before the text is set, because it refills the same buffer, the
            // text field included. A second attempt therefore repeats both steps.
            readrecord(r);
            QByteArray bytes;
            if (extended()) {
                // Pads short text with spaces and cuts longer text, so the field keeps its fixed
                // width.
                c.commentbufx.line = text.leftJustified(200, QLatin1Char(' '), true);
                bytes = c.commentbufx.encode();
            } else {
                c.commentbuf.line = text.leftJustified(70, QLatin1Char(' '), true);
                bytes = c.commentbuf.encode();
            }
            rt::filePut(core::setfile_comments, r, bytes);
            return;
        } catch (const rt::Error& e) {
            // The comment file was closed under us: open it again with the
            // record length in force and write once more.
            if (e.number() != rt::errBadFileNameOrNumber || attempt > 0) throw;
            core::popen(0, c.curfile4, core::setfile_comments, QStringLiteral("r"),
                        extended() ? core::commentRecXLen : core::commentRecLen, 0);
            // With switch 4 set after the reopening, the first error goes on to the caller instead
            // of a second write.
            if (core::isswitch(4)) throw;
        }
    }
}

// Answered means neither cancelled nor aborted; the answer itself may still be empty or unusable,
// and the caller has to check it.
enum class Turn { Answered, Cancelled, Aborted };

// One console turn with the text built from parts; nocancel greys the
// console's cancel button for the turn.
Turn turn(const QString& text, bool need, bool nocancel = false) {
    auto& m = messages::state();
    messages::resetf3();
    m.msgtext = messages::addmsg(1, text);
    m.needanswer = need ? QStringLiteral("o") : QStringLiteral("n");
    QPushButton* cancel = nullptr;
    if (nocancel) {
        // Without a console window cancel stays null, and the turn runs with no button to grey or
        // restore.
        if (auto* w = messages::consolewindow()) cancel = w->Commande2;
        if (cancel) cancel->setEnabled(false);
    }
    messages::f3turn();
    if (cancel) cancel->setEnabled(true);
    // Tested before the answer, so an abort is never taken for a cancel.
    if (core::isswitch(1)) return Turn::Aborted;
    // With nocancel, "annul" is ordinary text, so a comment line may consist of that word.
    if (!nocancel && is(m.answer, "annul")) return Turn::Cancelled;
    return Turn::Answered;
}

bool yes(const QString& answer) {
    return messages::yesno(answer, QString()) == QLatin1String("O");
}

// What the entry of one line ended with.
enum class Entry { More, Opening, Leave };

// The entry of one margin line (margin true) or bottom line.
Entry enterline(bool margin, int16_t lbl, int16_t cbl, const std::array<QString, 26>& current) {
    auto& m = messages::state();
    // With lbl = 3 there are 22 margin lines, and the user may choose 1 to 22 there or 1 to 3 at
    // the bottom.
    const int16_t nbot = static_cast<int16_t>(25 - lbl);
    const int16_t count = margin ? nbot : lbl;
    int16_t n = 0;
    for (;;) {
        const Turn t = turn(core::msg(202) + QLatin1Char(' ') + QString::number(count), true);
        if (t == Turn::Aborted) return Entry::Leave;
        if (t == Turn::Cancelled) return Entry::Opening;
        QString a = m.answer;
        if (core::checknum(a, 1, count) == QLatin1String("ok")) {
            n = static_cast<int16_t>(rt::CInt(a.toDouble()));
            break;
        }
    }
    const int16_t record = margin ? n : static_cast<int16_t>(nbot + n);
    const int limit = margin ? cbl : maxlen();
    auto& c = core::state();
    QString text;
    // curcourbe serves here as the count of texts typed for this line, replacing whatever curve
    // number it held.
    c.curcourbe = 0;
    for (;;) {
        const Turn t = turn(core::msg(705) + QLatin1Char(' ') + current[record] + core::crlf + core::msg(203),
                            false, true);
        if (t == Turn::Aborted) return Entry::Leave;
        text = m.answer;
        ++c.curcourbe;
        if (text.size() <= limit) break;
        const Turn w = turn(core::msg(204) + QLatin1Char(' ') + QString::number(limit) + QLatin1Char(' ') +
                                core::msg(205) + core::crlf + core::msg(646),
                            false, true);
        if (w == Turn::Aborted) return Entry::Leave;
        // The first text that is too long brings a new prompt, the second is cut. With a limit of
        // 70, 80 characters are asked for again, and 75 on the next try are stored as their first
        // 70.
        if (c.curcourbe != 1) {
            text = text.left(limit);
            break;
        }
    }
    // The arrays are indexed by the line number within its own area, the file by the record
    // number.
    auto& s = state();
    (margin ? s.margcomments : s.botcomments)[n] = text;
    try {
        if (filebacked()) writerecord(record, text);
    } catch (const rt::Error& e) {
        if (!core::errreport(core::ErrForm::Retry, e)) return Entry::Leave;
    }
    core::setmodif(core::setfile_comments, true);
    return Entry::More;
}

void dialogue(int16_t lbl, int16_t cbl, int16_t ask) {
    if (lbl <= 0 && cbl <= 0) return;
    std::array<QString, 26> current{};
    // Runs before the test on ask, so a missing file can be reported even when no question
    // follows. Only file-backed sets report it; for the others current simply stays empty.
    if (commentfile(filebacked()))
        for (int16_t r = 1; r <= 25; ++r) current[r] = readrecord(r);
    const auto& c = core::state();
    if (is(c.chainflag, "o") || !is(c.modid, "trelvan") || ask != 1) return;
    auto& m = messages::state();
    // A new plot starts with no typed lines of its own.
    state().botcomments = {};
    state().margcomments = {};
opening:
    // A cancel, an abort or any answer other than yes ends the dialogue here.
    if (turn(core::getmsg(199, 1), false) != Turn::Answered || !yes(m.answer)) return;
    for (;;) {
        QString place;
        // The place is asked for only when both areas have room; otherwise the one that exists is
        // taken.
        if (lbl > 0 && cbl > 0) {
            for (;;) {
                if (turn(core::msg(200) + core::crlf + core::msg(201), true) != Turn::Answered) return;
                place = m.answer.toUpper();
                if (place == QLatin1String("M") || place == QLatin1String("B")) break;
                core::showmsg(0, core::msg(206), 64, QStringLiteral("information"));
            }
        } else {
            place = lbl > 0 ? QStringLiteral("B") : QStringLiteral("M");
        }
        const Entry e = enterline(place == QLatin1String("M"), lbl, cbl, current);
        if (e == Entry::Leave) return;
        // Cancelling the line number leads back to the first question. The label stands after the
        // clearing of the arrays, so lines already typed are kept.
        if (e == Entry::Opening) goto opening;
        if (turn(core::getmsg(207, 1), false) != Turn::Answered || !yes(m.answer)) return;
    }
}

// Prints one comment line at (x, y) on the screen and, when printing, on
// the printer side.
void printline(float x, float y, const QString& text, bool inhibit) {
    const int16_t g = core::state().curgraph;
    output::drz_currenty(191, g, y, 0, 0);
    output::drz_currentx(191, g, x, 0, 0);
    if (output::calcoutmode(inhibit) > 0) {
        output::prz_currenty(y, 0, 0);
        output::prz_currentx(x, 0, 0);
    }
    // The position is set before this test, so an empty line still moves the current point.
    if (text.isEmpty()) return;
    output::drz_print(191, g, text, 0, 0);
    if (output::calcoutmode(inhibit) > 0) output::prz_print(text, 0);
}

void drawing(int16_t lbl, int16_t cbl, bool inhibit) {
    const int16_t nbot = static_cast<int16_t>(25 - lbl);
    const auto& a = model::plotarea();
    const float hfact = output::state().vscale;
    // If a file-backed set's file cannot be opened, its lines are drawn empty; the typed arrays
    // are not used in its place.
    const bool fromfile = filebacked() && commentfile();
    const auto& s = state();
    if (lbl > 0) {
        for (int16_t k = 1; k <= lbl; ++k) {
            // Text rows are 16 units apart before scaling: with plotlines = 20, the first bottom
            // line lies at (20 + 3 + 1) * 16 = 384 times vscale.
            const float y = float(rt::CInt((a.plotlines + 3 + k) * 16.0)) * hfact;
            QString text;
            if (filebacked()) {
                if (fromfile) text = filternote(readrecord(static_cast<int16_t>(nbot + k)), k).left(maxlen());
            } else {
                text = s.botcomments[k];
            }
            printline(8, y, text, inhibit);
        }
    }
    if (cbl > 0) {
        // cbl characters at font size 10; a size not yet set counts as 10.
        const float size = output::state().labf > 0 ? float(output::state().labf) : 10.0f;
        // A smaller font fits more characters in the same width: cbl = 20 gives 25 at size 8 and
        // 20 at size 10.
        const int16_t n = rt::CInt(double(float(cbl) / size * 10));
        const float x = core::state().xmax > 0 ? float(rt::CInt((a.plotcols + 1) * 8.0)) : 8.0f;
        for (int16_t j = 1; j <= nbot; ++j) {
            const float y = float(rt::CInt(j * 16.0)) * hfact;
            QString text;
            if (filebacked()) {
                // The 0 lets the note count run on from the bottom lines, which is why those are
                // drawn first.
                if (fromfile) text = filternote(readrecord(j), 0).left(n);
            } else {
                text = s.margcomments[j];
            }
            printline(x, y, text, inhibit);
        }
    }
}

} // namespace

void comlines(int16_t lbl, int16_t cbl, int16_t ask, int16_t& outflag) {
    auto& c = core::state();
    c.subprocname = QStringLiteral("comlines");
    // Worked out once from outflag, so all lines of one call get the same printer setting.
    const bool inhibit = output::prz_inhibit(outflag != 0);
    const auto& o = output::state();
    try {
        if (is(o.optprint, "o") || is(o.replotflag, "o"))
            drawing(lbl, cbl, inhibit);
        else
            dialogue(lbl, cbl, ask);
    } catch (const rt::Error& e) { core::errreport(core::ErrForm::Retry, e); }
}

void installcommenthooks() {
    // The viewer's picture redraw: drawn, never asked, printer output on.
    output::plothooks().comlines = [](int16_t) {
        const auto& a = model::plotarea();
        // A named variable is needed because comlines takes outflag by reference.
        int16_t out = 1;
        comlines(a.marglines, a.margcols, 0, out);
    };
}

// Marks a line that names filter 1, 2 or 3 as used when that filter's bit is set in filtercombi;
// other text comes back unchanged. With filtercombi "5", which is 1 + 4, filters 1 and 3 are
// marked and 2 is not.
QString filternote(const QString& text, int16_t reset) {
    int16_t& counter = state().filternotes;
    static const std::array<int16_t, 3> bits = {1, 2, 4};
    const bool fr = core::french();
    const QString suffix = fr ? QStringLiteral(" (util)") : QStringLiteral(" (used)");
    const QString& mode = core::state().filtmode;
    const QString letter = !mode.isEmpty() && !is(mode, "union") ? QStringLiteral("I") : QStringLiteral("U");
    // Comes before the early returns, so an empty first line restarts the count as well.
    if (reset == 1) counter = 0;
    if (text.isEmpty()) return text;
    int filter = 0;
    // The lowest number found wins when a line names several filters.
    for (int i = 1; i <= 3 && filter == 0; ++i)
        if (text.contains(QStringLiteral("lter : ") + QString::number(i))) filter = i;
    if (filter == 0) return text;
    bool ok = false;
    const int combi = model::dataset().filtercombi.trimmed().toInt(&ok);
    if (!ok || (combi & bits[filter - 1]) == 0) return text;
    // Stored text is padded to the record width, so without the trim the suffix would land after
    // the padding and could be lost in the caller's cut.
    QString out = trimright(text) + suffix;
    // The mode is left out just for the second marked line after a reset, when counter is 1.
    // Unmarked lines return earlier and do not count.
    if (counter != 1) out += QStringLiteral(" ; ") + QStringLiteral(" mode:") + letter;
    ++counter;
    return out;
}

} // namespace curves
