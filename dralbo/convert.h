#pragma once
// The conversion chain: each conversion takes the data files of the folder
// that are in the release it converts, writes the converted file as a work
// file beside it, keeps the former file as a numbered backup and puts the
// work file in its place. Files of another release are left alone, so a
// conversion run twice changes nothing; a file that cannot be converted gets
// its message and stays as it was, and the run goes on with the next one.
#include "dralbo/layouts.h"
#include "dralbo/state.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace dralbo {

// What one run did, for the window and the tests.
struct RunResult {
    int converted = 0;
    int failed = 0;
};

RunResult conv1(const Folder& f);  // R0 -> R1: status field in front (.xy, .tms, .lin)
RunResult conv2(const Folder& f);  // R1 -> R2: cut behind the comment block
RunResult conv3(const Folder& f);  // R2 -> R3: current header
RunResult conv4(const Folder& f);  // R3 -> R4: 58-byte curve records
RunResult conv5a(const Folder& f); // R4 -> 62-byte curve records
RunResult conv5b(const Folder& f); // revision "e5"
RunResult conv5c(const Folder& f); // section markers: R5

// Sums the point counts of n curve records of file 1 (size by release index
// 1..3, from firstcurvepos) into pointsum. Overflow (error 6) for a 16-bit
// offset or a 32-bit total out of range.
void countpoints(int16_t n, int16_t index);
// Copies file 1 from position from (1-based) to its end onto the current
// position of file 2. Raises rt::Error on any failure.
void copyrest(int src, int dst, int64_t from);

// The names a conversion gives a file's backup and work file.
QString backupname(const QString& file, int conversion); // conversion 1..4, 51..53 for 5a..5c
QString workname(const QString& file, int conversion);

// For tests: called at each phase of a file's conversion ("work" once the
// work file is written, "backup" once the backup is made, "replace" before
// the work file takes the data file's place); a hook that raises rt::Error
// makes that phase fail.
std::function<void(const char*)>& convfaulthook();

} // namespace dralbo
