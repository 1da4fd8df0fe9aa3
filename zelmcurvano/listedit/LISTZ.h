#pragma once
// The listings: "progintero" lists a data set page by page on the graph
// window's picture, "paramfile" lists the curve count and title of every
// curve set of a folder.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace listedit {

// Installs the command words "progintero" and "paramfile".
void installlistings();

// The command "paramfile".
void paramlisting();

// The folders whose listing file was started during this run: a later listing
// of the same folder appends to its file, any other folder gets its own.
QStringList& paramfolders();

} // namespace listedit
