/*
 * Plays the person at the screen for the acceptance tests, inside the same process as the program.
 * A test first fills a Script with steps, each a condition that gives a widget and an act on it,
 * and nothing happens until runwith starts the program. From then on a timer in the program's own
 * event loop polls the current step, and once its widget is there, posts the act, so steps go on
 * inside the nested loops of modal boxes and menus. The acts rest on helpers that find windows by
 * what they show and send them Qt mouse and key events. Warnings from Qt go through one global
 * sink during a run, and a step that waits too long ends the whole process after printing the
 * screen.
 */
#include "tests/acceptance/driver.h"

#include "forms/canvas.h"
#include "zelmcurvano/program.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

namespace acc {

namespace {

// Guards warningsSink, since Qt may call the message handler from whichever thread logs.
QMutex warningsLock;
// Points at the warnings list of the Outcome being filled by runwith, and is null outside a run.
// There is one sink, so runs cannot overlap.
QStringList* warningsSink = nullptr;
QtMessageHandler previousHandler = nullptr;

// Keeps the text of each Qt message whatever its type, debug output included, then passes it on so
// that it still reaches the test's log. The lock covers just the append and is released before the
// other handler runs.
void recordWarning(QtMsgType type, const QMessageLogContext& ctx, const QString& text) {
    {
        QMutexLocker lock(&warningsLock);
        if (warningsSink) warningsSink->append(text);
    }
    if (previousHandler) previousHandler(type, ctx, text);
}

// Drops the mnemonic marks so that captions compare as they are read: "&Fichier" gives "Fichier".
// Both signs of a doubled "&&" go too, so "A && B" becomes "A  B" with two spaces.
QString plain(QString caption) {
    caption.remove(QLatin1Char('&'));
    return caption.trimmed();
}

// Qt still calls a minimized window visible, hence the second test. Null is accepted and counts as
// not shown.
bool shownNow(QWidget* w) {
    return w && w->isVisible() && !w->isMinimized();
}

} // namespace

// A non-empty LC_ALL wins over LANG, as in the C library: LC_ALL=C with LANG=fr_FR.UTF-8 is an
// English run. With neither set the run is English.
bool french() {
    const QByteArray l = qgetenv("LC_ALL").isEmpty() ? qgetenv("LANG") : qgetenv("LC_ALL");
    return l.startsWith("fr");
}

// The order matters, because findWindow takes the first match: the modal window comes first, then
// the active one, then the other top-level windows, none listed twice. Menus are left out of that
// last group.
std::vector<QWidget*> windows() {
    std::vector<QWidget*> out;
    if (QWidget* m = QApplication::activeModalWidget(); shownNow(m)) out.push_back(m);
    if (QWidget* a = QApplication::activeWindow(); shownNow(a) && a != QApplication::activeModalWidget())
        out.push_back(a);
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        QWidget* w = *it;
        if (!shownNow(w) || qobject_cast<QMenu*>(w)) continue;
        if (std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
    }
    return out;
}

// Gives the title first, then the text of each child at any depth. Visibility is judged relative
// to w, so a control on a hidden page is skipped while w itself need not be on screen. Lists and
// combo boxes give all their items, not just the chosen one, so a match on a text does not prove
// that it is selected. A null w gives an empty list.
QStringList texts(QWidget* w) {
    QStringList out;
    if (!w) return out;
    if (!w->windowTitle().isEmpty()) out << w->windowTitle();
    const auto children = w->findChildren<QWidget*>();
    for (QWidget* c : children) {
        if (!c->isVisibleTo(w)) continue;
        if (auto* l = qobject_cast<QLabel*>(c)) {
            if (!l->text().isEmpty()) out << l->text();
        } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            if (!b->text().isEmpty()) out << plain(b->text());
        } else if (auto* e = qobject_cast<QLineEdit*>(c)) {
            if (!e->text().isEmpty()) out << e->text();
        } else if (auto* t = qobject_cast<QTextEdit*>(c)) {
            if (!t->toPlainText().isEmpty()) out << t->toPlainText();
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(c)) {
            if (!p->toPlainText().isEmpty()) out << p->toPlainText();
        } else if (auto* lw = qobject_cast<QListWidget*>(c)) {
            for (int i = 0; i < lw->count(); ++i) out << lw->item(i)->text();
        } else if (auto* cb = qobject_cast<QComboBox*>(c)) {
            for (int i = 0; i < cb->count(); ++i) out << cb->itemText(i);
        } else if (auto* mb = qobject_cast<QMenuBar*>(c)) {
            for (QAction* a : mb->actions()) out << plain(a->text());
        }
        // What the program has written on a picture.
        if (auto* cv = dynamic_cast<forms::Canvas*>(c))
            for (const QString& t : cv->drawnTexts())
                if (!t.trimmed().isEmpty()) out << t;
    }
    // findChildren does not return w itself, so a window that is itself a canvas has its drawn
    // texts read here.
    if (auto* cv = dynamic_cast<forms::Canvas*>(w))
        for (const QString& t : cv->drawnTexts())
            if (!t.trimmed().isEmpty()) out << t;
    return out;
}

