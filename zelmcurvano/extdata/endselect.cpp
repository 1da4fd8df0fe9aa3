#include "zelmcurvano/extdata/endselect.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/dataaccess.h"
#include "zelmcurvano/extdata/feuille4.h"
#include "zelmcurvano/extdata/progimport.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/scales/weights.h"

#include "forms/form.h"

#include <QCoreApplication>
#include <algorithm>

namespace extdata {

namespace {

QString msg(int16_t n) {
    return messages::getmsg(n, 0);
}

void hidebrowser() {
    f4hide();
}

// The x text of the current record when the x field holds text that is not
// a number (a date typed as text, most often); empty otherwise.
QString xtext(int16_t field) {
    const auto& rs = state().import.dbrecset;
    if (!rs || field < 0 || rs->isBOF() || rs->isEOF()) return {};
    try {
        const QVariant v = rs->value(field);
        if (v.typeId() != QMetaType::QString) return {};
        bool num = false;
        v.toString().trimmed().toDouble(&num);
        return num ? QString() : v.toString();
    } catch (const rt::Error&) { return {}; }
}

// The data-access report of a reading error; true for Yes (go on).
bool accessreport(const rt::Error& e) {
    core::seterrwhere();
    const QString text = e.description() + QLatin1Char(' ') + msg(469) + core::state().errwhere +
                         QStringLiteral(" ; ") + msg(101);
    return core::showmsg(1, text, 0x14, msg(454)) == rt::btnYes;
}

enum class Read { done, refused, reported, failed };

// Reads every curve's records into ptnew; refused after a criterion the
// source could not take (3070, 3077).
Read readcurves(int32_t total) {
    auto& im = state().import;
    auto& c = core::state();
    const int16_t n = c.nbcourbes;
    // Nothing is painted or asked while the records are read: the browser
    // shows the last record's text once, at the end.
    DisplayHold hold;
    for (int16_t cv = 1; cv <= n; ++cv) {
        im.selcurve = cv;
        im.showcurve = cv;
        im.xtexts[size_t(cv)].clear();
        dbmovefirst();
        for (int32_t k = 1; k < im.beginrec[size_t(cv)]; ++k) dbmovenext();
        int32_t i = 1;
        int16_t page = 1;
        im.curvepoints[size_t(cv)] = 0;
        const int16_t fx = int16_t(im.fieldnums[1][size_t(cv)] - 1);
        const int16_t fy = int16_t(im.fieldnums[2][size_t(cv)] - 1);
        bool textx = false;
        auto readone = [&] {
            int32_t offset = i;
            if (i > importPage) curves::pageidx(page, i, offset);
            c.curoffset = offset;
            im.curpage = page;
            im.ptnew.at(1, offset, page, cv) = dbfieldvalue(fx);
            im.ptnew.at(2, offset, page, cv) = dbfieldvalue(fy);
            const QString t = xtext(fx);
            if (!t.isEmpty()) textx = true;
            im.xtexts[size_t(cv)].push_back(t);
            im.curvepoints[size_t(cv)] = i;
        };
        try {
            if (!im.curveterms[size_t(cv)].empty()) {
                if (dbfindfirst(im.curveterms[size_t(cv)])) {
                    readone();
                    while (!dbeof() && dbfindnext()) {
                        ++i;
                        readone();
                    }
                }
            } else {
                // A range, or the whole table; a one-record table gives its point.
                const int32_t last =
                    std::min(im.endrec[size_t(cv)] > 0 ? im.endrec[size_t(cv)] : total, total);
                if (!dbeof() && im.beginrec[size_t(cv)] <= last) {
                    readone();
                    for (int32_t r = std::max<int32_t>(im.beginrec[size_t(cv)], 1) + 1; r <= last; ++r) {
                        if (dbmovenext() == 0 || dbeof()) break;
                        ++i;
                        readone();
                    }
                }
            }
        } catch (const rt::Error& e) {
            if (e.number() == errTermRefused || e.number() == errDateRefused) return Read::refused;
            hold.release(); // the report's box lets the window paint
            // Yes to the report: the selection starts again.
            return accessreport(e) ? Read::reported : Read::failed;
        }
        if (!textx) im.xtexts[size_t(cv)].clear();
    }
    return Read::done;
}

} // namespace

void endselection() {
    auto& im = state().import;
    auto& c = core::state();
    output::drz_mousepointer(0, 0, 11);
    output::drz_autoredraw(4, 0, 1);
    f4clear(41);
    f4print(msg(367), 41);
    QCoreApplication::processEvents();
    if (im.selcurve > importCurves) im.selcurve = importCurves;
    c.nbcourbes = im.selcurve;

    // A curve still lacking a field is asked again until it has both.
    for (int16_t cv = 1; cv <= c.nbcourbes; ++cv) {
        while (im.fieldnums[1][size_t(cv)] <= 0 || im.fieldnums[2][size_t(cv)] <= 0) {
            f4clear(41);
            if (im.fieldnums[1][size_t(cv)] <= 0)
                f4print(msg(368) + QLatin1Char(' ') + QString::number(cv), 41);
            if (im.fieldnums[2][size_t(cv)] <= 0)
                f4print(msg(369) + QLatin1Char(' ') + QString::number(cv), 41);
            output::drz_mousepointer(0, 0, 0);
            hidebrowser();
            f4show(1);
            if (core::isswitch(2)) return;
            // A nested finselect may have ended the import meanwhile.
            if (c.abortflag == QLatin1String("O")) return;
        }
    }
    output::drz_mousepointer(0, 0, 11);

    // Sizing: a criterion curve may take every record.
    c.ptsperpage = 0;
    const int32_t total = dbreccount();
    if (im.dbfinder) im.dbfinder->SQLPrefix(QString());
    int32_t maxpts = 0;
    for (int16_t cv = 1; cv <= c.nbcourbes; ++cv) {
        if (!im.curveterms[size_t(cv)].empty())
            im.curvepoints[size_t(cv)] = total;
        else {
            const int32_t b = std::max<int32_t>(im.beginrec[size_t(cv)], 1);
            const int32_t e = im.endrec[size_t(cv)] > 0 ? std::min(im.endrec[size_t(cv)], total) : total;
            im.curvepoints[size_t(cv)] = std::max<int32_t>(e - b + 1, 0);
        }
        maxpts = std::max(maxpts, im.curvepoints[size_t(cv)]);
    }
    int32_t p = maxpts;
    int16_t pages = 1;
    while (p > importPage) p -= importPage, pages += 1;
    acquisition::state().nbpages = pages;
    c.ptsperpage = pages > 1 ? importPage : maxpts;
    im.ptnew.make(c.ptsperpage, pages, c.nbcourbes);

    const Read r = readcurves(total);
    output::drz_mousepointer(0, 0, 0);
    if (r == Read::refused || r == Read::reported) {
        if (r == Read::refused) core::showmsg(0, msg(370), 16, msg(98));
        im.importstatus = QStringLiteral("new");
        im.selcount = 0;
        for (int16_t cv = 1; cv <= c.nbcourbes; ++cv) {
            im.curvewhere[size_t(cv)].clear();
            im.curveterms[size_t(cv)].clear();
        }
        f4clear(41);
        f4print(msg(371), 41);
    } else if (r == Read::done) {
        im.selectdone = QStringLiteral("O");
    } else {
        c.abortflag = QStringLiteral("O");
    }
    hidebrowser();
    if (r != Read::failed) progimport();
}

} // namespace extdata
