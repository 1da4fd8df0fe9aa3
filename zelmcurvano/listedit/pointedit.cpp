// The point editor (menu "C") and the weight editor (menu "W"): one record
// chosen by its number in the whole set, field by field.
#include "zelmcurvano/listedit/pointedit.h"

#include "pivrelaa/trelvan.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/listedit/dialogue.h"
#include "zelmcurvano/listedit/editors.h"
#include "zelmcurvano/listedit/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/services/services.h"

#include <cmath>

namespace listedit {

namespace {

using core::crlf;
const QChar tab(9);

bool isdates(const QString& v) {
    return v.toUpper() == QLatin1String("O");
}

bool ok(QString text, int32_t min, int32_t max) {
    try {
        return core::checknum(text, min, max) == QLatin1String("ok");
    } catch (const rt::Error&) { return false; }
}

int32_t tolong(double v) {
    if (!(std::fabs(v) < 2147483647.0)) rt::raise(rt::errOverflow);
    return rt::CLng(v);
}

struct Editor {
    bool weights; // weightedit
    int32_t k = 0, total = 0, wrec = 0;

    core::PointRec& p() { return core::state().pointbuf; }
    core::WeightRec& w() { return core::state().weightbuf; }

    void line(const QString& label, const QString& value) { reportline(label + tab + value); }

    void values(int32_t d) {
        const bool fr = french();
        const State& s = state();
        reportline(fr ? QStringLiteral("valeur des données courantes du point sélectionné :")
                      : QStringLiteral("current values of the selected point :"));
        if (isdates(s.optdates)) {
            int32_t y = s.edyear, m = s.edmonth, dd = s.edday;
            if (s.edyear == 0 && s.edmonth == 0 && s.edday == 0) {
                auto& t = core::trelvanobj();
                int32_t day = d;
                y = t.year2(day);
                m = t.month2(day);
                dd = t.day2(day);
            }
            line(fr ? QStringLiteral("année               =") : QStringLiteral("year                 ="),
                 QString::number(y));
            line(fr ? QStringLiteral("mois                 =") : QStringLiteral("month               ="),
                 QString::number(m));
            line(fr ? QStringLiteral("jour                  =") : QStringLiteral("day                   ="),
                 QString::number(dd));
        } else {
            line(fr ? QStringLiteral("abscisse      =") : QStringLiteral("abscissa      ="),
                 weights ? rt::CStrSingle(w().x) : rt::CStr(p().x));
        }
        if (weights) {
            line(QStringLiteral("N°                   ="), QString::number(w().point));
            line(fr ? QStringLiteral("N° courbe         =") : QStringLiteral("N° curve          ="),
                 QString::number(w().curve));
            line(fr ? QStringLiteral("poids              =") : QStringLiteral("weight             ="),
                 rt::CStrSingle(w().weight));
        } else {
            line(fr ? QStringLiteral("ordonnée         =") : QStringLiteral("ordinate         ="),
                 rt::CStr(p().y));
            line(fr ? QStringLiteral("N° point           =") : QStringLiteral("N° point          ="),
                 QString::number(p().point));
            line(fr ? QStringLiteral("N° courbe         =") : QStringLiteral("N° curve          ="),
                 QString::number(p().curve));
        }
        for (int i = 0; i < 5; ++i) reportline(QString());
        showgraph();
    }

    // The curve holding point k (nbcourbes + 1 when none), printed with the
    // point's place in it and its values.
    int16_t locate(int32_t kk, int32_t d) {
        auto& c = core::state();
        State& s = state();
        int16_t found = 0;
        for (int16_t cv = 1; cv <= c.nbcourbes; ++cv) {
            c.curcourbe = cv;
            s.cumpts[size_t(cv)] = s.cumpts[size_t(cv - 1)] + s.nbptscourbe[size_t(cv)];
            if (kk <= s.cumpts[size_t(cv)]) {
                found = cv;
                break;
            }
        }
        if (found == 0) return int16_t(c.nbcourbes + 1);
        s.curpoint = kk - s.cumpts[size_t(found - 1)];
        const int32_t kept = output::drz_getforecolor(11, 0);
        output::drz_forecolor(11, 0, 0xFF00FF); // QBColor 13, light magenta
        reportline(core::msg(619) + QString::number(found));
        reportline(core::msg(620) + QString::number(s.curpoint) + QLatin1Char(' ') + core::msg(621));
        output::drz_forecolor(11, 0, kept);
        values(d);
        return found;
    }

    void curvelist() {
        auto& c = core::state();
        State& s = state();
        output::drz_cls(11, 0);
        total = 0;
        for (int16_t cv = 1; cv <= c.nbcourbes; ++cv) {
            c.curcourbe = cv;
            c.curvebuf = core::CurveRec::decode(rt::fileGet(core::setfile_curves, cv, core::curveRecLen));
            const QString name = c.curvebuf.name.leftJustified(40, QLatin1Char(' '), true);
            s.curvelabels[size_t(cv)] = name;
            s.nbptscourbe[size_t(cv)] = c.curvebuf.npoints;
            total += c.curvebuf.npoints;
            reportline(core::msg(577) + QLatin1Char(' ') + name + tab + core::msg(662) + QLatin1Char(' ') +
                       QString::number(c.curvebuf.npoints));
        }
        showgraph();
    }

