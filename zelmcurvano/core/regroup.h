#pragma once
// Writing a data set back into its single file: the save while the work goes
// on, the regrouping when it ends, and the saving of the screen tunings.
// The new file is written beside the set and renamed over it once complete,
// also while other users count in the lock file: they keep reading the file
// they opened.
#include "runtime/errors.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace core {

// Writes the companions back into the set; the set stays open. A failure
// shows message 1311 and keeps the set marked modified.
void savedataset();

// Writes the set as savedataset does, its point records taken from the
// start of the file points (30-byte records in their final order, as many as
// the curve records count), and clears the modified marks; true once written.
// When the writing fails, the set's file is left as it was and the set as it
// would have been becomes the working copy, so that the next save writes it:
// false, failure set, the set marked modified. Raises rt::Error when even
// that fails (also when points holds too few records).
bool savedatasetwith(const QString& points, std::optional<rt::Error>& failure);

// Ends the work with the set: writes it back when it changed, then counts
// the user out and deletes the companions when no other user is left.
void regroupement();

// The save command: message 858, then savedataset.
void sauve();

// Stores the current screen tunings into the tuning companion.
void savetunings();

// Writes the weights section ("C3", the weights grouped by curve, "D4") to
// the given file (0 means 1) at position (file 1) when it is above 0.
void saveweights(int32_t& n, int32_t& position, int16_t& filenum);

// Writes the tuning records of the tuning companion to file 1 at its current
// position: "#" records dropped, unrecognised ones marked "*" (message 860).
void writetunings();

// For tests: called before each phase of a set's writing ("head", "points",
// "tail", "rename"); a hook that raises rt::Error makes that phase fail.
std::function<void(const char*)>& writefaulthook();

} // namespace core
