#pragma once
// What the save asks of the working copy's record of the opened set.

namespace core {

// Whether the set's file is no longer the one this instance opened (or last
// saved): another instance renamed its own save over it, or wrote into it.
bool setreplaced();
// This instance put a new file in place of the set: fd, open on that file
// (taken over), is the one it holds from now on.
void setwritten(int fd);
// The user chose to replace the file that now bears the set's name: the
// next check expects that one (the points are still read from the opened one).
void setaccepted();

} // namespace core
