/*
 * Builds a report with one line per data file, reading a few fixed positions in each and relying
 * on the release number the user types. That number picks the size of a curve record and the place
 * of the first one; the point counts that open the records are then added up. Files are read one
 * at a time under file number 1, which must be free on entry, and the counts also pass through the
 * shared State. A file that fails brings up a box and gets no line.
 */
#include "dralbo/summary.h"

#include "dralbo/layouts.h"
#include "dralbo/tools.h"
#include "dralbo/ui.h"
#include "runtime/codec.h"
#include "runtime/cp1252.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbstr.h"

#include <cmath>

namespace dralbo {

namespace {

// A number with its sign place: a blank before one that is not negative.
QString signed_(int64_t v) {
    return v < 0 ? QString::number(v) : QStringLiteral(" ") + QString::number(v);
}

} // namespace

void summary(const Folder& f, QString& text) {
    auto& s = state();
    s.oldheadsize = 96;
    const QString br = s.convcrlf;
    text = QStringLiteral(
               "Cette fonction n'est compatible qu'avec les fichiers postérieurs à la mise à jour 1") +
           br +
           bi(QStringLiteral(
                  "Pour chaque fichier sont listés : version estimée (à partir de 4), nom du graphique, "
                  "nombre de courbes, nombre total de points. "),
              QStringLiteral(
                  "For each file are listed : estimated version (4 and above) name of graph, number of "
                  "curves, total number of points. ")) +
           br + bi(QStringLiteral("Répertoire analysé : "), QStringLiteral("Analysed directory : ")) +
           f.path.toUpper() + br + br +
           bi(QStringLiteral("Veuillez au préalable renseigner le numero de version (2 à 5) (par défaut 5) "),
              QStringLiteral("Please enter at first the version number (2 to 5) (5 by default)"));
    int version = 0;
    while (version == 0) {
        const QString a = inputbox(
            bi(QStringLiteral("Entrez le numéro de mise à jour (pour le connaître veuillez utiliser la "
                              "fonction analyse)"),
               QStringLiteral("Enter the update number (to determine it please use the analysis button)")),
            QStringLiteral("résumé/summary"), QString());
        // The heading is already in text, so leaving with "q" still replaces the earlier report.
        if (a == QLatin1String("q")) return;
        // Cancel ends up here as well and takes the default.
        if (a.isEmpty()) {
            version = 5;
        } else if (rt::IsNumeric(a)) {
            // Fractions are cut off: 4.7 counts as 4, while 1.9 becomes 1 and brings the question
            // back.
            const double v = std::floor(rt::CDbl(a));
            if (v >= 2 && v <= 5) version = static_cast<int>(v);
        }
        // Any other text asks again: the release must be known before counting.
    }
    // Versions 2 and 3 share index 1 (56 bytes); 4 gives index 2 (58 bytes) and 5 gives index 3
    // (62 bytes).
    const int index = version <= 3 ? 1 : version - 2;
    // i also counts the names skipped below, so the printed numbers are places in the folder's
    // list and can have gaps.
    for (int i = 1; i <= f.names.size(); ++i) {
        const QString name = f.names[i - 1];
        const QString last3 = name.right(3).toLower();
        if (companionname(name) ||
            (last3 != QLatin1String("lin") && last3 != QLatin1String(".xy") && last3 != QLatin1String("tms")))
            continue;
        s.pickedfile = name;
        const QString file = fullname(f.path, name);
        // Tells errorquestion how far the file got: 38 up to the first read, 42 while counting,
        // 100 from closing on.
        int stage = 38;
        try {
            rt::fileOpen(1, file, rt::OpenMode::Binary, rt::Access::Read);
            const QByteArray first = rt::fileGet(1, 1, 5);
            // A status field pushes the curve count, the title and the records 5 bytes further on.
            const int sofs = (first == "*****" || first == "00000") ? 5 : 0;
            stage = 42;
            s.curvecount = rt::getI16(rt::fileGet(1, sofs + 1, 2), 0);
            int64_t sum = 0;
            const int size = s.recsizes[index];
            for (int j = 1; j <= s.curvecount; ++j) {
                const int offset = (j - 1) * size;
                // Offsets must stay within 16 bits: with 58-byte records the 566th curve, at 565 *
                // 58 = 32770, raises the error.
                if (offset > 32767) rt::raise(rt::errOverflow);
                // The first count is at 96 + 5 + 2 = 103 with a status field and at 98 without.
                // Version 5 reads one byte later, at 104, because a two-byte marker stands where
                // older files have a single separator.
                sum += rt::getI32(
                    rt::fileGet(1, s.oldheadsize + sofs + 2 + offset + (version == 5 ? 1 : 0), 4), 0);
                // The 64-bit sum lets this check see the true total before it is narrowed to the
                // 32-bit pointcount.
                if (sum > INT32_MAX || sum < INT32_MIN) rt::raise(rt::errOverflow);
            }
            s.pointcount = static_cast<int32_t>(sum);
            const QString title = rt::fromCp1252(rt::fileGet(1, sofs + 23, 50));
            stage = 100;
            rt::fileClose(1);
            // The list shows the name in capitals; the file keeps its own case.
            text += br + QString::number(i) + QStringLiteral("  ") + name.toUpper() +
                    QStringLiteral("    version ") + QString::number(version) + QStringLiteral("    ") +
                    title + QLatin1Char(' ') + signed_(s.curvecount) + QLatin1Char(' ') +
                    signed_(s.pointcount);
        } catch (const rt::Error& e) {
            // Frees number 1 for the next file. The report line is added after the last read, so a
            // failed read leaves no partial entry.
            rt::fileClose(1);
            if (e.number() == rt::errFileNotFound) {
                // A file gone since the list was read: say so and take the next one.
                msgbox(pathmsg(file), buttonsOK, iconError, QStringLiteral("information"));
                continue;
            }
            errorquestion(e.description(), stage, file);
        }
    }
}

} // namespace dralbo
