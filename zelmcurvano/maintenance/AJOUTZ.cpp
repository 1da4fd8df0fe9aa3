#include "zelmcurvano/maintenance/AJOUTZ.h"

#include "forms/form.h"
#include "runtime/codec.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/datecalc.h"
#include "zelmcurvano/acquisition/decimalprobe.h"
#include "zelmcurvano/acquisition/filtermarks.h"
#include "zelmcurvano/acquisition/progress.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/backup.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/maintenance/addstate.h"
#include "zelmcurvano/maintenance/checker.h"
#include "zelmcurvano/maintenance/rebuild.h"
#include "zelmcurvano/maintenance/setrecords.h"
#include "zelmcurvano/maintenance/shiftpoints.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/mainwin/choosers.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace maintenance {

namespace {

constexpr int nweightsAt = 48; // npoints 4, name 40, weight 4
static_assert(std::endian::native == std::endian::little, "records are written in place");

QString msg(int n) {
    return messages::getmsg(static_cast<int16_t>(n), 0);
}

QString num(int64_t v) {
    return QString::number(v);
}

void print(const QString& line) {
    output::drz_print(11, 0, line, 0, 0);
}

// One console question; gives the answer ("annul" for a cancel).
QString ask(const QString& text, bool needed, bool cancellable = true) {
    auto& m = messages::state();
    messages::resetf3();
    m.msgtext = messages::addmsg(1, text);
    m.needanswer = needed ? QStringLiteral("o") : QStringLiteral("n");
    if (!cancellable) m.f3showcancel = QStringLiteral("N");
    messages::f3turn();
    m.f3showcancel.clear();
    return m.answer;
}

int32_t curvecount(const QByteArray& curves, int c) {
    return int64_t(c) * core::curveRecLen <= curves.size() ? rt::getI32(curves, (c - 1) * core::curveRecLen)
                                                           : 0;
}

// Rewrites the weights: keep(point, curve) gives the new (point, curve) of a
// record, or curve 0 to drop it. Lowers the curves' nweights by what they lost.
void moveweights(Companions& c, const std::function<std::pair<int32_t, int16_t>(int32_t, int16_t)>& keep,
                 bool lowercounts = true) {
    if (!c.hasweights) return;
    QByteArray out;
    out.reserve(c.weights.size());
    const int n = int(c.curves.size() / core::curveRecLen);
    std::vector<int32_t> lost(n + 2, 0);
    int32_t dropped = 0;
    for (int64_t at = 0; at + core::weightRecLen <= c.weights.size(); at += core::weightRecLen) {
        QByteArray rec = c.weights.mid(at, core::weightRecLen);
        const int32_t p = rt::getI32(rec, 0);
        const int16_t cv = rt::getI16(rec, 4);
        const auto [np, nc] = keep(p, cv);
        if (nc == 0) {
            if (cv >= 1 && cv <= n) ++lost[cv];
            ++dropped;
            continue;
        }
        rt::putI32(rec, 0, np);
        rt::putI16(rec, 4, nc);
        out += rec;
    }
    c.weights = out;
    for (int k = 1; lowercounts && k <= n; ++k)
        if (lost[k] > 0) {
            const int at = (k - 1) * core::curveRecLen + nweightsAt;
            rt::putI32(c.curves, at, std::max(0, rt::getI32(c.curves, at) - lost[k]));
        }
    core::state().nbweights = std::max(0, core::state().nbweights - dropped);
}

// Writes the changed companions and the new point records, then rebuilds;
// everything is put back when a step fails.
bool commit(const Companions& old, const Companions& changed, const QByteArray& points) {
    try {
        WorkFile transit(QStringLiteral("transit"));
        transit.append(points);
        writecompanions(changed);
        core::setmodif(1, true);
        core::setmodif(2, true);
        core::setmodif(3, true);
        if (rebuildxy(transit.path())) return true;
    } catch (const rt::Error& e) {
        restorecompanions(old);
        errorbox(e);
        return false;
    }
    restorecompanions(old);
    return false;
}

} // namespace

QStringList deletionlines(int32_t s, int32_t m) {
    auto& st = state();
    const auto& cs = core::state();
    const int n = std::max<int>(cs.nbcourbes, 0);
    st.curveendrec.assign(n + 1, 0);
    st.deletedpoints.assign(n + 1, 0);
    st.deletedtotal = 0;
    std::vector<int32_t> pointof(std::max(m, 0) + 1, 0);
    QStringList out;
    const QString tab(QChar(9));
    int32_t kfirst = 1;
    for (int c = 1; c <= n; ++c) {
        const int32_t pts = c < int(cs.curvepts.size()) ? cs.curvepts[c] : 0;
        st.curveendrec[c] = st.curveendrec[c - 1] + pts;
        int32_t klast = m;
        for (int32_t k = kfirst; k <= m; ++k) {
            const int64_t r = int64_t(s) + k - 1;
            if (r > st.curveendrec[c]) {
                klast = k - 1;
                break;
            }
            pointof[k] = int32_t(r - st.curveendrec[c - 1]);
            ++st.deletedtotal;
            ++st.deletedpoints[c];
        }
        if (st.deletedtotal > 0) {
            auto at = [&](int32_t k) { return k >= 1 && k <= m ? num(pointof[k]) : num(0); };
            out << QStringLiteral("les points") + tab + num(int64_t(s) + kfirst - 1) + tab +
                       QStringLiteral("à") + tab + num(int64_t(s) + klast - 1) + tab +
                       QStringLiteral("appartiennent à la courbe") + tab + num(c);
            out << QStringLiteral(" ce sont les points numéro") + tab + at(kfirst) + tab +
                       QStringLiteral("à") + tab + at(klast) + tab + QStringLiteral("de cette courbe");
            out << QStringLiteral("le nombre de points de la courbe  ") + tab + num(c) + tab +
                       QStringLiteral("sera diminué de  ") + tab + num(st.deletedpoints[c]);
            kfirst = klast + 1;
        }
        if (st.deletedtotal >= m) break;
    }
    if (st.deletedtotal == 0) {
        out << QStringLiteral("les points concernés sont hors des limites des courbes. ");
        out << QStringLiteral(
            "Utilisez le module détection pour tenter de réaménager le fichier coordonnées.");
    }
    return out;
}

void deletionreport(int32_t& s, int32_t& m) {
    for (const QString& line : deletionlines(s, m)) print(line);
}

bool deleteblock(int32_t s, int32_t m) {
    auto& cs = core::state();
    const auto& st = state();
    const int n = cs.nbcourbes;
    try {
        const Companions old = readcompanions();
        Companions changed = old;
        const int32_t nbcoord = cs.nbcoord;
        // The new point area is made in the buffer read: the records after
        // the block move down over it at once, then each kept record gets its
        // curve and point numbers.
        QByteArray out = readpoints(1, nbcoord);
        // The block as far as the point area goes; records before and after it survive.
        const int32_t from = std::clamp<int32_t>(s, 1, nbcoord + 1);
        const int32_t to = int32_t(std::min<int64_t>(int64_t(s) + m - 1, nbcoord));
        const int32_t gone = to >= from ? to - from + 1 : 0;
        const int32_t kept = nbcoord - gone;
        std::vector<int32_t> pts(n + 1, 0), firstgone(n + 1, 0);
        int64_t total = 0;
        for (int c = 1; c <= n; ++c) {
            pts[c] = curvecount(old.curves, c) - st.deletedpoints[c];
            if (st.deletedpoints[c] > 0)
                firstgone[c] =
                    int32_t(std::max<int64_t>(s, st.curveendrec[c - 1] + 1) - st.curveendrec[c - 1]);
            total += std::max(0, pts[c]);
            rt::putI32(changed.curves, (c - 1) * core::curveRecLen, pts[c]);
        }
        char* const area = out.data();
        if (gone > 0 && to < nbcoord)
            std::memmove(area + int64_t(from - 1) * core::pointRecLen, area + int64_t(to) * core::pointRecLen,
                         size_t(nbcoord - to) * core::pointRecLen);
        int32_t calls = 0, r = 0;
        int32_t c = 1, q = 0;
        for (; r < kept; ++r) {
            // The record's number in the old area, for the progress display.
            const int32_t i = r + 1 < from ? r + 1 : r + 1 + gone;
            // The display acts only at its first call and where
            // progressacts says; the records between need no call.
            const bool shown = calls == 0 || acquisition::progressacts(i, nbcoord);
            if (shown && !passstep(nbcoord, i, calls)) return false;
            while (c <= n && q >= pts[c]) {
                ++c;
                q = 0;
            }
            if (c > n) break;
            char* rec = area + int64_t(r) * core::pointRecLen;
            const int16_t cv = int16_t(c);
            const int32_t pn = ++q;
            std::memcpy(rec + 16, &cv, 2); // little-endian host, as the records
            std::memcpy(rec + 18, &pn, 4);
        }
        out.truncate(int64_t(r) * core::pointRecLen);
        cs.nbcoord = nbcoord - st.deletedtotal;
        // The count check informs; a copy that disagrees with the curves is not rebuilt.
        // The copy is measured against the curve records when they disagree with it.
        const int64_t expected = r != total ? total : cs.nbcoord;
        const bool agree = r == total && r == cs.nbcoord;
        QString check = r > expected   ? tr2("le nouveau fichier comprend plus d'enregistrements que prévu",
                                             "the new file contains more records than forecasted")
                        : r < expected ? tr2("le nouveau fichier comprend moins d'enregistrements que prévu",
                                             "the new file contains less records than forecasted")
                                       : tr2("le nouveau fichier comprend le nombre d'enregistrements prévu",
                                             "the new file contains the forecasted number of records");
        if (!agree)
            check +=
                tr2(" ; le fichier de données est conservé tel quel", " ; the data file is kept as it was");
        ask(check, false, false);
        if (core::isswitch(1) || !agree) {
            cs.nbcoord = nbcoord;
            return false;
        }
        moveweights(changed, [&](int32_t p, int16_t cv) -> std::pair<int32_t, int16_t> {
            if (cv < 1 || cv > n || st.deletedpoints[cv] == 0) return {p, cv};
            if (p >= firstgone[cv] && p < firstgone[cv] + st.deletedpoints[cv]) return {0, 0};
            return {p >= firstgone[cv] ? p - st.deletedpoints[cv] : p, cv};
        });
        if (!commit(old, changed, out)) {
            cs.nbcoord = nbcoord;
            return false;
        }
        cs.nbptrecs = cs.nbcoord;
        return true;
    } catch (const rt::Error& e) {
        errorbox(e);
        return false;
    }
}

