// The safety copy a changing command makes of the set before it works,
// asked for by two commands in a row: the second is made as a new program
// started on the same files makes it. The first copy stays, read-only; the
// second finds it in the way, says so once and takes the next prefix.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/setfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>

namespace {

// The window on top that shows the text, its wrapped lines joined.
QWidget* showing(const QString& what) {
    const auto flat = [](QString t) {
        t.replace(QStringLiteral("-\n"), QStringLiteral("-"));
        t.replace(QStringLiteral(" / "), QStringLiteral(" "));
        return t.simplified();
    };
    for (QWidget* w : acc::windows())
        if (flat(w->objectName() + QLatin1Char(' ') + acc::texts(w).join(QLatin1Char(' ')))
                .contains(flat(what), Qt::CaseInsensitive))
            return w;
    return nullptr;
}

void press(acc::Script& s, const char* fr, const char* en, const QString& caption) {
    const QString shows = acc::tr(fr, en);
    s.when(
        shows, [shows] { return showing(shows); }, [caption](QWidget& w) { acc::clickButton(&w, caption); });
}

const char* setvar = "ZELM_BACKUP_SET";

// Outils > Inversion-xy on the set in use, its safety copy asked for; the
// copy in the way told when it is there.
void swapWithCopy(acc::Script& s, bool inway) {
    acc::menu(s, {acc::tr("Outils", "Tools"), acc::tr("Inversion-xy", "Invert-xy")});
    press(s, "interverser les ordonnées", "interchanges abscissae", QStringLiteral("ok"));
    press(s, "racine.xy", "'*.xy' type", QStringLiteral("ok"));
    press(s, "continuer avec le fichier", "continue with the file", acc::tr("oui", "yes"));
    press(s, "sauvegarde de vos anciens fichiers", "previous files will be saved", acc::tr("oui", "yes"));
    if (inway) press(s, "ne peut être remplacé", "cannot be replaced", QStringLiteral("ok"));
    press(s, "retraitement terminée", "Processing of ordinates completed", QStringLiteral("ok"));
}

acc::Outcome runswaps(const QString& set, std::initializer_list<bool> inway) {
    acc::Script s;
    s.on(QStringLiteral("TForm12"), [](QWidget& w) {
        if (QWidget* m = w.findChild<QWidget*>(QStringLiteral("Image2"))) acc::clickAt(m, m->rect().center());
    });
    acc::pastNotice(s);
    for (bool w : inway) swapWithCopy(s, w);
    acc::quit(s);
    return acc::run({set}, s);
}

QString demoCopy(const QString& folder) {
    QDir().mkpath(folder);
    const QString set = folder + QStringLiteral("/ventes.xy");
    QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"), set);
    QFile::setPermissions(set, QFile::ReadOwner | QFile::WriteOwner);
    return set;
}

// The copies in a folder, with their bytes.
std::map<QString, QByteArray> copies(const QString& folder) {
    std::map<QString, QByteArray> m;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("?#*")}, QDir::Files))
        m[name] = acc::filebytes(folder + QLatin1Char('/') + name);
    return m;
}

// The x and y of every point record, x and y exchanged when swapped.
std::vector<std::pair<double, double>> xys(const acc::XyFile& f, bool swapped = false) {
    std::vector<std::pair<double, double>> v;
    for (size_t k = 0; k < f.points.size(); ++k) {
        const acc::PointRec p = f.point(k);
        v.emplace_back(swapped ? p.y : p.x, swapped ? p.x : p.y);
    }
    return v;
}

} // namespace

// A new program on the same files: one swap with its copy (run by the case
// below).
TEST(Child, SwapWithCopy) {
    const QString set = qEnvironmentVariable(setvar);
    if (set.isEmpty()) GTEST_SKIP() << "run by the case below";
    const acc::Outcome o = runswaps(set, {qEnvironmentVariableIsSet("ZELM_BACKUP_INWAY")});
    acc::expectClean(o);
    EXPECT_TRUE(o.finished) << o.failure.toStdString();
}

TEST(BackupCopies, TheSecondOfAProgramIsMadeAsANewProgramMakesIt) {
    QTemporaryDir dir;
    const acc::XyFile demo = acc::readxy(QStringLiteral(ZELM_DEMO_DIR "/ventes.xy"));
    ASSERT_TRUE(demo.ok()) << demo.error.toStdString();

    // Two programs, one swap each.
    const QString apart = demoCopy(dir.filePath(QStringLiteral("apart")));
    for (bool inway : {false, true}) {
        QProcess child;
        QStringList env{QString::fromLatin1(setvar) + QLatin1Char('=') + apart};
        if (inway) env << QStringLiteral("ZELM_BACKUP_INWAY=1");
        acc::startchild(child, QStringLiteral("Child.SwapWithCopy"), env);
        ASSERT_TRUE(child.waitForFinished(180000));
        const QByteArray out = child.readAll();
        ASSERT_EQ(child.exitCode(), 0) << out.toStdString();
        ASSERT_TRUE(out.contains("[       OK ]")) << out.toStdString();
    }
    // One program, two swaps.
    const QString together = demoCopy(dir.filePath(QStringLiteral("together")));
    const acc::Outcome o = runswaps(together, {false, true});
    acc::expectClean(o);
    ASSERT_TRUE(o.finished) << o.failure.toStdString();

    const auto made = copies(QFileInfo(together).absolutePath());
    EXPECT_EQ(made, copies(QFileInfo(apart).absolutePath()));
    ASSERT_EQ(made.size(), 2u);
    // The first copy the set as it was, the second as the first swap left it.
    const acc::XyFile first = acc::decodexy(made.begin()->second);
    const acc::XyFile second = acc::decodexy(std::next(made.begin())->second);
    EXPECT_EQ(made.begin()->first, QStringLiteral("&#ntes"));
    EXPECT_EQ(std::next(made.begin())->first, QStringLiteral("A#ntes"));
    ASSERT_TRUE(first.ok() && second.ok()) << first.error.toStdString() << second.error.toStdString();
    EXPECT_EQ(xys(first), xys(demo));
    EXPECT_EQ(xys(second), xys(demo, true));
    for (const auto& [name, bytes] : made)
        EXPECT_FALSE(QFileInfo(QFileInfo(together).absolutePath() + QLatin1Char('/') + name).permissions() &
                     QFile::WriteOwner)
            << name.toStdString();
    // Swapped twice, the set is as it was.
    EXPECT_EQ(xys(acc::readxy(together)), xys(demo));
}
