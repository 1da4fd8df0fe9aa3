/*
 * Runs a console dialogue that turns straight lines into equations, edge lines, two CAD scripts
 * and a data set. entry() sets the drawing flag and calls run(), which takes the lines from
 * typedlines() or filelines(), settles the edge width, works out the equations and then offers the
 * link points, scripts and data set. The steps share the tables of bellows::state(), which are
 * indexed from 1 and must be sized before they are filled. Each helper returns a Flow that tells
 * run(), and in the end entry(), whether to go on and who closes the run.
 */
#include "zelmcurvano/bellows/progcad.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/borders.h"
#include "zelmcurvano/bellows/cadscript.h"
#include "zelmcurvano/bellows/drawing.h"
#include "zelmcurvano/bellows/filedialogs.h"
#include "zelmcurvano/bellows/geometry.h"
#include "zelmcurvano/bellows/headers.h"
#include "zelmcurvano/bellows/lineparse.h"
#include "zelmcurvano/bellows/linestoxy.h"
#include "zelmcurvano/bellows/linkparse.h"
#include "zelmcurvano/bellows/numtext.h"
#include "zelmcurvano/bellows/progplesk.h"
#include "zelmcurvano/bellows/readers.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/settings.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/messages/commondlg.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/services/choosers.h"

#include <cmath>

