/*
 * Keeps the application table of the spreadsheet link and derives from it the service words, file
 * patterns and default sheet, then asks for the area to read. linkapps must fill the table before
 * appwords or linkfilechoice index it, and ddeservice must be set before defaultsheet and
 * linkarea, which branch on it. Answers, file choice and status texts go into the shared state,
 * where the transfer and the window pick them up. An abandoned area question raises the abort
 * state there instead of returning a code.
 */
#include "zelmcurvano/extdata/LIENZ.h"

#include "runtime/cp1252.h"
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/extdata/ddeclient.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/prompt.h"

#include <QFileInfo>

namespace extdata {

namespace {

using core::msg;

// Title word of the office suites: what their windows show.
const QString officetitle = QStringLiteral("LibreOffice Calc");

using core::french;
using core::tr2;

// One row number: 0 accepted (in `row`), 1 ask again, 2 abandoned, 3 closed.
int askrow(int16_t prompt, const QString& dflt, int16_t& row) {
    const QString a = messages::inputdlg(msg(prompt), msg(506), dflt, 0, 0);
    // Closing is tested before the empty text, so a closed window does not lead to the question
    // whether to try again.
    if (core::isswitch(3)) return 3;
    if (a.isEmpty()) {
        if (core::showmsg(1, msg(118) + core::crlf + msg(97), 4, msg(98)) == rt::btnYes) return 1;
        core::annulrun();
        return 2;
    }
    QString t = a;
    QString r;
    try {
        // The range 1 to 32767 is what int16_t can hold, so the cast below cannot overflow; an
        // error thrown by checknum counts as a refusal like any word but "ok".
        r = core::checknum(t, 1, 32767);
    } catch (const rt::Error&) { r = QStringLiteral("tobig"); }
    if (r != QLatin1String("ok")) {
        if (core::showmsg(1, msg(337), 4, msg(98)) == rt::btnYes) return 1;
        core::annulrun();
        return 2;
    }
    row = int16_t(t.toDouble());
    return 0;
}

// Whether the linked file has the sheet: the application refuses the first
// cell of a sheet it does not have. Without an open conversation, or when no
// answer comes in time, nothing tells and the sheet is taken.
bool sheetinbook(const QString& sheet) {
    State& s = state();
    if (s.ddeconv == 0) return true;
    const QString sep = s.ddeservice == QLatin1String("123w") ? QStringLiteral(":") : QStringLiteral(".");
    const QString keep = s.linktext; // the window's cell box shows the cells of the transfer only
    const bool got = requestlinkitem(linkformcode, sheet + sep + QStringLiteral("a1"));
    s.linktext = keep;
    // Only a refusal speaks against the sheet: a request that ran out of time returns true.
    return got || !lastrequestrefused();
}

QString nosheettext(const QString& sheet) {
    const QString file = QFileInfo(state().linkfile).fileName();
    return core::tr2("Le fichier %1 n'a pas de feuille \"%2\" : entrez le nom d'une de ses feuilles.",
                     "The file %1 has no sheet \"%2\" : enter the name of one of its sheets.")
        .arg(file, sheet);
}

} // namespace

void linkapps() {
    // The positions are used as numbers by appwords, by the two tables of linkfilechoice and by
    // the numbered list in linkrun, so an entry cannot move without changing those.
    state().linkapplist = {QStringLiteral("all"),
                           QStringLiteral("EXCEL (16 bits)"),
                           QStringLiteral("LOTUS 123 (16 bits)"),
                           QStringLiteral("EXCEL (32 bits)"),
                           QStringLiteral("LOTUS 123 (32 bits)"),
                           QStringLiteral("STAR OFFICE (32 bits)"),
                           QStringLiteral("open OFFICE (32 bits)"),
                           QStringLiteral("Libre OFFICE (32 bits)"),
                           QStringLiteral("open OFFICE (64 bits)"),
                           QStringLiteral("Libre OFFICE (64 bits)"),
                           QStringLiteral("non défini")};
}

int16_t appwords(const QString& label, QString& title, QString& service) {
    const auto& l = state().linkapplist;
    auto at = [&](int i) { return !l[i].isEmpty() && label == l[i]; };
    if (at(1) || at(3)) {
        title = QStringLiteral("Microsoft Excel");
        service = QStringLiteral("excel");
        return 1;
    }
    if (at(2) || at(4)) {
        title = QStringLiteral("1-2-3 pour Windows");
        service = QStringLiteral("123w");
        return 1;
    }
    if (at(5) || at(6) || at(8)) {
        title = officetitle;
        service = QStringLiteral("soffice");
        return 1;
    }
    // Labels without words of their own, such as positions 7 and 10, end here: two texts the
    // caller already holds are accepted, an empty one gives 0.
    return !title.isEmpty() && !service.isEmpty() ? 1 : 0;
}

QString defaultsheet() {
    const QString& s = state().ddeservice;
    if (s == QLatin1String("123w")) return QStringLiteral("A");
    if (s == QLatin1String("soffice")) return tr2("feuille1", "sheet1");
    if (s == QLatin1String("excel")) return tr2("feuil1", "sheet1");
    return QStringLiteral("undef");
}

void linkfilechoice(int16_t mode) {
    State& s = state();
    const auto& l = s.linkapplist;
    const QString& app = s.linkappname;
    auto pos = [&]() {
        for (int i = 0; i <= 10; ++i)
            if (!l[i].isEmpty() && app == l[i]) return i;
        return -1;
    };
    if (mode == 1) {
        static const char* const patterns[] = {"*.*",         "*.xls", "*.wk?", "*.xls",
                                               "*.123;*.wk?", "*.sxc", "*.ods"};
        const int p = pos();
        // The table ends at position 6; a label at 7 or later, or none, falls back to every file.
        s.filepattern =
            app.isEmpty() || p < 0 || p > 6 ? QStringLiteral("*.*") : QString::fromLatin1(patterns[p]);
    } else if (mode == 2) {
        s.dlgfilter =
            QStringLiteral("all files (*.*)|*.*|Excel 3 à 8|*.xls|Lotus 123|*.wk?|Lotus 2000 |*.123|"
                           "Star Office|*.sxc|Open Office|*.ods");
        // Entries count from 1 in dlgfilter: both Excel labels (1 and 3) take entry 2, and label 4
        // takes entry 4, *.123. Positions 7 to 10 keep the earlier index.
        static const int16_t entries[] = {1, 2, 3, 2, 4, 5, 6};
        const int p = pos();
        if (app.isEmpty())
            s.dlgfilterindex = 1;
        else if (p >= 0 && p <= 6)
            s.dlgfilterindex = entries[p];
    } else if (mode == 3) {
        s.filepattern = QStringLiteral("*"); // executables carry no ending here
    } else if (mode == 4) {
        s.dlgfilter = QStringLiteral("all files (*.*)|*.*|executables|*.exe");
    }
}

void linksavechoice(const QString& kind) {
    State& s = state();
    if (kind == QLatin1String("data")) {
        s.linkdir = s.curdir9;
        s.linkfilename = s.curfile9;
        // A folder that ends in a separator takes no second one: "/" and "a.ods" give "/a.ods".
        const bool root = s.linkdir.endsWith(QLatin1Char('/')) || s.linkdir.endsWith(QLatin1Char('\\'));
        s.linkfile = root ? s.linkdir + s.linkfilename : s.linkdir + QLatin1Char('/') + s.linkfilename;
        s.linkfilepath = s.linkfilename;
    } else if (kind == QLatin1String("appp")) {
        s.linkappdir = s.curdir9;
    }
}

void linkstatus(int32_t colour, int16_t msgno, const QString& label, int16_t underline) {
    State& s = state();
    s.statuscolour = colour;
    s.statustext = msg(msgno);
    s.statuslabel = label;
    s.statusunderline = underline != 0;
}

void linkarea() {
    State& s = state();
    const QString dflt = defaultsheet();
    // Excel cells are addressed by row and column alone, so no sheet is asked for that service.
    if (s.ddeservice == QLatin1String("soffice") || s.ddeservice == QLatin1String("123w")) {
        for (;;) {
            const QString a = messages::inputdlg(msg(505), msg(506), dflt, 0, 0);
            if (core::isswitch(3)) return;
            if (a.isEmpty()) {
                if (core::showmsg(1, msg(118) + core::crlf + msg(97), 4, msg(98)) == rt::btnYes) continue;
                core::state().cmdcount += 1;
                core::state().abortflag = QStringLiteral("O");
                return;
            }
            const int code = rt::ascval(a.at(0));
            // The first character alone decides: "A" (65), "7" (55) and "b" (98) pass, "_" (95) is
            // refused.
            if (s.ddeservice == QLatin1String("123w") && !(code < 124 && (code > 96 || code < 91))) {
                core::showmsg(0, msg(507), 32, msg(98));
                continue;
            }
            if (!sheetinbook(a)) {
                core::showmsg(0, nosheettext(a), 48, msg(98));
                continue;
            }
            s.linksheet = a;
            break;
        }
    }
    for (;;) {
        int r;
        while ((r = askrow(508, QStringLiteral("2"), s.linkfirstrow)) == 1) {}
        if (r != 0) return;
        // With 10 points in all, 4 already stored and first row 5, the last row offered is 10 - 4
        // + 5 - 1 = 10; without old points it would be 14.
        const int32_t last = s.destexisting == QLatin1String("o") && s.oldpoints > 0
                                 ? core::state().nbcoord - s.oldpoints + s.linkfirstrow - 1
                                 : s.linkfirstrow + core::state().nbcoord - 1;
        while ((r = askrow(509, QString::number(last), s.linklastrow)) == 1) {}
        if (r != 0) return;
        // Equal rows pass, as a single line; a last row before the first starts again with the
        // first row, so both can be corrected.
        if (s.linklastrow >= s.linkfirstrow) return;
        core::showmsg(0, msg(510), 32, msg(514));
    }
}

} // namespace extdata
