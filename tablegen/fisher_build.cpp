// The Fisher program's dialogue: the table build, the viewer and the loop.
#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/paths.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "tablegen/dialogs.h"
#include "tablegen/fisher.h"
#include "tablegen/state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tablegen {

namespace {

const QString info = QStringLiteral("information");

QString num(int v) {
    return QString::number(v);
}

// Whole limit from 1 to 1000 for the build's two questions.
bool askLimit(const QString& prompt, int16_t& out) {
    // askDegrees keeps v within 1 to maxDf, so the narrowing below loses nothing. When the user
    // declines, out keeps its former value.
    int v = 0;
    if (!askDegrees(prompt, QStringLiteral("paramêtres"), QStringLiteral("100"), maxDf, v)) return false;
    out = static_cast<int16_t>(v);
    return true;
}

// Step 3: the source grid's name; empty when the user cancels.
bool askSource(QString& source) {
    const QString folder = QDir::toNativeSeparators(tableFolder());
    // Yes takes the default path without testing it, as buildfisher does that later. No opens the
    // file dialog, and cancelling that dialog asks the question again. Any other button gives up
    // the build.
    for (;;) {
        const int a = msgBox(
            QStringLiteral("Ce programme nécessite la présence d'une table source appelée 'tolvarak' dans le "
                           "répertoire '") +
                folder +
                QStringLiteral("', avant de continuer assurez vous de la présence et de la position de ce "
                               "fichier, le chemin d'accès est-il correct ?"),
            boxYesNoCancel, iconQuestion, QStringLiteral("fichier source"));
        if (a == rt::btnYes) {
            source = defaultFisherSource();
            return true;
        }
        if (a != rt::btnNo) return false;
        // The whole path chosen, so that no current folder is needed.
        const QString p = fileDialog(rt::FileRequest::Open, 1);
        if (!p.isEmpty()) {
            source = p;
            return true;
        }
    }
}

// Step 5: the table's path and the name shown for it.
void askTableName(QString& path, QString& shown) {
    // There is no way to abandon the build here: a cancelled file dialog returns to the question,
    // and No, the default button, settles on the usual name. The caller can therefore count on a
    // non-empty path.
    for (;;) {
        const int a =
            msgBox(QStringLiteral("voulez-vous donner un autre nom que 'Quentab' à la table résultante"),
                   boxYesNo, iconQuestion, QStringLiteral("nom de la table de Fisher"), true);
        if (a != rt::btnYes) {
            path = tablePath(QStringLiteral("quentab"));
            shown = QStringLiteral("quentab");
            return;
        }
        const QString p = fileDialog(rt::FileRequest::Save, 1);
        if (!p.isEmpty()) {
            path = p;
            shown = QDir::toNativeSeparators(p);
            return;
        }
    }
}

// Common end of a build that fails after the questions. The busy state is cleared before the
// message box waits for the user, and the status text repeats the message once the box is gone.
void failBuild(Shell& shell, const QString& text, const QString& title) {
    shell.setBusy(false);
    msgBox(text, boxOK, iconCritical, title);
    shell.setStatus(text + QStringLiteral("\r\nla table de Fisher n'a pas été créée"));
}

} // namespace

