#pragma once
// The program's one table of commands: each command word, the module that
// holds its routine, and the routine, in the order the command loop knows
// them. The start-up installs it; nothing else registers a word.
#include "zelmcurvano/mainwin/PRINCIPZ.h"

#include <vector>

namespace zelm {

// The rows of the table, in dispatch order.
const std::vector<mainwin::CommandRow>& commandtable();

// Puts the table in the command loop's place (at start, before the modules'
// hooks); a test that needs the real routines of its words does the same.
void installcommands();

} // namespace zelm
