#pragma once
// What the save asks of the working copy's record of the opened set.

namespace core {

// Whether the set's file is no longer the one this instance opened (or last
// saved): another instance renamed its own save over it, or wrote into it.
bool setreplaced();
// This instance put a new file in place of the set: it is the one it holds.
void setwritten();

} // namespace core