// Asks everything first, then computes, and writes last, so that a return before the final
// replacement leaves an existing table as it was. The two limits are the exception to this
// caution: they go into the shared state as soon as they are answered, even if the build is then
// given up.
void buildfisher(Shell& shell) {
    State& s = state();
    s.fishermark = QStringLiteral("lancement");
    // viewfisher returns with its table still open as #1; it is released here, before the build
    // may replace that very file.
    rt::fileCloseAll();
    // A new user has no tables folder yet: made before the first question,
    // so that no answer is asked for nothing.
    if (!ensureTableFolder()) return;
    // The installed grid becomes the user's own, where the question says it is.
    const QString own = tablePath(QStringLiteral("tolvarak"));
    const QString shipped = rt::installShareDir() + QStringLiteral("/tolvarak");
    // The result of the copy is not needed: if it fails, defaultFisherSource falls back on the
    // installed grid.
    if (!QFileInfo::exists(own) && QFileInfo(shipped).isFile()) QFile::copy(shipped, own);
    if (msgBox(QStringLiteral(
                   "Le traitement demandé va calculer la table de Fisher dépendant de deux grandeurs "
                   "appelées 'degrés de liberté', cette table sera dénommée 'quentab' et sera utilisée en "
                   "tant que fichier à accès direct dans les modules de statistiques du welmar, voulez-vous "
                   "continuer ?"),
               boxYesNo, iconQuestion, info) != rt::btnYes)
        return;

    QString source, table, shown;
    QByteArray grid;
    // Each turn asks for source, table name and limits again. The loop ends in a computation only
    // when the source was read and has the expected size, or when the user accepts another size.
    for (;;) {
        if (!askSource(source)) return;
        msgBox(QStringLiteral(
                   "une loi de fisher est le quotient de 2 lois de ki2 indépendantes divisées par leur "
                   "degré de liberté (ddl), une loi du ki2 étant elle même la somme des carrés de n lois "
                   "normales centrées réduites, n étant le ddl dont dépend seul la loi du ki2, vous devez "
                   "fournir le nombre de ddl définissant les limites de la table de fisher, ces ddl étant "
                   "comparables à la taille des échantillons à étudier"),
               boxOK, iconInformation, info);
        askTableName(table, shown);
        // Cancel at the size question repeats only the two limits; the source and the table name
        // are kept.
        for (;;) {
            if (!askLimit(QStringLiteral(
                              "veuillez fournir le nombre de degrés de liberté du numérateur (entier de 1 "
                              "à 1000)"),
                          s.numlimit))
                return;
            if (!askLimit(QStringLiteral(
                              "veuillez fournir le nombre de degrés de liberté du dénominateur (entier de "
                              "1 à 1000)"),
                          s.denlimit))
                return;
            // Size in millions of bytes, at 8 bytes a record: 1000 x 1000 gives 8 and 100 x 100
            // gives 0.08. Dividing by 1000.0 keeps the fractions that an integer division would
            // drop.
            s.tablesize = rt::CSng((s.denlimit / 1000.0) * (s.numlimit / 1000.0) * 8);
            if (msgBox(QStringLiteral("la taille du fichier résultant ") + shown +
                           QStringLiteral(" sera de : ") + rt::CStrSingle(s.tablesize) +
                           QStringLiteral(
                               "  Mo, voulez-vous continuer (ok) ou modifier les valeurs des ddl (annul)?"),
                       boxOKCancel, iconQuestion, info) == rt::btnOK)
                break;
        }
        // A fixed ratio, not a measurement: 8 Mo is announced as 2 minutes.
        const float minutes = s.tablesize / 4.0f;
        msgBox(QStringLiteral("veuillez attendre le programme s'exécute en environ ") +
                   rt::CStrSingle(minutes) + QStringLiteral(" mn"),
               boxOK, iconInformation, info);
        shell.setStatus(
            QStringLiteral("un temps d'environ") + rt::CStrSingle(minutes) +
            QStringLiteral(" mn est nécessaire pour créer la table de Fisher à 95%, merci de votre "
                           "patience"));

        // A missing source is reported as such; it is never created empty.
        if (!QFileInfo(source).isFile()) {
            if (msgBox(QStringLiteral("le fichier source '") + QDir::toNativeSeparators(source) +
                           QStringLiteral("' est introuvable, voulez-vous choisir un autre fichier ?"),
                       boxYesNo, iconQuestion, QStringLiteral("fichier source")) == rt::btnYes)
                continue;
            return;
        }
        try {
            // The file can still be unreadable although it exists, so the error is caught here,
            // where the message can name the source; otherwise runFisherProgram would show only
            // its general text.
            grid = rt::readFile(source);
        } catch (const rt::Error& e) {
            failBuild(shell,
                      QStringLiteral("le fichier source '") + QDir::toNativeSeparators(source) +
                          QStringLiteral("' ne peut pas être lu : ") + e.description(),
                      QStringLiteral("fichier source"));
            return;
        }
        // 52 rows x 25 columns x 4 bytes make 5200. The user may go on with another size because
        // loadFisherGrid fills a short source with zeros and ignores the surplus of a long one.
        if (grid.size() == fisherSourceBytes) break;
        if (msgBox(QStringLiteral("la taille du fichier source paraît anormale (= ") + num(grid.size()) +
                       QStringLiteral("  au lieu de 5200) , veuillez vérifier la validité du fichier ouvert. "
                                      "Voulez-vous continuer ?"),
                   boxYesNo, iconQuestion, info) == rt::btnYes)
            break;
    }

    // From here on every planned way out has to clear the busy state: failBuild does it for the
    // failures, the line after the write for success.
    shell.setBusy(true);
    loadFisherGrid(grid);
    int row = 0, col = 0;
    QByteArray bytes;
    // The grid is checked before the computation because a negative value is finite, and
    // computeFisherTable would let it through.
    bool sound = !badGridCell(row, col);
    if (sound) {
        try {
            bytes = computeFisherTable(s.denlimit, s.numlimit);
        } catch (const rt::Error&) { sound = false; }
    }
    if (!sound) {
        QString where;
        // row is still 0 when the grid passed its check and the computation itself failed; there
        // is then no cell to name.
        if (row)
            where = QStringLiteral(" (ligne ") + num(row) + QStringLiteral(", colonne ") + num(col) + ')';
        failBuild(shell,
                  QStringLiteral("le fichier source '") + QDir::toNativeSeparators(source) +
                      QStringLiteral(
                          "' semble altéré, il contient des valeurs qui ne sont pas des valeurs de la loi "
                          "de Fisher") +
                      where,
                  QStringLiteral("fichier source"));
        return;
    }
    // Written whole under a new name and renamed over the old table, so no
    // half-written table is ever left looking complete.
    try {
        rt::replaceFile(table, bytes);
    } catch (const rt::Error& e) {
        failBuild(shell, writeFailureText(e.number(), table), QStringLiteral("erreur d'exécution"));
        return;
    }
    shell.setBusy(false);
    const QString done =
        QStringLiteral("La création du fichier ") + shown + QStringLiteral(" réalisée pour ") +
        num(s.denlimit) + QStringLiteral(" DL par ") + num(s.numlimit) +
        QStringLiteral(" DL par interpolation, est terminée avec succès, la table est prête à être "
                       "consultée.");
    msgBox(done, boxOK, iconQuestion, info);
    shell.setStatus(done);
}