    // Message 337: Yes asks again; No ends the run (the set stays open).
    bool badvalue() {
        if (core::showmsg(1, core::msg(337), 36, core::msg(98)) == rt::btnYes) return true;
        core::annulrun();
        return false;
    }
    // Message 9: Yes asks again; No ends the run.
    bool dataerror(bool abscissa) {
        if (core::showmsg(1, core::msg(9), 36, core::msg(abscissa ? 98 : 118)) == rt::btnYes) return true;
        core::finmodule();
        return false;
    }

    void abscissaline(bool asnumber) {
        const State& s = state();
        if (!asnumber && isdates(core::state().parambuf.dates)) {
            auto& t = core::trelvanobj();
            int32_t d = s.modifday;
            reportline(QStringLiteral("année/year         =") + tab + QString::number(t.year2(d)));
            reportline(QStringLiteral("mois/month         =") + tab + QString::number(t.month2(d)));
            reportline(QStringLiteral("jour/day             =") + tab + QString::number(t.day2(d)));
        } else {
            reportline(core::msg(624) + QLatin1Char(' ') + QString::number(k) + QStringLiteral(" = ") +
                       rt::CStr(p().x));
        }
    }

    enum class R { Next, Choice, Stop };

    // Step 6: the abscissa, as a number or a date.
    R abscissa() {
        State& s = state();
        bool asnumber = false;
        for (;;) {
            abscissaline(asnumber);
            showgraph();
            if (!turn(ctext(61) + crlf + ctext(62), "n")) return R::Stop;
            if (reply() == QLatin1String("annul")) {
                cancelbox();
                return R::Choice;
            }
            if (messages::yesno(reply(), QString()) != QLatin1String("O")) return R::Next;
            if (!isdates(core::state().parambuf.dates)) {
                for (;;) {
                    if (!turn(ctext(71), "o")) return R::Stop;
                    if (reply() == QLatin1String("annul")) break;
                    QString a = reply();
                    if (core::isnumber(a)) {
                        const double v = core::typedvalue(a);
                        if (weights) {
                            w().x = float(v);
                        } else {
                            p().x = v;
                            s.modifabs = v;
                            s.modifday = tolong(v);
                        }
                        return R::Next;
                    }
                    if (!dataerror(true)) return R::Stop;
                }
                cancelbox();
                asnumber = true;
                continue;
            }
            reportline(core::msg(666));
            int stage = 0; // 0 year, 1 month, 2 day
            while (stage < 3) {
                static const int16_t q[] = {31, 32, 33};
                static const int32_t lo[] = {-2147483647 - 1, 1, 1}, hi[] = {2147483647, 12, 31};
                if (!turn(ctext(q[stage]), "o")) return R::Stop;
                if (reply() == QLatin1String("annul")) {
                    cancelbox();
                    if (stage == 0) break;
                    --stage;
                    continue;
                }
                if (!ok(reply(), lo[stage], hi[stage])) {
                    if (badvalue()) continue;
                    return R::Stop;
                }
                const int32_t v = rt::CLng(core::typedvalue(reply()));
                if (stage == 0) s.edyear = v;
                if (stage == 1) s.edmonth = int16_t(v);
                if (stage == 2) {
                    s.edday = int16_t(v);
                    const int32_t day = datetoday(s.edyear, s.edmonth, s.edday);
                    if (weights) {
                        w().x = float(day);
                        s.modifabs4 = w().x;
                    } else {
                        s.modifday = day;
                        p().x = day;
                    }
                    return R::Next;
                }
                weights ? (void)locate(k, s.modifday) : (void)locate(k, s.modifday);
                ++stage;
            }
            asnumber = true; // a cancel at the year: the number form, then the question
        }
    }

    // Steps 7 to 9: one numeric field. which: 0 ordinate / weight, 1 curve, 2 point.
    R field(int which) {
        State& s = state();
        for (;;) {
            output::drz_cls(11, 0);
            locate(k, s.modifday);
            static const int16_t label[] = {625, 665, 664};
            const int16_t m = weights ? 1119 : label[which];
            const QString value = weights      ? rt::CStrSingle(w().weight)
                                  : which == 0 ? rt::CStr(p().y)
                                  : which == 1 ? QString::number(p().curve)
                                               : QString::number(p().point);
            reportline(core::msg(m) + QLatin1Char(' ') + QString::number(k) + QStringLiteral(" = ") + value);
            if (!turn(ctext(61) + QStringLiteral("  ") + ctext(62), "n")) return R::Stop;
            if (reply() == QLatin1String("annul")) {
                cancelbox();
                return R::Choice;
            }
            if (messages::yesno(reply(), QString()) != QLatin1String("O")) return R::Next;
            for (;;) {
                if (!turn(ctext(71), "o")) return R::Stop;
                if (reply() == QLatin1String("annul")) {
                    cancelbox();
                    break; // this field's question again
                }
                QString a = reply();
                if (core::isnumber(a)) {
                    const double v = core::typedvalue(a);
                    if (weights)
                        w().weight = float(v);
                    else if (which == 0)
                        p().y = v;
                    else if (which == 1)
                        p().curve = rt::CInt(v);
                    else
                        p().point = tolong(v);
                    return R::Next;
                }
                if (!dataerror(false)) return R::Stop;
            }
        }
    }

