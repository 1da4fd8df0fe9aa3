#include "zelmcurvano/maintenance/checker.h"

#include "forms/controls.h"
#include "forms/form.h"
#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/putinplace.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/backup.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/curves/numeric.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/maintenance/rebuild.h"
#include "zelmcurvano/maintenance/setrecords.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/mainwin/choosers.h"
#include "zelmcurvano/mainwin/colours.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace maintenance {

namespace {

// Thrown to end the command at once ("leave"): no closing message, no count.
struct Leave {};

QString msg(int n) {
    return messages::getmsg(static_cast<int16_t>(n), 0);
}

QString num(int64_t v) {
    return QString::number(v);
}

// The state of one run.
struct Run {
    QString pointsagree;
    int readonlyshown = 0;
    int writerefused = 0;
    int comreclen = 82;
    int16_t l2 = 0;  // the row variable test 2 hands to test 3
    int16_t r3 = 10; // the first row of test 3's block
    int64_t anomalies = 0;
    std::vector<int64_t> bycurve; // records by the curve number they carry
    int16_t listrow = 0;          // the last listing row of test 3's repair, 0 without
    int16_t t4 = 17;              // the first row of test 4's block
    int16_t e4 = 0;               // 1 when test 4 wrote its inapplicable line
    int16_t r5 = 0;               // the first row of test 5's block, 0 when skipped
    int16_t r6 = 0, r7 = 0;       // the first rows of tests 6 and 7, 0 when skipped
    int16_t test6 = 0;            // 1 when test 6 ended with a confirmation or a deletion
    std::vector<QByteArray> area; // the comment records 1..25 as read (index 0 unused)
    int16_t r8 = 0;               // the first row of test 8's block
    QByteArray points;            // the point area as test 3 left it, for test 4
    bool pointskept = false;      // points holds it (no repair changed the area since)
};

void leaveif(int16_t sw) {
    if (core::isswitch(sw)) throw Leave{};
}

// Shows rows first..last as a page and waits for ok; released runs once
// the page is let go, before the stop switches are tested.
void showpage(int16_t first, int16_t last, const std::function<void()>& released = {}) {
    if (forms::Form* f = reportform()) {
        f->setProp(QStringLiteral("commande1"), QStringLiteral("Enabled"), true);
        f->hideForm();
    }
    output::state().printkeymode = QStringLiteral("ena");
    printreport(first, last);
    output::showmodal(1, 0, 0);
    if (released) released();
    leaveif(2);
}

// The checker's yes/no question; an empty answer is no whatever the console's default.
bool consolequestion(const QString& question) {
    auto& m = messages::state();
    messages::resetf3();
    m.msgtext = messages::addmsg(1, question + messages::getmsg(62, 1));
    m.needanswer = QStringLiteral("n");
    m.defanswer.clear();
    m.f3showcancel = QStringLiteral("N");
    messages::f3turn();
    m.f3showcancel.clear();
    leaveif(1);
    return messages::yesno(m.answer, QString()) == QLatin1String("O");
}

// A data file whose attributes are exactly read-only (1) or read-only and archive (33).
bool readonlyfile() {
    const int a = rt::GetAttr(core::state().curfile);
    return a == 1 || a == 33;
}

// Runs one write step: a refusal (error 75) is remembered and the write
// skipped; any other error goes to the command's error handling.
template <class F> bool guardedwrite(Run& run, F&& write) {
    try {
        write();
        return true;
    } catch (const rt::Error& e) {
        if (e.number() != 75) throw;
        // Told once, so the user knows the repairs and marks were not stored.
        if (!run.writerefused && !run.readonlyshown) {
            core::showmsg(0, msg(1312), 48, QStringLiteral("information"));
            run.readonlyshown = 1;
        }
        run.writerefused = 1;
        return false;
    }
}

// Test 1: curves declared against the records of the curve file.
void test1(Run& run) {
    auto& s = core::state();
    const int16_t d = s.parambuf.nbcurves;
    s.nbcourbes = d;
    const int64_t len = QFileInfo(s.curfile2).size();
    const double exact = double(len) / 62.0;
    const int64_t rounded = int64_t(std::nearbyint(exact)); // halves to even
    if (rounded > 32767) rt::raise(rt::errOverflow);
    const int16_t n2 = int16_t(rounded);
    const bool fr = s.lang == QLatin1String("F");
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
    if (n2 < d) return;
    if (readonlyfile()) {
        core::showmsg(0, msg(1312), 48, QStringLiteral("information"));
        run.readonlyshown = 1;
        return;
    }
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
    core::closefile(2);
    guardedwrite(run, [&] {
        WorkFile transit(QStringLiteral("transit"));
        transit.append(curves);
        if (checkerfaulthook()) checkerfaulthook()("cut");
        transit.putinplace(s.curfile2);
    });
    core::popen(0, s.curfile2, 2, QStringLiteral("r"), 62, 0);
    leaveif(4);
    if (!run.writerefused) core::setmodif(2, true);
}

// Test 2: the total of the curves' point counts against the point records.
void test2(Run& run) {
    auto& s = core::state();
    const int16_t d = s.nbcourbes;
    const bool fr = s.lang == QLatin1String("F");
    const QByteArray curves = rt::readFile(s.curfile2);
    run.l2 = 0;
    state().nbtotpts = 0;
    state().maxnpoints = 0;
    s.curvepts.assign(d + 1, 0);
    for (s.curcourbe = 1; s.curcourbe <= d; ++s.curcourbe) {
        const int64_t at = 62LL * (s.curcourbe - 1);
        // A record past the end of the curve file reads as zeros.
        const int32_t np = at + 4 <= curves.size() ? rt::getI32(curves, at) : 0;
        s.curvepts[s.curcourbe] = np;
        if (np > state().maxnpoints) state().maxnpoints = np;
        state().nbtotpts += np;
    }
    int64_t p = state().maxnpoints;
    state().nbpages = 1;
    while (p > 32766) {
        ++state().nbpages;
        p -= 32766;
    }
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
    int16_t l2 = 8;
    for (s.curcourbe = 1; s.curcourbe <= d; ++s.curcourbe) {
        const int c = s.curcourbe;
        setrow(l2 + 1,
               fr ? QStringLiteral("courbe ") + num(c) + QStringLiteral(" nombre de points ") +
                        num(s.curvepts[c])
                  : QStringLiteral("curve ") + num(c) + QStringLiteral(" number of points ") +
                        num(s.curvepts[c]),
               fr ? QStringLiteral("12") : QStringLiteral("0"));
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
    run.l2 = l2;
    showpage(1, l2 + 2);
}

void repair3(Run& run);

// Test 3: the curve and point numbers of every point record against the
// ranges the curve records give; marks each record's indicator.
void test3(Run& run) {
    auto& s = core::state();
    auto& st = state();
    output::drz_forecolor(11, 0, 0);
    const int16_t d = s.parambuf.nbcurves;
    const int n = std::max<int>(0, s.nbcourbes);
    const QByteArray curves = rt::readFile(s.curfile2);
    std::vector<int64_t> f(size_t(std::max<int>(n, d)) + 1, 0);
    run.bycurve.assign(size_t(n) + 1, 0);
    s.curvepts.resize(f.size(), 0);
    for (int c = 1; c <= d; ++c) {
        const int64_t at = 62LL * (c - 1);
        s.curvepts[c] = at + 4 <= curves.size() ? rt::getI32(curves, at) : 0;
        f[c] = f[c - 1] + s.curvepts[c];
    }
    st.cumpoints.assign(f.begin(), f.end());
    const int32_t total = s.nbcoord;
    QByteArray pts = readpoints(1, total);
    bool changed = false;
    int64_t anomalies = 0, consistent = 0, valid = 0;
    int32_t calls = 0;
    int c = 1; // the first curve whose range may hold the record
    for (int32_t k = 1; k <= total; ++k) {
        while (c <= d && k > f[c]) ++c;
        if (!passorstop(total, k, calls, int16_t(std::min(c, int(d))))) throw Leave{};
        char* r = pts.data() + int64_t(k - 1) * core::pointRecLen;
        const int16_t v = rt::getI16(pts, int64_t(k - 1) * core::pointRecLen + 16);
        const int32_t pn = rt::getI32(pts, int64_t(k - 1) * core::pointRecLen + 18);
        char* ind = r + 23;
        auto mark = [ind, &changed](char a, char b) {
            changed = changed || ind[0] != a || ind[1] != b || ind[2] != ' ';
            ind[0] = a;
            ind[1] = b;
            ind[2] = ' ';
        };
        if (v > s.nbcourbes || v < 0) {
            mark('c', ' ');
            ++anomalies;
            continue;
        }
        ++run.bycurve[size_t(v)];
        ++valid;
        if (d <= 0) continue;
        if (c > d) {
            mark('c', ' ');
            ++anomalies;
        } else if (v != c) {
            mark('c', ' ');
            ++anomalies;
        } else if (pn != k - f[c - 1]) {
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
    run.points = std::move(pts);
    run.pointskept = true;
    const bool fr = s.lang == QLatin1String("F");
    QString gaps =
        fr ? QStringLiteral("Nombre de points par courbe d'après indicateurs n° de courbe\r\nEcarts détectés "
                            "par courbe : ")
           : QStringLiteral(
                 "Number of points per curve from indicators n° curve\r\nDetected gaps by curves : ");
    if (valid == total) {
        bool any = false;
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
    if (run.listrow > r + 6) run.t4 = int16_t(run.listrow + 1);
}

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

// Choice 1: the records in anomaly are left out of a copy of the point
// area; the set is rebuilt from it only once the user agrees, so a No at
// the confirmation leaves the set as it was.
void eliminate(Run& run) {
    auto& s = core::state();
    auto& m = messages::state();
    s.backuptitle = msg(24) + s.curfile;
    core::backupdataset();
    s.backuptitle.clear();
    if (s.backupstate == QLatin1String("op1")) {
        reopenset();
        return;
    }
    reopenset();
    const int32_t n = s.nbcoord;
    const QByteArray pts = readpoints(1, n);
    QByteArray kept;
    kept.reserve(pts.size());
    const int16_t d = s.parambuf.nbcurves;
    const auto& f = state().cumpoints;
    std::vector<int32_t> lost(size_t(std::max<int>(d, 0)) + 1, 0);
    int32_t e = 0, calls = 0;
    int c = 1;
    for (int32_t k = 1; k <= n; ++k) {
        if (!passorstop(n, k, calls, 0)) throw Leave{};
        const int64_t at = int64_t(k - 1) * core::pointRecLen;
        const char* ind = pts.constData() + at + 23;
        while (c <= d && k > f[size_t(c)]) ++c;
        if (ind[0] == 'c' || ind[1] == 'p') {
            ++e;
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
    if (messages::yesno(m.answer, QString()) == QLatin1String("O")) {
        clearreport(0, 0);
        const int32_t left = int32_t(kept.size() / core::pointRecLen);
        int row = 1;
        for (int32_t i = 1; i <= left; ++i) {
            const core::PointRec r = core::PointRec::decode(kept.mid(int64_t(i - 1) * core::pointRecLen));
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
        messages::resetf3();
        m.msgtext = messages::addmsg(1, msg(27) + QLatin1Char(' ') + num(e) + QLatin1Char(' ') +
                                            messages::getmsg(28, 1));
        m.needanswer = QStringLiteral("n");
        m.defanswer.clear();
        m.f3showcancel = QStringLiteral("N");
        messages::f3turn();
        m.f3showcancel.clear();
        leaveif(1);
        if (messages::yesno(m.answer, QString()) != QLatin1String("O")) return;
    }
    if (run.writerefused) return;
    const Companions old = readcompanions();
    Companions changed = old;
    for (int k = 1; k <= d; ++k)
        if (lost[size_t(k)] > 0) {
            const int64_t at = int64_t(k - 1) * core::curveRecLen;
            if (at + 4 <= changed.curves.size())
                rt::putI32(changed.curves, at, std::max(0, rt::getI32(changed.curves, at) - lost[size_t(k)]));
        }
    const int32_t oldcoord = s.nbcoord, oldrecs = s.nbptrecs;
    bool done = false;
    guardedwrite(run, [&] {
        try {
            WorkFile transit(QStringLiteral("transit"));
            transit.append(kept);
            if (checkerfaulthook()) checkerfaulthook()("compaction");
            writecompanions(changed);
            s.nbcoord = oldcoord - e;
            s.nbptrecs = oldrecs - e;
            core::setmodif(1, true);
            core::setmodif(2, true);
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
    if (!done) reopenset();
    loadcurvetables();
}

// Choice 2: every record gets the curve and point numbers of its place.
void renumber(Run& run) {
    auto& s = core::state();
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
        if (c <= d) {
            rt::putI16(pts, at + 16, int16_t(c));
            rt::putI32(pts, at + 18, k - f[size_t(c) - 1]);
            pts.replace(at + 23, 3, "   ");
        } else {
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

// The tested value of point record p (byte offset): the ordinate when the
// set's non-numeric variable lies on y, else the abscissa, in single precision.
float testedvalue(const QByteArray& pts, int64_t p, bool ordinate) {
    return float(rt::getF64(pts, p + (ordinate ? 8 : 0)));
}

// Test 4: the values on the x axis of each curve follow its direction and
// stay past the bound the change of variable or the range of all values sets.
void test4(Run& run) {
    auto& s = core::state();
    auto& st = state();
    const int16_t d = s.nbcourbes;
    const int32_t total = s.nbcoord;
    const int n = std::max<int>(0, d);
    const bool onY = s.parambuf.nonumaxis == QLatin1String("Y");
    const bool yrange = onY && s.parambuf.nonumpts != 0;
    const bool ycheck = onY && s.parambuf.nonumpts > 0;
    QByteArray pts = run.pointskept && run.points.size() == int64_t(total) * core::pointRecLen
                         ? std::move(run.points)
                         : readpoints(1, total);
    run.points.clear();
    run.pointskept = false;
    bool changed = false;
    const float top = 3.402823E+38f;
    float gmin = top, gmax = -top;
    st.curvemin.assign(size_t(n) + 1, top);
    st.curvemax.assign(size_t(n) + 1, -top);
    // Only the point records the file holds are taken as points.
    auto count = [&](int c) -> int32_t {
        if (size_t(c) >= st.cumpoints.size() || size_t(c) >= s.curvepts.size()) return 0;
        const int64_t from = st.cumpoints[size_t(c) - 1];
        return int32_t(std::clamp<int64_t>(std::min<int64_t>(s.curvepts[size_t(c)], total - from), 0, total));
    };
    auto recat = [&](int c, int32_t j) {
        return (int64_t(st.cumpoints[size_t(c) - 1]) + j - 1) * core::pointRecLen;
    };
    for (int c = 1; c <= n; ++c) {
        const int32_t np = count(c);
        int32_t calls = 0;
        for (int32_t j = 1; j <= np; ++j) {
            if (!passorstop(np, j, calls, int16_t(c))) throw Leave{};
            const float v = testedvalue(pts, recat(c, j), yrange);
            if (v < gmin) gmin = v;
            if (v < st.curvemin[size_t(c)]) st.curvemin[size_t(c)] = v;
            if (v > gmax) gmax = v;
            if (v > st.curvemax[size_t(c)]) st.curvemax[size_t(c)] = v;
        }
    }
    QString f;
    float sh = 0;
    if (!ycheck) {
        f = s.parambuf.chvarx;
        sh = -s.parambuf.xshift;
    } else {
        f = s.parambuf.chvary;
        sh = gmin > 0 ? gmin : gmax < 0 ? gmax : 0.0f;
    }
    const bool fr = s.lang == QLatin1String("F");
    float lo = 0, hi = 0;
    int64_t anomalies = 0, validated = 0;
    int16_t inapplicable = 0;
    for (int c = 1; c <= d; ++c) {
        if (gmin < 0 && gmax > 0) {
            lo = gmin;
            hi = gmax;
        } else if (f.toUpper() == QLatin1String("O")) {
            if (gmin > 0) lo = std::fabs(sh);
            if (gmax < 0) hi = sh;
        } else {
            lo = gmin;
            hi = gmax;
        }
        const float ref = lo < 0 && hi <= 0 ? hi : lo;
        const char kase = ref >= 0 ? 'A' : hi <= 0 ? 'B' : 'C';
        s.curcourbe = int16_t(c);
        auto& m = messages::state();
        m.msgtext = msg(367) + QStringLiteral(" ; ") + msg(577) + (fr ? QStringLiteral(" ") : QString()) +
                    num(c) + QStringLiteral("/") + num(d);
        messages::resetf3();
        messages::f3ask();
        QCoreApplication::processEvents();
        leaveif(1);
        const int32_t np = count(c);
        if (np <= 0) continue;
        const QString dir = curvedirection(
            np, [&](int32_t j) { return testedvalue(pts, recat(c, j), ycheck); }, st.curvemin[size_t(c)],
            st.curvemax[size_t(c)]);
        if (dir == QLatin1String("n/a")) {
            ++inapplicable;
            continue;
        }
        const bool up = dir.startsWith(QLatin1String("cr"));
        float prev = 0;
        for (int32_t j = 1; j <= np; ++j) {
            const int64_t p = recat(c, j);
            const float v = testedvalue(pts, p, ycheck);
            bool bad;
            if (j == 1)
                bad = kase == 'A' ? v < ref : kase == 'B' ? v > hi : v < lo;
            else
                bad = up ? (v < prev || v < lo) : (v > prev || v > hi);
            prev = v;
            char& m3 = pts.data()[p + 25];
            changed = changed || m3 != (bad ? 'a' : ' ');
            m3 = bad ? 'a' : ' ';
            if (bad) {
                ++anomalies;
            } else {
                ++validated;
                (up ? lo : hi) = v;
            }
        }
    }
    output::drz_mousepointer(0, 0, 0);
    int16_t f3 = 3;
    messages::unloadform(f3);
    if (total > 0 && changed && !run.writerefused)
        guardedwrite(run, [&] {
            if (checkerfaulthook()) checkerfaulthook()("xmarks");
            core::putpoints(1, pts);
        });
    const int16_t t = run.t4;
    const bool bad = anomalies > 0;
    const QString col = bad ? QStringLiteral("12") : QStringLiteral("10");
    setrow(t,
           tr2("4) ce contrôle vérifie que les valeurs sur l'axe x sont croissantes ",
               "4) This procedure checks that values on 'ox' axis are in increasing order "),
           QStringLiteral("0"));
    setrow(t + 1,
           tr2(" et supérieures à la valeur du changement de variable",
               " and above the value of the shift of variable"),
           QStringLiteral("0"));
    setrow(t + 2,
           (fr    ? QStringLiteral("nombre de points en anomalie sur l'axe x             = ")
            : bad ? QStringLiteral("number of points in anomaly on 'ox' axis             = ")
                  : QStringLiteral("number of points in anomaly on 'ox' axis            = ")) +
               num(anomalies),
           col);
    setrow(t + 3,
           (fr    ? QStringLiteral("nombre de points validés dans le contrôle axe x      = ")
            : bad ? QStringLiteral("number of points validated in this check-up     = ")
                  : QStringLiteral("number of points validated in this check-up      = ")) +
               num(validated),
           col);
    run.e4 = inapplicable > 0 ? 1 : 0;
    if (run.e4)
        setrow(t + 4,
               tr2("Ce contrôle a été trouvé inapplicable à certaines courbes au nombre de : ",
                   "This check-out has been found inapplicable to the following number of curves : ") +
                   num(inapplicable),
               QStringLiteral("13"));
    setrow(t + 4 + run.e4, QString(), QStringLiteral("0"));
    setrow(t + 5 + run.e4, QString(), QStringLiteral("0"));
    showpage(1, int16_t(t + 5));
}

// Test 5: every weight record designates a point of its curve (curve
// number and abscissa in single precision).
void test5(Run& run) {
    auto& s = core::state();
    const auto& st = state();
    const int32_t nw = s.nbweights;
    run.r5 = 0;
    if (nw <= 0 || s.curfile6.isEmpty() || !rt::fileExists(s.curfile6)) return;
    const QByteArray weights = rt::readFile(s.curfile6);
    const int32_t total = s.nbcoord;
    const QByteArray pts = readpoints(1, total);
    const int n = s.nbcourbes;
    int64_t anomalies = 0, validated = 0;
    for (int32_t k = 1; k <= nw; ++k) {
        const int64_t at = int64_t(k - 1) * core::weightRecLen;
        // A record past the end of the companion reads as blank (curve 0).
        const int16_t c =
            at + core::weightRecLen <= weights.size() ? rt::getI16(weights, at + 4) : int16_t(0);
        const float x = at + core::weightRecLen <= weights.size() ? rt::getF32(weights, at + 6) : 0.0f;
        bool found = false;
        // A curve number outside the set designates no point.
        if (c >= 1 && c <= n && size_t(c) < st.cumpoints.size()) {
            // Only the point records the file holds are searched.
            const int64_t from = st.cumpoints[size_t(c) - 1],
                          to = std::min<int64_t>(st.cumpoints[size_t(c)], total);
            for (int64_t j = from; j < to && !found; ++j) {
                const int64_t p = j * core::pointRecLen;
                found = rt::getI16(pts, p + 16) == c && float(rt::getF64(pts, p)) == x;
            }
        }
        if (found)
            ++validated;
        else
            ++anomalies;
    }
    const int16_t r = int16_t(run.t4 + 5 + run.e4);
    run.r5 = r;
    const bool fr = s.lang == QLatin1String("F");
    const bool bad = anomalies > 0;
    const QString col = bad ? QStringLiteral("12") : QStringLiteral("10");
    auto eq = [](int blanks) { return QString(blanks, QLatin1Char(' ')) + QStringLiteral("= "); };
    setrow(r,
           tr2("5) ce contrôle vérifie que les valeurs n° courbe et position des pondérations ",
               "5) This procedure checks that values n° curve and position of the weights "),
           QStringLiteral("0"));
    setrow(r + 1,
           tr2(" correspondent effectivement à des coordonnées de points ",
               " are consistent with the coordinates of points"),
           QStringLiteral("0"));
    setrow(r + 2,
           (fr ? QStringLiteral("nombre de lignes de pondération en anomalie") + eq(bad ? 14 : 13)
               : QStringLiteral("number of lines of weight in anomaly") + eq(bad ? 13 : 12)) +
               num(anomalies),
           col);
    setrow(r + 3,
           (fr ? QStringLiteral("nombre de lignes de pondération validées") + eq(bad ? 7 : 5)
               : QStringLiteral("number of lines of weight validated") + eq(bad ? 5 : 6)) +
               num(validated),
           col);
    setrow(r + 4, QString(), QStringLiteral("0"));
    setrow(r + 5, QString(), QStringLiteral("0"));
    showpage(1, int16_t(r + 5));
}

// The graph window carrying the report surface (window 1).
// Shows a page without waiting, for the console question that follows.
void showpagenowait(int16_t first, int16_t last) {
    forms::Form* f = reportform();
    if (f) {
        f->hideForm();
        f->setProp(QStringLiteral("commande1"), QStringLiteral("Enabled"), false);
    }
    output::state().printkeymode = QStringLiteral("ena");
    printreport(first, last);
    if (f) f->showForm();
}

// The 1-based byte position of record 1 of the comment area in the data file.
int64_t commentarea() {
    const auto& s = core::state();
    const int16_t head = int16_t(62 * s.nbcourbes + 106); // a 16-bit sum, as stored sets rely on
    return int64_t(head) + 30LL * s.nbcoord + 14LL * s.nbweights + 4;
}

// count bytes of the data file from 1-based position pos; what lies past
// its end reads as blanks.
QByteArray readdatafile(int64_t pos, int64_t count) {
    QFile f(core::state().curfile);
    QByteArray b;
    if (f.open(QIODevice::ReadOnly) && pos >= 1 && f.seek(pos - 1)) b = f.read(count);
    if (b.size() < count) b.append(QByteArray(count - b.size(), ' '));
    return b;
}

// The outcome of the area confirmation dialogue.
struct Verdict {
    enum Kind { Cancel, Confirm, Interval } kind = Cancel;
    int16_t a = 0, b = 0;
    bool all = false;
};

// An interval "a-b" with 1 <= a, b <= n; false when the answer is not one.
bool parseinterval(const QString& answer, int n, int16_t& a, int16_t& b) {
    const int p = answer.indexOf(QLatin1Char('-'));
    if (p < 0) return false;
    QString ta = answer.left(p), tb = answer.mid(p + 1);
    if (!core::isnumber(ta) || !core::isnumber(tb)) return false;
    auto toint = [](const QString& t, int16_t& v) {
        const double d = std::nearbyint(rt::CDbl(t));
        if (d < -32768 || d > 32767) rt::raise(rt::errOverflow);
        v = int16_t(d);
        return double(v) == core::typedvalue(t);
    };
    if (!toint(ta, a) || !toint(tb, b)) return false;
    return a >= 1 && a <= n && b >= 1 && b <= n;
}

// The question already in msgtext is asked; an empty answer confirms.
Verdict areadialogue(int n) {
    auto& m = messages::state();
    auto abandon = [] {
        if (core::isswitch(1)) {
            core::finmodule();
            throw Leave{};
        }
    };
    auto cancel = [] { core::showmsg(0, msg(21), 64, msg(99)); };
    m.needanswer = QStringLiteral("n");
    m.defanswer = QStringLiteral("o");
    messages::f3turn();
    m.defanswer.clear();
    abandon();
    Verdict v;
    if (m.answer == QLatin1String("annul")) {
        cancel();
        return v;
    }
    if (m.answer != QLatin1String("n") && m.answer != QLatin1String("N")) {
        v.kind = Verdict::Confirm;
        return v;
    }
    for (;;) {
        messages::resetf3();
        m.msgtext = messages::addmsg(
            1,
            tr2("Entrez l'intervalle de lignes à supprimer sous la forme 'a-b' avec a et b compris entre 1 "
                "et ",
                "Enter the interval of the lines to delete according to the format 'a-b' with a & b between "
                "1 & ") +
                num(n));
        m.needanswer = QStringLiteral("n");
        messages::f3turn();
        abandon();
        if (m.answer == QLatin1String("annul")) {
            cancel();
            return v;
        }
        if (parseinterval(m.answer, n, v.a, v.b)) {
            v.kind = Verdict::Interval;
            v.all = v.a == 1 && v.b == n;
            return v;
        }
    }
}

// The fields of comment record rec: offsets and widths of the text and the name.
int textwidth(const Run& run) {
    return run.comreclen == 212 ? 200 : 70;
}

// Writes records a..b of the comment member file from the area copy; when
// one write fails the file is put back as it was.
bool putcomments(Run& run, int a, int b) {
    if (a > b || run.writerefused) return !run.writerefused;
    const QString path = core::state().curfile4;
    const QByteArray before = rt::readFile(path);
    try {
        return guardedwrite(run, [&] {
            for (int i = a; i <= b; ++i) {
                if (checkerfaulthook()) checkerfaulthook()("comment");
                rt::filePut(4, i, run.area[size_t(i)]);
            }
        });
    } catch (const rt::Error&) {
        try {
            core::closefile(4);
            core::writewholefile(path, before);
        } catch (const rt::Error&) {}
        throw;
    }
}

// The block of tests 6 and 7 after the dialogue.
void areablock(int16_t row, const QString& head, const Verdict& v) {
    setrow(row, head, QStringLiteral("0"));
    if (v.kind == Verdict::Confirm)
        setrow(row + 1, msg(1085), QStringLiteral("10"));
    else
        setrow(row + 1, msg(v.all ? 1083 : 1084), QStringLiteral("2"));
    setrow(row + 2, QString(), QStringLiteral("0"));
}

// Shows the block's page; a deletion marks the comment file once the page is let go.
void areapage(int16_t last, int16_t file, bool changed) {
    showpage(1, last, [&] {
        if (changed) core::setmodif(file, true);
    });
}

// Reads the 25 records of the comment area into the copy once.
void readarea(Run& run) {
    if (!run.area.empty()) return;
    const int64_t pos = commentarea();
    const QByteArray all = readdatafile(pos, 25LL * run.comreclen);
    run.area.assign(26, QByteArray());
    for (int i = 1; i <= 25; ++i)
        run.area[size_t(i)] = all.mid(int64_t(i - 1) * run.comreclen, run.comreclen);
}

QString field(const QByteArray& rec, int at, int width) {
    return rt::getText(rec.leftJustified(at + width, ' '), at, width);
}

// Test 6: the names of the values of the non-numeric variable.
void test6(Run& run) {
    auto& s = core::state();
    auto& st = state();
    run.area.clear();
    run.test6 = 0;
    run.r6 = 0;
    if (run.pointsagree != QLatin1String("o") || st.nbnonnum <= 0) return;
    readarea(run);
    const int tw = textwidth(run);
    const int16_t r = run.r5 > 0 ? int16_t(run.r5 + 5) : int16_t(run.t4 + 5 + run.e4);
    run.r6 = r;
    for (int i = 1; i <= 25; ++i) {
        st.listlines[size_t(i)] = num(i) + QStringLiteral("     ") + field(run.area[size_t(i)], 1 + tw, 10);
        setrow(r + i, st.listlines[size_t(i)], QStringLiteral("0"));
    }
    setrow(r, QString(), QStringLiteral("0"));
    showpagenowait(r, int16_t(r + 25));
    auto& m = messages::state();
    messages::resetf3();
    m.msgtext = tr2("Contrôle des valeurs de la variable non numérique :",
                    "Checking of the values of the non numerical variable :");
    m.msgtext = messages::addmsg(
        1, QStringLiteral("\r\n") +
               tr2("Confirmez vous les lignes affichées comme noms de variable non "
                   "numérique ?",
                   "Do you confirm the displayed lines as names of non numerical variable ?"));
    m.msgtext =
        messages::addmsg(1, QStringLiteral("\r\n") + tr2("Au delà de : ", "Beyond : ") + num(st.nbnonnum) +
                                tr2(" les lignes devraient être vides.", " the lines should be empty."));
    const Verdict v = areadialogue(25);
    clearreport(r, int16_t(r + 25));
    if (v.kind == Verdict::Cancel) return;
    if (v.kind == Verdict::Interval) {
        for (int i = v.a; i <= v.b; ++i) run.area[size_t(i)].replace(1 + tw, 10, QByteArray(10, ' '));
        putcomments(run, v.a, v.b);
    }
    areablock(
        r,
        tr2("6) ce contrôle vérifie le contenu de la zone variable non numérique du fichier de données",
            "6) This procedure checks the content of the area of the non numerical variable in the data "
            "file"),
        v);
    areapage(int16_t(r + 2), 4, v.kind == Verdict::Interval && !run.writerefused);
    run.test6 = 1;
    (void)s;
}

// Test 7: the comment lines of the graph.
void test7(Run& run) {
    auto& s = core::state();
    auto& st = state();
    run.r7 = 0;
    if (run.pointsagree != QLatin1String("o")) return;
    // The flags and names are kept as read (or as test 6 left them).
    readarea(run);
    const int tw = textwidth(run);
    const int16_t r = run.r6 > 0 ? int16_t(run.r6 + 3) : int16_t(std::max<int>(run.t4 + run.e4, run.r5) + 5);
    run.r7 = r;
    output::drz_fontsize(11, 0, s.extcomments == QLatin1String("1") ? 8.0f : 10.0f);
    const QByteArray fresh = readdatafile(commentarea(), 25LL * run.comreclen);
    for (int i = 1; i <= 25; ++i) {
        st.listlines[size_t(i)] =
            num(i) + QStringLiteral("     ") + field(fresh.mid(int64_t(i - 1) * run.comreclen), 1, tw);
        setrow(r + i, st.listlines[size_t(i)], QStringLiteral("0"));
    }
    setrow(r, QString(), QStringLiteral("0"));
    showpagenowait(r, int16_t(r + 25));
    auto& m = messages::state();
    messages::resetf3();
    m.msgtext = messages::addmsg(1, tr2("Confirmez vous les lignes affichées comme commentaires ?",
                                        "Do you confirm the displayed lines as comments ?"));
    const Verdict v = areadialogue(25);
    clearreport(r, int16_t(r + 25));
    if (v.kind == Verdict::Cancel) return;
    if (v.kind == Verdict::Interval) {
        for (int i = v.a; i <= v.b; ++i) run.area[size_t(i)].replace(1, tw, QByteArray(tw, ' '));
        putcomments(run, v.a, v.b);
    }
    areablock(r,
              num(6 + run.test6) +
                  tr2(") Ce contrôle vérifie le contenu de la zone commentaires du fichier de données",
                      ") This procedure checks the content of the comments area in the data file"),
              v);
    areapage(int16_t(r + 2), 4, v.kind == Verdict::Interval && !run.writerefused);
}

const char* const tunlabels[9] = {"SYV", "SYH", "SXV", "SXH", "PYV", "PYH", "PXV", "PXH", "WXYV"};

// Test 8: the tuning records, marked "#" by interval when not valid.
void test8(Run& run) {
    auto& s = core::state();
    auto& st = state();
    if (run.pointsagree != QLatin1String("o")) return;
    const int16_t r = int16_t(run.r7 + 3);
    run.r8 = r;
    // The records the set has, as read; a record past the end of the file reads as blank.
    const int count = std::clamp<int>(s.nbtunings, 0, 20);
    const int64_t pos = int64_t(int16_t(62 * s.nbcourbes + 106)) + 30LL * s.nbcoord + 14LL * s.nbweights +
                        int64_t(int16_t(25 * run.comreclen)) + 6;
    const QByteArray area = readdatafile(pos, 46LL * count);
    std::vector<QByteArray> recs(21);
    std::array<std::array<QString, 14>, 21> tuncopy;
    for (int i = 1; i <= 20; ++i) {
        recs[size_t(i)] = i <= count ? area.mid(int64_t(i - 1) * 46, 46) : QByteArray();
        const core::TuningRec t =
            core::TuningRec::decode(recs[size_t(i)].isEmpty() ? QByteArray(46, '\0') : recs[size_t(i)]);
        auto& row = tuncopy[size_t(i)];
        row[1] = num(t.scrwidth);
        row[2] = num(t.fontsize);
        // A blank record's letters are zero bytes, which the screen draws as a
        // glyph of their own ("△"): they show as nothing.
        const auto letters = [](QString l) { return l.remove(QChar(0)); };
        row[3] = letters(t.orient);
        for (int k = 0; k < 9; ++k) row[size_t(k + 4)] = rt::CStrSingle(t.values[size_t(k)]);
        row[13] = letters(t.mark);
        QString line = num(i) + QStringLiteral(" ; ") + row[1] + QStringLiteral(" ; ") + row[2] +
                       QStringLiteral(" ; ") + row[3];
        for (int k = 0; k < 9; ++k)
            line += (k ? QStringLiteral(" ; ") : QStringLiteral(" = ")) + QLatin1Char(' ') +
                    QLatin1String(tunlabels[k]) + QLatin1Char(' ') + tunvalue(t.values[size_t(k)]);
        st.listlines[size_t(i)] = line + QStringLiteral(" = ") + row[13];
    }
    auto& m = messages::state();
    int16_t pass = 1;
    bool marked = false;
    const bool fr = s.lang == QLatin1String("F");
    Verdict v;
    for (;;) {
        if (pass > 1)
            for (int i = 1; i <= 20; ++i) {
                const auto& row = tuncopy[size_t(i)];
                QString line = num(i) + QStringLiteral(" ; ") + row[1] + QStringLiteral(" ; ") + row[2] +
                               QStringLiteral(" ; ") + row[3];
                for (int k = 0; k < 9; ++k)
                    line += QStringLiteral(" =  (") + QLatin1String(tunlabels[k]) + QStringLiteral(") ") +
                            tunvalue(float(rt::CDbl(row[size_t(k + 4)])));
                st.listlines[size_t(i)] = line + QStringLiteral(" = ") + row[13];
            }
        for (int i = 1; i <= 20; ++i) setrow(r + i, st.listlines[size_t(i)], QStringLiteral("0"));
        setrow(
            r + 21,
            QStringLiteral("S/P: screen/printer ; Y/X: axis ; V/H: vertical/horizontal ; WXY : window XY)"),
            QStringLiteral("0"));
        setrow(r, QString(), QStringLiteral("0"));
        showpagenowait(r, int16_t(r + 21));
        messages::resetf3();
        const QString nl = QStringLiteral("\r\n");
        m.msgtext = messages::addmsg(
            1, fr ? QStringLiteral("Confirmez vous les lignes affichées comme réglages ?") + nl +
                        QStringLiteral("(les lignes avec '#' en dernière position sont considérées comme non "
                                       "valides par le programme") +
                        nl +
                        QStringLiteral(
                            "(et seront ultérieurement supprimés du fichier des données et paramêtres)") +
                        nl +
                        QStringLiteral(
                            "('n/s' signifie valeur proche de zéro non utilisable en tant que réglage)") +
                        nl +
                        QStringLiteral(
                            "Si la zone ne contient que des 'n/s', cela correspond à une zone vide et "
                            "elle peut être confirmée.")
                  : QStringLiteral("Do you confirm the displayed lines as tunings ?") + nl +
                        QStringLiteral("(lines with a final '#' are considered as unvalid by the programme") +
                        nl + QStringLiteral("(and will be soon erased from the data and parameters file)") +
                        nl + QStringLiteral("('n/s' stands for quasi null value unusable as tuning)") + nl +
                        QStringLiteral(
                            "If the area displays only some 'n/s' this is equivalent to an empty area "
                            "and it should be confirmed."));
        v = areadialogue(20);
        if (v.kind == Verdict::Cancel) return;
        if (v.kind == Verdict::Confirm) break;
        for (int i = v.a; i <= v.b; ++i) tuncopy[size_t(i)][13] = QStringLiteral("#");
        ++pass;
        m.msgtext =
            tr2("Demande de confirmation : ", "Confirmation request : ") + num(pass) + QStringLiteral(". ");
        marked = true;
        if (v.all) break;
    }
    const QString head =
        num(7 + run.test6) +
        (v.kind == Verdict::Confirm
             ? tr2(") Ce contrôle vérifie le contenu de la zone réglagess du fichier de données",
                   ") This procedure checks the content of the tuningss area in the data file")
             : tr2(") Ce contrôle vérifie le contenu de la zone réglages du fichier de données",
                   ") This procedure checks the content of the tuningss area in the data file"));
    setrow(r, head, QStringLiteral("0"));
    if (v.kind == Verdict::Confirm)
        setrow(r + 1, msg(marked ? 1084 : 1085), marked ? QStringLiteral("4") : QStringLiteral("10"));
    else
        setrow(r + 1, msg(1083), QStringLiteral("2"));
    setrow(r + 2, QString(), QStringLiteral("0"));
    // Only the marks change; every other byte of each record stays as read.
    QByteArray out;
    for (int i = 1; i <= count; ++i) {
        QByteArray rec = recs[size_t(i)];
        const QString mk = tuncopy[size_t(i)][13];
        rec[42] = mk.isEmpty() ? ' ' : char(mk.at(0).toLatin1());
        out += rec;
    }
    const bool write = marked && !run.writerefused && count > 0;
    if (write) {
        const QString path = s.curfile5;
        const QByteArray before = rt::readFile(path);
        try {
            guardedwrite(run, [&] {
                core::closefile(5);
                if (checkerfaulthook()) checkerfaulthook()("tuning");
                core::writewholefile(path, out);
            });
        } catch (const rt::Error&) {
            try {
                core::writewholefile(path, before);
            } catch (const rt::Error&) {}
            throw;
        }
    }
    showpage(1, int16_t(r + 2), [&] {
        if (write && !run.writerefused) core::setmodif(5, true);
    });
}

void closing(const Run& run) {
    auto& s = core::state();
    auto& m = messages::state();
    int16_t graph = 1;
    messages::unloadform(graph);
    messages::resetf3();
    m.msgtext.clear();
    QString text = tr2("fin du module de détection des anomalies", "End of the anomalies detection module");
    if (run.writerefused)
        text += QStringLiteral("\r\n") +
                tr2("(écriture refusée : aucune marque ni correction n'a été enregistrée)",
                    "(write refused: no mark nor repair was stored)");
    m.msgtext = messages::addmsg(1, text);
    m.needanswer = QStringLiteral("n");
    m.f3showcancel = QStringLiteral("N");
    const int32_t counted = s.cmdcount;
    messages::f3turn();
    m.f3showcancel.clear();
    if (core::isswitch(1)) {
        // The console's own end of the command may have counted it already.
        if (s.cmdcount == counted) s.cmdcount += 1;
        return;
    }
    core::finmodule();
    s.modid = QStringLiteral("fin");
    s.cmdcount += 1;
    core::closefile(0);
}

// The tests in their order; each runs under the command's error handling:
// Yes to the error box goes on with the next test.
bool runtests(Run& run) {
    auto& s = core::state();
    using Step = void (*)(Run&);
    const Step steps[] = {test1, test2, test3, test4, test5, test6, test7, test8};
    for (Step step : steps) {
        try {
            step(run);
        } catch (const rt::Error& e) {
            if (!errorbox(e)) {
                s.abortflag = QStringLiteral("O");
                core::finmodule();
                return false;
            }
        }
    }
    return true;
}

} // namespace

forms::Form* reportform() {
    const output::WindowProvider p = output::setWindowProvider({});
    output::setWindowProvider(p);
    return p.form ? p.form(1, 0) : nullptr;
}

QString tunvalue(float v) {
    if (v > -0.01f && v < 0.01f) return QStringLiteral("n/s");
    return rt::Format(double(v), QStringLiteral("#.#"));
}

int curvedirectionpairs(int32_t n) {
    if (n < 100) return curves::minl(n, 10);
    if (n < 1000) return int(std::nearbyint(5.0 * n / 100.0)) + 10;
    if (n < 10000) return int(std::nearbyint(5.0 * n / 1000.0)) + 15;
    return 75;
}

QString curvedirection(int32_t n, const std::function<float(int32_t)>& value, float lo, float hi) {
    const int m = curvedirectionpairs(n);
    for (int i = 0; i <= m; ++i) {
        // Pairs past the middle would leave the curve; they cannot be reached
        // before a result for short curves, and m stays below n for long ones.
        if (i + 1 > n || n - i < 1) break;
        const float a = value(i + 1), b = value(n - i);
        if (a == lo && b == hi) return QStringLiteral("cr");
        if (a == hi && b == lo) return QStringLiteral("dec");
        if (a == lo) return QStringLiteral("cr0");
        if (a == hi) return QStringLiteral("dec0");
        if (b == hi) return QStringLiteral("cr0");
        if (b == lo) return QStringLiteral("dec0");
    }
    return QStringLiteral("n/a");
}

std::function<void(const char*)>& checkerfaulthook() {
    static std::function<void(const char*)> hook;
    return hook;
}

int32_t palettecolour(int n) {
    // The 16 colours of the text-mode palette, as BGR longs.
    static const int32_t pal[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                    0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                    0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    return pal[std::clamp(n, 0, 15)];
}

void setrow(int r, const QString& text, const QString& colour) {
    auto& rows = state().reportlines;
    if (r < 0) return;
    if (size_t(r) >= rows.size()) rows.resize(size_t(r) + 1);
    rows[size_t(r)] = {text, colour};
}

QString rowtext(int r) {
    const auto& rows = state().reportlines;
    return r >= 0 && size_t(r) < rows.size() ? rows[size_t(r)][0] : QString();
}

QString rowcolour(int r) {
    const auto& rows = state().reportlines;
    return r >= 0 && size_t(r) < rows.size() ? rows[size_t(r)][1] : QString();
}

void clearreport(int16_t first, int16_t last) {
    if (first == 0) first = 1;
    if (last == 0) last = 50;
    for (int r = first; r <= last; ++r) setrow(r, QString(), QStringLiteral("0"));
}

void printreport(int16_t& first, int16_t& last) {
    output::drz_cls(11, 0);
    for (int r = first; r <= last; ++r) {
        const QString c = rowcolour(r);
        output::drz_forecolor(11, 0, palettecolour(c.isEmpty() ? 0 : c.toInt()));
        output::drz_print(11, 0, rowtext(r), 0, 0);
    }
}

void reportsurface() {
    const auto& s = core::state();
    forms::Form* f = reportform();
    QPushButton* ok = f ? f->find<QPushButton>(QStringLiteral("commande1")) : nullptr;
    if (ok) {
        ok->setVisible(true);
        ok->setEnabled(true);
        // Enter ends the page as the ok button does.
        forms::setDefaultButton(ok);
    }
    output::drz_scalemode(1, 0, 3);
    output::drz_scaleheight(1, 0, float(s.scrheight));
    output::drz_scalewidth(1, 0, float(s.scrwidth));
    output::drawelem().curtarget(0);
    output::drawelem().ivisible(false, 0);
    if (ok) {
        // The scale just set maps scrwidth x scrheight onto the client area,
        // so the button sits at 0.8 of the window, not of the screen.
        const QSize client = f->clientSize();
        const float top = 0.8f * float(client.height()), left = 0.8f * float(client.width());
        f->setProp(QStringLiteral("commande1"), QStringLiteral("Top"), double(top) * s.twipsy);
        f->setProp(QStringLiteral("commande1"), QStringLiteral("Left"), double(left) * s.twipsx);
    }
}

void detectionmodule() {
    auto& s = core::state();
    graphwin::state().graphresize = QStringLiteral("o");
    clearreport(0, 0);
    reportsurface();
    s.modid = QStringLiteral("détection");
    output::drz_cls(11, 0);
    core::applyfont(3, 1);
    Run run;
    try {
        leaveif(1);
        setrow(1, msg(772), QStringLiteral("0"));
        setrow(2, msg(773), QStringLiteral("0"));
        showpage(1, 2);
        core::choosedataset();
        leaveif(1);
        // The set kept as it was open is backed up here; the checker goes on
        // whatever that question was answered.
        if (s.keepset == QLatin1String("n/a")) {
            core::backupdataset();
            if (s.abortflag == QLatin1String("O")) s.abortflag = QStringLiteral("N");
        }
        core::closefile(0);
        s.commentlen = s.extcomments == QLatin1String("1") ? 212 : 82;
        core::opendataset(0, QStringLiteral("111110"), s.commentlen);
        leaveif(4);
        core::checkxyfile();
        s.nbcoord = s.nbptrecs;
        s.parambuf = core::ParamRec::decode(rt::fileGet(3, 1, core::paramRecLen));
        state().nbtotpts = 0;
        s.nbcourbes = s.parambuf.nbcurves;
        s.ptsperpage = 0;
        state().datesflag = s.parambuf.dates.toUpper();
        state().nbnonnum = s.parambuf.nonumpts;
        const int n = std::max<int>(0, s.nbcourbes);
        state().curvenames.assign(n + 1, QString());
        s.curvepts.assign(n + 1, 0);
        state().cumpoints.assign(n + 1, 0);
        run.comreclen = s.commentlen;
        if (!runtests(run)) return;
        closing(run);
    } catch (const Leave&) {
    } catch (const rt::Error& e) {
        if (!errorbox(e)) s.abortflag = QStringLiteral("O");
        core::finmodule();
    }
}

} // namespace maintenance
