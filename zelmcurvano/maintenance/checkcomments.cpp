// Tests 6 and 7 of the checker: the names of the non-numeric values and the
// comment lines of the graph, in the comment area of the data file.
#include "zelmcurvano/maintenance/checkersupport.h"

#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/maintenance/checker.h"
#include "zelmcurvano/maintenance/checkersupport.h"
#include "zelmcurvano/maintenance/report.h"
#include "zelmcurvano/maintenance/setrecords.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"

#include <algorithm>

namespace maintenance::check {

namespace {

// The 1-based byte position of record 1 of the comment area in the data file.
int64_t commentarea() {
    const auto& s = core::state();
    const int16_t head = int16_t(62 * s.nbcourbes + 106); // a 16-bit sum, as stored sets rely on
    return int64_t(head) + 30LL * s.nbcoord + 14LL * s.nbweights + 4;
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
                rt::filePut(core::setfile_comments, i, run.area[size_t(i)]);
            }
        });
    } catch (const rt::Error&) {
        try {
            core::closefile(core::setfile_comments);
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

} // namespace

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

} // namespace maintenance::check
