/*
 * Edits the 22 general parameters of a set, which share one record in the parameter file.
 * genparamedit loads the record into parambuf, with a readable copy in paramdisp, then draws the
 * list, takes a number and hands it to editone. An accepted value goes into both copies, and
 * writeparams puts the record on disk once the user agrees. A change to the extended comments
 * option also needs the comment file rebuilt with another record length; that waits in
 * convertpending until the same write. The closing questions choose the next step through
 * abortflag.
 */
#include "zelmcurvano/listedit/genparam.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/datecalc.h"
#include "zelmcurvano/acquisition/extremes.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/listedit/dialogue.h"
#include "zelmcurvano/listedit/labels.h"
#include "zelmcurvano/listedit/paramcheck.h"
#include "zelmcurvano/listedit/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/output/displayz.h"

#include <QFile>
#include <QFileInfo>

namespace listedit {

namespace {

using core::crlf;

// One text in both languages; pick chooses between them each time it is shown.
struct Texts {
    const char *fr, *en;
};

// Parameter n is at index n - 1, here and in present. Each label also carries its number as text,
// so a change in the order has to be made in both tables, in shown and in the switch of editone.
const Texts labels[22] = {
    {"1: nombre de courbes", "1: number of curves"},
    {"2: changement de variable x (o/n)", "2: shift of variable x (y/n)"},
    {"3: changement de variable y (o/n)", "3: shift of variable y (y/n)"},
    {"4: y-a-t-il pondération (o/n)", "4: weight (y/n)"},
    {"5: abscisses = dates (o/n)", "5: abscissae = dates (y/n)"},
    {"6: dates complètes (1), sans jours (2), sans mois (3), sans année (4)",
     "6: complete dates (1), without days (2), without month (3), without year (4)"},
    {"7: nombre de chiffres significatifs axe y", "7: number of significative figures  axis y"},
    {"8: nombre de chiffres significatifs axe x", "8: number of significative fugures  axis x"},
    {"9: valeur changement variable axe x", "9: value of the shift of variable on axis x"},
    {"10 : nombre de lignes du graphique", "10 : number of lines of the graph"},
    {"11 : nombre de colonnes du graphique", "11 : number of columns of the graph"},
    {"12 : option couleur", "12 : color option"},
    {"13 : filtre des données", "13 : data filter"},
    {"14 : ancrage du filtre des données", "14 : origin of the data filter"},
    {"15 : étendue du filtre des données", "15 : scope of the data filter"},
    {"16 : position ancrage du filtre des données", "16 : position of origin of data filter (+,-,0)"},
    {"17 : mise à jour du changement de variable axe x", "17 : update of the shift of variable on axis x"},
    {"18 : axe filtré", "18 : filtered axis"},
    {"19 : nombre de points pour la variable non numérique",
     "19 : number of points for non-numerical variable"},
    {"20 : axe de la variable non numérique", "20 : axis for the non-numerical variable"},
    {"21 : activation des commentaires étendus (o/n)", "21 : activation of extended comments (y/n)"},
    {"22 : titre du graphique", "22 : graph title"},
};

// The openings of the questions in editone. Entries 7 and 8 are empty because figures asks those
// two with catalogue texts 159 and 161.
const Texts present[22] = {
    {"la valeur actuelle du nombre de courbes est :", "the present value of number of curves is :"},
    {"l'option actuelle du changemt. var. x est :",
     "the present option for the shift of variable on axis 'x' is :"},
    {"l'option actuelle du changemt . var. y est :",
     "the present option for the shift of variable on axis 'oy' is :"},
    {"l'option actuelle de pondération est :", "the present option for weight is :"},
    {"la valeur actuelle du param. date axe x est :",
     "the present value of parameter date on axis 'ox' is :"},
    {"l'option actuelle d'entrée des dates est :", "the present option for entering dates is :"},
    {"", ""},
    {"", ""},
    {"la valeur actuelle du changt. var. x est :", "the present value for the shift of variable 'x' is :"},
    {"la valeur actuelle du nombre de lignes est :", "the present value for the number of lines is :"},
    {"la valeur actuelle du nombre de colonnes est :", "the present value for the number of columns is :"},
    {"la valeur actuelle de l'option couleur est :", "the present value of the color option is :"},
    {"la valeur actuelle du filtrage données est :", "the present option for filtering data is :"},
    {"la valeur actuelle de l'ancrage du filtre données est :",
     "the present value for origin of data filter is :"},
    {"la valeur actuelle de l'étendue du filtre données est :",
     "the present value for the scope of data filter is :"},
    {"la valeur actuelle de la position de l'ancrage du filtre données est :",
     "the present value for the position of the origin of data filter is :"},
    {"la valeur actuelle du paramêtre MAJ changemt. var. axe x est :",
     "the present value of the parameter update of the shift of variable on axis 'ox' is :"},
    {"la valeur actuelle de l'axe filtré est :", "the present value of filtered axis is :"},
    {"la valeur actuelle concernant la var. non numérique est :",
     "the present value regarding the not numeric var. is :"},
    {"la valeur actuelle concernant l'axe de la var. non numérique est :",
     "the present value regarding the axis of the not numeric var. is :"},
    {"la valeur actuelle concernant l'activation des commentaires étendus est :",
     "the present value regarding the activation of extended comments is :"},
    {"la valeur actuelle du titre est :", "the present value of graph title is :"},
};

QString pick(const Texts& t) {
    return core::tr2(t.fr, t.en);
}

// The present value of parameter n as the list and the question show it.
QString shown(int n) {
    const State& s = state();
    const ParamDisp& d = s.paramdisp;
    switch (n) {
    case 1: return QString::number(d.curves);
    case 2: return d.xshiftopt;
    case 3: return d.yshiftopt;
    case 4: return d.weighting;
    case 5: return d.xdates;
    case 6: return QString::number(d.dateform);
    // The two figure codes are shown as text kept in State, not in paramdisp, so code that changes
    // sigx or sigy has to refresh these strings with sigfiglabel.
    case 7: return s.yfigtext;
    case 8: return s.xfigtext;
    case 9: return rt::CStrSingle(d.xshiftval);
    case 10: return QString::number(d.graphlines);
    case 11: return QString::number(d.graphcols);
    case 12: return QString::number(d.colouropt);
    case 13: return d.datafilter;
    case 14: return rt::CStr(d.filteranchor);
    case 15: return QString::number(d.filterextent);
    case 16: return d.anchorpos;
    case 17: return d.xshiftupd;
    case 18: return d.filteredaxis;
    case 19: return QString::number(d.nonnumpoints);
    case 20: return d.nonnumaxis;
    case 21: return d.commentflags;
    // This is parameter 22; the callers pass 1 to 22.
    default: return d.graphtitle;
    }
}

// What genparamedit does after an edit: Done goes on to the closing questions, Cancel reads the
// stored record again, and Abandon means the run is already closed, so the caller just returns.
enum class Step { Done, Cancel, Abandon };

// Loads the record as it is on disk, which throws away edits that were not written.
void readparams() {
    auto& c = core::state();
    c.parambuf = core::ParamRec::decode(rt::fileGet(core::setfile_params, 1, core::paramRecLen));
    yesnolabel();
    State& s = state();
    s.xfigtext = sigfiglabel(c.parambuf.sigx);
    s.yfigtext = sigfiglabel(c.parambuf.sigy);
    // A conversion still waiting belongs to an option value that has just been replaced by the
    // stored one. Left pending, it would rebuild the comments at the next write of some other
    // parameter.
    state().convertpending = false, state().convertedext.clear();
}

// Message 337: Yes asks again (true), No ends the run.
bool refused() {
    if (core::showmsg(1, core::msg(337), 36, core::msg(98)) == rt::btnYes) return true;
    acquisition::annulmodule();
    return false;
}

// Returns "ok" or the reason for refusing, and sets value only with "ok". The limits passed in
// have to fit 16 bits, because the result is cast to int16_t.
QString checkwhole(QString text, int32_t min, int32_t max, int16_t& value) {
    QString r;
    try {
        r = core::checknum(text, min, max);
    } catch (const rt::Error&) {
        // Turned into an ordinary refusal, so the user is asked again instead of the error leaving
        // the editor.
        return QStringLiteral("tobig"); // beyond a Long
    }
    if (r == QLatin1String("ok")) value = static_cast<int16_t>(rt::CLng(core::typedvalue(text)));
    return r;
}

// The figures question of parameter 7 (y) or 8 (x).
Step figures(bool y) {
    // Unlike the values handled in editone, the answer is taken by chifsigy or chifsigx, which
    // return a code. The loop repeats the question until that code is above 1.
    State& s = state();
    auto& p = core::state().parambuf;
    for (;;) {
        const QString text =
            ctext(y ? 159 : 161) + QLatin1Char(' ') + (y ? s.yfigtext : s.xfigtext) + crlf + ctext(71);
        if (!turn(text, "o")) return Step::Abandon;
        const int16_t code = y ? chifsigy() : chifsigx();
        // Tested again after the call, so an abandon met there is not taken for a bad code and
        // asked about once more.
        if (core::isswitch(1)) return Step::Abandon;
        if (code <= 1) continue;
        int16_t c = code;
        if (y) {
            // The record to be written, its display copy and the text of the list change together;
            // the list drawn below takes the text.
            p.sigy = code;
            s.paramdisp.yfigures = code;
            s.yfigtext = sigfiglabel(c);
        } else {
            p.sigx = code;
            s.paramdisp.xfigures = code;
            s.xfigtext = sigfiglabel(c);
        }
        genparamlist();
        return Step::Done;
    }
}

// Parameter 21: the new flag character now, the comment file with the record.
Step commentflag(const QString& answer) {
    auto& c = core::state();
    const bool on = messages::yesno(answer, QString()) == QLatin1String("O");
    // The option is the first character of optflags, and an empty string counts as code 0.
    const int16_t code = c.parambuf.optflags.isEmpty() ? 0 : int16_t(c.parambuf.optflags.at(0).unicode());
    const int16_t flag = on ? 1 : 0;
    const QString ch = param21check(code, flag);
    // Nothing is stored in this case, but Done still leads to the closing questions.
    if (ch == QLatin1String("undef")) return Step::Done;
    // The lowest bit of the new character tells whether extended comments are on: character code
    // 49 is odd and gives "1", 48 gives "0".
    const QString newext = (ch.at(0).unicode() & 1) ? QStringLiteral("1") : QStringLiteral("0");
    int64_t len = 0;
    try {
        len = rt::FileLen(c.curfile4);
    } catch (const rt::Error&) {}
    // 25 records of 212 bytes, 5300 in all, is the length of an extended comment file. With any
    // other length there is no long text to lose and no question to ask.
    if (newext == QLatin1String("0") && len == 25 * 212) {
        // Going back to short comments cuts every text to 70 characters.
        if (core::showmsg(1, core::msg(938), 20, core::msg(102)) != rt::btnYes) {
            core::showmsg(1, core::msg(939), 64, core::msg(99));
            // Refusing the cut ends the whole run, not just this edit. parambuf is still untouched
            // here, as the new flag is stored further down.
            c.abortflag = QStringLiteral("O");
            core::finmodule();
            return Step::Abandon;
        }
    }
    c.parambuf.optflags = ch;
    state().paramdisp.commentflags = yeslabel(newext == QLatin1String("1"));
    state().convertpending = true; // commentconvert leaves a file of the right length alone
    state().convertedext = newext;
    genparamlist();
    return Step::Done;
}

// Asks for one value and stores it in parambuf and paramdisp; nothing is written to disk here. n
// has to be from 1 to 22. In the switch, a break means the value was accepted and the list is
// redrawn, while a continue puts the same question again.
Step editone(int n) {
    auto& c = core::state();
    core::ParamRec& p = c.parambuf;
    ParamDisp& d = state().paramdisp;
    if (n == 7 || n == 8) return figures(n == 7);
    for (;;) {
        QString text = pick(present[n - 1]) + QLatin1Char(' ') + shown(n) + crlf + ctext(71);
        if (n == 10) text += QStringLiteral(" max : 25, min : 5");
        if (n == 11) text += QStringLiteral(" max 80, min : 20");
        if (n == 12) text += core::tr2(" activée :1, désactivée :0", " enabled:1, disabled:0");
        if (!turn(text, "o")) return Step::Abandon;
        const QString a = reply();
        // Tested before the switch, so "annul" can never be stored, not even as a graph title.
        if (a == QLatin1String("annul")) return Step::Cancel;
        auto yes = [&a](const char* mode) {
            return messages::yesno(a, QLatin1String(mode)) == QLatin1String("O");
        };
        auto yn = [](bool v) { return v ? QStringLiteral("O") : QStringLiteral("N"); };
        int16_t v = 0;
        switch (n) {
        // The number of curves cannot be changed here: the answer is dropped and a message shown.
        // The parameters 14, 15, 16 and 18 below are treated the same way with another message.
        case 1: core::showmsg(1, core::msg(948), 64, core::msg(37)); return Step::Done;
        case 14:
        case 15:
        case 16:
        case 18: core::showmsg(1, core::msg(817), 64, core::msg(37)); return Step::Done;
        case 2:
            // The record holds the letter O or N whatever the language, while the list shows the
            // text from yeslabel.
            p.chvarx = yn(yes(""));
            d.xshiftopt = yeslabel(yes(""));
            break;
        case 3:
            p.chvary = yn(yes(""));
            d.yshiftopt = yeslabel(yes(""));
            break;
        case 4:
            p.weighting = yn(yes(""));
            d.weighting = yeslabel(yes(""));
            break;
        case 5:
            p.dates = yn(yes(""));
            d.xdates = yeslabel(yes(""));
            break;
        case 13:
            p.filter = yn(yes(""));
            d.datafilter = yeslabel(yes(""));
            break;
        case 17:
            p.chvarxupd = yn(yes("oui"));
            // The list shows the stored letter itself for this option, without yeslabel.
            d.xshiftupd = p.chvarxupd;
            break;
        case 6:
        case 10:
        case 11:
        case 12:
        case 19: {
            // Limits by parameter number, with zeros for numbers that do not come here. Parameter
            // 6 takes 1 to 4, 10 takes 5 to 25 and 11 takes 20 to 80. Index 19 is the last, so a
            // higher number would need longer tables.
            static const int lo[] = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 5, 20, 0, 0, 0, 0, 0, 0, 0, 0};
            static const int hi[] = {0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 25, 80, 2, 0, 0, 0, 0, 0, 0, 25};
            if (checkwhole(a, lo[n], hi[n], v) != QLatin1String("ok")) {
                if (refused()) continue;
                return Step::Abandon;
            }
            if (n == 6) p.dateopt = d.dateform = v;
            if (n == 12) p.colouropt = d.colouropt = v;
            if (n == 19) p.nonumpts = d.nonnumpoints = v;
            if (n == 10 || n == 11) {
                auto& acq = model::plotarea();
                if (n == 10) {
                    p.nblines = d.graphlines = v;
                    // The lines not used by the graph become the margin: 20 lines leave 5 of the
                    // 25. Columns work the same way on 80, so 60 leave 20.
                    acq.marglines = int16_t(25 - v); // sparelines
                } else {
                    p.nbcols = d.graphcols = v;
                    acq.margcols = int16_t(80 - v); // sparecols
                }
                int16_t g = 0;
                // Called once the margin and the new size are both set; g only serves as the
                // argument.
                acquisition::plotarea(g);
            }
            break;
        }
        case 9:
            // The limits of a Single, so that the cast to float below cannot give an infinite
            // shift.
            if (core::checkrange(a, -3.402823E+38f, 3.402823E+38f) != QLatin1String("ok")) {
                if (refused()) continue;
                return Step::Abandon;
            }
            {
                QString t = a;
                core::isnumber(t);
                p.xshift = d.xshiftval = float(core::typedvalue(t));
                // The data set in memory takes the new shift at once, before the question about
                // writing the record.
                model::dataset().xshiftval = p.xshift; // xshiftcur
            }
            break;
        case 20: {
            // Spaces and small letters are accepted, so " y" is stored as "Y".
            const QString u = a.trimmed().toUpper();
            if (u != QLatin1String("X") && u != QLatin1String("Y")) {
                core::showmsg(1, core::msg(278), 16, core::msg(98));
                // Another answer gets an error box and the same question again; there is no offer
                // to end the run as there is for a bad number.
                continue;
            }
            p.nonumaxis = d.nonnumaxis = u;
            // Naming the axis also sets both figure codes: "X" gives 9 to x and 5 to y, "Y" the
            // reverse. This replaces what was chosen through parameters 7 and 8, and the two texts
            // are refreshed to match.
            p.sigy = d.yfigures = int16_t(u == QLatin1String("Y") ? 9 : 5);
            p.sigx = d.xfigures = int16_t(u == QLatin1String("X") ? 9 : 5);
            state().xfigtext = sigfiglabel(p.sigx);
            state().yfigtext = sigfiglabel(p.sigy);
            break;
        }
        // Returns directly because commentflag draws the list itself when the option changes and
        // may also abandon the run.
        case 21: return commentflag(a);
        // The title, parameter 22, is cut to 50 characters.
        default: p.title = d.graphtitle = a.left(50); break;
        }
        genparamlist();
        return Step::Done;
    }
}

// Writes the parameter record, with the comment conversion it waits for.
void writeparams() {
    auto& c = core::state();
    // The comments are converted before the record is written, so the option on disk does not
    // change unless the conversion has succeeded.
    if (state().convertpending) {
        const QString before = c.extcomments;
        // commentconvert takes its direction from extcomments, so the new value has to be in place
        // before the call and is put back if the call fails. convertpending then stays set, and a
        // later write tries again unless the record has been reread.
        c.extcomments = state().convertedext;
        if (!commentconvert()) {
            c.extcomments = before;
            return; // neither the comments nor the parameter
        }
        core::setmodif(core::modmark_cutmain, true);
        state().convertpending = false;
    }
    rt::filePut(core::setfile_params, 1, c.parambuf.encode());
    core::setmodif(core::setfile_params, true);
}

} // namespace

