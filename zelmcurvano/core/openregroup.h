#pragma once
// Opening a data set: telling .xy, .tms and .lin files apart, checking the
// set, counting the user in its lock file and unpacking it into its
// companion files.
#include <QByteArray>
#include <QString>
#include <cstdint>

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

// Writes a whole file in place (created or emptied first); raises rt::Error.
void writewholefile(const QString& path, const QByteArray& bytes);

} // namespace core