namespace {

// Yes only lets the viewer go on. The callers then clear fits, so the values are not loaded
// whatever the answer.
bool fisherAltered(const QString& found) {
    return msgBox(QStringLiteral(
                      "le fichier sélectionné semble altéré ou n'est pas une table de Fisher, voulez-vous "
                      "continuer ? nombre de degrés de liberté trouvés = ") +
                      found,
                  boxYesNo, iconCritical, info) == rt::btnYes;
}

} // namespace

// Takes the limits from the end of the chosen file, loads the values into ftab and answers queries
// from there. ftab is separate from the fishercells that a build fills, but numlimit and denlimit
// are shared, so viewing a table replaces the limits of the last build.
void viewfisher(Shell& shell) {
    State& s = state();
    // Frees channel 1, which chooseTableFile is about to open.
    rt::fileCloseAll();
    shell.unload();
    QString path;
    if (!chooseTableFile(fisherRecLen, path)) return;

    // The limits always come from the chosen file's last record, even after a
    // build in this run, and must account for the file's whole length.
    const int64_t len = rt::fileLOF(1);
    // A half rounds to the even number: 20 bytes count as 2 records, 28 bytes as 4. The exact
    // length is tested further down, so this count only has to find the last record.
    const int64_t count = static_cast<int64_t>(rt::roundEven(static_cast<double>(len) / fisherRecLen));
    int16_t den = 0, numf = 0;
    // The denominator is the outer loop when the table is written, so the last record holds both
    // limits: a table of 100 denominators by 50 numerators ends with the pair (100, 50). A file
    // too short for one record leaves both at 0, and both are then questioned.
    if (count >= 1) {
        const QByteArray rec = rt::fileGet(1, count, fisherRecLen);
        den = rt::getI16(rec, 0);
        numf = rt::getI16(rec, 2);
    }
    bool fits = true;
    // Each limit is tested by itself, so a file with two bad ones brings two questions, and a No
    // to either leaves the viewer.
    if (numf >= 1 && numf <= maxDf)
        s.numlimit = numf;
    else {
        if (!fisherAltered(num(numf))) return;
        fits = false;
    }
    if (den >= 1 && den <= maxDf)
        s.denlimit = den;
    else {
        if (!fisherAltered(num(den))) return;
        fits = false;
    }
    // For 100 x 50 the file must have exactly 40000 bytes. The test is skipped once a limit has
    // been refused, since the product would mean nothing.
    if (fits && static_cast<int64_t>(den) * numf * fisherRecLen != len) {
        if (!fisherAltered(num(den) + QStringLiteral(" x ") + num(numf) + QStringLiteral(" pour ") +
                           num(static_cast<int>(len / fisherRecLen)) + QStringLiteral(" enregistrements")))
            return;
        fits = false;
    }
    // A table that does not hold together is not loaded: every query is refused.
    if (!fits) s.numlimit = s.denlimit = 0;
    // At most 1,000,000, which a float holds exactly. It is 0 for a refused table, and the load
    // below is then skipped.
    s.fishcount = static_cast<float>(s.denlimit) * static_cast<float>(s.numlimit);

    // A fixed rate of half a minute per million cells: 10,000 cells are announced as 0.3 seconds.
    const double seconds = s.fishcount / 1000000.0 * 60 / 2;
    const QString notice =
        QStringLiteral("un temps d'environ ") + rt::CStr(seconds) +
        QStringLiteral(" secondes est nécessaire pour charger le tableau, merci de votre patience");
    msgBox(notice, boxOK, iconInformation, info);
    shell.setStatus(notice);
    shell.setBusy(true);
    shell.hide();
    shell.showModeless();
    if (s.fishcount > 0) {
        // The length test guarantees one record for each pair, so position alone decides the cell;
        // the degrees stored in the records before the last are not looked at. The loops must keep
        // the order in which computeFisherTable writes, denominator outside.
        const QByteArray all = rt::readFile(path);
        qsizetype at = 0;
        for (int d = 1; d <= s.denlimit; ++d)
            for (int n = 1; n <= s.numlimit; ++n, at += fisherRecLen)
                cellAt(s.ftab, d, n) = rt::getF32(all, static_cast<int>(at + 4));
    }
    shell.unload();
    shell.setBusy(false);

    for (;;) {
        int qn = 0, qd = 0;
        // For a refused table the limit is 0, so askDegrees finds no number in range and the only
        // way on is to decline.
        if (!askDegrees(QStringLiteral("entrez le degré de liberté du numérateur"),
                        QStringLiteral("donnée 1"), QString(), s.numlimit, qn))
            return;
        if (!askDegrees(QStringLiteral("entrez le degré de liberté du dénominateur"),
                        QStringLiteral("donnée 2"), QString(), s.denlimit, qd))
            return;
        // The questions take the numerator first, but cellAt expects the denominator first.
        if (msgBox(QStringLiteral("le résultat est le suivant : ") + rt::CStrSingle(cellAt(s.ftab, qd, qn)) +
                       QStringLiteral(" voulez-vous chercher une autre valeur ?"),
                   boxYesNo, iconQuestion, QStringLiteral("autre valeur")) != rt::btnYes)
            return;
    }
}

