/*
 * Describes the field numbered browsefield of the import recordset in window 10, and creates
 * folder trees for paths. adofielddesc runs a list of small steps that share a few local texts, so
 * that a failing step can be retried, skipped or made to end the whole display. It gets the label
 * of the field type from adotypemessage. mkdirtree is independent of the rest and reports failure
 * both by its result and by a message.
 */
#include "zelmcurvano/extdata/fielddesc.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/dataaccess.h"
#include "zelmcurvano/extdata/feuille10.h"
#include "zelmcurvano/extdata/odbcbrowse.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"

#include "forms/form.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <vector>

namespace extdata {

namespace {

using core::msg;

} // namespace

// Codes with the same label share a message number: 2, 3, 16 and 20 all give 818. A code not
// listed, such as 9, gives 827, so there is a label for every value.
int16_t adotypemessage(int code) {
    switch (code) {
    case 0: return 821;
    case 2:
    case 3:
    case 16:
    case 20: return 818;
    case 4: return 432;
    case 5: return 433;
    case 6: return 431;
    case 7:
    case 133:
    case 134:
    case 135: return 434;
    case 8:
    case 129:
    case 130:
    case 200:
    case 201:
    case 202:
    case 203: return 435;
    case 10: return 822;
    case 11: return 427;
    case 12: return 826;
    case 14:
    case 131: return 820;
    case 17:
    case 18:
    case 19:
    case 21: return 824;
    case 72: return 823;
    case 128:
    case 204:
    case 205: return 819;
    case 132: return 825;
    default: return 827;
    }
}

void adofielddesc() {
    auto& s = state().import;
    OdbcImport& o = state().odbc;
    QString name, value, count;
    // Fetched anew on each call and raised as a run-time error when there is no recordset, so the
    // loop below handles it like any other failing step.
    auto field = [&]() -> const FieldInfo& {
        if (!o.adodcrs) rt::raise(rt::errObjectRequired);
        return o.adodcrs->field(s.browsefield);
    };
    const std::vector<std::function<void()>> steps = {
        [] {
            cls10(1);
            cls10(3);
        },
        [&] {
            // A negative selcount reads entry 0, and an index past the end prints an empty name.
            const size_t k = size_t(std::max<int16_t>(s.selcount, 0));
            print10(1, msg(374) + QLatin1Char(' ') + QString::number(s.selcount) + QStringLiteral(", ") +
                           (k < s.selnames.size() ? s.selnames[k] : QString()));
        },
        [&] {
            // The clamp includes importCurves itself, so curvewhere needs importCurves + 1
            // entries.
            const size_t c = size_t(std::clamp<int16_t>(s.selcurve, 0, importCurves));
            print10(1, msg(377) + s.curvewhere[c]);
        },
        [&] {
            name = field().name;
            print10(3, name);
        },
        [&] {
            print10(1, QStringLiteral("position :  "), false);
            // browsefield counts from 0, the display from 1.
            print10(1, QString::number(s.browsefield + 1));
        },
        [&] {
            print10(1, QStringLiteral("type :  "), false);
            print10(1, msg(adotypemessage(field().type)));
        },
        [&] {
            print10(1, msg(437) + QLatin1Char(' '), false);
            print10(1, QString::number(field().definedSize));
        },
        [&] { count = msg(438) + QString::number(s.reccount); },
        [&] {
            move10(15); // the data control's move events show the record meanwhile
            value = shownvalue10(o.adodcrs->value(s.browsefield));
        },
        [&] { o.texte1 = name + QStringLiteral("\r\n") + value + QStringLiteral("     ") + count; },
        [&] { s.curfieldname = field().name; },
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        try {
            steps[i]();
        } catch (const rt::Error& e) {
            // This error skips the rest of its step without a message; a text the step should have
            // set stays empty.
            if (e.number() == 3426) continue;
            const int16_t b = core::showmsg(1, e.description(), 0x22, msg(98));
            if (b == rt::btnAbort) {
                core::state().cmdcount += 1;
                core::state().abortflag = QStringLiteral("O");
                return;
            }
            // The loop's ++i then returns to the same step. At step 0 the unsigned index wraps
            // round and comes back to 0. The step is repeated from its start, including anything
            // it had already printed.
            if (b == rt::btnRetry) --i;
        }
    }
}

bool mkdirtree(const QString& path) {
    output::drz_mousepointer(0, 0, 11);
    // Level by level from the root, as a relative name would be read from
    // the process's folder; the process's folder itself stays.
    const QString full = QDir::cleanPath(QDir(path).absolutePath());
    const QStringList parts = full.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString at = QStringLiteral("/");
    bool ok = QFileInfo(at).isDir();
    for (const QString& p : parts) {
        if (!ok) break;
        at = QDir(at).filePath(p);
        const QFileInfo fi(at);
        if (fi.isDir()) continue; // exists already (error 75 in the run time)
        // A plain file with the name of a level counts as failure, as does a refused mkdir. The
        // loop then stops, and folders already made remain.
        ok = !fi.exists() && QDir().mkdir(at);
    }
    if (!ok)
        core::showmsg(
            0,
            QStringLiteral("Erreur lors de la tentative de cr\u00e9ation des r\u00e9pertoires sur le "
                           "lecteur de destination."),
            0x30, QStringLiteral("SETUP"));
    // Reached on success and failure alike, so the pointer set at the start is always reset.
    output::drz_mousepointer(0, 0, 0);
    return ok;
}

} // namespace extdata
