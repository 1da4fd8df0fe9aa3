#pragma once
// The installers of the program's modules, in the order the program runs
// them at start: the table of commands, the real windows behind the seams,
// then each module's hooks. End-to-end tests install the same.

namespace zelm {

void installmodules();

} // namespace zelm
