// Where the windows stand, read from the X server as a person's screen shows
// them: these cases run in the keyboard suite's desktop (Xvfb and openbox),
// where a window manager frames the windows and may place them anew each
// time they show. Offscreen there is no frame and no placement to read.
#include "forms/form.h"
#include "tests/acceptance/driver.h"
#include "tests/acceptance/gridroad.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

int field(const QString& text, const char* label) {
    const QRegularExpression re(QRegularExpression::escape(QLatin1String(label)) +
                                QStringLiteral("\\s*(-?\\d+)"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Where the X server shows a window: its client area, and its frame (the
// client area widened by the frame extents its window manager declares).
// Managed once the window manager has taken it: framed (the extents set)
// and in its normal state. Empty when the server does not show it.
struct XPlace {
    QRect client, frame;
    bool managed = false;
};

XPlace xplace(const QWidget* window) {
    const QString id = QString::number(window->winId());
    const QString info = tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    if (!info.contains(QLatin1String("IsViewable"))) return {};
    XPlace p;
    p.client = QRect(field(info, "Absolute upper-left X:"), field(info, "Absolute upper-left Y:"),
                     field(info, "Width:"), field(info, "Height:"));
    p.frame = p.client;
    const QString props =
        tool(QStringLiteral("xprop"),
             {QStringLiteral("-id"), id, QStringLiteral("WM_STATE"), QStringLiteral("_NET_FRAME_EXTENTS")});
    const QRegularExpression extents(
        QStringLiteral("_NET_FRAME_EXTENTS\\(CARDINAL\\) = (\\d+), (\\d+), (\\d+), (\\d+)"));
    const auto m = extents.match(props);
    if (!m.hasMatch()) return p;
    // left, right, top, bottom
    p.frame = p.client.adjusted(-m.captured(1).toInt(), -m.captured(3).toInt(), m.captured(2).toInt(),
                                m.captured(4).toInt());
    p.managed = props.contains(QLatin1String("window state: Normal"));
    return p;
}

// The window's frame once it stands still: the window manager frames and
// places a window some time after it shows (on a loaded machine, long
// after), and the program may move it then. Standing still is read, not
// timed: the window manager has taken the window, the server shows it where
// the program holds it to be, the program has no move of it on its way, and
// a second reading after the events that came in finds it unchanged.
QRect settled(const QWidget* window) {
    XPlace last;
    QElapsedTimer t;
    t.start();
    // Only a bound for a window that never settles, which then fails.
    while (t.elapsed() < 60000) {
        QTest::qWait(50);
        const XPlace now = xplace(window);
        const bool still = now.managed && now.client == window->geometry() && !forms::framePending(window) &&
                           now.frame == last.frame && now.client == last.client;
        if (still) return now.frame;
        last = now;
    }
    ADD_FAILURE() << "the window " << window->objectName().toStdString() << " never stood still";
    return last.frame;
}

QString text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A copy of a demonstration set in a folder of the case's own.
QString demoCopy(const QString& folder, const QString& name) {
    const QString set = folder + QLatin1Char('/') + name;
    QFile::copy(QStringLiteral(ZELM_DEMO_DIR "/") + name, set);
    QFile::setPermissions(set, QFile::ReadOwner | QFile::WriteOwner);
    return set;
}

QString caseFolder(const char* name) {
    const QString folder = acc::testout(QStringLiteral("placement")) + QLatin1Char('/') +
                           QLatin1String(name) + QLatin1Char('-') + acc::tr("fr", "en");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

} // namespace

// The grid comes against the right edge of the screen, centred from top to
// bottom; it stays where it was when "copier" hides it and shows it again,
// and the grid of the next set comes where the first one came.
TEST(Placement, TheGridStaysWhereItWas) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QString folder = caseFolder("grid");
    const QString first = demoCopy(folder, QStringLiteral("ventes.xy"));
    const QString second = demoCopy(folder, QStringLiteral("pesees.xy"));
    std::vector<QRect> at;
    acc::Script s;
    acc::pastNotice(s);
    acc::openSet(s, first);
    acc::openGrid(s, true);
    s.on(QStringLiteral("Feuille8"), [&at](QWidget& grid) {
        at.push_back(settled(&grid));
        acc::clickButton(&grid, acc::tr("copier", "copy"));
    });
    acc::onButton(s, QStringLiteral("message"), QStringLiteral("OK"));
    s.on(QStringLiteral("Feuille8"), [&at](QWidget& grid) {
        at.push_back(settled(&grid));
        acc::clickButton(&grid, acc::tr("fermer", "close"));
    });
    acc::openGrid(s, false, second);
    s.on(QStringLiteral("Feuille8"), [&at](QWidget& grid) {
        at.push_back(settled(&grid));
        acc::clickButton(&grid, acc::tr("fermer", "close"));
    });
    acc::quit(s);
    acc::expectClean(acc::run({}, s));
    ASSERT_EQ(at.size(), 3u);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(at[0].right(), screen.width() - 1) << text(at[0]).toStdString();
    EXPECT_NEAR(at[0].top(), (screen.height() - at[0].height()) / 2, 1) << text(at[0]).toStdString();
    EXPECT_EQ(at[1].topLeft(), at[0].topLeft())
        << "after copier: " << text(at[1]).toStdString() << ", before " << text(at[0]).toStdString();
    EXPECT_EQ(at[2].topLeft(), at[0].topLeft()) << "the next set's grid: " << text(at[2]).toStdString()
                                                << ", the first " << text(at[0]).toStdString();
}

// The checker's pages come one after another in the graph window, hidden and
// shown again for each, and its questions in the console, loaded anew for
// each: every page shows where the first one did, and every question where
// the first one did, the first against the left edge.
TEST(Placement, TheCheckerWindowsStayWhereTheyWere) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QString set = demoCopy(caseFolder("checker"), QStringLiteral("ventes.xy"));
    std::vector<QRect> pages, questions;
    acc::Script s;
    acc::pastNotice(s);
    acc::openSet(s, set);
    acc::menu(s, {acc::tr("Mise à jour", "Update"), acc::tr("Détecter", "Detection")});
    const auto page = [&s, &pages](const char* fr, const char* en) {
        s.on(acc::tr(fr, en), [&pages](QWidget& w) {
            pages.push_back(settled(&w));
            acc::clickButton(&w, QStringLiteral("ok"));
        });
    };
    const auto question = [&s, &questions](const char* fr, const char* en) {
        s.on(acc::tr(fr, en), [&questions](QWidget& w) {
            questions.push_back(settled(&w));
            acc::replyIn(w, QString());
        });
    };
    page("module de détection", "detection module");
    acc::onButton(s, acc::tr("Sélection fichier", "File selection"), acc::tr("oui", "yes"));
    acc::onButton(s, acc::tr("avant de poursuivre", "before going on"), acc::tr("non", "no"));
    page("lignes de données fichier 2 et fichier 3", "records in file 2 and file 3");
    page("lignes de coordonnées fichier 1 et fichiers 2 et 3", "records in file 1 and files 2 and 3");
    page("Ecarts détectés par courbe", "Detected gaps by curves");
    page("points validés dans le contrôle axe x", "points validated in this check-up");
    question("lignes affichées comme commentaires", "displayed lines as comments");
    page("zone commentaires du fichier", "content of the comments area");
    question("lignes affichées comme réglages", "displayed lines as tunings");
    page("zone réglagess du fichier", "content of the tuningss area");
    question("fin du module de détection des anomalies", "End of the anomalies detection module");
    acc::quit(s);
    acc::expectClean(acc::run({}, s));
    ASSERT_EQ(pages.size(), 7u);
    ASSERT_EQ(questions.size(), 3u);
    for (size_t k = 1; k < pages.size(); ++k)
        EXPECT_EQ(pages[k].topLeft(), pages[0].topLeft())
            << "page " << k + 1 << " at " << text(pages[k]).toStdString() << ", the first at "
            << text(pages[0]).toStdString();
    EXPECT_EQ(questions[0].left(), 0) << text(questions[0]).toStdString();
    for (size_t k = 1; k < questions.size(); ++k)
        EXPECT_EQ(questions[k].topLeft(), questions[0].topLeft())
            << "question " << k + 1 << " at " << text(questions[k]).toStdString() << ", the first at "
            << text(questions[0]).toStdString();
}
