// Test 8 of the checker: the tuning records, marked by interval when not valid.
#include "zelmcurvano/maintenance/checkersupport.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/maintenance/checker.h"
#include "zelmcurvano/maintenance/checkersupport.h"
#include "zelmcurvano/maintenance/report.h"
#include "zelmcurvano/maintenance/setrecords.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/output/state.h"

#include <algorithm>
#include <vector>

namespace maintenance::check {

// Label k names values[k] of a tuning record; the same value sits in column k + 4 of the copied
// rows, so the order here has to follow the record's.
const char* const tunlabels[9] = {"SYV", "SYH", "SXV", "SXH", "PYV", "PYH", "PXV", "PXH", "WXYV"};

// Test 8: the tuning records, marked "#" by interval when not valid.
void test8(Run& run) {
    auto& s = core::state();
    auto& st = state();
    // Without the agreement flag "o" the test is skipped, and r8 keeps the value it had.
    if (run.pointsagree != QLatin1String("o")) return;
    // The page of this test starts three rows below r7: row r is the heading, r + 1 to r + 20 the
    // records and r + 21 the legend. r8 publishes that first row in the shared run.
    const int16_t r = int16_t(run.r7 + 3);
    run.r8 = r;
    // The records the set has, as read; a record past the end of the file reads as blank.
    const int count = std::clamp<int>(s.nbtunings, 0, 20);
    // The tuning area follows areas whose sizes depend on the set, so its position is summed from
    // the counts. With 2 curves, 100 points, 10 weights and a comreclen of 80 this gives 230 +
    // 3000 + 140 + 2000 + 6 = 5376. A wrong count in the state shifts the whole read.
    const int64_t pos = int64_t(int16_t(62 * s.nbcourbes + 106)) + 30LL * s.nbcoord + 14LL * s.nbweights +
                        int64_t(int16_t(25 * run.comreclen)) + 6;
    const QByteArray area = readdatafile(pos, 46LL * count);
    std::vector<QByteArray> recs(21);
    // Row 0 and column 0 stay unused. Columns 1 and 2 hold the width and the font size, 3 the
    // orientation, 4 to 12 the nine values and 13 the mark; this copy is what the dialogue
    // changes.
    std::array<std::array<QString, 14>, 21> tuncopy;
    for (int i = 1; i <= 20; ++i) {
        // Records are 46 bytes long, so record 3 starts at byte 92 of the area. Numbers past count
        // get an empty record and are decoded from 46 zero bytes, which keeps the page at twenty
        // rows whatever the set holds.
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
    // Counts the displays: the first shows the lines built above, the later ones show the marks
    // given meanwhile.
    int16_t pass = 1;
    bool marked = false;
    const bool fr = core::french();
    Verdict v;
    for (;;) {
        // The marks just given exist only in tuncopy, so the lines are built again from it before
        // they are shown. The values go back from text to number here to pass through tunvalue
        // again.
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
        // The heading row stays blank while the question is open; its text depends on the verdict
        // and is set after the loop.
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
        // Leaving here drops the marks given so far, as they are only in tuncopy and the file is
        // written further down.
        if (v.kind == Verdict::Cancel) return;
        if (v.kind == Verdict::Confirm) break;
        // Marks an interval, both ends included: with a = 3 and b = 5, rows 3, 4 and 5 get "#".
        // Marks add up from one pass to the next, and no pass takes one away.
        for (int i = v.a; i <= v.b; ++i) tuncopy[size_t(i)][13] = QStringLiteral("#");
        ++pass;
        m.msgtext =
            tr2("Demande de confirmation : ", "Confirmation request : ") + num(pass) + QStringLiteral(". ");
        marked = true;
        // When the verdict covers the whole area there is nothing left to confirm. The loop ends
        // with a kind other than Confirm, which selects the second heading and message 1083 below.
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
    // A confirmed area gets message 1084 if an earlier pass marked something and 1085 if nothing
    // was marked, each with its own colour.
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
        // Byte 42 of the record holds the mark, one Latin-1 character, with a blank standing for
        // no mark. Only the first count rows have a record to change: with 4 tunings and the
        // interval 3 to 6, records 3 and 4 are written with "#".
        rec[42] = mk.isEmpty() ? ' ' : char(mk.at(0).toLatin1());
        out += rec;
    }
    // A plain confirmation leaves the file untouched; so does a refused write or a set without
    // tunings.
    const bool write = marked && !run.writerefused && count > 0;
    if (write) {
        const QString path = s.curfile5;
        // The content before the write is held in memory so that the handler below can put it back
        // if the write fails halfway.
        const QByteArray before = rt::readFile(path);
        try {
            guardedwrite(run, [&] {
                // The set's own channel on the file is closed first, since the file is then
                // replaced as a whole.
                core::closefile(core::setfile_tunings);
                if (checkerfaulthook()) checkerfaulthook()("tuning");
                core::writewholefile(path, out);
            });
        } catch (const rt::Error&) {
            // An error while putting the old content back is swallowed, so that the caller gets
            // the first error, the one that explains the failure.
            try {
                core::writewholefile(path, before);
            } catch (const rt::Error&) {}
            throw;
        }
    }
    showpage(1, int16_t(r + 2), [&] {
        // The refusal flag is read a second time because write was worked out before guardedwrite
        // ran. The tunings count as modified only if the flag is still clear.
        if (write && !run.writerefused) core::setmodif(core::setfile_tunings, true);
    });
}

} // namespace maintenance::check

namespace maintenance {

// Values strictly between -0.01 and 0.01 read as "n/s", so 0.005 and the zeros of a blank record
// do; others show with at most one decimal, 2.34 as 2.3.
QString tunvalue(float v) {
    if (v > -0.01f && v < 0.01f) return QStringLiteral("n/s");
    return rt::Format(double(v), QStringLiteral("#.#"));
}

} // namespace maintenance