    void run() {
        auto& c = core::state();
        State& s = state();
        const size_t n = size_t(std::max<int>(0, c.nbcourbes)) + 1;
        s.nbptscourbe.assign(n, 0);
        s.curvelabels.assign(n, QString());
        s.cumpts.assign(n, 0);
        s.edyear = 0;
        s.edmonth = 0;
        s.edday = 0;
        if (weights) {
            // The census counts on from nbweights: from the start here.
            c.nbweights = 0;
            int16_t mode = 2;
            core::seekweights(mode);
        }
        bool list = true;
        for (;;) {
            if (list) curvelist();
            list = false;
            // Step 3: the record.
            if (!turn(ctext(60) + crlf + ctext(88), "o")) return;
            if (reply() == QLatin1String("annul")) {
                cancelbox();
                c.abortflag = QStringLiteral("files");
                return;
            }
            if (!ok(reply(), 1, std::max<int32_t>(1, total)) || total < 1) {
                if (badvalue()) continue;
                return;
            }
            k = rt::CLng(core::typedvalue(reply()));
            s.edyear = 0;
            s.edmonth = 0;
            s.edday = 0;
            int16_t nc = c.nbcourbes;
            p() = core::getpoint(k);
            s.modifabs = p().x;
            s.modifday = tolong(s.modifabs);
            wrec = 0;
            if (weights) {
                s.modifabs4 = float(s.modifabs);
                int16_t cv = 0;
                for (int16_t i = 1; i <= nc; ++i) {
                    s.cumpts[size_t(i)] = s.cumpts[size_t(i - 1)] + s.nbptscourbe[size_t(i)];
                    if (k <= s.cumpts[size_t(i)]) {
                        cv = i;
                        break;
                    }
                }
                int32_t resume = 0;
                services::f7rowcol(1, cv, s.modifabs4, wrec, resume);
                if (wrec == 0) w() = core::WeightRec{};
                locate(k, s.modifday);
                if (wrec == 0) {
                    const QString t = core::msg(1121) + QStringLiteral(" ; ") + core::msg(101);
                    if (core::showmsg(1, t, 68, QStringLiteral("information")) != rt::btnYes) {
                        c.abortflag = QStringLiteral("O");
                        core::finmodule();
                        return;
                    }
                }
            } else {
                locate(k, s.modifday);
            }
            R r = abscissa();
            if (r == R::Stop) return;
            if (r == R::Choice) continue;
            bool choice = false;
            for (int f = 0; f < (weights ? 1 : 3) && !choice; ++f) {
                r = field(f);
                if (r == R::Stop) return;
                choice = r == R::Choice;
            }
            if (choice) continue;
            // Step 10: the update.
            output::drz_cls(11, 0);
            locate(k, s.modifday);
            if (!turn(ctext(66), "n")) return;
            if (reply() == QLatin1String("annul")) {
                cancelbox();
                continue;
            }
            if (messages::yesno(reply(), QStringLiteral("oui")) == QLatin1String("O")) {
                if (!weights) {
                    core::putpoint(k, p()); // marks file 1 modified
                } else if (wrec > 0) {
                    // Only the weight record found for this point is ever written.
                    rt::filePut(core::setfile_weights, wrec, w().encode());
                    core::setmodif(core::setfile_weights, true);
                }
            }
            if (!turn(ctext(67), "n")) return;
            if (reply() == QLatin1String("annul")) {
                cancelbox();
                continue;
            }
            if (messages::yesno(reply(), QStringLiteral("oui")) == QLatin1String("O")) {
                list = true;
                continue;
            }
            reportline(core::msg(626));
            if (!turn(ctext(68), "n")) return;
            if (reply() == QLatin1String("annul")) {
                cancelbox();
                continue;
            }
            if (messages::yesno(reply(), QString()) == QLatin1String("O"))
                c.abortflag = QStringLiteral("param");
            return;
        }
    }
};

} // namespace

int32_t datetoday(int32_t& year, int16_t& month, int16_t& day) {
    static const int offsets[12] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
    double doy = (month >= 1 && month <= 12) ? double(day) + offsets[month - 1] : 0;
    const bool leap = year % 4 == 0;
    if (!leap && month > 2) doy -= 1;
    double r = 0;
    if (year >= 2) {
        r = (double(year) - 1) * 365 + std::floor((double(year) - 1) / 4) + doy;
    } else if (year <= -1) {
        const int l = (month <= 2 && leap) ? 1 : 0;
        r = (double(year) + 1) * 365 + std::floor(double(year) / 4) + 1 + doy - 366 - l;
    } else {
        return 0;
    }
    return rt::CLng(double(float(r))); // the sum is formed in single precision
}

void pointedit() {
    Editor{false}.run();
}

void weightedit() {
    Editor{true}.run();
}

} // namespace listedit
