#pragma once
// The fifteen text work files that modules open by key 0..14 in the work
// folder, each on its fixed file number 15 + key.
#include <QString>
#include <cstdint>

namespace core {

// The separator line written before a new run's lines in a work file that
// already existed (keys 10 and 11): 32 pairs "#~".
inline const QString workseparator = QStringLiteral("#~").repeated(32);

// Sets up the work-file table: file numbers 15 + key, no file opened, no
// failure counted. The names stay for the rest of the run.
void initarrays();

// The file name of a key ("" outside 0..14); name is used by keys 0 and 7.
QString workfilename(int16_t key, const QString& name);

// Opens the work file of a key on its file number and writes the date line
// (after the separator block when keys 10 and 11 append to an existing file).
// A failure leaves worknames and the opened mark as they were.
void opnfn(int16_t key, const QString& name);

// Writes one line to the work file of a key, opening it first when needed;
// the line is dropped when the file cannot be opened.
void worktrace(int16_t key, const QString& line);

} // namespace core

namespace core {

// Appends the text and a line end to the work file of a key (0..14); see
// the failure rules beside its body.
// It keeps the output namespace its callers name it by.
void traceprint(int16_t key, const QString& text);

} // namespace core
