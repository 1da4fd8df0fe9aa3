/*
 * Lets the user pick the files a tool reads or writes, with a working sub-folder for each kind of
 * file, and prints help and lists on the graph picture. linesopen and linessave run alike: they
 * derive the sub-folder with workfolders, create it when missing, show the dialog, read the answer
 * from messages::state().dlgresult and loop until a path is chosen or the user gives up. They
 * share core::state().dialogbusy, which is "o" during the dialog and "n" on return, and giving up
 * adds one to cmdcount. cadhelp and printfitting draw on output target 11, 0, whose current
 * position they read and move.
 */
#include "zelmcurvano/bellows/filedialogs.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/settings.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/commondlg.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/targets.h"

#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace bellows {

namespace {

using core::msg;

// Accepts both kinds of slash, since a path may mix them; the result is -1 when the path has
// neither.
int lastsep(const QString& p) {
    return std::max(p.lastIndexOf(QLatin1Char('/')), p.lastIndexOf(QLatin1Char('\\')));
}

// A plain file that already bears the name also stops the creation.
void makemissing(const QString& dir) {
    if (!rt::dirExists(dir) && !rt::fileExists(dir)) core::mkdirsafe(dir);
}

// Only the answer 7 gives up; whatever else the box returns counts as a wish to try again.
bool askretry() {
    const QString text = msg(1303) + core::crlf + msg(196);
    return core::showmsg(1, text, 4 + 16, msg(98)) != 7;
}

// The reverse of askretry: only the answer 6 goes on, and whatever else the box returns means
// stop.
bool askcontinue() {
    return core::showmsg(1, msg(9), 4 + 32, msg(118)) == 6;
}

// What one kind of file needs from the dialog. linesopen and linessave each have their own table
// of these rows, and the last row of each serves the kinds they do not name.
struct Row {
    const char* sub;
    const char* filter;
    const char* proposed; // linesopen: the file name; linessave: the letter after the name
    int16_t filterindex;
    // The slot of state().srcfiles that linesopen fills; linessave does not read it.
    int entry;
    const char* defext;
};

} // namespace

// Looks at the last folder name first and searches the whole path afterwards. "C:\Work\Pct_Files\"
// loses its closing separator, its last name compares as "pct_files", and "C:\Work" in front of it
// is returned.
QString workfolders(const QString& path) {
    QString p = path;
    // A lone "/" becomes empty here without raising the error below, which looks at the path as it
    // was passed; callers add a separator again and so arrive back at the root.
    if (p.endsWith(QLatin1Char('\\')) || p.endsWith(QLatin1Char('/'))) p.chop(1);
    if (path.isEmpty()) rt::raise(rt::errInvalidCall);
    const int sep = lastsep(p);
    QString last = (sep >= 0 ? p.mid(sep + 1) : p).toLower();
    while (last.endsWith(QLatin1Char(' '))) last.chop(1);
    static const char* const subs[] = {"pct_files", "dao_scripts", "xy_files", "other_lines",
                                       "bellows_lines"};
    for (const char* s : subs) {
        if (last == QLatin1String(s)) {
            // The name matches but has no folder in front of it, so there is no base to return.
            if (sep < 0) rt::raise(rt::errInvalidCall);
            return p.left(sep);
        }
    }
    // The search runs on a lower-case copy and the cut is made in p, which keeps the letter case
    // of the result.
    const QString lower = p.toLower();
    // The separator belongs to the search, so the name counts only at the start of a folder name.
    // The backslash is tried first and wins in a path that has both forms.
    for (const QChar c : {QLatin1Char('\\'), QLatin1Char('/')}) {
        const int at = lower.indexOf(QString(c) + QStringLiteral("zorudirudovovur"));
        if (at >= 0) return p.left(at);
    }
    return p;
}