// The hook is empty unless something is assigned through this reference. commentconvert calls it
// just before replacing the file, so a hook that throws rt::Error exercises the failure path with
// the old file still in place.
std::function<void()>& convertfaulthook() {
    static std::function<void()> h;
    return h;
}

// A number outside 1 to 22 gives an empty string instead of reading beyond the table.
QString paramlabel(int n) {
    return n >= 1 && n <= 22 ? pick(labels[n - 1]) : QString();
}

// Draws from the display values, not from parambuf, so an edit has to update both before calling
// this.
void genparamlist() {
    output::drz_cls(11, 0);
    reportline(core::tr2("votre choix de modification concerne une des valeurs ci-dessous ?",
                         "the parameter to modify belongs to the following list ?"));
    int width = 0;
    // The widest label is measured at each drawing because the language decides the texts; padding
    // to one more than that width lines up the colons.
    for (int n = 1; n <= 22; ++n) width = std::max<int>(width, int(paramlabel(n).size()));
    for (int n = 1; n <= 22; ++n)
        reportline(paramlabel(n).leftJustified(width + 1, QLatin1Char(' ')) + QStringLiteral(": ") +
                   shown(n));
}

// Rebuilds the comment file with the record length that extcomments asks for. True means there was
// nothing to do or the new file is in use; false means the caller must not store the new option.
bool commentconvert() {
    auto& c = core::state();
    const bool toext = c.extcomments == QLatin1String("1");
    const int from = toext ? 82 : 212, to = toext ? core::commentRecXLen : core::commentRecLen;
    try {
        const QString path = c.curfile4;
        // The expected old length is 25 * 82 = 2050 bytes when going to extended comments and 25 *
        // 212 = 5300 when going back. Any other length, such as that of a file already converted,
        // is left alone and stays open.
        if (rt::FileLen(path) != 25 * from) return true;
        // The working file is closed before its content is read and replaced by path; it is opened
        // again below with the new record length.
        core::closefile(core::setfile_comments);
        const QByteArray old = rt::readFile(path);
        QByteArray out;
        for (int r = 0; r < 25; ++r) {
            const QByteArray rec = old.mid(r * from, from);
            if (toext) {
                const core::CommentRec a = core::CommentRec::decode(rec);
                core::CommentRecX b;
                b.lead = a.lead;
                b.line = a.line;
                b.label = a.label;
                b.tail = a.tail;
                out += b.encode();
            } else {
                const core::CommentRecX a = core::CommentRecX::decode(rec);
                core::CommentRec b;
                b.lead = a.lead;
                // Only the text is shortened on the way back; the other three fields are carried
                // over unchanged.
                b.line = a.line.left(70);
                b.label = a.label;
                b.tail = a.tail;
                out += b.encode();
            }
        }
        // At this point the new content is complete in out and the file on disk is still the old
        // one.
        if (convertfaulthook()) convertfaulthook()();
        // A private file beside the comments, renamed over them.
        rt::replaceFile(path, out, rt::Follow::No);
        c.commentlen = int16_t(to);
        core::popen(0, path, core::setfile_comments, QStringLiteral("r"), int16_t(to), 0);
        return !core::isswitch(4);
    } catch (const rt::Error& e) {
        core::showmsg(1, e.description() + QStringLiteral(" : ") + c.curfile4, 16, core::msg(98));
        // After a fault before the replacement the old content is still there, so the file is
        // opened again with the old record length and the run can go on.
        core::popen(-1, c.curfile4, core::setfile_comments, QStringLiteral("r"), int16_t(from), 0);
        return false;
    }
}

