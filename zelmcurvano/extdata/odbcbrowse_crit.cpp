#include "runtime/errors.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/extdata/datefmt.h"
#include "zelmcurvano/extdata/feuille10.h"
#include "zelmcurvano/extdata/odbcbrowse.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/MESSAGIZ.h"
#include "zelmcurvano/messages/state.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

namespace extdata {

using messages::getmsg;

std::array<Criterion, 16>& odbcterms() {
    static std::array<Criterion, 16> terms;
    return terms;
}

QLocale& critlocale() {
    static QLocale l = QLocale::system();
    return l;
}

namespace {

bool french() {
    return core::state().lang == QLatin1String("F");
}
QString tr2(const char* f, const char* e) {
    return QString::fromUtf8(french() ? f : e);
}

// A date in the system's order (day, month and year parts split at "/",
// "-" or "."; two- or four-digit years), or year-month-day; invalid else.
QDate readdate(const QString& text, const QString& order) {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,4})[/.-](\\d{1,2})[/.-](\\d{1,4})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return {};
    int a = m.captured(1).toInt(), b = m.captured(2).toInt(), c = m.captured(3).toInt();
    auto year = [](int y, int digits) { return digits <= 2 ? (y < 30 ? 2000 + y : 1900 + y) : y; };
    if (m.captured(1).size() == 4) return QDate(a, b, c);
    if (order == QLatin1String("us")) return QDate(year(c, int(m.captured(3).size())), a, b);
    return QDate(year(c, int(m.captured(3).size())), b, a);
}

QString showvalue(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDate)
        return QLatin1Char('\'') + v.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
    return QString::number(v.toDouble(), 'g', 17);
}

} // namespace

void critere10() {
    ImportState& s = state().import;
    OdbcImport& o = state().odbc;
    if (s.keyfieldname.isEmpty()) {
        core::showmsg(0, getmsg(830, 0), 16, getmsg(37, 0));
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
    const QString form = order == QLatin1String("fr")     ? QStringLiteral("jj-mm -aaaa")
                         : order == QLatin1String("us")   ? QStringLiteral("mm-jj-aaaa")
                         : order == QLatin1String("ansi") ? QStringLiteral("aaaa-mm-jj")
                                                          : getmsg(363, 0);
    auto annulled = [] { core::showmsg(0, getmsg(29, 0), 64, getmsg(99, 0)); };
    bool refused = false;
    for (;;) {                  // the operator question
        if (!refused) cls10(1); // message 278 stays above the question asked again
        refused = false;
        o.texte1.clear();
        context();
        print10(1, tr2("entrez un opérateur d'après le numéro correspondant dans la zone ci-dessous",
                       "enter an operator by selecting the matching number in the area beneath"));
        print10(
            1, tr2("égal : 1 ; supérieur : 2 ; inférieur : 3 ; supérieur ou égal : 4 ; inférieur ou égal : 5",
                   "equal to : 1 ; superior : 2 ; inferior : 3 ; superior or equal : 4 ; inferior or equal : "
                   "5"));
        print10(1, tr2("différent : 6 ; entre : 7 ; pas entre : 8",
                       "different : 6 ; between : 7 ; not between : 8"));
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
            print10(1, getmsg(278, 0));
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
                if (nterms == 1)
                    print10(1, tr2("entrez un terme de requête sans opérateur de comparaison",
                                   "enter a term for your request without comparison operator"));
                else if (t == 0)
                    print10(1, tr2("entrez un 1er terme de requête sans opérateur de comparaison",
                                   "enter a first term for your request without comparison operator"));
                else
                    print10(1, tr2("entrez un 2 ème terme de requête sans opérateur de comparaison",
                                   "enter a second term for your request without comparison operator"));
                print10(1, tr2("(si c'est une date, entrez la sous la forme :",
                               "(if it is a date, enter it under the format :") +
                               QStringLiteral("  ") + form);
                first = false;
                show10();
                if (core::isswitch(2)) return;
                QString v = messages::state().answer;
                if (v == QLatin1String("annul")) {
                    annulled();
                    back = true;
                    break;
                }
                const QDate d = readdate(v, order);
                if (d.isValid()) {
                    if (order == QLatin1String("autre") && t == 0)
                        core::showmsg(0, getmsg(364, 0), 64, getmsg(37, 0));
                    terms[t] = d;
                    break;
                }
                if (v != QLatin1String("vide") && core::isnumber(v)) {
                    bool ok = false;
                    double x = critlocale().toDouble(v, &ok);
                    if (!ok) x = v.toDouble(&ok);
                    if (ok) {
                        terms[t] = x;
                        break;
                    }
                }
                cls10(1);
                core::showmsg(0, getmsg(274, 0), 48, QStringLiteral("message"));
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
            odbcterms()[size_t(c)] = {term};
        } else {
            s.curvewhere[c] += QStringLiteral(" and ") + cond;
            odbcterms()[size_t(c)].push_back(term);
        }
        o.buttons.fill(true);
        return;
    }
}

} // namespace extdata
