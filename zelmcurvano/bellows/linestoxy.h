#pragma once
// The lines of the line-to-CAD tool or of the bellows drawing kept as a data
// set: one curve per line (with borders, medians, links and diagonals), or
// one per colour group of a lines file, or the points of a G-code file.
#include <QString>
#include <cstdint>

namespace bellows {

// Drops the set in use, asks for the new set's file ("xy" in xy_files,
// proposing name, which receives the choice), writes the curves and saves
// the set. A cancelled dialog ends the run without opening any file.
void linestoxy(const QString& choice, int16_t nlines, int16_t nlinks, float width, QString& name);

// Settles the set in use before the tools start or write a set of their own:
// its pending changes saved (or its status freed), then let go of. Its main
// file and any change a save could not write in are never lost.
void settlecurrent();

// The colour groups of the lines read (linesource "adoc") or the G-code
// points ("dxf") as curves of the open new set; sets nbcourbes.
void xygroupwrite();

} // namespace bellows