// There are two ways to come back empty. Refusing after an empty answer calls core::finmodule;
// refusing after an rt::Error sets abortflag to "O" instead. Both add one to cmdcount.
QString linesopen(const QString& kind, QString& folder) {
    static const Row rows[] = {
        {"bellows_lines", "all files (*.*)|*.*|texte (*.txt)|*.txt", "mylinefile.txt", 2, 1, ""},
        {"other_lines", "all files (*.*)|*.*|texte (*.txt)|*.txt", "mylinefile.txt", 2, 1, ""},
        {"pct_files", "ad hoc (*.pct)|*.pct|texte (*.txt)|*.txt", "mypctfile.txt", 1, 2, ""},
        {"other", "all files (*)|*.*|texte (*.txt)|*.txt", "myotherfile.txt", 1, 1, ""},
    };
    const Row& row = kind == QLatin1String("belines") ? rows[0]
                     : kind == QLatin1String("lines") ? rows[1]
                     : kind == QLatin1String("pct")   ? rows[2]
                                                      : rows[3];
    core::State& c = core::state();
    // Each return below has to be reached with "n" put back first.
    c.dialogbusy = QStringLiteral("o");
    QString dir;
    bool prepared = false;
    for (;;) {
        try {
            if (!prepared) {
                // Set before the work and not after it, so an error from workfolders or
                // makemissing is not met again at every retry; the next pass goes straight to the
                // dialog.
                prepared = true;
                dir = workfolders(folder) + QLatin1Char('/') + QString::fromLatin1(row.sub);
                makemissing(dir);
            }
            // Repeated ahead of every dialog. A cancelled dialog arrives as an rt::Error in the
            // catch block below, whereas an empty path without an error goes on to askcontinue.
            messages::cdlcancelerr(6, 1, QString());
            messages::cdlfile(1, 0, QString(), dir + QLatin1Char('/') + QString::fromLatin1(row.proposed),
                              QString::fromLatin1(row.filter), row.filterindex, dir, QString());
            const QString path = messages::state().dlgresult[1];
            // An empty answer is stored as well and overwrites the slot; an error leaves the
            // earlier entry in place.
            state().srcfiles[row.entry] = path;
            if (!path.isEmpty()) folder = core::parentdir(path);
            c.dialogbusy = QStringLiteral("n");
            if (!path.isEmpty()) {
                // Line files alone move the folder remembered under 7; picking a link-point or
                // other file leaves it as it was.
                if (kind == QLatin1String("lines") || kind == QLatin1String("belines"))
                    core::savedir(folder, 7);
                return path;
            }
            if (!askcontinue()) {
                c.cmdcount += 1;
                core::finmodule();
                return QString();
            }
            // The flag was released before the question was put, so it must be taken again before
            // the next dialog.
            c.dialogbusy = QStringLiteral("o");
        } catch (const rt::Error&) {
            if (!askretry()) {
                c.cmdcount += 1;
                c.abortflag = QStringLiteral("O");
                // the layout engine must not stay stopped for the rest of the run
                c.dialogbusy = QStringLiteral("n");
                return QString();
            }
        }
    }
}

// name changes on the way: "output.qs" is cut to "output", the dialog proposes "outputx", and on
// success name becomes the file part of what the user chose. The returned path may differ from
// that name, because a suffix can be removed or an ending added.
QString linessave(const QString& kind, QString& name, QString& folder) {
    static const Row rows[] = {
        {"bellows_lines", "all files (*)|*.*|texte (*.txt)|*.txt", "t", 2, 0, ""},
        {"other_lines", "all files (*)|*.*|texte (*.txt)|*.txt", "t", 2, 0, ""},
        {"pct_files", "pct (*.pct)|*.pct|texte (*.txt)|*.txt|all files (*)|*.*", "s", 2, 0, "pct"},
        {"dao_scripts", "script qcad (*qs)|*.qs|texte (*.txt)|*.txt", "x", 2, 0, "qs"},
        {"xy_files", "data file (*.xy)|*.xy", "x", 2, 0, "xy"},
        {"other", "all files (*)|*.*|texte (*.txt)|*.txt", "x", 2, 0, ""},
    };
    const bool dao = kind == QLatin1String("dao");
    const bool xy = kind == QLatin1String("xy");
    const Row& row = kind == QLatin1String("belines") ? rows[0]
                     : kind == QLatin1String("lines") ? rows[1]
                     : kind == QLatin1String("pct")   ? rows[2]
                     : dao                            ? rows[3]
                     : xy                             ? rows[4]
                                                      : rows[5];
    core::State& c = core::state();
    c.dialogbusy = QStringLiteral("o"); // dialogflag
    // The caller's string is cut at once, so it stays shortened when the user gives up after a
    // cancelled dialog.
    name = noext(name);
    const QString proposed = name + QString::fromLatin1(row.proposed);
    QString dir;
    bool prepared = false;
    for (;;) {
        try {
            if (!prepared) {
                prepared = true;
                dir = workfolders(folder) + QLatin1Char('/') + QString::fromLatin1(row.sub);
                makemissing(dir);
            }
            messages::cdlcancelerr(6, 1, QString());
            messages::cdlfile(2, 2, QString(), proposed, QString::fromLatin1(row.filter), row.filterindex,
                              dir, QString::fromLatin1(row.defext));
            const QString chosen = messages::state().dlgresult[1];
            QString path = chosen;
            if (dao) {
                const int v3 = path.indexOf(QLatin1String("_v3"));
                // "_v3" and an ending such as ".qs" take six characters, so this holds when the
                // suffix stands right before a three-character ending. "out_v3.qs" has nine
                // characters with the suffix at 3 and matches; "out_v3.txt" has ten and is left
                // alone.
                if (v3 >= 0 && v3 == path.size() - 6) {
                    path = path.left(v3) + QStringLiteral(".qs");
                    // The user is told the new name, since the path returned is no longer the one
                    // picked.
                    core::showmsg(0, msg(1445) + QStringLiteral(" : ") + core::namepart(path), 64, msg(11));
                }
            }
            if (!path.isEmpty()) folder = core::parentdir(path);
            // Taken from the untouched choice, so name keeps a "_v3" that path has lost.
            const QString part = core::filepart(chosen);
            // This value lasts only when the answer is empty; a successful choice replaces it with
            // part.
            name = messages::state().dlgresult[2];
            c.dialogbusy = QStringLiteral("n");
            if (path.isEmpty()) {
                if (askcontinue()) {
                    c.dialogbusy = QStringLiteral("o");
                    continue;
                }
                c.cmdcount += 1;
                core::finmodule();
                return QString();
            }
            // Kinds other than xy and dao end in ".txt" whatever was typed: "p.pct" becomes
            // "p.pct.txt", while "a.TXT" stays because the case is ignored.
            if (!xy && !dao && path.right(4).toUpper() != QLatin1String(".TXT"))
                path += QStringLiteral(".txt");
            name = part;
            return path;
        } catch (const rt::Error&) {
            if (!askretry()) {
                c.cmdcount += 1;
                c.abortflag = QStringLiteral("O");
                // every way out gives the layout engine back
                c.dialogbusy = QStringLiteral("n");
                return QString();
            }
        }
    }
}

