#include "zelmcurvano/extdata/fielddesc.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/dataaccess.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/MESSAGIZ.h"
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

QString msg(int16_t n) {
    return messages::getmsg(n, 0);
}

} // namespace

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
    QString name, value, count;
    const std::vector<std::function<void()>> steps = {
        [] {
            output::drz_cls(101, 0);
            output::drz_cls(103, 0);
        },
        [&] {
            const size_t k = size_t(std::max<int16_t>(s.selcount, 0));
            output::drz_print(101, 0,
                              msg(374) + QLatin1Char(' ') + QString::number(s.selcount) +
                                  QStringLiteral(", ") + (k < s.selnames.size() ? s.selnames[k] : QString()),
                              2, 0);
        },
        [&] {
            const size_t c = size_t(std::clamp<int16_t>(s.selcurve, 0, importCurves));
            output::drz_print(101, 0, msg(377) + s.curvewhere[c], 0, 0);
        },
        [&] {
            if (!s.dbrecset) rt::raise(rt::errObjectRequired);
            name = s.dbrecset->field(s.browsefield).name;
            output::drz_print(103, 0, name, 0, 0);
        },
        [&] {
            output::drz_print(101, 0, QStringLiteral("position :  "), 1, 0);
            output::drz_print(101, 0, QString::number(s.browsefield + 1), 0, 0);
        },
        [&] {
            output::drz_print(101, 0, QStringLiteral("type :  "), 1, 0);
            output::drz_print(101, 0, msg(adotypemessage(s.dbrecset->field(s.browsefield).type)), 2, 0);
        },
        [&] {
            output::drz_print(101, 0, msg(437) + QLatin1Char(' '), 1, 0);
            output::drz_print(101, 0, QString::number(s.dbrecset->field(s.browsefield).definedSize), 0, 0);
        },
        [&] { count = msg(438) + QString::number(s.reccount); },
        [&] {
            dbmovelast();
            value = s.dbrecset->value(s.browsefield).toString();
        },
        [&] {
            const QString text = name + QStringLiteral("\r\n") + value + QStringLiteral("     ") + count;
            if (forms::Form* f = messages::defaultWindow(10))
                f->setProp(QStringLiteral("Texte1"), QStringLiteral("Text"), text);
        },
        [&] { s.curfieldname = s.dbrecset->field(s.browsefield).name; },
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        try {
            steps[i]();
        } catch (const rt::Error& e) {
            if (e.number() == 3426) continue;
            const int16_t b = core::showmsg(1, e.description(), 0x22, msg(98));
            if (b == rt::btnAbort) {
                core::state().cmdcount += 1;
                core::state().abortflag = QStringLiteral("O");
                return;
            }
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
        ok = !fi.exists() && QDir().mkdir(at);
    }
    if (!ok)
        core::showmsg(
            0,
            QStringLiteral("Erreur lors de la tentative de cr\u00e9ation des r\u00e9pertoires sur le "
                           "lecteur de destination."),
            0x30, QStringLiteral("SETUP"));
    output::drz_mousepointer(0, 0, 0);
    return ok;
}

} // namespace extdata