namespace bellows {

namespace {

using core::msg;

using core::tr2;

// Asks the console question; false when the abort switch is set after it.
bool ask(const QString& text, const char* need, const QString& dflt = QString()) {
    // The question, the kind of reply and the default travel through the shared message state, so
    // they are set before f3turn() runs. A typed "annul" is an ordinary reply here and still
    // returns true; callers that treat it as a cancel test for it themselves.
    auto& m = messages::state();
    messages::resetf3();
    m.msgtext = messages::addmsg(1, text);
    m.needanswer = QString::fromLatin1(need);
    m.defanswer = dflt;
    messages::f3turn();
    return !core::isswitch(1);
}

// Reads the reply from the same shared state that ask() uses, so it must be used or copied before
// the next question.
QString answer() {
    return messages::state().answer;
}

// Counts the command and closes the module. entry() calls it for Flow::Abandon alone, so code that
// returns Stop or End does its own closing where that is needed.
void abandon() {
    core::state().cmdcount += 1;
    core::finmodule();
}

// 4 is the message box style with Yes and No, and the icon is added to it: 48 gives 52. A return
// value of 6 means Yes, which callers compare against.
int16_t yesnobox(const QString& text, int16_t icon, const QString& title) {
    return core::showmsg(1, text, int16_t(4 + icon), title);
}

// Drops the old contents and makes n + 1 fresh entries, so that index n is valid and slot 0 stays
// spare. With n = 2 the size is 3; zero or a negative n gives one entry.
template <class T> void resize(std::vector<T>& v, int n) {
    v.assign(size_t(std::max(n, 0) + 1), T{});
}

void makelinetables(int16_t n) {
    State& s = state();
    resize(s.linetab, n);
    resize(s.lineeqtext, n);
    qssizelists(std::max<int16_t>(n, 0), 0, 0);
}

// Go continues with the next step. Abandon makes entry() call abandon(). Stop and End leave run()
// with nothing more done by entry(), so whoever returns them has already reported or closed what
// was needed. Restart comes from filelines() and sends run() back to its first question.
enum class Flow { Go, Abandon, Stop, Restart, End };

// The bellows drawing runs the same steps with its own differences.
bool& drawing() {
    // Returned by reference so that entry() can set the flag for one run and clear it afterwards.
    return state().drawingrun;
}
// Counts link points without slot 0, so a full linktext holds 1001 entries.
constexpr int16_t maxlinks = 1000;

// Typed point pairs, with one step back per cancel and the question of a
// second cancel in a row.
Flow typedlines(int16_t n) {
    State& s = state();
    // This source value still gets equations and edges in run(), but not the script step, which is
    // kept for "adoc".
    s.linesource = QStringLiteral("n/a");
    resize(s.entrylabels, n);
    makelinetables(n);
    // The texts as typed are what a lines file holds; entrylabels keeps the labels.
    std::vector<QString> typed(size_t(n) + 1);
    bool cancelled = false;
    // i moves forward only when a pair is accepted; a pair refused without "quit" gets the same
    // question again.
    for (int16_t i = 1; i <= n;) {
        const bool ok = ask(msg(1183) + QStringLiteral("\n") + msg(1186) + QString::number(i), "o");
        if (!ok || answer() == QLatin1String("annul")) {
            if (i == 1) return Flow::Abandon;
            if (!cancelled) {
                cancelled = true;
                i -= 1;
                continue;
            }
            const QString q = tr2("Revenir encore une ligne en arrière (oui) ou abandonner (non) ?",
                                  "Go back one more line (yes) or give up (no) ?");
            if (yesnobox(q, 48, msg(1357)) != 6) return Flow::Abandon;
            i -= 1;
            if (i < 1) i = 1;
            continue;
        }
        // A reply that is not a cancel breaks the row of cancels, even if the pair is then
        // refused.
        cancelled = false;
        const QString r = pointpairinput(answer(), i);
        if (r == QLatin1String("ok")) {
            // Stored under its line number, so a line typed again after stepping back replaces the
            // earlier text.
            typed[size_t(i)] = answer();
            i += 1;
        } else if (r == QLatin1String("quit")) {
            core::finmodule();
            return Flow::End;
        }
    }
    if (!ask(msg(1198), "n", QStringLiteral("oui"))) return Flow::Abandon;
    // Declining to save is not a cancel: the typed lines are kept in the tables and the run goes
    // on.
    if (messages::yesno(answer(), QStringLiteral("oui")) != QLatin1String("O")) return Flow::Go;
    if (s.linesdefname.isEmpty()) s.linesdefname = QStringLiteral("ldata");
    QString folder = core::getdir(7);
    const QString path =
        linessave(drawing() ? QStringLiteral("belines") : QStringLiteral("lines"), s.linesdefname, folder);
    if (path.isEmpty() || core::isswitch(1)) return Flow::Abandon;
    const auto fno = int16_t(rt::FreeFile());
    if (core::popen(0, path, fno, QStringLiteral("o"), 0, 0) != 0) return Flow::Stop;
    typedlinesheader(fno);
    for (int16_t i = 1; i <= n; ++i) rt::filePrint(fno, typed[size_t(i)]);
    core::closefile(fno);
    return Flow::Go;
}

// A lines file, or a G-code file when its moves are recognised and taken.
Flow filelines(int16_t& n, QString& title) {
    State& s = state();
    QString folder = core::getdir(7);
    const QString path = linesopen(drawing() ? QStringLiteral("belines") : QStringLiteral("lines"), folder);
    if (path.isEmpty() || core::isswitch(1)) return Flow::Abandon;
    title = core::filepart(path);
    const auto fno = int16_t(rt::FreeFile());
    // The result of popen is not looked at here; a failed opening is recognised by switch 4.
    core::popen(0, path, fno, QStringLiteral("i"), 0, 0);
    if (core::isswitch(4)) return Flow::Stop;
    int16_t mask = 0;
    int16_t status = 0;
    // A header without a type key must not pass on an earlier file's type.
    s.linestype.clear();
    // The header's count replaces the number typed at the first question, which is why 0 can be
    // typed there for a file. A negative count stands for a file without a header.
    n = linesheader(fno, mask);
    if (core::isswitch(1) || core::isswitch(2)) {
        core::closefile(fno);
        return Flow::Stop;
    }
    // Only the bellows drawing insists on the type; the plain command goes on with another one.
    // Stop bypasses abandon(), so cmdcount is raised here.
    if (drawing() && s.linestype != QLatin1String("lines")) {
        core::closefile(fno);
        core::showmsg(0, msg(1435), 16, msg(98));
        core::state().cmdcount += 1;
        return Flow::Stop;
    }
    makelinetables(n);
    bool gcode = false;
    // Moves are looked for only when the header announces at most one line or is absent. If none
    // are found, or the user says No, the file is read as a lines file below.
    if (n <= 1) {
        // Without a header the whole file is looked at for moves.
        if (n < 0) rt::fileSeek(fno, 1);
        const int32_t moves = coordfileread(fno, status);
        if (moves > 0 && yesnobox(msg(1376), 32, msg(98)) == 6) {
            s.linesource = QStringLiteral("dxf");
            // Keeps the count within int16_t: 40000 moves become 32766. The line tables keep their
            // earlier size, so run() must not index them for a "dxf" source, and its branch for
            // that source does not.
            n = int16_t(std::min<int32_t>(moves, 32766));
            gcode = true;
        }
    }
    if (!gcode && status != 500 && !core::isswitch(1)) {
        // The header and the search for moves have advanced the file position, so reading starts
        // again from the first byte.
        rt::fileSeek(fno, 1);
        s.recordsread = 0;
        linesfileread(fno, n, status);
        s.linesource = QStringLiteral("adoc");
    }
    // Closed before the outcome is tested, so that a stop and a restart both leave no open file
    // behind.
    core::closefile(fno);
    if (core::isswitch(1)) return Flow::Stop;
    // Status 500 from either reader sends run() back to the question for the number of lines.
    if (status == 500) return Flow::Restart;
    return Flow::Go;
}

// The link points of a link-point file into linktext; false when the run
// stops (reported, cmdcount raised where the refusal is ours).
Flow readlinks(const QString& path, int16_t n, bool& attributes, int16_t& m) {
    State& s = state();
    const auto fno = int16_t(rt::FreeFile());
    core::popen(0, path, fno, QStringLiteral("i"), 0, 0);
    if (core::isswitch(4)) return Flow::Stop;
    m = 0;
    QString section;
    int16_t line1 = 0, line2 = 0, sec1 = 0, sec2 = 0, attrflag = 0;
    int invalid = 0;
    attributes = false;
    // Slot 0 is filled with an empty text so that link j sits at index j, in step with the tables
    // sized after the reading.
    s.linktext.assign(1, QString());
    // Cleared so that the type of an earlier file cannot pass the check below.
    s.pcttype.clear();
    pctheader(fno);
    if (core::isswitch(1) || core::isswitch(2)) {
        core::closefile(fno);
        return Flow::Stop;
    }
    // Closes the file before showing the message and counts the command, since Stop does not go
    // through abandon().
    auto refuse = [&](int16_t message) {
        core::closefile(fno);
        core::showmsg(0, msg(message), 16, msg(98));
        core::state().cmdcount += 1;
        return Flow::Stop;
    };
    if (s.pcttype != QLatin1String("pct")) return refuse(1434);
    // Only the two crossed pairs, compact with develop, are refused; an empty or different model
    // name on either side passes.
    if (drawing()) {
        const QString& a = s.linesmodel;
        const QString& b = s.pctmodel;
        if ((a == QLatin1String("compact") && b == QLatin1String("develop")) ||
            (a == QLatin1String("develop") && b == QLatin1String("compact")))
            return refuse(1433);
    }
    while (!rt::fileEOF(fno)) {
        // Tested before reading, so the message appears whenever something is left in the file
        // after the 1000th point, even a comment.
        if (m >= maxlinks) {
            // The table is full: say so once and keep the points read.
            core::showmsg(0, msg(1190), 48, msg(98));
            break;
        }
        // The whole record is lowered before it is stored, so attribute texts parsed from it later
        // are in lower case too.
        const QString line = rt::fileLineInput(fno).toLower();
        // The first argument stays 1 until a point has been stored, not just for the first record.
        // The line numbers and the section are kept between calls, because short records depend on
        // them.
        const QString r = linkrecordparse(m == 0 ? 1 : 0, line, n, section, line1, line2, attrflag);
        attributes = attrflag == 1;
        if (r == QLatin1String("ok4") || r == QLatin1String("ok3")) {
            s.linktext.push_back(line);
            m += 1;
            // A full record naming lines other than the section's ends that section for the
            // parser. After [1:2], the record 0.2:2:3 is kept, but a following 0.7 counts as
            // invalid because it has no lines to belong to.
            if (!section.isEmpty() && (line1 != sec1 || line2 != sec2)) line1 = line2 = 0;
        } else if (r == QLatin1String("ok2")) {
            // Completes a pair of fractions with the section's lines: under [1:2], 0.4-0.6 is
            // split at index 3 and stored as 0.4:1-0.6:2.
            if (sec1 > 0 && sec2 > 0) {
                const int d = line.indexOf(QLatin1Char('-'));
                s.linktext.push_back(line.left(d) + QLatin1Char(':') + QString::number(sec1) +
                                     QLatin1Char('-') + line.mid(d + 1) + QLatin1Char(':') +
                                     QString::number(sec2));
                m += 1;
            }
        } else if (r == QLatin1String("ok1")) {
            // One fraction serves both lines of the section: under [1:2], 0.3 is stored as
            // 0.3:1:2.
            if (sec1 > 0 && sec2 > 0) {
                s.linktext.push_back(line + QLatin1Char(':') + QString::number(sec1) + QLatin1Char(':') +
                                     QString::number(sec2));
                m += 1;
            }
        } else if (r == QLatin1String("oksec")) {
            sec1 = line1;
            sec2 = line2;
        } else if (r == QLatin1String("badmsg")) {
            // Invalid records are only counted, so the user gets one question with the total after
            // the file is closed instead of a box per record.
            invalid += 1;
        } else if (r == QLatin1String("errx")) {
            core::closefile(fno);
            core::state().cmdcount += 1;
            return Flow::Stop;
        }
    }
    core::closefile(fno);
    if (invalid > 0) {
        const QString text = msg(1302) + QStringLiteral(" nb occurences : ") + QString::number(invalid) +
                             QStringLiteral("\n") + msg(101);
        if (yesnobox(text, 48, msg(11)) != 6) {
            core::state().cmdcount += 1;
            return Flow::Stop;
        }
    }
    // Sized only now, when m is known, and before splitlinks() fills them by link number.
    resize(s.linkrecs, m);
    resize(s.linklines, m);
    resize(s.diaglines1, m);
    resize(s.diaglines2, m);
    qssizelinks(m, 1);
    return Flow::Go;
}

// The layer of each link line and its statements; layers receives the
// highest layer met. Go also after a cancel, which leaves the links bare.
Flow splitlinks(int16_t n, int16_t m, bool attributes, int16_t& layers) {
    State& s = state();
    const QString count = QString::number(m);
    if (!ask(count + msg(attributes ? 1320 : 1305), "n")) return Flow::Abandon;
    if (answer() == QLatin1String("annul")) {
        core::showmsg(0, msg(21), 64, msg(99));
        return Flow::Go;
    }
    QString mode;
    if (attributes) {
        QString a = answer();
        // With attributes present, 1 splits by a condition, 2 makes a layer per attribute, and 0
        // or an unusable reply means no split.
        if (core::checknum(a, 0, 2) == QLatin1String("ok")) {
            const int v = int(core::typedvalue(a));
            mode = v == 1 ? QStringLiteral("%") : v == 2 ? QStringLiteral("atr") : QStringLiteral("n");
        } else {
            mode = QStringLiteral("n");
        }
    } else {
        mode = messages::yesno(answer(), QStringLiteral("non"));
        if (mode == QLatin1String("O")) mode = QStringLiteral("%");
    }
    s.linklayermode = mode;
    int16_t c = 0;
    if (mode == QLatin1String("%")) {
        for (;;) {
            if (!ask(msg(1308) + count + QStringLiteral(" elements\n") + msg(1306), "n"))
                return Flow::Abandon;
            if (answer() == QLatin1String("annul")) {
                core::showmsg(0, msg(21), 64, msg(99));
                return Flow::Go;
            }
            c = layercondition(answer());
            // Code -2 and code 0 both offer a new try. After No the loop ends with that code kept
            // and the layer names untouched.
            if (c == -2 || c == 0) {
                const QString text = c == -2 ? msg(1356) : msg(1307) + QStringLiteral(" ") + msg(196);
                if (yesnobox(text, 16, QStringLiteral("information")) == 6) continue;
                break;
            }
            // Layer 1 takes the links that fail the condition and layer 2 those that meet it,
            // named by the condition as typed. With "<0.35", the links at 0.2 and 0.3 go to layer
            // 2 and the one at 0.5 to "nomatch".
            s.layernames[1] = QStringLiteral("nomatch");
            s.layernames[2] = c >= 1 && c <= 9 ? answer() : QStringLiteral("unknown");
            break;
        }
    } else if (mode == QLatin1String("atr")) {
        s.layernames[1] = QStringLiteral("nomatch");
        s.layernames[2] = QString();
    }
    for (int16_t j = 1; j <= m; ++j) {
        const QString& text = s.linktext.at(size_t(j));
        // k is the link's layer number, and both parsers receive the condition code, which is 0
        // outside condition mode.
        const int16_t k = drawing() ? bellowsdraw(text, j, c) : linkattrparse(text, j, c);
        // The layer lists must grow before the statements of this link are added to them.
        if (k > layers) {
            qsgrowlayers(k);
            layers = k;
        }
        // Layer 1 keeps its name "nomatch". Links sharing an attribute get the same k, so the name
        // is simply written again with the same text.
        if (mode == QLatin1String("atr") && k > 1 && size_t(k) < s.layernames.size())
            s.layernames[size_t(k)] = s.linkrecs.at(size_t(j)).attr.trimmed();
        if (k > 0) {
            qsobjlinks(j, k, n);
            qsv3links(j, k);
        }
    }
    if (drawing()) {
        const QString text = QStringLiteral("nb opnrb, anorb, clsrb : ") + QString::number(s.opnrb) +
                             QStringLiteral(" ; ") + QString::number(s.anorb) + QStringLiteral(" ; ") +
                             QString::number(s.clsrb) + QStringLiteral(" ; ") + QStringLiteral("\n") +
                             msg(1438);
        core::showmsg(0, text, 32, QStringLiteral("information"));
    }
    return Flow::Go;
}

Flow run() {
    State& s = state();
    core::state().modid = drawing() ? QStringLiteral("tracbellow") : QStringLiteral("calcad");
    s.bordermode = 1;
    s.linklayermode.clear();
    if (drawing()) drawreset();
    s.linesdefname.clear();
    output::drz_autoredraw(11, 0, 1);
    output::drz_cls(11, 0);
    output::drz_print(11, 0, msg(1180), 0, 0);
    cadhelp();
    output::state().printkeymode = QStringLiteral("ena"); // keymode
    if (forms::Form* f = messages::defaultWindow(1)) f->showForm();
    messages::cdlcancelerr(6, 0, QString());
    settlecurrent();

    int16_t n = 0;
    QString title;
    for (;;) {
        if (!ask(msg(1192) + QStringLiteral(" ") + msg(277) + QStringLiteral("100)"), "o"))
            return Flow::Abandon;
        QString a = answer();
        if (a == QLatin1String("annul")) return Flow::Abandon;
        if (core::checknum(a, 0, 100) != QLatin1String("ok")) {
            if (yesnobox(msg(337), 32, msg(98)) == 6) continue;
            core::finmodule();
            return Flow::End;
        }
        n = int16_t(a.toInt());
        // Reset on each pass, so that a restart does not carry over tags from the file read
        // before.
        s.nbbordertags = 0;
        if (!ask(msg(1196), "n", QStringLiteral("l"))) return Flow::Abandon;
        // Any reply but l or L leads to typed lines; the offered default is the file.
        if (answer().toUpper() != QLatin1String("L")) {
            const Flow f = typedlines(n);
            if (f != Flow::Go) return f;
            break;
        }
        const Flow f = filelines(n, title);
        if (f == Flow::Restart) continue;
        if (f != Flow::Go) return f;
        break;
    }

    // Border mode and edge width.
    if (s.linesource != QLatin1String("dxf")) countmainlines(n);
    // Without any border tag the run changes from border mode 1 to 2.
    if (s.nbbordertags == 0) s.bordermode = 2;
    float width = 0;
    int16_t limit = 0;
    for (;;) {
        // A diagonal taken from the header replaces the question. A value of 3 becomes about
        // 2.1213 after the division by the square root of 2 below.
        if (drawing() && s.diagvalue != 0) {
            width = s.diagvalue;
            break;
        }
        if (!ask(msg(1400), "n", QStringLiteral("0"))) return Flow::Abandon;
        // The largest edge depends on the unit. With an unknown unit the limit stays 0, so that
        // only an edge of 0 is accepted.
        const QString u = s.unitword;
        if (u == QLatin1String("mm"))
            limit = 20;
        else if (u == QLatin1String("cm"))
            limit = 2;
        else if (u == QLatin1String("inch") || u == QLatin1String("pouce"))
            limit = 1;
        QString a = answer().isEmpty() ? QStringLiteral("0") : answer();
        if (core::checkrange(a, 0, float(limit)) == QLatin1String("ok")) {
            width = rt::CSng(core::typedvalue(a));
            break;
        }
        if (yesnobox(msg(337) + QStringLiteral("\n") + msg(1432), 32, msg(98)) != 6) return Flow::Abandon;
    }
    // The drawing's edge is the rib diagonal across the fold.
    if (drawing()) width = rt::CSng(double(width) * std::pow(2.0, -0.5));

    QStringList equations;
    if (s.linesource != QLatin1String("dxf")) {
        for (int16_t i = 1; i <= n; ++i) {
            float slope = 0, intercept = 0;
            LineRec& l = s.linetab.at(size_t(i));
            QString text;
            // A result other than 1 means the line has no slope, as with 5:0&5:9, and its slope
            // and intercept are not set here. The pair 0:1&10:21 gives slope 2 and intercept 1,
            // shown as y=2* x + 1.
            if (linethrough(i, slope, intercept) == 1) {
                l.slope = slope;
                l.intercept = intercept;
                text = QStringLiteral("y=") + rt::CStrSingle(slope) + QStringLiteral("* x + ") +
                       rt::CStrSingle(intercept);
            } else {
                text = QStringLiteral("indéterminé/undefined");
            }
            l.eqtext = text;
            s.lineeqtext.at(size_t(i)) = text;
            // The two script writers get only the line number, so the record must be complete
            // before they are called.
            qsobjline(i);
            qsv3line(i);
            equations << QStringLiteral("equation ") + QString::number(i) + QStringLiteral(" : ") + text;
        }
        // An edge of 0 skips the border tables and statements altogether.
        if (width > 0) {
            resize(s.border1tab, n);
            resize(s.border2tab, n);
            resize(s.mediantab, n);
            for (int16_t i = 1; i <= n; ++i) {
                // The drawing passes half the edge, so about 1.0607 for a header diagonal of 3.
                // The model is computed for every line, but only a line with mainflag set and a
                // result of 1 gets border statements.
                const int16_t r = bellowsmodel(i, drawing() ? width / 2 : width, n);
                if (s.linetab.at(size_t(i)).mainflag >= 1 && r == 1) {
                    qsobjborders(i, n, n);
                    qsv3borders(i, n, n);
                }
            }
        }
    } else {
        if (s.groupnames.size() < 2) s.groupnames.resize(2);
        s.groupnames[1] = QStringLiteral("Drawing from : ") + title;
    }
    // A long list would run past the picture's bottom: it goes in columns.
    if (equations.isEmpty())
        output::drz_print(11, 0, QString(), 0, 0);
    else
        printfitting(equations);

    // Link points.
    if (!ask(msg(1187), "n")) return Flow::Abandon;
    QString link = messages::yesno(answer(), QStringLiteral("non"));
    QString pctpath;
    if (link == QLatin1String("O")) {
        if (!ask(msg(1189), "n")) return Flow::Abandon;
        // A cancel here only drops the link points and the run goes on; leaving the file chooser
        // without a path gives up the run.
        if (answer() == QLatin1String("annul")) {
            core::showmsg(0, msg(21), 64, msg(99));
            link = QStringLiteral("n");
        } else {
            QString folder = core::getdir(7);
            pctpath = linesopen(QStringLiteral("pct"), folder);
            if (pctpath.isEmpty() || core::isswitch(1)) return Flow::Abandon;
        }
    }

    // The two scripts, for a lines file only.
    int16_t m = 0;
    // The link file is read only inside this branch. With typed lines, G-code moves or a cancelled
    // script, m stays 0 and the data set receives no link points.
    if (s.linesource == QLatin1String("adoc")) {
        if (!ask(msg(1191), "n")) return Flow::Abandon;
        if (answer() == QLatin1String("annul")) {
            core::showmsg(0, msg(21), 64, msg(99));
        } else {
            if (s.linesdefname.isEmpty()) s.linesdefname = QStringLiteral("output.qs");
            QString folder = core::getdir(7);
            const QString path = linessave(QStringLiteral("dao"), s.linesdefname, folder);
            if (path.isEmpty() || core::isswitch(1)) return Flow::Abandon;
            const QString v3 = v3path(path);
            int16_t layers = 0;
            const bool links = link == QLatin1String("O");
            if (links) {
                bool attributes = false;
                // Links are read and split before the script files are opened, so a refused link
                // file leaves no script behind.
                const Flow f = readlinks(pctpath, n, attributes, m);
                if (f != Flow::Go) return f;
                // The link layer exists even when the file held no point, because the script calls
                // it; it is then written empty.
                layers = 1;
                const Flow g = splitlinks(n, m, attributes, layers);
                if (g != Flow::Go) return g;
            }
            s.scriptno = int16_t(rt::FreeFile());
            core::popen(0, path, s.scriptno, QStringLiteral("o"), 0, 0);
            // FreeFile returns a number not in use, so the second one is asked for only after the
            // first file has been opened.
            s.v3no = int16_t(rt::FreeFile());
            core::popen(0, v3, s.v3no, QStringLiteral("o"), 0, 0);
            qsscript(n, links ? m : 0, layers, width, drawing() && links);
            core::closefile(s.scriptno);
            core::closefile(s.v3no);
            core::showmsg(0, msg(1193) + path, 64, QStringLiteral("information"));
        }
    }

    // Data set.
    if (!ask(msg(1194), "n")) return Flow::Abandon;
    // A cancel at this late point still abandons the run, but scripts already written stay on
    // disk.
    if (answer() == QLatin1String("annul")) return Flow::Abandon;
    if (messages::yesno(answer(), QString()) == QLatin1String("N")) return Flow::End;
    QString names;
    bool namesgiven = false;
    // Group names that came with a lines file spare the question for names; one non-empty name
    // from slot 1 on is enough.
    if (s.linesource == QLatin1String("adoc"))
        for (size_t g = 1; g < s.groupnames.size(); ++g)
            namesgiven = namesgiven || !s.groupnames[g].isEmpty();
    if (!namesgiven) {
        if (!ask(msg(1195), "n")) return Flow::Abandon;
        names = answer();
    }
    if (s.linesdefname.isEmpty()) s.linesdefname = QStringLiteral("output");
    linestoxy(names, n, m, width, s.linesdefname);
    return Flow::End;
}

} // namespace

namespace {

void entry(bool asdrawing) {
    // Set before run(), because its helpers read the flag to choose file kinds, checks and the
    // half edge.
    drawing() = asdrawing;
    try {
        const Flow f = run();
        if (f == Flow::Abandon) abandon();
    } catch (const rt::Error& e) {
        // Called before the box is built, since the text shown ends with errwhere.
        core::seterrwhere();
        core::showmsg(0, e.description() + core::state().errwhere, 16, msg(98));
        core::state().abortflag = QStringLiteral("O");
        core::finmodule();
    }
    // Reached after a normal end and after a reported error alike, so the next command does not
    // start as a drawing.
    drawing() = false;
}

} // namespace

void progcad() {
    entry(false);
}

void tracbellows() {
    entry(true);
}

} // namespace bellows