// Lays out the screen for failure messages: one line for each window with its class, name, size
// and place, then its texts indented. Line breaks inside a text become " / ", which keeps each
// text on one line.
QString describeScreen() {
    QString s;
    for (QWidget* w : windows()) {
        s += QStringLiteral("  [%1 \"%2\" %3x%4 at %5,%6]%7\n")
                 .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                 .arg(w->width())
                 .arg(w->height())
                 .arg(w->x())
                 .arg(w->y())
                 .arg(w == QApplication::activeModalWidget() ? QStringLiteral(" modal") : QString());
        for (const QString& t : texts(w))
            s += QStringLiteral("    | ") + QString(t).replace('\n', " / ") + '\n';
    }
    return s.isEmpty() ? QStringLiteral("  (no window shown)\n") : s;
}

// A window matches by part of its title, by its whole object name or by part of a text it shows,
// whatever the case. The windows are tried one after another, so a modal box that merely mentions
// the words wins over a later window that bears the name. An empty string matches the first window
// shown.
QWidget* findWindow(const QString& what) {
    for (QWidget* w : windows()) {
        if (w->windowTitle().contains(what, Qt::CaseInsensitive) ||
            w->objectName().compare(what, Qt::CaseInsensitive) == 0)
            return w;
        for (const QString& t : texts(w))
            if (t.contains(what, Qt::CaseInsensitive)) return w;
    }
    return nullptr;
}

// Where typed keys should go: the focused widget if visible, else the modal window, the active
// one, or the first one listed. Null means that no window is shown.
QWidget* focus() {
    if (QWidget* f = QApplication::focusWidget(); f && f->isVisible()) return f;
    if (QWidget* m = QApplication::activeModalWidget()) return m;
    if (QWidget* a = QApplication::activeWindow()) return a;
    const auto ws = windows();
    return ws.empty() ? nullptr : ws.front();
}

QImage picture(QWidget* w) {
    return w ? w->grab().toImage() : QImage();
}

// The keys go to whatever has the focus now, not to the window a step has found. Without a taker
// the test is marked failed and the call returns, so the script goes on.
void type(const QString& text) {
    QWidget* f = focus();
    if (!f) {
        ADD_FAILURE() << "typing \"" << text.toStdString() << "\" with no window to take it";
        return;
    }
    QTest::keyClicks(f, text);
}

void key(Qt::Key k, Qt::KeyboardModifiers mods) {
    QWidget* f = focus();
    if (!f) {
        ADD_FAILURE() << "a key pressed with no window to take it";
        return;
    }
    QTest::keyClick(f, k, mods);
}

