// Tests 1 to 3 of the checker: the curve records, the point count and the
// curve and point numbers of every point record, with the repair of test 3.
#include "zelmcurvano/maintenance/checkersupport.h"

#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/backup.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/maintenance/checker.h"
#include "zelmcurvano/maintenance/checkersupport.h"
#include "zelmcurvano/maintenance/rebuild.h"
#include "zelmcurvano/maintenance/report.h"
#include "zelmcurvano/maintenance/setrecords.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace maintenance::check {

// Test 1: curves declared against the records of the curve file.
void test1(Run& run) {
    auto& s = core::state();
    // The declared count from the general data file is the reference for this test. It is also
    // copied into nbcourbes, which test 2 takes as its loop limit and test 3 as the highest curve
    // number a record may carry.
    const int16_t d = s.parambuf.nbcurves;
    s.nbcourbes = d;
    const int64_t len = QFileInfo(s.curfile2).size();
    const double exact = double(len) / 62.0;
    // The file length need not be a whole number of 62-byte records, since it is rounded to the
    // nearest count. With 3 curves declared, 186 bytes give 3, 200 bytes give 3.23 and so 3 as
    // well, and 230 bytes give 3.71 and so 4. The bound on the next line keeps the cast to 16 bits
    // from wrapping.
    const int64_t rounded = int64_t(std::nearbyint(exact)); // halves to even
    if (rounded > 32767) rt::raise(rt::errOverflow);
    const int16_t n2 = int16_t(rounded);
    const bool fr = core::french();
    if (n2 == d) {
        setrow(1,
               tr2("1) ce contrôle vérifie la cohérence entre le nombre de courbes et le nombre de données "
                   "par courbe",
                   "1) This procedure checks the coherence between the number of curves and the number of "
                   "lines in "
                   "the curves file"),
               QStringLiteral("0"));
        setrow(2,
               tr2("cohérence entre lignes de données fichier 2 et fichier 3",
                   "coherence between number of records in file 2 and file 3"),
               QStringLiteral("10"));
        setrow(3, QString(), QStringLiteral("0"));
        setrow(4, QString(), QStringLiteral("0"));
        showpage(1, 4);
        return;
    }
    setrow(1,
           tr2("1) Ce contrôle vérifie la cohérence entre le nombre de courbes et le nombre de données par "
               "courbe",
               "1) This procedure checks the coherence between the number of curves and the number of lines "
               "in the "
               "curves file"),
           QStringLiteral("0"));
    setrow(2,
           (fr ? QStringLiteral("nombre de records fichiers données par courbe                = ")
               : QStringLiteral("number of records in curves file                = ")) +
               num(n2),
           QStringLiteral("12"));
    setrow(3,
           (fr ? QStringLiteral("nombre de courbes déclarées dans fichier données générales   = ")
               : QStringLiteral("number of declared curves in general data file   = ")) +
               num(d),
           QStringLiteral("12"));
    setrow(4, QString(), QStringLiteral("0"));
    showpage(1, 4);
    // Too few curve records are only reported. The repair below works by cutting the file down to
    // the declared count, so it has nothing to offer when the file is already shorter.
    if (n2 < d) return;
    if (readonlyfile()) {
        core::showmsg(0, msg(1312), 48, QStringLiteral("information"));
        run.readonlyshown = 1;
        return;
    }
    // Three agreements are needed before anything is written: the console question, then an OK
    // box, then a yes/no box. A refusal at any of them returns with the curve file untouched.
    if (!consolequestion(tr2("voulez-vous ajuster le nombre de records du fichier 2 ",
                             "do you want to adjust the number of records in file 2 ")))
        return;
    if (core::showmsg(1, msg(850), 17, msg(37)) != rt::btnOK) return;
    if (core::showmsg(1, msg(19), 276, msg(102)) != rt::btnYes) {
        core::showmsg(0, msg(20), 64, msg(37));
        return;
    }
    // The first D records go to a work file that replaces the curve file
    // by rename, so the old file stays whole until the new one is complete.
    // The point area is addressed from the declared count, so the points
    // already lie where D curve records put them: nothing of file 1 moves.
    const QByteArray curves = rt::readFile(s.curfile2).left(62LL * d);
    // The curve file is closed before the work file takes its place and is opened again below,
    // whether the write went through or was refused with error 75. Any other error leaves through
    // guardedwrite before that reopening.
    core::closefile(core::setfile_curves);
    guardedwrite(run, [&] {
        WorkFile transit(QStringLiteral("transit"));
        transit.append(curves);
        if (checkerfaulthook()) checkerfaulthook()("cut");
        transit.putinplace(s.curfile2);
    });
    core::popen(0, s.curfile2, core::setfile_curves, QStringLiteral("r"), core::curveRecLen, 0);
    leaveif(4);
    // The curve file is flagged as modified only when no write has been refused in this run, since
    // a refusal means that the cut was skipped.
    if (!run.writerefused) core::setmodif(core::setfile_curves, true);
}