// Cuts at the first dot, so it wants a bare file name: a dot in a folder name would end the result
// there.
QString noext(const QString& name) {
    const int dot = name.indexOf(QLatin1Char('.'));
    return dot >= 0 ? name.left(dot) : name;
}

// Splitting at the last dot leaves dotted folder names whole: "/w/dao.d/outputx.qs" becomes
// "/w/dao.d/outputx_v3.qs".
QString v3path(const QString& path) {
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) rt::raise(rt::errInvalidCall);
    return path.left(dot) + QStringLiteral("_v3") + path.mid(dot);
}

// Picks one of two parallel tables and prints its entries in turn, breaking those that are wider
// than the space left on the picture.
void cadhelp() {
    static const char* const french[] = {
        "Vous devrez fournir 2 points par ligne et entrer les abscises et ordonnées de ces points",
        "",
        "Puis il vous demandera si vous souhaitez fournir des points de liaison entre ces lignes.",
        "Dans ce cas vous devrez fournir ces points en pourcentage de distance à partir du point d'origine "
        "des "
        "lignes connectées",
        "Par exemple 0% = 1° point de la ligne, 100%= 2° point de la ligne.",
        "",
        "Ce module peut également servir à l'entrée de données non limitées à 2 points par courbes.",
        "Pour cela un fichier d'entrée est nécesaire dont le format comporte des sections.",
        "Pour plus d'informations, consulter l'asistance technique.",
        "",
    };
    static const char* const english[] = {
        "You will have to input two points per line and input the coordinates of these points",
        "",
        "It will then ask you if you wish to input link points between these lines",
        "In that case you will have to input these points in distance percent from the first point of each "
        "connected lines",
        "For instance 0%= 1° point of the line, 100%= 2° point of the line.",
        "",
        "This module can also be used to enter data with more than 2 points per curve.",
        "For this sake an input file having sections is necessary .",
        "For more information, see into the technical assistance.",
        "",
    };
    // English for "A" and for "U" alike: only "F" reads French. American
    // English is English; French help for it would be in the wrong language.
    const bool fr = core::french();
    // A line wider than the picture goes on at a blank on the next line, so
    // that none of it is cut at the window's edge whatever the font.
    const float room = output::drz_getscalewidth(11, 0) - output::drz_getcurrentx(11, 0);
    // Both tables hold ten entries, counting the blank ones and taking adjoining literals as one.
    // An entry added to one needs its partner in the other and a higher bound here.
    for (int k = 0; k < 10; ++k) {
        QString rest = QString::fromUtf8(fr ? french[k] : english[k]);
        // With no room to the right of the current position the wrapping is skipped and the text
        // is printed whole.
        while (room > 0 && output::drz_textwidth(11, 0, rest, 0) > room) {
            qsizetype cut = rest.lastIndexOf(QLatin1Char(' '));
            // Steps back from blank to blank until the part in front fits, which gives the longest
            // piece that can be printed.
            while (cut > 0 && output::drz_textwidth(11, 0, rest.left(cut), 0) > room)
                cut = rest.lastIndexOf(QLatin1Char(' '), cut - 1);
            // No blank gives a piece that fits, so the remainder goes out in one line; without
            // this exit the loop would not end.
            if (cut <= 0) break;
            output::drz_print(11, 0, rest.left(cut), 0, 0);
            rest = rest.mid(cut + 1);
        }
        output::drz_print(11, 0, rest, 0, 0);
    }
}