// Looks for the whole caption first and falls back on a part of it only if no visible button has
// it exactly. In the first pass a match is replaced by later ones only while it is disabled: of
// disabled, enabled, enabled, the second is taken. If all are disabled the last one stays and is
// reported as such. In the fallback the last match wins.
void clickButton(QWidget* w, const QString& caption) {
    QAbstractButton* hit = nullptr;
    const auto buttons = w->findChildren<QAbstractButton*>();
    // Of several buttons with one caption (a panel whose groups take turns),
    // the one that takes the click.
    for (QAbstractButton* b : buttons)
        if (b->isVisibleTo(w) && plain(b->text()).compare(caption, Qt::CaseInsensitive) == 0 &&
            (!hit || !hit->isEnabled()))
            hit = b;
    if (!hit)
        for (QAbstractButton* b : buttons)
            if (b->isVisibleTo(w) && plain(b->text()).contains(caption, Qt::CaseInsensitive)) hit = b;
    if (!hit) {
        ADD_FAILURE() << "no button \"" << caption.toStdString() << "\" on the window; the screen:\n"
                      << describeScreen().toStdString();
        return;
    }
    if (!hit->isEnabled()) {
        ADD_FAILURE() << "the button \"" << caption.toStdString() << "\" is disabled";
        return;
    }
    // The event is delivered to the button directly and would reach it even where it lies beyond
    // the window's edge. A person could not click there, so the centre must fall inside the
    // window.
    const QRect inWindow(hit->mapTo(w, QPoint(0, 0)), hit->size());
    if (!w->rect().contains(inWindow.center())) {
        ADD_FAILURE() << "the button \"" << caption.toStdString() << "\" lies outside its window ("
                      << inWindow.x() << "," << inWindow.y() << " in " << w->width() << "x" << w->height()
                      << ")";
        return;
    }
    // If the button opens a modal box, this call returns only once that box has closed; later
    // steps run meanwhile.
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->rect().center());
}

// The point is in w's own coordinates, not those of its window or of the screen.
void clickAt(QWidget* w, QPoint at, Qt::MouseButton b) {
    QTest::mouseClick(w, b, {}, at);
}