// Test 2: the total of the curves' point counts against the point records.
void test2(Run& run) {
    auto& s = core::state();
    const int16_t d = s.nbcourbes;
    const bool fr = core::french();
    const QByteArray curves = rt::readFile(s.curfile2);
    // Zero stays in l2 when the totals agree, because the function then returns early. Test 3
    // takes any value up to 9 as meaning that its block starts at row 10.
    run.l2 = 0;
    state().nbtotpts = 0;
    state().maxnpoints = 0;
    // The table is indexed by curve number from 1, hence the extra entry. Entry 0 stays at zero.
    s.curvepts.assign(d + 1, 0);
    for (s.curcourbe = 1; s.curcourbe <= d; ++s.curcourbe) {
        const int64_t at = 62LL * (s.curcourbe - 1);
        // A record past the end of the curve file reads as zeros.
        const int32_t np = at + 4 <= curves.size() ? rt::getI32(curves, at) : 0;
        s.curvepts[s.curcourbe] = np;
        if (np > state().maxnpoints) state().maxnpoints = np;
        state().nbtotpts += np;
    }
    // Pages are counted by taking 32766 points off the longest curve until the rest fits. With
    // 70000 points the rest goes 70000, 37234, 4468, which gives 3 pages. A curve of exactly 32766
    // points still makes one page.
    int64_t p = state().maxnpoints;
    state().nbpages = 1;
    while (p > 32766) {
        ++state().nbpages;
        p -= 32766;
    }
    // With a single page the page size is the longest curve's own count. With several it is the
    // full 32766, even if the last page is only partly filled.
    s.ptsperpage = state().nbpages > 1 ? 32766 : state().maxnpoints;
    if (state().nbtotpts == s.nbcoord) {
        setrow(
            5,
            tr2("2) ce contrôle vérifie la cohérence entre le nombre d'enregistrement du fichier 1 contenant "
                "les ",
                "2) This procedure checks coherence between the number of records in file 1 containing the "),
            QStringLiteral("0"));
        setrow(
            6,
            tr2("coordonnées des points et les paramêtres nombre de courbes (fichier 3) et nombre de points ",
                "coordinates of the points and the parameters number of curves (file 3) and number of "
                "points "),
            QStringLiteral("0"));
        setrow(7, tr2("par courbe (fichier 2)", "by curve (file 2)"), QStringLiteral("0"));
        setrow(8,
               tr2("cohérence entre lignes de coordonnées fichier 1 et fichiers 2 et 3",
                   "coherence between number of records in file 1 and files 2 and 3"),
               QStringLiteral("10"));
        setrow(9, QString(), QStringLiteral("0"));
        run.pointsagree = QStringLiteral("o");
        showpage(1, 9);
        return;
    }
    const QString total = (fr ? QStringLiteral("nombre total de points d'après fichier 2 et 3      = ")
                              : QStringLiteral("total number of points according to files 2 and 3      = ")) +
                          num(state().nbtotpts);
    const QString coords = (fr ? QStringLiteral("nombre de lignes de coordonnées fichier 1          = ")
                               : QStringLiteral("total number of coordinates file 1          = ")) +
                           num(s.nbcoord);
    setrow(
        5,
        tr2("2) le nombre total de points est calculé par cumul du nombre de points par courbe (fichier 2)",
            "2) The number of points is calculated by cumul of the number of points by curve (file 2)"),
        QStringLiteral("0"));
    setrow(6,
           tr2("dans une boucle limitée par le nombre de courbes (fichier 3)",
               "in a loop limited by the number of curves (file 3)"),
           QStringLiteral("0"));
    setrow(7, total, QStringLiteral("12"));
    setrow(8, coords, QStringLiteral("12"));
    // l2 is the last row in use, so each curve line goes to l2 + 1. Rows 5 to 8 hold the heading
    // and the two totals, which puts curve 1 on row 9.
    int16_t l2 = 8;
    for (s.curcourbe = 1; s.curcourbe <= d; ++s.curcourbe) {
        const int c = s.curcourbe;
        setrow(l2 + 1,
               fr ? QStringLiteral("courbe ") + num(c) + QStringLiteral(" nombre de points ") +
                        num(s.curvepts[c])
                  : QStringLiteral("curve ") + num(c) + QStringLiteral(" number of points ") +
                        num(s.curvepts[c]),
               fr ? QStringLiteral("12") : QStringLiteral("0"));
        // Row 19 has just been written, so the page is full. It is shown, and the next one starts
        // with three heading rows, which is why l2 goes back to 3 and the next curve lands on row
        // 4. The first page thus takes curves 1 to 11 and curve 12 opens the second.
        if (l2 == 18) {
            showpage(1, l2 + 1);
            clearreport(1, 18);
            setrow(1, tr2("2° contrôle (suite) :", "2° control (continued) :"), QStringLiteral("0"));
            setrow(2, total, QStringLiteral("0"));
            setrow(3, coords, QStringLiteral("0"));
            l2 = 3;
        } else {
            ++l2;
        }
    }
    setrow(l2 + 1, QString(), QStringLiteral("0"));
    setrow(l2 + 2, QString(), QStringLiteral("0"));
    // Test 3 receives the row of the last curve line, not that of the two blank rows after it, so
    // its own block starts over those blanks. With three curves l2 is 11 and test 3 begins at row
    // 12.
    run.l2 = l2;
    showpage(1, l2 + 2);
}