// The outer loop reads the record from disk and the inner one works on it in memory. A cancel
// after a parameter has been chosen sets restart, which leaves the inner loop and so drops
// unwritten values.
void genparamedit() {
    auto& c = core::state();
    for (;;) { // step 1: the record as stored
        readparams();
        bool restart = false;
        while (!restart) { // step 2: the list
            genparamlist();
            showgraph();
            int16_t n = 0;
            for (;;) {
                const QString q = french() ? QStringLiteral("entrez le numéro à modifier (1 à 22),") + crlf +
                                                 QStringLiteral("la réponse doit être un entier")
                                           : QStringLiteral("enter the line number to modify (1 to 22),") +
                                                 crlf + QStringLiteral("answer must be integer");
                if (!turn(q, "o")) return;
                QString a = reply();
                if (a == QLatin1String("annul")) {
                    cancelbox();
                    c.abortflag = QStringLiteral("files");
                    return;
                }
                // Text that is no number repeats the question without a message; a number out of
                // range gets message 89 below.
                if (!core::isnumber(a)) continue;
                const double v = core::typedvalue(a);
                // The limits are tested before rounding: 21.6 gives 22, but 0.9 and 22.4 give 0
                // and are refused. Halves go to the even number, so 2.5 gives 2.
                n = (v >= 1 && v <= 22) ? rt::CInt(v) : 0;
                break;
            }
            if (n < 1 || n > 22) {
                // Yes draws the list again without rereading the record, because restart is still
                // false.
                if (core::showmsg(1, core::msg(89), 36, core::msg(118)) == rt::btnYes) continue;
                core::finmodule();
                return;
            }
            const Step st = editone(n);
            if (st == Step::Abandon) return;
            if (st == Step::Cancel) {
                cancelbox();
                restart = true;
                continue;
            }
            // Closing questions.
            if (!turn(ctext(642) + crlf + ctext(63), "n")) return;
            if (reply() == QLatin1String("annul")) {
                cancelbox();
                restart = true;
                continue;
            }
            // An empty answer counts as yes here, while the questions after it pass an empty
            // default.
            if (messages::yesno(reply(), QStringLiteral("oui")) == QLatin1String("O")) writeparams();
            if (!turn(ctext(643) + crlf + ctext(62), "n")) return;
            if (reply() == QLatin1String("annul")) {
                cancelbox();
                restart = true;
                continue;
            }
            // Another parameter is edited on the same buffer, with the values entered so far still
            // in it.
            if (messages::yesno(reply(), QString()) == QLatin1String("O")) continue;
            if (!turn(ctext(644) + crlf + ctext(62), "n")) return;
            if (reply() == QLatin1String("annul")) {
                cancelbox();
                restart = true;
                continue;
            }
            if (messages::yesno(reply(), QString()) == QLatin1String("O")) {
                c.abortflag = QStringLiteral("parasel");
                return;
            }
            if (!turn(ctext(645), "n")) return;
            if (reply() == QLatin1String("annul")) {
                cancelbox();
                // A cancel at this last question leads to the parameter question, the same step as
                // a yes to the question before it.
                c.abortflag = QStringLiteral("parasel");
                return;
            }
            if (messages::yesno(reply(), QString()) == QLatin1String("O")) {
                c.abortflag = QStringLiteral("textes");
                return;
            }
            // After no to everything abortflag is left as it was on entry, and the box closes the
            // dialogue.
            core::showmsg(1, core::msg(72), 64, QStringLiteral("information"));
            return;
        }
    }
}

} // namespace listedit