// Follows captions from the menu bar down to an entry. With {"Fichier", "Quitter"} it clicks
// "Fichier" on the bar, waits for its menu, then clicks "Quitter" there. A path of one caption
// just opens that menu and leaves it open.
void clickMenu(QWidget* mainwin, const QStringList& path) {
    QMenuBar* bar = nullptr;
    for (QMenuBar* m : mainwin->findChildren<QMenuBar*>())
        if (m->isVisibleTo(mainwin)) bar = m;
    if (!bar || path.isEmpty()) {
        ADD_FAILURE() << "no menu bar shown on the window";
        return;
    }
    // The exact caption is tried over the whole menu before a beginning is accepted, so a longer
    // caption with the same start cannot win by standing higher up.
    auto find = [](const QList<QAction*>& acts, const QString& cap) -> QAction* {
        for (QAction* a : acts)
            if (a->isVisible() && plain(a->text()).compare(cap, Qt::CaseInsensitive) == 0) return a;
        for (QAction* a : acts)
            if (a->isVisible() && plain(a->text()).startsWith(cap, Qt::CaseInsensitive)) return a;
        return nullptr;
    };
    QAction* top = find(bar->actions(), path.front());
    if (!top || !top->menu()) {
        ADD_FAILURE() << "no menu \"" << path.front().toStdString() << "\" on the menu bar";
        return;
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
    QMenu* menu = top->menu();
    for (int i = 1; i < path.size(); ++i) {
        // Each level gets up to two seconds to open. The wait runs the event loop, without which
        // the popup could not appear.
        QElapsedTimer t;
        t.start();
        while (!menu->isVisible() && t.elapsed() < 2000) QTest::qWait(10);
        if (!menu->isVisible()) {
            ADD_FAILURE() << "the menu before \"" << path[i].toStdString() << "\" did not open";
            return;
        }
        QAction* a = find(menu->actions(), path[i]);
        if (!a) {
            QStringList have;
            for (QAction* x : menu->actions()) have << plain(x->text());
            ADD_FAILURE() << "no entry \"" << path[i].toStdString()
                          << "\" in the menu: " << have.join(" | ").toStdString();
            // An open popup keeps mouse and keys to itself, so it is closed before giving up;
            // otherwise the next steps would be blocked by it.
            menu->close();
            return;
        }
        if (!a->isEnabled()) {
            ADD_FAILURE() << "the entry \"" << path[i].toStdString() << "\" is greyed";
            menu->close();
            return;
        }
        const QPoint at = menu->actionGeometry(a).center();
        // An entry with a submenu is hovered and clicked, and the next turn of the loop waits for
        // the submenu to show. If the path ends here, the submenu is left open.
        if (a->menu()) {
            QTest::mouseMove(menu, at);
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
            menu = a->menu();
        } else {
            // The entry's command runs inside this click, as it does for a user.
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
            return;
        }
    }
}

// Holds for the next step added and no further, since when() sets the limit back to 20 seconds.
Script& Script::within(std::chrono::milliseconds ms) {
    nextTimeout_ = ms;
    return *this;
}

// Stores a step without running anything. While the step is current, ready is called at every tick
// of the timer, so it should be quick and free of side effects that must happen once; null means
// not yet. The text in what serves only the messages.
Script& Script::when(const QString& what, std::function<QWidget*()> ready,
                     std::function<void(QWidget&)> act) {
    steps_.push_back({what, std::move(ready), std::move(act), nextTimeout_});
    nextTimeout_ = std::chrono::milliseconds(20000);
    return *this;
}

// The text is captured by value because the condition runs long after this call has returned.
Script& Script::on(const QString& shows, std::function<void(QWidget&)> act) {
    return when(
        shows, [shows] { return findWindow(shows); }, std::move(act));
}

// The window found only tells when to type: the text and the Return go to the widget that has the
// focus.
Script& Script::answer(const QString& shows, const QString& text) {
    return on(shows, [text](QWidget&) {
        type(text);
        key(Qt::Key_Return);
    });
}

// The clock starts when the step is first polled, not when it is added to the script. The step's
// own limit still applies, so a pause of 20 seconds or more needs a longer within() before it.
Script& Script::pause(std::chrono::milliseconds ms) {
    auto since = std::make_shared<QElapsedTimer>();
    return when(
        QStringLiteral("a pause"),
        [since, ms]() -> QWidget* {
            // The widget returned is never shown. It serves as a non-null answer, and being hidden
            // it also passes runwith's test for windows that have vanished.
            if (!since->isValid()) since->start();
            static QWidget none;
            return since->elapsed() >= ms.count() ? &none : nullptr;
        },
        [](QWidget&) {});
}

// Runs a function between two steps, with no window needed: the condition holds at the first poll.
Script& Script::then(std::function<void()> act) {
    static QWidget none;
    return when(
        QStringLiteral("a check"), [] { return &none; }, [act](QWidget&) { act(); });
}

// Runs program, which must spin Qt's event loop, and plays the script from a timer in that loop.
// It returns when program does. If a step exceeds its limit, or the program stays up after the
// last step, the process exits with code 3 and there is no Outcome to read.
Outcome runwith(const std::function<int()>& program, const Script& script) {
    Outcome out;
    // The program speaks French until its user chooses English, which it
    // keeps in the settings: an English run is one whose user did so before.
    if (!french()) {
        QSettings store(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                            QStringLiteral("/Quorvane.ini"),
                        QSettings::IniFormat);
        store.beginGroup(QStringLiteral("Tovel-Curvano"));
        // Written only where no language is stored, so a choice made earlier in the same settings
        // survives. The store goes out of scope before the program starts, which puts the value on
        // disk in time.
        if (!store.contains(QStringLiteral("Langue")))
            store.setValue(QStringLiteral("Langue"), QStringLiteral("eng"));
    }
    {
        // The sink is set before the handler is installed, so the first message caught already has
        // a place to go.
        QMutexLocker lock(&warningsLock);
        warningsSink = &out.warnings;
    }
    previousHandler = qInstallMessageHandler(&recordWarning);

    // Index of the step to look for. It moves on before the act runs, so that loops nested in the
    // act already poll the following step.
    size_t next = 0;
    bool pending = false; // an act posted but not yet begun
    // An act just ended: the loop it ran in may still deliver this timer in
    // the same turn, before the window its act closed has made way for the
    // next one (a box gone, the following box not yet shown). The screen is
    // looked at again only from the loop's next turn.
    bool settling = false;
    // The windows the last steps acted on, for a failure to tell how it came there.
    QStringList history;
    auto lately = [&history] {
        return history.isEmpty() ? QString()
                                 : QStringLiteral("the last steps:\n") + history.join(QLatin1Char('\n')) +
                                       QLatin1Char('\n');
    };
    // Times the current wait. It restarts when a step's widget is found and again when its act
    // ends, so a long act does not use up the next step's limit.
    QElapsedTimer waiting;
    waiting.start();
    QTimer person;
    person.setInterval(20);
    QObject::connect(&person, &QTimer::timeout, [&] {
        // An action may open windows of its own (a menu entry runs its command
        // inside the click): the next steps then run from those windows' loops.
        if (pending || settling) return;
        // All steps are taken: the program gets 15 seconds to end by itself, counted from the end
        // of the last act.
        if (next >= script.steps().size()) {
            out.finished = true;
            // The program should be ending by itself.
            if (waiting.elapsed() > 15000) {
                out.failure = lately() +
                              QStringLiteral("the program did not end after the last step; the screen:\n") +
                              describeScreen();
                ADD_FAILURE() << out.failure.toStdString();
                // _exit neither flushes the standard streams nor runs destructors, so without this
                // the failure message could be lost.
                std::fflush(nullptr);
                _exit(3);
            }
            return;
        }
        const Step& s = script.steps()[next];
        QWidget* w = s.ready();
        if (!w) {
            if (waiting.elapsed() > s.timeout.count()) {
                out.failure = lately() +
                              QStringLiteral("step %1 (%2) waited %3 ms; the screen:\n")
                                  .arg(next + 1)
                                  .arg(s.what)
                                  .arg(s.timeout.count()) +
                              describeScreen();
                ADD_FAILURE() << out.failure.toStdString();
                std::fflush(nullptr);
                // Nothing more can be driven: the program would wait for ever.
                _exit(3);
            }
            return;
        }
        ++next;
        waiting.restart();
        // The act runs from its own single-shot timer: a window it opens
        // modally then runs its loop outside this timer's slot, which Qt
        // would not call again until the slot returned.
        pending = true;
        // Becomes null by itself if the window is destroyed before the posted act begins.
        QPointer<QWidget> target(w);
        // The address stays valid because the script is const here and gains no steps during the
        // run.
        const Step* step = &s;
        // Remembered because pause() and then() pass a widget that is hidden from the start; only
        // one that was visible can count as gone.
        const bool shown = w->isVisible();
        QTimer::singleShot(0, qApp, [&, target, step, shown] {
            pending = false;
            // The screen may have changed since the window was found: a box
            // that closes shows the window under it for a moment, which its
            // program then hides. A person acts on what is still there.
            if (!target || (shown && !target->isVisible())) {
                // Gives the step back, to be looked for again with its full limit, since the clock
                // was restarted when the widget was found.
                --next;
                return;
            }
            // Read before the act, which may close or delete the window.
            const QStringList shows = texts(target);
            history << QStringLiteral("  step %1 (%2): %3 \"%4\"")
                           .arg(next)
                           .arg(step->what, target->objectName(),
                                shows.join(QStringLiteral(" / ")).simplified().left(90));
            // Keeps the last twelve steps, enough to show the way to a failure.
            if (history.size() > 12) history.removeFirst();
            // May last as long as the windows it opens. Since pending is already false, later
            // steps can run inside this call, also while the act waits in QTest::qWait.
            step->act(*target);
            waiting.restart();
            settling = true;
            QTimer::singleShot(0, &person, [&settling] { settling = false; });
        });
    });
    person.start();
    out.exitcode = program();
    person.stop();
    // False if the program ended early: with five steps and four taken, next is 4.
    out.finished = next >= script.steps().size();
    qInstallMessageHandler(previousHandler);
    {
        QMutexLocker lock(&warningsLock);
        // The sink points into out, so it is cleared before out is handed back.
        warningsSink = nullptr;
    }
    return out;
}

Outcome run(const QStringList& args, const Script& script) {
    // The program's name goes first, as in a real command line, so callers pass only the arguments
    // proper.
    QStringList argv{QStringLiteral("zelmcurvano")};
    argv += args;
    return runwith([&argv] { return zelm::runprogram(*qApp, false, argv); }, script);
}

// Other Qt messages are tolerated: only those containing a forbidden text fail the test. The text
// added here is how Qt reports an exception that reached its event loop.
void expectClean(const Outcome& o, const QStringList& forbidden) {
    EXPECT_TRUE(o.failure.isEmpty()) << o.failure.toStdString();
    EXPECT_TRUE(o.finished) << "the program ended before the script did";
    QStringList all = forbidden;
    all << QStringLiteral("Qt has caught an exception");
    for (const QString& w : o.warnings)
        for (const QString& f : all) EXPECT_FALSE(w.contains(f)) << "Qt said: " << w.toStdString();
}

Script& pastNotice(Script& s) {
    return s.on(QStringLiteral("avertissement/warning"),
                [](QWidget& box) { clickButton(&box, QStringLiteral("ok")); });
}

// Waits for the main window only to be shown, even with a box over it. Where that matters,
// mainWindowUp is the stricter condition.
void menu(Script& s, const QStringList& path) {
    s.on(QStringLiteral("Feuille2"), [path](QWidget& main) { clickMenu(&main, path); });
}

void quit(Script& s) {
    menu(s, {tr("Fichier", "File"), tr("Quitter", "Quit")});
}

QString testout(const QString& sub) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../testout/") + sub;
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

// The main window, but null while another modal window is up, so that a step does not act behind a
// box.
QWidget* mainWindowUp() {
    QWidget* m = findWindow(QStringLiteral("Feuille2"));
    QWidget* modal = QApplication::activeModalWidget();
    return m && (!modal || modal == m) ? m : nullptr;
}

// For a number of boxes not known in advance: count is the most that can be answered. With a count
// of 3 and one box, the first step answers it and the other two find the main window and do
// nothing.
void boxesUntilMainWindow(Script& s, int count, const std::function<void(QWidget& box)>& answer) {
    for (int i = 0; i < count; ++i)
        s.when(
            QStringLiteral("a message box, or the main window"),
            []() -> QWidget* {
                QWidget* m = QApplication::activeModalWidget();
                if (m && m->isVisible() && m->objectName() == QLatin1String("TForm1")) return m;
                return mainWindowUp();
            },
            [answer](QWidget& w) {
                if (w.objectName() != QLatin1String("Feuille2")) answer(w);
            });
}

// Starts this same test executable again, limited to the named test, and returns without waiting;
// the caller waits on p. Error output is merged into standard output.
void startchild(QProcess& p, const QString& test, const QStringList& env) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // Splits at the first "=" only: "A=b=c" sets A to "b=c".
    for (const QString& kv : env)
        e.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
    // Set after the caller's entries, so these values win over any given in env.
    e.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ZELM_FAILWRITES));
    e.insert(QStringLiteral("ZELM_KEEP_HOME"), QStringLiteral("1"));
    // A sanitized build wants its run time first: the preload comes before it.
    e.insert(QStringLiteral("ASAN_OPTIONS"),
             e.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
}

