/*
 * Turns a file request into a modal Qt dialog and its outcome into a reply. showFileWindow
 * converts the filter text, asks fileStartFolder where to open, runs the dialog and, on a choice,
 * records the folder for later requests. Two values outlive a call: the fallback function, set by
 * the program, and the last chosen folder, kept in state().
 */
#include "forms/filewindow.h"
#include "forms/state.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace forms {

namespace {

std::function<QString()>& fallbackFolder() {
    static std::function<QString()> f;
    return f;
}

QString& lastChosenFolder() {
    return state().lastChosenFolder;
}

bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

QStringList qtFilterList(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    // A label's own bracketed pattern, as in "data files (*.xy)": Qt reads the
    // patterns from the brackets, so the label keeps only its words.
    static const QRegularExpression ownPattern(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList out;
    // Stops before a part that has no partner, so the empty piece after a closing bar, as in
    // "text|*.txt|", adds no entry.
    for (int k = 0; k + 1 < parts.size(); k += 2) {
        QStringList patterns;
        for (const QString& p :
             parts[k + 1].split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts))
            patterns << p;
        if (patterns.isEmpty()) continue;
        QString label = parts[k];
        label.remove(ownPattern);
        label = label.trimmed();
        // A label that was nothing but brackets falls back to its patterns: "(*.xy)|*.xy" becomes
        // "*.xy (*.xy)".
        if (label.isEmpty()) label = patterns.join(QLatin1Char(' '));
        out << label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

QString fileStartFolder(const rt::FileRequest& r) {
    if (isFolder(r.initDir)) return QFileInfo(r.initDir).absoluteFilePath();
    // Only a name with a slash counts as a path; a bare "new.xy" would resolve to the current
    // directory and hide the choices below.
    if (r.fileName.contains(QLatin1Char('/'))) {
        const QString folder = QFileInfo(r.fileName).absolutePath();
        if (isFolder(folder)) return folder;
    }
    // Called afresh for each request that gets this far, so its answer may change during the run.
    if (fallbackFolder()) {
        const QString f = fallbackFolder()();
        if (isFolder(f)) return QFileInfo(f).absoluteFilePath();
    }
    if (isFolder(lastChosenFolder())) return lastChosenFolder();
    return QDir::homePath();
}

void setFileFallbackFolder(std::function<QString()> fallback) {
    fallbackFolder() = std::move(fallback);
}

rt::FileReply showFileWindow(const rt::FileRequest& r) {
    QFileDialog dlg(QApplication::activeWindow(), r.title);
    dlg.setObjectName(QStringLiteral("filedialog"));
    // Qt's own dialog: the same window on every desktop, and one a test can read.
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    const bool save = r.kind == rt::FileRequest::Save;
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = qtFilterList(r.filter);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        // The request counts filters from 1. Clamping sends 0 to the first and 9 of 3 to the last;
        // it needs a non-empty list, hence the test above.
        dlg.selectNameFilter(
            filters.value(std::clamp(r.filterIndex, 1, static_cast<int>(filters.size())) - 1));
    }
    dlg.setDirectory(fileStartFolder(r));
    dlg.setDefaultSuffix(r.defaultExt);
    // Only the last part is proposed, as any folder in the name was already weighed by
    // fileStartFolder.
    const QString name = QFileInfo(r.fileName).fileName();
    if (!name.isEmpty()) dlg.selectFile(name);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return rt::FileReply::cancel();
    const QString path = dlg.selectedFiles().constFirst();
    if (path.isEmpty()) return rt::FileReply::cancel();
    // Reached only after a choice, so a cancelled dialog leaves the remembered folder as it was.
    lastChosenFolder() = QFileInfo(path).absolutePath();
    return rt::FileReply::choose(path);
}

} // namespace forms
