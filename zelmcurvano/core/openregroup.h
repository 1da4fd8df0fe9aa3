#pragma once
// Opening a data set: telling .xy, .tms and .lin files apart, checking the
// set, counting the user in its lock file and unpacking it into its
// companion files.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace core {

// Opens the chosen data file (curfile, chosenpath, curfilename, titlefile
// set by the chooser). Reports through openresult ("o" opened, "n" refused),
// abortflag and fileerrflag.
void openregroup();

// The census of points and weights per curve. Mode 1 reads the curve
// records of the open .xy file (file 1) and returns nbcoord; mode 2 reads
// the curve companion and returns the total of points.
int32_t seekweights(int16_t& mode);

// Copies the weights section of the open .xy file into B + "7".
void unpackweights();

// Checks the number of point records against the curve records; sets
// nbptrecs, and abortflag when the set is refused.
void checkxyfile();

// Writes a work file whole and anew: the bytes go to a new file beside it,
// synced and renamed over it, so that a failure or a kill leaves either the
// old file or the new one, never a part; the numbers open on it are opened
// again on the new file. A name held by a link or by a file not the user's
// is refused (58). Raises rt::Error.
void writewholefile(const QString& path, const QByteArray& bytes);
// The same for several files that change together: every one is written and
// synced before the first takes its file's place. With keep, each file
// replaced stays beside as name + ".prev" for takeprevious.
void writewholefiles(const std::vector<std::pair<QString, QByteArray>>& files, bool keep = false);
// Puts back the file that the last writewholefiles with keep replaced at
// path, when it holds exactly bytes (a rename: no room is needed). False,
// changing nothing, otherwise.
bool takeprevious(const QString& path, const QByteArray& bytes);

} // namespace core