// The filter argument that selects the running test, such as
// "--gtest_filter=Converted.TheChoiceCancelledLeavesTheSet". It must be called from inside a test.
// Unlike the name startchild takes, it already carries the option.
QStringList thistest() {
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    return {QStringLiteral("--gtest_filter=") + QString::fromUtf8(t->test_suite_name()) + QLatin1Char('.') +
            QString::fromUtf8(t->name())};
}

void chooseIn(QWidget& dlg, const QString& path) {
    auto* edit = dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(edit) << describeScreen().toStdString();
    // Its completer's popup would take the Return for a guess of its own.
    edit->setCompleter(nullptr);
    // Under a window manager the dialog takes the keyboard a moment after it
    // shows, and a person types once it has: a name box without the focus
    // keeps every folder its text named on the way selected, and the dialog
    // takes them for the choice.
    dlg.activateWindow();
    // Waits up to five seconds for the dialog to become active, then types in any case.
    QElapsedTimer t;
    t.start();
    while (QApplication::activeWindow() != &dlg && t.elapsed() < 5000) QTest::qWait(20);
    edit->setFocus();
    // What the dialog offers (the name chosen last time) gives way.
    edit->clear();
    QTest::keyClicks(edit, path);
    QTest::keyClick(edit, Qt::Key_Return);
}

