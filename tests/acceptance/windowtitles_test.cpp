// The titles the windows show are their own: a message box reads the
// program's name and its own title, with nothing of the program's version
// after it. Under X (the desktop suite) the title is read from the X server.
#include "tests/acceptance/driver.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The title as the window system shows it: read back from the X server
// under X, else the window's title with what the window system would put
// after it, the application's display name when it has one of its own.
QString shownTitle(QWidget& w) {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QProcess p;
        p.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(w.winId()), QStringLiteral("_NET_WM_NAME")});
        p.waitForFinished(10000);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        static const QRegularExpression name(QStringLiteral("= \"(.*)\"\\s*$"));
        const auto m = name.match(out);
        return m.hasMatch() ? m.captured(1) : QStringLiteral("(xprop: %1)").arg(out.trimmed());
    }
    const QString display = QGuiApplication::applicationDisplayName();
    return display == QCoreApplication::applicationName() ? w.windowTitle()
                                                          : w.windowTitle() + QStringLiteral(" — ") + display;
}

} // namespace

TEST(WindowTitles, ADialogShowsItsOwnTitleOnly) {
    auto box = std::make_shared<QString>();
    auto main = std::make_shared<QString>();
    acc::Script s;
    acc::pastNotice(s);
    // Display > Graph with no graph drawn: the box that says so.
    acc::menu(s, {acc::tr("Affichage", "Display"), acc::tr("Tracés", "Graph")});
    s.on(acc::tr("Pas de tracé à afficher", "No graph to display"), [box](QWidget& w) {
        *box = shownTitle(w);
        acc::clickButton(&w, QStringLiteral("ok"));
    });
    s.when(QStringLiteral("the main window"), acc::mainWindowUp, [main](QWidget& w) {
        *main = shownTitle(w);
        acc::clickMenu(&w, {acc::tr("Fichier", "File"), acc::tr("Quitter", "Quit")});
    });
    acc::expectClean(acc::run({}, s));
    EXPECT_EQ(box->toStdString(),
              acc::tr("Zelm-Curvano : information", "Zelm-Curvano : information").toStdString());
    EXPECT_FALSE(main->contains(QLatin1String("Zelm-Curvano_"))) << main->toStdString();
    EXPECT_FALSE(main->isEmpty());
}
