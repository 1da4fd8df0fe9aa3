#pragma once
// The real file dialog behind the file seam: the program's filter text
// ("label|pattern|label|pattern", patterns separated by ";"), the filter
// shown first, the start folder and the proposed name.
#include "runtime/seams.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace forms {

// The program's filter text as Qt's dialog lists it: one entry per pair,
// the label without a bracketed pattern of its own, then its patterns
// between brackets and separated by blanks ("Data (*.xy *.tms)").
// A pair without a pattern is left out.
QStringList qtFilterList(const QString& filter);

// The folder the dialog starts in: the request's folder, else the folder of
// its proposed name when that is a path, else the fallback below, else the
// folder of the last file chosen in this run, else the home folder.
QString fileStartFolder(const rt::FileRequest& r);

// The folder asked for when a request names none (the program gives the
// folder of its data set last used); empty for none.
void setFileFallbackFolder(std::function<QString()> fallback);

// Shows the dialog modally and returns the choice, or a cancel.
rt::FileReply showFileWindow(const rt::FileRequest& r);

} // namespace forms
