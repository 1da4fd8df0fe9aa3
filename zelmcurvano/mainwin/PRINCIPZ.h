#pragma once
// The start-up routine and the command loop: the program prepares its
// state, tests its installation, reads its settings and command line, then
// runs one command after another until "progend" or "progdied".
#include "zelmcurvano/services/loophooks.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace mainwin {

// The start-up routine, given the program's arguments (the first is the
// program itself). Returns when the program ends; the result is the exit code.
int mainstart(const QStringList& args);

// The command line as one text: the arguments after the program's name.
QString commandlinetext(const QStringList& args);
// The data-set path of a command line, or "" when it holds no ".xy" (any
// case). Surrounding double quotes are dropped.
QString cmdlinepath(const QString& text);
// Drops the first and last character when the text begins with a double quote.
QString unquote(const QString& text);
// titlefile, curfolder, curfilename and curfile from a data-set path.
void setcmdpath(const QString& path);

// The installation test: the number of failures (0 means usable).
int16_t checkinstall();
// Where the installed files are looked for (the program's folder and its
// lib folder unless a test put others in their place; empty restores).
QStringList installfolders();
void setinstallfolders(const QStringList& folders);

// Reads the default plot font from settings key 8 ("name-size-style").
void defaultfont();
// Reads the yes/no image settings, keys 3 to 6.
void yesnosettings();

// The per-command reset the loop runs before each command.
void cmdreset();
// The command loop; returns when the program ends.
void commandloop();

// The entry routines by command word, from the program's one table of
// commands (zelmcurvano/commands.cpp), which the start-up installs. A word
// whose row has no routine shows "not built yet". The argument is the
// data-set path (empty from the loop, the command-line path from the start-up).
using CommandFn = services::CommandFn;
struct CommandRow {
    QString word;
    QString module; // the folder that holds the routine
    CommandFn fn;
};
// Puts a table in place of the one installed. A word twice is a fault.
void setcommands(std::vector<CommandRow> rows);
const std::vector<CommandRow>& commandrows();
// Replaces the routine of a word of the table (tests put their own). A word
// the table does not know is refused: nothing changes and the result is
// false; in a test program the test fails.
bool setcommand(const QString& word, CommandFn fn);
CommandFn command(const QString& word); // empty when not built or no such word
// The command words, in dispatch order.
const QStringList& commandwords();
// Runs the row of a word; words without a row run nothing. False when the
// loop must go back to the main window at once (the import refusal).
bool dispatch(const QString& word, const QString& path = QString());
// One command of the loop: the row of the word, a failure ending it through
// the error report, then the seal of the set's workspace (its changes are
// whole once the command is over). The result is dispatch's.
bool runcommand(const QString& word);

// The companion library's choice window at start (lboxl): -1 closed,
// 1 plotting, other values the other functions. Tests replace it.
std::function<int16_t(int16_t lang)>& choicewindowhook();

// Shows the main window modally until a handler closes it. The main window
// fills this in; until then a placeholder with a Quit button serves.
void showmainwindow();
// Tests put their own main window here (a function that stores a word).
std::function<void()>& showmainwindowhook();

} // namespace mainwin
