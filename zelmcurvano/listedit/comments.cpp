/*
 * Edits and lists the 25 comment lines of the open curve set, each one a record with a text and a
 * label. readline and writefield hide the two record layouts from the rest, so the comment file
 * must be open and extcomments set before anything here runs. commentedit first settles in the
 * shared editchoice whether texts or labels are meant, shows them, then changes single lines or a
 * range; commentshow reads the same choice when it redraws. Each change is stored at once and the
 * file marked as modified. A cancel at the closing message starts a nested modifmain.
 */
#include "zelmcurvano/listedit/comments.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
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
#include "zelmcurvano/listedit/dialogue.h"
#include "zelmcurvano/listedit/editors.h"
#include "zelmcurvano/listedit/report.h"
#include "zelmcurvano/listedit/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/services/services.h"

namespace listedit {

namespace {

using core::crlf;

// Decides between the two record layouts: an extended text holds 200 characters, an ordinary one
// 70. The label has 10 in both.
bool extended() {
    return core::state().extcomments == QLatin1String("1");
}

// Text and label of comment line n, as stored.
struct Line {
    QString text, label;
};

// The fields come back with the blanks that fill them to their fixed width, so callers trim a text
// before they wrap it or offer it for editing. Lines count from 1, like the records.
Line readline(int n) {
    if (extended()) {
        const auto r =
            core::CommentRecX::decode(rt::fileGet(core::setfile_comments, n, core::commentRecXLen));
        return {r.line, r.label};
    }
    const auto r = core::CommentRec::decode(rt::fileGet(core::setfile_comments, n, core::commentRecLen));
    return {r.line, r.label};
}

// Stores one field of line n, the record's other fields as they were.
void writefield(int n, bool label, const QString& value) {
    // The value is cut or filled with blanks to the field's width: the label "Rouge" is stored
    // with five blanks after it, and an empty value blanks the field. The range edit relies on the
    // cut, as it does not check the length itself.
    if (extended()) {
        auto r = core::CommentRecX::decode(rt::fileGet(core::setfile_comments, n, core::commentRecXLen));
        (label ? r.label : r.line) =
            value.left(label ? 10 : 200).leftJustified(label ? 10 : 200, QLatin1Char(' '));
        rt::filePut(core::setfile_comments, n, r.encode());
    } else {
        auto r = core::CommentRec::decode(rt::fileGet(core::setfile_comments, n, core::commentRecLen));
        (label ? r.label : r.line) =
            value.left(label ? 10 : 70).leftJustified(label ? 10 : 70, QLatin1Char(' '));
        rt::filePut(core::setfile_comments, n, r.encode());
    }
}

float rowheight() {
    // Falls back to 1 when no usable height is reported; with 0 every row would be drawn at the
    // same place.
    const float h = output::drz_textheight(11, 0, QStringLiteral("X"));
    return h > 0 ? h : 1;
}

void numbered(int n, const QString& rest, int itemform) {
    output::drz_currentx(11, 0, 1, 0, 0);
    output::drz_currenty(11, 0, float(n - 1) * rowheight(), 0, 0);
    output::drz_print(11, 0, QString::number(n) + QLatin1Char(' '), 1, 0);
    output::drz_print(11, 0, QLatin1Char(' ') + rest, int16_t(itemform), 0);
}

void labelsshow() {
    for (int n = 1; n <= 25; ++n) numbered(n, readline(n).label, 1);
}

QString trimright(const QString& s) {
    qsizetype e = s.size();
    while (e > 0 && s.at(e - 1) == QLatin1Char(' ')) --e;
    // Only blanks at the end go, those in front stay; a line of nothing but blanks becomes empty.
    return s.left(e);
}

// The pause of the comment listing: false after an abandon.
bool listpause(bool cancelable) {
    auto& m = messages::state();
    messages::resetf3();
    m.msgtext = messages::addmsg(1, ctext(984));
    // The buttons are changed for a page pause, which has no cancel, and set back after the turn
    // so that the following questions have both again.
    if (!cancelable) consolebuttons(true, false);
    m.needanswer = QStringLiteral("n");
    m.defanswer.clear();
    messages::f3turn();
    consolebuttons(true, true);
    if (core::isswitch(1)) {
        services::finimg();
        return false;
    }
    return true;
}

} // namespace

void commentshow() {
    output::drz_cls(11, 0);
    const bool labels = state().editchoice == QLatin1String("C2");
    for (int n = 1; n <= 25; ++n) {
        const Line l = readline(n);
        numbered(n, labels ? l.label : l.text, labels ? 1 : 0);
    }
    showgraph();
}

void commentlist() {
    auto& c = core::state();
    for (;;) {
        output::drz_cls(11, 0);
        output::drz_print(11, 0, core::msg(237), 0, 0);
        // The size is a divisor in the next step, so 0 must not get there.
        if (c.graphfontsize == 0) c.graphfontsize = 8;
        // Characters per row, estimated from the width and the font size: a width of 640 at size 8
        // gives 480. At least 1 is needed, because with 0 the wrapping loop below would never
        // shorten the text and never end.
        const int w = std::max(1, int(rt::CInt(output::drz_getscalewidth(11, 0) * 6 / c.graphfontsize)));
        int row = 1;
        auto print = [&](int n, const QString& part) {
            output::drz_currentx(11, 0, 0, 0, 0);
            output::drz_currenty(11, 0, float(row) * rowheight(), 0, 0);
            output::drz_print(11, 0, QString::number(n) + QLatin1Char(' '), 1, 0);
            output::drz_print(11, 0, QLatin1Char(' ') + part, 0, 0);
        };
        for (int n = 1; n <= 25; ++n) {
            QString text = trimright(readline(n).text);
            print(n, text.left(w));
            // A text of 200 characters at 60 per row takes four rows, of 60, 60, 60 and 20
            // characters, each starting with the same line number.
            while (text.size() > w) {
                text = text.mid(w);
                ++row;
                print(n, text.left(w));
            }
            ++row;
            if (row > 25 && n != 25) {
                if (!listpause(false)) return;
                output::drz_cls(11, 0);
                row = 1;
            }
        }
        if (!listpause(true)) return;
        if (reply() != QLatin1String("annul")) return;
    }
}

void commentedit() {
    auto& c = core::state();
    State& s = state();
    try {
        output::drz_scalewidth(11, 0, 80);
        output::drz_scaleheight(11, 0, 30);
        for (;;) { // the start
            output::drz_scalemode(11, 0, 4);
            output::drz_cls(11, 0);
            // Labels can be edited only if the set has non-numeric points; otherwise the texts are
            // taken without asking. The typed choice is upper-cased, so "c2" is accepted.
            if (c.parambuf.nonumpts <= 0) {
                s.editchoice = QStringLiteral("C1");
            } else {
                for (;;) {
                    s.editchoice =
                        messages::inputdlg(core::msg(909), core::msg(910), QStringLiteral("C2"), 0, 0)
                            .toUpper();
                    if (s.editchoice == QLatin1String("C1") || s.editchoice == QLatin1String("C2")) break;
                    if (core::showmsg(1, core::msg(18) + QStringLiteral(". ") + core::msg(101), 52,
                                      core::msg(11)) == rt::btnYes)
                        continue;
                    core::finmodule();
                    return;
                }
            }
            const bool labels = s.editchoice == QLatin1String("C2");
            if (!labels) {
                commentlist();
                if (core::isswitch(1)) return;
            } else {
                labelsshow();
            }
            showgraph();
            // The same widths as in writefield, so a reply that passes this limit is stored uncut.
            const int limit = labels ? 10 : (extended() ? 200 : 70);
            // Carries a cancel out of the nested loops; the outer loop then begins again with the
            // choice between texts and labels.
            bool restart = false;
            if (core::showmsg(1, core::msg(80), 36, core::msg(81)) != rt::btnYes) {
                // One line at a time.
                for (bool more = true; more && !restart;) {
                    int n = 0;
                    for (;;) {
                        if (!turn(ctext(76), "o")) return;
                        if (reply() == QLatin1String("annul")) {
                            cancelbox();
                            restart = true;
                            break;
                        }
                        QString a = reply();
                        if (!core::isnumber(a)) continue;
                        const double v = core::typedvalue(a);
                        n = (v > 0.5 && v < 25.5) ? rt::CInt(v) : 0;
                        if (n < 1 || n > 25) {
                            if (core::showmsg(1, core::msg(89), 20, core::msg(118)) == rt::btnYes) continue;
                            core::finmodule();
                            return;
                        }
                        auto& acq = model::plotarea();
                        if (!labels && n < acq.plotlines + 5 && acq.margcols == 0 &&
                            core::showmsg(1, core::msg(914), 20, core::msg(102)) != rt::btnYes)
                            continue;
                        break;
                    }
                    if (restart) break;
                    const Line l = readline(n);
                    // The filling blanks are removed from the prefilled text, otherwise they would
                    // count towards the limit as soon as something is added.
                    QString typed = trimright(labels ? l.label : l.text);
                    const QString present = core::msg(915) + crlf + (labels ? l.label : l.text);
                    for (;;) {
                        messages::resetf3();
                        messages::state().msgtext = present;
                        messages::state().f3prefill = typed;
                        if (!turn(crlf + ctext(650), "n", true)) return;
                        // Cleared right after the turn, so that the next question does not open
                        // with this text.
                        messages::state().f3prefill.clear();
                        if (reply() == QLatin1String("annul")) {
                            cancelbox();
                            restart = true;
                            break;
                        }
                        if (reply().size() > limit) {
                            core::showmsg(1,
                                          core::msg(204) + QLatin1Char(' ') + QString::number(limit) +
                                              QLatin1Char(' ') + core::msg(205),
                                          16, core::msg(206));
                            // The refused reply is offered again for shortening: 71 characters at
                            // a limit of 70 are not stored, but need not be typed anew.
                            typed = reply();
                            continue;
                        }
                        writefield(n, labels, reply());
                        core::setmodif(core::setfile_comments, true);
                        commentshow();
                        break;
                    }
                    if (restart) break;
                    if (!turn(ctext(77), "n")) return;
                    if (reply() == QLatin1String("annul")) {
                        cancelbox();
                        restart = true;
                        break;
                    }
                    // Only "o" or "O" asks for another line; any other reply, an empty one
                    // included, goes on to the closing message.
                    more = reply() == QLatin1String("o") || reply() == QLatin1String("O");
                }
            } else {
                // A range of at least two lines with one text.
                int first = 0, last = 0;
                for (int which = 0; which < 2;) {
                    const QString a =
                        messages::inputdlg(core::msg(which == 0 ? 651 : 653), core::msg(652),
                                           which == 0 ? QStringLiteral("1") : QStringLiteral("25"), 0, 0);
                    if (core::isswitch(3)) return;
                    QString t = a;
                    const bool num = !t.isEmpty() && core::isnumber(t);
                    const double v = num ? core::typedvalue(t) : 0;
                    const int n = (v > 0.5 && v < 25.5) ? rt::CInt(v) : 0;
                    // The second number must be greater than the first, so 3 and 3 is refused
                    // while 24 and 25 passes. A refused number is asked again without losing the
                    // first.
                    const bool good = which == 0 ? n >= 1 : n > first && n <= 25;
                    if (!good) {
                        if (core::showmsg(1, core::msg(89), 36, core::msg(118)) == rt::btnYes) continue;
                        core::finmodule();
                        return;
                    }
                    (which == 0 ? first : last) = n;
                    ++which;
                }
                if (!turn(crlf + ctext(78), "n")) return;
                if (reply() == QLatin1String("annul")) {
                    cancelbox();
                    // Goes back to the start of the outer loop, to the choice of texts or labels,
                    // with nothing written.
                    continue;
                }
                for (int n = first; n <= last; ++n) writefield(n, labels, reply());
                core::setmodif(core::setfile_comments, true);
                commentshow();
            }
            if (restart) continue;
            // The end.
            if (!turn(ctext(72), "n")) return;
            messages::state().keptanswer = reply();
            if (reply() == QLatin1String("annul")) {
                cancelbox();
                // Must be set before the call, as modifmain reads it on entry to start at the
                // parameter question with the set still open. The nested run goes through to its
                // own end before this editor returns.
                s.editreentry = QStringLiteral("o");
                modifmain();
            }
            return;
        }
    } catch (const rt::Error& e) {
        // This error leaves no choice: a message, then the module is closed. For the others a Yes
        // only ends this editor and keeps the run going; any other button closes the module and
        // leaves "O" as the word for the caller.
        if (e.number() == 59) {
            core::showmsg(1, core::msg(940), 16, core::msg(530));
        } else if (core::showmsg(1, core::msg(257), 36, core::msg(98)) == rt::btnYes) {
            return; // the rest of this line of the dialogue cannot go on
        }
        core::finmodule();
        c.abortflag = QStringLiteral("O");
    }
}

} // namespace listedit
