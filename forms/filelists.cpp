/*
 * Fills three list widgets from the file system and reports the user's moves between them. The
 * lists hold no reference to each other: whoever owns them passes driveChanged and pathChanged on
 * to the next list's setPath. Each folder or file list keeps its path and rebuilds all its entries
 * from it in refresh().
 */
#include "forms/filelists.h"

#include <QDir>
#include <QStorageInfo>

namespace forms {

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    addItems(drives());
    // activated comes from a user's choice only, so selecting an entry from code does not emit
    // driveChanged.
    connect(this, &QComboBox::activated, this, [this](int i) { emit driveChanged(itemText(i)); });
}

QStringList DriveList::drives() {
    QStringList out{QDir::homePath()};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && !out.contains(v.rootPath())) out << v.rootPath();
    return out;
}

int DriveList::indexFor(const QString& path) const {
    const QString p = QDir::cleanPath(path);
    int best = -1;
    qsizetype len = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = QDir::cleanPath(itemText(i));
        // The added slash stops "/media/usb" from holding "/media/usb2". For "/media/usb/a" both
        // "/" and "/media/usb" match, and the longer root wins.
        const bool holds = p == root || p.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + '/');
        if (holds && root.size() > len) {
            best = i;
            len = root.size();
        }
    }
    return best;
}

DirList::DirList(QWidget* parent) : QListWidget(parent) {
    // Joining and cleaning makes ".." work like any other entry: in "/a/b" it gives "/a/b/..",
    // which becomes "/a".
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* it) { setPath(QDir::cleanPath(QDir(path_).filePath(it->text()))); });
}

bool DirList::setPath(const QString& path) {
    const QDir d(path);
    // An empty path is refused by name because QDir would take it as the current directory.
    if (path.isEmpty() || !d.exists() || !d.isReadable()) return false;
    path_ = d.absolutePath();
    // Refilled before the signal, so a listener already sees the new entries.
    refresh();
    emit pathChanged(path_);
    return true;
}

void DirList::refresh() {
    clear();
    const QDir d(path_);
    if (!d.isRoot()) addItem(QStringLiteral(".."));
    addItems(d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

FileList::FileList(QWidget* parent) : QListWidget(parent) {}

void FileList::setPath(const QString& path) {
    path_ = path;
    refresh();
}

void FileList::setPattern(const QString& pattern) {
    pattern_ = pattern.isEmpty() ? QStringLiteral("*") : pattern;
    refresh();
}

void FileList::refresh() {
    clear();
    if (path_.isEmpty()) return;
    QStringList filters = pattern_.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // "*.*" means every file, those without an ending too.
    for (QString& f : filters)
        if (f == QLatin1String("*.*")) f = QStringLiteral("*");
    addItems(QDir(path_).entryList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

QStringList FileList::names() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) out << item(i)->text();
    return out;
}

QString FileList::selected() const {
    const QListWidgetItem* it = currentItem();
    // A list can keep a current item that is no longer selected, so both are checked.
    return it && it->isSelected() ? it->text() : QString();
}

} // namespace forms
