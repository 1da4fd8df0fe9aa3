#pragma once
// The listings: "progintero" lists a data set page by page on the graph
// window's picture, "paramfile" lists the curve count and title of every
// curve set of a folder.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace listedit {

// Shared by the listings of one run.
struct ListState {
    int32_t listrecno = 0; // the coordinates record being listed
    QString weighttext;    // its weight as text, or "n/a"
};
ListState& liststate();

// The command "progintero".
void interomain();
// The 22 general parameters on target 11, values in bold dark blue.
void genscreen();
// The weights file on target 11, page by page, then a console wait.
void weightlist();

// The .tms (tms true) or .lin listing on files 2 and 3: Choose sends the
// caller back to the choice of the data set; Ended has ended the run.
enum class SeriesEnd { Ended, Choose, Again };
SeriesEnd serieslisting(bool tms);

// Installs the command words "progintero" and "paramfile".
void installlistings();

// The command "paramfile".
void paramlisting();

// The folders whose listing file was started during this run: a later listing
// of the same folder appends to its file, any other folder gets its own.
QStringList& paramfolders();

} // namespace listedit