namespace {

void repair3(Run& run);

} // namespace

// Test 3: the curve and point numbers of every point record against the
// ranges the curve records give; marks each record's indicator.
void test3(Run& run) {
    auto& s = core::state();
    auto& st = state();
    output::drz_forecolor(11, 0, 0);
    const int16_t d = s.parambuf.nbcurves;
    const int n = std::max<int>(0, s.nbcourbes);
    const QByteArray curves = rt::readFile(s.curfile2);
    // f holds running totals: curve c owns the records f[c-1] + 1 to f[c]. Counts of 3 and 2 give
    // 0, 3, 5, so record 4 is point 1 of curve 2. The size follows the larger of the two curve
    // counts so that either can index it.
    std::vector<int64_t> f(size_t(std::max<int>(n, d)) + 1, 0);
    run.bycurve.assign(size_t(n) + 1, 0);
    s.curvepts.resize(f.size(), 0);
    for (int c = 1; c <= d; ++c) {
        const int64_t at = 62LL * (c - 1);
        s.curvepts[c] = at + 4 <= curves.size() ? rt::getI32(curves, at) : 0;
        f[c] = f[c - 1] + s.curvepts[c];
    }
    // The running totals are published here because eliminate walks the records against cumpoints,
    // without computing them again.
    st.cumpoints.assign(f.begin(), f.end());
    const int32_t total = s.nbcoord;
    QByteArray pts = readpoints(1, total);
    bool changed = false;
    int64_t anomalies = 0, consistent = 0, valid = 0;
    PassSteps step(total);
    // c only moves forward, as the record numbers rise, so the whole pass needs a single walk over
    // the curves. A curve with no points is stepped over because its total equals the one before
    // it. Once c exceeds d, the record lies past the last declared range.
    int c = 1; // the first curve whose range may hold the record
    // readpoints gives every record asked for, so that the fields are read
    // in place.
    if (pts.size() < int64_t(std::max(total, 0)) * core::pointRecLen) rt::raise(rt::errBadRecordLength);
    // The pointer is taken once and stays valid because nothing resizes or copies pts during the
    // loop. The array is moved away only after the pass and the write.
    char* const first = pts.data();
    for (int32_t k = 1; k <= total; ++k) {
        while (c <= d && k > f[c]) ++c;
        // A stop requested during the pass ends the command before any mark is written back, so
        // the marks in the file stay as they were.
        if (!step(k, int16_t(std::min(c, int(d))))) throw Leave{};
        char* r = first + int64_t(k - 1) * core::pointRecLen;
        int16_t v;
        int32_t pn;
        // The fields are copied out with memcpy because the record is a plain byte buffer with no
        // alignment promised. The curve number is 16 bits at offset 16, the point number 32 bits
        // at offset 18, and the three indicator bytes start at offset 23.
        std::memcpy(&v, r + 16, sizeof v);
        std::memcpy(&pn, r + 18, sizeof pn);
        char* ind = r + 23;
        // Every mark goes through here so that changed turns true only when a byte really differs.
        // A second run over an unchanged set then finds the same marks in place and writes
        // nothing.
        auto mark = [ind, &changed](char a, char b) {
            changed = changed || ind[0] != a || ind[1] != b || ind[2] != ' ';
            ind[0] = a;
            ind[1] = b;
            ind[2] = ' ';
        };
        // A curve number outside 0 to nbcourbes must be dealt with first, since v indexes bycurve
        // just below. Such a record is not counted in valid either, which later keeps the gap list
        // from being worked out on incomplete counts.
        if (v > s.nbcourbes || v < 0) {
            mark('c', ' ');
            ++anomalies;
            continue;
        }
        ++run.bycurve[size_t(v)];
        ++valid;
        // With no declared curve there is no range to compare with, so the record is counted under
        // the number it carries but neither marked nor put among the anomalies.
        if (d <= 0) continue;
        if (c > d) {
            mark('c', ' ');
            ++anomalies;
        } else if (v != c) {
            mark('c', ' ');
            ++anomalies;
        } else if (pn != k - f[c - 1]) {
            // The curve number is right and only the point number is off, so the first indicator
            // byte is kept as found and the second becomes p. With counts of 3 and 2, record 5
            // must carry point 5 - 3 = 2.
            mark(ind[0], 'p');
            ++anomalies;
        } else {
            mark(' ', ' ');
            ++consistent;
        }
    }
    // Only a pass that changed a mark writes; the points go back at once.
    if (total > 0 && changed && !run.writerefused)
        guardedwrite(run, [&] {
            if (checkerfaulthook()) checkerfaulthook()("marks");
            core::putpoints(1, pts);
        });
    // Test 4 can take the points from here, with their new marks, instead of reading the file
    // again. They are kept even if the write was refused. A repair clears them, since the area may
    // then differ.
    run.points = std::move(pts);
    run.pointskept = true;
    const bool fr = core::french();
    QString gaps =
        fr ? QStringLiteral("Nombre de points par courbe d'après indicateurs n° de courbe\r\nEcarts détectés "
                            "par courbe : ")
           : QStringLiteral(
                 "Number of points per curve from indicators n° curve\r\nDetected gaps by curves : ");
    if (valid == total) {
        bool any = false;
        // Each difference is the records carrying the number minus the points declared for it: 3
        // records against a count of 4 gives delta = -1. Number 0 is included with an expected
        // count of 0, so records that carry no curve show up as a gap.
        for (int v = 0; v <= n; ++v) {
            const int64_t want = size_t(v) < s.curvepts.size() ? s.curvepts[v] : 0;
            if (run.bycurve[size_t(v)] != want) {
                gaps += QStringLiteral(" - delta ") + num(v) + QStringLiteral(" = ") +
                        num(run.bycurve[size_t(v)] - want);
                any = true;
            }
        }
        if (!any) gaps += QStringLiteral(" néant/nothing");
    }
    output::drz_mousepointer(0, 0, 0);
    run.anomalies = anomalies;
    // The block follows test 2's curve lines when there are any beyond row 9. It is seven rows
    // long, the last one blank, so test 4 starts at r + 7.
    const int16_t r = run.l2 > 9 ? int16_t(run.l2 + 1) : int16_t(10);
    run.r3 = r;
    run.t4 = int16_t(r + 7);
    const QString col = anomalies > 0 ? QStringLiteral("12") : QStringLiteral("10");
    setrow(r,
           tr2("3) ce contrôle vérifie la cohérence des indicateurs n° courbe, n° point",
               "3) this procedure checks coherence of indicators n° curve, n° point"),
           QStringLiteral("0"));
    setrow(r + 1,
           tr2("nombre de records fichier 1 marqués en anomalie par",
               "number of records file 1 considered in anomaly "),
           col);
    setrow(r + 2,
           tr2("rapport aux paramêtres nombre de courbes, nombre de points par courbe  = ",
               "in respect of parameters number of curves, number of points by curve  = ") +
               num(anomalies),
           col);
    setrow(r + 3,
           tr2("nombre de records fichier 1 correspondant aux paramêtres ",
               "number of  records in file 1 coherent with parameters "),
           col);
    setrow(
        r + 4,
        tr2("nombre de courbes, nombre de points par courbe", "number of curves, number of points by curve") +
            QString(25, QLatin1Char(' ')) + QStringLiteral("= ") + num(consistent),
        col);
    setrow(r + 5, gaps, col);
    setrow(r + 6, QString(), col);
    showpage(1, int16_t(r + 5));
    if (anomalies == 0) return;
    repair3(run);
    // The listing shown by eliminate reuses the report rows from the top and may run past this
    // block. Test 4 then starts below its last row.
    if (run.listrow > r + 6) run.t4 = int16_t(run.listrow + 1);
}