// Each turn first runs the command held in fishercmd, then shows the shell to get the next one. A
// command set before the call therefore runs at once, and a button only records its command for
// the following turn.
void runFisherProgram(Shell& shell) {
    State& s = state();
    for (;;) {
        try {
            if (s.fishercmd == QLatin1String("visu")) {
                shell.showModeless();
                viewfisher(shell);
            }
            if (s.fishercmd == QLatin1String("lancer")) {
                shell.showModeless();
                buildfisher(shell);
            }
        } catch (const rt::Error& e) {
            // The error may have come out of a build or a load that had already set the busy
            // state. After the message the loop goes on, so the user returns to the choice instead
            // of losing the program.
            shell.setBusy(false);
            msgBox(QStringLiteral("erreur non rattrapable : ") + e.description(), boxOK, iconCritical,
                   QStringLiteral("erreur d'exécution"));
        }
        // A command leaves the shell shown modeless, so it is hidden before being shown again as
        // modal.
        shell.hide();
        switch (shell.showModal()) {
        case Shell::Create:
            s.fishercmd = QStringLiteral("lancer");
            shell.unload();
            break;
        case Shell::Consult:
            s.fishercmd = QStringLiteral("visu");
            shell.unload();
            break;
        case Shell::Quit:
        case Shell::Closed:
            // The close box ends the program like "quitter".
            shell.unload();
            // Releases the table that the viewer may have left open as #1.
            rt::fileCloseAll();
            return;
        }
    }
}

} // namespace tablegen