bool deletecurve(int16_t cdel) {
    auto& cs = core::state();
    const int n = cs.nbcourbes;
    if (cdel < 1 || cdel > n) return false;
    try {
        const Companions old = readcompanions();
        Companions changed = old;
        const int32_t nbcoord = cs.nbcoord;
        int64_t before = 0;
        for (int c = 1; c < cdel; ++c) before += curvecount(old.curves, c);
        const int32_t p = curvecount(old.curves, cdel);
        const int64_t f = before + 1, l = f + p - 1;
        const QByteArray all = readpoints(1, nbcoord);
        const int64_t lead = std::clamp<int64_t>(f - 1, 0, nbcoord);
        const int64_t after = std::max<int64_t>(0, nbcoord - l);
        QByteArray out = all.left(lead * core::pointRecLen);
        out.append(all.constData() + std::min<int64_t>(l, nbcoord) * core::pointRecLen,
                   after * core::pointRecLen);
        int32_t calls = 0;
        for (int64_t i = l + 1; i <= nbcoord; ++i) {
            if (!passstep(nbcoord, int32_t(i), calls)) return false;
            char* rec = out.data() + (lead + (i - l - 1)) * core::pointRecLen;
            int16_t cv;
            std::memcpy(&cv, rec + 16, 2);
            --cv;
            std::memcpy(rec + 16, &cv, 2);
        }
        changed.curves =
            old.curves.left((cdel - 1) * core::curveRecLen) +
            old.curves.mid(int64_t(cdel) * core::curveRecLen, int64_t(n - cdel) * core::curveRecLen);
        rt::putI16(changed.param, 5, int16_t(n - 1));
        moveweights(
            changed,
            [&](int32_t pt, int16_t cv) -> std::pair<int32_t, int16_t> {
                if (cv == cdel) return {0, 0};
                return {pt, int16_t(cv > cdel ? cv - 1 : cv)};
            },
            false); // the deleted curve's record is gone with its count
        if (!commit(old, changed, out)) return false;
        cs.nbcoord = std::max<int32_t>(0, nbcoord - p);
        cs.nbptrecs = cs.nbcoord;
        return true;
    } catch (const rt::Error& e) {
        errorbox(e);
        return false;
    }
}

namespace {

// The checker, as the command loop would run it.
void detection() {
    if (const core::CommandFn fn = core::command(QStringLiteral("détection")))
        fn(QString());
    else
        core::notbuilt(QStringLiteral("détection"));
}

// A typed number rounded to a whole (halves to even); false when not a number.
bool wholeof(const QString& answer, double& value) {
    QString t = answer;
    if (!core::isnumber(t)) return false;
    try {
        value = std::nearbyint(rt::CDbl(t));
    } catch (const rt::Error&) { return false; }
    return true;
}

// checknum's "ok", its overflow counted as a refusal; the value in v.
bool checked(const QString& answer, int32_t lo, int32_t hi, int32_t& v) {
    QString t = answer;
    try {
        if (core::checknum(t, lo, hi) != QLatin1String("ok")) return false;
        v = rt::CLng(rt::CDbl(t));
    } catch (const rt::Error&) { return false; }
    return true;
}

enum class Step { A, B, C, D, E, F, End, Stop, Leave, Count };

// The listing stays in view beside the console: the graph window is shown
// again without waiting, its own button hidden on the first showing.
void showlisting(bool first) {
    forms::Form* f = reportform();
    if (f && first) {
        if (auto* b = f->find<QWidget>(QStringLiteral("commande1"))) b->setVisible(false);
        f->hideForm();
    }
    output::state().printkeymode = QStringLiteral("ena");
    if (f) f->showForm();
}

// After the move and the rebuild (or their failure) the screen gets its
// default pointer back.
void defaultpointer() {
    output::drz_mousepointer(0, 0, 0);
}

void listing() {
    auto& cs = core::state();
    output::drz_cls(11, 0);
    // Black, colour 0 of the palette: a checker page before may have left
    // the surface in its red or green.
    output::drz_forecolor(11, 0, palettecolour(0));
    print(tr2("nombre de fiches du fichier coordonnées     =",
              "number of records in the coordinates file     =") +
          num(cs.nbcoord));
    const QString tab(QChar(9));
    const int n = cs.nbcourbes;
    cs.curvepts.assign(n + 1, 0);
    for (int c = 1; c <= n; ++c) {
        cs.curvepts[c] = core::CurveRec::decode(rt::fileGet(2, c, core::curveRecLen)).npoints;
        print(tr2("courbe  ", "curve  ") + tab + num(c) + tab +
              tr2("nombre de points  ", "number of points  ") + tab + num(cs.curvepts[c]));
    }
    showlisting(true);
}

Step openset() {
    auto& cs = core::state();
    core::choosedataset();
    if (core::isswitch(1)) return Step::Leave;
    if (cs.keepset == QLatin1String("n/a")) core::backupdataset();
    if (core::opendataset(0, QStringLiteral("111000"), 0) != 0 || core::isswitch(4)) return Step::Leave;
    core::checkxyfile();
    cs.nbcoord = cs.nbptrecs;
    cs.parambuf = core::ParamRec::decode(rt::fileGet(3, 1, core::paramRecLen));
    cs.nbcourbes = cs.parambuf.nbcurves;
    return Step::B;
}

Step records(int32_t& m) {
    const QString a =
        ask(tr2("combien de fiches successives voulez-vous supprimer ?\r\nsi les fiches sont disjointes vous "
                "devez "
                "répétez l'opération autant de fois qu'il y a de blocs",
                "How many consecutive records do you want to delete ?\r\nif records are separated, you must "
                "repeat the process as many times as there are blocks"),
            true);
    if (a == QLatin1String("annul")) return Step::C;
    if (core::isswitch(1)) return Step::Stop;
    double v = 0;
    QString t = a;
    if (!core::isnumber(t) || rt::CDbl(t) <= 0) return yesnobox(9) ? Step::D : Step::Count;
    wholeof(a, v);
    if (v > 32766 || v > core::state().nbcoord) return yesnobox(765) ? Step::D : Step::Count;
    m = int32_t(v);
    return Step::E;
}

Step firstrecord(int32_t m) {
    auto& cs = core::state();
    const QString a =
        ask(tr2("à partir de quelle fiche voulez-vous supprimer ?\r\ncette fiche sera la première "
                "suppression",
                "from which record do you want to delete ?\r\nthis record will be the first deletion"),
            true);
    if (a == QLatin1String("annul")) return Step::C;
    if (core::isswitch(1)) return Step::Stop;
    int32_t s = 0;
    if (!checked(a, 1, cs.nbcoord, s)) return yesnobox(337) ? Step::E : Step::Stop;
    deletionreport(s, m);
    showlisting(false);
    const QString c = ask(tr2("confirmez-vous la suppression  (non par défaut) ?    ",
                              "do you confirm deletion (no by default) ?   "),
                          false, false);
    if (core::isswitch(1)) return Step::Stop;
    if (messages::yesno(c, QString()) == QLatin1String("O") && state().deletedtotal != 0) {
        const bool done = deleteblock(s, m);
        defaultpointer();
        if (!done && core::isswitch(1)) return Step::Leave;
        return Step::End;
    }
    const QString again = ask(tr2("voulez-vous refaire un autre choix de paramêtres ('o' ou 'n') ;",
                                  "do you want to make another choice of parameters ('o' or 'n') ;") +
                                  messages::getmsg(63, 1),
                              false, false);
    if (core::isswitch(1)) return Step::Stop;
    if (messages::yesno(again, QStringLiteral("oui")) != QLatin1String("N")) return Step::C;
    messages::state().answer.clear();
    const QString chk = ask(msg(760) + QStringLiteral(" ; ") + messages::getmsg(62, 1), false, false);
    if (core::isswitch(1)) return Step::Stop;
    if (messages::yesno(chk, QString()) == QLatin1String("O"))
        detection();
    else
        core::state().cmdcount += 1;
    return Step::End;
}

Step curve() {
    auto& cs = core::state();
    const QString a = ask(
        tr2("quel est le numéro de la courbe à supprimer ?", "what is the number of the curve to delete ?"),
        true);
    if (core::isswitch(1)) return Step::Stop;
    if (a == QLatin1String("annul")) {
        core::showmsg(0, msg(29), 64, msg(99));
        return Step::B;
    }
    int32_t c = 0;
    if (!checked(a, 1, cs.nbcourbes, c)) return yesnobox(337) ? Step::F : Step::Stop;
    const QString tab(QChar(9));
    const int32_t p = core::CurveRec::decode(rt::fileGet(2, c, core::curveRecLen)).npoints;
    print(tr2("le nombre de points supprimés va être de ", "the number of points deleted will be of ") + tab +
          num(p));
    print(tr2("les points supprimés ont les coordonnées suivantes ",
              "points deleted have following coordinates "));
    int64_t f = 1;
    for (int k = 1; k < c; ++k) f += core::CurveRec::decode(rt::fileGet(2, k, core::curveRecLen)).npoints;
    const int64_t l = f + p - 1;
    int lines = 1;
    for (int64_t k = f; k <= l; ++k) {
        const core::PointRec r = core::PointRec::decode(readpoints(int32_t(k), 1));
        if (lines >= 20) {
            output::drz_cls(11, 0);
            lines = 1;
        } else {
            ++lines;
        }
        print(QStringLiteral("point nø :") + tab + num(k) + tab + QStringLiteral("abscisse/abscissa :") +
              tab + rt::CStr(r.x) + tab + QStringLiteral("ordonnée/ordinate :") + tab + rt::CStr(r.y));
    }
    showlisting(false);
    const QString conf =
        ask(tr2("confirmez-vous la suppression", "do you confirm deletion") + messages::getmsg(62, 1), false,
            false);
    if (core::isswitch(1)) return Step::Stop;
    if (messages::yesno(conf, QString()) == QLatin1String("O")) {
        const bool done = deletecurve(int16_t(c));
        defaultpointer();
        if (!done && core::isswitch(1)) return Step::Leave;
        int16_t three = 3;
        messages::unloadform(three);
        return Step::End;
    }
    const QString back = ask(
        tr2("voulez-vous revenir au menu initial ?", "do yo want to come back to the initial menu ?"), true);
    if (core::isswitch(1)) return Step::Stop;
    if (messages::yesno(back, QString()) == QLatin1String("O")) return Step::C;
    cs.cmdcount += 1;
    if (core::showmsg(1, msg(760), 36, QStringLiteral("option")) == rt::btnYes) detection();
    return Step::End;
}

void run() {
    auto& cs = core::state();
    Step at = Step::A;
    int32_t m = 0;
    for (;;) {
        switch (at) {
        case Step::A: at = openset(); break;
        case Step::B:
            listing();
            at = Step::C;
            break;
        case Step::C: {
            const QString a = ask(tr2("voulez-vous supprimer une courbe (2) ou des données (1)  ",
                                      "do you want to suppress a curve (2) or data (1)  "),
                                  true);
            if (a == QLatin1String("annul")) {
                at = Step::A;
                break;
            }
            if (core::isswitch(1)) {
                at = Step::Stop;
                break;
            }
            double v = 0;
            if (!wholeof(a, v) || (v != 1 && v != 2)) {
                if (yesnobox(9)) {
                    at = Step::B;
                } else {
                    cs.cmdcount += 1;
                    core::finmodule();
                    return;
                }
                break;
            }
            at = v == 1 ? Step::D : Step::F;
            break;
        }
        case Step::D: at = records(m); break;
        case Step::E: at = firstrecord(m); break;
        case Step::F: at = curve(); break;
        case Step::End:
            cs.cmdcount += 1;
            core::finmodule();
            return;
        case Step::Stop: core::finmodule(); return;
        case Step::Count: cs.cmdcount += 1; return;
        case Step::Leave: return;
        }
    }
}

} // namespace

