#pragma once
// Texts about a data set shared with other users that the numbered catalogue
// has no number for, written in its style and chosen by the language as
// getmsg chooses.
#include <QString>

namespace core {

// The question before a save over a set that another user or program has
// replaced since this instance opened it (Yes, No, Cancel).
QString setreplacedmsg(const QString& path);

// The offer of the unsaved changes an interrupted session left (Yes, No).
QString leftovermsg(const QString& path);

} // namespace core
