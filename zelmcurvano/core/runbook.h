#pragma once
// Run bookkeeping: the switches that every module queries by number, and the
// two routines that end a module run.
#include "runtime/vbstr.h"

#include <QString>
#include <cstdint>

namespace core {

// The abort switch's rule on the value of abortflag, for loops that hold the
// flag and ask at every record without the call below.
inline bool aborted(const QString& abortflag) {
    return rt::is(abortflag, "O");
}

// Whether switch k is set: 0 stop (stopflag "o"), 1 abort (abortflag "O"),
// 2 abort or stop, 3 input prompt closed (promptclosed "O"), 4 file error
// (fileerrflag "O"). Exact comparisons, case included. Any other number is a
// programming error: it is reported in a message box and answers false.
bool isswitch(int16_t k);

// Ends a module run: closes every open file, counts the command and clears
// chainflag (a command that chains sets it after this call).
void finmodule();

// Marks the run as abandoned without closing anything: counts the command
// and sets abortflag to "O".
void annulrun();

// Closes every open file of the program. The one place that does it, so the
// data-set file layer can add its own tables here. A failing close asks the
// continue question; No abandons the run through annulrun.
void closeallfiles();

} // namespace core
