#pragma once
// The person at the screen, for acceptance tests: the real program runs in
// the test's process with its real windows (offscreen), and a script of steps
// answers them with real key and mouse events. Each step waits for a window
// to be shown, then acts on it; what the windows show is read back from the
// widgets themselves. Nothing here goes through the program's seams.
//
// A run fails when a step waits too long (the visible windows and their texts
// are printed), when the program ends before the script does, and when Qt
// reports an exception that escaped into its event loop.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <chrono>
#include <functional>
#include <vector>

class QMenuBar;
class QProcess;

namespace acc {

// The language of the run: the locale the test was started under (fr_FR or
// en_US) decides it, as it does for a user.
bool french();
// fr or en, whichever the run speaks.
inline QString tr(const char* fr, const char* en) {
    return french() ? QString::fromUtf8(fr) : QString::fromUtf8(en);
}

// --- finding and reading windows ------------------------------------------
// Visible top-level windows, the most recently shown (or the active modal)
// first.
std::vector<QWidget*> windows();
// Every text a window shows: its title, labels, buttons, check boxes, line
// and text edits, list and combo items, menu titles, and the lines of text
// the program has written on its pictures since they were last cleared.
// One string per piece.
QStringList texts(QWidget* w);
// The texts of every visible window, joined, for messages.
QString describeScreen();
// The first visible top-level window whose title, object name or texts
// contain `what` (case-insensitive), or nullptr.
QWidget* findWindow(const QString& what);
// The widget with the keyboard focus, or the active window.
QWidget* focus();
// What the window shows, as a picture (its whole client area).
QImage picture(QWidget* w);

// --- acting like a person -------------------------------------------------
// Types text into the focused widget, key by key.
void type(const QString& text);
// Presses one key (Return, Escape, Tab, ...) in the focused widget.
void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Clicks the button, check box or option of `w` whose caption (without its
// & marker) equals `caption`, or contains it when no caption equals it.
// Fails the test when there is none, or when it is disabled or not shown.
void clickButton(QWidget* w, const QString& caption);
inline void clickButton(QWidget& w, const QString& caption) {
    clickButton(&w, caption);
}
// Clicks at a point of a widget (in its own coordinates).
void clickAt(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton);
// Opens the menus of the window's menu bar along `path` (captions without
// their & markers) by mouse clicks, and clicks the last entry.
void clickMenu(QWidget* mainwin, const QStringList& path);

// --- the script -----------------------------------------------------------
struct Step {
    QString what;                      // for messages
    std::function<QWidget*()> ready;   // the window to act on, once it is up
    std::function<void(QWidget&)> act; // what the person does there
    std::chrono::milliseconds timeout{20000};
};

class Script {
  public:
    // Waits for a visible window whose title or texts contain `shows`, then acts.
    Script& on(const QString& shows, std::function<void(QWidget&)> act);
    // Waits until ready() gives a window, then acts.
    Script& when(const QString& what, std::function<QWidget*()> ready, std::function<void(QWidget&)> act);
    // Waits for a window showing `shows`, then types `text` and presses Return.
    Script& answer(const QString& shows, const QString& text);
    // Lets the program settle for a while without acting (a redraw, a timer).
    Script& pause(std::chrono::milliseconds ms);
    // Runs any check between steps (nothing to wait for).
    Script& then(std::function<void()> act);
    // The next step's time limit.
    Script& within(std::chrono::milliseconds ms);

    const std::vector<Step>& steps() const { return steps_; }

  private:
    std::vector<Step> steps_;
    std::chrono::milliseconds nextTimeout_{20000};
};

struct Outcome {
    int exitcode = -1;
    bool finished = false; // every step ran
    QStringList warnings;  // what Qt wrote through its message handler
    QString failure;       // the step that failed, with the screen then
};

// Runs the real program with these arguments (after the program's name) and
// the script, until the program ends. The script's last step should end the
// program (Quit, or the end of the command); a run still going a while after
// the last step is ended through the program's own end request.
Outcome run(const QStringList& args, const Script& script);
// The same for another program of the system, run in the test's process:
// program() shows its window and runs the event loop until the program ends.
Outcome runwith(const std::function<int()>& program, const Script& script);

// Fails the test on an escaped exception or any of the given warning
// fragments (for example "QPainter::begin"); the outcome's failure too.
void expectClean(const Outcome& o, const QStringList& forbidden = {});

// The main window, when it is the window the program waits on (shown
// modally by the command loop, no other modal window over it).
QWidget* mainWindowUp();
// Up to count steps that answer, with answer, whatever message box comes
// until the main window is back (answer is not called for the main window).
void boxesUntilMainWindow(Script& s, int count, const std::function<void(QWidget& box)>& answer);

// Steps most cases share: the first-use notice answered, an entry of the
// main window's menus clicked, and Quit.
Script& pastNotice(Script& s);
void menu(Script& s, const QStringList& path);
void quit(Script& s);

// A folder for pictures a person looks at: build/testout/<sub>.
QString testout(const QString& sub);

// The arguments that run the current test alone: for a second session that
// is this test program again.
QStringList thistest();
// This test program again, on one case (a test filter), with the library
// that makes a folder refuse or count writes preloaded (failwrites/) and the
// same home (the same settings and fallback folder); env holds NAME=value.
void startchild(QProcess& p, const QString& test, const QStringList& env);

// The user's own folder of sets, where the first start copies the
// demonstration sets and where the file dialog opens.
struct SetsFolder {
    QString path = QDir::homePath() + QStringLiteral("/Documents/Zelm-Curvano_6/demo_files");
    QString file(const QString& name) const { return path + QLatin1Char('/') + name; }
    QStringList entries() const {
        return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    static QByteArray bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray demo(const QString& name) { return bytes(QStringLiteral(ZELM_DEMO_DIR "/") + name); }
};

// The demonstration sets the first start copies there.
inline const QStringList demoSets{QStringLiteral("pesees.xy"), QStringLiteral("temperatures.xy"),
                                  QStringLiteral("ventes.xy")};

// pdftotext's reading of a PDF file (its layout kept), empty when it cannot
// read it; and whether qpdf --check finds the file sound.
QString pdftext(const QString& pdf);
bool qpdfcheck(const QString& pdf);

// The file dialog: a name typed into its name box, then Return.
void chooseFile(Script& s, const QString& path);
void chooseIn(QWidget& dlg, const QString& path);

// Picks an item of the named list box, or of the named combo box's drop-down
// list, by a click on it.
void pickListItem(QWidget& w, const char* list, const QString& item);
void pickComboItem(QWidget& w, const char* combo, const QString& item);
// The console's answer box: its text replaced by this one, then Return.
void replyIn(QWidget& console, const QString& text);
// The button of that caption pressed on the window that shows this text.
void onButton(Script& s, const QString& shows, const QString& caption);

} // namespace acc
