#pragma once
// Shared globals of the application core. Each group belongs to the
// routines named in its comment; add members only to your own group.
#include <QString>
#include <array>
#include <cstdint>

namespace core {

struct State {
    // --- run bookkeeping: switches, command word, counts -------------------
    QString stopflag;     // "o": the program is ending (switch 0)
    QString abortflag;    // "O": the command was abandoned (switch 1)
    QString promptclosed; // "O": the input prompt was closed by its window box (switch 3)
    QString fileerrflag;  // "O": a file could not be opened (switch 4)
    QString chainflag;    // "o": run the same command word again at once
    QString cmdword;      // the command word the main window stored
    int32_t cmdcount = 0; // ended commands
    QString modid;        // the running module's identifier ("entry", "statistic1", ...)

    // --- language ---------------------------------------------------------
    QString lang = QStringLiteral("F"); // "F" French, "A" English, "U" American English

    // --- error reporting ---------------------------------------------------
    QString procname, subprocname, leafprocname, errwhere;

    // --- settings, folders and work files -----------------------------------

    // --- data set ------------------------------------------------------------

    // --- main window -------------------------------------------------------
};

State& state();

// Copies the state and puts it back when it ends: for tests.
class StateGuard {
public:
    StateGuard() : saved_(state()) {}
    ~StateGuard() { state() = saved_; }
    StateGuard(const StateGuard&) = delete;
    StateGuard& operator=(const StateGuard&) = delete;

private:
    State saved_;
};

} // namespace core
