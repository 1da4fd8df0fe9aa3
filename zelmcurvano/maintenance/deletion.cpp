// The deletion of records and curves ("suppression"): the block or the
// curve chosen, shown and confirmed, and the set rebuilt without it.
#include "zelmcurvano/maintenance/deletion.h"

#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/progress.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/backup.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/maintenance/editsupport.h"
#include "zelmcurvano/maintenance/rebuild.h"
#include "zelmcurvano/maintenance/report.h"
#include "zelmcurvano/maintenance/setrecords.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/services/choosers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace maintenance {

using namespace edit;

namespace {

constexpr int nweightsAt = 48; // npoints 4, name 40, weight 4
static_assert(std::endian::native == std::endian::little, "records are written in place");
// Reads the point count at the start of curve c's record, c counting from 1. A record the area
// does not hold in full counts as 0 points.
int32_t curvecount(const QByteArray& curves, int c) {
    return int64_t(c) * core::curveRecLen <= curves.size() ? rt::getI32(curves, (c - 1) * core::curveRecLen)
                                                           : 0;
}

// Rewrites the weights: keep(point, curve) gives the new (point, curve) of a
// record, or curve 0 to drop it. Lowers the curves' nweights by what they lost.
// A weight's point is its record number in the whole set, as the grid writes it.
void moveweights(Companions& c, const std::function<std::pair<int32_t, int16_t>(int32_t, int16_t)>& keep,
                 bool lowercounts = true) {
    if (!c.hasweights) return;
    const int n = int(c.curves.size() / core::curveRecLen);
    // Indexed by the curve number before the change, from 1 to n. A dropped weight with a number
    // outside that range is counted in dropped only.
    std::vector<int32_t> lost(n + 2, 0);
    int32_t dropped = 0;
    // Record by record in one buffer (a set may hold a million weights).
    const int64_t len = c.weights.size() / core::weightRecLen * core::weightRecLen;
    // The records the grid's deletions left stale behind the live ones are
    // no weights of any point: they stay as they are, and stay counted so.
    const int64_t live =
        std::clamp<int64_t>(len - int64_t(core::state().staleweights) * core::weightRecLen, 0, len);
    // Records are kept or dropped but never added, so the old length is enough; the unused end is
    // cut off after the loop.
    QByteArray out(len, Qt::Uninitialized);
    const char* src = c.weights.constData();
    char* dst = out.data();
    for (int64_t at = 0; at < live; at += core::weightRecLen) {
        int32_t p;
        int16_t cv;
        std::memcpy(&p, src + at, sizeof p);
        std::memcpy(&cv, src + at + 4, sizeof cv);
        const auto [np, nc] = keep(p, cv);
        if (nc == 0) {
            if (cv >= 1 && cv <= n) ++lost[cv];
            ++dropped;
            continue;
        }
        // The whole record is copied first and only its point and curve are overwritten, so the
        // weight's other fields survive the move.
        std::memcpy(dst, src + at, core::weightRecLen);
        std::memcpy(dst, &np, sizeof np);
        std::memcpy(dst + 4, &nc, sizeof nc);
        dst += core::weightRecLen;
    }
    // The stale records must stay last, because they are found by counting back from the end. With
    // 10 records, 3 of them stale and 2 live ones dropped, 8 remain and the last 3 are still the
    // stale ones.
    std::memcpy(dst, src + live, size_t(len - live));
    dst += len - live;
    out.truncate(dst - out.constData());
    c.weights = out;
    // lost uses the old curve numbers, so this is right only while the curve records keep their
    // places. deletecurve has already taken a record out and passes false.
    for (int k = 1; lowercounts && k <= n; ++k)
        if (lost[k] > 0) {
            const int at = (k - 1) * core::curveRecLen + nweightsAt;
            rt::putI32(c.curves, at, std::max(0, rt::getI32(c.curves, at) - lost[k]));
        }
    // The shared count is lowered here, so callers must not do it again.
    core::state().nbweights = std::max(0, core::state().nbweights - dropped);
}

// Writes the changed companions and the new point records, then rebuilds;
// everything is put back when a step fails.
bool commit(const Companions& old, const Companions& changed, const QByteArray& points) {
    try {
        // The work file has to stay in scope until rebuildxy returns, because that call receives
        // only its path.
        WorkFile transit(QStringLiteral("transit"));
        transit.append(points);
        writecompanions(changed);
        core::setmodif(core::setfile_main, true);
        core::setmodif(core::setfile_curves, true);
        core::setmodif(core::setfile_params, true);
        // A rebuild that returns false without an error goes on to the restore at the end, with no
        // error box from here.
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

// Spreads the m records from s over the curves and words the result. It also fills curveendrec,
// deletedpoints and deletedtotal, which deleteblock uses, so it must run first with the same s and
// m. With curves of 10 and 5 points, s = 9 and m = 4 take points 9 and 10 of curve 1 and points 1
// and 2 of curve 2.
QStringList deletionlines(int32_t s, int32_t m) {
    auto& st = state();
    const auto& cs = core::state();
    const int n = std::max<int>(cs.nbcourbes, 0);
    st.curveendrec.assign(n + 1, 0);
    st.deletedpoints.assign(n + 1, 0);
    st.deletedtotal = 0;
    // For the k-th record of the block, its point number inside its own curve.
    std::vector<int32_t> pointof(std::max(m, 0) + 1, 0);
    QStringList out;
    const QString tab(QChar(9));
    int32_t kfirst = 1;
    for (int c = 1; c <= n; ++c) {
        const int32_t pts = c < int(cs.curvepts.size()) ? cs.curvepts[c] : 0;
        st.curveendrec[c] = st.curveendrec[c - 1] + pts;
        // Holds when the block ends in this curve; the loop lowers it when a record lies past the
        // curve's end.
        int32_t klast = m;
        for (int32_t k = kfirst; k <= m; ++k) {
            const int64_t r = int64_t(s) + k - 1;
            // Record numbers count through the whole set. In the example above, k = 3 is record
            // 11, past the end 10 of curve 1, so klast becomes 2 and curve 2 starts with k = 3.
            if (r > st.curveendrec[c]) {
                klast = k - 1;
                break;
            }
            pointof[k] = int32_t(r - st.curveendrec[c - 1]);
            ++st.deletedtotal;
            ++st.deletedpoints[c];
        }
        // Curves that end before the block add no lines and leave kfirst at 1.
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
        // Once the m records are placed, the remaining curves need no look.
        if (st.deletedtotal >= m) break;
    }
    // No record of the block belongs to a curve. firstrecord reads the zero total and does not
    // delete, even after a yes.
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

// Relies on deletedpoints and deletedtotal as deletionlines left them for the same block. Returns
// false when the user stops, the counts disagree, the rebuild does not succeed or an error was
// shown.
bool deleteblock(int32_t s, int32_t m) {
    auto& cs = core::state();
    const auto& st = state();
    const int n = cs.nbcourbes;
    try {
        // old stays as read so that commit can put it back; the changes go to the copy.
        const Companions old = readcompanions();
        Companions changed = old;
        const int32_t nbcoord = cs.nbcoord;
        // The new point area is made in the buffer read: the records after
        // the block move down over it at once, then each kept record gets its
        // curve and point numbers.
        QByteArray out = readpoints(1, nbcoord);
        // The block as far as the point area goes; records before and after it survive.
        const int32_t from = std::clamp<int32_t>(s, 1, nbcoord + 1);
        // With 20 points, s = 18 and m = 5, the end is cut from 22 to 20, so 3 records go and 17
        // stay. The sum is made in 64 bits so that it cannot overflow.
        const int32_t to = int32_t(std::min<int64_t>(int64_t(s) + m - 1, nbcoord));
        const int32_t gone = to >= from ? to - from + 1 : 0;
        const int32_t kept = nbcoord - gone;
        std::vector<int32_t> pts(n + 1, 0);
        int64_t total = 0;
        for (int c = 1; c <= n; ++c) {
            pts[c] = curvecount(old.curves, c) - st.deletedpoints[c];
            total += std::max(0, pts[c]);
            rt::putI32(changed.curves, (c - 1) * core::curveRecLen, pts[c]);
        }
        char* const area = out.data();
        // Source and target can overlap, which memmove allows and memcpy does not. A block that
        // reaches the end has nothing behind it to move.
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
            // Stopping here leaves the set as it was: so far only the buffers have changed.
            if (shown && !passstep(nbcoord, i, calls)) return false;
            // A loop rather than a single test, since several curves in a row may have no points
            // left; they are passed over without receiving a record.
            while (c <= n && q >= pts[c]) {
                ++c;
                q = 0;
            }
            // Records beyond the last curve's count belong to no curve. They end the numbering,
            // and the truncation below cuts them off.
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
        // The question only informs: its answer is not read, and the stop switch or a disagreement
        // ends the deletion before anything is written.
        if (core::isswitch(1) || !agree) {
            cs.nbcoord = nbcoord;
            return false;
        }
        // The weights of the records deleted go with them; the later ones
        // follow their points down.
        moveweights(changed, [&](int32_t p, int16_t cv) -> std::pair<int32_t, int16_t> {
            // With records 9 to 12 deleted, a weight on point 8 stays, one on point 10 goes and
            // one on point 13 moves to 9. The curve number does not change, as the curves
            // themselves remain.
            if (gone == 0 || p < from) return {p, cv};
            if (p <= to) return {0, 0};
            return {p - gone, cv};
        });
        if (!commit(old, changed, out)) {
            cs.nbcoord = nbcoord;
            return false;
        }
        // Follows only after a successful commit, so both counts then match the rebuilt file.
        cs.nbptrecs = cs.nbcoord;
        return true;
    } catch (const rt::Error& e) {
        errorbox(e);
        return false;
    }
}

// Copies the points around the curve, renumbers the later curves one lower, takes out the curve
// record and moves the weights, then hands all of it to commit. A number outside 1 to n returns
// false before anything is read.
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
        // First and last record of the curve, counted from 1. For curves of 10, 5 and 7 points,
        // deleting the second gives f = 11 and l = 15; 10 records are kept before it and 7 after.
        const int64_t f = before + 1, l = f + p - 1;
        const QByteArray all = readpoints(1, nbcoord);
        // The limits matter when the curve records announce more points than the set holds: the
        // copies then stay inside the area read.
        const int64_t lead = std::clamp<int64_t>(f - 1, 0, nbcoord);
        const int64_t after = std::max<int64_t>(0, nbcoord - l);
        QByteArray out = all.left(lead * core::pointRecLen);
        out.append(all.constData() + std::min<int64_t>(l, nbcoord) * core::pointRecLen,
                   after * core::pointRecLen);
        int32_t calls = 0;
        for (int64_t i = l + 1; i <= nbcoord; ++i) {
            if (!passstep(nbcoord, int32_t(i), calls)) return false;
            // Old record i lands right behind the leading ones: in the same example, record 16
            // becomes index 10.
            char* rec = out.data() + (lead + (i - l - 1)) * core::pointRecLen;
            int16_t cv;
            std::memcpy(&cv, rec + 16, 2);
            // Only the curve number changes; the later curves keep all their points, so the point
            // numbers within them stay right.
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
                // Two separate shifts: the point falls by the size of the deleted curve and the
                // curve number by one. In the example above, point 18 of curve 3 becomes point 13
                // of curve 2.
                return {pt > l ? int32_t(pt - p) : pt, int16_t(cv > cdel ? cv - 1 : cv)};
            },
            false); // the deleted curve's record is gone with its count
        if (!commit(old, changed, out)) return false;
        // Unlike in deleteblock, the shared count changes only after commit has succeeded, so no
        // failure has to put it back.
        cs.nbcoord = std::max<int32_t>(0, nbcoord - p);
        cs.nbptrecs = cs.nbcoord;
        return true;
    } catch (const rt::Error& e) {
        errorbox(e);
        return false;
    }
}

namespace {

// A typed number rounded to a whole (halves to even); false when not a number.
bool wholeof(const QString& answer, double& value) {
    QString t = answer;
    if (!core::isnumber(t)) return false;
    try {
        value = std::nearbyint(rt::CDbl(t));
    } catch (const rt::Error&) { return false; }
    return true;
}

// The states of run, each step returning the next one. A opens the set, B lists it, C asks what to
// delete, D and E ask for the block, F for the curve. End counts the command and closes the
// module, Stop closes without counting, Count counts without closing, and Leave does neither.
enum class Step { A, B, C, D, E, F, End, Stop, Leave, Count };

// After the move and the rebuild (or their failure) the screen gets its
// default pointer back.
void defaultpointer() {
    output::drz_mousepointer(0, 0, 0);
}

// Shows the point count of the curves and stores it in curvepts, which deletionlines reads later;
// this step must therefore come before a block is chosen.
void listing() {
    auto& cs = core::state();
    widelisting();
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
        cs.curvepts[c] =
            core::CurveRec::decode(rt::fileGet(core::setfile_curves, c, core::curveRecLen)).npoints;
        print(tr2("courbe  ", "curve  ") + tab + num(c) + tab +
              tr2("nombre de points  ", "number of points  ") + tab + num(cs.curvepts[c]));
    }
    showlisting(true);
}

Step openset() {
    auto& cs = core::state();
    services::choosedataset();
    if (core::isswitch(1)) return Step::Leave;
    // The backup is made before the set is opened.
    if (cs.keepset == QLatin1String("n/a")) core::backupdataset();
    if (core::opendataset(0, QStringLiteral("111000"), 0) != 0 || core::isswitch(4)) return Step::Leave;
    core::checkxyfile();
    // The working counts are taken from the opened files, so figures left by an earlier set are
    // not used.
    cs.nbcoord = cs.nbptrecs;
    cs.parambuf = core::ParamRec::decode(rt::fileGet(core::setfile_params, 1, core::paramRecLen));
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
    // No number, or one of zero or less, opens box 9: yes asks for the count again, no counts the
    // command and leaves.
    if (!core::isnumber(t) || rt::CDbl(t) <= 0) return yesnobox(9) ? Step::D : Step::Count;
    wholeof(a, v);
    // The block is limited to 32766 records and to the size of the set; a larger deletion has to
    // be done in several rounds.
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
    // Fills the counts per curve that deleteblock needs, besides showing them, so it cannot be
    // moved behind the confirmation.
    deletionreport(s, m);
    showlisting(false);
    const QString c = ask(tr2("confirmez-vous la suppression  (non par défaut) ?    ",
                              "do you confirm deletion (no by default) ?   "),
                          false, false);
    if (core::isswitch(1)) return Step::Stop;
    // No default is given, so an empty answer does not pass as a yes here. The total guards
    // against a block that lies outside the curves.
    if (messages::yesno(c, QString()) == QLatin1String("O") && state().deletedtotal != 0) {
        const bool done = deleteblock(s, m);
        defaultpointer();
        // A failure without the stop switch ends like a success, through End; a stop leaves
        // directly.
        if (!done && core::isswitch(1)) return Step::Leave;
        return Step::End;
    }
    const QString again = ask(tr2("voulez-vous refaire un autre choix de paramêtres ('o' ou 'n') ;",
                                  "do you want to make another choice of parameters ('o' or 'n') ;") +
                                  core::getmsg(63, 1),
                              false, false);
    if (core::isswitch(1)) return Step::Stop;
    // The default is yes here, so anything not read as "N" goes back to the choice between curve
    // and data.
    if (messages::yesno(again, QStringLiteral("oui")) != QLatin1String("N")) return Step::C;
    messages::state().answer.clear();
    const QString chk = ask(msg(760) + QStringLiteral(" ; ") + core::getmsg(62, 1), false, false);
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
    const int32_t p = core::CurveRec::decode(rt::fileGet(core::setfile_curves, c, core::curveRecLen)).npoints;
    print(tr2("le nombre de points supprimés va être de ", "the number of points deleted will be of ") + tab +
          num(p));
    print(tr2("les points supprimés ont les coordonnées suivantes ",
              "points deleted have following coordinates "));
    // The curve's first record is one more than the points of the curves before it, found by
    // adding up their counts: 10 and 5 put curve 3 at record 16.
    int64_t f = 1;
    for (int k = 1; k < c; ++k)
        f += core::CurveRec::decode(rt::fileGet(core::setfile_curves, k, core::curveRecLen)).npoints;
    const int64_t l = f + p - 1;
    int lines = 1;
    for (int64_t k = f; k <= l; ++k) {
        const core::PointRec r = core::PointRec::decode(readpoints(int32_t(k), 1));
        // Clears the surface so that long curves do not run off it. The counter starts at 1, so
        // this happens before the 20th point, the 40th and so on, and only the last page remains
        // for the confirmation.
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
    const QString conf = ask(
        tr2("confirmez-vous la suppression", "do you confirm deletion") + core::getmsg(62, 1), false, false);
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
    // Goes back to the choice without a new listing, as the set has not changed.
    if (messages::yesno(back, QString()) == QLatin1String("O")) return Step::C;
    cs.cmdcount += 1;
    if (core::showmsg(1, msg(760), 36, QStringLiteral("option")) == rt::btnYes) detection();
    return Step::End;
}

// Runs the steps until one of the four final states returns. m lives outside the loop because step
// D sets it and step E uses it in a later turn.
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
                // Cancelling at this level goes back to choosing a data set.
                at = Step::A;
                break;
            }
            if (core::isswitch(1)) {
                at = Step::Stop;
                break;
            }
            double v = 0;
            if (!wholeof(a, v) || (v != 1 && v != 2)) {
                // Anything but 1 or 2 opens box 9: yes lists the set again, no ends just as End
                // does.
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

// Entry point of the command: names the module, prepares surface 11, shows message 344 and runs
// the steps. It also catches the errors the steps let through, such as a failed open or read.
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
        // The error has skipped the closing done inside run, so it is made up for here, whatever
        // errorbox answered.
        core::finmodule();
    }
}

} // namespace maintenance