void chooseFile(Script& s, const QString& path) {
    s.on(QStringLiteral("filedialog"), [path](QWidget& dlg) { chooseIn(dlg, path); });
}

// Types into the last visible line edit found. Everything in it is selected first, so the text
// replaces a proposed answer; an empty text types nothing and Return accepts the proposal as it
// stands.
void replyIn(QWidget& console, const QString& text) {
    QLineEdit* box = nullptr;
    for (QLineEdit* e : console.findChildren<QLineEdit*>())
        if (e->isVisibleTo(&console)) box = e;
    ASSERT_TRUE(box) << describeScreen().toStdString();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

void onButton(Script& s, const QString& shows, const QString& caption) {
    s.on(shows, [caption](QWidget& box) { clickButton(&box, caption); });
}

// The final "-" makes pdftotext write to standard output, and -layout keeps the columns in place.
// If the tool cannot be started the result is empty.
QString pdftext(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// qpdf also gives a non-zero code for a file it merely warns about, so such a file does not pass.
bool qpdfcheck(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    p.waitForFinished(30000);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Picks an item of a list box by a click on it.
void pickListItem(QWidget& w, const char* list, const QString& item) {
    auto* l = w.findChild<QListWidget*>(QLatin1String(list));
    ASSERT_NE(l, nullptr) << list;
    ASSERT_TRUE(l->isEnabled()) << list << " is disabled";
    const auto found = l->findItems(item, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << "no item " << item.toStdString() << " in " << list;
    // The item's rectangle is in viewport coordinates, so it must be scrolled into view before the
    // click is aimed.
    l->scrollToItem(found.front());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(found.front()).center());
}

// Picks an item of a combo box's drop-down list by a click on it.
void pickComboItem(QWidget& w, const char* combo, const QString& item) {
    auto* b = w.findChild<QComboBox*>(QLatin1String(combo));
    ASSERT_NE(b, nullptr) << combo;
    ASSERT_TRUE(b->isEnabled()) << combo << " is disabled";
    const int i = b->findText(item);
    ASSERT_GE(i, 0) << "no item " << item.toStdString() << " in " << combo;
    b->showPopup();
    QAbstractItemView* v = b->view();
    // Up to two seconds for the list to open, a hundred waits of 20 ms.
    for (int n = 0; n < 100 && !v->isVisible(); ++n) QTest::qWait(20);
    ASSERT_TRUE(v->isVisible()) << "the list of " << combo << " did not open";
    // Built from the combo's own column and root, since its model may hold more than the list
    // shows.
    const QModelIndex at = v->model()->index(i, b->modelColumn(), v->rootIndex());
    v->scrollTo(at);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(at).center());
    // The list closes after the click has been handled, so the combo's text is compared only once
    // it has gone or two seconds have passed.
    for (int n = 0; n < 100 && v->isVisible(); ++n) QTest::qWait(20);
    EXPECT_EQ(b->currentText(), item) << combo;
}

} // namespace acc
