#include "runtime/errors.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/extdata/browsercrit.h"
#include "zelmcurvano/extdata/datefmt.h"
#include "zelmcurvano/extdata/feuille10.h"
#include "zelmcurvano/extdata/odbcbrowse.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/state.h"

#include <QDate>
#include <QLocale>

namespace extdata {

using core::msg;

QLocale& critlocale() {
    static QLocale l = QLocale::system();
    return l;
}

namespace {

using core::tr2;

QString showvalue(const QVariant& v) {
    const int id = v.metaType().id();
    if (id == QMetaType::QDate || id == QMetaType::QDateTime)
        return QLatin1Char('\'') + critdatetext(v.toDateTime()) + QLatin1Char('\'');
    return QString::number(v.toDouble(), 'g', 17);
}

} // namespace

void critere10() {
    ImportState& s = state().import;
    OdbcImport& o = state().odbc;
    if (s.keyfieldname.isEmpty()) {
        core::showmsg(0, msg(830), 16, msg(37));
        return;
    }
    s.navflag = QStringLiteral("n");
    ++s.critcount;
    s.critstarted = QStringLiteral("o");
    o.adodctype = 1;
    const int16_t c = std::clamp<int16_t>(s.selcurve, 0, importCurves);
    const QString field = o.adodcrs ? o.adodcrs->field(s.browsefield).name : QString();
    s.curvecrit[c] = field;
    s.curvecritlabel[c] += QStringLiteral(", ") + field;
    const QString selname = s.selnames.empty() ? QString() : s.selnames.back();
    auto context = [&] {
        print10(1, tr2("sélection : ", "selection : ") + selname);
        print10(1, tr2("critère : ", "criterium : ") + field);
    };
    const QString order = probedateformat(critlocale());
    const QString form = critdateform(order);
    auto annulled = [] { core::showmsg(0, msg(29), 64, msg(99)); };
    bool refused = false;
    for (;;) {                  // the operator question
        if (!refused) cls10(1); // message 278 stays above the question asked again
        refused = false;
        o.texte1.clear();
        context();
        for (const QString& line : critoperatorlines()) print10(1, line);
        o.buttons.fill(false);
        show10();
        if (core::isswitch(2)) return;
        QString a = messages::state().answer;
        if (a == QLatin1String("annul")) {
            annulled();
            continue;
        }
        if (a == QLatin1String("vide")) continue;
        if (core::checknum(a, 1, 8) != QLatin1String("ok")) {
            cls10(1);
            print10(1, msg(278));
            refused = true;
            continue;
        }
        const int16_t op = int16_t(a.toInt());
        const int nterms = op >= 7 ? 2 : 1;
        QVariant terms[2];
        bool back = false;
        for (int t = 0; t < nterms && !back; ++t) {
            bool first = true;
            for (;;) {
                if (nterms == 2 || first) {
                    cls10(1);
                    if (nterms == 2 || first) context();
                }
                o.texte1.clear();
                for (const QString& line : crittermlines(nterms == 1 ? 0 : t + 1, form)) print10(1, line);
                first = false;
                show10();
                if (core::isswitch(2)) return;
                QString v = messages::state().answer;
                if (v == QLatin1String("annul")) {
                    annulled();
                    back = true;
                    break;
                }
                if (auto value = readcritterm(v, order, critlocale())) {
                    if (value->when && order == QLatin1String("autre") && t == 0)
                        core::showmsg(0, msg(364), 64, msg(37));
                    terms[t] = value->value;
                    break;
                }
                cls10(1);
                core::showmsg(0, msg(274), 48, QStringLiteral("message"));
            }
        }
        if (back) continue;
        // The shown condition names the field as an identifier and the
        // values in one fixed form; the search binds the typed values.
        static const char* ops[] = {"", "=", ">", "<", ">=", "<=", "<>", "between", "not between"};
        const QString quoted = o.adodcconn ? o.adodcconn->quoteName(field) : field;
        QString cond =
            quoted + QLatin1Char(' ') + QLatin1String(ops[op]) + QLatin1Char(' ') + showvalue(terms[0]);
        if (nterms == 2) cond += QStringLiteral(" and ") + showvalue(terms[1]);
        CritTerm term{field, op, terms[0], terms[1]};
        if (s.critcount <= 1) {
            s.curvewhere[c] = cond;
            s.curveterms[size_t(c)] = {term};
        } else {
            s.curvewhere[c] += QStringLiteral(" and ") + cond;
            s.curveterms[size_t(c)].push_back(term);
        }
        o.buttons.fill(true);
        return;
    }
}

} // namespace extdata
