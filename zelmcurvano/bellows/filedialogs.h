#pragma once
// The working folders of the bellows and CAD-line tools and their file
// dialogs: the base of the working sub-folders, the open dialog of the line
// and link-point files, the save dialog of every output and its naming
// helpers, the short help of the line-to-CAD tool and the list printed under it.
#include <QString>
#include <QStringList>

namespace bellows {

// The base of the working sub-folders: the folder itself (without a closing
// separator), its parent when it is one of "pct_files", "dao_scripts",
// "xy_files", "other_lines", "bellows_lines" (in any case), or the part in
// front of a "zorudirudovovur" folder. Letter case is kept. An empty path,
// or a lone sub-folder name, raises error 5.
QString workfolders(const QString& path);

// The open dialog of a lines ("lines", "belines"), link-point ("pct") or
// other line file, in its working sub-folder (made when missing). Returns
// the chosen path ("" when the user gives up) and sets folder to its folder.
QString linesopen(const QString& kind, QString& folder);

// The save dialog of a bellows or CAD output of the kind ("belines",
// "lines", "pct", "dao", "xy", other), in its working sub-folder. Returns the
// path to write ("" when abandoned); name and folder receive the choice.
QString linessave(const QString& kind, QString& name, QString& folder);

// The name up to its first "."; the whole name without one.
QString noext(const QString& name);

// The path of the version-3 script: "_v3" put before the last "." (also
// v3name). A path without "." raises error 5.
QString v3path(const QString& path);

// Prints the short help of the line-to-CAD tool on the graph window (also
// cadintro): French when the language is "F", English otherwise.
void cadhelp();

// Prints lines on the graph window's picture below what it shows, in as many
// columns as it takes for the last line to stay above the picture's bottom
// and its ok button; when even the picture's width cannot hold that many, the
// picture is cleared and the lines start at its top.
void printfitting(const QStringList& lines);

} // namespace bellows