namespace {

// The top of the graph window's ok button in the picture's scale, or the
// picture's height when the button does not lie over it.
float buttontop(float height) {
    // The provider can be read only by replacing it, so the first call takes it out and the second
    // puts it back at once. The two must stay together.
    const output::WindowProvider p = output::setWindowProvider({});
    output::setWindowProvider(p);
    forms::Form* f = p.form ? p.form(1, 0) : nullptr;
    forms::PictureBox* pic = p.picture ? p.picture(1, 1, 0) : nullptr;
    auto* ok = f ? f->find<QPushButton>(QStringLiteral("commande1")) : nullptr;
    // isVisibleTo judges the button as if the form were shown, so a form still hidden gives the
    // same answer. The height test also protects the division below.
    if (!ok || !pic || !ok->isVisibleTo(f) || pic->height() <= 0) return height;
    // Button and picture are both mapped to the form's coordinates, as they need not share a
    // parent.
    const QRect b(ok->mapTo(f, QPoint(0, 0)), ok->size());
    const QRect area(pic->mapTo(f, QPoint(0, 0)), pic->size());
    if (!b.intersects(area)) return height;
    // Converts pixels to the picture's scale: a button 360 pixels down a picture 400 pixels high,
    // with a scale height of 6000, gives 5400.
    return std::min(height, float(b.top() - area.top()) * height / float(area.height()));
}

} // namespace

// Measures the text, works out how many rows fit above the button and how many columns that takes,
// clears the picture if that is too many, then places every line by its own coordinates.
void printfitting(const QStringList& lines) {
    draw::Graphics* g = output::graphicsFor(11, 0);
    if (lines.isEmpty() || !g) return;
    // In the picture's own scale, whatever unit it is set in.
    const double width = std::abs(g->scaleWidth()), height = std::abs(g->scaleHeight());
    const double line = g->textHeight(QStringLiteral("Ag"));
    double column = 0;
    for (const QString& l : lines) column = std::max(column, g->textWidth(l));
    // The four blanks separate the columns and keep the width above zero for a list of empty
    // strings, which the division below relies on.
    column += g->textWidth(QStringLiteral("    "));
    const double bottom = buttontop(float(height));
    const int across = std::max(1, int(width / column));
    auto rowsfrom = [&](double top) { return line > 0 ? int((bottom - top) / line) : 0; };
    // Kept relative to the scale's top, which is added again wherever a position is set.
    double top = g->currentY() - g->scaleTop();
    int rows = rowsfrom(top);
    // The first test shields the division in the second, which rounds up: 10 lines in 4 rows need
    // 3 columns.
    if (rows < 1 || (lines.size() + rows - 1) / rows > across) {
        output::drz_cls(11, 0);
        top = 0;
        rows = rowsfrom(top);
    }
    // The list reads down the columns, the last one no longer than the others.
    rows = std::clamp<int>(rows, 1, int(lines.size()));
    const int columns = int((lines.size() + rows - 1) / rows);
    // Evens out the columns: 9 lines with room for 4 rows need 3 columns, and then 3 rows are
    // enough.
    rows = int((lines.size() + columns - 1) / columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int i = c * rows + r;
            if (i >= lines.size()) continue;
            output::drz_currentx(11, 0, float(g->scaleLeft() + c * column), 0, 0);
            output::drz_currenty(11, 0, float(g->scaleTop() + top + r * line), 0, 0);
            output::drz_print(11, 0, lines.at(i), 0, 0);
        }
    // Leaves the position at the left edge below the block, so that later output does not run into
    // the list.
    output::drz_currentx(11, 0, float(g->scaleLeft()), 0, 0);
    output::drz_currenty(11, 0, float(g->scaleTop() + top + rows * line), 0, 0);
}

} // namespace bellows
