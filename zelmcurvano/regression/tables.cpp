/*
 * Loads the Student, chi-square and Fisher tables from files of fixed-length records into the
 * shared state. readtables first offers to keep tables already in memory, then opens the files
 * through opentable, asks for sizes through asksize within what the files hold, and copies that
 * many records. The files stay open under their numbers from opentable until the copy is done, so
 * each way of giving up in between closes them. The outcome reaches the caller through runstatus,
 * usetables or the annulled module, not through a return value.
 */
#include "zelmcurvano/regression/tables.h"

#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/paths.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/datecalc.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/messages/commondlg.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/regression/state.h"

#include <algorithm>

namespace regression {

namespace {

using core::msg;

// number and reclen also steer the code: number 1 marks the Fisher file in opentable, and a record
// of 8 bytes marks it in tryopen. The records hold 2 + 2 + 4 bytes for Fisher, 2 + 4 for Student
// and 2 + 4 + 4 for chi-square.
struct TableFile {
    const char* label;
    const char* name;
    int number;
    int reclen;
    int notavailable; // message of the retry / ignore / abort question
};
const TableFile fisherfile{"Fisher", "quentab", 1, 8, 724};
const TableFile studentfile{"Student", "studnt95", 2, 6, 725};
const TableFile chi2file{"Kie2", "ki295", 3, 10, 726};

// What the opening of one table came to.
enum class Opened { Ok, Stop, Skip };

// The sizes a table's last record gives.
struct Sizes {
    int32_t records = 0;
    int16_t first = 0, second = 0; // Fisher: D and N; others: degrees of freedom
};

bool usesfisher() {
    const QString& m = core::state().modid;
    return m == QLatin1String("statistic2") || m == QLatin1String("tabstatwi");
}
// The deseasonalisation compares its F with the Fisher value of numerator 1:
// that column is loaded without a prompt when the table is there.
bool trendfisher() {
    return core::state().modid == QLatin1String("statistic3");
}

// Opens a table read-only and reads its sizes. False (the file closed) when
// it cannot be opened, is empty, or its last record disagrees with its length.
bool tryopen(const TableFile& t, const QString& path, Sizes& out) {
    if (path.isEmpty()) return false;
    try {
        rt::fileOpen(t.number, path, rt::OpenMode::Random, rt::Access::Read, rt::Share::Shared, t.reclen);
    } catch (const rt::Error&) { return false; }
    const int64_t len = rt::fileLOF(t.number);
    const auto recs = static_cast<int64_t>(rt::roundEven(static_cast<double>(len) / t.reclen));
    // The rounding allows a short tail but no missing bytes: 6003 bytes of 6-byte records give
    // 1000 and pass, while 6004 round up to 1001, need 6006 and are refused. The upper bound also
    // keeps the cast to 32 bits in range.
    bool ok = len > 0 && recs > 0 && recs * t.reclen <= len && recs <= 2000000;
    if (ok) {
        const QByteArray last = rt::fileGet(t.number, recs, t.reclen);
        out.records = static_cast<int32_t>(recs);
        out.first = rt::getI16(last, 0);
        out.second = t.reclen == 8 ? rt::getI16(last, 2) : int16_t{0};
        // A Fisher file has one record per pair, so 200 denominators and 50 numerators must make
        // 10000 records. In the other files the last record holds its own number, which limits
        // them to the 16-bit range.
        if (t.reclen == 8)
            ok = out.first > 0 && out.second > 0 && int64_t{out.first} * out.second == recs;
        else
            ok = out.first > 0 && out.first == recs;
    }
    // The file number has to be free again, since opentable may try another path under it.
    if (!ok) rt::fileClose(t.number);
    return ok;
}

// Opens one table from the table folder, or from a file the user picks.
Opened opentable(const TableFile& t, Sizes& sizes) {
    core::State& c = core::state();
    const QString deflt = tablefolder() + '/' + QLatin1String(t.name);
    QString path = deflt;
    // Tells the first failure from the second: a missing default file leads to the file dialog, a
    // failed choice to the retry, ignore or abort question.
    bool chosen = false;
    for (;;) {
        if (tryopen(t, path, sizes)) return Opened::Ok;
        if (!chosen) {
            const QString title =
                msg(58) + QStringLiteral(" :") + ' ' + QString::fromLatin1(t.name).toUpper();
            const int16_t b = core::showmsg(1, msg(583) + QLatin1String(t.name) + msg(584), 33, title);
            if (b != rt::btnOK) {
                core::closeallfiles();
                c.runstatus = QStringLiteral("echec");
                return Opened::Stop;
            }
            // Cleared beforehand so that a path left from an earlier dialog cannot pass for this
            // choice.
            messages::state().dlgresult[1].clear();
            const QString initdir = t.number == 1 ? rt::mapFixedPath(QStringLiteral("c:\\")) : QString();
            try {
                messages::cdlfile(
                    1, 0, QString(), QString(),
                    QStringLiteral("all files (*.*)|*.*|text files (*.txt)|*.txt|data files (*)|*"), 0,
                    initdir, QString());
            } catch (const rt::Error&) {
                // A cancelled dialog chooses no file.
                messages::state().dlgresult[1].clear();
            }
            // After a cancelled dialog the path is empty; tryopen refuses it, and the next turn of
            // the loop asks the retry question.
            path = messages::state().dlgresult[1];
            chosen = true;
            continue;
        }
        const int16_t b = core::showmsg(1, msg(t.notavailable), 34, msg(37));
        if (b == rt::btnAbort) {
            core::closeallfiles();
            core::closeapp();
            return Opened::Stop;
        }
        if (b == rt::btnRetry) {
            // A retry starts over with the default path, for a file that has been put in place
            // meanwhile, and offers the dialog again if it is still missing.
            path = deflt;
            chosen = false;
            continue;
        }
        // Ignoring the Fisher file lets the other two tables load, except for statistic2. There,
        // and for Student or chi-square, ignoring ends the whole load with usetables "n" and
        // runstatus left empty.
        if (t.number == 1 && c.modid != QLatin1String("statistic2")) return Opened::Skip;
        core::closeallfiles();
        state().usetables = QStringLiteral("n");
        return Opened::Stop;
    }
}

// One size prompt: the value 1..max, or 0 when the user gave up (readfail ran).
int16_t asksize(int prompt, int16_t maximum) {
    for (;;) {
        QString a = messages::inputdlg(msg(prompt) + QString::number(maximum) + QStringLiteral(" ) ?"),
                                       msg(587), QStringLiteral("100"), 0, 0);
        if (a.isEmpty()) {
            // OK asks again; another button gives up through readfail, which closes the files
            // opened so far.
            if (core::showmsg(1, msg(588), 17, msg(118)) == rt::btnOK) continue;
            readfail();
            return 0;
        }
        if (!wholein(a, 1, maximum)) {
            if (core::showmsg(1, msg(337), 36, msg(98)) == rt::btnNo) {
                readfail();
                return 0;
            }
            continue;
        }
        // wholein has already held the number to 1..maximum, so it fits 16 bits and cannot be
        // mistaken for the 0 that means giving up.
        return static_cast<int16_t>(core::typedvalue(a));
    }
}

bool confirm(const QString& text) {
    return core::showmsg(1, text, 36, QStringLiteral("confirmation")) == rt::btnYes;
}

} // namespace

QString tablefolder() {
    // The loop below drops trailing slashes but leaves a lone "/" as it is. Users of the folder
    // add the slash before the file name themselves.
    QString f = rt::mapFixedPath(QStringLiteral("c:\\varneth"));
    while (f.size() > 1 && f.endsWith('/')) f.chop(1);
    return f;
}

void readfail() {
    core::State& c = core::state();
    c.cmdcount += 1;
    core::closeallfiles();
    c.runstatus = QStringLiteral("echec");
}

void readtables() {
    core::State& c = core::state();
    State& s = state();
    // Cleared first, so that an "echec" found after the call comes from this load.
    c.runstatus.clear();
    const QString& m = c.modid;
    const bool query = m == QLatin1String("tabstatwi");
    bool keepfirst = false;

    // Tables an earlier run loaded may serve again, when they hold what this
    // run reads: the linear regression loads no Fisher value, and its zeros
    // would stand as the thresholds of the F tests.
    const bool fisherheld =
        std::any_of(s.fishtab.v.begin(), s.fishtab.v.end(), [](float f) { return f != 0; });
    if (m.startsWith(QLatin1String("statistic")) && m != QLatin1String("statistic2") && s.tabdims[0] > 0 &&
        (!trendfisher() || fisherheld)) {
        // Yes keeps the tables and opens no file; no goes on to the full load below.
        if (confirm(msg(710) + QString::number(s.tabdims[0]) + msg(1468))) return;
    } else if (m == QLatin1String("statistic2") && s.tabdims[0] > 0 && s.tabdims[1] > 0 && fisherheld) {
        if (confirm(msg(710) + QString::number(s.tabdims[0]) + msg(1468))) {
            // The two sizes are confirmed one after the other. Keeping the denominator but not the
            // numerator loads the files again with the old tabdims[0] and asks for the numerator
            // alone.
            if (confirm(msg(711) + QString::number(s.tabdims[1]) + msg(1468))) return;
            keepfirst = true;
        }
    } else if (query && s.tabdims[0] > 0 && s.tabdims[1] > 0 && fisherheld) {
        if (confirm(msg(710) + QString::number(s.tabdims[0]) + QStringLiteral(" ; ") + msg(711) +
                    QString::number(s.tabdims[1]) + msg(1469))) {
            // The query goes straight to the tables in memory; otherwise it starts at the end of
            // this function, after the load.
            tablequery();
            return;
        }
    }

    core::showmsg(1, msg(709), 32, msg(37));

    try {
        Sizes fs, ss, ks;
        bool fisher = false;
        if (usesfisher() || trendfisher()) {
            const Opened o = opentable(fisherfile, fs);
            if (o == Opened::Stop) return;
            fisher = o == Opened::Ok;
        }
        // Skip comes from the Fisher file alone, so for these two files a result other than Stop
        // means that the file is open.
        if (opentable(studentfile, ss) == Opened::Stop) return;
        if (opentable(chi2file, ks) == Opened::Stop) return;

        int16_t first = s.tabdims[0];
        if (!keepfirst) {
            core::showmsg(0, msg(585), 64, msg(37));
            int16_t maximum = std::min<int16_t>({1000, ss.first, ks.first});
            // statistic3 is not held to the Fisher file's length: with 300 Student rows and 20
            // Fisher rows it still offers 300, and the Fisher column is cut shorter below.
            if (fisher && !trendfisher()) maximum = std::min(maximum, fs.first);
            first = asksize(586, maximum);
            if (first == 0) return;
        }
        int16_t numer = 1;
        if (usesfisher()) {
            // When the query goes on without the Fisher file, the numerator limit stays 0 and
            // fishtab gets index 0 alone.
            numer = 0;
            if (fisher) {
                numer = asksize(590, std::min<int16_t>(1000, fs.second));
                if (numer == 0) return;
            }
        }
        // A size kept from an earlier load may exceed a table opened now.
        if (first > ss.first || first > ks.first || (fisher && !trendfisher() && first > fs.first)) {
            // Reached for example when 200 rows were kept and the file opened now has 100: reading
            // on would run past its end.
            core::closeallfiles();
            c.runstatus = QStringLiteral("echec");
            return;
        }

        // The tables in memory and their sizes change from here on; the returns above leave them
        // as they were.
        s.tabdims = {first, numer};
        int16_t fisherrows = first;
        if (trendfisher()) {
            // Without the Fisher file, numerator 1 is left out of fishtab (rows = 1) instead of
            // standing there as a 0 that looks like a threshold.
            numer = fisher ? int16_t{1} : int16_t{0};
            if (fisher) fisherrows = std::min(first, fs.first);
        }
        s.studtab.dim(first, 2);
        s.chi2tab.dim(first, 3);
        s.fishtab.dim(std::max<int16_t>(numer, 0), fisherrows);
        if (fisher) {
            for (int d = 1; d <= fisherrows; ++d)
                for (int n = 1; n <= numer; ++n) {
                    // Numerators run fastest in the file, so the step from one denominator to the
                    // next is the file's own count fs.second, not the size asked for. With 50
                    // numerators in the file, F(3, 2) is record 1 * 50 + 3 = 53.
                    const QByteArray r =
                        rt::fileGet(fisherfile.number, int64_t{d - 1} * fs.second + n, fisherfile.reclen);
                    s.fishtab.at(n, d) = rt::getF32(r, 4);
                }
        }
        for (int d = 1; d <= first; ++d) {
            // Record d holds d degrees of freedom, as tryopen checked on the last record. The
            // 16-bit number is followed by the 32-bit values, at byte 2 for Student and at bytes 2
            // and 6 for chi-square.
            const QByteArray r = rt::fileGet(studentfile.number, d, studentfile.reclen);
            s.studtab.at(d, 1) = rt::getI16(r, 0);
            s.studtab.at(d, 2) = rt::getF32(r, 2);
            const QByteArray k = rt::fileGet(chi2file.number, d, chi2file.reclen);
            s.chi2tab.at(d, 1) = rt::getI16(k, 0);
            s.chi2tab.at(d, 2) = rt::getF32(k, 2);
            s.chi2tab.at(d, 3) = rt::getF32(k, 6);
        }
        rt::fileClose(fisherfile.number);
        rt::fileClose(studentfile.number);
        rt::fileClose(chi2file.number);
        messages::state().dlgresult[1].clear();
    } catch (const rt::Error& e) {
        core::seterrwhere();
        const bool goon = core::showmsg(1, msg(591) + QStringLiteral("  ") + e.description() + msg(592), 36,
                                        msg(37)) == rt::btnYes;
        core::closeallfiles();
        // The load is given up either way: yes leaves the module running with runstatus "echec",
        // another answer annuls it.
        if (!goon) {
            acquisition::annulmodule();
            return;
        }
        c.runstatus = QStringLiteral("echec");
        return;
    }
    // Failed loads have returned above, so the query starts on complete tables.
    if (query) tablequery();
}

} // namespace regression
