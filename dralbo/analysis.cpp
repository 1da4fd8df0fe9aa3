/*
 * Works out which conversions each listed data file needs, from its first bytes, a few fields and
 * its length. analyse opens the files one at a time as file number 1, which get reads, and keeps
 * positions, curve count and point count in the shared state as it goes. Recognised releases are
 * settled at once; for other .xy files up to three record sizes are tried until lengthok accepts
 * one. Once the files are closed again, a second pass moves those with contradictory results into
 * "nonstd".
 */
#include "dralbo/analysis.h"

#include "dralbo/layouts.h"
#include "dralbo/tools.h"
#include "dralbo/ui.h"
#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbstr.h"

#include <cmath>

namespace dralbo {

namespace {

// analyse reads exactly eleven entries from this table or from legenden, so both must keep that
// number. Adjacent literals are joined: a lost comma merges two entries and makes the loop read
// past the end.
const char* legendfr[] = {
    "signification des résultats : 0 pas de mise à jour nécessaire, 1 mise à jour nécessaire, 9 mise à jour "
    "inapplicable, 3 analyse a échoué   ",
    "Ces résultats concernent respectivement les conversions 1, 2, 3, 4, 5 tels que proposés dans la "
    "commande "
    "'lancer les conversions'.",
    "Les fichiers dont l'extension est .tms ou .lin ont comme résultat 9 dans les colonne 2 à 5 : les mises "
    "à jour "
    "ne leur sont pas applicables.",
    "Certains fichiers de données peuvent avoir un paramêtre delta (changt. de variable x) compatible avec "
    "la "
    "nouvelle structure (conversion 3) et ne sont",
    "pas détectés comme devant être mis à jour (0 en colonne 3) bien qu'ils aient été créé dans une version "
    "antérieure.",
    "Le résultat 9 en 2° colonne n'est pas anormal pour un fichier .xy, il signifie que les données à "
    "convertir "
    "sont absentes dans le fichier, la conversion 2 laissera le fichier inchangé.",
    "Le résultat 3 en 2° ou 3° colonne est par contre anormal, et doit conduire à écarter le fichier "
    "concerné du "
    "traitement.",
    "Les fichiers de taille inférieure à 5 octets ont comme résultat 9 dans chaque colonne.",
    "En raison de la compatibilité ascendante il est anormal que lorsqu'un '1' apparait il soit suivi d'un "
    "'0', "
    "cela  ",
    "est considéré comme une anomalie et le fichier en cause doit être écarté du traitement, pour cela un "
    "dossier "
    "'nonstd' est créé ",
    "dans le répertoire courant (si cela est permis) pour y déplacer ces fichiers (."};
const char* legenden[] = {
    "signification of results : 0 no update necesary, 1 update necessary, 9 update not applicable, 3 analyse "
    "has "
    "failed   ",
    "These results are respectively update 1, 2, 3, 4, 5 as refered to in the command 'run updates' of the "
    "program.",
    "Files whose extension is .tms ou .lin have 9 as result in columns 2 and 3 : updates are not applicable "
    "to them.",
    "Some data files can have a delta parameter (change of variable x) compatible with the new structure "
    "(conversion 3) and are not",
    "detected as needing an update (0 in column 3) although they were created with a former release.",
    "Result 9 in 2° column is not abnormal for a file .xy, it means that data to convert are missing in the "
    "file, "
    "the update 2 will let the file unchanged.",
    "Result 3 in 2° or 3° column is abnormal, these files must be kept aside of the update process.",
    "Files whose size is beneath 5 bytes have 9 as result in each column.",
    "Due to the ascending compatibility, it is abnormal that when a '1' is listed it will be followed by a "
    "'0', "
    "this  ",
    "considered as an anomaly and the file should be avoided in the conversion operation, for that purpose a "
    "directory 'nonstd' is created ",
    "in the current directory (if permitted) to move these files."};

// A file that fits none of the curve-record sizes.
struct NoFit {};

// Positions count from 1, so get(1, 5) is the first five bytes.
QByteArray get(int64_t pos, int len) {
    return rt::fileGet(1, pos, len);
}

} // namespace

// The comparison is made in double, so the displayed digits must name the exact value of the
// single. 0.5 does and gives 0. The whole number 5 stored as i32 reads as about 7.0E-45, whose
// displayed digits do not, and gives 1. Infinities and NaN give 1 straight away.
int16_t xshifttest(const QByteArray& four) {
    const float x = rt::getF32(four, 0);
    if (!std::isfinite(x)) return 1;
    // Read back with "." whatever the locale, so that only the stored form decides.
    QString t = rt::CStrSingle(x);
    t.replace(rt::decimalSep(), QLatin1Char('.'));
    return rt::Val(t) == static_cast<double>(x) ? 0 : 1;
}

std::vector<AnaRow> analyse(const Folder& f, QString& text) {
    auto& s = state();
    msgbox(bi(QStringLiteral(
                  "Les fichiers du répertoire sélectionné vont être analysés pour détecter les mises à "
                  "jour qu'ils nécessitent. Un rapport est affiché."),
              QStringLiteral(
                  "The files of the selected directory will be analysed to detect the necessary updates. "
                  "A report is displayed.")),
           buttonsOK, iconInfo, QStringLiteral("information"));
    const int count = static_cast<int>(f.names.size());
    // Rows start as zeros, so a passed-over name can never look like an anomaly in the move stage.
    std::vector<AnaRow> rows(count, AnaRow{});
    const bool french = s.convlang == QLatin1String("F");
    text.clear();
    for (int i = 0; i < 11; ++i) {
        if (i > 0) text += s.convcrlf;
        if (i == 8) text += s.convcrlf;
        text += QString::fromUtf8(french ? legendfr[i] : legenden[i]);
    }

    for (int i = 1; i <= count; ++i) {
        const QString name = f.names[i - 1];
        // Three characters take in the dot of ".xy" but not that of ".lin" or ".tms". Names passed
        // over get no report line, and since i counts the listed names, the report's numbers can
        // have gaps.
        const QString last3 = name.right(3).toLower();
        if (companionname(name) ||
            (last3 != QLatin1String(".xy") && last3 != QLatin1String("lin") && last3 != QLatin1String("tms")))
            continue;
        const QString file = fullname(f.path, name);
        AnaRow& row = rows[i - 1];
        // Tells errorquestion how far the file got when something fails, and the inner catch uses
        // it to recognise an overflow while summing.
        int stage = 380;
        try {
            s.oldheadsize = 96;
            rt::fileOpen(1, file, rt::OpenMode::Binary, rt::Access::Read);
            const int64_t len = rt::fileLOF(1);
            if (len < 5) {
                row = {0, 9, 9, 9, 9, 9};
            } else {
                const bool status = isstatus(get(1, 5));
                // Five leading status bytes push the following fields back by 5, which is also why
                // the first curve is at 103 instead of 98.
                const int sofs = status ? 5 : 0;
                row[1] = status ? 0 : 1;
                s.firstcurvepos = status ? 103 : 98;
                stage = 390;
                const char c97 = get(97, 1).at(0);
                s.commentblock =
                    (c97 == 'X' || bittest(static_cast<unsigned char>(c97), 1) == QLatin1String("1"))
                        ? extendedComments
                        : plainComments;
                stage = 400;
                const Release known = name.endsWith(QLatin1String(".xy"), Qt::CaseInsensitive) && len > 5
                                          ? detectrelease(file, Kind::Xy).release
                                          : Release::Unknown;
                if (!name.endsWith(QLatin1String(".xy"), Qt::CaseInsensitive) || len <= 5) {
                    row[2] = row[3] = row[4] = row[5] = 9;
                } else if (known == Release::R5) {
                    row[2] = row[3] = row[4] = row[5] = 0;
                } else if (known == Release::R4a || known == Release::R4b) {
                    row[2] = row[3] = row[4] = 0; // the fifth conversion is half done
                    row[5] = 1;
                } else {
                    stage = 420;
                    s.curvecount = rt::getI16(get(sofs + 1, 2), 0);
                    int trial = 1;
                    // Layouts are tried in the order 1, 2, 3, and the trial number that lengthok
                    // accepts then decides the columns. A wrong record size reads unrelated bytes
                    // as point counts, so an error here merely ends that trial; past the third,
                    // NoFit is thrown.
                    for (;; ++trial) {
                        if (trial > 3) throw NoFit{};
                        try {
                            stage = 425;
                            const int size = s.recsizes[trial];
                            int64_t sum = 0;
                            stage = 430;
                            for (int j = 1; j <= s.curvecount; ++j) {
                                const int offset = (j - 1) * size;
                                // Offsets are held to the 16-bit range: with a record size of 100,
                                // say, curve 329 would start at 32800 and raises an overflow.
                                if (offset > 32767) rt::raise(rt::errOverflow);
                                sum += rt::getI32(get(s.firstcurvepos + offset, 4), 0);
                                // The sum is 64 bits wide and tested after each addition, so it
                                // cannot wrap before the 32-bit limit is noticed.
                                if (sum > INT32_MAX || sum < INT32_MIN) rt::raise(rt::errOverflow);
                            }
                            s.pointcount = static_cast<int32_t>(sum);
                            if (lengthok(static_cast<int32_t>(std::min<int64_t>(len, INT32_MAX)), trial,
                                         file))
                                break;
                        } catch (const rt::Error& e) {
                            // An overflow while summing is shown to the user, yet trials 1 and 2
                            // still go on to the next size. An error in trial 3 leaves the loop
                            // and is handled once more by the outer catch.
                            if (e.number() == rt::errOverflow && stage == 430)
                                msgbox(QStringLiteral("erreur imprévue sur le fichier : ") + file, buttonsOK,
                                       iconNone, QStringLiteral("dralbo"));
                            if (trial >= 3) throw;
                        }
                    }
                    if (trial == 3) {
                        row[2] = row[3] = row[4] = row[5] = 0;
                    } else {
                        if (trial == 2) {
                            row[2] = row[3] = 0;
                        } else {
                            stage = 460;
                            const int64_t e = 30LL * s.pointcount + 56LL * s.curvecount + sofs +
                                              s.oldheadsize + s.commentblock + 4;
                            // Here d is what the file holds beyond the length expected for this
                            // layout. With 10 points, 1 curve and status bytes, e is 300 + 56 + 5
                            // + 96 + 4 = 461 plus the comment block. Then d = 0 or 92 gives 0, d =
                            // 10 gives 1 and d = -2 gives 3; d = -1 gives 0 with status bytes and
                            // 9 without.
                            const int64_t d = len - e;
                            stage = 480;
                            // d = -1: the file ends with its comment block, as a genuine R2 file does.
                            if (d % 46 == 0 || (d == -1 && sofs == 5))
                                row[2] = 0;
                            else if (d > 0)
                                row[2] = 1;
                            else if (d == -1)
                                row[2] = 9;
                            else
                                row[2] = 3;
                            stage = 650;
                            row[3] = xshifttest(get(sofs + 15, 4));
                        }
                        stage = 960;
                        // Reached for layouts 1 and 2; the two characters at the first curve
                        // settle both columns together.
                        row[4] = row[5] = get(s.firstcurvepos, 2) == "A1" ? 0 : 1;
                    }
                }
            }
            stage = 1000;
            rt::fileClose(1);
            text += s.convcrlf + QString::number(i) + QStringLiteral("  ") + file + QStringLiteral("    ");
            for (int k = 1; k <= 5; ++k)
                text += (k > 1 ? QStringLiteral(" ") : QString()) + QString::number(row[k]);
        } catch (const NoFit&) {
            // The number must be closed before the next file is opened under it. The file gets no
            // report line, but its row keeps what was already set, and the move stage reads that
            // too.
            rt::fileClose(1);
            errorquestion(QString(), 0, file);
        } catch (const rt::Error& e) {
            rt::fileClose(1);
            errorquestion(e.description(), stage, file);
        }
    }

    // Move stage: a "1" followed later by a "0" is an anomaly.
    const QString q = fullname(f.path, QStringLiteral("nonstd"));
    bool ready = false;
    for (int i = 1; i <= count; ++i) {
        const AnaRow& row = rows[i - 1];
        bool marked = false, anomaly = false;
        // 9 and 3 neither set nor clear the mark. So 1 0 0 1 1 is an anomaly at column 2 and 1 9 0
        // 0 0 at column 3, while 0 0 0 1 1 and 1 9 9 9 9 are not.
        for (int k = 1; k <= 5 && !anomaly; ++k) {
            if (row[k] == 1)
                marked = true;
            else if (row[k] == 0 && marked)
                anomaly = true;
        }
        if (!anomaly) continue;
        const QString file = fullname(f.path, f.names[i - 1]);
        // The folder is looked for at the first anomaly, so a folder without one gets no "nonstd".
        // If it cannot be made, the function returns at once, without the closing message.
        if (!ready) {
            try {
                if (!canwritedir(q)) rt::MkDir(q);
            } catch (const rt::Error&) { return rows; }
            ready = true;
        }
        try {
            // A failed move is reported for that file alone, and the loop goes on with the next.
            rt::Name(file, fullname(q, f.names[i - 1]));
        } catch (const rt::Error&) {
            msgbox(QStringLiteral(
                       "le fichier suivant considéré non standard n'a pas pu être déplacé vers le dossier "
                       "'nonstd': ") +
                       file,
                   buttonsOK, iconNone, QStringLiteral("dralbo"));
        }
    }

    // count is the number of listed names, passed-over and failed ones included.
    msgbox(
        bi(QString::number(count) + QStringLiteral(" fichiers analysés") + QStringLiteral(". ") +
               QStringLiteral(
                   "En cas de doute concernant certains fichiers, il est recommandé de les isoler du "
                   "répertoire (les sous-répertoires ne sont pas affectés)."),
           QString::number(count) + QStringLiteral(" files analysed") + QStringLiteral(". ") +
               QStringLiteral("In case of doubt about some files, it is recommended to move them in another "
                              "directory (sub-directories are not affected).")),
        buttonsOK, iconInfo, QStringLiteral("information"));
    return rows;
}

} // namespace dralbo
