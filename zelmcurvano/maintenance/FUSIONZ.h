#pragma once
// The merge of data sets: several .xy sets chosen one after another become
// one new set, their curves one after another and renumbered, with their
// points, curve records and weights, and the result becomes the current set.
#include "zelmcurvano/core/xyformat.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace maintenance {

// One source of a merge as read: its parameter record, its curve records,
// its point records (curve after curve, as many as the curves count) and
// its weight records, all as stored.
struct MergeSource {
    QString path, name;
    core::ParamRec param;
    QByteArray curves, points, weights;
    int16_t ncurves = 0;
    bool malformed = false; // shorter than its records say, or no parameter record
};

// Reads a set's .xy file without opening it (no companions, no lock).
// Records the file lacks read as zeros and mark the source malformed.
// Raises rt::Error when the file cannot be read.
MergeSource readmergefile(const QString& path);

// Reads the open set from its companions and working copy, unsaved
// changes included. Raises rt::Error.
MergeSource readopenset();

// The merged values of the parameter fields (change of variable, colour
// option, weighting, date option); dates compared ignoring case. False when
// the sources' dates differ.
bool mergeparams(const std::vector<MergeSource>& sources, core::ParamRec& out);

// The whole .xy file of the merge: param (whose nbcurves is set here), the
// sources' curve records, their points renumbered (curve k, points 1..n,
// doubles, filter mark and indicator kept), their weights with the merged
// curve and the point index raised by the points of the merged curves
// before it, 25 blank comment records and no tunings. points gets the
// number of point records.
QByteArray composemerge(const std::vector<MergeSource>& sources, core::ParamRec param, int32_t& points);

// Writes bytes as path: a new file beside it, renamed over it once whole.
// A failure leaves a former file of that name as it was. Raises rt::Error.
void writemerged(const QString& path, const QByteArray& bytes);

// For tests: called before the merge's phases "write" and "rename"; a hook
// that raises rt::Error makes that phase fail.
std::function<void(const char*)>& mergefaulthook();

// The command "fusion".
void fusion();

// Deletes the companion files recorded in mergemembers (those the merge's
// own openings made), then sets membersdeleted to "O". A missing file is
// skipped; another failure asks message 101 (No stops the deletion).
void dokil();

} // namespace maintenance