void suppression() {
    auto& cs = core::state();
    cs.modid = QStringLiteral("suppression");
    output::drz_autoredraw(11, 0, -1);
    output::drawelem().curtarget(0);
    output::drawelem().ivisible(false, 0);
    core::showmsg(0, msg(344), 64, msg(37));
    try {
        run();
    } catch (const rt::Error& e) {
        // Nothing is written before the new file is complete: the set is whole.
        if (!errorbox(e)) cs.abortflag = QStringLiteral("O");
        core::finmodule();
    }
}

} // namespace maintenance

// --- the data addition ("progajout") ---------------------------------------

namespace maintenance {

namespace {

enum class Entry { Ok, Back, Abandon };

const QString annul = QStringLiteral("annul");

bool isannul(const QString& a) {
    return a == annul;
}

QString tabbed() {
    return QString(QChar(9));
}

void printopen(const QString& text) {
    output::drz_print(11, 0, text, 1, 0);
}

// Prints text in colour, then puts the former colour back.
void printcoloured(const QString& text, int32_t colour, bool endline = true) {
    const int32_t was = output::drz_getforecolor(11, 0);
    output::drz_forecolor(11, 0, colour);
    output::drz_print(11, 0, text, endline ? 0 : 1, 0);
    output::drz_forecolor(11, 0, was);
}

constexpr int32_t rgb(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

// One console turn on the pending text: header, then the question; the
// default answer taken by an empty reply when the answer is not required.
QString turn(const QString& text, bool needed, const QString& def = QString(), bool cancellable = true) {
    auto& m = messages::state();
    messages::resetf3();
    m.msgtext = messages::addmsg(1, text);
    m.needanswer = needed ? QStringLiteral("o") : QStringLiteral("n");
    m.defanswer = def;
    if (!cancellable) m.f3showcancel = QStringLiteral("N");
    messages::f3turn();
    m.f3showcancel.clear();
    m.defanswer.clear();
    return m.answer;
}

void cancelinfo() {
    core::showmsg(0, msg(29), 64, msg(99));
}

// True when the answer ends the addition: the module was switched away (closed
// here) or the question was cancelled (told, and the addition marked cancelled).
bool leftquestion(const QString& ans) {
    if (core::isswitch(1)) {
        core::finmodule();
        return true;
    }
    if (isannul(ans)) {
        cancelinfo();
        addstate().addreturn = 105;
        return true;
    }
    return false;
}

// The number typed, read in the user's format; false when it is none.
bool numberof(const QString& answer, double& v) {
    QString t = answer;
    if (!core::isnumber(t)) return false;
    try {
        v = rt::CDbl(t);
    } catch (const rt::Error&) { return false; }
    return true;
}

// checkrange's "ok" over the single-precision range.
bool inrange(const QString& answer, double& v) {
    if (core::checkrange(answer, -3.402823e38f, 3.402823e38f) != QLatin1String("ok")) return false;
    return numberof(answer, v);
}

core::CurveRec curverec(int c) {
    return core::CurveRec::decode(rt::fileGet(2, c, core::curveRecLen));
}

void putcurverec(int c, const core::CurveRec& r) {
    rt::filePut(2, c, r.encode());
    core::setmodif(2, true);
}

core::ParamRec paramrec() {
    return core::ParamRec::decode(rt::fileGet(3, 1, core::paramRecLen));
}

void putparamrec(const core::ParamRec& p) {
    rt::filePut(3, 1, p.encode());
    core::setmodif(3, true);
}

bool datesabscissae() {
    return core::state().parambuf.dates.toUpper() == QLatin1String("O");
}

int32_t serialday(int16_t day, int16_t month, int32_t year) {
    return core::trelvanobj().prog1nnj(day, month, year);
}

// Pages of 32766 points for the longest curve.
void repage() {
    auto& a = addstate();
    for (size_t c = 1; c < a.curvepoints.size(); ++c) a.maxnpoints = std::max(a.maxnpoints, a.curvepoints[c]);
    a.nbpages = 1;
    for (int32_t p = a.maxnpoints; p > 32766; p -= 32766) ++a.nbpages;
    a.ptsperpage = a.nbpages > 1 ? 32766 : a.maxnpoints;
}

void placepoint(int32_t pointno) {
    auto& a = addstate();
    a.curpage = 1;
    a.entryoffset = pointno;
    while (a.entryoffset > 32766) {
        ++a.curpage;
        a.entryoffset -= 32766;
    }
}

// A point record with the fields the entry gives; the other fields blank,
// never what an earlier record held.
core::PointRec newrecord(int16_t c, int32_t pointno) {
    core::PointRec r;
    r.x = addstate().newx;
    r.y = addstate().newy;
    r.curve = c;
    r.point = pointno;
    return r;
}

// Writes rec as record at, the records at..last moving one record on (their
// point numbers raised when they belong to curve c), in one write: stopped
// or failed, nothing has moved. False when the user stopped the pass.
bool insertrecord(int32_t at, int32_t last, int16_t c, const core::PointRec& rec) {
    QByteArray block = rec.encode();
    if (last >= at) {
        // The records moved are read straight behind the new one.
        const int32_t total = last - at + 1;
        block.resize(int64_t(total + 1) * core::pointRecLen);
        core::getpointsinto(at, total, block.data() + core::pointRecLen);
        int32_t calls = 0;
        char* p = block.data() + core::pointRecLen;
        for (int32_t i = 0; i < total; ++i, p += core::pointRecLen) {
            int16_t cv;
            std::memcpy(&cv, p + 16, 2);
            if (cv == c) {
                int32_t no;
                std::memcpy(&no, p + 18, 4);
                ++no;
                std::memcpy(p + 18, &no, 4);
            }
            // The progress display and the stop test every 4000 records: one
            // call per record would cost more than the move itself. The
            // display draws its bar only at multiples of 100.
            if (((i + 1) % 4000 == 0 || i + 1 == total) && !passstep(total, i + 1, calls, c)) return false;
        }
    }
    core::putpoints(at, block);
    auto& cs = core::state();
    cs.nbptrecs += 1;
    cs.nbcoord += 1;
    return true;
}

// The curve table on the listing surface, counts refreshed from the curve records.
void listcurves() {
    auto& cs = core::state();
    auto& a = addstate();
    const int n = cs.nbcourbes;
    a.curvepoints.resize(n + 1, 0);
    a.curvenames.resize(n + 1);
    int32_t t = 0;
    for (int i = 1; i <= n; ++i) {
        const core::CurveRec r = curverec(i);
        a.curvepoints[i] = r.npoints;
        a.curvenames[i] = r.name;
        t += r.npoints;
        QString last = QStringLiteral("n/a");
        if (t >= 1) {
            const core::PointRec p = core::getpoint(t);
            if (p.curve == i) last = rt::CStr(p.x);
        }
        print(msg(577) + num(i) + tabbed() + msg(661) + tabbed() + r.name + tabbed() + tabbed() + msg(662) +
              num(r.npoints) + tabbed() + tabbed() + msg(1343) + last);
    }
    print(msg(1086));
    print(msg(677));
}

// The curve to extend, 1..nbcourbes; 0 for the exit, a back step or an abandon.
int16_t askcurve() {
    auto& cs = core::state();
    output::state().printkeymode = QStringLiteral("ena");
    for (;;) {
        const QString a = turn(msg(40), true);
        if (core::isswitch(1)) return 0;
        if (isannul(a)) {
            cancelinfo();
            addstate().addreturn = 105;
            return 0;
        }
        int32_t v = 0;
        if (!checked(a, 0, cs.nbcourbes, v)) {
            if (yesnobox(337)) continue;
            acquisition::annulmodule();
            return 0;
        }
        if (v == 0) {
            core::annulrun();
            return 0;
        }
        return int16_t(v);
    }
}

// One date part typed in the append dialogue; false on a back step or an abandon.
Entry appendpart(const QString& text, int32_t lo, int32_t hi, const QString& def, int32_t& v) {
    QString extra;
    for (;;) {
        const QString a = turn(text + extra, true, def);
        if (core::isswitch(1)) return Entry::Abandon;
        if (isannul(a)) return Entry::Back;
        QString t = a;
        QString r;
        try {
            r = core::checknum(t, lo, hi);
        } catch (const rt::Error&) { r = QStringLiteral("nonum"); }
        if (r == QLatin1String("ok")) {
            v = rt::CLng(rt::CDbl(t));
            return Entry::Ok;
        }
        if (r == QLatin1String("noint")) {
            core::showmsg(0, msg(30), 64, msg(98));
            extra.clear();
        } else {
            extra = QStringLiteral("\r\n") + msg(30);
        }
    }
}

// The date typed by the set's date option; newx its serial day number.
Entry typeddate(const QString& header, QString& prefix, QString& xtext) {
    auto& cs = core::state();
    auto& a = addstate();
    const int16_t opt = cs.parambuf.dateopt;
    DateParts d;
    const bool askyear = opt != 4, askmonth = opt != 3, askday = opt <= 1 || opt == 4;
    bool first = true;
    auto head = [&](const QString& q) {
        const QString h = first || (opt == 4)
                              ? header + q
                              : header + QStringLiteral(" (") + prefix + QStringLiteral(") ") + q;
        first = false;
        return h;
    };
    int32_t v = 0;
    if (askyear) {
        const QString def = a.lastyear != 0 ? num(a.lastyear) : QString();
        if (Entry e = appendpart(head(msg(31)), std::numeric_limits<int32_t>::min(),
                                 std::numeric_limits<int32_t>::max(), def, v);
            e != Entry::Ok)
            return e;
        d.year = v;
        xtext = num(v);
        prefix += num(v);
    } else {
        d.year = QDate::currentDate().year();
    }
    if (askmonth) {
        const QString def = a.lastmonth != 0 ? num(a.lastmonth) : QString();
        if (Entry e = appendpart(head(msg(32)), 1, 12, def, v); e != Entry::Ok) return e;
        d.month = int16_t(v);
        if (opt == 4) {
            xtext = num(v);
            prefix += num(v);
        } else {
            xtext += QStringLiteral("-") + num(v);
            prefix += QStringLiteral("/") + num(v);
        }
    } else {
        d.month = 6;
    }
    if (askday) {
        if (Entry e = appendpart(head(msg(33)), 1, 31, QString(), v); e != Entry::Ok) return e;
        d.day = int16_t(v);
        xtext += QStringLiteral("-") + num(v);
        prefix += QStringLiteral("/") + num(v);
    } else {
        d.day = 15;
    }
    if (opt == 4) xtext += QStringLiteral("-") + num(d.year);
    a.lastyear = d.year;
    a.lastmonth = d.month;
    a.newx = double(serialday(d.day, d.month, d.year));
    return Entry::Ok;
}

// A number typed; message 274 and the question again when it is none.
Entry typednumber(const QString& text, double& v, QString& typed) {
    QString extra;
    for (;;) {
        const QString a = turn(text + extra, true);
        if (core::isswitch(1)) return Entry::Abandon;
        if (isannul(a)) return Entry::Back;
        if (numberof(a, v)) {
            typed = a;
            return Entry::Ok;
        }
        extra = QStringLiteral("\r\n") + msg(274);
    }
}

// The point typed for appending: its abscissa (a number or a date) and its
// ordinate; out is the point as typed.
Entry appendentry(const QString& header, QString& out) {
    auto& a = addstate();
    QString prefix = header.trimmed() + QStringLiteral(" - ");
    QString xtext;
    core::state().parambuf.dates = core::state().parambuf.dates.toUpper();
    Entry e;
    if (datesabscissae()) {
        e = typeddate(header, prefix, xtext);
    } else {
        e = typednumber(header + QStringLiteral("\r\n") + msg(34), a.newx, xtext);
        if (e == Entry::Ok) prefix += xtext;
    }
    QString ytext;
    if (e == Entry::Ok)
        e = typednumber(header + QStringLiteral(" (") + prefix + QStringLiteral(") \r\n") + msg(35), a.newy,
                        ytext);
    if (e == Entry::Back) {
        a.backflag = QStringLiteral("O");
        cancelinfo();
        return e;
    }
    out = xtext + QStringLiteral("---") + ytext;
    return e;
}

// The filter on abscissae follows the new point: its mark and the anchor.
void followfilter(core::PointRec& rec) {
    core::ParamRec p = paramrec();
    if (p.filteraxis != QLatin1String("X") || p.filter == QLatin1String("n")) return;
    if (p.anchorpos.isEmpty() || p.anchorpos.at(0).unicode() < 45) return;
    const int16_t f = acquisition::filterletter(p.anchorpos);
    if (f != 0) rec.filtermark = QString::number(f);
    p.filteranchor = addstate().newx;
    putparamrec(p);
    core::state().parambuf = p;
}

} // namespace

void appendpoints(const QString& origin, const QString& mode) {
    auto& cs = core::state();
    auto& a = addstate();
    const bool web = !mode.isEmpty();
    enum class At { Start, Curve, Next, More, Other, End } at = At::Start;
    int16_t c = 0;
    if (origin == QLatin1String("redir") && a.addreturn == 665) {
        a.addreturn = 0;
        c = a.appendcurve;
        at = At::Next;
    }
    bool counted = at == At::Next; // the insertion counted the point in advance
    for (;;) {
        switch (at) {
        case At::Start:
            output::drz_cls(11, 0);
            printcoloured(msg(1125), rgb(255, 128, 192));
            if (web) {
                printopen(QStringLiteral("donnée/data : "));
                printcoloured(num(a.row) + QStringLiteral("/") + num(a.rowcount), rgb(255, 128, 192));
            }
            at = At::Curve;
            break;
        case At::Curve:
            listcurves();
            c = askcurve();
            if (core::isswitch(1) || c == 0) return;
            a.appendcurve = c;
            output::drz_cls(11, 0);
            print(msg(1342) + cs.curfile);
            at = At::Next;
            break;
        case At::Next: {
            if (!counted) a.curvepoints[c] += 1;
            counted = false;
            repage();
            const int32_t pointno = a.curvepoints[c];
            printopen(msg(678) + tabbed() + num(pointno) + tabbed() + msg(679) + QStringLiteral(" ") +
                      num(c) + tabbed() + msg(661) + QStringLiteral(" ") + a.curvenames[c]);
            int32_t s = -1;
            for (int k = 1; k <= c; ++k) s += a.curvepoints[k];
            a.curcourbe = c;
            placepoint(pointno);
            QString typed;
            Entry e;
            if (web) {
                e = fieldentry(a.curpage, a.row) ? Entry::Ok : Entry::Abandon;
                if (e != Entry::Ok && a.backflag == QLatin1String("O")) e = Entry::Back;
            } else {
                const QString header = QStringLiteral("point ") + num(pointno) + QStringLiteral(" ") +
                                       msg(577) + QStringLiteral(" ") + num(c) + QStringLiteral("\r\n") +
                                       a.curvenames[c];
                e = appendentry(header, typed);
            }
            print(typed);
            if (e == Entry::Abandon) {
                a.curvepoints[c] -= 1;
                core::finmodule();
                return;
            }
            if (e == Entry::Back) {
                // The point being typed is dropped; the more-points question follows.
                a.curvepoints[c] -= 1;
                a.backflag.clear();
                at = At::More;
                break;
            }
            core::PointRec rec = newrecord(c, pointno);
            followfilter(rec);
            const int32_t last = c < cs.nbcourbes ? cs.nbptrecs : s;
            if (!insertrecord(s + 1, last, c, rec)) {
                a.curvepoints[c] -= 1;
                core::finmodule();
                return;
            }
            core::CurveRec cr = curverec(c);
            cr.npoints = a.curvepoints[c];
            putcurverec(c, cr);
            a.nbtotpts = cs.nbptrecs;
            at = At::More;
            break;
        }
        case At::More: {
            bool more;
            if (web) {
                more = a.rowsleft > 1;
                if (more) {
                    a.rowsleft -= 1;
                    a.row += 1;
                }
            } else {
                const QString ans =
                    turn(msg(680) + QStringLiteral(" ") + num(c) + msg(63) + QStringLiteral("\r\n"), false);
                if (leftquestion(ans)) return;
                more = messages::yesno(ans, QStringLiteral("oui")) == QLatin1String("O");
            }
            if (!more) {
                at = web ? At::End : At::Other;
            } else if (!web || a.addoption == 1) {
                at = At::Next;
            } else if (a.addoption == 3) {
                at = At::Start;
            } else {
                at = At::End;
            }
            break;
        }
        case At::Other: {
            const QString ans = turn(msg(681) + msg(63) + QStringLiteral("\r\n"), false, QString(), false);
            if (core::isswitch(1)) {
                core::finmodule();
                return;
            }
            at = messages::yesno(ans, QStringLiteral("oui")) == QLatin1String("O") ? At::Start : At::End;
            break;
        }
        case At::End:
            if (web) {
                printcoloured(msg(1234) + cs.curfile, rgb(5, 0, 128));
                print(QString());
            }
            turn(msg(682), false, QString(), false);
            if (core::isswitch(1)) core::finmodule();
            return;
        }
    }
}

} // namespace maintenance

namespace maintenance {

namespace {

bool webmode(const QString& mode) {
    return mode == QLatin1String("frmsoap") || mode == QLatin1String("crtime");
}

void introduction() {
    const QString crlf = QStringLiteral("\r\n");
    const QString t = tr2("Ceci est un programme d'ajout de données entrées pour un tracé de courbes",
                          "This program enables to enter data for making graphs.") +
                      crlf +
                      tr2("il contient également un module de détection d'incohérences",
                          "It permits also to detect anomalies of data and parameters") +
                      crlf +
                      tr2("avant de poursuivre il est utile de lancer le module détection afin de résoudre",
                          "before going on it is useful to launch the detection module in order") +
                      crlf +
                      tr2("les problèmes existant avant l'ajout de nouvelles données.",
                          "to solve the existing problems before adding new data.");
    turn(t, false, QString(), false);
}

// Chooses and opens the set and loads its curve table; false when the
// command ends there.
bool openforaddition() {
    auto& cs = core::state();
    auto& a = addstate();
    core::showmsg(0, msg(344), 64, msg(37));
    core::choosedataset();
    if (core::isswitch(1)) return false;
    if (cs.keepset == QLatin1String("n/a")) core::backupdataset();
    // The comments too: a set created empty gets its blank comment records here.
    cs.commentlen = cs.extcomments == QLatin1String("1") ? 212 : 82;
    if (core::opendataset(0, QStringLiteral("111100"), cs.commentlen) != 0 || core::isswitch(4)) return false;
    core::checkxyfile();
    cs.nbcoord = cs.nbptrecs;
    // An empty file has no parameter record: start from a new set's, not
    // from zero bytes in its status and option fields.
    cs.parambuf = cs.emptyfile == QLatin1String("o") ? core::ParamRec{} : paramrec();
    cs.nbcourbes = cs.parambuf.nbcurves;
    cs.parambuf.dates = cs.parambuf.dates.toUpper();
    const int n = std::max<int>(cs.nbcourbes, 0);
    a.curvepoints.assign(n + 1, 0);
    a.curvenames.assign(n + 1, QString());
    a.curveweights.assign(n + 1, 0.f);
    a.curvecolours.assign(n + 1, 0);
    a.nbtotpts = 0;
    a.maxnpoints = 0;
    for (int c = 1; c <= n; ++c) {
        const core::CurveRec r = curverec(c);
        a.curvenames[c] = r.name;
        a.curvepoints[c] = r.npoints;
        a.curveweights[c] = r.weight;
        a.nbtotpts += r.npoints;
    }
    repage();
    return true;
}

void optiondisplay() {
    output::drz_cls(11, 0);
    const QStringList fr = {
        QStringLiteral("Veuillez choisir l'une des trois options ci-dessous en vous rappelant que "),
        QStringLiteral("l'ordre de saisie est aussi l'ordre de tracé des points et donc que les données "),
        QStringLiteral("doivent être entrées par ordre croissant des abscisses en règle générale."),
        QStringLiteral("voulez-vous ajouter des données aux courbes existantes, (à la suite des données "
                       "précédentes)(1)"),
        QStringLiteral(
            "ou bien voulez-vous intercaler de nouvelles données (données antérieures ou inférieures "),
        QStringLiteral("aux dernières de la courbe)(2)"),
        QStringLiteral("ou bien voulez-vous ajouter de nouvelles courbes (3)?  "),
        QStringLiteral("ou sortie (0)?  "),
        QString()};
    const QStringList en = {
        QStringLiteral("Please choose one of the three options beneath and keep in mind that"),
        QStringLiteral("the entering order is also the plotting order and thus coordinates must be "),
        QStringLiteral("entered in increasing order on the 'ox' axis in the general case."),
        QStringLiteral("do you want to add data to existing curves, (following the previous one)(1)"),
        QStringLiteral("or do you want to insert new data (before the last of one curve) (2) "),
        QStringLiteral("or do you want to add new curves (3)?  "),
        QStringLiteral("or exit (0)?  "),
        QString()};
    for (const QString& l : core::state().lang == QLatin1String("F") ? fr : en) print(l);
    print(msg(697));
    // The choices stay in view beside the console that asks for one.
    showlisting(true);
}

enum class Road { Intro, Open, Options, Question, Done, Leave };

// One run of the command; Done when the tail is to be rewritten and the checker offered.
Road addition(const QString& mode) {
    auto& cs = core::state();
    auto& a = addstate();
    auto& m = messages::state();
    const bool web = webmode(mode);
    const int32_t rows = int32_t(addstate().soapanswers.size()) - 1;
    Road at = web ? Road::Open : Road::Intro;
    for (;;) {
        switch (at) {
        case Road::Intro:
            introduction();
            if (core::isswitch(1)) {
                core::finmodule();
                return Road::Leave;
            }
            at = Road::Open;
            break;
        case Road::Open:
            if (!openforaddition()) return Road::Leave;
            at = web ? Road::Question : Road::Options;
            break;
        case Road::Options:
            optiondisplay();
            at = Road::Question;
            break;
        case Road::Question: {
            messages::resetf3();
            // A set without curves goes to new curves unasked: 696 would
            // stay pending and head the curve-count question.
            if (!web && cs.nbcourbes > 0) m.msgtext = messages::addmsg(1, msg(696));
            if (cs.nbcourbes <= 0) {
                if (web) {
                    core::showmsg(1, msg(9), 36, msg(98));
                    cs.cmdcount += 1;
                    core::finmodule();
                    return Road::Leave;
                }
                a.addoption = 3;
            } else {
                if (web && rows <= 0) {
                    core::showmsg(0, msg(285), 16, QStringLiteral("information"));
                    cs.abortflag = QStringLiteral("O");
                    return Road::Leave;
                }
                if (web) {
                    QString q = msg(1218);
                    if (rows > 1)
                        q += QStringLiteral("\r\n") + msg(1235) + QStringLiteral("\r\n") + msg(1236);
                    m.msgtext = messages::addmsg(1, q);
                }
                m.needanswer = QStringLiteral("o");
                messages::f3turn();
                const QString ans = m.answer;
                if (core::isswitch(1)) {
                    core::finmodule();
                    return Road::Leave;
                }
                if (isannul(ans)) {
                    core::showmsg(0, msg(29), 64, msg(99));
                    at = web ? Road::Open : Road::Intro;
                    break;
                }
                const int32_t top = web && rows == 1 ? 2 : 3;
                int32_t v = 0;
                if (!checked(ans, 0, top, v)) {
                    if (!yesnobox(337)) {
                        core::finmodule();
                        return Road::Leave;
                    }
                    at = web ? Road::Question : Road::Options;
                    break;
                }
                a.addoption = int16_t(v);
                if (v == 0) {
                    cs.abortflag = QStringLiteral("O");
                    return Road::Leave;
                }
            }
            int16_t o = a.addoption;
            if (web) o = o == 2 ? 3 : 1;
            if (web) {
                a.rowcount = rows;
                a.rowsleft = rows;
                a.row = 1;
            }
            a.addreturn = 0;
            if (o == 1)
                appendpoints(QStringLiteral("prog"), mode);
            else if (o == 2)
                insertpoints(QStringLiteral("prog"));
            else
                addcurves(QStringLiteral("prog"), mode);
            if (core::isswitch(1)) return Road::Leave;
            if (a.addreturn == 105) {
                a.addreturn = 0;
                at = Road::Options;
                break;
            }
            if (a.addreturn == 665) {
                appendpoints(QStringLiteral("redir"), mode);
                if (core::isswitch(1)) return Road::Leave;
            }
            return Road::Done;
        }
        case Road::Done:
        case Road::Leave: return at;
        }
    }
}

} // namespace

void progajout(const QString& mode) {
    auto& cs = core::state();
    const bool web = webmode(mode);
    if (!web) cs.modid = QStringLiteral("ajout");
    cs.procname = QStringLiteral("progajout");
    output::drz_autoredraw(11, 0, -1);
    addstate().backflag.clear();
    addstate().nestedappend.clear();
    // The web modes trap run-time errors too: the work is in the working
    // copy, and an error must not end the program with it unsaved.
    Road r = Road::Leave;
    try {
        r = addition(mode);
    } catch (const rt::Error& e) {
        if (!errorbox(e)) cs.abortflag = QStringLiteral("O");
        core::finmodule();
        return;
    }
    if (r != Road::Done) return;
    // The point area grew over the weights, comments and tunings of the file:
    // the save composes them again behind the new point area from the companions.
    cs.cmdcount += 1;
    if (core::showmsg(1, msg(760), 36, QStringLiteral("validation")) == rt::btnYes) detectionmodule();
}

} // namespace maintenance

namespace maintenance {

namespace {

// One date part typed for a new or inserted point; 337 refuses it.
Entry pointpart(const QString& q, int32_t lo, int32_t hi, const QString& again, const QString& def,
                int32_t& v) {
    QString extra;
    for (;;) {
        const QString a = turn(q + extra, true, def);
        if (core::isswitch(1)) return Entry::Abandon;
        if (isannul(a)) return Entry::Back;
        int32_t x = 0;
        if (checked(a, lo, hi, x)) {
            v = x;
            return Entry::Ok;
        }
        if (!yesnobox(337)) {
            core::state().abortflag = QStringLiteral("O");
            return Entry::Abandon;
        }
        extra = again.isEmpty() ? QString() : QStringLiteral("\r\n") + again;
    }
}

// A value typed in the single-precision range; 337 refuses it.
Entry rangedvalue(const QString& q, double& v) {
    for (;;) {
        const QString a = turn(q, true);
        if (core::isswitch(1)) return Entry::Abandon;
        if (isannul(a)) return Entry::Back;
        if (inrange(a, v)) return Entry::Ok;
        if (!yesnobox(337)) {
            core::state().abortflag = QStringLiteral("O");
            return Entry::Abandon;
        }
    }
}

Entry pointentrydate() {
    auto& cs = core::state();
    auto& a = addstate();
    const int16_t opt = cs.parambuf.dateopt;
    const bool askyear = opt != 4, askmonth = opt != 3, askday = opt <= 1 || opt == 4;
    for (;;) {
        DateParts d;
        int32_t v = 0;
        bool first = true;
        Entry e = Entry::Ok;
        auto part = [&](bool asked, const QString& q, int32_t lo, int32_t hi, const QString& again,
                        const QString& def, int32_t& out) {
            if (!asked || e != Entry::Ok) return;
            e = pointpart(q, lo, hi, again, def, out);
            if (e == Entry::Back && !first) e = Entry::Ok, out = INT32_MIN; // restart the sequence
            first = false;
        };
        int32_t year = 0, month = 6, day = 15;
        if (!askyear) year = QDate::currentDate().year();
        part(askyear, msg(31), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
             QString(), a.lastyear != 0 ? num(a.lastyear) : QString(), year);
        if (year == INT32_MIN) continue;
        part(askmonth, msg(32), 1, 12, msg(64) + QStringLiteral(" ") + msg(39),
             a.lastmonth != 0 ? num(a.lastmonth) : QString(), month);
        if (month == INT32_MIN) continue;
        part(askday, msg(33), 1, 31, msg(65) + QStringLiteral(" ") + msg(39), QString(), day);
        if (day == INT32_MIN) continue;
        if (e != Entry::Ok) return e;
        (void)v;
        d.year = year;
        d.month = int16_t(month);
        d.day = int16_t(day);
        a.lastyear = d.year;
        a.lastmonth = d.month;
        a.newx = double(serialday(d.day, d.month, d.year));
        return Entry::Ok;
    }
}

Entry pointentry(int16_t& page, int16_t kind) {
    (void)page;
    (void)kind;
    auto& a = addstate();
    for (;;) {
        Entry e;
        if (datesabscissae()) {
            e = pointentrydate();
        } else {
            print(QStringLiteral("point ") + tabbed() + num(a.entryoffset) + tabbed() + msg(670) + tabbed() +
                  num(a.newcurveidx));
            e = rangedvalue(msg(34), a.newx);
        }
        if (e == Entry::Back) {
            a.backflag = QStringLiteral("O");
            cancelinfo();
            a.nestedappend = QStringLiteral("O");
        }
        if (e != Entry::Ok) return e;
        e = rangedvalue(msg(35), a.newy);
        if (e == Entry::Back) continue; // the abscissa again
        return e;
    }
}

// The curves completed before an abandon at curve k stay: the point area
// moves behind their records and the count is written, then the files close.
void endaddcurves(int16_t k) {
    auto& cs = core::state();
    if (k > 1) {
        int16_t d = int16_t(k - 1);
        cs.nbcourbes = int16_t(cs.nbcourbes + d);
        shiftpoints(d);
        cs.parambuf.nbcurves = cs.nbcourbes;
        putparamrec(cs.parambuf);
    }
    core::closefile(0);
    cs.cmdcount += 1;
    cs.chainflag.clear();
}

// Writes curve c with its n points behind the point area, at the positions
// of the curve count as it stands; its record goes to the curve file.
void writecurve(int16_t c, int32_t n, const std::vector<double>& xs, const std::vector<double>& ys) {
    auto& cs = core::state();
    auto& a = addstate();
    QByteArray block;
    block.reserve(n * core::pointRecLen);
    for (int32_t i = 1; i <= n; ++i) {
        core::PointRec r;
        r.x = xs[i];
        r.y = ys[i];
        r.curve = c;
        r.point = i;
        block += r.encode();
    }
    core::putpoints(cs.nbptrecs + 1, block);
    core::CurveRec cr;
    cr.npoints = n;
    cr.name = a.curvenames[c];
    cr.weight = a.curveweights[c];
    cr.nweights = 0;
    cr.colour = a.curvecolours[c];
    putcurverec(c, cr);
    if (cs.emptyfile == QLatin1String("o")) {
        for (int i = 1; i <= core::commentCount; ++i) {
            if (cs.extcomments == QLatin1String("1"))
                rt::filePut(4, i, core::CommentRecX{}.encode());
            else
                rt::filePut(4, i, core::CommentRec{}.encode());
        }
        core::setmodif(4, true);
        const QString t = turn(msg(133), true);
        cs.parambuf.title = t.isEmpty() ? QStringLiteral("Nouveau graphique/New graph") : t;
        cs.parambuf.nblines = 25;
        cs.parambuf.nbcols = 80;
        cs.parambuf.sigx = 5;
        cs.parambuf.sigy = 5;
    }
}

enum class CurveEnd { Next, Again, Abandon };

} // namespace

void addcurves(const QString& origin, const QString& mode) {
    (void)origin;
    auto& cs = core::state();
    auto& a = addstate();
    const bool web = webmode(mode);
    const int16_t oldcount = cs.nbcourbes;
    std::vector<double> xs(11, 0.0), ys(11, 0.0);
    int32_t count = 0;
    for (;;) {
        output::drz_cls(11, 0);
        printcoloured(msg(1164), 0xC080FF);
        for (int c = 1; c <= oldcount; ++c)
            print(msg(577) + tabbed() + num(c) + tabbed() + msg(662) + tabbed() + num(a.curvepoints[c]));
        output::state().printkeymode = QStringLiteral("ena");
        if (web) {
            a.row = 1;
            a.rowsleft = a.rowcount;
            count = 1;
            break;
        }
        const QString ans = turn(msg(669), true);
        if (leftquestion(ans)) return;
        double v = 0;
        if (!numberof(ans, v)) {
            if (core::showmsg(1, msg(9), 20, msg(98)) == rt::btnYes) continue;
            cs.cmdcount += 1;
            cs.abortflag = QStringLiteral("O");
            core::finmodule();
            return;
        }
        // A negative count is refused like a fraction: it cannot take curves away.
        if (v != std::nearbyint(v) || v < 0) {
            core::showmsg(0, msg(30), 16, msg(98));
            continue;
        }
        if (v + oldcount > core::maxCurves) {
            if (yesnobox(337)) continue;
            cs.cmdcount += 1;
            cs.abortflag = QStringLiteral("O");
            core::finmodule();
            return;
        }
        count = int32_t(v);
        break;
    }
    a.newcurvecount = int16_t(count);
    if (cs.emptyfile == QLatin1String("o")) {
        for (;;) {
            const QString ans = turn(msg(141), true);
            if (core::isswitch(1)) return;
            if (isannul(ans)) continue;
            cs.parambuf.dates = messages::yesno(ans, QString());
            break;
        }
    }
    const int total = oldcount + count;
    a.curvepoints.resize(total + 1, 0);
    a.curvenames.resize(total + 1);
    a.curveweights.resize(total + 1, 0.f);
    a.curvecolours.resize(total + 1, 0);
    a.newbufblocks = 1;
    for (int16_t k = 1; k <= count; ++k) {
        a.newcurveidx = k;
        const int16_t c = int16_t(oldcount + k);
        a.curcourbe = c;
        int32_t n = 0;
        CurveEnd end = CurveEnd::Again;
        while (end == CurveEnd::Again) {
            output::drz_cls(11, 0);
            print(msg(670) + tabbed() + num(k));
            int32_t p = 1;
            end = CurveEnd::Next;
            for (;;) { // points
                if (p > a.maxnpoints) {
                    a.maxnpoints = p;
                    a.nbpages = 1;
                    a.ptsperpage = p;
                }
                a.curpage = 1;
                // The new curve counts the point being entered, as an appended
                // point does: "point number" as x is then 1, 2, ... (not 0).
                a.curvepoints[c] = p;
                printopen(QStringLiteral("point "));
                printcoloured(QStringLiteral(" ") + num(p), 0xC080FF, false);
                print(msg(671) + QStringLiteral(" ") + num(k));
                a.entryoffset = p;
                Entry e;
                if (web) {
                    e = fieldentry(a.curpage, a.row) ? Entry::Ok : Entry::Abandon;
                    if (e == Entry::Abandon && a.backflag == QLatin1String("O") && !core::isswitch(1))
                        e = Entry::Back;
                } else {
                    e = pointentry(a.curpage, 3);
                }
                if (e == Entry::Abandon) {
                    endaddcurves(k);
                    return;
                }
                if (e == Entry::Back) {
                    // Back from the entry: confirm, or start the curve again.
                    a.backflag.clear();
                    const QString ans =
                        turn(QStringLiteral("point ") + num(p) + QStringLiteral(" ") + msg(671) +
                                 QStringLiteral(" ") + num(k) + QStringLiteral("\r\n") + msg(151),
                             false);
                    if (core::isswitch(1)) {
                        endaddcurves(k);
                        return;
                    }
                    if (isannul(ans)) {
                        cancelinfo();
                        end = CurveEnd::Again;
                        break;
                    }
                    continue;
                }
                if (p >= int32_t(xs.size())) {
                    xs.resize(xs.size() + 10, 0.0);
                    ys.resize(ys.size() + 10, 0.0);
                    a.newbufblocks += 1;
                }
                xs[p] = a.newx;
                ys[p] = a.newy;
                // More points?
                bool more = false;
                bool ask = true;
                while (ask) {
                    ask = false;
                    if (web) {
                        if (a.rowsleft > 1) {
                            more = true;
                            a.rowsleft -= 1;
                            a.row += 1;
                        } else if (a.rowcount == 1) {
                            if (core::showmsg(1, msg(1225), 36, QStringLiteral("information")) ==
                                rt::btnYes) {
                                more = true;
                            } else {
                                // The program copies the one point.
                                ++p;
                                if (p >= int32_t(xs.size())) {
                                    xs.resize(xs.size() + 10, 0.0);
                                    ys.resize(ys.size() + 10, 0.0);
                                }
                                xs[p] = a.newx;
                                ys[p] = a.newy;
                            }
                        }
                    } else if (p < 2) {
                        more = true;
                    } else {
                        const QString ans =
                            turn(msg(672) + QStringLiteral(" ") + num(k) + QStringLiteral(" ") + msg(62),
                                 false, QString(), false);
                        if (core::isswitch(1)) {
                            endaddcurves(k);
                            return;
                        }
                        more = messages::yesno(ans, QString()) == QLatin1String("O");
                    }
                    if (more) break;
                    // Weight.
                    if (cs.parambuf.weighting.toUpper() != QLatin1String("O")) {
                        a.curveweights[c] = 1;
                    } else {
                        bool back = false;
                        for (;;) {
                            const QString w = turn(msg(673) + QStringLiteral(" ") + num(k), true);
                            if (core::isswitch(1)) {
                                endaddcurves(k);
                                return;
                            }
                            if (isannul(w)) {
                                back = true;
                                break;
                            }
                            double v = 0;
                            if (numberof(w, v)) {
                                a.curveweights[c] = float(v);
                                break;
                            }
                            if (core::showmsg(1, msg(9), 20, msg(98)) != rt::btnYes) {
                                cs.abortflag = QStringLiteral("O");
                                endaddcurves(k);
                                return;
                            }
                        }
                        if (back) {
                            ask = true;
                            continue;
                        }
                    }
                    // Colour.
                    a.curvecolours[c] = 0;
                    bool back = false;
                    for (QString extra; cs.parambuf.colouropt == 1;) {
                        const QString ans = turn(extra + msg(674) + QStringLiteral(" ") + num(k), true);
                        if (core::isswitch(1)) {
                            endaddcurves(k);
                            return;
                        }
                        if (isannul(ans)) {
                            cancelinfo();
                            back = true;
                            break;
                        }
                        double v = 0;
                        if (!numberof(ans, v)) {
                            if (core::showmsg(1, msg(9), 20, msg(98)) == rt::btnYes) continue;
                            cs.cmdcount += 1;
                            cs.abortflag = QStringLiteral("O");
                            endaddcurves(k);
                            return;
                        }
                        if (v < 0 || v > 15 || v != std::nearbyint(v)) {
                            extra = msg(675) + QStringLiteral("\r\n");
                            continue;
                        }
                        a.curvecolours[c] = int16_t(v);
                        break;
                    }
                    if (back) {
                        ask = true;
                        continue;
                    }
                    // Name.
                    const QString name = turn(msg(676) + QStringLiteral(" ") + num(k), true);
                    if (isannul(name)) {
                        a.curvenames[c] = msg(671) + num(k);
                    } else {
                        if (core::isswitch(1)) {
                            endaddcurves(k);
                            return;
                        }
                        a.curvenames[c] = name.left(40);
                    }
                }
                if (more) {
                    ++p;
                    continue;
                }
                n = p;
                break;
            }
        }
        output::drz_cls(11, 0);
        writecurve(c, n, xs, ys);
        a.curvepoints[c] = n;
        cs.nbptrecs += n;
        cs.nbcoord += n;
    }
    int16_t d = int16_t(count);
    cs.nbcourbes = int16_t(oldcount + count);
    shiftpoints(d);
    cs.parambuf.nbcurves = cs.nbcourbes;
    putparamrec(cs.parambuf);
}

} // namespace maintenance

namespace maintenance {

int16_t datesep(const QString& text) {
    auto& cs = core::state();
    if (text.isEmpty()) return 1; // the import's values are not held here
    for (const char* c : {":", ".", "/", "-", "\\"}) {
        const int p = text.indexOf(QLatin1String(c)) + 1;
        if (p > 1 && p < text.size()) {
            cs.datesepchar = QLatin1String(c);
            return 1;
        }
    }
    return 0;
}

int32_t datetoserial(const QString& text, DateParts* parts) {
    auto& cs = core::state();
    const QString& sep = cs.datesepchar;
    DateParts d;
    auto fail = [&] {
        core::showmsg(0, msg(463), 16, msg(464));
        return 0;
    };
    auto integral = [](const QString& t, double& v) {
        QString s = t;
        if (!core::isnumber(s)) return 0; // not a number
        v = rt::CDbl(s);
        return double(rt::CInt(v)) == double(float(v)) ? 2 : 1;
    };
    const QString& order = cs.dateorder;
    if (order == QLatin1String("fr") || order == QLatin1String("us") || order == QLatin1String("ansi")) {
        if (sep.isEmpty()) return fail();
        const int p1 = text.indexOf(sep) + 1;
        if (p1 <= 1) return fail();
        const QString r = text.mid(p1);
        const int p2 = r.indexOf(sep) + 1;
        if (p2 <= 1) return fail();
        const QString part1 = text.left(p1 - 1), part2 = r.left(p2 - 1), part3 = r.mid(p2);
        double v1 = 0, v2 = 0, v3 = 0;
        const int k1 = integral(part1, v1);
        if (k1 != 2) return fail();
        const int k2 = integral(part2, v2);
        if (k2 == 0 || (order == QLatin1String("fr") && k2 != 2)) return fail();
        const int k3 = integral(part3, v3);
        if (k3 != 2) return fail();
        if (order == QLatin1String("fr")) {
            d.day = int16_t(v1), d.month = int16_t(v2), d.year = int32_t(v3);
        } else if (order == QLatin1String("us")) {
            d.month = int16_t(v1), d.day = k2 == 2 ? int16_t(v2) : 0, d.year = int32_t(v3);
        } else {
            d.year = int32_t(v1), d.month = k2 == 2 ? int16_t(v2) : 0, d.day = int16_t(v3);
        }
    }
    if (parts) *parts = d;
    auto& a = addstate();
    a.dateday = d.day, a.datemonth = d.month, a.dateyear = d.year;
    if (cs.modid == QLatin1String("soapcall")) {
        // An impossible day or month is refused here too (the component gives 9999999).
        if (!core::daymonthok(d.month, QStringLiteral("m")) || !core::daymonthok(d.day, QStringLiteral("d")))
            return 0;
        return serialday(d.day, d.month, d.year);
    }
    if (core::daymonthok(d.month, QStringLiteral("m")) && core::daymonthok(d.day, QStringLiteral("d")))
        return serialday(d.day, d.month, d.year);
    a.baddateoffset = a.entryoffset;
    return 0;
}

namespace {

const char* const formats[] = {"",           "AAAA MM JJ", "AA MM JJ",  "MM JJ AA",
                               "MM JJ AAAA", "JJ MM AA",   "JJ MM AAAA"};
const char* const orders[] = {"", "ansi", "ansi", "us", "us", "fr", "fr"};

} // namespace

void dateformat(const QString& text) {
    auto& cs = core::state();
    auto& a = addstate();
    auto& m = messages::state();
    if (datesep(text) == 0) {
        if (core::showmsg(1, QStringLiteral("abscisses/abscissae : ") + msg(1222), 36, msg(98)) == rt::btnYes)
            a.backflag = QStringLiteral("O");
        else
            cs.abortflag = QStringLiteral("O");
        return;
    }
    QString list = msg(1224);
    list.replace(QLatin1Char(' '), cs.datesepchar);
    list.replace(QLatin1String("**"), QLatin1String(", "));
    if (a.dateformatset != QLatin1String("o")) {
        QString def;
        if (!a.dateformatdefault.isEmpty()) {
            def = a.dateformatdefault;
            int32_t k = 0;
            if (checked(def, 1, 6, k)) m.f3prefill = def + QStringLiteral(" - ") + QLatin1String(formats[k]);
        }
        QString ans = turn(msg(1223) + QStringLiteral("\r\n") + list, true, def);
        m.f3prefill.clear();
        if (core::isswitch(1)) return;
        if (isannul(ans)) {
            a.backflag = QStringLiteral("O");
            return;
        }
        if (const int at = ans.indexOf(QLatin1String(" - ")); at >= 0) ans = ans.left(at + 1);
        int32_t k = 0;
        if (!checked(ans, 1, 6, k)) {
            if (core::showmsg(1, msg(9), 36, msg(98)) == rt::btnYes) {
                a.backflag = QStringLiteral("O");
            } else {
                cs.cmdcount += 1;
                cs.abortflag = QStringLiteral("O");
            }
            return;
        }
        a.dateformatno = int16_t(k);
        a.dateformatset = QStringLiteral("o");
        a.dateformatanswer = ans.trimmed();
    }
    if (a.dateformatno >= 1 && a.dateformatno <= 6) cs.dateorder = QLatin1String(orders[a.dateformatno]);
    a.newx = double(datetoserial(text));
}

namespace {

QString fieldvalue(const QString& field) {
    const int at = field.indexOf(QLatin1Char('='));
    return (at >= 0 ? field.mid(at + 1) : field).trimmed();
}

// A downloaded value as a number: its separator adapted to the user's format.
bool fieldnumber(QString v, double& out) {
    if ((v.contains(QLatin1Char(',')) || v.contains(QLatin1Char('.'))) && acquisition::decimalprobe(v) == 0) {
        if (v.contains(QLatin1Char('.')))
            v.replace(v.indexOf(QLatin1Char('.')), 1, QLatin1Char(','));
        else
            v.replace(v.indexOf(QLatin1Char(',')), 1, QLatin1Char('.'));
    }
    double d = 0;
    if (!inrange(v, d)) return false;
    out = double(float(d));
    return true;
}

} // namespace

bool fieldentry(int16_t& page, int32_t& row) {
    (void)page;
    auto& cs = core::state();
    auto& a = addstate();
    auto& m = messages::state();
    const auto& rows = addstate().soapanswers;
    if (row < 1 || row >= int32_t(rows.size())) rt::raise(rt::errSubscript);
    const auto& fields = rows[size_t(row)];
    const bool dates = datesabscissae();
    bool ask = row <= 1 || addstate().soaredo == QLatin1String("O");
    for (;;) {
        output::drz_cls(11, 0);
        if (ask) {
            printcoloured(msg(1233), rgb(5, 0, 128));
            const int32_t was = output::drz_getforecolor(11, 0);
            output::drz_forecolor(11, 0, rgb(194, 214, 231));
            if (dates) {
                a.today = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
                a.today =
                    a.today.left(a.today.indexOf(QLatin1Char(' ')) < 0 ? a.today.size()
                                                                       : a.today.indexOf(QLatin1Char(' ')));
                print(QStringLiteral("-2") + tabbed() + QStringLiteral("date du jour/date of the day : ") +
                      a.today);
            }
            print(QStringLiteral("-1") + tabbed() + QStringLiteral("point n° ") +
                  num(a.curcourbe < int(a.curvepoints.size()) ? a.curvepoints[a.curcourbe] : 0));
            output::drz_forecolor(11, 0, was);
            int32_t count = 0;
            for (int k = 1; k <= 20; ++k) {
                const int at = fields[size_t(k)].indexOf(QLatin1Char('='));
                if (at < 0) continue;
                ++count;
                printopen(num(k) + tabbed() + fields[size_t(k)].left(at));
                printcoloured(fields[size_t(k)].mid(at + 1), rgb(255, 128, 192));
            }
            print(msg(1219));
            const int32_t low = dates ? -2 : -1;
            for (;;) {
                m.f3prefill = a.fieldanswer;
                const QString ans = turn(msg(1220), true);
                m.f3prefill.clear();
                if (core::isswitch(1)) return false;
                if (isannul(ans)) {
                    a.backflag = QStringLiteral("O");
                    return false;
                }
                const int colon = ans.indexOf(QLatin1Char(':'));
                int32_t x = 0, y = 0;
                if (colon >= 0 && checked(ans.left(colon), low, count, x) &&
                    checked(ans.mid(colon + 1), 0, count, y)) {
                    a.xfield = int16_t(x);
                    a.yfield = int16_t(y);
                    a.fieldanswer = ans;
                    break;
                }
                if (core::showmsg(1, msg(9), 36, msg(98)) == rt::btnYes) continue;
                cs.cmdcount += 1;
                cs.abortflag = QStringLiteral("O");
                return false;
            }
        }
        ask = true;
        auto refused = [&](const char* axis) {
            if (core::showmsg(1, QString::fromUtf8(axis) + QStringLiteral(" : ") + msg(1221), 36, msg(98)) ==
                rt::btnYes)
                return true;
            cs.abortflag = QStringLiteral("O");
            return false;
        };
        // Abscissa.
        if (a.xfield >= 0 || a.xfield == -2) {
            if (dates || a.xfield == -2) {
                a.backflag.clear();
                dateformat(a.xfield == -2 ? a.today : fieldvalue(fields[size_t(a.xfield)]));
                if (core::isswitch(1)) return false;
                // Asked again with the flag cleared, so that a good second answer is kept.
                if (a.backflag == QLatin1String("O")) {
                    a.backflag.clear();
                    continue;
                }
            } else if (!fieldnumber(fieldvalue(fields[size_t(a.xfield)]), a.newx)) {
                if (refused("abscisses/abscissae")) continue;
                return false;
            }
        } else {
            a.newx = a.curcourbe < int(a.curvepoints.size()) ? a.curvepoints[a.curcourbe] : 0;
        }
        if (!fieldnumber(fieldvalue(fields[size_t(a.yfield)]), a.newy)) {
            if (refused("ordonnées/ordinates")) continue;
            return false;
        }
        return true;
    }
}

} // namespace maintenance

namespace maintenance {

namespace {

void refusebox(int n) {
    core::showmsg(0, msg(n), 16, msg(99));
    core::state().abortflag = QStringLiteral("O");
}

// The record number for x in curve c, 0 when refused (the user told).
int32_t findinsertpos(int16_t c, double x) {
    auto& a = addstate();
    a.curcourbe = c;
    int32_t before = 0;
    for (int k = 1; k < c; ++k) before += a.curvepoints[k];
    const int32_t n = a.curvepoints[c]; // counts the new point already
    const int32_t existing = n - 1;
    if (existing < 1) {
        a.insertpointno = 1;
        return before + 1;
    }
    const QByteArray recs = readpoints(before + 1, existing);
    auto rec = [&](int32_t i) {
        return core::PointRec::decode(recs.mid((i - 1) * core::pointRecLen, core::pointRecLen));
    };
    const double xfirst = rec(1).x, xlast = rec(existing).x;
    if (x > xlast) {
        refusebox(1167);
        return 0;
    }
    int32_t place = 0, count = 0;
    for (int32_t i = 1; i <= existing; ++i) {
        const core::PointRec p = rec(i);
        if (p.curve != c) {
            refusebox(1092);
            return 0;
        }
        const bool last = i == existing;
        const double xi = p.x, xn = last ? xi : rec(i + 1).x;
        if (x == xi || (!last && x == xn)) {
            refusebox(1166);
            return 0;
        }
        if (place == 0) {
            if (!last && xi <= x && x <= xn) {
                place = before + i + 1;
                count = 1;
            }
        } else if (x > xi) {
            ++count;
        }
    }
    if (count > 1) {
        refusebox(1093);
        return 0;
    }
    if (place != 0) {
        a.insertpointno = place - before;
        return place;
    }
    if (x < xfirst) {
        a.insertpointno = 1;
        return before + 1;
    }
    refusebox(1168);
    return 0;
}

// The date typed in the insertion's dialog; "annul" when closed, empty or abandoned.
QString insertdate(const QString& name) {
    auto& a = addstate();
    auto& ms = messages::state();
    for (;;) {
        const QString def = a.lastdate.isEmpty() ? QStringLiteral("1/12/1980") : a.lastdate;
        const QString t =
            messages::inputdlg(msg(577) + QStringLiteral(" : ") + name + QStringLiteral("\r\n") + msg(1089),
                               msg(1091), def, 0, 0);
        if (core::isswitch(3) || t.isEmpty()) return annul;
        a.lastdate = t;
        const int p1 = t.indexOf(QLatin1Char('/'));
        const int p2 = p1 > 0 ? t.indexOf(QLatin1Char('/'), p1 + 2) : -1;
        int32_t d = 0, mo = 0, y = 0;
        if (p1 > 0 && p2 > p1 + 1 && checked(t.left(p1), 1, 31, d) &&
            checked(t.mid(p1 + 1, p2 - p1 - 1), 1, 12, mo) &&
            checked(t.mid(p2 + 1), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                    y)) {
            a.newx = double(serialday(int16_t(d), int16_t(mo), y));
            return t;
        }
        if (yesnobox(337)) continue;
        core::annulrun();
        return annul;
    }
}

enum class Ins { Ok, End, Fin };

// Abscissa and ordinate of the point inserted by abscissa, in input dialogs.
Ins insertvalues(const QString& name) {
    auto& cs = core::state();
    auto& a = addstate();
    auto& ms = messages::state();
    const QString title = msg(1091);
    for (;;) {
        QString xtext;
        if (datesabscissae()) {
            if (a.datekind.isEmpty()) {
                const QString k = messages::inputdlg(msg(1088), title, msg(195), 0, 0);
                if (core::isswitch(3)) return Ins::End;
                if (k.isEmpty()) return Ins::End;
                if (k == QLatin1String("date"))
                    a.datekind = k;
                else if (k == QLatin1String("number") || k == QLatin1String("nombre"))
                    a.datekind = QStringLiteral("number");
                else
                    continue;
            }
            if (a.datekind == QLatin1String("date")) {
                const QString t = insertdate(name);
                if (core::isswitch(1)) return Ins::Fin;
                if (isannul(t)) continue;
                xtext = t;
            } else {
                const QString t = messages::inputdlg(msg(577) + QStringLiteral(" : ") + name +
                                                         QStringLiteral("\r\n") + msg(1090),
                                                     title, QStringLiteral("1"), 0, 0);
                if (core::isswitch(3)) return Ins::End;
                if (t.isEmpty()) {
                    a.datekind.clear();
                    continue;
                }
                int32_t v = 0;
                if (!checked(t, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                             v)) {
                    if (yesnobox(337)) continue;
                    core::annulrun();
                    return Ins::End;
                }
                a.newx = v;
                xtext = t;
            }
        } else {
            const QString t =
                messages::inputdlg(msg(577) + QStringLiteral(" : ") + name + QStringLiteral("\r\n") + msg(34),
                                   title, QStringLiteral("0"), 0, 0);
            if (core::isswitch(3)) return Ins::End;
            if (t.isEmpty()) continue;
            if (!inrange(t, a.newx)) {
                if (yesnobox(337)) continue;
                cs.abortflag = QStringLiteral("O");
                return Ins::End;
            }
            xtext = t;
        }
        for (;;) {
            const QString t =
                messages::inputdlg(msg(577) + QStringLiteral(" : ") + name + QStringLiteral(" (") + xtext +
                                       QStringLiteral(") \r\n") + msg(35),
                                   title, QStringLiteral("0"), 0, 0);
            if (core::isswitch(3)) return Ins::End;
            if (t.isEmpty()) {
                a.datekind.clear();
                break;
            }
            if (!inrange(t, a.newy)) {
                if (yesnobox(337)) continue;
                cs.abortflag = QStringLiteral("O");
                return Ins::End;
            }
            return Ins::Ok;
        }
    }
}

// Writes the point at insertpos, the later records moving one on; raises the
// curve's count in its record.
bool placeinsert(int32_t insertpos, int16_t c, int32_t pointno) {
    auto& cs = core::state();
    if (!insertrecord(insertpos, cs.nbptrecs, c, newrecord(c, pointno))) return false;
    core::CurveRec cr = curverec(c);
    cr.npoints += 1;
    putcurverec(c, cr);
    return true;
}

// The code of a position check: 0 go on, 105, 665, 2005, 2010.
int16_t checkposition(int32_t p) {
    auto& cs = core::state();
    auto& a = addstate();
    std::vector<int32_t> endrec(cs.parambuf.nbcurves + 1, 0);
    for (int c = 1; c <= cs.parambuf.nbcurves; ++c) {
        a.curcourbe = int16_t(c);
        const core::CurveRec r = curverec(c);
        a.curvepoints[c] = r.npoints;
        endrec[c] = endrec[c - 1] + r.npoints;
        if (p > endrec[c]) continue;
        const int32_t curpoint = p - endrec[c - 1];
        a.insertpointno = curpoint;
        if (curpoint == 1 && c > 1) {
            output::drz_cls(11, 0);
            print(tr2("le programme considère que vous voulez insérer un nouveau point à la courbe  ",
                      "the program considers that you want to insert a point to the curve  ") +
                  num(c) + QStringLiteral("  en 1° place de cette courbe"));
            print(tr2("il se peut que vous vouliez en fait ajouter un point à la courbe  ",
                      "it is possible that you want to insert a point to the curve  ") +
                  num(c - 1));
            output::state().printkeymode = QStringLiteral("ena");
            const QString ans = turn(
                tr2("est-ce le cas ? (réponse attendue d'après choix précédents : non = ne pas ajouter à la "
                    "courbe\r\nprécédente, insérer un 1° point à la courbe ;",
                    "is it right$ ? (expected answer in respect of previous selections : no = do not add to "
                    "the "
                    "previous\r\ncurve, insert a point to the curve ;") +
                    QStringLiteral(" ") + num(c) + QStringLiteral(" )"),
                true);
            if (core::isswitch(1)) return 0;
            if (isannul(ans)) {
                cancelinfo();
                return 2005;
            }
            if (messages::yesno(ans, QString()) == QLatin1String("O")) {
                turn(msg(695), false);
                a.appendcurve = int16_t(c - 1);
                return 665;
            }
            turn(msg(694), false);
        }
        output::drz_cls(11, 0);
        print(msg(619) + tabbed() + num(c) + QStringLiteral(" ") + msg(661) + r.name);
        printopen(msg(684) + tabbed());
        printcoloured(num(curpoint), rgb(255, 128, 192), false);
        print(msg(621));
        const QString ans = turn(msg(287), true);
        if (core::isswitch(1)) return 0;
        if (isannul(ans)) {
            cancelinfo();
            return 2005;
        }
        if (messages::yesno(ans, QString()) == QLatin1String("O")) {
            a.curvepoints[c] += 1;
            repage();
            return 0;
        }
        turn(msg(685), true);
        return 2010;
    }
    output::drz_cls(11, 0);
    print(tr2("cet emplacement ne peut être intercalé car il dépasse les limites",
              "this position cannot be inserted because it is outside the range"));
    print(tr2("des données actuelles des courbes", "of the actual data of the curves"));
    print(tr2("il s'agit d'un cas prévu par un autre module",
              "another part of the module is applicable in that case"));
    const int16_t lastc = cs.parambuf.nbcurves;
    const QString ans = turn(msg(686) + QStringLiteral(" ") + num(lastc), true);
    if (core::isswitch(1)) return 0;
    if (isannul(ans)) {
        cancelinfo();
        return 105;
    }
    if (messages::yesno(ans, QString()) == QLatin1String("O")) {
        a.appendcurve = lastc;
        return 665;
    }
    turn(msg(687), false);
    return 105;
}

void insertend() {
    const QString a = turn(msg(693), false, QString(), false);
    messages::state().keptanswer = a;
}

} // namespace

void insertpoints(const QString& origin) {
    (void)origin;
    auto& cs = core::state();
    auto& a = addstate();
    bool warned = false;
    for (;;) { // the mode question, for each point
        const QString ans = turn(msg(1087) + QStringLiteral("\r\n") + msg(728) + QStringLiteral(" 2"), false,
                                 QStringLiteral("2"));
        if (leftquestion(ans)) return;
        double v = 0;
        if (!numberof(ans, v) || (v != 1 && v != 2)) {
            if (yesnobox(numberof(ans, v) ? 22 : 30)) continue;
            cs.cmdcount += 1;
            core::finmodule();
            return;
        }
        a.insertmode = int16_t(v);
        if (a.insertmode == 2) {
            for (;;) { // points by abscissa
                int16_t c = 1;
                if (cs.nbcourbes > 1) {
                    output::drz_cls(11, 0);
                    listcurves();
                    c = askcurve();
                    if (core::isswitch(1) || c == 0) return;
                }
                const core::CurveRec r = curverec(c);
                if (a.curvepoints.size() <= size_t(c)) a.curvepoints.resize(c + 1, 0);
                a.curvepoints[c] = r.npoints;
                const Ins got = insertvalues(r.name);
                if (got == Ins::Fin) {
                    core::finmodule();
                    return;
                }
                if (got == Ins::End) return;
                a.curcourbe = c;
                a.curvepoints[c] += 1;
                repage();
                const int32_t at = findinsertpos(c, a.newx);
                if (at == 0 || core::isswitch(1)) {
                    core::finmodule();
                    return;
                }
                if (!placeinsert(at, c, a.insertpointno)) {
                    core::finmodule();
                    return;
                }
                // The catalogue's text ends with its default, message 63.
                const QString more = turn(msg(692), false, QString(), false);
                if (core::isswitch(1)) {
                    core::finmodule();
                    return;
                }
                if (messages::yesno(more, QStringLiteral("oui")) != QLatin1String("O")) {
                    insertend();
                    return;
                }
            }
        }
        // By position.
        if (!warned) {
            core::showmsg(0, msg(879), 64, msg(37));
            warned = true;
        }
        bool again = false;
        for (;;) {
            const QString pos = turn(msg(683), true);
            if (core::isswitch(1)) {
                core::finmodule();
                return;
            }
            if (isannul(pos)) {
                cancelinfo();
                again = true;
                break;
            }
            int32_t p = 0;
            if (!checked(pos, 1, cs.nbcoord, p)) {
                if (yesnobox(337)) {
                    again = true;
                    break;
                }
                acquisition::annulmodule();
                return;
            }
            const int16_t code = checkposition(p);
            if (core::isswitch(1)) {
                core::finmodule();
                return;
            }
            if (code == 105) {
                a.addreturn = 105;
                return;
            }
            if (code == 665) {
                a.curvepoints[a.appendcurve] += 1;
                a.addreturn = 665;
                return;
            }
            if (code == 2005) {
                again = true;
                break;
            }
            if (code == 2010) continue;
            const int16_t c = a.curcourbe;
            const int32_t pointno = a.insertpointno;
            placepoint(pointno);
            Entry e = pointentry(a.curpage, 2);
            while (e == Entry::Back) {
                a.backflag.clear();
                const core::CurveRec r = curverec(c);
                const QString ok =
                    turn(QStringLiteral("point ") + num(pointno) + QStringLiteral(" ") + msg(577) +
                             QStringLiteral(" ") + num(c) + QStringLiteral(" ") + r.name +
                             QStringLiteral("\r\n") + msg(151) + QStringLiteral("\r\n"),
                         false);
                if (leftquestion(ok)) return;
                e = pointentry(a.curpage, 2);
            }
            if (e == Entry::Abandon) {
                core::finmodule();
                return;
            }
            if (!placeinsert(p, c, pointno)) {
                core::finmodule();
                return;
            }
            turn(msg(51) + QStringLiteral(" ") + num(c) + QStringLiteral(" ") + msg(691), false, QString(),
                 false);
            if (core::isswitch(1)) return;
            const QString more = turn(msg(692), false, QString(), false);
            if (core::isswitch(1)) {
                core::finmodule();
                return;
            }
            if (messages::yesno(more, QStringLiteral("oui")) == QLatin1String("O")) {
                again = true;
                break;
            }
            insertend();
            return;
        }
        if (again) continue;
    }
}

} // namespace maintenance