namespace {

// Reopens files 1 to 5 as the set-up left them, for the tests that follow.
void reopenset() {
    auto& s = core::state();
    core::closefile(0);
    core::opendataset(0, QStringLiteral("111110"), s.commentlen);
    leaveif(4);
}

// The curve tables of test 3 from the curve file as it now stands.
void loadcurvetables() {
    auto& s = core::state();
    auto& st = state();
    const int16_t d = s.parambuf.nbcurves;
    const QByteArray curves = rt::readFile(s.curfile2);
    // The same tables as in test 3, rebuilt because a repair may have rewritten or restored the
    // curve file. A curve whose record is past the end of the file counts zero points.
    s.curvepts.assign(size_t(std::max<int>(d, s.nbcourbes)) + 1, 0);
    st.cumpoints.assign(s.curvepts.size(), 0);
    for (int c = 1; c <= d; ++c) {
        const int64_t at = 62LL * (c - 1);
        s.curvepts[c] = at + 4 <= curves.size() ? rt::getI32(curves, at) : 0;
        st.cumpoints[c] = st.cumpoints[c - 1] + s.curvepts[c];
    }
}

// The repair question of test 3: 1, 2, or 0 for "annul".
int repairchoice() {
    auto& m = messages::state();
    for (;;) {
        messages::resetf3();
        m.msgtext = messages::addmsg(
            1,
            tr2("voulez-vous éliminer les records en anomalie par rapport aux paramêtres (1);\r\nou "
                "recalculer tous les paramêtres n° courbe et n° point (2) \r\n(cliquez sur 'annul' pour "
                "abandonner cette opération)",
                "do you want to eliminate records in anomaly according to parameters (1);\r\nor recalculate "
                "all parameters n° curve and n° point (2) \r\n(click on 'cancel' to give up this step)"));
        m.needanswer = QStringLiteral("o");
        messages::f3turn();
        leaveif(1);
        QString a = m.answer;
        if (a == QLatin1String("annul")) {
            core::showmsg(0, msg(21), 64, msg(99));
            return 0;
        }
        // Something that is not a number gets a box: yes asks the question again, and no counts
        // the command and ends it. A number other than 1 or 2 only gets a message before the
        // question comes back.
        if (!core::isnumber(a)) {
            if (yesnobox(9)) continue;
            core::state().cmdcount += 1;
            throw Leave{};
        }
        const double v = core::typedvalue(a);
        if (v == 1) return 1;
        if (v == 2) return 2;
        core::showmsg(0, msg(22), 16, msg(98));
    }
}

constexpr int nweightsAt = 48; // in a curve record: npoints 4, name 40, weight 4

// The weights follow their points out of the records gone (ascending): a
// weight names its point by the record number in the whole set, so a weight
// of a record gone goes with it, its curve counting one weight less, and the
// later ones drop by the records gone before them.
void followpoints(Companions& c, const std::vector<int32_t>& gone) {
    if (!c.hasweights || gone.empty()) return;
    const int n = int(c.curves.size() / core::curveRecLen);
    // Only whole weight records are handled, and an incomplete one at the end is dropped. The
    // stale records at the tail are cut off from the live range first, because their point numbers
    // must be neither matched nor shifted.
    const int64_t len = c.weights.size() / core::weightRecLen * core::weightRecLen;
    // The records the grid's deletions left stale behind the live ones are
    // no weights of any point: they stay as they are.
    const int64_t live =
        std::clamp<int64_t>(len - int64_t(core::state().staleweights) * core::weightRecLen, 0, len);
    QByteArray out;
    out.reserve(len);
    int32_t dropped = 0;
    for (int64_t at = 0; at < live; at += core::weightRecLen) {
        const int32_t p = rt::getI32(c.weights, at);
        // The search relies on gone being sorted, and its position is also the number of records
        // removed before p. With records 3 and 7 gone, a weight on point 5 moves to 4, one on 7 is
        // dropped, and one on 9 moves to 7.
        const auto after = std::lower_bound(gone.begin(), gone.end(), p);
        if (after != gone.end() && *after == p) {
            const int16_t cv = rt::getI16(c.weights, at + 4);
            // The curve number comes from the weight record itself, so it is checked before it is
            // used as an offset into the curve records. The weight is dropped even when the number
            // fits no curve.
            if (cv >= 1 && cv <= n) {
                const int64_t k = int64_t(cv - 1) * core::curveRecLen + nweightsAt;
                rt::putI32(c.curves, k, std::max(0, rt::getI32(c.curves, k) - 1));
            }
            ++dropped;
            continue;
        }
        const qsizetype w = out.size();
        out.append(c.weights.constData() + at, core::weightRecLen);
        rt::putI32(out, w, p - int32_t(after - gone.begin()));
    }
    out.append(c.weights.constData() + live, len - live);
    c.weights = out;
    core::state().nbweights = std::max(0, core::state().nbweights - dropped);
}

// Choice 1: the records in anomaly are left out of a copy of the point
// area; the set is rebuilt from it only once the user agrees, so a No at
// the confirmation leaves the set as it was.
void eliminate(Run& run) {
    auto& s = core::state();
    auto& m = messages::state();
    s.backuptitle = msg(24) + s.curfile;
    core::backupdataset();
    s.backuptitle.clear();
    // This outcome of the backup step ends the repair: the set is reopened for the tests that
    // follow and nothing in it has been changed.
    if (s.backupstate == QLatin1String("op1")) {
        reopenset();
        return;
    }
    reopenset();
    const int32_t n = s.nbcoord;
    // The points are read again from the file, so the choice of what to remove rests on the marks
    // that test 3 stored there and not on a fresh comparison.
    const QByteArray pts = readpoints(1, n);
    QByteArray kept;
    kept.reserve(pts.size());
    const int16_t d = s.parambuf.nbcurves;
    const auto& f = state().cumpoints;
    std::vector<int32_t> lost(size_t(std::max<int>(d, 0)) + 1, 0);
    std::vector<int32_t> gone; // the records eliminated, in order
    int32_t e = 0, calls = 0;
    int c = 1;
    for (int32_t k = 1; k <= n; ++k) {
        if (!passorstop(n, k, calls, 0)) throw Leave{};
        const int64_t at = int64_t(k - 1) * core::pointRecLen;
        const char* ind = pts.constData() + at + 23;
        while (c <= d && k > f[size_t(c)]) ++c;
        // Either mark condemns the record. With counts of 3 and 2, a mark on record 4 puts 4 in
        // gone and adds one to lost[2], so curve 2 is later rewritten with a count of 1.
        if (ind[0] == 'c' || ind[1] == 'p') {
            ++e;
            gone.push_back(k);
            // A record inside a curve's range lowers that curve's count, so
            // the curve records keep matching the points left.
            if (c <= d) ++lost[size_t(c)];
            continue;
        }
        kept.append(pts.constData() + at, core::pointRecLen);
    }
    output::drz_mousepointer(0, 0, 0);
    messages::resetf3();
    m.msgtext = messages::addmsg(1, msg(26));
    m.needanswer = QStringLiteral("o");
    m.f3showcancel = QStringLiteral("N");
    messages::f3turn();
    m.f3showcancel.clear();
    leaveif(1);
    // The listing and the confirmation that closes it belong to the yes branch. Any other answer
    // goes straight on to the rewriting.
    if (messages::yesno(m.answer, QString()) == QLatin1String("O")) {
        clearreport(0, 0);
        const int32_t left = int32_t(kept.size() / core::pointRecLen);
        int row = 1;
        for (int32_t i = 1; i <= left; ++i) {
            const core::PointRec r =
                core::PointRec::decode(kept.mid(int64_t(i - 1) * core::pointRecLen, core::pointRecLen));
            // The first page starts at row 2 and takes 25 records. After a full page row goes back
            // to 0, so the later pages start at row 1 and take 26.
            if (row == 26) {
                showpage(1, 26);
                clearreport(0, 0);
                row = 0;
            }
            ++row;
            setrow(row,
                   QStringLiteral("courbe : ") + num(r.curve) + QStringLiteral(" point : ") + num(r.point) +
                       QStringLiteral(" absc = ") + rt::CStr(r.x) + QStringLiteral(" ordo = ") +
                       rt::CStr(r.y),
                   QStringLiteral("0"));
        }
        run.listrow = int16_t(row);
        showpage(1, int16_t(row));
        if (!consolequestion(msg(27) + QLatin1Char(' ') + num(e) + QLatin1Char(' '), 28)) return;
    }
    // After a refused write the set is left alone, since the steps below would have to write to
    // the same files.
    if (run.writerefused) return;
    // The companion records are kept twice: old goes back to disk if the rebuild fails, while
    // changed receives the lower point counts and the shifted weights.
    const Companions old = readcompanions();
    Companions changed = old;
    for (int k = 1; k <= d; ++k)
        if (lost[size_t(k)] > 0) {
            const int64_t at = int64_t(k - 1) * core::curveRecLen;
            if (at + 4 <= changed.curves.size())
                rt::putI32(changed.curves, at, std::max(0, rt::getI32(changed.curves, at) - lost[size_t(k)]));
        }
    followpoints(changed, gone);
    const int32_t oldcoord = s.nbcoord, oldrecs = s.nbptrecs;
    bool done = false;
    // The companions and the record counts are changed before the points are rebuilt, so a failure
    // has to undo them. The inner handler restores both and throws again, which lets guardedwrite
    // sort out error 75. A rebuild that merely returns false is undone in the same way after the
    // handler.
    guardedwrite(run, [&] {
        try {
            WorkFile transit(QStringLiteral("transit"));
            transit.append(kept);
            if (checkerfaulthook()) checkerfaulthook()("compaction");
            writecompanions(changed);
            s.nbcoord = oldcoord - e;
            s.nbptrecs = oldrecs - e;
            core::setmodif(core::setfile_main, true);
            core::setmodif(core::setfile_curves, true);
            done = rebuildxy(transit.path());
        } catch (const rt::Error&) {
            restorecompanions(old);
            s.nbcoord = oldcoord;
            s.nbptrecs = oldrecs;
            throw;
        }
        if (!done) {
            restorecompanions(old);
            s.nbcoord = oldcoord;
            s.nbptrecs = oldrecs;
        }
    });
    // done stays false after a refusal or a rebuild that did not complete, and the set is then
    // reopened. The tables are reloaded in either case, so that they match the curve file as it
    // ended up.
    if (!done) reopenset();
    loadcurvetables();
}

// Choice 2: every record gets the curve and point numbers of its place.
void renumber(Run& run) {
    auto& s = core::state();
    // The curve counts are taken as right here and the points are made to fit them, so the ranges
    // are loaded first.
    loadcurvetables();
    const int32_t total = s.nbcoord;
    QByteArray pts = readpoints(1, total);
    const int16_t d = s.parambuf.nbcurves;
    const auto& f = state().cumpoints;
    int32_t calls = 0;
    int c = 1;
    for (int32_t k = 1; k <= total && d > 0; ++k) {
        if (!passorstop(total, k, calls, 1)) throw Leave{};
        while (c <= d && k > f[size_t(c)]) ++c;
        const int64_t at = int64_t(k - 1) * core::pointRecLen;
        // With counts of 3 and 2, record 4 becomes curve 2, point 1, whatever it carried before.
        // The three blanks replace exactly three bytes, so the later records keep their offsets.
        if (c <= d) {
            rt::putI16(pts, at + 16, int16_t(c));
            rt::putI32(pts, at + 18, k - f[size_t(c) - 1]);
            pts.replace(at + 23, 3, "   ");
        } else {
            // A record beyond the last curve's range has no place to take its numbers from. Both
            // fields get 99 and its indicator bytes are left as they are.
            rt::putI16(pts, at + 16, 99);
            rt::putI32(pts, at + 18, 99);
        }
    }
    output::drz_mousepointer(0, 0, 0);
    if (total > 0 && !run.writerefused)
        guardedwrite(run, [&] {
            if (checkerfaulthook()) checkerfaulthook()("renumbering");
            core::putpoints(1, pts);
        });
}

// The repair of test 3, offered when records are in anomaly.
void repair3(Run& run) {
    // readonlyshown is shared with test 1 and guardedwrite, so the user is told about the
    // read-only file once per run, however many steps run into it.
    if (readonlyfile()) {
        if (!run.readonlyshown) core::showmsg(0, msg(1312), 48, QStringLiteral("information"));
        run.readonlyshown = 1;
        return;
    }
    const int choice = repairchoice();
    // A repair changes the point area: test 4 reads it again.
    if (choice) {
        run.points.clear();
        run.pointskept = false;
    }
    if (choice == 1) eliminate(run);
    if (choice == 2) renumber(run);
}

} // namespace

} // namespace maintenance::check
