#pragma once
// The listings: "progintero" lists a data set page by page on the graph
// window's picture, "paramfile" lists the curve count and title of every
// curve set of a folder.
#include "zelmcurvano/listedit/state.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace listedit {

// Shared by the listings of one run (listedit::state().list).
ListState& liststate();

// The command "progintero".
void interomain();
// The 22 general parameters on target 11, values in bold dark blue.
void genscreen();
// The weights file on target 11, page by page, then a console wait.
void weightlist();

// The printed parts of a curve set (files 1 to 4 and 7 open, the print job
// started by the caller): the general parameters, the curve records, one
// coordinates record (pointbuf, listrecno and weighttext set), the labels of
// the non-numeric variable and the comment texts. A printed line that would
// pass the page's right edge goes on on the next one: recordlist gives the
// lines its record took.
void genlist();
void curvelist();
int16_t recordlist();
// Whole lines printed so far on the printer's current page.
int16_t printedlines();
void nnvarlist();
void commentprint();

// The console's right click on OK while coordinates are listed: asks a
// point ("P" n) or a curve ("C" n) to go on from.
void listjump();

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
