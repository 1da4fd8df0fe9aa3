// Commands whose windows must show the user's work where it belongs,
// driven from the main window's menus.
#include "tests/acceptance/driver.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Folder {
    QTemporaryDir dir;
    QString put(const QString& name) {
        const QString to = dir.filePath(name);
        EXPECT_TRUE(QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/") + name, to)) << name.toStdString();
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        return to;
    }
};

void choose(acc::Script& s, const QString& path) {
    s.on(QStringLiteral("filedialog"), [path](QWidget& d) {
        // The name box, as a click there would give it the keys.
        if (auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) acc::clickAt(name, {5, 5});
        acc::type(path);
        acc::key(Qt::Key_Return);
    });
}

} // namespace

// The grid opened on the set in use (opened before with "Ouvrir") is
// titled with that set's name, not with the main window's placeholder.
TEST(GridTitle, GridTitleNamesTheSetInUse) {
    Folder f;
    const QString set = f.put(QStringLiteral("ventes.xy"));
    QString title;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"),
                  acc::tr("Ouvrir un fichier de données existant", "Open an existing data file")});
    s.pause(std::chrono::milliseconds(300));
    choose(s, set);
    s.pause(std::chrono::milliseconds(500));
    acc::menu(s, {acc::tr("Grille", "Grid"), acc::tr("Visualiser", "Visualise")});
    acc::onButton(s, acc::tr("racine.xy", "type)"), QStringLiteral("ok"));
    acc::onButton(s, acc::tr("continuer", "continue"), acc::tr("oui", "yes"));
    s.on(QStringLiteral("Feuille8"), [&](QWidget& grid) {
        title = grid.windowTitle();
        acc::clickButton(&grid, acc::tr("fermer", "close"));
    });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    EXPECT_EQ(title, QStringLiteral("ventes.xy"));
}
