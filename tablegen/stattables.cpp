/*
 * Builds and consults the chi-square and Student tables, one fixed-length record per degree of
 * freedom. runTableProgram notes the user's button in state().tablecmd and runtablecmd acts on it.
 * A build computes the whole file in memory, replaces the one on disk and reports through the
 * shell's status text. A consultation checks the chosen file, open as #1, loads it into valtab and
 * answers from there. Both close open files first, because a consultation leaves #1 open when it
 * ends.
 */
#include "tablegen/stattables.h"

#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "tablegen/dialogs.h"
#include "tablegen/state.h"

#include <QDir>
#include <cmath>

namespace tablegen {

namespace {

// The printed reference rows for 1..30 degrees of freedom.
const double chi2Lower[31] = {0,    0.001, 0.051, 0.216, 0.484, 0.831, 1.24, 1.69, 2.18, 2.7,  3.25,
                              3.82, 4.4,   5.01,  5.63,  6.26,  6.91,  7.56, 8.23, 8.91, 9.59, 10.3,
                              11,   11.7,  12.4,  13.1,  13.8,  14.6,  15.3, 16,   16.8};
const double chi2Upper[31] = {0,    5.02, 7.38, 9.35, 11.1, 12.8, 14.4, 16,   17.5, 19,   20.5,
                              21.9, 23.3, 24.7, 26.1, 27.5, 28.8, 30.2, 31.5, 32.9, 34.2, 35.5,
                              36.8, 38.1, 39.4, 40.6, 41.9, 43.2, 44.5, 45.7, 47};
const double studentRef[31] = {0,     12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228,
                               2.201, 2.179,  2.16,  2.145, 2.131, 2.12,  2.11,  2.101, 2.093, 2.086, 2.08,
                               2.074, 2.069,  2.064, 2.06,  2.056, 2.052, 2.048, 2.045, 2.042};

// Beyond 30 degrees of freedom the printed rows for 100, 400 and 1000 lie on
// straight lines far from the law (138 for the 97.5 % point at 100 instead
// of 129.6), so the points there come from the Wilson-Hilferty cube-root
// approximation, k (1 - 2/(9k) + z sqrt(2/(9k)))^3, which is within 0.1 % of
// the true point from 31 degrees of freedom on.
double wilsonHilferty(int k, double z) {
    // For k = 100 and z = 1.96, c is 0.00222 and b is 1 - 0.00222 + 0.0924, about 1.09017, whose
    // cube times 100 gives about 129.56.
    const double c = 2.0 / (9.0 * k);
    const double b = 1.0 - c + z * std::sqrt(c);
    return k * b * b * b;
}
constexpr double z975 = 1.959963984540054; // the normal law's 97.5 % point

// Holds the rows where the interpolated segments start and end. Other arguments index studentRef,
// so they must lie in 0..30.
double studentRow(int d) {
    switch (d) {
    case 40: return 2.021;
    case 60: return 2;
    case 120: return 1.98;
    default: return studentRef[d];
    }
}

QString folderShown() {
    return QDir::toNativeSeparators(tableFolder());
}

bool buildTable(TableKind kind) {
    State& s = state();
    s.runmark = QStringLiteral("lancement");
    s.generr = 0;
    rt::fileCloseAll(); // a consultation leaves its table open as #1
    // Clears rows a consultation may have loaded, so that valtab ends up with this run's values
    // alone.
    s.valtab.assign(maxDf + 1, {});
    if (!ensureTableFolder()) {
        s.generr = 1;
        return false;
    }
    const QString path =
        tablePath(kind == TableKind::Chi2 ? QStringLiteral("ki295") : QStringLiteral("studnt95"));
    // The bytes are computed before replaceFile is entered, so the old table is not touched until
    // the new one is complete. An rt::Error becomes a box and generr = 1, which the caller sees as
    // false.
    try {
        // The new table replaces the old one whole: no stale tail survives,
        // and a failure leaves the former file as it was.
        rt::replaceFile(path, kind == TableKind::Chi2 ? chi2TableBytes() : studentTableBytes());
    } catch (const rt::Error& e) {
        s.generr = 1;
        msgBox(writeFailureText(e.number(), path), boxOK, iconCritical, QStringLiteral("erreur d'exécution"));
    }
    return s.generr == 0;
}

} // namespace

// Up to 30, df indexes the printed rows directly, so it must not be negative. From 31 on one
// formula serves both points: the normal law is symmetric, so its 2.5 % point is -z975.
void chi2Values(int df, float& lower, float& upper) {
    if (df <= 30) {
        lower = static_cast<float>(chi2Lower[df]);
        upper = static_cast<float>(chi2Upper[df]);
        return;
    }
    lower = rt::CSng(wilsonHilferty(df, -z975));
    upper = rt::CSng(wilsonHilferty(df, z975));
}

// Takes the printed value where there is one and otherwise follows a straight line between its
// neighbours, in double until the final rounding. For df = 50 that is 2.021 + 10 * (2 - 2.021) /
// 20 = 2.0105. The last segment runs 880 steps, from 1.98 at 120 to 1.96 at 1000.
float studentValue(int df) {
    const auto x = studentRow;
    double t;
    if (df <= 30 || df == 40 || df == 60 || df == 120)
        t = x(df);
    else if (df < 40)
        t = x(30) + (df - 30) * (x(40) - x(30)) / 10;
    else if (df < 60)
        t = x(40) + (df - 40) * (x(60) - x(40)) / 20;
    else if (df < 120)
        t = x(60) + (df - 60) * (x(120) - x(60)) / 60;
    else
        t = x(120) + (df - 120) * (1.96 - x(120)) / 880; // 1.96 stands for both 400 and 1000
    return rt::CSng(t);
}

QByteArray chi2TableBytes() {
    State& s = state();
    // Sized here too, for callers that come without buildTable; index 1000 is used, hence 1001
    // rows.
    if (s.valtab.size() < maxDf + 1) s.valtab.resize(maxDf + 1);
    QByteArray out(maxDf * chi2RecLen, '\0');
    for (int df = 1; df <= maxDf; ++df) {
        float lo = 0, up = 0;
        chi2Values(df, lo, up);
        if (df > 30) {
            s.valtab[df][2] = lo;
            s.valtab[df][3] = up;
        }
        // Record 31 starts at byte 300: df at 300, the lower point at 302, the upper one at 306.
        const int at = (df - 1) * chi2RecLen;
        rt::putI16(out, at, static_cast<int16_t>(df));
        rt::putF32(out, at + 2, lo);
        rt::putF32(out, at + 6, up);
    }
    return out;
}

QByteArray studentTableBytes() {
    State& s = state();
    if (s.valtab.size() < maxDf + 1) s.valtab.resize(maxDf + 1);
    QByteArray out(maxDf * studentRecLen, '\0');
    for (int df = 1; df <= maxDf; ++df) {
        const float t = studentValue(df);
        if (df > 30) s.valtab[df][2] = t;
        const int at = (df - 1) * studentRecLen;
        rt::putI16(out, at, static_cast<int16_t>(df));
        rt::putF32(out, at + 2, t);
    }
    return out;
}

void buildchi2(Shell& shell) {
    QString text;
    if (buildTable(TableKind::Chi2))
        text = QStringLiteral(
                   "le programme s'est déroulé normalement vous pouvez maintenant utiliser le fichier "
                   "ki295\r\nqui vient d'être créé dans le répertoire ") +
               folderShown() + QStringLiteral("/\r\n");
    else
        text =
            QStringLiteral("programme arrêté pour cause d'erreur, la table du ki2 n'a pas été créée ou est "
                           "peut-être fausse\r\n");
    // The closing phrase is added on success and failure alike. The window may be unloaded by now;
    // setStatus then loads it unshown.
    shell.setStatus(text + QStringLiteral("programme terminé."));
}

void buildstudent(Shell& shell) {
    QString text;
    if (buildTable(TableKind::Student))
        text =
            QStringLiteral("le programme s'est déroulé normalement, vous pouvez maintenant utiliser la table "
                           "studnt95\r\nqui vient d'être créée et placée dans le répertoire '") +
            folderShown() + QStringLiteral("'\r\n");
    else
        text = QStringLiteral(
            "le programme a été arrêtée à la suite d'une erreur, la table n'a pas été créée ou "
            "est peut-être fausse\r\n");
    shell.setStatus(text + QStringLiteral("fin du programme."));
}

namespace {

void viewTable(TableKind kind, Shell& shell) {
    State& s = state();
    const bool chi2 = kind == TableKind::Chi2;
    const int reclen = chi2 ? chi2RecLen : studentRecLen;
    rt::fileCloseAll();
    QString path;
    if (!chooseTableFile(reclen, path)) return;

    // The last record is checked on every consultation, also after a table
    // was generated in this run: its df must be the file's record count.
    const int64_t len = rt::fileLOF(1);
    const int64_t count = static_cast<int64_t>(rt::roundEven(static_cast<double>(len) / reclen));
    // A file with more than maxDf records still gets 1001 rows, so its length cannot inflate the
    // allocation.
    s.valtab.assign(static_cast<size_t>(std::min<int64_t>(count, maxDf)) + 1, {});
    s.valrows = 0;
    const int16_t df = count >= 1 ? rt::getI16(rt::fileGet(1, count, reclen), 0) : 0;
    // 50 bytes of 10-byte records give count 5, and the last df must then be 5. A length of 45
    // fails whichever way it rounds, since neither 40 nor 50 equals it. If the user continues
    // anyway, valrows stays 0 and no row can be answered.
    if (df >= 1 && df <= maxDf && df == count && count * reclen == len)
        s.valrows = df;
    else if (msgBox((chi2 ? QStringLiteral("Le fichier sélectionné est altéré ou n'est pas une table du Ki2, "
                                           "voulez-vous continuer ?")
                          : QStringLiteral(
                                "Le fichier sélectionné est altéré ou n'est pas une table de Student, "
                                "voulez-vous continuer ?")) +
                        QStringLiteral(" nombre de degrés de liberté trouvés : ") + QString::number(df),
                    boxYesNo, iconCritical, QStringLiteral("information")) != rt::btnYes)
        return;

    // A non-zero valrows equals the record count and is at most 1000, so the reads stay within the
    // file and the writes within valtab.
    for (int i = 1; i <= s.valrows; ++i) {
        const QByteArray rec = rt::fileGet(1, i, reclen);
        s.valtab[i][2] = rt::getF32(rec, 2);
        if (chi2) s.valtab[i][3] = rt::getF32(rec, 6);
    }
    shell.unload();

    for (;;) {
        int row = 0;
        if (!askDegrees(
                chi2 ? QStringLiteral("entrez le degré de liberté de la valeur cherchée (valeur entre 1 et "
                                      "1000)")
                     : QStringLiteral("entrez le degré de liberté de la valeur cherchée"),
                QStringLiteral("donnée 1"), QString(), s.valrows, row))
            return;
        QString text =
            QStringLiteral("les résultats sont les suivants : ") + rt::CStrSingle(s.valtab[row][2]);
        if (chi2) text += QStringLiteral("  ;") + rt::CStrSingle(s.valtab[row][3]);
        text += QStringLiteral(" voulez-vous chercher une autre valeur ?");
        // Any reply but yes ends the consultation; file #1 stays open until the next command or
        // the quit.
        if (msgBox(text, boxYesNo, iconQuestion, QStringLiteral("autre valeur")) != rt::btnYes) return;
    }
}

// Keeps an rt::Error from ending the program: it is told in a box and the command loop shows the
// window again. The pointer is reset first, in case the command stopped with the hourglass on.
void runtablecmd(TableKind kind, Shell& shell) {
    State& s = state();
    try {
        if (s.tablecmd == QLatin1String("visu")) viewTable(kind, shell);
        if (s.tablecmd == QLatin1String("lancer")) {
            if (kind == TableKind::Chi2)
                buildchi2(shell);
            else
                buildstudent(shell);
        }
    } catch (const rt::Error& e) {
        shell.setBusy(false);
        msgBox(QStringLiteral("erreur non rattrapable : ") + e.description(), boxOK, iconCritical,
               QStringLiteral("erreur d'exécution"));
    }
}

} // namespace

void viewchi2(Shell& shell) {
    viewTable(TableKind::Chi2, shell);
}

void viewstudent(Shell& shell) {
    viewTable(TableKind::Student, shell);
}

void runTableProgram(TableKind kind, Shell& shell) {
    State& s = state();
    for (;;) {
        if (shell.isVisible()) shell.hide();
        switch (shell.showModal()) {
        case Shell::Create:
            s.tablecmd = QStringLiteral("lancer");
            // Dropping the window discards the old status text; the build's setStatus loads it
            // anew.
            shell.unload();
            break;
        case Shell::Consult:
            s.tablecmd = QStringLiteral("visu"); // the window stays loaded
            break;
        case Shell::Quit:
        case Shell::Closed:
            shell.unload();
            // Releases the table that the last consultation left open.
            rt::fileCloseAll();
            return;
        }
        runtablecmd(kind, shell);
    }
}

} // namespace tablegen
