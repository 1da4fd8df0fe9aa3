/*
 * Turns the table programs' questions into requests on the run-time seams and reduces the replies
 * to a button number, a text or a path. An empty string stands for a dialog that was cancelled, so
 * callers test for emptiness and nothing else. Two loops rest on these helpers: one repeats a
 * question until a number in range is typed, the other repeats the file choice until a file opens.
 * The folder helpers give both the dialogs' start folder and the paths of the tables.
 */
#include "tablegen/dialogs.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/paths.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace tablegen {

// Labels and patterns alternate between the bars, three pairs in all; the callers pass 1 or 3 as
// filterIndex.
const QString tableFilter = QStringLiteral("all files (*.*)|*.*|text files (*.txt)|*.txt|data files (*)|*");

int msgBox(const QString& text, BoxButtons buttons, BoxIcon icon, const QString& title, bool secondDefault) {
    rt::MessageRequest r;
    r.lang = 'F';
    r.text = text;
    r.title = title;
    r.style = {static_cast<int16_t>(buttons), static_cast<int16_t>(icon),
               static_cast<int16_t>(secondDefault ? 256 : 0), 0};
    r.lineCount = static_cast<int16_t>(text.count('\n'));
    return rt::messageSeam().ask(r);
}

QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    rt::PromptRequest r;
    r.prompt = prompt;
    r.title = title;
    r.defaultText = defaultText;
    const rt::PromptReply reply = rt::promptSeam().ask(r);
    if (reply.cancelled || reply.closed) return QString();
    return reply.text;
}

QString fileDialog(rt::FileRequest::Kind kind, int filterIndex) {
    rt::FileRequest r;
    r.kind = kind;
    r.filter = tableFilter;
    r.filterIndex = filterIndex;
    r.initDir = tableFolder();
    const rt::FileReply reply = rt::fileSeam().ask(r);
    return reply.cancelled ? QString() : reply.path;
}

bool typedNumber(const QString& text, double& value) {
    QString t = text.trimmed();
    t.replace(',', '.');
    if (t.isEmpty()) return false;
    bool ok = false;
    value = t.toDouble(&ok);
    return ok && std::isfinite(value);
}

QString tableFolder() {
    // Final slashes go because tablePath adds its own; the size test keeps a lone "/" from
    // becoming empty.
    QString f = rt::mapFixedPath(QStringLiteral("c:\\varneth"));
    while (f.size() > 1 && f.endsWith('/')) f.chop(1);
    return f;
}

QString tablePath(const QString& name) {
    return tableFolder() + '/' + name;
}

bool ensureTableFolder() {
    const QString folder = tableFolder();
    if (rt::makePrivateDir(folder)) return true;
    msgBox(QStringLiteral("le répertoire '") + QDir::toNativeSeparators(folder) +
               QStringLiteral("' des tables statistiques n'existe pas et ne peut pas être créé, la table "
                              "ne peut pas être créée"),
           boxOK, iconCritical, QStringLiteral("erreur d'exécution"));
    return false;
}

QString writeFailureText(int errNumber, const QString& path) {
    if (errNumber == rt::errPathNotFound)
        return QStringLiteral("le répertoire '") + QDir::toNativeSeparators(QFileInfo(path).absolutePath()) +
               QStringLiteral("' n'existe pas, veuillez le créer et relancer le programme");
    if (errNumber == rt::errPathFileAccess || errNumber == rt::errPermissionDenied)
        return QStringLiteral("le fichier '") + QDir::toNativeSeparators(path) +
               QStringLiteral("' est protégé en écriture, la table n'a pas été créée");
    return QStringLiteral("erreur non rattrapable : cause inconnue");
}

bool askDegrees(const QString& prompt, const QString& title, const QString& defaultText, int max, int& out) {
    for (;;) {
        const QString answer = inputBox(prompt, title, defaultText);
        // Cancelling and confirming an empty box look the same here, so the user is asked which
        // was meant.
        if (answer.isEmpty()) {
            if (msgBox(QStringLiteral("voulez-vous resaisir la donnée ?"), boxYesNo, iconQuestion,
                       QStringLiteral("saisie des données")) == rt::btnYes)
                continue;
            return false;
        }
        double v = 0;
        // The range is tested before the fraction is dropped: with max 1000, 12.7 gives 12, but
        // 0.9 and 1000.5 are refused.
        if (!typedNumber(answer, v) || v < 1 || v > max) {
            msgBox(QStringLiteral("saisie erronnée, recommencez"), boxOK, iconQuestion,
                   QStringLiteral("saisie des données"));
            continue;
        }
        out = static_cast<int>(std::floor(v));
        return true;
    }
}

// The viewer's file choice: an existing, non-empty file opened as #1. The
// chosen file is never created nor deleted.
bool chooseTableFile(int reclen, QString& path) {
    // The chooser opens in the tables folder, made for a new user; a folder
    // that cannot be made still leaves the choice of another.
    rt::makePrivateDir(tableFolder());
    for (;;) {
        path = fileDialog(rt::FileRequest::Open, 3);
        const QFileInfo fi(path);
        if (!path.isEmpty() && fi.isFile() && fi.size() > 0) {
            try {
                rt::fileOpen(1, path, rt::OpenMode::Random, rt::Access::Read, rt::Share::Shared, reclen);
                // Success leaves channel 1 open for the caller, which reads the length and the
                // last record through it. An open that raises an error falls through to the same
                // question as an empty choice.
                return true;
            } catch (const rt::Error&) {}
        }
        if (msgBox(
                QStringLiteral("vous devez sélectionner un fichier valide. Choisissez OK pour recommencer ou "
                               "cancel pour sortir"),
                boxOKCancel, iconQuestion, QStringLiteral("réponse incorrecte")) != rt::btnOK)
            return false;
    }
}

} // namespace tablegen
