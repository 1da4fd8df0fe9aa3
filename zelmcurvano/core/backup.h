#pragma once
// The safety copy of a data set before a module that cannot be undone, and
// the release of the set's status field.
namespace core {

// Saves pending changes and copies the set's file to a read-only copy named
// "&#" + the set name less its first two characters in the set's folder
// (then "A#", "B#", ... when an earlier copy cannot be replaced). Only for
// the modules that can lose data; backupstate "op1" after a cancel.
void backupdataset();

// Sets the status field of parambuf to "00000" (written by the next save).
void resetmark();

} // namespace core
